// Tolvan.exe of this build run against the simulator: the files an installation has beside the
// program, starting, logging in and ending the program, finding its windows and keeping their
// pictures, and what the simulator's accounts hold.
#pragma once
#include <afx.h>

#include "testsupport/Screenshot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tolvan::test {
class MarketClock;
class SimulatorProcess;
}

namespace login_test {

// <build>\bin\ and <build>\ (both with their closing backslash).
CString BinFolder();
CString RootFolder();

// "Config.ini" (update list and statistics addresses), both server lists with the simulator's
// login server, the local update list at version 1, no "usrcfg.ini", and "Horavane.ini" that
// sends the clock companion to the clock's time server: the terminal keeps the clock's time,
// which must be set (MarketClock::Set) before.
bool WriteInstallation(tolvan::test::SimulatorProcess& sim, const tolvan::test::MarketClock& clock);
// Only the "Horavane.ini" part of it: for a clock set again before the terminal starts.
bool PointClockCompanionAt(const tolvan::test::MarketClock& clock);

// Every connection of the user logged in at the simulator: the trading and the query server
// and the four quote servers.
bool AllConnectionsLoggedIn(tolvan::test::SimulatorProcess& sim, const char* user);

// How many of the last `last` HTTP requests the simulator logged hold `pathPart` in their path.
int CountHttpRequests(tolvan::test::SimulatorProcess& sim, const std::string& pathPart, int last);

// A number after "key": in the simulator's JSON answer, from position `from`; -1 when the key
// is missing.
double JsonNumber(const std::string& json, const std::string& key, size_t from = 0);
// How much of `code` the user's account at the simulator holds; 0 when none.
double HeldInSimulator(tolvan::test::SimulatorProcess& sim, const char* user, const char* code);
// The simulator's state of the user's order of this number ("Filled", "Cancelled"...); empty
// when it has no such order.
std::string OrderStateInSimulator(tolvan::test::SimulatorProcess& sim, const char* user, const std::string& orderNo);

// A visible top-level window of process for which `match` holds; null when none.
HWND FindMatchingWindow(DWORD process, const std::function<bool(HWND)>& match);
// A visible top-level window of process with exactly this title; null when none. Without
// `except`, a window owned by another one never stands for the main window's title; with it,
// any window of that title but `except` does (a message box over the main window).
HWND FindProcessWindow(DWORD process, const char* title, HWND except = NULL);
std::string ControlText(HWND window, int id);
// The main window restored by one click on its caption's restore button (the window must be
// maximised), then dragged by its bottom right corner until it is `width` x `height`, or as
// small as it goes when that is below its minimum. Fails saying where the window stands.
::testing::AssertionResult RestoreAndSizeMainWindow(HWND main, int width, int height);

// The first control `id` anywhere under `root`; with `shownOnly`, the first one on show (a
// window may hold several of one id, e.g. the query pages); null when none.
HWND Descendant(HWND root, int id, bool shownOnly = false);

// The quote list on show: a visible list view on a page of the main window's sector tabs;
// null when none.
HWND ShownQuoteList(HWND main);

// The docked trade panel: the main window's child that holds the trading container's tree;
// null when there is none.
HWND DockedTradePanel(HWND main);
// The chart host on show: a visible dialog child of the main window other than the trade
// panel; null while the quote list is shown.
HWND ShownChartHost(HWND main);

// A status-bar pane's text, read from the memory of the process that owns the status bar.
std::wstring StatusPaneText(HANDLE process, HWND statusBar, int pane);

// Where the user clicks a row on show of the list (header and rows 22 pixels), on screen.
POINT ListRowPoint(HWND list, int row);
// A left click with real input at the point or a few pixels beside it, alternately: two clicks
// in a row at one place would make a double click (on a row, the trend opens).
void ClickNudged(POINT at);
// Clicks a row on show of the list once with real input, its program brought to the front
// first when another program is there, and waits until the row is selected. Fails when the
// row was selected already (the click would prove nothing) or the click had no effect (saying
// what the program received).
::testing::AssertionResult ClickListRow(HWND list, int row, DWORD timeoutMs);
// The toolbar button of this index (0 list, 2 zoom in, 3 zoom out, 4 trend, 5 day candles,
// ...); null when there is no toolbar.
HWND ToolbarButton(HWND main, int index);
// Clicks the toolbar button of this index with real input, the program brought to the front
// first when another program is there. False when there is no such button or the program
// would not come to the front.
bool PressToolbarButton(HWND main, int index);
// The toolbar button drawn checked; -1 for none.
int CheckedToolbarButton(HWND main);
// The view on show as the user sees it: 0 the quote list (tab strip shown, list button
// checked), 1 the candles or 2 the trend (a chart host shown with its view's button checked);
// -1 while neither holds.
int ShownView(HWND main);
// Drags the divider at the right edge of the list view's column 40 pixels to the right with
// the pointer, as the user widens a column. True once the column is at least 30 pixels wider.
bool DragColumnWider(HWND list, int column, DWORD timeoutMs);

// The window's client area once `painted` holds for the picture (the program may not have
// painted its latest state yet; 10 s at most), saved as <build>\test-artifacts\<name>. The
// picture is empty when the window could not be captured.
tolvan::test::Screenshot KeepPicture(HWND window, const char* name,
                                     const std::function<bool(const tolvan::test::Screenshot&)>& painted = nullptr);

// From the login to the board on show: the instrument lists are read and the quote pages
// filled, which on a machine busy with other work can take several times the few seconds it
// takes alone. A bound for that, not a pace: the wait ends as soon as the board stands.
const DWORD kStartUpDeadlineMs = 180000;

class CTerminal
{
public:
    ~CTerminal() { Stop(); }
    bool Start();
    // Asks the program to close (the main window, else the login window) and waits for it.
    // False when it had to be ended by force. `exitCode`, when given, receives the process's
    // exit code (left alone when no program was running).
    bool Stop(DWORD* exitCode = nullptr);
    // Takes over a terminal that another program started.
    bool Adopt(DWORD processId);
    HWND Find(const char* title, HWND except = NULL) const
    {
        return FindProcessWindow(m_process.dwProcessId, title, except);
    }
    HWND FindWhere(const std::function<bool(HWND)>& match) const
    {
        return FindMatchingWindow(m_process.dwProcessId, match);
    }
    // The login window once it offers its servers and takes input; null at the deadline.
    HWND WaitForLoginWindow(DWORD timeoutMs) const;
    // How the typed login is sent: Enter, or a click on "登  录".
    enum class SubmitBy { Enter, Click };
    // As the user does: clicks into each field, types over what it holds and presses Enter (or
    // clicks "登  录"), all as real input to the login window brought to the front. False when
    // the window did not come to the front or a field did not take the text (nothing is then
    // sent).
    static bool Submit(HWND login, const char* user, const char* password, SubmitBy by = SubmitBy::Enter);
    // The main window once it stands in place of the login window and `ready` holds for it;
    // null at the deadline, which is never less than the start-up floor (3 minutes): a start is
    // waited for until it is plainly hung, however short the step's own deadline.
    HWND WaitForMainWindow(DWORD timeoutMs, const std::function<bool(HWND main)>& ready = nullptr) const;
    // Waits for the login window, logs in as the user would and waits for the main window as
    // WaitForMainWindow does (each wait up to `timeoutMs`); null when either did not come.
    HWND LogIn(const char* user, const char* password, DWORD timeoutMs,
               const std::function<bool(HWND main)>& ready = nullptr) const;
    // The program's top-level windows on show, each with its title, class, whether it is
    // enabled and, for a dialog, the texts of its static controls: what stood in the way of a
    // window that did not come. Says whether the program still runs.
    std::string WindowsOnShow() const;
    DWORD Id() const { return m_process.dwProcessId; }
    HANDLE Handle() const { return m_process.hProcess; }
    // Forgets the process without ending it (it has ended).
    void Release();

private:
    PROCESS_INFORMATION m_process = PROCESS_INFORMATION();
};

}  // namespace login_test
