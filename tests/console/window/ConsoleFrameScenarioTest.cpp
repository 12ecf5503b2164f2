// Tolvan.exe against the simulator: the console's own window worked as an administrator works
// it, each input given once through SendInput and the program's own message loop. Without a
// window manager the frame, the caption's boxes and the size grip are the program's own. The
// console is dragged larger by its edge and its grip (and no smaller than it was made),
// maximised (its controls at the bottom are drawn at their new place at once), minimised and
// brought back by one click on "  补单"; F12 acts with the console in front. In the strategy
// editor a click on each cell of a ticked leg shows that cell's editor over it, drawn whole.
// Pictures console-frame-*.png in <build>\test-artifacts.
#include "AccountRows.h"
#include "ConsoleDialogsResource.h"
#include "ConsoleInput.h"
#include "ConsoleTerminalTest.h"
#include "ConsoleWindowResource.h"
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

using tolvan::test::CentreOf;
using tolvan::test::ClickAt;
using tolvan::test::DragPointer;
using tolvan::test::PressKey;
using tolvan::test::PumpUntil;
using tolvan::test::Screenshot;
using tolvan::test::ScreenPointOf;

namespace {

const char kCrude[] = "原油期货";
// The frame and line colour of the console's controls: the combos draw their frame in it,
// the leg table nowhere inside its rows.
const COLORREF kFrameColor = RGB(127, 157, 185);

SIZE SizeOf(HWND window)
{
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// The middle of a caption box (HTMINBUTTON, HTMAXBUTTON) as the window's own hit test places
// it, walked from the right along the caption's middle line.
POINT CaptionBox(HWND window, LRESULT box)
{
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    const int y = rect.top + ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYCAPTION) / 2;
    int right = -1;
    for (int x = rect.right - 1; x > rect.left; --x) {
        DWORD_PTR hit = HTNOWHERE;
        ::SendMessageTimeoutA(window, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, 5000, &hit);
        if ((LRESULT)hit == box && right < 0)
            right = x;
        else if ((LRESULT)hit != box && right >= 0)
            return POINT{(x + 1 + right) / 2, y};
    }
    return POINT{-1, -1};
}

// A control as the screen shows it.
Screenshot ShotOf(HWND control)
{
    const HWND parent = ::GetParent(control);
    RECT rect = {};
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(NULL, parent, reinterpret_cast<POINT*>(&rect), 2);
    return Screenshot::CaptureClientRect(parent, rect);
}

// The pixels of a control, as the screen shows it, that are dark enough for text or lines.
size_t InkOf(HWND control)
{
    const Screenshot shot = ShotOf(control);
    size_t ink = 0;
    for (uint32_t pixel : shot.Pixels())
        ink += ((pixel >> 16) & 0xFF) < 100 && ((pixel >> 8) & 0xFF) < 100 && (pixel & 0xFF) < 100 ? 1 : 0;
    return ink;
}

class ConsoleFrameScenarioTest : public ConsoleTerminalTest
{
protected:
    ConsoleFrameScenarioTest() : ConsoleTerminalTest("console-frame-state.txt") {}

    // "limit" follows crude oil at a limit (its points and slippage can be edited) and forex
    // at market.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ConsoleTerminalTest::SetUp());
        StrategyInfo limit = Strategy(1, "limit");
        limit.vecStrategy = {Leg("外汇现货", 1), Leg(kCrude, 1)};
        limit.vecStrategy[1].strPriceType = "限价";
        ASSERT_NO_FATAL_FAILURE(StoreTables({limit}, {Assignment("80002", "李娜", "1", "limit")}));
    }

    // One input, given once, and the effect it must have; a picture of the screen when the
    // effect does not come.
    void Give(const char* what, const std::function<void()>& input, const std::function<bool()>& effect)
    {
        ASSERT_FALSE(effect()) << what << ": holds before the input";
        const size_t mark = tolvan::test::InputLogMark();
        input();
        const ::testing::AssertionResult shown = tolvan::test::EffectShows(effect, mark, m_main, what, kDeadlineMs);
        if (!shown) {
            login_test::KeepPicture(::GetDesktopWindow(), "console-frame-failed.png");
            FAIL() << shown.message() << ConsolePlace();
        }
    }

    // Settles `target`'s window in front and waits until a press at `at` reaches it: until the
    // window system has reported a window's coming, the one it covers can still take a press
    // at its place. A failure, saying what stood there instead, when it never does.
    static bool ReadyToPress(HWND target, POINT at)
    {
        tolvan::test::SettleForeground(::GetAncestor(target, GA_ROOT));
        if (tolvan::test::WaitUntilClickable(target, at))
            return true;
        const HWND under = ::GetAncestor(::WindowFromPoint(at), GA_ROOT);
        char title[128] = "";
        ::GetWindowTextA(under, title, sizeof(title));
        ADD_FAILURE() << "nothing pressed: the window meant never stood under " << at.x << "," << at.y
                      << " (there: " << under << " \"" << title << "\"); " << tolvan::test::InputState(target);
        return false;
    }

    // A press of the left button at `from` that is to reach `target` (its frame included),
    // moved to `to` and released there; `to` == `from` is a click.
    static void PressOn(HWND target, POINT from, POINT to)
    {
        if (!ReadyToPress(target, from))
            return;
        if (from.x == to.x && from.y == to.y)
            ClickAt(from);
        else
            DragPointer(from, to);
    }

    // The frame of `target` pressed at `from` and dragged to `to`, let go once the window shows
    // `sized`: the frame follows the pointer while the button is held.
    static void SizeBy(HWND target, POINT from, POINT to, const std::function<bool()>& sized)
    {
        if (ReadyToPress(target, from))
            tolvan::test::DragPointerWatching(from, to, sized);
    }

    // Where the console stands, for a failure's message.
    std::string ConsolePlace() const
    {
        const HWND console = Find(kConsoleTitle);
        RECT place = {};
        if (console == NULL || !::GetWindowRect(console, &place))
            return "; no console";
        return "; console at " + std::to_string(place.left) + "," + std::to_string(place.top) + "-"
               + std::to_string(place.right) + "," + std::to_string(place.bottom);
    }

    // "  补单" clicked once: the console on screen and in front.
    HWND ClickConsoleButton()
    {
        HWND console = NULL;
        Give("补单 shows the console", [&] {
            const POINT button = console_test::ConsoleCaptionButton(m_main);
            PressOn(m_main, button, button);
        }, [&] {
            console = Find(kConsoleTitle);
            return console != NULL && ::IsWindowVisible(console) && !::IsIconic(console)
                   && ::GetForegroundWindow() == console;
        });
        return console;
    }
};

TEST_F(ConsoleFrameScenarioTest, TheConsoleIsSizedMaximisedAndBroughtBackFromMinimisedByOneClick)
{
    ASSERT_NO_FATAL_FAILURE(StartTerminal());
    const HWND console = ClickConsoleButton();
    ASSERT_NE(HWND(NULL), console);
    const HWND orders = ::GetDlgItem(console, IDC_ADMIN_ORDER_LIST);
    const SIZE made = SizeOf(console);

    // The right edge dragged 120 to the right: the console and its order list are 120 wider.
    RECT frame = {};
    ::GetWindowRect(console, &frame);
    const SIZE list = SizeOf(orders);
    const int middle = (frame.top + frame.bottom) / 2;
    const auto widened = [&] { return SizeOf(console).cx == made.cx + 120 && SizeOf(orders).cx == list.cx + 120; };
    ASSERT_NO_FATAL_FAILURE(Give("the right edge dragged", [&] {
        SizeBy(console, {frame.right - 2, middle}, {frame.right + 118, middle}, widened);
    }, widened));

    // The grip dragged 60 right and 40 down; then far up and left: no smaller than it was made.
    RECT client = {};
    ::GetClientRect(console, &client);
    const POINT grip = ScreenPointOf(console, client.right - 4, client.bottom - 4);
    const auto grown = [&] { return SizeOf(console).cx == made.cx + 180 && SizeOf(console).cy == made.cy + 40; };
    ASSERT_NO_FATAL_FAILURE(
        Give("the grip dragged", [&] { SizeBy(console, grip, {grip.x + 60, grip.y + 40}, grown); }, grown));
    const POINT moved = {grip.x + 60, grip.y + 40};
    const auto smallest = [&] { return SizeOf(console).cx == made.cx && SizeOf(console).cy == made.cy; };
    ASSERT_NO_FATAL_FAILURE(Give("the grip dragged far up and left", [&] {
        SizeBy(console, moved, {moved.x - 700, moved.y - 500}, smallest);
    }, smallest));

    // One drag of the right edge out, far in past the minimum, and out again: the edge stays
    // under the pointer. Each stage is awaited before the next move.
    ::GetWindowRect(console, &frame);
    const POINT edge = {frame.right - 2, (frame.top + frame.bottom) / 2};
    ASSERT_NO_FATAL_FAILURE(Give("the right edge pressed and dragged out", [&] {
        if (ReadyToPress(console, edge)) {
            tolvan::test::PressPointerAt(edge);
            tolvan::test::MovePointerTo({edge.x + 30, edge.y});
        }
    }, [&] { return SizeOf(console).cx == made.cx + 30; }));
    ASSERT_NO_FATAL_FAILURE(Give("the edge dragged in past the minimum", [&] {
        tolvan::test::MovePointerTo({edge.x - 400, edge.y});
    }, [&] { return SizeOf(console).cx == made.cx; }));
    ASSERT_NO_FATAL_FAILURE(Give("the edge dragged out again and let go", [&] {
        tolvan::test::MovePointerTo({edge.x + 60, edge.y});
        tolvan::test::ReleasePointer();
    }, [&] { return SizeOf(console).cx == made.cx + 60; }));
    EXPECT_EQ(made.cx + 60, SizeOf(console).cx) << "the edge came back detached from the pointer";

    // Maximised: the controls at the bottom are drawn at their new place, no blank box.
    const POINT maximise = CaptionBox(console, HTMAXBUTTON);
    ASSERT_GE(maximise.x, 0) << "no maximise box";
    ASSERT_NO_FATAL_FAILURE(Give("the maximise box", [&] { PressOn(console, maximise, maximise); },
                                 [&] { return ::IsZoomed(console) != FALSE; }));
    for (const int id : {IDC_ADMIN_MANAGE, IDC_ADMIN_STRATEGY_LABEL, IDC_ADMIN_STRATEGY_COMBO, IDC_ADMIN_APPLY}) {
        EXPECT_TRUE(PumpUntil([&] { return InkOf(::GetDlgItem(console, id)) >= 20; }, 5000))
            << "control " << id << " is blank after the maximise";
    }
    login_test::KeepPicture(console, "console-frame-maximised.png");

    // Minimised, then one click on "  补单" brings it back, in front.
    const POINT minimise = CaptionBox(console, HTMINBUTTON);
    ASSERT_GE(minimise.x, 0) << "no minimise box";
    ASSERT_NO_FATAL_FAILURE(Give("the minimise box", [&] { PressOn(console, minimise, minimise); },
                                 [&] { return ::IsIconic(console) != FALSE; }));
    ASSERT_EQ(console, ClickConsoleButton());
    const HWND manage = ::GetDlgItem(console, IDC_ADMIN_MANAGE);
    EXPECT_TRUE(PumpUntil([&] { return ::WindowFromPoint(CentreOf(manage)) == manage; }, kDeadlineMs))
        << "the console is not in front";
    login_test::KeepPicture(::GetDesktopWindow(), "console-frame-restored.png");

    // F12 acts with the console in front: the trade panel goes and comes back.
    const HWND panel = login_test::DockedTradePanel(m_main);
    ASSERT_NE(HWND(NULL), panel);
    ASSERT_NO_FATAL_FAILURE(Give("F12 hides the trade panel", [&] {
        tolvan::test::SettleForeground(console);
        PressKey(VK_F12);
    },
                                 [&] { return !::IsWindowVisible(panel); }));
    ASSERT_NO_FATAL_FAILURE(Give("F12 shows it again", [] { PressKey(VK_F12); },
                                 [&] { return ::IsWindowVisible(panel) != FALSE; }));
    EXPECT_EQ(console, ::GetForegroundWindow());
}

TEST_F(ConsoleFrameScenarioTest, EveryCellOfATickedLegShowsItsEditorOverTheCell)
{
    ASSERT_NO_FATAL_FAILURE(StartTerminal());
    const HWND console = ClickConsoleButton();
    ASSERT_NE(HWND(NULL), console);
    // The editor on screen: its strategy list is what lies under the first row's place (a
    // modal dialog is marked visible while it is still being made).
    HWND editor = NULL;
    HWND strategies = NULL;
    ASSERT_NO_FATAL_FAILURE(Give("策略管理 opens the editor", [&] {
        const HWND manage = ::GetDlgItem(console, IDC_ADMIN_MANAGE);
        PressOn(manage, CentreOf(manage), CentreOf(manage));
    },
                                 [&] {
                                     editor = Find("编辑策略");
                                     strategies = ::GetDlgItem(editor, IDC_STRATEGY_LIST);
                                     return strategies != NULL
                                            && ::WindowFromPoint(console_test::CellPoint(strategies, 0, 0)) == strategies;
                                 }));
    ASSERT_NO_FATAL_FAILURE(Give("a click on the strategy shows it", [&] {
        const POINT first = console_test::CellPoint(strategies, 0, 0);
        PressOn(strategies, first, first);
    },
                                 [&] { return ::SendMessageA(strategies, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED) == 0; }));
    const HWND legs = ::GetDlgItem(editor, IDC_LEG_TABLE);
    int crude = -1;
    for (int row = 0; row < remote::RowCount(legs); ++row)
        crude = remote::CellText(legs, row, 0) == kCrude ? row : crude;
    ASSERT_GE(crude, 0);

    // How each editor is seen drawn over the leg's row (which, selected in a list without the
    // focus, is grey): the number edit is white, a combo shows its frame.
    const auto editDrawn = [](HWND edit) {
        const Screenshot shot = ShotOf(edit);
        return !shot.IsEmpty() && shot.CountColor(RGB(255, 255, 255)) * 10 >= shot.Pixels().size() * 6;
    };
    const auto comboDrawn = [](HWND combo) {
        return ShotOf(combo).CountColor(kFrameColor) >= (size_t)SizeOf(combo).cx;
    };
    struct Cell
    {
        const char* heading;
        int column;
        int editorId;
        std::function<bool(HWND)> drawn;
    };
    const Cell cells[] = {
        {"倍数", 1, IDC_LEG_NUMBER_EDIT, editDrawn},   {"方向", 2, IDC_DIRECTION_COMBO, comboDrawn},
        {"价格类型", 3, IDC_PRICE_TYPE_COMBO, comboDrawn}, {"点数", 4, IDC_LEG_NUMBER_EDIT, editDrawn},
        {"滑点", 5, IDC_LEG_NUMBER_EDIT, editDrawn},
    };
    for (const Cell& cell : cells) {
        SCOPED_TRACE(cell.heading);
        const HWND shown = ::GetDlgItem(editor, cell.editorId);
        const POINT centre = console_test::CellPoint(legs, crude, cell.column);
        // Shown, in front of the cell, and drawn there on screen.
        ASSERT_NO_FATAL_FAILURE(Give("a click on the cell", [&] { PressOn(legs, centre, centre); }, [&] {
            return ::IsWindowVisible(shown) && ::WindowFromPoint(centre) == shown && cell.drawn(shown);
        }));
        EXPECT_EQ(remote::CellText(legs, crude, cell.column), remote::WindowText(shown));
        login_test::KeepPicture(editor, (std::string("console-frame-cell-") + std::to_string(cell.column) + ".png").c_str());
        ASSERT_NO_FATAL_FAILURE(Give("Tab leaves the cell", [] { PressKey(VK_TAB); },
                                     [&] { return !::IsWindowVisible(shown); }));
    }
    ASSERT_NO_FATAL_FAILURE(Give("保存编辑 closes the editor", [&] {
        const HWND save = ::GetDlgItem(editor, IDOK);
        PressOn(save, CentreOf(save), CentreOf(save));
    }, [&] { return Find("编辑策略") == NULL; }));
}

}  // namespace
