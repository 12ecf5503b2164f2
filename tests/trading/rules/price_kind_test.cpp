#include <PriceKind.h>

#include <gtest/gtest.h>

using entry::PriceOfKind;
using entry::QuotePrices;

// Each kind names one price of the quote, for a buy and for a sell; a quote without it gives
// no price and says what it lacks.
TEST(PriceOfKind, EachKindNamesItsPriceOfTheQuoteForEachSide)
{
    const QuotePrices gold{"2319.80", "2320.10", "", ""};
    const QuotePrices crude{"78.44", "78.45", "86.30", "70.60"};
    const QuotePrices emptyAsks{"78.44", "---", "86.30", "70.60"};
    struct Case { const char* kind; bool buy; const QuotePrices* quote; const char* step; int decimals; const char* price; const char* missing; };
    const Case cases[] = {
        {"对手价", true, &gold, "0.01", 2, "2320.10", ""},      {"对手价", false, &gold, "0.01", 2, "2319.80", ""},
        {"对手价超一", true, &gold, "0.01", 2, "2320.11", ""},  {"对手价超一", false, &gold, "0.01", 2, "2319.79", ""},
        {"对手价超二", true, &gold, "0.01", 2, "2320.12", ""},  {"对手价超二", false, &gold, "0.01", 2, "2319.78", ""},
        {"挂单价", true, &gold, "0.01", 2, "2319.80", ""},      {"挂单价", false, &gold, "0.01", 2, "2320.10", ""},
        // A step of 0.05 on 0.05 prices: exact, never a rounded double.
        {"对手价超二", true, &crude, "0.05", 2, "78.55", ""},
        {"涨停价", true, &crude, "0.01", 2, "86.30", ""},      {"跌停价", false, &crude, "0.01", 2, "70.60", ""},
        {"涨停价", false, &crude, "0.01", 2, "86.30", ""},
        // A price written with fewer places than the instrument's comes back with all of them.
        {"对手价", true, &crude, "0.1", 3, "78.450", ""},
        // What the quote lacks.
        {"涨停价", true, &gold, "0.01", 2, "", "涨停价"},       {"跌停价", true, &gold, "0.01", 2, "", "跌停价"},
        {"对手价", true, &emptyAsks, "0.01", 2, "", "卖一价"}, {"挂单价", false, &emptyAsks, "0.01", 2, "", "卖一价"},
        {"对手价", false, &emptyAsks, "0.01", 2, "78.44", ""},
        {"对手价超一", true, &gold, "", 2, "", "最小变动价格"},
        // "市价" and anything else name no price.
        {"市价", true, &gold, "0.01", 2, "", "市价"},           {"2320.00", true, &gold, "0.01", 2, "", "2320.00"},
    };
    for (const Case& c : cases)
    {
        CString price, missing;
        const bool named = PriceOfKind(c.kind, c.buy, *c.quote, c.step, c.decimals, price, missing);
        EXPECT_EQ(*c.price != '\0', named) << c.kind << (c.buy ? " buy" : " sell");
        EXPECT_STREQ(c.price, price) << c.kind << (c.buy ? " buy" : " sell");
        EXPECT_STREQ(c.missing, missing) << c.kind << (c.buy ? " buy" : " sell");
    }
    EXPECT_TRUE(entry::IsPriceKindWord("对手价"));
    EXPECT_FALSE(entry::IsPriceKindWord("市价"));
    EXPECT_FALSE(entry::IsPriceKindWord("2320.00"));
}
