#include "PopupPlacement.h"

namespace entry {

void ShowPopupAt(CWnd& popup, CWnd& host, int x, int y, bool activate)
{
    const HWND topLevel = ::GetAncestor(host.GetSafeHwnd(), GA_ROOT);
    if (topLevel != NULL && ::GetWindow(popup.GetSafeHwnd(), GW_OWNER) != topLevel)
        ::SetWindowLongPtr(popup.GetSafeHwnd(), GWLP_HWNDPARENT, (LONG_PTR)topLevel);
    popup.SetWindowPos(&CWnd::wndTopMost, x, y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW | (activate ? 0 : SWP_NOACTIVATE));
}

bool GiveKeyToField(const MSG& msg, CWnd& popup, HWND field)
{
    const bool key = msg.message == WM_KEYDOWN || msg.message == WM_KEYUP || msg.message == WM_CHAR;
    const HWND window = popup.GetSafeHwnd();
    if (!key || field == NULL || window == NULL || (msg.hwnd != window && !::IsChild(window, msg.hwnd)))
        return false;
    ::SetFocus(field);
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
        popup.ShowWindow(SW_HIDE);
    else if (!(msg.wParam == VK_ESCAPE && msg.message != WM_CHAR))
        ::PostMessage(field, msg.message, msg.wParam, msg.lParam);
    return true;
}

}  // namespace entry
