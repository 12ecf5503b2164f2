// Tolvan.exe against the simulator through its real windows: a quote row clicked on the board,
// then the toolbar's view and period buttons switch between the quote list, the candlesticks
// of every period (price, volume and MACD panels) and the intraday trend, each with the depth
// ladder and trade list beside it; another row switches the chart and the depth panel; a new
// price merges into the open chart. Screenshots of every view are kept in
// <build>\test-artifacts; the colours that carry meaning are checked on them.
#include "ChartPictures.h"
#include "KLineLoader.h"
#include "MarketTime.h"
#include "RemoteWindows.h"
#include "TerminalUnderTest.h"
#include "WebServiceTestSupport.h"
#include "testsupport/MarketClock.h"
#include "testsupport/Pump.h"
#include "testsupport/RealInput.h"
#include "testsupport/Screenshot.h"
#include "testsupport/SimulatorSuite.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

using login_test::CTerminal;
using login_test::RootFolder;
using login_test::ShownQuoteList;
using tolvan::test::CentreOf;
using tolvan::test::ClickAt;
using tolvan::test::MarketMoment;
using tolvan::test::PumpUntil;
using tolvan::test::Screenshot;
using tolvan::test::ScreenPointOf;
using tolvan::test::SimulatorSuite;

namespace {

const DWORD kDeadlineMs = 60000;
const int kSectorTabs = 1000;
const int kDepthWidth = 250;
const int kListButton = 0;
const int kTrendButton = 4;
const int kMinuteButton = 8;

// Colours of the chart and the ladder.
const COLORREF kRise = RGB(255, 60, 57);
const COLORREF kFall = RGB(0, 255, 255);
const COLORREF kFrame = RGB(190, 20, 10);
const COLORREF kVolumeYellow = RGB(255, 255, 0);
const COLORREF kLevelLabel = RGB(240, 240, 240);

std::string ClassOf(HWND window)
{
    char name[32] = {0};
    ::GetClassNameA(window, name, sizeof(name));
    return name;
}

// The trade panel's positions list: a visible report list outside the quote pages that holds
// the account's one position.
bool IsPositionList(HWND window, HWND)
{
    HWND page = ::GetParent(window);
    return ClassOf(window) == "SysListView32" && ::IsWindowVisible(window) && page != NULL
           && ::GetDlgCtrlID(::GetParent(page)) != kSectorTabs
           && ::SendMessageA(window, LVM_GETITEMCOUNT, 0, 0) == 1;
}

// A chart host: a visible dialog child of the main window.
bool IsShownDialogChild(HWND window, HWND main)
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

BOOL CALLBACK KeepHighest(HWND window, LPARAM argument)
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
HWND HighestChild(HWND main, bool (*accepts)(HWND, HWND))
{
    HighestSearch search{accepts, main, NULL, 0};
    ::EnumChildWindows(main, KeepHighest, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<uint32_t> RegionPixels(const Screenshot& shot, const RECT& rect)
{
    std::vector<uint32_t> pixels;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            pixels.push_back(shot.PixelAt(x, y));
    return pixels;
}

// Which pixels of the rectangle are drawn on (not the black background).
std::vector<bool> RegionInk(const Screenshot& shot, const RECT& rect)
{
    std::vector<bool> ink;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            ink.push_back(shot.PixelAt(x, y) != RGB(0, 0, 0));
    return ink;
}

// The rows at which the chart's dark red frame lines cross a column left of the plots
// (below the title bar, between the panels and above the time axis).
std::vector<int> FrameRows(const Screenshot& shot, int x)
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

// The value box's font: ten points at the screen's resolution.
HFONT BoxFont(HDC screen)
{
    const int height = -::MulDiv(10, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
    return ::CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "宋体");
}

// Which pixels `text` inks, drawn the way the chart draws the value box's figures (its font,
// yellow on black), over a strip `width` wide.
std::vector<bool> TextInk(const std::string& text, int width)
{
    HDC screen = ::GetDC(NULL);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, kVolumeRowHeight);
    HFONT font = BoxFont(screen);
    ::ReleaseDC(NULL, screen);
    HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    RECT all = {0, 0, width, kVolumeRowHeight};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, kVolumeYellow);
    ::TextOutA(dc, 0, 0, text.c_str(), static_cast<int>(text.size()));
    std::vector<bool> ink;
    for (int y = 0; y < kVolumeRowHeight; ++y)
        for (int x = 0; x < width; ++x)
            ink.push_back((::GetPixel(dc, x, y) & 0xFFFFFF) != 0);
    ::SelectObject(dc, oldFont);
    ::SelectObject(dc, oldBitmap);
    ::DeleteObject(font);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    return ink;
}

// How wide the value box's font draws a text.
int BoxTextWidth(const std::string& text)
{
    HDC screen = ::GetDC(NULL);
    HFONT font = BoxFont(screen);
    HGDIOBJ old = ::SelectObject(screen, font);
    SIZE size = {};
    ::GetTextExtentPoint32A(screen, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(screen, old);
    ::DeleteObject(font);
    ::ReleaseDC(NULL, screen);
    return size.cx;
}

// The figure of one of the value box's rows (its top `y`), read character by character: at
// each place the digit or point drawn alike in the box's font; empty when the row holds no
// figure or a place matches none.
std::string ReadValueRow(const Screenshot& shot, int y)
{
    const std::string characters = "0123456789.";
    std::vector<std::vector<bool>> glyphs;
    std::vector<int> widths;
    for (char c : characters) {
        widths.push_back(BoxTextWidth(std::string(1, c)));
        glyphs.push_back(TextInk(std::string(1, c), widths.back()));
    }
    const int digitWidth = widths[0];
    if (digitWidth <= 0)
        return std::string();
    std::string figure;
    for (int left = kVolumeValueAt.x; left + digitWidth <= kValueBoxRight;) {
        const RECT cell = {left, y, left + digitWidth, y + kVolumeRowHeight};
        if (RegionInk(shot, cell) == std::vector<bool>(digitWidth * kVolumeRowHeight, false))
            break;
        size_t match = 0;
        while (match < characters.size()) {
            const RECT place = {left, y, left + widths[match], y + kVolumeRowHeight};
            if (RegionInk(shot, place) == glyphs[match])
                break;
            ++match;
        }
        if (match == characters.size())
            return std::string();
        figure += characters[match];
        left += widths[match];
    }
    return figure;
}

// The figure of the value box's volume row; -1 when it cannot be read.
long long ReadVolumeRow(const Screenshot& shot)
{
    const std::string figure = ReadValueRow(shot, kVolumeValueAt.y);
    return figure.empty() || figure.find('.') != std::string::npos ? -1 : std::stoll(figure);
}

// The rightmost column of the price panel that holds a candle.
int LastCandleColumn(const Screenshot& shot, const RECT& price)
{
    for (int x = price.right - 1; x >= price.left; --x)
        for (int y = price.top; y < price.bottom; ++y)
            if (shot.PixelAt(x, y) == kRise || shot.PixelAt(x, y) == kFall)
                return x;
    return -1;
}

// The price plot of a chart window of this size with all three panels shown.
RECT PricePlot(int width, int height)
{
    return RECT{85, 45, width - 85, 45 + height * 3 / 5 - 65};
}

// The directions of the `shown` bars drawn across the price plot, oldest first: 'r' rising
// (red), 'c' falling (cyan), '.' neither (a flat bar's one-pixel grey dash, which an average
// line may cover, or no bar). Each is read in the column of its wick, the middle of its body:
// bars stand `plot width / shown` pixels apart and the body takes 20 of every 22.
std::string CandleDirections(const Screenshot& shot, int shown)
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

// How many of the newest bars a zoom step leaves on show, the view ending at the newest bar:
// a tenth ((shown + 1) / 10) more or fewer, never fewer than 30 nor more than are loaded.
int ShownAfterZoomIn(int shown)
{
    const int left = shown - (shown + 1) / 10;
    return left < 31 ? 30 : left;
}

int ShownAfterZoomOut(int shown)
{
    return shown + (shown + 1) / 10;
}

// The code of a quote-list row: its cell of five or six digits.
std::string CodeOfRow(HWND list, int row)
{
    for (const std::string& cell : remote::RowCells(list, row))
        if ((cell.size() == 5 || cell.size() == 6) && cell.find_first_not_of("0123456789") == std::string::npos)
            return cell;
    return std::string();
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
        HWND notice = NULL;
        if (PumpUntil([&] { return (notice = m_terminal.Find("公告")) != NULL; }, kDeadlineMs))
            ::PostMessageA(notice, WM_CLOSE, 0, 0);
        PumpUntil([&] { return m_terminal.Find("公告") == NULL; }, kDeadlineMs);
        return main;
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

    // The start dates of the day-bar requests the simulator logged, oldest first (each logged
    // request lists its body and form before its path).
    std::vector<std::string> DayBarStarts()
    {
        const std::string log = s_sim->Control("http requests 300");
        std::vector<std::string> starts;
        const char field[] = "\"startDate\": \"";
        for (size_t at = log.find("stockKline/day"); at != std::string::npos;
             at = log.find("stockKline/day", at + 1)) {
            const size_t entry = log.rfind("{\"body\"", at);
            const size_t start = entry == std::string::npos ? std::string::npos : log.find(field, entry);
            if (start == std::string::npos || start > at)
                continue;
            const size_t begin = start + sizeof(field) - 1;
            starts.push_back(log.substr(begin, log.find('"', begin) - begin));
        }
        return starts;
    }

    // The chart window inside the shown host.
    static HWND ShownChart(HWND main)
    {
        HWND host = ShownHost(main);
        return host != NULL ? ::ChildWindowFromPoint(host, POINT{5, 5}) : NULL;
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

    CTerminal m_terminal;
    tolvan::test::MarketClock m_clock;
    DWORD m_clockSetAt = 0;  // when both clocks started from the moment
};

TEST_F(ChartsScenarioTest, ToolbarSwitchesViewsAndPeriodsAndTheChartsFollowRowsAndTicks)
{
    HWND main = LogInToBoard();
    ASSERT_NE(HWND(NULL), main) << "no board after login";
    HWND list = ShownQuoteList(main);
    ASSERT_NE(HWND(NULL), list);
    ASSERT_TRUE(ClickRow(list, 1)) << "the second row was not selected";
    Keep(Screenshot::CaptureClient(main), "charts-list.png");

    // Day candles: price, volume and MACD panels, up bars red, down bars cyan; the MACD bars
    // stand above their zero line when positive and below it when negative.
    Screenshot day;
    PressToolbarButton(main, 5);
    const bool drawn = WaitForChart(main, Screenshot(), day) && WaitForLadder(main, day);
    Keep(day, "charts-day.png");
    Keep(Screenshot::CaptureClient(main), "charts-day-main.png");
    ASSERT_TRUE(drawn) << "no day candles with their ladder; the sector tabs are "
                       << (::IsWindowVisible(::GetDlgItem(main, kSectorTabs)) ? "shown" : "hidden")
                       << "; paths asked: " << AskedPaths() << "; ladder: " << LadderGaps(day);
    EXPECT_FALSE(::IsWindowVisible(list)) << "the quote list stays under the chart";
    const std::vector<int> frames = FrameRows(day, 40);
    ASSERT_GE(frames.size(), 4u) << "title, price, volume and MACD panels";
    const int chartRight = day.Width() - kDepthWidth - 1;
    const RECT price = {81, frames[0] + 1, chartRight, frames[1]};
    EXPECT_GT(day.CountColor(kRise, &price), 20u) << "rising day candles";
    EXPECT_GT(day.CountColor(kFall, &price), 20u) << "falling day candles";
    // Below the panel's title line, whose figures take the colour of their sign.
    const int kTitleLine = 18;
    const RECT macd = {81, frames[2] + kTitleLine, chartRight, frames[3]};
    int lowestRed = -1;
    int highestCyan = INT_MAX;
    for (int y = macd.top; y < macd.bottom; ++y)
        for (int x = macd.left; x < macd.right; ++x) {
            const COLORREF colour = day.PixelAt(x, y);
            if (colour == kRise)
                lowestRed = std::max(lowestRed, y);
            else if (colour == kFall)
                highestCyan = std::min(highestCyan, y);
        }
    ASSERT_GE(lowestRed, 0) << "no MACD bar at or above zero";
    ASSERT_NE(highestCyan, INT_MAX) << "no MACD bar below zero";
    EXPECT_LE(lowestRed, highestCyan + 1) << "MACD bars above zero stand over those below it";
    const std::string firstCode = LastChartCode();
    ASSERT_FALSE(firstCode.empty()) << s_sim->Control("http requests 20");

    // Every other period of the K-line service.
    struct Period { int button; const char* shot; };
    const Period periods[] = {{6, "charts-week.png"},  {7, "charts-month.png"}, {8, "charts-min1.png"},
                              {9, "charts-min5.png"},  {10, "charts-min15.png"}, {11, "charts-min30.png"},
                              {12, "charts-min60.png"}};
    Screenshot previous = day;
    for (const Period& period : periods) {
        Screenshot shot;
        PressToolbarButton(main, period.button);
        EXPECT_TRUE(WaitForChart(main, previous, shot)) << period.shot;
        Keep(shot, period.shot);
        previous = shot;
    }

    // The intraday trend with its ladder, which the host may paint a moment after the chart.
    PressToolbarButton(main, kTrendButton);
    Screenshot trend;
    const bool trendShown = PumpUntil([&] {
        HWND host = ShownHost(main);
        trend = host != NULL ? Screenshot::CaptureClient(host) : Screenshot();
        return !trend.IsEmpty() && trend.Pixels() != previous.Pixels() && LadderGaps(trend).empty();
    }, kDeadlineMs);
    Keep(trend, "charts-trend.png");
    ASSERT_TRUE(trendShown) << "no trend view with its ladder: " << LadderGaps(trend);

    // Back to the list; another row's candles differ, and so does its ladder.
    PressToolbarButton(main, kListButton);
    ASSERT_TRUE(PumpUntil([&] { return ::IsWindowVisible(list) != FALSE; }, kDeadlineMs)) << "no list again";
    ASSERT_TRUE(ClickRow(list, 3));
    PressToolbarButton(main, 5);
    Screenshot other;
    ASSERT_TRUE(WaitForChart(main, day, other)) << "no candles of the other row";
    EXPECT_TRUE(PumpUntil([&] { return LastChartCode() != firstCode; }, kDeadlineMs)) << "the chart kept " << firstCode;
    // Back on the list the depth feed went off and the ladder folded away; the chart's
    // "显示五档" brings it back, with the other row's figures.
    HWND chart = ::ChildWindowFromPoint(ShownHost(main), POINT{5, 5});
    ASSERT_NE(HWND(NULL), chart);
    RECT chartRect = {};
    ::GetClientRect(chart, &chartRect);
    const LPARAM fiveLevels = MAKELPARAM(chartRect.right - 165, 10);
    ::PostMessageA(chart, WM_LBUTTONDOWN, MK_LBUTTON, fiveLevels);
    ::PostMessageA(chart, WM_LBUTTONUP, 0, fiveLevels);
    ASSERT_TRUE(PumpUntil([&] {
        other = Screenshot::CaptureClient(ShownHost(main));
        return LadderGaps(other).empty();
    }, kDeadlineMs)) << "no ladder after \"显示五档\": " << LadderGaps(other);
    Keep(other, "charts-other-row.png");
    EXPECT_NE(RegionPixels(other, DepthArea(other)), RegionPixels(day, DepthArea(day)))
        << "the ladder kept the first row's figures";

    // A new price of the shown stock merges into the last day bar (and rescales the panels).
    const std::string code = LastChartCode();
    const RECT lastBars = {81, frames[0] + 1, chartRight, frames[3]};
    const Screenshot beforeTick = Screenshot::CaptureClient(ShownHost(main));
    ASSERT_EQ("OK", s_sim->Control("http price " + code + " 99.99").substr(0, 2));
    EXPECT_TRUE(PumpUntil([&] {
        const Screenshot now = Screenshot::CaptureClient(ShownHost(main));
        return now.CountColor(kRise, &lastBars) != beforeTick.CountColor(kRise, &lastBars)
               || now.CountColor(kFall, &lastBars) != beforeTick.CountColor(kFall, &lastBars);
    }, kDeadlineMs)) << "the new price did not reach the last bar";
    Keep(Screenshot::CaptureClient(ShownHost(main)), "charts-day-ticked.png");
    // The stock's ladder follows its web quotes too, not the figures of the switch: the
    // shapes of its texts change (their colours follow the last price in any case). The
    // rows of the best levels lie between the title and the figures below them.
    const RECT levels = {beforeTick.Width() - kDepthWidth, 35, beforeTick.Width(), 90};
    EXPECT_TRUE(PumpUntil([&] {
        const Screenshot now = Screenshot::CaptureClient(ShownHost(main));
        return RegionInk(now, levels) != RegionInk(beforeTick, levels);
    }, kDeadlineMs)) << "the ladder kept the figures of the switch";

    // A click on the account's position (London gold) switches the charts to it: its bars
    // come from the history service.
    HWND positions = NULL;
    ASSERT_TRUE(PumpUntil([&] { return (positions = HighestChild(main, IsPositionList)) != NULL; }, kDeadlineMs))
        << "no positions list with the account's position";
    RECT header = {};
    ::GetWindowRect(reinterpret_cast<HWND>(::SendMessageA(positions, LVM_GETHEADER, 0, 0)), &header);
    const LPARAM firstRow = MAKELPARAM(60, header.bottom - header.top + 8);
    const Screenshot beforeSwitch = Screenshot::CaptureClient(ShownHost(main));
    ::PostMessageA(positions, WM_LBUTTONDOWN, MK_LBUTTON, firstRow);
    ::PostMessageA(positions, WM_LBUTTONUP, 0, firstRow);
    EXPECT_TRUE(PumpUntil([&] {
        const std::string log = s_sim->Control("http requests 20");
        return log.find("historyData") != std::string::npos && log.find("XAUUSD") != std::string::npos;
    }, kDeadlineMs)) << "no history asked for the position: " << AskedPaths();
    Screenshot gold;
    EXPECT_TRUE(WaitForChart(main, beforeSwitch, gold)) << "no candles of the position";
    Keep(gold, "charts-position.png");
}

// The toolbar's zoom buttons and a zoomed interval show exactly the bars the zoom rules name.
// The candles' directions are read bar by bar at the places the view's size gives them and
// compared with the same bars of the first picture (its newest 200 bars): a wrong step or a
// wrong interval shows other bars, or other places, and reads differently.
TEST_F(ChartsScenarioTest, ZoomStepsAndAZoomedIntervalShowTheBarsTheyName)
{
    const int kFirstView = 200;
    // Nothing merges into the bars while they are read: no price moves, and the shown stock's
    // own quote service answers nothing.
    ASSERT_EQ("OK", s_sim->Control("manual on").substr(0, 2));
    HWND main = LogInToBoard();
    ASSERT_NE(HWND(NULL), main) << "no board after login";
    ASSERT_EQ("OK", s_sim->Control("http fault /services/stock/csm/stockTimely fail").substr(0, 2));
    HWND chart = NULL;
    ASSERT_NO_FATAL_FAILURE(OpenDayChartOfSecondRow(main, &chart));
    ASSERT_TRUE(tolvan::test::BringToForeground(main));
    // The first view, once two pictures in a row read alike.
    std::string first, before;
    Screenshot shot;
    ASSERT_TRUE(PumpUntil([&] {
        before = first;
        shot = Screenshot::CaptureClient(chart);
        first = CandleDirections(shot, kFirstView);
        return first == before;
    }, kDeadlineMs));
    Keep(shot, "charts-zoom-first.png");

    // Waits until the chart shows the bars [from, from + count) of the first view.
    std::string seen;
    auto shows = [&](int from, int count) {
        const std::string expected = first.substr(from, count);
        return PumpUntil([&] {
            seen = CandleDirections(Screenshot::CaptureClient(chart), count);
            return seen == expected;
        }, kDeadlineMs);
    };
    HWND zoomIn = login_test::ToolbarButton(main, 2);
    HWND zoomOut = login_test::ToolbarButton(main, 3);
    ASSERT_TRUE(zoomIn != NULL && zoomOut != NULL) << "no zoom buttons";
    auto click = [](HWND button) { ClickAt(tolvan::test::CentreOf(button)); };
    // A quick double click on "放大" zooms twice, as two clicks do.
    int shown = ShownAfterZoomIn(ShownAfterZoomIn(kFirstView));
    tolvan::test::DoubleClickAt(tolvan::test::CentreOf(zoomIn));
    ASSERT_TRUE(shows(kFirstView - shown, shown))
        << "double click: not the newest " << shown << " bars " << first.substr(kFirstView - shown) << " but " << seen;
    for (int step = 1; shown > 30; ++step) {
        shown = ShownAfterZoomIn(shown);
        click(zoomIn);
        ASSERT_TRUE(shows(kFirstView - shown, shown))
            << "zoom in " << step << ": not the newest " << shown << " bars " << first.substr(kFirstView - shown)
            << " but " << seen;
    }
    Keep(Screenshot::CaptureClient(chart), "charts-zoomed-in.png");
    for (int step = 1; step <= 3; ++step) {
        shown = ShownAfterZoomOut(shown);
        click(zoomOut);
        ASSERT_TRUE(shows(kFirstView - shown, shown))
            << "zoom out " << step << ": not the newest " << shown << " bars " << first.substr(kFirstView - shown)
            << " but " << seen;
    }

    // An interval dragged across the price plot, from the middle of one bar to the middle of
    // another, and zoomed into with the menu's "区间放大": exactly those bars.
    const int from = 2, to = shown - 3;
    RECT chartRect = {};
    ::GetClientRect(chart, &chartRect);
    const RECT plot = PricePlot(chartRect.right, chartRect.bottom);
    const double pitch = double(plot.right - plot.left) / shown;
    const POINT start = {plot.left + static_cast<int>((from + 0.5) * pitch), plot.top + 3};
    const POINT end = {plot.left + static_cast<int>((to + 0.5) * pitch), plot.top + 60};
    // The button is let go once the chart's dotted grey frame of the selection reaches the end.
    tolvan::test::PressPointerAt(ScreenPointOf(chart, start.x, start.y));
    tolvan::test::MovePointerTo(ScreenPointOf(chart, end.x, end.y));
    const RECT endEdge = {end.x - 1, start.y + 2, end.x + 1, end.y - 2};
    const bool selected = PumpUntil([&] {
        return Screenshot::CaptureClient(chart).CountColor(RGB(231, 231, 231), &endEdge) > 10;
    }, kDeadlineMs);
    tolvan::test::ReleasePointer();
    ASSERT_TRUE(selected) << "no selection drawn up to the pointer";
    HWND menu = NULL;
    ASSERT_TRUE(PumpUntil([&] {
        do
            menu = ::FindWindowExA(NULL, menu, "#32768", NULL);
        while (menu != NULL && !::IsWindowVisible(menu));
        return menu != NULL;
    }, kDeadlineMs)) << "no menu after the interval was dragged";
    RECT menuRect = {};
    ::GetWindowRect(menu, &menuRect);
    ClickAt(POINT{menuRect.left + 30, menuRect.top + 11});   // its first entry
    const int oldest = kFirstView - shown;
    EXPECT_TRUE(shows(oldest + from, to - from + 1))
        << "not the dragged bars " << first.substr(oldest + from, to - from + 1) << " but " << seen;
    Keep(Screenshot::CaptureClient(chart), "charts-zoomed-interval.png");
    s_sim->Control("http clear");
}

// The title bar's "older" button pages back through the loaded bars and, at the oldest,
// asks for older ones: each such request starts earlier than the one before.
TEST_F(ChartsScenarioTest, PagingLeftInTheDayChartExtendsTheHistory)
{
    HWND main = LogInToBoard();
    ASSERT_NE(HWND(NULL), main) << "no board after login";
    HWND chart = NULL;
    ASSERT_NO_FATAL_FAILURE(OpenDayChartOfSecondRow(main, &chart));
    RECT chartRect = {};
    ::GetClientRect(chart, &chartRect);
    const POINT older = ScreenPointOf(chart, chartRect.right - 85, 8);
    std::vector<std::string> starts = DayBarStarts();
    ASSERT_FALSE(starts.empty()) << s_sim->Control("http requests 20");
    for (int page = 1; page <= 3; ++page) {
        const size_t asked = starts.size();
        ASSERT_TRUE(tolvan::test::ClickOnce(chart, older, [&] {
            starts = DayBarStarts();
            return starts.size() > asked;
        }, "the title's older page, page " + std::to_string(page), kDeadlineMs));
        ASSERT_FALSE(starts.back().empty()) << "page " << page << " names no start";
        if (!starts[asked - 1].empty()) {
            EXPECT_LT(starts.back(), starts[asked - 1]) << "page " << page << " starts no earlier";
        }
    }
    Keep(Screenshot::CaptureClient(ShownHost(main)), "charts-paged.png");
}

// The trend's price line is drawn in 0xFCFCFC.
TEST_F(ChartsScenarioTest, ATrendSwitchWhoseLoadFailsShowsAnEmptyChart)
{
    const COLORREF line = RGB(0xFC, 0xFC, 0xFC);
    HWND main = LogInToBoard();
    ASSERT_NE(HWND(NULL), main) << "no board after login";
    HWND list = ShownQuoteList(main);
    ASSERT_NE(HWND(NULL), list);
    ASSERT_TRUE(ClickRow(list, 1));
    PressToolbarButton(main, kTrendButton);
    Screenshot trend;
    HWND trendHost = NULL;
    ASSERT_TRUE(PumpUntil([&] {
        trendHost = ShownHost(main);
        trend = trendHost != NULL ? Screenshot::CaptureClient(trendHost) : Screenshot();
        return !trend.IsEmpty() && trend.CountColor(line) > 50;
    }, kDeadlineMs)) << "no trend line: " << AskedPaths();

    ASSERT_EQ("OK", s_sim->Control("http fault /services/stock/csm/stockKline fail").substr(0, 2));
    PressToolbarButton(main, kListButton);
    ASSERT_TRUE(PumpUntil([&] { return ::IsWindowVisible(list) != FALSE; }, kDeadlineMs));
    ASSERT_TRUE(ClickRow(list, 3));
    PressToolbarButton(main, kTrendButton);
    EXPECT_TRUE(PumpUntil([&] {
        if (ShownHost(main) != trendHost)
            return false;
        trend = Screenshot::CaptureClient(trendHost);
        // The price plot, clear of the axis texts.
        const RECT plot = {82, 42, trend.Width() - kDepthWidth - 62, trend.Height() / 2};
        return !trend.IsEmpty() && trend.CountColor(line, &plot) == 0;
    }, kDeadlineMs)) << "the first instrument's line stays under the second";
    Keep(trend, "charts-trend-failed.png");
    s_sim->Control("http clear");
}

// The forex trend after its session closed: a quote past the close asks for the day's series
// once more, and no later quote asks again, though the history server's bars never reach the
// quotes' time. The session is made to end at midnight (and open again a minute before the
// next), so every quote of the day comes after its close; the trend's loads are counted at
// the history server over ten quotes, each seen by the program (the position's row follows
// the price).
TEST_F(ChartsScenarioTest, AForexTrendPastItsSessionIsLoadedOnceMoreNotAtEveryQuote)
{
    const char code[] = "XAUUSD";
    const int kQuotes = 10;
    ASSERT_EQ("OK", s_sim->Control("manual on").substr(0, 2));
    HWND main = LogInToBoard();
    ASSERT_NE(HWND(NULL), main) << "no board after login";
    ASSERT_EQ("OK", s_sim->Control(std::string("send quote [") + code + "][startTime=23:59:00]@[" + code
                                   + "][stopTime=00:00:00]@#@").substr(0, 2));
    HWND positions = NULL;
    ASSERT_TRUE(PumpUntil([&] { return (positions = HighestChild(main, IsPositionList)) != NULL; }, kDeadlineMs))
        << "no positions list with the account's position";
    ASSERT_NO_FATAL_FAILURE(SelectInstrument(main, "外汇现货", code));
    ASSERT_EQ("OK", s_sim->Control("http clearlog").substr(0, 2));
    // The history queries of the instrument (only they name it as a type).
    auto trendLoads = [&] {
        const std::string log = s_sim->Control("http requests 1000");
        const std::string asked = std::string("type=") + code + "@";
        int loads = 0;
        for (size_t at = log.find(asked); at != std::string::npos; at = log.find(asked, at + 1))
            ++loads;
        return loads;
    };
    PressToolbarButton(main, kTrendButton);
    ASSERT_TRUE(PumpUntil([&] { return trendLoads() >= 1; }, kDeadlineMs)) << "no trend loaded: " << AskedPaths();

    std::vector<std::string> cells = remote::RowCells(positions, 0);
    for (int quote = 1; quote <= kQuotes; ++quote) {
        const std::string price = std::to_string(2400 + quote) + ".00";
        ASSERT_EQ("OK", s_sim->Control(std::string("set price ") + code + " " + price).substr(0, 2));
        ASSERT_TRUE(PumpUntil([&] {
            const std::vector<std::string> now = remote::RowCells(positions, 0);
            if (now == cells)
                return false;
            cells = now;
            return true;
        }, kDeadlineMs)) << "quote " << quote << " did not reach the position";
    }
    Keep(Screenshot::CaptureClient(ShownHost(main)), "charts-trend-past-session.png");
    const int loads = trendLoads();
    EXPECT_LE(loads, 2) << "the trend was loaded " << loads << " times for one switch and " << kQuotes << " quotes";
}

// A batch of ticks of the shown instrument reaches the one-minute chart tick by tick: the
// volume of the bar they open is the sum of their volumes, not the last tick's alone. The
// quote server sends cumulative day volumes; the ticks come in one record, after a volume
// below the instrument's current one (which moves nothing), so the traded amounts are known.
TEST_F(ChartsScenarioTest, TheMinuteBarOfABatchOfTicksHoldsTheSumOfTheirVolumes)
{
    const char code[] = "XAUUSD";
    // No price moves but the test's own.
    ASSERT_EQ("OK", s_sim->Control("manual on").substr(0, 2));
    HWND main = LogInToBoard();
    ASSERT_NE(HWND(NULL), main) << "no board after login";

    ASSERT_NO_FATAL_FAILURE(SelectInstrument(main, "外汇现货", code));
    PressToolbarButton(main, kMinuteButton);
    Screenshot minute;
    ASSERT_TRUE(WaitForChart(main, Screenshot(), minute)) << "no minute candles: " << AskedPaths();
    HWND chart = ShownChart(main);
    ASSERT_NE(HWND(NULL), chart);
    // The crosshair (a double click in the price panel) on the newest bar shows its volume.
    Screenshot shot;
    bool crossShown = false;
    auto newestBarVolume = [&]() -> long long {
        shot = Screenshot::CaptureClient(chart);
        const std::vector<int> frames = FrameRows(shot, 40);
        if (frames.size() < 2)
            return -1;
        // The depth ladder stays folded away here: the plot reaches the right edge.
        const RECT price = {81, frames[0] + 1, shot.Width() - 1, frames[1]};
        const int last = LastCandleColumn(shot, price);
        if (last < 0)
            return -1;
        const LPARAM at = MAKELPARAM(last, (price.top + price.bottom) / 2);
        if (!crossShown) {
            ::PostMessageA(chart, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
            ::PostMessageA(chart, WM_LBUTTONUP, 0, at);
            crossShown = true;
        }
        ::PostMessageA(chart, WM_MOUSEMOVE, 0, at);
        return ReadVolumeRow(shot);
    };
    long long before = -1;
    ASSERT_TRUE(PumpUntil([&] { return (before = newestBarVolume()) >= 0; }, kDeadlineMs))
        << "no volume in the value box";
    Keep(shot, "charts-minute-volume-before.png");

    // Traded 10, 20, 30 and 40: 100 in all; the last tick alone traded 40. They join the
    // newest bar or, in a later minute, open one.
    std::string record;
    for (int volume : {1, 11, 31, 61, 101})
        record += std::string("[") + code + "][volume=" + std::to_string(volume) + "]@";
    ASSERT_EQ("OK", s_sim->Control("send quote " + record + "#@").substr(0, 2));
    long long after = -1;
    const bool summed = PumpUntil([&] {
        after = newestBarVolume();
        return after == before + 100 || after == 100;
    }, kDeadlineMs);
    Keep(shot, "charts-minute-volume.png");
    EXPECT_TRUE(summed) << "the newest bar's volume went from " << before << " to " << after
                        << ", not by the 100 the ticks traded";
}

// ---- live bars at market times ------------------------------------------------------------

// The stock of a moment's live-bar scenario (an A share, or a Hong Kong share while only that
// market trades) and whether the moment lies in its session.
struct LiveBarsStock
{
    const char* sector;
    const char* market;  // the path word of its services: "csm", "hks"
    bool inSession;
};

LiveBarsStock LiveBarsStockAt(const MarketMoment& moment)
{
    const std::string name = moment.name;
    if (name == "HongKongSession")
        return {"港股", "hks", true};
    return {"沪深", "csm", name == "MorningSession" || name == "AfternoonSession"};
}

class LiveBarsScenarioTest : public ChartsScenarioTest, public ::testing::WithParamInterface<MarketMoment>
{
protected:
    const MarketMoment& Moment() const override { return GetParam(); }

    void TearDown() override
    {
        // A fault of the program's own code ends it with a dump, also where the system would
        // have swallowed it.
        DWORD exitCode = STILL_ACTIVE;
        EXPECT_TRUE(m_terminal.Stop(&exitCode)) << "Tolvan did not end when asked to close";
        EXPECT_EQ(0u, exitCode) << "Tolvan ended with a fault";
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(login_test::BinFolder() + "crashdump.dmp"));
        ::DeleteFileA(login_test::BinFolder() + "crashdump.dmp");
        SimulatorSuite::TearDown();
    }

    // The figures of the newest bar the chart shows, "open high low close volume": the value
    // box of the cross-hair, which the pointer puts on the newest candle; empty when unread.
    std::string NewestBarShown(HWND chart)
    {
        Screenshot shot = Screenshot::CaptureClient(chart);
        const std::vector<int> frames = FrameRows(shot, 40);
        if (frames.size() < 2)
            return std::string();
        // The chart window's own width: the depth ladder is a window beside it.
        const RECT price = {81, frames[0] + 1, shot.Width() - 1, frames[1]};
        const int newest = LastCandleColumn(shot, price);
        if (newest < 0)
            return std::string();
        // Low in the panel: the cross-hair's line then passes below the figures read.
        const int middle = price.bottom - 3;
        if (!m_crossShown) {
            tolvan::test::DoubleClickAt(ScreenPointOf(chart, newest, middle));
            m_crossShown = true;
        }
        // Away and back, so the chart sees the pointer over its newest candle. Each move is
        // waited for until the cross-hair's line stands there: a picture taken while the box
        // still shows the bar of the way away would read another bar's figures.
        const int away = newest - 20;
        // The line stands on the bar under the pointer, less than a bar's pitch from it.
        const auto crossNear = [&](int x) {
            const int column = chart_picture::CrossLineColumn(shot);
            return column >= 0 && abs(column - x) < 10;
        };
        tolvan::test::MovePointerTo(ScreenPointOf(chart, away, middle));
        PumpUntil([&] {
            shot = Screenshot::CaptureClient(chart);
            return crossNear(away);
        }, 5000);
        tolvan::test::MovePointerTo(ScreenPointOf(chart, newest, middle));
        std::string figures;
        PumpUntil([&] {
            shot = Screenshot::CaptureClient(chart);
            if (!crossNear(newest))
                return false;
            figures.clear();
            for (int row = 0; row < 5; ++row) {
                const std::string value = ReadValueRow(shot, kVolumeValueAt.y - (4 - row) * 38);
                if (value.empty())
                    return false;
                figures += (row > 0 ? " " : "") + value;
            }
            return true;
        }, 5000);
        m_lastShot = shot;
        return figures;
    }

    // The newest bar of the stock's minute series at the services now, "open high low close
    // volume", and its date and time.
    std::string NewestServiceBar(const std::string& code, const char* market, std::string* when)
    {
        webtest::ScopedServiceBase base("http://127.0.0.1:" + std::to_string(s_sim->Port("http")));
        KLineLoader loader;
        std::vector<KLineBar> bars;
        const std::string day = std::string(Moment().when).substr(0, 10);
        const CString date = CString(day.substr(0, 4).c_str()) + day.substr(5, 2).c_str() + day.substr(8, 2).c_str();
        if (loader.FetchBarsNow(code.c_str(), 1, "all", SubtractDaysFromDate(date, 7), SubtractDaysFromDate(date, -1),
                                market == std::string("hks") ? "HKS" : "CSM", bars) != 0 || bars.empty())
            return std::string();
        const KLineBar& bar = bars.back();
        *when = std::string(bar.strDate) + " " + std::string(bar.strTime);
        return std::string(bar.strOpenPrice) + " " + std::string(bar.strHigh) + " " + std::string(bar.strLow) + " "
               + std::string(bar.strClosePrice) + " " + std::string(bar.strVolume);
    }

    // How often the program asked for the stock's quote since the log was last cleared.
    int QuotePolls(const std::string& code, const char* market)
    {
        const std::string log = s_sim->Control("http requests 500");
        const std::string paths[] = {std::string("/services/stock/") + market + "/stockTimely",
                                     std::string("/services/stock/") + market + "/stockListTimely"};
        int polls = 0;
        for (const std::string& path : paths)
            for (size_t at = log.find(path); at != std::string::npos; at = log.find(path, at + 1)) {
                const size_t entry = log.rfind("{\"body\"", at);
                if (entry != std::string::npos && log.substr(entry, at - entry).find(code) != std::string::npos)
                    ++polls;
            }
        return polls;
    }

    bool m_crossShown = false;
    Screenshot m_lastShot;
};

// A one-minute chart of a stock at a moment of the market week. In its session the K-line
// worker's bars of the minutes completed since the load reach the chart, through the main
// window's message, each the services' bar of its minute (the stock's own quotes are stopped:
// no tick forms a bar here). Out of its session quotes and refreshes go on and the chart
// still shows the last session's bars as the services give them: no bar is invented.
TEST_P(LiveBarsScenarioTest, TheMinuteChartShowsTheServicesBars)
{
    const LiveBarsStock stock = LiveBarsStockAt(GetParam());
    HWND main = LogInToBoard();
    ASSERT_NE(HWND(NULL), main) << "no board after login";
    ASSERT_TRUE(tolvan::test::SettleForeground(main)) << tolvan::test::InputState(main);
    if (stock.inSession) {
        for (const char* service : {"stockTimely", "stockListTimely"})
            ASSERT_EQ("OK", s_sim->Control(std::string("http fault /services/stock/") + stock.market + "/" + service
                                           + " fail").substr(0, 2));
    }
    const std::string code = ChooseRow(main, stock.sector);
    ASSERT_FALSE(code.empty());
    PressToolbarButton(main, kMinuteButton);
    Screenshot drawn;
    const bool minuteChartDrawn = WaitForChart(main, Screenshot(), drawn);
    if (!minuteChartDrawn)
        Keep(Screenshot::CaptureClient(main), (std::string("charts-live-no-chart-") + GetParam().name + ".png").c_str());
    ASSERT_TRUE(minuteChartDrawn) << "no minute candles" << (Requesting(main) ? " (still requesting)" : "") << ": "
                                  << AskedPaths();
    HWND chart = ShownChart(main);
    ASSERT_NE(HWND(NULL), chart);
    ASSERT_EQ("OK", s_sim->Control("http clearlog").substr(0, 2));

    std::string loadedAt, shown, service, serviceAt;
    const std::string loaded = NewestServiceBar(code, stock.market, &loadedAt);
    ASSERT_FALSE(loaded.empty()) << "the services have no minute bars of " << code;
    if (stock.inSession) {
        DWORD askedAt = 0;
        const bool taken = PumpUntil([&] {
            if (::GetTickCount() - askedAt < 2000)
                return false;
            askedAt = ::GetTickCount();
            service = NewestServiceBar(code, stock.market, &serviceAt);
            shown = NewestBarShown(chart);
            return serviceAt > loadedAt && shown == service;
        }, 150000);
        Keep(m_lastShot, (std::string("charts-live-") + GetParam().name + ".png").c_str());
        EXPECT_TRUE(taken) << "the chart's newest bar " << shown << " is not the services' bar of " << serviceAt
                           << ", " << service << " (loaded up to " << loadedAt << "); asked: " << AskedPaths();
    } else {
        // Quotes keep coming (and timer 3 keeps refreshing) while nothing may change.
        ASSERT_TRUE(PumpUntil([&] { return QuotePolls(code, stock.market) >= 6; }, kDeadlineMs))
            << "the program asks for no quotes of " << code << ": " << AskedPaths();
        service = NewestServiceBar(code, stock.market, &serviceAt);
        shown = NewestBarShown(chart);
        Keep(m_lastShot, (std::string("charts-live-") + GetParam().name + ".png").c_str());
        EXPECT_EQ(loaded, service) << "the services gave a bar at " << serviceAt;
        EXPECT_EQ(service, shown) << "the chart's newest bar is not the services' bar of " << serviceAt;
    }
    s_sim->Control("http clear");
}

INSTANTIATE_TEST_SUITE_P(AtMarketTimes, LiveBarsScenarioTest,
                         ::testing::Values(tolvan::test::Moment("MorningSession"), tolvan::test::Moment("LunchBreak"),
                                           tolvan::test::Moment("AfternoonSession"),
                                           tolvan::test::Moment("HongKongSession"),
                                           tolvan::test::Moment("AfterTheClose"), tolvan::test::Moment("Weekend")),
                         tolvan::test::MomentName);

// The forex trend on the night across midnight: its series is the session that began at the
// session's opening (06:00) on the day before midnight and runs to the next opening, and
// midnight, where that session closes, changes nothing of it: the trend is not asked for the
// new day, and what comes after the close stays off it.
class ForexNightScenarioTest : public ChartsScenarioTest
{
protected:
    const MarketMoment& Moment() const override { return tolvan::test::Moment("ForexNightAcrossMidnight"); }
};

TEST_F(ForexNightScenarioTest, TheTrendKeepsItsSessionAcrossMidnight)
{
    const char code[] = "XAUUSD";
    const COLORREF line = RGB(0xFC, 0xFC, 0xFC);
    HWND main = LogInToBoard();
    ASSERT_NE(HWND(NULL), main) << "no board after login";
    ASSERT_TRUE(tolvan::test::SettleForeground(main)) << tolvan::test::InputState(main);
    ASSERT_EQ(code, ChooseRow(main, "外汇现货", code));
    ASSERT_EQ("OK", s_sim->Control("http clearlog").substr(0, 2));
    ClickAt(CentreOf(login_test::ToolbarButton(main, kTrendButton)));
    HWND trendHost = NULL;
    const auto lineDrawn = [&] {
        trendHost = ShownHost(main);
        const Screenshot trend = trendHost != NULL ? Screenshot::CaptureClient(trendHost) : Screenshot();
        // The price panel, clear of the axis texts.
        const RECT plot = {82, 42, trend.Width() - kDepthWidth - 62, trend.Height() * 2 / 3};
        return !trend.IsEmpty() && trend.CountColor(line, &plot) > 50;
    };
    const bool drawn = PumpUntil(lineDrawn, kDeadlineMs);
    Keep(Screenshot::CaptureClient(trendHost), "charts-trend-forex-night.png");
    ASSERT_TRUE(drawn) << "no trend line: " << s_sim->Control("http requests 100");
    const std::string asked = s_sim->Control("http requests 100");
    EXPECT_NE(std::string::npos, asked.find("type=XAUUSD@")) << asked.substr(0, 500);
    EXPECT_NE(std::string::npos, asked.find("&sdate=20240613&edate=20240614"))
        << "not the session from 06:00 to the next opening: " << asked.substr(0, 500);

    // Past midnight (the clocks started at 23:59:30), with the quotes going on.
    ASSERT_EQ("OK", s_sim->Control("http clearlog").substr(0, 2));
    ASSERT_TRUE(PumpUntil([&] { return ::GetTickCount() - m_clockSetAt > 50000 && lineDrawn(); }, 120000))
        << "the trend line went past midnight";
    Keep(Screenshot::CaptureClient(trendHost), "charts-trend-forex-midnight.png");
    EXPECT_EQ(std::string::npos, s_sim->Control("http requests 100").find("sdate=20240614"))
        << "the trend was asked for the day after midnight";
}

}  // namespace
