// The quick price kinds of the order form ("对手价", "挂单价", "涨停价" ...) and the price
// each means for a buy or a sell at the instrument's quote of the moment. The form shows the
// kind's word in its price field and the number on its trading buttons; the main window's
// checks turn the word into that number before an order goes out, so the order, its detail
// window and the wire all carry a price.
#pragma once
#include <afx.h>

namespace entry {

// What the quote offers the kinds: best prices of both sides and the day's limits, each
// empty (or "---") where the quote has none.
struct QuotePrices
{
    CString bid1;
    CString ask1;
    CString limitUp;
    CString limitDown;
};

// The kinds' words, in the order the form's list offers them.
extern const char* const kPriceKindWords[7];
extern const char kMarketKind[];  // "市价"

// True for a word of the list other than "市价" (the one kind that is no price).
bool IsPriceKindWord(const CString& text);

// The price a kind means for a buy (`buy`) or a sell: "对手价" the best price of the other
// side, "对手价超一"/"对手价超二" one or two steps beyond it, "挂单价" the best price of the own
// side, "涨停价"/"跌停价" the day's limits. Written with `decimals` places. False, with
// `missing` saying what the quote lacks, when the quote has no such price (or a step is
// needed and there is none).
bool PriceOfKind(const CString& kind, bool buy, const QuotePrices& quote, const CString& step, int decimals,
                 CString& price, CString& missing);

}  // namespace entry
