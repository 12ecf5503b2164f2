// Runs a seeded simulation: for each seed a world is built afresh, drawn through its steps,
// and every named invariant is checked after every step. A broken invariant stops that seed
// and prints the seed, the step and the invariant with the one command that replays the seed
// step by step. The worlds hold the real classes of the program; what the servers, the user
// and the clock do is drawn from the seed's SimRandom.
//
// Options (given on the command line of the test program, each also as an environment
// variable TOLVAN_SIM_<NAME>):
//   --sim-seeds=N         how many seeds (default: the simulation's own)
//   --sim-first-seed=S    the first seed (default 1); seeds S .. S+N-1 run
//   --sim-seed=S          replay this seed alone, with a trace of every step
//   --sim-steps=N         steps per seed (default: the simulation's own)
//   --sim-trace           print every step
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "SimRandom.h"

namespace tolvan::sim {

// A property that must hold after every step: empty when it holds, else what is wrong.
struct Invariant
{
    const char* name;
    std::function<std::string()> check;
};

class ISimWorld
{
public:
    virtual ~ISimWorld() {}
    // Draws and carries out one step (an action of the user, an answer or a fault of a server,
    // a move of the clock); returns what it did, for the trace.
    virtual std::string Step(SimRandom& random) = 0;
    // The invariants; read once, after the world is built.
    virtual std::vector<Invariant> Invariants() = 0;
    // What the world holds now, printed with a failure (optional).
    virtual std::string Describe() { return std::string(); }
};

typedef std::function<std::unique_ptr<ISimWorld>(uint64_t seed)> WorldMaker;

struct SimOptions
{
    uint64_t firstSeed = 1;
    uint64_t seeds = 0;          // 0: the simulation's default
    uint64_t steps = 0;          // 0: the simulation's default
    bool replay = false;         // one seed, traced
    bool trace = false;
};

// The options of this run (parsed once from the command line and the environment).
SimOptions& Options();
// Takes the --sim-* arguments out of argv (the rest goes to GoogleTest).
void ParseOptions(int& argc, char** argv);

struct SimResult
{
    uint64_t seedsRun = 0;
    uint64_t stepsRun = 0;
    bool failed = false;
    uint64_t failedSeed = 0;
    uint64_t failedStep = 0;
    std::string invariant;
    std::string report;   // seed, step, invariant, detail, the last steps and the replay command
};

// Runs seeds with the run's options over the simulation's defaults. `program` names the test
// program in the replay command.
SimResult RunSeeds(const char* program, const WorldMaker& makeWorld, uint64_t defaultSeeds, uint64_t defaultSteps);

}  // namespace tolvan::sim
