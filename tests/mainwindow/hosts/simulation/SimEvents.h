// What the models of the chart side's threads and windows need of the simulation: events at
// later moments of its clock, with pauses drawn from its seed, and its moment.
#pragma once
#include <cstdint>
#include <functional>

namespace chartsim {

class SimEvents
{
public:
    virtual ~SimEvents() = default;
    // Runs the event delayMs from now (in the order of their times, and then of their setting).
    virtual void After(int64_t delayMs, std::function<void()> event) = 0;
    // A pause drawn from the seed, lowest .. highest milliseconds.
    virtual int64_t Pause(int64_t lowestMs, int64_t highestMs) = 0;
    // The simulation's moment in local seconds ("YYYYMMDD" of it is the trend chart's today).
    virtual int64_t NowLocal() const = 0;
};

}  // namespace chartsim
