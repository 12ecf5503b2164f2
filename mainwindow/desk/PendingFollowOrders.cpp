#include "PendingFollowOrders.h"

namespace {

bool SameOrder(const ProxyOrderRecord& a, const ProxyOrderRecord& b)
{
    return a.OrderNo == b.OrderNo && a.cid == b.cid;
}

}  // namespace

void CPendingFollowOrders::Add(const ProxyOrderRecord& record)
{
    for (ProxyOrderRecord& waiting : m_waiting) {
        if (SameOrder(waiting, record)) {
            waiting = record;
            return;
        }
    }
    m_waiting.push_back(record);
}

bool CPendingFollowOrders::StoreWaiting()
{
    std::vector<ProxyOrderRecord> left;
    size_t next = 0;
    for (; next < m_waiting.size(); ++next) {
        if (m_table.UpsertProxyOrder(m_waiting[next]))
            continue;
        left.push_back(m_waiting[next]);
        if (m_table.LastFailedBusy()) {
            ++next;
            break;
        }
    }
    left.insert(left.end(), m_waiting.begin() + next, m_waiting.end());
    m_waiting.swap(left);
    return m_waiting.empty();
}
