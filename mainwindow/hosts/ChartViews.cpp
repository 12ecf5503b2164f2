#include "ChartViews.h"
#include <process.h>
#include "DriftlineChartDlg.h"
#include "KLineDlg.h"

namespace {

HANDLE StartWithBeginThread(unsigned(__stdcall* body)(void*), void* argument)
{
    return reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, body, argument, 0, nullptr));
}

}  // namespace

CChartViews::CChartViews(IChartViewsOwner& owner)
    : m_download(LoadHistoryFromServices, StartWithBeginThread),
      m_loads(m_shown, owner, m_download),
      m_liveBars(m_shown, m_loads),
      m_depth(m_shown),
      m_switch(m_shown, StartWithBeginThread)
{
}

// The owner deletes the views only once StopHosts has reported the switch thread ended.
CChartViews::~CChartViews()
{
    StopHosts();
    DestroyHosts();
}

void CChartViews::SetThreadStarter(const ThreadStarter& start)
{
    m_download.SetThreadStarter(start);
    m_switch.SetThreadStarter(start);
}

void CChartViews::Create(CWnd* pMainWnd)
{
    m_pMain = pMainWnd;
    m_shown.hMain = pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : NULL;
    m_shown.pKLine = new CKLineDlg(pMainWnd);
    m_shown.pKLine->Create(CKLineDlg::IDD, pMainWnd);
    m_shown.pKLine->ShowWindow(SW_HIDE);
    m_shown.pTrend = new DriftlineChartDlg(pMainWnd);
    m_shown.pTrend->Create(DriftlineChartDlg::IDD, pMainWnd);
    m_shown.pTrend->ShowWindow(SW_HIDE);
}

void CChartViews::PlaceCharts(const CRect& area)
{
    if (m_shown.pKLine && m_shown.pKLine->GetSafeHwnd())
        m_shown.pKLine->MoveWindow(area);
    if (m_shown.pTrend && m_shown.pTrend->GetSafeHwnd())
        m_shown.pTrend->MoveWindow(area);
}

bool CChartViews::StopHosts()
{
    const bool switchEnded = m_switch.Stop();
    // A download that has ended has posted its job or freed it; one posted but not yet
    // taken would never be, once the views are gone.
    if (StopHistoryDownload() && m_shown.hMain != NULL && ::IsWindow(m_shown.hMain))
        HistoryDoneMessage::DiscardQueued(m_shown.hMain);
    return switchEnded;
}

bool CChartViews::StopHistoryDownload(DWORD waitMs)
{
    return m_download.Stop(waitMs);
}

void CChartViews::DestroyHosts()
{
    m_loads.DropDeferredCandles();
    if (m_shown.pKLine)
    {
        if (m_shown.pKLine->GetSafeHwnd())
            m_shown.pKLine->DestroyWindow();
        delete m_shown.pKLine;
        m_shown.pKLine = nullptr;
    }
    if (m_shown.pTrend)
    {
        if (m_shown.pTrend->GetSafeHwnd())
            m_shown.pTrend->DestroyWindow();
        delete m_shown.pTrend;
        m_shown.pTrend = nullptr;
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
