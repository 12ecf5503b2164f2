// The message box of the trading rules: caption "Tolvan证券", OK only, through the layer's
// one box function so tests can answer it.
#pragma once
#include <afx.h>
#include <afxwin.h>

// Posted by the trading rules to their owner window: boxes told while a reply was handled
// wait to be shown (CTradingDesk::ShowToldNotices).
#define WM_DESK_NOTICES (WM_APP + 0x3402)

inline void ShowTradingMessage(HWND owner, LPCSTR text)
{
    AfxShowMessageBox(owner, text, "Tolvan证券", MB_OK);
}
