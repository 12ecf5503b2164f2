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
    if (const OrderRow* existing = m_listed.FindOrder(event)) {
        CString OrderRow::*const updated[] = {&OrderRow::fnum, &OrderRow::cid, &OrderRow::mg,
                                              &OrderRow::ps,   &OrderRow::st,  &OrderRow::ty,
                                              &OrderRow::an,   &OrderRow::ot,  &OrderRow::qy,
                                              &OrderRow::op};
        current = *existing;
        for (CString OrderRow::*field : updated) {
            if (!(event.*field).IsEmpty())
                current.*field = event.*field;
        }
        List(m_listed.ShowOrder(current));
        outcome.result = EVENT_UPDATED;
    } else {
        if (!m_running || event.cn.IsEmpty() || event.ot.IsEmpty())
            return outcome;
        List(m_listed.ShowOrder(event));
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

void CConsoleOrderBook::List(const std::vector<COrderListRows::Change>& changes)
{
    m_listChanges.insert(m_listChanges.end(), changes.begin(), changes.end());
}

std::vector<COrderListRows::Change> CConsoleOrderBook::TakeListChanges()
{
    std::vector<COrderListRows::Change> changes;
    changes.swap(m_listChanges);
    return changes;
}

void CConsoleOrderBook::AddReport(const OrderRow& row)
{
    List(m_listed.AddReport(row));
}

bool CConsoleOrderBook::TakeNewFill(const OrderRow& row, Outcome& outcome, bool& historyBusy)
{
    const CString key = MakeFillKey(row);
    if (m_handledFills.find(key) != m_handledFills.end())
        return false;
    m_handledFills[key] = m_clock();
    // The same fill waiting for the table came before, while stopped (one that came while
    // running is remembered above): once stored it is its history, so it is not followed now.
    for (const WaitingRow& waiting : m_waiting) {
        if (MakeFillKey(waiting.row) == key && IsFillOrderState(waiting.row.st))
            return false;
    }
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

// The oldest finished rows go while more than kMaxRows orders are listed; open ones stay.
void CConsoleOrderBook::DropOldFinishedRows(std::vector<OrderRow>& dropped)
{
    while (m_listed.OrderCount() > kMaxRows) {
        const OrderRow* oldest = m_listed.OldestFinishedOrder();
        if (oldest == nullptr)
            return;
        dropped.push_back(*oldest);
        List(m_listed.RemoveOrder(dropped.back()));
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
