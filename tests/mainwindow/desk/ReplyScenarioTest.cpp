// Tolvan.exe against the simulator, worked with real input (SendInput clicks and keys) through
// the program's own message loop: what the order connection answers while the user works the
// trade panel. A refusal's box stands while fills arrive under it; refusals reach the request
// they answer after a cancel timed out; a close that rests keeps its mark through a refresh and
// a new query login; "全部撤单" after a new query login asks for the orders first; the order
// detail window says why no verdict comes; a proxy user's order waits for its own connection;
// the risk monitor's boxes come one at a time. Every step is read in the panel's own list
// controls and in the simulator. Screenshots go to <build>\test-artifacts (reply-*.png).
#include "DeskResource.h"
#include "RemoteWindows.h"
#include "TerminalProbe.h"
#include "TerminalUnderTest.h"
#include "testsupport/MarketClock.h"
#include "testsupport/Pump.h"
#include "testsupport/RealInput.h"
#include "testsupport/Screenshot.h"
#include "testsupport/SimulatorSuite.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using login_test::BinFolder;
using login_test::ControlText;
using login_test::Descendant;
using login_test::ProbeState;
using login_test::RootFolder;
using tolvan::test::CentreOf;
using tolvan::test::ClickAt;
using tolvan::test::InputState;
using tolvan::test::PumpUntil;
using tolvan::test::ScreenPointOf;
using tolvan::test::Screenshot;
using tolvan::test::SimulatorSuite;

namespace {

const DWORD kDeadlineMs = 60000;
const char kBoxTitle[] = "Tolvan证券";
const char kNoticeTitle[] = "公告";
const char kDetailTitle[] = "订单明细";
const char kRiskTitle[] = "风险设置";

enum {
    kSectorTabs = 1000, kNoticeClose = 1066, kRiskEdit = 1037,
    kFormContract = 3007, kFormBuy = 3028,
    kPositionsClose = 4001, kPositionsQuery = 4007, kPositionsList = 4008,
    kOrdersCancel = 6001, kOrdersCancelAll = 6002, kOrdersList = 6006,
    kQuerySearch = 10005,
};
// Columns of today's orders and of the positions.
enum { kOrderCode = 2, kOrderState = 8, kOrderNumber = 11 };
enum { kPositionName = 0, kPositionCode = 1, kPositionQuantity = 3 };
// The caption button "风险设置": from the window's left edge, on the caption's middle line.
const int kRiskX = 208, kCaptionButtonY = 20;
// The code column of the quote list.
const int kQuoteCode = 1;

std::string JsonText(const std::string& json, const std::string& key)
{
    const std::string field = "\"" + key + "\": \"";
    const size_t at = json.find(field);
    if (at == std::string::npos)
        return std::string();
    const size_t from = at + field.size();
    return json.substr(from, json.find('"', from) - from);
}

size_t Count(const std::string& text, const std::string& needle)
{
    size_t count = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++count;
    return count;
}

std::string Joined(const std::vector<std::string>& cells)
{
    std::string text;
    for (const std::string& cell : cells)
        text += cell + "|";
    return text;
}

struct CountedBoxes { DWORD process; HWND main; size_t count; };

// Counts the terminal's visible message boxes other than its main window.
BOOL CALLBACK CountBox(HWND window, LPARAM lParam)
{
    CountedBoxes& c = *reinterpret_cast<CountedBoxes*>(lParam);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    char title[64] = "";
    ::GetWindowTextA(window, title, sizeof(title));
    if (process == c.process && window != c.main && ::IsWindowVisible(window) && std::string(title) == kBoxTitle)
        ++c.count;
    return TRUE;
}

class ReplyScenarioTest : public SimulatorSuite
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ResetSimulator("trade"));
        ::CreateDirectoryA(RootFolder() + "test-artifacts", NULL);
        ASSERT_TRUE(m_clock.Set(*s_sim, tolvan::test::MorningSession()));
        ASSERT_TRUE(login_test::WriteInstallation(*s_sim, m_clock));
        ShowOrderDetail(false);
    }

    void TearDown() override
    {
        EXPECT_TRUE(m_terminal.Stop()) << "Tolvan did not end when asked to close";
        SimulatorSuite::TearDown();
    }

    static void ShowOrderDetail(bool show)
    {
        ::WritePrivateProfileStringA("Settings", "ShowOrderDetail", show ? "1" : "0", BinFolder() + "Config.ini");
    }

    void Sim(const std::string& command)
    {
        ASSERT_EQ("OK", s_sim->Control(command).substr(0, 2)) << command;
    }

    // Logs in as the user, closes the notice as the user does and waits for the query login's
    // initial load.
    void LogIn(const char* user = "80001", const char* password = "a123456")
    {
        ASSERT_TRUE(m_terminal.Start());
        m_main = m_terminal.LogIn(user, password, kDeadlineMs, [](HWND main) {
            return ::IsZoomed(main) && login_test::DockedTradePanel(main) != NULL && login_test::ShownQuoteList(main) != NULL;
        });
        ASSERT_NE(HWND(NULL), m_main) << "no main window with its trade panel";
        m_probe.Attach(m_main);
        m_panel = login_test::DockedTradePanel(m_main);
        m_positions = Descendant(m_panel, kPositionsList);
        m_orders = Descendant(m_panel, kOrdersList);
        ASSERT_NE(HWND(NULL), m_positions);
        ASSERT_NE(HWND(NULL), m_orders);
        HWND notice = NULL;
        ASSERT_TRUE(PumpUntil([&] { return (notice = m_terminal.Find(kNoticeTitle)) != NULL; }, kDeadlineMs)) << "no notice";
        ASSERT_NO_FATAL_FAILURE(Click(::GetDlgItem(notice, kNoticeClose)));
        ASSERT_TRUE(PumpUntil([&] { return m_terminal.Find(kNoticeTitle) == NULL; }, kDeadlineMs));
        ProbeState state;
        ASSERT_TRUE(m_probe.WaitState([](const ProbeState& s) {
            return s["trade"] == "1" && s["query"] == "1" && s["pending"] == "0" && s["funds"].size() > 7;
        }, &state)) << "trade " << state["trade"] << ", query " << state["query"] << ", pending " << state["pending"];
    }

    // A click on the control as the user gives it, once the control is there to be clicked.
    void Click(HWND control)
    {
        ASSERT_NE(HWND(NULL), control);
        const HWND topLevel = ::GetAncestor(control, GA_ROOT);
        ASSERT_TRUE(tolvan::test::BringToForeground(topLevel)) << InputState(topLevel);
        const POINT centre = CentreOf(control);
        ASSERT_TRUE(PumpUntil([&] {
            return ::WindowFromPoint(centre) == control && ::IsWindowEnabled(control) && ::IsWindowVisible(control);
        }, kDeadlineMs)) << "nothing to click under the pointer; " << InputState(topLevel);
        ClickAt(centre);
    }

    HWND Control(int id) const { return Descendant(m_panel, id, true); }

    // Presses the panel's page key once (the program's filter takes it wherever the focus is in
    // its window) and waits for the page with the control.
    void ShowPageByKey(WORD key, int id)
    {
        if (Control(id) != NULL)
            return;
        ASSERT_TRUE(tolvan::test::PressOnce(m_main, key, [&] { return Control(id) != NULL; }, "the page key",
                                            kDeadlineMs));
    }

    // Clicks the row once.
    void ClickRow(HWND list, int row)
    {
        ASSERT_GE(row, 0);
        const auto selected = [&] { return ::SendMessageA(list, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED) == row; };
        ASSERT_FALSE(selected()) << "row " << row << " was selected before the click";
        const RECT rect = remote::RowRect(list, row);
        ASSERT_NO_FATAL_FAILURE(BringMainForward());
        ASSERT_TRUE(tolvan::test::ClickOnce(list, ScreenPointOf(list, 60, (rect.top + rect.bottom) / 2), selected,
                                            "a click on row " + std::to_string(row), kDeadlineMs));
    }

    void BringMainForward()
    {
        ASSERT_TRUE(tolvan::test::BringToForeground(m_main)) << InputState(m_main);
    }

    // Chooses the instrument on the quote board, as the user does, for the order form.
    void ChooseOnBoard(const char* sector, const char* code)
    {
        const HWND tabs = ::GetDlgItem(m_main, kSectorTabs);
        ASSERT_NO_FATAL_FAILURE(BringMainForward());
        ASSERT_TRUE(remote::ShowTab(tabs, sector, kDeadlineMs));
        HWND list = NULL;
        int row = -1;
        ASSERT_TRUE(PumpUntil([&] {
            list = login_test::ShownQuoteList(m_main);
            row = list != NULL ? remote::FindRow(list, kQuoteCode, code) : -1;
            return row >= 0;
        }, kDeadlineMs)) << "the page does not list " << code;
        if (::SendMessageA(list, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED) != row)
            ASSERT_NO_FATAL_FAILURE(ClickRow(list, row));
        const HWND contract = Control(kFormContract);
        ASSERT_TRUE(PumpUntil([&] { return !ControlText(::GetParent(contract), kFormContract).empty(); }, kDeadlineMs))
            << "the order form did not take " << code;
    }

    // The program's box in front of the main window; null when none.
    HWND Box() const { return m_terminal.Find(kBoxTitle, m_main); }

    // How many of the program's boxes stand now.
    size_t BoxCount() const
    {
        CountedBoxes counted{m_terminal.Id(), m_main, 0};
        ::EnumWindows(CountBox, reinterpret_cast<LPARAM>(&counted));
        return counted.count;
    }

    HWND WaitBox(const char* text)
    {
        HWND box = NULL;
        EXPECT_TRUE(PumpUntil([&] { return (box = Box()) != NULL; }, kDeadlineMs)) << "no box saying " << text;
        if (box != NULL)
            EXPECT_EQ(text, ControlText(box, 0xFFFF));
        return box;
    }

    // Closes the box with its OK, as the user does.
    void CloseBox(HWND box)
    {
        ASSERT_NE(HWND(NULL), box);
        const HWND ok = ::GetDlgItem(box, IDOK);
        ASSERT_TRUE(tolvan::test::BringToForeground(box)) << InputState(box);
        ASSERT_TRUE(tolvan::test::ClickOnce(ok, CentreOf(ok), [&] { return !::IsWindow(box); }, "a click on the box's OK",
                                            kDeadlineMs));
    }

    std::vector<std::string> OrderRow(const std::string& orderNo) const
    {
        const int row = remote::FindRow(m_orders, kOrderNumber, orderNo);
        return row < 0 ? std::vector<std::string>() : remote::RowCells(m_orders, row);
    }
    std::string OrderState(const std::string& orderNo) const
    {
        const std::vector<std::string> row = OrderRow(orderNo);
        return row.size() > kOrderState ? row[kOrderState] : std::string();
    }
    std::vector<std::string> PositionRow(const char* code) const
    {
        const int row = remote::FindRow(m_positions, kPositionCode, code);
        return row < 0 ? std::vector<std::string>() : remote::RowCells(m_positions, row);
    }
    bool PositionClosing(const char* code) const
    {
        const std::vector<std::string> row = PositionRow(code);
        return !row.empty() && row[kPositionName].find("(平仓中)") != std::string::npos;
    }

    // A resting limit buy of the account, placed as another terminal of it would; its number
    // once the panel's orders list shows it open.
    std::string RestingOrder()
    {
        const std::string answer = s_sim->Control("order 80001 XAUUSD B 100 1000.00 L");
        const std::string orderNo = JsonText(answer, "oid");
        EXPECT_FALSE(orderNo.empty()) << answer;
        EXPECT_TRUE(PumpUntil([&] { return OrderState(orderNo) == "已提交"; }, kDeadlineMs))
            << "the resting order " << orderNo << " is not listed open";
        return orderNo;
    }

    size_t OrdersAtSimulator(const char* kind, const char* code)
    {
        // Each request is a JSON text of its own: "preneworder@" is no order.
        return Count(s_sim->Control(std::string("requests ") + kind + " 200"), std::string("\"neworder@") + code + "|");
    }

    void Keep(HWND window, const char* name, const std::function<bool(const Screenshot&)>& painted = nullptr)
    {
        EXPECT_FALSE(login_test::KeepPicture(window, name, painted).IsEmpty()) << name;
    }

    login_test::CTerminalProbe m_probe{RootFolder() + "test-artifacts\\reply-state.txt"};
    login_test::CTerminal m_terminal;
    tolvan::test::MarketClock m_clock;
    HWND m_main = NULL, m_panel = NULL, m_positions = NULL, m_orders = NULL;
};

// A box over the panel stands while the order connection goes on: the fill of a resting order
// shows in the orders and positions lists under the box.
TEST_F(ReplyScenarioTest, AFillArrivesWhileARefusalsBoxStands)
{
    ASSERT_NO_FATAL_FAILURE(Sim("set price XAUUSD 2320.00"));
    ASSERT_NO_FATAL_FAILURE(LogIn());
    const std::string resting = RestingOrder();
    ASSERT_FALSE(resting.empty());
    ASSERT_TRUE(PumpUntil([&] { return PositionRow("XAUUSD").size() > kPositionQuantity; }, kDeadlineMs));
    const std::string heldBefore = PositionRow("XAUUSD")[kPositionQuantity];

    ASSERT_NO_FATAL_FAILURE(ChooseOnBoard("外汇现货", "XAUUSD"));
    ASSERT_NO_FATAL_FAILURE(Sim("deny trade neworder 1"));
    ASSERT_NO_FATAL_FAILURE(Click(Control(kFormBuy)));
    const HWND box = WaitBox("委托被服务器拒绝！");
    ASSERT_NE(HWND(NULL), box);

    ASSERT_NO_FATAL_FAILURE(Sim("fill " + resting));
    EXPECT_TRUE(PumpUntil([&] {
        const std::vector<std::string> position = PositionRow("XAUUSD");
        return OrderState(resting) == "已成交" && position.size() > kPositionQuantity
               && position[kPositionQuantity] != heldBefore;
    }, kDeadlineMs)) << "under the box: order " << Joined(OrderRow(resting)) << ", position " << Joined(PositionRow("XAUUSD"));
    EXPECT_TRUE(::IsWindow(box)) << "the box went by itself";
    Keep(::GetDesktopWindow(), "reply-fill-under-refusal-box.png");
    ASSERT_NO_FATAL_FAILURE(CloseBox(box));
    // The refused order is void in the list.
    bool voided = false;
    for (int row = 0; row < remote::RowCount(m_orders) && !voided; ++row)
        voided = remote::RowCells(m_orders, row).size() > kOrderState && remote::CellText(m_orders, row, kOrderState) == "已作废";
    EXPECT_TRUE(voided) << "the refused order is not listed void";
}

// The server says the program is outdated: every connection is dropped and a box says so. The
// box comes after the notice's handler, so the connection that brought the notice still
// reports its loss in the status bar under the box.
TEST_F(ReplyScenarioTest, ANewVersionsBoxLetsItsConnectionReportUnderIt)
{
    ASSERT_NO_FATAL_FAILURE(LogIn());
    const HWND statusBar = ::FindWindowExA(m_main, NULL, STATUSCLASSNAMEA, NULL);
    ASSERT_NE(HWND(NULL), statusBar);
    ASSERT_EQ(L"交易服务器：连接成功", login_test::StatusPaneText(m_terminal.Handle(), statusBar, 1));
    ASSERT_NO_FATAL_FAILURE(Sim("update trade"));
    const HWND box = WaitBox("发现新版本，请重新运行程序！");
    ASSERT_NE(HWND(NULL), box);
    EXPECT_TRUE(PumpUntil([&] {
        return login_test::StatusPaneText(m_terminal.Handle(), statusBar, 1) != L"交易服务器：连接成功";
    }, kDeadlineMs)) << "the order connection's receiver waits for the box";
    EXPECT_TRUE(::IsWindow(box));
    ASSERT_NO_FATAL_FAILURE(CloseBox(box));
}

// A cancel the server never answers times out; the close refused next is charged to the close:
// its mark goes, the resting order stays open, and "平仓" closes the position after all.
TEST_F(ReplyScenarioTest, ARefusalAfterATimedOutCancelIsChargedToItsOwnRequest)
{
    ASSERT_NO_FATAL_FAILURE(LogIn());
    const std::string resting = RestingOrder();
    ASSERT_FALSE(resting.empty());

    ASSERT_NO_FATAL_FAILURE(Sim("mute trade cancleorder 1"));
    ASSERT_NO_FATAL_FAILURE(ClickRow(m_orders, remote::FindRow(m_orders, kOrderNumber, resting)));
    ASSERT_NO_FATAL_FAILURE(Click(Control(kOrdersCancel)));
    ASSERT_NO_FATAL_FAILURE(CloseBox(WaitBox("“撤单”超时！")));

    ASSERT_NO_FATAL_FAILURE(Sim("deny trade neworder 1"));
    ASSERT_NO_FATAL_FAILURE(ClickRow(m_positions, remote::FindRow(m_positions, kPositionCode, "XAUUSD")));
    ASSERT_NO_FATAL_FAILURE(Click(Control(kPositionsClose)));
    const HWND refusal = WaitBox("平仓委托被服务器拒绝！");
    ASSERT_NE(HWND(NULL), refusal);
    Keep(refusal, "reply-close-refused.png");
    ASSERT_NO_FATAL_FAILURE(CloseBox(refusal));
    EXPECT_TRUE(PumpUntil([&] { return !PositionRow("XAUUSD").empty() && !PositionClosing("XAUUSD"); }, kDeadlineMs))
        << Joined(PositionRow("XAUUSD"));
    EXPECT_EQ("已提交", OrderState(resting)) << "the refusal voided the order whose cancel timed out";
    EXPECT_EQ("Submitted", login_test::OrderStateInSimulator(*s_sim, "80001", resting));

    ASSERT_NO_FATAL_FAILURE(Click(Control(kPositionsClose)));
    EXPECT_TRUE(PumpUntil([&] { return login_test::HeldInSimulator(*s_sim, "80001", "XAUUSD") == 0.0; }, kDeadlineMs))
        << "\"平仓\" did nothing after the refusal";
    EXPECT_EQ(2u, OrdersAtSimulator("trade", "XAUUSD"));
}

// A close that rests (the market of its code is halted) keeps "(平仓中)" through "持仓" and a
// new query login; "平仓" pressed again sends nothing: the simulator gets one close.
TEST_F(ReplyScenarioTest, ARestingCloseIsSentOnceThroughARefreshAndANewQueryLogin)
{
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(Sim("halt XAUUSD on"));
    ASSERT_NO_FATAL_FAILURE(ClickRow(m_positions, remote::FindRow(m_positions, kPositionCode, "XAUUSD")));
    ASSERT_NO_FATAL_FAILURE(Click(Control(kPositionsClose)));
    ASSERT_TRUE(PumpUntil([&] { return PositionClosing("XAUUSD") && OrdersAtSimulator("trade", "XAUUSD") == 1; },
                          kDeadlineMs)) << Joined(PositionRow("XAUUSD"));

    ASSERT_NO_FATAL_FAILURE(Sim("clear requests"));
    ASSERT_NO_FATAL_FAILURE(Click(Control(kPositionsQuery)));
    ASSERT_TRUE(PumpUntil([&] {
        return s_sim->Control("requests query 5").find("queryposition@") != std::string::npos
               && m_probe.State()["pending"] == "0" && !PositionRow("XAUUSD").empty();
    }, kDeadlineMs)) << "no positions after \"持仓\"";
    EXPECT_TRUE(PositionClosing("XAUUSD")) << "after \"持仓\": " << Joined(PositionRow("XAUUSD"));

    ASSERT_NO_FATAL_FAILURE(Sim("clear requests"));
    ASSERT_NO_FATAL_FAILURE(Sim("drop query"));
    ASSERT_TRUE(PumpUntil([&] {
        const ProbeState state = m_probe.State();
        return s_sim->Control("requests query 20").find("querystateorders@") != std::string::npos
               && state["query"] == "1" && state["pending"] == "0" && !PositionRow("XAUUSD").empty()
               && remote::RowCount(m_orders) > 0;
    }, kDeadlineMs)) << "no new query login with its lists";
    EXPECT_TRUE(PositionClosing("XAUUSD")) << "after a new query login: " << Joined(PositionRow("XAUUSD"));

    // "平仓" again, then "持仓": once the refresh has come, the click before it was handled.
    ASSERT_NO_FATAL_FAILURE(ClickRow(m_positions, remote::FindRow(m_positions, kPositionCode, "XAUUSD")));
    ASSERT_NO_FATAL_FAILURE(Click(Control(kPositionsClose)));
    ASSERT_NO_FATAL_FAILURE(Sim("clear requests"));
    ASSERT_NO_FATAL_FAILURE(Click(Control(kPositionsQuery)));
    ASSERT_TRUE(PumpUntil([&] {
        return s_sim->Control("requests query 5").find("queryposition@") != std::string::npos
               && m_probe.State()["pending"] == "0" && !PositionRow("XAUUSD").empty();
    }, kDeadlineMs));
    EXPECT_EQ(0u, OrdersAtSimulator("trade", "XAUUSD")) << "the resting close was sent again";
    Keep(m_panel, "reply-resting-close.png");

    ASSERT_NO_FATAL_FAILURE(Sim("halt XAUUSD off"));
    EXPECT_TRUE(PumpUntil([&] { return PositionRow("XAUUSD").empty(); }, kDeadlineMs));
    EXPECT_EQ(0.0, login_test::HeldInSimulator(*s_sim, "80001", "XAUUSD"));
}

// After a new query login whose orders never came, "全部撤单" asks for them and cancels what
// they hold, instead of finding nothing.
TEST_F(ReplyScenarioTest, CancelAllAfterANewQueryLoginAsksForTheOrdersFirst)
{
    ASSERT_NO_FATAL_FAILURE(LogIn());
    const std::string resting = RestingOrder();
    ASSERT_FALSE(resting.empty());

    ASSERT_NO_FATAL_FAILURE(Sim("clear requests"));
    ASSERT_NO_FATAL_FAILURE(Sim("mute query querystateorders on"));
    ASSERT_NO_FATAL_FAILURE(Sim("drop query"));
    // The initial load asks three times and gives up; the lists stay empty.
    ASSERT_TRUE(PumpUntil([&] {
        const ProbeState state = m_probe.State();
        return Count(s_sim->Control("requests query 50"), "querystateorders@") >= 3 && state["query"] == "1"
               && state["pending"] == "0" && remote::RowCount(m_orders) == 0;
    }, kDeadlineMs)) << "the new query login did not end its initial load";
    ASSERT_NO_FATAL_FAILURE(Sim("mute query querystateorders off"));

    ASSERT_NO_FATAL_FAILURE(Click(Control(kOrdersCancelAll)));
    EXPECT_TRUE(PumpUntil([&] { return login_test::OrderStateInSimulator(*s_sim, "80001", resting) == "Cancelled"; },
                          kDeadlineMs)) << "nothing was cancelled";
    EXPECT_TRUE(PumpUntil([&] { return OrderState(resting) == "已取消"; }, kDeadlineMs)) << Joined(OrderRow(resting));
}

// The order detail window whose pre-check gets no verdict says why and lets the user leave;
// nothing is sent: a pre-check the server refuses, and one whose connection goes with it.
TEST_F(ReplyScenarioTest, TheOrderDetailWindowSaysWhyNoVerdictComes)
{
    ShowOrderDetail(true);
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(ChooseOnBoard("外汇现货", "XAUUSD"));
    const struct
    {
        const char* fault;
        const char* picture;
    } cases[] = {
        {"deny trade preneworder 1", "reply-detail-refused.png"},
        {"dropat trade preneworder", "reply-detail-connection-lost.png"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fault);
        ASSERT_NO_FATAL_FAILURE(Sim(c.fault));
        ASSERT_NO_FATAL_FAILURE(Click(Control(kFormBuy)));
        // The reason, written in red where "正在获取数据..." stood, and only leaving offered:
        // "确定" greyed, "取消" not.
        auto reasonShown = [](const Screenshot& shot) { return shot.CountColor(RGB(216, 0, 15)) > 20; };
        HWND detail = NULL;
        ASSERT_TRUE(PumpUntil([&] {
            detail = m_terminal.Find(kDetailTitle);
            return detail != NULL && reasonShown(Screenshot::CaptureClient(detail))
                   && ::IsWindowEnabled(::GetDlgItem(detail, IDC_ORDERDETAIL_CANCEL))
                   && !::IsWindowEnabled(::GetDlgItem(detail, IDOK));
        }, kDeadlineMs)) << (detail == NULL ? "no order detail window" : "the window waits, or offers the order");
        Keep(detail, c.picture, reasonShown);
        ASSERT_NO_FATAL_FAILURE(Click(::GetDlgItem(detail, IDC_ORDERDETAIL_CANCEL)));
        EXPECT_TRUE(PumpUntil([&] { return m_terminal.Find(kDetailTitle) == NULL; }, kDeadlineMs));
        EXPECT_EQ(0u, OrdersAtSimulator("trade", "XAUUSD"));
        // The next order waits for the connection that went.
        ASSERT_TRUE(m_probe.WaitState([](const ProbeState& s) { return s["trade"] == "1"; }));
    }
}

// A proxy user's orders go out on the proxy trading connection: while it is down an order is
// refused with the trading server's text, and once it is back the order goes out there.
TEST_F(ReplyScenarioTest, AProxyUsersOrderWaitsForItsProxyTradingConnection)
{
    ASSERT_NO_FATAL_FAILURE(LogIn("90001", "admin888"));
    ASSERT_NO_FATAL_FAILURE(ChooseOnBoard("外汇现货", "XAUUSD"));
    ASSERT_NO_FATAL_FAILURE(Sim("refuse proxytrade on"));
    ASSERT_NO_FATAL_FAILURE(Sim("drop proxytrade"));
    ASSERT_TRUE(m_probe.WaitState([](const ProbeState& s) { return s["trade"] != "1"; })) << "the order connection stays up";
    ASSERT_NO_FATAL_FAILURE(Click(Control(kFormBuy)));
    ASSERT_NO_FATAL_FAILURE(CloseBox(WaitBox("交易服务器已断开！不能进行下单操作！")));
    EXPECT_EQ(0u, OrdersAtSimulator("proxytrade", "XAUUSD") + OrdersAtSimulator("trade", "XAUUSD"));

    ASSERT_NO_FATAL_FAILURE(Sim("refuse proxytrade off"));
    ASSERT_TRUE(m_probe.WaitState([](const ProbeState& s) { return s["trade"] == "1"; })) << "the order connection stays down";
    ASSERT_NO_FATAL_FAILURE(Click(Control(kFormBuy)));
    EXPECT_TRUE(PumpUntil([&] { return OrdersAtSimulator("proxytrade", "XAUUSD") == 1; }, kDeadlineMs));
    EXPECT_EQ(0u, OrdersAtSimulator("trade", "XAUUSD"));
}

// The risk line is crossed while the trading connection is down, and the connection comes back
// while the monitor's box about it stands: the liquidation goes on under that box, and its
// last box follows once that one is closed, never over it.
TEST_F(ReplyScenarioTest, TheRiskMonitorsBoxesComeOneAtATime)
{
    ASSERT_NO_FATAL_FAILURE(Sim("set price XAUUSD 2320.00"));
    ASSERT_NO_FATAL_FAILURE(LogIn());
    const double assets = login_test::JsonNumber(s_sim->Control("account 80001"), "total");
    ASSERT_GT(assets, 100.0);

    // The line, typed into the risk settings window opened from its caption button.
    RECT window = {};
    ::GetWindowRect(m_main, &window);
    ASSERT_NO_FATAL_FAILURE(BringMainForward());
    ClickAt(POINT{window.left + kRiskX, window.top + kCaptionButtonY});
    HWND risk = NULL;
    ASSERT_TRUE(PumpUntil([&] { return (risk = m_terminal.Find(kRiskTitle)) != NULL && ::IsWindowVisible(risk); },
                          kDeadlineMs)) << "no risk settings";
    const HWND edit = ::GetDlgItem(risk, kRiskEdit);
    ASSERT_TRUE(PumpUntil([&] { return ::IsWindowEnabled(edit) != FALSE; }, kDeadlineMs)) << "the edit waits for the assets";
    ASSERT_NO_FATAL_FAILURE(Click(edit));
    tolvan::test::PressKey(VK_END);
    for (int i = 0; i < 16; ++i)
        tolvan::test::PressKey(VK_BACK);
    char line[32];
    sprintf(line, "%.2f", assets - 50.0);
    tolvan::test::TypeText(line);
    ASSERT_TRUE(PumpUntil([&] { return ControlText(risk, kRiskEdit) == line; }, kDeadlineMs)) << ControlText(risk, kRiskEdit);
    ASSERT_NO_FATAL_FAILURE(Click(::GetDlgItem(risk, IDOK)));
    ProbeState state;
    ASSERT_TRUE(m_probe.WaitState([&](const ProbeState& s) { return s["risk"] == std::string("1 0 ") + line; }, &state))
        << state["risk"];

    // The trading connection goes; the price falls, and the funds page brings the fallen assets.
    ASSERT_NO_FATAL_FAILURE(Sim("refuse trade on"));
    ASSERT_NO_FATAL_FAILURE(Sim("drop trade"));
    ASSERT_TRUE(m_probe.WaitState([](const ProbeState& s) { return s["trade"] != "1"; }));
    ASSERT_NO_FATAL_FAILURE(Sim("set price XAUUSD 2220.00"));
    ASSERT_NO_FATAL_FAILURE(ShowPageByKey(VK_F5, kQuerySearch));
    ASSERT_NO_FATAL_FAILURE(Click(Control(kQuerySearch)));
    const HWND waiting = WaitBox("交易服务器已断开！风控将在交易服务器重新连接后撤单并平仓！");
    ASSERT_NE(HWND(NULL), waiting);

    // Back while the box stands: the position is closed under it, and no second box opens.
    ASSERT_NO_FATAL_FAILURE(Sim("refuse trade off"));
    size_t most = 0;
    ASSERT_TRUE(PumpUntil([&] {
        most = std::max(most, BoxCount());
        return login_test::HeldInSimulator(*s_sim, "80001", "XAUUSD") == 0.0
               && m_probe.State()["risk"].compare(0, 3, "1 2") == 0;
    }, kDeadlineMs)) << "no liquidation under the box";
    most = std::max(most, BoxCount());
    EXPECT_EQ(1u, most) << "a box over the standing one";
    Keep(::GetDesktopWindow(), "reply-risk-one-box.png");
    ASSERT_NO_FATAL_FAILURE(CloseBox(waiting));
    ASSERT_NO_FATAL_FAILURE(CloseBox(WaitBox("账号已达到风控设置值，补单运行已停止!")));
    EXPECT_TRUE(m_probe.WaitState([](const ProbeState& s) { return s["alarm"] == "0"; }));
}

}  // namespace
