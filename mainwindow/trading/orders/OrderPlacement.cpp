#include "OrderPlacement.h"
#include "ConnectionStates.h"
#include "RandomId.h"
#include "ReplyMessages.h"
#include "ServerSession.h"
#include "TicketCheck.h"

COrderPlacement::COrderPlacement(const CDeskContext& context, COrderBook& orders, COrderLists& lists,
                                 CAwaitedAnswers& awaited, const CCancelChain& cancels, const CAccountFunds& funds)
    : m_context(context), m_windows(context.Windows()), m_slots(context.Slots()), m_wire(context.Wire()),
      m_gate(context.Gate()), m_orders(orders), m_lists(lists), m_awaited(awaited), m_cancels(cancels),
      m_funds(funds), m_showOrderDetail(false)
{
}

void COrderPlacement::OnNewOrder(const TicketFields& ticket)
{
    if (TradeConnectionState == CONNECTION_NO_ACCOUNT)
    {
        m_context.Tell("未开户，无法进行交易，请开户后操作！");
        return;
    }
    if (TradeConnectionState != CONNECTION_LOGGED_IN)
    {
        m_context.Tell("交易服务器已断开！不能进行下单操作！");
        return;
    }
    if (!m_gate.IsIdle(true))
        return;
    m_lists.SetListMode(COrderBook::SHOW_ALL);

    OrderRequest request;
    const CString refusal = BuildOrderFromTicket(ticket, request, m_context.Store());
    if (!refusal.IsEmpty())
    {
        m_context.Tell(refusal);
        return;
    }
    request.clientRef = MakeRandomId();
    if (m_showOrderDetail && !m_windows.ConfirmOrder(request, m_funds.GetFunds()))
        return;
    m_slots.Set(CReplySlots::ORDER_SLOT, WM_REPLY_NEW_ORDER);
    // The connection may have gone while the order detail window was open.
    const int result = PlaceOrder(request);
    if (result != 0)
        m_context.Tell(CDeskContext::SendFailureText(result, "交易服务器已断开！不能进行下单操作！"));
}

CString COrderPlacement::PlaceConditional(const TicketFields& ticket, OrderRequest& sent)
{
    if (TradeConnectionState == CONNECTION_NO_ACCOUNT)
        return "未开户，无法进行交易，请开户后操作！";
    if (TradeConnectionState != CONNECTION_LOGGED_IN)
        return "交易服务器已断开！不能进行下单操作！";
    OrderRequest request;
    const CString refusal = BuildOrderFromTicket(ticket, request, m_context.Store());
    if (!refusal.IsEmpty())
        return refusal;
    request.clientRef = MakeRandomId();
    const int result = PlaceOrder(request);
    if (result != 0)
        return CDeskContext::SendFailureText(result, "交易服务器已断开！不能进行下单操作！");
    sent = request;
    return "";
}

int COrderPlacement::PlaceOrder(const OrderRequest& sent)
{
    // An order written on a connection that is not logged in is dropped by the server without
    // an answer: it is not sent, and the sender (a follow-order worker) hears so.
    if (TradeConnectionState != CONNECTION_LOGGED_IN)
        return CServerSession::SEND_NO_CONNECTION;
    const OrderRequest request = sent;
    // A cancel under way keeps its slot: its report must reach the chain's handler.
    if (!m_cancels.IsUnderWay())
        m_slots.Set(CReplySlots::ORDER_SLOT, WM_REPLY_NEW_ORDER);
    const int result = m_wire.SendNewOrder(request);
    if (result != 0)
        return result;
    m_awaited.Await(AwaitedAnswer::ORDER, request.clientRef);
    m_orders.RecordPlacedOrder(request);
    m_lists.SyncOrderList(1);
    m_windows.PlaySoundFile("NewOrder.wav");
    return 0;
}

int COrderPlacement::SendPreCheck(const OrderRequest& request)
{
    if (TradeConnectionState != CONNECTION_LOGGED_IN)
        return CServerSession::SEND_NO_CONNECTION;
    const int result = m_wire.SendPreNewOrder(request);
    if (result == 0)
        m_awaited.Await(AwaitedAnswer::PRE_CHECK, request.clientRef);
    return result;
}

void COrderPlacement::OnPreCheckAnswered(const CString& clientRef)
{
    m_awaited.Drop(AwaitedAnswer::PRE_CHECK, clientRef);
}

int COrderPlacement::SendFollowCancel(const CString& orderNo)
{
    // A cancel written on a connection that is not logged in is dropped without an answer.
    if (TradeConnectionState != CONNECTION_LOGGED_IN)
        return CServerSession::SEND_NO_CONNECTION;
    const int result = m_wire.SendCancelOrder(orderNo);
    if (result == 0)
        m_awaited.Await(AwaitedAnswer::FOLLOW_CANCEL, orderNo);
    return result;
}
