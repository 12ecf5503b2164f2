// The fixture of the scenarios where Tolvan.exe, worked through its real windows against the
// simulator, shows its charts: log in to the board, click rows, press the toolbar's view and
// period buttons, read the charts, the depth ladder and the trade list off their screenshots
// (the colours that carry meaning checked on them), and move the clocks to a market moment.
#pragma once
#include "ChartPictures.h"
#include "DayBarRequests.h"
#include "RemoteWindows.h"
#include "TerminalUnderTest.h"
#include "TimeHelperLauncher.h"
#include "testsupport/MarketClock.h"
#include "testsupport/Pump.h"
#include "testsupport/RealInput.h"
#include "testsupport/Screenshot.h"
#include "testsupport/SimulatorSuite.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using chart_requests::BarsGiven;
using chart_requests::DayBarRequest;
using chart_requests::DayBarRequests;
using login_test::CTerminal;
using login_test::RootFolder;
using login_test::ShownQuoteList;
using tolvan::test::CentreOf;
using tolvan::test::ClickAt;
using tolvan::test::MarketMoment;
using tolvan::test::PressKey;
using tolvan::test::PumpUntil;
using tolvan::test::Screenshot;
using tolvan::test::ScreenPointOf;
using tolvan::test::SimulatorSuite;

namespace charts_scenario {

const DWORD kDeadlineMs = 60000;
const int kSectorTabs = 1000;
const int kNoticeClose = 1066;
const int kDepthWidth = 250;
const int kListButton = 0;
const int kTrendButton = 4;
const int kDayButton = 5;
const int kMinuteButton = 8;
const char kNoDataText[] = "未获取到数据！";
const char kSearchTitle[] = "Tolvan证券智能键盘";
const int kSearchEdit = 1034;
const int kClockPane = 5;
// A loaded history shows its newest 200 bars.
const int kShownDays = 200;

// Colours of the chart and the ladder.
const COLORREF kRise = RGB(255, 60, 57);
const COLORREF kFall = RGB(0, 255, 255);
const COLORREF kFrame = RGB(190, 20, 10);
const COLORREF kVolumeYellow = RGB(255, 255, 0);
const COLORREF kLevelLabel = RGB(240, 240, 240);

inline std::string ClassOf(HWND window)
{
    char name[32] = {0};
    ::GetClassNameA(window, name, sizeof(name));
    return name;
}

// The trade panel's positions list: a visible report list outside the quote pages that holds
// the account's one position.
inline bool IsPositionList(HWND window, HWND)
{
    HWND page = ::GetParent(window);
    return ClassOf(window) == "SysListView32" && ::IsWindowVisible(window) && page != NULL
           && ::GetDlgCtrlID(::GetParent(page)) != kSectorTabs
           && ::SendMessageA(window, LVM_GETITEMCOUNT, 0, 0) == 1;
}

// A chart host: a visible dialog child of the main window.
inline bool IsShownDialogChild(HWND window, HWND main)
{
    return ::GetParent(window) == main && ClassOf(window) == "#32770" && ::IsWindowVisible(window);
}

struct HighestSearch
{
    bool (*accepts)(HWND window, HWND main);
    HWND main;
    HWND found;
    int top;
};

inline BOOL CALLBACK KeepHighest(HWND window, LPARAM argument)
{
    HighestSearch* search = reinterpret_cast<HighestSearch*>(argument);
    if (!search->accepts(window, search->main))
        return TRUE;
    RECT place = {};
    ::GetWindowRect(window, &place);
    if (search->found == NULL || place.top < search->top) {
        search->found = window;
        search->top = place.top;
    }
    return TRUE;
}

// The accepted descendant of the main window highest up on the screen: the chart host on
// show lies above the trade panel (the other dialog child), the positions list above the
// orders list.
inline HWND HighestChild(HWND main, bool (*accepts)(HWND, HWND))
{
    HighestSearch search{accepts, main, NULL, 0};
    ::EnumChildWindows(main, KeepHighest, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

inline std::vector<uint32_t> RegionPixels(const Screenshot& shot, const RECT& rect)
{
    std::vector<uint32_t> pixels;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            pixels.push_back(shot.PixelAt(x, y));
    return pixels;
}

// Which pixels of the rectangle are drawn on (not the black background).
inline std::vector<bool> RegionInk(const Screenshot& shot, const RECT& rect)
{
    std::vector<bool> ink;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            ink.push_back(shot.PixelAt(x, y) != RGB(0, 0, 0));
    return ink;
}

// The rows at which the chart's dark red frame lines cross a column left of the plots
// (below the title bar, between the panels and above the time axis).
inline std::vector<int> FrameRows(const Screenshot& shot, int x)
{
    std::vector<int> rows;
    for (int y = 1; y < shot.Height() - 1; ++y)
        if (shot.PixelAt(x, y) == kFrame && shot.PixelAt(x + 20, y) == kFrame)
            rows.push_back(y);
    return rows;
}

// The chart's value box (its left strip while the crosshair is shown) writes the volume of
// the bar under the pointer in yellow, one row below its "成交量" label, in the box font.
const POINT kVolumeValueAt = {8, 241};
const int kValueBoxRight = 78;
const int kVolumeRowHeight = 18;
// A height of the chart below its title bar and above the rows where the pointer's value
// label is drawn.
const int kAboveValueRows = 30;

// The figure of one of the value box's rows (its top `y`), read character by character: at
// each place the digit or point drawn alike in the box's font; empty when the row holds no
// figure or a place matches none.
inline std::string ReadValueRow(const Screenshot& shot, int y)
{
    return chart_picture::ReadBoxText(shot, kVolumeValueAt.x, y, kValueBoxRight, kVolumeRowHeight, RGB(0, 0, 0),
                                      "0123456789.");
}

// The figure of the value box's volume row; -1 when it cannot be read.
inline long long ReadVolumeRow(const Screenshot& shot)
{
    const std::string figure = ReadValueRow(shot, kVolumeValueAt.y);
    return figure.empty() || figure.find('.') != std::string::npos ? -1 : std::stoll(figure);
}

// The rightmost column of the price panel that holds a candle.
inline int LastCandleColumn(const Screenshot& shot, const RECT& price)
{
    for (int x = price.right - 1; x >= price.left; --x)
        for (int y = price.top; y < price.bottom; ++y)
            if (shot.PixelAt(x, y) == kRise || shot.PixelAt(x, y) == kFall)
                return x;
    return -1;
}

// The price plot of a chart window of this size with all three panels shown.
inline RECT PricePlot(int width, int height)
{
    return RECT{85, 45, width - 85, 45 + height * 3 / 5 - 65};
}

// The directions of the `shown` bars drawn across the price plot, oldest first: 'r' rising
// (red), 'c' falling (cyan), '.' neither (a flat bar's one-pixel grey dash, which an average
// line may cover, or no bar). Each is read in the column of its wick, the middle of its body:
// bars stand `plot width / shown` pixels apart and the body takes 20 of every 22.
inline std::string CandleDirections(const Screenshot& shot, int shown)
{
    const RECT plot = PricePlot(shot.Width(), shot.Height());
    const double pitch = double(plot.right - plot.left) / shown;
    std::string directions;
    for (int bar = 0; bar < shown; ++bar) {
        const int x = plot.left + static_cast<int>(bar * pitch + 10 * pitch / 22);
        const RECT column = {x, plot.top, x + 1, plot.bottom};
        directions += shot.CountColor(kRise, &column) > 0 ? 'r' : shot.CountColor(kFall, &column) > 0 ? 'c' : '.';
    }
    return directions;
}

// Whether the newest of the `shown` bars reaches higher up the price plot than every other.
inline bool NewestCandleStandsHighest(const Screenshot& shot, int shown)
{
    const RECT plot = PricePlot(shot.Width(), shot.Height());
    const int newestLeft = plot.left + static_cast<int>((shown - 1) * double(plot.right - plot.left) / shown);
    for (int y = plot.top; y < plot.bottom; ++y) {
        bool older = false, newest = false;
        for (int x = plot.left; x < plot.right; ++x)
            if (shot.PixelAt(x, y) == kRise || shot.PixelAt(x, y) == kFall)
                (x >= newestLeft ? newest : older) = true;
        if (older || newest)
            return newest && !older;
    }
    return false;
}

// How many of the newest bars a zoom step leaves on show, the view ending at the newest bar:
// a tenth ((shown + 1) / 10) more or fewer, never fewer than 30 nor more than are loaded.
inline int ShownAfterZoomIn(int shown)
{
    const int left = shown - (shown + 1) / 10;
    return left < 31 ? 30 : left;
}

inline int ShownAfterZoomOut(int shown)
{
    return shown + (shown + 1) / 10;
}

// The code of a quote-list row: its cell of five or six digits.
inline std::string CodeOfRow(HWND list, int row)
{
    for (const std::string& cell : remote::RowCells(list, row))
        if ((cell.size() == 5 || cell.size() == 6) && cell.find_first_not_of("0123456789") == std::string::npos)
            return cell;
    return std::string();
}

// The value of a key of one JSON object as the simulator writes it (`"key": value`): a text's
// characters, or a number's digits.
inline std::string JsonField(const std::string& object, const std::string& key)
{
    const std::string name = "\"" + key + "\": ";
    size_t at = object.find(name);
    if (at == std::string::npos)
        return std::string();
    at += name.size();
    if (object[at] == '"')
        return object.substr(at + 1, object.find('"', at + 1) - at - 1);
    return object.substr(at, object.find_first_of(",}", at) - at);
}

// The minute after a minute bar's time "YYYYMMDD HH:MM:SS".
inline std::string NextMinute(const std::string& time)
{
    struct tm moment = {};
    if (sscanf(time.c_str(), "%4d%2d%2d %d:%d:%d", &moment.tm_year, &moment.tm_mon, &moment.tm_mday,
               &moment.tm_hour, &moment.tm_min, &moment.tm_sec) != 6)
        return std::string();
    moment.tm_year -= 1900;
    moment.tm_mon -= 1;
    moment.tm_min += 1;
    moment.tm_isdst = -1;
    const time_t next = mktime(&moment);
    char text[32] = {0};
    strftime(text, sizeof(text), "%Y%m%d %H:%M:%S", localtime(&next));
    return text;
}

// A bar as the chart's cross-hair shows it: its time ("YYYYMMDD HH:MM:SS" of a minute bar) and
// its figures ("open high low close volume").
struct ShownBar
{
    std::string time;
    std::string figures;
};

inline bool operator==(const ShownBar& a, const ShownBar& b)
{
    return a.time == b.time && a.figures == b.figures;
}

inline std::ostream& operator<<(std::ostream& out, const ShownBar& bar)
{
    return out << (bar.time.empty() ? "(none)" : bar.time) << " " << bar.figures;
}

// Figures compared as the numbers they write: the chart cuts prices to its decimals.
inline std::string SameFigures(const std::string& figures)
{
    std::string numbers;
    size_t at = 0;
    while (at < figures.size()) {
        const size_t end = figures.find(' ', at);
        const std::string figure = figures.substr(at, end == std::string::npos ? std::string::npos : end - at);
        char text[32] = {0};
        snprintf(text, sizeof(text), "%s%.3f", numbers.empty() ? "" : " ", atof(figure.c_str()));
        numbers += text;
        at = end == std::string::npos ? figures.size() : end + 1;
    }
    return numbers;
}

class ChartsScenarioTest : public SimulatorSuite
{
protected:
    // The moment of the market week the scenario runs at.
    virtual const MarketMoment& Moment() const { return tolvan::test::MorningSession(); }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ResetSimulator("login"));
        ASSERT_TRUE(m_clock.Set(*s_sim, Moment()));
        m_clockSetAt = ::GetTickCount();
        ASSERT_TRUE(login_test::WriteInstallation(*s_sim, m_clock));
        ::CreateDirectoryA(RootFolder() + "test-artifacts", NULL);
    }

    void TearDown() override
    {
        EXPECT_TRUE(m_terminal.Stop()) << "Tolvan did not end when asked to close";
        SimulatorSuite::TearDown();
    }

    // Logs in and waits for the board with its quote list; the notice is closed.
    HWND LogInToBoard()
    {
        if (!m_terminal.Start())
            return NULL;
        HWND main = m_terminal.LogIn("80001", "a123456", kDeadlineMs,
                                     [](HWND main) { return ::IsZoomed(main) && ShownQuoteList(main) != NULL; });
        if (main == NULL)
            return NULL;
        // The notice closed with its button, as the user closes it.
        HWND notice = NULL;
        if (!PumpUntil([&] { return (notice = m_terminal.Find("公告")) != NULL; }, kDeadlineMs))
            return NULL;
        HWND close = ::GetDlgItem(notice, kNoticeClose);
        const ::testing::AssertionResult closed = tolvan::test::ClickOnce(
            close, CentreOf(close), [&] { return m_terminal.Find("公告") == NULL; }, "a click on the notice's 关闭",
            kDeadlineMs);
        EXPECT_TRUE(closed);
        return closed ? main : NULL;
    }

    // Shows the page of the sector (its tab chosen by one click) and selects the instrument's
    // row on it with one click.
    void SelectInstrument(HWND main, const char* sector, const char* code)
    {
        HWND tabs = ::GetDlgItem(main, kSectorTabs);
        ASSERT_NE(HWND(NULL), tabs);
        ASSERT_TRUE(remote::ShowTab(tabs, sector, kDeadlineMs));
        HWND list = NULL;
        int row = -1;
        ASSERT_TRUE(PumpUntil([&] {
            list = ShownQuoteList(main);
            for (int column = 0; list != NULL && column < remote::ColumnCount(list) && row < 0; ++column)
                row = remote::FindRow(list, column, code);
            return row >= 0;
        }, kDeadlineMs)) << "the page of " << sector << " does not list " << code;
        ASSERT_TRUE(ClickRow(list, row)) << code << " was not selected";
    }

    static ::testing::AssertionResult ClickRow(HWND list, int row)
    {
        return login_test::ClickListRow(list, row, kDeadlineMs);
    }

    static HWND ShownHost(HWND main)
    {
        return HighestChild(main, IsShownDialogChild);
    }

    static void PressToolbarButton(HWND main, int index)
    {
        ASSERT_TRUE(login_test::PressToolbarButton(main, index)) << "no toolbar";
    }

    // The last code the chart asked the simulator's K-line service for (each logged request
    // lists its form before its path).
    std::string LastChartCode()
    {
        const std::string log = s_sim->Control("http requests 200");
        const size_t request = log.rfind("stockKline");
        if (request == std::string::npos)
            return std::string();
        const char field[] = "\"code\": \"";
        const size_t at = log.rfind(field, request);
        if (at == std::string::npos)
            return std::string();
        const size_t begin = at + sizeof(field) - 1;
        return log.substr(begin, log.find('"', begin) - begin);
    }

    // Waits for the host of a chart view and for its chart to be drawn (differing from
    // `before`, the picture of the view shown before); false at the deadline.
    // True while the status bar says a series is on its way: a picture taken then may still
    // be the view before the load.
    bool Requesting(HWND main)
    {
        wchar_t requesting[64] = {0};
        ::MultiByteToWideChar(CP_ACP, 0, "正在请求数据！", -1, requesting, 64);
        HWND statusBar = ::FindWindowExA(main, NULL, STATUSCLASSNAMEA, NULL);
        return login_test::StatusPaneText(m_terminal.Handle(), statusBar, 0) == requesting;
    }

    bool WaitForChart(HWND main, const Screenshot& before, Screenshot& shot)
    {
        return PumpUntil([&] {
            HWND host = ShownHost(main);
            if (host == NULL || Requesting(main))
                return false;
            shot = Screenshot::CaptureClient(host);
            if (shot.IsEmpty() || shot.Pixels() == before.Pixels())
                return false;
            // Drawn: the panels' frame lines stand and candles are in them.
            RECT chart = {81, 21, shot.Width() - kDepthWidth - 1, shot.Height() - 21};
            return FrameRows(shot, 40).size() >= 4
                   && shot.CountColor(kRise, &chart) + shot.CountColor(kFall, &chart) > 50;
        }, kDeadlineMs);
    }

    // The HTTP paths the program asked, other than the quote polls, for a failure message.
    std::string AskedPaths()
    {
        const std::string log = s_sim->Control("http requests 300");
        std::string paths;
        for (size_t at = log.find("\"path\": \""); at != std::string::npos; at = log.find("\"path\": \"", at + 1)) {
            const size_t begin = at + 9;
            const std::string path = log.substr(begin, log.find('"', begin) - begin);
            if (path.find("Timely") == std::string::npos && paths.find(path) == std::string::npos)
                paths += path + " ";
        }
        const size_t kline = log.rfind("stockKline");
        const std::string klineForm = kline == std::string::npos ? "" : log.substr(log.rfind("{\"body", kline), 300);
        return paths + "; refusals: " + s_sim->Control("refusals 5") + "; " + klineForm;
    }

    // The chart window inside the shown host.
    static HWND ShownChart(HWND main)
    {
        HWND host = ShownHost(main);
        return host != NULL ? ::ChildWindowFromPoint(host, POINT{5, 5}) : NULL;
    }

    // The depth ladder inside the shown host: the window at its right edge.
    static HWND ShownDepth(HWND main)
    {
        HWND host = ShownHost(main);
        RECT client = {};
        if (host == NULL || !::GetClientRect(host, &client))
            return NULL;
        HWND depth = ::ChildWindowFromPointEx(host, POINT{client.right - 5, 5}, CWP_SKIPINVISIBLE);
        return depth != host ? depth : NULL;
    }

    // Chooses the board's second row and shows its day candles; the chart window once drawn.
    void OpenDayChartOfSecondRow(HWND main, HWND* chart)
    {
        HWND list = ShownQuoteList(main);
        ASSERT_NE(HWND(NULL), list);
        ASSERT_TRUE(ClickRow(list, 1));
        Screenshot day;
        PressToolbarButton(main, 5);
        ASSERT_TRUE(WaitForChart(main, Screenshot(), day)) << "no day candles: " << AskedPaths();
        *chart = ShownChart(main);
        ASSERT_NE(HWND(NULL), *chart);
    }

    static void Keep(const Screenshot& shot, const char* name)
    {
        EXPECT_FALSE(shot.IsEmpty()) << name;
        shot.SavePng(std::string(RootFolder()) + "test-artifacts\\" + name);
    }

    static RECT DepthArea(const Screenshot& shot)
    {
        return RECT{shot.Width() - kDepthWidth, 0, shot.Width(), shot.Height()};
    }

    // What the depth panel lacks of its frame, level labels and yellow volumes; empty when it
    // is drawn.
    static std::string LadderGaps(const Screenshot& shot)
    {
        const RECT depth = DepthArea(shot);
        std::string gaps;
        if (shot.CountColor(kFrame, &depth) <= 200)
            gaps += "no ladder frame ";
        if (shot.CountColor(kLevelLabel, &depth) <= 20)
            gaps += "no level labels ";
        if (shot.CountColor(kVolumeYellow, &depth) <= 10)
            gaps += "no volumes ";
        return gaps;
    }

    // The shown host's picture once its ladder is drawn: the ladder is a window of its own
    // beside the chart and may paint a moment after it. `shot` keeps the last picture taken.
    bool WaitForLadder(HWND main, Screenshot& shot)
    {
        return PumpUntil([&] {
            HWND host = ShownHost(main);
            if (host == NULL)
                return false;
            shot = Screenshot::CaptureClient(host);
            return LadderGaps(shot).empty();
        }, kDeadlineMs);
    }

    // The sector's tab and then the row of the code (the first row without one) on its page,
    // clicked as the user clicks; the row's code, empty when the page has no such row.
    std::string ChooseRow(HWND main, const char* sector, const std::string& wanted = std::string())
    {
        HWND tabs = ::GetDlgItem(main, kSectorTabs);
        HWND list = NULL;
        int row = -1;
        EXPECT_TRUE(remote::ShowTab(tabs, sector, kDeadlineMs));
        EXPECT_TRUE(PumpUntil([&] {
            list = ShownQuoteList(main);
            row = -1;
            for (int at = 0; list != NULL && at < remote::RowCount(list) && row < 0; ++at)
                if (wanted.empty() ? !CodeOfRow(list, at).empty() : remote::FindRow(list, 0, wanted) == at
                                                                        || remote::FindRow(list, 1, wanted) == at)
                    row = at;
            return row >= 0;
        }, kDeadlineMs)) << "no row of " << (wanted.empty() ? "any code" : wanted) << " on the page of " << sector;
        if (row < 0)
            return std::string();
        if (::SendMessageA(list, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED) != row)
            EXPECT_TRUE(ClickRow(list, row)) << "row " << row << " of " << sector;
        return wanted.empty() ? CodeOfRow(list, row) : wanted;
    }

    // The status bar's first pane, the state of the chart's request.
    std::wstring StatusText(HWND main) const
    {
        HWND statusBar = ::FindWindowExA(main, NULL, STATUSCLASSNAMEA, NULL);
        return login_test::StatusPaneText(m_terminal.Handle(), statusBar, 0);
    }

    static std::wstring Wide(const char* text)
    {
        wchar_t wide[128] = {0};
        ::MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 128);
        return wide;
    }

    // A code typed over the chart opens the quick search with it; Enter takes the first hit.
    void QuickSearch(const std::string& code)
    {
        tolvan::test::TypeText(code.c_str());
        HWND search = NULL;
        ASSERT_TRUE(PumpUntil([&] { return (search = m_terminal.Find(kSearchTitle)) != NULL; }, kDeadlineMs))
            << "no quick search for " << code;
        ASSERT_TRUE(PumpUntil([&] {
            char typed[32] = {0};
            ::SendMessageA(::GetDlgItem(search, kSearchEdit), WM_GETTEXT, sizeof(typed), (LPARAM)typed);
            return code == typed;
        }, kDeadlineMs)) << "the quick search does not hold " << code;
        PressKey(VK_RETURN);
        ASSERT_TRUE(PumpUntil([&] { return m_terminal.Find(kSearchTitle) == NULL; }, kDeadlineMs)) << "Enter kept it";
    }

    // The simulator's own bars of a stock, the newest `count` up to its clock, as its K-line
    // service gives them; the time written as the chart writes a minute bar's.
    std::vector<ShownBar> ServiceBars(const std::string& code, int count)
    {
        const std::string list = s_sim->Control("http bars " + code + " minute1 " + std::to_string(count));
        std::vector<ShownBar> bars;
        for (size_t open = list.find('{'); open != std::string::npos; open = list.find('{', open + 1)) {
            const std::string bar = list.substr(open, list.find('}', open) - open + 1);
            std::string date = JsonField(bar, "date");
            date.erase(std::remove(date.begin(), date.end(), '-'), date.end());
            bars.push_back({date + " " + JsonField(bar, "time") + ":00",
                            JsonField(bar, "openPrice") + " " + JsonField(bar, "high") + " " + JsonField(bar, "low")
                                + " " + JsonField(bar, "closePrice") + " " + JsonField(bar, "volume")});
        }
        return bars;
    }

    ShownBar NewestServiceBar(const std::string& code)
    {
        const std::vector<ShownBar> bars = ServiceBars(code, 1);
        return bars.empty() ? ShownBar() : bars.back();
    }

    // The bar under the chart's cross-hair, read off one picture: its time label, and the
    // figures of its value box (empty when a row cannot be read).
    ShownBar BarUnderCross(HWND chart)
    {
        m_lastShot = Screenshot::CaptureClient(chart);
        ShownBar bar;
        bar.time = chart_picture::CrossTimeLabel(m_lastShot);
        for (int row = 0; row < 5; ++row) {
            const std::string value = ReadValueRow(m_lastShot, kVolumeValueAt.y - (4 - row) * 38);
            if (value.empty())
                return ShownBar{bar.time, std::string()};
            bar.figures += (row > 0 ? " " : "") + value;
        }
        return bar;
    }

    // The cross-hair shown (a double click in the price panel, which also gives the chart the
    // focus) and the pointer at the right end of the plot, just below the title bar: the
    // cross-hair stands on the newest bar there, and goes on to every bar added later (the
    // chart sees a mouse move under the resting pointer). So high up the pointer's value
    // label is not drawn, and no part of the value box is hidden.
    void FollowNewestBar(HWND chart)
    {
        RECT client = {};
        ::GetClientRect(chart, &client);
        const RECT plot = chart_picture::PricePlot(client.right, client.bottom);
        if (!m_crossShown) {
            tolvan::test::DoubleClickAt(ScreenPointOf(chart, (plot.left + plot.right) / 2, plot.bottom - 3));
            m_crossShown = true;
        }
        tolvan::test::MovePointerTo(ScreenPointOf(chart, plot.right - 2, kAboveValueRows));
    }

    // Seconds into the simulator's minute: its clock runs at the real pace from the moment.
    int SimulatorSecond() const
    {
        const int start = atoi(m_clock.When() + strlen(m_clock.When()) - 2);
        return static_cast<int>((start + (::GetTickCount() - m_clockSetAt) / 1000) % 60);
    }

    // The time of the bar of the minute under way by the simulator's clock ("YYYYMMDD
    // HH:MM:00", bars are stamped with their end).
    std::string SimulatorMinuteUnderWay() const
    {
        struct tm moment = {};
        if (sscanf(m_clock.When(), "%d-%d-%d %d:%d:%d", &moment.tm_year, &moment.tm_mon, &moment.tm_mday,
                   &moment.tm_hour, &moment.tm_min, &moment.tm_sec) != 6)
            return std::string();
        moment.tm_year -= 1900;
        moment.tm_mon -= 1;
        moment.tm_sec += static_cast<int>((::GetTickCount() - m_clockSetAt) / 1000);
        moment.tm_isdst = -1;
        const time_t now = mktime(&moment);
        char text[32] = {0};
        strftime(text, sizeof(text), "%Y%m%d %H:%M:00", localtime(&now));
        return NextMinute(text);
    }

    // The cross-hair walked from the newest bar back to the bar of `minute` with Left (each
    // press given once and awaited), then left there: the pointer goes to the column of its
    // line, up out of the value rows, and then off the chart, so that no bar added later moves
    // the cross-hair. This starts in the middle of a minute once the chart shows the bar of
    // the minute under way: until the next minute no bar is added, which would shift the view
    // under the pointer (after a load the first quote may come late on a busy machine). False
    // when the chart shows no bar that late, or Left passes it; the bar under the cross-hair at
    // the end in `shown`.
    bool CrossOnBar(HWND chart, const std::string& minute, ShownBar* shown)
    {
        m_crossMiss.clear();
        FollowNewestBar(chart);
        if (!PumpUntil([&] {
                const int second = SimulatorSecond();
                const std::string underWay = SimulatorMinuteUnderWay();
                *shown = BarUnderCross(chart);
                return shown->time >= minute && shown->time >= underWay && second >= 5 && second < 40;
            }, 2 * kDeadlineMs)) {
            m_crossMiss = "no bar of the minute under way in the middle of a minute";
            return false;
        }
        while (shown->time > minute) {
            const std::string newer = shown->time;
            const ::testing::AssertionResult moved = tolvan::test::PressOnce(
                ::GetAncestor(chart, GA_ROOT), VK_LEFT,
                [&] {
                    *shown = BarUnderCross(chart);
                    return !shown->time.empty() && shown->time < newer;
                },
                "Left from " + newer, kDeadlineMs);
            if (!moved) {
                m_crossMiss = moved.message();
                return false;
            }
        }
        const int column = chart_picture::CrossLineColumn(m_lastShot);
        if (shown->time != minute || column < 0) {
            m_crossMiss = "Left passed " + minute;
            return false;
        }
        tolvan::test::MovePointerTo(ScreenPointOf(chart, column, kAboveValueRows));
        if (!PumpUntil([&] {
                *shown = BarUnderCross(chart);
                return shown->time == minute && !shown->figures.empty()
                       && chart_picture::CrossLineColumn(m_lastShot) == column;
            }, kDeadlineMs)) {
            m_crossMiss = "the cross-hair left " + minute + " under the pointer";
            return false;
        }
        RECT window = {};
        ::GetWindowRect(chart, &window);
        tolvan::test::MovePointerTo(POINT{(window.left + window.right) / 2, window.bottom + 3});
        return true;
    }

    // Whether the chart shows the services' bar (its time and figures): the cross-hair is
    // walked to it, then its figures must come to be the services'.
    bool ShowsServiceBar(HWND chart, const ShownBar& service, ShownBar* shown)
    {
        if (!CrossOnBar(chart, service.time, shown))
            return false;
        if (PumpUntil([&] {
                *shown = BarUnderCross(chart);
                return shown->time == service.time && SameFigures(shown->figures) == SameFigures(service.figures);
            }, kDeadlineMs))
            return true;
        m_crossMiss = "other figures";
        return false;
    }

    // The terminal measures its server clock again, as at its start (its clock companion asks
    // the clock's time server): true once its status bar's clock shows the date.
    bool TerminalClockMovedTo(HWND main, const char* date)
    {
        if (!login_test::PointClockCompanionAt(m_clock)
            || CTimeHelperLauncher(main).Run() != CTimeHelperLauncher::RequestPosted)
            return false;
        HWND statusBar = ::FindWindowExA(main, NULL, STATUSCLASSNAMEA, NULL);
        return PumpUntil([&] {
            return login_test::StatusPaneText(m_terminal.Handle(), statusBar, kClockPane).find(Wide(date))
                   != std::wstring::npos;
        }, kDeadlineMs);
    }

    CTerminal m_terminal;
    tolvan::test::MarketClock m_clock;
    DWORD m_clockSetAt = 0;  // when both clocks started from the moment
    bool m_crossShown = false;
    std::string m_crossMiss;  // why the cross-hair did not reach a bar, for failure messages
    Screenshot m_lastShot;
};

}  // namespace charts_scenario
