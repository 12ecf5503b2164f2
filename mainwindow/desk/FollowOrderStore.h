// The proxy-order table ("DP" in the user's database folder): the orders the order-supplement
// console sent (the follow orders) are stored as they finish and, when the main window ends,
// every one still listed. The console's history-order window lists them.
//
// The table is used on the main window's thread, which waits for a file another program holds
// no longer than the console waits for its own tables: what the table does not take then waits
// in memory and is stored by the retry timer or the next store. Only the end's save waits
// longer; what it cannot store either is handed back to be told.
#pragma once
#include <afx.h>
#include <vector>
#include "DBProxyOrder.h"
#include "OrderEntry.h"
#include "PendingFollowOrders.h"

class CFollowOrderStore
{
public:
    // The main window's timer that stores again what waits, while anything does.
    enum { kRetryTimerId = 6, kRetryMs = 1000 };

    // databaseFolder ends with "\"; key is the user's database key.
    CFollowOrderStore(const CString& databaseFolder, const DatabaseKey& key);

    // The entry as a row of the table; the save mark is the entry's follow-order flag.
    static ProxyOrderRecord RecordOf(const OrderEntry& entry);
    // What the administrator is told of follow orders the end's save could not store.
    static CString NotStoredNotice(const std::vector<ProxyOrderRecord>& records);

    // Stores a follow order (updated by its order number and client reference, or added),
    // after those still waiting; other entries are not stored. False while any waits.
    bool Store(const OrderEntry& entry);
    // The retry: false while any still waits.
    bool StoreWaiting() { return m_pending.StoreWaiting(); }
    // The end's save: every follow order of the list, in list order, with those still
    // waiting; it waits longer for a held file. False when any was not stored (Waiting()).
    bool StoreAll(const std::vector<OrderEntry>& entries);
    const std::vector<ProxyOrderRecord>& Waiting() const { return m_pending.Waiting(); }

    CDBProxyOrder& Table() { return m_table; }

private:
    CDBProxyOrder m_table;
    CPendingFollowOrders m_pending;
};
