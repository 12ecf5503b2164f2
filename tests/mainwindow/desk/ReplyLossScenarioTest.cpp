// Tolvan.exe against the simulator, worked with real input (SendInput clicks and keys) through
// the program's own message loop: what the connections answer when one of them goes. A list
// query cut off by the query connection's loss ends with it; after that loss the risk monitor
// judges only a fresh total, and its boxes come one at a time; the order detail window says
// why no verdict comes; a proxy user's order waits for its own connection; across midnight
// today's orders stay newest first. Every step is read in the panel's own list controls, the
// program's test hook and the simulator. Screenshots go to <build>\test-artifacts (reply-*.png).
#include "ReplyScenario.h"

using namespace reply_scenario;

namespace {

typedef ReplyScenario ReplyScenarioTest;

// The query connection goes while "全部" waits for its list: the query ends with it, and no
// time-out box follows. Once the connection is back, "全部" and "刷新" each bring their list.
TEST_F(ReplyScenarioTest, AListQueryCutOffWithTheQueryConnectionEndsWithIt)
{
    ASSERT_NO_FATAL_FAILURE(LogIn());
    const std::string resting = RestingOrder();
    ASSERT_FALSE(resting.empty());
    const std::string bought = JsonText(s_sim->Control("order 80001 XAUUSD B 100"), "oid");
    ASSERT_FALSE(bought.empty());
    ASSERT_TRUE(PumpUntil([&] { return OrderState(bought) == "已成交"; }, kDeadlineMs)) << "a fill of the day";

    // "全部", whose list the server holds back; then the query connection goes and stays away.
    ASSERT_NO_FATAL_FAILURE(Sim("mute query querystateorders 1"));
    ASSERT_NO_FATAL_FAILURE(Sim("clear requests"));
    ASSERT_NO_FATAL_FAILURE(Click(Control(kOrdersAll)));
    ASSERT_TRUE(PumpUntil([&] {
        return s_sim->Control("requests query 5").find("querystateorders@6#") != std::string::npos
               && m_probe.State()["pending"] == "2";
    }, kDeadlineMs)) << "\"全部\" asked for nothing";
    ASSERT_NO_FATAL_FAILURE(Sim("refuse all on"));
    ASSERT_NO_FATAL_FAILURE(Sim("drop query"));
    ProbeState state;
    EXPECT_TRUE(m_probe.WaitState([](const ProbeState& s) { return s["query"] != "1" && s["pending"] == "0"; }, &state))
        << "the list still waited after the loss: query " << state["query"] << ", pending " << state["pending"];

    // Back, with the initial load's lists.
    ASSERT_NO_FATAL_FAILURE(Sim("refuse all off"));
    ASSERT_TRUE(PumpUntil([&] {
        const ProbeState now = m_probe.State();
        return now["query"] == "1" && now["pending"] == "0" && OrderState(resting) == "已提交";
    }, kDeadlineMs)) << "no new query login with its lists";

    ASSERT_NO_FATAL_FAILURE(Sim("clear requests"));
    ASSERT_NO_FATAL_FAILURE(Click(Control(kOrdersAll)));
    EXPECT_TRUE(PumpUntil([&] {
        return s_sim->Control("requests query 5").find("querystateorders@6#") != std::string::npos
               && m_probe.State()["pending"] == "0" && OrderState(resting) == "已提交" && OrderState(bought) == "已成交";
    }, kDeadlineMs)) << "\"全部\" brought no list";

    ASSERT_NO_FATAL_FAILURE(ShowPageByKey(VK_F3, kFillsRefresh));
    const HWND fills = Control(kFillsList);
    ASSERT_NE(HWND(NULL), fills);
    ASSERT_NO_FATAL_FAILURE(Click(Control(kFillsRefresh)));
    EXPECT_TRUE(PumpUntil([&] { return remote::FindRow(fills, kFillOrderNumber, bought) >= 0; }, kDeadlineMs))
        << "\"刷新\" brought no fills";
    Keep(m_panel, "reply-lists-after-query-loss.png");
    EXPECT_EQ(0u, BoxCount()) << "a box came: " << (Box() != NULL ? ControlText(Box(), 0xFFFF) : std::string());
}

// While the query connection is down the account's value rises, and the order connection
// pushes its funds without the total. A line set between the value before the loss and the
// value now is not judged against the old value: the monitor waits, and the query
// connection's new total, above the line, raises no alarm either.
TEST_F(ReplyScenarioTest, AfterTheQueryConnectionIsLostOnlyAFreshTotalIsJudged)
{
    ASSERT_NO_FATAL_FAILURE(Sim("set price XAUUSD 2320.00"));
    ASSERT_NO_FATAL_FAILURE(LogIn());
    const double before = login_test::JsonNumber(s_sim->Control("account 80001"), "total");
    ASSERT_GT(before, 100.0);

    ASSERT_NO_FATAL_FAILURE(Sim("refuse all on"));
    ASSERT_NO_FATAL_FAILURE(Sim("drop query"));
    ASSERT_TRUE(m_probe.WaitState([](const ProbeState& s) { return s["query"] != "1" && !HoldsTotal(s); }));
    ASSERT_NO_FATAL_FAILURE(Sim("nototal trade on"));
    ASSERT_NO_FATAL_FAILURE(Sim("set price XAUUSD 2420.00"));
    const std::string account = s_sim->Control("account 80001");
    const double now = login_test::JsonNumber(account, "total");
    ASSERT_GT(now, before + 1000.0);
    // The push has come once its available funds are in.
    const std::string available = JsonText(account, "available");
    ProbeState state;
    ASSERT_TRUE(m_probe.WaitState([&](const ProbeState& s) {
        const std::vector<std::string> funds = login_test::Cells(s["funds"]);
        return funds.size() > 3 && funds[3] == available;
    }, &state)) << state["funds"] << " without " << available;

    ASSERT_FALSE(SetRiskLine((before + now) / 2).empty());
    const unsigned judged = TicksJudged(m_probe.State());
    ASSERT_TRUE(m_probe.WaitState([&](const ProbeState& s) { return TicksJudged(s) >= judged + 3; }, &state));
    EXPECT_EQ("0", state["alarm"]) << "judged the total from before the loss";
    EXPECT_EQ(0u, state["risk"].find("1 0 ")) << state["risk"];

    // The query connection back: its total is judged, and it is above the line.
    ASSERT_NO_FATAL_FAILURE(Sim("refuse all off"));
    ASSERT_TRUE(m_probe.WaitState([](const ProbeState& s) { return s["query"] == "1" && HoldsTotal(s); }, &state));
    const unsigned fresh = TicksJudged(state);
    ASSERT_TRUE(m_probe.WaitState([&](const ProbeState& s) { return TicksJudged(s) >= fresh + 3; }, &state));
    EXPECT_EQ("0", state["alarm"]);
    EXPECT_EQ(0u, state["risk"].find("1 0 ")) << state["risk"];
    EXPECT_EQ(100.0, login_test::HeldInSimulator(*s_sim, "80001", "XAUUSD"));
    EXPECT_EQ(0u, BoxCount());
}

// The order detail window whose pre-check gets no verdict says why and lets the user leave;
// nothing is sent: a pre-check the server refuses, one whose connection goes with it, and one
// the server never answers.
TEST_F(ReplyScenarioTest, TheOrderDetailWindowSaysWhyNoVerdictComes)
{
    ShowOrderDetail(true);
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(ChooseOnBoard("外汇现货", "XAUUSD"));
    const struct
    {
        const char* fault;
        const char* picture;
    } cases[] = {
        {"deny trade preneworder 1", "reply-detail-refused.png"},
        {"dropat trade preneworder", "reply-detail-connection-lost.png"},
        {"mute trade preneworder 1", "reply-detail-unanswered.png"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fault);
        ASSERT_NO_FATAL_FAILURE(Sim(c.fault));
        ASSERT_NO_FATAL_FAILURE(Click(Control(kFormBuy)));
        // The reason, written in red where "正在获取数据..." stood, and only leaving offered:
        // "确定" greyed, "取消" not.
        auto reasonShown = [](const Screenshot& shot) { return shot.CountColor(RGB(216, 0, 15)) > 20; };
        HWND detail = NULL;
        ASSERT_TRUE(PumpUntil([&] {
            detail = m_terminal.Find(kDetailTitle);
            return detail != NULL && reasonShown(Screenshot::CaptureClient(detail))
                   && ::IsWindowEnabled(::GetDlgItem(detail, IDC_ORDERDETAIL_CANCEL))
                   && !::IsWindowEnabled(::GetDlgItem(detail, IDOK));
        }, kDeadlineMs)) << (detail == NULL ? "no order detail window" : "the window waits, or offers the order");
        Keep(detail, c.picture, reasonShown);
        ASSERT_NO_FATAL_FAILURE(Click(::GetDlgItem(detail, IDC_ORDERDETAIL_CANCEL)));
        EXPECT_TRUE(PumpUntil([&] { return m_terminal.Find(kDetailTitle) == NULL; }, kDeadlineMs));
        EXPECT_EQ(0u, OrdersAtSimulator("trade", "XAUUSD"));
        // The next order waits for the connection that went.
        ASSERT_TRUE(m_probe.WaitState([](const ProbeState& s) { return s["trade"] == "1"; }));
    }
}

// A proxy user's orders go out on the proxy trading connection: while it is down an order is
// refused with the trading server's text, and once it is back the order goes out there.
TEST_F(ReplyScenarioTest, AProxyUsersOrderWaitsForItsProxyTradingConnection)
{
    ASSERT_NO_FATAL_FAILURE(LogIn("90001", "admin888"));
    ASSERT_NO_FATAL_FAILURE(ChooseOnBoard("外汇现货", "XAUUSD"));
    ASSERT_NO_FATAL_FAILURE(Sim("refuse proxytrade on"));
    ASSERT_NO_FATAL_FAILURE(Sim("drop proxytrade"));
    ASSERT_TRUE(m_probe.WaitState([](const ProbeState& s) { return s["trade"] != "1"; })) << "the order connection stays up";
    ASSERT_NO_FATAL_FAILURE(Click(Control(kFormBuy)));
    ASSERT_NO_FATAL_FAILURE(CloseBox(WaitBox("交易服务器已断开！不能进行下单操作！")));
    EXPECT_EQ(0u, OrdersAtSimulator("proxytrade", "XAUUSD") + OrdersAtSimulator("trade", "XAUUSD"));

    ASSERT_NO_FATAL_FAILURE(Sim("refuse proxytrade off"));
    ASSERT_TRUE(m_probe.WaitState([](const ProbeState& s) { return s["trade"] == "1"; })) << "the order connection stays down";
    ASSERT_NO_FATAL_FAILURE(Click(Control(kFormBuy)));
    EXPECT_TRUE(PumpUntil([&] { return OrdersAtSimulator("proxytrade", "XAUUSD") == 1; }, kDeadlineMs));
    EXPECT_EQ(0u, OrdersAtSimulator("trade", "XAUUSD"));
}

// The risk line is crossed while the trading connection is down, and the connection comes back
// while the monitor's box about it stands: the liquidation goes on under that box, and its
// last box follows once that one is closed, never over it.
TEST_F(ReplyScenarioTest, TheRiskMonitorsBoxesComeOneAtATime)
{
    ASSERT_NO_FATAL_FAILURE(Sim("set price XAUUSD 2320.00"));
    ASSERT_NO_FATAL_FAILURE(LogIn());
    const double assets = login_test::JsonNumber(s_sim->Control("account 80001"), "total");
    ASSERT_GT(assets, 100.0);

    // The line, typed into the risk settings window opened from its caption button.
    ASSERT_FALSE(SetRiskLine(assets - 50.0).empty());

    // The trading connection goes; the price falls, and the funds page brings the fallen assets.
    // A connection its server refuses logs in through the login server instead, so that one
    // refuses too: the connection stays down until it is let back.
    ASSERT_NO_FATAL_FAILURE(Sim("refuse trade on"));
    ASSERT_NO_FATAL_FAILURE(Sim("refuse login on"));
    ASSERT_NO_FATAL_FAILURE(Sim("drop trade"));
    ASSERT_TRUE(m_probe.WaitState([](const ProbeState& s) { return s["trade"] != "1"; }));
    ASSERT_NO_FATAL_FAILURE(Sim("set price XAUUSD 2220.00"));
    ASSERT_NO_FATAL_FAILURE(ShowPageByKey(VK_F5, kQuerySearch));
    ASSERT_NO_FATAL_FAILURE(Click(Control(kQuerySearch)));
    const HWND waiting = WaitBox("交易服务器已断开！风控将在交易服务器重新连接后撤单并平仓！");
    ASSERT_NE(HWND(NULL), waiting);

    // Back while the box stands: the position is closed under it, and no second box opens.
    ASSERT_NO_FATAL_FAILURE(Sim("refuse login off"));
    ASSERT_NO_FATAL_FAILURE(Sim("refuse trade off"));
    size_t most = 0;
    ASSERT_TRUE(PumpUntil([&] {
        most = std::max(most, BoxCount());
        return login_test::HeldInSimulator(*s_sim, "80001", "XAUUSD") == 0.0
               && m_probe.State()["risk"].compare(0, 3, "1 2") == 0;
    }, kDeadlineMs)) << "no liquidation under the box";
    most = std::max(most, BoxCount());
    EXPECT_EQ(1u, most) << "a box over the standing one";
    Keep(::GetDesktopWindow(), "reply-risk-one-box.png");
    ASSERT_NO_FATAL_FAILURE(CloseBox(waiting));
    ASSERT_NO_FATAL_FAILURE(CloseBox(WaitBox("账号已达到风控设置值，补单运行已停止!")));
    EXPECT_TRUE(m_probe.WaitState([](const ProbeState& s) { return s["alarm"] == "0"; }));
}

// Across midnight today's orders stay newest first: the order placed before midnight stays
// below the orders placed after it, the user's own (listed as placed) and another terminal's
// (listed from its report), and again in the list "全部" brings.
class ReplyAcrossMidnight : public ReplyScenarioTest, public ::testing::WithParamInterface<tolvan::test::MarketMoment>
{
protected:
    const tolvan::test::MarketMoment& Moment() const override { return GetParam(); }

    // Seconds from the clocks' moment to the next midnight on the market's clock.
    long long SecondsToMidnight() const
    {
        int hour = 0, minute = 0, second = 0;
        EXPECT_EQ(3, sscanf(GetParam().when + 11, "%d:%d:%d", &hour, &minute, &second)) << GetParam().when;
        return 24 * 3600 - (hour * 3600 + minute * 60 + second);
    }

    // The server time the status bar shows, from its year on; empty while it shows none.
    std::string ShownServerTime(HWND statusBar) const
    {
        const std::wstring pane = login_test::StatusPaneText(m_terminal.Handle(), statusBar, 5);
        const size_t year = pane.find(L"20");
        std::string time;
        for (size_t at = year; year != std::wstring::npos && at < pane.size(); ++at)
            time += pane[at] < 0x80 ? static_cast<char>(pane[at]) : '?';
        return time;
    }

    // Row of the order in today's orders; -1 when not listed.
    int RowOf(const std::string& orderNo) const { return remote::FindRow(m_orders, kOrderNumber, orderNo); }
};

TEST_P(ReplyAcrossMidnight, TodaysOrdersStayNewestFirstPastMidnight)
{
    const std::string before = JsonText(s_sim->Control("order 80001 XAUUSD B 100 1000.00 L"), "oid");
    ASSERT_FALSE(before.empty());
    const std::string onTheEve = s_sim->Control("dateorders 80001 6 2024-06-13 2024-06-13 1");
    ASSERT_NE(std::string::npos, onTheEve.find("\"oid\": \"" + before + "\"")) << "not placed before midnight: " << onTheEve;
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_TRUE(PumpUntil([&] { return OrderState(before) == "已提交"; }, kDeadlineMs)) << "the eve's order is not listed";

    // The market's clock runs on from the moment at the real pace: the simulator's is past
    // midnight once that much time has gone since the clocks were set, the terminal's once its
    // status bar shows the new day.
    const ULONGLONG midnight = m_clockSetAt + static_cast<ULONGLONG>(SecondsToMidnight() + 1) * 1000;
    const HWND statusBar = ::FindWindowExA(m_main, NULL, STATUSCLASSNAMEA, NULL);
    ASSERT_NE(HWND(NULL), statusBar);
    std::string shown;
    ASSERT_TRUE(PumpUntil([&] {
        shown = ShownServerTime(statusBar);
        return ::GetTickCount64() >= midnight && DateDigits(shown) == "20240614";
    }, kDeadlineMs)) << "the terminal's clock shows " << shown;
    const std::string other = RestingOrder();
    ASSERT_FALSE(other.empty());
    ASSERT_NO_FATAL_FAILURE(ChooseOnBoard("外汇现货", "XAUUSD"));
    ASSERT_NO_FATAL_FAILURE(Click(Control(kFormBuy)));
    std::string after;
    ASSERT_TRUE(PumpUntil([&] { return !(after = NumberedOrder("XAUUSD", "已成交", before)).empty(); }, kDeadlineMs))
        << "the buy after midnight is not listed filled";

    const auto expectNewestFirst = [&](const char* when) {
        const int eve = RowOf(before);
        ASSERT_GE(eve, 0) << when;
        EXPECT_EQ("20240613", DateDigits(remote::CellText(m_orders, eve, kOrderTime))) << when;
        for (const std::string& orderNo : {after, other})
        {
            const int row = RowOf(orderNo);
            ASSERT_GE(row, 0) << when << ": order " << orderNo;
            EXPECT_LT(row, eve) << when << ": order " << orderNo << " of after midnight is listed below the one before it";
            EXPECT_EQ("20240614", DateDigits(remote::CellText(m_orders, row, kOrderTime))) << when << ": order " << orderNo;
        }
    };
    ASSERT_NO_FATAL_FAILURE(expectNewestFirst("as placed"));

    ASSERT_NO_FATAL_FAILURE(Sim("clear requests"));
    ASSERT_NO_FATAL_FAILURE(Click(Control(kOrdersAll)));
    ASSERT_TRUE(PumpUntil([&] {
        return s_sim->Control("requests query 5").find("querystateorders@6#") != std::string::npos
               && m_probe.State()["pending"] == "0" && RowOf(before) >= 0 && RowOf(after) >= 0 && RowOf(other) >= 0;
    }, kDeadlineMs)) << "\"全部\" brought no list";
    ASSERT_NO_FATAL_FAILURE(expectNewestFirst("after \"全部\""));
    Keep(m_panel, "reply-orders-across-midnight.png");
}

INSTANTIATE_TEST_SUITE_P(AtMidnight, ReplyAcrossMidnight,
                         ::testing::Values(tolvan::test::Moment("ForexNightAcrossMidnight")), tolvan::test::MomentName);

}  // namespace
