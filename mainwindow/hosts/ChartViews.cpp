#include "ChartViews.h"
#include <process.h>
#include "CandleHostPort.h"
#include "DriftlineChartDlg.h"
#include "KLineDlg.h"
#include "KLineLoader.h"
#include "QuoteStore.h"
#include "TrendHostPort.h"

namespace {

HANDLE StartWithBeginThread(unsigned(__stdcall* body)(void*), void* argument)
{
    return reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, body, argument, 0, nullptr));
}

// The program's refresh: the second K-line loader's worker.
class CKLineRefreshPort : public IBarRefreshPort
{
public:
    void RequestBars(const KLineRequest& request) override
    {
        GetSecondKLineLoader().RequestBars(request);
    }
    bool LastRequestFailed() const override { return GetSecondKLineLoader().LastRequestFailed(); }
};

}  // namespace

CChartViews::CChartViews(IChartViewsOwner& owner)
    : m_refreshPort(new CKLineRefreshPort),
      m_ownDownload(new CHistoryDownload(LoadHistoryFromServices, StartWithBeginThread)),
      m_loads(m_shown, owner, *m_ownDownload),
      m_liveBars(m_shown, m_loads),
      m_depth(m_shown),
      m_switch(new CChartSwitchThread(m_switchRules, m_shown, StartWithBeginThread))
{
    m_shown.pRefresh = m_refreshPort.get();
}

CChartViews::CChartViews(IChartViewsOwner& owner, const ChartViewsPorts& ports)
    : m_loads(m_shown, owner, *ports.downloads),
      m_liveBars(m_shown, m_loads),
      m_depth(m_shown)
{
    m_shown.pKLine = ports.candles;
    m_shown.pTrend = ports.trend;
    m_shown.pRefresh = ports.refresh;
}

// The owner deletes the views only once StopHosts has reported the switch thread ended.
CChartViews::~CChartViews()
{
    StopHosts();
    DestroyHosts();
}

void CChartViews::SetHistoryLoader(const HistoryLoadFunc& load)
{
    if (m_ownDownload)
        m_ownDownload->SetLoader(load);
}

void CChartViews::SetThreadStarter(const ThreadStarter& start)
{
    if (m_ownDownload)
        m_ownDownload->SetThreadStarter(start);
    if (m_switch)
        m_switch->SetThreadStarter(start);
}

void CChartViews::RequestSwitch(const CString& code)
{
    m_switchRules.Request(code, m_shown.view.load(), m_shown.period.load(), m_shown.selections.load());
    if (m_switch)
        m_switch->EnsureStarted();
}

void CChartViews::Create(CWnd* pMainWnd)
{
    m_pMain = pMainWnd;
    m_shown.hMain = pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : NULL;
    m_pKLineDlg = new CKLineDlg(pMainWnd);
    m_pKLineDlg->Create(CKLineDlg::IDD, pMainWnd);
    m_pKLineDlg->ShowWindow(SW_HIDE);
    m_candlePort.reset(new CCandleHostPort(*m_pKLineDlg));
    m_shown.pKLine = m_candlePort.get();
    m_pTrendDlg = new DriftlineChartDlg(pMainWnd);
    m_pTrendDlg->Create(DriftlineChartDlg::IDD, pMainWnd);
    m_pTrendDlg->ShowWindow(SW_HIDE);
    m_trendPort.reset(new CTrendHostPort(*m_pTrendDlg));
    m_shown.pTrend = m_trendPort.get();
}

void CChartViews::PlaceCharts(const CRect& area)
{
    if (m_pKLineDlg && m_pKLineDlg->GetSafeHwnd())
        m_pKLineDlg->MoveWindow(area);
    if (m_pTrendDlg && m_pTrendDlg->GetSafeHwnd())
        m_pTrendDlg->MoveWindow(area);
}

bool CChartViews::StopHosts()
{
    const bool switchEnded = m_switch == nullptr || m_switch->Stop();
    // After the stop no download posts its job (one still running frees it when it ends);
    // one posted but not yet taken would never be, once the views are gone.
    StopHistoryDownload();
    if (m_ownDownload != nullptr)
        m_ownDownload->CloseHandOver();
    if (m_shown.hMain != NULL && ::IsWindow(m_shown.hMain))
        HistoryDoneMessage::DiscardQueued(m_shown.hMain);
    return switchEnded;
}

bool CChartViews::StopHistoryDownload(DWORD waitMs)
{
    return m_ownDownload == nullptr || m_ownDownload->Stop(waitMs);
}

void CChartViews::DestroyHosts()
{
    m_loads.DropDeferredCandles();
    if (m_pKLineDlg == nullptr && m_pTrendDlg == nullptr)
        return;
    m_shown.pKLine = nullptr;
    m_shown.pTrend = nullptr;
    m_candlePort.reset();
    m_trendPort.reset();
    if (m_pKLineDlg)
    {
        if (m_pKLineDlg->GetSafeHwnd())
            m_pKLineDlg->DestroyWindow();
        delete m_pKLineDlg;
        m_pKLineDlg = nullptr;
    }
    if (m_pTrendDlg)
    {
        if (m_pTrendDlg->GetSafeHwnd())
            m_pTrendDlg->DestroyWindow();
        delete m_pTrendDlg;
        m_pTrendDlg = nullptr;
    }
}

void CChartViews::SetStatusFromThread(const CString& text)
{
    HostsStatusTextMessage::Post(m_shown.hMain, std::unique_ptr<CString>(new CString(text)));
}

bool CChartViews::ShowsCode(const CString& code) const
{
    return (m_shown.pKLine && m_shown.pKLine->GetSymbol() == code)
           || (m_shown.pTrend && m_shown.pTrend->GetSymbolText() == code);
}

void CChartViews::OnBarsTimer(const CString& code, const CString& now)
{
    if (ReloadTrendForNewSession(code, now))
        return;
    CString marketKey, sectorName, extra;
    if (GetQuoteStore().FindInstrument(code, marketKey, sectorName, extra))
        BuildPeriodBars(code, now, marketKey);
}
