// Tolvan.exe against the simulator, worked with real input: what protects the trader's money
// when the broker answers slowly or the trader acts in a hurry. The risk stop completes on a
// broker that takes cancels at once and confirms them 2.5 s later ("PendingCancel" first),
// with the status bar saying what it waits for and one box at its end; "撤单" on an order
// clicked before the broker's first report goes out once the report numbers it, and without a
// selection the trader is told what to select; "全部撤单" pressed twice and then "全部平仓"
// (the emergency action) never meets a box that takes the click. Screenshots go to
// <build>\test-artifacts (money-*.png).
#include "ReplyScenario.h"

using namespace reply_scenario;

namespace {

enum { kPositionsCloseAll = 4002 };
// The status bar's pane of the trading desk.
const int kDeskPane = 4;

class MoneySafetyScenarioTest : public ReplyScenario
{
protected:
    std::wstring DeskPane() const
    {
        const HWND statusBar = ::FindWindowExA(m_main, NULL, STATUSCLASSNAMEA, NULL);
        return statusBar != NULL ? login_test::StatusPaneText(m_terminal.Handle(), statusBar, kDeskPane) : L"";
    }
    static std::wstring Wide(const char* text)
    {
        wchar_t wide[256] = {0};
        ::MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 256);
        return wide;
    }
    bool DeskPaneStartsWith(const char* text) const { return DeskPane().compare(0, Wide(text).size(), Wide(text)) == 0; }

    size_t CancelsAtSimulator(const std::string& orderNo)
    {
        return Count(s_sim->Control("requests trade 200"), "\"cancleorder@" + orderNo + "\"");
    }
};

// Three positions and three resting orders, a line above the assets typed into the risk
// settings, a broker that confirms each cancel 2.5 s after taking it: each cancel is sent
// once, the status bar says what the monitor waits for, every position is closed and the
// account ends flat with one box.
TEST_F(MoneySafetyScenarioTest, TheRiskStopCompletesOnABrokerThatConfirmsCancelsLate)
{
    ASSERT_NO_FATAL_FAILURE(Sim("set price XAUUSD 2320.00"));
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(Sim("hold 80001 EURUSD 100000 1.08000"));
    ASSERT_NO_FATAL_FAILURE(Sim("hold 80001 CL 2 77.80"));
    const char* codes[] = {"XAUUSD", "EURUSD", "CL"};
    ASSERT_TRUE(PumpUntil([&] {
        for (const char* code : codes)
            if (PositionRow(code).empty())
                return false;
        return true;
    }, kDeadlineMs)) << "the positions are not listed";
    const std::string orders[] = {RestingOrder("XAUUSD B 100 1000.00 L"), RestingOrder("EURUSD B 100000 0.50000 L"),
                                  RestingOrder("CL B 1 10.00 L")};
    for (const std::string& orderNo : orders)
        ASSERT_FALSE(orderNo.empty());
    ASSERT_NO_FATAL_FAILURE(Sim("pendingcancel 2500"));
    ASSERT_NO_FATAL_FAILURE(Sim("clear requests"));

    const double assets = login_test::JsonNumber(s_sim->Control("account 80001"), "total");
    ASSERT_GT(assets, 100.0);
    ASSERT_FALSE(SetRiskLine(assets + 1000.0, true).empty());

    size_t most = 0;
    EXPECT_TRUE(PumpUntil([&] {
        most = std::max(most, BoxCount());
        return DeskPaneStartsWith("风控平仓：待撤");
    }, kDeadlineMs)) << "the status bar does not say what the monitor waits for";
    Keep(::GetDesktopWindow(), "money-risk-waiting.png");
    HWND box = NULL;
    const bool flat = PumpUntil([&] {
        most = std::max(most, BoxCount());
        for (const char* code : codes)
            if (login_test::HeldInSimulator(*s_sim, "80001", code) != 0.0)
                return false;
        for (const std::string& orderNo : orders)
            if (login_test::OrderStateInSimulator(*s_sim, "80001", orderNo) != "Cancelled")
                return false;
        return (box = Box()) != NULL;
    }, kDeadlineMs);
    most = std::max(most, BoxCount());
    Keep(::GetDesktopWindow(), "money-risk-done.png");
    ASSERT_TRUE(flat) << "not flat: the monitor shows " << m_probe.State()["risk"];
    EXPECT_EQ("账号已达到风控设置值，补单运行已停止!", ControlText(box, 0xFFFF));
    EXPECT_EQ(1u, most) << "more than one box";
    for (const std::string& orderNo : orders)
        EXPECT_EQ(1u, CancelsAtSimulator(orderNo)) << "the cancel of " << orderNo << ", taken, was sent again";
    ASSERT_NO_FATAL_FAILURE(CloseBox(box));
    EXPECT_TRUE(m_probe.WaitState([](const ProbeState& s) { return s["alarm"] == "0"; }));
    EXPECT_EQ(0u, BoxCount());
}

// "撤单" without a selection says what to select. An order clicked before the broker's first
// report has no number yet: "撤单" says so on the status bar and the cancel goes out once the
// report numbers it; the order ends cancelled.
TEST_F(MoneySafetyScenarioTest, ACancelPressedBeforeTheFirstReportGoesOutOnceTheOrderIsNumbered)
{
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(ChooseOnBoard("外汇现货", "XAUUSD"));
    ASSERT_EQ(-1, ::SendMessageA(m_orders, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED)) << "a row is selected already";
    ASSERT_NO_FATAL_FAILURE(Click(Control(kOrdersCancel)));
    ASSERT_NO_FATAL_FAILURE(CloseBox(WaitBox("请先选中要撤销的委托！")));

    // The order rests (the market is halted), and its reports wait at the simulator.
    ASSERT_NO_FATAL_FAILURE(Sim("halt XAUUSD on"));
    ASSERT_NO_FATAL_FAILURE(Sim("clear requests"));
    ASSERT_NO_FATAL_FAILURE(Sim("stall trade on"));
    ASSERT_NO_FATAL_FAILURE(Click(Control(kFormBuy)));
    int placed = -1;
    ASSERT_TRUE(PumpUntil([&] {
        placed = -1;
        for (int row = 0; row < remote::RowCount(m_orders) && placed < 0; ++row)
        {
            const std::vector<std::string> cells = remote::RowCells(m_orders, row);
            if (cells.size() > kOrderNumber && cells[kOrderCode] == "XAUUSD" && cells[kOrderNumber] == "---")
                placed = row;
        }
        return placed >= 0 && OrdersAtSimulator("trade", "XAUUSD") == 1;
    }, kDeadlineMs)) << "the order is not listed unnumbered";
    ASSERT_NO_FATAL_FAILURE(ClickRow(m_orders, placed));
    ASSERT_NO_FATAL_FAILURE(Click(Control(kOrdersCancel)));
    EXPECT_TRUE(PumpUntil([&] { return DeskPaneStartsWith("委托尚未被服务器受理"); }, kDeadlineMs))
        << "the status bar does not say why nothing went out yet";
    EXPECT_EQ(std::string::npos, s_sim->Control("requests trade 20").find("cancleorder@")) << "a cancel without a number";
    EXPECT_EQ(0u, BoxCount());
    Keep(m_panel, "money-cancel-waits-for-the-number.png");

    ASSERT_NO_FATAL_FAILURE(Sim("stall trade off"));
    std::string cancelled;
    EXPECT_TRUE(PumpUntil([&] { return !(cancelled = NumberedOrder("XAUUSD", "已取消", std::string())).empty(); },
                          kDeadlineMs)) << "the order was not cancelled once numbered";
    EXPECT_EQ("Cancelled", login_test::OrderStateInSimulator(*s_sim, "80001", cancelled));
    EXPECT_EQ(0u, BoxCount());
    ASSERT_NO_FATAL_FAILURE(Sim("halt XAUUSD off"));
}

// "全部撤单" pressed twice while the broker has not answered the first: the second press says
// on the status bar that the first runs, no box stands in the way, and "全部平仓" pressed next
// goes out at once. Once the answers come, every order is cancelled, the position closed and
// the busy line gone.
TEST_F(MoneySafetyScenarioTest, TheEmergencyCloseIsNeverSwallowedByABusyCancelAll)
{
    ASSERT_NO_FATAL_FAILURE(Sim("set price XAUUSD 2320.00"));
    ASSERT_NO_FATAL_FAILURE(LogIn());
    const std::string first = RestingOrder();
    const std::string second = RestingOrder("XAUUSD B 100 1100.00 L");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    ASSERT_NO_FATAL_FAILURE(Sim("clear requests"));
    ASSERT_NO_FATAL_FAILURE(Sim("stall trade on"));

    ASSERT_NO_FATAL_FAILURE(Click(Control(kOrdersCancelAll)));
    ASSERT_TRUE(PumpUntil([&] { return s_sim->Control("requests trade 5").find("cancleorder@") != std::string::npos; },
                          kDeadlineMs)) << "\"全部撤单\" sent no cancel";
    ASSERT_NO_FATAL_FAILURE(Click(Control(kOrdersCancelAll)));
    EXPECT_TRUE(PumpUntil([&] { return DeskPane() == Wide("正在进行“全部撤单”！"); }, kDeadlineMs))
        << "the second press is not told on the status bar";
    EXPECT_EQ(0u, BoxCount()) << "a box: " << (Box() != NULL ? ControlText(Box(), 0xFFFF) : std::string());
    ASSERT_NO_FATAL_FAILURE(Click(Control(kPositionsCloseAll)));
    EXPECT_TRUE(PumpUntil([&] { return OrdersAtSimulator("trade", "XAUUSD") == 1; }, kDeadlineMs))
        << "\"全部平仓\" sent no close while the cancels ran";
    Keep(::GetDesktopWindow(), "money-close-all-during-cancel-all.png");

    ASSERT_NO_FATAL_FAILURE(Sim("stall trade off"));
    EXPECT_TRUE(PumpUntil([&] {
        return login_test::OrderStateInSimulator(*s_sim, "80001", first) == "Cancelled"
               && login_test::OrderStateInSimulator(*s_sim, "80001", second) == "Cancelled"
               && login_test::HeldInSimulator(*s_sim, "80001", "XAUUSD") == 0.0 && DeskPane().empty();
    }, kDeadlineMs)) << "the cancels, the close or the busy line's end did not come";
    EXPECT_EQ(0u, BoxCount());
}

}  // namespace
