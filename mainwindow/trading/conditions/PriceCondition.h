// The price condition of a conditional order judged on its instrument's quotes: the chosen
// price of each quote ("最新价", "买一价" or "卖一价") against the trigger price, ">=" or "<=",
// and met only when that many quotes in a row meet it. A quote without that price breaks the
// run. Prices compare as decimal texts, never as floating point.
#pragma once
#include "ConditionalOrder.h"
#include "QuoteRow.h"

// The chosen price of the quote; empty when the quote has none.
CString SourcePrice(int source, const QuoteRow& quote);
// Whether one quote meets the condition.
bool QuoteMeetsCondition(const ConditionalOrder& order, const QuoteRow& quote);
// Takes one quote of the order's instrument into the run; true once the run is as long as
// the order asks.
bool TakeQuote(ConditionalOrder& order, const QuoteRow& quote);
