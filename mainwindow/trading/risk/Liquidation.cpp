#include "Liquidation.h"
#include "OrderEntry.h"

CLiquidation::CLiquidation(CQueryGate& gate, const COrderBook& orders, const COrderLists& lists,
                           CPositionBook& positions, CPositionRows& rows, const CAwaitedAnswers& awaited,
                           CCancelChain& cancels, CCloseMarks& closes)
    : m_gate(gate), m_orders(orders), m_lists(lists), m_positions(positions), m_rows(rows), m_awaited(awaited),
      m_cancels(cancels), m_closes(closes), m_stepsBehindFills(0)
{
}

bool CLiquidation::IsCloseOrder(const OrderEntry& order) const
{
    return m_positions.IsCloseOrder(order[OrderEntry::CLIENT_REF], order[OrderEntry::ORDER_NO]);
}

CRiskMonitor::Step CLiquidation::CancelOpenOrders()
{
    return m_cancels.CancelAll(false, [this](const CString& orderNo) {
        const OrderEntry* order = m_orders.FindOpen(orderNo);
        return order != NULL && IsCloseOrder(*order);
    });
}

std::vector<const OrderEntry*> CLiquidation::UnansweredOrders() const
{
    std::vector<const OrderEntry*> unanswered;
    for (const CString& clientRef : m_awaited.Keys(AwaitedAnswer::ORDER))
    {
        const OrderEntry* placed = m_orders.FindPlaced(clientRef);
        if (placed != NULL && !COrderBook::IsFinalStatus((*placed)[OrderEntry::STATUS])
            && (*placed)[OrderEntry::STATUS] != kSubmittedStatus)
            unanswered.push_back(placed);
    }
    return unanswered;
}

bool CLiquidation::CanStillChange(const CString& code) const
{
    if (m_positions.AwaitsRecord(code))
        return true;
    for (const CString& orderNo : m_orders.OpenOrderNumbers())
    {
        const OrderEntry* order = m_orders.FindOpen(orderNo);
        if (order != NULL && (*order)[OrderEntry::CONTRACT] == code)
            return true;
    }
    for (const OrderEntry* placed : UnansweredOrders())
        if ((*placed)[OrderEntry::CONTRACT] == code)
            return true;
    return false;
}

CRiskMonitor::Step CLiquidation::CloseSettledPositions()
{
    // Nothing open is known while the orders are being asked for: closing now could leave an
    // order that opens a new position.
    if (!m_lists.AreKnown())
        return CRiskMonitor::STEP_WAIT;
    // A fill whose position record does not come: the positions are asked for.
    m_stepsBehindFills = m_positions.AwaitsRecords() ? m_stepsBehindFills + 1 : 0;
    if (m_stepsBehindFills > kRecordWaitSteps && m_gate.IsIdle(false))
    {
        m_stepsBehindFills = 0;
        m_rows.Query(false);
        return CRiskMonitor::STEP_WAIT;
    }
    return m_closes.CloseSettled([this](const CString& code) { return CanStillChange(code); });
}

CRiskMonitor::Holdings CLiquidation::Holdings() const
{
    CRiskMonitor::Holdings held;
    held.known = m_lists.AreKnown() && m_rows.AreKnown();
    held.settled = !m_positions.AwaitsRecords();
    for (const CString& orderNo : m_orders.OpenOrderNumbers())
    {
        const OrderEntry* order = m_orders.FindOpen(orderNo);
        if (order == NULL || IsCloseOrder(*order))
            continue;
        ++held.openOrders;
        if (m_orders.IsCancelPending(orderNo))
            ++held.cancelsPending;
    }
    for (const OrderEntry* placed : UnansweredOrders())
        if (!IsCloseOrder(*placed))
            ++held.openOrders;
    held.positions = m_positions.Count();
    for (const PositionEntry& position : m_positions.Entries())
        held.closing += position.closing ? 1 : 0;
    return held;
}
