// The rows of the console's order list, newest first: the order rows of the followed accounts
// and the follow orders that did not end as they should, merged by order time. Each change
// names the list items it touches, so that the window's virtual list redraws only those.
// A row is found by its key and placed by a search, and the list keeps the rows by reference:
// an event costs the same small time with ten rows listed as with a hundred thousand.
#pragma once
#include <afx.h>
#include <set>
#include <unordered_map>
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

    COrderListRows() = default;
    COrderListRows(const COrderListRows&) = delete;
    COrderListRows& operator=(const COrderListRows&) = delete;
    ~COrderListRows() { Clear(); }

    // An order row of a followed account, added or updated (found by account, order number
    // and submission number); an update that moves its time moves the row.
    std::vector<Change> ShowOrder(const OrderRow& row);
    // An order row the console no longer keeps; nothing when it is not listed.
    std::vector<Change> RemoveOrder(const OrderRow& row);
    // A follow report's row, listed as the newest of its time.
    std::vector<Change> AddReport(const OrderRow& row);
    void Clear();

    size_t Count() const { return m_rows.size(); }
    const OrderRow& At(size_t index) const { return m_rows[index]->row; }
    size_t ReportCount() const { return m_reports.size(); }
    size_t OrderCount() const { return m_rows.size() - m_reports.size(); }
    // The listed order of the row's account, order number and submission number, or null.
    const OrderRow* FindOrder(const OrderRow& row) const;
    // The oldest listed order in a final state, or null.
    const OrderRow* OldestFinishedOrder() const;
    // The order rows, and the reports, newest first.
    std::vector<OrderRow> Orders() const;
    std::vector<OrderRow> Reports() const;

private:
    struct Listed
    {
        CString key;        // empty for a report
        OrderRow row;
        __int64 time;       // of row.ot
        long long sequence; // among rows of one time: reports before orders, each by arrival
    };
    // The list's order: later times first; of one time, the lower sequence first.
    struct Before
    {
        bool operator()(const Listed* a, const Listed* b) const
        {
            return a->time != b->time ? a->time > b->time : a->sequence < b->sequence;
        }
    };
    struct KeyHash
    {
        size_t operator()(const CString& key) const;
    };

    int IndexOf(const Listed* listed) const;
    int Insert(Listed* listed);
    // Takes the row out of the list and the sets; the caller deletes or places it again.
    int Unlist(Listed* listed);
    bool IsFinishedOrder(const Listed* listed) const;

    std::vector<Listed*> m_rows;  // owned, in list order
    std::unordered_map<CString, Listed*, KeyHash> m_orders;
    std::set<Listed*, Before> m_finishedOrders;
    std::set<Listed*, Before> m_reports;
    long long m_orderSequence = 0;   // counts up: an order goes after the rows of its time
    long long m_reportSequence = 0;  // counts down: a report goes before them
};
