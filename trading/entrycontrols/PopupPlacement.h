// Showing a pop-up of a trading window over the window that holds it now.
#pragma once
#include <afxwin.h>

namespace entry {

// Shows `popup` with its top-left corner at a screen point, owned by the top-level window that
// holds `host` at this moment, and above every window as a dropped-down list stands. The
// trading windows are created as pop-ups and only then made children of their container, so
// a pop-up they create takes one of them as its owner; a child owns nothing, and the main
// window (or the floating panel), once activated again, would stand over the pop-up and take
// its clicks.
void ShowPopupAt(CWnd& popup, CWnd& host, int x, int y, bool activate);

// Keys a dropped-down pop-up is given (the window system may hand it the keyboard, under the
// pointer) belong to the field it serves: the field takes the focus and the key, so what is
// typed lands there; Esc closes the pop-up instead. True when the message was such a key.
bool GiveKeyToField(const MSG& msg, CWnd& popup, HWND field);

}  // namespace entry
