// The requests the order connection owes an answer: orders and pre-checks by client reference,
// cancels by order number. The connection answers in order, so a refusal, which names nothing,
// belongs to the oldest. A request unanswered for as long as a query may take leaves the queue,
// so that later refusals still find their own.
#pragma once
#include <afx.h>
#include <deque>
#include <vector>
#include "OrderBook.h"
#include "OrderInfo.h"
#include "TradingWindows.h"

struct AwaitedAnswer
{
    enum Kind
    {
        ORDER,
        CANCEL,         // the user's (or the risk monitor's)
        FOLLOW_CANCEL,  // a follow-order worker's
        PRE_CHECK,
    } kind;
    CString key;
    int ticks;
};

class CAwaitedAnswers
{
public:
    // orders: the lists that tell whether a report answers a cancel; windows: the order detail
    // window, told when its pre-check will get no answer.
    CAwaitedAnswers(ITradingWindows& windows, const COrderBook& orders);
    CAwaitedAnswers(const CAwaitedAnswers&) = delete;
    CAwaitedAnswers& operator=(const CAwaitedAnswers&) = delete;

    void Await(AwaitedAnswer::Kind kind, const CString& key);
    // Takes the oldest request, the one a refusal answers; false when none is awaited.
    bool TakeOldest(AwaitedAnswer& oldest);
    // Strikes off the request the report answers (given in `answered`); false when none.
    bool StrikeOff(const OrderInfo& report, AwaitedAnswer& answered);
    bool IsAwaited(AwaitedAnswer::Kind kind, const CString& key) const;
    // The keys of the requests of this kind still awaited, oldest first.
    std::vector<CString> Keys(AwaitedAnswer::Kind kind) const;
    void Drop(AwaitedAnswer::Kind kind, const CString& key);
    // A tick of the query timer: requests unanswered for as long as a query may take leave.
    void Expire();
    // The order connection went: nothing it was asked will be answered.
    void Forget();

private:
    // A report answers a cancel of its order when it says the order is cancelled, or when
    // the order had already ended (the server reports it as it stands). Any other report,
    // a fill among them, only overtook the cancel, whose answer is still to come.
    bool AnswersCancel(const OrderInfo& report) const;

    ITradingWindows& m_windows;
    const COrderBook& m_orders;
    std::deque<AwaitedAnswer> m_awaited;
};
