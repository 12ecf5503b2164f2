// What the conditional-order lists show of an order: its state, its condition in words, the
// price and quantity it sends, its validity and, once fired, when and how.
#pragma once
#include <afx.h>
#include <vector>
#include "ConditionalOrder.h"

namespace conditiontext {

// "等待", "暂停" or "失效" (with the reason after it).
CString StateWord(const ConditionalOrder& order);
// "最新价连续2笔>=2330.00", "交易所开盘时(2024-06-15 06:00:00)", "时间到达2024-06-14 10:35:00",
// "预埋，手动发出".
CString ConditionWords(const ConditionalOrder& order);
// The price or the kind's word; "市价" under a market price type.
CString OrderPriceWords(const ConditionalOrder& order);
// Direction, open or close, and the quantity: "买入开仓 1".
CString QuantityWords(const ConditionalOrder& order);
// "条件满足", "开盘", "时间到达" or "手动".
CString FiredByWord(int firedBy);
// "YYYYMMDD" as "YYYY-MM-DD".
CString DateWords(const CString& date);

// The cells of a row of "条件单": 状态, 条件, 下单价格, 下单数量, 止损/浮动/止盈, 自动撤单,
// 重新下单, 有效期, 名称.
std::vector<CString> WaitingCells(const ConditionalOrder& order);
// The cells of a row of "已触发的条件单": 触发时间, 条件, 下单价格, 下单数量, 止损/浮动/止盈,
// 自动撤单, 重新下单, 触发方式, 名称.
std::vector<CString> TriggeredCells(const ConditionalOrder& order);

}  // namespace conditiontext
