// The conditional-order lists: waiting and triggered conditional orders under two tabs, filled
// by the trade panel (WM_TRIGGERS_LIST, WM_TRIGGERED_LIST); their commands go up to it
// (WM_TRIGGERS_COMMAND).
#pragma once
#include <afxwin.h>

#ifdef TRIGGERBOARD_BUILD
#define TRIGGERBOARD_API extern "C" __declspec(dllexport)
#else
#define TRIGGERBOARD_API extern "C" __declspec(dllimport)
#endif

// Creates the window as a child of `parent` and returns its handle (NULL on failure).
TRIGGERBOARD_API HWND Dll_ShowTriggerboardDlg(HWND parent);
