#include "TradingDesk.h"
#include "ConnectionStates.h"
#include "ServerClock.h"

namespace {
CTradingDesk::Clock ServerClockUnless(const CTradingDesk::Clock& clock)
{
    if (clock)
        return clock;
    return [] { return GetServerTime(); };
}
}  // namespace

CTradingDesk::CTradingDesk(CReplySlots& slots, ITradeWire& wire, ITradingWindows& windows,
                           QuoteStore& store, Clock clock, CSessionData& session)
    : m_windows(windows), m_clock(ServerClockUnless(clock)),
      m_context(slots, wire, windows, store, m_gate, m_notices),
      m_orders([this](const OrderEntry& entry) { m_windows.StoreFinishedFollowOrder(entry); }, store, clock),
      m_positions(store), m_awaited(windows, m_orders),
      m_risk(windows, CRiskMonitor::Actions([this] { return m_liquidation.CancelOpenOrders(); },
                                            [this] { return m_liquidation.CloseSettledPositions(); },
                                            [this] { return m_liquidation.Holdings(); })),
      m_orderLists(m_context, m_orders, m_late), m_positionRows(m_context, m_positions, m_late),
      m_funds(m_context, m_risk), m_cancels(m_context, m_awaited, m_orders, m_orderLists),
      m_placement(m_context, m_orders, m_orderLists, m_awaited, m_cancels, m_funds),
      m_closeMarks(m_context, m_positions, m_positionRows, m_orders, m_awaited, m_placement),
      m_liquidation(m_gate, m_orders, m_orderLists, m_positions, m_positionRows, m_awaited, m_cancels, m_closeMarks),
      m_history(m_context, m_late, m_clock), m_fills(m_context, m_late), m_password(m_context, session),
      m_queryPage(0), m_busyShown(false)
{
    m_gate.SetBusyNotice([this](int pendingKind) { ShowBusy(pendingKind); });
}

void CTradingDesk::ShowBusy(int pendingKind)
{
    m_windows.ShowDeskStatus(CQueryGate::BusyText(pendingKind));
    m_busyShown = true;
}

void CTradingDesk::ClearBusyOnceIdle()
{
    if (!m_busyShown || !m_gate.IsIdle(false))
        return;
    m_busyShown = false;
    // A liquidation keeps the line for what it waits for.
    if (m_risk.GetState() != CRiskMonitor::ALARM_RAISED)
        m_windows.ShowDeskStatus(CString());
}

void CTradingDesk::SetOwner(HWND owner)
{
    m_notices.SetOwner(owner);
    m_risk.SetOwner(owner);
}

void CTradingDesk::AttachConditions(IConditionStore& store, Clock localClock)
{
    if (!localClock)
        localClock = [] { return CTime::GetCurrentTime(); };
    m_conditions.reset(new CConditionOrders(m_context, m_notices, m_placement, store, m_clock, localClock));
}

void CTradingDesk::OnQuoteUpdate(const QuoteUpdate& update)
{
    if (m_conditions)
        m_conditions->OnQuote(update);
}

void CTradingDesk::CollectHeldCodes(std::vector<CString>& ordered, std::vector<CString>& held) const
{
    // The quotes that armed conditional orders judge keep coming whichever page is on show.
    if (m_conditions)
        m_conditions->CollectCodes(held);
    // Any other order in the proxy list was only sent through the proxy connection: its
    // instrument is no reason to poll.
    for (const OrderEntry& order : m_orders.ProxyOrders())
        if (order.isFollowOrder && !COrderBook::IsFinalStatus(order[OrderEntry::STATUS]))
            ordered.push_back(order[OrderEntry::CONTRACT]);
    for (const PositionEntry& position : m_positions.Entries())
        held.push_back(position.Code());
}

// ---------------------------------------------------------------- refusals

void CTradingDesk::OnRequestRefused()
{
    CToldNotices::ReplyScope reply(m_notices);
    AwaitedAnswer refused;
    if (!m_awaited.TakeOldest(refused))
        return;
    switch (refused.kind)
    {
    case AwaitedAnswer::CANCEL:
        m_cancels.OnRefused(refused.key);
        return;
    case AwaitedAnswer::FOLLOW_CANCEL:
        // The worker finds its order still open and cancels again; nothing of the user's moves.
        return;
    case AwaitedAnswer::PRE_CHECK:
        m_windows.PreCheckUnanswered(refused.key, ITradingWindows::PRE_CHECK_REFUSED);
        return;
    case AwaitedAnswer::ORDER:
        OnOrderRefused(refused.key);
        return;
    }
}

// The order ends as void, and a close it was stays closable.
void CTradingDesk::OnOrderRefused(const CString& clientRef)
{
    OrderInfo report;
    report.cid = clientRef;
    report.st = "Inactive";
    m_orders.ApplyReport(report);
    m_orderLists.SyncOrderList(1);
    const bool wasClose = m_closeMarks.IsClose(clientRef);
    m_closeMarks.Release(clientRef);
    m_notices.Tell(wasClose ? "平仓委托被服务器拒绝！" : "委托被服务器拒绝！");
    if (m_conditions)
        m_conditions->OnOrderRefused(clientRef, false);
}

// ---------------------------------------------------------------- query state

void CTradingDesk::OnQueryTimer()
{
    if (m_conditions)
        m_conditions->OnClock();
    m_awaited.Expire();
    const int kind = m_gate.Tick();
    if (kind == CQueryGate::IDLE)
    {
        m_cancels.RetryWaitingCancel();
        ClearBusyOnceIdle();
        return;
    }
    m_windows.KillTimer(CQueryGate::kTimerId);
    // Late replies must not reach the handler of the next request: cancel replies go back to
    // the plain order reports, summaries to the funds, and lists and positions owe a reply.
    if (kind == CQueryGate::CANCEL_ONE || kind == CQueryGate::CANCEL_ALL)
        m_cancels.OnTimedOut();
    // (A cancel-all that was to follow the list is dropped: the time-out box says why.)
    ReleaseEndedQuery(kind);
    m_late.NoteTimedOut(kind);
    const char* text = CQueryGate::TimeoutText(kind);
    if (text != NULL)
        m_notices.Tell(text);
    m_windows.SetTimer(CQueryGate::kTimerId, CQueryGate::kTimerPeriodMs);
}

void CTradingDesk::ReleaseEndedQuery(int kind)
{
    if (kind == CQueryGate::FUNDS)
        m_funds.OnQueryEnded();
    else if (kind == CQueryGate::ALL_ORDERS)
        m_cancels.DropWaitForList();
    else if (kind == CQueryGate::HISTORY)
        m_history.OnQueryEnded();
}

void CTradingDesk::EndPendingQueryFromReceiver()
{
    if (m_late.TakeSwallowedEnd())
        return;
    if (!m_gate.EndIf(CQueryGate::POSITIONS))
        m_gate.EndIf(CQueryGate::INITIAL_LOAD);
}

void CTradingDesk::OnConnectionState(int kind, int state)
{
    if (kind == CONNECTION_KIND_QUERY)
        OnQueryConnectionState(state);
    // A connection that went (lost, or displaced by a login elsewhere) will answer nothing it
    // was asked before; what it was asked ends now instead of stalling the next request.
    if (kind == CONNECTION_KIND_ORDER && m_conditions)
        m_conditions->OnTradingConnection(state == CONNECTION_LOGGED_IN);
    if (kind == CONNECTION_KIND_ORDER && (state == CONNECTION_LOST || state == CONNECTION_DISPLACED))
    {
        CToldNotices::ReplyScope reply(m_notices);
        m_awaited.Forget();
        m_cancels.OnOrderConnectionLost();
    }
}

void CTradingDesk::OnQueryConnectionState(int state)
{
    if (state == CONNECTION_LOGGED_IN)
    {
        m_late.Forget();
        // The loss went unseen (the connection was back before its receiver looked): a query
        // of the old connection still pends and kept the initial load from being marked.
        if (EndQueryConnectionWait(false))
            m_gate.SetPending(CQueryGate::INITIAL_LOAD, false);
        return;
    }
    if (state != CONNECTION_LOST && state != CONNECTION_DISPLACED)
        return;
    // The connection that went owes nothing any more, late or not: a pending query ends now
    // rather than timing out after the next login, and no reply of the next one is taken for
    // a late one.
    m_late.Forget();
    CToldNotices::ReplyScope reply(m_notices);
    EndQueryConnectionWait(true);
}

bool CTradingDesk::EndQueryConnectionWait(bool initialLoadToo)
{
    const int kind = m_gate.GetPending();
    switch (kind)
    {
    case CQueryGate::INITIAL_LOAD:
        if (!initialLoadToo)
            return false;
        break;
    case CQueryGate::POSITIONS:
    case CQueryGate::ALL_ORDERS:
    case CQueryGate::CANCELLABLE_ORDERS:
    case CQueryGate::FUNDS:
    case CQueryGate::HISTORY:
    case CQueryGate::FILLS:
        break;
    default:
        return false;   // nothing, or a cancel the order connection owes
    }
    if (!m_gate.EndIf(kind))
        return false;
    const bool cancelAllWaited = kind == CQueryGate::ALL_ORDERS && m_cancels.IsWaitingForList();
    ReleaseEndedQuery(kind);
    // "全部撤单" waited for this list: the user hears why nothing is cancelled.
    if (cancelAllWaited)
        m_notices.Tell("查询服务器已断开！不能进行查询操作！");
    return true;
}

// ---------------------------------------------------------------- query requests

void CTradingDesk::OnQueryNextPage()
{
    if (!m_windows.HasTradeDialog() || m_queryPage != ITradingWindows::HISTORY_PAGE)
        return;
    m_history.QueryNextPage();
}

void CTradingDesk::OnQueryHistory(const CString& startDate, const CString& endDate)
{
    if (!m_windows.HasTradeDialog())
        return;
    if (m_queryPage == ITradingWindows::FUNDS_PAGE)
        m_funds.Query();
    else if (m_queryPage == ITradingWindows::HISTORY_PAGE)
        m_history.Query(startDate, endDate);
}

// ---------------------------------------------------------------- order replies

// Every report is an order report, whichever slot delivered it: the answer of the cancel under
// way ends that cancel even when a new order sent meanwhile moved the slot.
void CTradingDesk::ApplyOrderReport(const OrderInfo& report, int syncMode)
{
    CToldNotices::ReplyScope reply(m_notices);
    // Asked before the book takes the report, which may end the order.
    AwaitedAnswer answered;
    const bool cancelAnswered = m_awaited.StrikeOff(report, answered) && m_cancels.IsAnswerOfCancel(answered);
    const COrderBook::ReportEffect effect = m_orders.ApplyReport(report);
    // Until the position's record follows, its quantity may be from before the fill.
    if (effect.filledMore)
        m_positions.NoteFill(effect.code);
    m_orderLists.SyncOrderList(syncMode);
    m_closeMarks.OnOrderReport(report);
    if (cancelAnswered)
        m_cancels.OnAnswered(report);
    m_cancels.FollowReport(report);
    // The server refused a conditional order with a void report rather than a refusal.
    if (m_conditions && report.st == "Inactive")
        m_conditions->OnOrderRefused(report.cid, true);
}

void CTradingDesk::OnNewOrderReply(const OrderInfo& report)
{
    ApplyOrderReport(report, 1);
}

void CTradingDesk::OnCancelReply(const OrderInfo& report)
{
    ApplyOrderReport(report, m_orderLists.GetListMode() == COrderBook::SHOW_ALL ? 1 : 0);
}

void CTradingDesk::OnCancelAllReply(const OrderInfo& report)
{
    ApplyOrderReport(report, 1);
}

void CTradingDesk::OnAllOrdersReply(const HistoryOrderRecord* rows, int count)
{
    CToldNotices::ReplyScope reply(m_notices);
    if (!m_orderLists.OnAllOrdersReply(rows, count))
        return;
    m_closeMarks.ReleaseNotOpen();
    m_cancels.FollowList();
}

void CTradingDesk::OnCancellableReply(const HistoryOrderRecord* rows, int count)
{
    if (m_orderLists.OnCancellableReply(rows, count))
        m_closeMarks.ReleaseNotOpen();
}

// ---------------------------------------------------------------- connection clean-up

void CTradingDesk::ClearOrdersAndPositions()
{
    m_orderLists.Forget();
    m_positionRows.Forget();
    // The figures came from the connection that went.
    m_risk.ForgetAssets();
}
