// Tolvan.exe against the simulator, worked with real input (SendInput clicks and keys) through
// the program's own message loop: what the order connection answers while the user works the
// trade panel. A refusal's box stands while fills arrive under it, and a new version's box lets
// its connection report under it; refusals reach the request they answer after a cancel timed
// out, and a cancel overtaken by its order's fill is answered by its refusal; a close that
// rests keeps its mark through a refresh and a new query login; "全部撤单" after a new query
// login asks for the orders first. Every step is read in the panel's own list controls, the
// program's test hook and the simulator. Screenshots go to <build>\test-artifacts (reply-*.png).
#include "ReplyScenario.h"

using namespace reply_scenario;

namespace {

typedef ReplyScenario ReplyScenarioTest;

// A box over the panel stands while the order connection goes on: the fill of a resting order
// shows in the orders and positions lists under the box.
TEST_F(ReplyScenarioTest, AFillArrivesWhileARefusalsBoxStands)
{
    ASSERT_NO_FATAL_FAILURE(Sim("set price XAUUSD 2320.00"));
    ASSERT_NO_FATAL_FAILURE(LogIn());
    const std::string resting = RestingOrder();
    ASSERT_FALSE(resting.empty());
    ASSERT_TRUE(PumpUntil([&] { return PositionRow("XAUUSD").size() > kPositionQuantity; }, kDeadlineMs));
    const std::string heldBefore = PositionRow("XAUUSD")[kPositionQuantity];

    ASSERT_NO_FATAL_FAILURE(ChooseOnBoard("外汇现货", "XAUUSD"));
    ASSERT_NO_FATAL_FAILURE(Sim("deny trade neworder 1"));
    ASSERT_NO_FATAL_FAILURE(Click(Control(kFormBuy)));
    const HWND box = WaitBox("委托被服务器拒绝！");
    ASSERT_NE(HWND(NULL), box);

    ASSERT_NO_FATAL_FAILURE(Sim("fill " + resting));
    EXPECT_TRUE(PumpUntil([&] {
        const std::vector<std::string> position = PositionRow("XAUUSD");
        return OrderState(resting) == "已成交" && position.size() > kPositionQuantity
               && position[kPositionQuantity] != heldBefore;
    }, kDeadlineMs)) << "under the box: order " << Joined(OrderRow(resting)) << ", position " << Joined(PositionRow("XAUUSD"));
    EXPECT_TRUE(::IsWindow(box)) << "the box went by itself";
    Keep(::GetDesktopWindow(), "reply-fill-under-refusal-box.png");
    ASSERT_NO_FATAL_FAILURE(CloseBox(box));
    // The refused order is void in the list.
    bool voided = false;
    for (int row = 0; row < remote::RowCount(m_orders) && !voided; ++row)
        voided = remote::RowCells(m_orders, row).size() > kOrderState && remote::CellText(m_orders, row, kOrderState) == "已作废";
    EXPECT_TRUE(voided) << "the refused order is not listed void";
}

// The server says the program is outdated: every connection is dropped and a box says so. The
// box comes after the notice's handler, so the connection that brought the notice still
// reports its loss in the status bar under the box.
TEST_F(ReplyScenarioTest, ANewVersionsBoxLetsItsConnectionReportUnderIt)
{
    ASSERT_NO_FATAL_FAILURE(LogIn());
    const HWND statusBar = ::FindWindowExA(m_main, NULL, STATUSCLASSNAMEA, NULL);
    ASSERT_NE(HWND(NULL), statusBar);
    ASSERT_EQ(L"交易服务器：连接成功", login_test::StatusPaneText(m_terminal.Handle(), statusBar, 1));
    ASSERT_NO_FATAL_FAILURE(Sim("update trade"));
    const HWND box = WaitBox("发现新版本，请重新运行程序！");
    ASSERT_NE(HWND(NULL), box);
    EXPECT_TRUE(PumpUntil([&] {
        return login_test::StatusPaneText(m_terminal.Handle(), statusBar, 1) != L"交易服务器：连接成功";
    }, kDeadlineMs)) << "the order connection's receiver waits for the box";
    EXPECT_TRUE(::IsWindow(box));
    ASSERT_NO_FATAL_FAILURE(CloseBox(box));
}

// A cancel the server never answers times out; the close refused next is charged to the close:
// its mark goes, the resting order stays open, and "平仓" closes the position after all.
TEST_F(ReplyScenarioTest, ARefusalAfterATimedOutCancelIsChargedToItsOwnRequest)
{
    ASSERT_NO_FATAL_FAILURE(LogIn());
    const std::string resting = RestingOrder();
    ASSERT_FALSE(resting.empty());

    ASSERT_NO_FATAL_FAILURE(Sim("mute trade cancleorder 1"));
    ASSERT_NO_FATAL_FAILURE(ClickRow(m_orders, remote::FindRow(m_orders, kOrderNumber, resting)));
    ASSERT_NO_FATAL_FAILURE(Click(Control(kOrdersCancel)));
    ASSERT_NO_FATAL_FAILURE(CloseBox(WaitBox("“撤单”超时！")));

    ASSERT_NO_FATAL_FAILURE(Sim("deny trade neworder 1"));
    ASSERT_NO_FATAL_FAILURE(ClickRow(m_positions, remote::FindRow(m_positions, kPositionCode, "XAUUSD")));
    ASSERT_NO_FATAL_FAILURE(Click(Control(kPositionsClose)));
    const HWND refusal = WaitBox("平仓委托被服务器拒绝！");
    ASSERT_NE(HWND(NULL), refusal);
    Keep(refusal, "reply-close-refused.png");
    ASSERT_NO_FATAL_FAILURE(CloseBox(refusal));
    EXPECT_TRUE(PumpUntil([&] { return !PositionRow("XAUUSD").empty() && !PositionClosing("XAUUSD"); }, kDeadlineMs))
        << Joined(PositionRow("XAUUSD"));
    EXPECT_EQ("已提交", OrderState(resting)) << "the refusal voided the order whose cancel timed out";
    EXPECT_EQ("Submitted", login_test::OrderStateInSimulator(*s_sim, "80001", resting));

    ASSERT_NO_FATAL_FAILURE(Click(Control(kPositionsClose)));
    EXPECT_TRUE(PumpUntil([&] { return login_test::HeldInSimulator(*s_sim, "80001", "XAUUSD") == 0.0; }, kDeadlineMs))
        << "\"平仓\" did nothing after the refusal";
    EXPECT_EQ(2u, OrdersAtSimulator("trade", "XAUUSD"));
}

// A close that rests (the market of its code is halted) keeps "(平仓中)" through "持仓" and a
// new query login; "平仓" pressed again sends nothing: the simulator gets one close.
TEST_F(ReplyScenarioTest, ARestingCloseIsSentOnceThroughARefreshAndANewQueryLogin)
{
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(Sim("halt XAUUSD on"));
    ASSERT_NO_FATAL_FAILURE(ClickRow(m_positions, remote::FindRow(m_positions, kPositionCode, "XAUUSD")));
    ASSERT_NO_FATAL_FAILURE(Click(Control(kPositionsClose)));
    ASSERT_TRUE(PumpUntil([&] { return PositionClosing("XAUUSD") && OrdersAtSimulator("trade", "XAUUSD") == 1; },
                          kDeadlineMs)) << Joined(PositionRow("XAUUSD"));

    ASSERT_NO_FATAL_FAILURE(Sim("clear requests"));
    ASSERT_NO_FATAL_FAILURE(Click(Control(kPositionsQuery)));
    ASSERT_TRUE(PumpUntil([&] {
        return s_sim->Control("requests query 5").find("queryposition@") != std::string::npos
               && m_probe.State()["pending"] == "0" && !PositionRow("XAUUSD").empty();
    }, kDeadlineMs)) << "no positions after \"持仓\"";
    EXPECT_TRUE(PositionClosing("XAUUSD")) << "after \"持仓\": " << Joined(PositionRow("XAUUSD"));

    ASSERT_NO_FATAL_FAILURE(Sim("clear requests"));
    ASSERT_NO_FATAL_FAILURE(Sim("drop query"));
    ASSERT_TRUE(PumpUntil([&] {
        const ProbeState state = m_probe.State();
        return s_sim->Control("requests query 20").find("querystateorders@") != std::string::npos
               && state["query"] == "1" && state["pending"] == "0" && !PositionRow("XAUUSD").empty()
               && remote::RowCount(m_orders) > 0;
    }, kDeadlineMs)) << "no new query login with its lists";
    EXPECT_TRUE(PositionClosing("XAUUSD")) << "after a new query login: " << Joined(PositionRow("XAUUSD"));

    ASSERT_NO_FATAL_FAILURE(ExpectCloseAgainSendsNothing("XAUUSD"));
    Keep(m_panel, "reply-resting-close.png");

    ASSERT_NO_FATAL_FAILURE(Sim("halt XAUUSD off"));
    EXPECT_TRUE(PumpUntil([&] { return PositionRow("XAUUSD").empty(); }, kDeadlineMs));
    EXPECT_EQ(0.0, login_test::HeldInSimulator(*s_sim, "80001", "XAUUSD"));
}

// After a new query login whose orders never came, "全部撤单" asks for them and cancels what
// they hold, instead of finding nothing.
TEST_F(ReplyScenarioTest, CancelAllAfterANewQueryLoginAsksForTheOrdersFirst)
{
    ASSERT_NO_FATAL_FAILURE(LogIn());
    const std::string resting = RestingOrder();
    ASSERT_FALSE(resting.empty());

    ASSERT_NO_FATAL_FAILURE(Sim("clear requests"));
    ASSERT_NO_FATAL_FAILURE(Sim("mute query querystateorders on"));
    ASSERT_NO_FATAL_FAILURE(Sim("drop query"));
    // The initial load asks three times and gives up; the lists stay empty.
    ASSERT_TRUE(PumpUntil([&] {
        const ProbeState state = m_probe.State();
        return Count(s_sim->Control("requests query 50"), "querystateorders@") >= 3 && state["query"] == "1"
               && state["pending"] == "0" && remote::RowCount(m_orders) == 0;
    }, kDeadlineMs)) << "the new query login did not end its initial load";
    ASSERT_NO_FATAL_FAILURE(Sim("mute query querystateorders off"));

    ASSERT_NO_FATAL_FAILURE(Click(Control(kOrdersCancelAll)));
    EXPECT_TRUE(PumpUntil([&] { return login_test::OrderStateInSimulator(*s_sim, "80001", resting) == "Cancelled"; },
                          kDeadlineMs)) << "nothing was cancelled";
    EXPECT_TRUE(PumpUntil([&] { return OrderState(resting) == "已取消"; }, kDeadlineMs)) << Joined(OrderRow(resting));
}

// The resting order fills while its cancel is on the way, and the server refuses the cancel,
// with a close sent after it: the fill is no answer to the cancel, so the refusal ends the
// cancel ("撤单被服务器拒绝！") and the close keeps "(平仓中)"; "平仓" again sends nothing.
TEST_F(ReplyScenarioTest, ACancelOvertakenByItsFillIsAnsweredByItsRefusal)
{
    ASSERT_NO_FATAL_FAILURE(LogIn());
    const std::string resting = RestingOrder();
    ASSERT_FALSE(resting.empty());
    ASSERT_NO_FATAL_FAILURE(Sim("halt XAUUSD on"));   // the close rests
    ASSERT_NO_FATAL_FAILURE(ClickRow(m_orders, remote::FindRow(m_orders, kOrderNumber, resting)));

    // The answers wait at the simulator, in the order of their requests, behind the fill.
    ASSERT_NO_FATAL_FAILURE(Sim("stall trade on"));
    ASSERT_NO_FATAL_FAILURE(Sim("fill " + resting));
    ASSERT_NO_FATAL_FAILURE(Sim("deny trade cancleorder 1"));
    ASSERT_NO_FATAL_FAILURE(Click(Control(kOrdersCancel)));
    ASSERT_TRUE(PumpUntil([&] { return s_sim->Control("requests trade 5").find("cancleorder@" + resting) != std::string::npos; },
                          kDeadlineMs)) << "no cancel";
    ASSERT_NO_FATAL_FAILURE(ClickRow(m_positions, remote::FindRow(m_positions, kPositionCode, "XAUUSD")));
    ASSERT_NO_FATAL_FAILURE(Click(Control(kPositionsClose)));
    ASSERT_TRUE(PumpUntil([&] { return OrdersAtSimulator("trade", "XAUUSD") == 1; }, kDeadlineMs)) << "no close";
    ASSERT_NO_FATAL_FAILURE(Sim("stall trade off"));

    const HWND refusal = WaitBox("撤单被服务器拒绝！");
    ASSERT_NE(HWND(NULL), refusal);
    Keep(::GetDesktopWindow(), "reply-cancel-refused-after-fill.png");
    ASSERT_NO_FATAL_FAILURE(CloseBox(refusal));
    EXPECT_TRUE(PumpUntil([&] { return OrderState(resting) == "已成交" && !NumberedOrder("XAUUSD", "已提交", resting).empty(); },
                          kDeadlineMs)) << "the fill or the close's report did not come";
    EXPECT_TRUE(PositionClosing("XAUUSD")) << "the close was charged with the cancel's refusal: " << Joined(PositionRow("XAUUSD"));

    ASSERT_NO_FATAL_FAILURE(ExpectCloseAgainSendsNothing("XAUUSD"));
    EXPECT_TRUE(PositionClosing("XAUUSD"));
    EXPECT_EQ(0u, BoxCount());
}

}  // namespace
