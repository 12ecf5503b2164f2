// The simulations' engine: the clock runs its events in time order and lets an event cancel
// itself; a seed replays the same draws; a broken invariant names its seed, step and name,
// and the replay of that seed breaks at the same step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulation/SimClock.h"
#include "simulation/SimRun.h"

using tolvan::sim::Invariant;
using tolvan::sim::ISimWorld;
using tolvan::sim::Options;
using tolvan::sim::RunSeeds;
using tolvan::sim::SimClock;
using tolvan::sim::SimOptions;
using tolvan::sim::SimRandom;

namespace {

TEST(SimClockTest, RunsEventsInTimeOrderAndPeriodicOnesUntilCancelled)
{
    SimClock clock(1000);
    std::vector<std::string> ran;
    uint64_t every = 0;
    every = clock.Every(300, [&] {
        ran.push_back("every@" + std::to_string(clock.NowMs()));
        if (clock.NowMs() >= 1900)
            clock.Cancel(every);
    });
    clock.After(500, [&] { ran.push_back("once@" + std::to_string(clock.NowMs())); });
    const uint64_t cancelled = clock.After(400, [&] { ran.push_back("cancelled"); });
    clock.After(0, [&] { ran.push_back("now@" + std::to_string(clock.NowMs())); });
    clock.Cancel(cancelled);
    clock.AdvanceTo(3000);
    const std::vector<std::string> expected = {"now@1000",     "every@1300", "once@1500",
                                               "every@1600",   "every@1900"};
    EXPECT_EQ(expected, ran);
    EXPECT_EQ(3000, clock.NowMs());
    EXPECT_EQ(0u, clock.PendingCount());
}

TEST(SimRandomTest, ASeedReplaysItsDraws)
{
    SimRandom first(42), again(42), other(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i)
    {
        const uint64_t drawn = first.Next();
        EXPECT_EQ(drawn, again.Next());
        differs = differs || drawn != other.Next();
    }
    EXPECT_TRUE(differs);
    SimRandom weighted(7);
    for (int i = 0; i < 1000; ++i)
        EXPECT_NE(1u, weighted.Weighted({3, 0, 5}));
}

// A counter that a draw sometimes makes negative: the invariant breaks on a seed's own step.
class CountingWorld : public ISimWorld
{
public:
    std::string Step(SimRandom& random) override
    {
        m_value += random.Chance(5) ? -1000 : 1;
        return "value " + std::to_string(m_value);
    }
    std::vector<Invariant> Invariants() override
    {
        return {{"CounterNeverNegative", [this] { return m_value < 0 ? "value " + std::to_string(m_value) : std::string(); }}};
    }

private:
    long long m_value = 0;
};

TEST(SimRunTest, ABrokenInvariantNamesSeedStepAndInvariantAndItsReplayBreaksThere)
{
    SimOptions saved = Options();
    const auto make = [](uint64_t) { return std::unique_ptr<ISimWorld>(new CountingWorld()); };
    Options() = SimOptions();
    const tolvan::sim::SimResult first = RunSeeds("simulation_engine_test", make, 50, 2000);
    ASSERT_TRUE(first.failed);
    EXPECT_EQ("CounterNeverNegative", first.invariant);
    EXPECT_NE(std::string::npos, first.report.find("seed " + std::to_string(first.failedSeed) + " step "
                                                   + std::to_string(first.failedStep) + " invariant CounterNeverNegative"))
        << first.report;
    EXPECT_NE(std::string::npos, first.report.find("--sim-seed=" + std::to_string(first.failedSeed))) << first.report;

    Options() = SimOptions();
    Options().firstSeed = first.failedSeed;
    Options().seeds = 1;
    const tolvan::sim::SimResult replay = RunSeeds("simulation_engine_test", make, 50, 2000);
    EXPECT_TRUE(replay.failed);
    EXPECT_EQ(first.failedStep, replay.failedStep);
    Options() = saved;
}

}  // namespace
