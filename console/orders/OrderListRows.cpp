#include "OrderListRows.h"

#include <algorithm>

#include "OrderWords.h"

size_t COrderListRows::KeyHash::operator()(const CString& key) const
{
    // FNV-1a over the key's bytes.
    size_t hash = 14695981039346656037ULL & SIZE_MAX;
    for (int i = 0; i < key.GetLength(); ++i)
        hash = (hash ^ (unsigned char)key[i]) * (size_t)1099511628211ULL;
    return hash;
}

bool COrderListRows::IsFinishedOrder(const Listed* listed) const
{
    return !listed->key.IsEmpty() && IsFinalOrderState(listed->row.st);
}

int COrderListRows::IndexOf(const Listed* listed) const
{
    return (int)(std::lower_bound(m_rows.begin(), m_rows.end(), listed, Before()) - m_rows.begin());
}

int COrderListRows::Insert(Listed* listed)
{
    const int index = IndexOf(listed);
    m_rows.insert(m_rows.begin() + index, listed);
    if (listed->key.IsEmpty())
        m_reports.insert(listed);
    else if (IsFinishedOrder(listed))
        m_finishedOrders.insert(listed);
    return index;
}

int COrderListRows::Unlist(Listed* listed)
{
    const int index = IndexOf(listed);
    m_rows.erase(m_rows.begin() + index);
    m_reports.erase(listed);
    m_finishedOrders.erase(listed);
    return index;
}

std::vector<COrderListRows::Change> COrderListRows::ShowOrder(const OrderRow& row)
{
    const CString key = MakeFillKey(row);
    const auto found = m_orders.find(key);
    if (found != m_orders.end() && found->second->row.ot == row.ot) {
        Listed* listed = found->second;
        // Its place stays; only its membership among the finished orders may change.
        m_finishedOrders.erase(listed);
        listed->row = row;
        if (IsFinishedOrder(listed))
            m_finishedOrders.insert(listed);
        return {{Change::UPDATED, IndexOf(listed)}};
    }
    std::vector<Change> changes;
    Listed* listed = nullptr;
    if (found != m_orders.end()) {
        listed = found->second;
        changes.push_back({Change::REMOVED, Unlist(listed)});
    } else {
        listed = new Listed;
        listed->key = key;
        m_orders.emplace(key, listed);
    }
    listed->row = row;
    listed->time = OrderTimeNumber(row.ot);
    listed->sequence = ++m_orderSequence;
    changes.push_back({Change::INSERTED, Insert(listed)});
    return changes;
}

std::vector<COrderListRows::Change> COrderListRows::RemoveOrder(const OrderRow& row)
{
    const auto found = m_orders.find(MakeFillKey(row));
    if (found == m_orders.end())
        return {};
    Listed* listed = found->second;
    m_orders.erase(found);
    const int index = Unlist(listed);
    delete listed;
    return {{Change::REMOVED, index}};
}

std::vector<COrderListRows::Change> COrderListRows::AddReport(const OrderRow& row)
{
    Listed* listed = new Listed;
    listed->row = row;
    listed->time = OrderTimeNumber(row.ot);
    listed->sequence = --m_reportSequence;
    std::vector<Change> changes = {{Change::INSERTED, Insert(listed)}};
    if (m_reports.size() > kMaxReports) {
        Listed* oldest = *m_reports.rbegin();
        changes.push_back({Change::REMOVED, Unlist(oldest)});
        delete oldest;
    }
    return changes;
}

void COrderListRows::Clear()
{
    for (Listed* listed : m_rows)
        delete listed;
    m_rows.clear();
    m_orders.clear();
    m_finishedOrders.clear();
    m_reports.clear();
}

const OrderRow* COrderListRows::FindOrder(const OrderRow& row) const
{
    const auto found = m_orders.find(MakeFillKey(row));
    return found != m_orders.end() ? &found->second->row : nullptr;
}

const OrderRow* COrderListRows::OldestFinishedOrder() const
{
    return m_finishedOrders.empty() ? nullptr : &(*m_finishedOrders.rbegin())->row;
}

std::vector<OrderRow> COrderListRows::Orders() const
{
    std::vector<OrderRow> orders;
    orders.reserve(OrderCount());
    for (const Listed* listed : m_rows)
        if (!listed->key.IsEmpty())
            orders.push_back(listed->row);
    return orders;
}

std::vector<OrderRow> COrderListRows::Reports() const
{
    std::vector<OrderRow> reports;
    reports.reserve(ReportCount());
    for (const Listed* listed : m_rows)
        if (listed->key.IsEmpty())
            reports.push_back(listed->row);
    return reports;
}
