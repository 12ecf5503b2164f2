// A lock on a console table file held as another program holds it: "immediate" lets others
// read but not write, "exclusive" lets them do neither, until the lock goes.
#pragma once
#include <afx.h>
#include <sqlcipher/sqlite3.h>

#include <gtest/gtest.h>

#include "DBBase.h"

class CTableLock
{
public:
    CTableLock(const CString& path, const CString& key, const char* kind)
    {
        EXPECT_EQ(SQLITE_OK, sqlite3_open(CDBBase::AnsiToUtf8(path).c_str(), &m_db));
        EXPECT_EQ(SQLITE_OK, sqlite3_key(m_db, (const char*)key, key.GetLength()));
        EXPECT_EQ(SQLITE_OK, sqlite3_exec(m_db, CString("begin ") + kind, nullptr, nullptr, nullptr));
    }
    ~CTableLock()
    {
        sqlite3_exec(m_db, "rollback", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
    }
    CTableLock(const CTableLock&) = delete;
    CTableLock& operator=(const CTableLock&) = delete;

private:
    sqlite3* m_db = nullptr;
};
