// The chart views' loads: a request for a view and period of the selected instrument, the
// history download it starts and the hand-over of its series to the chart that asked; pages of
// older bars, the reloads for a new trading day and before a trend's session opens; the
// toolbar's checked button and the request's status text.
#pragma once
#include <afx.h>
#include <map>
#include "ChartShown.h"
#include "HistoryDataSource.h"
#include "ChartHostPorts.h"
#include "HistoryJob.h"
#include "SelectionRequest.h"
#include "ServerRecord.h"

class IChartViewsOwner;
struct SectorRecord;
struct SectorRow;

class CChartLoads
{
public:
    CChartLoads(ChartShown& shown, IChartViewsOwner& owner, IHistoryDownloadPort& download);
    ~CChartLoads();
    CChartLoads(const CChartLoads&) = delete;
    CChartLoads& operator=(const CChartLoads&) = delete;

    void RequestMarketData(int view, int period, const CString& start, const CString& end, int flag);
    void SelectInstrument(const SelectionRequest& request);
    void OnEnter();
    void OnOlderBarsWanted();
    void OnHistoryDone(HistoryDoneMessage::Owned job);
    void OnChartLoaded(int period);
    // See CChartViews::ReloadTrendBeforeOpen.
    bool ReloadTrendBeforeOpen(const CString& code, const CString& now);
    // In the candlestick view, a quote of a trading day past the loaded window has the series
    // loaded again (once a day). True when now lies past the window.
    bool ReloadsForNewTradingDay(const CString& code, const CString& now);
    void ShowStatus(const CString& text);
    // Frees a series still waiting for the chart (with the hosts).
    void DropDeferredCandles();

    int GetCheckedButton() const { return m_checkedButton; }
    const CString& GetStatusText() const { return m_statusText; }

private:
    void ShowViewHost();
    void SendToMain(UINT message, WPARAM wParam, LPARAM lParam);
    HistoryDoneMessage::Owned NewHistoryJob(int view, int period, const SectorRow& row,
                                            const CString& sessionOpen) const;
    // The download owns the job from now on; one that cannot start ends the request here.
    void StartHistoryJob(HistoryDoneMessage::Owned job);
    void DeliverCandles(HistoryJob& job);
    static CString SeriesKey(const CString& code, int period);
    static void FillPacketHeader(HistoryPacket& packet, const CString& code, const CString& name, int period,
                                 const CString& market);
    void HandToCandles(HistoryPacket* packet);
    static bool IsOlderBarsJob(const HistoryJob& job);
    void RequestOlderBars();
    void DeliverTrend(HistoryJob& job);
    void RecordSeriesLoad(const HistoryJob& job);
    void BuildMinuteBars(const SectorRow& row, const SectorRecord& sector, const CString& marketKey);

    ChartShown& m_shown;
    IChartViewsOwner& m_owner;
    IHistoryDownloadPort& m_download;

    bool m_firstRequest = true;
    CString m_lastCode;
    int m_lastPeriod = 0;
    int m_lastView = 0;
    int m_checkedButton = -1;
    CString m_statusText;
    bool m_dropEmptyPacket = true;
    // "code|period" of a page of older bars asked for while a download ran.
    CString m_olderBarsQueued;
    // "code|period" of the last series handed to the candlestick chart, and whether it has bars.
    CString m_candleSeries;
    bool m_candlesHaveBars = false;
    // An empty series was handed to the chart and has not been reported taken; the packet of
    // the series waits for that report.
    bool m_emptySeriesUnreported = false;
    HistoryPacket* m_deferredCandles = nullptr;
    // "code|date" of the last reload for a new trading day.
    CString m_newDayReload;
    HistoryDataSource m_source;
    ServerRecord m_historyServer;
    bool m_hasHistoryServer = false;
    // When the pre-open reload of a code was last started (an empty answer is not handed
    // over, and must not be asked again on every tick).
    std::map<CString, __int64> m_trendReloadStarts;
    // Server time (seconds) when a trend with bars of the code was last handed to the chart.
    std::map<CString, __int64> m_trendPacketTimes;
};
