// A switch for tests: with TOLVAN_INPUT_LOG naming a file, the input a thread's loop takes
// (pointer and keys, and whether the pre-translation kept it from its window) and the
// activation, focus and capture changes its windows are sent are appended there, one line
// each. A test whose input showed no effect reads from it what the program received.
#pragma once

#include <winsock2.h>
#include <windows.h>

namespace afxcore {

// A message a loop took from the queue, after the pre-translation (`filtered`: it kept the
// message from its window).
void LogQueuedInput(const MSG& msg, bool filtered);
// A message the window procedure of an object's window was given, with its result.
void LogWindowMessage(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT result);

}  // namespace afxcore
