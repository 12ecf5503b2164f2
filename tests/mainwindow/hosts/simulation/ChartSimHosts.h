// The two chart hosts as the simulation has them: the candlestick chart's model (the bar series
// of the chart library, its real-time queue and its one-slot pending packet, loaded and merged
// by events that stand for the library's workers, each load reported like the host's
// WM_HOSTS_CHART_LOADED) and the trend chart's model (the trend library's data, which takes
// packets and ticks at once). The depth ladders are not modelled.
#pragma once
#include <functional>
#include "BarSeries.h"
#include "ChartHostPorts.h"
#include "RealTimeQueue.h"
#include "SimEvents.h"
#include "TrendModel.h"

namespace chartsim {

template <class Port>
class SimHostBase : public Port
{
public:
    void Show(bool shown) override { m_visible = shown; }
    void UpdateSellBuyParam(const DepthLevelsRecord&) override {}
    void UpdateStockInfo(const DepthStockInfo&) override {}
    void AddDepthData(const DepthTradeTick&) override {}
    void ClearDepthData() override {}
    void ClearSelectStatus() override {}
    void SetDepthPrecision(int*) override {}
    void SetSellBuyInfoMode(bool) override {}
    void ShowDepthPanel(bool) override {}
    bool IsVisible() const { return m_visible; }

private:
    bool m_visible = false;
};

class SimCandleHost : public SimHostBase<ICandleHostPort>
{
public:
    // reportLoaded: the host's report of a packet taken, with the packet's period.
    SimCandleHost(SimEvents& events, std::function<void(int)> reportLoaded);
    ~SimCandleHost() override;

    void AddPacket(HistoryPacket* pPacket) override;
    void AddData(WickplotBar* pBar) override;
    void SetTitleInfo(const ChartTitleInfo&) override {}
    void SetPrecision(int* pDecimals) override;
    CString GetSymbol() const override { return m_symbol; }
    void SetSymbol(const CString& symbol) override { m_symbol = symbol; }
    bool IsLive() const override { return m_live; }
    void SetLive(bool live) override { m_live = live; }

    const CBarSeries& Series() const { return m_series; }
    // The time of the newest bar of the last packet loaded (empty when it had none).
    const CString& LastPacketBar() const { return m_lastPacketBar; }
    // A packet waits to be loaded or records to be merged.
    bool IsWorking() const { return m_pending != nullptr || m_loadSet || m_mergeSet || m_reportsOwed != 0; }
    void Clear();

private:
    void Load();
    void Merge();

    SimEvents& m_events;
    std::function<void(int)> m_reportLoaded;
    CBarSeries m_series;
    CRealTimeQueue m_queue;
    HistoryPacket* m_pending = nullptr;
    bool m_loadSet = false;
    bool m_mergeSet = false;
    int m_reportsOwed = 0;
    CString m_symbol;
    bool m_live = false;
    CString m_lastPacketBar;
};

class SimTrendHost : public SimHostBase<ITrendHostPort>
{
public:
    explicit SimTrendHost(SimEvents& events) : m_events(events) {}

    void AddTradeRealData(TrendTickNode* pNode) override;
    void AddTradePacket(TrendPacket* pPacket) override;
    void SetOpenMarketTime(const CString& open, const CString& close) override;
    void SetTitleInfo(const ChartTitleInfo& title) override;
    void SetPrecision(int*) override {}
    CString GetSymbolText() const override { return m_symbol; }
    void SetSymbolText(const CString& symbol) override { m_symbol = symbol; }

    const tolvan::driftline::TrendModel& Model() const { return m_model; }
    void Clear();

private:
    CString Today() const;

    SimEvents& m_events;
    tolvan::driftline::TrendModel m_model;
    CString m_symbol;
};

}  // namespace chartsim
