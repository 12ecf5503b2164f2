// Follow orders on their way into the proxy-order table. Another program may hold the table's
// file, and the main window's thread must not wait for it: a row the table does not take at
// once waits here, in the order the orders ended, until a later try stores it. A newer state
// of a waiting order takes that order's place, so each order is stored once, with its last
// state.
#pragma once
#include <afx.h>
#include <vector>
#include "DBProxyOrder.h"

class CPendingFollowOrders
{
public:
    explicit CPendingFollowOrders(CDBProxyOrder& table) : m_table(table) {}

    // Behind the records that wait, or in the place of the waiting record of the same order.
    void Add(const ProxyOrderRecord& record);
    // Stores the waiting records in order; true when none waits afterwards. While another
    // program holds the file the round ends at the first record, since each try waits the
    // table's busy time; a record the table refuses for another reason keeps waiting and the
    // round goes on past it.
    bool StoreWaiting();

    bool HasWaiting() const { return !m_waiting.empty(); }
    const std::vector<ProxyOrderRecord>& Waiting() const { return m_waiting; }

private:
    CDBProxyOrder& m_table;
    std::vector<ProxyOrderRecord> m_waiting;
};
