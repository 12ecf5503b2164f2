// The console's windows in Tolvan.exe worked as the administrator works them: clicks and keys
// through SendInput, on the places where the controls stand; the controls and lists read from
// the outside (their messages carry pointers, so the structures go into Tolvan's memory).
#pragma once
#include <winsock2.h>
#include <windows.h>

#include <atltime.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace console_test {

// The caption buttons "补单" and "风险设置" of the main window.
POINT ConsoleCaptionButton(HWND main);
POINT RiskCaptionButton(HWND main);

// The close box in the caption of a window with a standard frame, on the screen.
POINT CloseBoxOf(HWND window);

// A cell of a list view in the list's client coordinates (column 0 as wide as its column),
// and its centre on the screen.
RECT CellRect(HWND list, int row, int column);
POINT CellPoint(HWND list, int row, int column);
// The centre of a column's header item on the screen.
POINT HeaderPoint(HWND list, int column);

// Clicks `target` once at a place, once a click there reaches it, and waits until `done` holds
// (at least `answerMs`); the failure says what the program received.
::testing::AssertionResult ClickAndWait(HWND target, POINT screen, const std::function<bool()>& done,
                                        DWORD answerMs = 30000);
// The same on the centre of a control, its window brought to the foreground first and the
// control there to be clicked.
::testing::AssertionResult ClickControl(HWND window, int id, const std::function<bool()>& done);

// The text of a message box.
std::string BoxText(HWND box);
// Presses a key once for the box (Enter, "Y", "N") and waits until the box goes.
::testing::AssertionResult AnswerBox(HWND box, WORD key);

// Types a day into a date picker as a user does: a click on its year, the year, then month
// and day, each field after a Right; succeeds once the picker holds the day.
::testing::AssertionResult TypeDate(HWND picker, const CTime& day);
// The day a date picker holds (its time part as the picker keeps it).
SYSTEMTIME PickerDate(HWND picker);

// Presses Backspace `count` times (clears a short text before the caret).
void Erase(int count);

}  // namespace console_test
