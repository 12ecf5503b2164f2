#include "ConditionTable.h"
#include <cstdlib>
#include "TableSql.h"

namespace {

// Numbers are stored as their decimal texts, like every value of the tables.
struct TextColumn
{
    const char* name;
    CString ConditionalOrder::*field;
};
struct NumberColumn
{
    const char* name;
    int ConditionalOrder::*field;
};

const TextColumn kTexts[] = {
    {"id", &ConditionalOrder::id},                 {"code", &ConditionalOrder::code},
    {"name", &ConditionalOrder::name},             {"triggerPrice", &ConditionalOrder::triggerPrice},
    {"fireAt", &ConditionalOrder::fireAt},         {"priceType", &ConditionalOrder::priceType},
    {"price", &ConditionalOrder::price},           {"quantity", &ConditionalOrder::quantity},
    {"priceStep", &ConditionalOrder::priceStep},   {"validUntil", &ConditionalOrder::validUntil},
    {"createdAt", &ConditionalOrder::createdAt},   {"firedAt", &ConditionalOrder::firedAt},
    {"sentPrice", &ConditionalOrder::sentPrice},   {"clientRef", &ConditionalOrder::clientRef},
    {"note", &ConditionalOrder::note},
};
const NumberColumn kNumbers[] = {
    {"trigger", &ConditionalOrder::trigger},       {"source", &ConditionalOrder::source},
    {"count", &ConditionalOrder::count},           {"comparison", &ConditionalOrder::comparison},
    {"direction", &ConditionalOrder::direction},   {"openClose", &ConditionalOrder::openClose},
    {"state", &ConditionalOrder::state},           {"firedBy", &ConditionalOrder::firedBy},
};

CString ColumnList()
{
    CString list;
    for (const TextColumn& column : kTexts)
        list += CString(list.IsEmpty() ? "" : ", ") + column.name;
    for (const NumberColumn& column : kNumbers)
        list += CString(", ") + column.name;
    return list;
}

std::vector<CString> ValuesOf(const ConditionalOrder& order)
{
    std::vector<CString> values;
    for (const TextColumn& column : kTexts)
        values.push_back(order.*column.field);
    for (const NumberColumn& column : kNumbers)
    {
        CString number;
        number.Format("%d", order.*column.field);
        values.push_back(number);
    }
    return values;
}

const size_t kColumnCount = sizeof(kTexts) / sizeof(kTexts[0]) + sizeof(kNumbers) / sizeof(kNumbers[0]);

}  // namespace

CConditionTable::CConditionTable(const CString& databaseFolder, const DatabaseKey& key)
    : CDBBase(databaseFolder + "DC", key)
{
    m_table = "ConditionOrder";
    CreateTable();
}

bool CConditionTable::CreateTable()
{
    m_sql = "create table if not exists " + m_table + "(";
    for (const TextColumn& column : kTexts)
        m_sql += CString(column.name) + (CString(column.name) == "id" ? " varchar(64) primary key, " : " text, ");
    for (size_t i = 0; i < sizeof(kNumbers) / sizeof(kNumbers[0]); ++i)
        m_sql += CString(kNumbers[i].name) + " text" + (i + 1 < sizeof(kNumbers) / sizeof(kNumbers[0]) ? ", " : ")");
    return ExecSql(m_sql, nullptr, nullptr);
}

int CConditionTable::ReadRow(void* list, int columns, char** values, char** names)
{
    return GuardedRow([&] {
        ConditionalOrder order;
        ReadRowColumns(columns, values, names, [&](const char* name, const CString& value) {
            for (const TextColumn& column : kTexts)
                if (CString(name) == column.name)
                    order.*column.field = value;
            for (const NumberColumn& column : kNumbers)
                if (CString(name) == column.name)
                    order.*column.field = atoi(value);
        });
        static_cast<std::vector<ConditionalOrder>*>(list)->push_back(order);
    });
}

bool CConditionTable::LoadAll(std::vector<ConditionalOrder>& orders)
{
    m_sql = "select " + ColumnList() + " from " + m_table + " order by createdAt asc, id asc";
    return ExecSql(m_sql, &CConditionTable::ReadRow, &orders);
}

bool CConditionTable::Find(const CString& id, std::vector<ConditionalOrder>& found)
{
    m_sql = "select " + ColumnList() + " from " + m_table + " where id = ?";
    return ExecBound(m_sql, {id}, &CConditionTable::ReadRow, &found);
}

bool CConditionTable::Save(const ConditionalOrder& order)
{
    m_sql = "insert or replace into " + m_table + "(" + ColumnList() + ") values(" + Placeholders(kColumnCount) + ")";
    return ExecBound(m_sql, ValuesOf(order), nullptr, nullptr);
}

bool CConditionTable::Remove(const CString& id)
{
    m_sql = "delete from " + m_table + " where id = ?";
    return ExecBound(m_sql, {id}, nullptr, nullptr);
}

IConditionStore::Claim CConditionTable::ClaimFired(const ConditionalOrder& fired, int expectedState,
                                                    ConditionalOrder& stored)
{
    Claim claim = UNAVAILABLE;
    // One write transaction: a second terminal's claim of the same order waits for this one
    // and then finds it fired.
    const bool committed = RunInTransaction([&] {
        std::vector<ConditionalOrder> found;
        if (!Find(fired.id, found))
            return false;
        if (found.empty() || found[0].state != expectedState)
        {
            stored = found.empty() ? ConditionalOrder() : found[0];
            claim = TAKEN;
            return false;
        }
        if (!Save(fired))
            return false;
        claim = CLAIMED;
        return true;
    });
    // A claim whose commit failed is no claim.
    if (claim == CLAIMED && !committed)
        claim = UNAVAILABLE;
    return claim;
}
