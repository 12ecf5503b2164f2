// The proxy-order table while another program holds its file: finished follow orders wait in
// memory in the order they ended, the main window's thread waits only a moment for each try,
// and once the file is free every order is stored once with its last state. What even the
// end's save cannot store is handed back to be told.
#include "FollowOrderStore.h"

#include "TableLock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

OrderEntry FollowOrder(const char* orderNo, const char* status, const char* traded)
{
    OrderEntry entry;
    entry[OrderEntry::DATE_TIME] = "20240614 10:30:00";
    entry[OrderEntry::CONTRACT] = "CL";
    entry[OrderEntry::ORDER_COUNT] = "2";
    entry[OrderEntry::TRADED_COUNT] = traded;
    entry[OrderEntry::STATUS] = status;
    entry[OrderEntry::ORDER_NO] = orderNo;
    entry[OrderEntry::CLIENT_REF] = CString("f") + orderNo;
    entry.isFollowOrder = true;
    return entry;
}

class PendingFollowOrdersTest : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        char temp[MAX_PATH] = {0};
        ::GetTempPathA(MAX_PATH, temp);
        m_folder.Format("%s补单待存-%lu\\", temp, ::GetCurrentProcessId());
        ::CreateDirectoryA(m_folder, NULL);
        ::DeleteFileA(m_folder + "DP");
    }
    void TearDown() override
    {
        ::DeleteFileA(m_folder + "DP");
        ::RemoveDirectoryA(m_folder);
    }

    // The table's rows by order number.
    std::vector<ProxyOrderRecord> StoredRows(CFollowOrderStore& store)
    {
        std::vector<ProxyOrderRecord> rows;
        EXPECT_TRUE(store.Table().QueryByTime(rows, "20240614 00:00:00", "20240614 23:59:59"));
        std::sort(rows.begin(), rows.end(),
                  [](const ProxyOrderRecord& a, const ProxyOrderRecord& b) { return a.OrderNo < b.OrderNo; });
        return rows;
    }

    static std::vector<std::string> OrderNumbers(const std::vector<ProxyOrderRecord>& records)
    {
        std::vector<std::string> numbers;
        for (const ProxyOrderRecord& record : records)
            numbers.push_back((const char*)record.OrderNo);
        return numbers;
    }

    CString m_folder;
};

// Whether the other program lets others read the file or not: three orders end while it is
// held, none is lost, the thread never waits out the table's old seconds-long busy time, and
// the next try after the file is free stores each order once, with its last state.
TEST_P(PendingFollowOrdersTest, OrdersThatEndWhileTheFileIsHeldWaitInOrderAndAreStoredOnceWhenFree)
{
    CFollowOrderStore store(m_folder, "key");
    {
        CTableLock lock(m_folder + "DP", "key", GetParam());
        const DWORD start = ::GetTickCount();
        EXPECT_FALSE(store.Store(FollowOrder("601", "已提交", "0")));
        EXPECT_FALSE(store.Store(FollowOrder("602", "已成交", "2")));
        EXPECT_FALSE(store.Store(FollowOrder("601", "已成交", "2")));
        EXPECT_FALSE(store.StoreWaiting());
        // Four tries, each a moment; one wait of the table's default busy time is 5 s.
        EXPECT_LT(::GetTickCount() - start, 5000u) << "the thread waited on the held file";
        ASSERT_EQ((std::vector<std::string>{"601", "602"}), OrderNumbers(store.Waiting()));
        EXPECT_EQ(CString("已成交"), store.Waiting()[0].Status) << "the later state of 601 replaces the earlier";
    }
    EXPECT_TRUE(store.StoreWaiting());
    EXPECT_TRUE(store.Waiting().empty());
    const std::vector<ProxyOrderRecord> rows = StoredRows(store);
    ASSERT_EQ((std::vector<std::string>{"601", "602"}), OrderNumbers(rows));
    EXPECT_EQ(CString("已成交"), rows[0].Status);
    EXPECT_EQ(CString("2"), rows[0].TradedCount);

    // Stored again after the file was free: still one row per order.
    EXPECT_TRUE(store.Store(FollowOrder("602", "已成交", "2")));
    EXPECT_EQ(2u, StoredRows(store).size());
}

INSTANTIATE_TEST_SUITE_P(LockKinds, PendingFollowOrdersTest, ::testing::Values("exclusive", "immediate"));

// The end's save with the file still held: what waits and the list's follow orders come back
// to be told, the administrator's notice names each; once the file is free the next end's save
// stores them all, a waiting one with the list's newer state.
TEST_F(PendingFollowOrdersTest, TheEndsSaveHandsBackWhatItCouldNotStore)
{
    CFollowOrderStore store(m_folder, "key");
    OrderEntry own = FollowOrder("700", "已成交", "2");
    own.isFollowOrder = false;
    const std::vector<OrderEntry> listed = {FollowOrder("701", "已成交", "2"), own, FollowOrder("702", "已提交", "0")};
    {
        CTableLock lock(m_folder + "DP", "key", "exclusive");
        EXPECT_FALSE(store.Store(FollowOrder("702", "已提交", "1")));
        EXPECT_FALSE(store.StoreAll(listed));
        EXPECT_EQ((std::vector<std::string>{"702", "701"}), OrderNumbers(store.Waiting()));
        const std::string notice = (const char*)CFollowOrderStore::NotStoredNotice(store.Waiting());
        EXPECT_EQ(0u, notice.find("2笔补单未能保存")) << notice;
        for (const char* line : {"委托号=702 合约=CL 状态=已提交 成交=0", "委托号=701 合约=CL 状态=已成交 成交=2"})
            EXPECT_NE(std::string::npos, notice.find(line)) << notice;
    }
    EXPECT_TRUE(store.StoreAll(listed));
    const std::vector<ProxyOrderRecord> rows = StoredRows(store);
    ASSERT_EQ((std::vector<std::string>{"701", "702"}), OrderNumbers(rows));
    EXPECT_EQ(CString("0"), rows[1].TradedCount);
}

}  // namespace
