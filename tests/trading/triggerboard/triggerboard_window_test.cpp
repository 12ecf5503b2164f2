#include <Triggerboard.h>

#include <FileDialogScript.h>
#include <ListWindowProbe.h>
#include <TradingTestHost.h>

#include <testsupport/Pump.h>
#include <testsupport/TestApp.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <memory>

namespace {

tolvan::test::TestApp theApp("TriggerboardTest");

const int kTabs = 9003, kWaitingList = 9009, kTriggeredList = 9012;

std::string HeaderText(HWND list, int column)
{
    char text[64] = "";
    HDITEMA item = {};
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof(text);
    ::SendMessage((HWND)::SendMessage(list, LVM_GETHEADER, 0, 0), HDM_GETITEMA, column, (LPARAM)&item);
    return text;
}

class ConditionalOrders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host = std::make_unique<TradingHost>(CRect(0, 0, 960, 320));
        window = Dll_ShowTriggerboardDlg(host->CreateContainer());
        ASSERT_TRUE(::IsWindow(window));
        ::MoveWindow(window, 0, 0, 960, 320, TRUE);
        tolvan::test::PumpPending();
        waiting = FindDescendant(window, kWaitingList);
        triggered = FindDescendant(window, kTriggeredList);
        ASSERT_TRUE(::IsWindow(waiting) && ::IsWindow(triggered));
    }
    void TearDown() override { host.reset(); }

    void ClickTab(int tab)
    {
        HWND tabs = ::GetDlgItem(window, kTabs);
        RECT rect;
        ::SendMessage(tabs, TCM_GETITEMRECT, tab, (LPARAM)&rect);
        POINT point = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        ::ClientToScreen(tabs, &point);
        ClickAt(point);
    }

    std::unique_ptr<TradingHost> host;
    HWND window = NULL, waiting = NULL, triggered = NULL;
};

TEST_F(ConditionalOrders, TheTabsSwitchBetweenTheWaitingAndTheTriggeredList)
{
    EXPECT_TRUE(::IsWindowVisible(waiting));
    EXPECT_FALSE(::IsWindowVisible(triggered));
    EXPECT_EQ(ColumnCount(waiting), 9);
    EXPECT_EQ(HeaderText(waiting, 4), "止损/浮动/止盈");
    CaptureAndSave(window, "trading_conditional_waiting.png");

    ClickTab(1);
    ASSERT_TRUE(tolvan::test::PumpUntil([&] { return ::IsWindowVisible(triggered) != FALSE; }));
    EXPECT_FALSE(::IsWindowVisible(waiting));
    EXPECT_EQ(ColumnCount(triggered), 9);
    EXPECT_EQ(HeaderText(triggered, 0), "触发时间");
    EXPECT_EQ(HeaderText(triggered, 7), "触发方式");
    CaptureAndSave(window, "trading_conditional_triggered.png");

    ClickTab(0);
    ASSERT_TRUE(tolvan::test::PumpUntil([&] { return ::IsWindowVisible(waiting) != FALSE; }));
    EXPECT_FALSE(::IsWindowVisible(triggered));
}

// The trade panel fills both lists; every button but "导出" sends its caption and the selected
// row of "条件单" up to the trade panel; "导出" writes the list through the save dialog; a
// rebuild of "条件单" leaves no row selected, lest a command hit another order.
TEST_F(ConditionalOrders, ListsAreFilledAndButtonsSendTheirCommandWithTheSelectedRow)
{
    // The container hands the trade panel's list commands to this window.
    auto send = [&](HWND, UINT message, int op, int row, const char* text) {
        ListCommand command;
        command.op = op;
        command.row = row;
        command.text = text;
        ::SendMessage(window, message, (WPARAM)&command, 0);
    };
    for (int row = 0; row < 2; ++row)
        send(waiting, WM_TRIGGERS_LIST, 0, row, "");
    send(waiting, WM_TRIGGERS_LIST, 5, 0, "等待|最新价连续2笔>=79.00|对手价\n暂停|预埋，手动发出|市价");
    send(triggered, WM_TRIGGERED_LIST, 0, 0, "");
    send(triggered, WM_TRIGGERED_LIST, 4, 0, "2024-06-14 10:31:00|时间到达2024-06-14 10:31:00");
    ASSERT_EQ(2, RowCount(waiting));
    ASSERT_EQ(1, RowCount(triggered));
    EXPECT_EQ("暂停", CellText(waiting, 1, 0));

    std::vector<CString> rows;
    host->onMessage = [&](HostMessage& m) {
        if (m.message == WM_TRIGGERS_COMMAND)
            rows.push_back(TriggersCommandMessage::Read(m.wParam, m.lParam)->command + "@"
                           + TriggersCommandMessage::Read(m.wParam, m.lParam)->rows);
    };
    ListView_SetItemState(waiting, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    for (int id = 9004; id <= 9007; ++id)
        ::SendMessage(FindDescendant(window, id), BM_CLICK, 0, 0);
    send(waiting, WM_TRIGGERS_LIST, 3, 0, "");
    send(waiting, WM_TRIGGERS_LIST, 0, 0, "");
    ::SendMessage(FindDescendant(window, 9006), BM_CLICK, 0, 0);
    ::SendMessage(FindDescendant(window, 9010), BM_CLICK, 0, 0);
    const std::vector<CString> expected = {"暂停@1", "修改@1", "删除@1", "立即下单@1", "删除@-1", "全部删除@-1"};
    EXPECT_EQ(expected, rows);
    EXPECT_EQ(host->Count(WM_TRIGGERS_COMMAND), expected.size());

    FileDialogScript dialogs;
    ::SendMessage(FindDescendant(window, 9008), BM_CLICK, 0, 0);
    ::SendMessage(FindDescendant(window, 9011), BM_CLICK, 0, 0);
    ASSERT_EQ(2u, dialogs.Dialogs().size());
    EXPECT_EQ(0u, dialogs.Dialogs()[0].fileName.find("ConditionFile_"));
    EXPECT_EQ(0u, dialogs.Dialogs()[1].fileName.find("TriggeredFile_"));
    EXPECT_EQ(host->Count(WM_TRIGGERS_COMMAND), expected.size()) << "导出 sent a command";
}

}  // namespace
