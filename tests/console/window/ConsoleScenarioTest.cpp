// Tolvan.exe against the simulator, driven with real input: the administrator logs in through
// the real login window, opens the order-supplement console with the caption button, lists the
// client accounts of the proxy query server and switches following on. A client's fill placed
// at the simulator reaches the console as an order event, is listed, and the strategy of that
// account sends the follow order on the administrator's own connection, where the simulator
// fills it. The strategy and its assignment are stored in the user's tables before the start,
// as the strategy editor would have left them. Screenshot console-scenario.png in
// <build>\test-artifacts. The client list's columns widen as the user drags their dividers.
// The risk monitor's stop lets no follow order out that was on its way.
#include "AccountRows.h"
#include "ConsoleInput.h"
#include "ConsoleTerminalTest.h"
#include "ConsoleDialogsResource.h"
#include "ConsoleWindowResource.h"
#include "DBOrder.h"
#include "DeskResource.h"
#include "DBStrategy.h"
#include "DBUser.h"
#include "Md5.h"
#include "RemoteWindows.h"
#include "TerminalProbe.h"
#include "TerminalUnderTest.h"
#include "testsupport/Pump.h"
#include "testsupport/RealInput.h"
#include "testsupport/Screenshot.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

using login_test::Cells;
using login_test::ProbeState;
using login_test::RootFolder;
using console_test::ClickControl;
using console_test::ClickAndWait;
using tolvan::test::BringToForeground;
using tolvan::test::CentreOf;
using tolvan::test::ClickAt;
using tolvan::test::PumpUntil;
using tolvan::test::ScreenPointOf;

namespace {

// How long a follow-order worker waits for its cancel's answer before it gives the order up.
const DWORD kWorkerCancelWaitMs = 30000;

class ConsoleScenarioTest : public ConsoleTerminalTest
{
protected:
    ConsoleScenarioTest() : ConsoleTerminalTest("console-state.txt") {}

    // Strategy 1 follows crude-oil fills on the same side at market; 80002 follows it.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ConsoleTerminalTest::SetUp());
        StrategyInfo strategy = Strategy(1, "原油同向");
        strategy.vecStrategy = {Leg("外汇现货", 0), Leg("原油期货", 1)};
        ASSERT_NO_FATAL_FAILURE(StoreTables({strategy}, {Assignment("80002", "李娜", "1", "原油同向")}));
    }

    // The two days' picker of the history-order window on the day of the market clock, then
    // "查询" until the hook's state holds `listed`.
    void QueryHistory(HWND history, const std::function<bool(const ProbeState&)>& listed)
    {
        const CTime day(2024, 6, 14, 0, 0, 0);  // the morning session's day
        ASSERT_TRUE(console_test::TypeDate(::GetDlgItem(history, IDC_SEARCH_START_DATE), day));
        ASSERT_TRUE(console_test::TypeDate(::GetDlgItem(history, IDC_SEARCH_END_DATE), day));
        // A query may wait for a table another program holds.
        ASSERT_TRUE(BringToForeground(history));
        const HWND query = ::GetDlgItem(history, IDC_SEARCH_QUERY);
        ASSERT_TRUE(ClickAndWait(query, CentreOf(query), StateHolds(listed), kToggleAnswerMs))
            << m_probe.State().All("console-history").size();
    }

    // The first order row of the console whose cells satisfy `match`; empty when none.
    static std::vector<std::string> OrderRow(const ProbeState& state,
                                             const std::function<bool(const std::vector<std::string>&)>& match)
    {
        for (const std::string& row : state.All("console-order")) {
            const std::vector<std::string> cells = Cells(row);
            if (cells.size() == 14 && match(cells))
                return cells;
        }
        return {};
    }

    // The administrator's orders at the simulator, each as its JSON object, in the order the
    // simulator took them; `from` skips the first ones.
    std::vector<std::string> AdminOrders(size_t from = 0)
    {
        const std::string orders = Orders(kAdmin);
        std::vector<std::string> objects;
        for (size_t at = orders.find('{'); at != std::string::npos; at = orders.find('{', at + 1))
            objects.push_back(orders.substr(at, orders.find('}', at) - at + 1));
        objects.erase(objects.begin(), objects.begin() + (std::min)(from, objects.size()));
        return objects;
    }

    // How many of the administrator's crude-oil orders hold every one of `texts`.
    size_t CrudeOrdersHolding(std::initializer_list<const char*> texts)
    {
        size_t count = 0;
        for (const std::string& order : AdminOrders()) {
            bool holds = order.find("\"code\": \"CL\"") != std::string::npos;
            for (const char* text : texts)
                holds = holds && order.find(text) != std::string::npos;
            count += holds ? 1 : 0;
        }
        return count;
    }

    // The administrator's filled crude-oil orders at the simulator.
    size_t FilledFollowOrders() { return CrudeOrdersHolding({"\"Filled\""}); }

    // The administrator's crude-oil limit orders still open at the simulator.
    size_t OpenLimitFollowOrders() { return CrudeOrdersHolding({"\"kind\": \"L\"", "\"Submitted\""}); }

    // "开始运行", as the user clicks it.
    void StartRunning(HWND console)
    {
        ASSERT_TRUE(ClickControl(console, IDC_ADMIN_START_STOP,
                                 StateHolds([](const ProbeState& s) { return s["console-running"] == "1"; })));
    }

    // A client buys 1 CL at market from its own terminal.
    void ClientBuysCrude(const char* account)
    {
        ASSERT_EQ("OK", s_sim->Control(std::string("order ") + account + " CL B 1").substr(0, 2));
    }

    // The administrator's order connection dropped, and every login refused (a fall-back login
    // through the login server included) until the test allows them again.
    void CutOrderConnection()
    {
        ASSERT_EQ("OK", s_sim->Control("refuse all on").substr(0, 2));
        ASSERT_EQ("OK", s_sim->Control("drop proxytrade").substr(0, 2));
        ASSERT_TRUE(m_probe.WaitState([](const ProbeState& s) { return s["trade"] != "1"; }));
    }

    // 刘洋 follows crude oil at a limit 1000 steps under the fill, replaced at market once the
    // price is more than 1005 steps above that limit (5 above the fill); CL stands at 78.00 and
    // the administrator holds 100 gold. Then the terminal starts.
    void StartWithALimitFollowerAndGoldHeld()
    {
        StrategyInfo limit = Strategy(2, "限价追单");
        limit.vecStrategy = {Leg("原油期货", 1)};
        limit.vecStrategy[0].strPriceType = "限价";
        limit.vecStrategy[0].strSlipPoint = "1000";
        limit.vecStrategy[0].strPoint = "1005";
        ASSERT_NO_FATAL_FAILURE(StoreTables({limit}, {Assignment("80004", "刘洋", "2", "限价追单")}));
        ASSERT_EQ("OK", s_sim->Control("set price CL 78.00").substr(0, 2));
        ASSERT_EQ("OK", s_sim->Control("hold 90001 XAUUSD 100 2318.40").substr(0, 2));
        ASSERT_NO_FATAL_FAILURE(StartTerminal());
    }

    // The console opened and following, and 刘洋's fill (of 1 CL at 78.00) followed by a limit
    // buy at 68.00 that rests.
    void FollowALimitOrder(HWND& console)
    {
        console = OpenConsole();
        ASSERT_NE(HWND(NULL), console);
        ASSERT_NO_FATAL_FAILURE(ListClients(console, 4));
        ASSERT_NO_FATAL_FAILURE(StartRunning(console));
        ASSERT_NO_FATAL_FAILURE(ClientBuysCrude("80004"));
        ASSERT_TRUE(PumpUntil([&] { return OpenLimitFollowOrders() == 1; }, kDeadlineMs)) << Orders(kAdmin);
    }

    // A click on the control as the administrator gives it, once: its window in front and the
    // control itself under the pointer first.
    void ClickOnce(HWND control)
    {
        ASSERT_NE(HWND(NULL), control);
        ASSERT_TRUE(BringToForeground(::GetAncestor(control, GA_ROOT)));
        const POINT centre = CentreOf(control);
        ASSERT_TRUE(PumpUntil([&] {
            return ::WindowFromPoint(centre) == control && ::IsWindowEnabled(control) && ::IsWindowVisible(control);
        }, kDeadlineMs)) << "nothing to click under the pointer; " << tolvan::test::InputState(control);
        ClickAt(centre);
    }

    // The administrator's own requests of a kind at the simulator that hold `text`.
    size_t RequestsHolding(const char* kind, const std::string& text)
    {
        const std::string requests = s_sim->Control(std::string("requests ") + kind + " 200");
        size_t count = 0;
        for (size_t at = requests.find(text); at != std::string::npos; at = requests.find(text, at + 1))
            ++count;
        return count;
    }

    // The server's event of a listed fill (its cells as the console lists them) once more.
    void SendFillAgain(const std::vector<std::string>& fill)
    {
        const std::string event = "OrderInfo@cid:" + fill[13] + "#fnum:1#mg:#oid:" + fill[12]
                                  + "#ps:#st:Filled#ty:MKT#an:BUY#ot:" + fill[0] + "#cn:CL#qy:1#op:#clientname:"
                                  + fill[1] + "#@";
        ASSERT_EQ("OK", s_sim->Control("send trade " + event).substr(0, 2));
    }
};

std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

std::string ReadText(const CString& path)
{
    std::string text;
    if (FILE* file = fopen(path, "rb")) {
        char buffer[4096];
        for (size_t read; (read = fread(buffer, 1, sizeof(buffer), file)) > 0;)
            text.append(buffer, read);
        fclose(file);
    }
    return text;
}

TEST_F(ConsoleScenarioTest, AClientFillIsListedAndFollowedOnTheAdministratorsConnection)
{
    ASSERT_NO_FATAL_FAILURE(StartTerminal());
    ProbeState state = m_probe.State();
    EXPECT_EQ("0", state["console"]) << "the console is made on first use";

    // The caption button "补单" opens the console.
    HWND console = OpenConsole();
    ASSERT_NE(HWND(NULL), console);

    ASSERT_NO_FATAL_FAILURE(ListClients(console, 4));
    state = m_probe.State();
    const std::vector<std::string> clients = state.All("console-client");
    EXPECT_EQ("80001|张伟|无策略", clients[0]);
    EXPECT_EQ("80002|李娜|原油同向", clients[1]);
    EXPECT_EQ("80003|王芳|无策略", clients[2]);
    EXPECT_EQ("80004|刘洋|无策略", clients[3]);

    ASSERT_NO_FATAL_FAILURE(StartRunning(console));

    // 李娜 buys 1 CL at market from her own terminal; 王芳 (no strategy) buys too.
    ASSERT_NO_FATAL_FAILURE(ClientBuysCrude("80002"));
    ASSERT_NO_FATAL_FAILURE(ClientBuysCrude("80003"));
    ASSERT_TRUE(m_probe.WaitState([](const ProbeState& s) {
        const std::vector<std::string> orders = s.All("console-order");
        return orders.size() == 1 && Cells(orders[0]).size() == 14 && Cells(orders[0])[9] == "已成交";
    }, &state)) << (state.All("console-order").empty() ? std::string("no orders") : state.All("console-order")[0]);
    const std::vector<std::string> fill = Cells(state.All("console-order")[0]);
    EXPECT_EQ("80002", fill[1]);
    EXPECT_EQ("李娜", fill[2]);
    EXPECT_EQ("CL", fill[3]);
    EXPECT_EQ("买", fill[5]);
    EXPECT_EQ("1", fill[8]);
    EXPECT_EQ("1", state["console-workers"]);

    // The follow order: 1 CL bought at market on the administrator's account, and filled.
    ASSERT_TRUE(PumpUntil([&] {
        const std::string orders = Orders(kAdmin);
        return orders.find("\"code\": \"CL\"") != std::string::npos && orders.find("\"Filled\"") != std::string::npos;
    }, kDeadlineMs)) << Orders(kAdmin);
    const std::string followed = Orders(kAdmin);
    EXPECT_NE(std::string::npos, followed.find("\"kind\": \"M\"")) << followed;
    EXPECT_NE(std::string::npos, followed.find("\"side\": \"B\"")) << followed;

    // The picture is taken from the screen: the console comes first.
    ASSERT_TRUE(BringToForeground(console));
    tolvan::test::Screenshot shot;
    EXPECT_TRUE(PumpUntil([&] {
        shot = tolvan::test::Screenshot::CaptureClient(console);
        // The white lists of the console (the quote board behind it is black).
        return !shot.IsEmpty() && shot.CountColor(RGB(255, 255, 255)) > 50000;
    }, 10000)) << "the console is not on screen";
    EXPECT_TRUE(shot.SavePng(std::string(RootFolder() + "test-artifacts\\console-scenario.png")));

    // The risk monitor's stop is the console's own: closing the console only hides it.
    ASSERT_TRUE(ClickAndWait(console, console_test::CloseBoxOf(console),
                           StateHolds([](const ProbeState& s) { return s["console-visible"] == "0"; })));
    EXPECT_EQ("1", m_probe.State()["console"]);

    // 王芳's fill, which has no strategy, was not followed: one follow order in all.
    const std::string all = Orders(kAdmin);
    size_t followOrders = 0;
    for (size_t at = all.find("\"code\": \"CL\""); at != std::string::npos; at = all.find("\"code\": \"CL\"", at + 1))
        ++followOrders;
    EXPECT_EQ(1u, followOrders) << all;
}

// The console's data through two runs of the terminal, driven by the user's clicks: names
// from the server that hold GBK lead bytes and quotes are stored as they came; a strategy deleted
// and another added in the editor takes no account along; a fill followed in the first run is
// not followed again when its event comes again in the second; a follow order that cannot go
// out is shown as failed; a limit follow order still open when the terminal ends is logged and
// stored; both follow orders are in the history-order window after the restart. Screenshots
// console-restart.png and history-restart.png in <build>\test-artifacts.
TEST_F(ConsoleScenarioTest, ConsoleDataSurvivesRestartsAndFollowsEachFillOnce)
{
    // Both clocks run from the morning session, far from the session's end (near it the limit
    // follow order would be cancelled and replaced); the history window is given that day.
    // Strategy 0 follows crude oil at market (李娜), strategy 1 is to be deleted (王芳 follows it),
    // strategy 2 follows crude oil with a limit far below the market that stays open (刘洋).
    {
        StrategyInfo crude;
        crude.nStragegyId = 0;
        crude.strStrategyName = "原油同向";
        crude.vecStrategy = {Leg("外汇现货", 0), Leg("原油期货", 1)};
        StrategyInfo doomed;
        doomed.nStragegyId = 1;
        doomed.strStrategyName = "待删除";
        StrategyInfo resting;
        resting.nStragegyId = 2;
        resting.strStrategyName = "远价限价";
        resting.vecStrategy = {Leg("原油期货", 1)};
        resting.vecStrategy[0].strPriceType = "限价";
        resting.vecStrategy[0].strSlipPoint = "1000";  // 1000 steps under the fill
        resting.vecStrategy[0].strPoint = "100000";    // never replaced at market
        ASSERT_NO_FATAL_FAILURE(StoreTables({crude, doomed, resting},
                                            {Assignment("80002", "李娜", "0", "原油同向"),
                                             Assignment("80003", "王芳", "1", "待删除"),
                                             Assignment("80004", "刘洋", "2", "远价限价")}));
    }
    ASSERT_NO_FATAL_FAILURE(StartTerminal());
    HWND console = OpenConsole();
    ASSERT_NE(HWND(NULL), console);

    // A client list whose names hold lead bytes followed by quotes and the separators of SQL;
    // the first name holds a lead byte without its second byte.
    const std::string hostile = "O'王\x81'); delete from User; --";
    const std::string quoted = "李'娜\"; drop table User;";
    const std::string reply = "ClientResult@[80002#李娜#0#0#0#0#0#1#USD][80003#王芳#0#0#0#0#0#1#USD]"
                              "[80004#刘洋#0#0#0#0#0#1#USD][80005#" + hostile + "#0#0#0#0#0#1#USD][80006#" + quoted
                              + "#0#0#0#0#0#1#USD]#@";
    ASSERT_EQ("OK", s_sim->Control("sendraw proxyquery " + Hex(reply)).substr(0, 2));
    ProbeState state;
    ASSERT_TRUE(m_probe.WaitState([](const ProbeState& s) { return s.All("console-client").size() == 5; }, &state));
    EXPECT_EQ("80006|" + quoted + "|无策略", state.All("console-client")[4]);

    // "策略管理": delete "待删除", add a strategy, save. 王芳 loses her strategy; nobody is
    // moved onto the new one.
    HWND editor = NULL;
    const bool editorOpened = ClickControl(console, IDC_ADMIN_MANAGE, [&] { return (editor = Find("编辑策略")) != NULL; });
    if (!editorOpened)
        login_test::KeepPicture(::GetDesktopWindow(), "console-manage-no-editor.png");
    RECT consoleRect = {};
    ::GetWindowRect(console, &consoleRect);
    const HWND underButton = ::WindowFromPoint(CentreOf(::GetDlgItem(console, IDC_ADMIN_MANAGE)));
    ASSERT_TRUE(editorOpened) << "\"策略管理\" opened no editor; the console is "
                              << (::IsWindowVisible(console) ? "shown" : "hidden")
                              << (::IsIconic(console) ? " iconic" : "") << " at " << consoleRect.left << ","
                              << consoleRect.top << "-" << consoleRect.right << "," << consoleRect.bottom
                              << "; under the button: \"" << remote::WindowText(::GetAncestor(underButton, GA_ROOT))
                              << "\"; box: "
                              << (Box() != NULL ? console_test::BoxText(Box()) : std::string("none")) << "; "
                              << tolvan::test::InputState(console);
    HWND strategies = ::GetDlgItem(editor, IDC_STRATEGY_LIST);
    ASSERT_EQ(3, ListView_GetItemCount(strategies));
    ASSERT_TRUE(BringToForeground(editor));
    // The second row, under the header.
    ASSERT_TRUE(ClickAndWait(strategies, ScreenPointOf(strategies, 60, 24 + 24 + 12),
                           [&] { return ListView_GetNextItem(strategies, -1, LVNI_SELECTED) == 1; }));
    ASSERT_TRUE(ClickControl(editor, IDC_DELETE_STRATEGY, [&] { return ListView_GetItemCount(strategies) == 2; }));
    ASSERT_TRUE(ClickControl(editor, IDC_ADD_STRATEGY, [&] { return ListView_GetItemCount(strategies) == 3; }));
    ASSERT_TRUE(ClickControl(editor, IDOK, [&] { return Find("编辑策略") == NULL; }));
    ASSERT_TRUE(m_probe.WaitState([](const ProbeState& s) {
        return s.All("console-client").size() == 5 && s.All("console-client")[1] == "80003|王芳|无策略";
    }, &state)) << state.All("console-client")[1];
    EXPECT_EQ("80002|李娜|原油同向", state.All("console-client")[0]);

    // Following: 李娜's fill is followed on the administrator's connection.
    ASSERT_NO_FATAL_FAILURE(StartRunning(console));
    ASSERT_NO_FATAL_FAILURE(ClientBuysCrude("80002"));
    std::vector<std::string> fill;
    ASSERT_TRUE(m_probe.WaitState([&](const ProbeState& s) {
        fill = OrderRow(s, [](const std::vector<std::string>& cells) { return cells[9] == "已成交"; });
        return !fill.empty();
    }, &state));
    ASSERT_TRUE(PumpUntil([&] { return FilledFollowOrders() == 1; }, kDeadlineMs)) << Orders(kAdmin);
    // 刘洋's fill is followed by a limit order that stays open.
    ASSERT_NO_FATAL_FAILURE(ClientBuysCrude("80004"));
    ASSERT_TRUE(PumpUntil([&] { return OpenLimitFollowOrders() == 1; }, kDeadlineMs)) << Orders(kAdmin);

    // The administrator's order connection is dropped and every login is refused (a fall-back
    // login through the login server included) until the console has given the next follow
    // order up after 30 s of refusals: it says so.
    ASSERT_NO_FATAL_FAILURE(CutOrderConnection());
    ASSERT_NO_FATAL_FAILURE(ClientBuysCrude("80002"));
    std::vector<std::string> failed;
    EXPECT_TRUE(m_probe.WaitState([&](const ProbeState& s) {
        failed = OrderRow(s, [](const std::vector<std::string>& cells) { return cells[9] == "补单失败"; });
        return !failed.empty();
    }, &state, 90000));
    ASSERT_EQ("OK", s_sim->Control("refuse all off").substr(0, 2));
    ASSERT_EQ(14u, failed.size());
    EXPECT_EQ("80002", failed[1]);
    EXPECT_EQ("CL", failed[3]);
    EXPECT_EQ("买", failed[5]);
    EXPECT_NE(std::string::npos, ReadText(m_databaseFolder + "FollowOrders.log").find("补单失败 账户=80002"));
    EXPECT_EQ(1u, FilledFollowOrders());
    ::SetWindowPos(console, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    login_test::KeepPicture(console, "console-restart.png");
    ::SetWindowPos(console, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);

    // The terminal again: the console reads its tables. The limit order left open when the
    // terminal ended is in the log.
    ASSERT_TRUE(m_terminal.Stop());
    EXPECT_NE(std::string::npos, ReadText(m_databaseFolder + "FollowOrders.log").find("补单仍挂单 账户=80004"));
    // The names were stored as they came, byte for byte.
    std::vector<UserStrategy> stored;
    ASSERT_TRUE(CDBUser(m_databaseFolder + "DU", Key()).LoadAll(stored, "userId", true, -1, 0));
    ASSERT_EQ(5u, stored.size());
    EXPECT_EQ(CString(hostile.c_str()), stored[3].userName);
    EXPECT_EQ(CString(quoted.c_str()), stored[4].userName);
    ASSERT_NO_FATAL_FAILURE(StartTerminal());
    console = OpenConsole();
    ASSERT_NE(HWND(NULL), console);
    ASSERT_TRUE(m_probe.WaitState([](const ProbeState& s) { return s.All("console-client").size() == 5; }, &state));
    const std::vector<std::string> clients = state.All("console-client");
    EXPECT_EQ("80002|李娜|原油同向", clients[0]);
    EXPECT_EQ("80003|王芳|无策略", clients[1]);
    EXPECT_EQ("80004|刘洋|远价限价", clients[2]);
    EXPECT_EQ(0u, clients[3].find("80005|")) << clients[3];  // the list shows what its control can
    EXPECT_EQ("80006|" + quoted + "|无策略", clients[4]);

    // The first fill's event once more, as the server would send it again: no second order.
    ASSERT_NO_FATAL_FAILURE(StartRunning(console));
    ASSERT_NO_FATAL_FAILURE(SendFillAgain(fill));
    ASSERT_TRUE(m_probe.WaitState([&](const ProbeState& s) {
        return !OrderRow(s, [&](const std::vector<std::string>& cells) { return cells[12] == fill[12]; }).empty();
    }, &state));
    EXPECT_EQ("0", state["console-workers"]) << "the fill went to a follow-order worker again";
    EXPECT_EQ(1u, FilledFollowOrders());

    // "查询历史订单", "查询": the follow orders of the first run are listed, the filled one as it
    // finished, the open one as the terminal's end stored it.
    HWND history = NULL;
    ASSERT_TRUE(ClickControl(console, IDC_ADMIN_HISTORY, [&] { return (history = Find("历史订单查询")) != NULL; }));
    ASSERT_NO_FATAL_FAILURE(QueryHistory(history, [](const ProbeState& s) {
        int found = 0;
        for (const std::string& row : s.All("console-history")) {
            const std::vector<std::string> cells = Cells(row);
            if (cells.size() == 13 && cells[1] == kAdmin && cells[2] == "CL")
                found |= cells[8] == "已成交" ? 1 : cells[3] == "限价" && cells[8] == "已提交" ? 2 : 0;
        }
        return found == 3;
    }));
    login_test::KeepPicture(history, "history-restart.png");
}

// "停止运行" while one follow order rests at a limit and another keeps being refused by the
// main window (its order connection is down): both go on after the stop. The refused one goes
// out when the connection is back; the resting one is still watched, with its order's state,
// and replaced at market when the price runs away. The terminal started again, the server's
// events of both fills once more: no second order. Each fill was followed exactly once, and
// the log says what became of each.
TEST_F(ConsoleScenarioTest, FollowOrdersUnderWayWhenTheConsoleStopsAreSeenToTheirEnd)
{
    // 李娜 follows crude oil at market; 刘洋 at a limit 1000 steps under the fill, replaced at
    // market once the price is more than 1005 steps above that limit (5 above the fill).
    {
        StrategyInfo market;
        market.nStragegyId = 1;
        market.strStrategyName = "原油同向";
        market.vecStrategy = {Leg("原油期货", 1)};
        StrategyInfo limit;
        limit.nStragegyId = 2;
        limit.strStrategyName = "限价追单";
        limit.vecStrategy = {Leg("原油期货", 1)};
        limit.vecStrategy[0].strPriceType = "限价";
        limit.vecStrategy[0].strSlipPoint = "1000";
        limit.vecStrategy[0].strPoint = "1005";
        ASSERT_NO_FATAL_FAILURE(StoreTables(
            {market, limit}, {Assignment("80002", "李娜", "1", "原油同向"), Assignment("80004", "刘洋", "2", "限价追单")}));
    }
    ASSERT_EQ("OK", s_sim->Control("set price CL 78.00").substr(0, 2));
    ASSERT_NO_FATAL_FAILURE(StartTerminal());
    HWND console = NULL;
    ASSERT_NO_FATAL_FAILURE(FollowALimitOrder(console));
    // 李娜's fill while the administrator's order connection is down and its logins refused:
    // the main window refuses her follow order, sent again and again.
    ASSERT_NO_FATAL_FAILURE(CutOrderConnection());
    ASSERT_NO_FATAL_FAILURE(ClientBuysCrude("80002"));
    std::vector<std::vector<std::string>> fills;
    ASSERT_TRUE(m_probe.WaitState([&](const ProbeState& s) {
        fills.clear();
        for (const std::string& row : s.All("console-order")) {
            const std::vector<std::string> cells = Cells(row);
            if (cells.size() == 14 && cells[9] == "已成交")
                fills.push_back(cells);
        }
        return fills.size() == 2 && s["console-workers"] == "2";
    }));

    const auto stopped = StateHolds([](const ProbeState& s) { return s["console-running"] == "0"; });
    ASSERT_TRUE(ClickControl(console, IDC_ADMIN_START_STOP, stopped));
    ASSERT_EQ("OK", s_sim->Control("refuse all off").substr(0, 2));
    // The refused order goes out once the connection is back...
    ASSERT_TRUE(PumpUntil([&] { return FilledFollowOrders() == 1; }, kDeadlineMs)) << Orders(kAdmin);
    // ...and the resting one, still watched, is cancelled and replaced when the price runs away.
    ASSERT_EQ("OK", s_sim->Control("set price CL 78.10").substr(0, 2));
    ASSERT_TRUE(PumpUntil([&] { return OpenLimitFollowOrders() == 0 && FilledFollowOrders() == 2; }, kDeadlineMs))
        << Orders(kAdmin);
    login_test::KeepPicture(console, "console-stop.png");

    // The terminal again, running, and the server sends both fills once more: nothing follows.
    ASSERT_TRUE(m_terminal.Stop());
    ASSERT_NO_FATAL_FAILURE(StartTerminal());
    console = OpenConsole();
    ASSERT_NE(HWND(NULL), console);
    ASSERT_NO_FATAL_FAILURE(ListClients(console, 4));
    ASSERT_NO_FATAL_FAILURE(StartRunning(console));
    for (const std::vector<std::string>& fill : fills)
        ASSERT_NO_FATAL_FAILURE(SendFillAgain(fill));
    ProbeState state;
    ASSERT_TRUE(m_probe.WaitState([](const ProbeState& s) { return s.All("console-order").size() == 2; }, &state));
    EXPECT_EQ("0", state["console-workers"]) << "a fill went to a follow-order worker again";
    EXPECT_EQ(2u, FilledFollowOrders()) << Orders(kAdmin);

    // The log: each order that went out, the limit order's cancel; nothing unsent or left open.
    const std::string log = ReadText(m_databaseFolder + "FollowOrders.log");
    for (const char* line : {"补单已发出 账户=80002", "补单已发出 账户=80004", "补单已撤销 账户=80004"})
        EXPECT_NE(std::string::npos, log.find(line)) << line << "\n" << log;
    EXPECT_NE(std::string::npos, log.find("类型=M 价格=68.000000 数量=1")) << "the limit order's rest at market\n" << log;
    for (const char* state : {"补单未发出", "补单仍挂单", "补单失败", "补单未确认", "撤单未确认"})
        EXPECT_EQ(std::string::npos, log.find(state)) << state << "\n" << log;
}

// A follow order's cancel that the server refuses while the administrator's own close waits
// for its answer: the refusal is the cancel's, so the close keeps "(平仓中)" and "平仓" sends
// nothing more, and no box says the close was refused. The worker cancels again and replaces
// the rest at market.
TEST_F(ConsoleScenarioTest, ARefusedFollowCancelLeavesTheAdministratorsCloseAlone)
{
    ASSERT_NO_FATAL_FAILURE(StartWithALimitFollowerAndGoldHeld());
    const HWND panel = login_test::DockedTradePanel(m_main);
    const HWND positions = login_test::Descendant(panel, 4008);
    ASSERT_NE(HWND(NULL), positions);
    auto position = [&] {
        const int row = remote::FindRow(positions, 1, "XAUUSD");
        return row < 0 ? std::vector<std::string>() : remote::RowCells(positions, row);
    };
    auto closing = [&] {
        const std::vector<std::string> row = position();
        return !row.empty() && row[0].find("(平仓中)") != std::string::npos;
    };
    ASSERT_TRUE(PumpUntil([&] { return !position().empty(); }, kDeadlineMs)) << "the administrator holds no gold";
    HWND console = NULL;
    ASSERT_NO_FATAL_FAILURE(FollowALimitOrder(console));

    // The answers of the order connection wait at the simulator, in the order of their
    // requests: the worker's cancel (refused) first, then the close (it rests: gold is halted).
    ASSERT_EQ("OK", s_sim->Control("halt XAUUSD on").substr(0, 2));
    ASSERT_EQ("OK", s_sim->Control("stall proxytrade on").substr(0, 2));
    ASSERT_EQ("OK", s_sim->Control("deny proxytrade cancleorder 1").substr(0, 2));
    ASSERT_EQ("OK", s_sim->Control("set price CL 78.10").substr(0, 2));
    ASSERT_TRUE(PumpUntil([&] { return RequestsHolding("proxytrade", "cancleorder@") >= 1; }, kDeadlineMs))
        << "the worker sent no cancel";
    const int row = remote::FindRow(positions, 1, "XAUUSD");
    ASSERT_GE(row, 0);
    // The console stands over the panel, above the window that owns it: "补单" on the main
    // window's caption puts it away, as the administrator would, and the follow goes on.
    ASSERT_TRUE(ClickAndWait(m_main, console_test::ConsoleCaptionButton(m_main),
                             [&] { return !::IsWindowVisible(console); }, kToggleAnswerMs));
    ASSERT_TRUE(ClickAndWait(positions, console_test::CellPoint(positions, row, 1),
                             [&] { return ::SendMessageA(positions, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED) == row; }));
    ASSERT_NO_FATAL_FAILURE(ClickOnce(login_test::Descendant(panel, 4001)));
    ASSERT_TRUE(PumpUntil([&] { return RequestsHolding("proxytrade", "neworder@XAUUSD|") == 1; }, kDeadlineMs))
        << "\"平仓\" sent no close";
    ASSERT_EQ("OK", s_sim->Control("stall proxytrade off").substr(0, 2));

    // The worker's next cancel goes through; the rest is bought at market.
    ASSERT_TRUE(PumpUntil([&] { return OpenLimitFollowOrders() == 0 && FilledFollowOrders() == 1; }, kDeadlineMs))
        << Orders(kAdmin);
    EXPECT_TRUE(closing()) << "the close was charged with the cancel's refusal";
    EXPECT_EQ(HWND(NULL), Box()) << (Box() != NULL ? console_test::BoxText(Box()) : std::string());

    // "平仓" again (the position is still the one clicked), then "持仓": once the refresh has
    // come, the click before it was handled.
    ASSERT_NO_FATAL_FAILURE(ClickOnce(login_test::Descendant(panel, 4001)));
    ASSERT_EQ("OK", s_sim->Control("clear requests").substr(0, 2));
    ASSERT_NO_FATAL_FAILURE(ClickOnce(login_test::Descendant(panel, 4007)));
    ASSERT_TRUE(PumpUntil([&] {
        return RequestsHolding("query", "queryposition@") == 1 && m_probe.State()["pending"] == "0" && !position().empty();
    }, kDeadlineMs)) << "no positions after \"持仓\"";
    EXPECT_EQ(0u, RequestsHolding("proxytrade", "neworder@XAUUSD|")) << "the resting close was sent again";
    EXPECT_TRUE(closing());
    login_test::KeepPicture(panel, "console-follow-cancel-refused.png");
}

// The risk line crossed while a follow order is on its way out. 刘洋's fill is followed by a
// limit order; the price runs away from it, the worker cancels it, and the cancel's answer is
// held at the server, so the worker's market order for the rest waits for it. Then the
// administrator types a line above the assets into "风险设置": the monitor stops the console,
// cancels the orders, closes the positions and says so. Once the server's answers come, the
// cancel confirmed, no follow order of the administrator reaches the server: the worker was
// stopped with the console. Picture console-risk-alarm.png in <build>\test-artifacts.
TEST_F(ConsoleScenarioTest, NoFollowOrderGoesOutAfterTheRiskStop)
{
    ASSERT_NO_FATAL_FAILURE(StartWithALimitFollowerAndGoldHeld());
    HWND console = NULL;
    ASSERT_NO_FATAL_FAILURE(FollowALimitOrder(console));
    const size_t ordersBeforeTheLine = AdminOrders().size();

    // The order connection's answers wait at the server; the worker's cancel is carried out.
    ASSERT_EQ("OK", s_sim->Control("stall proxytrade on").substr(0, 2));
    ASSERT_EQ("OK", s_sim->Control("set price CL 78.10").substr(0, 2));
    ASSERT_TRUE(PumpUntil([&] { return RequestsHolding("proxytrade", "cancleorder@") >= 1; }, kDeadlineMs))
        << "the worker sent no cancel";
    const DWORD cancelSent = ::GetTickCount();

    // "风险设置", a line above the assets typed, Enter.
    HWND risk = NULL;
    ASSERT_TRUE(ClickAndWait(m_main, console_test::RiskCaptionButton(m_main), [&] {
        risk = Find("风险设置");
        return risk != NULL && ::IsWindowVisible(risk) && ::IsWindowEnabled(::GetDlgItem(risk, IDC_RISK_LINE_EDIT));
    })) << "no risk settings, or no assets in them";
    const HWND line = ::GetDlgItem(risk, IDC_RISK_LINE_EDIT);
    ASSERT_TRUE(tolvan::test::TypeOverEdit(line, "10000000")) << tolvan::test::InputState(risk);
    ASSERT_TRUE(PumpUntil([&] { return remote::WindowText(line) == "10000000"; }, kDeadlineMs))
        << remote::WindowText(line);
    // The monitor stops the console first, then asks its cancels: once they are under way the
    // stop is over.
    ASSERT_TRUE(tolvan::test::PressOnce(risk, VK_RETURN, StateHolds([](const ProbeState& s) {
        return s["risk"] == "1 1 10000000.00" && s["console-running"] == "0" && s["pending"] == "5";
    }), "Enter in the risk settings", kDeadlineMs)) << "monitor (running, state, line) " << m_probe.State()["risk"];
    // Past its time for the answer the worker gives its order up by itself: the stop must come
    // before, or it would not be what kept the order back.
    ASSERT_LT(::GetTickCount() - cancelSent, kWorkerCancelWaitMs) << "the stop came too late to tell";
    ASSERT_EQ("OK", s_sim->Control("stall proxytrade off").substr(0, 2));

    EXPECT_EQ("未运行", remote::WindowText(::GetDlgItem(console, IDC_ADMIN_STATUS)));
    EXPECT_EQ("开始运行", remote::WindowText(::GetDlgItem(console, IDC_ADMIN_START_STOP)));
    HWND alarm = NULL;
    ASSERT_TRUE(PumpUntil([&] { return (alarm = Box()) != NULL; }, kDeadlineMs)) << "no alarm box";
    EXPECT_EQ("账号已达到风控设置值，补单运行已停止!", console_test::BoxText(alarm));
    EXPECT_TRUE(PumpUntil([&] { return s_sim->Control("account 90001").find("\"positions\": {}") != std::string::npos; },
                          kDeadlineMs)) << s_sim->Control("account 90001");
    login_test::KeepPicture(::GetDesktopWindow(), "console-risk-alarm.png");
    ASSERT_TRUE(console_test::AnswerBox(alarm, VK_RETURN));

    // Ended, the terminal can send nothing more: what the server took after the line was set is
    // the gold's close alone, and the follow order ended cancelled.
    ASSERT_TRUE(m_terminal.Stop());
    const std::vector<std::string> after = AdminOrders(ordersBeforeTheLine);
    ASSERT_EQ(1u, after.size()) << Orders(kAdmin);
    EXPECT_NE(std::string::npos, after[0].find("\"code\": \"XAUUSD\"")) << after[0];
    EXPECT_NE(std::string::npos, after[0].find("\"side\": \"S\"")) << after[0];
    EXPECT_EQ(1u, CrudeOrdersHolding({"\"Cancelled\""})) << Orders(kAdmin);
    // The worker was stopped while it waited for its cancel's answer.
    EXPECT_NE(std::string::npos, ReadText(m_databaseFolder + "FollowOrders.log").find("撤单未确认 账户=80004"))
        << ReadText(m_databaseFolder + "FollowOrders.log");
}

// The client list's column dividers dragged by the user: each drag widens its column, the rows
// are drawn again at the new width, and no drawing object of an earlier message is selected on
// the way (the list's row picture is made again at each width, after the program's idle
// clean-up has deleted the temporary objects of the paints before). Screenshot
// console-columns-widened.png in <build>\test-artifacts.
TEST_F(ConsoleScenarioTest, ClientListColumnsDraggedWiderAreDrawnAtTheirWidth)
{
    ASSERT_NO_FATAL_FAILURE(StartTerminal());
    HWND console = OpenConsole();
    ASSERT_NE(HWND(NULL), console);
    ASSERT_NO_FATAL_FAILURE(ListClients(console, 4));
    ProbeState state;
    const HWND list = ::GetDlgItem(console, IDC_ADMIN_CLIENT_LIST);
    ASSERT_TRUE(BringToForeground(console));
    ASSERT_TRUE(tolvan::test::SettleForeground(console)) << tolvan::test::InputState(console);
    for (int column = 0; column <= 1; ++column) {
        SCOPED_TRACE(column);
        EXPECT_TRUE(login_test::DragColumnWider(list, column, kDeadlineMs))
            << "still " << ::SendMessageA(list, LVM_GETCOLUMNWIDTH, column, 0) << " wide; "
            << tolvan::test::InputState(console);
        // After the clean-up the next drag meets a cleaned-up set.
        EXPECT_TRUE(m_probe.WaitForIdleCleanup(&state)) << "the program never went idle";
        EXPECT_EQ("0", state["stale-temporaries"]) << "cleaned-up temporaries selected";
    }
    login_test::KeepPicture(list, "console-columns-widened.png");
}

}  // namespace
