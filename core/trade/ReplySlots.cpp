#include "ReplySlots.h"

#include "ReplyMessages.h"

namespace
{
const UINT kInitialMessages[CReplySlots::SLOT_COUNT] = {
    WM_REPLY_NEW_ORDER,
    // No request asks for single fill records (the fills refresh reads the order list), so
    // they have no handler and go nowhere.
    0,
    WM_REPLY_ORDER_LIST,
    WM_REPLY_POSITIONS,
    WM_FUNDS_UPDATE,
};
}

CReplySlots::CReplySlots()
{
    Reset();
}

UINT CReplySlots::Get(Slot slot) const
{
    if (slot < 0 || slot >= SLOT_COUNT)
        return 0;
    // A plain aligned 32-bit read is atomic; the volatile keeps it from being cached.
    return (UINT)m_messages[slot];
}

void CReplySlots::Set(Slot slot, UINT message)
{
    if (slot < 0 || slot >= SLOT_COUNT)
        return;
    InterlockedExchange(&m_messages[slot], (LONG)message);
}

void CReplySlots::Reset()
{
    for (int i = 0; i < SLOT_COUNT; ++i)
        InterlockedExchange(&m_messages[i], (LONG)kInitialMessages[i]);
}
