// A conditional order between the order form's record and the trading rules' one: the ticket
// the settings confirmed becomes the order to arm, and an armed order becomes the ticket the
// settings open on for "修改". The local time of "时间到达" travels as the picker's
// SYSTEMTIME on one side and as "YYYY-MM-DD HH:MM:SS" on the other.
#pragma once
#include <TradingRecords.h>
#include "trading/conditions/ConditionalOrder.h"

ConditionalOrder ConditionOfTicket(const ConditionTicket& ticket);
ConditionTicket TicketOfConditionalOrder(const ConditionalOrder& order);
