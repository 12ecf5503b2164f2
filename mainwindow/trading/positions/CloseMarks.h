// Closing positions with market orders, and the mark a position carries while its close order
// is under way: set when the close goes out, so that it is never sent twice, and released when
// the order ends, is refused or could not be sent, or is no longer among the open orders.
#pragma once
#include <afx.h>
#include "AwaitedAnswers.h"
#include "DeskContext.h"
#include "OrderBook.h"
#include "OrderPlacement.h"
#include "PositionBook.h"
#include "PositionRows.h"
#include "RiskMonitor.h"

class CCloseMarks
{
public:
    CCloseMarks(const CDeskContext& context, CPositionBook& positions, CPositionRows& rows,
                const COrderBook& orders, const CAwaitedAnswers& awaited, COrderPlacement& placement);
    CCloseMarks(const CCloseMarks&) = delete;
    CCloseMarks& operator=(const CCloseMarks&) = delete;

    // The selected position.
    void CloseSelected();
    // tell: refusals and failures are shown in message boxes; the risk monitor asks quietly
    // and, while the positions are not known, has them asked for first (STEP_WAIT).
    CRiskMonitor::Step CloseAll(bool tell);
    // An order report: a close that ended releases its position, one still open is known by
    // its number from now on.
    void OnOrderReport(const OrderInfo& report);
    // The open orders are known afresh: a close mark stays only while its order is open.
    void ReleaseNotOpen();
    // The close order of this client reference will not run (refused, or not sent).
    void Release(const CString& clientRef);
    // The order of this client reference closes a position.
    bool IsClose(const CString& clientRef) const { return m_positions.IsClosingRef(clientRef); }

private:
    const CDeskContext& m_context;
    CQueryGate& m_gate;
    CPositionBook& m_positions;
    CPositionRows& m_rows;
    const COrderBook& m_orders;
    const CAwaitedAnswers& m_awaited;
    COrderPlacement& m_placement;
};
