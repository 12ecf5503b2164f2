#include "CancelChain.h"
#include "OrderEntry.h"
#include "ConnectionStates.h"
#include "ReplyMessages.h"

CCancelChain::CCancelChain(const CDeskContext& context, CAwaitedAnswers& awaited, const COrderBook& orders,
                           COrderLists& lists)
    : m_context(context), m_gate(context.Gate()), m_slots(context.Slots()), m_wire(context.Wire()),
      m_awaited(awaited), m_orders(orders), m_lists(lists), m_cancelChainTells(true), m_cancelsRefused(0),
      m_cancelAllAfterList(false)
{
}

void CCancelChain::OnOrderSelected(const std::vector<CString>& cells)
{
    m_selection.Select(cells, m_orders);
}

void CCancelChain::CancelSelected()
{
    if (!m_context.RequireTradeConnection("交易服务器已断开！不能进行撤单操作！"))
        return;
    if (m_selection.IsEmpty())
    {
        m_context.Tell("请先选中要撤销的委托！");
        return;
    }
    if (m_selection.OrderNo().IsEmpty())
    {
        // Placed here, and the server has not numbered it yet: it is cancelled once it has.
        const OrderEntry* placed = m_orders.FindPlaced(m_selection.ClientRef());
        if (placed != NULL && COrderBook::IsFinalStatus((*placed)[OrderEntry::STATUS]))
        {
            m_context.Tell(NotCancellableText((*placed)[OrderEntry::STATUS]));
            return;
        }
        m_selection.CancelWhenNumbered();
        m_context.Windows().ShowDeskStatus("委托尚未被服务器受理，受理后即撤单");
        return;
    }
    SendSelectedCancel();
}

void CCancelChain::SendSelectedCancel()
{
    const CString orderNo = m_selection.OrderNo();
    m_selection.DropWaitingCancel();
    if (m_orders.FindOpen(orderNo) == NULL)
    {
        const OrderEntry* entry = m_orders.FindByNumber(orderNo);
        m_context.Tell(NotCancellableText(entry != NULL ? (*entry)[OrderEntry::STATUS] : CString()));
        return;
    }
    if (m_orders.IsCancelPending(orderNo))
    {
        m_context.Tell("该委托的撤单已被服务器受理，正在等待撤单结果！");
        return;
    }
    if (!m_gate.SetPending(CQueryGate::CANCEL_ONE, true))
        return;
    m_cancelQueue.assign(1, orderNo);
    m_slots.Set(CReplySlots::ORDER_SLOT, WM_REPLY_CANCEL);
    if (!SendCancel(orderNo))
    {
        EndChain(CQueryGate::CANCEL_ONE);
        m_context.Tell(CDeskContext::kSendFailed);
    }
}

void CCancelChain::FollowReport(const OrderInfo& report)
{
    m_selection.OnReport(report);
    if (!m_selection.IsCancelWaiting() || report.cid != m_selection.ClientRef())
        return;
    if (COrderBook::IsFinalStateWord(report.st))
    {
        m_selection.DropWaitingCancel();
        const OrderEntry* placed = m_orders.FindPlaced(m_selection.ClientRef());
        m_context.Tell(NotCancellableText(placed != NULL ? (*placed)[OrderEntry::STATUS] : CString()));
        return;
    }
    RetryWaitingCancel();
}

void CCancelChain::RetryWaitingCancel()
{
    if (!m_selection.IsCancelWaiting() || m_selection.OrderNo().IsEmpty())
        return;
    if (TradeConnectionState != CONNECTION_LOGGED_IN)
    {
        m_selection.DropWaitingCancel();
        m_context.Tell("交易服务器已断开！不能进行撤单操作！");
        return;
    }
    // The slot is taken by a query: the next tick of the query timer tries again.
    if (!m_gate.IsIdle(false))
        return;
    SendSelectedCancel();
}

CString CCancelChain::NotCancellableText(const CString& status)
{
    if (status == "已成交")
        return "该委托已成交，无法撤单！";
    if (status == "已取消")
        return "该委托已撤销！";
    if (status == "已作废")
        return "该委托已作废，无需撤单！";
    return "该委托当前不能撤单！";
}

CRiskMonitor::Step CCancelChain::CancelAll(bool tell, const OrderFilter& keep)
{
    if (!m_context.RequireTradeConnection("交易服务器已断开！不能进行全部撤单操作！", tell))
        return CRiskMonitor::STEP_NO_CONNECTION;
    // The lists were emptied with the query connection: "nothing open" would be a guess. They
    // are asked for first; the risk monitor comes back on its next tick, the user's cancel-all
    // follows the list (a refusal or a time-out of the list says why nothing was cancelled).
    if (!m_lists.AreKnown())
    {
        if (!tell)
        {
            if (m_gate.IsIdle(false))
                m_lists.QueryAllOrders(false);
            return CRiskMonitor::STEP_WAIT;
        }
        if (!m_gate.IsIdle(true))
            return CRiskMonitor::STEP_WAIT;
        m_lists.QueryAllOrders(true);
        m_cancelAllAfterList = m_gate.GetPending() == CQueryGate::ALL_ORDERS;
        return CRiskMonitor::STEP_WAIT;
    }
    return StartCancelAll(tell, keep);
}

void CCancelChain::FollowList()
{
    if (!m_cancelAllAfterList)
        return;
    m_cancelAllAfterList = false;
    StartCancelAll(true, OrderFilter());
}

CRiskMonitor::Step CCancelChain::StartCancelAll(bool tell, const OrderFilter& keep)
{
    if (!m_gate.SetPending(CQueryGate::CANCEL_ALL, tell))
        return CRiskMonitor::STEP_WAIT;
    m_cancelQueue.clear();
    for (const CString& orderNo : m_orders.OrdersToCancel())
        if (!keep || !keep(orderNo))
            m_cancelQueue.push_back(orderNo);
    m_cancelChainTells = tell;
    m_cancelsRefused = 0;
    if (m_cancelQueue.empty())
    {
        EndChain(CQueryGate::CANCEL_ALL);
        return CRiskMonitor::STEP_DONE;
    }
    return SendNextCancel() ? CRiskMonitor::STEP_STARTED : CRiskMonitor::STEP_SEND_FAILED;
}

bool CCancelChain::IsAnswerOfCancel(const AwaitedAnswer& answered) const
{
    return answered.kind == AwaitedAnswer::CANCEL && answered.key == m_cancelAwaited;
}

void CCancelChain::OnRefused(const CString& orderNo)
{
    if (orderNo != m_cancelAwaited)
        return;
    ++m_cancelsRefused;
    Advance(NULL);
}

void CCancelChain::OnTimedOut()
{
    m_awaited.Drop(AwaitedAnswer::CANCEL, m_cancelAwaited);
    m_cancelQueue.clear();
    m_cancelAwaited.Empty();
    m_slots.Set(CReplySlots::ORDER_SLOT, WM_REPLY_NEW_ORDER);
}

void CCancelChain::OnOrderConnectionLost()
{
    if (!m_cancelAwaited.IsEmpty())
        EndChain(m_gate.GetPending() == CQueryGate::CANCEL_ONE ? CQueryGate::CANCEL_ONE : CQueryGate::CANCEL_ALL);
    // The order the cancel waited for may never be numbered now: the user hears it did not go.
    if (m_selection.IsCancelWaiting())
    {
        m_selection.DropWaitingCancel();
        m_context.Tell("交易服务器已断开！撤单未能发出，请重新撤单！");
    }
}

// A single cancel ends; a cancel-all sends its next cancel or ends.
void CCancelChain::Advance(const OrderInfo* report)
{
    m_cancelAwaited.Empty();
    const int kind = m_gate.GetPending();
    if (kind == CQueryGate::CANCEL_ONE)
    {
        EndChain(CQueryGate::CANCEL_ONE);
        if (report == NULL)
            m_context.Tell("撤单被服务器拒绝！");
        return;
    }
    if (kind != CQueryGate::CANCEL_ALL)
    {
        // The chain already ended (timed out): this answer only updated the lists.
        m_cancelQueue.clear();
        m_slots.Set(CReplySlots::ORDER_SLOT, WM_REPLY_NEW_ORDER);
        return;
    }
    if (m_cancelQueue.empty())
    {
        const bool refusals = m_cancelsRefused > 0;
        EndChain(CQueryGate::CANCEL_ALL);
        if (refusals && m_cancelChainTells)
            m_context.Tell("部分委托撤单被服务器拒绝！");
        return;
    }
    m_gate.ResetTicks();
    SendNextCancel();
}

// Only the cancel kinds end here: an order report of another request must not end it.
void CCancelChain::EndChain(int kind)
{
    m_cancelQueue.clear();
    m_cancelAwaited.Empty();
    m_slots.Set(CReplySlots::ORDER_SLOT, WM_REPLY_NEW_ORDER);
    m_gate.EndIf(kind);
}

bool CCancelChain::SendCancel(const CString& orderNo)
{
    if (m_wire.SendCancelOrder(orderNo) != 0)
        return false;
    m_cancelAwaited = orderNo;
    m_awaited.Await(AwaitedAnswer::CANCEL, orderNo);
    return true;
}

bool CCancelChain::SendNextCancel()
{
    const CString orderNo = m_cancelQueue.front();
    m_cancelQueue.erase(m_cancelQueue.begin());
    m_slots.Set(CReplySlots::ORDER_SLOT, WM_REPLY_CANCEL_ALL);
    if (SendCancel(orderNo))
        return true;
    EndChain(CQueryGate::CANCEL_ALL);
    if (m_cancelChainTells)
        m_context.Tell(CDeskContext::kSendFailed);
    return false;
}
