// Table "ConditionOrder" in file "DC" of the user's database folder: the user's conditional
// orders, one row each, encrypted with the user's key as the console's tables are.
#pragma once
#include <vector>
#include "ConditionStore.h"
#include "DBBase.h"

class CConditionTable : public CDBBase, public IConditionStore
{
public:
    // databaseFolder ends with "\".
    CConditionTable(const CString& databaseFolder, const DatabaseKey& key);

    bool CreateTable() override;
    bool LoadAll(std::vector<ConditionalOrder>& orders) override;
    bool Save(const ConditionalOrder& order) override;
    bool Remove(const CString& id) override;
    Claim ClaimFired(const ConditionalOrder& fired, int expectedState, ConditionalOrder& stored) override;

private:
    static int ReadRow(void* list, int columns, char** values, char** names);
    bool Find(const CString& id, std::vector<ConditionalOrder>& found);

    CString m_sql;
};
