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
    // A failed reload of a new trading day is asked again after this long.
    enum { NEW_DAY_RETRY_SECONDS = 15 };

    CChartLoads(ChartShown& shown, IChartViewsOwner& owner, IHistoryDownloadPort& download);
    ~CChartLoads();
    CChartLoads(const CChartLoads&) = delete;
    CChartLoads& operator=(const CChartLoads&) = delete;

    void RequestMarketData(int view, int period, const CString& start, const CString& end, int flag);
    void SelectInstrument(const SelectionRequest& request);
    // The instrument the charts are asked about (the selected row of the shown quote page).
    void SetSelectedCode(const CString& code);
    void OnEnter();
    void OnOlderBarsWanted();
    void OnHistoryDone(HistoryDoneMessage::Owned job);
    void OnChartLoaded(int period);
    // See CChartViews::ReloadTrendForNewSession.
    bool ReloadTrendForNewSession(const CString& code, const CString& now);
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
    // A series without a bar under its name: the chart shows nothing of another series.
    static HistoryPacket* NewEmptyPacket(const CString& code, const CString& name, int period, const CString& market);
    void HandToCandles(HistoryPacket* packet);
    static bool IsOlderBarsJob(const HistoryJob& job);
    void RequestOlderBars();
    void DeliverTrend(HistoryJob& job);
    // Whether the chart of the job's view shows bars of the job's series (a reload of it).
    bool ShowsSeriesOf(const HistoryJob& job) const;
    void HandToTrend(TrendPacket* packet);
    void RecordSeriesLoad(const HistoryJob& job);
    static bool WindowHoldsNow(const HistoryRequest& window);
    void BuildMinuteBars(const SectorRow& row, const SectorRecord& sector, const CString& marketKey,
                         bool beforeOpening);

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
    // "code|date" of the last reload for a new trading day that succeeded, of one under way,
    // and when one was last asked for (server time).
    CString m_newDayReload;
    CString m_newDayReloadAsked;
    __int64 m_newDayReloadAt = 0;
    // The instrument of the last trend handed over, and whether it had bars.
    CString m_trendShownCode;
    bool m_trendHasBars = false;
    HistoryDataSource m_source;
    ServerRecord m_historyServer;
    bool m_hasHistoryServer = false;
    // When the pre-open reload of a code was last started (an empty answer is not handed
    // over, and must not be asked again on every tick).
    std::map<CString, __int64> m_trendReloadStarts;
    // Server time (seconds) when the last trend of the code that loaded chose its session.
    std::map<CString, __int64> m_trendLoadedAt;
};
