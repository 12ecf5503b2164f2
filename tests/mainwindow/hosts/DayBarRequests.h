// The day-bar requests the simulator's K-line service logged, and what it gave each: read from
// the simulator's request log and its own bars, never through the program's loaders, so that a
// test knows how many bars the chart holds and where its paging must stop.
#pragma once

#include "testsupport/SimulatorProcess.h"

#include <string>
#include <vector>

namespace chart_requests {

struct DayBarRequest
{
    std::string code;
    std::string startDate;  // "YYYY-MM-DD", empty when the request named none
    std::string endDate;
    std::string size;       // "all" or a count
};

// The day-bar requests among the last 300 logged, oldest first.
std::vector<DayBarRequest> DayBarRequests(tolvan::test::SimulatorProcess& sim);

// How many bars the service gave the request: the simulator's own day bars of the stock in
// the request's dates, the newest `size` of them. -1 when its bars cannot be read.
int BarsGiven(tolvan::test::SimulatorProcess& sim, const DayBarRequest& request);

}  // namespace chart_requests
