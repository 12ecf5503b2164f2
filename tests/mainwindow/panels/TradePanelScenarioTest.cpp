// Tolvan.exe against the simulator, its docked trade panel worked with real input (SendInput
// clicks and keys) through the program's own message loop and filter: F1-F7 with the focus in
// the order form, a list window and the other pages; Esc and Enter, with the notice shown, in
// every kind of trading window; Enter, Esc, OK ("确定", "强制交易") and the close box of the
// order detail window; the floating panel dragged by its top strip, and not from its icons nor
// where it stood hidden; every control of the panel whole at 1600 x 1000 and at 1366 x 768.
// Screenshots go to <build>\test-artifacts (trade-panel-*.png).
#include "PanelScenario.h"
#include "testsupport/Pump.h"
#include "testsupport/InputLog.h"
#include "testsupport/RealInput.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

using login_test::BinFolder;
using login_test::Descendant;
using login_test::ShownQuoteList;
using namespace panel_test;
using tolvan::test::CentreOf;
using tolvan::test::ClickAt;
using tolvan::test::DragPointer;
using tolvan::test::InputState;
using tolvan::test::PressKey;
using tolvan::test::PumpUntil;
using tolvan::test::ScreenPointOf;
using tolvan::test::SettleForeground;

namespace {

const char kDetailTitle[] = "订单明细";
const char kForex[] = "外汇现货";
// The caption's maximise button, from the main window's right edge, on the caption's middle.
const int kMaximiseX = -42, kCaptionButtonY = 20;
// The container's header: its icons stand at its right end, the float icon outermost.
const int kFloatIconX = -10, kHeaderIconY = 10;
// The split a main window starts with lies this far above its client area's bottom.
const int kSplitAboveBottom = 380;

// The window's rectangle in the client coordinates of `main`.
RECT PlaceIn(HWND main, HWND window)
{
    RECT rect = ScreenRectOf(window);
    ::MapWindowPoints(NULL, main, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::string Describe(const RECT& r)
{
    std::ostringstream text;
    text << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
    return text.str();
}

struct Cut { std::ostringstream* report; HWND panel; };

// Every visible control must lie whole inside its parent's client area and the panel's.
BOOL CALLBACK ReportCut(HWND window, LPARAM lParam)
{
    Cut* cut = reinterpret_cast<Cut*>(lParam);
    if (!::IsWindowVisible(window))
        return TRUE;
    const RECT rect = ScreenRectOf(window);
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return TRUE;
    const HWND parent = ::GetParent(window);
    if (!Inside(rect, ClientInScreen(parent)) || !Inside(rect, ClientInScreen(cut->panel)))
    {
        char name[64] = {0};
        ::GetClassNameA(window, name, sizeof(name));
        *cut->report << " control " << ::GetDlgCtrlID(window) << " (" << name << ") at " << Describe(rect)
                     << " in parent " << Describe(ClientInScreen(parent)) << ";";
    }
    return TRUE;
}

std::string CutControls(HWND panel)
{
    std::ostringstream report;
    Cut cut{&report, panel};
    ::EnumChildWindows(panel, ReportCut, reinterpret_cast<LPARAM>(&cut));
    return report.str();
}

// The account's figures fill the container's header strip, the panel's top 30 pixels.
const COLORREF kSummaryBackground = 0xFFE1CA;
const RECT kHeaderStrip = {0, 0, 400, 30};

// At least half of the strip's left part in the account's colour: the panel is drawn there.
bool ShowsHeader(const tolvan::test::Screenshot& shot)
{
    return shot.CountColor(kSummaryBackground, &kHeaderStrip) * 2 >= 400 * 30;
}

// Something of the window or of a visible window inside it still waits to be painted.
bool PaintPending(HWND window)
{
    if (::GetUpdateRect(window, NULL, FALSE))
        return true;
    bool pending = false;
    ::EnumChildWindows(window, [](HWND child, LPARAM lParam) -> BOOL {
        if (!::IsWindowVisible(child) || !::GetUpdateRect(child, NULL, FALSE))
            return TRUE;
        *reinterpret_cast<bool*>(lParam) = true;
        return FALSE;
    }, reinterpret_cast<LPARAM>(&pending));
    return pending;
}

int s_releases = 0;

LRESULT CALLBACK CountReleasesAfterTheChain(int code, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = ::CallNextHookEx(NULL, code, wParam, lParam);
    if (code == HC_ACTION && wParam == WM_LBUTTONUP)
        ++s_releases;
    return result;
}

int ItemCount(HWND list)
{
    return static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
}

// The ways a user answers the order detail window: a key, a click on its OK ("确定", or
// "强制交易" when the server said the margin does not suffice), a click on its close box.
enum class DetailAnswer { Enter, Esc, ClickOk, CloseBox };

const char* NameOf(DetailAnswer answer)
{
    switch (answer)
    {
    case DetailAnswer::Enter: return "Enter";
    case DetailAnswer::Esc: return "Esc";
    case DetailAnswer::ClickOk: return "a click on OK";
    case DetailAnswer::CloseBox: return "a click on the close box";
    }
    return "?";
}

class TradePanelScenarioTest : public PanelScenario
{
protected:
    // Goes through F1-F6 and checks every page's controls are whole; a picture of the first.
    // The keys come from the tree below its entries: a click into the quantity would drop its
    // keypad over the form in the picture.
    void ExpectEveryPageWhole(const char* pictureName)
    {
        ASSERT_NO_FATAL_FAILURE(ClickIntoWindow(Descendant(m_container, kDeckTree), 60, 250));
        const WORD keys[] = {VK_F1, VK_F2, VK_F3, VK_F4, VK_F5, VK_F6};
        for (WORD key : keys)
        {
            PressKey(key);
            ASSERT_TRUE(PumpUntil([&] { return Shows(PageOf(key)); }, kDeadlineMs))
                << "F" << key - VK_F1 + 1 << ": " << Visibility();
            EXPECT_EQ("", CutControls(m_panel)) << "F" << key - VK_F1 + 1 << " at panel " << Describe(ClientInScreen(m_panel));
            if (key == VK_F1)
                KeepPanel(pictureName);
        }
        ClickTreeEntry(6);
        ASSERT_TRUE(PumpUntil([&] { return Shows({m_password}); }, kDeadlineMs)) << Visibility();
        EXPECT_EQ("", CutControls(m_panel)) << "password page";
        PressKey(VK_F1);
        ASSERT_TRUE(PumpUntil([&] { return Shows(PageOf(VK_F1)); }, kDeadlineMs)) << Visibility();
    }

    // Buys at market with the order detail window shown and answers it once the verdict is in;
    // the OK button then reads `okCaption` (not checked when null).
    void BuyAndAnswerDetail(DetailAnswer answer, const char* okCaption)
    {
        ASSERT_NO_FATAL_FAILURE(ClickBuy());
        HWND detail = NULL;
        auto verdictShown = [&] {
            detail = m_terminal.Find(kDetailTitle);
            return detail != NULL && ::IsWindowEnabled(::GetDlgItem(detail, IDOK));
        };
        // While a dialog initialises it counts as visible and its OK is not yet disabled: the
        // verdict is looked for again once Tolvan's loop has run past the initialisation.
        for (int look = 0; look < 2; ++look)
        {
            ASSERT_TRUE(PumpUntil(verdictShown, kDeadlineMs))
                << "no order detail verdict"
                << (login_test::KeepPicture(::GetDesktopWindow(), "trade-panel-no-verdict.png"), "");
            ASSERT_TRUE(SettleForeground(detail)) << InputState(detail);
        }
        if (okCaption != nullptr)
        {
            EXPECT_EQ(okCaption, login_test::ControlText(detail, IDOK)) << "before " << NameOf(answer);
        }
        if (answer == DetailAnswer::Enter)
            login_test::KeepPicture(detail, "trade-panel-order-detail.png");
        else if (answer == DetailAnswer::ClickOk && okCaption != nullptr && std::string(okCaption) != "确定")
            login_test::KeepPicture(detail, "trade-panel-order-detail-forced.png");
        POINT closeBox = {};
        if (answer == DetailAnswer::CloseBox)
        {
            ASSERT_TRUE(tolvan::test::FindCloseBox(detail, &closeBox)) << "the order detail has no close box";
        }
        // The answer is given once; only the window's end counts (not being found for a moment
        // is no answer).
        ASSERT_TRUE(tolvan::test::SettleForeground(detail)) << InputState(detail);
        const size_t mark = tolvan::test::InputLogMark();
        switch (answer)
        {
        case DetailAnswer::Enter: PressKey(VK_RETURN); break;
        case DetailAnswer::Esc: PressKey(VK_ESCAPE); break;
        case DetailAnswer::ClickOk:
        {
            const HWND ok = ::GetDlgItem(detail, IDOK);
            ASSERT_TRUE(tolvan::test::WaitUntilClickable(ok, CentreOf(ok))) << "OK is not there to click";
            ClickAt(CentreOf(ok));
            break;
        }
        case DetailAnswer::CloseBox:
            ASSERT_TRUE(tolvan::test::WaitUntilClickable(detail, closeBox)) << "the close box is not there to click";
            ClickAt(closeBox);
            break;
        }
        const ::testing::AssertionResult closed =
            tolvan::test::EffectShows([&] { return !::IsWindow(detail); }, mark, detail, NameOf(answer), kDeadlineMs);
        if (!closed)
            login_test::KeepPicture(::GetDesktopWindow(), "trade-panel-detail-stays.png");
        ASSERT_TRUE(closed) << "the order detail stayed" << (m_terminal.Find(kDetailTitle) == detail ? "" : " hidden");
    }
};

TEST_F(TradePanelScenarioTest, FunctionKeysSwitchThePagesWhereverTheFocusIs)
{
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(CloseNotice());
    ASSERT_TRUE(Shows(PageOf(VK_F1))) << Visibility();

    // With the focus in the order form's quantity field.
    const WORD fromForm[] = {VK_F2, VK_F3, VK_F4, VK_F1};
    for (WORD key : fromForm)
    {
        ASSERT_NO_FATAL_FAILURE(ClickIntoWindow(Descendant(m_order, kFormQuantity), 10, 5));
        PressKey(key);
        EXPECT_TRUE(PumpUntil([&] { return Shows(PageOf(key)); }, kDeadlineMs))
            << "F" << key - VK_F1 + 1 << " in the order form: " << Visibility();
    }
    // F7 and later keys are no page's.
    PressKey(VK_F7);
    PressKey(VK_F5);
    EXPECT_TRUE(PumpUntil([&] { return Shows(PageOf(VK_F5)); }, kDeadlineMs)) << Visibility();

    // With the focus in a query page's text, then in the container, where it goes when the
    // query window hides, and in each list window.
    ASSERT_NO_FATAL_FAILURE(ClickIntoWindow(Descendant(m_query, kQueryText, true), 20, 20));
    PressKey(VK_F6);
    EXPECT_TRUE(PumpUntil([&] { return Shows(PageOf(VK_F6)); }, kDeadlineMs)) << "F6: " << Visibility();
    PressKey(VK_F1);
    EXPECT_TRUE(PumpUntil([&] { return Shows(PageOf(VK_F1)); }, kDeadlineMs)) << "F1: " << Visibility();
    ASSERT_NO_FATAL_FAILURE(ClickIntoWindow(Descendant(m_positions, kPositionsList), 100, 60));
    PressKey(VK_F2);
    EXPECT_TRUE(PumpUntil([&] { return Shows(PageOf(VK_F2)); }, kDeadlineMs)) << "F2 in a list: " << Visibility();
    ASSERT_NO_FATAL_FAILURE(ClickIntoWindow(Descendant(m_orders, kOrdersList), 100, 60));
    PressKey(VK_F3);
    EXPECT_TRUE(PumpUntil([&] { return Shows(PageOf(VK_F3)); }, kDeadlineMs)) << "F3 in a list: " << Visibility();
    ASSERT_NO_FATAL_FAILURE(ClickIntoWindow(Descendant(m_fills, kFillsList), 100, 60));
    PressKey(VK_F5);
    EXPECT_TRUE(PumpUntil([&] { return Shows(PageOf(VK_F5)); }, kDeadlineMs)) << "F5 in a list: " << Visibility();
}

TEST_F(TradePanelScenarioTest, EveryControlOfThePanelIsWholeAtBothScreenSizes)
{
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(CloseNotice());
    ASSERT_NO_FATAL_FAILURE(ExpectEveryPageWhole("trade-panel-1600x1000.png"));
    login_test::KeepPicture(m_main, "trade-panel-main-1600x1000.png");

    // The main window as a 1366 x 768 screen holds it: restored by its maximise button, then
    // sized as that screen's work area.
    RECT window = ScreenRectOf(m_main);
    ClickAt(POINT{window.right + kMaximiseX, window.top + kCaptionButtonY});
    ASSERT_TRUE(PumpUntil([&] { return !::IsZoomed(m_main); }, kDeadlineMs)) << "not restored";
    ::SetWindowPos(m_main, NULL, 0, 0, 1366, 768, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client = {};
    ASSERT_TRUE(PumpUntil([&] {
        ::GetClientRect(m_main, &client);
        const RECT panel = ScreenRectOf(m_panel);
        return ScreenRectOf(m_main).right == 1366 && panel.right - panel.left == client.right;
    }, kDeadlineMs)) << "the panel did not follow the new size";
    // The split that such a screen starts with: the splitter dragged there.
    const int split = client.bottom - kSplitAboveBottom;
    const int quoteBottom = PlaceIn(m_main, ::GetDlgItem(m_main, kSectorTabs)).bottom;
    DragPointer(ScreenPointOf(m_main, 300, quoteBottom + 2), ScreenPointOf(m_main, 300, split));
    ASSERT_TRUE(PumpUntil([&] { return PlaceIn(m_main, m_panel).top == split; }, kDeadlineMs))
        << "panel at " << PlaceIn(m_main, m_panel).top << ", wanted " << split;
    ASSERT_NO_FATAL_FAILURE(ExpectEveryPageWhole("trade-panel-1366x768.png"));
    login_test::KeepPicture(m_main, "trade-panel-main-1366x768.png");
}

TEST_F(TradePanelScenarioTest, EscAndEnterWithTheNoticeShownDestroyNoTradingWindow)
{
    ASSERT_NO_FATAL_FAILURE(LogIn());
    const HWND notice = m_terminal.Find(kNoticeTitle);

    // Each kind of docked window in turn: a field of the order form, the three list windows,
    // a query page's text, the password page and the container's own tree. The page comes by
    // its key pressed in the tree (below its entries), the password page by its entry.
    const HWND tree = Descendant(m_container, kDeckTree);
    struct Place { WORD page; HWND* window; int control; int x, y; };
    const Place places[] = {
        {VK_F1, &m_order, kFormQuantity, 10, 5},
        {VK_F1, &m_positions, kPositionsList, 100, 60},
        {VK_F1, &m_orders, kOrdersList, 100, 60},
        {VK_F3, &m_fills, kFillsList, 100, 60},
        {VK_F5, &m_query, kQueryText, 20, 20},
        {0, &m_password, kPasswordCurrent, 10, 5},
        {VK_F1, &m_container, kDeckTree, 60, 250},
    };
    for (const Place& place : places)
    {
        if (place.page == 0)
            ClickTreeEntry(6);
        else
        {
            ASSERT_NO_FATAL_FAILURE(ClickIntoWindow(tree, 60, 250));
            PressKey(place.page);
        }
        HWND target = NULL;
        ASSERT_TRUE(PumpUntil([&] { return (target = Descendant(*place.window, place.control, true)) != NULL; },
                              kDeadlineMs)) << Visibility();
        ASSERT_NO_FATAL_FAILURE(ClickIntoWindow(target, place.x, place.y));
        ASSERT_TRUE(::IsWindowVisible(notice)) << "the notice is to stay shown";
        PressKey(VK_ESCAPE);
        PressKey(VK_RETURN);
        // The next key's effect tells both have been handled.
        PressKey(VK_F4);
        PumpUntil([&] { return Shows(PageOf(VK_F4)) || !::IsWindow(m_container); }, kDeadlineMs);
        ASSERT_TRUE(::IsWindow(m_container)) << "Esc or Enter destroyed the trading container";
        for (HWND window : Pages())
            ASSERT_TRUE(::IsWindow(window)) << "Esc or Enter destroyed a trading window (" << Visibility() << ")";
        ASSERT_TRUE(Shows(PageOf(VK_F4))) << Visibility();
    }

    // Every window still works: the pages come at their keys, and the queries survive a new
    // size of the panel.
    ASSERT_NO_FATAL_FAILURE(ClickIntoWindow(tree, 60, 250));
    const WORD keys[] = {VK_F5, VK_F2, VK_F1};
    for (WORD key : keys)
    {
        PressKey(key);
        EXPECT_TRUE(PumpUntil([&] { return Shows(PageOf(key)); }, kDeadlineMs)) << Visibility();
    }
    PressKey(VK_F5);
    RECT window = ScreenRectOf(m_main);
    ClickAt(POINT{window.right + kMaximiseX, window.top + kCaptionButtonY});
    ASSERT_TRUE(PumpUntil([&] { return !::IsZoomed(m_main); }, kDeadlineMs)) << "not restored";
    ClickAt(POINT{ScreenRectOf(m_main).right + kMaximiseX, ScreenRectOf(m_main).top + kCaptionButtonY});
    ASSERT_TRUE(PumpUntil([&] { return ::IsZoomed(m_main) && Shows(PageOf(VK_F5)); }, kDeadlineMs)) << Visibility();
    KeepPanel("trade-panel-after-esc.png");
}

TEST_F(TradePanelScenarioTest, OrderDetailWindowIsAnsweredByKeysAndClicks)
{
    ::WritePrivateProfileStringA("Settings", "ShowOrderDetail", "1", BinFolder() + "Config.ini");
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(CloseNotice());
    // An instrument the trade server deals in, so that its check of the order can allow it.
    ASSERT_NO_FATAL_FAILURE(ChooseOnBoard(kForex, "XAUUSD"));
    const HWND orders = Descendant(m_orders, kOrdersList);
    // Orders the trade server was sent since its request log was last cleared (the log keeps
    // only its latest requests).
    auto ordersSent = [&] {
        const std::string requests = s_sim->Control("requests trade 500");
        int count = 0;
        for (size_t at = requests.find("\"neworder@"); at != std::string::npos;
             at = requests.find("\"neworder@", at + 1))
            ++count;
        return count;
    };

    // With money enough for the margin the server allows the orders: OK reads "确定".
    ASSERT_EQ(0u, s_sim->Control("cash 80001 100000000").find("OK"));
    // Each answer in turn, then one that places an order: only the answers that place one
    // have sent an order by then, and each such order is listed.
    struct Case { DetailAnswer answer; bool places; };
    const Case cases[] = {
        {DetailAnswer::Enter, true}, {DetailAnswer::Esc, false},
        {DetailAnswer::ClickOk, true}, {DetailAnswer::CloseBox, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(NameOf(c.answer));
        const int rowsBefore = ItemCount(orders);
        ASSERT_EQ("OK", s_sim->Control("clear requests").substr(0, 2));
        ASSERT_NO_FATAL_FAILURE(BuyAndAnswerDetail(c.answer, "确定"));
        ASSERT_NO_FATAL_FAILURE(BuyAndAnswerDetail(DetailAnswer::Enter, "确定"));
        EXPECT_TRUE(PumpUntil([&] { return ItemCount(orders) >= rowsBefore + (c.places ? 2 : 1); }, kDeadlineMs));
        EXPECT_EQ(rowsBefore + (c.places ? 2 : 1), ItemCount(orders));
        EXPECT_EQ(c.places ? 2 : 1, ordersSent());
    }

    // Without the money for the margin the server still lets the order go: OK reads
    // "强制交易", and a click on it sends the order.
    ASSERT_EQ(0u, s_sim->Control("cash 80001 0").find("OK"));
    ASSERT_EQ("OK", s_sim->Control("clear requests").substr(0, 2));
    ASSERT_NO_FATAL_FAILURE(BuyAndAnswerDetail(DetailAnswer::ClickOk, "强制交易"));
    EXPECT_TRUE(PumpUntil([&] { return ordersSent() == 1; }, kDeadlineMs))
        << "强制交易 sent no order";
}

// Each entry of the tree clicked shows its page. On "设置", "下单显示订单明细" clicked is kept
// in Config.ini and makes "买入" open the order detail window first; clicked again, "买入"
// sends the order without it.
TEST_F(TradePanelScenarioTest, TreeEntriesShowTheirPagesAndTheDetailCheckBoxTakesEffect)
{
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(CloseNotice());
    ASSERT_NO_FATAL_FAILURE(ChooseOnBoard(kForex, "XAUUSD"));
    for (int entry : {1, 3, 5, 2, 4, 6, 0})
        ASSERT_NO_FATAL_FAILURE(ChooseEntry(entry));

    const HWND check = Descendant(m_settings, kShowDetailCheck);
    const HWND orders = Descendant(m_orders, kOrdersList);
    const auto setting = [] {
        return ::GetPrivateProfileIntA("Settings", "ShowOrderDetail", 9, BinFolder() + "Config.ini");
    };
    const auto toggle = [&](LRESULT checkedAfter) {
        ASSERT_NO_FATAL_FAILURE(ChooseEntry(5));
        ASSERT_NO_FATAL_FAILURE(ClickControl(check));
        const UINT kept = checkedAfter == BST_CHECKED ? 1 : 0;
        EXPECT_TRUE(PumpUntil([&] { return ::SendMessageA(check, BM_GETCHECK, 0, 0) == checkedAfter && setting() == kept; },
                              kDeadlineMs))
            << "the check box shows " << ::SendMessageA(check, BM_GETCHECK, 0, 0) << ", Config.ini holds " << setting();
        ASSERT_NO_FATAL_FAILURE(ChooseEntry(0));
    };
    ASSERT_EQ(BST_UNCHECKED, ::SendMessageA(check, BM_GETCHECK, 0, 0));

    // Checked: "买入" opens the order detail; Esc leaves it, and no order is listed.
    ASSERT_NO_FATAL_FAILURE(toggle(BST_CHECKED));
    const int rowsBefore = ItemCount(orders);
    ASSERT_NO_FATAL_FAILURE(BuyAndAnswerDetail(DetailAnswer::Esc, nullptr));
    EXPECT_EQ(rowsBefore, ItemCount(orders));

    // Unchecked: "买入" sends the order at once.
    ASSERT_NO_FATAL_FAILURE(toggle(BST_UNCHECKED));
    ASSERT_NO_FATAL_FAILURE(ClickBuy());
    EXPECT_TRUE(PumpUntil([&] { return ItemCount(orders) == rowsBefore + 1; }, kDeadlineMs))
        << "\"买入\" listed no order";
    EXPECT_TRUE(m_terminal.Find(kDetailTitle) == NULL) << "the order detail opened with the box unchecked";
}

// The floating panel is dragged by its top strip: it jumps by the way the pointer went when
// the button is let go. A drag from the strip's right end, where the header's icons stand,
// moves nothing; nor does a drag where the panel stood once it is hidden.
TEST_F(TradePanelScenarioTest, AFloatingPanelIsDraggedByItsTopStripAndNotByItsIconsNorHidden)
{
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(CloseNotice());
    RECT header = {};
    ::GetClientRect(m_container, &header);
    ClickAt(ScreenPointOf(m_container, header.right + kFloatIconX, kHeaderIconY));
    ASSERT_TRUE(PumpUntil([&] {
        return ::IsWindowVisible(m_panel) && ::GetAncestor(m_panel, GA_PARENT) == ::GetDesktopWindow();
    }, kDeadlineMs)) << "the panel did not float";
    ASSERT_TRUE(ShowsHeader(login_test::KeepPicture(m_panel, "trade-panel-floated.png", ShowsHeader)))
        << "the floating panel does not show the account in its header strip";
    ASSERT_TRUE(SettleForeground(m_panel)) << InputState(m_panel);

    // Our own hook, set after Tolvan's, is called first and counts each release once Tolvan's
    // has had it: a drag that must move nothing has been seen by the program then.
    const HHOOK counter = ::SetWindowsHookExA(WH_MOUSE_LL, &CountReleasesAfterTheChain, ::GetModuleHandleA(NULL), 0);
    ASSERT_NE(HHOOK(NULL), counter);
    struct Unhook { HHOOK hook; ~Unhook() { ::UnhookWindowsHookEx(hook); } } unhook{counter};
    const auto dragSeen = [&](POINT from, POINT to) {
        const int releases = s_releases;
        DragPointer(from, to);
        return PumpUntil([&] { return s_releases > releases; }, kDeadlineMs);
    };

    // Up by 100 pixels when there is room above, else down.
    RECT before = ScreenRectOf(m_panel);
    const int dy = before.top >= 150 ? -100 : 100;
    RECT client = {};
    ::GetClientRect(m_panel, &client);
    const POINT strip = ScreenPointOf(m_panel, 300, 10);
    ASSERT_TRUE(dragSeen(strip, POINT{strip.x + 40, strip.y + dy})) << "the drag's release did not come";
    EXPECT_TRUE(PumpUntil([&] {
        const RECT now = ScreenRectOf(m_panel);
        return now.left == before.left + 40 && now.top == before.top + dy && now.right - now.left == before.right - before.left
               && now.bottom - now.top == before.bottom - before.top;
    }, kDeadlineMs)) << "dragged by its top strip (40, " << dy << "), the panel went from " << before.left << ","
                     << before.top << " to " << ScreenRectOf(m_panel).left << "," << ScreenRectOf(m_panel).top;
    // The trader sees the panel drawn at its new place (as much of it as is on the screen: a
    // full-width panel moved right stands partly past the screen's edge), once the program
    // has painted what the move left to paint.
    tolvan::test::Screenshot dragged;
    const bool shown = PumpUntil([&] {
        if (PaintPending(m_panel))
            return false;
        dragged = tolvan::test::Screenshot::CaptureClientRect(::GetDesktopWindow(), ClientInScreen(m_panel));
        return ShowsHeader(dragged);
    }, kDeadlineMs);
    dragged.SavePng(std::string(login_test::RootFolder()) + "test-artifacts\\trade-panel-dragged.png");
    ASSERT_TRUE(shown) << "after the drag the screen at the panel's place does not show its header strip: "
                       << dragged.CountColor(kSummaryBackground, &kHeaderStrip) << " pixels of the strip in the "
                       << "account's colour, the strip's first pixel 0x" << std::hex << dragged.PixelAt(4, 4)
                       << ", paint pending " << PaintPending(m_panel);

    // From the strip's right end, among the header's icons, nothing moves.
    before = ScreenRectOf(m_panel);
    const POINT icons = ScreenPointOf(m_panel, client.right - 60, 10);
    ASSERT_TRUE(dragSeen(icons, POINT{icons.x, icons.y - dy})) << "the drag's release did not come";
    EXPECT_EQ(before.top, ScreenRectOf(m_panel).top) << "a drag from the header's icons moved the panel";
    EXPECT_EQ(before.left, ScreenRectOf(m_panel).left);

    // Hidden, a drag on the main window through the strip where the panel's top stood.
    const RECT floating = ScreenRectOf(m_panel);
    PressKey(VK_F12);
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindowVisible(m_panel); }, kDeadlineMs)) << "F12 did not hide it";
    const POINT from{floating.left + 300, floating.top + 10};
    ASSERT_TRUE(dragSeen(from, POINT{from.x, from.y + 100})) << "the drag's release did not come";
    const RECT after = ScreenRectOf(m_panel);
    EXPECT_EQ(floating.top, after.top) << "the hidden panel was dragged";
    EXPECT_EQ(floating.left, after.left);

    PressKey(VK_F12);
    EXPECT_TRUE(PumpUntil([&] {
        return ::IsWindowVisible(m_panel) && ::GetAncestor(m_panel, GA_PARENT) == m_main;
    }, kDeadlineMs)) << "F12 did not dock the panel again";
}

}  // namespace
