#include "testsupport/RealInput.h"

#include "testsupport/InputLog.h"
#include "testsupport/Pump.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tolvan::test {

namespace {

// Without a window manager, Wine's X11 driver in each program turns the X crossing events of
// that program's windows into pointer moves of its own, at the position the X pointer had when
// the event arose. Such an event arises whenever a window comes or goes under the pointer (a
// dialog hidden by the key that confirms it, with the pointer still where the last click left
// it), and the program reads it only when its thread next waits for messages: often after this
// process has already moved the pointer on for the next click. The stale move then takes the
// pointer back to where it was, and a button event that only said "pressed here" or "released
// here" happens there instead: a click on the main window's caption landed on the list under
// the hidden dialog, or its release did, leaving the caption button pressed with no command.
// A user's own press and release reach the program through that same X queue in order, each
// with the position it happened at (the X11 driver hands them on as one input: move to the
// point, then the button). So does every button event here: it carries its point, and the
// press and release of a click go as one input, with nothing between them.
INPUT PointerInput(POINT screen, DWORD buttons)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttons;
    // Absolute coordinates run from 0 to 65535 over the primary screen.
    input.mi.dx = MulDiv(screen.x, 65535, ::GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(screen.y, 65535, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    return input;
}

// How long the program may take to show that it has followed a pointer move (in its input
// log, or in what a drag changes) before the pointer is moved again.
const DWORD kMoveAgainMs = 3000;

// Where this process last put the pointer: a release without a point of its own happens there.
POINT g_pointer = {0, 0};

// A pixel beside `at`, on the other side at each new attempt: the pointer moved there and back
// makes a move onto `at` that the program must be given again.
POINT BesidePoint(POINT at, int attempt)
{
    return POINT{at.x + (attempt % 2 == 0 ? 1 : -1), at.y};
}

INPUT KeyInput(WORD virtualKey, bool up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

void Send(std::vector<INPUT>& inputs)
{
    if (!inputs.empty())
        ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    // Our own windows (if any) see their share before the next step.
    PumpPending();
}

void SendPointer(POINT screen, DWORD buttons)
{
    g_pointer = screen;
    std::vector<INPUT> inputs = {PointerInput(screen, buttons)};
    Send(inputs);
}

void AddModifiers(std::vector<INPUT>& inputs, bool shift, bool control, bool alt, bool up)
{
    if (shift)
        inputs.push_back(KeyInput(VK_SHIFT, up));
    if (control)
        inputs.push_back(KeyInput(VK_CONTROL, up));
    if (alt)
        inputs.push_back(KeyInput(VK_MENU, up));
}

const DWORD kClick = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP;

}  // namespace

POINT CentreOf(HWND window)
{
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

POINT ScreenPointOf(HWND window, int clientX, int clientY)
{
    POINT point = {clientX, clientY};
    ::ClientToScreen(window, &point);
    return point;
}

void MovePointerTo(POINT screen)
{
    SendPointer(screen, 0);
}

void ClickAt(POINT screen)
{
    SendPointer(screen, kClick);
}

void DoubleClickAt(POINT screen)
{
    // Both clicks in one batch: well within the double-click time and at the same place.
    g_pointer = screen;
    std::vector<INPUT> inputs = {PointerInput(screen, kClick), PointerInput(screen, kClick)};
    Send(inputs);
}

void RightClickAt(POINT screen)
{
    SendPointer(screen, MOUSEEVENTF_RIGHTDOWN | MOUSEEVENTF_RIGHTUP);
}

void WheelAt(POINT screen, int notches)
{
    g_pointer = screen;
    INPUT input = PointerInput(screen, MOUSEEVENTF_WHEEL);
    input.mi.mouseData = static_cast<DWORD>(notches * WHEEL_DELTA);
    std::vector<INPUT> inputs = {input};
    Send(inputs);
}

bool FindCloseBox(HWND topLevel, POINT* at)
{
    // The caption's own hit test finds the box wherever the frame draws it (its size follows
    // the window's style and the system metrics): walked from the right edge along the
    // caption's middle line.
    RECT rect = {};
    ::GetWindowRect(topLevel, &rect);
    const int captionY = rect.top + ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYCAPTION) / 2;
    for (int x = rect.right - 1; x > rect.left; --x) {
        DWORD_PTR hit = HTNOWHERE;
        ::SendMessageTimeoutA(topLevel, WM_NCHITTEST, 0, MAKELPARAM(x, captionY), SMTO_ABORTIFHUNG, 5000, &hit);
        if (hit == HTCLOSE) {
            // The middle of the box: walked on to its left edge.
            int left = x;
            while (left > rect.left) {
                ::SendMessageTimeoutA(topLevel, WM_NCHITTEST, 0, MAKELPARAM(left - 1, captionY), SMTO_ABORTIFHUNG,
                                      5000, &hit);
                if (hit != HTCLOSE)
                    break;
                --left;
            }
            *at = POINT{(left + x) / 2, captionY};
            return true;
        }
    }
    return false;
}

namespace {

// The press at `from` and the moves to `to`, in `steps` steps; `heldKey` goes down with the
// first move.
void PressAndMove(POINT from, POINT to, int steps, WORD heldKey)
{
    if (steps < 1)
        steps = 1;
    SendPointer(from, MOUSEEVENTF_LEFTDOWN);
    std::vector<INPUT> inputs;
    if (heldKey != 0)
        inputs.push_back(KeyInput(heldKey, false));
    for (int step = 1; step <= steps; ++step) {
        const POINT at = {from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps};
        inputs.push_back(PointerInput(at, 0));
        Send(inputs);
        inputs.clear();
    }
}

void ReleaseAt(POINT to, WORD heldKey)
{
    g_pointer = to;
    std::vector<INPUT> inputs = {PointerInput(to, MOUSEEVENTF_LEFTUP)};
    if (heldKey != 0)
        inputs.push_back(KeyInput(heldKey, true));
    Send(inputs);
}

}  // namespace

void DragPointer(POINT from, POINT to, int steps, WORD heldKey)
{
    PressAndMove(from, to, steps, heldKey);
    ReleaseAt(to, heldKey);
}

void DragPointerWatching(POINT from, POINT to, const std::function<bool()>& followed, DWORD timeoutMs)
{
    PressAndMove(from, to, 8, 0);
    const DWORD start = ::GetTickCount();
    for (int attempt = 0; !PumpUntil(followed, kMoveAgainMs); ++attempt) {
        if (::GetTickCount() - start >= timeoutMs)
            break;
        // Once seen on a busy machine: a window sized by its grip stopped at the sixth of eight
        // moves and never saw the last two. Off by a pixel and back, with the button held.
        fprintf(stderr, "[input] the window did not follow the drag to %ld,%ld in %lu ms; the pointer is moved again\n",
                static_cast<long>(to.x), static_cast<long>(to.y), static_cast<unsigned long>(kMoveAgainMs));
        MovePointerTo(BesidePoint(to, attempt));
        MovePointerTo(to);
    }
    ReleaseAt(to, 0);
}

void PressPointerAt(POINT screen)
{
    SendPointer(screen, MOUSEEVENTF_LEFTDOWN);
}

void ReleasePointer()
{
    SendPointer(g_pointer, MOUSEEVENTF_LEFTUP);
}

void PressKey(WORD virtualKey, bool shift, bool control, bool alt)
{
    std::vector<INPUT> inputs;
    AddModifiers(inputs, shift, control, alt, false);
    inputs.push_back(KeyInput(virtualKey, false));
    inputs.push_back(KeyInput(virtualKey, true));
    AddModifiers(inputs, shift, control, alt, true);
    Send(inputs);
}

void TypeText(const char* text)
{
    for (const char* c = text; *c != '\0'; ++c) {
        const SHORT key = ::VkKeyScanA(*c);
        if (key == -1)
            continue;
        PressKey(LOBYTE(key), (key & 0x100) != 0, (key & 0x200) != 0, (key & 0x400) != 0);
    }
}

bool TypeOverEdit(HWND edit, const char* text, DWORD timeoutMs)
{
    // Focus events of a window closed just before (a box answered) are handled first, so
    // that none re-reads the keyboard while the text is typed.
    if (edit == NULL || !SettleForeground(::GetAncestor(edit, GA_ROOT), timeoutMs))
        return false;
    ClickAt(CentreOf(edit));
    const bool focused = PumpUntil([&] { return FocusOfThreadOf(edit) == edit; }, timeoutMs);
    if (!focused)
        return false;
    PressKey(VK_END);
    // The length in bytes: a double-byte character needs one Backspace, and the spare ones
    // find the caret at the start and do nothing.
    const LRESULT held = ::SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0);
    for (LRESULT i = 0; i < held; ++i)
        PressKey(VK_BACK);
    TypeText(text);
    return true;
}

bool BringToForeground(HWND topLevel, DWORD timeoutMs)
{
    return PumpUntil([&] {
        if (::GetForegroundWindow() == topLevel)
            return true;
        ::SetForegroundWindow(topLevel);
        return ::GetForegroundWindow() == topLevel;
    }, timeoutMs);
}

bool SettleForeground(HWND topLevel, DWORD timeoutMs)
{
    // Rounds through the window's own message loop that found it still in the foreground.
    const int kSettledRounds = 3;
    int settled = 0;
    return PumpUntil([&] {
        if (::GetForegroundWindow() != topLevel) {
            settled = 0;
            ::SetForegroundWindow(topLevel);
            return false;
        }
        // A message sent to the window returns only once its thread has taken it from its
        // loop, after whatever the window system had queued for that thread before.
        DWORD_PTR ignored = 0;
        if (!::SendMessageTimeoutA(topLevel, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored)) {
            settled = 0;
            return false;
        }
        return ::GetForegroundWindow() == topLevel && ++settled >= kSettledRounds;
    }, timeoutMs);
}

namespace {

std::string Describe(HWND window)
{
    if (window == NULL)
        return "none";
    char title[128] = "";
    char windowClass[64] = "";
    ::GetWindowTextA(window, title, sizeof(title));
    ::GetClassNameA(window, windowClass, sizeof(windowClass));
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    char text[320];
    wsprintfA(text, "%p \"%s\" [%s] pid %lu", static_cast<void*>(window), title, windowClass, process);
    return text;
}

}  // namespace

// The program's top-level windows on show, topmost first, with their places: which of them a
// click at a point reaches. A window whose region is empty is passed over by the pointer.
std::string Stacking(HWND windowOfThread)
{
    DWORD program = 0;
    ::GetWindowThreadProcessId(windowOfThread, &program);
    std::string stacking;
    for (HWND window = ::GetTopWindow(NULL); window != NULL; window = ::GetWindow(window, GW_HWNDNEXT)) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (owner != program || !::IsWindowVisible(window))
            continue;
        RECT place = {};
        ::GetWindowRect(window, &place);
        HRGN region = ::CreateRectRgn(0, 0, 0, 0);
        const int kind = ::GetWindowRgn(window, region);
        ::DeleteObject(region);
        char line[200];
        wsprintfA(line, " at %ld,%ld-%ld,%ld%s%s%s owner %p", place.left, place.top, place.right, place.bottom,
                  kind == NULLREGION ? " (empty region)" : "", ::IsIconic(window) ? " (minimised)" : "",
                  (::GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0 ? " (topmost)" : "",
                  static_cast<void*>(::GetWindow(window, GW_OWNER)));
        stacking += "\n  " + Describe(window) + line;
    }
    return stacking;
}

std::string InputState(HWND windowOfThread)
{
    std::string state = "foreground " + Describe(::GetForegroundWindow());
    GUITHREADINFO info = {sizeof(info)};
    if (::GetGUIThreadInfo(::GetWindowThreadProcessId(windowOfThread, NULL), &info)) {
        state += "; its thread: active " + Describe(info.hwndActive);
        state += ", focus " + Describe(info.hwndFocus);
        state += ", capture " + Describe(info.hwndCapture);
    }
    return state + "; its windows on show, topmost first:" + Stacking(windowOfThread);
}

namespace {

// The top-level window that took the program's last pointer move, and where, from lines of its
// input log; false when they hold no move.
bool LastTakenMove(const std::string& lines, HWND* root, POINT* at)
{
    static const char* const kMoves[] = {" queued WM_MOUSEMOVE hwnd ", " queued WM_NCMOUSEMOVE hwnd "};
    size_t found = std::string::npos;
    size_t hwndAt = 0;
    for (const char* move : kMoves) {
        const size_t place = lines.rfind(move);
        if (place != std::string::npos && (found == std::string::npos || place > found)) {
            found = place;
            hwndAt = place + strlen(move);
        }
    }
    if (found == std::string::npos)
        return false;
    const size_t lineEnd = lines.find('\n', found);
    const size_t wParamAt = lines.find(" wParam ", found);
    const size_t pointAt = wParamAt == std::string::npos ? std::string::npos : lines.rfind(" at ", wParamAt);
    if (wParamAt > lineEnd || pointAt == std::string::npos || pointAt < found)
        return false;
    const HWND window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(strtoull(lines.c_str() + hwndAt, NULL, 16)));
    long x = 0;
    long y = 0;
    if (sscanf(lines.c_str() + pointAt + 4, "%ld,%ld", &x, &y) != 2)
        return false;
    *root = ::GetAncestor(window, GA_ROOT);
    *at = POINT{x, y};
    return true;
}

// Whether the program's input log names the window: its loops take its input and log it (a
// system message box's own loop does not).
bool LogFollows(HWND topLevel)
{
    const std::string log = InputLogLines(0);
    char lower[40];
    char upper[40];
    snprintf(lower, sizeof(lower), " hwnd %016llx ", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(topLevel)));
    snprintf(upper, sizeof(upper), " hwnd %016llX ", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(topLevel)));
    return log.find(lower) != std::string::npos || log.find(upper) != std::string::npos;
}

// Wine hands the program a pointer event for the window its X server has under the pointer,
// and without a window manager a window just shown can stand in front in Wine's stacking (what
// WindowFromPoint reads) while the X server still has the window it covers in front there: a
// click given then went to the main window under the console, which had been shown 140 ms
// before on a busy machine. The pointer is moved onto the point first, and the click waits
// until the program's own loop has taken that move in the target's top-level window.
bool ProgramTookPointerOnto(HWND target, POINT at, DWORD timeoutMs)
{
    const HWND root = ::GetAncestor(target, GA_ROOT);
    if (!InputLogKept() || !LogFollows(root))
        return true;
    size_t mark = 0;
    const auto onTarget = [&] {
        HWND movedIn = NULL;
        POINT movedAt = {};
        return LastTakenMove(InputLogLines(mark), &movedIn, &movedAt) && movedIn == root && movedAt.x == at.x
               && movedAt.y == at.y;
    };
    const DWORD start = ::GetTickCount();
    for (int attempt = 0;; ++attempt) {
        // A move to where the pointer already stands need not reach the program: it is moved
        // off by a pixel first.
        if (g_pointer.x == at.x && g_pointer.y == at.y)
            MovePointerTo(BesidePoint(at, attempt));
        mark = InputLogMark();
        MovePointerTo(at);
        const DWORD spent = ::GetTickCount() - start;
        if (spent >= timeoutMs)
            return false;
        // Now and then a move does not reach the program at all (seen once after a click on
        // the caption that hid the panel: nothing logged for a minute, while the same moves
        // given again were taken at once). The pointer is moved again, never the button pressed.
        const DWORD slice = timeoutMs - spent < kMoveAgainMs ? timeoutMs - spent : kMoveAgainMs;
        if (PumpUntil([&] {
                if (!onTarget())
                    return false;
                // What the window system had queued for the thread by now is taken before this
                // returns: a move to another window still on its way would show after it.
                DWORD_PTR ignored = 0;
                return ::SendMessageTimeoutA(target, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored) != 0 && onTarget();
            }, slice))
            return true;
        fprintf(stderr, "[input] the program took no move onto %ld,%ld in %lu ms; the pointer is moved again\n",
                static_cast<long>(at.x), static_cast<long>(at.y), static_cast<unsigned long>(slice));
    }
}

}  // namespace

bool WaitUntilClickable(HWND target, POINT at, DWORD timeoutMs)
{
    const DWORD start = ::GetTickCount();
    const bool placed = PumpUntil([&] {
        const HWND root = ::GetAncestor(target, GA_ROOT);
        if (!::IsWindowVisible(target) || !::IsWindowEnabled(target) || !::IsWindowEnabled(root))
            return false;
        const HWND under = ::WindowFromPoint(at);
        if (under != target && !::IsChild(target, under))
            return false;
        // Answered only once the thread has taken the messages sent before from its loop: a
        // window still being laid out or shown has had them by then.
        DWORD_PTR ignored = 0;
        return ::SendMessageTimeoutA(target, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored) != 0;
    }, timeoutMs);
    const DWORD spent = ::GetTickCount() - start;
    return placed && ProgramTookPointerOnto(target, at, spent < timeoutMs ? timeoutMs - spent : 0);
}

::testing::AssertionResult EffectShows(const std::function<bool()>& effect, size_t mark, HWND window,
                                       const std::string& what, DWORD timeoutMs)
{
    if (PumpUntil(effect, timeoutMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << ": no effect; " << InputState(window) << "\n"
                                         << InputLogSince(mark);
}

namespace {

// Said when a window stands below its own owner: the window system keeps an owned window
// above its owner whatever the program calls, so the stacking was changed from outside it.
std::string BelowItsOwner(HWND target)
{
    const HWND root = ::GetAncestor(target, GA_ROOT);
    const HWND owner = ::GetWindow(root, GW_OWNER);
    if (owner == NULL || !::IsWindowVisible(owner))
        return std::string();
    for (HWND above = ::GetWindow(root, GW_HWNDPREV); above != NULL; above = ::GetWindow(above, GW_HWNDPREV)) {
        if (above == owner)
            return "; it stands below its own owner " + Describe(owner);
    }
    return std::string();
}

}  // namespace

::testing::AssertionResult ClickOnce(HWND target, POINT at, const std::function<bool()>& effect,
                                     const std::string& what, DWORD timeoutMs)
{
    if (!WaitUntilClickable(target, at, timeoutMs))
        return ::testing::AssertionFailure() << what << ": nothing to click at " << at.x << "," << at.y
                                             << " (under it: " << Describe(::WindowFromPoint(at)) << ", wanted "
                                             << Describe(target) << BelowItsOwner(target) << "); "
                                             << InputState(target) << "\n"
                                             << InputLogStackingSince(0) << InputLogSince(0);
    const size_t mark = InputLogMark();
    ClickAt(at);
    return EffectShows(effect, mark, target, what, timeoutMs);
}

::testing::AssertionResult PressOnce(HWND topLevel, WORD virtualKey, const std::function<bool()>& effect,
                                     const std::string& what, DWORD timeoutMs)
{
    if (!SettleForeground(topLevel, timeoutMs))
        return ::testing::AssertionFailure() << what << ": the window did not come to the front; "
                                             << InputState(topLevel);
    const size_t mark = InputLogMark();
    PressKey(virtualKey);
    return EffectShows(effect, mark, topLevel, what, timeoutMs);
}

HWND FocusOfThreadOf(HWND windowOfThread)
{
    GUITHREADINFO info = {sizeof(info)};
    return ::GetGUIThreadInfo(::GetWindowThreadProcessId(windowOfThread, NULL), &info) ? info.hwndFocus : NULL;
}

}  // namespace tolvan::test
