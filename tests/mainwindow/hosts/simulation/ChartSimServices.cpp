#include "ChartSimServices.h"
#include <algorithm>

namespace chartsim {

namespace {

SimMarketKind MarketOfType(const CString& type)
{
    if (type == "ASHARE")
        return kAShares;
    if (type == "HSHARE")
        return kHongKong;
    return kGold;
}

// Seconds of "HH:MM:SS" ("24:00:00" included); 0 for anything else.
int64_t SecondsOfDay(const CString& time)
{
    if (time.GetLength() < 5)
        return 0;
    return atoi(time.Left(2)) * 3600 + atoi(time.Mid(3, 2)) * 60;
}

}  // namespace

ChartSimServices::ChartSimServices(const SimServiceFaults& faults, std::function<int64_t()> now)
    : m_faults(faults), m_now(std::move(now))
{
}

MarketDayAnswer ChartSimServices::MarketDay(const CString& date, const CString& type)
{
    const int64_t day = DayOfText(date);
    if (m_faults.marketDayDown || day < 0)
        return MARKET_DAY_UNKNOWN;
    return ChartSimMarket::IsTradingDay(MarketOfType(type), day) ? MARKET_DAY_OPEN : MARKET_DAY_CLOSED;
}

CString ChartSimServices::TradingDayBack(const CString& date, int nDays, const CString& type)
{
    const int64_t day = DayOfText(date);
    if (m_faults.calendarDown || day < 0 || nDays < 1)
        return CString();
    // The nDays trading days before the date, oldest first: the first of them.
    return DayText(ChartSimMarket::TradingDayBack(MarketOfType(type), day - 1, nDays - 1));
}

bool ChartSimServices::FetchKLine(KLineRequest& request, std::vector<KLineBar>& bars, const std::function<bool()>*)
{
    ++m_klineRequests;
    bars.clear();
    const SimInstrument* instrument = ChartSimMarket::Find(request.strCode);
    if (m_faults.kline == kFails || instrument == nullptr)
        return false;
    if (m_faults.kline == kEmpty)
        return true;
    const int period = request.nPeriod == KLINE_PERIOD_INTRADAY ? 1 : request.nPeriod;
    const bool longPeriod = period == KLINE_PERIOD_WEEK || period == KLINE_PERIOD_MONTH;
    const int64_t start = DayOfText(request.strStartDate);
    const int64_t end = DayOfText(request.strEndDate);
    // Week and month bars are asked by their newest date and a count only.
    const int64_t from = longPeriod || start < 0 ? (end - 20 * 366) * kDaySeconds : start * kDaySeconds;
    const int64_t to = end < 0 ? m_now() : (end + 1) * kDaySeconds;
    const int size = request.strSize == "all" ? 0 : atoi(request.strSize);
    SimBars found;
    ChartSimMarket::Bars(*instrument, period, from, to, m_now(), found, size > 0 ? size : 0);
    bars.resize(found.size());
    for (size_t i = 0; i < found.size(); ++i)
    {
        const SimBar& bar = *found[i];
        KLineBar& line = bars[i];
        line.strDate = bar.serviceDate;
        line.strTime = bar.serviceTime;
        line.strOpenPrice = bar.open;
        line.strHigh = bar.high;
        line.strLow = bar.low;
        line.strClosePrice = bar.close;
        line.strVolume = bar.volume;
        line.strCode = request.strCode;
    }
    return true;
}

HistoryPacket* ChartSimServices::PacketOf(const SimInstrument& instrument, int period, int64_t from, int64_t to)
{
    SimBars found;
    ChartSimMarket::Bars(instrument, period, from, to, m_now(), found);
    HistoryPacket* packet = new HistoryPacket;
    packet->strPeriod.Format("%d", period);
    WickplotBar* last = nullptr;
    for (const SimBar* found_bar : found)
    {
        const SimBar& bar = *found_bar;
        WickplotBar* node = new WickplotBar;
        node->strTime = bar.time;
        node->strOpen = bar.open;
        node->strHigh = bar.high;
        node->strLow = bar.low;
        node->strClose = bar.close;
        node->strVolume = bar.volume;
        node->nDirection = BarDirection(node->strOpen, node->strClose);
        AppendHistoryBar(*packet, node, last);
    }
    return packet;
}

HistoryPacket* ChartSimServices::QueryHistory(const ServerRecord& server, const HistoryRequest& request, int& status)
{
    ++m_historyRequests;
    const SimInstrument* instrument = ChartSimMarket::Find(server.GetField(2));
    if (m_faults.history == kFails || instrument == nullptr)
        return nullptr;
    status = 3;
    if (m_faults.history == kEmpty)
        return new HistoryPacket;
    const int period = request.nPeriod < 0 ? 1 : request.nPeriod;
    const int64_t from = DayOfText(request.strStartDate) * kDaySeconds + SecondsOfDay(request.strStartTime);
    const int64_t to = DayOfText(request.strEndDate) * kDaySeconds + SecondsOfDay(request.strEndTime);
    return PacketOf(*instrument, period, from, to);
}

HistoryPacket* ChartSimServices::QueryDayHistory(const ServerRecord& server, const CString& startDate,
                                                 const CString& endDate, int& status)
{
    ++m_historyRequests;
    const SimInstrument* instrument = ChartSimMarket::Find(server.GetField(2));
    if (m_faults.history == kFails || instrument == nullptr)
    {
        status = 2;
        return new HistoryPacket;
    }
    status = 3;
    if (m_faults.history == kEmpty)
        return new HistoryPacket;
    return PacketOf(*instrument, 0, DayOfText(startDate) * kDaySeconds, (DayOfText(endDate) + 1) * kDaySeconds);
}

}  // namespace chartsim
