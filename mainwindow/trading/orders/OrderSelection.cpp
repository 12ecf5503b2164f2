#include "OrderSelection.h"
#include "OrderEntry.h"

namespace {
bool HasNumber(const CString& orderNo)
{
    return !orderNo.IsEmpty() && orderNo != "---";
}
}  // namespace

void COrderSelection::Select(const std::vector<CString>& cells, const COrderBook& orders)
{
    Clear();
    if (cells.size() <= (size_t)OrderEntry::ORDER_NO)
        return;
    const CString& orderNo = cells[OrderEntry::ORDER_NO];
    if (HasNumber(orderNo))
    {
        m_orderNo = orderNo;
        return;
    }
    // Not numbered on the row: the order placed here at that time on that code (the book may
    // have its number already, from a report the list has not shown yet).
    for (const OrderEntry& entry : orders.AllOrders())
    {
        if (entry[OrderEntry::DATE_TIME] != cells[OrderEntry::DATE_TIME]
            || entry[OrderEntry::CONTRACT] != cells[OrderEntry::CONTRACT] || entry[OrderEntry::CLIENT_REF].IsEmpty())
            continue;
        m_clientRef = entry[OrderEntry::CLIENT_REF];
        if (HasNumber(entry[OrderEntry::ORDER_NO]))
            m_orderNo = entry[OrderEntry::ORDER_NO];
        return;
    }
}

void COrderSelection::Clear()
{
    m_orderNo.Empty();
    m_clientRef.Empty();
    m_cancelWhenNumbered = false;
}

void COrderSelection::OnReport(const OrderInfo& report)
{
    if (m_orderNo.IsEmpty() && !m_clientRef.IsEmpty() && report.cid == m_clientRef && HasNumber(report.oid))
        m_orderNo = report.oid;
}
