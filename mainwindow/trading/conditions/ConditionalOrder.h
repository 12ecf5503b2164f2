// One conditional order of the user: what fires it (a price condition on its instrument's
// quotes, the next session open, a local time, or the trader's own "立即下单"), the order it
// sends (the order form's direction, price or price kind and quantity), how long it is valid,
// and where it stands. Stored whole in the user's conditional-order table; the judging state
// (the run of quotes that met the condition, a firing held back while no order can go out)
// lives only in memory.
#pragma once
#include <afx.h>

struct ConditionalOrder
{
    enum Trigger { BY_PRICE = 0, AT_OPEN = 1, AT_TIME = 2, MANUAL = 3 };
    enum Source { LAST_PRICE = 0, BID1 = 1, ASK1 = 2 };
    enum Comparison { AT_OR_ABOVE = 0, AT_OR_BELOW = 1 };
    enum Direction { BUY = 0, SELL = 1 };
    enum OpenClose { OPEN = 0, CLOSE_TODAY = 1, CLOSE = 2 };
    enum State { WAITING = 0, PAUSED = 1, LAPSED = 2, FIRED = 3 };
    // How it fired, as the triggered list says it.
    enum FiredBy { BY_CONDITION = 0, BY_OPEN = 1, BY_TIME = 2, BY_HAND = 3 };

    CString id;             // unique among the user's conditional orders
    CString code;
    CString name;
    int trigger = BY_PRICE;
    int source = LAST_PRICE;
    int count = 1;          // quotes in a row that must meet the condition
    int comparison = AT_OR_ABOVE;
    CString triggerPrice;
    // AT_TIME: the trader's local time; AT_OPEN: the session open on the server clock. Both
    // "YYYY-MM-DD HH:MM:SS", so that texts compare as times.
    CString fireAt;
    int direction = BUY;
    int openClose = OPEN;
    CString priceType;      // the form's price type: "市价", "限价" or "条件止损价"
    CString price;          // a price, or a price kind's word ("对手价" ...)
    CString quantity;       // as the order form shows it (lots)
    CString priceStep;
    CString validUntil;     // last day it may fire, "YYYYMMDD" on the server clock
    CString createdAt;      // server time, "YYYY-MM-DD HH:MM:SS"; the lists' order
    int state = WAITING;
    CString firedAt;        // server time it fired; empty while it has not
    int firedBy = BY_CONDITION;
    CString sentPrice;      // the price the order went out with ("市价" for a market order)
    CString clientRef;      // the order's client reference once it went out
    CString note;           // why it is void

    // In memory only.
    int streak = 0;         // quotes in a row that met the price condition
    bool due = false;       // fired while no order could go out; goes out once one can
    bool dueOffline = false;  // ... because the trading connection was down: the trader hears of it
    int dueBy = BY_CONDITION;
};
