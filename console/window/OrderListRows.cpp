#include "OrderListRows.h"

#include <algorithm>

#include "OrderWords.h"

namespace {

CString KeyOf(const OrderRow& row)
{
    return MakeFillKey(row);
}

}  // namespace

int COrderListRows::Find(const CString& key) const
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].key == key)
            return (int)i;
    }
    return -1;
}

int COrderListRows::InsertInTimeOrder(Listed listed, bool beforeSameTime)
{
    const auto later = [](const Listed& a, const Listed& b) { return CompareOrderTimeDesc(a.row, b.row); };
    const auto at = beforeSameTime ? std::lower_bound(m_rows.begin(), m_rows.end(), listed, later)
                                   : std::upper_bound(m_rows.begin(), m_rows.end(), listed, later);
    const int index = (int)(at - m_rows.begin());
    m_rows.insert(at, std::move(listed));
    return index;
}

std::vector<COrderListRows::Change> COrderListRows::ShowOrder(const OrderRow& row)
{
    const CString key = KeyOf(row);
    const int found = Find(key);
    if (found >= 0 && m_rows[found].row.ot == row.ot) {
        m_rows[found].row = row;
        return {{Change::UPDATED, found}};
    }
    std::vector<Change> changes;
    if (found >= 0) {
        m_rows.erase(m_rows.begin() + found);
        changes.push_back({Change::REMOVED, found});
    }
    changes.push_back({Change::INSERTED, InsertInTimeOrder({key, row}, false)});
    return changes;
}

std::vector<COrderListRows::Change> COrderListRows::RemoveOrder(const OrderRow& row)
{
    const int found = Find(KeyOf(row));
    if (found < 0)
        return {};
    m_rows.erase(m_rows.begin() + found);
    return {{Change::REMOVED, found}};
}

std::vector<COrderListRows::Change> COrderListRows::AddReport(const OrderRow& row)
{
    std::vector<Change> changes = {{Change::INSERTED, InsertInTimeOrder({CString(), row}, true)}};
    ++m_reportCount;
    if (m_reportCount > kMaxReports)
        DropOldestReport(changes);
    return changes;
}

void COrderListRows::DropOldestReport(std::vector<Change>& changes)
{
    for (size_t i = m_rows.size(); i > 0; --i) {
        if (!m_rows[i - 1].key.IsEmpty())
            continue;
        m_rows.erase(m_rows.begin() + (i - 1));
        --m_reportCount;
        changes.push_back({Change::REMOVED, (int)(i - 1)});
        return;
    }
}
