// Private messages of the main window around the login.
#pragma once
#include <windows.h>
#include "ILogin.h"
#include "RecordMessage.h"

// The speed test has finished (wParam: the login window); the sorted list is read.
#define WM_SPEEDTEST_DONE 11054
// Start the update check (wParam: the login window).
#define WM_START_UPDATE_CHECK 11080
// A worker asks the main window to show a message box (lParam: LoginNotice*). The handler only
// keeps a copy and returns, so the worker never waits for the user.
#define WM_LOGIN_NOTICE (WM_APP + 0x310)
// Posted by that handler to itself: the kept boxes are shown from the window's own loop.
#define WM_LOGIN_NOTICE_SHOW (WM_APP + 0x311)

struct LoginNotice
{
    const char* text;
    const char* caption;
    UINT type;
};

typedef RecordMessage<WM_SPEEDTEST_DONE, ILogin> SpeedTestDoneMessage;
typedef RecordMessage<WM_START_UPDATE_CHECK, ILogin> StartUpdateCheckMessage;
typedef RecordMessage<WM_LOGIN_NOTICE, const LoginNotice, kRecordInLParam> LoginNoticeMessage;
