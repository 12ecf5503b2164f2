#include "TicketCheck.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include "PriceKind.h"
#include "SymbolRules.h"

namespace {
const char kBuy[] = "买入";
const char kSell[] = "卖出";
const char kMarket[] = "市价";
const char kLimit[] = "限价";
const char kStop[] = "条件止损价";
// Prices and steps are compared on a common scale; more digits than this would not fit.
const int kMaxDecimals = 9;

// A price kind's word stands for the price it names in the quote of this moment: "" when it
// was turned into that price, else why the quote cannot give one.
CString ResolvePriceKind(const TicketFields& ticket, bool buy, const SectorRow& row, const QuoteStore& store,
                         CString& price)
{
    entry::QuotePrices quote;
    quote.bid1 = row.quote.strBid1Price;
    quote.ask1 = row.quote.strAsk1Price;
    quote.limitUp = row.quote.strLimitUp;
    quote.limitDown = row.quote.strLimitDown;
    CString missing;
    if (entry::PriceOfKind(ticket.price, buy, quote, ticket.priceStep, GetPriceDecimals(ticket.code, store), price,
                           missing))
        return "";
    return "当前行情没有" + missing + "，无法按“" + ticket.price + "”下单！";
}

// Shares trade in whole lots where the instrument has a lot size: a buy must be a whole
// number of lots. A sell may be any quantity, so that a remainder below a lot (left by a
// split or a bonus issue) can be sold.
CString WholeLotRefusal(const TicketFields& ticket, bool buy, const QuoteStore& store)
{
    if (!buy || !UsesShareLots(ticket.code, store))
        return "";
    CString lot, unused;
    GetQuantityRule(ticket.code, lot, unused, store);
    long long quantity = 0;
    long long lotSize = 0;
    if (!ScaleDecimalText(lot, 0, lotSize) || lotSize <= 1)
        return "";
    if (ScaleDecimalText(ticket.quantity, 0, quantity) && quantity % lotSize == 0)
        return "";
    return "买入数量必须是每手股数 " + lot + " 的整数倍！（卖出可卖出不足一手的零股）";
}
}  // namespace

int DecimalsOfText(const CString& text)
{
    const int point = text.Find('.');
    return point < 0 ? 0 : text.GetLength() - point - 1;
}

bool ScaleDecimalText(const CString& text, int decimals, long long& value)
{
    value = 0;
    int i = 0;
    const int length = text.GetLength();
    bool negative = false;
    if (i < length && text[i] == '-')
    {
        negative = true;
        ++i;
    }
    int digits = 0;
    int fraction = -1;   // digits seen after the point; -1 before it
    long long result = 0;
    for (; i < length; ++i)
    {
        const char c = text[i];
        if (c == '.')
        {
            if (fraction >= 0)
                return false;
            fraction = 0;
            continue;
        }
        if (c < '0' || c > '9')
            return false;
        ++digits;
        if (fraction >= 0)
        {
            if (fraction >= decimals)
            {
                if (c != '0')
                    return false;
                continue;
            }
            ++fraction;
        }
        if (result > 100000000000000000LL)
            return false;
        result = result * 10 + (c - '0');
    }
    if (digits == 0)
        return false;
    for (int f = fraction < 0 ? 0 : fraction; f < decimals; ++f)
        result *= 10;
    value = negative ? -result : result;
    return true;
}

CString BuildOrderFromTicket(const TicketFields& ticket, OrderRequest& request, const QuoteStore& store)
{
    request = OrderRequest();
    request.code = ticket.code;
    if (request.code.IsEmpty())
        return "请先选中合约！";

    SectorRow row;
    store.GetQuoteRow(ticket.code, row);
    request.price = ticket.price;
    // The checks below judge the price the kind names, and that price goes out.
    TicketFields priced = ticket;

    if (ticket.direction == kBuy)
        request.side = "B";
    else if (ticket.direction == kSell)
        request.side = "S";
    else
        return "请选择买卖方向！";

    const bool market = ticket.priceKind == kMarket;
    if (!market && entry::IsPriceKindWord(ticket.price))
    {
        const CString refusal = ResolvePriceKind(ticket, request.side == "B", row, store, priced.price);
        if (!refusal.IsEmpty())
            return refusal;
        request.price = priced.price;
    }
    if (market)
        request.orderType = "M";
    else if (ticket.priceKind == kLimit)
        request.orderType = "L";
    else if (ticket.priceKind == kStop)
    {
        request.orderType = "S";
        const double last = atof(row.quote.strLastPrice);
        const double price = atof(priced.price);
        if (request.side == "B" && !(price > last))
            return "买入价必须大于当前合约的最新价！";
        if (request.side == "S" && !(price < last))
            return "卖出价必须小于当前合约的最新价！";
    }
    else
        return "请选择价格类型！";

    if (!market)
    {
        // Price and step on one scale of whole units, so no floating-point remainder decides.
        const int decimals = std::min(kMaxDecimals,
            std::max(GetPriceDecimals(ticket.code, store),
                     std::max(DecimalsOfText(priced.price), DecimalsOfText(ticket.priceStep))));
        long long price = 0;
        long long step = 0;
        const bool priceRead = ScaleDecimalText(priced.price, decimals, price);
        if (!ScaleDecimalText(ticket.priceStep, decimals, step) || step < 0)
            step = 0;
        if (priceRead && step != 0 && price % step != 0)
            return "您输入的价格不是最小变动价格的整数倍，最小变动价格为: " + ticket.priceStep + " ！";
        if (!priceRead || price <= 0)
            return "价格必须大于 0 ！";
    }

    if (!(atof(ticket.quantity) > 0.0))
        return "数量必须大于 0 ！";
    const CString oddLot = WholeLotRefusal(ticket, request.side == "B", store);
    if (!oddLot.IsEmpty())
        return oddLot;

    request.quantity = ticket.quantity;
    ConvertLotQuantity(request.quantity, ticket.code, TRUE, store);
    request.isFollowOrder = false;
    return "";
}
