#include "ServerClockTicker.h"

#include <memory>
#include "ServerClock.h"
#include "StoppableThread.h"

#include <string.h>

CServerClockTicker::CServerClockTicker(HWND hTarget, TimeSource timeSource)
    : m_hTarget(hTarget), m_timeSource(std::move(timeSource)), m_nLastShown(0)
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

    const CString strText = FormatClockText(now);
    ServerClockTextMessage::Owned copy(new char[strText.GetLength() + 1]);
    memcpy(copy.get(), (LPCSTR)strText, strText.GetLength() + 1);
    return ServerClockTextMessage::Post(m_hTarget, std::move(copy), kClockPane);
}

void CServerClockTicker::Run(HANDLE hStopEvent, DWORD nPeriodMs)
{
    while (::WaitForSingleObject(hStopEvent, nPeriodMs) == WAIT_TIMEOUT)
        Tick();
}

bool StartServerClockThread(CStoppableThread& thread, HWND hMainWnd)
{
    const HANDLE hStopEvent = thread.GetStopEvent();
    return thread.Start([hMainWnd, hStopEvent] {
        CServerClockTicker ticker(hMainWnd, GetServerTime);
        ticker.Run(hStopEvent);
    });
}
