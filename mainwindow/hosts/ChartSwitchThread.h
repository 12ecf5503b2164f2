// The instrument switch of a position row, on a thread of its own: it asks the main window
// to select the instrument in the view and period shown when the switch was asked for, has
// the depth windows reset first and the depth feed paused meanwhile, and in the candlestick
// view waits until the chart has taken the new series, asking again while it stays empty.
// Only its event ends it; it reaches the main window by sent messages only.
#pragma once
#include <afxmt.h>
#include <functional>
#include "ChartShown.h"

class CChartSwitchThread
{
public:
    enum { STEP_MS = 5, RESEND_MS = 2000, RESEND_CEILING_MS = 16000, STOP_WAIT_MS = 1000 };
    typedef std::function<HANDLE(unsigned(__stdcall*)(void*), void*)> ThreadStarter;

    CChartSwitchThread(const ChartShown& shown, const ThreadStarter& start);
    // Closes its event only when the thread has ended: one left running keeps it.
    ~CChartSwitchThread();
    CChartSwitchThread(const CChartSwitchThread&) = delete;
    CChartSwitchThread& operator=(const CChartSwitchThread&) = delete;

    // The newest switch replaces one not yet done; the thread starts on first use.
    void Request(const CString& code, int view, int period);
    // Its event, then up to STOP_WAIT_MS. True when it has ended (or never ran); one that did
    // not is reported and left running, and this object must then be kept for it.
    bool Stop();
    bool IsRunning() const;

    void SetThreadStarter(const ThreadStarter& start) { m_startThread = start; }

private:
    static unsigned __stdcall Run(void* self);
    void Loop();
    bool WaitForChart(const CString& code, int period);
    bool HasNewerSwitch(const CString& code, int period);
    void SelectFromSwitch(const CString& code, int view, int period);
    void SendToMain(UINT message, WPARAM wParam, LPARAM lParam);

    const ChartShown& m_shown;
    ThreadStarter m_startThread;
    CCriticalSection m_lock;
    CString m_code;
    int m_view = 0;
    int m_period = 0;
    HANDLE m_thread = NULL;
    HANDLE m_stopEvent = NULL;
};
