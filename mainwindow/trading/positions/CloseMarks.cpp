#include "CloseMarks.h"
#include "OrderEntry.h"
#include "ServerSession.h"

CCloseMarks::CCloseMarks(const CDeskContext& context, CPositionBook& positions, CPositionRows& rows,
                         const COrderBook& orders, const CAwaitedAnswers& awaited, COrderPlacement& placement)
    : m_context(context), m_gate(context.Gate()), m_positions(positions), m_rows(rows), m_orders(orders),
      m_awaited(awaited), m_placement(placement)
{
}

void CCloseMarks::CloseSelected()
{
    if (!m_context.RequireTradeConnection("交易服务器已断开！不能进行平仓操作！"))
        return;
    const int index = m_positions.Find(m_rows.GetSelectedCode());
    if (index < 0 || m_positions.At(index).closing)
        return;
    OrderRequest request;
    if (!CPositionBook::BuildCloseOrder(m_positions.At(index), request))
        return;
    m_positions.MarkClosing(index, request.clientRef, request.side);
    m_rows.Refresh();
    const int result = m_placement.PlaceOrder(request);
    if (result == 0)
        return;
    // Nothing is under way: the position must stay closable.
    Release(request.clientRef);
    m_context.Tell(CDeskContext::SendFailureText(result, "交易服务器已断开！不能进行平仓操作！"));
}

CRiskMonitor::Step CCloseMarks::CloseAll(bool tell)
{
    if (!m_context.RequireTradeConnection("交易服务器已断开！不能进行全部平仓操作！", tell))
        return CRiskMonitor::STEP_NO_CONNECTION;
    int failure = 0;
    CloseWhere([](const PositionEntry&) { return true; }, failure);
    if (failure == 0)
        return CRiskMonitor::STEP_DONE;
    if (tell)
        m_context.Tell(CDeskContext::SendFailureText(failure, "交易服务器已断开！不能进行全部平仓操作！"));
    return StepOfFailure(failure);
}

CRiskMonitor::Step CCloseMarks::CloseSettled(const std::function<bool(const CString& code)>& canStillChange)
{
    if (!m_context.RequireTradeConnection("交易服务器已断开！不能进行全部平仓操作！", false))
        return CRiskMonitor::STEP_NO_CONNECTION;
    // The list was emptied with the query connection: ask for it before closing "nothing".
    if (!m_rows.AreKnown())
    {
        if (m_gate.IsIdle(false))
            m_rows.Query(false);
        return CRiskMonitor::STEP_WAIT;
    }
    int failure = 0;
    const size_t sent = CloseWhere([&](const PositionEntry& position) { return !canStillChange(position.Code()); },
                                   failure);
    if (failure != 0)
        return StepOfFailure(failure);
    return sent > 0 ? CRiskMonitor::STEP_STARTED : CRiskMonitor::STEP_DONE;
}

CRiskMonitor::Step CCloseMarks::StepOfFailure(int failure)
{
    return failure == CServerSession::SEND_NO_CONNECTION ? CRiskMonitor::STEP_NO_CONNECTION
                                                         : CRiskMonitor::STEP_SEND_FAILED;
}

size_t CCloseMarks::CloseWhere(const std::function<bool(const PositionEntry&)>& chosen, int& failure)
{
    // Sending may change the list (a fill report arriving meanwhile); go by a copy of the codes.
    std::vector<CString> codes;
    for (size_t i = 0; i < m_positions.Count(); ++i)
        codes.push_back(m_positions.Entries()[i].Code());
    size_t sent = 0;
    failure = 0;
    for (size_t i = 0; i < codes.size(); ++i)
    {
        const int index = m_positions.Find(codes[i]);
        if (index < 0 || m_positions.At(index).closing || !chosen(m_positions.At(index)))
            continue;
        OrderRequest request;
        if (!CPositionBook::BuildCloseOrder(m_positions.At(index), request))
            continue;
        m_positions.MarkClosing(index, request.clientRef, request.side);
        const int result = m_placement.PlaceOrder(request);
        if (result != 0)
        {
            Release(request.clientRef);
            failure = result;
        }
        else
            ++sent;
    }
    m_rows.Refresh();
    return sent;
}

void CCloseMarks::OnOrderReport(const OrderInfo& report)
{
    if (!COrderBook::IsFinalStateWord(report.st))
    {
        // Known by its number, the close is found again in the order lists after a new
        // query login.
        m_positions.NoteCloseOrderNo(report.cid, report.oid);
        return;
    }
    const bool byRef = m_positions.ReleaseClosing(report.cid);
    const bool byNumber = m_positions.ReleaseClosingOrderNo(report.oid);
    if (byRef || byNumber)
        m_rows.Refresh();
}

void CCloseMarks::ReleaseNotOpen()
{
    const std::vector<OrderEntry>& open = m_orders.CancellableOrders();
    const bool released = m_positions.ReleaseClosesNotOpen([this, &open](const CPositionBook::CloseOrder& close) {
        // A close the order connection has not answered yet may not be listed yet.
        if (m_awaited.IsAwaited(AwaitedAnswer::ORDER, close.clientRef))
            return true;
        const CString sideDigit = close.side == "B" ? "0" : "1";
        for (const OrderEntry& order : open)
        {
            if (order[OrderEntry::STATUS] != kSubmittedStatus)
                continue;
            // Without a report the server's number is unknown: an open market order of the
            // code on the close's side stands for it.
            if (close.orderNo.IsEmpty() ? order[OrderEntry::CONTRACT] == close.code
                                              && order[OrderEntry::BID] == sideDigit
                                              && order[OrderEntry::ORDER_TYPE] == "0"
                                        : order[OrderEntry::ORDER_NO] == close.orderNo)
                return true;
        }
        return false;
    });
    if (released)
        m_rows.Refresh();
}

void CCloseMarks::Release(const CString& clientRef)
{
    if (m_positions.ReleaseClosing(clientRef))
        m_rows.Refresh();
}
