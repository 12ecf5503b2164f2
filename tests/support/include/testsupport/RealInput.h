// Input as a user gives it: the pointer and the keyboard through SendInput, so that it reaches
// whatever program owns the window under the pointer or the focus (Tolvan.exe included) through
// that program's own message loop, its message filter and its idle processing. Nothing here
// calls a window procedure or a pre-translation directly.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tolvan::test {

// The centre of a window, in screen coordinates.
POINT CentreOf(HWND window);
// A point of a window's client area (client coordinates) in screen coordinates.
POINT ScreenPointOf(HWND window, int clientX, int clientY);

// Moves the pointer to a screen point (a move event, so hover and hit tests follow).
void MovePointerTo(POINT screen);
// A left click, or a double click, at a screen point.
void ClickAt(POINT screen);
void DoubleClickAt(POINT screen);
// A right click (press and release of the right button) at a screen point.
void RightClickAt(POINT screen);
// Turns the mouse wheel at a screen point by whole notches: positive away from the user (up),
// negative towards the user (down).
void WheelAt(POINT screen, int notches);
// The screen point of a top-level window's close box, as the window's own hit test places it:
// where a user clicks to close the window. False when its caption has no close box.
bool FindCloseBox(HWND topLevel, POINT* at);
// Presses the left button at `from`, moves in `steps` steps to `to` and releases there. With
// `heldKey` (VK_SHIFT, VK_CONTROL) that key is held down from the first move to the release.
void DragPointer(POINT from, POINT to, int steps = 8, WORD heldKey = 0);
// The same drag for a window that follows the pointer while the button is held (a frame being
// sized): the release comes once `followed` holds, as a user lets go when the window has come
// where it should. A pointer the window has not followed in 3 s is moved again (never the
// button pressed again); at the deadline the release comes all the same.
void DragPointerWatching(POINT from, POINT to, const std::function<bool()>& followed, DWORD timeoutMs = 30000);

// The left button pressed at a screen point, and released where this process last put the
// pointer: for a drag that waits for the program to show each stage before the next.
void PressPointerAt(POINT screen);
void ReleasePointer();

// Presses and releases one key (with Shift, Control or Alt held when asked).
void PressKey(WORD virtualKey, bool shift = false, bool control = false, bool alt = false);
// Types printable ASCII text key by key, as the keyboard layout gives each character.
void TypeText(const char* text);

// Clicks into an edit, waits until it has its thread's focus, empties it key by key (End, then
// Backspace for each character it holds) and types `text` over, as a user does. No modifier
// is held: a focus event the window system reports late re-reads the keyboard and would drop
// a Shift given as input, and Shift+Home would only move the caret. True once the edit had
// the focus; the caller checks what it shows.
bool TypeOverEdit(HWND edit, const char* text, DWORD timeoutMs = 10000);

// Brings a top-level window to the foreground so that keys reach it; true once it is.
bool BringToForeground(HWND topLevel, DWORD timeoutMs = 10000);

// As BringToForeground, and true only once the window has stayed in the foreground while its
// thread went through its message loop several times: activation and focus changes that the
// window system reports late (without a window manager, X focus events can arrive well after
// the activation they follow on a slow machine) have been handled by then, so that keys
// pressed next reach this window.
bool SettleForeground(HWND topLevel, DWORD timeoutMs = 30000);

// Each input is given once, and its effect awaited: a test that gave it again until something
// happened could never see the program drop an input. A lost input fails the step, which says
// what the program received since (its input log, see InputLog.h) and where input went.

// Waits until a click at the screen point reaches `target`: the window (and its top-level
// window) is on show and enabled, it or a child of it is the window under the point, and its
// thread has handled what was sent to it before. Then the pointer is moved there, and where
// the program keeps an input log, the wait goes on until its loop has taken that move in the
// target's top-level window. False at the deadline.
bool WaitUntilClickable(HWND target, POINT at, DWORD timeoutMs = 30000);
// Waits for the effect of one input given after `mark` (InputLogMark() taken before it).
// `what` names the input; `window` is one of the program's, for where input went.
::testing::AssertionResult EffectShows(const std::function<bool()>& effect, size_t mark, HWND window,
                                       const std::string& what, DWORD timeoutMs = 30000);
// Clicks `target` once at the screen point, once a click there reaches it, and waits for the
// effect.
::testing::AssertionResult ClickOnce(HWND target, POINT at, const std::function<bool()>& effect,
                                     const std::string& what, DWORD timeoutMs = 30000);
// Presses the key once for the top-level window, settled in the foreground first, and waits
// for the effect.
::testing::AssertionResult PressOnce(HWND topLevel, WORD virtualKey, const std::function<bool()>& effect,
                                     const std::string& what, DWORD timeoutMs = 30000);

// Where input goes now, for failure messages: the foreground window and the active, focus and
// capture windows of the thread that owns `windowOfThread` (title, class and process of each),
// and its program's top-level windows on show in their stacking, topmost first.
std::string InputState(HWND windowOfThread);

// The keyboard focus of the thread that owns `windowOfThread` (GetFocus sees only the
// caller's own); null when it has none.
HWND FocusOfThreadOf(HWND windowOfThread);

}  // namespace tolvan::test
