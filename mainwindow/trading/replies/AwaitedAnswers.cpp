#include "AwaitedAnswers.h"
#include <vector>
#include "QueryGate.h"

CAwaitedAnswers::CAwaitedAnswers(ITradingWindows& windows, const COrderBook& orders)
    : m_windows(windows), m_orders(orders)
{
}

void CAwaitedAnswers::Await(AwaitedAnswer::Kind kind, const CString& key)
{
    m_awaited.push_back(AwaitedAnswer{kind, key, 0});
}

bool CAwaitedAnswers::TakeOldest(AwaitedAnswer& oldest)
{
    if (m_awaited.empty())
        return false;
    oldest = m_awaited.front();
    m_awaited.pop_front();
    return true;
}

bool CAwaitedAnswers::AnswersCancel(const OrderInfo& report) const
{
    if (report.oid.IsEmpty())
        return false;
    return report.st == "Cancelled" || report.st == "PendingCancel" || m_orders.IsListedFinal(report.oid);
}

bool CAwaitedAnswers::StrikeOff(const OrderInfo& report, AwaitedAnswer& answered)
{
    const bool answersCancel = AnswersCancel(report);
    for (auto it = m_awaited.begin(); it != m_awaited.end(); ++it)
    {
        bool matches = false;
        switch (it->kind)
        {
        case AwaitedAnswer::ORDER:
            matches = !report.cid.IsEmpty() && it->key == report.cid;
            break;
        case AwaitedAnswer::CANCEL:
        case AwaitedAnswer::FOLLOW_CANCEL:
            matches = answersCancel && it->key == report.oid;
            break;
        case AwaitedAnswer::PRE_CHECK:
            break;
        }
        if (!matches)
            continue;
        answered = *it;
        m_awaited.erase(it);
        return true;
    }
    return false;
}

bool CAwaitedAnswers::IsAwaited(AwaitedAnswer::Kind kind, const CString& key) const
{
    for (const AwaitedAnswer& awaited : m_awaited)
        if (awaited.kind == kind && !key.IsEmpty() && awaited.key == key)
            return true;
    return false;
}

std::vector<CString> CAwaitedAnswers::Keys(AwaitedAnswer::Kind kind) const
{
    std::vector<CString> keys;
    for (const AwaitedAnswer& awaited : m_awaited)
        if (awaited.kind == kind)
            keys.push_back(awaited.key);
    return keys;
}

void CAwaitedAnswers::Drop(AwaitedAnswer::Kind kind, const CString& key)
{
    for (auto it = m_awaited.begin(); it != m_awaited.end(); ++it)
    {
        if (it->kind == kind && !key.IsEmpty() && it->key == key)
        {
            m_awaited.erase(it);
            return;
        }
    }
}

// Each request gets as long as a query: the tick that ends a query unanswered since it went
// ends the request too.
void CAwaitedAnswers::Expire()
{
    std::vector<CString> preChecks;
    for (auto it = m_awaited.begin(); it != m_awaited.end();)
    {
        if (++it->ticks <= CQueryGate::kTimeoutLimit)
        {
            ++it;
            continue;
        }
        if (it->kind == AwaitedAnswer::PRE_CHECK)
            preChecks.push_back(it->key);
        it = m_awaited.erase(it);
    }
    // The order detail window waiting for one of them would wait for ever.
    for (const CString& clientRef : preChecks)
        m_windows.PreCheckUnanswered(clientRef, ITradingWindows::PRE_CHECK_UNANSWERED);
}

void CAwaitedAnswers::Forget()
{
    const std::deque<AwaitedAnswer> forgotten = m_awaited;
    m_awaited.clear();
    for (const AwaitedAnswer& awaited : forgotten)
        if (awaited.kind == AwaitedAnswer::PRE_CHECK)
            m_windows.PreCheckUnanswered(awaited.key, ITradingWindows::PRE_CHECK_CONNECTION_LOST);
}
