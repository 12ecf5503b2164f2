#include "RiskMonitor.h"
#include "TicketCheck.h"
#include "TradingMessage.h"

namespace {
// The servers write "no value" as a figure below this (the panel shows "---").
const double kNoValueBelow = -100.0;

enum Cause
{
    CAUSE_DISCONNECTED = 0,
    CAUSE_SEND_FAILED = 1,
    CAUSE_LEFT_OPEN = 2,
};
}  // namespace

CRiskMonitor::CRiskMonitor(ITradingWindows& windows, const Actions& actions)
    : m_windows(windows), m_actions(actions), m_owner(NULL), m_line(0.0), m_running(false), m_state(WATCHING),
      m_hasAssets(false), m_assets(0.0), m_alarmOn(false), m_liquidationTicks(0), m_answerWaitTicks(0),
      m_nextCancelTick(0),
      m_nextCloseTick(0), m_stepping(false), m_boxOpen(false), m_finishText(NULL), m_told(0), m_ticksJudged(0)
{
}

void CRiskMonitor::SetTotalAssets(const CString& text)
{
    CString trimmed = text;
    trimmed.Trim();
    long long ignored;
    // An empty or garbled text would read as 0 and trip the line on an account never seen.
    if (!ScaleDecimalText(trimmed, DecimalsOfText(trimmed), ignored))
        return;
    const double value = atof(trimmed);
    if (value < kNoValueBelow)
    {
        // The server does not know the account's value: judging the last one would be stale,
        // judging this one would liquidate an account that may be sound.
        m_hasAssets = false;
        return;
    }
    m_assets = value;
    m_hasAssets = true;
}

void CRiskMonitor::SetLine(double line)
{
    m_line = line;
    if (line > 0.0)
    {
        if (!m_running)
        {
            m_running = true;
            m_state = WATCHING;
            m_windows.SetTimer(kMonitorTimerId, kMonitorPeriodMs);
        }
        return;
    }
    if (m_running)
    {
        m_running = false;
        m_windows.KillTimer(kMonitorTimerId);
    }
    // A stopped monitor must not leave its alarm sounding, nor a liquidation on the status line.
    StopAlarm();
    ShowStatus(CString());
}

void CRiskMonitor::StopAlarm()
{
    if (!m_alarmOn)
        return;
    m_alarmOn = false;
    m_windows.KillTimer(kAlarmTimerId);
    m_windows.StopAllSounds();
}

void CRiskMonitor::ShowStatus(const CString& text)
{
    if (text == m_status)
        return;
    m_status = text;
    m_windows.ShowDeskStatus(text);
}

void CRiskMonitor::OnMonitorTimer()
{
    // A tick inside the loop of a box that a step opened: that step is not over yet.
    if (!m_running || m_stepping)
        return;
    m_stepping = true;
    ++m_ticksJudged;
    switch (m_state)
    {
    case WATCHING:
        if (m_hasAssets && m_assets < m_line)
            RaiseAlarm();
        break;
    case ALARM_RAISED:
        Liquidate();
        break;
    case POSITIONS_CLOSED:
        if (m_hasAssets && m_assets >= m_line)
        {
            m_state = WATCHING;
            ShowStatus(CString());
        }
        break;
    }
    m_stepping = false;
}

void CRiskMonitor::RaiseAlarm()
{
    m_windows.SetTimer(kAlarmTimerId, kAlarmPeriodMs);
    m_alarmOn = true;
    m_windows.PlaySoundFile(AlarmSound());
    m_state = ALARM_RAISED;
    m_liquidationTicks = 0;
    m_answerWaitTicks = 0;
    m_nextCancelTick = 0;
    m_nextCloseTick = 0;
    m_told = 0;
    m_windows.StopConsole();
    Liquidate();
}

CRiskMonitor::Step CRiskMonitor::Attempt(const std::function<Step()>& step, unsigned& nextTick)
{
    if (m_liquidationTicks < nextTick)
        return STEP_DONE;
    const Step result = step();
    if (result != STEP_DONE && result != STEP_WAIT)
        nextTick = m_liquidationTicks + kRetryTicks;
    return result;
}

// One tick of the liquidation: cancel what can still fill, close what nothing can change any
// more, and end once the account is flat.
void CRiskMonitor::Liquidate()
{
    ++m_liquidationTicks;
    const Step cancelled = Attempt(m_actions.cancelOrders, m_nextCancelTick);
    const Step closed = Attempt(m_actions.closePositions, m_nextCloseTick);
    const Holdings left = m_actions.holdings();
    if (left.Flat())
    {
        ShowStatus("风控平仓已完成");
        m_windows.PlaySoundFile(AlarmSound());
        Finish(DoneText());
        return;
    }
    ShowStatus(ProgressText(left));
    // A box runs further ticks in its loop: this tick ends with it. The broker's time starts
    // again once its connection takes requests.
    if (Stalled(cancelled) || Stalled(closed))
    {
        m_answerWaitTicks = 0;
        TellStalled(Stalled(cancelled) ? cancelled : closed);
        return;
    }
    if (++m_answerWaitTicks >= kAnswerWaitTicks)
        TellLeft(left);
}

// A step that could not be taken is tried again on a later tick; the user hears why, except
// for a plain wait.
void CRiskMonitor::TellStalled(Step step)
{
    if (step == STEP_NO_CONNECTION)
        Tell(CAUSE_DISCONNECTED, DisconnectedText());
    else if (step == STEP_SEND_FAILED)
        Tell(CAUSE_SEND_FAILED, SendFailedText());
}

// The server's answers did not all come in a broker's time: the user hears what is still open.
// The liquidation goes on: what those orders leave is closed once they end.
void CRiskMonitor::TellLeft(const Holdings& left)
{
    if ((m_told & (1u << CAUSE_LEFT_OPEN)) != 0 || m_boxOpen || (left.openOrders == 0 && left.positions == 0))
        return;
    Tell(CAUSE_LEFT_OPEN, LeftText(left));
    // The user knows; the alarm need not go on calling.
    if (m_state == ALARM_RAISED)
        StopAlarm();
}

CString CRiskMonitor::LeftText(const Holdings& left)
{
    CString text;
    if (left.openOrders > 0)
        text.Format("风控撤单未能全部完成：%u笔委托仍未撤销，%u个持仓未平，请手动处理！", (unsigned)left.openOrders,
                    (unsigned)left.positions);
    else
        text.Format("风控平仓未能全部完成：%u个持仓未平，请手动处理！", (unsigned)left.positions);
    return text;
}

// Short enough for its pane of the status bar.
CString CRiskMonitor::ProgressText(const Holdings& left)
{
    CString text;
    if (left.openOrders > 0)
        text.Format("风控平仓：待撤%u笔（已受理%u），待平%u个", (unsigned)left.openOrders, (unsigned)left.cancelsPending,
                    (unsigned)left.positions);
    else if (left.positions > 0)
        text.Format("风控平仓：%u个持仓平仓中", (unsigned)left.positions);
    else
        text = "风控平仓：等待成交回报";
    return text;
}

void CRiskMonitor::Finish(const char* text)
{
    m_state = POSITIONS_CLOSED;
    // The liquidation may end inside the loop of a box of Tell: its own box follows that one.
    if (m_boxOpen)
    {
        m_finishText = text;
        return;
    }
    ShowFinish(text);
}

void CRiskMonitor::ShowFinish(const char* text)
{
    m_boxOpen = true;
    ShowTradingMessage(m_owner, text);
    m_boxOpen = false;
    StopAlarm();
}

void CRiskMonitor::Tell(int cause, const CString& text)
{
    const unsigned bit = 1u << cause;
    if (m_boxOpen || (m_told & bit) != 0)
        return;
    m_told |= bit;
    m_boxOpen = true;
    // The liquidation goes on inside the box's loop (the connection may come back while the
    // user has not read it yet); the box itself is not shown again.
    m_stepping = false;
    ShowTradingMessage(m_owner, text);
    m_stepping = true;
    m_boxOpen = false;
    if (m_finishText != NULL)
    {
        const char* finished = m_finishText;
        m_finishText = NULL;
        ShowFinish(finished);
    }
}

void CRiskMonitor::OnAlarmTimer()
{
    if (m_alarmOn)
        m_windows.PlaySoundFile(AlarmSound());
}
