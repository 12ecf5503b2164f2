// The console's day: the model broker and main window that the follow orders meet, the
// quotes they read, and the reports they leave.
#include "ConsoleWorld.h"

#include <stdlib.h>

#include "OrderWords.h"
#include "SymbolRules.h"
#include "TradingSessions.h"

namespace console_sim {

namespace {

// The main window's answer to a follow order while the console holds them (the risk stop).
const int kFollowOrdersHeld = -9;

const char* StateText(const CString& word)
{
    if (word == "Filled")
        return "已成交";
    if (word == "Cancelled")
        return "已取消";
    if (word == "Inactive")
        return "已作废";
    return "已提交";
}

}  // namespace

int64_t ConsoleWorld::SendDelayMs()
{
    return m_chance.Between(0, 150);
}

double ConsoleWorld::LastPrice(const CString& code) const
{
    auto found = m_prices.find(code);
    return found != m_prices.end() ? found->second : 0.0;
}

void ConsoleWorld::SetLastPrice(const CString& code, double price)
{
    m_prices[code] = price;
    if (!m_sectorsIn)
        return;
    QuoteRow row;
    row.strCode = code;
    row.strLastPrice.Format("%f", price);
    if (code == "CL") {
        row.strStartTime = "06:00:00";
        row.strStopTime = "11:30:00";
    }
    m_quotes->UpdateQuotes({row});
}

std::string ConsoleWorld::MovePrices()
{
    std::string did = "prices";
    for (auto& price : m_prices) {
        if (!m_chance.Chance(400))
            continue;
        const double tick = atof(::GetMinPriceStep(price.first, *m_quotes));
        const double moved = price.second + m_chance.Between(-6, 6) * (tick > 0 ? tick : 0.01);
        SetLastPrice(price.first, moved);
        did += " " + std::string(price.first) + "=" + std::to_string(moved);
    }
    for (BrokerOrder& order : m_orders)
        if (order.follow && !order.market && order.state == "Submitted")
            TryFillResting(order);
    return did;
}

// The main window places a follow order: refused while the console holds follow orders or the
// order connection is down, now and then refused otherwise; else it goes to the broker.
int ConsoleWorld::PlaceFollowOrder(const OrderRequest& request, int session)
{
    if (m_ending)
        return -1;
    if (m_console && !m_console->session->AcceptsFollowOrders())
        return kFollowOrdersHeld;
    if (!m_tradeUp)
        return -1;
    if (m_chance.Chance(40))
        return -4;
    if (!m_console || m_console->id != session || m_console->closing)
        m_broken[BROKEN_AFTER_END] = "follow order " + std::string(request.clientRef) + " went out while the console "
                      + std::to_string(session) + " closed";
    BrokerOrder order;
    order.follow = true;
    order.cid = request.clientRef;
    order.oid.Format("%d", m_nextOid++);
    order.code = request.code;
    order.buy = request.side == "B";
    order.market = request.orderType == "M";
    order.quantity = atoi(request.quantity);
    order.limit = atof(request.price);
    order.state = "Submitted";
    order.time = TimeText(m_clock.NowMs());
    m_orders.push_back(order);
    const size_t index = m_orders.size() - 1;
    m_orderOfOid[order.oid] = index;
    m_orderOfRef[order.cid] = index;
    FollowOrder follow;
    follow.ref = order.cid;
    follow.oid = order.oid;
    follow.session = session;
    m_follows.push_back(follow);
    m_followOfRef[follow.ref] = m_follows.size() - 1;
    m_followsOpen.insert(m_follows.size() - 1);

    const int64_t reported = m_chance.Between(0, 300);
    m_clock.After(reported, [this, index] {
        ReportFollowState(m_orders[index]);
        if (!m_orders[index].market)
            TryFillResting(m_orders[index]);
    });
    if (order.market) {
        const bool refused = m_chance.Chance(30);
        m_clock.After(reported + m_chance.Between(0, 800), [this, index, refused] {
            BrokerOrder& placed = m_orders[index];
            if (placed.state != "Submitted")
                return;
            if (refused)
                EndOrder(placed, "Inactive");
            else
                FillOrder(placed, placed.quantity - placed.filled, LastPrice(placed.code));
        });
    }
    return 0;
}

// A cancel goes to the broker, which answers it a moment later: cancelled (now and then
// after a part filled, or after "PendingCancel"), overtaken by the fill, or refused.
int ConsoleWorld::SendFollowCancel(const CString& orderKey)
{
    if (!m_tradeUp || m_ending)
        return -1;
    auto found = m_orderOfOid.find(orderKey);
    if (found == m_orderOfOid.end())
        return 0;
    const size_t index = found->second;
    const unsigned answer = (unsigned)m_chance.Below(100);
    m_clock.After(m_chance.Between(0, 500), [this, index, answer] {
        BrokerOrder& order = m_orders[index];
        if (order.state != "Submitted") {
            ReportFollowState(order);
            return;
        }
        if (answer < 15)
            return;  // refused: the order stays
        if (answer < 25) {
            FillOrder(order, order.quantity - order.filled, order.limit);
            return;
        }
        if (answer < 40 && order.quantity - order.filled > 1)
            FillOrder(order, 1, order.limit);
        if (answer >= 80) {
            // "PendingCancel" reads as still submitted a moment before "Cancelled".
            ReportFollowState(order);
            m_clock.After(m_chance.Between(100, 1200), [this, index] {
                if (m_orders[index].state == "Submitted")
                    EndOrder(m_orders[index], "Cancelled");
            });
            return;
        }
        EndOrder(order, "Cancelled");
    });
    return 0;
}

void ConsoleWorld::FillOrder(BrokerOrder& order, int quantity, double price)
{
    order.filled += quantity;
    order.amount += quantity * price;
    if (order.filled >= order.quantity) {
        order.state = "Filled";
        order.finalAtMs = m_clock.NowMs();
    }
    ReportFollowState(order);
}

void ConsoleWorld::EndOrder(BrokerOrder& order, const char* state)
{
    order.state = state;
    order.finalAtMs = m_clock.NowMs();
    ReportFollowState(order);
}

void ConsoleWorld::TryFillResting(BrokerOrder& order)
{
    const double last = LastPrice(order.code);
    if (order.state == "Submitted" && (order.buy ? last <= order.limit : last >= order.limit))
        FillOrder(order, order.quantity - order.filled, order.limit);
}

// The main window keeps the latest state of each of its orders in the quote store, where the
// follow tasks read it.
void ConsoleWorld::ReportFollowState(BrokerOrder& order)
{
    OrderStateRecord state;
    state.strClientRef = order.cid;
    state.strOrderKey = order.oid;
    state.strState = StateText(order.state);
    state.strDoneQuantity.Format("%d", order.filled);
    state.strTotalQuantity.Format("%d", order.quantity);
    m_quotes->UpdateOrderState(state);
}

// ---- what the follow tasks read ----

bool ConsoleWorld::FindSectorName(const CString& code, CString& sectorName)
{
    CString marketKey, extra;
    return m_quotes->FindInstrument(code, marketKey, sectorName, extra) != FALSE;
}

int ConsoleWorld::GetPriceDecimals(const CString& code)
{
    return ::GetPriceDecimals(code, *m_quotes);
}

CString ConsoleWorld::GetMinPriceStep(const CString& code)
{
    return ::GetMinPriceStep(code, *m_quotes);
}

CString ConsoleWorld::GetLastSessionEnd(const CString& code)
{
    std::vector<SessionRange> sessions;
    GetTradingSessions(code, sessions, *m_quotes);
    return sessions.empty() ? CString() : sessions.back().strEnd;
}

// The quote store's last price, as SetLastPrice keeps it there (read from the model: a watched
// order asks ten times a second).
bool ConsoleWorld::GetLastPrice(const CString& code, CString& lastPrice)
{
    auto found = m_prices.find(code);
    if (!m_sectorsIn || found == m_prices.end())
        return false;
    lastPrice.Format("%f", found->second);
    return true;
}

bool ConsoleWorld::FindOrderStateByClientRef(const CString& clientRef, OrderStateRecord& state)
{
    return m_quotes->FindOrderStateByFirstKey(clientRef, state) != FALSE;
}

bool ConsoleWorld::FindOrderState(const CString& orderKey, OrderStateRecord& state)
{
    return m_quotes->FindOrderState(orderKey, state) != FALSE;
}

CString ConsoleWorld::MakeClientRef()
{
    CString ref;
    ref.Format("R%d", ++m_nextRef);
    return ref;
}

// ---- what the runners and the session tell ----

void ConsoleWorld::JobTaken(const FollowJob& job, int session)
{
    const CString key = MakeFillKey(job.row);
    FillRecord& fill = m_fills[key];
    ++fill.dispatched;
    m_dueUnhandled.erase(key);
    if (fill.dispatched > 1)
        m_broken[BROKEN_TWICE] = "fill " + std::string(job.row.oid) + " of " + std::string(job.row.clientName)
                      + " followed a second time";
    if (!m_console || m_console->id != session || !m_console->session->IsRunning())
        m_broken[BROKEN_WHILE_STOPPED] = "fill " + std::string(job.row.oid) + " followed while the console was not running";
    if (fill.firstTakenMs >= 0 && !fill.due)
        m_broken[BROKEN_WHILE_STOPPED] = "fill " + std::string(job.row.oid) + " first seen while stopped was followed";
}

void ConsoleWorld::OrderLeft(const CString& clientRef)
{
    auto found = m_followOfRef.find(clientRef);
    if (found != m_followOfRef.end() && m_follows[found->second].leftMs < 0)
        m_follows[found->second].leftMs = m_clock.NowMs();
}

FollowReportSink ConsoleWorld::MakeReports(int session)
{
    return [this, session](const FollowReport& report) { NoteReport(report, session); };
}

// The window's sink: every report is logged; those for the administrator are posted to the
// console and listed when the post arrives (a console gone by then drops them).
void ConsoleWorld::NoteReport(const FollowReport& report, int session)
{
    m_log.push_back(LogLine{report, m_clock.NowMs(), session});
    const FollowReport::Outcome outcome = report.outcome;
    if ((outcome == FollowReport::NOT_SENT || outcome == FollowReport::UNRECORDED) && report.request.clientRef.IsEmpty()) {
        ++m_fills[MakeFillKey(report.fill)].told;
        m_dueUnhandled.erase(MakeFillKey(report.fill));
    }
    auto follow = m_followOfRef.find(report.request.clientRef);
    if (follow != m_followOfRef.end()
        && (outcome == FollowReport::FILLED || outcome == FollowReport::CANCELLED || outcome == FollowReport::LEFT_OPEN
            || outcome == FollowReport::CANCEL_UNCONFIRMED)) {
        FollowOrder& order = m_follows[follow->second];
        ++order.ends;
        order.end = outcome;
        if (order.ends > 1)
            m_broken[BROKEN_END_LOGGED] = "follow order " + std::string(order.ref) + " ended twice in the log";
    }
    if (!NeedsAttention(outcome) || !m_console || m_console->id != session)
        return;
    m_clock.After(m_chance.Between(0, 30), [this, report, session] {
        if (!m_console || m_console->id != session)
            return;
        OrderRow row;
        OnConsoleThread([&] { row = m_console->session->ListReport(report, CTime(m_clock.NowMs() / 1000)); });
        const std::vector<OrderRow>& listed = m_console->session->FollowReportRows();
        if (listed.empty() || listed.front().st != row.st || listed.front().cid != row.cid)
            m_broken[BROKEN_END_LOGGED] = "the report " + std::string(row.st) + " of " + std::string(row.cid) + " is not listed";
    });
}

}  // namespace console_sim
