#include "DayBarRequests.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace chart_requests {

namespace {

// A text field of one logged request or bar (`"key": "value"`, or a number); empty when absent.
std::string Field(const std::string& entry, const std::string& key)
{
    const std::string name = "\"" + key + "\": ";
    size_t at = entry.find(name);
    if (at == std::string::npos)
        return std::string();
    at += name.size();
    if (entry[at] == '"')
        return entry.substr(at + 1, entry.find('"', at + 1) - at - 1);
    return entry.substr(at, entry.find_first_of(",}", at) - at);
}

// Calendar days from one date "YYYY-MM-DD" to another, both counted; 0 when either is unreadable.
int DaysFromTo(const std::string& from, const std::string& to)
{
    auto noonOf = [](const std::string& date) -> time_t {
        struct tm day = {};
        if (sscanf(date.c_str(), "%d-%d-%d", &day.tm_year, &day.tm_mon, &day.tm_mday) != 3)
            return -1;
        day.tm_year -= 1900;
        day.tm_mon -= 1;
        day.tm_hour = 12;
        return mktime(&day);
    };
    const time_t first = noonOf(from), last = noonOf(to);
    return first < 0 || last < first ? 0 : static_cast<int>((last - first) / 86400) + 1;
}

}  // namespace

std::vector<DayBarRequest> DayBarRequests(tolvan::test::SimulatorProcess& sim)
{
    // Each logged request lists its body and form before its path.
    const std::string log = sim.Control("http requests 300");
    const std::string path = "stockKline/day";
    std::vector<DayBarRequest> requests;
    for (size_t at = log.find(path); at != std::string::npos; at = log.find(path, at + 1)) {
        const size_t entry = log.rfind("{\"body\"", at);
        if (entry == std::string::npos)
            continue;
        const std::string logged = log.substr(entry, at - entry);
        requests.push_back({Field(logged, "code"), Field(logged, "startDate"), Field(logged, "endDate"),
                            Field(logged, "size")});
    }
    return requests;
}

int BarsGiven(tolvan::test::SimulatorProcess& sim, const DayBarRequest& request)
{
    // No more trading days than calendar days lie in the dates asked: only those are read.
    const int size = atoi(request.size.c_str());
    const int days = request.startDate.empty() || request.endDate.empty()
                         ? size : DaysFromTo(request.startDate, request.endDate);
    if (days <= 0)
        return -1;
    const std::string bars = sim.Control("http bars " + request.code + " day " + std::to_string(days));
    if (bars.find('[') == std::string::npos)
        return -1;
    int given = 0;
    for (size_t open = bars.find('{'); open != std::string::npos; open = bars.find('{', open + 1)) {
        const std::string date = Field(bars.substr(open, bars.find('}', open) - open + 1), "date");
        if ((request.startDate.empty() || date >= request.startDate)
            && (request.endDate.empty() || date <= request.endDate))
            ++given;
    }
    return size > 0 && size < given ? size : given;
}

}  // namespace chart_requests
