#include "ConditionTicketFields.h"
#include <cstdio>

namespace {

// The fields both records carry alike.
struct TextField
{
    CString ConditionTicket::*ticket;
    CString ConditionalOrder::*order;
};
struct NumberField
{
    int ConditionTicket::*ticket;
    int ConditionalOrder::*order;
};
const TextField kTexts[] = {
    {&ConditionTicket::id, &ConditionalOrder::id},
    {&ConditionTicket::code, &ConditionalOrder::code},
    {&ConditionTicket::name, &ConditionalOrder::name},
    {&ConditionTicket::triggerPrice, &ConditionalOrder::triggerPrice},
    {&ConditionTicket::priceType, &ConditionalOrder::priceType},
    {&ConditionTicket::price, &ConditionalOrder::price},
    {&ConditionTicket::quantity, &ConditionalOrder::quantity},
    {&ConditionTicket::priceStep, &ConditionalOrder::priceStep},
};
const NumberField kNumbers[] = {
    {&ConditionTicket::trigger, &ConditionalOrder::trigger},
    {&ConditionTicket::source, &ConditionalOrder::source},
    {&ConditionTicket::count, &ConditionalOrder::count},
    {&ConditionTicket::comparison, &ConditionalOrder::comparison},
    {&ConditionTicket::direction, &ConditionalOrder::direction},
    {&ConditionTicket::openClose, &ConditionalOrder::openClose},
};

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
    for (const TextField& field : kTexts)
        order.*field.order = ticket.*field.ticket;
    for (const NumberField& field : kNumbers)
        order.*field.order = ticket.*field.ticket;
    if (ticket.trigger == ConditionalOrder::AT_TIME)
        order.fireAt = TimeText(ticket.fireAt);
    return order;
}

ConditionTicket TicketOfConditionalOrder(const ConditionalOrder& order)
{
    ConditionTicket ticket;
    for (const TextField& field : kTexts)
        ticket.*field.ticket = order.*field.order;
    for (const NumberField& field : kNumbers)
        ticket.*field.ticket = order.*field.order;
    if (order.trigger == ConditionalOrder::AT_TIME)
        ticket.fireAt = TimeOfText(order.fireAt);
    return ticket;
}
