// What every chart library's exports do with the window a host hands over.
#pragma once
#include <afxwin.h>

// Hosts may hand over a window that has just been destroyed; calls on it do nothing.
bool IsLiveWindow(CWnd* pWnd);

// Sends the chart window one message synchronously; 0 when the window is gone.
LRESULT SendToChart(CWnd* pChart, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// Sends the chart window a record under its message's declaration; 0 when the window is gone.
template <class Message>
LRESULT SendRecordToChart(CWnd* pChart, typename Message::RecordType& record)
{
    return IsLiveWindow(pChart) ? Message::Send(pChart->GetSafeHwnd(), record) : 0;
}
