// The main window's trading rules without a window, behind one front that the main window
// calls one operation per private message. Each concern keeps its own state in a class of its
// own: order placement, the order lists, the cancel chain, the positions and their close marks,
// the funds, the history and fills queries and the password change; the requests the order
// connection owes an answer, the replies owed to timed-out queries and the boxes held while a
// reply is handled. The front owns them and carries what moves several at once: a refusal, an
// order report, a query time-out and a change of a connection's state. What goes to windows goes
// through ITradingWindows, what goes on the wire through ITradeWire. Everything runs on the
// user-interface thread except the pending-query calls of the receivers, which the gate's lock
// covers.
#pragma once
#include <afx.h>
#include <functional>
#include <memory>
#include <vector>
#include "AccountFunds.h"
#include "AwaitedAnswers.h"
#include "CancelChain.h"
#include "CloseMarks.h"
#include "ConditionOrders.h"
#include "DeskContext.h"
#include "FillsQuery.h"
#include "HistoryOrderRecord.h"
#include "HistoryQuery.h"
#include "LateReplies.h"
#include "Liquidation.h"
#include "OrderBook.h"
#include "OrderLists.h"
#include "OrderPlacement.h"
#include "PasswordChange.h"
#include "PositionBook.h"
#include "PositionRows.h"
#include "QueryGate.h"
#include "ReplySlots.h"
#include "RiskMonitor.h"
#include "SessionData.h"
#include "SummaryRecord.h"
#include "TicketFields.h"
#include "ToldNotices.h"
#include "TradeWire.h"
#include "TradingWindows.h"

class CTradingDesk
{
public:
    typedef std::function<CTime()> Clock;

    CTradingDesk(CReplySlots& slots, ITradeWire& wire, ITradingWindows& windows,
                 QuoteStore& store = GetQuoteStore(), Clock clock = Clock(),
                 CSessionData& session = GetSessionData());
    CTradingDesk(const CTradingDesk&) = delete;
    CTradingDesk& operator=(const CTradingDesk&) = delete;

    // Owner of the message boxes.
    void SetOwner(HWND owner);
    void SetShowOrderDetail(bool show) { m_placement.SetShowOrderDetail(show); }
    bool GetShowOrderDetail() const { return m_placement.GetShowOrderDetail(); }
    // The texts that go with the funds: the account title of the trade dialog's header and the
    // account and user names of the funds page.
    void SetAccountTexts(const CString& title, const CString& accountName, const CString& userName)
    {
        m_funds.SetAccountTexts(title, accountName, userName);
    }

    // --- order placement
    // WM_PLACE_ORDER: checks the ticket, refuses with a message box at the first failure.
    void OnNewOrder(const TicketFields& ticket) { m_placement.OnNewOrder(ticket); }
    // WM_SEND_NEW_ORDER: 0 sent (then recorded), otherwise the sender's error; -1 while the
    // order connection is not logged in. The sender tells its user about a failure.
    int OnPlaceOrder(const OrderRequest& request) { return m_placement.PlaceOrder(request); }
    // The order connection answered the oldest unanswered order, cancel or pre-check with a
    // refusal.
    void OnRequestRefused();
    // The order detail window's pre-check ("preneworder@") of the order it shows (see
    // COrderPlacement).
    int SendPreCheck(const OrderRequest& request) { return m_placement.SendPreCheck(request); }
    // The pre-check of this client reference was answered.
    void OnPreCheckAnswered(const CString& clientRef) { m_placement.OnPreCheckAnswered(clientRef); }
    // A follow-order worker's cancel of its own order (see COrderPlacement).
    int SendFollowCancel(const CString& orderNo) { return m_placement.SendFollowCancel(orderNo); }

    // Boxes asked for while a reply was handled wait until the handler has returned: the
    // owner window is asked to show them with WM_DESK_NOTICES, whose handler calls this.
    void ShowToldNotices() { m_notices.ShowHeld(); }
    size_t ToldNoticeCount() const { return m_notices.HeldCount(); }

    // --- query state
    CQueryGate& Gate() { return m_gate; }
    // Timer 1: a query without a final reply for six ticks is ended with its time-out text.
    void OnQueryTimer();
    // The receivers' end of a pending query (positions list and initial load): only kinds 1 and
    // 8 end, and not when the end belongs to a list that arrived after its query timed out.
    void EndPendingQueryFromReceiver();
    // A new login of the query connection: replies owed to earlier queries will not come.
    void ForgetLateReplies() { m_late.Forget(); }
    // The state of a connection changed (kind and state as WM_CONNECTION_STATE carries them).
    void OnConnectionState(int kind, int state);

    // --- query requests
    // tell: refusals and failures are shown in message boxes (the risk monitor asks quietly).
    void OnQueryPositions(bool tell = true) { m_positionRows.Query(tell); }
    void OnQueryAllOrders(bool tell = true) { m_orderLists.QueryAllOrders(tell); }
    void OnQueryCancellable() { m_orderLists.QueryCancellable(); }
    void OnRefreshFills() { m_fills.Refresh(); }
    void OnQueryNextPage();
    void OnSetQueryPage(int page) { m_queryPage = page; }
    void SetOrderListMode(int mode) { m_orderLists.SetListMode(mode); }
    int GetOrderListMode() const { return m_orderLists.GetListMode(); }

    // --- order replies
    void OnNewOrderReply(const OrderInfo& report);
    void OnCancelReply(const OrderInfo& report);
    void OnCancelAllReply(const OrderInfo& report);
    void OnAllOrdersReply(const HistoryOrderRecord* rows, int count);
    void OnCancellableReply(const HistoryOrderRecord* rows, int count);
    // WM_RESET_ORDER_TABLES of the initial load.
    void ResetOrderTables() { m_orderLists.Reset(); }
    COrderBook& Orders() { return m_orders; }

    // --- positions, funds, cancel and close
    // null: the end of the list (or an empty list).
    void OnPositionsReply(const PositionRecord* record) { m_positionRows.OnPositionsReply(record); }
    void OnPositionUpdate(const PositionRecord& record) { m_positionRows.OnPositionUpdate(record); }
    void OnPositionSelected(const CString& rowText) { m_positionRows.OnPositionSelected(rowText); }
    void OnFundsUpdate(const SummaryRecord& funds) { m_funds.OnFundsUpdate(funds); }
    void OnFundsReply(const SummaryRecord& funds) { m_funds.OnFundsReply(funds); }
    void OnAccountSummary(const SummaryRecord& funds) { m_funds.OnAccountSummary(funds); }
    // The clicked order row's cells (at least twelve).
    void OnOrderSelected(const std::vector<CString>& cells) { m_cancels.OnOrderSelected(cells); }
    void OnCancelOrder() { m_cancels.CancelSelected(); }
    // "全部撤单": refusals and failures are shown in message boxes.
    CRiskMonitor::Step OnCancelAllOrders() { return m_cancels.CancelAll(true); }
    void OnClosePosition() { m_closeMarks.CloseSelected(); }
    CRiskMonitor::Step OnCloseAllPositions() { return m_closeMarks.CloseAll(true); }
    // What the risk monitor's liquidation would still have to end.
    CRiskMonitor::Holdings Holdings() const { return m_liquidation.Holdings(); }
    // The lists hold what the query server said since its last login (not emptied since).
    bool AreOrdersKnown() const { return m_orderLists.AreKnown(); }
    bool ArePositionsKnown() const { return m_positionRows.AreKnown(); }
    // A quote of the code: its position's floating profit follows the last price, and the
    // panel's position rows are sent again when it moved.
    void OnQuotePrice(const CString& code, const CString& lastPrice) { m_positionRows.OnQuotePrice(code, lastPrice); }
    // The panel's position rows again (the instrument lists give their rows new names).
    void ResendPositionRows() { m_positionRows.Refresh(); }
    // The codes that the quote pollers keep fetching whether or not their rows are on show:
    // those of the follow orders (the orders kept for storing) that have not ended, and those
    // of the positions.
    void CollectHeldCodes(std::vector<CString>& ordered, std::vector<CString>& held) const;
    // The trade panel's header with the account figures (both connections logged in).
    void ShowAccountHeader() { m_funds.ShowAccountHeader(); }
    // The query connection is down or connecting again: the panel's orders and positions are
    // emptied, the positions and the log of placed orders forgotten.
    void ClearOrdersAndPositions();
    CPositionBook& Positions() { return m_positions; }
    const SummaryRecord& GetFunds() const { return m_funds.GetFunds(); }
    const CString& GetSelectedPositionCode() const { return m_positionRows.GetSelectedCode(); }
    const std::vector<CString>& GetCancelQueue() const { return m_cancels.Queue(); }

    // --- password change (the password kept by the session data); without a trading account
    // (set here, or the connections say so) it is refused.
    void SetAccountOpen(bool open) { m_password.SetAccountOpen(open); }
    void OnChangePassword(const CString& current, const CString& newPassword, const CString& newAgain)
    {
        m_password.OnChangePassword(current, newPassword, newAgain);
    }
    void OnPasswordResult(const CString& result) { m_password.OnPasswordResult(result); }

    // --- risk control (its line from the risk settings window, timers 4 and 5)
    CRiskMonitor& Risk() { return m_risk; }

    // --- history and fills
    // The funds page asks for the account summary, the history page for its first page.
    void OnQueryHistory(const CString& startDate, const CString& endDate);
    void OnHistoryReport(const HistoryOrderRecord* rows, int count) { m_history.OnHistoryReport(rows, count); }
    void OnFillsReply(const HistoryOrderRecord* rows, int count) { m_fills.OnFillsReply(rows, count); }
    int GetHistoryPageNumber() const { return m_history.GetPageNumber(); }
    // The header line of the history table and the line of one row.
    static CString HistoryHeaderLine() { return CHistoryQuery::HeaderLine(); }
    static CString HistoryRowLine(const HistoryOrderRecord& row, const QuoteStore& store = GetQuoteStore())
    {
        return CHistoryQuery::RowLine(row, store);
    }

    // --- conditional orders (none until a store is attached, once the user's folder is known)
    // localClock: the machine's clock, which "时间到达" names (the system's unless given).
    void AttachConditions(IConditionStore& store, Clock localClock = Clock());
    CConditionOrders* Conditions() { return m_conditions.get(); }
    // Every quote of a batch: the conditional orders of its instrument judge its ticks.
    void OnQuoteUpdate(const QuoteUpdate& update);

private:
    // The order connection refused an order: it never reached the book.
    void OnOrderRefused(const CString& clientRef);
    // Every order report, whichever slot delivered it: the lists, closing positions and the
    // cancel under way.
    void ApplyOrderReport(const OrderInfo& report, int syncMode);
    // The query connection went (or logged in while a query of the old one still pended):
    // what waited on it ends now, without a time-out box, instead of being charged later.
    void OnQueryConnectionState(int state);
    // Ends a pending query that the query connection owed (the initial load only when
    // initialLoadToo). True when one ended.
    bool EndQueryConnectionWait(bool initialLoadToo);
    // What a query that ended unanswered leaves behind: the slot it moved, the page that
    // waited for it, the cancel-all that was to follow it.
    void ReleaseEndedQuery(int kind);
    // A request refused while another was pending: the status line says which one.
    void ShowBusy(int pendingKind);
    // The busy line goes once nothing is pending any more.
    void ClearBusyOnceIdle();

    ITradingWindows& m_windows;
    // The server time when none was given.
    Clock m_clock;
    CToldNotices m_notices;
    CQueryGate m_gate;
    CDeskContext m_context;
    COrderBook m_orders;
    CPositionBook m_positions;
    CAwaitedAnswers m_awaited;
    CLateReplies m_late;
    CRiskMonitor m_risk;
    COrderLists m_orderLists;
    CPositionRows m_positionRows;
    CAccountFunds m_funds;
    CCancelChain m_cancels;
    COrderPlacement m_placement;
    CCloseMarks m_closeMarks;
    CLiquidation m_liquidation;
    CHistoryQuery m_history;
    CFillsQuery m_fills;
    CPasswordChange m_password;
    // The account-query page last chosen (funds or history).
    int m_queryPage;
    // The status line shows why a request was refused.
    bool m_busyShown;
    std::unique_ptr<CConditionOrders> m_conditions;
};
