// Tolvan.exe against the simulator, logged in through its login window: the main window comes
// on screen maximised with its own caption and frame, menu bar, toolbar and status bar (the
// connection states and the server clock), and it ends within its bound, exit code 0 and no
// crash dump, when closed while quotes stream, while its downloads (the K-line loader's
// refresh of a minute chart in a trading session among them) stall and while the
// instrument-list check of its start stalls (which never holds up the splash or the window).
// That every worker was stopped in its stage and none had to be waited out at the end is read
// from what the end tells the program's test hook, not from how long the close took. Screenshots go to
// <build>\test-artifacts.
#include "ChartPictures.h"
#include "TerminalProbe.h"
#include "TerminalUnderTest.h"
#include "WindowShot.h"
#include "testsupport/ClosePrompt.h"
#include "testsupport/MarketClock.h"
#include "testsupport/Pump.h"
#include "testsupport/RealInput.h"
#include "testsupport/SimulatorSuite.h"
#include "testsupport/TestFiles.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string.h>
#include <string>
#include <vector>

using login_test::BinFolder;
using login_test::RootFolder;
using tolvan::test::CentreOf;
using tolvan::test::ClickAt;
using tolvan::test::FindClosePrompt;
using tolvan::test::PumpUntil;
using tolvan::test::ScreenPointOf;
using tolvan::test::Screenshot;
using tolvan::test::SimulatorSuite;

namespace {

const DWORD kDeadlineMs = 60000;
// The end's own bounds (5 s of pumping while the workers stop, then the connections) and
// the process's exit.
const DWORD kExitBoundMs = 15000;
// The worker stops every end runs, whatever was started, by stage: the status-bar clock and
// the reply receivers together, the web quote pollers, the K-line loaders, the downloads, the
// history download.
struct EndStop
{
    const char* name;
    int stage;
};
const EndStop kEndStops[] = {
    {"status-bar clock", 0},      {"reply receivers", 0},       {"A-share quote poller", 1},
    {"Hong Kong quote poller", 1}, {"first K-line loader", 2},   {"second K-line loader", 2},
    {"statistics report", 3},     {"instrument lists", 3},      {"stock quote download", 3},
    {"instrument-list start-up", 3}, {"history download", 4},
};

int StageOf(const std::string& name)
{
    for (const EndStop& stop : kEndStops)
        if (name == stop.name)
            return stop.stage;
    return -1;
}
const char kMainTitle[] = "Tolvan证券";
const char kLoginTitle[] = "Tolvan证券客户端登录";
// The candlestick host: the chart's rise and fall colours, the depth panel on its right.
const COLORREF kRise = RGB(255, 60, 57);
const COLORREF kFall = RGB(0, 255, 255);
const int kDepthWidth = 250;
// A loaded day history shows its newest 200 bars.
const int kFirstView = 200;
// A trading day (a Friday) whose session the clocks are set in.
const char kSessionDay[] = "2024-06-14";

std::wstring Wide(const char* text)
{
    wchar_t wide[256] = {0};
    ::MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 256);
    return wide;
}

// A toolbar button drawn checked: mostly the checked grey.
bool DrawnChecked(HWND button)
{
    const Screenshot shot = Screenshot::CaptureClient(button);
    return shot.CountColor(RGB(0x64, 0x64, 0x64)) > static_cast<size_t>(shot.Width() * shot.Height() / 2);
}

std::string TitleOf(HWND window)
{
    char title[128] = {0};
    ::GetWindowTextA(window, title, sizeof(title));
    return title;
}

class FrameScenarioTest : public SimulatorSuite
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ResetSimulator("login"));
        ASSERT_TRUE(m_clock.Set(*s_sim, tolvan::test::MorningSession()));
        ASSERT_TRUE(login_test::WriteInstallation(*s_sim, m_clock));
        ::CreateDirectoryA(RootFolder() + "test-artifacts", NULL);
        ::DeleteFileA(BinFolder() + "crashdump.dmp");
        ::DeleteFileA(EndReportPath());
    }

    void TearDown() override
    {
        // Whatever failed, the terminal must not outlive the test.
        m_terminal.Stop();
        SimulatorSuite::TearDown();
    }

    // Starts the terminal and logs in as a user would; the main window once it is on screen
    // maximised.
    HWND StartAndLogIn()
    {
        if (!m_terminal.Start())
            return NULL;
        HWND main = m_terminal.LogIn("80001", "a123456", kDeadlineMs, [](HWND main) {
            RECT rect = {};
            return ::GetWindowRect(main, &rect) && rect.left > -1000 && ::IsZoomed(main);
        });
        if (main == NULL)
        {
            HWND shown = m_terminal.Find(kMainTitle);
            RECT rect = {};
            ::GetWindowRect(shown, &rect);
            ADD_FAILURE() << "main " << shown << " at " << rect.left << "," << rect.top << " zoomed "
                          << ::IsZoomed(shown) << " login " << m_terminal.Find(kLoginTitle);
        }
        return main;
    }

    std::wstring PaneText(HWND statusBar, int pane)
    {
        return login_test::StatusPaneText(m_terminal.Handle(), statusBar, pane);
    }

    HWND AnswerClosePrompt(HWND main, int answer)
    {
        ::PostMessageA(main, WM_SYSCOMMAND, SC_CLOSE, 0);
        HWND prompt = NULL;
        PumpUntil([&] { return (prompt = FindClosePrompt(main)) != NULL; }, kDeadlineMs);
        if (prompt != NULL)
            ::PostMessageA(prompt, WM_COMMAND, answer, 0);
        return prompt;
    }

    static void Keep(const Screenshot& shot, const char* name)
    {
        EXPECT_FALSE(shot.IsEmpty()) << name;
        shot.SavePng(std::string(RootFolder()) + "test-artifacts\\" + name);
    }

    // Confirms the close as the user does; the window goes and the process ends within its
    // bound, with exit code 0 and no crash dump, and the end reports every worker ended when
    // told: none was waited out. Tells the figures.
    void CloseAndExpectACleanEnd(HWND main, const char* situation)
    {
        ASSERT_NE(HWND(NULL), AnswerClosePrompt(main, IDOK));
        const DWORD start = ::GetTickCount();
        const bool windowGone = PumpUntil([&] { return !::IsWindow(main); }, kExitBoundMs);
        const DWORD windowTook = ::GetTickCount() - start;
        const DWORD waited = ::WaitForSingleObject(m_terminal.Handle(), kExitBoundMs);
        const DWORD took = ::GetTickCount() - start;
        ASSERT_TRUE(windowGone) << "the window stayed " << kExitBoundMs << " ms";
        ASSERT_EQ((DWORD)WAIT_OBJECT_0, waited) << "still running after " << kExitBoundMs << " ms";
        DWORD exitCode = 99;
        ::GetExitCodeProcess(m_terminal.Handle(), &exitCode);
        EXPECT_EQ(0u, exitCode);
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(BinFolder() + "crashdump.dmp")) << "crash dump written";
        m_terminal.Release();
        printf("closed %s: the window went %lu ms and the process ended %lu ms after the confirmation\n", situation,
               static_cast<unsigned long>(windowTook), static_cast<unsigned long>(took));
        ExpectNoWorkerWaitedOut();
    }

    // The end's report: every worker was stopped in its stage and ended when told, and no
    // thread was reported left running.
    void ExpectNoWorkerWaitedOut()
    {
        const std::string text = tolvan::test::ReadFileBytes(EndReportPath());
        const login_test::ProbeState report = login_test::ProbeState::Parse(text);
        ASSERT_TRUE(text.size() >= 4 && text.compare(text.size() - 4, 4, "end\n") == 0)
            << "no whole report from the end:\n" << text;
        ASSERT_EQ("1", report["end-stops-done"]) << "the stops did not finish within the end's pumping:\n" << text;
        EXPECT_TRUE(report.All("left-running").empty()) << "waited out:\n" << text;
        std::vector<std::string> stopped;
        std::string previous;
        int previousStage = 0;
        for (const std::string& stop : report.All("end-stop"))
        {
            const std::vector<std::string> cells = login_test::Cells(stop);
            ASSERT_EQ(3u, cells.size()) << stop;
            EXPECT_EQ("1", cells[2]) << cells[0] << " did not end when told";
            printf("  %s: %s ms\n", cells[0].c_str(), cells[1].c_str());
            const int stage = StageOf(cells[0]);
            if (stage < 0)
                continue;
            EXPECT_GE(stage, previousStage) << cells[0] << " was stopped after " << previous << ":\n" << text;
            previous = cells[0];
            previousStage = stage;
            stopped.push_back(cells[0]);
        }
        for (const EndStop& stop : kEndStops)
            EXPECT_EQ(1, std::count(stopped.begin(), stopped.end(), stop.name))
                << stop.name << " is not stopped once at the end:\n" << text;
    }

    // The test hook's state file: the end writes its report there.
    static CString EndReportPath() { return RootFolder() + "test-artifacts\\frame-end.txt"; }

    // The paths of the requests the simulator holds unanswered while their client waits.
    static std::string Held()
    {
        return s_sim->Control("http held");
    }

    // The moment (the simulator's ms) of an event of "http events" ("arrive <path>", "gone
    // <path>", "release <path>"); -1 when it did not happen.
    static long EventMs(const std::string& events, const std::string& event)
    {
        const size_t at = events.find(" " + event + "\"");
        if (at == std::string::npos)
            return -1;
        const size_t quote = events.rfind('"', at);
        return quote == std::string::npos ? -1 : atol(events.c_str() + quote + 1);
    }

    static constexpr const char* kVersionPath = "/services/stock/csm/version";
    static constexpr const char* kListPath = "/html/stock/stockList";

    static constexpr const char* kSnapshotPath = "/html/stock/stockInfo";

    // The instrument lists are still outstanding: neither the list download after the check
    // nor the snapshot after the list (or after a cached list) has given up its third attempt.
    // (Between two requests of the chain nothing is held, but the lists are still to come.)
    static bool ListsOutstanding(const std::string& events)
    {
        auto attemptsEnded = [&](const char* path) {
            const std::string gone = std::string(" gone ") + path + "\"";
            int ended = 0;
            for (size_t at = events.find(gone); at != std::string::npos; at = events.find(gone, at + 1))
                ++ended;
            return ended;
        };
        return attemptsEnded(kListPath) < 3 && attemptsEnded(kSnapshotPath) < 3;
    }

    // When the lists' held requests ended, counted from the check's beginning, for a step
    // that came after them.
    static std::string WhenTheListsEnded(const std::string& events)
    {
        const long began = EventMs(events, std::string("arrive ") + kVersionPath);
        auto after = [&](const char* path) {
            const long ended = EventMs(events, std::string("gone ") + path);
            return ended < 0 ? std::string("not") : "after " + std::to_string(ended - began) + " ms";
        };
        return "from the check's beginning the check ended " + after(kVersionPath) + ", the list download's first "
               "attempt " + after(kListPath) + "; " + events;
    }

    login_test::CTerminalProbe m_probe{EndReportPath()};
    login_test::CTerminal m_terminal;
    tolvan::test::MarketClock m_clock;
    std::unique_ptr<tolvan::test::FakeTimeServer> m_timeServer;
};

TEST_F(FrameScenarioTest, ShowsItsFrameToolbarAndStatusBarAfterLogin)
{
    HWND main = StartAndLogIn();
    ASSERT_NE(HWND(NULL), main) << "the main window did not come on screen maximised";
    HWND statusBar = ::FindWindowExA(main, NULL, STATUSCLASSNAMEA, NULL);
    ASSERT_NE(HWND(NULL), statusBar);
    EXPECT_TRUE(PumpUntil([&] {
        return PaneText(statusBar, 1) == Wide("交易服务器：连接成功") && PaneText(statusBar, 2) == Wide("查询服务器：连接成功")
               && PaneText(statusBar, 5).find(Wide("服务器时间:")) == 0;
    }, kDeadlineMs)) << "pane 1, 2, 5 do not show the connections and the clock";
    // The toolbar across the top and the status bar across the bottom of the client area.
    HWND toolbar = ::FindWindowExA(main, NULL, NULL, "Ribbonet");
    ASSERT_NE(HWND(NULL), toolbar) << "no toolbar";
    RECT client = {};
    RECT bar = {};
    RECT strip = {};
    EXPECT_TRUE(PumpUntil([&] {
        ::GetClientRect(main, &client);
        ::GetWindowRect(statusBar, &bar);
        ::MapWindowPoints(NULL, main, reinterpret_cast<POINT*>(&bar), 2);
        ::GetWindowRect(toolbar, &strip);
        ::MapWindowPoints(NULL, main, reinterpret_cast<POINT*>(&strip), 2);
        return bar.top == client.bottom - 25 && bar.bottom == client.bottom && bar.left == 0
               && bar.right == client.right && strip.top == 0 && strip.bottom == 25 && strip.left == 0
               && strip.right == client.right;
    }, 10000)) << "status bar " << bar.left << "," << bar.top << "," << bar.right << "," << bar.bottom << " toolbar "
               << strip.right << "," << strip.bottom << " client " << client.right << "," << client.bottom;
    std::vector<std::string> captions;
    for (HWND button = ::GetWindow(toolbar, GW_CHILD); button != NULL; button = ::GetWindow(button, GW_HWNDNEXT))
        captions.push_back(TitleOf(button));
    EXPECT_EQ(13u, captions.size());

    // The drawn caption (skin, title, buttons, menu bar) and the checked list button. A
    // maximised window hangs its borders over the screen's edges: the picture is the screen,
    // window pixel (x, y) at (x + left, y + top).
    const frametest::SkinPixels skin;
    Screenshot shot;
    RECT window = {};
    ::GetWindowRect(main, &window);
    const int width = window.right - window.left;
    const int left = window.left;
    const int top = window.top;
    auto at = [&](int x, int y) { return shot.PixelAt(x + left, y + top); };
    auto place = [&](int x1, int y1, int x2, int y2) {
        const RECT rect = {x1 + left, y1 + top, x2 + left, y2 + top};
        return rect;
    };
    EXPECT_TRUE(PumpUntil([&] {
        shot = frametest::CaptureScreenOf(main);
        return at(width - 120, 10) == skin.At(52, 10);
    }, 10000)) << "no drawn caption";
    Keep(shot, "main-window.png");
    EXPECT_EQ(skin.At(52, 30), at(width - 120, 30));
    EXPECT_EQ(skin.At(5, 40), at(5, 300)) << "no left border";
    EXPECT_GT(frametest::CountNear(shot, RGB(0, 0, 0), place(width / 2 - 60, 8, width / 2 + 60, 32), 60), 20u)
        << "no title";
    EXPECT_GT(frametest::CountNear(shot, RGB(235, 235, 235), place(width - 30, 10, width - 10, 30), 20), 10u)
        << "no close button";
    EXPECT_GT(frametest::CountNear(shot, RGB(0xEB, 0xEB, 0xEB), place(256, 8, 496, 33), 0), 1000u) << "no menu bar";
    // Client pixels start below the 38-pixel caption, right of the 8-pixel border.
    EXPECT_GT(frametest::CountNear(shot, RGB(0x64, 0x64, 0x64), place(8 + 2, 38 + 1, 8 + 60, 38 + 24), 0), 200u)
        << "list button not checked";

    // The menu bar's "关于" opens the About box, and so does the About item of the system menu
    // that "系统" opens (its last item, chosen with Up and Enter). The items react on their
    // whole face: each is clicked near its bottom, below the system's own caption height.
    struct MenuWay
    {
        int item;             // 0 "系统", 2 "关于"
        bool throughMenu;     // About is chosen in the menu the item opens
        const char* shot;
    };
    const MenuWay ways[] = {{2, false, "about-box.png"}, {0, true, "about-box-from-system-menu.png"}};
    for (const MenuWay& way : ways)
    {
        ClickAt(POINT{left + 256 + way.item * 80 + 40, top + 30});
        if (way.throughMenu)
        {
            EXPECT_TRUE(PumpUntil([&] {
                return m_terminal.FindWhere([](HWND window) {
                    char name[16] = {0};
                    ::GetClassNameA(window, name, sizeof(name));
                    return strcmp(name, "#32768") == 0;
                }) != NULL;
            }, 10000)) << "\"系统\" opened no menu";
            Keep(frametest::CaptureWholeWindow(::GetDesktopWindow()), "system-menu.png");
            tolvan::test::PressKey(VK_UP);
            tolvan::test::PressKey(VK_RETURN);
        }
        HWND box = NULL;
        EXPECT_TRUE(PumpUntil([&] { return (box = m_terminal.Find("关于 Tolvan证券")) != NULL; }, 10000))
            << "no About box from menu-bar item " << way.item;
        if (box == NULL)
            continue;
        // Found by its title as soon as it exists: wait until it is shown and drawn (its face
        // along the bottom, no longer what stood there before it).
        tolvan::test::Screenshot aboutShot;
        const COLORREF face = ::GetSysColor(COLOR_3DFACE);
        PumpUntil([&] {
            aboutShot = frametest::CaptureWholeWindow(box);
            const int bottom = aboutShot.Height() - 6;
            return !aboutShot.IsEmpty() && aboutShot.PixelAt(aboutShot.Width() / 4, bottom) == face
                   && aboutShot.PixelAt(aboutShot.Width() * 3 / 4, bottom) == face;
        }, 10000);
        Keep(aboutShot, way.shot);
        ClickAt(CentreOf(::GetDlgItem(box, IDOK)));
        EXPECT_TRUE(PumpUntil([&] { return m_terminal.Find("关于 Tolvan证券") == NULL; }, 10000));
    }

    // The toolbar's "分时" shows the selected row's trend in the quote list's place, "日线" its
    // candles, and "放大" zooms the candles in.
    HWND list = login_test::ShownQuoteList(main);
    ASSERT_NE(HWND(NULL), list);
    ClickAt(ScreenPointOf(list, 200, 22 + 11));
    ASSERT_TRUE(PumpUntil([&] { return ::SendMessageA(list, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED) == 0; },
                          kDeadlineMs)) << "the first row was not selected";
    const HWND trendButton = ::FindWindowExA(toolbar, NULL, NULL, "分时");
    ClickAt(CentreOf(trendButton));
    HWND trend = NULL;
    // A view asked for while a request runs is refused: the trend's request ends first. The
    // button of the view on show is drawn checked: a chart host there could be the candles.
    EXPECT_TRUE(PumpUntil([&] {
        trend = login_test::ShownChartHost(main);
        return trend != NULL && !::IsWindowVisible(::GetDlgItem(main, 1000)) && DrawnChecked(trendButton)
               && PaneText(statusBar, 0) != Wide("正在请求数据！");
    }, kDeadlineMs)) << "no trend in place of the quote list";
    // Nothing moves the candles but the zoom: no ticks come, and the shown stock's own quote
    // service answers nothing (either would add today's bar or move the newest one, and with
    // it every candle).
    ASSERT_EQ("OK", s_sim->Control("manual on").substr(0, 2));
    ASSERT_EQ("OK", s_sim->Control("http fault /services/stock/csm/stockTimely fail").substr(0, 2));
    ClickAt(CentreOf(::FindWindowExA(toolbar, NULL, NULL, "日线")));
    // The candles once drawn whole: two pictures in a row alike.
    Screenshot candles, before;
    RECT chart = {};
    ASSERT_TRUE(PumpUntil([&] {
        HWND host = login_test::ShownChartHost(main);
        if (host == NULL || host == trend)
            return false;
        before = candles;
        candles = Screenshot::CaptureClient(host);
        chart = RECT{0, 0, candles.Width() - kDepthWidth, candles.Height()};
        return candles.CountColor(kRise, &chart) + candles.CountColor(kFall, &chart) > 50
               && PaneText(statusBar, 0) != Wide("正在请求数据！")
               && frametest::Region(before, chart) == frametest::Region(candles, chart);
    }, kDeadlineMs)) << "no candles drawn";
    Keep(candles, "frame-candles.png");
    // "放大" leaves the newest bars of the first view on show, a tenth fewer; "缩小" then a
    // tenth more, still the newest: read bar by bar in the chart window beside the ladder.
    const HWND chartWindow = ::ChildWindowFromPointEx(login_test::ShownChartHost(main), POINT{5, 5}, CWP_SKIPINVISIBLE);
    ASSERT_NE(HWND(NULL), chartWindow);
    const std::string first = chart_picture::CandleDirections(Screenshot::CaptureClient(chartWindow), kFirstView);
    struct Zoom { const char* button; int shown; const char* shot; };
    const int zoomedIn = chart_picture::ShownAfterZoomIn(kFirstView);
    const Zoom zooms[] = {{"放大", zoomedIn, "frame-candles-zoomed.png"},
                          {"缩小", chart_picture::ShownAfterZoomOut(zoomedIn), "frame-candles-unzoomed.png"}};
    for (const Zoom& zoom : zooms)
    {
        ClickAt(CentreOf(::FindWindowExA(toolbar, NULL, NULL, zoom.button)));
        const std::string wanted = first.substr(kFirstView - zoom.shown);
        std::string seen;
        EXPECT_TRUE(PumpUntil([&] {
            seen = chart_picture::CandleDirections(Screenshot::CaptureClient(chartWindow), zoom.shown);
            return seen == wanted;
        }, kDeadlineMs)) << "\"" << zoom.button << "\" did not show the newest " << zoom.shown << " bars " << wanted
                         << " but " << seen;
        Keep(Screenshot::CaptureClient(login_test::ShownChartHost(main)), zoom.shot);
    }
}

TEST_F(FrameScenarioTest, EndsWithinItsBoundWhenClosedWhileQuotesStream)
{
    HWND main = StartAndLogIn();
    ASSERT_NE(HWND(NULL), main);
    HWND statusBar = ::FindWindowExA(main, NULL, STATUSCLASSNAMEA, NULL);
    ASSERT_TRUE(PumpUntil([&] { return PaneText(statusBar, 1) == Wide("交易服务器：连接成功"); }, kDeadlineMs));
    ASSERT_EQ("OK", s_sim->Control("manual off"));
    ASSERT_EQ(0u, s_sim->Control("interval 20").find("OK"));

    // Cancel in the prompt leaves the terminal as it was.
    ASSERT_NE(HWND(NULL), AnswerClosePrompt(main, IDCANCEL));
    ASSERT_TRUE(PumpUntil([&] { return FindClosePrompt(main) == NULL; }, kDeadlineMs));
    // Still running: its clock goes on to the next second.
    const std::wstring clock = PaneText(statusBar, 5);
    EXPECT_TRUE(PumpUntil([&] {
        return ::WaitForSingleObject(m_terminal.Handle(), 0) == WAIT_TIMEOUT && ::IsWindow(statusBar)
               && PaneText(statusBar, 5) != clock && PaneText(statusBar, 5).find(Wide("服务器时间:")) == 0;
    }, 10000)) << "the terminal did not go on after Cancel";
    EXPECT_TRUE(::IsWindowVisible(main));
    EXPECT_TRUE(::IsZoomed(main));

    CloseAndExpectACleanEnd(main, "while quotes stream");
}

TEST_F(FrameScenarioTest, EndsWithinItsBoundWhenClosedWhileItsDownloadsStall)
{
    // The program's clock stands inside a trading session (the fixture's moment), so the K-line
    // loader refreshes the shown minute candles.
    HWND main = StartAndLogIn();
    ASSERT_NE(HWND(NULL), main);
    HWND statusBar = ::FindWindowExA(main, NULL, STATUSCLASSNAMEA, NULL);
    ASSERT_TRUE(PumpUntil([&] { return PaneText(statusBar, 5).find(Wide(kSessionDay)) != std::wstring::npos; },
                          kDeadlineMs)) << "the server clock was not taken";
    HWND list = NULL;
    ASSERT_TRUE(PumpUntil([&] { return (list = login_test::ShownQuoteList(main)) != NULL; }, kDeadlineMs));
    ASSERT_TRUE(login_test::ClickListRow(list, 1, kDeadlineMs)) << "no row selected";
    ASSERT_TRUE(login_test::PressToolbarButton(main, 8));  // "1分"
    const char kLoaderPath[] = "stockKline/minute1";
    ASSERT_TRUE(PumpUntil([&] {
        HWND host = login_test::ShownChartHost(main);
        const Screenshot candles = Screenshot::CaptureClient(host);
        return host != NULL && candles.CountColor(kRise) + candles.CountColor(kFall) > 50
               && PaneText(statusBar, 0) != Wide("正在请求数据！");
    }, kDeadlineMs)) << "no minute candles drawn";
    // Every web service stalls from now on: the loader's refresh of the minute candles, the
    // quote downloader of the chart's instrument and the pollers of the rows wait for ever...
    ASSERT_EQ("OK", s_sim->Control("http fault /services stall"));
    ASSERT_TRUE(PumpUntil([&] {
        const std::string held = Held();
        return held.find(kLoaderPath) != std::string::npos && held.find("stockTimely") != std::string::npos;
    }, kDeadlineMs)) << "not stalled: " << Held();
    // ... and so does the day candles' history download, while the loader still waits.
    ASSERT_TRUE(login_test::PressToolbarButton(main, 5));
    ASSERT_TRUE(PumpUntil([&] {
        const std::string held = Held();
        return held.find(kLoaderPath) != std::string::npos
               && (held.find("stockKline/day") != std::string::npos || held.find("marketCalendar") != std::string::npos);
    }, kDeadlineMs)) << "not stalled: " << Held();
    Keep(Screenshot::CaptureClient(main), "close-while-downloads-stall.png");
    CloseAndExpectACleanEnd(main, "while the K-line loader, the history download and the quote downloads stall");
}

TEST_F(FrameScenarioTest, StartsPromptlyAndEndsWithinItsBoundWhileTheListCheckAndTheNoticeStall)
{
    // The instrument lists' version check and the downloads it leads to stall: the check
    // begins with the program and is given up after the program's own transfer time-out
    // (10 s), then the list download (or, with a cached list, the snapshot) stands through
    // its three attempts of as long. A start that
    // waited on the lists would thus stand for the whole of that; one that waited on the
    // check alone would show its first window only after the check ended.
    ASSERT_EQ("OK", s_sim->Control("http fault /services/stock/csm/version stall"));
    ASSERT_EQ("OK", s_sim->Control("http fault /html/stock/stockList stall"));
    ASSERT_EQ("OK", s_sim->Control("http fault /html/stock/stockInfo stall"));
    // The start's notice request too: the end must not wait it out either.
    ASSERT_EQ("OK", s_sim->Control("http fault /services/stock/notice stall"));
    const DWORD started = ::GetTickCount();
    ASSERT_TRUE(m_terminal.Start());
    HWND login = m_terminal.WaitForLoginWindow(kDeadlineMs);
    ASSERT_NE(HWND(NULL), login);
    const std::string eventsAtLogin = s_sim->Control("http events");
    const DWORD loginFound = ::GetTickCount() - started;
    ASSERT_TRUE(login_test::CTerminal::Submit(login, "80001", "a123456")) << "the login window did not take the typing";
    // The splash stands, and the main window answers, while the lists are still to come: each
    // is judged by what the simulator saw of the lists' requests by the time it was seen.
    HWND splash = NULL;
    ASSERT_TRUE(PumpUntil([&] {
        splash = m_terminal.FindWhere([](HWND window) {
            char name[16] = {0};
            ::GetClassNameA(window, name, sizeof(name));
            return strcmp(name, "#32770") == 0 && ::GetWindowTextLengthA(window) == 0
                   && (::GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
        });
        return splash != NULL;
    }, kDeadlineMs)) << "no splash";
    const DWORD splashFound = ::GetTickCount() - started;
    const std::string eventsAtSplash = s_sim->Control("http events");
    // The splash is made by the main window's own initialisation, so the window exists; the
    // probe is answered once that initialisation has returned to the window's loop. (Not
    // "abort if hung": a starved machine can keep the initialisation from its loop for
    // seconds; when it answered is judged by the events below.)
    HWND main = m_terminal.Find(kMainTitle);
    ASSERT_NE(HWND(NULL), main) << "a splash without the main window";
    DWORD_PTR answer = 0;
    const bool answered = ::SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, kDeadlineMs, &answer) != 0;
    const DWORD probeAnswered = ::GetTickCount() - started;
    const std::string events = s_sim->Control("http events");
    printf("after the program's start: the login window %lu ms, the splash %lu ms, the main window's answer %lu ms; "
           "the simulator's events: %s\n",
           static_cast<unsigned long>(loginFound), static_cast<unsigned long>(splashFound),
           static_cast<unsigned long>(probeAnswered), events.c_str());
    // The check the program began with is still held: it was asked for, and none has ended.
    EXPECT_TRUE(EventMs(eventsAtLogin, std::string("arrive ") + kVersionPath) >= 0
                && EventMs(eventsAtLogin, std::string("gone ") + kVersionPath) < 0)
        << "the login window came only after the check ended; " << WhenTheListsEnded(events);
    EXPECT_TRUE(ListsOutstanding(eventsAtSplash)) << "the splash came only after the lists' requests ended; "
                                                  << WhenTheListsEnded(events);
    EXPECT_TRUE(answered) << "the main window did not answer";
    EXPECT_TRUE(ListsOutstanding(events)) << "the main window answered only after the lists' requests ended; "
                                          << WhenTheListsEnded(events);
    EXPECT_TRUE(PumpUntil([&] { return Held().find("/services/stock/notice") != std::string::npos; }, kDeadlineMs))
        << "no notice request stalls";
    ASSERT_NE(HWND(NULL), m_terminal.WaitForMainWindow(kDeadlineMs));
    Keep(Screenshot::CaptureClient(splash), "splash-while-list-check-stalls.png");
    CloseAndExpectACleanEnd(main, "during the start while the list version check and the notice stall");
}

}  // namespace
