#include "PositionRows.h"
#include <cstdlib>
#include "ReplyMessages.h"
#include "TextHelpers.h"

CPositionRows::CPositionRows(const CDeskContext& context, CPositionBook& positions, CLateReplies& late)
    : m_context(context), m_windows(context.Windows()), m_gate(context.Gate()), m_slots(context.Slots()),
      m_wire(context.Wire()), m_positions(positions), m_late(late), m_known(false)
{
}

void CPositionRows::Query(bool tell)
{
    if (!m_context.RequireQueryConnection(tell) || !m_gate.SetPending(CQueryGate::POSITIONS, tell))
        return;
    m_positions.Clear();
    m_known = false;
    if (m_windows.HasTradeDialog())
        m_windows.ClearPositions();
    m_selectedCode.Empty();
    m_slots.Set(CReplySlots::POSITION_SLOT, WM_REPLY_POSITIONS);
    m_late.NoteQuerySent(CQueryGate::POSITIONS);
    m_context.CheckSent(m_wire.QueryPosition(), CQueryGate::POSITIONS, tell);
}

void CPositionRows::Add(const PositionEntry& entry)
{
    m_positions.Add(entry);
    if (m_windows.HasTradeDialog())
    {
        m_windows.InsertPositionRow();
        m_windows.SetPositionRow((int)m_positions.Count() - 1, entry.texts, entry.closing);
    }
    m_windows.RefreshQuoteRows();
}

void CPositionRows::Remove(int index)
{
    m_positions.RemoveAt(index);
    if (!m_windows.HasTradeDialog())
        return;
    if (m_positions.Count() == 0)
        m_windows.ClearPositions();
    else
        m_windows.DeletePositionRow(index);
}

void CPositionRows::Refresh()
{
    if (!m_windows.HasTradeDialog())
        return;
    for (size_t i = 0; i < m_positions.Count(); ++i)
        m_windows.SetPositionRow((int)i, m_positions.Entries()[i].texts, m_positions.Entries()[i].closing);
}

void CPositionRows::OnQuotePrice(const CString& code, const CString& lastPrice)
{
    if (m_positions.Revalue(code, lastPrice))
        Refresh();
}

void CPositionRows::OnPositionsReply(const PositionRecord* record)
{
    if (m_late.DropLateReply(CLateReplies::POSITION_STREAM))
    {
        // The list ends with a null record; its end also stops the receiver's end of query.
        if (record == NULL)
        {
            m_late.LateReplyEnded(CLateReplies::POSITION_STREAM);
            m_late.SwallowReceiverEnd();
        }
        return;
    }
    if (record == NULL)
    {
        // An empty list, or the end of one: the positions are what the server holds.
        m_known = true;
        m_positions.NoteWholeList();
        return;
    }
    const PositionEntry entry = m_positions.BuildEntry(*record);
    m_positions.NoteRecord(entry.Code());
    const int index = m_positions.Find(entry.Code());
    if (index >= 0)
    {
        m_positions.Replace(index, entry);
        Refresh();
    }
    else if (atoi(entry.texts[3]) != 0)
        Add(entry);
}

void CPositionRows::OnPositionUpdate(const PositionRecord& record)
{
    PositionEntry entry = m_positions.BuildEntry(record);
    m_positions.NoteRecord(entry.Code());
    const int index = m_positions.Find(entry.Code());
    const bool flat = atof(entry.texts[3]) == 0.0;
    if (index >= 0)
    {
        PositionEntry& kept = m_positions.At(index);
        entry.closing = kept.closing;
        entry.closeRef = kept.closeRef;
        kept = entry;
        if (flat)
            Remove(index);
    }
    else if (!flat)
        Add(entry);
    Refresh();
}

void CPositionRows::OnPositionSelected(const CString& rowText)
{
    CStringArray cells;
    SplitString(cells, rowText, "|", true, true);
    m_selectedCode = cells.GetSize() > 1 ? cells[1] : CString();
}

void CPositionRows::Forget()
{
    m_positions.Clear();
    m_positions.NoteWholeList();
    m_known = false;
    if (m_windows.HasTradeDialog())
        m_windows.ClearPositions();
}
