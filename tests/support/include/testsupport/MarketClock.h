// The moment of the market week a scenario runs at. The simulator's clock and the terminal's
// server clock (through a time server its clock companion asks) both run on from that moment
// at the real pace, so what a scenario sees depends on the moment it names and never on the
// hour or the day the tests happen to start.
#pragma once

#include "testsupport/FakeTimeServer.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tolvan::test {

class SimulatorProcess;

struct MarketMoment {
    const char* name;  // a part of a test's name: "MorningSession"
    const char* when;  // Beijing time, "YYYY-MM-DD HH:MM:SS"
};

// The moments the board, chart and trading scenarios run at, in the week of Friday
// 2024-06-14: the A-share morning session, the lunch break, the afternoon session, the Hong
// Kong session after the A-share close, after every close, a forex night across midnight and a
// Saturday.
const std::vector<MarketMoment>& MarketMoments();
// The one moment of the table by its name; fails the test and gives the morning session when
// the table has no such name.
const MarketMoment& Moment(const char* name);
// The A-share morning session: the moment of scenarios that need no table of times.
const MarketMoment& MorningSession();

// A parameterised test's name part: the moment's name.
std::string MomentName(const ::testing::TestParamInfo<MarketMoment>& info);
std::ostream& operator<<(std::ostream& out, const MarketMoment& moment);

class MarketClock {
public:
    // Sets the simulator's clock running from the moment and starts a time server that
    // answers the same running time. False when the simulator refused the time.
    bool Set(SimulatorProcess& sim, const MarketMoment& moment);
    // The clocks move on to another moment (Beijing time, "YYYY-MM-DD HH:MM:SS") and run on
    // from there: the simulator's at once, the time server's for every later question (a new
    // server: its address changes). False when the simulator refused the time.
    bool MoveTo(SimulatorProcess& sim, const char* when);
    // "127.0.0.1:port" of that time server; empty before Set.
    std::string TimeServerAddress() const;
    const char* When() const { return m_when.c_str(); }

private:
    std::unique_ptr<FakeTimeServer> m_server;
    std::string m_when;
};

}  // namespace tolvan::test
