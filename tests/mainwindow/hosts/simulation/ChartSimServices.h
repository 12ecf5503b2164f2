// The services of the model market, as the chart side asks them (IBarServices): the market-day
// and calendar services, the K-line service and the history service, answered from the true
// bars at the simulation's moment, each with the faults the seed has switched on.
#pragma once
#include <functional>
#include "BarServices.h"
#include "ChartSimMarket.h"

namespace chartsim {

// How a service answers now.
enum SimAnswer { kAnswers, kFails, kEmpty };

struct SimServiceFaults
{
    SimAnswer kline = kAnswers;
    SimAnswer history = kAnswers;
    bool marketDayDown = false;   // the market-day service cannot be asked: "not a trading day"
    bool calendarDown = false;    // the calendar cannot be read
};

class ChartSimServices : public IBarServices
{
public:
    // now: the simulation's moment in local seconds.
    ChartSimServices(const SimServiceFaults& faults, std::function<int64_t()> now);

    MarketDayAnswer MarketDay(const CString& date, const CString& type) override;
    CString TradingDayBack(const CString& date, int nDays, const CString& type) override;
    bool FetchKLine(KLineRequest& request, std::vector<KLineBar>& bars,
                    const std::function<bool()>* abandoned) override;
    HistoryPacket* QueryHistory(const ServerRecord& server, const HistoryRequest& request, int& status) override;
    HistoryPacket* QueryDayHistory(const ServerRecord& instrument, const CString& startDate,
                                   const CString& endDate, int& status) override;

    // Requests each service has had (for the trace and the scenario figures).
    int KLineRequests() const { return m_klineRequests; }
    int HistoryRequests() const { return m_historyRequests; }

private:
    HistoryPacket* PacketOf(const SimInstrument& instrument, int period, int64_t from, int64_t to);

    const SimServiceFaults& m_faults;
    std::function<int64_t()> m_now;
    int m_klineRequests = 0;
    int m_historyRequests = 0;
};

}  // namespace chartsim
