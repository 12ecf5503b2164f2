// The user's conditional orders and their rules: arming (with the checks a choice that cannot
// fire fails), pausing, changing in place, removing; judging each quote of their instruments
// and the clocks; firing each exactly once; expiry at the end of their validity. Firing stores
// the fired state first (a claim only one terminal of the user wins), then hands the order to
// the same checks and the same send path as a ticket of the order form. While the trading
// connection is down nothing goes out: what comes due meanwhile goes out when it is back, or
// becomes void past its validity, and the trader is told either way.
#pragma once
#include <afx.h>
#include <functional>
#include <vector>
#include "ConditionStore.h"
#include "ConditionalOrder.h"
#include "OrderRequest.h"
#include "QuoteRow.h"
#include "TicketFields.h"

// What the book needs around it: whether an order can go out, the send path, the trader's
// boxes, the lists, and the instruments' session opens.
class IConditionOutlet
{
public:
    enum Readiness
    {
        READY,
        TRADING_DOWN,  // the trading connection is not logged in
        BUSY,          // a query is pending: orders wait for its end
    };
    virtual ~IConditionOutlet() {}
    virtual Readiness OrderReadiness() = 0;
    // The order form's checks and send path, without their boxes: "" when the order went out
    // (`sent` holds it), else why it did not.
    virtual CString PlaceConditional(const TicketFields& ticket, OrderRequest& sent) = 0;
    virtual void Tell(const CString& text) = 0;
    virtual void ShowConditions(const std::vector<ConditionalOrder>& orders) = 0;
    // The next session open of the code after `now` (server time), "YYYY-MM-DD HH:MM:SS";
    // empty when its sessions are not known.
    virtual CString NextSessionOpen(const CString& code, const CTime& now) = 0;
};

class CConditionBook
{
public:
    typedef std::function<CTime()> Clock;

    // serverClock: the market's time (validity, session opens, fired times); localClock:
    // the machine's, which "时间到达" names.
    CConditionBook(IConditionStore& store, IConditionOutlet& outlet, Clock serverClock, Clock localClock);
    CConditionBook(const CConditionBook&) = delete;
    CConditionBook& operator=(const CConditionBook&) = delete;

    // The stored orders (after the login); those past their validity become void. False when
    // the table could not be read.
    bool Load();
    // Arms a new order (empty id) or changes the one of its id in its place, waiting again.
    // "" when armed, else why it cannot fire (nothing changes then).
    CString Arm(ConditionalOrder draft);
    const ConditionalOrder* Find(const CString& id) const;
    // "暂停": a waiting order pauses, a paused one waits again.
    void TogglePause(const CString& id);
    void Remove(const CString& id);
    // "立即下单": a waiting or paused order goes out now.
    void SendNow(const CString& id);
    // "全部删除" of the triggered list.
    void RemoveTriggered();

    // Every quote of an instrument, oldest first.
    void OnQuote(const QuoteRow& quote);
    // Whether a quote of the code can move any order now (one waits on its price).
    bool WaitsOnPrice(const CString& code) const;
    // The clocks moved on (once a second): times reached, opens reached, validity ended, and
    // what came due while no order could go out.
    void OnClock();
    void OnTradingConnection(bool loggedIn);
    // The order of this client reference was refused; true when it was a conditional order's
    // (void now, with the reason; the trader is told when `tell`).
    bool OnOrderRefused(const CString& clientRef, const CString& why, bool tell);

    const std::vector<ConditionalOrder>& Orders() const { return m_orders; }
    // The ids of the rows of "条件单" and of "已触发的条件单", in list order.
    std::vector<CString> WaitingIds() const;
    std::vector<CString> TriggeredIds() const;
    static bool IsListedWaiting(const ConditionalOrder& order);
    static bool IsListedTriggered(const ConditionalOrder& order);
    // The instruments whose quotes armed orders judge.
    void CollectCodes(std::vector<CString>& codes) const;

private:
    ConditionalOrder* FindOrder(const CString& id);
    // "" or why the draft cannot fire.
    CString Refusal(const ConditionalOrder& draft) const;
    void Fire(ConditionalOrder& order, int firedBy);
    void SendFired(ConditionalOrder& order);
    void SendDue();
    bool Expired(const ConditionalOrder& order) const;
    void Void(ConditionalOrder& order, const CString& why);
    CString ServerText() const;
    CString LocalText() const;
    void Show();

    IConditionStore& m_store;
    IConditionOutlet& m_outlet;
    Clock m_serverClock;
    Clock m_localClock;
    std::vector<ConditionalOrder> m_orders;
};

// The order form's ticket of a conditional order.
TicketFields TicketOfCondition(const ConditionalOrder& order);
