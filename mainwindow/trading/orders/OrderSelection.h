// The order the trader selected in today's orders, held by what names the order rather than by
// its row's texts: a row clicked before the server's first report has no number yet, and is
// the same order once a report gives it one. "撤单" acts on this order, or says why it cannot.
#pragma once
#include <afx.h>
#include <vector>
#include "OrderBook.h"
#include "OrderInfo.h"

class COrderSelection
{
public:
    // The clicked row's cells (at least twelve): the order is found in the book by its number,
    // or, while it has none, among the orders placed here by its time and code.
    void Select(const std::vector<CString>& cells, const COrderBook& orders);
    void Clear();
    bool IsEmpty() const { return m_orderNo.IsEmpty() && m_clientRef.IsEmpty(); }
    // The server's number; empty while the order has none yet.
    const CString& OrderNo() const { return m_orderNo; }
    const CString& ClientRef() const { return m_clientRef; }

    // "撤单" was pressed before the order had its number: the cancel goes out once it has.
    void CancelWhenNumbered() { m_cancelWhenNumbered = true; }
    bool IsCancelWaiting() const { return m_cancelWhenNumbered; }
    void DropWaitingCancel() { m_cancelWhenNumbered = false; }

    // A report of the selected order gives it its number.
    void OnReport(const OrderInfo& report);

private:
    CString m_orderNo;
    CString m_clientRef;
    bool m_cancelWhenNumbered = false;
};
