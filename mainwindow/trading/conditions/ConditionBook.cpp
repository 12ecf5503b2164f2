#include "ConditionBook.h"
#include <algorithm>
#include "ConditionTexts.h"
#include "PriceCondition.h"
#include "RandomId.h"
#include "TicketCheck.h"

namespace {

const char kTimeFormat[] = "%Y-%m-%d %H:%M:%S";

bool IsPositivePrice(const CString& text)
{
    long long value = 0;
    return ScaleDecimalText(text, std::max(0, std::min(9, DecimalsOfText(text))), value) && value > 0;
}

CString Quoted(const ConditionalOrder& order)
{
    return "条件单“" + order.name + " " + conditiontext::ConditionWords(order) + "”";
}

bool OrderWaitsOnPrice(const ConditionalOrder& order, const CString& code)
{
    return order.code == code && order.trigger == ConditionalOrder::BY_PRICE && order.state == ConditionalOrder::WAITING
           && !order.due;
}
}  // namespace

TicketFields TicketOfCondition(const ConditionalOrder& order)
{
    TicketFields ticket;
    ticket.direction = order.direction == ConditionalOrder::SELL ? "卖出" : "买入";
    ticket.priceKind = order.priceType;
    ticket.quantity = order.quantity;
    ticket.code = order.code;
    ticket.price = order.price;
    ticket.priceStep = order.priceStep;
    return ticket;
}

CConditionBook::CConditionBook(IConditionStore& store, IConditionOutlet& outlet, Clock serverClock, Clock localClock)
    : m_store(store), m_outlet(outlet), m_serverClock(serverClock), m_localClock(localClock)
{
}

CString CConditionBook::ServerText() const
{
    return m_serverClock().Format(kTimeFormat);
}

CString CConditionBook::LocalText() const
{
    return m_localClock().Format(kTimeFormat);
}

bool CConditionBook::Load()
{
    std::vector<ConditionalOrder> stored;
    if (!m_store.LoadAll(stored))
        return false;
    m_orders = stored;
    for (ConditionalOrder& order : m_orders)
        if ((order.state == ConditionalOrder::WAITING || order.state == ConditionalOrder::PAUSED) && Expired(order))
            Void(order, "已过有效期");
    Show();
    return true;
}

ConditionalOrder* CConditionBook::FindOrder(const CString& id)
{
    for (ConditionalOrder& order : m_orders)
        if (order.id == id)
            return &order;
    return nullptr;
}

const ConditionalOrder* CConditionBook::Find(const CString& id) const
{
    for (const ConditionalOrder& order : m_orders)
        if (order.id == id)
            return &order;
    return nullptr;
}

CString CConditionBook::Refusal(const ConditionalOrder& draft) const
{
    if (draft.code.IsEmpty())
        return "请先选中合约！";
    if (!(atof(draft.quantity) > 0.0))
        return "数量必须大于 0 ！";
    switch (draft.trigger)
    {
    case ConditionalOrder::BY_PRICE:
        if (draft.count < 1)
            return "连续笔数至少为 1 笔！";
        if (!IsPositivePrice(draft.triggerPrice))
            return "请输入大于 0 的条件价格！";
        return "";
    case ConditionalOrder::AT_OPEN:
        if (draft.fireAt.IsEmpty())
            return "无法确定该合约的开盘时间！";
        return "";
    case ConditionalOrder::AT_TIME:
        if (draft.fireAt <= LocalText())
            return "触发时间已过，请选择以后的时间！";
        return "";
    case ConditionalOrder::MANUAL:
        return "";
    default:
        return "请选择触发条件！";
    }
}

CString CConditionBook::Arm(ConditionalOrder draft)
{
    if (draft.trigger == ConditionalOrder::AT_OPEN)
        draft.fireAt = m_outlet.NextSessionOpen(draft.code, m_serverClock());
    const CString refusal = Refusal(draft);
    if (!refusal.IsEmpty())
        return refusal;
    // Valid today by default; one waiting for the next open at least through that day.
    if (draft.validUntil.IsEmpty())
        draft.validUntil = m_serverClock().Format("%Y%m%d");
    if (draft.trigger == ConditionalOrder::AT_OPEN)
    {
        CString openDay = draft.fireAt.Left(10);
        openDay.Remove('-');
        if (openDay > draft.validUntil)
            draft.validUntil = openDay;
    }
    draft.state = ConditionalOrder::WAITING;
    draft.firedAt.Empty();
    draft.sentPrice.Empty();
    draft.clientRef.Empty();
    draft.note.Empty();
    draft.streak = 0;
    draft.due = draft.dueOffline = false;
    ConditionalOrder* changed = draft.id.IsEmpty() ? nullptr : FindOrder(draft.id);
    if (changed != nullptr)
        draft.createdAt = changed->createdAt;   // keeps its place
    else
    {
        draft.createdAt = ServerText();
        draft.id = m_serverClock().Format("%Y%m%d%H%M%S-") + MakeRandomId();
    }
    if (!m_store.Save(draft))
        return "条件单无法保存，未设置！";
    if (changed != nullptr)
        *changed = draft;
    else
        m_orders.push_back(draft);
    Show();
    return "";
}

void CConditionBook::TogglePause(const CString& id)
{
    ConditionalOrder* order = FindOrder(id);
    if (order == nullptr || (order->state != ConditionalOrder::WAITING && order->state != ConditionalOrder::PAUSED))
        return;
    ConditionalOrder changed = *order;
    changed.state = order->state == ConditionalOrder::WAITING ? ConditionalOrder::PAUSED : ConditionalOrder::WAITING;
    changed.streak = 0;
    changed.due = changed.dueOffline = false;
    if (!m_store.Save(changed))
    {
        m_outlet.Tell("条件单无法保存，未能更改！");
        return;
    }
    *order = changed;
    Show();
}

void CConditionBook::Remove(const CString& id)
{
    auto at = std::find_if(m_orders.begin(), m_orders.end(), [&](const ConditionalOrder& o) { return o.id == id; });
    if (at == m_orders.end())
        return;
    if (!m_store.Remove(id))
    {
        m_outlet.Tell("条件单无法保存，未能删除！");
        return;
    }
    m_orders.erase(at);
    Show();
}

void CConditionBook::SendNow(const CString& id)
{
    ConditionalOrder* order = FindOrder(id);
    if (order == nullptr)
        return;
    if (order->state != ConditionalOrder::WAITING && order->state != ConditionalOrder::PAUSED)
    {
        m_outlet.Tell("该条件单已失效或已触发，不能下单！");
        return;
    }
    if (m_outlet.OrderReadiness() == IConditionOutlet::TRADING_DOWN)
    {
        m_outlet.Tell("交易服务器已断开！不能进行下单操作！");
        return;
    }
    Fire(*order, ConditionalOrder::BY_HAND);
}

void CConditionBook::RemoveTriggered()
{
    std::vector<ConditionalOrder> kept;
    for (ConditionalOrder& order : m_orders)
    {
        if (!IsListedTriggered(order))
        {
            kept.push_back(order);
            continue;
        }
        // A void one stays in the waiting list, where the trader may change or delete it.
        if (order.state == ConditionalOrder::LAPSED)
        {
            ConditionalOrder cleared = order;
            cleared.firedAt.Empty();
            if (m_store.Save(cleared))
                order = cleared;
            kept.push_back(order);
        }
        else if (!m_store.Remove(order.id))
            kept.push_back(order);
    }
    m_orders = kept;
    Show();
}

bool CConditionBook::Expired(const ConditionalOrder& order) const
{
    return !order.validUntil.IsEmpty() && m_serverClock().Format("%Y%m%d") > order.validUntil;
}

void CConditionBook::Void(ConditionalOrder& order, const CString& why)
{
    ConditionalOrder changed = order;
    changed.state = ConditionalOrder::LAPSED;
    changed.note = why;
    changed.due = changed.dueOffline = false;
    changed.streak = 0;
    m_store.Save(changed);
    order = changed;
}

void CConditionBook::OnQuote(const QuoteRow& quote)
{
    std::vector<CString> met;
    for (ConditionalOrder& order : m_orders)
    {
        if (!OrderWaitsOnPrice(order, quote.strCode))
            continue;
        if (TakeQuote(order, quote))
            met.push_back(order.id);
    }
    // By id: a firing another terminal took first may take the order out of the list.
    for (const CString& id : met)
        if (ConditionalOrder* order = FindOrder(id))
            Fire(*order, ConditionalOrder::BY_CONDITION);
}

bool CConditionBook::WaitsOnPrice(const CString& code) const
{
    for (const ConditionalOrder& order : m_orders)
        if (OrderWaitsOnPrice(order, code))
            return true;
    return false;
}

void CConditionBook::OnClock()
{
    const CString serverNow = ServerText();
    const CString localNow = LocalText();
    bool changed = false;
    std::vector<std::pair<CString, int>> reached;
    for (ConditionalOrder& order : m_orders)
    {
        if (order.state != ConditionalOrder::WAITING && order.state != ConditionalOrder::PAUSED)
            continue;
        if (!order.due && Expired(order))
        {
            Void(order, "已过有效期");
            changed = true;
            continue;
        }
        if (order.state != ConditionalOrder::WAITING || order.due)
            continue;
        if (order.trigger == ConditionalOrder::AT_TIME && localNow >= order.fireAt)
            reached.emplace_back(order.id, ConditionalOrder::BY_TIME);
        else if (order.trigger == ConditionalOrder::AT_OPEN && serverNow >= order.fireAt)
            reached.emplace_back(order.id, ConditionalOrder::BY_OPEN);
    }
    if (changed)
        Show();
    for (const auto& fire : reached)
        if (ConditionalOrder* order = FindOrder(fire.first))
            Fire(*order, fire.second);
    SendDue();
}

void CConditionBook::OnTradingConnection(bool loggedIn)
{
    if (loggedIn)
        SendDue();
}

void CConditionBook::SendDue()
{
    std::vector<CString> due;
    for (const ConditionalOrder& order : m_orders)
        if (order.due)
            due.push_back(order.id);
    for (const CString& id : due)
    {
        ConditionalOrder* found = FindOrder(id);
        if (found == nullptr || !found->due)
            continue;
        ConditionalOrder& order = *found;
        const bool offline = order.dueOffline;
        if (Expired(order))
        {
            Void(order, "已过有效期");
            Show();
            if (offline)
                m_outlet.Tell(Quoted(order) + "在交易服务器断开时到期，已过有效期，未下单！");
            continue;
        }
        const IConditionOutlet::Readiness readiness = m_outlet.OrderReadiness();
        if (readiness != IConditionOutlet::READY)
            return;
        order.due = false;
        order.dueOffline = false;
        Fire(order, order.dueBy);
        // (Fire may have taken the order out of the list: it is looked up again.)
        const ConditionalOrder* after = FindOrder(id);
        if (offline && after != nullptr && after->state == ConditionalOrder::FIRED && !after->clientRef.IsEmpty())
            m_outlet.Tell(Quoted(*after) + "在交易服务器断开时到期，现已下单。");
    }
}

void CConditionBook::Fire(ConditionalOrder& order, int firedBy)
{
    const IConditionOutlet::Readiness readiness = m_outlet.OrderReadiness();
    if (readiness != IConditionOutlet::READY)
    {
        // Held until an order can go out (the connection's return, or the pending query's end).
        order.due = true;
        order.dueOffline = order.dueOffline || readiness == IConditionOutlet::TRADING_DOWN;
        order.dueBy = firedBy;
        return;
    }
    ConditionalOrder fired = order;
    fired.state = ConditionalOrder::FIRED;
    fired.firedAt = ServerText();
    fired.firedBy = firedBy;
    fired.streak = 0;
    fired.due = fired.dueOffline = false;
    ConditionalOrder stored;
    switch (m_store.ClaimFired(fired, order.state, stored))
    {
    case IConditionStore::CLAIMED:
        order = fired;
        SendFired(order);
        return;
    case IConditionStore::TAKEN:
        // Another terminal of the user fired, changed or removed it: its table row is the order.
        if (stored.id.IsEmpty())
            m_orders.erase(std::remove_if(m_orders.begin(), m_orders.end(),
                                          [&](const ConditionalOrder& o) { return o.id == fired.id; }),
                           m_orders.end());
        else
            order = stored;
        Show();
        return;
    case IConditionStore::UNAVAILABLE:
        // Nothing went out: the next clock tick tries again.
        order.due = true;
        order.dueBy = firedBy;
        return;
    }
}

void CConditionBook::SendFired(ConditionalOrder& order)
{
    OrderRequest sent;
    const CString refusal = m_outlet.PlaceConditional(TicketOfCondition(order), sent);
    if (!refusal.IsEmpty())
    {
        Void(order, refusal);
        Show();
        m_outlet.Tell(Quoted(order) + "已触发，但未能下单：" + refusal);
        return;
    }
    order.clientRef = sent.clientRef;
    order.sentPrice = sent.orderType == "M" ? CString("市价") : sent.price;
    m_store.Save(order);
    Show();
}

bool CConditionBook::OnOrderRefused(const CString& clientRef, const CString& why, bool tell)
{
    if (clientRef.IsEmpty())
        return false;
    for (ConditionalOrder& order : m_orders)
    {
        if (order.clientRef != clientRef || order.state != ConditionalOrder::FIRED)
            continue;
        Void(order, why);
        Show();
        if (tell)
            m_outlet.Tell(Quoted(order) + "的委托被服务器拒绝：" + why);
        return true;
    }
    return false;
}

bool CConditionBook::IsListedWaiting(const ConditionalOrder& order)
{
    return order.state == ConditionalOrder::WAITING || order.state == ConditionalOrder::PAUSED
           || order.state == ConditionalOrder::LAPSED;
}

bool CConditionBook::IsListedTriggered(const ConditionalOrder& order)
{
    return !order.firedAt.IsEmpty();
}

std::vector<CString> CConditionBook::WaitingIds() const
{
    std::vector<CString> ids;
    for (const ConditionalOrder& order : m_orders)
        if (IsListedWaiting(order))
            ids.push_back(order.id);
    return ids;
}

std::vector<CString> CConditionBook::TriggeredIds() const
{
    std::vector<CString> ids;
    for (const ConditionalOrder& order : m_orders)
        if (IsListedTriggered(order))
            ids.push_back(order.id);
    return ids;
}

void CConditionBook::CollectCodes(std::vector<CString>& codes) const
{
    for (const ConditionalOrder& order : m_orders)
        if (order.state == ConditionalOrder::WAITING && order.trigger == ConditionalOrder::BY_PRICE)
            codes.push_back(order.code);
}

void CConditionBook::Show()
{
    m_outlet.ShowConditions(m_orders);
}
