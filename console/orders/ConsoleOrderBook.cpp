#include "ConsoleOrderBook.h"

#include <algorithm>

#include "OrderWords.h"
#include "ServerClock.h"

CConsoleOrderBook::CConsoleOrderBook(Clock clock) : m_clock(std::move(clock)), m_running(false)
{
    if (!m_clock)
        m_clock = [] { return GetServerTime().GetTime(); };
}

CConsoleOrderBook::Outcome CConsoleOrderBook::OnOrderEvent(const OrderRow& incoming,
                                                           const std::vector<UserStrategy>& assignments)
{
    Outcome outcome;
    OrderRow event = incoming;
    const auto assignment = std::find_if(assignments.begin(), assignments.end(),
                                         [&](const UserStrategy& user) { return user.userId == event.clientName; });
    if (assignment == assignments.end() || !assignment->IsActive())
        return outcome;
    TranslateOrderWords(event);

    OrderRow current;
    auto existing = std::find_if(m_rows.begin(), m_rows.end(), [&](const OrderRow& row) {
        return row.clientName == event.clientName && row.oid == event.oid && row.cid == event.cid;
    });
    if (existing != m_rows.end()) {
        CString OrderRow::*const updated[] = {&OrderRow::fnum, &OrderRow::cid, &OrderRow::mg,
                                              &OrderRow::ps,   &OrderRow::st,  &OrderRow::ty,
                                              &OrderRow::an,   &OrderRow::ot,  &OrderRow::qy,
                                              &OrderRow::op};
        const CString timeBefore = existing->ot;
        for (CString OrderRow::*field : updated) {
            if (!(event.*field).IsEmpty())
                (*existing).*field = event.*field;
        }
        current = *existing;
        m_inTimeOrder = m_inTimeOrder && current.ot == timeBefore;
        outcome.result = EVENT_UPDATED;
    } else {
        if (!m_running || event.cn.IsEmpty() || event.ot.IsEmpty())
            return outcome;
        InsertInTimeOrder(event);
        DropOldFinishedRows(outcome.dropped);
        current = event;
        outcome.result = EVENT_ADDED;
    }
    outcome.row = current;

    bool historyBusy = false;
    const bool toFollow = m_running && IsFillOrderState(event.st) && TakeNewFill(current, outcome, historyBusy);
    if (historyBusy) {
        // Not stored before the history is known: the history would then find it filled.
        m_waiting.push_back({current, false, true});
        outcome.waiting = true;
        return outcome;
    }
    if (IsFinalOrderState(current.st) && m_store && !m_waiting.empty()) {
        // Behind the rows that wait: a later state of a waiting fill stored first would make
        // its history say it was handled.
        m_waiting.push_back({current, true, toFollow});
        outcome.waiting = true;
        return outcome;
    }
    if (IsFinalOrderState(current.st) && m_store) {
        outcome.stored = m_store(current);
        if (!outcome.stored && IsTableBusy()) {
            m_waiting.push_back({current, true, toFollow});
            outcome.waiting = true;
            return outcome;
        }
    }
    if (toFollow) {
        // Followed only once it is recorded: a fill followed but not recorded would be
        // followed again when the server sends it again after a restart.
        outcome.unrecorded = !outcome.stored;
        outcome.followed = outcome.stored;
        if (outcome.followed && m_follow)
            m_follow(current);
    }
    return outcome;
}

// After the rows of the same time, as a stable sort of the rows leaves it; a row whose time
// an update changed is put in its place by a sort then (rare: an order keeps its time).
void CConsoleOrderBook::InsertInTimeOrder(const OrderRow& row)
{
    if (m_inTimeOrder) {
        m_rows.insert(std::upper_bound(m_rows.begin(), m_rows.end(), row, CompareOrderTimeDesc), row);
        return;
    }
    m_rows.push_back(row);
    std::stable_sort(m_rows.begin(), m_rows.end(), CompareOrderTimeDesc);
    m_inTimeOrder = true;
}

bool CConsoleOrderBook::TakeNewFill(const OrderRow& row, Outcome& outcome, bool& historyBusy)
{
    const CString key = MakeFillKey(row);
    if (m_handledFills.find(key) != m_handledFills.end())
        return false;
    m_handledFills[key] = m_clock();
    switch (m_history ? m_history(row) : FILL_NOT_STORED) {
    case FILL_STORED:
        outcome.followedBefore = true;
        return false;
    case FILL_STORE_UNREADABLE:
        historyBusy = IsTableBusy();
        outcome.unrecorded = !historyBusy;
        return false;
    case FILL_NOT_STORED:
        break;
    }
    return true;
}

void CConsoleOrderBook::DropOldFinishedRows(std::vector<OrderRow>& dropped)
{
    for (size_t i = m_rows.size(); i > 0 && m_rows.size() > kMaxRows; --i) {
        if (IsFinalOrderState(m_rows[i - 1].st)) {
            dropped.push_back(m_rows[i - 1]);
            m_rows.erase(m_rows.begin() + (i - 1));
        }
    }
}

void CConsoleOrderBook::ForgetOldFills()
{
    const __time64_t now = m_clock();
    for (auto it = m_handledFills.begin(); it != m_handledFills.end();) {
        if (now - it->second > kFillMemorySeconds)
            it = m_handledFills.erase(it);
        else
            ++it;
    }
}

std::vector<CConsoleOrderBook::Retried> CConsoleOrderBook::RetryWaiting()
{
    std::vector<Retried> results;
    while (!m_waiting.empty()) {
        WaitingRow& waiting = m_waiting.front();
        if (!waiting.historyKnown) {
            const StoredFill history = m_history ? m_history(waiting.row) : FILL_NOT_STORED;
            if (history == FILL_STORE_UNREADABLE && IsTableBusy())
                break;
            if (history == FILL_STORE_UNREADABLE) {
                results.push_back({Retried::UNRECORDED, waiting.row});
                m_waiting.erase(m_waiting.begin());
                continue;
            }
            waiting.historyKnown = true;
            waiting.follow = history == FILL_NOT_STORED;
        }
        const bool stored = m_store && m_store(waiting.row);
        if (!stored && IsTableBusy())
            break;
        const WaitingRow done = waiting;
        m_waiting.erase(m_waiting.begin());
        if (!done.follow) {
            if (stored)
                results.push_back({Retried::STORED, done.row});
        } else if (!stored)
            results.push_back({Retried::UNRECORDED, done.row});
        else if (!m_running)
            results.push_back({Retried::NOT_FOLLOWED, done.row});
        else {
            results.push_back({Retried::FOLLOWED, done.row});
            if (m_follow)
                m_follow(done.row);
        }
    }
    return results;
}

std::vector<OrderRow> CConsoleOrderBook::DropWaiting()
{
    std::vector<OrderRow> unfollowed;
    for (const WaitingRow& waiting : m_waiting) {
        if (waiting.follow)
            unfollowed.push_back(waiting.row);
    }
    m_waiting.clear();
    return unfollowed;
}
