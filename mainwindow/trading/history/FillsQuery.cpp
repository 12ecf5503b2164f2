#include "FillsQuery.h"
#include "OrderBook.h"
#include "ReplyMessages.h"

namespace {
// Kind of "querystateorders@": filled orders.
const int kFilledState = 1;
}  // namespace

CFillsQuery::CFillsQuery(const CDeskContext& context, CLateReplies& late)
    : m_context(context), m_windows(context.Windows()), m_gate(context.Gate()), m_late(late)
{
}

void CFillsQuery::Refresh()
{
    if (!m_context.RequireQueryConnection() || !m_gate.SetPending(CQueryGate::FILLS, true))
        return;
    if (m_windows.HasTradeDialog())
        m_windows.ClearFills();
    m_keys.clear();
    m_context.Slots().Set(CReplySlots::ORDER_LIST_SLOT, WM_REPLY_FILLS);
    m_late.NoteQuerySent(CQueryGate::FILLS);
    m_context.CheckSent(m_context.Wire().QueryStateOrders(kFilledState), CQueryGate::FILLS);
}

void CFillsQuery::OnFillsReply(const HistoryOrderRecord* rows, int count)
{
    if (m_late.TakeLateReply(CLateReplies::LIST_STREAM))
        return;
    m_gate.ResetTicks();
    for (int i = 0; rows != NULL && i < count; ++i)
    {
        const OrderEntry entry = COrderBook::EntryFromListRow(rows[i]);
        const CString key = entry[OrderEntry::DATE_TIME] + entry[OrderEntry::ORDER_NO];
        if (!m_keys.insert(key).second)
            continue;
        if (m_windows.HasTradeDialog())
            m_windows.AppendFillRow(entry);
    }
    m_gate.EndIf(CQueryGate::FILLS);
}
