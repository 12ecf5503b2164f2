#include "ConditionOrders.h"

#include <memory>
#include "ConditionTexts.h"
#include "ConnectionStates.h"
#include "TradingSessions.h"

CConditionOrders::CConditionOrders(const CDeskContext& context, CToldNotices& notices, COrderPlacement& placement,
                                   IConditionStore& store, Clock serverClock, Clock localClock)
    : m_context(context), m_notices(notices), m_placement(placement),
      m_book(store, *this, serverClock, localClock)
{
}

void CConditionOrders::Load()
{
    CToldNotices::ReplyScope held(m_notices);
    if (!m_book.Load())
        Tell("条件单无法读取，本次运行不会触发已设置的条件单！");
}

CString CConditionOrders::Arm(const ConditionalOrder& draft)
{
    CToldNotices::ReplyScope held(m_notices);
    return m_book.Arm(draft);
}

CString CConditionOrders::WaitingIdAt(int row) const
{
    const std::vector<CString> ids = m_book.WaitingIds();
    return row >= 0 && row < (int)ids.size() ? ids[row] : CString();
}

void CConditionOrders::OnListCommand(const CString& command, int row)
{
    CToldNotices::ReplyScope held(m_notices);
    if (command == "全部删除")
    {
        m_book.RemoveTriggered();
        return;
    }
    const CString id = WaitingIdAt(row);
    if (id.IsEmpty())
    {
        Tell("请先选中条件单！");
        return;
    }
    if (command == "暂停")
        m_book.TogglePause(id);
    else if (command == "删除")
        m_book.Remove(id);
    else if (command == "立即下单")
        m_book.SendNow(id);
    else if (command == "修改")
    {
        if (const ConditionalOrder* order = m_book.Find(id))
            m_context.Windows().EditCondition(*order);
    }
}

void CConditionOrders::OnQuote(const QuoteUpdate& update)
{
    CToldNotices::ReplyScope held(m_notices);
    const QuoteRow& latest = update.rowLatest;
    if (update.ticks.empty())
    {
        m_book.OnQuote(latest);
        return;
    }
    // Every tick since the last batch counts toward "连续 N 笔", oldest first. A tick's row is
    // made only while an order waits on the code's price: most quotes concern none.
    std::unique_ptr<QuoteRow> row;
    for (size_t tick = 0; tick < update.ticks.size(); ++tick)
    {
        if (!m_book.WaitsOnPrice(latest.strCode))
            continue;
        if (!row)
            row.reset(new QuoteRow(latest));
        update.ticks.ApplyTo(tick, *row);
        m_book.OnQuote(*row);
    }
}

void CConditionOrders::OnClock()
{
    CToldNotices::ReplyScope held(m_notices);
    m_book.OnClock();
}

void CConditionOrders::OnTradingConnection(bool loggedIn)
{
    CToldNotices::ReplyScope held(m_notices);
    m_book.OnTradingConnection(loggedIn);
}

void CConditionOrders::OnOrderRefused(const CString& clientRef, bool tell)
{
    CToldNotices::ReplyScope held(m_notices);
    m_book.OnOrderRefused(clientRef, "委托被服务器拒绝！", tell);
}

IConditionOutlet::Readiness CConditionOrders::OrderReadiness()
{
    if (TradeConnectionState != CONNECTION_LOGGED_IN)
        return TRADING_DOWN;
    return m_context.Gate().IsIdle(false) ? READY : BUSY;
}

CString CConditionOrders::PlaceConditional(const TicketFields& ticket, OrderRequest& sent)
{
    // A market order carries the last price of the moment it goes, as the order form's does,
    // not the one of the moment it was armed.
    TicketFields priced = ticket;
    SectorRow row;
    if (ticket.priceKind == "市价" && m_context.Store().GetQuoteRow(ticket.code, row) && !row.quote.strLastPrice.IsEmpty())
        priced.price = row.quote.strLastPrice;
    return m_placement.PlaceConditional(priced, sent);
}

void CConditionOrders::Tell(const CString& text)
{
    m_context.Tell(text);
}

void CConditionOrders::ShowConditions(const std::vector<ConditionalOrder>& orders)
{
    std::vector<std::vector<CString>> waiting;
    std::vector<std::vector<CString>> triggered;
    for (const ConditionalOrder& order : orders)
    {
        if (CConditionBook::IsListedWaiting(order))
            waiting.push_back(conditiontext::WaitingCells(order));
        if (CConditionBook::IsListedTriggered(order))
            triggered.push_back(conditiontext::TriggeredCells(order));
    }
    m_context.Windows().ShowConditionRows(waiting, triggered);
}

CString CConditionOrders::NextSessionOpen(const CString& code, const CTime& now)
{
    std::vector<SessionRange> sessions;
    GetTradingSessions(code, sessions, m_context.Store());
    if (sessions.empty())
        return "";
    const CString timeOfDay = now.Format("%H:%M:%S");
    for (const SessionRange& session : sessions)
        if (session.strStart > timeOfDay)
            return now.Format("%Y-%m-%d ") + session.strStart;
    // Past today's last open: the first session of the next day.
    const CTime tomorrow = now + CTimeSpan(1, 0, 0, 0);
    return tomorrow.Format("%Y-%m-%d ") + sessions.front().strStart;
}
