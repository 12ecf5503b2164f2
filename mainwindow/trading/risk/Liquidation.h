// The risk monitor's liquidation read from the books: which open orders it cancels (not its
// own closes, not those whose cancel the server has taken), which positions it closes (those
// that nothing open can change any more, and whose records have caught up with the fills
// reported), and what the account still holds.
#pragma once
#include <afx.h>
#include "AwaitedAnswers.h"
#include "CancelChain.h"
#include "CloseMarks.h"
#include "OrderBook.h"
#include "OrderLists.h"
#include "PositionBook.h"
#include "PositionRows.h"
#include "QueryGate.h"
#include "RiskMonitor.h"

class CLiquidation
{
public:
    enum
    {
        // Closing waits this many steps for a position's record to catch up with a fill
        // before the positions are asked for.
        kRecordWaitSteps = 4,
    };

    CLiquidation(CQueryGate& gate, const COrderBook& orders, const COrderLists& lists, CPositionBook& positions,
                 CPositionRows& rows, const CAwaitedAnswers& awaited, CCancelChain& cancels, CCloseMarks& closes);
    CLiquidation(const CLiquidation&) = delete;
    CLiquidation& operator=(const CLiquidation&) = delete;

    CRiskMonitor::Step CancelOpenOrders();
    CRiskMonitor::Step CloseSettledPositions();
    CRiskMonitor::Holdings Holdings() const;

private:
    // An order of the code is open, or placed and not yet answered, or a fill of the code has
    // not reached its position yet.
    bool CanStillChange(const CString& code) const;
    bool IsCloseOrder(const OrderEntry& order) const;
    // Orders placed here that the server has not answered yet.
    std::vector<const OrderEntry*> UnansweredOrders() const;

    CQueryGate& m_gate;
    const COrderBook& m_orders;
    const COrderLists& m_lists;
    CPositionBook& m_positions;
    CPositionRows& m_rows;
    const CAwaitedAnswers& m_awaited;
    CCancelChain& m_cancels;
    CCloseMarks& m_closes;
    // Close steps that found positions behind their fills, in a row.
    unsigned m_stepsBehindFills;
};
