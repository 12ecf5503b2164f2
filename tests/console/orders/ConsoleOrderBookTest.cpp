#include <gtest/gtest.h>

#include "ConsoleOrderBook.h"
#include "OrderWords.h"

namespace {

OrderRow Event(const char* account, const char* oid, const char* cid, const char* state,
               const char* time = "2026-12-10 10:00:00")
{
    OrderRow row;
    row.clientName = account;
    row.oid = oid;
    row.cid = cid;
    row.st = state;
    row.ot = time;
    row.cn = "XAUUSD";
    row.an = "BUY";
    row.ty = "LMT";
    row.fnum = "1";
    return row;
}

UserStrategy Assignment(const char* account, const char* strategyId)
{
    UserStrategy user;
    user.userId = account;
    user.strategyId = strategyId;
    user.strategyName = "s";
    return user;
}

class ConsoleOrderBookTest : public ::testing::Test {
protected:
    ConsoleOrderBookTest() : book([this] { return now; })
    {
        book.SetFollow([this](const OrderRow& row) { followed.push_back(row); });
        book.SetStore([this](const OrderRow& row) {
            stored.push_back(row);
            return true;
        });
        book.SetRunning(true);
    }

    CConsoleOrderBook::Outcome Deliver(const OrderRow& event) { return book.OnOrderEvent(event, assignments); }

    __time64_t now = 1000000;
    CConsoleOrderBook book;
    std::vector<UserStrategy> assignments = {Assignment("A", "3"), Assignment("B", "-1")};
    std::vector<OrderRow> followed;
    std::vector<OrderRow> stored;
};

TEST(OrderWordsTest, WordsBecomeTheConsoleTexts)
{
    struct Case
    {
        const char *st, *ty, *an, *shownSt, *shownTy, *shownAn;
        bool final;
    };
    const Case cases[] = {
        {"Received", "MKT", "BUY", "已接收", "市价", "买", false},
        {"PreSubmitted", "LMT", "SELL", "已提交", "限价", "卖", false},
        {"PendingSubmit", "STP", "HOLD", "已提交", "条件止损价", "HOLD", false},
        {"PendingCancel", "", "", "已提交", "", "", false},  // may still fill
        {"Filled", "", "", "已成交", "", "", true},
        {"Inactive", "", "", "已作废", "", "", true},
        {"Cancelled", "", "", "已取消", "", "", true},
        {"Unknown", "", "", "Unknown", "", "", false},
    };
    for (const Case& c : cases) {
        OrderRow row;
        row.st = c.st;
        row.ty = c.ty;
        row.an = c.an;
        TranslateOrderWords(row);
        EXPECT_EQ(CString(c.shownSt), row.st) << c.st;
        EXPECT_EQ(CString(c.shownTy), row.ty) << c.ty;
        EXPECT_EQ(CString(c.shownAn), row.an) << c.an;
        EXPECT_EQ(c.final, IsFinalOrderState(row.st)) << c.st;
    }
    OrderRow forced = Event("A", "1", "-5", "已成交");
    EXPECT_EQ(CString("强平"), ShownOrderState(forced));
    forced.cid = "5";
    EXPECT_EQ(CString("已成交"), ShownOrderState(forced));
    forced.cid = "84675911190";  // a client reference of the program's own, past 2^31
    EXPECT_EQ(CString("已成交"), ShownOrderState(forced));
}

TEST_F(ConsoleOrderBookTest, AFillIsFollowedOnceWhileRemembered)
{
    Deliver(Event("A", "10", "7", "Submitted"));
    EXPECT_TRUE(Deliver(Event("A", "10", "7", "Filled")).followed);
    EXPECT_FALSE(Deliver(Event("A", "10", "7", "Filled")).followed);
    ASSERT_EQ(1u, followed.size());
    EXPECT_EQ(CString("已成交"), followed[0].st);
    EXPECT_EQ(CString("买"), followed[0].an);
    EXPECT_EQ(2u, stored.size());  // each event that leaves the row final is stored

    // Fields joined without a separator would make these two one key.
    EXPECT_TRUE(Deliver(Event("A", "1", "07", "Filled")).followed);
    EXPECT_TRUE(Deliver(Event("A", "10", "-7", "Filled")).followed);

    // "清除" keeps the memory; ten hours later the timer forgets, and without the order
    // table the fill would be followed again.
    book.ClearRows();
    EXPECT_FALSE(Deliver(Event("A", "10", "7", "Filled")).followed);
    now += CConsoleOrderBook::kFillMemorySeconds;
    book.ForgetOldFills();
    EXPECT_FALSE(Deliver(Event("A", "10", "7", "Filled")).followed);
    now += 1;
    book.ForgetOldFills();
    EXPECT_TRUE(Deliver(Event("A", "10", "7", "Filled")).followed);
}

TEST_F(ConsoleOrderBookTest, AFillStoredAsFilledIsNeverFollowedAgain)
{
    // The order table: what was stored, as filled or otherwise.
    const CConsoleOrderBook::FillHistory table = [this](const OrderRow& row) {
        for (const OrderRow& kept : stored) {
            if (kept.clientName == row.clientName && kept.oid == row.oid && kept.cid == row.cid)
                return IsFillOrderState(kept.st) ? FILL_STORED : FILL_NOT_STORED;
        }
        return FILL_NOT_STORED;
    };
    book.SetFillHistory(table);
    EXPECT_TRUE(Deliver(Event("A", "10", "7", "Filled")).followed);
    ASSERT_EQ(1u, stored.size());

    // Past the memory's ten hours...
    now += CConsoleOrderBook::kFillMemorySeconds + 1;
    book.ForgetOldFills();
    CConsoleOrderBook::Outcome replay = Deliver(Event("A", "10", "7", "Filled"));
    EXPECT_FALSE(replay.followed);
    EXPECT_TRUE(replay.followedBefore);

    // ...and in a console started again on the same table.
    CConsoleOrderBook restarted([this] { return now; });
    restarted.SetFollow([this](const OrderRow& row) { followed.push_back(row); });
    restarted.SetFillHistory(table);
    restarted.SetRunning(true);
    EXPECT_FALSE(restarted.OnOrderEvent(Event("A", "10", "7", "Filled"), assignments).followed);
    EXPECT_EQ(1u, followed.size());

    // A cancelled order stored before is no fill: its key may still be filled later.
    stored.push_back(Event("A", "11", "8", "已取消"));
    EXPECT_TRUE(Deliver(Event("A", "11", "8", "Filled")).followed);
}

// A fill is followed only once the order table holds it as filled: a fill followed but not
// stored would be followed again when it comes again after a restart. When the table cannot
// record it, or cannot say whether it was followed before, the fill is not followed, and the
// outcome says so.
TEST_F(ConsoleOrderBookTest, AFillIsStoredBeforeItIsFollowed)
{
    struct Case
    {
        const char* what;
        StoredFill history;
        bool storeWorks;
        bool followed;
        bool unrecorded;
    };
    const Case cases[] = {
        {"stored, then followed", FILL_NOT_STORED, true, true, false},
        {"the table refuses the row", FILL_NOT_STORED, false, false, true},
        {"the table cannot be read", FILL_STORE_UNREADABLE, true, false, true},
        {"handled by an earlier run", FILL_STORED, true, false, false},
    };
    for (const Case& c : cases) {
        CConsoleOrderBook fresh([this] { return now; });
        std::vector<std::string> steps;
        fresh.SetStore([&](const OrderRow&) {
            steps.push_back("store");
            return c.storeWorks;
        });
        fresh.SetFillHistory([&](const OrderRow&) { return c.history; });
        fresh.SetFollow([&](const OrderRow&) { steps.push_back("follow"); });
        fresh.SetRunning(true);
        const CConsoleOrderBook::Outcome outcome = fresh.OnOrderEvent(Event("A", "10", "7", "Filled"), assignments);
        EXPECT_EQ(c.followed, outcome.followed) << c.what;
        EXPECT_EQ(c.unrecorded, outcome.unrecorded) << c.what;
        EXPECT_EQ(c.followed ? std::vector<std::string>({"store", "follow"}) : std::vector<std::string>({"store"}),
                  steps)
            << c.what;
        // The same fill again: never a second follow, nor a second report.
        const CConsoleOrderBook::Outcome again = fresh.OnOrderEvent(Event("A", "10", "7", "Filled"), assignments);
        EXPECT_FALSE(again.followed || again.unrecorded) << c.what;
    }
}

// A table another program holds: the fill waits in memory, in the order it came, and is
// neither stored nor followed while the table stays held; once it is free the fill is stored
// and then followed, once, unless the console stopped meanwhile. A row that is no fill waits
// to be stored the same way.
TEST_F(ConsoleOrderBookTest, RowsWaitForAHeldTableAndFillsAreFollowedOnceStored)
{
    struct Case
    {
        const char* what;
        bool historyHeld;           // the table cannot even say whether the fill was followed
        bool stopBeforeFree;        // "停止运行" while it waits
        std::vector<std::string> steps;  // once the table is free
        CConsoleOrderBook::Retried::Kind fillKind;
    };
    typedef CConsoleOrderBook::Retried R;
    const Case cases[] = {
        {"the store waits", false, false, {"store A/10", "follow A/10", "store A/11", "store A/10"}, R::FOLLOWED},
        {"the history waits", true, false, {"history", "store A/10", "follow A/10", "store A/11", "store A/10"},
         R::FOLLOWED},
        {"stopped meanwhile", false, true, {"store A/10", "store A/11", "store A/10"}, R::NOT_FOLLOWED},
    };
    for (const Case& c : cases) {
        bool held = true;
        std::vector<std::string> steps;
        const auto name = [](const OrderRow& row) { return std::string(row.clientName) + "/" + (LPCSTR)row.oid; };
        CConsoleOrderBook fresh([this] { return now; });
        fresh.SetStore([&](const OrderRow& row) {
            steps.push_back("store " + name(row));
            return !held;
        });
        fresh.SetFillHistory([&](const OrderRow&) {
            steps.push_back("history");
            return held && c.historyHeld ? FILL_STORE_UNREADABLE : FILL_NOT_STORED;
        });
        fresh.SetTableBusy([&] { return held; });
        fresh.SetFollow([&](const OrderRow& row) { steps.push_back("follow " + name(row)); });
        fresh.SetRunning(true);

        CConsoleOrderBook::Outcome fill = fresh.OnOrderEvent(Event("A", "10", "7", "Filled"), assignments);
        EXPECT_TRUE(fill.waiting) << c.what;
        EXPECT_FALSE(fill.followed || fill.unrecorded) << c.what;
        EXPECT_TRUE(fresh.OnOrderEvent(Event("A", "11", "8", "Cancelled"), assignments).waiting) << c.what;
        // The same fill again while it waits: not taken twice, and not stored before it either
        // (stored first, its history would say it was handled).
        held = false;
        const CConsoleOrderBook::Outcome again = fresh.OnOrderEvent(Event("A", "10", "7", "Filled"), assignments);
        EXPECT_FALSE(again.followed || again.stored) << c.what;
        EXPECT_TRUE(again.waiting) << c.what;
        held = true;
        EXPECT_TRUE(fresh.RetryWaiting().empty()) << c.what << ": the table is still held";
        EXPECT_TRUE(fresh.HasWaiting()) << c.what;

        if (c.stopBeforeFree)
            fresh.SetRunning(false);
        held = false;
        steps.clear();
        const std::vector<R> retried = fresh.RetryWaiting();
        EXPECT_EQ(c.steps, steps) << c.what;
        ASSERT_EQ(3u, retried.size()) << c.what;
        EXPECT_EQ(c.fillKind, retried[0].kind) << c.what;
        EXPECT_EQ(R::STORED, retried[1].kind) << c.what;
        EXPECT_EQ(R::STORED, retried[2].kind) << c.what;
        EXPECT_FALSE(fresh.HasWaiting()) << c.what;
        EXPECT_TRUE(fresh.RetryWaiting().empty()) << c.what;
    }
}

// A fill that came while stopped and waits for a held table is not followed when it comes
// again after "开始运行": stored, it would have said so.
TEST_F(ConsoleOrderBookTest, AFillSeenWhileStoppedIsNotFollowedWhenItComesAgainWhileItWaits)
{
    bool held = false;
    CConsoleOrderBook fresh([this] { return now; });
    fresh.SetStore([&](const OrderRow&) { return !held; });
    fresh.SetFillHistory([](const OrderRow&) { return FILL_NOT_STORED; });
    fresh.SetTableBusy([&] { return held; });
    fresh.SetFollow([&](const OrderRow& row) { followed.push_back(row); });
    fresh.SetRunning(true);
    fresh.OnOrderEvent(Event("A", "10", "7", "Submitted"), assignments);
    fresh.SetRunning(false);
    held = true;
    EXPECT_TRUE(fresh.OnOrderEvent(Event("A", "10", "7", "Filled"), assignments).waiting);
    fresh.SetRunning(true);
    const CConsoleOrderBook::Outcome again = fresh.OnOrderEvent(Event("A", "10", "7", "Filled"), assignments);
    EXPECT_FALSE(again.followed);
    held = false;
    for (const CConsoleOrderBook::Retried& retried : fresh.RetryWaiting())
        EXPECT_EQ(CConsoleOrderBook::Retried::STORED, retried.kind);
    EXPECT_TRUE(followed.empty());
}

TEST_F(ConsoleOrderBookTest, EventsThatAreNotFollowed)
{
    // Accounts without an active strategy, or not assigned at all, are ignored entirely.
    EXPECT_EQ(CConsoleOrderBook::EVENT_IGNORED, Deliver(Event("B", "1", "1", "Filled")).result);
    EXPECT_EQ(CConsoleOrderBook::EVENT_IGNORED, Deliver(Event("C", "1", "1", "Filled")).result);
    // A pending cancel is neither followed nor stored as final.
    const CConsoleOrderBook::Outcome pending = Deliver(Event("A", "2", "2", "PendingCancel"));
    EXPECT_EQ(CConsoleOrderBook::EVENT_ADDED, pending.result);
    EXPECT_FALSE(pending.stored);
    // An update without a state keeps the row's state and follows nothing.
    OrderRow update = Event("A", "2", "2", "");
    update.fnum = "3";
    EXPECT_EQ(CConsoleOrderBook::EVENT_UPDATED, Deliver(update).result);
    EXPECT_EQ(CString("已提交"), book.GetRows()[0].st);
    EXPECT_EQ(CString("3"), book.GetRows()[0].fnum);
    // New orders while stopped are dropped, but a row added while running still follows its
    // fill after a stop and a restart.
    book.SetRunning(false);
    EXPECT_EQ(CConsoleOrderBook::EVENT_IGNORED, Deliver(Event("A", "3", "3", "Submitted")).result);
    EXPECT_FALSE(Deliver(Event("A", "2", "2", "Filled")).followed);
    book.SetRunning(true);
    EXPECT_TRUE(followed.empty());
    OrderRow noCode = Event("A", "4", "4", "Submitted");
    noCode.cn.Empty();
    EXPECT_EQ(CConsoleOrderBook::EVENT_IGNORED, Deliver(noCode).result);
}

TEST_F(ConsoleOrderBookTest, RowsAreNewestFirstAndOnlyFinishedOnesAreDropped)
{
    Deliver(Event("A", "1", "1", "Submitted", "2026-12-10 09:30:01"));
    Deliver(Event("A", "2", "2", "Submitted", "2026-12-10 10:00:00"));
    Deliver(Event("A", "3", "3", "Submitted", "2026-12-09 23:59:59"));
    ASSERT_EQ(3u, book.GetRows().size());
    EXPECT_EQ(CString("2"), book.GetRows()[0].oid);
    EXPECT_EQ(CString("1"), book.GetRows()[1].oid);
    EXPECT_EQ(CString("3"), book.GetRows()[2].oid);

    for (int i = 0; i < 96; ++i) {
        CString oid;
        oid.Format("open%d", i);
        Deliver(Event("A", oid, "9", "Submitted", "2026-12-10 11:00:00"));
    }
    // The updates keep the orders' times (orders of one time stand in no fixed order).
    Deliver(Event("A", "3", "3", "Cancelled", "2026-12-09 23:59:59"));
    Deliver(Event("A", "1", "1", "Filled", "2026-12-10 09:30:01"));
    Deliver(Event("A", "late", "9", "Submitted", "2026-12-10 12:00:00"));
    EXPECT_EQ(100u, book.GetRows().size());

    // Past 100 rows the oldest finished row goes, one at a time, and the window is told...
    const CConsoleOrderBook::Outcome added = Deliver(Event("A", "new", "9", "Submitted", "2026-12-10 13:00:00"));
    ASSERT_EQ(100u, book.GetRows().size());
    EXPECT_EQ(CString("1"), book.GetRows().back().oid);
    ASSERT_EQ(1u, added.dropped.size());
    EXPECT_EQ(CString("3"), added.dropped[0].oid);
    Deliver(Event("A", "new2", "9", "Submitted", "2026-12-10 13:00:01"));
    ASSERT_EQ(100u, book.GetRows().size());
    EXPECT_EQ(CString("2"), book.GetRows().back().oid);
    // ...and open rows are never dropped.
    Deliver(Event("A", "new3", "9", "Submitted", "2026-12-10 13:00:02"));
    EXPECT_EQ(101u, book.GetRows().size());
}

}  // namespace
