// Cancelling orders: the selected order, or every open order one after the other, each cancel
// sent only when the one before it was answered or refused. The chain holds the query gate
// while it runs; the order connection's answer of the cancel under way moves it on.
#pragma once
#include <afx.h>
#include <vector>
#include "AwaitedAnswers.h"
#include "DeskContext.h"
#include "OrderBook.h"
#include "OrderLists.h"
#include "OrderSelection.h"
#include "RiskMonitor.h"
#include <functional>

class CCancelChain
{
public:
    CCancelChain(const CDeskContext& context, CAwaitedAnswers& awaited, const COrderBook& orders,
                 COrderLists& lists);
    CCancelChain(const CCancelChain&) = delete;
    CCancelChain& operator=(const CCancelChain&) = delete;

    // The clicked order row's cells (at least twelve): that order becomes the one "撤单" acts on.
    void OnOrderSelected(const std::vector<CString>& cells);
    // Cancels the selected order, or says why it cannot: nothing selected, the order ended, its
    // cancel already taken by the server. An order not yet numbered by the server is cancelled
    // once a report numbers it (FollowReport).
    void CancelSelected();
    // An order report: the selected order's number, and the cancel that waited for it.
    void FollowReport(const OrderInfo& report);
    // A cancel that waits for its order's number and found the query slot taken tries again.
    void RetryWaitingCancel();
    // Leaves an open order out of a cancel-all (the risk monitor keeps its own closes).
    typedef std::function<bool(const CString& orderNo)> OrderFilter;
    // Cancels every open order whose cancel the server has not taken yet. tell: refusals and
    // failures are shown in message boxes; the risk monitor asks quietly and, while the lists
    // are not known, has them asked for first (STEP_WAIT).
    CRiskMonitor::Step CancelAll(bool tell, const OrderFilter& keep = OrderFilter());
    // The list of all orders arrived: a cancel-all that waited for it starts now.
    void FollowList();
    // A cancel-all waits for the list of all orders.
    bool IsWaitingForList() const { return m_cancelAllAfterList; }
    // The list it waited for ended unanswered: the time-out or loss box says why.
    void DropWaitForList() { m_cancelAllAfterList = false; }

    // A cancel of the chain awaits its answer (its report must reach the chain's handler).
    bool IsUnderWay() const { return !m_cancelAwaited.IsEmpty(); }
    // The answer struck off the awaited requests is that of the cancel under way.
    bool IsAnswerOfCancel(const AwaitedAnswer& answered) const;
    // The cancel under way was answered by this report.
    void OnAnswered(const OrderInfo& report) { Advance(&report); }
    // The order connection refused the cancel of this order number.
    void OnRefused(const CString& orderNo);
    // The chain timed out: late answers must not reach the handler of the next request.
    void OnTimedOut();
    // The order connection went: the cancel under way will not be answered.
    void OnOrderConnectionLost();

    const std::vector<CString>& Queue() const { return m_cancelQueue; }

    // Why "撤单" does not cancel an order in this state.
    static CString NotCancellableText(const CString& status);

private:
    CRiskMonitor::Step StartCancelAll(bool tell, const OrderFilter& keep);
    // Sends the cancel of the selected order, which has its number.
    void SendSelectedCancel();
    // The cancel under way was answered (report) or refused (null).
    void Advance(const OrderInfo* report);
    void EndChain(int kind);
    bool SendCancel(const CString& orderNo);
    bool SendNextCancel();

    const CDeskContext& m_context;
    CQueryGate& m_gate;
    CReplySlots& m_slots;
    ITradeWire& m_wire;
    CAwaitedAnswers& m_awaited;
    const COrderBook& m_orders;
    COrderLists& m_lists;
    COrderSelection m_selection;
    std::vector<CString> m_cancelQueue;
    // The order number whose report the cancel under way waits for (empty: none).
    CString m_cancelAwaited;
    // Whether the chain under way tells its user, and how many of its cancels were refused.
    bool m_cancelChainTells;
    int m_cancelsRefused;
    // "全部撤单" found the lists unknown: they were asked for, and the cancels follow them.
    bool m_cancelAllAfterList;
};
