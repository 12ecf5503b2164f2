#include "OrderLists.h"
#include "ReplyMessages.h"

namespace {
// Kinds of "querystateorders@".
const int kAllOrdersState = 6;
const int kCancellableState = 2;
}  // namespace

COrderLists::COrderLists(const CDeskContext& context, COrderBook& orders, CLateReplies& late)
    : m_context(context), m_windows(context.Windows()), m_gate(context.Gate()), m_slots(context.Slots()),
      m_wire(context.Wire()), m_orders(orders), m_late(late), m_listMode(0), m_known(false)
{
}

void COrderLists::SendOrdersButtons(bool allHighlighted)
{
    if (!m_windows.HasTradeDialog())
        return;
    m_windows.SetOrdersButtonState("全部", true, allHighlighted);
    m_windows.SetOrdersButtonState("可撤", true, !allHighlighted);
}

void COrderLists::SetListMode(int mode)
{
    m_listMode = mode;
    if (mode == COrderBook::SHOW_ALL || mode == COrderBook::SHOW_CANCELLABLE)
        SendOrdersButtons(mode == COrderBook::SHOW_ALL);
}

void COrderLists::SyncOrderList(int mode)
{
    if (m_listMode != COrderBook::SHOW_ALL && m_listMode != COrderBook::SHOW_CANCELLABLE)
        return;
    if (m_windows.HasTradeDialog())
        m_windows.SyncOrderRows(m_orders.ShownOrders(m_listMode), mode);
}

void COrderLists::QueryAllOrders(bool tell)
{
    if (!m_context.RequireQueryConnection(tell) || !m_gate.SetPending(CQueryGate::ALL_ORDERS, tell))
        return;
    SetListMode(COrderBook::SHOW_ALL);
    m_orders.ClearAllOrders();
    m_orders.ClearCancellable();
    m_known = false;
    SyncOrderList(0);
    m_slots.Set(CReplySlots::ORDER_LIST_SLOT, WM_REPLY_ORDER_LIST);
    m_late.NoteQuerySent(CQueryGate::ALL_ORDERS);
    m_context.CheckSent(m_wire.QueryStateOrders(kAllOrdersState), CQueryGate::ALL_ORDERS, tell);
}

void COrderLists::QueryCancellable()
{
    if (!m_context.RequireQueryConnection() || !m_gate.SetPending(CQueryGate::CANCELLABLE_ORDERS, true))
        return;
    SetListMode(COrderBook::SHOW_CANCELLABLE);
    m_orders.ClearCancellable();
    m_known = false;
    SyncOrderList(0);
    m_slots.Set(CReplySlots::ORDER_LIST_SLOT, WM_REPLY_CANCELLABLE_LIST);
    m_late.NoteQuerySent(CQueryGate::CANCELLABLE_ORDERS);
    m_context.CheckSent(m_wire.QueryStateOrders(kCancellableState), CQueryGate::CANCELLABLE_ORDERS);
}

bool COrderLists::OnAllOrdersReply(const HistoryOrderRecord* rows, int count)
{
    if (m_late.TakeLateReply(CLateReplies::LIST_STREAM))
        return false;
    m_gate.ResetTicks();
    m_orders.AddAllOrdersRows(rows, count);
    m_known = true;
    SyncOrderList(2);
    m_gate.EndIf(CQueryGate::ALL_ORDERS);
    return true;
}

bool COrderLists::OnCancellableReply(const HistoryOrderRecord* rows, int count)
{
    if (m_late.TakeLateReply(CLateReplies::LIST_STREAM))
        return false;
    m_gate.ResetTicks();
    m_orders.AddCancellableRows(rows, count);
    m_known = true;
    SyncOrderList(2);
    m_gate.EndIf(CQueryGate::CANCELLABLE_ORDERS);
    return true;
}

void COrderLists::Reset()
{
    m_known = false;
    m_orders.ClearAllOrders();
    m_orders.ClearCancellable();
    SetListMode(COrderBook::SHOW_ALL);
    SyncOrderList(0);
}

void COrderLists::Forget()
{
    m_orders.ClearPlaced();
    m_known = false;
    if (m_windows.HasTradeDialog())
        m_windows.SyncOrderRows(std::vector<OrderEntry>(), 0);
}
