#include "ChartSwitchThread.h"
#include "HostMessages.h"
#include "ThreadWait.h"

CChartSwitchThread::CChartSwitchThread(CChartSwitch& rules, const ChartShown& shown, const ThreadStarter& start)
    : m_rules(rules), m_shown(shown), m_startThread(start)
{
    m_stopEvent = ::CreateEvent(nullptr, TRUE, FALSE, nullptr);
}

CChartSwitchThread::~CChartSwitchThread()
{
    if (m_thread == NULL && m_stopEvent)
        ::CloseHandle(m_stopEvent);
}

void CChartSwitchThread::EnsureStarted()
{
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

SwitchSight CChartSwitchThread::See() const
{
    SwitchSight sight;
    sight.busy = m_shown.busy.load();
    sight.view = m_shown.view.load();
    sight.period = m_shown.period.load();
    sight.depthMode = m_shown.depthMode.load();
    sight.loadOutcome = m_shown.loadOutcome.load();
    sight.selections = m_shown.selections.load();
    if (m_shown.pKLine != nullptr)
    {
        sight.chartLive = m_shown.pKLine->IsLive();
        sight.chartSymbol = m_shown.pKLine->GetSymbol();
    }
    return sight;
}

// A destroyed window takes nothing: a switch thread left running at the end sends in vain.
void CChartSwitchThread::CarryOut(const SwitchActions& actions)
{
    const HWND main = m_shown.hMain;
    if (main == NULL)
        return;
    // The depth snapshot is written on the interface thread only.
    if (actions.resetDepth)
        ResetDepthMessage::Send(main, actions.selection.strCode);
    if (actions.depthOff)
        ::SendMessage(main, WM_DEPTH_FEED_OFF, 1, 0);
    if (actions.select)
        SelectCodeMessage::Send(main, actions.selection);
    if (actions.depthOn)
        ::SendMessage(main, WM_DEPTH_FEED_ON, 0, 0);
}

void CChartSwitchThread::Loop()
{
    for (;;)
    {
        CarryOut(m_rules.Step(::GetTickCount(), See()));
        if (::WaitForSingleObject(m_stopEvent, STEP_MS) == WAIT_OBJECT_0)
            return;
    }
}
