// The fixture of the scenarios where Tolvan.exe, worked with real input, meets the simulator's
// answers and faults on its order and query connections: log in, the trade panel's lists and
// controls, the boxes, the risk settings window and the program's test hook.
#pragma once
#include "DeskResource.h"
#include "RemoteWindows.h"
#include "TerminalProbe.h"
#include "TerminalUnderTest.h"
#include "testsupport/MarketClock.h"
#include "testsupport/Pump.h"
#include "testsupport/RealInput.h"
#include "testsupport/Screenshot.h"
#include "testsupport/SimulatorSuite.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace reply_scenario {

using login_test::BinFolder;
using login_test::ControlText;
using login_test::Descendant;
using login_test::ProbeState;
using login_test::RootFolder;
using tolvan::test::CentreOf;
using tolvan::test::ClickAt;
using tolvan::test::InputState;
using tolvan::test::PumpUntil;
using tolvan::test::ScreenPointOf;
using tolvan::test::Screenshot;
using tolvan::test::SimulatorSuite;

inline const DWORD kDeadlineMs = 60000;
inline const char kBoxTitle[] = "Tolvan证券";
inline const char kNoticeTitle[] = "公告";
inline const char kDetailTitle[] = "订单明细";
inline const char kRiskTitle[] = "风险设置";

enum {
    kSectorTabs = 1000, kNoticeClose = 1066, kRiskEdit = 1037,
    kFormContract = 3007, kFormBuy = 3028,
    kPositionsClose = 4001, kPositionsQuery = 4007, kPositionsList = 4008,
    kOrdersCancel = 6001, kOrdersCancelAll = 6002, kOrdersAll = 6004, kOrdersList = 6006,
    kFillsList = 8001, kFillsRefresh = 8006,
    kQuerySearch = 10005,
};
// Columns of today's orders, of today's fills and of the positions.
enum { kOrderTime = 0, kOrderCode = 2, kOrderState = 8, kOrderNumber = 11 };
enum { kFillOrderNumber = 6 };
enum { kPositionName = 0, kPositionCode = 1, kPositionQuantity = 3 };
// The caption button "风险设置": from the window's left edge, on the caption's middle line.
inline const int kRiskX = 208, kCaptionButtonY = 20;
// The code column of the quote list.
inline const int kQuoteCode = 1;

inline std::string JsonText(const std::string& json, const std::string& key)
{
    const std::string field = "\"" + key + "\": \"";
    const size_t at = json.find(field);
    if (at == std::string::npos)
        return std::string();
    const size_t from = at + field.size();
    return json.substr(from, json.find('"', from) - from);
}

// The date of a time written "YYYYMMDD HH:MM:SS" or "YYYY-MM-DD HH:MM:SS", as "YYYYMMDD".
inline std::string DateDigits(const std::string& time)
{
    std::string digits;
    for (char c : time)
        if (c >= '0' && c <= '9')
            digits += c;
    return digits.substr(0, 8);
}

inline size_t Count(const std::string& text, const std::string& needle)
{
    size_t count = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++count;
    return count;
}

inline std::string Joined(const std::vector<std::string>& cells)
{
    std::string text;
    for (const std::string& cell : cells)
        text += cell + "|";
    return text;
}

struct CountedBoxes { DWORD process; HWND main; size_t count; };

// Counts the terminal's visible message boxes other than its main window.
inline BOOL CALLBACK CountBox(HWND window, LPARAM lParam)
{
    CountedBoxes& c = *reinterpret_cast<CountedBoxes*>(lParam);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    char title[64] = "";
    ::GetWindowTextA(window, title, sizeof(title));
    if (process == c.process && window != c.main && ::IsWindowVisible(window) && std::string(title) == kBoxTitle)
        ++c.count;
    return TRUE;
}

class ReplyScenario : public SimulatorSuite
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ResetSimulator("trade"));
        ::CreateDirectoryA(RootFolder() + "test-artifacts", NULL);
        ASSERT_TRUE(m_clock.Set(*s_sim, Moment()));
        m_clockSetAt = ::GetTickCount64();
        ASSERT_TRUE(login_test::WriteInstallation(*s_sim, m_clock));
        ShowOrderDetail(false);
    }

    void TearDown() override
    {
        EXPECT_TRUE(m_terminal.Stop()) << "Tolvan did not end when asked to close";
        SimulatorSuite::TearDown();
    }

    virtual const tolvan::test::MarketMoment& Moment() const { return tolvan::test::MorningSession(); }

    static void ShowOrderDetail(bool show)
    {
        ::WritePrivateProfileStringA("Settings", "ShowOrderDetail", show ? "1" : "0", BinFolder() + "Config.ini");
    }

    void Sim(const std::string& command)
    {
        ASSERT_EQ("OK", s_sim->Control(command).substr(0, 2)) << command;
    }

    // Logs in as the user, closes the notice as the user does and waits for the query login's
    // initial load.
    void LogIn(const char* user = "80001", const char* password = "a123456")
    {
        ASSERT_TRUE(m_terminal.Start());
        m_main = m_terminal.LogIn(user, password, login_test::kStartUpDeadlineMs, [](HWND main) {
            return ::IsZoomed(main) && login_test::DockedTradePanel(main) != NULL && login_test::ShownQuoteList(main) != NULL;
        });
        if (m_main == NULL)
            login_test::KeepPicture(::GetDesktopWindow(), "reply-no-main-window.png");
        ASSERT_NE(HWND(NULL), m_main) << "no main window with its trade panel; on show: " << m_terminal.WindowsOnShow();
        m_probe.Attach(m_main);
        m_panel = login_test::DockedTradePanel(m_main);
        m_positions = Descendant(m_panel, kPositionsList);
        m_orders = Descendant(m_panel, kOrdersList);
        ASSERT_NE(HWND(NULL), m_positions);
        ASSERT_NE(HWND(NULL), m_orders);
        HWND notice = NULL;
        ASSERT_TRUE(PumpUntil([&] { return (notice = m_terminal.Find(kNoticeTitle)) != NULL; }, kDeadlineMs)) << "no notice";
        ASSERT_NO_FATAL_FAILURE(Click(::GetDlgItem(notice, kNoticeClose)));
        ASSERT_TRUE(PumpUntil([&] { return m_terminal.Find(kNoticeTitle) == NULL; }, kDeadlineMs));
        ProbeState state;
        ASSERT_TRUE(m_probe.WaitState([](const ProbeState& s) {
            return s["trade"] == "1" && s["query"] == "1" && s["pending"] == "0" && s["funds"].size() > 7;
        }, &state)) << "trade " << state["trade"] << ", query " << state["query"] << ", pending " << state["pending"];
    }

    // A click on the control as the user gives it, once the control is there to be clicked.
    void Click(HWND control)
    {
        ASSERT_NE(HWND(NULL), control);
        const HWND topLevel = ::GetAncestor(control, GA_ROOT);
        ASSERT_TRUE(tolvan::test::BringToForeground(topLevel)) << InputState(topLevel);
        const POINT centre = CentreOf(control);
        ASSERT_TRUE(PumpUntil([&] {
            return ::WindowFromPoint(centre) == control && ::IsWindowEnabled(control) && ::IsWindowVisible(control);
        }, kDeadlineMs)) << "nothing to click under the pointer; " << InputState(topLevel);
        ClickAt(centre);
    }

    HWND Control(int id) const { return Descendant(m_panel, id, true); }

    // Presses the panel's page key once (the program's filter takes it wherever the focus is in
    // its window) and waits for the page with the control.
    void ShowPageByKey(WORD key, int id)
    {
        if (Control(id) != NULL)
            return;
        ASSERT_TRUE(tolvan::test::PressOnce(m_main, key, [&] { return Control(id) != NULL; }, "the page key",
                                            kDeadlineMs));
    }

    // Clicks the row once.
    void ClickRow(HWND list, int row)
    {
        ASSERT_GE(row, 0);
        const auto selected = [&] { return ::SendMessageA(list, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED) == row; };
        ASSERT_FALSE(selected()) << "row " << row << " was selected before the click";
        const RECT rect = remote::RowRect(list, row);
        ASSERT_NO_FATAL_FAILURE(BringMainForward());
        ASSERT_TRUE(tolvan::test::ClickOnce(list, ScreenPointOf(list, 60, (rect.top + rect.bottom) / 2), selected,
                                            "a click on row " + std::to_string(row), kDeadlineMs));
    }

    void BringMainForward()
    {
        ASSERT_TRUE(tolvan::test::BringToForeground(m_main)) << InputState(m_main);
    }

    // Chooses the instrument on the quote board, as the user does, for the order form.
    void ChooseOnBoard(const char* sector, const char* code)
    {
        const HWND tabs = ::GetDlgItem(m_main, kSectorTabs);
        ASSERT_NO_FATAL_FAILURE(BringMainForward());
        ASSERT_TRUE(remote::ShowTab(tabs, sector, kDeadlineMs));
        HWND list = NULL;
        int row = -1;
        ASSERT_TRUE(PumpUntil([&] {
            list = login_test::ShownQuoteList(m_main);
            row = list != NULL ? remote::FindRow(list, kQuoteCode, code) : -1;
            return row >= 0;
        }, kDeadlineMs)) << "the page does not list " << code;
        if (::SendMessageA(list, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED) != row)
            ASSERT_NO_FATAL_FAILURE(ClickRow(list, row));
        const HWND contract = Control(kFormContract);
        ASSERT_TRUE(PumpUntil([&] { return !ControlText(::GetParent(contract), kFormContract).empty(); }, kDeadlineMs))
            << "the order form did not take " << code;
    }

    // The program's box in front of the main window; null when none.
    HWND Box() const { return m_terminal.Find(kBoxTitle, m_main); }

    // How many of the program's boxes stand now.
    size_t BoxCount() const
    {
        CountedBoxes counted{m_terminal.Id(), m_main, 0};
        ::EnumWindows(CountBox, reinterpret_cast<LPARAM>(&counted));
        return counted.count;
    }

    HWND WaitBox(const char* text)
    {
        HWND box = NULL;
        EXPECT_TRUE(PumpUntil([&] { return (box = Box()) != NULL; }, kDeadlineMs)) << "no box saying " << text;
        if (box != NULL)
            EXPECT_EQ(text, ControlText(box, 0xFFFF));
        return box;
    }

    // Closes the box with its OK, as the user does.
    void CloseBox(HWND box)
    {
        ASSERT_NE(HWND(NULL), box);
        const HWND ok = ::GetDlgItem(box, IDOK);
        ASSERT_TRUE(tolvan::test::BringToForeground(box)) << InputState(box);
        ASSERT_TRUE(tolvan::test::ClickOnce(ok, CentreOf(ok), [&] { return !::IsWindow(box); }, "a click on the box's OK",
                                            kDeadlineMs));
    }

    std::vector<std::string> OrderRow(const std::string& orderNo) const
    {
        const int row = remote::FindRow(m_orders, kOrderNumber, orderNo);
        return row < 0 ? std::vector<std::string>() : remote::RowCells(m_orders, row);
    }
    std::string OrderState(const std::string& orderNo) const
    {
        const std::vector<std::string> row = OrderRow(orderNo);
        return row.size() > kOrderState ? row[kOrderState] : std::string();
    }
    std::vector<std::string> PositionRow(const char* code) const
    {
        const int row = remote::FindRow(m_positions, kPositionCode, code);
        return row < 0 ? std::vector<std::string>() : remote::RowCells(m_positions, row);
    }
    bool PositionClosing(const char* code) const
    {
        const std::vector<std::string> row = PositionRow(code);
        return !row.empty() && row[kPositionName].find("(平仓中)") != std::string::npos;
    }

    // A resting limit buy of the account, placed as another terminal of it would; its number
    // once the panel's orders list shows it open.
    std::string RestingOrder(const std::string& order = "XAUUSD B 100 1000.00 L")
    {
        const std::string answer = s_sim->Control("order 80001 " + order);
        const std::string orderNo = JsonText(answer, "oid");
        EXPECT_FALSE(orderNo.empty()) << answer;
        EXPECT_TRUE(PumpUntil([&] { return OrderState(orderNo) == "已提交"; }, kDeadlineMs))
            << "the resting order " << orderNo << " is not listed open";
        return orderNo;
    }

    size_t OrdersAtSimulator(const char* kind, const char* code)
    {
        // Each request is a JSON text of its own: "preneworder@" is no order.
        return Count(s_sim->Control(std::string("requests ") + kind + " 200"), std::string("\"neworder@") + code + "|");
    }

    // The line typed into the risk settings window opened from its caption button, and "确定";
    // its text as typed.
    // belowAssets: the account is already below the line, so the monitor may be past its
    // first state by the time the line is read back.
    std::string SetRiskLine(double value, bool belowAssets = false)
    {
        RECT window = {};
        ::GetWindowRect(m_main, &window);
        EXPECT_NO_FATAL_FAILURE(BringMainForward());
        ClickAt(POINT{window.left + kRiskX, window.top + kCaptionButtonY});
        HWND risk = NULL;
        EXPECT_TRUE(PumpUntil([&] { return (risk = m_terminal.Find(kRiskTitle)) != NULL && ::IsWindowVisible(risk); },
                              kDeadlineMs)) << "no risk settings";
        if (risk == NULL)
            return std::string();
        const HWND edit = ::GetDlgItem(risk, kRiskEdit);
        EXPECT_TRUE(PumpUntil([&] { return ::IsWindowEnabled(edit) != FALSE; }, kDeadlineMs)) << "the edit waits for the assets";
        EXPECT_NO_FATAL_FAILURE(Click(edit));
        tolvan::test::PressKey(VK_END);
        for (int i = 0; i < 16; ++i)
            tolvan::test::PressKey(VK_BACK);
        char line[32];
        sprintf(line, "%.2f", value);
        tolvan::test::TypeText(line);
        EXPECT_TRUE(PumpUntil([&] { return ControlText(risk, kRiskEdit) == line; }, kDeadlineMs)) << ControlText(risk, kRiskEdit);
        EXPECT_NO_FATAL_FAILURE(Click(::GetDlgItem(risk, IDOK)));
        ProbeState state;
        const auto taken = [&](const ProbeState& s) {
            const std::string risk = s["risk"];
            return risk == std::string("1 0 ") + line
                   || (belowAssets && risk.size() > 4 && risk.compare(0, 2, "1 ") == 0 && risk.substr(4) == line);
        };
        if (!m_probe.WaitState(taken, &state))
        {
            ADD_FAILURE() << "the monitor did not take the line: " << state["risk"];
            return std::string();
        }
        return line;
    }

    // The monitor's ticks judged so far, and whether it holds a total.
    static unsigned TicksJudged(const ProbeState& state)
    {
        const std::string judged = state["risk-judged"];
        return judged.size() > 2 ? static_cast<unsigned>(std::strtoul(judged.c_str() + 2, nullptr, 10)) : 0;
    }
    static bool HoldsTotal(const ProbeState& state) { return state["risk-judged"].compare(0, 2, "1 ") == 0; }

    // The first row of today's orders of the code in this state that the server has numbered
    // and that is none of `except`; empty when there is none.
    std::string NumberedOrder(const char* code, const char* state, const std::string& except) const
    {
        for (int row = 0; row < remote::RowCount(m_orders); ++row)
        {
            const std::vector<std::string> cells = remote::RowCells(m_orders, row);
            if (cells.size() > kOrderNumber && cells[kOrderCode] == code && cells[kOrderState] == state
                && cells[kOrderNumber] != "---" && cells[kOrderNumber] != except)
                return cells[kOrderNumber];
        }
        return std::string();
    }

    // "平仓" pressed again on the position, then "持仓": once the refresh has come, the click
    // before it was handled, and the simulator got no further close.
    void ExpectCloseAgainSendsNothing(const char* code)
    {
        // The row may still be selected from the first close: a list update keeps the selection.
        const int row = remote::FindRow(m_positions, kPositionCode, code);
        if (::SendMessageA(m_positions, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED) != row)
            ASSERT_NO_FATAL_FAILURE(ClickRow(m_positions, row));
        ASSERT_NO_FATAL_FAILURE(Click(Control(kPositionsClose)));
        ASSERT_NO_FATAL_FAILURE(Sim("clear requests"));
        ASSERT_NO_FATAL_FAILURE(Click(Control(kPositionsQuery)));
        ASSERT_TRUE(PumpUntil([&] {
            return s_sim->Control("requests query 5").find("queryposition@") != std::string::npos
                   && m_probe.State()["pending"] == "0" && !PositionRow(code).empty();
        }, kDeadlineMs)) << "no positions after \"持仓\"";
        EXPECT_EQ(0u, OrdersAtSimulator("trade", code)) << "the resting close was sent again";
    }

    void Keep(HWND window, const char* name, const std::function<bool(const Screenshot&)>& painted = nullptr)
    {
        EXPECT_FALSE(login_test::KeepPicture(window, name, painted).IsEmpty()) << name;
    }

    login_test::CTerminalProbe m_probe{RootFolder() + "test-artifacts\\reply-state.txt"};
    login_test::CTerminal m_terminal;
    tolvan::test::MarketClock m_clock;
    ULONGLONG m_clockSetAt = 0;
    HWND m_main = NULL, m_panel = NULL, m_positions = NULL, m_orders = NULL;
};

}  // namespace reply_scenario
