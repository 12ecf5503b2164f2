// What the instrument switch of a position row (or a quick search) decides, as plain code: a
// thread carries it out in 5 ms steps (CChartSwitchThread), a simulation at times of its own.
// A step looks at what the views show and says what to ask of the main window: reset the
// depth ladders and pause the depth feed, select the instrument in the view and period on
// show, and, once the candlestick chart has taken the new series, turn the depth feed back on.
// A chart whose load failed is asked again, with growing pauses, a few times; one whose
// services answered without a bar is left empty (the views tell so), and anything the user
// asks for meanwhile (another view, period, instrument or switch) ends the wait. A switch
// still waiting for a load to end is dropped when the user selects another instrument.
#pragma once
#include <afx.h>
#include <mutex>
#include "ChartRecords.h"
#include "ReRequestBackoff.h"
#include "SelectionRequest.h"

// What the switch sees of the views at a step.
struct SwitchSight
{
    int busy = 0;           // a series loads
    int view = 0;
    int period = 0;
    int depthMode = 0;      // 1 while the depth feed is on
    bool chartLive = false; // the candlestick chart has taken a series with bars
    CString chartSymbol;    // the instrument the candlestick host stands for
    int loadOutcome = 0;    // LOAD_* of the last series load that ended
    unsigned selections = 0;  // how many times the selected instrument has changed
};

// What a step asks of the main window, in this order.
struct SwitchActions
{
    bool resetDepth = false;  // the depth ladders for the selection's code
    bool depthOff = false;    // the feed paused, the hosts' depth flags kept
    bool select = false;
    SelectionRequest selection;
    bool depthOn = false;

    bool Any() const { return resetDepth || depthOff || select || depthOn; }
};

class CChartSwitch
{
public:
    enum { RESEND_MS = 2000, RESEND_CEILING_MS = 16000, RESENDS = 4 };

    // The newest switch replaces one not yet done; selections is the views' count of
    // instruments selected so far (SwitchSight::selections) when it is asked. Any thread.
    void Request(const CString& code, int view, int period, unsigned selections);
    // One step at nowMs (a millisecond count of the carrier's clock).
    SwitchActions Step(DWORD nowMs, const SwitchSight& sight);
    // No switch under way or waiting to be done.
    bool IsIdle();
    // The last switch carried out to its end: its code, view and period.
    CString LastCode() const { return m_lastCode; }
    int LastView() const { return m_lastView; }
    int LastPeriod() const { return m_lastPeriod; }

private:
    void Wait(DWORD nowMs, const SwitchSight& sight, SwitchActions& actions);
    bool HasNewerSwitch();
    void Finish(SwitchActions& actions);
    static void Select(SwitchActions& actions, const CString& code, int view, int period);

    std::mutex m_lock;  // the request only
    CString m_code;
    int m_view = 0;
    int m_period = 0;
    unsigned m_serial = 0;  // one more with every request
    unsigned m_askedAt = 0;  // the views' selections when it was asked

    // The switch under way (the thread's own).
    bool m_waiting = false;
    unsigned m_waitSerial = 0;
    CString m_waitCode;
    int m_waitView = 0;
    int m_waitPeriod = 0;
    int m_resends = 0;
    bool m_depthWasOn = false;
    DWORD m_waitBegin = 0;
    ReRequestBackoff m_backoff{RESEND_MS, RESEND_CEILING_MS};

    CString m_lastCode;
    int m_lastView = -1;
    int m_lastPeriod = -1;
};
