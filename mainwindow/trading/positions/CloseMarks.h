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
#include <functional>

class CCloseMarks
{
public:
    CCloseMarks(const CDeskContext& context, CPositionBook& positions, CPositionRows& rows,
                const COrderBook& orders, const CAwaitedAnswers& awaited, COrderPlacement& placement);
    CCloseMarks(const CCloseMarks&) = delete;
    CCloseMarks& operator=(const CCloseMarks&) = delete;

    // The selected position.
    void CloseSelected();
    // tell: refusals and failures are shown in message boxes.
    CRiskMonitor::Step CloseAll(bool tell);
    // The risk monitor's close, quietly: every position that nothing can change any more
    // (`canStillChange` of its code false), none while the positions are not known (they are
    // asked for first: STEP_WAIT). STEP_STARTED when closes went out, STEP_DONE when none had to.
    CRiskMonitor::Step CloseSettled(const std::function<bool(const CString& code)>& canStillChange);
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
    // Closes the positions the filter lets through that are not closing already; the number
    // sent, and the failure of the last send that failed (0: none).
    size_t CloseWhere(const std::function<bool(const PositionEntry&)>& chosen, int& failure);
    static CRiskMonitor::Step StepOfFailure(int failure);

    const CDeskContext& m_context;
    CQueryGate& m_gate;
    CPositionBook& m_positions;
    CPositionRows& m_rows;
    const COrderBook& m_orders;
    const CAwaitedAnswers& m_awaited;
    COrderPlacement& m_placement;
};
