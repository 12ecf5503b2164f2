#include "ChartSwitch.h"
#include "ChartRecords.h"

void CChartSwitch::Request(const CString& code, int view, int period)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_code = code;
    m_view = view;
    m_period = period;
}

bool CChartSwitch::IsIdle()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return !m_waiting && m_code.IsEmpty();
}

bool CChartSwitch::HasNewerSwitch(const CString& code, int period)
{
    std::lock_guard<std::mutex> lock(m_lock);
    return !m_code.IsEmpty() && (m_code != code || m_period != period);
}

void CChartSwitch::Select(SwitchActions& actions, const CString& code, int view, int period)
{
    actions.select = true;
    actions.selection.strCode = code;
    actions.selection.nView = view;
    actions.selection.nPeriod = period;
}

void CChartSwitch::Finish(SwitchActions& actions)
{
    m_waiting = false;
    actions.depthOn = m_depthWasOn;
    m_depthWasOn = false;
    m_lastCode = m_waitCode;
    m_lastView = m_waitView;
    m_lastPeriod = m_waitPeriod;
}

SwitchActions CChartSwitch::Step(DWORD nowMs, const SwitchSight& sight)
{
    SwitchActions actions;
    if (m_waiting)
    {
        Wait(nowMs, sight, actions);
        return actions;
    }
    CString code;
    int view = 0;
    int period = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        code = m_code;
        view = m_view;
        period = m_period;
    }
    if (sight.busy != 0 || code.IsEmpty())
        return actions;
    if (code == m_lastCode && view == m_lastView && period == m_lastPeriod)
    {
        // Done once: the same row can be clicked again later.
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_code == code)
            m_code.Empty();
        return actions;
    }
    m_waitCode = code;
    m_waitView = view;
    m_waitPeriod = period;
    m_depthWasOn = false;
    if (view == VIEW_CANDLES || view == VIEW_TREND)
    {
        actions.resetDepth = true;
        if (sight.depthMode == 1)
        {
            m_depthWasOn = true;
            actions.depthOff = true;
        }
    }
    Select(actions, code, view, period);
    if (view != VIEW_CANDLES)
    {
        Finish(actions);
        return actions;
    }
    // The candlestick chart is waited for: the feed comes back once it has the new series.
    m_waiting = true;
    m_waitBegin = nowMs;
    m_backoff = ReRequestBackoff(RESEND_MS, RESEND_CEILING_MS);
    return actions;
}

// The wait for the candlestick chart: it ends when the chart has taken the series, or when
// something newer is asked for (another switch, another view or instrument by any way).
void CChartSwitch::Wait(DWORD nowMs, const SwitchSight& sight, SwitchActions& actions)
{
    if (sight.chartLive || sight.view != VIEW_CANDLES || HasNewerSwitch(m_waitCode, m_waitPeriod)
        || sight.chartSymbol != m_waitCode)
    {
        Finish(actions);
        return;
    }
    if (sight.busy == 0 && m_backoff.Due(nowMs - m_waitBegin))
        Select(actions, m_waitCode, VIEW_CANDLES, m_waitPeriod);
}
