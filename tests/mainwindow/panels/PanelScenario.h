// Tolvan.exe against the simulator, logged in with its docked trade panel, for scenarios that
// work the panel with real input (SendInput clicks and keys through the program's own loop):
// the trading windows found by the controls that tell them apart, which of them are shown,
// clicks that take the focus, the function tree's entries, list rows read from the program's
// own list controls, and the save dialog answered as a person does.
#pragma once
#include "TerminalUnderTest.h"
#include "testsupport/MarketClock.h"
#include "testsupport/SimulatorSuite.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace panel_test {

const DWORD kDeadlineMs = 60000;
const char kNoticeTitle[] = "公告";
const char kBoxTitle[] = "Tolvan证券";

// Controls of the trading windows, as their templates give them.
enum {
    kSectorTabs = 1000, kNoticeClose = 1066,
    kDeckTree = 2004, kShowDetailCheck = 2016,
    kFormContract = 3007, kFormPriceType = 3008, kFormQuantity = 3018, kFormQuantitySpin = 3019,
    kFormPrice = 3020, kFormPriceSpin = 3022, kFormBuy = 3028, kFormSell = 3029, kFormCondition = 3002,
    kPriceKindList = 5036,
    kOrderCollapse = 3005, kOrderTabs = 3006,
    kPositionsClose = 4001, kPositionsCloseAll = 4002, kPositionsExport = 4006, kPositionsQuery = 4007,
    kPositionsList = 4008,
    kOrdersCancel = 6001, kOrdersCancelAll = 6002, kOrdersExport = 6003, kOrdersAll = 6004,
    kOrdersCancellable = 6005, kOrdersList = 6006,
    kFillsList = 8001, kFillsExport = 8002, kFillsDetail = 8003, kFillsRefresh = 8006,
    kQuerySearch = 10005, kQueryNextPage = 10006, kQueryText = 10008, kQueryStartDate = 10010,
    kQueryEndDate = 10012, kQueryTabs = 10013, kQueryExport = 10014, kFundsDate = 10015,
    kPasswordCurrent = 11004, kPasswordModify = 11012,
};

// Columns of today's orders, today's fills and the positions.
enum { kOrderTime = 0, kOrderCode = 2, kOrderSide = 4, kOrderState = 8, kOrderNumber = 11 };
enum { kFillTime = 0, kFillCode = 2, kFillOrderNumber = 6 };
enum { kPositionCode = 1, kPositionQuantity = 3 };

typedef std::vector<std::string> Cells;

RECT ScreenRectOf(HWND window);
RECT ClientInScreen(HWND window);
// The direct child of `container` that holds the control `id`.
HWND WindowHolding(HWND container, int id);

// The cells of every row of a list view of the program, read from its memory.
std::vector<Cells> ListRows(HWND list);
std::string ListText(HWND list);
// The texts of the list's column headers.
Cells HeaderTexts(HWND list);
// What the list windows' export writes for the list as it stands: every header and cell
// right-aligned in 15 places, a blank line after the headers, each line ended by CR LF.
std::string ExportedText(HWND list);
// The numbers (column `column`) of the list's rows.
std::set<std::string> ColumnValues(HWND list, int column);
// A path in the temporary folder, with no file there.
std::string ScratchPath(const char* name);

class PanelScenario : public tolvan::test::SimulatorSuite
{
protected:
    void SetUp() override;
    void TearDown() override;
    // The moment of the market week the simulator and the terminal run at.
    virtual const tolvan::test::MarketMoment& Moment() const { return tolvan::test::MorningSession(); }

    // The maximised main window with its quote list, the docked panel and the notice over it,
    // after a login of `user` through the login window; `first`, when given, is what the user
    // does in the login window before (false: it failed).
    void LogIn(const char* user = "80001", const char* password = "a123456",
               const std::function<bool(HWND login)>& first = nullptr);
    void CloseNotice();

    std::vector<HWND> Pages() const;
    // The trading windows on show are exactly `shown`.
    bool Shows(const std::vector<HWND>& shown) const;
    std::string Visibility() const;
    // What each function key shows: F1 "交易", F2 today's orders, F3 fills, F4 positions, F5
    // the queries, F6 the settings page.
    std::vector<HWND> PageOf(WORD key) const;
    // The focus of Tolvan's thread lies in `window` (the test's GetFocus sees only its own).
    bool FocusInside(HWND window) const;
    // Clicks a client point of the window once Tolvan's window is settled in the foreground
    // and waits for the focus to come into it.
    void ClickIntoWindow(HWND window, int x = 40, int y = 60);
    // Selects the tree's entry at `position` with a click on it.
    void ClickTreeEntry(int position);
    // A click on the centre of a control (moved by `nudgeX` pixels), its top-level window
    // settled in the foreground.
    void ClickControl(HWND control, int nudgeX = 0);
    void KeepPanel(const char* name);

    HWND Control(int id) const { return login_test::Descendant(m_container, id); }
    std::string Text(int id) const { return login_test::ControlText(::GetParent(Control(id)), id); }
    // Replaces the text of an edit of the program as the user does: a click into it, End, as
    // many backspaces as it has characters, then the text typed.
    void TypeInto(HWND edit, const char* text);
    // A row of a list once `wanted` holds for its cells; -1 at the deadline.
    int WaitForRow(HWND list, const std::function<bool(const Cells&)>& wanted) const;
    // A row clicked as the user does; fails unless it becomes the selected row.
    void ClickRow(HWND list, int row);
    // Chooses the instrument on the quote board: its sector's tab, then its row (null: the
    // first row of the sector).
    void ChooseOnBoard(const char* sector, const char* code);
    // The price-type box of the order form dropped down by a click; its list (null when it
    // did not drop down).
    HWND DropPriceTypes();
    // The row `index` of the dropped-down price types clicked; fails unless it is chosen then.
    void PickDroppedPriceType(HWND dropped, int index);
    // The price types of the order form dropped down and the row of `index` picked.
    void PickPriceType(int index);
    // A message box of the program (its text stands in control 0xFFFF); null when none stands.
    HWND FindBox() const;
    // A box of the program read and answered with the button (OK unless said) as the user does.
    void AnswerBoxSaying(const char* message, int button = IDOK);
    // A box that stands (or comes while a server's answer is awaited) answered with its OK.
    void AnswerBoxIfAny();
    // A click into the price field drops the price kinds down; their list, null when none came.
    HWND DropPriceKinds();
    // The row of the dropped-down price kinds clicked, as the user sees it: nothing else may
    // stand over it, and the list goes once it is picked.
    void PickPriceKind(HWND list, int row);
    // Selects the tree's entry at `position` with a click on it and waits for its windows.
    void ChooseEntry(int position);
    // Sends the order form's ticket with a click on "买入". Clicks on it in a row land a few
    // pixels apart: two at one place would make a double click.
    void ClickBuy();
    // Sends the order form's ticket with a click on "卖出".
    void ClickSell();
    // The order number of the first row of today's orders that is none of `known` and is in
    // `state`; empty at the deadline.
    std::string NewOrder(const std::set<std::string>& known, const char* state) const;
    // The text of a pane of the main window's status bar.
    std::wstring StatusPane(int pane) const;
    // The simulator refuses the logins of the kind and drops its connection: the terminal's
    // status bar pane then no longer says it is connected.
    void TakeServerAway(const char* kind, int pane, const wchar_t* connected);
    // The save dialog the program opens answered as a person does: the path typed over the
    // suggested name, then Enter.
    void AnswerSaveDialog(const std::string& path);

    // The demo user's database folder (its "Proxy\" folder, ending in "\").
    CString m_userFolder;
    login_test::CTerminal m_terminal;
    tolvan::test::MarketClock m_clock;
    // When the clocks were set running from the moment (GetTickCount64).
    ULONGLONG m_clockSetAt = 0;
    int m_buyNudge = 6;
    HWND m_main = NULL, m_panel = NULL, m_container = NULL;
    HWND m_order = NULL, m_positions = NULL, m_orders = NULL, m_fills = NULL;
    HWND m_query = NULL, m_settings = NULL, m_password = NULL;
};

}  // namespace panel_test
