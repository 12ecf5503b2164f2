#include "PopupPlacement.h"

namespace entry {

void ShowPopupAt(CWnd& popup, CWnd& host, int x, int y, bool activate)
{
    const HWND topLevel = ::GetAncestor(host.GetSafeHwnd(), GA_ROOT);
    if (topLevel != NULL && ::GetWindow(popup.GetSafeHwnd(), GW_OWNER) != topLevel)
        ::SetWindowLongPtr(popup.GetSafeHwnd(), GWLP_HWNDPARENT, (LONG_PTR)topLevel);
    popup.SetWindowPos(&CWnd::wndTopMost, x, y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW | (activate ? 0 : SWP_NOACTIVATE));
}

}  // namespace entry
