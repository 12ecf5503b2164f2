// Tolvan.exe against the simulator, the console driven with real input, after something went
// wrong: the order table or the main window's proxy-order table held by another program while
// client fills arrive, a fill of a code the terminal does not know, and a list of assignments
// the table cannot take. Pictures console-fault-*.png in <build>\test-artifacts.
#include "AccountRows.h"
#include "ConsoleInput.h"
#include "ConsoleTerminalTest.h"
#include "ConsoleWindowResource.h"
#include "DBProxyOrder.h"
#include "DBUser.h"
#include "RemoteWindows.h"
#include "TableLock.h"
#include "TerminalProbe.h"
#include "TerminalUnderTest.h"
#include "testsupport/ClosePrompt.h"
#include "testsupport/Pump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using console_test::ClickControl;
using login_test::Cells;
using login_test::ProbeState;
using tolvan::test::PumpUntil;

namespace {

class ConsoleFaultScenarioTest : public ConsoleTerminalTest
{
protected:
    ConsoleFaultScenarioTest() : ConsoleTerminalTest("console-fault-state.txt") {}

    // 李娜 (80002) follows crude oil on the same side at market.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ConsoleTerminalTest::SetUp());
        StrategyInfo strategy = Strategy(1, "原油同向");
        strategy.vecStrategy = {Leg("原油期货", 1)};
        ASSERT_NO_FATAL_FAILURE(StoreTables({strategy}, {Assignment("80002", "李娜", "1", "原油同向")}));
    }

    // The console opened, its clients listed and following switched on, each by a click.
    HWND RunningConsole()
    {
        const HWND console = OpenConsole();
        EXPECT_NE(HWND(NULL), console);
        if (console == NULL)
            return NULL;
        ListClients(console, 4);
        EXPECT_TRUE(ClickControl(console, IDC_ADMIN_START_STOP,
                                 StateHolds([](const ProbeState& s) { return s["console-running"] == "1"; })));
        return console;
    }

    // The rows of the console's order list in a state, as cells.
    static std::vector<std::vector<std::string>> RowsIn(const ProbeState& state, const char* orderState)
    {
        std::vector<std::vector<std::string>> rows;
        for (const std::string& row : state.All("console-order")) {
            const std::vector<std::string> cells = Cells(row);
            if (cells.size() == 14 && cells[9] == orderState)
                rows.push_back(cells);
        }
        return rows;
    }

    // The administrator's crude-oil orders that the simulator filled.
    size_t FilledCrudeOrders()
    {
        const std::string orders = Orders(kAdmin);
        size_t count = 0;
        for (size_t at = orders.find("\"code\": \"CL\""); at != std::string::npos;
             at = orders.find("\"code\": \"CL\"", at + 1))
            count += orders.substr(at, orders.find('}', at) - at).find("\"Filled\"") != std::string::npos;
        return count;
    }

    // The order numbers of the administrator's crude-oil orders that the simulator filled.
    std::vector<std::string> FilledCrudeOrderNumbers()
    {
        const std::string orders = Orders(kAdmin);
        std::vector<std::string> numbers;
        for (size_t at = orders.find("\"code\": \"CL\""); at != std::string::npos;
             at = orders.find("\"code\": \"CL\"", at + 1)) {
            const size_t begin = orders.rfind('{', at), end = orders.find('}', at);
            const std::string order = orders.substr(begin, end - begin);
            const size_t oid = order.find("\"oid\": ");
            if (order.find("\"Filled\"") == std::string::npos || oid == std::string::npos)
                continue;
            std::string number = order.substr(oid + 7, order.find(',', oid) - oid - 7);
            number.erase(std::remove(number.begin(), number.end(), '"'), number.end());
            numbers.push_back(number);
        }
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }

    // The order numbers of the proxy-order table's rows, one per row.
    std::vector<std::string> StoredFollowOrderNumbers()
    {
        std::vector<ProxyOrderRecord> rows;
        // Bounds that read as no number: the column's numeric affinity would make a digit one.
        EXPECT_TRUE(CDBProxyOrder(m_databaseFolder + "DP", Key()).QueryByTime(rows, " ", "~"));
        std::vector<std::string> numbers;
        for (const ProxyOrderRecord& row : rows)
            numbers.push_back((const char*)row.OrderNo);
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }

    // The lines of the follow-order log (read once the terminal ended) that hold `text`.
    size_t LogLinesHolding(const std::string& text) const
    {
        size_t count = 0;
        if (FILE* file = fopen(m_databaseFolder + "FollowOrders.log", "rb")) {
            char line[2048];
            while (fgets(line, sizeof(line), file) != NULL)
                count += std::string(line).find(text) != std::string::npos;
            fclose(file);
        }
        return count;
    }

    // The server's fill event of an order of 80002, as the proxy trading server sends it.
    void SendFill(const std::string& oid, const std::string& cid, const std::string& code, const std::string& time)
    {
        const std::string event = "OrderInfo@cid:" + cid + "#fnum:1#mg:#oid:" + oid + "#ps:78#st:Filled#ty:MKT"
                                  "#an:BUY#ot:" + time + "#cn:" + code + "#qy:1#op:#clientname:80002#@";
        ASSERT_EQ("OK", s_sim->Control("send trade " + event).substr(0, 2));
    }
};

// Two fills of 李娜 while another program holds the order table wholly: the window takes each
// at once (no wait on the lock), follows neither before it is stored, says nothing in a box,
// and answers the history window's query with what it can. Once the table is free each fill is
// stored and followed, once: sent again by the server, neither is followed a second time.
TEST_F(ConsoleFaultScenarioTest, FillsWhileTheOrderTableIsHeldAreFollowedOnceItIsFree)
{
    ASSERT_NO_FATAL_FAILURE(StartTerminal());
    const HWND console = RunningConsole();
    ASSERT_NE(HWND(NULL), console);
    std::vector<std::vector<std::string>> fills;
    {
        CTableLock lock(m_databaseFolder + "DO", Key(), "exclusive");
        const DWORD start = ::GetTickCount();
        for (int i = 0; i < 2; ++i)
            ASSERT_EQ("OK", s_sim->Control("order 80002 CL B 1").substr(0, 2));
        ASSERT_TRUE(m_probe.WaitState([&](const ProbeState& s) {
            fills = RowsIn(s, "已成交");
            return fills.size() == 2;
        }));
        // Each event used to wait out the lock twice, seconds each, with the window frozen.
        EXPECT_LT(::GetTickCount() - start, 8000u) << "the window waited on the held table";
        EXPECT_EQ("0", m_probe.State()["console-workers"]) << "a fill was followed before it was stored";

        HWND history = NULL;
        ASSERT_TRUE(ClickControl(console, IDC_ADMIN_HISTORY, [&] { return (history = Find("历史订单查询")) != NULL; }));
        ASSERT_TRUE(ClickControl(history, IDC_SEARCH_QUERY, [&] {
            return remote::WindowText(::GetDlgItem(history, IDC_SEARCH_STATUS)) == "读取订单失败";
        }));
        EXPECT_EQ(0u, FilledCrudeOrders()) << Orders(kAdmin);
        EXPECT_EQ(HWND(NULL), Box()) << console_test::BoxText(Box());
        login_test::KeepPicture(history, "console-fault-held-table.png");
    }
    ASSERT_TRUE(PumpUntil([&] { return FilledCrudeOrders() == 2; }, kDeadlineMs)) << Orders(kAdmin);
    for (const std::vector<std::string>& fill : fills)
        ASSERT_NO_FATAL_FAILURE(SendFill(fill[12], fill[13], "CL", fill[0]));

    ASSERT_TRUE(m_terminal.Stop());
    for (const std::vector<std::string>& fill : fills)
        EXPECT_EQ(1u, LogLinesHolding("补单已发出 账户=80002 委托号=" + fill[12])) << fill[12];
    for (const char* state : {"补单未发出", "成交未记录"})
        EXPECT_EQ(0u, LogLinesHolding(state)) << state;
    EXPECT_EQ(2u, FilledCrudeOrders()) << Orders(kAdmin);
}

// Three follow orders end while another program holds the main window's proxy-order table:
// the window keeps them (no box), never waits out the lock, and answers a real click; once
// the table is free the retry stores each follow order, once, and the end's save adds no row.
TEST_F(ConsoleFaultScenarioTest, FollowOrdersThatEndWhileTheProxyOrderTableIsHeldAreStoredOnceItIsFree)
{
    ASSERT_NO_FATAL_FAILURE(StartTerminal());
    const HWND console = RunningConsole();
    ASSERT_NE(HWND(NULL), console);
    {
        CTableLock lock(m_databaseFolder + "DP", Key(), "exclusive");
        const DWORD start = ::GetTickCount();
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ("OK", s_sim->Control("order 80002 CL B 1").substr(0, 2));
        ProbeState state;
        ASSERT_TRUE(m_probe.WaitState([](const ProbeState& s) { return s["follow-orders-waiting"] == "3"; }, &state))
            << "follow orders kept: " << state["follow-orders-waiting"] << "\n" << Orders(kAdmin);
        // Each end used to wait out the lock for seconds with the window frozen: three ends,
        // fifteen seconds at least.
        EXPECT_LT(::GetTickCount() - start, 12000u) << "the window waited on the held table";
        EXPECT_EQ(3u, FilledCrudeOrderNumbers().size()) << Orders(kAdmin);
        // "补单" on the main window's caption hides the console while the retries go on.
        EXPECT_TRUE(console_test::ClickAndWait(m_main, console_test::ConsoleCaptionButton(m_main),
                                               [&] { return !::IsWindowVisible(console); }, kToggleAnswerMs));
        EXPECT_EQ(HWND(NULL), Box()) << console_test::BoxText(Box());
        login_test::KeepPicture(m_main, "console-fault-held-proxy-table.png");
    }
    ASSERT_TRUE(m_probe.WaitState([](const ProbeState& s) { return s["follow-orders-waiting"] == "0"; }));
    const std::vector<std::string> filled = FilledCrudeOrderNumbers();
    ASSERT_EQ(3u, filled.size()) << Orders(kAdmin);
    EXPECT_EQ(filled, StoredFollowOrderNumbers());
    ASSERT_TRUE(m_terminal.Stop());
    EXPECT_EQ(filled, StoredFollowOrderNumbers()) << "the end's save stored an order again";
}

// The terminal closed while another program still holds the proxy-order table and a follow
// order waits for it: the end waits longer, then, once the main window has gone, a box names
// the order that could not be stored; its OK ends the program.
TEST_F(ConsoleFaultScenarioTest, AFollowOrderTheEndCannotStoreInTheHeldProxyOrderTableIsTold)
{
    ASSERT_NO_FATAL_FAILURE(StartTerminal());
    ASSERT_NE(HWND(NULL), RunningConsole());
    CTableLock lock(m_databaseFolder + "DP", Key(), "exclusive");
    ASSERT_EQ("OK", s_sim->Control("order 80002 CL B 1").substr(0, 2));
    ASSERT_TRUE(m_probe.WaitState([](const ProbeState& s) { return s["follow-orders-waiting"] == "1"; }))
        << Orders(kAdmin);
    const std::vector<std::string> filled = FilledCrudeOrderNumbers();
    ASSERT_EQ(1u, filled.size()) << Orders(kAdmin);

    // Closed as the harness closes it at every test's end (the close itself has its own test).
    ::PostMessageA(m_main, WM_CLOSE, 0, 0);
    ASSERT_TRUE(tolvan::test::ConfirmClosePrompt(m_main, m_terminal.Handle(), kDeadlineMs));
    HWND box = NULL;
    const auto shownBox = [](HWND window) {
        char caption[64] = {0}, kind[16] = {0};
        ::GetWindowTextA(window, caption, sizeof(caption));
        ::GetClassNameA(window, kind, sizeof(kind));
        return ::IsWindowVisible(window) && strcmp(kind, "#32770") == 0 && strcmp(caption, "Tolvan证券") == 0;
    };
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(m_main) && (box = m_terminal.FindWhere(shownBox)) != NULL; },
                          kDeadlineMs))
        << "no box after the main window; main window " << (::IsWindow(m_main) ? "still there" : "gone")
        << ", program " << (::WaitForSingleObject(m_terminal.Handle(), 0) == WAIT_OBJECT_0 ? "ended" : "running");
    const std::string text = console_test::BoxText(box);
    EXPECT_NE(std::string::npos, text.find("1笔补单未能保存")) << text;
    EXPECT_NE(std::string::npos, text.find("委托号=" + filled[0] + " 合约=CL 状态=已成交")) << text;
    login_test::KeepPicture(box, "console-fault-proxy-table-not-stored.png");
    // No window of the program is in front any more: the administrator clicks the box's OK.
    RECT ok = {};
    ASSERT_TRUE(::GetWindowRect(::FindWindowExA(box, NULL, "Button", NULL), &ok));
    ASSERT_TRUE(console_test::ClickAndWait(box, remote::Centre(ok), [&] { return !::IsWindow(box); }));
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(m_terminal.Handle(), kDeadlineMs)) << "the program did not end";
}

// A fill of a code the terminal has no instrument for: listed as such and logged, not taken
// as followed without a word.
TEST_F(ConsoleFaultScenarioTest, AFillOfAnUnknownCodeIsListedAndLogged)
{
    ASSERT_NO_FATAL_FAILURE(StartTerminal());
    ASSERT_NE(HWND(NULL), RunningConsole());
    ASSERT_NO_FATAL_FAILURE(SendFill("7701", "77010", "ZZ9", "2024-06-14 10:31:00"));
    ProbeState state;
    EXPECT_TRUE(m_probe.WaitState([](const ProbeState& s) {
        const std::vector<std::vector<std::string>> rows = RowsIn(s, "合约不存在");
        return rows.size() == 1 && rows[0][1] == "80002" && rows[0][3] == "ZZ9";
    }, &state)) << state.All("console-order").size();
    ASSERT_TRUE(m_terminal.Stop());
    EXPECT_EQ(1u, LogLinesHolding("合约不存在 账户=80002 委托号=7701"));
}

// "更新客户列表" while another program holds the assignments' table: the administrator is told,
// and the new list is stored all the same once the table is free (at the latest when the
// terminal ends).
TEST_F(ConsoleFaultScenarioTest, AClientListTheTableCannotTakeIsToldAndStoredLater)
{
    ASSERT_NO_FATAL_FAILURE(StartTerminal());
    const HWND console = OpenConsole();
    ASSERT_NE(HWND(NULL), console);
    {
        CTableLock lock(m_databaseFolder + "DU", Key(), "exclusive");
        HWND box = NULL;
        ASSERT_TRUE(ClickControl(console, IDC_ADMIN_REFRESH_CLIENTS, [&] { return (box = Box()) != NULL; }))
            << "nothing was said";
        EXPECT_EQ(4u, m_probe.State().All("console-client").size());
        const std::string text = console_test::BoxText(box);
        EXPECT_NE(std::string::npos, text.find("保存失败")) << text;
        login_test::KeepPicture(box, "console-fault-unsaved.png");
        ASSERT_TRUE(console_test::AnswerBox(box, VK_RETURN));
    }
    ASSERT_TRUE(m_terminal.Stop());
    std::vector<UserStrategy> stored;
    ASSERT_TRUE(CDBUser(m_databaseFolder + "DU", Key()).LoadAll(stored, "userId", true, -1, 0));
    ASSERT_EQ(4u, stored.size());
    EXPECT_EQ(CString("80002"), stored[1].userId);
    EXPECT_EQ(CString("1"), stored[1].strategyId);
    EXPECT_EQ(CString("80004"), stored[3].userId);
}

}  // namespace
