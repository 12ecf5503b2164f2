// The console's three tables in the user's database folder ("DU" assignments, "DS"
// strategies, "DO" orders). Assignments and strategies are written whenever they change, each
// list in one transaction, so that a crash or a killed program keeps the last change and never
// half of it.
//
// Every table is used on the user's thread, which never waits on a file another program holds
// longer than kBusyMomentMs: what could not be written then is kept by the caller and written
// later.
//
// When either list cannot be read, neither list is written until both are read: the console
// then works with lists that are not what the files hold, and writing them would replace what
// is stored (every account's strategy, every strategy). A list that could not be read only
// because another program holds its table is read again later (Load once more); one that
// cannot be read otherwise stays unwritten while this store lives.
#pragma once
#include <afx.h>
#include <memory>
#include <vector>
#include "DBOrder.h"
#include "DBStrategy.h"
#include "DBUser.h"
#include "StoredFill.h"

class CConsoleStore
{
public:
    static const int kBusyMomentMs = 200;
    // When the console ends, nothing can be kept for later: it waits longer.
    static const int kClosingBusyMs = 5000;
    void SetBusyTimeout(int ms);

    // folder ends with "\"; key is the user's database key.
    CConsoleStore(const CString& folder, const DatabaseKey& key);

    struct LoadResult
    {
        bool assignmentsRead = false;
        bool strategiesRead = false;
        // A list was not read only because another program holds its table: worth a new try.
        bool held = false;
        bool AllRead() const { return assignmentsRead && strategiesRead; }
    };
    // Reads both lists (making a table that is not there yet first); a list that cannot be
    // read comes back empty.
    LoadResult Load(std::vector<UserStrategy>& assignments, std::vector<StrategyInfo>& strategies);
    // False after a load that could not read both lists.
    bool CanWriteLists() const { return m_listsReadable; }
    // Makes the tables that a file another program held kept from being made when it was
    // opened; false while one is still held.
    bool CreateMissingTables();
    bool HasMissingTables() const { return !m_uncreated.empty(); }

    // False, writing nothing, while CanWriteLists is false.
    bool SaveAssignments(const std::vector<UserStrategy>& assignments);
    bool SaveStrategies(const std::vector<StrategyInfo>& strategies);
    // A row whose state became final: updated in place or added.
    bool StoreOrder(const OrderRow& row);
    // Every row still listed (stored keys are kept as stored); returns how many rows the table
    // did not take for any other reason (held, unwritable).
    size_t StoreOrders(const std::vector<OrderRow>& rows);
    // Whether the fill of the row (same account, submission and order number) is stored as
    // filled, that is, was handled when it came, by this run or an earlier one; or whether
    // the order table cannot tell.
    StoredFill FindFill(const OrderRow& row);
    // False when the order table did not open: no fill can be recorded, so none is followed.
    bool CanRecordOrders() const { return m_orders->IsOpen(); }
    // The last order-table statement failed only because another program holds the file (or
    // held it when its table was to be made).
    bool OrderTableBusy() const;

    // The files that no key of the user opened: set aside, the tables started empty.
    std::vector<CString> SetAsideFiles() const;

    CDBOrder& Orders() { return *m_orders; }

private:
    std::vector<CDBBase*> Tables() const;

    std::unique_ptr<CDBUser> m_users;
    std::unique_ptr<CDBStrategy> m_strategies;
    std::unique_ptr<CDBOrder> m_orders;
    bool m_listsReadable = true;
    std::vector<CDBBase*> m_uncreated;  // tables still to be made
};
