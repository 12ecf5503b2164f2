// What every concern of the trading desk shares: the reply slots the receivers read, the wire,
// the windows, the quote store, the one query gate and the boxes; and the checks every request
// makes before and after it goes out, so that each concern refuses and tells alike.
#pragma once
#include <afx.h>
#include "QueryGate.h"
#include "QuoteStore.h"
#include "ReplySlots.h"
#include "ToldNotices.h"
#include "TradeWire.h"
#include "TradingWindows.h"

class CDeskContext
{
public:
    CDeskContext(CReplySlots& slots, ITradeWire& wire, ITradingWindows& windows, QuoteStore& store,
                 CQueryGate& gate, CToldNotices& notices);
    CDeskContext(const CDeskContext&) = delete;
    CDeskContext& operator=(const CDeskContext&) = delete;

    CReplySlots& Slots() const { return m_slots; }
    ITradeWire& Wire() const { return m_wire; }
    ITradingWindows& Windows() const { return m_windows; }
    QuoteStore& Store() const { return m_store; }
    CQueryGate& Gate() const { return m_gate; }

    // A box, held while a reply is handled.
    void Tell(LPCSTR text) const { m_notices.Tell(text); }
    // tell: a refusal is shown in a box (the risk monitor asks quietly).
    bool RequireQueryConnection(bool tell = true) const;
    bool RequireTradeConnection(LPCSTR refusal, bool tell = true) const;
    // A send that failed ends the kind it started and says so.
    bool CheckSent(int result, int kind, bool tell = true) const;
    // The text that tells a failed order send: the connection is down, or the send failed.
    static LPCSTR SendFailureText(int result, LPCSTR disconnected);
    static const char kSendFailed[];

private:
    CReplySlots& m_slots;
    ITradeWire& m_wire;
    ITradingWindows& m_windows;
    QuoteStore& m_store;
    CQueryGate& m_gate;
    CToldNotices& m_notices;
};
