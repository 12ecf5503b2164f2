// The console's order rows of the followed accounts and the rule that follows every fill
// once, ever: the fills of this run are remembered here, those of earlier runs (and of this
// one, past the ten hours the memory keeps them) are asked of the order table. A fill is
// stored in the table before it is followed: a fill the table cannot take, or a table that
// cannot be read, leaves the fill unfollowed (and said so), for a fill followed but not
// recorded would be followed again when it comes again after a restart. A table that another
// program holds for now makes the row wait in memory, in the order it came, to be tried again
// (RetryWaiting): nothing is lost, and a waiting fill is followed once it is stored. The
// book also lists the console's reports of follow orders among its rows: the console's order
// list draws its rows from here and is told which of them each event changed. The follow
// dispatcher and the order table are reached through callbacks.
#pragma once
#include <atltime.h>
#include <functional>
#include <map>
#include <vector>
#include "OrderListRows.h"
#include "StoredFill.h"
#include "OrderRow.h"
#include "UserStrategy.h"

class CConsoleOrderBook
{
public:
    // Finished rows beyond this many are dropped, oldest first.
    static constexpr size_t kMaxRows = 100;
    // A followed fill is remembered this long (seconds of server time).
    static constexpr __time64_t kFillMemorySeconds = 36000;

    typedef std::function<__time64_t()> Clock;            // server time in seconds
    typedef std::function<void(const OrderRow&)> FillSink;
    typedef std::function<bool(const OrderRow&)> FinalRowSink;
    typedef std::function<StoredFill(const OrderRow&)> FillHistory;
    typedef std::function<bool()> TableBusy;

    explicit CConsoleOrderBook(Clock clock = Clock());

    // Called with each fill to follow (at most once per fill key while remembered).
    void SetFollow(FillSink follow) { m_follow = std::move(follow); }
    // Called with each row that reached a final state (the console stores it); true when
    // stored. Without it no fill is followed.
    void SetStore(FinalRowSink store) { m_store = std::move(store); }
    // Asked before a fill not remembered here is followed: whether it was stored as filled
    // before, by this run or an earlier one (it is then not followed again).
    void SetFillHistory(FillHistory history) { m_history = std::move(history); }
    // Asked after the store or the history failed: true when the table is only held by another
    // program for now, so the row waits instead of being given up. Without it nothing waits.
    void SetTableBusy(TableBusy busy) { m_busy = std::move(busy); }

    void SetRunning(bool running) { m_running = running; }
    bool IsRunning() const { return m_running; }

    enum EventResult { EVENT_IGNORED, EVENT_UPDATED, EVENT_ADDED };
    struct Outcome
    {
        EventResult result = EVENT_IGNORED;
        OrderRow row;                 // the row as it is now (added or updated)
        std::vector<OrderRow> dropped;  // finished rows dropped to keep the list short
        bool followed = false;        // handed to the follow sink
        bool followedBefore = false;  // a fill the history says was handled before
        bool unrecorded = false;      // a fill not followed: the table could not record it
        bool stored = false;          // stored by the store sink
        bool waiting = false;         // held until the table is free (RetryWaiting)
    };
    // One order event of a client account; assignments are the console's.
    Outcome OnOrderEvent(const OrderRow& event, const std::vector<UserStrategy>& assignments);

    // What became of a waiting row that was tried again and left the queue.
    struct Retried
    {
        enum Kind { STORED, FOLLOWED, UNRECORDED, NOT_FOLLOWED };
        Kind kind;
        OrderRow row;
    };
    // Tries the waiting rows again in the order they came, up to the first the table still
    // refuses for being held. A fill stored and still to be followed is followed now, or, when
    // the console stopped running meanwhile, given back as NOT_FOLLOWED.
    std::vector<Retried> RetryWaiting();
    bool HasWaiting() const { return !m_waiting.empty(); }
    size_t WaitingCount() const { return m_waiting.size(); }
    // The console's end: the fills still waiting to be followed (they never will be).
    std::vector<OrderRow> DropWaiting();

    // Timer: forgets followed fills older than kFillMemorySeconds.
    void ForgetOldFills();
    // "清除": the rows and the reports go, the followed fills are still remembered.
    void ClearRows()
    {
        m_listed.Clear();
        m_listChanges.clear();
    }

    // A follow order that did not end as it should, listed among the rows (the latest
    // COrderListRows::kMaxReports of them).
    void AddReport(const OrderRow& row);

    // The order rows, and the reports, newest first.
    std::vector<OrderRow> GetRows() const { return m_listed.Orders(); }
    std::vector<OrderRow> GetReports() const { return m_listed.Reports(); }
    // The list the console shows: rows and reports by order time, newest first.
    size_t ListedCount() const { return m_listed.Count(); }
    const OrderRow& ListedAt(size_t index) const { return m_listed.At(index); }
    // The list items changed since the last call, in the order they changed.
    std::vector<COrderListRows::Change> TakeListChanges();
    size_t GetRememberedFillCount() const { return m_handledFills.size(); }

private:
    void List(const std::vector<COrderListRows::Change>& changes);
    void DropOldFinishedRows(std::vector<OrderRow>& dropped);
    // A fill not remembered yet: remembered from now on; true when it is to be followed once
    // stored (false when it was handled before, or the table cannot tell).
    bool TakeNewFill(const OrderRow& row, Outcome& outcome, bool& historyBusy);
    bool IsTableBusy() const { return m_busy && m_busy(); }

    struct WaitingRow
    {
        OrderRow row;
        bool historyKnown;  // false: whether it was followed before is still to be asked
        bool follow;        // to be followed once stored
    };

    Clock m_clock;
    FillSink m_follow;
    FinalRowSink m_store;
    FillHistory m_history;
    TableBusy m_busy;
    std::vector<WaitingRow> m_waiting;  // in the order the events came
    bool m_running;
    COrderListRows m_listed;
    std::vector<COrderListRows::Change> m_listChanges;
    std::map<CString, __time64_t> m_handledFills;  // fill key -> server time followed
};
