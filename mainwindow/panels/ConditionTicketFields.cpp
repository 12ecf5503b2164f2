#include "ConditionTicketFields.h"
#include <cstdio>

namespace {

CString TimeText(const SYSTEMTIME& time)
{
    CString text;
    text.Format("%04u-%02u-%02u %02u:%02u:%02u", time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute,
                time.wSecond);
    return text;
}

SYSTEMTIME TimeOfText(const CString& text)
{
    SYSTEMTIME time = {};
    unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (sscanf(text, "%u-%u-%u %u:%u:%u", &year, &month, &day, &hour, &minute, &second) == 6)
    {
        time.wYear = (WORD)year;
        time.wMonth = (WORD)month;
        time.wDay = (WORD)day;
        time.wHour = (WORD)hour;
        time.wMinute = (WORD)minute;
        time.wSecond = (WORD)second;
    }
    return time;
}

}  // namespace

ConditionalOrder ConditionOfTicket(const ConditionTicket& ticket)
{
    ConditionalOrder order;
    order.id = ticket.id;
    order.code = ticket.code;
    order.name = ticket.name;
    order.trigger = ticket.trigger;
    order.source = ticket.source;
    order.count = ticket.count;
    order.comparison = ticket.comparison;
    order.triggerPrice = ticket.triggerPrice;
    if (ticket.trigger == ConditionalOrder::AT_TIME)
        order.fireAt = TimeText(ticket.fireAt);
    order.direction = ticket.direction;
    order.openClose = ticket.openClose;
    order.priceType = ticket.priceType;
    order.price = ticket.price;
    order.quantity = ticket.quantity;
    order.priceStep = ticket.priceStep;
    return order;
}

ConditionTicket TicketOfConditionalOrder(const ConditionalOrder& order)
{
    ConditionTicket ticket;
    ticket.id = order.id;
    ticket.trigger = order.trigger;
    ticket.source = order.source;
    ticket.count = order.count;
    ticket.comparison = order.comparison;
    ticket.triggerPrice = order.triggerPrice;
    if (order.trigger == ConditionalOrder::AT_TIME)
        ticket.fireAt = TimeOfText(order.fireAt);
    ticket.direction = order.direction;
    ticket.openClose = order.openClose;
    ticket.code = order.code;
    ticket.name = order.name;
    ticket.priceType = order.priceType;
    ticket.price = order.price;
    ticket.quantity = order.quantity;
    ticket.priceStep = order.priceStep;
    return ticket;
}
