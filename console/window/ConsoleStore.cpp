#include "ConsoleStore.h"

#include <algorithm>

#include "OrderWords.h"
#include "TableSql.h"

CConsoleStore::CConsoleStore(const CString& folder, const DatabaseKey& key)
    : m_users(new CDBUser(folder + "DU", key, kBusyMomentMs)),
      m_strategies(new CDBStrategy(folder + "DS", key, kBusyMomentMs)),
      m_orders(new CDBOrder(folder + "DO", key, kBusyMomentMs))
{
    // Each table object made its table, or found it there, unless the file was held.
    for (CDBBase* table : Tables()) {
        if (table->LastFailedBusy())
            m_uncreated.push_back(table);
    }
}

bool CConsoleStore::OrderTableBusy() const
{
    return m_orders->LastFailedBusy()
           || std::find(m_uncreated.begin(), m_uncreated.end(), m_orders.get()) != m_uncreated.end();
}

std::vector<CDBBase*> CConsoleStore::Tables() const
{
    return {m_users.get(), m_strategies.get(), m_orders.get()};
}

bool CConsoleStore::CreateMissingTables()
{
    std::vector<CDBBase*> stillHeld;
    for (CDBBase* table : m_uncreated) {
        if (!table->CreateTable() && table->LastFailedBusy())
            stillHeld.push_back(table);
    }
    m_uncreated.swap(stillHeld);
    return m_uncreated.empty();
}

void CConsoleStore::SetBusyTimeout(int ms)
{
    for (CDBBase* table : Tables())
        table->SetBusyTimeout(ms);
}

CConsoleStore::LoadResult CConsoleStore::Load(std::vector<UserStrategy>& assignments,
                                              std::vector<StrategyInfo>& strategies)
{
    LoadResult result;
    assignments.clear();
    strategies.clear();
    result.held = !CreateMissingTables();
    result.strategiesRead = m_strategies->LoadAll(strategies, "", true, -1, 0);
    if (!result.strategiesRead) {
        result.held = result.held || m_strategies->LastFailedBusy();
        strategies.clear();
    }
    result.assignmentsRead = m_users->LoadAll(assignments, "", true, -1, 0);
    if (!result.assignmentsRead) {
        result.held = result.held || m_users->LastFailedBusy();
        assignments.clear();
    }
    result.held = result.held && !result.AllRead();
    m_listsReadable = result.AllRead();
    return result;
}

bool CConsoleStore::SaveAssignments(const std::vector<UserStrategy>& assignments)
{
    return m_listsReadable && m_users->ReplaceAll(assignments);
}

bool CConsoleStore::SaveStrategies(const std::vector<StrategyInfo>& strategies)
{
    return m_listsReadable && m_strategies->ReplaceAll(strategies);
}

bool CConsoleStore::StoreOrder(const OrderRow& row)
{
    return m_orders->UpsertOrder(row);
}

size_t CConsoleStore::StoreOrders(const std::vector<OrderRow>& rows)
{
    size_t notStored = 0;
    for (const OrderRow& row : rows) {
        if (!m_orders->Insert(row) && !IsRefusedRow(m_orders->GetLastResult()))
            ++notStored;
    }
    return notStored;
}

StoredFill CConsoleStore::FindFill(const OrderRow& row)
{
    OrderRow stored;
    switch (m_orders->FindOrder(row, stored)) {
    case CDBOrder::ORDER_FOUND:
        return IsFillOrderState(stored.st) ? FILL_STORED : FILL_NOT_STORED;
    case CDBOrder::NO_SUCH_ORDER:
        return FILL_NOT_STORED;
    case CDBOrder::TABLE_UNREADABLE:
        break;
    }
    return FILL_STORE_UNREADABLE;
}

std::vector<CString> CConsoleStore::SetAsideFiles() const
{
    std::vector<CString> files;
    for (const CDBBase* table : Tables()) {
        if (table->StartedEmptyAfterSetAside())
            files.push_back(table->GetSetAsidePath());
    }
    return files;
}
