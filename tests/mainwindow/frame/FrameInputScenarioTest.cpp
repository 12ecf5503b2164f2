// Tolvan.exe against the simulator, worked with real input (SendInput clicks, double clicks,
// drags, keys and typing) that reaches the program through its own message loop and its
// program-wide message filter: the caption buttons, F12 and the trade panel's "隐藏"; Enter,
// Esc and digits where they are typed (the quote list, the notice, the risk settings, the
// console); the splitter between the quote area and the docked trade panel; the chart host
// through minimise and restore; the close button, its prompt's "取消" and "确定" (the program
// ends). Every step checks what the user sees: windows shown or hidden, the view on show, the
// text typed, where the quote area and the panel lie. Screenshots go to <build>\test-artifacts
// (frame-input-*.png).
#include "TerminalProbe.h"
#include "TerminalUnderTest.h"
#include "testsupport/InputLog.h"
#include "testsupport/ClosePrompt.h"
#include "testsupport/MarketClock.h"
#include "testsupport/Pump.h"
#include "testsupport/RealInput.h"
#include "testsupport/Screenshot.h"
#include "testsupport/SimulatorSuite.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using login_test::RootFolder;
using login_test::ShownQuoteList;
using tolvan::test::CentreOf;
using tolvan::test::ClickAt;
using tolvan::test::ClickOnce;
using tolvan::test::DoubleClickAt;
using tolvan::test::DragPointer;
using tolvan::test::FindClosePrompt;
using tolvan::test::InputState;
using tolvan::test::PressKey;
using tolvan::test::SettleForeground;
using tolvan::test::PumpUntil;
using tolvan::test::ScreenPointOf;
using tolvan::test::Screenshot;
using tolvan::test::SimulatorSuite;
using tolvan::test::TypeText;

namespace {

const DWORD kDeadlineMs = 60000;
// How long the program may take to end once the close is confirmed.
const DWORD kExitBoundMs = 15000;
const char kSearchTitle[] = "Tolvan证券智能键盘";
const char kConsoleTitle[] = "Tolvan证券补单系统";
const char kRiskTitle[] = "风险设置";
const char kNoticeTitle[] = "公告";
const char kRequesting[] = "正在请求数据！";

enum {
    kSectorTabs = 1000, kNoticeClose = 1066, kRiskEdit = 1037, kStrategyCombo = 5071,
};
// The toolbar button of the day candles.
enum { kDayButton = 5 };
enum { kListView = 0, kCandleView = 1, kTrendView = 2 };
const int kStatusBarHeight = 25;
// The order form's buttons and the lists beside it: the docked panel's parts a trader needs.
const int kFormBuy = 3028, kFormSell = 3029, kPositionsList = 4008, kOrdersList = 6006;

// Centres of the caption buttons in window coordinates: x from the window's right edge when
// negative, all on the caption's middle line.
const int kCloseX = -20, kMaximiseX = -42, kMinimiseX = -64, kTradeX = 76, kConsoleX = 139, kRiskX = 208;
const int kCaptionButtonY = 20;
// Near the top and the bottom of the buttons' drawn face (window y 10 to 30).
const int kCaptionButtonFaceY[] = {12, 28};

// The window's rectangle in the client coordinates of `main`.
RECT PlaceIn(HWND main, HWND window)
{
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    ::MapWindowPoints(NULL, main, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool HasVisibleStyle(HWND window)
{
    return (::GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

std::string TextOf(HWND window)
{
    char text[256] = {0};
    ::SendMessageA(window, WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text));
    return text;
}

class FrameInputScenarioTest : public SimulatorSuite
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ResetSimulator("login"));
        ASSERT_TRUE(m_clock.Set(*s_sim, tolvan::test::MorningSession()));
        ASSERT_TRUE(login_test::WriteInstallation(*s_sim, m_clock));
        ::CreateDirectoryA(RootFolder() + "test-artifacts", NULL);
    }

    void TearDown() override
    {
        EXPECT_TRUE(m_terminal.Stop()) << "Tolvan did not end when asked to close";
        SimulatorSuite::TearDown();
    }

    // Logs in as a user does; the maximised main window with its quote list, the docked trade
    // panel and the notice over them.
    void LogIn()
    {
        ASSERT_TRUE(m_terminal.Start());
        m_main = m_terminal.LogIn("80001", "a123456", kDeadlineMs,
                                  [](HWND main) { return ::IsZoomed(main) && ShownQuoteList(main) != NULL; });
        ASSERT_NE(HWND(NULL), m_main) << "no main window with its quote list";
        m_probe.Attach(m_main);
        m_tabs = ::GetDlgItem(m_main, kSectorTabs);
        m_statusBar = ::FindWindowExA(m_main, NULL, STATUSCLASSNAMEA, NULL);
        m_panel = login_test::DockedTradePanel(m_main);
        ASSERT_NE(HWND(NULL), m_panel) << "no docked trade panel";
        // The trading container fills the panel.
        m_container = ::GetWindow(m_panel, GW_CHILD);
        ASSERT_TRUE(PumpUntil([&] { return m_terminal.Find(kNoticeTitle) != NULL; }, kDeadlineMs)) << "no notice";
    }

    void CloseNotice()
    {
        const HWND close = ::GetDlgItem(m_terminal.Find(kNoticeTitle), kNoticeClose);
        ASSERT_TRUE(ClickOnce(close, CentreOf(close), [&] { return m_terminal.Find(kNoticeTitle) == NULL; },
                              "a click on the notice's \"关闭\"", kDeadlineMs));
    }

    POINT CaptionPoint(int x, int y = kCaptionButtonY) const
    {
        RECT window = {};
        ::GetWindowRect(m_main, &window);
        return POINT{x < 0 ? window.right + x : window.left + x, window.top + y};
    }

    // Clicks the caption at x once the main window is there to take the click, and waits for
    // the effect; a lost click says what the program received. Consecutive clicks lie a few
    // pixels apart, so that two of them never make a double click.
    ::testing::AssertionResult ClickCaption(int x, const std::function<bool()>& effect, const std::string& what,
                                            int y = kCaptionButtonY)
    {
        m_nudge = m_nudge > 0 ? -4 : 4;
        POINT at = CaptionPoint(x, y);
        at.x += m_nudge;
        return ClickOnce(m_main, at, effect, what, kDeadlineMs);
    }

    int ClientHeight() const
    {
        RECT client = {};
        ::GetClientRect(m_main, &client);
        return client.bottom;
    }

    int QuoteBottom() const { return PlaceIn(m_main, m_tabs).bottom; }
    int PanelTop() const { return PlaceIn(m_main, m_panel).top; }
    bool PanelDocked() const { return ::IsWindowVisible(m_panel) && ::GetAncestor(m_panel, GA_PARENT) == m_main; }
    bool PanelHidden() const
    {
        return !::IsWindowVisible(m_panel) && QuoteBottom() == ClientHeight() - kStatusBarHeight;
    }
    // Docked with the quote area above it, both at the split.
    bool PanelDockedAt(int split) const { return PanelDocked() && PanelTop() == split && QuoteBottom() == split; }

    void ClickRow(int row)
    {
        HWND list = NULL;
        ASSERT_TRUE(PumpUntil([&] { return (list = ShownQuoteList(m_main)) != NULL; }, kDeadlineMs));
        ASSERT_TRUE(login_test::ClickListRow(list, row, kDeadlineMs)) << "row " << row << " was not selected";
    }

    void PressToolbarButton(int index)
    {
        ASSERT_TRUE(login_test::PressToolbarButton(m_main, index)) << "no toolbar button " << index;
    }

    HWND ShownChartHost() const { return login_test::ShownChartHost(m_main); }

    HWND FocusOfTolvan() const { return tolvan::test::FocusOfThreadOf(m_main); }

    int CheckedToolbarButton() const { return login_test::CheckedToolbarButton(m_main); }
    int ShownView() const { return login_test::ShownView(m_main); }

    // Waits until the view is on show and its data request has ended (a view asked for while
    // a request runs is refused); false at the deadline.
    bool SettlesAt(int view)
    {
        const bool settled = PumpUntil([&] {
            return ShownView() == view
                   && login_test::StatusPaneText(m_terminal.Handle(), m_statusBar, 0) != Wide(kRequesting);
        }, kDeadlineMs);
        if (!settled)
            Keep(m_main, "frame-input-view-failed.png");
        if (!settled)
            ADD_FAILURE() << "wanted view " << view << ": chart host " << ShownChartHost() << ", tab strip shown "
                          << ::IsWindowVisible(m_tabs) << ", checked button " << CheckedToolbarButton()
                          << ", request state " << (login_test::StatusPaneText(m_terminal.Handle(), m_statusBar, 0)
                                                    == Wide(kRequesting))
                          << "; " << InputState(m_main);
        return settled;
    }

    static std::wstring Wide(const char* text)
    {
        wchar_t wide[256] = {0};
        ::MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 256);
        return wide;
    }

    HWND WaitForWindow(const char* title)
    {
        HWND window = NULL;
        PumpUntil([&] { return (window = m_terminal.Find(title)) != NULL; }, kDeadlineMs);
        return window;
    }

    static void Keep(HWND window, const char* name)
    {
        EXPECT_FALSE(login_test::KeepPicture(window, name).IsEmpty()) << name;
    }

    // What the risk monitor holds is read through the program's test hook.
    login_test::CTerminalProbe m_probe{RootFolder() + "test-artifacts\\frame-input-state.txt"};
    login_test::CTerminal m_terminal;
    tolvan::test::MarketClock m_clock;
    HWND m_main = NULL;
    HWND m_tabs = NULL;
    HWND m_statusBar = NULL;
    HWND m_panel = NULL;
    HWND m_container = NULL;
    int m_nudge = 0;
};

TEST_F(FrameInputScenarioTest, CaptionButtonsF12AndThePanelsOwnHideButton)
{
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(CloseNotice());
    const int split = PanelTop();
    ASSERT_TRUE(PanelDockedAt(split)) << "panel at " << split << ", quote area to " << QuoteBottom();
    Keep(m_main, "frame-input-start.png");

    // "  交易" hides the docked panel and the quote area takes its place; again docks it.
    EXPECT_TRUE(ClickCaption(kTradeX, [&] { return PanelHidden(); }, "\"  交易\": the panel did not hide"));
    Keep(m_main, "frame-input-panel-hidden.png");
    EXPECT_TRUE(ClickCaption(kTradeX, [&] { return PanelDockedAt(split); }, "\"  交易\": the panel did not come back"));

    // The whole drawn face of the button reacts: near its top and near its bottom.
    for (const int y : kCaptionButtonFaceY) {
        const std::string what = "a click at y " + std::to_string(y);
        EXPECT_TRUE(ClickCaption(kTradeX, [&] { return PanelHidden(); }, what, y));
        EXPECT_TRUE(ClickCaption(kTradeX, [&] { return PanelDockedAt(split); }, what, y));
    }

    // F12 does the same wherever the focus is.
    ASSERT_NO_FATAL_FAILURE(ClickRow(0));
    PressKey(VK_F12);
    EXPECT_TRUE(PumpUntil([&] { return PanelHidden(); }, kDeadlineMs)) << "F12 did not hide the panel";
    PressKey(VK_F12);
    EXPECT_TRUE(PumpUntil([&] { return PanelDockedAt(split); }, kDeadlineMs)) << "F12 did not bring it back";

    // After the panel's own "隐藏" the caption button brings it back.
    RECT container = {};
    ::GetClientRect(m_container, &container);
    EXPECT_TRUE(ClickOnce(m_container, ScreenPointOf(m_container, container.right - 30, 10),
                          [&] { return PanelHidden(); }, "\"隐藏\" did not hide the panel", kDeadlineMs));
    EXPECT_TRUE(ClickCaption(kTradeX, [&] { return PanelDockedAt(split); }, "no way back after \"隐藏\""));

    // A double click on a caption button is a press of the button, never a maximise or
    // restore of the window. The next click comes after it: once it has acted, so has the
    // double click.
    ASSERT_TRUE(tolvan::test::WaitUntilClickable(m_main, CaptionPoint(kTradeX), kDeadlineMs)) << InputState(m_main);
    const size_t doubleClicked = tolvan::test::InputLogMark();
    DoubleClickAt(CaptionPoint(kTradeX));
    EXPECT_TRUE(tolvan::test::EffectShows([&] { return PanelHidden(); }, doubleClicked, m_main,
                                          "a double click on \"  交易\"", kDeadlineMs));
    EXPECT_TRUE(ClickCaption(kTradeX, [&] { return PanelDockedAt(split); }, "\"  交易\" after the double click"));
    EXPECT_TRUE(::IsZoomed(m_main)) << "the double click restored the window";

    // "  补单" opens the console, then hides and shows it.
    HWND console = NULL;
    ASSERT_TRUE(ClickCaption(kConsoleX, [&] { return (console = m_terminal.Find(kConsoleTitle)) != NULL; },
                             "\"  补单\": no console"));
    Keep(console, "frame-input-console.png");
    EXPECT_TRUE(ClickCaption(kConsoleX, [&] { return !::IsWindowVisible(console); }, "\"  补单\": the console stayed"));
    EXPECT_TRUE(ClickCaption(kConsoleX, [&] { return ::IsWindowVisible(console) != FALSE; },
                             "\"  补单\": no console again"));
    EXPECT_TRUE(ClickCaption(kConsoleX, [&] { return !::IsWindowVisible(console); }, "\"  补单\": the console stayed"));

    // "风险设置" opens the risk settings, near the top of its face and near its bottom; its
    // close box hides them.
    for (const int y : kCaptionButtonFaceY) {
        HWND risk = NULL;
        ASSERT_TRUE(ClickCaption(kRiskX, [&] { return (risk = m_terminal.Find(kRiskTitle)) != NULL && ::IsWindowVisible(risk); },
                                 "no risk settings after a click at y " + std::to_string(y), y));
        Keep(risk, "frame-input-risk.png");
        if (y == kCaptionButtonFaceY[0]) {
            // A click on the main window beside them may put it over the risk settings; one
            // press of "风险设置" brings them in front again.
            RECT riskRect = {}, listRect = {};
            ::GetWindowRect(risk, &riskRect);
            ::GetWindowRect(ShownQuoteList(m_main), &listRect);
            const POINT beside = {listRect.left + 20, listRect.bottom - 20};
            ASSERT_FALSE(::PtInRect(&riskRect, beside)) << "the risk settings cover the list's corner";
            ClickAt(beside);
            ASSERT_TRUE(tolvan::test::SettleForeground(m_main));
            const POINT middle = CentreOf(risk);
            auto inFront = [&] {
                const HWND at = ::WindowFromPoint(middle);
                return at == risk || ::IsChild(risk, at);
            };
            EXPECT_TRUE(ClickCaption(kRiskX, inFront, "\"风险设置\" left the risk settings behind the main window", y));
        }
        POINT closeBox = {};
        ASSERT_TRUE(tolvan::test::FindCloseBox(risk, &closeBox)) << "the risk settings have no close box";
        EXPECT_TRUE(ClickOnce(risk, closeBox, [&] { return !::IsWindowVisible(risk); },
                              "the close box left the risk settings", kDeadlineMs));
    }

    // Minimising hides the chart host on show, restoring (as the task bar does) shows it. The
    // candles: after the session the trend is asked for again at every quote, which shows
    // its host by itself.
    // Another row than the one selected: once it is selected, its click has been handled.
    ASSERT_NO_FATAL_FAILURE(ClickRow(1));
    PressToolbarButton(kDayButton);
    ASSERT_TRUE(SettlesAt(kCandleView)) << "the candles did not come";
    HWND host = ShownChartHost();
    EXPECT_TRUE(ClickCaption(kMinimiseX, [&] { return ::IsIconic(m_main) && !HasVisibleStyle(host); }, "minimise"))
        << "minimised " << ::IsIconic(m_main) << ", chart host shown " << HasVisibleStyle(host);
    ::PostMessageA(m_main, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(PumpUntil([&] { return ::IsZoomed(m_main) && HasVisibleStyle(host); }, kDeadlineMs))
        << "restored " << ::IsZoomed(m_main) << ", chart host shown " << HasVisibleStyle(host);

    // The maximise button restores the window, then maximises it again.
    EXPECT_TRUE(ClickCaption(kMaximiseX, [&] { return !::IsZoomed(m_main) && !::IsIconic(m_main); }, "not restored"));
    Keep(m_main, "frame-input-restored.png");
    EXPECT_TRUE(ClickCaption(kMaximiseX, [&] { return ::IsZoomed(m_main) != FALSE; }, "not maximised again"));

    // The close button asks first; Cancel keeps the program as it was.
    HWND prompt = NULL;
    ASSERT_TRUE(ClickCaption(kCloseX, [&] { return (prompt = FindClosePrompt(m_main)) != NULL; }, "no prompt"));
    Keep(prompt, "frame-input-close-prompt.png");
    const HWND cancel = ::GetDlgItem(prompt, IDCANCEL);
    EXPECT_TRUE(ClickOnce(cancel, CentreOf(cancel), [&] { return FindClosePrompt(m_main) == NULL; },
                          "the prompt's Cancel", kDeadlineMs));
    EXPECT_TRUE(::IsWindowVisible(m_main) && ::IsZoomed(m_main));
    EXPECT_EQ(kCandleView, ShownView());

    // "确定" ends the program: the window goes and the process ends, cleanly, within its bound.
    ASSERT_TRUE(ClickCaption(kCloseX, [&] { return (prompt = FindClosePrompt(m_main)) != NULL; }, "no prompt"));
    const HWND confirm = ::GetDlgItem(prompt, IDOK);
    ASSERT_TRUE(tolvan::test::WaitUntilClickable(confirm, CentreOf(confirm), kDeadlineMs)) << InputState(prompt);
    const size_t confirmedMark = tolvan::test::InputLogMark();
    ClickAt(CentreOf(confirm));
    const DWORD confirmed = ::GetTickCount();
    EXPECT_TRUE(tolvan::test::EffectShows([&] { return !::IsWindow(m_main); }, confirmedMark, m_main,
                                          "the prompt's 确定: the main window stayed", kExitBoundMs));
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(m_terminal.Handle(), kExitBoundMs))
        << "still running " << kExitBoundMs << " ms after the confirmation";
    DWORD exitCode = STILL_ACTIVE;
    ::GetExitCodeProcess(m_terminal.Handle(), &exitCode);
    EXPECT_EQ(0u, exitCode);
    std::printf("the program ended %lu ms after 确定\n", static_cast<unsigned long>(::GetTickCount() - confirmed));
}

TEST_F(FrameInputScenarioTest, KeysActInTheWindowTheyAreTypedIn)
{
    ASSERT_NO_FATAL_FAILURE(LogIn());

    // Enter, a digit and Esc typed into the notice are the notice's: Enter and the digit do
    // nothing there, Esc closes it, and none switches the view (a row is selected: a switch
    // would show) or opens the quick search (it would take the Esc).
    ASSERT_NO_FATAL_FAILURE(ClickRow(0));
    HWND notice = m_terminal.Find(kNoticeTitle);
    ASSERT_NE(HWND(NULL), notice);
    // Without a window manager the click on the main window has raised it over the notice on
    // the screen (the notice still stands above it for Windows); a user would see it on top.
    ASSERT_TRUE(tolvan::test::BringToForeground(notice));
    ASSERT_TRUE(SettleForeground(notice)) << InputState(notice);
    // The keys go to the button the notice came up with, a control of a window the main
    // window owns. (A click on the page would take the focus into the page's own document
    // window, one level further down.)
    ASSERT_EQ(notice, ::GetParent(FocusOfTolvan())) << InputState(notice);
    PressKey(VK_RETURN);
    TypeText("5");
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return m_terminal.Find(kNoticeTitle) == NULL; }, kDeadlineMs))
        << "Esc kept the notice; " << InputState(m_main);
    EXPECT_EQ(HWND(NULL), m_terminal.Find(kSearchTitle)) << "the digit in the notice opened the quick search";
    EXPECT_TRUE(SettlesAt(kListView)) << "a key in the notice switched the view";

    // In the main window Enter goes from the list to the trend, the candles and the list
    // again; Esc brings the list back from a chart.
    ASSERT_TRUE(SettleForeground(m_main)) << InputState(m_main);
    PressKey(VK_RETURN);
    EXPECT_TRUE(SettlesAt(kTrendView)) << "Enter did not open the trend";
    PressKey(VK_RETURN);
    EXPECT_TRUE(SettlesAt(kCandleView)) << "Enter did not go from the trend to the candles";
    Keep(m_main, "frame-input-candles.png");
    PressKey(VK_RETURN);
    EXPECT_TRUE(SettlesAt(kListView)) << "Enter did not go from the candles to the list";
    PressKey(VK_RETURN);
    EXPECT_TRUE(SettlesAt(kTrendView));
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(SettlesAt(kListView)) << "Esc did not bring the list back";

    // A digit on the quote list opens the quick search; Esc closes it. The row clicked first
    // (for the list's focus) is one not selected yet, so that the click is seen to be taken.
    {
        const HWND list = ShownQuoteList(m_main);
        ASSERT_NE(HWND(NULL), list);
        ASSERT_NO_FATAL_FAILURE(ClickRow(::SendMessageA(list, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED) == 0 ? 1 : 0));
    }
    TypeText("6");
    HWND search = WaitForWindow(kSearchTitle);
    ASSERT_NE(HWND(NULL), search) << "no quick search";
    Keep(::GetDesktopWindow(), "frame-input-search.png");
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return m_terminal.Find(kSearchTitle) == NULL; }, kDeadlineMs));

    // From here on the trend is on show: a key that switched views would show.
    PressKey(VK_RETURN);
    ASSERT_TRUE(SettlesAt(kTrendView));

    // Digits typed into the risk settings land in its edit; its Enter and Esc are its own:
    // Enter sets the line typed (and the monitor runs), Esc keeps the line set before, and an
    // empty line switches the monitor off. Each time the settings are shown again they show the
    // line set, with two decimals.
    HWND risk = NULL;
    ASSERT_TRUE(ClickCaption(kRiskX, [&] { return (risk = m_terminal.Find(kRiskTitle)) != NULL; }, "no risk settings"));
    HWND edit = ::GetDlgItem(risk, kRiskEdit);
    ASSERT_TRUE(PumpUntil([&] { return ::IsWindowEnabled(edit) != FALSE; }, kDeadlineMs)) << "no total assets";
    EXPECT_EQ("0.00", TextOf(edit)) << "the line before any was set";
    ASSERT_TRUE(tolvan::test::TypeOverEdit(edit, "12")) << InputState(risk);
    EXPECT_TRUE(PumpUntil([&] { return TextOf(edit) == "12"; }, kDeadlineMs)) << "typed: " << TextOf(edit);
    EXPECT_EQ(HWND(NULL), m_terminal.Find(kSearchTitle)) << "the digits opened the quick search";
    Keep(risk, "frame-input-risk-typed.png");
    struct RiskKey { WORD key; const char* typed; const char* shownAgain; const char* monitor; };
    const RiskKey keys[] = {
        {VK_RETURN, nullptr, "12.00", "1 0 12.00"},  // "12" typed above
        {VK_ESCAPE, "34", "12.00", "1 0 12.00"},
        {VK_RETURN, "", "0.00", "0 0 0.00"},
    };
    for (const RiskKey& step : keys) {
        const char* name = step.key == VK_RETURN ? "Enter" : "Esc";
        if (step.typed != nullptr) {
            ASSERT_TRUE(tolvan::test::TypeOverEdit(edit, step.typed)) << InputState(risk);
            ASSERT_TRUE(PumpUntil([&] { return TextOf(edit) == step.typed; }, kDeadlineMs)) << "typed: " << TextOf(edit);
        }
        PressKey(step.key);
        EXPECT_TRUE(PumpUntil([&] { return !::IsWindowVisible(risk); }, kDeadlineMs)) << name << " did not hide the settings";
        EXPECT_TRUE(SettlesAt(kTrendView)) << name << " in the risk settings switched the view";
        login_test::ProbeState state;
        EXPECT_TRUE(m_probe.WaitState([&](const login_test::ProbeState& s) { return s["risk"] == step.monitor; }, &state))
            << "after " << name << " the monitor (running, state, line) is " << state["risk"] << ", not " << step.monitor;
        ASSERT_TRUE(ClickCaption(kRiskX, [&] { return ::IsWindowVisible(risk) != FALSE; }, "no risk settings again"));
        EXPECT_TRUE(PumpUntil([&] { return TextOf(edit) == step.shownAgain; }, kDeadlineMs))
            << "after " << name << " the settings show the line " << TextOf(edit) << ", not " << step.shownAgain;
    }
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindowVisible(risk); }, kDeadlineMs)) << "Esc did not hide the settings";

    // A digit typed into the console's strategy combo stays there: the F4 after it opens the
    // combo's list (it would reach the quick search had the digit opened it). Esc closes the
    // list and switches nothing.
    HWND console = NULL;
    ASSERT_TRUE(ClickCaption(kConsoleX, [&] { return (console = m_terminal.Find(kConsoleTitle)) != NULL; }, "no console"));
    HWND combo = ::GetDlgItem(console, kStrategyCombo);
    auto dropped = [&] { return ::SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; };
    ASSERT_TRUE(ClickOnce(combo, CentreOf(combo), dropped, "the combo's list did not open", kDeadlineMs));
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !dropped(); }, kDeadlineMs)) << "Esc did not close the combo's list";
    TypeText("7");
    PressKey(VK_F4);
    EXPECT_TRUE(PumpUntil(dropped, kDeadlineMs)) << "the digit did not stay in the combo";
    EXPECT_EQ(HWND(NULL), m_terminal.Find(kSearchTitle)) << "the digit opened the quick search";
    Keep(::GetDesktopWindow(), "frame-input-console-combo.png");
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !dropped(); }, kDeadlineMs));
    EXPECT_TRUE(SettlesAt(kTrendView)) << "a key in the console switched the view";
}

// The main window restored and its corner dragged to 1200 x 800, then as far in as it goes:
// "买入", "卖出" and the lists beside the order form stay whole above the status bar, the quote
// area gives way; the splitter band under the quote area takes a press a few pixels below its
// edge at the first try.
TEST_F(FrameInputScenarioTest, ASmallerWindowKeepsTheOrderFormAndTheListsInView)
{
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(CloseNotice());
    const int split = PanelTop();
    // Whole between the quote area and the status bar; a button whole across as well, a list
    // begun well inside the window (its columns run on as far as the window allows).
    auto inView = [&](int id) {
        const HWND part = login_test::Descendant(m_panel, id, true);
        const RECT place = part != NULL ? PlaceIn(m_main, part) : RECT{};
        RECT client = {};
        ::GetClientRect(m_main, &client);
        const bool button = id == kFormBuy || id == kFormSell;
        return part != NULL && place.bottom > place.top && place.top >= QuoteBottom()
               && place.bottom <= client.bottom - kStatusBarHeight
               && (button ? place.right <= client.right : place.left < client.right - 100);
    };
    // The lists begin right of the order form: the narrowest window holds the form alone.
    const std::vector<int> all = {kFormBuy, kFormSell, kPositionsList, kOrdersList};
    const std::vector<int> buttons = {kFormBuy, kFormSell};
    const struct { int width, height; const char* picture; const std::vector<int>& parts; } sizes[] = {
        {1200, 800, "frame-input-1200x800.png", all}, {300, 200, "frame-input-smallest.png", buttons}};
    for (const auto& wanted : sizes) {
        SCOPED_TRACE(wanted.picture);
        ASSERT_TRUE(login_test::RestoreAndSizeMainWindow(m_main, wanted.width, wanted.height));
        EXPECT_TRUE(PumpUntil([&] {
            for (int id : wanted.parts)
                if (!inView(id))
                    return false;
            return true;
        }, kDeadlineMs)) << "panel at " << PanelTop() << ", quote area to " << QuoteBottom() << ", client "
                         << ClientHeight();
        Keep(m_main, wanted.picture);
    }

    // Maximised again, the split is the trader's own; the band, pressed 6 pixels under the quote
    // area's edge, moves it.
    ASSERT_TRUE(ClickCaption(kMaximiseX, [&] { return ::IsZoomed(m_main) && PanelDockedAt(split); }, "maximise"))
        << "panel at " << PanelTop() << ", wanted " << split;
    const int x = 300;
    DragPointer(ScreenPointOf(m_main, x, split + 6), ScreenPointOf(m_main, x, split - 60));
    EXPECT_TRUE(PumpUntil([&] { return PanelDockedAt(split - 60); }, kDeadlineMs))
        << "panel at " << PanelTop() << ", wanted " << split - 60;
}

TEST_F(FrameInputScenarioTest, SplitterDragLaysOutQuoteAreaAndPanelTogether)
{
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(CloseNotice());
    const int split = PanelTop();
    ASSERT_TRUE(PanelDockedAt(split));
    const int x = 300;

    // Dragged 150 pixels up from the band under the quote area: both move there.
    const int moved = split - 150;
    DragPointer(ScreenPointOf(m_main, x, split + 2), ScreenPointOf(m_main, x, moved));
    EXPECT_TRUE(PumpUntil([&] { return PanelDockedAt(moved); }, kDeadlineMs))
        << "panel at " << PanelTop() << ", quote area to " << QuoteBottom() << ", wanted " << moved;
    Keep(m_main, "frame-input-split-moved.png");

    // A later resize keeps the new split.
    EXPECT_TRUE(ClickCaption(kMaximiseX, [&] { return !::IsZoomed(m_main) && PanelDockedAt(moved); }, "restore"))
        << "restored: panel at " << PanelTop() << ", quote area to " << QuoteBottom();
    EXPECT_TRUE(ClickCaption(kMaximiseX, [&] { return ::IsZoomed(m_main) && PanelDockedAt(moved); }, "maximise"))
        << "maximised: panel at " << PanelTop() << ", quote area to " << QuoteBottom();

    // Shift held from the first move on cancels the drag. The caption button's clicks come
    // after the drag: once the panel is back, the drag has been handled.
    DragPointer(ScreenPointOf(m_main, x, moved + 2), ScreenPointOf(m_main, x, moved + 100), 8, VK_SHIFT);
    ASSERT_TRUE(ClickCaption(kTradeX, [&] { return PanelHidden(); }, "\"  交易\" after a Shift drag"));
    EXPECT_TRUE(ClickCaption(kTradeX, [&] { return PanelDockedAt(moved); }, "\"  交易\" again after a Shift drag"))
        << "after a Shift drag: panel at " << PanelTop() << ", wanted " << moved;

    // With the panel hidden the band under the quote area does nothing.
    ASSERT_TRUE(ClickCaption(kTradeX, [&] { return PanelHidden(); }, "\"  交易\""));
    const int bottom = QuoteBottom();
    DragPointer(ScreenPointOf(m_main, x, bottom + 2), ScreenPointOf(m_main, x, moved - 100));
    EXPECT_TRUE(ClickCaption(kTradeX, [&] { return PanelDockedAt(moved); }, "\"  交易\" after a drag while hidden"))
        << "after a drag while hidden: panel at " << PanelTop() << ", wanted " << moved;

    // Nor with the panel floating (higher up, clear of the band), floated with the icon at the
    // right end of the trading container's header. The press on the band has raised the main
    // window over the panel: F12 hides the panel and docks it again, at the split it had.
    RECT header = {};
    ::GetClientRect(m_container, &header);
    ASSERT_TRUE(ClickOnce(m_container, ScreenPointOf(m_container, header.right - 10, 10), [&] {
        return ::IsWindowVisible(m_panel) && ::GetAncestor(m_panel, GA_PARENT) == ::GetDesktopWindow()
               && QuoteBottom() == ClientHeight() - kStatusBarHeight;
    }, "the panel did not float", kDeadlineMs));
    DragPointer(ScreenPointOf(m_main, x, QuoteBottom() + 2), ScreenPointOf(m_main, x, moved - 100));
    PressKey(VK_F12);
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindowVisible(m_panel); }, kDeadlineMs)) << "F12 did not hide the panel";
    PressKey(VK_F12);
    EXPECT_TRUE(PumpUntil([&] { return PanelDockedAt(moved); }, kDeadlineMs))
        << "after a drag while floating: panel at " << PanelTop() << ", wanted " << moved;
}

}  // namespace
