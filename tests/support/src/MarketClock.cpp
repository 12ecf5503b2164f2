#include "testsupport/MarketClock.h"

#include "testsupport/SimulatorProcess.h"

#include <stdio.h>
#include <string.h>
#include <time.h>

namespace tolvan::test {

const std::vector<MarketMoment>& MarketMoments()
{
    static const std::vector<MarketMoment> moments = {
        {"MorningSession", "2024-06-14 10:25:00"},
        {"LunchBreak", "2024-06-14 12:10:00"},
        {"AfternoonSession", "2024-06-14 13:45:00"},
        {"HongKongSession", "2024-06-14 15:30:00"},
        {"AfterTheClose", "2024-06-14 16:30:00"},
        {"ForexNightAcrossMidnight", "2024-06-13 23:59:30"},
        {"Weekend", "2024-06-15 10:30:00"},
    };
    return moments;
}

const MarketMoment& Moment(const char* name)
{
    for (const MarketMoment& moment : MarketMoments())
        if (strcmp(moment.name, name) == 0)
            return moment;
    ADD_FAILURE() << "no market moment named " << name;
    return MarketMoments().front();
}

const MarketMoment& MorningSession()
{
    return Moment("MorningSession");
}

std::string MomentName(const ::testing::TestParamInfo<MarketMoment>& info)
{
    return info.param.name;
}

std::ostream& operator<<(std::ostream& out, const MarketMoment& moment)
{
    return out << moment.name << " (" << moment.when << ")";
}

bool MarketClock::Set(SimulatorProcess& sim, const MarketMoment& moment)
{
    return MoveTo(sim, moment.when);
}

bool MarketClock::MoveTo(SimulatorProcess& sim, const char* when)
{
    struct tm local = {};
    if (sscanf(when, "%d-%d-%d %d:%d:%d", &local.tm_year, &local.tm_mon, &local.tm_mday, &local.tm_hour,
               &local.tm_min, &local.tm_sec) != 6)
        return false;
    local.tm_year -= 1900;
    local.tm_mon -= 1;
    if (sim.Control(std::string("clock ") + when + " run").substr(0, 2) != "OK")
        return false;
    m_server.reset(new FakeTimeServer(local, true));
    m_when = when;
    return true;
}

std::string MarketClock::TimeServerAddress() const
{
    return m_server ? m_server->Address() : std::string();
}

}  // namespace tolvan::test
