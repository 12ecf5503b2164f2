#include "ConditionTexts.h"

namespace conditiontext {

namespace {

// Stop, trailing and take-profit prices, automatic cancel and re-order: the order form sets
// none of them.
const char kNotUsed[] = "—";
const char kMarket[] = "市价";

}  // namespace

CString StateWord(const ConditionalOrder& order)
{
    switch (order.state)
    {
    case ConditionalOrder::PAUSED: return "暂停";
    case ConditionalOrder::LAPSED: return order.note.IsEmpty() ? CString("失效") : "失效：" + order.note;
    case ConditionalOrder::FIRED: return "已触发";
    default: return "等待";
    }
}

CString ConditionWords(const ConditionalOrder& order)
{
    switch (order.trigger)
    {
    case ConditionalOrder::AT_OPEN:
        return order.fireAt.IsEmpty() ? CString("交易所开盘时") : "交易所开盘时(" + order.fireAt + ")";
    case ConditionalOrder::AT_TIME:
        return "时间到达" + order.fireAt;
    case ConditionalOrder::MANUAL:
        return "预埋，手动发出";
    default:
        break;
    }
    static const char* const sources[] = {"最新价", "买一价", "卖一价"};
    const int source = order.source >= 0 && order.source < 3 ? order.source : 0;
    CString words;
    words.Format("%s连续%d笔%s%s", sources[source], order.count,
                 order.comparison == ConditionalOrder::AT_OR_BELOW ? "<=" : ">=", (LPCTSTR)order.triggerPrice);
    return words;
}

CString OrderPriceWords(const ConditionalOrder& order)
{
    if (order.priceType == kMarket || order.price == kMarket)
        return kMarket;
    return order.price;
}

CString QuantityWords(const ConditionalOrder& order)
{
    static const char* const openClose[] = {"开仓", "平今", "平仓"};
    const int at = order.openClose >= 0 && order.openClose < 3 ? order.openClose : 0;
    return CString(order.direction == ConditionalOrder::SELL ? "卖出" : "买入") + openClose[at] + " " + order.quantity;
}

CString FiredByWord(int firedBy)
{
    switch (firedBy)
    {
    case ConditionalOrder::BY_OPEN: return "开盘";
    case ConditionalOrder::BY_TIME: return "时间到达";
    case ConditionalOrder::BY_HAND: return "手动";
    default: return "条件满足";
    }
}

CString DateWords(const CString& date)
{
    if (date.GetLength() != 8)
        return date;
    return date.Left(4) + "-" + date.Mid(4, 2) + "-" + date.Mid(6, 2);
}

std::vector<CString> WaitingCells(const ConditionalOrder& order)
{
    return {StateWord(order), ConditionWords(order), OrderPriceWords(order), QuantityWords(order),
            kNotUsed, kNotUsed, kNotUsed, DateWords(order.validUntil), order.name};
}

std::vector<CString> TriggeredCells(const ConditionalOrder& order)
{
    // The price the order went out with; before it went (or when it was refused) the one it
    // was set to.
    const CString price = order.sentPrice.IsEmpty() ? OrderPriceWords(order) : order.sentPrice;
    return {order.firedAt, ConditionWords(order), price, QuantityWords(order),
            kNotUsed, kNotUsed, kNotUsed, FiredByWord(order.firedBy), order.name};
}

}  // namespace conditiontext
