#include "ChartSwitch.h"

void CChartSwitch::Request(const CString& code, int view, int period, unsigned selections)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_askedAt = selections;
    m_code = code;
    m_view = view;
    m_period = period;
    ++m_serial;
}

bool CChartSwitch::IsIdle()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return !m_waiting && m_code.IsEmpty();
}

bool CChartSwitch::HasNewerSwitch()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_serial != m_waitSerial;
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
    unsigned serial = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // The user selected an instrument since: the switch is no longer wanted.
        if (!m_code.IsEmpty() && sight.selections != m_askedAt)
            m_code.Empty();
        code = m_code;
        view = m_view;
        period = m_period;
        serial = m_serial;
    }
    if (sight.busy != 0 || code.IsEmpty())
        return actions;
    // What the user has picked since the switch was asked for counts: the instrument goes to
    // the view and period on show.
    view = sight.view;
    period = sight.period;
    if (code == m_lastCode && view == m_lastView && period == m_lastPeriod && sight.chartSymbol == code)
    {
        // Done once and still on show: the same row can be clicked again later.
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_code == code)
            m_code.Empty();
        return actions;
    }
    m_waitSerial = serial;
    m_waitCode = code;
    m_waitView = view;
    m_waitPeriod = period;
    m_resends = 0;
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

// The wait for the candlestick chart: it ends when the chart has taken the series, when its
// services have answered without a bar, after a few failed loads asked again, or when
// something newer is asked for (another switch, another view, period or instrument by any way).
void CChartSwitch::Wait(DWORD nowMs, const SwitchSight& sight, SwitchActions& actions)
{
    if (sight.chartLive || sight.view != VIEW_CANDLES || sight.period != m_waitPeriod
        || HasNewerSwitch() || sight.chartSymbol != m_waitCode)
    {
        Finish(actions);
        return;
    }
    if (sight.busy != 0)
        return;
    if (sight.loadOutcome == LOAD_EMPTY || (sight.loadOutcome == LOAD_FAILED && m_resends >= RESENDS))
    {
        Finish(actions);
        return;
    }
    if (sight.loadOutcome == LOAD_FAILED && m_backoff.Due(nowMs - m_waitBegin))
    {
        ++m_resends;
        Select(actions, m_waitCode, VIEW_CANDLES, m_waitPeriod);
    }
}
