// What the chart views ask of the two chart hosts and of the workers that feed them: the
// candlestick chart, the trend chart, each with the depth ladder beside it, the history
// download and the K-line worker's refresh. The views keep their decisions in plain code over
// these; the program's hosts are windows of the chart libraries and its workers threads
// (CCandleHostPort, CTrendHostPort, CHistoryDownload, the second K-line loader), and a
// simulation of the charts puts models of its own in their place.
#pragma once
#include <afx.h>
#include "ChartTitleInfo.h"
#include "DriftlineRecords.h"
#include "HistoryJob.h"
#include "HistoryPacket.h"
#include "KLineBar.h"
#include "LadderviewRecords.h"

// The depth ladder beside a chart, and the host's place in the quote area.
class IChartHostPort
{
public:
    virtual ~IChartHostPort() = default;
    // Shown in the quote area (in front of the quote pages), or hidden.
    virtual void Show(bool shown) = 0;
    virtual void UpdateSellBuyParam(const DepthLevelsRecord& record) = 0;
    virtual void UpdateStockInfo(const DepthStockInfo& record) = 0;
    virtual void AddDepthData(const DepthTradeTick& record) = 0;
    virtual void ClearDepthData() = 0;
    virtual void ClearSelectStatus() = 0;
    virtual void SetDepthPrecision(int* pDecimals) = 0;
    virtual void SetSellBuyInfoMode(bool five) = 0;
    virtual void ShowDepthPanel(bool show) = 0;
};

// The candlestick chart. A packet handed over is loaded later, off the caller's thread, and
// reported taken by the host's WM_HOSTS_CHART_LOADED (CChartViews::OnChartLoaded) with the
// packet's period; a packet replaced before it was loaded is freed unseen and unreported.
class ICandleHostPort : public IChartHostPort
{
public:
    // The chart takes the packet (the host frees it when there is no chart).
    virtual void AddPacket(HistoryPacket* pPacket) = 0;
    // The chart takes the real-time record.
    virtual void AddData(WickplotBar* pBar) = 0;
    virtual void SetTitleInfo(const ChartTitleInfo& title) = 0;
    virtual void SetPrecision(int* pDecimals) = 0;
    // The instrument the host stands for (read by the switch thread too).
    virtual CString GetSymbol() const = 0;
    virtual void SetSymbol(const CString& symbol) = 0;
    // Set once the chart has taken a series with bars; real-time bars wait for it (read by
    // the switch thread too).
    virtual bool IsLive() const = 0;
    virtual void SetLive(bool live) = 0;
};

// The intraday trend chart: it takes packets and ticks at once, on the caller's thread.
class ITrendHostPort : public IChartHostPort
{
public:
    // The chart copies the tick: the caller keeps and frees it.
    virtual void AddTradeRealData(TrendTickNode* pNode) = 0;
    // The chart takes the packet and its nodes.
    virtual void AddTradePacket(TrendPacket* pPacket) = 0;
    virtual void SetOpenMarketTime(const CString& open, const CString& close) = 0;
    virtual void SetTitleInfo(const ChartTitleInfo& title) = 0;
    virtual void SetPrecision(int* pDecimals) = 0;
    virtual CString GetSymbolText() const = 0;
    virtual void SetSymbolText(const CString& symbol) = 0;
};

// The K-line worker that keeps the shown series current: the newest request replaces one not
// yet served, and each bar after the series' last load comes back by WM_KLINE_LOADED
// (CChartViews::OnKLineData).
class IBarRefreshPort
{
public:
    virtual ~IBarRefreshPort() = default;
    virtual void RequestBars(const KLineRequest& request) = 0;
    // Whether the last request served came to no answer (every attempt failed, or the answer
    // held no bar).
    virtual bool LastRequestFailed() const = 0;
};

// The history download: one job at a time, each loaded off the caller's thread and handed back
// by HistoryDoneMessage (CChartViews::OnHistoryDone).
class IHistoryDownloadPort
{
public:
    virtual ~IHistoryDownloadPort() = default;
    // Takes the job. False when it cannot be started (the job is freed then).
    virtual bool Start(HistoryDoneMessage::Owned job) = 0;
};
