// Tolvan.exe logged in at a market moment, its quote board worked as a user works it: the
// fixture of the board's real-input scenarios. It finds the board's windows, clicks tabs, rows,
// headers, toolbar buttons and the rows' menu with real input, reads what the real windows show
// (the tab drawn selected, the page on show, the list's rows, the view on show) and what the
// chart last asked the simulator's services for.
#pragma once

#include "RemoteWindows.h"
#include "TerminalUnderTest.h"
#include "testsupport/MarketClock.h"
#include "testsupport/SimulatorSuite.h"

#include <string>
#include <vector>

namespace board_test {

const DWORD kDeadlineMs = 60000;
const char kSearchTitle[] = "Tolvan证券智能键盘";
enum { kSearchEdit = 1034 };
// The rows' menu commands.
enum { kAddToMySector = 32793, kRemoveFromMySector = 32796 };
// Toolbar buttons by index.
enum { kListButton = 0, kTrendButton = 4, kDayButton = 5, kFiveMinuteButton = 9 };
enum { kListView = 0, kCandleView = 1, kTrendView = 2 };

class BoardTerminal : public tolvan::test::SimulatorSuite
{
protected:
    // The simulator reset, both clocks running from `moment`, an installation without a self
    // list. Callers return when it failed (ASSERT_NO_FATAL_FAILURE).
    void Prepare(const tolvan::test::MarketMoment& moment);
    // Ends the terminal, leaves no self list to later tests and checks the simulator's refusals.
    void Finish();
    // Closes the terminal as the user does (confirming the prompt) and checks that it ended
    // of itself with exit code 0.
    void StopTerminal();
    static CString SelfListPath();

    // Logs in as a user does and waits for the maximised board with every sector's tab; the
    // notice over it is closed with its button.
    void LogIn();

    // Keeps the main window and its tab strip, toolbar and status bar.
    void TakeWindows(HWND main);

    int TabCount() const;
    // The tab strip's selection.
    int SelectedTab() const;
    // The one tab drawn selected (with the pointer off the strip); -1 when none or several.
    int HighlightedTab();
    HWND ShownList() const { return login_test::ShownQuoteList(m_main); }
    // The list on show when it is none of `earlier`, else NULL: the strip selects a clicked tab
    // before its page replaces the one on show.
    HWND ShownNewPageList(const std::vector<HWND>& earlier) const;
    static int SelectedRow(HWND list);

    void ClickTab(int tab);
    // Where a row is clicked, on screen.
    static POINT RowPoint(HWND list, int row) { return login_test::ListRowPoint(list, row); }
    // Clicks the row once and waits until it is selected. Callers return when it failed.
    void ClickRow(HWND list, int row);
    // Clicks the header of a column (the list not scrolled sideways).
    void ClickHeader(HWND list, int column);
    // Right-clicks the row and clicks the menu's item of this command. Callers return when it
    // failed.
    void ChooseFromRowMenu(HWND list, int row, int command);
    void ClickToolbarButton(int index);

    // The view on show as the user sees it: the list (tab strip shown, list button checked) or
    // a chart host with its view's button checked; -1 while neither holds.
    int ShownView() const;
    // Waits for the view and for its data request to end; false (with a picture) at the deadline.
    bool SettlesAt(int view);

    // The code and the period ("day", "minute5", ...) of the chart's last K-line request, as the
    // simulator logged it; empty when none.
    std::string LastChartRequestCode() const;
    // The form field `name` of the last request in the simulator's HTTP log whose path holds
    // `pathPart`; empty when none.
    static std::string LastFormField(const std::string& log, const char* pathPart, const char* name);
    std::string LastChartRequestPeriod() const;

    HWND WaitForWindow(const char* title) const;
    static std::string TextOfControl(HWND window, int id);
    static void Keep(HWND window, const char* name);

    login_test::CTerminal m_terminal;
    tolvan::test::MarketClock m_clock;
    HWND m_main = NULL;
    HWND m_tabs = NULL;
    HWND m_toolbar = NULL;
    HWND m_statusBar = NULL;

private:
    // The chart's last K-line request in the simulator's log: its entry from `path`'s start.
    std::string LastChartRequest(size_t& pathAt) const;
};

}  // namespace board_test
