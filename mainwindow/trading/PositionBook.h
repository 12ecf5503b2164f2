// The open positions of the account, one entry per instrument in the order they arrived, with
// their floating profit, and the market orders that close them.
#pragma once
#include <afx.h>
#include <functional>
#include <map>
#include <set>
#include <vector>
#include "OrderRequest.h"
#include "PositionRecord.h"
#include "QuoteStore.h"

struct PositionEntry
{
    enum { kTextCount = 8 };
    // 0 record field 1, 1 code, 2 side ("0" long, "1" short), 3 quantity, 4 cost price,
    // 5 floating profit ("---" without a quote row), 6 multiplier, 7 record field 7
    CString texts[kTextCount];
    // A close order for the position is under way (set from the book's marks).
    bool closing = false;
    CString closeRef;   // client reference of the close order under way

    const CString& Code() const { return texts[1]; }
};

class CPositionBook
{
public:
    explicit CPositionBook(QuoteStore& store = GetQuoteStore());

    // (last - cost) x quantity x multiplier for side 0, (cost - last) x ... for side 1, "%f";
    // the last price cut to the code's decimals and the cost to one more. "---" for another side.
    static CString FloatingProfit(const CString& code, const CString& lastPrice, const CString& costPrice,
                                  const CString& quantity, const CString& multiplier, const CString& side,
                                  const QuoteStore& store = GetQuoteStore());
    // The market order that closes the position; false when it cannot be sent (empty code,
    // quantity not above 0).
    static bool BuildCloseOrder(const PositionEntry& position, OrderRequest& request);

    PositionEntry BuildEntry(const PositionRecord& record) const;

    // A fresh last price of the code: the floating profit of its first entry is computed
    // again. True when that entry's profit text changed.
    bool Revalue(const CString& code, const CString& lastPrice);

    // Index of the code's entry, -1 when none.
    int Find(const CString& code) const;
    void Add(const PositionEntry& entry) { m_positions.push_back(entry); }
    void Replace(int index, const PositionEntry& entry) { m_positions[index] = entry; }
    void RemoveAt(int index) { m_positions.erase(m_positions.begin() + index); }
    void Clear() { m_positions.clear(); }
    size_t Count() const { return m_positions.size(); }
    PositionEntry& At(int index) { return m_positions[index]; }
    const std::vector<PositionEntry>& Entries() const { return m_positions; }
    std::vector<PositionEntry>& Entries() { return m_positions; }

    // Close orders under way, one per position code. A mark outlives the position entries (a
    // positions reply, a refresh or a new query login rebuilds them), so that a close that
    // still rests is never sent twice; entries built meanwhile carry it.
    struct CloseOrder
    {
        CString code;
        CString clientRef;
        CString orderNo;   // empty until the server reports the order
        CString side;      // "B" or "S"
    };
    void MarkClosing(int index, const CString& clientRef, const CString& side);
    // The server numbered the close order of this client reference.
    void NoteCloseOrderNo(const CString& clientRef, const CString& orderNo);
    bool IsClosingRef(const CString& clientRef) const;
    // The order (by its client reference or its number) closes a position.
    bool IsCloseOrder(const CString& clientRef, const CString& orderNo) const;
    // Drops the mark of the close order with this client reference (or server number) and
    // clears it from the entries; true when an entry's mark was cleared.
    bool ReleaseClosing(const CString& clientRef);
    bool ReleaseClosingOrderNo(const CString& orderNo);
    // Drops every mark whose close order is not among the open orders by `isOpen`; true when
    // an entry's mark was cleared.
    bool ReleaseClosesNotOpen(const std::function<bool(const CloseOrder&)>& isOpen);

    // Fills the positions have not caught up with yet: a fill of the code was reported after
    // the code's last position record, so its quantity may be stale (a close by it could open
    // a new position). A record of the code, or a whole positions list, catches up.
    void NoteFill(const CString& code);
    void NoteRecord(const CString& code) { m_filledSinceRecord.erase(code); }
    void NoteWholeList() { m_filledSinceRecord.clear(); }
    bool AwaitsRecord(const CString& code) const { return m_filledSinceRecord.count(code) != 0; }
    bool AwaitsRecords() const { return !m_filledSinceRecord.empty(); }

private:
    bool ClearEntryMarks(const CString& code);

    QuoteStore& m_store;
    std::vector<PositionEntry> m_positions;
    std::map<CString, CloseOrder> m_closes;
    std::set<CString> m_filledSinceRecord;
};
