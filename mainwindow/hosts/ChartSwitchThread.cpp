#include "ChartSwitchThread.h"
#include "HostMessages.h"
#include "KLineDlg.h"
#include "ReRequestBackoff.h"
#include "ThreadWait.h"

CChartSwitchThread::CChartSwitchThread(const ChartShown& shown, const ThreadStarter& start)
    : m_shown(shown), m_startThread(start)
{
    m_stopEvent = ::CreateEvent(nullptr, TRUE, FALSE, nullptr);
}

CChartSwitchThread::~CChartSwitchThread()
{
    if (m_thread == NULL && m_stopEvent)
        ::CloseHandle(m_stopEvent);
}

void CChartSwitchThread::Request(const CString& code, int view, int period)
{
    {
        CSingleLock lock(&m_lock, TRUE);
        m_code = code;
        m_view = view;
        m_period = period;
    }
    if (m_thread == NULL && m_stopEvent != NULL)
        m_thread = m_startThread(Run, this);
}

bool CChartSwitchThread::Stop()
{
    if (m_thread == NULL)
        return true;
    ::SetEvent(m_stopEvent);
    if (!WaitForThread(m_thread, STOP_WAIT_MS))
    {
        // Left running with its event and this object's switch state kept alive.
        ReportThreadLeftRunning("instrument switch", STOP_WAIT_MS);
        return false;
    }
    ::CloseHandle(m_thread);
    m_thread = NULL;
    ::CloseHandle(m_stopEvent);
    m_stopEvent = NULL;
    return true;
}

bool CChartSwitchThread::IsRunning() const
{
    return m_thread != NULL && ::WaitForSingleObject(m_thread, 0) == WAIT_TIMEOUT;
}

unsigned __stdcall CChartSwitchThread::Run(void* self)
{
    static_cast<CChartSwitchThread*>(self)->Loop();
    return 0;
}

void CChartSwitchThread::SendToMain(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A destroyed window takes nothing: a switch thread left running at the end sends in vain.
    if (m_shown.hMain != NULL)
        ::SendMessage(m_shown.hMain, message, wParam, lParam);
}

void CChartSwitchThread::SelectFromSwitch(const CString& code, int view, int period)
{
    SelectionRequest request;
    request.strCode = code;
    request.nView = view;
    request.nPeriod = period;
    // A destroyed window takes nothing: a switch thread left running at the end sends in vain.
    if (m_shown.hMain != NULL)
        SelectCodeMessage::Send(m_shown.hMain, request);
}

// Waits in 5 ms steps until the candlestick host has taken the new series; false when the
// stop event ends the wait. A chart that stays empty is asked again, with growing pauses,
// until something newer is asked for: another switch, or another instrument by any way.
bool CChartSwitchThread::WaitForChart(const CString& code, int period)
{
    const DWORD begin = ::GetTickCount();
    ReRequestBackoff backoff(RESEND_MS, RESEND_CEILING_MS);
    while (m_shown.pKLine == nullptr || !m_shown.pKLine->IsLive())
    {
        if (::WaitForSingleObject(m_stopEvent, STEP_MS) == WAIT_OBJECT_0)
            return false;
        if (m_shown.view.load() != VIEW_CANDLES || HasNewerSwitch(code, period)
            || (m_shown.pKLine != nullptr && m_shown.pKLine->GetSymbol() != code))
            break;
        if (m_shown.busy.load() == 0 && backoff.Due(::GetTickCount() - begin))
            SelectFromSwitch(code, VIEW_CANDLES, period);
    }
    return true;
}

bool CChartSwitchThread::HasNewerSwitch(const CString& code, int period)
{
    CSingleLock lock(&m_lock, TRUE);
    return !m_code.IsEmpty() && (m_code != code || m_period != period);
}

void CChartSwitchThread::Loop()
{
    CString lastCode;
    int lastView = -1;
    int lastPeriod = -1;
    for (;;)
    {
        CString code;
        int view = 0;
        int period = 0;
        {
            CSingleLock lock(&m_lock, TRUE);
            code = m_code;
            view = m_view;
            period = m_period;
        }
        if (m_shown.busy.load() == 0 && !code.IsEmpty())
        {
            if (code == lastCode && view == lastView && period == lastPeriod)
            {
                CSingleLock lock(&m_lock, TRUE);
                if (m_code == code)
                    m_code.Empty();
            }
            else
            {
                bool depthWasOn = false;
                if (view == VIEW_CANDLES || view == VIEW_TREND)
                {
                    // The depth snapshot is written on the interface thread only.
                    if (m_shown.hMain != NULL)
                        ResetDepthMessage::Send(m_shown.hMain, code);
                    if (m_shown.depthMode.load() == 1)
                    {
                        depthWasOn = true;
                        SendToMain(WM_DEPTH_FEED_OFF, 1, 0);
                    }
                }
                SelectFromSwitch(code, view, period);
                if (view == VIEW_CANDLES && !WaitForChart(code, period))
                    return;
                if (depthWasOn)
                    SendToMain(WM_DEPTH_FEED_ON, 0, 0);
                lastCode = code;
                lastView = view;
                lastPeriod = period;
            }
        }
        if (::WaitForSingleObject(m_stopEvent, STEP_MS) == WAIT_OBJECT_0)
            return;
    }
}
