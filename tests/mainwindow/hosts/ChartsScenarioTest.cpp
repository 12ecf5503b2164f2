// Tolvan.exe against the simulator through its real windows: a quote row clicked on the board,
// then the toolbar's view and period buttons switch between the quote list, the candlesticks
// of every period (price, volume and MACD panels) and the intraday trend, each with the depth
// ladder and trade list beside it; another row switches the chart and the depth panel; a new
// price merges into the open chart. Screenshots of every view are kept in
// <build>\test-artifacts; the colours that carry meaning are checked on them.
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

namespace {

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
// A height of the chart below its title bar and above the rows where the pointer's value
// label is drawn.
const int kAboveValueRows = 30;

// The figure of one of the value box's rows (its top `y`), read character by character: at
// each place the digit or point drawn alike in the box's font; empty when the row holds no
// figure or a place matches none.
std::string ReadValueRow(const Screenshot& shot, int y)
{
    return chart_picture::ReadBoxText(shot, kVolumeValueAt.x, y, kValueBoxRight, kVolumeRowHeight, RGB(0, 0, 0),
                                      "0123456789.");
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

// Whether the newest of the `shown` bars reaches higher up the price plot than every other.
bool NewestCandleStandsHighest(const Screenshot& shot, int shown)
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

// The value of a key of one JSON object as the simulator writes it (`"key": value`): a text's
// characters, or a number's digits.
std::string JsonField(const std::string& object, const std::string& key)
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
std::string NextMinute(const std::string& time)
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

bool operator==(const ShownBar& a, const ShownBar& b)
{
    return a.time == b.time && a.figures == b.figures;
}

std::ostream& operator<<(std::ostream& out, const ShownBar& bar)
{
    return out << (bar.time.empty() ? "(none)" : bar.time) << " " << bar.figures;
}

// Figures compared as the numbers they write: the chart cuts prices to its decimals.
std::string SameFigures(const std::string& figures)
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
    ASSERT_TRUE(tolvan::test::ClickOnce(chart, ScreenPointOf(chart, chartRect.right - 165, 10), [&] {
        other = Screenshot::CaptureClient(ShownHost(main));
        return LadderGaps(other).empty();
    }, "a click on \"显示五档\"", kDeadlineMs)) << "no ladder: " << LadderGaps(other);
    Keep(other, "charts-other-row.png");
    EXPECT_NE(RegionPixels(other, DepthArea(other)), RegionPixels(day, DepthArea(day)))
        << "the ladder kept the first row's figures";

    // A new price of the shown stock, above every day's high the services gave, merges into
    // the newest day bar: that bar rises to it and now stands above every other candle; the
    // older bars stay as they were.
    const std::string code = LastChartCode();
    double highest = 0;
    const std::string dayBars = s_sim->Control("http bars " + code + " day " + std::to_string(kShownDays));
    for (size_t open = dayBars.find('{'); open != std::string::npos; open = dayBars.find('{', open + 1))
        highest = std::max(highest, atof(JsonField(dayBars.substr(open, dayBars.find('}', open) - open + 1), "high").c_str()));
    ASSERT_GT(highest, 0.0) << dayBars.substr(0, 300);
    const Screenshot beforeTick = Screenshot::CaptureClient(ShownHost(main));
    const std::string barsBefore = CandleDirections(Screenshot::CaptureClient(chart), kShownDays);
    char raised[32];
    snprintf(raised, sizeof(raised), "%.2f", highest * 1.2);
    ASSERT_EQ("OK", s_sim->Control("http price " + code + " " + raised).substr(0, 2));
    std::string barsAfter;
    bool newestOnTop = false;
    const bool merged = PumpUntil([&] {
        const Screenshot now = Screenshot::CaptureClient(chart);
        barsAfter = CandleDirections(now, kShownDays);
        newestOnTop = NewestCandleStandsHighest(now, kShownDays);
        return barsAfter.substr(0, kShownDays - 1) == barsBefore.substr(0, kShownDays - 1) && barsAfter.back() == 'r'
               && newestOnTop;
    }, kDeadlineMs);
    Keep(Screenshot::CaptureClient(ShownHost(main)), "charts-day-ticked.png");
    EXPECT_TRUE(merged) << "the bars went from " << barsBefore << " to " << barsAfter << "; the newest "
                        << (newestOnTop ? "stands" : "does not stand") << " above the others";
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
    const Screenshot beforeSwitch = Screenshot::CaptureClient(ShownHost(main));
    const HWND tabs = ::GetDlgItem(main, kSectorTabs);
    const LRESULT tabBeforeSwitch = ::SendMessageA(tabs, TCM_GETCURSEL, 0, 0);
    ASSERT_EQ("OK", s_sim->Control("http clearlog").substr(0, 2));
    EXPECT_TRUE(tolvan::test::ClickOnce(positions, ScreenPointOf(positions, 60, header.bottom - header.top + 8), [&] {
        const std::string log = s_sim->Control("http requests 20");
        return log.find("historyData") != std::string::npos && log.find("XAUUSD") != std::string::npos;
    }, "a click on the position's row", kDeadlineMs)) << "no history asked for the position: " << AskedPaths();
    Screenshot gold;
    EXPECT_TRUE(WaitForChart(main, beforeSwitch, gold)) << "no candles of the position";
    Keep(gold, "charts-position.png");
    // The board went over to gold's page behind the charts, and the focus stayed on the list
    // the user clicked: taken away, it would cancel a press on "平仓" given meanwhile.
    EXPECT_NE(tabBeforeSwitch, ::SendMessageA(tabs, TCM_GETCURSEL, 0, 0)) << "the board stayed on its page";
    EXPECT_EQ(positions, tolvan::test::FocusOfThreadOf(main)) << "the switch took the focus from the positions list";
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

// The title bar's "older" button pages back through the loaded bars half a view at a time (the
// rest when fewer are left) and, with the oldest bar on show, asks for older ones: each such
// request starts earlier than the one before, its answer keeps the bars on show, and the next
// page goes into the older bars it brought. Each click is given once and shows its own effect.
// How many bars each load brought is counted from the simulator's own bars in the dates asked.
TEST_F(ChartsScenarioTest, PagingLeftInTheDayChartExtendsTheHistory)
{
    HWND main = LogInToBoard();
    ASSERT_NE(HWND(NULL), main) << "no board after login";
    HWND chart = NULL;
    ASSERT_NO_FATAL_FAILURE(OpenDayChartOfSecondRow(main, &chart));
    RECT chartRect = {};
    ::GetClientRect(chart, &chartRect);
    std::vector<DayBarRequest> requests = DayBarRequests(*s_sim);
    ASSERT_FALSE(requests.empty()) << s_sim->Control("http requests 20");
    int loaded = BarsGiven(*s_sim, requests.back());
    ASSERT_GT(loaded, kShownDays) << "the first load gave no more bars than a view holds";
    // Clicks a few pixels apart, so that two in a row never make a double click.
    int clicks = 0;
    auto olderButton = [&] { return ScreenPointOf(chart, chartRect.right - 85 + (++clicks % 2 ? 3 : -3), 8); };
    auto settledBars = [&] {
        std::string now, before;
        EXPECT_TRUE(PumpUntil([&] {
            before = now;
            now = Requesting(main) ? std::string() : CandleDirections(Screenshot::CaptureClient(chart), kShownDays);
            return !now.empty() && now == before;
        }, kDeadlineMs)) << "the chart did not come to rest";
        return now;
    };
    int first = loaded - kShownDays;  // the oldest bar on show
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE("request " + std::to_string(page));
        while (first > 0) {
            const int shift = std::min(kShownDays / 2, first);
            const std::string before = settledBars();
            std::string now;
            ASSERT_TRUE(tolvan::test::ClickOnce(chart, olderButton(), [&] {
                now = CandleDirections(Screenshot::CaptureClient(chart), kShownDays);
                return now.substr(shift) == before.substr(0, kShownDays - shift);
            }, "the title's older page " + std::to_string(shift) + " bars back", kDeadlineMs))
                << "the bars went from " << before << " to " << now;
            first -= shift;
        }
        const std::string onShow = settledBars();
        const std::string lastStart = requests.back().startDate;
        // The log holds only this page's request: the quote polls push older ones out of its end.
        ASSERT_EQ("OK", s_sim->Control("http clearlog").substr(0, 2));
        ASSERT_TRUE(tolvan::test::ClickOnce(chart, olderButton(), [&] {
            requests = DayBarRequests(*s_sim);
            return !requests.empty();
        }, "the title's older page on the oldest bar", kDeadlineMs));
        ASSERT_FALSE(requests.back().startDate.empty()) << "the page names no start";
        if (!lastStart.empty()) {
            EXPECT_LT(requests.back().startDate, lastStart) << "the page starts no earlier";
        }
        EXPECT_EQ(onShow, settledBars()) << "the answer moved the bars on show";
        const int given = BarsGiven(*s_sim, requests.back());
        ASSERT_GT(given, loaded) << "the page brought no older bars";
        first = given - loaded;
        loaded = given;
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
    // The cross-hair on the newest bar, where the resting pointer keeps it, also on a bar a
    // new minute adds: its time label and its value box's volume, once read alike twice.
    FollowNewestBar(chart);
    Screenshot shot;
    std::string time, timeBefore;
    auto newestBarVolume = [&]() -> long long {
        shot = Screenshot::CaptureClient(chart);
        time = chart_picture::CrossTimeLabel(shot);
        return time.empty() ? -1 : ReadVolumeRow(shot);
    };
    long long before = -1;
    ASSERT_TRUE(PumpUntil([&] {
        const long long previous = before;
        const std::string previousTime = timeBefore;
        before = newestBarVolume();
        timeBefore = time;
        return before >= 0 && before == previous && timeBefore == previousTime;
    }, kDeadlineMs)) << "no volume in the value box";
    Keep(shot, "charts-minute-volume-before.png");

    // Traded 10, 20, 30 and 40: 100 in all; the last tick alone traded 40. They join the
    // newest bar or, in a later minute, open one.
    std::string record;
    for (int volume : {1, 11, 31, 61, 101})
        record += std::string("[") + code + "][volume=" + std::to_string(volume) + "]@";
    ASSERT_EQ("OK", s_sim->Control("send quote " + record + "#@").substr(0, 2));
    // In the same minute the bar grows by 100; a new minute's bar holds the 100 alone.
    long long after = -1;
    const bool summed = PumpUntil([&] {
        after = newestBarVolume();
        return time == timeBefore ? after == before + 100 : !time.empty() && after == 100;
    }, kDeadlineMs);
    Keep(shot, "charts-minute-volume.png");
    EXPECT_TRUE(summed) << "the newest bar's volume went from " << before << " (" << timeBefore << ") to " << after
                        << " (" << time << "), not by the 100 the ticks traded";
}

// A quick search over the day candles to a stock whose K-line service has no bar (one halted
// since its listing): the chart empties under that stock's name and the status bar says
// "未获取到数据！"; the candles of the stock shown before are not left under the new name.
// A second quick search then shows the second stock's candles: the instrument switch, still
// waiting for the first one's bars, takes the newer request.
TEST_F(ChartsScenarioTest, AQuickSearchToAStockWithoutBarsEmptiesTheCandlesAndTheNextSearchIsShown)
{
    HWND main = LogInToBoard();
    ASSERT_NE(HWND(NULL), main) << "no board after login";
    ASSERT_TRUE(tolvan::test::SettleForeground(main)) << tolvan::test::InputState(main);
    ASSERT_FALSE(ChooseRow(main, "沪深").empty());
    // Two other stocks of the page.
    HWND list = ShownQuoteList(main);
    ASSERT_NE(HWND(NULL), list);
    const std::string bare = CodeOfRow(list, 2);
    const std::string other = CodeOfRow(list, 3);
    ASSERT_FALSE(bare.empty() || other.empty());
    ASSERT_EQ("OK", s_sim->Control("http nobars " + bare + " on").substr(0, 2));
    PressToolbarButton(main, kDayButton);
    Screenshot day;
    ASSERT_TRUE(WaitForChart(main, Screenshot(), day)) << "no day candles: " << AskedPaths();
    HWND chart = ShownChart(main);
    ASSERT_NE(HWND(NULL), chart);

    ASSERT_NO_FATAL_FAILURE(QuickSearch(bare));
    EXPECT_TRUE(PumpUntil([&] { return LastChartCode() == bare && StatusText(main) == Wide(kNoDataText); },
                          kDeadlineMs))
        << "asked for " << LastChartCode() << " instead of " << bare;
    const Screenshot empty = Screenshot::CaptureClient(chart);
    Keep(empty, "charts-search-no-bars.png");
    const RECT plot = chart_picture::PricePlot(empty.Width(), empty.Height());
    EXPECT_EQ(0u, empty.CountColor(kRise, &plot) + empty.CountColor(kFall, &plot))
        << "candles stand under the name of " << bare;

    ASSERT_NO_FATAL_FAILURE(QuickSearch(other));
    Screenshot shown;
    EXPECT_TRUE(WaitForChart(main, empty, shown)) << "no candles after the second search";
    Keep(shown, "charts-search-after-no-bars.png");
    EXPECT_EQ(other, LastChartCode()) << "the chart did not ask for " << other;
    EXPECT_NE(RegionPixels(day, plot), RegionPixels(shown, plot)) << "the first stock's candles again";
    s_sim->Control("http clear");
}

// The intraday trend of a stock whose quotes do not reach the program (its quote service
// fails): no tick forms a minute, and the trend still goes on with each minute the services
// complete. Its price line reaches one minute further to the right for each.
TEST_F(ChartsScenarioTest, TheTrendGoesOnThroughMinutesWithoutATick)
{
    const COLORREF line = RGB(0xFC, 0xFC, 0xFC);
    HWND main = LogInToBoard();
    ASSERT_NE(HWND(NULL), main) << "no board after login";
    ASSERT_TRUE(tolvan::test::SettleForeground(main)) << tolvan::test::InputState(main);
    for (const char* service : {"stockTimely", "stockListTimely"})
        ASSERT_EQ("OK", s_sim->Control(std::string("http fault /services/stock/csm/") + service + " fail").substr(0, 2));
    const std::string code = ChooseRow(main, "沪深");
    ASSERT_FALSE(code.empty());
    PressToolbarButton(main, kTrendButton);
    HWND chart = NULL;
    // The right end of the price line, in the price panel clear of the axis texts.
    auto lineEnd = [&] {
        chart = ShownChart(main);
        m_lastShot = chart != NULL ? Screenshot::CaptureClient(chart) : Screenshot();
        const RECT plot = {82, 42, m_lastShot.Width() - 62, m_lastShot.Height() * 2 / 3};
        for (int x = plot.right - 1; x >= plot.left; --x) {
            const RECT column = {x, plot.top, x + 1, plot.bottom};
            if (m_lastShot.CountColor(line, &column) > 0)
                return x;
        }
        return -1;
    };
    int loadedEnd = -1;
    ASSERT_TRUE(PumpUntil([&] { return !Requesting(main) && (loadedEnd = lineEnd()) > 0; }, kDeadlineMs))
        << "no trend line: " << AskedPaths();
    Keep(m_lastShot, "charts-trend-untraded-loaded.png");
    const ShownBar loaded = NewestServiceBar(code);
    // The session's 240 minutes across the plot from x 80 to 60 short of the right edge.
    const double perMinute = (m_lastShot.Width() - 140) / 240.0;
    int end = loadedEnd;
    const bool grew = PumpUntil([&] {
        end = lineEnd();
        return end >= loadedEnd + perMinute - 1;
    }, 150000);
    Keep(m_lastShot, "charts-trend-untraded.png");
    EXPECT_TRUE(grew) << "the line ends at x " << end << " as at the load (" << loadedEnd << ", bar " << loaded
                      << "); the services' newest bar is " << NewestServiceBar(code);
    s_sim->Control("http clear");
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

    // The newest bar the chart shows once it reads alike twice in a row (a picture taken
    // while the cross-hair goes to it, or while its bar merges, reads otherwise).
    ShownBar SettledNewestBar(HWND chart)
    {
        ShownBar bar, before;
        PumpUntil([&] {
            before = bar;
            bar = BarUnderCross(chart);
            return !bar.time.empty() && !bar.figures.empty() && bar == before;
        }, kDeadlineMs);
        return bar;
    }
};

// A one-minute chart of a stock at a moment of the market week, with the stocks' quotes
// moving. In its session the ticks form the bar of the minute under way (the chart shows a
// bar the services do not have yet), and each minute completed since the load shows exactly
// the simulator's own bar of that minute. Out of its session quotes and refreshes go on and
// the chart keeps showing the last session's newest bar as the services give it: no bar is
// invented or changed. The bars are read off the cross-hair: its time label and value box.
TEST_P(LiveBarsScenarioTest, TheMinuteChartShowsTheServicesBars)
{
    const LiveBarsStock stock = LiveBarsStockAt(GetParam());
    HWND main = LogInToBoard();
    ASSERT_NE(HWND(NULL), main) << "no board after login";
    ASSERT_TRUE(tolvan::test::SettleForeground(main)) << tolvan::test::InputState(main);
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
    ASSERT_EQ("OK", s_sim->Control("manual off").substr(0, 2));
    ASSERT_EQ("OK", s_sim->Control("http clearlog").substr(0, 2));
    FollowNewestBar(chart);
    const std::string picture = std::string("charts-live-") + GetParam().name + ".png";

    if (stock.inSession) {
        // A bar of the minute under way, which only the quotes can have formed.
        ShownBar shown, service;
        const bool formed = PumpUntil([&] {
            shown = BarUnderCross(chart);
            service = NewestServiceBar(code);
            return !shown.time.empty() && !service.time.empty() && shown.time > service.time;
        }, kDeadlineMs);
        Keep(m_lastShot, ("charts-live-ticks-" + std::string(GetParam().name) + ".png").c_str());
        ASSERT_TRUE(formed) << "no bar formed by ticks: the chart's newest " << shown << ", the services' " << service;

        // Each of the next two minutes, once completed: the services' bar of that minute.
        std::string minute = shown.time;
        for (int completed = 0; completed < 2; ++completed) {
            SCOPED_TRACE(minute);
            ASSERT_TRUE(PumpUntil([&] { return NewestServiceBar(code).time >= minute; }, 150000))
                << "the services never completed " << minute;
            ShownBar expected;
            for (const ShownBar& bar : ServiceBars(code, 5))
                if (bar.time == minute)
                    expected = bar;
            ASSERT_FALSE(expected.time.empty()) << "the services have no bar " << minute;
            const bool same = ShowsServiceBar(chart, expected, &shown);
            Keep(m_lastShot, picture.c_str());
            EXPECT_TRUE(same) << "the chart shows " << shown << ", the services' bar is " << expected << " ("
                              << m_crossMiss << "); asked: " << AskedPaths();
            minute = NextMinute(minute);
        }
    } else {
        // The services' bar is read after the chart's: what the services have by then, the
        // chart must already show.
        const ShownBar loaded = SettledNewestBar(chart);
        const ShownBar service = NewestServiceBar(code);
        EXPECT_EQ(service.time, loaded.time) << "not the services' newest bar";
        EXPECT_EQ(SameFigures(service.figures), SameFigures(loaded.figures)) << loaded;
        // Quotes keep coming (and timer 3 keeps refreshing) while nothing may change.
        ASSERT_TRUE(PumpUntil([&] { return QuotePolls(code, stock.market) >= 6; }, kDeadlineMs))
            << "the program asks for no quotes of " << code << ": " << AskedPaths();
        const ShownBar later = SettledNewestBar(chart);
        Keep(m_lastShot, picture.c_str());
        EXPECT_EQ(loaded, later) << "the chart changed out of session";
    }
    s_sim->Control("http clear");
}

INSTANTIATE_TEST_SUITE_P(AtMarketTimes, LiveBarsScenarioTest,
                         ::testing::Values(tolvan::test::Moment("MorningSession"), tolvan::test::Moment("LunchBreak"),
                                           tolvan::test::Moment("AfternoonSession"),
                                           tolvan::test::Moment("HongKongSession"),
                                           tolvan::test::Moment("AfterTheClose"), tolvan::test::Moment("Weekend")),
                         tolvan::test::MomentName);

// A one-minute chart of a stock opened on a Friday afternoon and left open over the weekend:
// when the clocks reach the next trading day's session (the simulator's, and the terminal's
// as its clock companion measures it again), the chart loads that day's bars, the services'
// newest among them, and the new day's quotes then form the minute under way.
class NewTradingDayScenarioTest : public ChartsScenarioTest
{
protected:
    const MarketMoment& Moment() const override { return tolvan::test::Moment("AfternoonSession"); }
};

TEST_F(NewTradingDayScenarioTest, AMinuteChartLeftOpenTakesTheNextTradingDaysBars)
{
    HWND main = LogInToBoard();
    ASSERT_NE(HWND(NULL), main) << "no board after login";
    ASSERT_TRUE(tolvan::test::SettleForeground(main)) << tolvan::test::InputState(main);
    const std::string code = ChooseRow(main, "沪深");
    ASSERT_FALSE(code.empty());
    PressToolbarButton(main, kMinuteButton);
    Screenshot drawn;
    ASSERT_TRUE(WaitForChart(main, Screenshot(), drawn)) << "no minute candles: " << AskedPaths();
    HWND chart = ShownChart(main);
    ASSERT_NE(HWND(NULL), chart);
    FollowNewestBar(chart);
    ShownBar friday;
    const bool fridayShown =
        PumpUntil([&] { return (friday = BarUnderCross(chart)).time.find("20240614 ") == 0; }, kDeadlineMs);
    Keep(m_lastShot, "charts-new-day-friday.png");
    ASSERT_TRUE(fridayShown) << "not Friday's bars: " << friday;

    ASSERT_TRUE(m_clock.MoveTo(*s_sim, "2024-06-17 09:40:00"));
    m_clockSetAt = ::GetTickCount();
    ASSERT_TRUE(TerminalClockMovedTo(main, "2024-06-17")) << "the terminal's clock stays on Friday";
    // A new load hides the cross-hair; it is shown again on the loaded bars.
    ASSERT_TRUE(PumpUntil([&] { return !chart_picture::InfoBoxShown(Screenshot::CaptureClient(chart)); }, kDeadlineMs))
        << "the series was not loaded again: " << AskedPaths();
    m_crossShown = false;
    FollowNewestBar(chart);
    ShownBar shown;
    const ShownBar service = NewestServiceBar(code);
    ASSERT_EQ(0u, service.time.find("20240617 ")) << service;
    const bool taken = ShowsServiceBar(chart, service, &shown);
    Keep(m_lastShot, "charts-new-day.png");
    EXPECT_TRUE(taken) << "the chart shows " << shown << ", the services' newest bar is " << service << " ("
                       << m_crossMiss << "); asked: " << AskedPaths();

    // The new day's quotes form its minute under way.
    FollowNewestBar(chart);
    ShownBar newest;
    EXPECT_TRUE(PumpUntil([&] {
        newest = BarUnderCross(chart);
        return !newest.time.empty() && newest.time > NewestServiceBar(code).time;
    }, kDeadlineMs)) << "no bar of the minute under way: the chart's newest " << newest;
    Keep(m_lastShot, "charts-new-day-quotes.png");
}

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
