// Today's orders as the trade panel shows them: which list is on show ("全部" or "可撤"), the
// queries of both lists and their replies, and whether the lists hold what the query server
// said since its last login.
#pragma once
#include <afx.h>
#include "DeskContext.h"
#include "HistoryOrderRecord.h"
#include "LateReplies.h"
#include "OrderBook.h"

class COrderLists
{
public:
    COrderLists(const CDeskContext& context, COrderBook& orders, CLateReplies& late);
    COrderLists(const COrderLists&) = delete;
    COrderLists& operator=(const COrderLists&) = delete;

    // Stores the list on show; its button is highlighted.
    void SetListMode(int mode);
    int GetListMode() const { return m_listMode; }
    // The list on show goes down to the today's-orders window (mode 0 rebuild, 1 new rows at
    // the top, 2 new rows at the bottom).
    void SyncOrderList(int mode);

    // tell: refusals and failures are shown in message boxes (the risk monitor asks quietly).
    void QueryAllOrders(bool tell);
    void QueryCancellable();
    // False when the reply was owed to a query that timed out (it was dropped).
    bool OnAllOrdersReply(const HistoryOrderRecord* rows, int count);
    bool OnCancellableReply(const HistoryOrderRecord* rows, int count);
    // WM_RESET_ORDER_TABLES of the initial load.
    void Reset();
    // The query connection is down or connecting again: the shown orders and the log of placed
    // orders are forgotten.
    void Forget();
    // The lists hold what the query server said since its last login (not emptied since).
    bool AreKnown() const { return m_known; }

private:
    void SendOrdersButtons(bool allHighlighted);

    const CDeskContext& m_context;
    ITradingWindows& m_windows;
    CQueryGate& m_gate;
    CReplySlots& m_slots;
    ITradeWire& m_wire;
    COrderBook& m_orders;
    CLateReplies& m_late;
    int m_listMode;
    bool m_known;
};
