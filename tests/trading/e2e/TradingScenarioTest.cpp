// Tolvan.exe against the simulator, worked through the trading windows themselves with real
// input (SendInput clicks and keys through the program's own message loop): the test finds
// the windows inside the running program by their ids and clicks and types into them. An
// instrument chosen on the quote board reaches the order form; quantity comes from the keypad
// and price from the spin control; the bought order, its fill and the position show in their
// lists; the position is closed from the positions window and a resting order cancelled from
// today's orders; the password is changed; funds are queried, trade history page by page as
// the simulator pages it, and both exported through the save dialog; the conditional-order
// lists stay as the host leaves them; the panel floats and docks again. Every step is checked in the windows and in the simulator's
// account. Screenshots are kept in <build>\test-artifacts (trade-*.png).
#include "PanelScenario.h"
#include "RemoteWindows.h"

#include "testsupport/Pump.h"
#include "testsupport/RealInput.h"
#include "testsupport/Screenshot.h"
#include "testsupport/TestFiles.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace panel_test;
using tolvan::test::CentreOf;
using tolvan::test::ClickAt;
using tolvan::test::PumpUntil;
using tolvan::test::ScreenPointOf;
using tolvan::test::Screenshot;

namespace {

// The windows' control ids, as their templates give them, beside the panel's own.
enum {
    kKeypad2 = 5026, kKeypad200 = 5008, kFormPriceStep = 3030,
    kTriggerTabs = 9003, kWaitingList = 9009, kTriggeredList = 9012,
    kPasswordNew = 11007, kPasswordNewKeys = 11008, kPasswordAgain = 11010, kPasswordFirstKey = 11014,
    kPasswordBackspace = 11024,
};
enum { kOrderFilled = 7 };
enum { kPositionSide = 2 };
// The container's header: its icons stand at its right end, the float icon outermost.
const int kFloatIconX = -10, kHeaderIconY = 10;

const COLORREF kPasswordFailure = RGB(216, 0, 15);
const COLORREF kPasswordSuccess = RGB(0, 0, 255);

// Pixels of red text (smoothed edges included) in a rectangle of the picture.
size_t CountRed(const Screenshot& shot, const RECT& rect)
{
    size_t count = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) {
            const COLORREF c = shot.PixelAt(x, y);
            count += c != CLR_INVALID && GetRValue(c) > 150 && GetRValue(c) - GetGValue(c) > 60
                     && GetRValue(c) - GetBValue(c) > 60;
        }
    return count;
}

// Line ends as an exported file has them: one CR LF each.
std::string WithCrLf(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (text[i] == '\n') {
            out += "\r\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

// The rightmost pixel of text on each line of text of a picture (lines told apart by blank
// picture rows between them).
std::vector<int> LineEnds(const Screenshot& shot)
{
    std::vector<int> ends;
    bool inLine = false;
    for (int y = 0; y < shot.Height(); ++y)
    {
        int right = -1;
        for (int x = 0; x < shot.Width(); ++x)
        {
            const COLORREF c = shot.PixelAt(x, y);
            if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 450)
                right = x;
        }
        if (right >= 0 && !inLine)
            ends.push_back(right);
        else if (right >= 0)
            ends.back() = std::max(ends.back(), right);
        inLine = right >= 0;
    }
    return ends;
}

// One row of a trading-history page: its instrument and order number.
struct HistoryRow
{
    std::string code;
    std::string order;
    std::string created;  // "YYYY-MM-DD HH:MM:SS" as the simulator gives it; empty when read from a page
    bool operator==(const HistoryRow& other) const { return code == other.code && order == other.order; }
};

std::string Describe(const std::vector<HistoryRow>& rows)
{
    std::string text;
    for (const HistoryRow& row : rows)
        text += row.code + " " + row.order + " " + row.created + "\n";
    return text;
}

// The value of a JSON text field of one of the simulator's objects.
std::string JsonField(const std::string& json, const char* key)
{
    const std::string field = std::string("\"") + key + "\": \"";
    const size_t at = json.find(field);
    if (at == std::string::npos)
        return std::string();
    const size_t begin = at + field.size();
    return json.substr(begin, json.find('"', begin) - begin);
}

// A page's rows as the page prints them: newest first, of two alike the later row first.
std::vector<HistoryRow> NewestFirst(std::vector<HistoryRow> rows)
{
    std::reverse(rows.begin(), rows.end());
    std::stable_sort(rows.begin(), rows.end(),
                     [](const HistoryRow& a, const HistoryRow& b) { return a.created > b.created; });
    return rows;
}

// The rows of a trading-history page's text: the first two words of every line after the
// header (instrument and order number).
std::vector<HistoryRow> ListedHistory(const std::string& text)
{
    std::vector<HistoryRow> rows;
    size_t line = text.find_first_of("\r\n");
    while (line != std::string::npos) {
        const size_t begin = text.find_first_not_of("\r\n", line);
        if (begin == std::string::npos)
            break;
        line = text.find_first_of("\r\n", begin);
        char code[64] = "", order[64] = "";
        if (sscanf(text.substr(begin, line - begin).c_str(), "%63s %63s", code, order) == 2)
            rows.push_back(HistoryRow{code, order, std::string()});
    }
    return rows;
}

class TradingScenarioTest : public PanelScenario
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PanelScenario::SetUp());
        ASSERT_EQ("OK", s_sim->Control("set price XAUUSD 2320.00").substr(0, 2));
    }

    // Logs in as 80001 through the login window and waits for the trade panel with the
    // account's gold position; the start-up notice goes for good.
    void LogInWithPosition()
    {
        ASSERT_NO_FATAL_FAILURE(LogIn());
        ASSERT_TRUE(PumpUntil([&] { return remote::FindRow(Control(kPositionsList), kPositionCode, "XAUUSD") >= 0; },
                              kDeadlineMs)) << "no trade panel with the account's position";
        ASSERT_NO_FATAL_FAILURE(CloseNotice());
    }

    HWND WindowOf(int controlId) const { return ::GetParent(Control(controlId)); }

    // `painted` tells when the picture shows the window's latest state (the other process may
    // not have painted it yet).
    Screenshot Keep(HWND window, const char* name, std::function<bool(const Screenshot&)> painted = nullptr)
    {
        const Screenshot shot = login_test::KeepPicture(window, name, [&](const Screenshot& shot) {
            // A window not painted yet comes out black.
            return shot.CountColor(RGB(0, 0, 0)) < shot.Pixels().size() / 2 && (!painted || painted(shot));
        });
        EXPECT_FALSE(shot.IsEmpty()) << name;
        return shot;
    }

    std::string Account() { return s_sim->Control("account 80001"); }
    // The orders of one page of the simulator's answer to the trading-history query of 80001
    // between two days, in the order it answers them.
    static std::vector<HistoryRow> DateOrders(const char* first, const char* last, int page)
    {
        const std::string json = s_sim->Control(std::string("dateorders 80001 6 ") + first + " " + last + " "
                                                + std::to_string(page));
        // One object per order, its keys in any order.
        std::vector<HistoryRow> rows;
        for (size_t at = json.find('{'); at != std::string::npos; at = json.find('{', at + 1)) {
            const std::string order = json.substr(at, json.find('}', at) - at);
            rows.push_back(HistoryRow{JsonField(order, "code"), JsonField(order, "oid"), JsonField(order, "created")});
        }
        return rows;
    }
    double HeldInSimulator(const char* code) { return login_test::HeldInSimulator(*s_sim, "80001", code); }
    std::string OrderStateInSimulator(const std::string& orderNo)
    {
        return login_test::OrderStateInSimulator(*s_sim, "80001", orderNo);
    }

    // A date typed into a date picker as the user does: a click on its year, then the year,
    // the month and the day, each field's digits moving on to the next.
    void TypeDate(HWND picker, const char* year, const char* month, const char* day)
    {
        ASSERT_NO_FATAL_FAILURE(ClickIntoWindow(picker, 12, 10));
        for (const char* part : {year, month, day})
        {
            tolvan::test::TypeText(part);
            tolvan::test::PressKey(VK_RIGHT);
        }
    }
};

TEST_F(TradingScenarioTest, BuyFromTheBoardThenCloseAndCancelInTheLists)
{
    ASSERT_NO_FATAL_FAILURE(LogInWithPosition());
    Keep(m_panel, "trade-panel-docked.png");
    const double heldBefore = HeldInSimulator("XAUUSD");
    ASSERT_GT(heldBefore, 0.0);

    // The board's forex page: clicking the gold row puts it into the order form.
    ASSERT_NO_FATAL_FAILURE(ChooseOnBoard("外汇现货", "XAUUSD"));
    HWND form = WindowOf(kFormQuantity);

    // A limit order: the price field opens with the last price.
    const HWND dropped = DropPriceTypes();
    ASSERT_NE(HWND(NULL), dropped) << "the price types did not drop down";
    ASSERT_NO_FATAL_FAILURE(PickDroppedPriceType(dropped, 1));
    ASSERT_TRUE(PumpUntil([&] { return ::IsWindowEnabled(Control(kFormPrice)) != FALSE; }, kDeadlineMs));
    EXPECT_EQ("2320.00", Text(kFormPrice));

    // Clicking into the quantity opens the keypad under it; "2" sets the quantity.
    ASSERT_NO_FATAL_FAILURE(ClickIntoWindow(Control(kFormQuantity), 10, 5));
    HWND keypad = NULL;
    ASSERT_TRUE(PumpUntil([&] {
        keypad = remote::FindTopLevelWithChild(m_terminal.Id(), kKeypad200);
        return keypad != NULL && ::IsWindowVisible(keypad);
    }, kDeadlineMs)) << "no keypad";
    RECT field, pad;
    ::GetWindowRect(Control(kFormQuantity), &field);
    ::GetWindowRect(keypad, &pad);
    EXPECT_EQ(field.left, pad.left);
    EXPECT_EQ(field.bottom, pad.top);
    Keep(keypad, "trade-keypad.png");
    ClickAt(CentreOf(::GetDlgItem(keypad, kKeypad2)));
    ASSERT_TRUE(PumpUntil([&] { return Text(kFormQuantity) == "2"; }, kDeadlineMs)) << Text(kFormQuantity);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindowVisible(keypad); }, kDeadlineMs));

    // The spin's upper arrow raises the price by one step: the limit lies above the market.
    const std::string step = Text(kFormPriceStep);
    ASSERT_EQ("0.01", step);
    HWND spin = Control(kFormPriceSpin);
    RECT spinClient;
    ::GetClientRect(spin, &spinClient);
    ClickAt(ScreenPointOf(spin, spinClient.right / 2, 3));
    ASSERT_TRUE(PumpUntil([&] { return Text(kFormPrice) == "2320.01"; }, kDeadlineMs)) << Text(kFormPrice);
    Keep(form, "trade-order-form.png");

    // Buy: the order fills at once; today's orders, the positions and the account show it.
    HWND orders = Control(kOrdersList);
    HWND positions = Control(kPositionsList);
    ASSERT_NO_FATAL_FAILURE(ClickBuy());
    const int boughtRow = WaitForRow(orders, [](const Cells& cells) {
        return cells.size() > kOrderNumber && cells[kOrderCode] == "XAUUSD" && cells[kOrderState] == "已成交";
    });
    ASSERT_GE(boughtRow, 0) << ListText(orders);
    const std::vector<std::string> bought = remote::RowCells(orders, boughtRow);
    EXPECT_EQ("买", bought[kOrderSide]);
    EXPECT_EQ("Filled", OrderStateInSimulator(bought[kOrderNumber]));
    // The form counts lots of 100 ounces: two lots are 200 units at the host.
    EXPECT_TRUE(PumpUntil([&] { return HeldInSimulator("XAUUSD") == heldBefore + 200; }, kDeadlineMs)) << Account();
    // The positions window shows forex quantities in lots of 100 ounces.
    const double lotsHeld = (heldBefore + 200) / 100.0;
    const int positionRow = WaitForRow(positions, [&](const Cells& cells) {
        return cells.size() > kPositionQuantity && cells[kPositionCode] == "XAUUSD"
               && std::fabs(atof(cells[kPositionQuantity].c_str()) - lotsHeld) < 1e-6;
    });
    ASSERT_GE(positionRow, 0) << "expected " << lotsHeld << " lots held:\n" << ListText(positions);
    // A buy is drawn red in both lists.
    const RECT sideCell = remote::RowRect(orders, boughtRow);
    Keep(WindowOf(kOrdersList), "trade-orders.png");
    Keep(WindowOf(kPositionsList), "trade-positions.png");
    const Screenshot orderShot = Screenshot::CaptureClient(orders);
    EXPECT_GT(CountRed(orderShot, sideCell), 10u) << "no red buy in today's orders";

    // Today's fills, refreshed from the fills window: the buy's fill.
    ASSERT_NO_FATAL_FAILURE(ChooseEntry(2));
    HWND fills = Control(kFillsList);
    ASSERT_NO_FATAL_FAILURE(ClickControl(Control(kFillsRefresh)));
    const int fillRow = WaitForRow(fills, [&](const Cells& cells) {
        return cells.size() > kFillOrderNumber && cells[kFillOrderNumber] == bought[kOrderNumber];
    });
    ASSERT_GE(fillRow, 0) << ListText(fills);
    EXPECT_EQ("XAUUSD", remote::CellText(fills, fillRow, kFillCode));
    Keep(WindowOf(kFillsList), "trade-fills.png");

    // A limit far below the market rests; it is cancelled from today's orders.
    ASSERT_NO_FATAL_FAILURE(ChooseEntry(0));
    ASSERT_NO_FATAL_FAILURE(TypeInto(Control(kFormPrice), "1000.00"));
    ASSERT_NO_FATAL_FAILURE(ClickBuy());
    const int restingRow = WaitForRow(orders, [](const Cells& cells) {
        return cells.size() > kOrderNumber && cells[kOrderCode] == "XAUUSD" && cells[kOrderState] == "已提交";
    });
    ASSERT_GE(restingRow, 0) << ListText(orders);
    const std::string resting = remote::CellText(orders, restingRow, kOrderNumber);
    EXPECT_EQ("Submitted", OrderStateInSimulator(resting));
    ASSERT_NO_FATAL_FAILURE(ClickRow(orders, restingRow));
    ASSERT_NO_FATAL_FAILURE(ClickControl(Control(kOrdersCancel)));
    EXPECT_TRUE(PumpUntil([&] { return OrderStateInSimulator(resting) == "Cancelled"; }, kDeadlineMs))
        << OrderStateInSimulator(resting);
    EXPECT_GE(WaitForRow(orders, [&](const Cells& cells) {
        return cells.size() > kOrderNumber && cells[kOrderNumber] == resting && cells[kOrderState] == "已取消";
    }), 0) << ListText(orders);

    // Closing the gold position from the positions window.
    const int goldPosition = remote::FindRow(positions, kPositionCode, "XAUUSD");
    ASSERT_GE(goldPosition, 0) << ListText(positions);
    ASSERT_NO_FATAL_FAILURE(ClickRow(positions, goldPosition));
    ASSERT_NO_FATAL_FAILURE(ClickControl(Control(kPositionsClose)));
    EXPECT_TRUE(PumpUntil([&] { return HeldInSimulator("XAUUSD") == 0.0; }, kDeadlineMs)) << Account();
    EXPECT_TRUE(PumpUntil([&] { return remote::FindRow(positions, kPositionCode, "XAUUSD") < 0; }, kDeadlineMs))
        << ListText(positions);
    Keep(m_panel, "trade-panel-after-close.png");
}

TEST_F(TradingScenarioTest, PasswordQueriesConditionalListsAndFloating)
{
    ASSERT_NO_FATAL_FAILURE(LogInWithPosition());

    // Password: a wrong current password is refused here; the right one changes it at the host.
    // The new password's digits of the second attempt come from the keypad of its "软键盘".
    ASSERT_NO_FATAL_FAILURE(ChooseEntry(6));
    HWND passwordPage = WindowOf(kPasswordModify);
    ASSERT_TRUE(::IsWindowVisible(passwordPage));
    const RECT statusArea = {0, 0, 10000, 10000};
    auto typeOnKeypad = [&](const char* digits) {
        ASSERT_NO_FATAL_FAILURE(ClickControl(Control(kPasswordNewKeys)));
        HWND keypad = NULL;
        ASSERT_TRUE(PumpUntil([&] {
            keypad = remote::FindTopLevelWithChild(m_terminal.Id(), kPasswordBackspace);
            return keypad != NULL && ::IsWindowVisible(keypad);
        }, kDeadlineMs)) << "no password keypad";
        Keep(keypad, "trade-password-keypad.png");
        const std::string before = remote::WindowText(Control(kPasswordNew));
        for (const char* digit = digits; *digit != '\0'; ++digit)
        {
            HWND key = NULL;
            for (int id = kPasswordFirstKey; id < kPasswordFirstKey + 10; ++id)
                if (remote::WindowText(::GetDlgItem(keypad, id)) == std::string(1, *digit))
                    key = ::GetDlgItem(keypad, id);
            ASSERT_NE(HWND(NULL), key) << "no key " << *digit;
            ClickAt(CentreOf(key));
            const std::string wanted = before + std::string(digits, digit - digits + 1);
            ASSERT_TRUE(PumpUntil([&] { return remote::WindowText(Control(kPasswordNew)) == wanted; }, kDeadlineMs))
                << remote::WindowText(Control(kPasswordNew)) << " where " << wanted << " was wanted";
        }
    };
    struct Attempt { const char* current; COLORREF colour; bool reachesHost; const char* shot; };
    const Attempt attempts[] = {{"wrong99", kPasswordFailure, false, "trade-password-refused.png"},
                                {"a123456", kPasswordSuccess, true, "trade-password-changed.png"}};
    for (const Attempt& attempt : attempts) {
        s_sim->Control("clear requests");
        ASSERT_NO_FATAL_FAILURE(TypeInto(Control(kPasswordCurrent), attempt.current));
        if (attempt.reachesHost) {
            ASSERT_NO_FATAL_FAILURE(TypeInto(Control(kPasswordNew), "b"));
            ASSERT_NO_FATAL_FAILURE(typeOnKeypad("654321"));
        } else {
            ASSERT_NO_FATAL_FAILURE(TypeInto(Control(kPasswordNew), "b654321"));
        }
        ASSERT_NO_FATAL_FAILURE(TypeInto(Control(kPasswordAgain), "b654321"));
        // The status line is drawn in the verdict's colour.
        const size_t before = Screenshot::CaptureClient(passwordPage).CountColor(attempt.colour, &statusArea);
        ASSERT_NO_FATAL_FAILURE(ClickControl(Control(kPasswordModify)));
        Keep(passwordPage, attempt.shot, [&](const Screenshot& shot) {
            return shot.CountColor(attempt.colour, &statusArea) > before + 5;
        });
        EXPECT_GT(Screenshot::CaptureClient(passwordPage).CountColor(attempt.colour, &statusArea), before + 5)
            << attempt.current;
        const std::string requests = s_sim->Control("requests trade") + s_sim->Control("requests query");
        EXPECT_EQ(attempt.reachesHost, requests.find("editpwd@") != std::string::npos) << requests;
    }

    // Funds: queried on the query window's first page and exported as shown. The page prints
    // its figures right-aligned in a column of fixed width, so every line ends at one place: a
    // face of fixed pitch lines them up within a pixel per Chinese character (a half width
    // rounded up), where a proportional one leaves them tens of pixels apart.
    ASSERT_NO_FATAL_FAILURE(ChooseEntry(4));
    HWND fundsPage = WindowOf(kFundsDate);
    HWND fundsText = remote::FindChild(fundsPage, kQueryText);
    ASSERT_NO_FATAL_FAILURE(ClickControl(::GetDlgItem(fundsPage, kQuerySearch)));
    std::string funds;
    ASSERT_TRUE(PumpUntil([&] {
        funds = remote::WindowText(fundsText);
        return funds.find("美股T+0次数:") != std::string::npos;
    }, kDeadlineMs)) << funds;
    EXPECT_NE(std::string::npos, funds.find("总资产:")) << funds;
    std::vector<int> ends;
    Keep(WindowOf(kQueryTabs), "trade-query-funds.png", [&](const Screenshot&) {
        ends = LineEnds(Screenshot::CaptureClient(fundsText));
        return ends.size() >= 9;
    });
    ASSERT_GE(ends.size(), 9u) << "the funds page shows " << ends.size() << " lines";
    EXPECT_LE(*std::max_element(ends.begin(), ends.end()) - *std::min_element(ends.begin(), ends.end()), 6)
        << "the funds figures do not end in one column";
    const std::string fundsFile = ScratchPath("funds.txt");
    ASSERT_NO_FATAL_FAILURE(ClickControl(Control(kQueryExport)));
    ASSERT_NO_FATAL_FAILURE(AnswerSaveDialog(fundsFile));
    EXPECT_TRUE(PumpUntil([&] { return tolvan::test::ReadFileBytes(fundsFile.c_str()) == WithCrLf(funds); }, 10000))
        << tolvan::test::ReadFileBytes(fundsFile.c_str());

    // Trade history: its tab, dates typed into its pickers, a query and the export. The page
    // lists the simulator's first page of the orders of those days, newest first; "查询下一页"
    // asks for the second and lists it below, without a header of its own.
    HWND queryTabs = Control(kQueryTabs);
    ClickAt(ScreenPointOf(queryTabs, remote::Centre(remote::TabRect(queryTabs, 1)).x,
                          remote::Centre(remote::TabRect(queryTabs, 1)).y));
    HWND historyPage = WindowOf(kQueryEndDate);
    ASSERT_TRUE(PumpUntil([&] { return ::IsWindowVisible(historyPage) != FALSE; }, kDeadlineMs));
    HWND historyText = remote::FindChild(historyPage, kQueryText);
    // The simulator's history lies in the weeks before its clock (2024-06-14).
    ASSERT_NO_FATAL_FAILURE(TypeDate(::GetDlgItem(historyPage, kQueryStartDate), "2024", "05", "15"));
    ASSERT_NO_FATAL_FAILURE(TypeDate(::GetDlgItem(historyPage, kQueryEndDate), "2024", "06", "14"));
    std::vector<HistoryRow> wanted = NewestFirst(DateOrders("2024-05-15", "2024-06-14", 1));
    ASSERT_EQ(20u, wanted.size()) << "the simulator's first page is not full";
    const std::vector<HistoryRow> secondPage = NewestFirst(DateOrders("2024-05-15", "2024-06-14", 2));
    ASSERT_FALSE(secondPage.empty()) << "the simulator has no second page";
    s_sim->Control("clear requests");
    ASSERT_NO_FATAL_FAILURE(ClickControl(::GetDlgItem(historyPage, kQuerySearch)));
    std::string history;
    std::vector<HistoryRow> listed;
    EXPECT_TRUE(PumpUntil([&] {
        history = remote::WindowText(historyText);
        listed = ListedHistory(history);
        return listed == wanted;
    }, kDeadlineMs)) << "the page lists\n" << Describe(listed) << "where the simulator's first page is\n"
                     << Describe(wanted) << history;
    EXPECT_EQ(0u, history.find("合约")) << "the page does not begin with its header:\n" << history;
    // Once the page has scrolled down to its last line, the lines' beginnings, the code and the
    // side, are in view.
    EXPECT_TRUE(PumpUntil([&] { return ::SendMessageA(historyText, EM_GETFIRSTVISIBLELINE, 0, 0) > 0; }, kDeadlineMs))
        << "the page did not scroll down to its last line";
    auto firstVisibleLineX = [&] {
        const LRESULT first = ::SendMessageA(historyText, EM_GETFIRSTVISIBLELINE, 0, 0);
        const LRESULT start = ::SendMessageA(historyText, EM_LINEINDEX, first, 0);
        POINTL at = {-1, -1};
        remote::CRemoteMemory memory(historyText, sizeof(at));
        if (memory.Write(&at, sizeof(at)))
        {
            ::SendMessageA(historyText, EM_POSFROMCHAR, (WPARAM)memory.Address(), start);
            memory.Read(&at, sizeof(at));
        }
        return at.x;
    };
    EXPECT_TRUE(PumpUntil([&] { return firstVisibleLineX() >= 0; }, kDeadlineMs))
        << "the history stands scrolled to the right: its lines begin at x " << firstVisibleLineX();
    Keep(WindowOf(kQueryTabs), "trade-query-history.png");
    const std::string historyFile = ScratchPath("history.txt");
    ASSERT_NO_FATAL_FAILURE(ClickControl(Control(kQueryExport)));
    ASSERT_NO_FATAL_FAILURE(AnswerSaveDialog(historyFile));
    EXPECT_TRUE(PumpUntil([&] {
        return tolvan::test::ReadFileBytes(historyFile.c_str()) == WithCrLf(history);
    }, 10000)) << tolvan::test::ReadFileBytes(historyFile.c_str());

    ASSERT_NO_FATAL_FAILURE(ClickControl(::GetDlgItem(historyPage, kQueryNextPage)));
    wanted.insert(wanted.end(), secondPage.begin(), secondPage.end());
    EXPECT_TRUE(PumpUntil([&] {
        history = remote::WindowText(historyText);
        listed = ListedHistory(history);
        return listed == wanted;
    }, kDeadlineMs)) << "after \"查询下一页\" the page lists\n" << Describe(listed) << "where the two pages are\n"
                     << Describe(wanted) << history;
    EXPECT_EQ(0u, history.find("合约"));
    EXPECT_EQ(std::string::npos, history.find("合约", 1)) << "a second header:\n" << history;
    EXPECT_NE(std::string::npos, s_sim->Control("requests query").find("querydateorders@6#2024-05-15#2024-06-14#2#"))
        << s_sim->Control("requests query");
    Keep(WindowOf(kQueryTabs), "trade-query-history-next-page.png");

    // The conditional-order lists: built with their columns, and empty while the user has no
    // conditional orders.
    HWND waiting = Control(kWaitingList), triggered = Control(kTriggeredList);
    ASSERT_NE(HWND(NULL), waiting);
    ASSERT_NE(HWND(NULL), triggered);
    EXPECT_EQ(9, remote::ColumnCount(waiting));
    EXPECT_EQ(9, remote::ColumnCount(triggered));
    EXPECT_EQ(0, remote::RowCount(waiting));
    EXPECT_EQ(0, remote::RowCount(triggered));

    // The header's float button lifts the panel out of the main window; pressed again it docks.
    RECT container;
    ::GetClientRect(m_container, &container);
    ClickAt(ScreenPointOf(m_container, container.right + kFloatIconX, kHeaderIconY));
    ASSERT_TRUE(PumpUntil([&] {
        return ::GetAncestor(m_panel, GA_PARENT) == ::GetDesktopWindow() && ::IsWindowVisible(m_panel);
    }, kDeadlineMs))
        << "the panel did not float";
    Keep(m_panel, "trade-panel-floating.png");
    Keep(::GetDesktopWindow(), "trade-panel-floating-on-screen.png");
    ::GetClientRect(m_container, &container);
    ASSERT_TRUE(tolvan::test::SettleForeground(m_panel));
    ClickAt(ScreenPointOf(m_container, container.right + kFloatIconX, kHeaderIconY));
    ASSERT_TRUE(PumpUntil([&] {
        return ::GetAncestor(m_panel, GA_PARENT) == m_main && ::IsWindowVisible(m_panel);
    }, kDeadlineMs))
        << "the panel did not dock again";
    Keep(m_main, "trade-panel-docked-again.png");
}

}  // namespace
