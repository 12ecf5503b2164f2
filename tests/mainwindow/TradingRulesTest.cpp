// The main window's trading rules against a recording wire and recording windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include "ConnectionStates.h"
#include "MarketTestData.h"
#include "ReplyMessages.h"
#include "TicketCheck.h"
#include "TradingDesk.h"
#include "TradingFakes.h"
#include "testsupport/MessageBoxScript.h"

using namespace tradingtest;
using tolvan::test::MessageBoxScript;

namespace {

HistoryOrderRecord ListRow(const char* code, const char* orderNo, const char* date, const char* time,
                           const char* state, const char* filled = "0", const char* amount = "0")
{
    HistoryOrderRecord row;
    const char* fields[HistoryOrderRecord::kFieldCount] = {
        code, code, "X", orderNo, "0", "150.000", "2", date, time, amount, "1.5", "1", filled, state,
        "---", "---", "---"};
    for (int i = 0; i < HistoryOrderRecord::kFieldCount; ++i)
        row.strFields[i] = fields[i];
    return row;
}

OrderInfo Report(const char* cid, const char* oid, const char* state)
{
    OrderInfo report;
    report.cid = cid;
    report.oid = oid;
    report.st = state;
    report.ot = "20240614 10:31:00";
    report.cn = "USDJPY";
    report.qy = "2";
    report.fnum = "0";
    return report;
}

// A buy of two USDJPY as the order form sends it: orderType "L" with a price, or "M".
OrderRequest BuyUsdJpy(const char* orderType, const char* price, const char* clientRef)
{
    OrderRequest request;
    request.code = "USDJPY";
    request.price = price;
    request.quantity = "2";
    request.side = "B";
    request.orderType = orderType;
    request.clientRef = clientRef;
    return request;
}

PositionRecord Position(const char* code, const char* side, const char* quantity, const char* cost)
{
    PositionRecord record;
    const char* fields[PositionRecord::kFieldCount] = {code, code, "X", side, quantity, cost, "1", "USD"};
    for (int i = 0; i < PositionRecord::kFieldCount; ++i)
        record.strFields[i] = fields[i];
    return record;
}

class TradingRulesTest : public ::testing::Test
{
protected:
    TradingRulesTest() : desk(slots, wire, windows, store, [] { return CTime(2024, 6, 14, 10, 30, 0); }, session)
    {
        session.SetPassword("a123456");
        store.AddSector(markettest::MakeSector("外汇现货", "FEC",
                                               {markettest::MakeRow("USDJPY", 0, "150.000"),
                                                markettest::MakeRow("XAUUSD", 1, "2320.00")}));
    }
    void SetUp() override
    {
        TradeConnectionState = CONNECTION_LOGGED_IN;
        QueryConnectionState = CONNECTION_LOGGED_IN;
    }
    void TearDown() override { ResetConnectionStates(); }

    // The boxes so far, those told while a reply was handled included (the main window shows
    // them once the reply's handler has returned).
    std::vector<std::string> BoxTexts()
    {
        desk.ShowToldNotices();
        std::vector<std::string> texts;
        for (const auto& box : boxes.Boxes())
            texts.push_back(box.text);
        return texts;
    }
    void TimeOut()
    {
        for (int tick = 0; tick < CQueryGate::kTimeoutLimit + 1; ++tick)
            desk.OnQueryTimer();
    }
    // Three resting orders in the cancellable list.
    void ListOpenOrders()
    {
        const HistoryOrderRecord rows[] = {ListRow("USDJPY", "11", "20240614", "10:00:01", "S"),
                                           ListRow("USDJPY", "12", "20240614", "10:00:02", "S"),
                                           ListRow("USDJPY", "13", "20240614", "10:00:03", "F", "2", "300")};
        desk.OnCancellableReply(rows, 3);
    }

    MessageBoxScript boxes;
    QuoteStore store;
    CSessionData session;
    CReplySlots slots;
    FakeWire wire;
    FakeWindows windows;
    CTradingDesk desk;
};

TicketFields Ticket(const char* direction, const char* kind, const char* code, const char* price,
                    const char* step = "0.001", const char* quantity = "1")
{
    TicketFields ticket;
    ticket.direction = direction;
    ticket.priceKind = kind;
    ticket.code = code;
    ticket.price = price;
    ticket.priceStep = step;
    ticket.quantity = quantity;
    return ticket;
}

TEST_F(TradingRulesTest, TicketChecksRefuseAtTheFirstFailure)
{
    struct Case
    {
        TicketFields ticket;
        const char* refusal;
    } cases[] = {
        {Ticket("买入", "限价", "", "1"), "请先选中合约！"},
        {Ticket("", "限价", "USDJPY", "150.000"), "请选择买卖方向！"},
        {Ticket("买入", "", "USDJPY", "150.000"), "请选择价格类型！"},
        {Ticket("买入", "条件止损价", "USDJPY", "150.000"), "买入价必须大于当前合约的最新价！"},
        {Ticket("卖出", "条件止损价", "USDJPY", "150.000"), "卖出价必须小于当前合约的最新价！"},
        {Ticket("卖出", "条件止损价", "UNKNOWN", "1.00", "0.01"), "卖出价必须小于当前合约的最新价！"},
        {Ticket("买入", "限价", "USDJPY", "1.1", "0.004"), ""},
        // 0.3 / 0.1 leaves a floating-point remainder; on one integer scale it does not.
        {Ticket("买入", "限价", "XAUUSD", "0.3", "0.1"), ""},
        {Ticket("买入", "限价", "XAUUSD", "2320.07", "0.05"),
         "您输入的价格不是最小变动价格的整数倍，最小变动价格为: 0.05 ！"},
        {Ticket("买入", "限价", "XAUUSD", "2320.07", "0.00"), ""},
        {Ticket("买入", "限价", "XAUUSD", "0", "0.01"), "价格必须大于 0 ！"},
        {Ticket("买入", "限价", "XAUUSD", "abc", "0.01"), "价格必须大于 0 ！"},
        {Ticket("买入", "市价", "XAUUSD", "", "0.01"), ""},
        {Ticket("买入", "市价", "XAUUSD", "", "0.01", "0"), "数量必须大于 0 ！"},
    };
    for (const Case& c : cases)
    {
        OrderRequest request;
        EXPECT_EQ(CString(c.refusal), BuildOrderFromTicket(c.ticket, request, store))
            << c.ticket.direction << " " << c.ticket.priceKind << " " << c.ticket.price << " / " << c.ticket.priceStep;
    }
    OrderRequest request;
    ASSERT_EQ(CString(""), BuildOrderFromTicket(Ticket("卖出", "市价", "USDJPY", ""), request, store));
    EXPECT_EQ(CString("S"), request.side);
    EXPECT_EQ(CString("M"), request.orderType);
    EXPECT_EQ(CString(""), request.price);
}

TEST_F(TradingRulesTest, TicketGoesOutOnlyPastConnectionBusyAndConfirmation)
{
    // No account beats every other check, even an empty code.
    TradeConnectionState = CONNECTION_NO_ACCOUNT;
    desk.OnNewOrder(Ticket("买入", "限价", "", ""));
    TradeConnectionState = CONNECTION_LOST;
    desk.OnNewOrder(Ticket("买入", "限价", "", ""));
    TradeConnectionState = CONNECTION_LOGGED_IN;
    // A pending query refuses with its own busy text before the code is looked at, on the
    // status line: a box would take the user's next click.
    ASSERT_TRUE(desk.Gate().SetPending(CQueryGate::POSITIONS, false));
    desk.OnNewOrder(Ticket("买入", "限价", "", ""));
    EXPECT_EQ("正在查询“持仓”！", windows.deskStatus);
    desk.Gate().SetPending(CQueryGate::IDLE, false);
    EXPECT_EQ((std::vector<std::string>{"未开户，无法进行交易，请开户后操作！", "交易服务器已断开！不能进行下单操作！"}),
              BoxTexts());
    EXPECT_TRUE(wire.sent.empty());

    // The order-detail window cancelled: nothing sent, the order slot as it was.
    desk.SetShowOrderDetail(true);
    windows.confirm = false;
    slots.Set(CReplySlots::ORDER_SLOT, WM_REPLY_CANCEL_ALL);
    desk.OnNewOrder(Ticket("买入", "限价", "USDJPY", "150.001"));
    EXPECT_TRUE(windows.Called("confirm"));
    EXPECT_TRUE(wire.sent.empty());
    EXPECT_EQ((UINT)WM_REPLY_CANCEL_ALL, slots.Get(CReplySlots::ORDER_SLOT));

    windows.confirm = true;
    desk.OnNewOrder(Ticket("买入", "限价", "USDJPY", "150.001"));
    ASSERT_EQ(1u, wire.orders.size());
    EXPECT_EQ((UINT)WM_REPLY_NEW_ORDER, slots.Get(CReplySlots::ORDER_SLOT));
    EXPECT_FALSE(wire.orders[0].clientRef.IsEmpty());
    ASSERT_EQ(1u, desk.Orders().AllOrders().size());
    EXPECT_EQ(CString("---"), desk.Orders().AllOrders()[0][OrderEntry::STATUS]);
    EXPECT_TRUE(windows.Called("play NewOrder.wav"));

    // A failed send records nothing and hands the error back; its sender tells the user.
    wire.result = -4;
    OrderRequest request = wire.orders[0];
    EXPECT_EQ(-4, desk.OnPlaceOrder(request));
    EXPECT_EQ(1u, desk.Orders().AllOrders().size());
    // Nor is anything written while the order connection is not logged in: the server would
    // drop it unanswered.
    wire.result = 0;
    TradeConnectionState = CONNECTION_LOST;
    EXPECT_EQ(-1, desk.OnPlaceOrder(request));
    EXPECT_EQ(2u, wire.orders.size());
    EXPECT_EQ(1u, desk.Orders().AllOrders().size());
}

TEST_F(TradingRulesTest, FailedSendOfATicketIsTold)
{
    struct Case
    {
        int sendResult;
        bool dropWhileConfirming;
        const char* told;
    } cases[] = {
        {-4, false, "请求发送失败，请检查网络连接！"},
        // The connection went while the order detail window was open.
        {0, true, "交易服务器已断开！不能进行下单操作！"},
    };
    for (const Case& c : cases)
    {
        boxes.Clear();
        wire.result = c.sendResult;
        TradeConnectionState = CONNECTION_LOGGED_IN;
        windows.whileConfirming = [&c] {
            if (c.dropWhileConfirming)
                TradeConnectionState = CONNECTION_LOST;
        };
        desk.SetShowOrderDetail(true);
        desk.OnNewOrder(Ticket("买入", "限价", "USDJPY", "150.001"));
        EXPECT_EQ((std::vector<std::string>{c.told}), BoxTexts()) << c.sendResult;
        EXPECT_TRUE(desk.Orders().AllOrders().empty()) << "nothing recorded";
    }
}

TEST_F(TradingRulesTest, WatchdogEndsAQueryOnTheSixthTickAndBusyRefusalsChangeNothing)
{
    desk.OnQueryPositions();
    ASSERT_EQ(CQueryGate::POSITIONS, desk.Gate().GetPending());
    slots.Set(CReplySlots::ORDER_LIST_SLOT, WM_REPLY_HISTORY);
    desk.OnQueryAllOrders();
    EXPECT_EQ((UINT)WM_REPLY_HISTORY, slots.Get(CReplySlots::ORDER_LIST_SLOT));
    EXPECT_EQ("正在查询“持仓”！", windows.deskStatus);
    for (int tick = 0; tick < CQueryGate::kTimeoutLimit; ++tick)
        desk.OnQueryTimer();
    EXPECT_EQ(CQueryGate::POSITIONS, desk.Gate().GetPending());
    EXPECT_EQ("正在查询“持仓”！", windows.deskStatus) << "the line goes with what it reports, not before";
    desk.OnQueryTimer();
    EXPECT_EQ(CQueryGate::IDLE, desk.Gate().GetPending());
    EXPECT_EQ((std::vector<std::string>{"查询“持仓”超时！"}), BoxTexts());
    EXPECT_TRUE(windows.Called("set timer 1 1000"));
    desk.OnQueryTimer();
    EXPECT_EQ("", windows.deskStatus) << "the busy line outlived the query";

    // The initial load refuses with its own text and times out without a box.
    boxes.Clear();
    ASSERT_TRUE(desk.Gate().SetPending(CQueryGate::INITIAL_LOAD, false));
    desk.OnRefreshFills();
    EXPECT_EQ("数据正在初始化...", windows.deskStatus);
    TimeOut();
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(CQueryGate::IDLE, desk.Gate().GetPending());
}

TEST_F(TradingRulesTest, FailedSendEndsThePendingQueryAndSaysSo)
{
    wire.result = -1;
    desk.OnQueryAllOrders();
    EXPECT_EQ(CQueryGate::IDLE, desk.Gate().GetPending());
    EXPECT_EQ(1u, boxes.Count());
    ListOpenOrders();
    desk.OnOrderSelected({"", "", "", "", "", "", "", "", "已提交", "", "", "11"});
    desk.OnCancelOrder();
    EXPECT_EQ(CQueryGate::IDLE, desk.Gate().GetPending());
    EXPECT_EQ((UINT)WM_REPLY_NEW_ORDER, slots.Get(CReplySlots::ORDER_SLOT));
    EXPECT_EQ(2u, boxes.Count());
}

TEST_F(TradingRulesTest, LateListReplyNeverLandsInTheNextRequestsHandler)
{
    desk.OnQueryAllOrders();
    TimeOut();
    desk.OnQueryCancellable();
    ASSERT_EQ((UINT)WM_REPLY_CANCELLABLE_LIST, slots.Get(CReplySlots::ORDER_LIST_SLOT));
    // The reply to "all orders" arrives now, through the cancellable slot: it is dropped.
    const HistoryOrderRecord late[] = {ListRow("USDJPY", "21", "20240614", "10:00:01", "F", "2", "300")};
    desk.OnCancellableReply(late, 1);
    EXPECT_EQ(CQueryGate::CANCELLABLE_ORDERS, desk.Gate().GetPending());
    EXPECT_TRUE(desk.Orders().CancellableOrders().empty());
    const HistoryOrderRecord own[] = {ListRow("USDJPY", "22", "20240614", "10:00:02", "S")};
    desk.OnCancellableReply(own, 1);
    EXPECT_EQ(CQueryGate::IDLE, desk.Gate().GetPending());
    ASSERT_EQ(1u, desk.Orders().CancellableOrders().size());

    // A reply the server lost: the next query's own reply is dropped once, that query times
    // out, and the one after it is served again.
    desk.OnQueryAllOrders();
    TimeOut();
    desk.OnQueryAllOrders();
    desk.OnAllOrdersReply(own, 1);
    TimeOut();
    desk.OnQueryAllOrders();
    desk.OnAllOrdersReply(own, 1);
    EXPECT_EQ(CQueryGate::IDLE, desk.Gate().GetPending());
    EXPECT_EQ(1u, desk.Orders().AllOrders().size());
}

TEST_F(TradingRulesTest, LatePositionListEndsNoNewerQuery)
{
    desk.OnQueryPositions();
    TimeOut();
    desk.OnQueryPositions();
    const PositionRecord late = Position("USDJPY", "0", "5", "149.000");
    desk.OnPositionsReply(&late);
    desk.OnPositionsReply(NULL);
    desk.EndPendingQueryFromReceiver();
    EXPECT_EQ(CQueryGate::POSITIONS, desk.Gate().GetPending());
    EXPECT_EQ(0u, desk.Positions().Count());
    const PositionRecord own = Position("XAUUSD", "0", "100", "2318.40");
    desk.OnPositionsReply(&own);
    desk.OnPositionsReply(NULL);
    desk.EndPendingQueryFromReceiver();
    EXPECT_EQ(CQueryGate::IDLE, desk.Gate().GetPending());
    EXPECT_EQ(1u, desk.Positions().Count());
}

TEST_F(TradingRulesTest, CancelAllSendsOneCancelPerReplyAndRestoresTheOrderSlot)
{
    ListOpenOrders();
    ASSERT_EQ(CRiskMonitor::STEP_STARTED, desk.OnCancelAllOrders());
    EXPECT_EQ((std::vector<std::string>{"cancleorder@12"}), wire.sent);
    EXPECT_EQ((UINT)WM_REPLY_CANCEL_ALL, slots.Get(CReplySlots::ORDER_SLOT));
    desk.OnCancelAllReply(Report("", "12", "Cancelled"));
    EXPECT_EQ((std::vector<std::string>{"cancleorder@12", "cancleorder@11"}), wire.sent);
    EXPECT_EQ(CQueryGate::CANCEL_ALL, desk.Gate().GetPending());
    desk.OnCancelAllReply(Report("", "11", "Cancelled"));
    EXPECT_EQ(CQueryGate::IDLE, desk.Gate().GetPending());
    EXPECT_EQ((UINT)WM_REPLY_NEW_ORDER, slots.Get(CReplySlots::ORDER_SLOT));
    EXPECT_TRUE(desk.Orders().CancellableOrders().empty() ||
                desk.Orders().OpenOrderNumbers().empty());

    // A cancel report arriving while another kind is pending does not end that kind.
    desk.OnQueryAllOrders();
    desk.OnCancelReply(Report("", "11", "Cancelled"));
    desk.OnCancelAllReply(Report("", "11", "Cancelled"));
    EXPECT_EQ(CQueryGate::ALL_ORDERS, desk.Gate().GetPending());
    EXPECT_EQ((UINT)WM_REPLY_NEW_ORDER, slots.Get(CReplySlots::ORDER_SLOT));

    // A chain that times out gives the order slot back to new orders.
    desk.Gate().SetPending(CQueryGate::IDLE, false);
    ListOpenOrders();
    desk.OnCancelAllOrders();
    TimeOut();
    EXPECT_EQ((UINT)WM_REPLY_NEW_ORDER, slots.Get(CReplySlots::ORDER_SLOT));
    EXPECT_TRUE(desk.GetCancelQueue().empty());
}

TEST_F(TradingRulesTest, OrderReportsUpdateTheListsAndStates)
{
    // Two listed orders without a client reference: a report is matched by its order number.
    const HistoryOrderRecord rows[] = {ListRow("USDJPY", "31", "20240614", "10:00:01", "S"),
                                       ListRow("USDJPY", "32", "20240614", "10:00:02", "S"),
                                       ListRow("USDJPY", "32", "20240614", "10:00:02", "S")};
    desk.OnQueryAllOrders();
    desk.OnAllOrdersReply(rows, 3);
    ASSERT_EQ(2u, desk.Orders().AllOrders().size());   // the repeated row is listed once
    ASSERT_EQ(2u, desk.Orders().CancellableOrders().size());

    // A pending cancel may still fill: the order stays open.
    desk.OnNewOrderReply(Report("", "31", "PendingCancel"));
    const OrderEntry& order31 = desk.Orders().AllOrders()[1];
    EXPECT_EQ(CString("31"), order31[OrderEntry::ORDER_NO]);
    EXPECT_EQ(CString("已提交"), order31[OrderEntry::STATUS]);
    EXPECT_EQ(CString("已提交"), desk.Orders().AllOrders()[0][OrderEntry::STATUS]);
    EXPECT_EQ(2u, desk.Orders().OpenOrderNumbers().size());
    desk.OnNewOrderReply(Report("", "31", "Cancelled"));
    EXPECT_EQ(CString("已取消"), desk.Orders().AllOrders()[1][OrderEntry::STATUS]);
    EXPECT_EQ((std::vector<CString>{"32"}), desk.Orders().OpenOrderNumbers());
    OrderStateRecord state;
    ASSERT_TRUE(store.FindOrderState("31", state));
    EXPECT_EQ(CString("已取消"), state.strState);

    // A negative order number is a forced liquidation; an unknown order enters with its own time.
    desk.OnNewOrderReply(Report("x1", "-7", "Filled"));
    ASSERT_EQ(3u, desk.Orders().AllOrders().size());
    EXPECT_EQ(CString("强平"), desk.Orders().AllOrders()[0][OrderEntry::STATUS]);
    EXPECT_EQ(CString("20240614 10:31:00"), desk.Orders().AllOrders()[0][OrderEntry::DATE_TIME]);
}

TEST_F(TradingRulesTest, PlacedOrderBecomesOpenOnSubmittedAndListsTrimOnlyFinalOrders)
{
    ASSERT_EQ(0, desk.OnPlaceOrder(BuyUsdJpy("L", "150.001", "77")));
    desk.OnNewOrderReply(Report("77", "41", "Submitted"));
    ASSERT_EQ(1u, desk.Orders().CancellableOrders().size());
    EXPECT_EQ(0u, desk.Orders().PlacedCount());
    EXPECT_EQ(CString("41"), desk.Orders().AllOrders()[0][OrderEntry::ORDER_NO]);

    std::vector<OrderEntry> list(101);
    for (size_t i = 0; i < list.size(); ++i)
        list[i][OrderEntry::STATUS] = "已提交";
    COrderBook::Trim(list);
    EXPECT_EQ(101u, list.size());
    list[3][OrderEntry::STATUS] = "已成交";
    list[7][OrderEntry::STATUS] = "已取消";
    COrderBook::Trim(list);
    ASSERT_EQ(100u, list.size());
    EXPECT_EQ(CString("已成交"), list[3][OrderEntry::STATUS]);   // the oldest final one went
}

TEST_F(TradingRulesTest, PositionsFollowRepliesAndCloseWithMarketOrders)
{
    desk.OnQueryPositions();
    desk.OnPositionsReply(NULL);   // an empty list
    desk.EndPendingQueryFromReceiver();
    EXPECT_EQ(CQueryGate::IDLE, desk.Gate().GetPending());
    EXPECT_EQ(0u, desk.Positions().Count());

    const PositionRecord none = Position("XAUUSD", "0", "0", "2300.00");
    desk.OnPositionsReply(&none);
    EXPECT_EQ(0u, desk.Positions().Count());
    const PositionRecord longGold = Position("XAUUSD", "0", "100", "2318.40");
    const PositionRecord shortYen = Position("USDJPY", "1", "2", "151.000");
    desk.OnPositionsReply(&longGold);
    desk.OnPositionsReply(&shortYen);
    ASSERT_EQ(2u, desk.Positions().Count());
    EXPECT_EQ(CString("160.000000"), desk.Positions().At(0).texts[5]);

    desk.OnPositionSelected("x|USDJPY|1");
    desk.OnClosePosition();
    ASSERT_EQ(1u, wire.orders.size());
    EXPECT_EQ(CString("B"), wire.orders[0].side);
    EXPECT_EQ(CString("M"), wire.orders[0].orderType);
    EXPECT_TRUE(windows.Called("set position 1 closing")) << "the row shows the close under way";
    desk.OnCloseAllPositions();   // the yen position is already closing
    ASSERT_EQ(2u, wire.orders.size());
    EXPECT_EQ(CString("XAUUSD"), wire.orders[1].code);
    EXPECT_EQ(CString("S"), wire.orders[1].side);

    // A final report of the close order releases the mark; a flat update removes the row.
    windows.calls.clear();
    desk.OnNewOrderReply(Report(wire.orders[0].clientRef, "51", "Filled"));
    EXPECT_FALSE(desk.Positions().At(1).closing);
    EXPECT_TRUE(windows.Called("set position 1"));
    desk.OnPositionUpdate(Position("USDJPY", "1", "0", "151.000"));
    EXPECT_TRUE(windows.Called("delete position 1"));
    desk.OnPositionUpdate(Position("XAUUSD", "0", "0", "2318.40"));
    EXPECT_TRUE(windows.Called("clear positions"));
    EXPECT_EQ(0u, desk.Positions().Count());
}

TEST_F(TradingRulesTest, PositionsFollowTheQuotesOfTheirCodes)
{
    const PositionRecord longGold = Position("XAUUSD", "0", "100", "2318.40");
    const PositionRecord shortYen = Position("USDJPY", "1", "2", "151.000");
    desk.OnPositionsReply(&longGold);
    desk.OnPositionsReply(&shortYen);
    windows.calls.clear();

    desk.OnQuotePrice("XAUUSD", "2321.40");
    EXPECT_EQ(CString("300.000000"), desk.Positions().At(0).texts[5]);
    EXPECT_TRUE(windows.Called("set position 0") && windows.Called("set position 1")) << "every row again";

    struct Case { const char* code; const char* last; };
    for (const Case& c : {Case{"EURUSD", "1.08000"}, Case{"XAUUSD", "2321.40"}, Case{"XAUUSD", ""},
                          Case{"XAUUSD", "---"}}) {
        windows.calls.clear();
        desk.OnQuotePrice(c.code, c.last);
        EXPECT_TRUE(windows.calls.empty()) << c.code << " at '" << c.last << "' sends rows";
        EXPECT_EQ(CString("300.000000"), desk.Positions().At(0).texts[5]) << c.code << " " << c.last;
    }
}

// A follow order is written to the proxy-order table from the list the table keeps, once for
// each report that leaves it finished; the main window's own orders are not written.
TEST(OrderBookTest, AFinishedFollowOrderIsStoredOncePerReport)
{
    QuoteStore store;
    std::vector<CString> written;
    COrderBook book([&](const OrderEntry& entry) { written.push_back(entry[OrderEntry::CLIENT_REF]); }, store,
                    [] { return CTime(2024, 6, 14, 10, 30, 0); });
    OrderRequest follow = BuyUsdJpy("M", "", "91");
    follow.isFollowOrder = true;
    book.RecordPlacedOrder(follow);
    book.RecordPlacedOrder(BuyUsdJpy("M", "", "92"));
    book.ApplyReport(Report("91", "81", "Submitted"));
    EXPECT_TRUE(written.empty()) << "not finished yet";
    book.ApplyReport(Report("91", "81", "Filled"));
    book.ApplyReport(Report("92", "82", "Filled"));
    EXPECT_EQ((std::vector<CString>{"91"}), written);
    book.ApplyReport(Report("91", "81", "Filled"));
    EXPECT_EQ((std::vector<CString>{"91", "91"}), written);
}

// Polled whatever the page shows: the positions' codes, and those of the follow orders (the
// orders kept for storing) until they end. An order merely sent is no reason to poll.
TEST_F(TradingRulesTest, HeldCodesAreThePositionsAndTheFollowOrdersStillOpen)
{
    const PositionRecord longGold = Position("XAUUSD", "0", "100", "2318.40");
    desk.OnPositionsReply(&longGold);
    struct Placed { const char* code; const char* clientRef; bool follow; };
    for (const Placed& placed : {Placed{"USDJPY", "61", true}, Placed{"EURUSD", "62", false},
                                 Placed{"GBPUSD", "63", true}}) {
        OrderRequest request = BuyUsdJpy("L", "150.001", placed.clientRef);
        request.code = placed.code;
        request.isFollowOrder = placed.follow;
        ASSERT_EQ(0, desk.OnPlaceOrder(request)) << placed.code;
    }
    desk.OnNewOrderReply(Report("63", "73", "Filled"));

    std::vector<CString> ordered, held;
    desk.CollectHeldCodes(ordered, held);
    EXPECT_EQ((std::vector<CString>{"USDJPY"}), ordered);
    EXPECT_EQ((std::vector<CString>{"XAUUSD"}), held);
}

TEST_F(TradingRulesTest, CloseMarkClearsWhenTheCloseFailsOrIsRefused)
{
    const PositionRecord gold = Position("XAUUSD", "0", "100", "2318.40");
    const PositionRecord yen = Position("USDJPY", "1", "2", "151.000");
    desk.OnPositionsReply(&gold);
    desk.OnPositionsReply(&yen);
    desk.OnPositionSelected("x|XAUUSD|0");

    // A send that fails leaves nothing under way: the position stays closable and the user knows.
    wire.result = -4;
    desk.OnClosePosition();
    EXPECT_FALSE(desk.Positions().At(0).closing);
    EXPECT_EQ((std::vector<std::string>{"请求发送失败，请检查网络连接！"}), BoxTexts());
    boxes.Clear();
    desk.OnCloseAllPositions();
    EXPECT_FALSE(desk.Positions().At(0).closing || desk.Positions().At(1).closing);
    EXPECT_EQ(1u, boxes.Count()) << "one box for the whole close-all";

    // The server refuses the close ("status:-1"): the mark goes, the order ends void, and the
    // next close is sent again.
    wire.result = 0;
    boxes.Clear();
    desk.OnClosePosition();
    ASSERT_TRUE(desk.Positions().At(0).closing);
    const CString refusedRef = desk.Positions().At(0).closeRef;
    desk.OnRequestRefused();
    EXPECT_FALSE(desk.Positions().At(0).closing);
    EXPECT_EQ((std::vector<std::string>{"平仓委托被服务器拒绝！"}), BoxTexts());
    ASSERT_FALSE(desk.Orders().AllOrders().empty());
    EXPECT_EQ(refusedRef, desk.Orders().AllOrders()[0][OrderEntry::CLIENT_REF]);
    EXPECT_EQ(CString("已作废"), desk.Orders().AllOrders()[0][OrderEntry::STATUS]);
    const size_t sent = wire.orders.size();
    desk.OnClosePosition();
    EXPECT_EQ(sent + 1, wire.orders.size());

    // Refusals go to the oldest unanswered request: an answered order is not refused later.
    desk.OnPositionSelected("x|USDJPY|1");
    desk.OnClosePosition();
    desk.OnNewOrderReply(Report(wire.orders[sent].clientRef, "81", "Submitted"));
    desk.OnRequestRefused();
    EXPECT_TRUE(desk.Positions().At(0).closing) << "its close was answered";
    EXPECT_FALSE(desk.Positions().At(1).closing);
}

// Refusals name nothing: each goes to the oldest request still owed an answer. A request that
// got none for as long as a query may take is owed nothing any more, and a pre-check's answer
// strikes it off too. Boxes of refusals wait until the reply's handler has returned.
TEST_F(TradingRulesTest, EachRefusalReachesTheRequestItAnswers)
{
    ListOpenOrders();
    const PositionRecord gold = Position("XAUUSD", "0", "100", "2318.40");
    desk.OnPositionsReply(&gold);
    desk.OnPositionSelected("x|XAUUSD|0");

    // A cancel that is never answered times out; then the server refuses the close.
    desk.OnOrderSelected({"", "", "", "", "", "", "", "", "已提交", "", "", "12"});
    desk.OnCancelOrder();
    TimeOut();
    boxes.Clear();
    desk.OnClosePosition();
    desk.OnRequestRefused();
    EXPECT_EQ(0u, boxes.Count()) << "a box inside the reply's handler";
    EXPECT_EQ(1u, desk.ToldNoticeCount());
    EXPECT_EQ((std::vector<std::string>{"平仓委托被服务器拒绝！"}), BoxTexts());
    EXPECT_FALSE(desk.Positions().At(0).closing);
    EXPECT_EQ((std::vector<CString>{"12", "11"}), desk.Orders().OpenOrderNumbers()) << "the cancelled order is still open";

    // An answered pre-check is owed nothing; an order and a pre-check then each get their own.
    ASSERT_EQ(0, desk.SendPreCheck(BuyUsdJpy("L", "150.000", "p1")));
    EXPECT_EQ("preneworder@USDJPY|p1", wire.sent.back());
    desk.OnPreCheckAnswered("p1");
    ASSERT_EQ(0, desk.OnPlaceOrder(BuyUsdJpy("L", "150.000", "o2")));
    ASSERT_EQ(0, desk.SendPreCheck(BuyUsdJpy("L", "150.000", "p3")));
    boxes.Clear();
    desk.OnRequestRefused();
    EXPECT_EQ((std::vector<std::string>{"委托被服务器拒绝！"}), BoxTexts());
    EXPECT_EQ(CString("已作废"), desk.Orders().AllOrders()[0][OrderEntry::STATUS]);
    EXPECT_EQ(CString("o2"), desk.Orders().AllOrders()[0][OrderEntry::CLIENT_REF]);
    desk.OnRequestRefused();
    EXPECT_TRUE(windows.Called("pre-check p3 unanswered 1"));
    EXPECT_EQ(1u, boxes.Count()) << "the pre-check's window says it, no box";

    // Nor is one that got no answer for as long as a query may take.
    ASSERT_EQ(0, desk.SendPreCheck(BuyUsdJpy("M", "", "p6")));
    TimeOut();
    EXPECT_TRUE(windows.Called("pre-check p6 unanswered 3"));

    // A pre-check waiting when the order connection goes is not answered either.
    ASSERT_EQ(0, desk.SendPreCheck(BuyUsdJpy("M", "", "p4")));
    desk.OnConnectionState(CONNECTION_KIND_ORDER, CONNECTION_LOST);
    EXPECT_TRUE(windows.Called("pre-check p4 unanswered 2"));
    TradeConnectionState = CONNECTION_LOST;
    EXPECT_EQ(-1, desk.SendPreCheck(BuyUsdJpy("M", "", "p5")));
}

// The row cells of an order as the today's-orders window sends them when it is clicked.
std::vector<CString> RowCells(const OrderEntry& order)
{
    return std::vector<CString>(order.texts, order.texts + OrderEntry::kShownColumns);
}

// "撤单" acts on the order the user selected, or says why it cannot; an order clicked before
// the server numbered it is cancelled once a report numbers it.
TEST_F(TradingRulesTest, CancelActsOnTheSelectedOrderOrSaysWhy)
{
    desk.OnCancelOrder();
    EXPECT_EQ((std::vector<std::string>{"请先选中要撤销的委托！"}), BoxTexts());
    EXPECT_TRUE(wire.sent.empty());

    // Clicked before the server's first report: the cancel waits for the order's number.
    ASSERT_EQ(0, desk.OnPlaceOrder(BuyUsdJpy("L", "150.001", "r1")));
    desk.OnOrderSelected(RowCells(desk.Orders().AllOrders()[0]));
    boxes.Clear();
    desk.OnCancelOrder();
    EXPECT_EQ(1u, wire.sent.size()) << "a cancel without an order number";
    EXPECT_EQ("委托尚未被服务器受理，受理后即撤单", windows.deskStatus);
    desk.OnNewOrderReply(Report("r1", "41", "Submitted"));
    EXPECT_EQ("cancleorder@41", wire.sent.back());
    EXPECT_EQ(CQueryGate::CANCEL_ONE, desk.Gate().GetPending());
    desk.OnCancelReply(Report("r1", "41", "PendingCancel"));
    EXPECT_EQ(CQueryGate::IDLE, desk.Gate().GetPending());

    // Taken by the server but not yet confirmed: not sent again.
    desk.OnCancelOrder();
    EXPECT_EQ(2u, wire.sent.size());
    desk.OnNewOrderReply(Report("r1", "41", "Cancelled"));
    desk.OnCancelOrder();
    EXPECT_EQ(2u, wire.sent.size());
    EXPECT_EQ((std::vector<std::string>{"该委托的撤单已被服务器受理，正在等待撤单结果！", "该委托已撤销！"}), BoxTexts());

    // One that fills before it is numbered for the cancel: the user hears why nothing went out.
    ASSERT_EQ(0, desk.OnPlaceOrder(BuyUsdJpy("M", "", "r2")));
    desk.OnOrderSelected(RowCells(desk.Orders().AllOrders()[0]));
    boxes.Clear();
    desk.OnCancelOrder();
    desk.OnNewOrderReply(Report("r2", "42", "Filled"));
    EXPECT_EQ(3u, wire.sent.size());
    EXPECT_EQ((std::vector<std::string>{"该委托已成交，无法撤单！"}), BoxTexts());

    // The order connection goes while the cancel waits for the number: the user hears it.
    ASSERT_EQ(0, desk.OnPlaceOrder(BuyUsdJpy("L", "150.001", "r3")));
    desk.OnOrderSelected(RowCells(desk.Orders().AllOrders()[0]));
    boxes.Clear();
    desk.OnCancelOrder();
    desk.OnConnectionState(CONNECTION_KIND_ORDER, CONNECTION_LOST);
    EXPECT_EQ((std::vector<std::string>{"交易服务器已断开！撤单未能发出，请重新撤单！"}), BoxTexts());
}

// A close that still rests keeps its mark through a positions refresh and a new query login
// (which rebuild the positions), so it is not sent twice; a list of the open orders without
// it lets the mark go.
TEST_F(TradingRulesTest, CloseMarkHoldsWhileItsOrderRests)
{
    const PositionRecord gold = Position("XAUUSD", "0", "100", "2318.40");
    desk.OnPositionsReply(&gold);
    desk.OnPositionSelected("x|XAUUSD|0");
    desk.OnClosePosition();
    ASSERT_EQ(1u, wire.orders.size());
    // A list from before the server took the close does not show it.
    desk.OnQueryAllOrders();
    desk.OnAllOrdersReply(NULL, 0);
    ASSERT_TRUE(desk.Positions().At(0).closing) << "a list that cannot know the close yet";
    desk.OnNewOrderReply(Report(wire.orders[0].clientRef, "70", "Submitted"));

    HistoryOrderRecord close = ListRow("XAUUSD", "70", "20240614", "10:31:00", "S");
    close.strFields[4] = "1";    // a sell
    close.strFields[11] = "0";   // at market
    desk.OnQueryPositions();
    desk.OnPositionsReply(&gold);
    desk.OnPositionsReply(NULL);
    desk.EndPendingQueryFromReceiver();
    ASSERT_TRUE(desk.Positions().At(0).closing) << "after a positions refresh";
    desk.ClearOrdersAndPositions();
    desk.ResetOrderTables();
    desk.OnPositionsReply(&gold);
    desk.OnAllOrdersReply(&close, 1);
    ASSERT_TRUE(desk.Positions().At(0).closing) << "after a new query login";
    desk.OnPositionSelected("x|XAUUSD|0");
    desk.OnClosePosition();
    EXPECT_EQ(1u, wire.orders.size()) << "the resting close was sent again";

    const HistoryOrderRecord filled = ListRow("XAUUSD", "70", "20240614", "10:31:00", "F", "100", "231840");
    desk.OnQueryAllOrders();
    desk.OnAllOrdersReply(&filled, 1);
    EXPECT_FALSE(desk.Positions().At(0).closing);
    desk.OnClosePosition();
    EXPECT_EQ(2u, wire.orders.size());
}

// "全部撤单" while the orders are not known (the query connection logged in anew and its list
// has not come) asks for them first and cancels what they hold.
TEST_F(TradingRulesTest, CancelAllWithTheOrdersUnknownAsksForThemFirst)
{
    desk.ResetOrderTables();
    ASSERT_FALSE(desk.AreOrdersKnown());
    desk.OnCancelAllOrders();
    EXPECT_EQ((std::vector<std::string>{"querystateorders@6#"}), wire.sent);
    const HistoryOrderRecord rows[] = {ListRow("USDJPY", "11", "20240614", "10:00:01", "S")};
    desk.OnAllOrdersReply(rows, 1);
    EXPECT_EQ("cancleorder@11", wire.sent.back());
    EXPECT_EQ(CQueryGate::CANCEL_ALL, desk.Gate().GetPending());

    // A list that times out says so, and nothing is cancelled after it.
    desk.OnCancelAllReply(Report("", "11", "Cancelled"));
    desk.ResetOrderTables();
    boxes.Clear();
    desk.OnCancelAllOrders();
    TimeOut();
    desk.OnAllOrdersReply(rows, 1);
    EXPECT_EQ((std::vector<std::string>{"查询“全部”超时！"}), BoxTexts());
    EXPECT_EQ(CQueryGate::IDLE, desk.Gate().GetPending());
}

TEST_F(TradingRulesTest, CancelAllWaitsForTheReportOfTheOrderItCancelled)
{
    ListOpenOrders();
    ASSERT_EQ(CRiskMonitor::STEP_STARTED, desk.OnCancelAllOrders());
    ASSERT_EQ((std::vector<std::string>{"cancleorder@12"}), wire.sent);
    // A report of another order, through the cancel-all slot, neither advances nor ends it.
    desk.OnCancelAllReply(Report("", "99", "Filled"));
    EXPECT_EQ(1u, wire.sent.size());
    EXPECT_EQ(CQueryGate::CANCEL_ALL, desk.Gate().GetPending());
    // A close sent meanwhile keeps the slot; the report of 12 goes on with the chain whichever
    // handler it reaches.
    const PositionRecord gold = Position("XAUUSD", "0", "100", "2318.40");
    desk.OnPositionsReply(&gold);
    desk.OnPositionSelected("x|XAUUSD|0");
    desk.OnClosePosition();
    EXPECT_EQ((UINT)WM_REPLY_CANCEL_ALL, slots.Get(CReplySlots::ORDER_SLOT));
    desk.OnNewOrderReply(Report("", "12", "Cancelled"));
    EXPECT_EQ("cancleorder@11", wire.sent.back());
    // The last cancel is refused: the chain ends and says so once.
    boxes.Clear();
    desk.OnRequestRefused();   // the close's, answered first in order
    EXPECT_EQ(CQueryGate::CANCEL_ALL, desk.Gate().GetPending());
    desk.OnRequestRefused();
    EXPECT_EQ(CQueryGate::IDLE, desk.Gate().GetPending());
    EXPECT_EQ((UINT)WM_REPLY_NEW_ORDER, slots.Get(CReplySlots::ORDER_SLOT));
    EXPECT_EQ((std::vector<std::string>{"平仓委托被服务器拒绝！", "部分委托撤单被服务器拒绝！"}), BoxTexts());
    EXPECT_EQ((std::vector<CString>{"11"}), desk.Orders().OpenOrderNumbers());

    // The order connection goes mid-chain: the chain ends instead of waiting for the watchdog.
    ListOpenOrders();
    desk.OnCancelAllOrders();
    desk.OnConnectionState(CONNECTION_KIND_ORDER, CONNECTION_LOST);
    EXPECT_EQ(CQueryGate::IDLE, desk.Gate().GetPending());
    EXPECT_TRUE(desk.GetCancelQueue().empty());
}

// A cancel, the user's or a follow-order worker's, is answered by its own report (cancelled,
// or its order's final state again) or by its refusal. A fill that overtakes it is not its
// answer, and a close sent after it keeps its own answer: its mark stays.
TEST_F(TradingRulesTest, ACancelIsAnsweredByItsOwnReportOrItsRefusal)
{
    const char kRefusal[] = "refusal";
    struct Case
    {
        const char* name;
        bool followWorker;
        std::vector<const char*> answers;   // report states, or kRefusal
        int pendingAfterFirst;
        std::vector<std::string> boxes;
    } cases[] = {
        {"cancelled", false, {"Cancelled"}, CQueryGate::IDLE, {}},
        {"overtaken by its fill, then refused", false, {"Filled", kRefusal}, CQueryGate::CANCEL_ONE,
         {"撤单被服务器拒绝！"}},
        {"overtaken by its fill, then its final state again", false, {"Filled", "Filled"}, CQueryGate::CANCEL_ONE, {}},
        {"a worker's, refused", true, {kRefusal}, CQueryGate::IDLE, {}},
        {"a worker's, overtaken by its fill, then its final state again", true, {"Filled", "Filled"}, CQueryGate::IDLE,
         {}},
    };
    const PositionRecord gold = Position("XAUUSD", "0", "100", "2318.40");
    int orderNumber = 40;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A resting order of its own for each case: order numbers are the day's.
        const std::string number = std::to_string(++orderNumber);
        const HistoryOrderRecord resting = ListRow("USDJPY", number.c_str(), "20240614", "10:00:01", "S");
        desk.OnCancellableReply(&resting, 1);
        desk.OnPositionsReply(&gold);
        desk.OnPositionSelected("x|XAUUSD|0");
        if (c.followWorker)
            ASSERT_EQ(0, desk.SendFollowCancel(number.c_str()));
        else
        {
            desk.OnOrderSelected({"", "", "", "", "", "", "", "", "已提交", "", "", number.c_str()});
            desk.OnCancelOrder();
        }
        ASSERT_EQ("cancleorder@" + number, wire.sent.back());
        desk.OnClosePosition();
        ASSERT_TRUE(desk.Positions().At(0).closing);
        boxes.Clear();
        for (size_t i = 0; i < c.answers.size(); ++i)
        {
            if (std::string(c.answers[i]) == kRefusal)
                desk.OnRequestRefused();
            else
                desk.OnCancelReply(Report("", number.c_str(), c.answers[i]));
            if (i == 0)
                EXPECT_EQ(c.pendingAfterFirst, desk.Gate().GetPending());
        }
        EXPECT_EQ(CQueryGate::IDLE, desk.Gate().GetPending());
        EXPECT_EQ(c.boxes, BoxTexts());
        EXPECT_TRUE(desk.Positions().At(0).closing) << "the close was charged with the cancel's answer";
        // The close's own answer: nothing is owed after it, so a stray refusal changes nothing.
        desk.OnNewOrderReply(Report(wire.orders.back().clientRef, "70", "Submitted"));
        desk.OnRequestRefused();
        EXPECT_TRUE(desk.Positions().At(0).closing);
        desk.OnNewOrderReply(Report(wire.orders.back().clientRef, "70", "Filled"));
    }
    // A worker's cancel needs the order connection logged in.
    TradeConnectionState = CONNECTION_LOST;
    EXPECT_EQ(-1, desk.SendFollowCancel("41"));
}

// Nothing asked of a query connection that went is answered: the query ends with the loss,
// without a time-out box, and the next request's reply is its own. A loss the receiver never
// saw ends the old query at the next login, which then marks its initial load.
TEST_F(TradingRulesTest, AQueryCutOffWithItsConnectionEndsWithIt)
{
    const struct
    {
        const char* name;
        std::function<void()> ask;
        int kind;
    } queries[] = {
        {"positions", [&] { desk.OnQueryPositions(); }, CQueryGate::POSITIONS},
        {"all orders", [&] { desk.OnQueryAllOrders(); }, CQueryGate::ALL_ORDERS},
        {"fills", [&] { desk.OnRefreshFills(); }, CQueryGate::FILLS},
        {"funds", [&] { desk.OnSetQueryPage(ITradingWindows::FUNDS_PAGE); desk.OnQueryHistory("", ""); },
         CQueryGate::FUNDS},
    };
    for (int state : {CONNECTION_LOST, CONNECTION_DISPLACED})
        for (const auto& query : queries)
        {
            SCOPED_TRACE(std::string(query.name) + " " + std::to_string(state));
            query.ask();
            ASSERT_EQ(query.kind, desk.Gate().GetPending());
            desk.OnConnectionState(CONNECTION_KIND_QUERY, state);
            EXPECT_EQ(CQueryGate::IDLE, desk.Gate().GetPending());
            EXPECT_EQ((UINT)WM_FUNDS_UPDATE, slots.Get(CReplySlots::FUNDS_SLOT));
            TimeOut();
            EXPECT_TRUE(BoxTexts().empty());
        }
    const HistoryOrderRecord rows[] = {ListRow("USDJPY", "31", "20240614", "10:00:01", "S")};
    desk.OnQueryAllOrders();
    desk.OnAllOrdersReply(rows, 1);
    EXPECT_EQ(1u, desk.Orders().AllOrders().size()) << "the next list was taken for a late one";

    // "全部撤单" that waited for the list hears why nothing is cancelled.
    desk.ResetOrderTables();
    desk.OnCancelAllOrders();
    desk.OnConnectionState(CONNECTION_KIND_QUERY, CONNECTION_LOST);
    EXPECT_EQ((std::vector<std::string>{"查询服务器已断开！不能进行查询操作！"}), BoxTexts());

    // The old connection's query still pends when the new one logs in.
    desk.OnQueryAllOrders();
    desk.OnConnectionState(CONNECTION_KIND_QUERY, CONNECTION_LOGGED_IN);
    EXPECT_EQ(CQueryGate::INITIAL_LOAD, desk.Gate().GetPending());
    // A cancel is the order connection's: the query connection's loss leaves it.
    desk.Gate().SetPending(CQueryGate::IDLE, false);
    ListOpenOrders();
    desk.OnCancelAllOrders();
    desk.OnConnectionState(CONNECTION_KIND_QUERY, CONNECTION_LOST);
    EXPECT_EQ(CQueryGate::CANCEL_ALL, desk.Gate().GetPending());
}

TEST_F(TradingRulesTest, TimedOutListDoesNotSwallowTheListsOfTheNextLogin)
{
    desk.OnQueryAllOrders();
    TimeOut();
    desk.OnQueryPositions();
    TimeOut();
    // The query connection logs in again; its initial load brings both lists.
    desk.OnConnectionState(CONNECTION_KIND_QUERY, CONNECTION_LOGGED_IN);
    const PositionRecord gold = Position("XAUUSD", "0", "100", "2318.40");
    desk.OnPositionsReply(&gold);
    desk.OnPositionsReply(NULL);
    const HistoryOrderRecord rows[] = {ListRow("USDJPY", "31", "20240614", "10:00:01", "S")};
    desk.OnAllOrdersReply(rows, 1);
    EXPECT_EQ(1u, desk.Positions().Count());
    EXPECT_EQ(1u, desk.Orders().AllOrders().size());
}

TEST_F(TradingRulesTest, FloatingProfitBySide)
{
    struct Case
    {
        const char* code;
        const char* last;
        const char* cost;
        const char* side;
        const char* profit;
    } cases[] = {
        {"XAUUSD", "2320.009", "2318.4009", "0", "160.000000"},   // last cut to 2, cost to 3 decimals
        {"XAUUSD", "2320.00", "2318.40", "1", "-160.000000"},
        {"XAUUSD", "2320.00", "2318.40", "2", "---"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.profit), CPositionBook::FloatingProfit(c.code, c.last, c.cost, "100", "1", c.side, store))
            << c.last << " " << c.side;
}

TEST_F(TradingRulesTest, HistoryDatesAreCheckedBeforeTheQuery)
{
    desk.OnSetQueryPage(ITradingWindows::HISTORY_PAGE);
    struct Case
    {
        const char* start;
        const char* end;
        const char* status;
    } cases[] = {
        {"", "20240614", "查询日期不能为空!"},
        {"2024061", "20240614", "查询日期格式错误!"},
        {"20240230", "20240614", "输入的日期不存在!"},
        {"20240614", "20240613", "查询日期错误：起始日期>结束日期!"},
        {"20240601", "20240615", "只能查询今日以前的日期!"},
    };
    for (const Case& c : cases)
    {
        desk.OnQueryHistory(c.start, c.end);
        EXPECT_EQ(std::string(c.status), windows.status) << c.start << " " << c.end;
    }
    EXPECT_TRUE(wire.sent.empty());
    EXPECT_EQ(CQueryGate::IDLE, desk.Gate().GetPending());

    desk.OnQueryHistory("2024 0601", "20240614");
    EXPECT_EQ("", windows.status);
    EXPECT_EQ((std::vector<std::string>{"querydateorders@6#2024-06-01#2024-06-14#1#"}), wire.sent);
    EXPECT_EQ((UINT)WM_REPLY_HISTORY, slots.Get(CReplySlots::ORDER_LIST_SLOT));
}

TEST_F(TradingRulesTest, HistoryPagesPrintNewestFirstUnderOneHeader)
{
    desk.OnSetQueryPage(ITradingWindows::HISTORY_PAGE);
    desk.OnQueryHistory("20240601", "20240614");
    const HistoryOrderRecord page1[] = {ListRow("USDJPY", "61", "20240610", "09:00:00", "F", "2", "302"),
                                        ListRow("USDJPY", "62", "20240611", "09:00:00", "C"),
                                        ListRow("USDJPY", "62", "20240611", "09:00:00", "C")};
    desk.OnHistoryReport(page1, 3);
    EXPECT_EQ(CQueryGate::IDLE, desk.Gate().GetPending());
    const std::string header(CTradingDesk::HistoryHeaderLine());
    const std::string row61(CTradingDesk::HistoryRowLine(page1[0], store));
    const std::string row62(CTradingDesk::HistoryRowLine(page1[1], store));
    EXPECT_EQ(header + row62 + row61, windows.historyText);
    EXPECT_NE(std::string::npos, row61.find(" 151.000 "));   // average price at the code's decimals
    EXPECT_NE(std::string::npos, row61.find("已成交"));

    desk.OnQueryNextPage();
    EXPECT_EQ("querydateorders@6#2024-06-01#2024-06-14#2#", wire.sent.back());
    const HistoryOrderRecord page2[] = {ListRow("USDJPY", "63", "20240609", "09:00:00", "I")};
    desk.OnHistoryReport(page2, 1);
    EXPECT_EQ(header + row62 + row61 + std::string(CTradingDesk::HistoryRowLine(page2[0], store)),
              windows.historyText);
}

TEST_F(TradingRulesTest, SameFillDeliveredTwiceIsShownOnce)
{
    desk.OnRefreshFills();
    EXPECT_EQ("querystateorders@1#", wire.sent.back());
    const HistoryOrderRecord fills[] = {ListRow("USDJPY", "71", "20240614", "10:00:00", "F", "2", "300"),
                                        ListRow("USDJPY", "71", "20240614", "10:00:00", "F", "2", "300")};
    desk.OnFillsReply(fills, 2);
    desk.OnFillsReply(fills, 1);
    ASSERT_EQ(1u, windows.fills.size());
    EXPECT_EQ(CString("150.000000"), windows.fills[0][OrderEntry::AVE_PRICE]);
    EXPECT_EQ(CQueryGate::IDLE, desk.Gate().GetPending());
}

TEST_F(TradingRulesTest, PasswordChangeIsCheckedThenSentAndItsResultKept)
{
    struct Case
    {
        const char* current;
        const char* next;
        const char* again;
        const char* status;
    } cases[] = {
        {"wrong", "b12345", "b12345", "当前密码不正确！"},
        {"a123456", "", "", "新密码不能为空！"},
        {"a123456", "b1234", "b1234", "新密码长度不能小于 6 位！"},
        {"a123456", "a123456", "a123456", "新密码与当前密码相同！"},
        {"a123456", "b12345", "b12346", "两次输入的新密码不一致！"},
        {"a123456", "b12345", "b12345", "密码修改中..."},
    };
    for (const Case& c : cases)
    {
        desk.OnChangePassword(c.current, c.next, c.again);
        EXPECT_EQ(std::string(c.status), windows.passwordStatus) << c.next;
    }
    EXPECT_EQ((std::vector<std::string>{"editpwd@a123456#b12345#"}), wire.sent);
    desk.OnPasswordResult("-2");
    EXPECT_EQ("原密码不正确，密码修改失败！", windows.passwordStatus);
    EXPECT_EQ(CString("a123456"), session.GetPassword());
    desk.OnChangePassword("a123456", "b12345", "b12345");
    desk.OnPasswordResult("1");
    EXPECT_EQ("密码修改成功！", windows.passwordStatus);
    EXPECT_EQ(CString("b12345"), session.GetPassword());

    QueryConnectionState = CONNECTION_LOST;
    desk.OnChangePassword("b12345", "c12345", "c12345");
    desk.SetAccountOpen(false);
    desk.OnChangePassword("b12345", "c12345", "c12345");
    // The connections of a user without a trading account say so too.
    desk.SetAccountOpen(true);
    TradeConnectionState = CONNECTION_NO_ACCOUNT;
    QueryConnectionState = CONNECTION_NO_ACCOUNT;
    desk.OnChangePassword("b12345", "c12345", "c12345");
    EXPECT_EQ((std::vector<std::string>{"服务器已断开！", "请先开通帐户！", "请先开通帐户！"}), BoxTexts());
    EXPECT_EQ(2u, wire.sent.size()) << "nothing more sent";
}

// A label left in 25 columns, its value right in 12, as the funds page prints them.
std::string FundsLine(const char* label, const char* value)
{
    return std::string(label) + std::string(25 - strlen(label), ' ') + std::string(12 - strlen(value), ' ') + value + "\n";
}

TEST_F(TradingRulesTest, FundsPagePrintsTheAccountAndTheHeaderShowsTheFigures)
{
    desk.SetAccountTexts("小张", "80001", "张三");
    desk.OnSetQueryPage(ITradingWindows::FUNDS_PAGE);
    desk.OnQueryHistory("", "");
    EXPECT_EQ("querysummary@", wire.sent.back());
    EXPECT_EQ((UINT)WM_REPLY_ACCOUNT_SUMMARY, slots.Get(CReplySlots::FUNDS_SLOT));
    ASSERT_EQ(CQueryGate::FUNDS, desk.Gate().GetPending());

    SummaryRecord funds;
    const char* fields[SummaryRecord::kFieldCount] = {"12345.678", "1000", "500", "11845.6", "-250", "-1", ""};
    for (int i = 0; i < SummaryRecord::kFieldCount; ++i)
        funds.strFields[i] = fields[i];
    desk.OnAccountSummary(funds);
    EXPECT_EQ(FundsLine("账户名:", "80001") + FundsLine("姓名:", "张三") + FundsLine("币种:", "---") + "\n" +
                  FundsLine("总资产:", "12345.67") + FundsLine("初始保证金:", "1000.00") +
                  FundsLine("占用保证金:", "500.00") + FundsLine("可用资金:", "11845.60") +
                  FundsLine("流动性:", "---") + FundsLine("美股T+0次数:", "不限次数"),
              windows.fundsText);
    EXPECT_EQ(CQueryGate::IDLE, desk.Gate().GetPending());
    EXPECT_TRUE(windows.Called("header 小张 12345.678")) << "the panel's header takes the figures";
    EXPECT_EQ("12345.678", windows.riskAssets);

    // Without the trading connection the header keeps its status form.
    windows.calls.clear();
    TradeConnectionState = CONNECTION_LOST;
    desk.OnFundsReply(funds);
    EXPECT_FALSE(windows.Called("header 小张 12345.678"));
    desk.ShowAccountHeader();
    EXPECT_TRUE(windows.Called("header 小张 12345.678"));
}

TEST_F(TradingRulesTest, LosingTheQueryConnectionEmptiesThePanelsListsAndForgetsPlacedOrders)
{
    ASSERT_EQ(0, desk.OnPlaceOrder(BuyUsdJpy("M", "", "91")));
    const PositionRecord gold = Position("XAUUSD", "0", "100", "2318.40");
    desk.OnPositionsReply(&gold);
    ASSERT_EQ(1u, desk.Orders().PlacedCount());
    ASSERT_EQ(1u, desk.Positions().Count());

    windows.calls.clear();
    desk.ClearOrdersAndPositions();
    EXPECT_EQ(0u, desk.Positions().Count());
    EXPECT_EQ(0u, desk.Orders().PlacedCount());
    EXPECT_EQ((std::vector<std::string>{"sync 0", "clear positions"}), windows.calls);
    EXPECT_TRUE(windows.shownRows.empty());
    // A report of the order sent before no longer makes it open.
    desk.OnNewOrderReply(Report("91", "92", "Submitted"));
    EXPECT_TRUE(desk.Orders().CancellableOrders().empty());
}

SummaryRecord Funds(const char* total)
{
    SummaryRecord funds;
    funds.strFields[0] = total;
    return funds;
}

TEST_F(TradingRulesTest, RiskMonitorCancelsStopsTheConsoleThenCloses)
{
    CRiskMonitor& risk = desk.Risk();
    risk.SetLine(1000.0);
    EXPECT_TRUE(windows.Called("set timer 4 500"));
    // Nothing is judged before a numeric total has arrived; equal is not below.
    risk.OnMonitorTimer();
    desk.OnFundsUpdate(Funds(""));
    risk.OnMonitorTimer();
    EXPECT_EQ(CRiskMonitor::WATCHING, risk.GetState());
    desk.OnFundsUpdate(Funds("1000.00"));
    risk.OnMonitorTimer();
    EXPECT_EQ(CRiskMonitor::WATCHING, risk.GetState());
    EXPECT_FALSE(windows.Called("stop console"));

    ListOpenOrders();
    const PositionRecord yen = Position("USDJPY", "0", "2", "150.000");
    desk.OnPositionsReply(&yen);
    desk.OnPositionsReply(NULL);
    desk.Gate().SetPending(CQueryGate::FUNDS, false);   // a query pending: the cancels wait for it
    desk.OnFundsUpdate(Funds("999.99"));
    risk.OnMonitorTimer();
    EXPECT_EQ(CRiskMonitor::ALARM_RAISED, risk.GetState());
    EXPECT_TRUE(windows.Called("stop console"));
    EXPECT_TRUE(windows.Called("set timer 5 13000"));
    EXPECT_TRUE(wire.sent.empty()) << "the yen position waits for the yen orders";
    risk.OnMonitorTimer();
    desk.Gate().SetPending(CQueryGate::IDLE, false);
    risk.OnMonitorTimer();
    EXPECT_EQ("cancleorder@12", wire.sent.back());
    EXPECT_TRUE(wire.orders.empty());
    EXPECT_EQ("风控平仓：待撤2笔（已受理0），待平1个", windows.deskStatus);
    desk.OnCancelAllReply(Report("", "12", "Cancelled"));
    desk.OnCancelAllReply(Report("", "11", "Cancelled"));
    boxes.Clear();
    risk.OnMonitorTimer();
    ASSERT_EQ(1u, wire.orders.size());
    EXPECT_EQ(CString("USDJPY"), wire.orders[0].code);
    EXPECT_EQ(CRiskMonitor::ALARM_RAISED, risk.GetState()) << "the close has not filled yet";
    desk.OnNewOrderReply(Report(wire.orders[0].clientRef, "61", "Filled"));
    desk.OnPositionUpdate(Position("USDJPY", "0", "0", "150.000"));
    risk.OnMonitorTimer();
    EXPECT_EQ(CRiskMonitor::POSITIONS_CLOSED, risk.GetState());
    EXPECT_EQ((std::vector<std::string>{"账号已达到风控设置值，补单运行已停止!"}), BoxTexts());
    EXPECT_TRUE(windows.Called("kill timer 5"));
    EXPECT_FALSE(risk.IsAlarmSounding());

    desk.OnFundsUpdate(Funds("1000"));
    risk.OnMonitorTimer();
    EXPECT_EQ(CRiskMonitor::WATCHING, risk.GetState());
    EXPECT_EQ("", windows.deskStatus);
}

TEST_F(TradingRulesTest, StoppingTheRiskMonitorEndsTheAlarm)
{
    CRiskMonitor& risk = desk.Risk();
    desk.OnFundsUpdate(Funds("500"));
    risk.SetLine(1000.0);
    ASSERT_TRUE(desk.Gate().SetPending(CQueryGate::POSITIONS, false));
    risk.OnMonitorTimer();
    ASSERT_TRUE(risk.IsAlarmSounding());
    windows.calls.clear();
    risk.OnAlarmTimer();
    EXPECT_TRUE(windows.Called("play Warn.wav"));
    risk.SetLine(0.0);
    EXPECT_FALSE(risk.IsRunning());
    EXPECT_TRUE(windows.Called("kill timer 4"));
    EXPECT_TRUE(windows.Called("kill timer 5"));
    EXPECT_TRUE(windows.Called("stop sounds"));
    EXPECT_FALSE(risk.IsAlarmSounding());
}

// A broker of the account below its line, answering the desk's requests as a real one does:
// a cancel is taken at once ("PendingCancel") and confirmed "Cancelled" some ticks of the
// monitor later; a close at market fills at once and its position follows. Each fault of the
// table is one of these: a cancel refused once, a cancel overtaken by its order's fill.
class LiquidationBroker
{
public:
    struct Order
    {
        CString code;
        int quantity;   // signed: a buy is positive
    };

    LiquidationBroker(CTradingDesk& desk, FakeWire& wire, CReplySlots& slots) : m_desk(desk), m_wire(wire), m_slots(slots) {}

    // Ticks of the monitor between "PendingCancel" and "Cancelled" (0: "Cancelled" at once).
    int confirmAfterTicks = 0;
    std::set<std::string> refuseFirstCancelOf;
    bool refuseEveryCancel = false;
    std::set<std::string> fillBeforeCancelOf;
    std::map<std::string, Order> open;
    std::map<std::string, int> held;
    std::map<std::string, int> closesSent;

    void Hold(const char* code, int quantity)
    {
        held[code] = quantity;
        m_desk.OnPositionUpdate(Position(code, quantity < 0 ? "1" : "0", std::to_string(std::abs(quantity)).c_str(), "1"));
    }
    void Rest(const char* orderNo, const char* code, int quantity) { open[orderNo] = Order{code, quantity}; }

    // The requests sent since the last call, answered in order; then the confirmations due.
    void Answer()
    {
        for (; m_read < m_wire.sent.size(); ++m_read)
        {
            const std::string& request = m_wire.sent[m_read];
            if (request.compare(0, 12, "cancleorder@") == 0)
                Cancel(request.substr(12));
            else if (request.compare(0, 9, "neworder@") == 0)
                Close(m_wire.orders[m_ordersRead++]);
        }
        for (auto due = m_confirmations.begin(); due != m_confirmations.end();)
        {
            if (due->first > m_tick)
            {
                ++due;
                continue;
            }
            const std::string orderNo = due->second;
            due = m_confirmations.erase(due);
            if (open.erase(orderNo) != 0)
                Deliver(orderNo, "", "Cancelled");
        }
    }
    void NextTick() { ++m_tick; }

private:
    void Cancel(const std::string& orderNo)
    {
        if (refuseEveryCancel || refuseFirstCancelOf.erase(orderNo) != 0)
        {
            m_desk.OnRequestRefused();
            return;
        }
        if (fillBeforeCancelOf.erase(orderNo) != 0 && open.count(orderNo) != 0)
        {
            const Order filled = open[orderNo];
            open.erase(orderNo);
            Deliver(orderNo, "", "Filled");
            Hold(filled.code, held[std::string(filled.code)] + filled.quantity);
            Deliver(orderNo, "", "Filled");   // the cancel's answer: the order as it stands
            return;
        }
        if (open.count(orderNo) == 0)
        {
            Deliver(orderNo, "", "Cancelled");
            return;
        }
        if (confirmAfterTicks == 0)
        {
            open.erase(orderNo);
            Deliver(orderNo, "", "Cancelled");
            return;
        }
        Deliver(orderNo, "", "PendingCancel");
        m_confirmations.insert({m_tick + confirmAfterTicks, orderNo});
    }
    void Close(const OrderRequest& order)
    {
        const std::string code(order.code);
        ++closesSent[code];
        const std::string orderNo = std::to_string(900 + m_ordersRead);
        Deliver(orderNo, order.clientRef, "Submitted", code.c_str());
        const int quantity = atoi(order.quantity) * (order.side == "B" ? 1 : -1);
        Deliver(orderNo, order.clientRef, "Filled", code.c_str());
        Hold(code.c_str(), held[code] + quantity);
    }
    void Deliver(const std::string& orderNo, const CString& clientRef, const char* state, const char* code = "USDJPY")
    {
        OrderInfo report = Report(clientRef, orderNo.c_str(), state);
        report.cn = code;
        // The receiver delivers every order report through the slot the last request set.
        switch (m_slots.Get(CReplySlots::ORDER_SLOT))
        {
        case WM_REPLY_CANCEL_ALL: m_desk.OnCancelAllReply(report); break;
        case WM_REPLY_CANCEL: m_desk.OnCancelReply(report); break;
        default: m_desk.OnNewOrderReply(report); break;
        }
    }

    CTradingDesk& m_desk;
    FakeWire& m_wire;
    CReplySlots& m_slots;
    size_t m_read = 0;
    size_t m_ordersRead = 0;
    int m_tick = 0;
    std::multimap<int, std::string> m_confirmations;
};

// The account below the line with its lists known: two open yen orders (a third filled), a yen
// position that they can still change and a gold position that nothing can change.
class RiskLiquidationTest : public TradingRulesTest
{
protected:
    void SetUp() override
    {
        TradingRulesTest::SetUp();
        ListOpenOrders();
        broker.Rest("11", "USDJPY", 2);
        broker.Rest("12", "USDJPY", 2);
        const PositionRecord gold = Position("XAUUSD", "0", "100", "2318.40");
        const PositionRecord yen = Position("USDJPY", "0", "4", "150.000");
        desk.OnPositionsReply(&gold);
        desk.OnPositionsReply(&yen);
        desk.OnPositionsReply(NULL);
        broker.held = {{"XAUUSD", 100}, {"USDJPY", 4}};
        desk.Risk().SetLine(1000.0);
    }
    // Ticks of the monitor, the desk's query timer every second one, the broker answering after
    // each; ends early once the monitor has finished.
    void Run(int ticks)
    {
        for (int i = 0; i < ticks && desk.Risk().GetState() != CRiskMonitor::POSITIONS_CLOSED; ++i)
            Tick();
    }
    void Tick()
    {
        desk.Risk().OnMonitorTimer();
        broker.Answer();
        if (++m_ticks % 2 == 0)
            desk.OnQueryTimer();
        broker.NextTick();
        broker.Answer();
    }
    size_t CancelsSent() const
    {
        size_t count = 0;
        for (const std::string& text : wire.sent)
            count += text.compare(0, 12, "cancleorder@") == 0;
        return count;
    }
    bool Flat()
    {
        for (const auto& position : broker.held)
            if (position.second != 0)
                return false;
        return broker.open.empty() && desk.Positions().Count() == 0;
    }

    LiquidationBroker broker{desk, wire, slots};
    int m_ticks = 0;
};

// A broker that takes each cancel at once and confirms it later: the cancels are sent once,
// the gold is closed at once, the yen once its orders have ended; the account ends flat with
// one box, whatever the broker's delay, a refusal or a fill that overtakes a cancel.
struct LateConfirmation
{
    const char* name;
    int confirmAfterTicks;   // of 500 ms
    const char* refuseFirst;
    const char* fillFirst;
    size_t cancels;
};

void PrintTo(const LateConfirmation& confirmation, std::ostream* out)
{
    *out << confirmation.name;
}

class RiskLiquidationOnABroker : public RiskLiquidationTest, public ::testing::WithParamInterface<LateConfirmation>
{
};

TEST_P(RiskLiquidationOnABroker, EndsFlatWithOneBox)
{
    const LateConfirmation& c = GetParam();
    broker.confirmAfterTicks = c.confirmAfterTicks;
    if (*c.refuseFirst)
        broker.refuseFirstCancelOf.insert(c.refuseFirst);
    if (*c.fillFirst)
        broker.fillBeforeCancelOf.insert(c.fillFirst);
    desk.OnFundsUpdate(Funds("999"));
    Tick();
    EXPECT_EQ(1, broker.closesSent["XAUUSD"]) << "the gold, which no order can change, is closed at once";
    EXPECT_EQ(0, broker.closesSent["USDJPY"]);
    Run(2 * CRiskMonitor::kAnswerWaitTicks);
    EXPECT_EQ(CRiskMonitor::POSITIONS_CLOSED, desk.Risk().GetState());
    EXPECT_TRUE(Flat()) << broker.held["USDJPY"] << " yen, " << broker.open.size() << " open";
    EXPECT_EQ(c.cancels, CancelsSent()) << "a cancel the broker took was sent again";
    EXPECT_EQ(1, broker.closesSent["XAUUSD"]);
    EXPECT_EQ(1, broker.closesSent["USDJPY"]);
    EXPECT_EQ((std::vector<std::string>{CRiskMonitor::DoneText()}), BoxTexts());
    EXPECT_FALSE(desk.Risk().IsAlarmSounding());
}

INSTANTIATE_TEST_SUITE_P(Confirmations, RiskLiquidationOnABroker,
                         ::testing::Values(LateConfirmation{"AtOnce", 0, "", "", 2},
                                           LateConfirmation{"After1s", 2, "", "", 2},
                                           LateConfirmation{"After3s", 6, "", "", 2},
                                           LateConfirmation{"After10s", 20, "", "", 2},
                                           LateConfirmation{"OneRefusedThenTaken", 6, "12", "", 3},
                                           LateConfirmation{"OneOvertakenByItsFill", 6, "", "12", 2}),
                         [](const ::testing::TestParamInfo<LateConfirmation>& info) { return std::string(info.param.name); });

TEST_F(RiskLiquidationTest, TradingConnectionDownWaitsWithOneBoxThenLiquidatesWhenItIsBack)
{
    TradeConnectionState = CONNECTION_LOST;
    // Every box runs further ticks in its loop, as a modal box does with timer 4.
    int nested = 0;
    boxes.SetResponder([&](const tolvan::test::MessageBoxRecord&) {
        if (nested++ < 3)
            Tick();
        return IDOK;
    });
    desk.OnFundsUpdate(Funds("999"));
    Tick();
    Run(3);
    EXPECT_EQ((std::vector<std::string>{CRiskMonitor::DisconnectedText()}), BoxTexts()) << "one box, never stacked";
    EXPECT_TRUE(wire.sent.empty());
    EXPECT_EQ(CRiskMonitor::ALARM_RAISED, desk.Risk().GetState());

    // Back: the orders are cancelled, each after the answer to the one before, the gold closed
    // at once and the yen once its orders have ended.
    TradeConnectionState = CONNECTION_LOGGED_IN;
    boxes.Clear();
    Run(20);
    EXPECT_EQ(2u, CancelsSent());
    EXPECT_TRUE(Flat());
    EXPECT_EQ(CRiskMonitor::POSITIONS_CLOSED, desk.Risk().GetState());
    EXPECT_EQ((std::vector<std::string>{CRiskMonitor::DoneText()}), BoxTexts());
    EXPECT_FALSE(desk.Risk().IsAlarmSounding());

    // The next alarm starts from its own cancels, not from the last alarm's result.
    desk.OnFundsUpdate(Funds("1000"));
    Tick();
    desk.OnQueryCancellable();
    ListOpenOrders();
    broker.Rest("11", "USDJPY", 2);
    broker.Rest("12", "USDJPY", 2);
    const size_t cancels = CancelsSent();
    desk.OnFundsUpdate(Funds("999"));
    desk.Risk().OnMonitorTimer();
    EXPECT_EQ(cancels + 1, CancelsSent());
    EXPECT_EQ(CQueryGate::CANCEL_ALL, desk.Gate().GetPending());
}

// The trading connection comes back while its box stands: the liquidation runs to its end
// inside that box's loop, and its own box follows once that one is closed, never over it.
TEST_F(RiskLiquidationTest, TheLastBoxWaitsForTheBoxThatStands)
{
    TradeConnectionState = CONNECTION_LOST;
    int open = 0, most = 0;
    boxes.SetResponder([&](const tolvan::test::MessageBoxRecord&) {
        most = std::max(most, ++open);
        if (open == 1 && TradeConnectionState != CONNECTION_LOGGED_IN)
        {
            TradeConnectionState = CONNECTION_LOGGED_IN;
            Run(10);
        }
        --open;
        return IDOK;
    });
    desk.OnFundsUpdate(Funds("999"));
    desk.Risk().OnMonitorTimer();
    EXPECT_TRUE(Flat()) << "liquidated inside the box's loop";
    EXPECT_EQ((std::vector<std::string>{CRiskMonitor::DisconnectedText(), CRiskMonitor::DoneText()}), BoxTexts());
    EXPECT_EQ(1, most) << "a box over a box";
    EXPECT_FALSE(desk.Risk().IsAlarmSounding());
}

// Cancels the broker keeps refusing are tried again every two seconds; after a broker's time
// the user hears what is left, the alarm stops, and the liquidation goes on: once the orders
// end after all, the yen is closed and the last box follows.
TEST_F(RiskLiquidationTest, WhatIsLeftAfterABrokersTimeIsToldAndClosedOnceItsOrdersEnd)
{
    broker.refuseEveryCancel = true;
    desk.OnFundsUpdate(Funds("999"));
    for (int tick = 0; tick < CRiskMonitor::kAnswerWaitTicks; ++tick)
        Tick();
    EXPECT_EQ(0, broker.closesSent["USDJPY"]) << "no close while its orders still rest";
    EXPECT_EQ(1, broker.closesSent["XAUUSD"]);
    EXPECT_LE(CancelsSent(), 2u * (CRiskMonitor::kAnswerWaitTicks / CRiskMonitor::kRetryTicks + 1));
    EXPECT_GE(CancelsSent(), 2u * (CRiskMonitor::kAnswerWaitTicks / (CRiskMonitor::kRetryTicks + 2)));
    EXPECT_EQ((std::vector<std::string>{"风控撤单未能全部完成：2笔委托仍未撤销，1个持仓未平，请手动处理！"}), BoxTexts());
    EXPECT_FALSE(desk.Risk().IsAlarmSounding());
    EXPECT_EQ(CRiskMonitor::ALARM_RAISED, desk.Risk().GetState());

    broker.refuseEveryCancel = false;
    boxes.Clear();
    Run(20);
    EXPECT_TRUE(Flat());
    EXPECT_EQ(1, broker.closesSent["USDJPY"]);
    EXPECT_EQ((std::vector<std::string>{CRiskMonitor::DoneText()}), BoxTexts());
}

TEST_F(RiskLiquidationTest, OnlyARealValueOfTheAssetsCounts)
{
    struct Case
    {
        const char* total;
        CRiskMonitor::State state;
    } cases[] = {
        {"-150", CRiskMonitor::WATCHING},   // the servers' "no value"
        {"abc", CRiskMonitor::WATCHING},
        {"1000", CRiskMonitor::WATCHING},
        {"-50", CRiskMonitor::ALARM_RAISED},
    };
    for (const Case& c : cases)
    {
        desk.OnFundsUpdate(Funds(c.total));
        Tick();
        EXPECT_EQ(c.state, desk.Risk().GetState()) << c.total;
    }
}

TEST_F(RiskLiquidationTest, ListsLostWithTheQueryConnectionAreAskedForBeforeAnythingIsDone)
{
    desk.OnFundsUpdate(Funds("999"));
    desk.ClearOrdersAndPositions();
    Tick();
    EXPECT_EQ(CRiskMonitor::WATCHING, desk.Risk().GetState()) << "the last value went with the connection";
    SummaryRecord withoutTotal = Funds("");
    withoutTotal.strFields[3] = "5000.00";
    desk.OnFundsReply(withoutTotal);
    Tick();
    EXPECT_EQ(CRiskMonitor::WATCHING, desk.Risk().GetState()) << "a push without a total brought the old one back";
    desk.OnFundsUpdate(Funds("999"));
    Tick();
    ASSERT_EQ(CRiskMonitor::ALARM_RAISED, desk.Risk().GetState());
    EXPECT_EQ((std::vector<std::string>{"querystateorders@6#"}), wire.sent) << "nothing open is no guess";
    const HistoryOrderRecord open[] = {ListRow("USDJPY", "12", "20240614", "10:00:02", "S")};
    desk.OnAllOrdersReply(open, 1);
    Tick();
    EXPECT_EQ("cancleorder@12", wire.sent.back());
    Tick();
    EXPECT_EQ("queryposition@", wire.sent.back()) << "the positions are asked for before closing";
    EXPECT_TRUE(wire.orders.empty());
    const PositionRecord gold = Position("XAUUSD", "0", "100", "2318.40");
    desk.OnPositionsReply(&gold);
    desk.OnPositionsReply(NULL);
    desk.EndPendingQueryFromReceiver();
    Tick();
    ASSERT_EQ(1u, wire.orders.size());
    Tick();
    EXPECT_EQ(CRiskMonitor::POSITIONS_CLOSED, desk.Risk().GetState());
}

}  // namespace
