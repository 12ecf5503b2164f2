#include "PriceKind.h"

#include "NumberText.h"

namespace entry {

const char* const kPriceKindWords[7] = {"对手价", "对手价超一", "对手价超二", "挂单价", "市价", "涨停价", "跌停价"};
const char kMarketKind[] = "市价";

namespace {

enum Kind { OPPOSITE, OPPOSITE_ONE, OPPOSITE_TWO, OWN_SIDE, MARKET, LIMIT_UP, LIMIT_DOWN, NOT_A_KIND };

Kind KindOf(const CString& text)
{
    for (int i = 0; i < 7; ++i)
        if (text == kPriceKindWords[i])
            return static_cast<Kind>(i);
    return NOT_A_KIND;
}

bool IsPlainPrice(const CString& text)
{
    if (text.IsEmpty() || text == "---")
        return false;
    int points = 0;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const char c = text[i];
        if (c == '.')
            ++points;
        else if (c < '0' || c > '9')
            return false;
    }
    return points <= 1 && atof(text) > 0.0;
}

// The decimal text as whole units of the last of `decimals` places (digits beyond are cut).
long long ScaledOf(const CString& text, int decimals)
{
    const CString fixed = FormatNumber(text, decimals);
    CString digits = fixed;
    digits.Remove('.');
    return _atoi64(digits);
}

CString TextOfScaled(long long value, int decimals)
{
    const bool negative = value < 0;
    CString digits;
    digits.Format("%lld", negative ? -value : value);
    while (decimals > 0 && digits.GetLength() <= decimals)
        digits.Insert(0, '0');
    if (decimals > 0)
        digits.Insert(digits.GetLength() - decimals, '.');
    return negative ? "-" + digits : digits;
}

}  // namespace

bool IsPriceKindWord(const CString& text)
{
    const Kind kind = KindOf(text);
    return kind != NOT_A_KIND && kind != MARKET;
}

bool PriceOfKind(const CString& kindText, bool buy, const QuotePrices& quote, const CString& step, int decimals,
                 CString& price, CString& missing)
{
    price.Empty();
    missing.Empty();
    const Kind kind = KindOf(kindText);
    const CString& opposite = buy ? quote.ask1 : quote.bid1;
    const CString& own = buy ? quote.bid1 : quote.ask1;
    const char* oppositeName = buy ? "卖一价" : "买一价";
    const char* ownName = buy ? "买一价" : "卖一价";
    CString source;
    int steps = 0;
    switch (kind)
    {
    case OPPOSITE: source = opposite; missing = oppositeName; break;
    case OPPOSITE_ONE: source = opposite; missing = oppositeName; steps = 1; break;
    case OPPOSITE_TWO: source = opposite; missing = oppositeName; steps = 2; break;
    case OWN_SIDE: source = own; missing = ownName; break;
    case LIMIT_UP: source = quote.limitUp; missing = "涨停价"; break;
    case LIMIT_DOWN: source = quote.limitDown; missing = "跌停价"; break;
    default: missing = kindText; return false;
    }
    if (!IsPlainPrice(source))
        return false;
    if (decimals < 0)
        decimals = 0;
    long long value = ScaledOf(source, decimals);
    if (steps != 0)
    {
        const long long stepUnits = IsPlainPrice(step) ? ScaledOf(step, decimals) : 0;
        if (stepUnits <= 0)
        {
            missing = "最小变动价格";
            return false;
        }
        // Beyond the best price: higher for a buy, lower for a sell.
        value += (buy ? 1 : -1) * steps * stepUnits;
        if (value <= 0)
            return false;
    }
    missing.Empty();
    price = TextOfScaled(value, decimals);
    return true;
}

}  // namespace entry
