// Placing orders: a ticket checked and built into an order, and the one door every order of
// the program leaves by (the user's, the closes and the follow-order workers'), together with
// the order detail window's pre-check and the workers' own cancels, which the order connection
// also owes an answer.
#pragma once
#include <afx.h>
#include "AccountFunds.h"
#include "AwaitedAnswers.h"
#include "CancelChain.h"
#include "DeskContext.h"
#include "OrderBook.h"
#include "OrderLists.h"
#include "TicketFields.h"

class COrderPlacement
{
public:
    COrderPlacement(const CDeskContext& context, COrderBook& orders, COrderLists& lists,
                    CAwaitedAnswers& awaited, const CCancelChain& cancels, const CAccountFunds& funds);
    COrderPlacement(const COrderPlacement&) = delete;
    COrderPlacement& operator=(const COrderPlacement&) = delete;

    void SetShowOrderDetail(bool show) { m_showOrderDetail = show; }
    bool GetShowOrderDetail() const { return m_showOrderDetail; }

    // WM_PLACE_ORDER: checks the ticket, refuses with a message box at the first failure.
    void OnNewOrder(const TicketFields& ticket);
    // WM_SEND_NEW_ORDER: 0 sent (then recorded), otherwise the sender's error; -1 while the
    // order connection is not logged in. The sender tells its user about a failure.
    int PlaceOrder(const OrderRequest& request);
    // The order detail window's pre-check ("preneworder@") of the order it shows: 0 sent, -1
    // while the order connection is not logged in, else the sender's error. The connection
    // owes it an answer like an order's.
    int SendPreCheck(const OrderRequest& request);
    // The pre-check of this client reference was answered.
    void OnPreCheckAnswered(const CString& clientRef);
    // A follow-order worker's cancel of its own order: it goes on the order connection like
    // the user's, so the connection owes it an answer of its own, but it is no step of the
    // user's cancels. 0 sent, -1 while the order connection is not logged in, else the
    // sender's error.
    int SendFollowCancel(const CString& orderNo);
    // A conditional order that fired: the ticket's checks and the one door, as for the order
    // form's ticket, but without boxes and without the order detail window (nobody stands at
    // the form to confirm it). "" when it went out (`sent` holds it), else why not.
    CString PlaceConditional(const TicketFields& ticket, OrderRequest& sent);

private:
    const CDeskContext& m_context;
    ITradingWindows& m_windows;
    CReplySlots& m_slots;
    ITradeWire& m_wire;
    CQueryGate& m_gate;
    COrderBook& m_orders;
    COrderLists& m_lists;
    CAwaitedAnswers& m_awaited;
    const CCancelChain& m_cancels;
    const CAccountFunds& m_funds;
    bool m_showOrderDetail;
};
