#include "simulation/SimRun.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <sstream>

namespace tolvan::sim {

namespace {

const size_t kStepsRemembered = 12;

bool ReadNumber(const char* text, uint64_t& value)
{
    if (text == nullptr || *text == '\0')
        return false;
    char* end = nullptr;
    const unsigned long long read = std::strtoull(text, &end, 10);
    if (end == nullptr || *end != '\0')
        return false;
    value = read;
    return true;
}

// "--sim-NAME=VALUE" or the environment's TOLVAN_SIM_NAME.
bool TakeOption(const char* argument, const char* name, const char*& value)
{
    const std::string prefix = std::string("--sim-") + name;
    if (std::strncmp(argument, prefix.c_str(), prefix.size()) != 0)
        return false;
    const char* rest = argument + prefix.size();
    if (*rest == '\0')
        value = "";
    else if (*rest == '=')
        value = rest + 1;
    else
        return false;
    return true;
}

void ApplyOption(SimOptions& options, const std::string& name, const char* value)
{
    uint64_t number = 0;
    if (name == "seeds" && ReadNumber(value, number))
        options.seeds = number;
    else if (name == "first-seed" && ReadNumber(value, number))
        options.firstSeed = number;
    else if (name == "steps" && ReadNumber(value, number))
        options.steps = number;
    else if (name == "seed" && ReadNumber(value, number))
    {
        options.firstSeed = number;
        options.seeds = 1;
        options.replay = true;
        options.trace = true;
    }
    else if (name == "trace")
        options.trace = true;
    else
        std::fprintf(stderr, "[sim] ignored option --sim-%s=%s\n", name.c_str(), value);
}

void ReadEnvironment(SimOptions& options)
{
    const struct { const char* variable; const char* name; } names[] = {
        {"TOLVAN_SIM_SEEDS", "seeds"}, {"TOLVAN_SIM_FIRST_SEED", "first-seed"},
        {"TOLVAN_SIM_STEPS", "steps"}, {"TOLVAN_SIM_SEED", "seed"}, {"TOLVAN_SIM_TRACE", "trace"},
    };
    for (const auto& entry : names)
        if (const char* value = std::getenv(entry.variable))
            ApplyOption(options, entry.name, value);
}

std::string ReplayCommand(const char* program, uint64_t seed, uint64_t steps)
{
    std::ostringstream command;
    command << "tools/wine-run.sh build/x86_64/bin/" << program << ".exe --sim-seed=" << seed
            << " --sim-steps=" << steps;
    return command.str();
}

}  // namespace

SimOptions& Options()
{
    static SimOptions options;
    return options;
}

void ParseOptions(int& argc, char** argv)
{
    SimOptions& options = Options();
    ReadEnvironment(options);
    int kept = 1;
    for (int i = 1; i < argc; ++i)
    {
        const char* value = nullptr;
        bool taken = false;
        for (const char* name : {"seeds", "first-seed", "seed", "steps", "trace"})
        {
            if (TakeOption(argv[i], name, value))
            {
                ApplyOption(options, name, value);
                taken = true;
                break;
            }
        }
        if (!taken)
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
}

SimResult RunSeeds(const char* program, const WorldMaker& makeWorld, uint64_t defaultSeeds, uint64_t defaultSteps)
{
    const SimOptions& options = Options();
    const uint64_t seeds = options.seeds != 0 ? options.seeds : defaultSeeds;
    const uint64_t steps = options.steps != 0 ? options.steps : defaultSteps;
    SimResult result;
    for (uint64_t seed = options.firstSeed; seed < options.firstSeed + seeds && !result.failed; ++seed)
    {
        std::unique_ptr<ISimWorld> world = makeWorld(seed);
        const std::vector<Invariant> invariants = world->Invariants();
        SimRandom random(seed);
        std::deque<std::string> lastSteps;
        ++result.seedsRun;
        for (uint64_t step = 1; step <= steps; ++step)
        {
            const std::string did = world->Step(random);
            ++result.stepsRun;
            if (options.trace)
                std::printf("[sim] seed %llu step %llu: %s\n", (unsigned long long)seed, (unsigned long long)step,
                            did.c_str());
            lastSteps.push_back(did);
            if (lastSteps.size() > kStepsRemembered)
                lastSteps.pop_front();
            for (const Invariant& invariant : invariants)
            {
                const std::string broken = invariant.check();
                if (broken.empty())
                    continue;
                std::ostringstream report;
                report << "seed " << seed << " step " << step << " invariant " << invariant.name << ": " << broken
                       << "\nlast steps:\n";
                for (const std::string& line : lastSteps)
                    report << "  " << line << "\n";
                const std::string state = world->Describe();
                if (!state.empty())
                    report << "state:\n" << state << "\n";
                report << "replay: " << ReplayCommand(program, seed, step);
                result.failed = true;
                result.failedSeed = seed;
                result.failedStep = step;
                result.invariant = invariant.name;
                result.report = report.str();
                break;
            }
            if (result.failed)
                break;
        }
    }
    std::printf("[sim] %s: %llu seeds, %llu steps%s\n", program, (unsigned long long)result.seedsRun,
                (unsigned long long)result.stepsRun, result.failed ? ", failed" : "");
    std::fflush(stdout);
    return result;
}

}  // namespace tolvan::sim
