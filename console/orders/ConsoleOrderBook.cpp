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

    const bool toFollow = m_running && IsFillOrderState(event.st) && TakeNewFill(current, outcome);
    if (IsFinalOrderState(current.st) && m_store)
        outcome.stored = m_store(current);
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

bool CConsoleOrderBook::TakeNewFill(const OrderRow& row, Outcome& outcome)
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
        outcome.unrecorded = true;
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
