// The risk-control monitor: compares the account's total assets with the liquidation line the
// user set and, when the assets fall below it, stops the order-supplement console, cancels the
// open orders and closes the positions, sounding an alarm meanwhile. Timers, sounds and the
// status line go through ITradingWindows, so the steps run without real time.
//
// A liquidation runs until the account is flat. Each tick it cancels what can still fill (a
// cancel the server has taken is under way and is not sent again) and closes each position as
// soon as nothing open can change it any more; it waits for the server's answers, saying on
// the status line what it waits for. Brokers often confirm a cancel seconds after taking it:
// only when orders are still open after a broker's time (kAnswerWaitTicks) is the user told
// what is left, and the liquidation goes on, closing the rest once those orders have ended.
// A step that cannot be taken now (connection down, lists not known, another query pending)
// waits for a later tick; the user is told once per cause, and no box opens while one of the
// monitor's boxes is open.
#pragma once
#include <afx.h>
#include <functional>
#include "TradingWindows.h"

class CRiskMonitor
{
public:
    enum State
    {
        WATCHING = 0,
        ALARM_RAISED = 1,   // liquidating: orders being cancelled, positions being closed
        POSITIONS_CLOSED = 2,
    };
    enum
    {
        kMonitorTimerId = 4,
        kMonitorPeriodMs = 500,
        kAlarmTimerId = 5,
        kAlarmPeriodMs = 13000,
        // Ticks of timer 4 the monitor waits for the server's answers (30 s, counted while its
        // connection takes requests) before it tells the user what is still open.
        kAnswerWaitTicks = 60,
        // Ticks between two rounds of cancels, or of closes, that the server refused or left
        // unanswered (2 s).
        kRetryTicks = 4,
    };
    // What a step of the liquidation achieved.
    enum Step
    {
        STEP_STARTED,         // requests are on the wire; their answers end the step
        STEP_DONE,            // nothing (more) to do now
        STEP_WAIT,            // not now: another query pending, or the lists are being asked for
        STEP_NO_CONNECTION,   // the trading connection is down
        STEP_SEND_FAILED,
    };
    // What the account still holds that the liquidation must end.
    struct Holdings
    {
        size_t openOrders = 0;       // orders that can still fill, the closes apart
        size_t cancelsPending = 0;   // of them, those whose cancel the server has taken
        size_t positions = 0;        // positions held, those being closed included
        size_t closing = 0;          // of them, those whose close order is under way
        bool settled = true;         // every position has caught up with the fills reported
        bool known = true;           // the order and position lists hold what the server said
        bool Flat() const { return known && settled && openOrders == 0 && positions == 0; }
    };
    // The liquidation's steps: the monitor cannot run without any of them, so all are given
    // at once.
    struct Actions
    {
        Actions(std::function<Step()> cancelOpenOrders, std::function<Step()> closeSettledPositions,
                std::function<Holdings()> heldNow)
            : cancelOrders(cancelOpenOrders), closePositions(closeSettledPositions), holdings(heldNow)
        {
        }
        // Cancels, quietly, the open orders whose cancel is not under way (the closes apart);
        // STEP_WAIT while the lists are asked for or another request holds the query slot.
        std::function<Step()> cancelOrders;
        // Closes, quietly, every position that nothing open can change any more; STEP_WAIT
        // while the lists are not known.
        std::function<Step()> closePositions;
        std::function<Holdings()> holdings;
    };

    CRiskMonitor(ITradingWindows& windows, const Actions& actions);

    void SetOwner(HWND owner) { m_owner = owner; }
    // The latest total-assets text of the funds. Only a real value counts: until one has
    // arrived the monitor does not judge; a text that is no number keeps the last value, and
    // the servers' "no value" (below -100, shown "---") drops it.
    void SetTotalAssets(const CString& text);
    // The figures can no longer be trusted (the query connection was lost): wait for fresh ones.
    void ForgetAssets() { m_hasAssets = false; }
    // The line from the risk settings window: above 0 starts the monitor, else stops it (and
    // the alarm).
    void SetLine(double line);
    // Timer 4.
    void OnMonitorTimer();
    // Timer 5.
    void OnAlarmTimer();

    double GetLine() const { return m_line; }
    bool IsRunning() const { return m_running; }
    bool IsAlarmSounding() const { return m_alarmOn; }
    State GetState() const { return m_state; }
    bool HasAssets() const { return m_hasAssets; }
    // Monitor ticks that were judged (not those inside a step's box).
    unsigned GetTicksJudged() const { return m_ticksJudged; }

    static const char* AlarmSound() { return "Warn.wav"; }
    // Texts of the monitor's own boxes.
    static const char* DoneText() { return "账号已达到风控设置值，补单运行已停止!"; }
    static const char* DisconnectedText() { return "交易服务器已断开！风控将在交易服务器重新连接后撤单并平仓！"; }
    static const char* SendFailedText() { return "风控请求发送失败，将继续尝试！"; }
    // What is still open once the monitor has waited a broker's time for its answers.
    static CString LeftText(const Holdings& left);
    // The status line while a liquidation runs.
    static CString ProgressText(const Holdings& left);

private:
    void RaiseAlarm();
    void Liquidate();
    // Takes the step unless its kind is held back; a step that sent requests, or could not,
    // holds back its kind for kRetryTicks ticks.
    Step Attempt(const std::function<Step()>& step, unsigned& nextTick);
    static bool Stalled(Step step) { return step == STEP_NO_CONNECTION || step == STEP_SEND_FAILED; }
    void TellStalled(Step step);
    void TellLeft(const Holdings& left);
    void Finish(const char* text);
    void ShowFinish(const char* text);
    // Once per cause and alarm; never while another of the monitor's boxes is open.
    void Tell(int cause, const CString& text);
    void StopAlarm();
    void ShowStatus(const CString& text);

    ITradingWindows& m_windows;
    Actions m_actions;
    HWND m_owner;
    double m_line;
    bool m_running;
    State m_state;
    bool m_hasAssets;
    double m_assets;
    bool m_alarmOn;
    // Ticks of the liquidation so far, those since the broker's connection last took requests,
    // and the ticks before which no further cancels, or closes, go out.
    unsigned m_liquidationTicks;
    unsigned m_answerWaitTicks;
    unsigned m_nextCancelTick;
    unsigned m_nextCloseTick;
    // A step runs (it may show a box whose loop runs further timer ticks).
    bool m_stepping;
    bool m_boxOpen;
    // The liquidation's last box, waiting for the box of Tell that stands (null: none).
    const char* m_finishText;
    unsigned m_told;
    unsigned m_ticksJudged;
    CString m_status;
};
