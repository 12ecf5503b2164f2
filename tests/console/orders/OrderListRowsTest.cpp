// The rows of the console's order list and the item changes each event makes: applied one by
// one to a copy of the list, the changes always give the rows as they are, newest first, so
// the window can write only the items they name.
#include "OrderListRows.h"

#include "OrderWords.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

OrderRow Order(int number, int minute, const char* state = "已提交")
{
    OrderRow row;
    row.clientName = "80002";
    row.oid.Format("%d", number);
    row.cid.Format("c%d", number);
    row.ot.Format("2026-12-10 10:%02d:00", minute);
    row.st = state;
    return row;
}

OrderRow Report(int number, int minute)
{
    OrderRow row = Order(number, minute, "补单失败");
    row.cid.Format("report%d", number);
    return row;
}

// What the window's list holds: one text per item, kept only through the changes.
class ShownList
{
public:
    void Apply(const COrderListRows& rows, const std::vector<COrderListRows::Change>& changes)
    {
        for (const COrderListRows::Change& change : changes) {
            switch (change.kind) {
            case COrderListRows::Change::INSERTED:
                items.insert(items.begin() + change.index, Name(rows.At((size_t)change.index)));
                break;
            case COrderListRows::Change::UPDATED:
                items[(size_t)change.index] = Name(rows.At((size_t)change.index));
                break;
            case COrderListRows::Change::REMOVED:
                items.erase(items.begin() + change.index);
                break;
            }
        }
    }
    static std::string Name(const OrderRow& row)
    {
        return std::string(row.cid) + "@" + std::string(row.ot) + "/" + std::string(row.st);
    }
    std::vector<std::string> items;
};

std::vector<std::string> Names(const COrderListRows& rows)
{
    std::vector<std::string> names;
    for (size_t i = 0; i < rows.Count(); ++i)
        names.push_back(ShownList::Name(rows.At(i)));
    return names;
}

TEST(OrderListRowsTest, EachChangeNamesTheItemsItTouches)
{
    COrderListRows rows;
    ShownList shown;
    shown.Apply(rows, rows.ShowOrder(Order(1, 10)));
    shown.Apply(rows, rows.ShowOrder(Order(2, 20)));
    shown.Apply(rows, rows.AddReport(Report(3, 20)));
    EXPECT_EQ((std::vector<std::string>{"report3@2026-12-10 10:20:00/补单失败", "c2@2026-12-10 10:20:00/已提交",
                                        "c1@2026-12-10 10:10:00/已提交"}),
              shown.items);

    // A new state of a listed order is one item written again; nothing else moves.
    const std::vector<COrderListRows::Change> filled = rows.ShowOrder(Order(1, 10, "已成交"));
    ASSERT_EQ(1u, filled.size());
    EXPECT_EQ(COrderListRows::Change::UPDATED, filled[0].kind);
    EXPECT_EQ(2, filled[0].index);
    shown.Apply(rows, filled);
    // A new time moves the row; a row no longer kept goes.
    shown.Apply(rows, rows.ShowOrder(Order(1, 30, "已成交")));
    shown.Apply(rows, rows.RemoveOrder(Order(2, 20)));
    EXPECT_TRUE(rows.RemoveOrder(Order(9, 20)).empty());
    EXPECT_EQ((std::vector<std::string>{"c1@2026-12-10 10:30:00/已成交", "report3@2026-12-10 10:20:00/补单失败"}),
              shown.items);
    EXPECT_EQ(Names(rows), shown.items);
}

// Many events in any order: the list shown through the changes is the rows, newest first; the
// follow reports stay at the latest kMaxReports, while order rows are never dropped here (the
// console's order book decides which go).
TEST(OrderListRowsTest, AnySequenceOfEventsKeepsTheShownListInOrder)
{
    std::mt19937 random(20240614);
    COrderListRows rows;
    ShownList shown;
    int reports = 0;
    for (int step = 0; step < 3000; ++step) {
        const int what = (int)(random() % 10);
        const int number = (int)(random() % 150);
        const int minute = (int)(random() % 60);
        if (what < 6)
            shown.Apply(rows, rows.ShowOrder(Order(number, minute, what < 3 ? "已提交" : "已成交")));
        else if (what < 8)
            shown.Apply(rows, rows.RemoveOrder(Order(number, minute)));
        else
            shown.Apply(rows, rows.AddReport(Report(1000 + reports++, minute)));
        ASSERT_EQ(Names(rows), shown.items) << "step " << step;
    }
    EXPECT_EQ(COrderListRows::kMaxReports, rows.ReportCount());
    size_t listedReports = 0;
    for (size_t i = 0; i < rows.Count(); ++i) {
        listedReports += rows.At(i).st == "补单失败" ? 1 : 0;
        if (i > 0)
            EXPECT_FALSE(CompareOrderTimeDesc(rows.At(i), rows.At(i - 1))) << i;
    }
    EXPECT_EQ(COrderListRows::kMaxReports, listedReports);
}

}  // namespace
