// The open positions as the trade panel shows them: the positions query and its replies, the
// positions the trade receiver pushes, the floating profit that follows the quotes, the
// selected row, and whether the list holds what the query server said since its last login.
#pragma once
#include <afx.h>
#include "DeskContext.h"
#include "LateReplies.h"
#include "PositionBook.h"
#include "PositionRecord.h"

class CPositionRows
{
public:
    CPositionRows(const CDeskContext& context, CPositionBook& positions, CLateReplies& late);
    CPositionRows(const CPositionRows&) = delete;
    CPositionRows& operator=(const CPositionRows&) = delete;

    // tell: refusals and failures are shown in message boxes (the risk monitor asks quietly).
    void Query(bool tell);
    // null: the end of the list (or an empty list).
    void OnPositionsReply(const PositionRecord* record);
    void OnPositionUpdate(const PositionRecord& record);
    void OnPositionSelected(const CString& rowText);
    // A quote of the code: its position's floating profit follows the last price.
    void OnQuotePrice(const CString& code, const CString& lastPrice);
    // Every row again (a close mark or a profit changed).
    void Refresh();
    // The query connection is down or connecting again: the positions are forgotten.
    void Forget();
    bool AreKnown() const { return m_known; }
    const CString& GetSelectedCode() const { return m_selectedCode; }

private:
    void Add(const PositionEntry& entry);
    void Remove(int index);

    const CDeskContext& m_context;
    ITradingWindows& m_windows;
    CQueryGate& m_gate;
    CReplySlots& m_slots;
    ITradeWire& m_wire;
    CPositionBook& m_positions;
    CLateReplies& m_late;
    bool m_known;
    CString m_selectedCode;
};
