// The thread that carries out the instrument switch (CChartSwitch): every 5 ms a step of its
// decisions, whose requests go to the main window by sent messages only. Only its event ends
// it.
#pragma once
#include <afxmt.h>
#include <functional>
#include "ChartShown.h"
#include "ChartSwitch.h"

class CChartSwitchThread
{
public:
    enum { STEP_MS = 5, STOP_WAIT_MS = 1000 };
    typedef std::function<HANDLE(unsigned(__stdcall*)(void*), void*)> ThreadStarter;

    CChartSwitchThread(CChartSwitch& rules, const ChartShown& shown, const ThreadStarter& start);
    // Closes its event only when the thread has ended: one left running keeps it.
    ~CChartSwitchThread();
    CChartSwitchThread(const CChartSwitchThread&) = delete;
    CChartSwitchThread& operator=(const CChartSwitchThread&) = delete;

    // Starts the thread unless it has been started.
    void EnsureStarted();
    // Its event, then up to STOP_WAIT_MS. True when it has ended (or never ran); one that did
    // not is reported and left running, and this object must then be kept for it.
    bool Stop();
    bool IsRunning() const;

    void SetThreadStarter(const ThreadStarter& start) { m_startThread = start; }

private:
    static unsigned __stdcall Run(void* self);
    void Loop();
    SwitchSight See() const;
    void CarryOut(const SwitchActions& actions);

    CChartSwitch& m_rules;
    const ChartShown& m_shown;
    ThreadStarter m_startThread;
    HANDLE m_thread = NULL;
    HANDLE m_stopEvent = NULL;
};
