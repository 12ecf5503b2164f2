// The rows of the console's order list, newest first: the order rows of the followed accounts
// and the follow orders that did not end as they should, merged by order time. Each change
// names the list items it touches, so that an event costs the window the few items it
// changes, never a rewrite of the whole list, however many rows are listed.
#pragma once
#include <afx.h>
#include <vector>
#include "OrderRow.h"

class COrderListRows
{
public:
    // Follow reports beyond this many are dropped, oldest first (the log keeps them all).
    static constexpr size_t kMaxReports = 100;

    struct Change
    {
        enum Kind { INSERTED, UPDATED, REMOVED };
        Kind kind;
        int index;  // the list item, counted after the changes before it
    };

    // An order row of a followed account, added or updated (found by account, order number
    // and submission number); an update that moves its time moves the row.
    std::vector<Change> ShowOrder(const OrderRow& row);
    // An order row the console no longer keeps; nothing when it is not listed.
    std::vector<Change> RemoveOrder(const OrderRow& row);
    // A follow report's row, listed as the newest of its time.
    std::vector<Change> AddReport(const OrderRow& row);
    void Clear()
    {
        m_rows.clear();
        m_reportCount = 0;
    }

    size_t Count() const { return m_rows.size(); }
    const OrderRow& At(size_t index) const { return m_rows[index].row; }
    size_t ReportCount() const { return m_reportCount; }

private:
    struct Listed
    {
        CString key;  // empty for a report
        OrderRow row;
    };
    int Find(const CString& key) const;
    int InsertInTimeOrder(Listed listed, bool beforeSameTime);
    void DropOldestReport(std::vector<Change>& changes);

    std::vector<Listed> m_rows;
    size_t m_reportCount = 0;
};
