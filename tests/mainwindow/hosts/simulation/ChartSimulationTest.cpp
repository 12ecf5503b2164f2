// The seeded simulation of the chart side: many days drawn from seeds, each replayable by its
// seed. The test command runs a few hundred; tools/simulate.sh chart_simulation_test runs a
// million over every core.
#include <gtest/gtest.h>
#include "ChartSimWorld.h"
#include "simulation/SimRun.h"

using tolvan::sim::RunSeeds;
using tolvan::sim::SimResult;

namespace {

const char kProgram[] = "chart_simulation_test";

std::unique_ptr<tolvan::sim::ISimWorld> MakeWorld(uint64_t seed)
{
    return std::unique_ptr<tolvan::sim::ISimWorld>(new chartsim::ChartSimWorld(seed));
}

TEST(ChartSimulation, EverySeedKeepsEveryInvariant)
{
    const SimResult result = RunSeeds(kProgram, MakeWorld, 600, 500);
    std::printf("[sim] %s: %llu quiet moments checked\n", kProgram,
                (unsigned long long)chartsim::ChartSimWorld::QuietChecks());
    EXPECT_FALSE(result.failed) << result.report;
}

}  // namespace
