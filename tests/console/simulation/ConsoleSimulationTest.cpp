// The console's days drawn from seeds: every invariant holds after every step of every day.
// A failure prints the seed, the step, the invariant and the command that replays the seed.
#include <gtest/gtest.h>

#include "ConsoleWorld.h"

namespace {

const char kProgram[] = "console_simulation_test";
// The test command runs these seeds and, in a second entry beside this one, as many after them.
const uint64_t kSeeds = 5000;
const uint64_t kSteps = 500;

std::unique_ptr<tolvan::sim::ISimWorld> MakeWorld(uint64_t seed)
{
    return std::unique_ptr<tolvan::sim::ISimWorld>(new console_sim::ConsoleWorld(seed));
}

TEST(ConsoleSimulation, EveryInvariantHoldsThroughEveryDay)
{
    const tolvan::sim::SimResult result = tolvan::sim::RunSeeds(kProgram, MakeWorld, kSeeds, kSteps);
    EXPECT_FALSE(result.failed) << result.report;
}

}  // namespace

