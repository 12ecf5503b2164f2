// Tolvan.exe against the simulator, the administrator's console worked with real input only:
// every button, check box, the combo, the lists, the close box, Esc and the window's frame of
// the console, every control of the history-order window, and every cell, row and button of
// the strategy editor, each with the effect a user sees. Enter pressed while an editor cell
// or the name is still being edited saves only what the check let through. The actions run
// as tables, one step after the other, at the morning session (the clock changes nothing in
// these windows). Pictures console-input-*.png in <build>\test-artifacts.
#include "ConsoleDialogsResource.h"
#include "AccountRows.h"
#include "ConsoleInput.h"
#include "ConsoleTerminalTest.h"
#include "ConsoleWindowResource.h"
#include "DBStrategy.h"
#include "RemoteWindows.h"
#include "TerminalProbe.h"
#include "TerminalUnderTest.h"
#include "testsupport/InputLog.h"
#include "testsupport/Pump.h"
#include "testsupport/RealInput.h"
#include "testsupport/Screenshot.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

using console_test::AnswerBox;
using console_test::BoxText;
using console_test::CellPoint;
using console_test::ClickControl;
using console_test::ClickAndWait;
using console_test::Erase;
using login_test::ProbeState;
using login_test::RootFolder;
using remote::CellText;
using remote::RowCount;
using remote::WindowText;
using tolvan::test::BringToForeground;
using tolvan::test::CentreOf;
using tolvan::test::ClickAt;
using tolvan::test::PressKey;
using tolvan::test::PumpUntil;
using tolvan::test::ScreenPointOf;
using tolvan::test::TypeOverEdit;
using tolvan::test::TypeText;

namespace {

const DWORD kStepMs = 30000;
const char kEditorTitle[] = "编辑策略";
const char kHistoryTitle[] = "历史订单查询";
const char kCrude[] = "原油期货";
const char kGold[] = "黄金期货";
const char kForex[] = "外汇现货";

enum LegColumn { kTypeColumn, kMultipleColumn, kDirectionColumn, kPriceTypeColumn, kPointColumn };

// A strategy that follows crude oil at market; forex and gold are off.
StrategyInfo CrudeStrategy(int id, const char* name)
{
    StrategyInfo strategy = Strategy(id, name);
    strategy.vecStrategy = {Leg(kForex, 0), Leg(kCrude, 1), Leg(kGold, 0)};
    return strategy;
}

// The pixels of the green tick mark in the check box at the left of a row's first cell.
size_t CheckInk(HWND list, int row)
{
    RECT box = console_test::CellRect(list, row, 0);
    box.right = box.left + 20;
    const tolvan::test::Screenshot shot = tolvan::test::Screenshot::CaptureClient(list);
    size_t ink = 0;
    for (int y = box.top; y < box.bottom && y < shot.Height(); ++y) {
        for (int x = box.left; x < box.right && x < shot.Width(); ++x) {
            const COLORREF pixel = shot.PixelAt(x, y);
            ink += GetGValue(pixel) > GetRValue(pixel) + 60 && GetGValue(pixel) > GetBValue(pixel) + 60 ? 1 : 0;
        }
    }
    return ink;
}

// One user action, given once, and the effect it must show.
struct Step
{
    const char* what;
    std::function<void()> act;
    std::function<bool()> shows;
};

class ConsoleInputScenarioTest : public ConsoleTerminalTest
{
protected:
    ConsoleInputScenarioTest() : ConsoleTerminalTest("console-input-state.txt") {}

    // "steady" (id 1, followed by 80002) and "bold" (id 2) follow crude oil at market.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ConsoleTerminalTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(StoreTables({CrudeStrategy(1, "steady"), CrudeStrategy(2, "bold")},
                                            {Assignment("80002", "李娜", "1", "steady")}));
    }

    std::vector<StrategyInfo> StoredStrategies()
    {
        std::vector<StrategyInfo> strategies;
        EXPECT_TRUE(CDBStrategy(m_databaseFolder + "DS", Key()).LoadAll(strategies, "nStragegyId", true, -1, 0));
        return strategies;
    }

    // When the strategies' table was last written. Asked of the file system: that takes no lock
    // on the table. The console writes on the user's thread, which waits only a moment for a
    // table another program holds, then keeps the list, says it could not store it and tries
    // again: a test that reads the table while the console writes it would bring that box up.
    FILETIME StrategiesWrittenAt()
    {
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        ::GetFileAttributesExA(m_databaseFolder + "DS", GetFileExInfoStandard, &data);
        return data.ftLastWriteTime;
    }

    // The stored strategies, read once the console has written its table since `before`;
    // false until then and while they do not satisfy `stored`.
    bool StoredOnceWritten(const FILETIME& before, const std::function<bool(const std::vector<StrategyInfo>&)>& stored)
    {
        const FILETIME written = StrategiesWrittenAt();
        return ::CompareFileTime(&written, &before) > 0 && stored(StoredStrategies());
    }

    // The stored strategies as one text, every field of every leg in it: two readings alike
    // store the same.
    std::string StoredText()
    {
        std::string text;
        for (const StrategyInfo& strategy : StoredStrategies()) {
            text += std::to_string(strategy.nStragegyId) + ":" + strategy.strStrategyName.GetString();
            for (const StrategyLeg& leg : strategy.vecStrategy)
                text += std::string("|") + (leg.bEnable ? "+" : "-") + leg.strContractType.GetString() + ","
                        + leg.strMultiple.GetString() + "," + leg.strDirection.GetString() + ","
                        + leg.strPriceType.GetString() + "," + leg.strPoint.GetString() + ","
                        + leg.strSlipPoint.GetString();
            text += "\n";
        }
        return text;
    }

    bool Holds(const std::function<bool(const ProbeState&)>& condition) { return StateHolds(condition)(); }

    // Runs the steps in order; a step whose effect does not show fails the test there, with a
    // picture of the screen.
    void Walk(const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            const size_t mark = tolvan::test::InputLogMark();
            step.act();
            const ::testing::AssertionResult shown = tolvan::test::EffectShows(step.shows, mark, m_main, step.what, kStepMs);
            if (!shown) {
                login_test::KeepPicture(::GetDesktopWindow(), "console-input-failed-step.png");
                FAIL() << shown.message();
            }
        }
    }

    // A click on a place, as a step's action.
    static std::function<void()> ClickOn(const std::function<POINT()>& where)
    {
        return [where] { ClickAt(where()); };
    }
    std::function<void()> ClickOnControl(const std::function<HWND()>& window, int id)
    {
        return [window, id] {
            const HWND control = ::GetDlgItem(window(), id);
            BringToForeground(::GetAncestor(control, GA_ROOT));
            tolvan::test::WaitUntilClickable(control, CentreOf(control));
            ClickAt(CentreOf(control));
        };
    }
    // A click on a list that a window just opened shows: the window settled in front first (a
    // window the system still reports as coming in front can have the one it covers stacked
    // over it for a moment), then the click where the list stands under the pointer.
    static std::function<void()> ClickOnList(const std::function<HWND()>& list, const std::function<POINT()>& where)
    {
        return [list, where] {
            tolvan::test::SettleForeground(::GetAncestor(list(), GA_ROOT));
            tolvan::test::WaitUntilClickable(list(), where());
            ClickAt(where());
        };
    }
    // Keys for the window that is in front, as a step's action.
    static std::function<void()> Keys(const std::function<void()>& press) { return press; }

    std::function<bool()> BoxSays(const std::string& text)
    {
        return [this, text] {
            HWND box = Box();
            return box != NULL && BoxText(box) == text;
        };
    }
    Step AnswerTheBox(const char* what, WORD key)
    {
        return {what, [this, key] { AnswerBox(Box(), key); }, [this] { return Box() == NULL; }};
    }

    std::vector<std::string> Ticked() { return m_probe.State().All("console-ticked"); }

    static int SelectedRow(HWND list) { return (int)::SendMessageA(list, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED); }
};

TEST_F(ConsoleInputScenarioTest, EveryActionOfTheConsoleAndItsHistoryWindow)
{
    ASSERT_NO_FATAL_FAILURE(StartTerminal());
    HWND console = NULL;
    HWND history = NULL;
    const auto item = [&](int id) { return ::GetDlgItem(console, id); };
    const auto clients = [&] { return item(IDC_ADMIN_CLIENT_LIST); };
    const auto orders = [&] { return item(IDC_ADMIN_ORDER_LIST); };
    const auto consoleShown = [&] { return Holds([](const ProbeState& s) { return s["console-visible"] == "1"; }); };
    const auto consoleHidden = [&] { return Holds([](const ProbeState& s) { return s["console-visible"] == "0"; }); };
    const auto clientRow = [&](const char* account) {
        for (int row = 0; row < RowCount(clients()); ++row) {
            if (CellText(clients(), row, 0) == account)
                return row;
        }
        return -1;
    };
    const auto status = [&] { return WindowText(item(IDC_ADMIN_STATUS)); };
    int ordersBefore = 0;
    RECT listBefore = {}, frameBefore = {};

    Walk({
        {"the caption button 补单 opens the console", ClickOn([&] { return console_test::ConsoleCaptionButton(m_main); }),
         [&] { return (console = Find(kConsoleTitle)) != NULL && consoleShown(); }},
        // A box the proxy query server's login left standing is answered first.
        {"更新客户列表 lists the clients of the proxy query server",
         [&] {
             if (HWND box = Box())
                 AnswerBox(box, VK_RETURN);
             ClickOnControl([&] { return console; }, IDC_ADMIN_REFRESH_CLIENTS)();
         },
         [&] { return Holds([](const ProbeState& s) { return s.All("console-client").size() == 4; }); }},
        {"a click on a client's check box ticks it", ClickOn([&] { return CellPoint(clients(), clientRow("80003"), 0); }),
         [&] { return Ticked() == std::vector<std::string>{"80003"}; }},
        {"the header's check box ticks every client", ClickOn([&] { return console_test::HeaderPoint(clients(), 0); }),
         [&] { return Ticked().size() == 4; }},
        {"the header's check box again unticks them", ClickOn([&] { return console_test::HeaderPoint(clients(), 0); }),
         [&] { return Ticked().empty(); }},
        {"应用策略 without a ticked client says so", ClickOnControl([&] { return console; }, IDC_ADMIN_APPLY),
         BoxSays("请选择用户！")},
        AnswerTheBox("Enter closes the box", VK_RETURN),
        {"a click on the strategy combo drops its list", ClickOnControl([&] { return console; }, IDC_ADMIN_STRATEGY_COMBO),
         [&] { return ::SendMessageA(item(IDC_ADMIN_STRATEGY_COMBO), CB_GETDROPPEDSTATE, 0, 0) != 0; }},
        {"a click on the third item of the list picks it",
         ClickOn([&] {
             HWND dropped = m_terminal.FindWhere([](HWND window) {
                 char name[32] = {0};
                 ::GetClassNameA(window, name, sizeof(name));
                 return lstrcmpiA(name, "ComboLBox") == 0;
             });
             const int height = (int)::SendMessageA(dropped, LB_GETITEMHEIGHT, 0, 0);
             return ScreenPointOf(dropped, 20, 2 * height + height / 2);
         }),
         [&] {
             return WindowText(item(IDC_ADMIN_STRATEGY_COMBO)) == "bold"
                    && ::SendMessageA(item(IDC_ADMIN_STRATEGY_COMBO), CB_GETDROPPEDSTATE, 0, 0) == 0;
         }},
        {"a click ticks 80003", ClickOn([&] { return CellPoint(clients(), clientRow("80003"), 0); }),
         [&] { return Ticked() == std::vector<std::string>{"80003"}; }},
        {"应用策略 gives the ticked client the combo's strategy", ClickOnControl([&] { return console; }, IDC_ADMIN_APPLY),
         [&] {
             return Holds([](const ProbeState& s) {
                 const std::vector<std::string> rows = s.All("console-client");
                 return rows.size() == 4 && rows[2] == "80003|王芳|bold";
             });
         }},
        {"开始运行 switches following on", ClickOnControl([&] { return console; }, IDC_ADMIN_START_STOP),
         [&] {
             return status() == "正在运行" && WindowText(item(IDC_ADMIN_START_STOP)) == "停止运行"
                    && !::IsWindowEnabled(item(IDC_ADMIN_APPLY)) && !::IsWindowEnabled(item(IDC_ADMIN_MANAGE))
                    && !::IsWindowEnabled(item(IDC_ADMIN_CLEAR)) && ::IsWindowEnabled(item(IDC_ADMIN_HISTORY));
         }},
    });
    if (HasFatalFailure())
        return;

    // 李娜 buys crude oil: her fill is listed and followed.
    ASSERT_EQ("OK", s_sim->Control("order 80002 CL B 1").substr(0, 2));
    ASSERT_TRUE(m_probe.WaitState([](const ProbeState& s) {
        const std::vector<std::string> rows = s.All("console-order");
        return rows.size() == 1 && rows[0].find("|已成交|") != std::string::npos;
    }));
    ASSERT_TRUE(PumpUntil([&] { return s_sim->Control("orders 90001").find("\"Filled\"") != std::string::npos; },
                          kDeadlineMs));
    ordersBefore = RowCount(orders());
    login_test::KeepPicture(console, "console-input-running.png");

    const CTime day(2024, 6, 14, 0, 0, 0);
    // Neither list has its first row selected yet: the selection that comes shows that the
    // click was taken, so that what it must not do is read after it. Such a step is given
    // once: a click given again would undo what a wrong first one did.
    ASSERT_NE(0, SelectedRow(orders()));
    ASSERT_NE(0, SelectedRow(clients()));
    Walk({
        {"a double click on an order row selects it and opens and changes nothing",
         [&] { tolvan::test::DoubleClickAt(CellPoint(orders(), 0, 3)); },
         [&] { return SelectedRow(orders()) == 0 && RowCount(orders()) == ordersBefore && Box() == NULL; }},
        {"a click on a client's name selects the client and ticks nothing",  // the check box is the account's cell
         [&] { tolvan::test::ClickAt(CellPoint(clients(), 0, 1)); },
         [&] { return SelectedRow(clients()) == 0 && Ticked() == std::vector<std::string>{"80003"} && Box() == NULL; }},
        {"停止运行 switches following off", ClickOnControl([&] { return console; }, IDC_ADMIN_START_STOP),
         [&] {
             return status() == "未运行" && WindowText(item(IDC_ADMIN_START_STOP)) == "开始运行"
                    && ::IsWindowEnabled(item(IDC_ADMIN_APPLY)) && ::IsWindowEnabled(item(IDC_ADMIN_CLEAR));
         }},
        {"清除 empties the order list", ClickOnControl([&] { return console; }, IDC_ADMIN_CLEAR),
         [&] { return RowCount(orders()) == 0; }},
        {"查询历史订单 shows the history-order window", ClickOnControl([&] { return console; }, IDC_ADMIN_HISTORY),
         [&] { return (history = Find(kHistoryTitle)) != NULL && ::IsWindowVisible(history); }},
        {"the start date is typed into its picker",
         [&] { console_test::TypeDate(::GetDlgItem(history, IDC_SEARCH_START_DATE), day); },
         [&] { return console_test::PickerDate(::GetDlgItem(history, IDC_SEARCH_START_DATE)).wDay == 14; }},
        {"the end date is typed into its picker",
         [&] { console_test::TypeDate(::GetDlgItem(history, IDC_SEARCH_END_DATE), day); },
         [&] { return console_test::PickerDate(::GetDlgItem(history, IDC_SEARCH_END_DATE)).wDay == 14; }},
        {"查询 lists the client's fill and the follow order of that day",
         ClickOnControl([&] { return history; }, IDC_SEARCH_QUERY),
         [&] {
             return WindowText(::GetDlgItem(history, IDC_SEARCH_STATUS)) == "查询完成"
                    && Holds([](const ProbeState& s) { return s.All("console-history").size() == 2; });
         }},
    });
    if (HasFatalFailure())
        return;
    // The client's fill and the follow order, whichever clock stamped its time first.
    const std::vector<std::string> listed = m_probe.State().All("console-history");
    for (const char* account : {"|80002|CL|市价|买|", "|90001|CL|市价|买|"}) {
        EXPECT_TRUE(listed[0].find(account) != std::string::npos || listed[1].find(account) != std::string::npos)
            << account;
    }
    login_test::KeepPicture(history, "console-input-history.png");

    Walk({
        {"Esc hides the history window", Keys([&] {
             tolvan::test::SettleForeground(history);
             PressKey(VK_ESCAPE);
         }),
         [&] { return !::IsWindowVisible(history); }},
        {"Esc hides the console", Keys([&] {
             tolvan::test::SettleForeground(console);
             PressKey(VK_ESCAPE);
         }),
         consoleHidden},
        {"the caption button 补单 shows it again", ClickOn([&] { return console_test::ConsoleCaptionButton(m_main); }),
         consoleShown},
        // The console grows by what the pointer moved, and its order list with it (the client
        // list only downwards).
        {"dragging the console's corner grows its order list with it",
         [&] {
             BringToForeground(console);
             ::GetWindowRect(console, &frameBefore);
             ::GetWindowRect(orders(), &listBefore);
             tolvan::test::DragPointer({frameBefore.right - 3, frameBefore.bottom - 3},
                                       {frameBefore.right + 117, frameBefore.bottom + 57});
         },
         [&] {
             RECT frame = {}, list = {};
             ::GetWindowRect(console, &frame);
             ::GetWindowRect(orders(), &list);
             const LONG wider = (frame.right - frame.left) - (frameBefore.right - frameBefore.left);
             const LONG taller = (frame.bottom - frame.top) - (frameBefore.bottom - frameBefore.top);
             return wider == 120 && taller == 60 && list.right - list.left == listBefore.right - listBefore.left + wider
                    && list.bottom - list.top == listBefore.bottom - listBefore.top + taller;
         }},
        {"the close box hides the console",
         ClickOn([&] { return console_test::CloseBoxOf(console); }),
         consoleHidden},
    });
}

TEST_F(ConsoleInputScenarioTest, EveryActionOfTheStrategyEditor)
{
    ASSERT_NO_FATAL_FAILURE(StartTerminal());
    HWND console = OpenConsole();
    ASSERT_NE(HWND(NULL), console);
    HWND editor = NULL;
    const auto item = [&](int id) { return ::GetDlgItem(editor, id); };
    const auto list = [&] { return item(IDC_STRATEGY_LIST); };
    const auto legs = [&] { return item(IDC_LEG_TABLE); };
    const auto legRow = [&](const char* type) {
        for (int row = 0; row < RowCount(legs()); ++row) {
            if (CellText(legs(), row, kTypeColumn) == type)
                return row;
        }
        return -1;
    };
    const auto cell = [&](const char* type, int column) { return CellText(legs(), legRow(type), column); };
    const auto clickCell = [&](const char* type, int column) {
        return ClickOn([&, type, column] { return CellPoint(legs(), legRow(type), column); });
    };
    const auto shown = [&](int id) { return ::IsWindowVisible(item(id)) != FALSE; };
    const auto selected = [&] { return SelectedRow(list()); };
    // The leg row a click selected: what shows that a click which must open nothing was taken.
    const auto legSelected = [&] { return SelectedRow(legs()); };
    const auto name = [&] { return WindowText(item(IDC_STRATEGY_NAME)); };
    const auto editorOpen = [&] { return (editor = Find(kEditorTitle)) != NULL && ::IsWindowVisible(editor); };
    const auto editorGone = [&] { return Find(kEditorTitle) == NULL; };
    // The name's text replaced by `text` as a user does: a click into it, what it holds
    // erased, then typed over.
    const auto typeName = [&](const char* text) {
        return [&, text] { EXPECT_TRUE(TypeOverEdit(item(IDC_STRATEGY_NAME), text)) << "the name field took no focus"; };
    };
    const auto open = [&] {
        return Step{"策略管理 opens the editor on the console's strategies",
                    ClickOnControl([&] { return console; }, IDC_ADMIN_MANAGE),
                    [&] { return editorOpen() && RowCount(list()) >= 1; }};
    };
    const auto pickFirst = Step{"a click on the first strategy shows it",
                                ClickOnList(list, [&] { return CellPoint(list(), 0, 0); }),
                                [&] { return selected() == 0 && name() == CellText(list(), 0, 0); }};

    const FILETIME editedFrom = StrategiesWrittenAt();
    Walk({
        open(),
        pickFirst,
        {"no leg row is selected yet", [] {}, [&] { return legSelected() < 0; }},
        {"a click on a cell of a leg not ticked selects its row and opens no editor", clickCell(kForex, kMultipleColumn),
         [&] { return legSelected() == legRow(kForex) && !shown(IDC_LEG_NUMBER_EDIT) && selected() == 0; }},
        {"a click on 点数 of a market leg selects its row and opens no editor", clickCell(kCrude, kPointColumn),
         [&] { return legSelected() == legRow(kCrude) && !shown(IDC_LEG_NUMBER_EDIT); }},
        {"a click on 倍数 opens the number editor", clickCell(kCrude, kMultipleColumn),
         [&] { return shown(IDC_LEG_NUMBER_EDIT); }},
        {"digits typed and Tab store the multiple", Keys([] {
             Erase(4);
             TypeText("3");
             PressKey(VK_TAB);
         }),
         [&] { return !shown(IDC_LEG_NUMBER_EDIT) && cell(kCrude, kMultipleColumn) == "3"; }},
        {"a click on 方向 opens its combo", clickCell(kCrude, kDirectionColumn),
         [&] { return shown(IDC_DIRECTION_COMBO); }},
        {"Down and Tab store 反向", Keys([] {
             PressKey(VK_DOWN);
             PressKey(VK_TAB);
         }),
         [&] { return !shown(IDC_DIRECTION_COMBO) && cell(kCrude, kDirectionColumn) == "反向"; }},
        {"a click on 价格类型 opens its combo", clickCell(kCrude, kPriceTypeColumn),
         [&] { return shown(IDC_PRICE_TYPE_COMBO); }},
        {"Down and Tab store 限价", Keys([] {
             PressKey(VK_DOWN);
             PressKey(VK_TAB);
         }),
         [&] { return !shown(IDC_PRICE_TYPE_COMBO) && cell(kCrude, kPriceTypeColumn) == "限价"; }},
        {"a click on 点数 of a limit leg opens the number editor", clickCell(kCrude, kPointColumn),
         [&] { return shown(IDC_LEG_NUMBER_EDIT); }},
        {"digits typed and Tab store the points", Keys([] {
             Erase(4);
             TypeText("5");
             PressKey(VK_TAB);
         }),
         [&] { return !shown(IDC_LEG_NUMBER_EDIT) && cell(kCrude, kPointColumn) == "5"; }},
        {"a click on a leg's check box ticks it", clickCell(kGold, kTypeColumn),
         [&] { return CheckInk(legs(), legRow(kGold)) > CheckInk(legs(), legRow(kForex)) + 4; }},
        {"a click on 倍数 of the ticked leg opens the number editor", clickCell(kGold, kMultipleColumn),
         [&] { return shown(IDC_LEG_NUMBER_EDIT); }},
        {"Tab leaves it as it was", Keys([] { PressKey(VK_TAB); }), [&] { return !shown(IDC_LEG_NUMBER_EDIT); }},
        {"a new name typed into the name and Tab rename the strategy", Keys([&] {
             typeName("calm")();
             PressKey(VK_TAB);
         }),
         [&] { return CellText(list(), 0, 0) == "calm"; }},
        {"the edited strategy on screen", [&] { login_test::KeepPicture(editor, "console-input-editor.png"); },
         [] { return true; }},
        {"a click below the strategies shows the form of a new one",
         ClickOn([&] {
             RECT last = remote::RowRect(list(), RowCount(list()) - 1);
             return ScreenPointOf(list(), 60, last.bottom + 30);
         }),
         [&] { return selected() == -1 && name() == "策略1"; }},
        {"删除策略 without a selected strategy says so", ClickOnControl([&] { return editor; }, IDC_DELETE_STRATEGY),
         BoxSays("请选择策略！")},
        AnswerTheBox("Enter closes the box", VK_RETURN),
        {"新增策略 adds the form as a strategy", ClickOnControl([&] { return editor; }, IDC_ADD_STRATEGY),
         [&] { return RowCount(list()) == 3 && CellText(list(), 2, 0) == "策略1"; }},
        {"a click on the new strategy selects it", ClickOn([&] { return CellPoint(list(), 2, 0); }),
         [&] { return selected() == 2; }},
        {"删除策略 deletes the selected strategy", ClickOnControl([&] { return editor; }, IDC_DELETE_STRATEGY),
         [&] { return RowCount(list()) == 2; }},
        {"保存编辑 saves and closes", ClickOnControl([&] { return editor; }, IDOK), editorGone},
    });
    if (HasFatalFailure())
        return;
    // What the administrator edited is what the console stored: it stores the editor's list
    // once the editor has closed.
    std::vector<StrategyInfo> stored;
    EXPECT_TRUE(PumpUntil([&] {
        return StoredOnceWritten(editedFrom, [&](const std::vector<StrategyInfo>& now) {
            stored = now;
            return stored.size() == 2 && stored[0].strStrategyName == "calm";
        });
    }, kStepMs)) << StoredText();
    ASSERT_EQ(2u, stored.size());
    ASSERT_NE(nullptr, LegOf(stored[0], kCrude));
    EXPECT_EQ(CString("3"), LegOf(stored[0], kCrude)->strMultiple);
    EXPECT_EQ(CString("反向"), LegOf(stored[0], kCrude)->strDirection);
    EXPECT_EQ(CString("限价"), LegOf(stored[0], kCrude)->strPriceType);
    EXPECT_EQ(CString("5"), LegOf(stored[0], kCrude)->strPoint);
    ASSERT_NE(nullptr, LegOf(stored[0], kGold));
    EXPECT_EQ(1, LegOf(stored[0], kGold)->bEnable) << "the ticked leg";

    Walk({
        open(),
        {"清空所有策略 removes every strategy", ClickOnControl([&] { return editor; }, IDC_CLEAR_STRATEGIES),
         [&] { return RowCount(list()) == 0; }},
        {"退出编辑 asks, the changes being unsaved", ClickOnControl([&] { return editor; }, IDCANCEL),
         BoxSays("策略未保存，是否退出编辑？")},
        AnswerTheBox("N keeps the editor", 'N'),
        {"the editor stays", [] {}, [&] { return editorOpen(); }},
        {"the close box asks too",
         ClickOn([&] { return console_test::CloseBoxOf(editor); }),
         BoxSays("策略未保存，是否退出编辑？")},
        AnswerTheBox("N keeps the editor again", 'N'),
        {"Esc asks too", Keys([&] {
             tolvan::test::SettleForeground(editor);
             PressKey(VK_ESCAPE);
         }),
         BoxSays("策略未保存，是否退出编辑？")},
        AnswerTheBox("Y leaves without saving", 'Y'),
        {"the editor is gone", [] {}, editorGone},
    });
    if (HasFatalFailure())
        return;
    EXPECT_EQ(2u, StoredStrategies().size()) << "nothing of the cleared list was saved";

    // Enter saves while a cell or the name is still being edited: the check sees what was
    // typed, and a value it refuses is never saved.
    const std::string savedBefore = StoredText();
    const auto enterBox = [&](const char* what, const std::function<void()>& edit, const std::string& message) {
        return Step{what, Keys([&, edit] {
                        edit();
                        PressKey(VK_RETURN);
                    }),
                    BoxSays(message)};
    };
    const FILETIME typedFrom = StrategiesWrittenAt();
    Walk({
        open(),
        pickFirst,
        {"a click on 倍数 opens the number editor", clickCell(kCrude, kMultipleColumn),
         [&] { return shown(IDC_LEG_NUMBER_EDIT); }},
        enterBox("000 and Enter in the cell: the multiple is 0",
                 [] {
                     Erase(4);
                     TypeText("000");
                 },
                 "策略名称：calm\n合约类型：原油期货\n倍数不能为零！"),
        AnswerTheBox("Enter closes the box; the editor stays", VK_RETURN),
        enterBox("a blank name and Enter", typeName(""), "策略名称不能为空！"),
        AnswerTheBox("Enter closes the box", VK_RETURN),
        enterBox("the other strategy's name and Enter", typeName("bold"), "策略名称：bold \n出现同名，请修改！"),
        AnswerTheBox("Enter closes the box", VK_RETURN),
        enterBox("a name with a separator and Enter", typeName("a#b"),
                 "您输入的策略名称含有非法字符 “:” 或 “@” 或 “#”，请修改！"),
        AnswerTheBox("Enter closes the box", VK_RETURN),
        {"the editor is still open, nothing saved", [] {},
         [&] { return editorOpen() && StoredText() == savedBefore; }},
        {"a click on 倍数 opens the number editor again", clickCell(kCrude, kMultipleColumn),
         [&] { return shown(IDC_LEG_NUMBER_EDIT); }},
        {"7 typed, the name typed and Enter save what was typed",
         Keys([&] {
             Erase(4);
             TypeText("7");
             typeName("calm")();
             PressKey(VK_RETURN);
         }),
         editorGone},
    });
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(PumpUntil([&] {
        return StoredOnceWritten(typedFrom, [&](const std::vector<StrategyInfo>& now) {
            stored = now;
            return stored.size() == 2 && stored[0].strStrategyName == "calm" && LegOf(stored[0], kCrude) != nullptr
                   && LegOf(stored[0], kCrude)->strMultiple == "7";
        });
    }, kStepMs)) << "not stored as typed:\n" << StoredText();
}

}  // namespace
