#include "FollowOrderStore.h"

#include "ConsoleStore.h"

namespace {

// The notice names this many orders at most; the rest are counted.
const size_t kNamedOrders = 20;

}  // namespace

CFollowOrderStore::CFollowOrderStore(const CString& databaseFolder, const DatabaseKey& key)
    : m_table(databaseFolder + "DP", key), m_pending(m_table)
{
    m_table.SetBusyTimeout(CConsoleStore::kBusyMomentMs);
}

ProxyOrderRecord CFollowOrderStore::RecordOf(const OrderEntry& entry)
{
    ProxyOrderRecord record;
    CString* const columns[] = {&record.DateTime, &record.ContractName, &record.Contract, &record.OrderType,
                                &record.Bid,      &record.OrderPrice,   &record.OrderCount, &record.TradedCount,
                                &record.Status,   &record.mg,           &record.AvePrice, &record.OrderNo,
                                &record.ps,       &record.cid,          &record.strExtra1, &record.strExtra2,
                                &record.strExtra3};
    static_assert(sizeof(columns) / sizeof(columns[0]) == OrderEntry::TEXT_COUNT, "one text per column");
    for (int i = 0; i < OrderEntry::TEXT_COUNT; ++i)
        *columns[i] = entry[i];
    record.bSaveMark = entry.isFollowOrder ? 1 : 0;
    return record;
}

CString CFollowOrderStore::NotStoredNotice(const std::vector<ProxyOrderRecord>& records)
{
    CString text;
    text.Format("%u笔补单未能保存到本地数据表（文件被其他程序占用或无法写入），请记下：",
                (unsigned)records.size());
    for (size_t i = 0; i < records.size() && i < kNamedOrders; ++i) {
        const ProxyOrderRecord& record = records[i];
        text += "\n委托号=" + record.OrderNo + " 合约=" + record.Contract + " 状态=" + record.Status + " 成交="
                + record.TradedCount + " 时间=" + record.DateTime;
    }
    if (records.size() > kNamedOrders) {
        CString more;
        more.Format("\n另有%u笔", (unsigned)(records.size() - kNamedOrders));
        text += more;
    }
    return text;
}

bool CFollowOrderStore::Store(const OrderEntry& entry)
{
    if (entry.isFollowOrder)
        m_pending.Add(RecordOf(entry));
    return !m_pending.HasWaiting() || m_pending.StoreWaiting();
}

bool CFollowOrderStore::StoreAll(const std::vector<OrderEntry>& entries)
{
    for (const OrderEntry& entry : entries) {
        if (entry.isFollowOrder)
            m_pending.Add(RecordOf(entry));
    }
    // Nothing can wait for later now: worth a longer wait for another program's lock.
    m_table.SetBusyTimeout(CConsoleStore::kClosingBusyMs);
    const bool stored = m_pending.StoreWaiting();
    m_table.SetBusyTimeout(CConsoleStore::kBusyMomentMs);
    return stored;
}
