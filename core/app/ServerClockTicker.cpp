#include "ServerClockTicker.h"
#include "ServerClock.h"
#include "StoppableThread.h"

#include <string.h>

CServerClockTicker::CServerClockTicker(HWND hTarget, UINT nMessage, TimeSource timeSource)
    : m_hTarget(hTarget), m_nMessage(nMessage), m_timeSource(std::move(timeSource)), m_nLastShown(0)
{
}

CString CServerClockTicker::FormatClockText(const CTime& time)
{
    return time.Format("服务器时间:  20%y-%m-%d %H:%M:%S");
}

bool CServerClockTicker::Tick()
{
    const CTime now = m_timeSource();
    if (now.GetTime() == m_nLastShown)
        return false;
    m_nLastShown = now.GetTime();

    // A failed post (nobody will take the text) frees it.
    return ClockTextRecord::Post(m_hTarget, m_nMessage, std::unique_ptr<CString>(new CString(FormatClockText(now))),
                                 kClockPane);
}

void CServerClockTicker::Run(HANDLE hStopEvent, DWORD nPeriodMs)
{
    while (::WaitForSingleObject(hStopEvent, nPeriodMs) == WAIT_TIMEOUT)
        Tick();
}

CString CServerClockTicker::TakeText(LPARAM lParam)
{
    const std::unique_ptr<CString> text = ClockTextRecord::Take(0, lParam);
    return text ? *text : CString();
}

bool StartServerClockThread(CStoppableThread& thread, HWND hMainWnd)
{
    const HANDLE hStopEvent = thread.GetStopEvent();
    return thread.Start([hMainWnd, hStopEvent] {
        CServerClockTicker ticker(hMainWnd, WM_SERVER_CLOCK_TEXT, GetServerTime);
        ticker.Run(hStopEvent);
    });
}
