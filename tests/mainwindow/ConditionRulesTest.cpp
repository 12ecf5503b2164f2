// The conditional orders' rules without a window: the price condition judged on quotes, the
// book's arming, pausing, firing once, expiry and the trading connection's absence against a
// recording store and outlet, the user's encrypted table shared by two terminals, and a fired
// order through the trading desk's real checks and send path.
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "ConditionBook.h"
#include "ConditionTable.h"
#include "ConditionTexts.h"
#include "ConnectionStates.h"
#include "MarketTestData.h"
#include "PriceCondition.h"
#include "TableFixture.h"
#include "TradingDesk.h"
#include "TradingFakes.h"
#include "testsupport/MessageBoxScript.h"

namespace {

QuoteRow Quote(const char* last, const char* bid = "", const char* ask = "", const char* code = "CL")
{
    QuoteRow quote;
    quote.strCode = code;
    quote.strLastPrice = last;
    quote.strBid1Price = bid;
    quote.strAsk1Price = ask;
    return quote;
}

ConditionalOrder PriceOrder(int source, int count, int comparison, const char* price)
{
    ConditionalOrder order;
    order.code = "CL";
    order.name = "美原油(主力)";
    order.trigger = ConditionalOrder::BY_PRICE;
    order.source = source;
    order.count = count;
    order.comparison = comparison;
    order.triggerPrice = price;
    order.priceType = "市价";
    order.price = "78.45";
    order.quantity = "1";
    order.priceStep = "0.01";
    return order;
}

// How many quotes of the row it takes until the condition is met (0: never).
int QuotesUntilMet(ConditionalOrder order, const std::vector<QuoteRow>& quotes)
{
    for (size_t i = 0; i < quotes.size(); ++i)
        if (TakeQuote(order, quotes[i]))
            return static_cast<int>(i) + 1;
    return 0;
}

}  // namespace

TEST(PriceConditionTest, SourceCountAndComparisonDecideWhenTheConditionIsMet)
{
    enum { LAST = ConditionalOrder::LAST_PRICE, BID = ConditionalOrder::BID1, ASK = ConditionalOrder::ASK1 };
    enum { GE = ConditionalOrder::AT_OR_ABOVE, LE = ConditionalOrder::AT_OR_BELOW };
    const std::vector<QuoteRow> rising = {Quote("78.40", "78.39", "78.41"), Quote("78.50", "78.49", "78.51"),
                                          Quote("78.55", "78.54", "78.56"), Quote("78.60", "78.59", "78.61")};
    const std::vector<QuoteRow> brokenRun = {Quote("78.50"), Quote("78.40"), Quote("78.50"), Quote("78.50")};
    const std::vector<QuoteRow> noBids = {Quote("78.50", "---", "78.51"), Quote("78.50", "", "78.51"),
                                          Quote("78.50", "78.50", "78.51")};
    struct Case { const char* name; int source; int count; int comparison; const char* price; const std::vector<QuoteRow>* quotes; int met; };
    const Case cases[] = {
        {"last >= at the price itself", LAST, 1, GE, "78.50", &rising, 2},
        {"last >= two in a row", LAST, 2, GE, "78.50", &rising, 3},
        {"last >= three in a row", LAST, 3, GE, "78.50", &rising, 4},
        {"last >= never reached", LAST, 1, GE, "79.00", &rising, 0},
        {"last <= at once", LAST, 1, LE, "78.40", &rising, 1},
        {"last <= two in a row, never", LAST, 2, LE, "78.40", &rising, 0},
        {"bid >=", BID, 1, GE, "78.54", &rising, 3},
        {"ask >=", ASK, 1, GE, "78.54", &rising, 3},
        {"ask <= fewer places than the quote", ASK, 1, LE, "78.5", &rising, 1},
        {"a quote below breaks the run", LAST, 2, GE, "78.50", &brokenRun, 4},
        {"a side without a price breaks the run", BID, 1, GE, "78.00", &noBids, 3},
        {"a count below 1 counts as 1", LAST, 0, GE, "78.50", &rising, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.met, QuotesUntilMet(PriceOrder(c.source, c.count, c.comparison, c.price), *c.quotes)) << c.name;
}

namespace {

class RecordingStore : public IConditionStore
{
public:
    bool LoadAll(std::vector<ConditionalOrder>& orders) override
    {
        orders = rows;
        return readable;
    }
    bool Save(const ConditionalOrder& order) override
    {
        if (!writable)
            return false;
        for (ConditionalOrder& row : rows)
            if (row.id == order.id)
            {
                row = order;
                return true;
            }
        rows.push_back(order);
        return true;
    }
    bool Remove(const CString& id) override
    {
        rows.erase(std::remove_if(rows.begin(), rows.end(), [&](const ConditionalOrder& r) { return r.id == id; }), rows.end());
        return writable;
    }
    Claim ClaimFired(const ConditionalOrder& fired, int expectedState, ConditionalOrder& stored) override
    {
        if (!writable)
            return UNAVAILABLE;
        for (ConditionalOrder& row : rows)
            if (row.id == fired.id)
            {
                if (row.state != expectedState)
                {
                    stored = row;
                    return TAKEN;
                }
                row = fired;
                return CLAIMED;
            }
        stored = ConditionalOrder();
        return TAKEN;
    }
    const ConditionalOrder* Row(const CString& id) const
    {
        for (const ConditionalOrder& row : rows)
            if (row.id == id)
                return &row;
        return nullptr;
    }

    std::vector<ConditionalOrder> rows;
    bool readable = true;
    bool writable = true;
};

class RecordingOutlet : public IConditionOutlet
{
public:
    explicit RecordingOutlet(const RecordingStore& store) : m_store(store) {}
    Readiness OrderReadiness() override { return readiness; }
    CString PlaceConditional(const TicketFields& ticket, OrderRequest& sent) override
    {
        // The fired state is in the table before anything goes out.
        bool storedFired = false;
        for (const ConditionalOrder& row : m_store.rows)
            storedFired = storedFired || (row.code == ticket.code && row.state == ConditionalOrder::FIRED);
        placed.push_back(std::string(ticket.direction) + " " + std::string(ticket.code) + " " + std::string(ticket.price)
                         + (storedFired ? "" : " (not stored first)"));
        if (!refusal.IsEmpty())
            return refusal;
        sent.clientRef.Format("ref%d", static_cast<int>(placed.size()));
        sent.price = ticket.price;
        sent.orderType = "L";
        return "";
    }
    void Tell(const CString& text) override { told.push_back(std::string(text)); }
    void ShowConditions(const std::vector<ConditionalOrder>& orders) override { shown = orders.size(); ++shows; }
    CString NextSessionOpen(const CString&, const CTime& now) override
    {
        return (now + CTimeSpan(1, 0, 0, 0)).Format("%Y-%m-%d 06:00:00");
    }

    Readiness readiness = READY;
    CString refusal;
    std::vector<std::string> placed;
    std::vector<std::string> told;
    size_t shown = 0;
    int shows = 0;

private:
    const RecordingStore& m_store;
};

class ConditionBookTest : public ::testing::Test
{
protected:
    ConditionBookTest()
        : outlet(store), book(store, outlet, [this] { return serverNow; }, [this] { return localNow; })
    {
    }

    CString Armed(const ConditionalOrder& draft)
    {
        EXPECT_EQ(CString(""), book.Arm(draft));
        return book.Orders().empty() ? CString() : book.Orders().back().id;
    }
    int StateOf(const CString& id) const
    {
        const ConditionalOrder* order = book.Find(id);
        return order == nullptr ? -1 : order->state;
    }

    CTime serverNow{2024, 6, 14, 10, 30, 0};
    CTime localNow{2024, 6, 14, 18, 30, 0};
    RecordingStore store;
    RecordingOutlet outlet;
    CConditionBook book;
};

}  // namespace

TEST_F(ConditionBookTest, AChoiceThatCannotFireIsRefusedAndNothingIsStored)
{
    ConditionalOrder pastTime = PriceOrder(0, 1, 0, "78.50");
    pastTime.trigger = ConditionalOrder::AT_TIME;
    pastTime.fireAt = "2024-06-14 18:29:59";
    ConditionalOrder noPrice = PriceOrder(0, 1, 0, "");
    ConditionalOrder zeroCount = PriceOrder(0, 0, 0, "78.50");
    ConditionalOrder noCode = PriceOrder(0, 1, 0, "78.50");
    noCode.code.Empty();
    ConditionalOrder noQuantity = PriceOrder(0, 1, 0, "78.50");
    noQuantity.quantity = "0";
    struct Case { const ConditionalOrder* draft; const char* refusal; };
    const Case cases[] = {
        {&pastTime, "触发时间已过，请选择以后的时间！"}, {&noPrice, "请输入大于 0 的条件价格！"},
        {&zeroCount, "连续笔数至少为 1 笔！"},          {&noCode, "请先选中合约！"},
        {&noQuantity, "数量必须大于 0 ！"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.refusal), book.Arm(*c.draft));
    EXPECT_TRUE(store.rows.empty());
    EXPECT_TRUE(book.Orders().empty());
    store.writable = false;
    EXPECT_EQ(CString("条件单无法保存，未设置！"), book.Arm(PriceOrder(0, 1, 0, "78.50")));
    EXPECT_TRUE(book.Orders().empty());
}

TEST_F(ConditionBookTest, APriceConditionFiresOnceAfterStoringAndAPausedOneNotAtAll)
{
    const CString fires = Armed(PriceOrder(0, 2, ConditionalOrder::AT_OR_ABOVE, "78.50"));
    const CString paused = Armed(PriceOrder(0, 1, ConditionalOrder::AT_OR_ABOVE, "78.50"));
    EXPECT_EQ(CString("20240614"), book.Find(fires)->validUntil) << "valid today by default";
    book.TogglePause(paused);
    EXPECT_EQ(ConditionalOrder::PAUSED, store.Row(paused)->state);

    book.OnQuote(Quote("78.50"));
    EXPECT_TRUE(outlet.placed.empty()) << "one quote of two";
    book.OnQuote(Quote("78.55"));
    book.OnQuote(Quote("78.60"));
    book.OnQuote(Quote("78.60"));
    ASSERT_EQ(1u, outlet.placed.size()) << "fired more than once, or the paused one fired";
    EXPECT_EQ("买入 CL 78.45", outlet.placed[0]);
    EXPECT_EQ(ConditionalOrder::FIRED, store.Row(fires)->state);
    EXPECT_EQ(CString("ref1"), store.Row(fires)->clientRef);
    EXPECT_EQ(CString("2024-06-14 10:30:00"), store.Row(fires)->firedAt);
    EXPECT_EQ(ConditionalOrder::PAUSED, StateOf(paused));
    EXPECT_EQ((std::vector<CString>{paused}), book.WaitingIds());
    EXPECT_EQ((std::vector<CString>{fires}), book.TriggeredIds());

    // Resumed, it fires on the next quote; "立即下单" on a fired one sends nothing.
    book.TogglePause(paused);
    book.OnQuote(Quote("78.60"));
    EXPECT_EQ(2u, outlet.placed.size());
    book.SendNow(fires);
    EXPECT_EQ(2u, outlet.placed.size());
    EXPECT_EQ("该条件单已失效或已触发，不能下单！", outlet.told.back());
}

TEST_F(ConditionBookTest, ManualTimeAndOpenOrdersFireByTheirOwnClocks)
{
    ConditionalOrder manual = PriceOrder(0, 1, 0, "");
    manual.trigger = ConditionalOrder::MANUAL;
    ConditionalOrder atTime = PriceOrder(0, 1, 0, "");
    atTime.trigger = ConditionalOrder::AT_TIME;
    atTime.fireAt = "2024-06-14 18:31:00";
    ConditionalOrder atOpen = PriceOrder(0, 1, 0, "");
    atOpen.trigger = ConditionalOrder::AT_OPEN;
    const CString manualId = Armed(manual), timeId = Armed(atTime), openId = Armed(atOpen);
    EXPECT_EQ(CString("交易所开盘时(2024-06-15 06:00:00)"), conditiontext::ConditionWords(*book.Find(openId)));

    book.OnQuote(Quote("99.00"));
    book.OnClock();
    EXPECT_TRUE(outlet.placed.empty());
    // The machine's clock names the time, the server's the open.
    localNow = CTime(2024, 6, 14, 18, 31, 0);
    book.OnClock();
    EXPECT_EQ(ConditionalOrder::FIRED, StateOf(timeId));
    EXPECT_EQ(ConditionalOrder::BY_TIME, book.Find(timeId)->firedBy);
    EXPECT_EQ(ConditionalOrder::WAITING, StateOf(openId));
    // The parked one waits for the trader, who may send it from a pause as well.
    EXPECT_EQ(ConditionalOrder::WAITING, StateOf(manualId));
    book.TogglePause(manualId);
    book.SendNow(manualId);
    EXPECT_EQ(ConditionalOrder::BY_HAND, book.Find(manualId)->firedBy);
    EXPECT_EQ(2u, outlet.placed.size());
    // The open is the next day's: the order waits for it through that day.
    serverNow = CTime(2024, 6, 15, 5, 59, 59);
    book.OnClock();
    EXPECT_EQ(ConditionalOrder::WAITING, StateOf(openId));
    serverNow = CTime(2024, 6, 15, 6, 0, 0);
    book.OnClock();
    EXPECT_EQ(ConditionalOrder::BY_OPEN, book.Find(openId)->firedBy);
    EXPECT_EQ(3u, outlet.placed.size());
    EXPECT_EQ(CString("手动"), conditiontext::TriggeredCells(*book.Find(manualId))[7]);
}

TEST_F(ConditionBookTest, WhatComesDueWithoutTheTradingConnectionGoesOutWhenItIsBackOrLapses)
{
    const CString first = Armed(PriceOrder(0, 1, 0, "78.50"));
    const CString second = Armed(PriceOrder(0, 1, 0, "78.50"));
    book.TogglePause(second);
    outlet.readiness = IConditionOutlet::TRADING_DOWN;
    book.OnQuote(Quote("78.60"));
    book.OnClock();
    EXPECT_TRUE(outlet.placed.empty());
    EXPECT_EQ(ConditionalOrder::WAITING, store.Row(first)->state) << "nothing is fired while nothing can go out";

    // A query pending holds it a moment longer, without a word.
    outlet.readiness = IConditionOutlet::BUSY;
    book.OnTradingConnection(true);
    EXPECT_TRUE(outlet.placed.empty());
    outlet.readiness = IConditionOutlet::READY;
    book.OnClock();
    ASSERT_EQ(1u, outlet.placed.size());
    EXPECT_EQ(ConditionalOrder::FIRED, store.Row(first)->state);
    ASSERT_EQ(1u, outlet.told.size());
    EXPECT_NE(std::string::npos, outlet.told[0].find("在交易服务器断开时到期，现已下单")) << outlet.told[0];

    // Due while down, and the day ends before the connection is back: void, and told.
    book.TogglePause(second);
    outlet.readiness = IConditionOutlet::TRADING_DOWN;
    book.OnQuote(Quote("78.60"));
    serverNow = CTime(2024, 6, 15, 0, 0, 1);
    outlet.readiness = IConditionOutlet::READY;
    book.OnTradingConnection(true);
    EXPECT_EQ(1u, outlet.placed.size());
    EXPECT_EQ(ConditionalOrder::LAPSED, store.Row(second)->state);
    EXPECT_EQ(CString("失效：已过有效期"), conditiontext::StateWord(*book.Find(second)));
    EXPECT_NE(std::string::npos, outlet.told.back().find("已过有效期，未下单")) << outlet.told.back();
}

TEST_F(ConditionBookTest, RefusalsLapseTheOrderWithTheirReason)
{
    const CString checked = Armed(PriceOrder(0, 1, 0, "78.50"));
    outlet.refusal = "价格必须大于 0 ！";
    book.OnQuote(Quote("78.50"));
    EXPECT_EQ(ConditionalOrder::LAPSED, store.Row(checked)->state);
    EXPECT_EQ(CString("价格必须大于 0 ！"), store.Row(checked)->note);
    EXPECT_NE(std::string::npos, outlet.told.back().find("未能下单：价格必须大于 0 ！"));
    // Both lists show it: when it fired, and void among those that wait.
    EXPECT_EQ((std::vector<CString>{checked}), book.WaitingIds());
    EXPECT_EQ((std::vector<CString>{checked}), book.TriggeredIds());

    outlet.refusal.Empty();
    const CString refused = Armed(PriceOrder(0, 1, 0, "78.50"));
    book.OnQuote(Quote("78.50"));
    EXPECT_FALSE(book.OnOrderRefused("another", "委托被服务器拒绝！", true));
    EXPECT_TRUE(book.OnOrderRefused(store.Row(refused)->clientRef, "委托被服务器拒绝！", false));
    EXPECT_EQ(ConditionalOrder::LAPSED, store.Row(refused)->state);

    // "全部删除" forgets the fired; the void ones stay among those that wait.
    book.RemoveTriggered();
    EXPECT_TRUE(book.TriggeredIds().empty());
    EXPECT_EQ(2u, book.WaitingIds().size());
}

TEST_F(ConditionBookTest, AnOrderAnotherTerminalFiredOrChangedIsNotSentAgain)
{
    const CString id = Armed(PriceOrder(0, 1, 0, "78.50"));
    const CString gone = Armed(PriceOrder(0, 1, 0, "78.50"));
    // The other terminal fired the first and deleted the second.
    store.rows[0].state = ConditionalOrder::FIRED;
    store.rows[0].firedAt = "2024-06-14 10:29:00";
    store.rows.erase(store.rows.begin() + 1);
    book.OnQuote(Quote("78.60"));
    EXPECT_TRUE(outlet.placed.empty());
    EXPECT_EQ(ConditionalOrder::FIRED, StateOf(id));
    EXPECT_EQ(nullptr, book.Find(gone));
}

// What the user's table holds when the condition is met decides whether this terminal sends
// the order: only a claim of the row as it was armed sends it, once, and only after the fired
// state is stored; a table out of reach holds the order until the next tick.
TEST_F(ConditionBookTest, OnlyTheTerminalWhoseClaimTheTableTakesSendsTheOrder)
{
    enum Table { UNTOUCHED, FIRED_ELSEWHERE, PAUSED_ELSEWHERE, DELETED_ELSEWHERE, OUT_OF_REACH };
    struct Case { const char* name; Table table; size_t sentAtQuote; int stateAfter; size_t sentAfterTick; };
    const Case cases[] = {
        {"untouched", UNTOUCHED, 1, ConditionalOrder::FIRED, 1},
        {"fired by the other terminal", FIRED_ELSEWHERE, 0, ConditionalOrder::FIRED, 0},
        {"paused by the other terminal", PAUSED_ELSEWHERE, 0, ConditionalOrder::PAUSED, 0},
        {"deleted by the other terminal", DELETED_ELSEWHERE, 0, -1, 0},
        {"table out of reach, back at the next tick", OUT_OF_REACH, 0, ConditionalOrder::WAITING, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecordingStore table;
        RecordingOutlet out(table);
        CConditionBook terminal(table, out, [this] { return serverNow; }, [this] { return localNow; });
        ASSERT_EQ(CString(""), terminal.Arm(PriceOrder(0, 1, 0, "78.50")));
        const CString id = terminal.Orders().back().id;
        if (c.table == FIRED_ELSEWHERE)
            table.rows[0].state = ConditionalOrder::FIRED;
        else if (c.table == PAUSED_ELSEWHERE)
            table.rows[0].state = ConditionalOrder::PAUSED;
        else if (c.table == DELETED_ELSEWHERE)
            table.rows.clear();
        table.writable = c.table != OUT_OF_REACH;

        terminal.OnQuote(Quote("78.60"));
        EXPECT_EQ(c.sentAtQuote, out.placed.size());
        const ConditionalOrder* order = terminal.Find(id);
        EXPECT_EQ(c.stateAfter, order == nullptr ? -1 : order->state);
        table.writable = true;
        terminal.OnQuote(Quote("78.60"));
        terminal.OnClock();
        ASSERT_EQ(c.sentAfterTick, out.placed.size()) << "sent twice, or never sent";
        for (const std::string& sent : out.placed)
            EXPECT_EQ("买入 CL 78.45", sent);
        if (c.sentAfterTick == 1) {
            EXPECT_EQ(ConditionalOrder::FIRED, table.Row(id)->state);
        }
    }
}

TEST_F(ConditionBookTest, ALoadedOrderPastItsValidityIsVoidAndAFiredOneStaysFired)
{
    ConditionalOrder yesterday = PriceOrder(0, 1, 0, "78.50");
    yesterday.id = "a";
    yesterday.validUntil = "20240613";
    ConditionalOrder fired = PriceOrder(0, 1, 0, "78.50");
    fired.id = "b";
    fired.validUntil = "20240614";
    fired.state = ConditionalOrder::FIRED;   // left so by a terminal killed before it sent it
    fired.firedAt = "2024-06-14 10:00:00";
    store.rows = {yesterday, fired};
    ASSERT_TRUE(book.Load());
    EXPECT_EQ(ConditionalOrder::LAPSED, store.Row("a")->state);
    book.OnQuote(Quote("78.60"));
    book.OnClock();
    EXPECT_TRUE(outlet.placed.empty());
    EXPECT_EQ((std::vector<CString>{"b"}), book.TriggeredIds());
    store.readable = false;
    EXPECT_FALSE(book.Load());
}

// A change keeps the order's place and id and arms it again.
TEST_F(ConditionBookTest, AChangeKeepsItsPlace)
{
    const CString first = Armed(PriceOrder(0, 1, 0, "78.50"));
    Armed(PriceOrder(0, 1, 0, "79.50"));
    ConditionalOrder changed = *book.Find(first);
    changed.triggerPrice = "80.00";
    changed.count = 3;
    EXPECT_EQ(CString(""), book.Arm(changed));
    ASSERT_EQ(2u, book.Orders().size());
    EXPECT_EQ(first, book.WaitingIds()[0]);
    EXPECT_EQ(CString("最新价连续3笔>=80.00"), conditiontext::WaitingCells(book.Orders()[0])[1]);
    EXPECT_EQ(CString("80.00"), store.Row(first)->triggerPrice);
}

// The user's table: every field comes back, and of two terminals that claim one order only
// the first fires it.
TEST(ConditionTableTest, RowsComeBackWholeAndOnlyOneTerminalClaimsAnOrder)
{
    const CString folder = tabletest::MakeScratchFolder("conditions");
    const CString key = tabletest::UserKey("80001");
    {
        CConditionTable mine(folder, key);
        CConditionTable other(folder, key);
        ConditionalOrder order = PriceOrder(ConditionalOrder::ASK1, 3, ConditionalOrder::AT_OR_BELOW, "78.50");
        order.id = "20240614103000-1";
        order.fireAt = "2024-06-14 18:31:00";
        order.createdAt = "2024-06-14 10:30:00";
        order.note = "名称'带引号";
        ASSERT_TRUE(mine.Save(order));
        std::vector<ConditionalOrder> loaded;
        ASSERT_TRUE(other.LoadAll(loaded));
        ASSERT_EQ(1u, loaded.size());
        EXPECT_EQ(order.name, loaded[0].name);
        EXPECT_EQ(order.note, loaded[0].note);
        EXPECT_EQ(ConditionalOrder::ASK1, loaded[0].source);
        EXPECT_EQ(3, loaded[0].count);
        EXPECT_EQ(ConditionalOrder::AT_OR_BELOW, loaded[0].comparison);
        EXPECT_EQ(order.fireAt, loaded[0].fireAt);

        ConditionalOrder fired = order;
        fired.state = ConditionalOrder::FIRED;
        fired.firedAt = "2024-06-14 10:31:00";
        ConditionalOrder stored;
        EXPECT_EQ(IConditionStore::CLAIMED, mine.ClaimFired(fired, ConditionalOrder::WAITING, stored));
        EXPECT_EQ(IConditionStore::TAKEN, other.ClaimFired(fired, ConditionalOrder::WAITING, stored));
        EXPECT_EQ(ConditionalOrder::FIRED, stored.state);
        ASSERT_TRUE(mine.Remove(order.id));
        EXPECT_EQ(IConditionStore::TAKEN, other.ClaimFired(fired, ConditionalOrder::WAITING, stored));
        EXPECT_TRUE(stored.id.IsEmpty());
    }
    tabletest::RemoveScratchFolder(folder);
}

namespace {

// A fired order through the trading desk: the order form's checks and its one door.
class ConditionDeskTest : public ::testing::Test
{
protected:
    ConditionDeskTest() : desk(slots, wire, windows, quotes, [] { return CTime(2024, 6, 14, 10, 30, 0); }, session)
    {
        SectorRow crude = markettest::MakeRow("CL", 0, "78.45");
        crude.quote.strBid1Price = "78.44";
        crude.quote.strAsk1Price = "78.46";
        quotes.AddSector(markettest::MakeSector("原油期货", "CL", {crude}));
        desk.AttachConditions(store, [] { return CTime(2024, 6, 14, 18, 30, 0); });
    }
    void SetUp() override { TradeConnectionState = CONNECTION_LOGGED_IN; }
    void TearDown() override { ResetConnectionStates(); }

    tolvan::test::MessageBoxScript boxes;
    QuoteStore quotes;
    CSessionData session;
    CReplySlots slots;
    tradingtest::FakeWire wire;
    tradingtest::FakeWindows windows;
    RecordingStore store;
    CTradingDesk desk;
};

}  // namespace

TEST_F(ConditionDeskTest, AFiredOrderGoesOutWithThePriceItsKindNamesOrLapsesWithTheChecksWord)
{
    CConditionOrders& conditions = *desk.Conditions();
    ConditionalOrder opposite = PriceOrder(0, 1, 0, "78.45");
    opposite.priceType = "限价";
    opposite.price = "对手价";
    ASSERT_EQ(CString(""), conditions.Arm(opposite));
    ConditionalOrder tooMany = PriceOrder(0, 1, 0, "78.45");
    tooMany.priceType = "限价";
    tooMany.price = "涨停价";   // the quote carries no limits
    ASSERT_EQ(CString(""), conditions.Arm(tooMany));

    QuoteUpdate update(Quote("78.45", "78.44", "78.46"));
    desk.OnQuoteUpdate(update);
    ASSERT_EQ(1u, wire.orders.size());
    EXPECT_EQ(CString("78.46"), wire.orders[0].price) << "a buy at the opposite price is the best ask";
    EXPECT_EQ(CString("L"), wire.orders[0].orderType);
    const std::vector<ConditionalOrder>& orders = conditions.Book().Orders();
    EXPECT_EQ(CString("78.46"), orders[0].sentPrice);
    EXPECT_EQ(ConditionalOrder::LAPSED, orders[1].state);
    EXPECT_EQ(CString("当前行情没有涨停价，无法按“涨停价”下单！"), orders[1].note);

    // The server's void report of the order that went out lapses it too.
    OrderInfo report;
    report.cid = wire.orders[0].clientRef;
    report.st = "Inactive";
    desk.OnNewOrderReply(report);
    EXPECT_EQ(ConditionalOrder::LAPSED, orders[0].state);
    EXPECT_EQ(CString("委托被服务器拒绝！"), orders[0].note);
}
