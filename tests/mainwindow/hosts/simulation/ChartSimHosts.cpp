#include "ChartSimHosts.h"
#include "ChartPacket.h"
#include "ChartSimMarket.h"
#include "SimRecordLedger.h"

namespace chartsim {

SimCandleHost::SimCandleHost(SimEvents& events, std::function<void(int)> reportLoaded)
    : m_events(events), m_reportLoaded(std::move(reportLoaded))
{
}

SimCandleHost::~SimCandleHost()
{
    FreeChartPacket(m_pending);
}

void SimCandleHost::Clear()
{
    FreeChartPacket(m_pending);
    m_pending = nullptr;
    m_queue.Clear();
    m_series.LoadPacket(new HistoryPacket);
    m_symbol.Empty();
    m_live = false;
    m_loadSet = m_mergeSet = false;
    m_lastPacketBar.Empty();
}

// Only the newest packet handed over is loaded: one replaced while it waits is freed unseen,
// as the chart library's one-slot place does.
void SimCandleHost::AddPacket(HistoryPacket* pPacket)
{
    if (pPacket == nullptr)
        return;
    SimRecordLedger::Watch(pPacket, "history packet");
    FreeChartPacket(m_pending);
    m_pending = pPacket;
    if (m_loadSet)
        return;
    m_loadSet = true;
    // Now and then the library's worker takes seconds over a packet (a long series, a busy
    // machine): the refresh's bars meanwhile meet a chart that is not live yet.
    const int64_t loadMs = m_events.Pause(0, 3) == 0 ? m_events.Pause(2000, 10000) : m_events.Pause(1, 400);
    m_events.After(loadMs, [this] { Load(); });
}

void SimCandleHost::Load()
{
    m_loadSet = false;
    HistoryPacket* packet = m_pending;
    m_pending = nullptr;
    if (packet == nullptr)
        return;
    m_lastPacketBar.Empty();
    for (const WickplotBar* bar = packet->pFirst; bar != nullptr; bar = bar->pNext)
        m_lastPacketBar = bar->strTime;
    // Records of the series shown before are stale once a packet is loaded.
    m_queue.Clear();
    const CBarSeries::LoadResult result = m_series.LoadPacket(packet);
    // The library's worker reports the load by a sent message, which the window takes when
    // its loop comes to it: other messages may come first.
    ++m_reportsOwed;
    const int period = result.nPeriod;
    m_events.After(m_events.Pause(0, 250), [this, period] {
        --m_reportsOwed;
        m_reportLoaded(period);
    });
}

void SimCandleHost::AddData(WickplotBar* pBar)
{
    if (pBar == nullptr)
        return;
    SimRecordLedger::Watch(pBar, "real-time bar");
    if (!m_series.AcceptsRealTimeRecord(*pBar))
    {
        DestroyWickplotBar(pBar);
        return;
    }
    m_queue.Push(pBar);
    if (m_mergeSet)
        return;
    m_mergeSet = true;
    m_events.After(m_events.Pause(1, 120), [this] { Merge(); });
}

void SimCandleHost::Merge()
{
    m_mergeSet = false;
    m_series.MergeQueued(m_queue, 1000);
}

void SimCandleHost::SetPrecision(int* pDecimals)
{
    if (pDecimals != nullptr)
        m_series.SetDecimals(*pDecimals);
}

CString SimTrendHost::Today() const
{
    return DayText(LocalDay(m_events.NowLocal()));
}

void SimTrendHost::Clear()
{
    m_model.ClearTicks();
    m_symbol.Empty();
}

void SimTrendHost::AddTradeRealData(TrendTickNode* pNode)
{
    m_model.AddTick(pNode, Today());
}

void SimTrendHost::AddTradePacket(TrendPacket* pPacket)
{
    SimRecordLedger::Watch(pPacket, "trend packet");
    m_model.LoadPacket(pPacket, Today());
}

void SimTrendHost::SetOpenMarketTime(const CString& open, const CString& close)
{
    m_model.Session().SetMarketTime(open, close);
}

void SimTrendHost::SetTitleInfo(const ChartTitleInfo& title)
{
    m_model.SetTitle(title.strLatest, title.strOpen, title.strHigh, title.strLow, title.strPreClose);
}

}  // namespace chartsim
