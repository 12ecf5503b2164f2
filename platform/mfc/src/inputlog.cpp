#include "inputlog.h"

#include <commctrl.h>

#include <mutex>
#include <stdio.h>

namespace afxcore {
namespace {

HANDLE OpenLog()
{
    char path[MAX_PATH] = {0};
    const DWORD length = ::GetEnvironmentVariableA("TOLVAN_INPUT_LOG", path, sizeof(path));
    if (length == 0 || length >= sizeof(path))
        return INVALID_HANDLE_VALUE;
    // Appended to, so that the lines of several threads (and a program started again) keep
    // their order; the test reads the file while it grows.
    return ::CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                         OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
}

HANDLE Log()
{
    static std::once_flag once;
    static HANDLE log = INVALID_HANDLE_VALUE;
    std::call_once(once, [] { log = OpenLog(); });
    return log;
}

const char* NameOf(UINT nMsg)
{
    switch (nMsg) {
    case WM_MOUSEMOVE: return "WM_MOUSEMOVE";
    case WM_LBUTTONDOWN: return "WM_LBUTTONDOWN";
    case WM_LBUTTONUP: return "WM_LBUTTONUP";
    case WM_LBUTTONDBLCLK: return "WM_LBUTTONDBLCLK";
    case WM_RBUTTONDOWN: return "WM_RBUTTONDOWN";
    case WM_RBUTTONUP: return "WM_RBUTTONUP";
    case WM_RBUTTONDBLCLK: return "WM_RBUTTONDBLCLK";
    case WM_MOUSEWHEEL: return "WM_MOUSEWHEEL";
    case WM_NCMOUSEMOVE: return "WM_NCMOUSEMOVE";
    case WM_NCLBUTTONDOWN: return "WM_NCLBUTTONDOWN";
    case WM_NCLBUTTONUP: return "WM_NCLBUTTONUP";
    case WM_NCLBUTTONDBLCLK: return "WM_NCLBUTTONDBLCLK";
    case WM_NCRBUTTONDOWN: return "WM_NCRBUTTONDOWN";
    case WM_NCRBUTTONUP: return "WM_NCRBUTTONUP";
    case WM_KEYDOWN: return "WM_KEYDOWN";
    case WM_KEYUP: return "WM_KEYUP";
    case WM_CHAR: return "WM_CHAR";
    case WM_SYSKEYDOWN: return "WM_SYSKEYDOWN";
    case WM_SYSKEYUP: return "WM_SYSKEYUP";
    case WM_MOUSELEAVE: return "WM_MOUSELEAVE";
    case WM_NCMOUSELEAVE: return "WM_NCMOUSELEAVE";
    case WM_MOUSEHOVER: return "WM_MOUSEHOVER";
    case WM_MOUSEACTIVATE: return "WM_MOUSEACTIVATE";
    case WM_ACTIVATE: return "WM_ACTIVATE";
    case WM_ACTIVATEAPP: return "WM_ACTIVATEAPP";
    case WM_NCACTIVATE: return "WM_NCACTIVATE";
    case WM_SETFOCUS: return "WM_SETFOCUS";
    case WM_KILLFOCUS: return "WM_KILLFOCUS";
    case WM_CAPTURECHANGED: return "WM_CAPTURECHANGED";
    case WM_CANCELMODE: return "WM_CANCELMODE";
    case WM_ENABLE: return "WM_ENABLE";
    case WM_NOTIFY: return "WM_NOTIFY";
    case WM_WINDOWPOSCHANGED: return "WM_WINDOWPOSCHANGED";
    default: return NULL;
    }
}

bool IsInput(UINT nMsg)
{
    return (nMsg >= WM_MOUSEFIRST && nMsg <= WM_MOUSELAST) || (nMsg >= WM_NCMOUSEMOVE && nMsg <= WM_NCXBUTTONDBLCLK)
           || (nMsg >= WM_KEYFIRST && nMsg <= WM_KEYLAST) || nMsg == WM_MOUSELEAVE || nMsg == WM_NCMOUSELEAVE
           || nMsg == WM_MOUSEHOVER;
}

bool IsStateChange(UINT nMsg)
{
    switch (nMsg) {
    case WM_MOUSEACTIVATE:
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
    case WM_NCACTIVATE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
    case WM_ENABLE:
        return true;
    default:
        return false;
    }
}

// A top-level window moved in the stacking, shown or hidden: what decides which window a
// click at a place reaches.
bool IsStackingChange(HWND hWnd, UINT nMsg, LPARAM lParam)
{
    if (nMsg != WM_WINDOWPOSCHANGED || lParam == 0 || ::GetAncestor(hWnd, GA_ROOT) != hWnd)
        return false;
    const WINDOWPOS* place = reinterpret_cast<const WINDOWPOS*>(lParam);
    return (place->flags & SWP_NOZORDER) == 0 || (place->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) != 0;
}

// A control's notification of what a click or a key did to it (a selection, a drag begun
// instead of a click); 0 for any other message.
UINT InputNotification(UINT nMsg, LPARAM lParam)
{
    if (nMsg != WM_NOTIFY || lParam == 0)
        return 0;
    const UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
    switch (code) {
    case NM_CLICK:
    case NM_DBLCLK:
    case NM_RCLICK:
    case LVN_ITEMCHANGED:
    case LVN_BEGINDRAG:
    case LVN_BEGINRDRAG:
    case TVN_BEGINDRAGA:
    case TVN_BEGINDRAGW:
    case TVN_SELCHANGEDA:
    case TVN_SELCHANGEDW:
    case TCN_SELCHANGE:
        return code;
    default:
        return 0;
    }
}

const char* NotificationName(UINT code)
{
    switch (code) {
    case NM_CLICK: return "NM_CLICK";
    case NM_DBLCLK: return "NM_DBLCLK";
    case NM_RCLICK: return "NM_RCLICK";
    case LVN_ITEMCHANGED: return "LVN_ITEMCHANGED";
    case LVN_BEGINDRAG: return "LVN_BEGINDRAG";
    case LVN_BEGINRDRAG: return "LVN_BEGINRDRAG";
    case TVN_BEGINDRAGA: case TVN_BEGINDRAGW: return "TVN_BEGINDRAG";
    case TVN_SELCHANGEDA: case TVN_SELCHANGEDW: return "TVN_SELCHANGED";
    case TCN_SELCHANGE: return "TCN_SELCHANGE";
    default: return "";
    }
}

void Write(const char* kind, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam, POINT at, const char* outcome)
{
    char windowClass[64] = "";
    ::GetClassNameA(hWnd, windowClass, sizeof(windowClass));
    char title[64] = "";
    ::GetWindowTextA(::GetAncestor(hWnd, GA_ROOT), title, sizeof(title));
    char name[16];
    const char* known = NameOf(nMsg);
    if (known == NULL) {
        snprintf(name, sizeof(name), "0x%04X", nMsg);
        known = name;
    }
    char line[400];
    const int length = snprintf(line, sizeof(line),
                                "%lu %s %s hwnd %p [%s] id %d in \"%s\" at %ld,%ld wParam 0x%llX lParam 0x%llX %s\r\n",
                                ::GetTickCount(), kind, known, static_cast<void*>(hWnd), windowClass,
                                ::GetDlgCtrlID(hWnd), title, at.x, at.y, static_cast<unsigned long long>(wParam),
                                static_cast<unsigned long long>(lParam), outcome);
    DWORD written = 0;
    if (length > 0)
        ::WriteFile(Log(), line, static_cast<DWORD>(length < static_cast<int>(sizeof(line)) ? length : sizeof(line) - 1),
                    &written, NULL);
}

}  // namespace

void LogQueuedInput(const MSG& msg, bool filtered)
{
    if (!IsInput(msg.message) || Log() == INVALID_HANDLE_VALUE)
        return;
    Write("queued", msg.hwnd, msg.message, msg.wParam, msg.lParam, msg.pt, filtered ? "taken by the pre-translation" : "dispatched");
}

void LogWindowMessage(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT result)
{
    const UINT notification = InputNotification(nMsg, lParam);
    const bool stacking = IsStackingChange(hWnd, nMsg, lParam);
    if ((!IsStateChange(nMsg) && notification == 0 && !stacking) || Log() == INVALID_HANDLE_VALUE)
        return;
    POINT at = {};
    ::GetCursorPos(&at);
    char outcome[160];
    if (notification == LVN_ITEMCHANGED) {
        const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        snprintf(outcome, sizeof(outcome), "LVN_ITEMCHANGED from %p item %d state 0x%X was 0x%X",
                 static_cast<void*>(change->hdr.hwndFrom), change->iItem, change->uNewState, change->uOldState);
    } else if (stacking) {
        const WINDOWPOS* place = reinterpret_cast<const WINDOWPOS*>(lParam);
        // The window now above it in the stacking says where it went, whatever the call asked.
        snprintf(outcome, sizeof(outcome), "flags 0x%X after %p, now below %p, at %d,%d %dx%d", place->flags,
                 static_cast<void*>(place->hwndInsertAfter), static_cast<void*>(::GetWindow(hWnd, GW_HWNDPREV)),
                 place->x, place->y, place->cx, place->cy);
    } else if (notification != 0) {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        snprintf(outcome, sizeof(outcome), "%s from %p id %d", NotificationName(notification),
                 static_cast<void*>(header->hwndFrom), static_cast<int>(header->idFrom));
    } else {
        snprintf(outcome, sizeof(outcome), "result %lld", static_cast<long long>(result));
    }
    Write("window", hWnd, nMsg, wParam, lParam, at, outcome);
}

}  // namespace afxcore
