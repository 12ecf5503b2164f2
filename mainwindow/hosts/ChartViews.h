// The quote area's chart side of the main window, the one front the main window calls: the two
// chart hosts and the switch between the quote list, candlesticks and the trend. The concerns
// are kept apart: the loads and their history download (ChartLoads, HistoryDownload), the
// live bars of quotes and K-line bars (ChartLiveBars), the depth ladders (ChartDepthFeed) and
// the instrument-switch thread (ChartSwitchThread), over the shared state of what is shown
// (ChartShown). Everything runs on the user-interface thread except the download and switch
// threads, which only post or send messages to the main window.
#pragma once
#include <afx.h>
#include <functional>
#include <memory>
#include "ChartDepthFeed.h"
#include "ChartLiveBars.h"
#include "ChartLoads.h"
#include "ChartRecords.h"
#include "ChartShown.h"
#include "ChartSwitch.h"
#include "ChartSwitchThread.h"
#include "ChartViewsOwner.h"
#include "GetWickplotDataInterfaceXX.h"
#include "HistoryDownload.h"
#include "HistoryJob.h"
#include "HostMessages.h"
#include "MarketDataMessages.h"

class CCandleHostPort;
class CKLineDlg;
class CTrendHostPort;
class DriftlineChartDlg;
struct SectorRecord;
struct SectorRow;

// What the views stand on besides their own decisions (ChartHostPorts.h). The program's views
// make their own: the hosts' windows (Create), the download thread and the second K-line
// loader; a simulation hands in its models.
struct ChartViewsPorts
{
    ICandleHostPort* candles = nullptr;
    ITrendHostPort* trend = nullptr;
    IHistoryDownloadPort* downloads = nullptr;
    IBarRefreshPort* refresh = nullptr;
};

class CChartViews
{
public:
    enum { SWITCH_STEP_MS = CChartSwitchThread::STEP_MS, SWITCH_RESEND_MS = CChartSwitch::RESEND_MS,
           SWITCH_RESEND_CEILING_MS = CChartSwitch::RESEND_CEILING_MS,
           SWITCH_STOP_WAIT_MS = CChartSwitchThread::STOP_WAIT_MS, HISTORY_STOP_WAIT_MS = 2000 };
    typedef std::function<HANDLE(unsigned(__stdcall*)(void*), void*)> ThreadStarter;

    // The program's views: hosts made by Create, the download and switch threads, the
    // second K-line loader's worker.
    explicit CChartViews(IChartViewsOwner& owner);
    // Views over the given ports, without a window or a thread of their own: the switch is
    // then stepped by its owner (SwitchRules).
    CChartViews(IChartViewsOwner& owner, const ChartViewsPorts& ports);
    ~CChartViews();

    // Creates both hosts as hidden children of the main window.
    void Create(CWnd* pMainWnd);
    // The quote area's rectangle in the main window's client coordinates.
    void PlaceCharts(const CRect& area);
    // Ends the history download: no new one starts from now on, the running one's requests
    // end at once and it gets up to waitMs. Any thread; true when it has ended. One that did
    // not is reported and left running; it uses nothing of this object.
    bool StopHistoryDownload(DWORD waitMs = HISTORY_STOP_WAIT_MS);
    // Ends the switch thread (its event, up to SWITCH_STOP_WAIT_MS) and the history download,
    // answering sent messages; a finished download still queued for the main window is freed.
    // True when the switch thread has ended; one that did not is reported and left running,
    // and this object must then be kept for it.
    bool StopHosts();
    // Destroys the hosts (after StopHosts).
    void DestroyHosts();

    // The instrument the charts are asked about (the selected row of the shown quote page).
    void SetSelectedCode(const CString& code) { m_loads.SetSelectedCode(code); }
    void RequestMarketData(int view, int period, const CString& start, const CString& end, int flag)
    {
        m_loads.RequestMarketData(view, period, start, end, flag);
    }
    void SelectInstrument(const SelectionRequest& request) { m_loads.SelectInstrument(request); }
    void OnEnter() { m_loads.OnEnter(); }
    void OnOlderBarsWanted() { m_loads.OnOlderBarsWanted(); }
    void OnHistoryDone(HistoryDoneMessage::Owned job) { m_loads.OnHistoryDone(std::move(job)); }
    void OnChartLoaded(int period) { m_loads.OnChartLoaded(period); }
    void OnQuoteRefresh(const QuoteRow* row) { m_liveBars.OnQuoteRefresh(row); }
    // Whether either chart host shows the code (in any view).
    bool ShowsCode(const CString& code) const;
    // A batch's latest row of a shown instrument: the depth record follows it (a stock's five
    // levels, another instrument's best prices while the depth connection does not feed it)
    // and goes to the hosts that show the code.
    void TakeQuoteDepth(const QuoteRow& row) { m_depth.TakeQuoteDepth(row); }
    void OnDepthUpdate(const DepthBook* book) { m_depth.OnDepthUpdate(book); }
    // A new bar of the series on show goes to its chart: KLINE_BAR_TAKEN when used,
    // KLINE_BAR_NOT_YET while its chart has not taken its series' packet, KLINE_BAR_REFUSED
    // when the bar is not the shown instrument's, not of the shown period or outside its
    // session.
    int OnKLineData(const KLineDelivery* delivery) { return m_liveBars.OnKLineData(delivery); }
    void ResetDepthWindows(const CString& code) { m_depth.ResetDepthWindows(code); }
    // Timer 3, for a fresh quote of the shown instrument: asks the K-line worker for the bars
    // that have appeared since the series was loaded.
    void BuildPeriodBars(const CString& code, const CString& quoteTime, const CString& marketKey)
    {
        m_liveBars.BuildPeriodBars(code, quoteTime, marketKey);
    }
    // Timer 3 in the trend view: once the instrument's next session is about to open (from the
    // minute before its opening on) the trend is loaded afresh on the download thread (its
    // request rebuilt for the new session), at most every 10 seconds until a load has chosen
    // the new session. True when the tick was the reload's (the bar refresh is then skipped).
    // now is the server time "YYYYMMDD HH:MM:SS".
    bool ReloadTrendForNewSession(const CString& code, const CString& now)
    {
        return m_loads.ReloadTrendForNewSession(code, now);
    }
    // Timer 3 (every 5 s) with the selected row's code and the server time "YYYYMMDD
    // HH:MM:SS": the trend's reload before its session opens, else the bars that have
    // appeared since the shown series was loaded.
    void OnBarsTimer(const CString& code, const CString& now);
    void OnDepthOff(WPARAM keepHosts) { m_depth.OnDepthOff(keepHosts); }
    void OnDepthOn() { m_depth.OnDepthOn(); }
    void ShowStatus(const CString& text) { m_loads.ShowStatus(text); }

    // The instrument switch of a position row: runs on the switch thread (started on first use).
    void RequestSwitch(const CString& code);
    CChartSwitch& SwitchRules() { return m_switchRules; }

    // For tests and tools of the program's views: the loader of the download thread and the
    // thread starter.
    void SetHistoryLoader(const HistoryLoadFunc& load);
    void SetThreadStarter(const ThreadStarter& start);

    int GetView() const { return m_shown.view.load(); }
    int GetPeriod() const { return m_shown.period.load(); }
    int GetBusy() const { return m_shown.busy.load(); }
    int GetCheckedButton() const { return m_loads.GetCheckedButton(); }
    int GetDepthMode() const { return m_shown.depthMode.load(); }
    const CString& GetStatusText() const { return m_loads.GetStatusText(); }
    const CString& GetCurrentCode() const { return m_shown.currentCode; }
    const DepthSnapshot& GetDepthSnapshot() const { return m_depth.GetSnapshot(); }
    const HistoryRequest& GetHistoryRequest() const { return m_shown.request; }
    const ChartShown& Shown() const { return m_shown; }
    CKLineDlg* GetKLineHost() const { return m_pKLineDlg; }
    DriftlineChartDlg* GetTrendHost() const { return m_pTrendDlg; }
    bool IsSwitchThreadRunning() const { return m_switch && m_switch->IsRunning(); }
    void SetStatusFromThread(const CString& text);

private:
    CChartViews(const CChartViews&) = delete;
    CChartViews& operator=(const CChartViews&) = delete;

    CWnd* m_pMain = nullptr;
    GetWickplotDataInterfaceXX m_dataInterface;
    // The program's own hosts and workers (none over a simulation's ports).
    CKLineDlg* m_pKLineDlg = nullptr;
    DriftlineChartDlg* m_pTrendDlg = nullptr;
    std::unique_ptr<CCandleHostPort> m_candlePort;
    std::unique_ptr<CTrendHostPort> m_trendPort;
    std::unique_ptr<IBarRefreshPort> m_refreshPort;
    std::unique_ptr<CHistoryDownload> m_ownDownload;
    // Declared in the order they depend on one another: each is built after what it uses.
    ChartShown m_shown;
    CChartLoads m_loads;
    CChartLiveBars m_liveBars;
    CChartDepthFeed m_depth;
    CChartSwitch m_switchRules;
    std::unique_ptr<CChartSwitchThread> m_switch;
};
