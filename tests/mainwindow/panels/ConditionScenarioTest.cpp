// Tolvan.exe against the simulator, its conditional orders given as a trader gives them: real
// clicks and keys on the order form's "条件", in the conditional-order settings and on the
// lists' buttons, through the program's own loop. What each does is read from the program's
// lists and boxes and from the orders the simulator received. Screenshots go to
// <build>\test-artifacts (condition-*.png).
#include "ConditionTable.h"
#include "Md5.h"
#include "PanelScenario.h"
#include "RemoteWindows.h"
#include "TimeHelperLauncher.h"
#include "testsupport/Pump.h"
#include "testsupport/RealInput.h"
#include "testsupport/TestFiles.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using login_test::KeepPicture;
using namespace panel_test;
using tolvan::test::CentreOf;
using tolvan::test::ClickAt;
using tolvan::test::PressKey;
using tolvan::test::PumpUntil;
using tolvan::test::ScreenPointOf;

namespace {

const char kSettingsTitle[] = "条件单设置";
const char kFutures[] = "原油期货";
const char kForex[] = "外汇现货";
const int kConditionsEntry = 7;
enum {
    kByPrice = 3034, kAtOpen = 3035, kAtTime = 3036, kManual = 3037, kCount = 3018, kPrice = 3020,
    kBuy = 3042, kSell = 3043, kOpen = 3044, kTime = 3046,
};
enum {
    kTabs = 9003, kPause = 9004, kChange = 9005, kDelete = 9006, kOrderNow = 9007, kWaitingExport = 9008,
    kWaitingList = 9009, kDeleteAll = 9010, kTriggeredExport = 9011, kTriggeredList = 9012,
};
// Columns of "条件单" and of "已触发的条件单".
enum { kState = 0, kCondition = 1, kOrderPrice = 2, kQuantity = 3, kValidity = 7, kName = 8 };
enum { kFiredAt = 0, kFiredBy = 7 };

// What a conditional order is armed with in the settings.
struct Choice
{
    int trigger = kByPrice;
    const char* price = nullptr;   // the condition price typed, or null
    const char* count = nullptr;   // the count typed, or null
    bool sell = false;
    SYSTEMTIME at{};               // kAtTime: the time typed into the picker
};

class ConditionScenarioTest : public PanelScenario
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PanelScenario::SetUp());
        ASSERT_EQ("OK", s_sim->Control("set price CL 78.45").substr(0, 2));
        ASSERT_EQ("OK", s_sim->Control("set price XAUUSD 2320.00").substr(0, 2));
    }

    void LogInToConditions(const char* sector = kFutures, const char* code = "CL")
    {
        ASSERT_NO_FATAL_FAILURE(LogIn());
        ASSERT_NO_FATAL_FAILURE(CloseNotice());
        ASSERT_NO_FATAL_FAILURE(ChooseOnBoard(sector, code));
        m_lists = WindowHolding(m_container, kTabs);
        ASSERT_NE(HWND(NULL), m_lists);
        ASSERT_TRUE(tolvan::test::SettleForeground(m_main));
        ClickTreeEntry(kConditionsEntry);
        ASSERT_TRUE(PumpUntil([&] { return ::IsWindowVisible(m_lists) && ::IsWindowVisible(m_order); }, kDeadlineMs))
            << "the entry \"条件单\" did not show the lists beside the order form; " << Visibility();
        m_waiting = Control(kWaitingList);
        m_triggered = Control(kTriggeredList);
    }

    // The settings opened by "条件", the choice made with clicks and keys, "确定".
    HWND OpenSettings()
    {
        HWND dialog = NULL;
        ClickControl(Control(kFormCondition));
        PumpUntil([&] { return (dialog = m_terminal.Find(kSettingsTitle)) != NULL; }, kDeadlineMs);
        if (dialog != NULL)
            tolvan::test::SettleForeground(dialog);
        return dialog;
    }
    void Choose(HWND dialog, const Choice& choice)
    {
        for (int id : {choice.trigger, static_cast<int>(choice.sell ? kSell : kBuy), static_cast<int>(kOpen)})
            ClickAt(CentreOf(::GetDlgItem(dialog, id)));
        ASSERT_TRUE(PumpUntil([&] {
            return ::SendMessageA(::GetDlgItem(dialog, choice.trigger), BM_GETCHECK, 0, 0) == BST_CHECKED;
        }, kDeadlineMs));
        if (choice.count != nullptr)
            ASSERT_NO_FATAL_FAILURE(TypeInto(::GetDlgItem(dialog, kCount), choice.count));
        if (choice.price != nullptr)
            ASSERT_NO_FATAL_FAILURE(TypeInto(::GetDlgItem(dialog, kPrice), choice.price));
        if (choice.trigger == kAtTime)
            ASSERT_TRUE(TypeTime(::GetDlgItem(dialog, kTime), choice.at));
    }
    void Confirm(HWND dialog)
    {
        ASSERT_TRUE(tolvan::test::SettleForeground(dialog));
        ClickAt(CentreOf(::GetDlgItem(dialog, IDOK)));
        ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(dialog); }, kDeadlineMs)) << "确定 did not close the settings";
    }
    // Arms a conditional order and waits for its row in "条件单".
    void Arm(const Choice& choice, const char* listed)
    {
        const int before = remote::RowCount(m_waiting);
        const HWND dialog = OpenSettings();
        ASSERT_NE(HWND(NULL), dialog) << "no conditional-order settings";
        ASSERT_NO_FATAL_FAILURE(Choose(dialog, choice));
        ASSERT_NO_FATAL_FAILURE(Confirm(dialog));
        ASSERT_TRUE(PumpUntil([&] { return remote::RowCount(m_waiting) == before + 1; }, kDeadlineMs))
            << "nothing listed:\n" << ListText(m_waiting);
        EXPECT_EQ(listed, remote::CellText(m_waiting, before, kCondition));
        EXPECT_EQ("等待", remote::CellText(m_waiting, before, kState));
    }

    // The picker's time typed field by field, each field seen before the arrow moves on.
    ::testing::AssertionResult TypeTime(HWND picker, const SYSTEMTIME& at)
    {
        if (!tolvan::test::SettleForeground(::GetAncestor(picker, GA_ROOT)))
            return ::testing::AssertionFailure() << "the settings did not settle in front";
        RECT client = {};
        ::GetClientRect(picker, &client);
        ClickAt(ScreenPointOf(picker, 6, client.bottom / 2));
        if (!PumpUntil([&] { return FocusInside(picker); }, kDeadlineMs))
            return ::testing::AssertionFailure() << "the picker was never given the focus; "
                                                 << tolvan::test::InputState(picker);
        PressKey(VK_HOME);
        const WORD SYSTEMTIME::*parts[] = {&SYSTEMTIME::wHour, &SYSTEMTIME::wMinute, &SYSTEMTIME::wSecond};
        for (int field = 0; field < 3; ++field)
        {
            char digits[8];
            std::snprintf(digits, sizeof(digits), "%02u", at.*parts[field]);
            tolvan::test::TypeText(digits);
            if (!PumpUntil([&] { return PickerTime(picker).*parts[field] == at.*parts[field]; }, kDeadlineMs))
                return ::testing::AssertionFailure() << "field " << field << " of the picker shows "
                                                     << PickerTime(picker).*parts[field] << ", not " << digits;
            if (field < 2)
                PressKey(VK_RIGHT);
        }
        return ::testing::AssertionSuccess();
    }
    static SYSTEMTIME PickerTime(HWND picker)
    {
        SYSTEMTIME time = {};
        remote::CRemoteMemory memory(picker, sizeof(time));
        if (memory.Write(&time, sizeof(time)) && ::SendMessageA(picker, DTM_GETSYSTEMTIME, 0, (LPARAM)memory.Address()) == GDT_VALID)
            memory.Read(&time, sizeof(time));
        return time;
    }

    // The orders the simulator's trading server received for the code, in order.
    std::vector<std::string> OrdersSent(const char* code) const
    {
        const std::string requests = s_sim->Control("requests trade 200");
        const std::string wanted = std::string("neworder@") + code + "|";
        std::vector<std::string> found;
        for (size_t at = requests.find(wanted); at != std::string::npos; at = requests.find(wanted, at + 1))
            found.push_back(requests.substr(at, requests.find('"', at) - at));
        return found;
    }
    // "限价" and the price kind of `row` picked in the order form.
    void PickLimitAtKind(int row)
    {
        ASSERT_NO_FATAL_FAILURE(PickPriceType(1));
        const HWND kinds = DropPriceKinds();
        ASSERT_NE(HWND(NULL), kinds) << "the price kinds did not drop down";
        ASSERT_NO_FATAL_FAILURE(PickPriceKind(kinds, row));
        ASSERT_TRUE(PumpUntil([&] { return Text(kFormPrice) == remote::CellText(kinds, row, 0); }, kDeadlineMs)) << Text(kFormPrice);
    }
    // A command button of the lists clicked.
    void ClickListButton(int id) { ASSERT_NO_FATAL_FAILURE(ClickControl(Control(id))); }
    void ShowTab(int tab)
    {
        const HWND tabs = Control(kTabs);
        const HWND page = ::GetParent(Control(tab == 0 ? kWaitingList : kTriggeredList));
        const POINT centre = remote::Centre(remote::TabRect(tabs, tab));
        ASSERT_TRUE(tolvan::test::ClickOnce(tabs, ScreenPointOf(tabs, centre.x, centre.y), [&] {
            return ::IsWindowVisible(page) != FALSE;
        }, "a click on tab " + std::to_string(tab), kDeadlineMs));
    }
    // The row selected, by a click unless it is so already (the list takes the focus back when
    // the settings or a box close, and may select a row then).
    void SelectRow(HWND list, int row)
    {
        if (::SendMessageA(list, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED) != row)
            ASSERT_NO_FATAL_FAILURE(ClickRow(list, row));
    }

    HWND m_lists = NULL, m_waiting = NULL, m_triggered = NULL;
};

}  // namespace

// A price condition armed twice, one of them paused: two quotes at or above the price fire the
// first once, with the price its kind names; the paused one stays. "修改" opens the settings on
// an order and keeps its place; "删除" asks, then removes it; a parked order goes out by
// "立即下单"; both lists export as the other lists do; "全部删除" empties the triggered list.
TEST_F(ConditionScenarioTest, PriceAndParkedOrdersFirePauseChangeAndDelete)
{
    ASSERT_NO_FATAL_FAILURE(LogInToConditions());
    // A limit at the opposite price: the order goes out at the ask of the moment.
    ASSERT_NO_FATAL_FAILURE(PickLimitAtKind(0));
    ASSERT_EQ("OK", s_sim->Control("clear requests"));

    Choice twoInARow;
    twoInARow.price = "79.00";
    twoInARow.count = "2";
    ASSERT_NO_FATAL_FAILURE(Arm(twoInARow, "最新价连续2笔>=79.00"));
    EXPECT_EQ("对手价", remote::CellText(m_waiting, 0, kOrderPrice));
    EXPECT_EQ("买入开仓 1", remote::CellText(m_waiting, 0, kQuantity));
    EXPECT_EQ("2024-06-14", remote::CellText(m_waiting, 0, kValidity)) << "valid today by default";
    EXPECT_EQ("美原油(主力)", remote::CellText(m_waiting, 0, kName));
    Choice once;
    once.price = "79.00";
    once.count = "1";
    once.sell = true;
    ASSERT_NO_FATAL_FAILURE(Arm(once, "最新价连续1笔>=79.00"));
    Choice parked;
    parked.trigger = kManual;
    ASSERT_NO_FATAL_FAILURE(Arm(parked, "预埋，手动发出"));
    KeepPanel("condition-armed.png");

    // "暂停" on the second.
    ASSERT_NO_FATAL_FAILURE(SelectRow(m_waiting, 1));
    ASSERT_NO_FATAL_FAILURE(ClickListButton(kPause));
    ASSERT_TRUE(PumpUntil([&] { return remote::CellText(m_waiting, 1, kState) == "暂停"; }, kDeadlineMs)) << ListText(m_waiting);

    // One quote at the price is one of two; the second fires the first order, once.
    ASSERT_EQ("OK", s_sim->Control("set price CL 79.10").substr(0, 2));
    ASSERT_TRUE(PumpUntil([&] { return remote::RowCount(m_waiting) == 3; }, kDeadlineMs));
    EXPECT_TRUE(OrdersSent("CL").empty()) << "fired on the first of two quotes";
    ASSERT_EQ("OK", s_sim->Control("set price CL 79.20").substr(0, 2));
    ASSERT_TRUE(PumpUntil([&] { return OrdersSent("CL").size() == 1 && remote::RowCount(m_waiting) == 2; }, kDeadlineMs))
        << ListText(m_waiting);
    EXPECT_EQ(0u, OrdersSent("CL")[0].find("neworder@CL|79.21|1|B|L|")) << OrdersSent("CL")[0] << ": the ask of 79.20";
    ASSERT_EQ("OK", s_sim->Control("set price CL 79.30").substr(0, 2));
    ASSERT_EQ("OK", s_sim->Control("set price CL 79.40").substr(0, 2));
    ASSERT_NO_FATAL_FAILURE(ShowTab(1));
    ASSERT_TRUE(PumpUntil([&] { return remote::RowCount(m_triggered) == 1; }, kDeadlineMs)) << ListText(m_triggered);
    EXPECT_EQ("条件满足", remote::CellText(m_triggered, 0, kFiredBy));
    EXPECT_EQ("79.21", remote::CellText(m_triggered, 0, kOrderPrice));
    EXPECT_EQ(0u, remote::CellText(m_triggered, 0, kFiredAt).find("2024-06-14 ")) << "the market's day";
    EXPECT_EQ(1u, OrdersSent("CL").size()) << "fired again, or the paused one fired";
    ASSERT_NO_FATAL_FAILURE(ShowTab(0));
    EXPECT_EQ("暂停", remote::CellText(m_waiting, 0, kState));

    // "修改" on the paused one: the settings open on it; a count of 3 confirmed keeps its place,
    // waiting again.
    ASSERT_NO_FATAL_FAILURE(SelectRow(m_waiting, 0));
    ASSERT_NO_FATAL_FAILURE(ClickListButton(kChange));
    HWND dialog = NULL;
    ASSERT_TRUE(PumpUntil([&] { return (dialog = m_terminal.Find(kSettingsTitle)) != NULL; }, kDeadlineMs)) << "修改 opened nothing";
    EXPECT_EQ("79.00", remote::WindowText(::GetDlgItem(dialog, kPrice)));
    EXPECT_EQ(BST_CHECKED, ::SendMessageA(::GetDlgItem(dialog, kSell), BM_GETCHECK, 0, 0));
    ASSERT_TRUE(tolvan::test::SettleForeground(dialog));
    KeepPicture(dialog, "condition-settings.png");
    ASSERT_NO_FATAL_FAILURE(TypeInto(::GetDlgItem(dialog, kCount), "3"));
    ASSERT_NO_FATAL_FAILURE(Confirm(dialog));
    ASSERT_TRUE(PumpUntil([&] { return remote::CellText(m_waiting, 0, kCondition) == "最新价连续3笔>=79.00"; }, kDeadlineMs))
        << ListText(m_waiting);
    EXPECT_EQ("等待", remote::CellText(m_waiting, 0, kState));
    EXPECT_EQ("预埋，手动发出", remote::CellText(m_waiting, 1, kCondition));

    // "删除" asks: "否" keeps it, "是" removes it.
    for (int answer : {IDNO, IDYES})
    {
        ASSERT_NO_FATAL_FAILURE(SelectRow(m_waiting, 0));
        ASSERT_NO_FATAL_FAILURE(ClickListButton(kDelete));
        ASSERT_NO_FATAL_FAILURE(AnswerBoxSaying("确定删除选中的条件单吗？", answer));
        EXPECT_TRUE(PumpUntil([&] { return remote::RowCount(m_waiting) == (answer == IDNO ? 2 : 1); }, kDeadlineMs))
            << ListText(m_waiting);
    }

    // "立即下单" sends the parked one: a buy at the opposite price of the moment.
    ASSERT_NO_FATAL_FAILURE(SelectRow(m_waiting, 0));
    ASSERT_NO_FATAL_FAILURE(ClickListButton(kOrderNow));
    ASSERT_TRUE(PumpUntil([&] { return OrdersSent("CL").size() == 2 && remote::RowCount(m_waiting) == 0; }, kDeadlineMs))
        << ListText(m_waiting);
    EXPECT_EQ(0u, OrdersSent("CL")[1].find("neworder@CL|79.41|1|B|L|")) << OrdersSent("CL")[1];

    // The lists export as the other lists do; "全部删除" forgets what fired.
    ASSERT_NO_FATAL_FAILURE(ShowTab(1));
    ASSERT_TRUE(PumpUntil([&] { return remote::RowCount(m_triggered) == 2; }, kDeadlineMs)) << ListText(m_triggered);
    EXPECT_EQ("手动", remote::CellText(m_triggered, 1, kFiredBy));
    const std::string path = ScratchPath("triggered.txt");
    ASSERT_NO_FATAL_FAILURE(ClickListButton(kTriggeredExport));
    ASSERT_NO_FATAL_FAILURE(AnswerSaveDialog(path));
    EXPECT_TRUE(PumpUntil([&] { return tolvan::test::ReadFileBytes(path.c_str()) == ExportedText(m_triggered); }, kDeadlineMs))
        << tolvan::test::ReadFileBytes(path.c_str());
    KeepPanel("condition-triggered.png");
    ASSERT_NO_FATAL_FAILURE(ClickListButton(kDeleteAll));
    EXPECT_TRUE(PumpUntil([&] { return remote::RowCount(m_triggered) == 0; }, kDeadlineMs)) << ListText(m_triggered);
}

// "时间到达" fires when the machine's clock reaches the time typed into the picker; a time
// already past is refused in the settings with a message that says why. "交易所开盘时" fires at
// the instrument's next session open on the market's clock, the next day's here.
TEST_F(ConditionScenarioTest, TimeAndOpenOrdersFireByTheirClocks)
{
    ASSERT_NO_FATAL_FAILURE(LogInToConditions());
    ASSERT_EQ("OK", s_sim->Control("clear requests"));
    auto later = [](int seconds) {
        SYSTEMTIME now;
        ::GetLocalTime(&now);
        FILETIME file;
        ::SystemTimeToFileTime(&now, &file);
        ULONGLONG ticks = ((ULONGLONG)file.dwHighDateTime << 32) | file.dwLowDateTime;
        ticks += (ULONGLONG)(LONGLONG)seconds * 10000000LL;
        file.dwLowDateTime = (DWORD)ticks;
        file.dwHighDateTime = (DWORD)(ticks >> 32);
        SYSTEMTIME at;
        ::FileTimeToSystemTime(&file, &at);
        return at;
    };

    // A time past: refused, the settings stay for another choice.
    Choice past;
    past.trigger = kAtTime;
    past.at = later(-120);
    HWND dialog = OpenSettings();
    ASSERT_NE(HWND(NULL), dialog);
    ASSERT_NO_FATAL_FAILURE(Choose(dialog, past));
    ASSERT_TRUE(tolvan::test::SettleForeground(dialog));
    ClickAt(CentreOf(::GetDlgItem(dialog, IDOK)));
    ASSERT_NO_FATAL_FAILURE(AnswerBoxSaying("触发时间已过，请选择以后的时间！"));
    EXPECT_TRUE(::IsWindow(dialog)) << "the settings closed on a time past";

    // A time a little ahead: armed, then fired when the clock gets there.
    Choice soon;
    soon.trigger = kAtTime;
    soon.sell = true;
    soon.at = later(20);
    ASSERT_NO_FATAL_FAILURE(Choose(dialog, soon));
    ASSERT_NO_FATAL_FAILURE(Confirm(dialog));
    ASSERT_TRUE(PumpUntil([&] { return remote::RowCount(m_waiting) == 1; }, kDeadlineMs));
    char listed[64];
    std::snprintf(listed, sizeof(listed), "时间到达%04u-%02u-%02u %02u:%02u:%02u", soon.at.wYear, soon.at.wMonth, soon.at.wDay,
                  soon.at.wHour, soon.at.wMinute, soon.at.wSecond);
    EXPECT_EQ(listed, remote::CellText(m_waiting, 0, kCondition));
    EXPECT_TRUE(OrdersSent("CL").empty()) << "sent before its time";
    ASSERT_TRUE(PumpUntil([&] { return OrdersSent("CL").size() == 1; }, 90000)) << "no order at the time";
    EXPECT_EQ(0u, OrdersSent("CL")[0].find("neworder@CL|78.45|1|S|M|")) << OrdersSent("CL")[0];

    // At the open: the next session of CL opens at 06:00 of the next day.
    Choice open;
    open.trigger = kAtOpen;
    ASSERT_NO_FATAL_FAILURE(Arm(open, "交易所开盘时(2024-06-15 06:00:00)"));
    EXPECT_EQ("2024-06-15", remote::CellText(m_waiting, 0, kValidity)) << "it waits through the day it opens";
    ASSERT_TRUE(m_clock.MoveTo(*s_sim, "2024-06-15 05:59:50"));
    ASSERT_TRUE(login_test::PointClockCompanionAt(m_clock));
    ASSERT_EQ(CTimeHelperLauncher::RequestPosted, CTimeHelperLauncher(m_main).Run());
    ASSERT_TRUE(PumpUntil([&] { return OrdersSent("CL").size() == 2; }, 90000)) << "no order at the open";
    EXPECT_EQ(0u, OrdersSent("CL")[1].find("neworder@CL|78.45|1|B|M|")) << OrdersSent("CL")[1];
    ASSERT_NO_FATAL_FAILURE(ShowTab(1));
    ASSERT_TRUE(PumpUntil([&] { return remote::RowCount(m_triggered) == 2; }, kDeadlineMs)) << ListText(m_triggered);
    EXPECT_EQ("时间到达", remote::CellText(m_triggered, 0, kFiredBy));
    EXPECT_EQ("开盘", remote::CellText(m_triggered, 1, kFiredBy));
    EXPECT_EQ(0u, remote::CellText(m_triggered, 1, kFiredAt).find("2024-06-15 06:00:")) << remote::CellText(m_triggered, 1, kFiredAt);
}

// What fires and cannot go out is void with the reason, and the trader is told: a price kind
// the quote lacks (forex has no limits) is refused by the order checks, an order the server
// refuses by the server. While the trading connection is down nothing goes out; what came due
// meanwhile goes out once it is back, and the trader hears of it.
TEST_F(ConditionScenarioTest, RefusalsAndADroppedTradingConnection)
{
    ASSERT_NO_FATAL_FAILURE(LogInToConditions(kForex, "XAUUSD"));
    ASSERT_EQ("OK", s_sim->Control("clear requests"));
    const HWND board = login_test::ShownQuoteList(m_main);
    const int goldRow = remote::FindRow(board, 1, "XAUUSD");
    auto boardShows = [&](const char* price) { return remote::CellText(board, goldRow, 3) == price; };

    // "涨停价" on gold: the checks refuse it when it fires.
    ASSERT_NO_FATAL_FAILURE(PickLimitAtKind(5));
    Choice above;
    above.price = "2320.50";
    above.count = "1";
    ASSERT_NO_FATAL_FAILURE(Arm(above, "最新价连续1笔>=2320.50"));
    ASSERT_EQ("OK", s_sim->Control("set price XAUUSD 2320.60").substr(0, 2));
    ASSERT_NO_FATAL_FAILURE(AnswerBoxSaying("条件单“伦敦金 最新价连续1笔>=2320.50”已触发，但未能下单："
                                      "当前行情没有涨停价，无法按“涨停价”下单！"));
    EXPECT_EQ("失效：当前行情没有涨停价，无法按“涨停价”下单！", remote::CellText(m_waiting, 0, kState));
    EXPECT_TRUE(OrdersSent("XAUUSD").empty());

    // "对手价", refused by the server.
    ASSERT_NO_FATAL_FAILURE(PickLimitAtKind(0));
    ASSERT_EQ("OK", s_sim->Control("deny trade neworder 1").substr(0, 2));
    above.price = "2320.70";
    ASSERT_NO_FATAL_FAILURE(Arm(above, "最新价连续1笔>=2320.70"));
    ASSERT_EQ("OK", s_sim->Control("set price XAUUSD 2320.80").substr(0, 2));
    ASSERT_NO_FATAL_FAILURE(AnswerBoxSaying("委托被服务器拒绝！"));
    EXPECT_TRUE(PumpUntil([&] { return remote::CellText(m_waiting, 1, kState) == "失效：委托被服务器拒绝！"; }, kDeadlineMs))
        << ListText(m_waiting);
    EXPECT_EQ(1u, OrdersSent("XAUUSD").size());

    // The trading connection goes; the price comes due; nothing goes out until it is back.
    above.price = "2321.00";
    ASSERT_NO_FATAL_FAILURE(Arm(above, "最新价连续1笔>=2321.00"));
    ASSERT_NO_FATAL_FAILURE(TakeServerAway("trade", 1, L"交易服务器：连接成功"));
    ASSERT_EQ("OK", s_sim->Control("set price XAUUSD 2321.50").substr(0, 2));
    ASSERT_TRUE(PumpUntil([&] { return boardShows("2321.50"); }, kDeadlineMs)) << "the quote did not reach the board";
    EXPECT_EQ(1u, OrdersSent("XAUUSD").size()) << "an order went out while the trading connection was down";
    EXPECT_EQ("等待", remote::CellText(m_waiting, 2, kState));
    ASSERT_EQ("OK", s_sim->Control("refuse login off").substr(0, 2));
    ASSERT_EQ("OK", s_sim->Control("refuse trade off").substr(0, 2));
    ASSERT_NO_FATAL_FAILURE(AnswerBoxSaying("条件单“伦敦金 最新价连续1笔>=2321.00”在交易服务器断开时到期，现已下单。"));
    ASSERT_EQ(2u, OrdersSent("XAUUSD").size());
    EXPECT_EQ(0u, OrdersSent("XAUUSD")[1].find("neworder@XAUUSD|")) << OrdersSent("XAUUSD")[1];
    EXPECT_EQ(2, remote::RowCount(m_waiting)) << ListText(m_waiting);
}

// The user's conditional orders survive a restart. One that a terminal killed between firing
// and sending left fired in the table is listed as triggered and never sent; a parked one armed
// before the restart is still there and goes out by "立即下单".
TEST_F(ConditionScenarioTest, ConditionalOrdersSurviveARestartAndAFiredOneIsNeverSentAgain)
{
    {
        CConditionTable table(m_userFolder, Md5Hex("80001"));
        ConditionalOrder fired;
        fired.id = "20240614100000-1";
        fired.code = "CL";
        fired.name = "美原油(主力)";
        fired.count = 1;
        fired.triggerPrice = "78.00";
        fired.priceType = "市价";
        fired.price = "78.45";
        fired.quantity = "1";
        fired.validUntil = "20240614";
        fired.createdAt = "2024-06-14 10:00:00";
        fired.state = ConditionalOrder::FIRED;
        fired.firedAt = "2024-06-14 10:05:00";
        ASSERT_TRUE(table.Save(fired));
    }
    ASSERT_NO_FATAL_FAILURE(LogInToConditions());
    ASSERT_EQ("OK", s_sim->Control("clear requests"));
    ASSERT_NO_FATAL_FAILURE(ShowTab(1));
    ASSERT_TRUE(PumpUntil([&] { return remote::RowCount(m_triggered) == 1; }, kDeadlineMs)) << ListText(m_triggered);
    EXPECT_EQ("2024-06-14 10:05:00", remote::CellText(m_triggered, 0, kFiredAt));
    ASSERT_NO_FATAL_FAILURE(ShowTab(0));
    EXPECT_EQ(0, remote::RowCount(m_waiting));
    Choice parked;
    parked.trigger = kManual;
    ASSERT_NO_FATAL_FAILURE(Arm(parked, "预埋，手动发出"));
    // Quotes that meet the fired order's condition send nothing.
    const HWND board = login_test::ShownQuoteList(m_main);
    ASSERT_EQ("OK", s_sim->Control("set price CL 79.00").substr(0, 2));
    ASSERT_NE(HWND(NULL), board);

    // Ended and started again: both are there.
    ASSERT_TRUE(m_terminal.Stop()) << "Tolvan did not end when asked to close";
    ASSERT_NO_FATAL_FAILURE(LogInToConditions());
    ASSERT_TRUE(PumpUntil([&] { return remote::RowCount(m_waiting) == 1; }, kDeadlineMs)) << ListText(m_waiting);
    EXPECT_EQ("预埋，手动发出", remote::CellText(m_waiting, 0, kCondition));
    ASSERT_EQ("OK", s_sim->Control("set price CL 79.10").substr(0, 2));
    ASSERT_NO_FATAL_FAILURE(SelectRow(m_waiting, 0));
    ASSERT_NO_FATAL_FAILURE(ClickListButton(kOrderNow));
    ASSERT_TRUE(PumpUntil([&] { return OrdersSent("CL").size() == 1 && remote::RowCount(m_waiting) == 0; }, kDeadlineMs))
        << ListText(m_waiting);
    EXPECT_EQ(0u, OrdersSent("CL")[0].find("neworder@CL|79.10|1|B|M|")) << OrdersSent("CL")[0];
    ASSERT_NO_FATAL_FAILURE(ShowTab(1));
    EXPECT_TRUE(PumpUntil([&] { return remote::RowCount(m_triggered) == 2; }, kDeadlineMs)) << ListText(m_triggered);
}
