#include "PriceCondition.h"
#include "TicketCheck.h"
#include <algorithm>

CString SourcePrice(int source, const QuoteRow& quote)
{
    switch (source)
    {
    case ConditionalOrder::BID1: return quote.strBid1Price;
    case ConditionalOrder::ASK1: return quote.strAsk1Price;
    default: return quote.strLastPrice;
    }
}

bool QuoteMeetsCondition(const ConditionalOrder& order, const QuoteRow& quote)
{
    const CString price = SourcePrice(order.source, quote);
    const int decimals = std::min(9, std::max(DecimalsOfText(price), DecimalsOfText(order.triggerPrice)));
    long long seen = 0;
    long long wanted = 0;
    // A side without a price ("", "---", "0") is no price to judge.
    if (!ScaleDecimalText(price, decimals, seen) || seen <= 0 || !ScaleDecimalText(order.triggerPrice, decimals, wanted))
        return false;
    return order.comparison == ConditionalOrder::AT_OR_BELOW ? seen <= wanted : seen >= wanted;
}

bool TakeQuote(ConditionalOrder& order, const QuoteRow& quote)
{
    if (QuoteMeetsCondition(order, quote))
        ++order.streak;
    else
        order.streak = 0;
    return order.streak >= std::max(1, order.count);
}
