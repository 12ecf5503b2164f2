// Tolvan.exe against the simulator, worked inside its charts with real input (SendInput keys,
// clicks, double clicks, drags and right clicks) that reaches the program through its own
// message loop, its program-wide message filter and the chart hosts' forwarding: the keys of
// the focused candlestick chart and depth ladder; the candlestick chart's double clicks,
// drags, line clicks, title buttons and hot texts; the trend chart's; the hosts' context menu;
// and a page past the oldest bar. Every step checks what the user sees in the pictures of the
// chart and the ladder, kept in <build>\test-artifacts (chart-input-*.png).
#include "ChartPictures.h"
#include "DayBarRequests.h"
#include "RemoteWindows.h"
#include "TerminalUnderTest.h"
#include "testsupport/MarketClock.h"
#include "testsupport/Pump.h"
#include "testsupport/RealInput.h"
#include "testsupport/Screenshot.h"
#include "testsupport/SimulatorSuite.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using login_test::RootFolder;
using login_test::ShownChartHost;
using login_test::ShownQuoteList;
using tolvan::test::CentreOf;
using tolvan::test::ClickAt;
using tolvan::test::DoubleClickAt;
using tolvan::test::InputState;
using tolvan::test::MarketMoment;
using tolvan::test::PressKey;
using tolvan::test::PumpUntil;
using tolvan::test::ScreenPointOf;
using tolvan::test::Screenshot;
using tolvan::test::SimulatorSuite;
using namespace chart_picture;

namespace {

const DWORD kDeadlineMs = 60000;
const char kNoticeTitle[] = "公告";
const char kRequesting[] = "正在请求数据！";
const char kOwnSector[] = "我的板块";
enum { kSectorTabs = 1000, kNoticeClose = 1066, kFormContract = 3007 };
enum { kZoomInButton = 2, kTrendButton = 4, kDayButton = 5, kWeekButton = 6, kMonthButton = 7 };
// A loaded history shows its newest 200 bars.
const int kFirstView = 200;
// The title bar's elements by their left edge's distance from the chart's right edge, and the
// row they are clicked at.
enum { kOlderButton = 92, kNewerButton = 68, kOneLevelText = 260, kFiveLevelText = 180, kPanelButton = 44 };
const int kTitleRow = 8;
// The squares that mark the selected lines of a panel.
const COLORREF kMark = RGB(252, 252, 252);

// One thing the user does and what the picture then shows.
struct InputStep
{
    const char* does;
    std::string picture;
    std::function<void()> act;
    std::function<bool()> shows;
};

class ChartInputScenarioTest : public SimulatorSuite
{
protected:
    // The moment of the market week the scenario runs at.
    virtual const MarketMoment& Moment() const { return tolvan::test::MorningSession(); }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ResetSimulator("login"));
        ASSERT_TRUE(m_clock.Set(*s_sim, Moment()));
        ASSERT_TRUE(login_test::WriteInstallation(*s_sim, m_clock));
        ::CreateDirectoryA(RootFolder() + "test-artifacts", NULL);
        // The own sector starts empty: an instrument the menu is to add is not there yet.
        ::DeleteFileA(SelfListPath());
    }

    void TearDown() override
    {
        s_sim->Control("http clear");
        EXPECT_TRUE(m_terminal.Stop()) << "Tolvan did not end when asked to close";
        // Nor is what the menu added left for later tests.
        ::DeleteFileA(SelfListPath());
        SimulatorSuite::TearDown();
    }

    static CString SelfListPath() { return RootFolder() + "data\\SelfListFile.cfg"; }

    // Logs in with prices that move only when the test moves them; the notice is closed with
    // its button and the main window takes the input.
    void LogIn()
    {
        ASSERT_EQ("OK", s_sim->Control("manual on").substr(0, 2));
        ASSERT_TRUE(m_terminal.Start());
        m_main = m_terminal.LogIn("80001", "a123456", kDeadlineMs,
                                  [](HWND main) { return ::IsZoomed(main) && ShownQuoteList(main) != NULL; });
        ASSERT_NE(HWND(NULL), m_main) << "no main window with its quote list";
        m_statusBar = ::FindWindowExA(m_main, NULL, STATUSCLASSNAMEA, NULL);
        HWND notice = NULL;
        ASSERT_TRUE(PumpUntil([&] { return (notice = m_terminal.Find(kNoticeTitle)) != NULL; }, kDeadlineMs));
        ClickAt(CentreOf(::GetDlgItem(notice, kNoticeClose)));
        ASSERT_TRUE(PumpUntil([&] { return m_terminal.Find(kNoticeTitle) == NULL; }, kDeadlineMs));
        ASSERT_TRUE(tolvan::test::SettleForeground(m_main)) << InputState(m_main);
    }

    // The candles of the board's second row (a Shanghai or Shenzhen stock), still: its own
    // quote service answers nothing, so no price merges into the bars while they are read.
    void OpenStillDayChart()
    {
        ASSERT_NO_FATAL_FAILURE(LogIn());
        ASSERT_EQ("OK", s_sim->Control("http fault /services/stock/csm/stockTimely fail").substr(0, 2));
        ASSERT_NO_FATAL_FAILURE(ClickRow(1));
        m_code = SelectedCode();
        ASSERT_NO_FATAL_FAILURE(OpenChart(kDayButton));
    }

    // The code of the shown list's selected row: its cell of six digits.
    std::string SelectedCode() const
    {
        HWND list = ShownQuoteList(m_main);
        const int row = static_cast<int>(::SendMessageA(list, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED));
        for (const std::string& cell : remote::RowCells(list, row))
            if (cell.size() == 6 && cell.find_first_not_of("0123456789") == std::string::npos)
                return cell;
        return std::string();
    }

    void ClickRow(int row)
    {
        HWND list = NULL;
        ASSERT_TRUE(PumpUntil([&] { return (list = ShownQuoteList(m_main)) != NULL; }, kDeadlineMs));
        if (::SendMessageA(list, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED) != row)
            ASSERT_TRUE(login_test::ClickListRow(list, row, kDeadlineMs));
    }

    // Shows the sector's page by one click on its tab and selects the code's row on it.
    void SelectInstrument(const char* sector, const char* code)
    {
        HWND tabs = ::GetDlgItem(m_main, kSectorTabs);
        ASSERT_TRUE(remote::ShowTab(tabs, sector, kDeadlineMs));
        HWND list = NULL;
        int row = -1;
        ASSERT_TRUE(PumpUntil([&] {
            list = ShownQuoteList(m_main);
            for (int column = 0; list != NULL && column < remote::ColumnCount(list) && row < 0; ++column)
                row = remote::FindRow(list, column, code);
            return row >= 0;
        }, kDeadlineMs)) << "the page of " << sector << " does not list " << code;
        ASSERT_NO_FATAL_FAILURE(ClickRow(row));
    }

    void PressToolbarButton(int index)
    {
        ASSERT_TRUE(login_test::PressToolbarButton(m_main, index)) << "no toolbar button " << index;
    }

    bool Requesting() const
    {
        wchar_t requesting[64] = {0};
        ::MultiByteToWideChar(CP_ACP, 0, kRequesting, -1, requesting, 64);
        return login_test::StatusPaneText(m_terminal.Handle(), m_statusBar, 0) == requesting;
    }

    // Presses a view's toolbar button and waits until its chart is drawn with the data that
    // was asked for: no request under way, a picture other than the one before, its bars or
    // line drawn, and two pictures in a row alike.
    void OpenChart(int button)
    {
        ASSERT_NO_FATAL_FAILURE(ChartAfter([&] { PressToolbarButton(button); }, button == kTrendButton));
    }

    // Gives the input that switches the view and waits for the chart it shows (see OpenChart).
    void ChartAfter(const std::function<void()>& input, bool trend)
    {
        const HWND before = ShownChartHost(m_main);
        const Screenshot old = before != NULL ? Screenshot::CaptureClient(before) : Screenshot();
        ASSERT_NO_FATAL_FAILURE(input());
        Screenshot last;
        ASSERT_TRUE(PumpUntil([&] {
            m_host = ShownChartHost(m_main);
            if (m_host == NULL || Requesting())
                return false;
            m_chart = ::ChildWindowFromPointEx(m_host, POINT{5, 5}, CWP_SKIPINVISIBLE);
            if (m_chart == NULL || m_chart == m_host)
                return false;
            const Screenshot shot = Screenshot::CaptureClient(m_host);
            const Screenshot chart = ChartShot();
            const bool drawn = trend ? TrendLineDrawn(chart) : CandlesDrawn(chart);
            const bool settled = drawn && shot.Pixels() != old.Pixels() && shot.Pixels() == last.Pixels();
            last = shot;
            return settled;
        }, kDeadlineMs)) << "no " << (trend ? "trend" : "candles") << " chart; " << InputState(m_main);
    }

    // The order form's instrument, as its contract field names it.
    std::string FormInstrument() const
    {
        const HWND panel = login_test::DockedTradePanel(m_main);
        const HWND contract = panel != NULL ? login_test::Descendant(panel, kFormContract, true) : NULL;
        return contract != NULL ? login_test::ControlText(::GetParent(contract), kFormContract) : std::string();
    }

    // The chart and the depth ladder as they are on screen now.
    Screenshot ChartShot() const { return Screenshot::CaptureClient(m_chart); }
    HWND Depth() const
    {
        RECT host = {};
        ::GetClientRect(m_host, &host);
        HWND depth = ::ChildWindowFromPointEx(m_host, POINT{host.right - 5, 5}, CWP_SKIPINVISIBLE);
        return depth != m_chart && depth != m_host ? depth : NULL;
    }
    Screenshot DepthShot() const
    {
        HWND depth = Depth();
        return depth != NULL ? Screenshot::CaptureClient(depth) : Screenshot();
    }

    int ChartWidth() const
    {
        RECT client = {};
        ::GetClientRect(m_chart, &client);
        return client.right;
    }
    int ChartHeight() const
    {
        RECT client = {};
        ::GetClientRect(m_chart, &client);
        return client.bottom;
    }
    // A point of the chart: x counted from its right edge when negative.
    POINT ChartPoint(int x, int y) const { return ScreenPointOf(m_chart, x < 0 ? ChartWidth() + x : x, y); }
    // The middle of a title bar element.
    POINT TitleElement(int fromRight) const { return ChartPoint(-fromRight + 7, kTitleRow); }

    // The candles on show once two pictures in a row read alike.
    std::string SettledDirections(int shown)
    {
        std::string now, before;
        Screenshot shot;
        EXPECT_TRUE(PumpUntil([&] {
            before = now;
            shot = ChartShot();
            now = CandleDirections(shot, shown);
            return now == before;
        }, kDeadlineMs));
        return now;
    }

    // Waits until the picture shows what the step says; the picture is kept either way.
    bool Shows(const char* step, const char* picture, const std::function<bool()>& shown)
    {
        const bool ok = PumpUntil(shown, kDeadlineMs);
        Keep(m_host, picture);
        if (!ok)
            ADD_FAILURE() << step << "; " << InputState(m_main);
        return ok;
    }

    void Walk(const std::vector<InputStep>& steps)
    {
        for (const InputStep& step : steps) {
            ASSERT_NO_FATAL_FAILURE(step.act()) << step.does;
            Shows(step.does, step.picture.c_str(), step.shows);
        }
    }

    static void Keep(HWND window, const char* name)
    {
        login_test::KeepPicture(window, (std::string("chart-input-") + name + ".png").c_str());
    }

    // How many day bars the chart holds: what the services gave its latest load of day bars,
    // counted from the simulator's own bars in the dates asked; -1 when none is logged.
    int LoadedDays() const
    {
        const std::vector<chart_requests::DayBarRequest> requests = chart_requests::DayBarRequests(*s_sim);
        return requests.empty() ? -1 : chart_requests::BarsGiven(*s_sim, requests.back());
    }

    // The bars on show after a page towards older bars: `before` moved by exactly `older`.
    static bool MovedOlder(const std::string& now, const std::string& before, int older)
    {
        return now.size() == before.size() && now.substr(older) == before.substr(0, before.size() - older);
    }

    // Pages older with the title's button, one click at a time: each shows the bars half a
    // view older (at least 30, and no further than the oldest bar `first` bars back), until,
    // with the oldest bar on show, the next click asks for older bars of the period and
    // nothing moves. `beforeAsk` the bars on show when it asked.
    void PageOlderUntilItAsks(const char* period, int shown, int first, std::string* beforeAsk)
    {
        for (int page = 1; first > 0; ++page) {
            const int older = std::min(std::max(shown / 2, 30), first);
            const std::string before = SettledDirections(shown);
            login_test::ClickNudged(TitleElement(kOlderButton));
            std::string now;
            ASSERT_TRUE(PumpUntil([&] { return MovedOlder(now = CandleDirections(ChartShot(), shown), before, older); },
                                  kDeadlineMs))
                << "page " << page << " did not show the bars " << older << " older: " << before << " -> " << now;
            first -= older;
        }
        *beforeAsk = SettledDirections(shown);
        const int asked = BarRequests(period);
        login_test::ClickNudged(TitleElement(kOlderButton));
        ASSERT_TRUE(PumpUntil([&] { return BarRequests(period) > asked; }, kDeadlineMs))
            << "the oldest bar on show, the page asked for no older bars";
    }

    // How often the candles of this period were asked for since the log was cleared.
    int BarRequests(const char* period) const
    {
        const std::string log = s_sim->Control("http requests 1000");
        const std::string path = std::string("stockKline/") + period;
        int count = 0;
        for (size_t at = log.find(path); at != std::string::npos; at = log.find(path, at + 1))
            ++count;
        return count;
    }

    // The host's context menu over its chart, and its first entry "加入我的板块": the shown
    // instrument then stands in the own sector's page (Esc brings the list back first).
    void AddToOwnSectorByRightClick(const char* code, const char* picture)
    {
        tolvan::test::RightClickAt(ChartPoint(ChartWidth() / 2, 100));
        HWND menu = NULL;
        ASSERT_TRUE(PumpUntil([&] {
            menu = NULL;
            do
                menu = ::FindWindowExA(NULL, menu, "#32768", NULL);
            while (menu != NULL && !::IsWindowVisible(menu));
            return menu != NULL;
        }, kDeadlineMs)) << "no menu after a right click on the chart";
        Keep(::GetDesktopWindow(), picture);
        RECT entries = {};
        ::GetWindowRect(menu, &entries);
        ClickAt(POINT{entries.left + 30, entries.top + 11});
        ASSERT_TRUE(PumpUntil([&] { return !::IsWindowVisible(menu); }, kDeadlineMs));
        PressKey(VK_ESCAPE);
        ASSERT_TRUE(PumpUntil([&] { return ShownChartHost(m_main) == NULL; }, kDeadlineMs)) << "Esc kept the chart";
        ASSERT_NO_FATAL_FAILURE(SelectInstrument(kOwnSector, code));
        Keep(m_main, (std::string(picture) + "-own-sector").c_str());
    }

    login_test::CTerminal m_terminal;
    tolvan::test::MarketClock m_clock;
    HWND m_main = NULL;
    HWND m_statusBar = NULL;
    HWND m_host = NULL;
    HWND m_chart = NULL;
    std::string m_code;
};

// The paging scenario at the moments that give the day chart another newest day and the
// request for older days another end: in the morning session (today's bar under way), after
// the close and on a Saturday (the last trading day newest, the request ending on a day
// without trading).
class ChartPagingAtMarketTimes : public ChartInputScenarioTest, public ::testing::WithParamInterface<MarketMoment>
{
protected:
    const MarketMoment& Moment() const override { return GetParam(); }
};

}  // namespace

// Up and Down zoom, Left and Right walk the cross-hair bar by bar (it stays at the newest bar),
// Esc leaves for the quote list: keys typed into the chart after a click on it.
TEST_F(ChartInputScenarioTest, KeysInTheFocusedCandlestickChartMoveItsView)
{
    ASSERT_NO_FATAL_FAILURE(OpenStillDayChart());
    // The focus into the chart: a click on its value column, where a click does nothing else.
    ClickAt(ChartPoint(40, 100));
    const std::string first = SettledDirections(kFirstView);

    // `crossBar` counts from the newest bar on show; -1: no cross-hair.
    struct KeyStep { WORD key; const char* does; int shown; int crossBar; };
    const int zoomedIn = ShownAfterZoomIn(kFirstView);
    const int zoomedOut = ShownAfterZoomOut(zoomedIn);
    const KeyStep steps[] = {
        {VK_UP, "Up zooms in", zoomedIn, -1},
        {VK_DOWN, "Down zooms out", zoomedOut, -1},
        {VK_LEFT, "Left shows the cross-hair a bar before the newest", zoomedOut, 1},
        {VK_LEFT, "Left moves it a bar older", zoomedOut, 2},
        {VK_RIGHT, "Right moves it a bar newer", zoomedOut, 1},
        {VK_RIGHT, "Right moves it onto the newest bar", zoomedOut, 0},
        {VK_RIGHT, "Right on the newest bar keeps it there", zoomedOut, 0},
        {VK_UP, "Up hides it and zooms in", ShownAfterZoomIn(zoomedOut), -1},
    };
    for (const KeyStep& step : steps) {
        PressKey(step.key);
        Shows(step.does, "keys", [&] {
            const Screenshot shot = ChartShot();
            if (step.crossBar < 0)
                return !InfoBoxShown(shot)
                       && CandleDirections(shot, step.shown) == first.substr(kFirstView - step.shown);
            // The line stands in the column the candles are read at: only its place is read.
            const int column = BarColumn(shot.Width(), step.shown, step.shown - 1 - step.crossBar);
            return InfoBoxShown(shot) && abs(CrossLineColumn(shot) - column) <= 1;
        });
    }

    PressKey(VK_ESCAPE);
    Shows("Esc leaves for the quote list", "keys-esc",
          [&] { return ShownChartHost(m_main) == NULL && ShownQuoteList(m_main) != NULL; });
}

// A row double clicked opens its trend and Enter its candles: the chart then has the keyboard
// without a click on it. Up and Down zoom the candles; neither moves the hidden quote list, so
// the row, the order form and the chart keep naming the one instrument ("买入" would otherwise
// buy a stock the chart does not show).
TEST_F(ChartInputScenarioTest, KeysAfterAViewSwitchActOnTheChartNotOnTheInstrument)
{
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_EQ("OK", s_sim->Control("http fault /services/stock/csm/stockTimely fail").substr(0, 2));
    ASSERT_NO_FATAL_FAILURE(ClickRow(1));
    m_code = SelectedCode();
    const HWND list = ShownQuoteList(m_main);
    // The form names the row's instrument.
    const std::vector<std::string> cells = remote::RowCells(list, 1);
    std::string named;
    ASSERT_TRUE(PumpUntil([&] {
        named = FormInstrument();
        return !named.empty() && std::find(cells.begin(), cells.end(), named) != cells.end();
    }, kDeadlineMs)) << "the form shows " << named;
    const RECT row = remote::RowRect(list, 1);
    ASSERT_NO_FATAL_FAILURE(ChartAfter([&] { DoubleClickAt(ScreenPointOf(list, 60, (row.top + row.bottom) / 2)); }, true));
    ASSERT_NO_FATAL_FAILURE(ChartAfter([] { PressKey(VK_RETURN); }, false));
    const std::string first = SettledDirections(kFirstView);

    const int zoomedIn = ShownAfterZoomIn(kFirstView);
    const int zoomedOut = ShownAfterZoomOut(zoomedIn);
    const struct { WORD key; const char* does; int shown; } steps[] = {
        {VK_UP, "Up zooms the candles in", zoomedIn},
        {VK_DOWN, "Down zooms them out", zoomedOut},
        {VK_DOWN, "Down again zooms them further out", ShownAfterZoomOut(zoomedOut)},
    };
    for (const auto& step : steps) {
        PressKey(step.key);
        Shows(step.does, "keys-after-switch", [&] {
            return CandleDirections(ChartShot(), step.shown).substr(step.shown - std::min(step.shown, kFirstView))
                   == first.substr(kFirstView - std::min(step.shown, kFirstView));
        });
        EXPECT_EQ(1, ::SendMessageA(list, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED)) << step.does << " moved the row";
        EXPECT_EQ(named, FormInstrument()) << step.does << " changed the order form's instrument";
    }
}

// What the mouse does in the candlestick chart, step by step on one chart: double clicks
// toggle the cross-hair and the lower panels, the pointer lights a title button, a drag
// along the time axis and the paging buttons move the view, a click on an average line marks
// it, the hot texts and the panel button switch and fold the ladder, and the right button
// offers the host's menu.
TEST_F(ChartInputScenarioTest, MouseActionsOfTheCandlestickChart)
{
    ASSERT_NO_FATAL_FAILURE(OpenStillDayChart());
    const std::string first = SettledDirections(kFirstView);
    const int loaded = LoadedDays();
    ASSERT_GT(loaded, kFirstView + 20) << "too few day bars to drag and page through";
    const int height = ChartHeight();
    const int priceEnd = height * 3 / 5;
    const int volumeMiddle = priceEnd + (height - priceEnd) / 5;
    const int macdMiddle = priceEnd + (height - priceEnd) * 7 / 10;
    // The drag: 20 and a half bars to the right along the time axis, so whole bars move.
    const double pitch = double(PricePlot(ChartWidth(), height).right - PricePlot(ChartWidth(), height).left)
                         / kFirstView;
    const int dragged = 20;
    // The info box's "最  高" label row, and the colour the price tag is filled with.
    const int kHighLabelRow = 116;
    const COLORREF kPriceTagFill = RGB(0, 97, 255);
    // Where the pointer takes the cross-hair: right of the middle.
    const int crossX = ChartWidth() / 2 + static_cast<int>(30.5 * pitch);
    // The bars shown after a step (a view moved within the loaded bars) read as `first` moved
    // by `older` bars towards the oldest.
    auto movedOlder = [&](const std::string& shown, int older) {
        return shown.substr(older) == first.substr(0, kFirstView - older);
    };

    ASSERT_NO_FATAL_FAILURE(Walk({
        {"a double click in the price panel shows the cross-hair", "cross",
         [&] { DoubleClickAt(ChartPoint(ChartWidth() / 2, 100)); },
         [&] { return InfoBoxShown(ChartShot()); }},
        {"the cross-hair follows the pointer to the bar under it", "cross-moved",
         [&] { tolvan::test::MovePointerTo(ChartPoint(crossX, 100)); },
         [&] {
             const Screenshot shot = ChartShot();
             const int bar = static_cast<int>((crossX - PricePlot(shot.Width(), height).left) / pitch);
             return abs(CrossLineColumn(shot) - BarColumn(shot.Width(), kFirstView, bar)) <= 1;
         }},
        {"at the height of the info box's \"最  高\" the price tag stands beside the box", "cross-tag",
         [&] { tolvan::test::MovePointerTo(ChartPoint(crossX, kHighLabelRow)); },
         [&] {
             const Screenshot shot = ChartShot();
             const RECT infoBox = {0, 45, 80, 380};
             const RECT besideTheBox = {82, kHighLabelRow - 7, 160, kHighLabelRow + 7};
             return shot.CountColor(kPriceTagFill, &infoBox) == 0
                    && shot.CountColor(kPriceTagFill, &besideTheBox) > 78 * 14 / 2;
         }},
        {"a double click there again hides it", "cross-hidden",
         [&] { DoubleClickAt(ChartPoint(crossX, kHighLabelRow)); },
         [&] { return !InfoBoxShown(ChartShot()); }},
        {"a double click in the volume panel shows it alone", "volume-only",
         [&] { DoubleClickAt(ChartPoint(ChartWidth() / 2, volumeMiddle)); },
         [&] { return LowerPanelsShown(ChartShot()) == LowerPanels::VolumeOnly; }},
        {"a double click below the price panel brings both panels back", "both-panels",
         [&] { DoubleClickAt(ChartPoint(ChartWidth() / 2 + 40, volumeMiddle)); },
         [&] { return LowerPanelsShown(ChartShot()) == LowerPanels::Both; }},
        {"a double click in the MACD panel shows it alone", "macd-only",
         [&] { DoubleClickAt(ChartPoint(ChartWidth() / 2, macdMiddle)); },
         [&] { return LowerPanelsShown(ChartShot()) == LowerPanels::MacdOnly; }},
        {"a double click below the price panel brings both back again", "both-again",
         [&] { DoubleClickAt(ChartPoint(ChartWidth() / 2 + 40, macdMiddle)); },
         [&] { return LowerPanelsShown(ChartShot()) == LowerPanels::Both; }},
        {"the pointer over the paging button lights it", "hover",
         [&] { tolvan::test::MovePointerTo(TitleElement(kOlderButton)); },
         [&] { return TitleElementLit(ChartShot(), kOlderButton); }},
        {"a drag along the time axis shows older bars", "dragged",
         [&] {
             const POINT from = ChartPoint(ChartWidth() / 2, height - 10);
             tolvan::test::DragPointer(from, POINT{from.x + static_cast<int>((dragged + 0.5) * pitch), from.y});
         },
         [&] { return movedOlder(CandleDirections(ChartShot(), kFirstView), dragged); }},
        {"the button that pages newer shows the newest bars again", "paged-newer",
         [&] { login_test::ClickNudged(TitleElement(kNewerButton)); },
         [&] { return CandleDirections(ChartShot(), kFirstView) == first; }},
        {"the button that pages older shows the bars half a view older", "paged-older",
         [&] { login_test::ClickNudged(TitleElement(kOlderButton)); },
         [&] { return movedOlder(CandleDirections(ChartShot(), kFirstView), std::min(kFirstView / 2, loaded - kFirstView)); }},
    }));

    // A click on a line of a panel marks that panel's lines, a click beside them clears the
    // marks: the price panel's five-bar average, the volume panel's second average, DEA.
    struct PanelLines { const char* panel; RECT area; COLORREF line; };
    const int width = ChartWidth();
    const int volumeEnd = priceEnd + (height - priceEnd) * 2 / 5;
    const PanelLines panels[] = {
        {"price", PricePlot(width, height), RGB(252, 252, 252)},
        {"volume", {85, priceEnd + 25, width - 85, volumeEnd}, RGB(237, 237, 0)},
        {"macd", {85, volumeEnd + 25, width - 85, height - 20}, RGB(238, 238, 0)},
    };
    for (const PanelLines& lines : panels) {
        POINT onLine = {-1, -1};
        size_t unmarked = 0;
        auto marks = [&] { return ChartShot().CountColor(kMark, &lines.area); };
        ASSERT_NO_FATAL_FAILURE(Walk({
            {"a click on a line marks the panel's lines", std::string(lines.panel) + "-lines-marked",
             [&] {
                 const Screenshot shot = ChartShot();
                 unmarked = marks();
                 for (int y = lines.area.top + 5; y < lines.area.bottom - 5 && onLine.x < 0; ++y)
                     for (int x = lines.area.left + 20; x < lines.area.right - 20 && onLine.x < 0; ++x)
                         if (shot.PixelAt(x, y) == lines.line)
                             onLine = POINT{x, y};
                 ASSERT_GE(onLine.x, 0) << "no line drawn in the " << lines.panel << " panel";
                 ClickAt(ScreenPointOf(m_chart, onLine.x, onLine.y));
             },
             [&] { return marks() > unmarked + 100; }},
            {"a click beside the lines clears the marks", std::string(lines.panel) + "-lines-unmarked",
             [&] {
                 // A black pixel of the panel a dozen columns away: far enough from the
                 // click before not to make a double click with it.
                 const Screenshot shot = ChartShot();
                 POINT beside = {onLine.x + 12, lines.area.top + 2};
                 while (beside.y < lines.area.bottom - 2 && shot.PixelAt(beside.x, beside.y) != RGB(0, 0, 0))
                     ++beside.y;
                 ClickAt(ScreenPointOf(m_chart, beside.x, beside.y));
             },
             [&] { return marks() < unmarked + 100; }},
        }));
    }

    // A page is half a view but never fewer than 30 bars: zoomed in to fewer than 60 bars, each
    // button moves the view by exactly 30 (not half of it), and ▶ off the newest bars moves by
    // that much, not up to the newest. ▶ first brings back the newest bars, zoomed in from there.
    ASSERT_NO_FATAL_FAILURE(Walk({
        {"the button that pages newer shows the newest bars once more", "paged-newer-again",
         [&] { login_test::ClickNudged(TitleElement(kNewerButton)); },
         [&] { return CandleDirections(ChartShot(), kFirstView) == first; }},
    }));
    int shown = kFirstView;
    while (shown >= 60) {
        shown = ShownAfterZoomIn(shown);
        ASSERT_NO_FATAL_FAILURE(PressToolbarButton(kZoomInButton));
        ASSERT_TRUE(Shows("\"放大\" shows fewer of the newest bars", "zoomed-in", [&] {
            return CandleDirections(ChartShot(), shown) == first.substr(kFirstView - shown);
        })) << shown << " bars";
    }
    const int kLeastPage = 30;
    ASSERT_LT(shown / 2, kLeastPage);
    // `older`: how far the view then stands from the newest bars.
    struct PageStep { const char* does; int button; int older; };
    const PageStep pages[] = {
        {"the older button on a narrow view pages 30 bars older", kOlderButton, kLeastPage},
        {"the older button once more pages another 30", kOlderButton, 2 * kLeastPage},
        {"the newer button pages 30 bars newer, short of the newest bars", kNewerButton, kLeastPage},
    };
    for (const PageStep& page : pages) {
        login_test::ClickNudged(TitleElement(page.button));
        Shows(page.does, "paged-narrow", [&] {
            return CandleDirections(ChartShot(), shown) == first.substr(kFirstView - shown - page.older, shown);
        });
    }

    ASSERT_NO_FATAL_FAILURE(Walk({
        {"\"显示五档\" shows the ladder with five levels", "five-levels",
         [&] { ClickAt(ChartPoint(-kFiveLevelText + 20, kTitleRow)); },
         [&] { return LadderLevels(DepthShot()) == 5; }},
        {"\"显示一档\" shows the ladder with one level", "one-level",
         [&] { ClickAt(ChartPoint(-kOneLevelText + 20, kTitleRow)); },
         [&] { return LadderLevels(DepthShot()) == 1; }},
        {"the panel button folds it away", "panel-folded",
         [&] { login_test::ClickNudged(TitleElement(kPanelButton)); },
         [&] { return Depth() == NULL; }},
        {"the panel button brings the ladder back with one level", "panel-shown",
         [&] { login_test::ClickNudged(TitleElement(kPanelButton)); },
         [&] { return LadderLevels(DepthShot()) == 1; }},
    }));

    ASSERT_NO_FATAL_FAILURE(AddToOwnSectorByRightClick(m_code.c_str(), "menu"));
}

// Five levels where the chart area has room for them; in the short chart area of a window of
// 1200 x 800 the ladder shows one level, so that its figures and its trades stay in view; five
// again once the window is maximised.
TEST_F(ChartInputScenarioTest, AShortChartAreaKeepsTheLaddersFiguresAndTradesInView)
{
    ASSERT_NO_FATAL_FAILURE(OpenStillDayChart());
    ASSERT_NO_FATAL_FAILURE(Walk({
        {"\"显示五档\" shows the ladder with five levels", "tall-five-levels",
         [&] { ClickAt(ChartPoint(-kFiveLevelText + 20, kTitleRow)); },
         [&] { return LadderLevels(DepthShot()) == 5; }},
    }));
    // The figures band and the trade list's header and first row lie below the ladder.
    const int kBelowTheLadder = 165 + 25 + 20 + 20;
    ASSERT_TRUE(login_test::RestoreAndSizeMainWindow(m_main, 1200, 800));
    EXPECT_TRUE(Shows("the short ladder shows one level above its figures and trades", "short-one-level", [&] {
        const Screenshot depth = DepthShot();
        return LadderLevels(depth) == 1 && depth.Height() < 290 + kBelowTheLadder;
    }));
    RECT window = {};
    ::GetWindowRect(m_main, &window);
    EXPECT_TRUE(tolvan::test::ClickOnce(m_main, POINT{window.right - 42, window.top + 20}, [&] {
        return ::IsZoomed(m_main) && LadderLevels(DepthShot()) == 5;
    }, "maximised: five levels again", kDeadlineMs));
}

// Week candles name the months along their time axis and month candles the years, as the day
// candles name the months: the strip under the candles carries the labels' grey text.
TEST_F(ChartInputScenarioTest, WeekAndMonthCandlesLabelTheirTimeAxis)
{
    ASSERT_NO_FATAL_FAILURE(OpenStillDayChart());
    const COLORREF kLabelGrey = RGB(231, 231, 231);
    auto labelPixels = [&](const Screenshot& chart) {
        const RECT strip = {85, chart.Height() - 19, chart.Width() - 2, chart.Height() - 1};
        return chart.CountColor(kLabelGrey, &strip);
    };
    struct Case { int button; const char* picture; };
    const Case cases[] = {{kWeekButton, "week-axis"}, {kMonthButton, "month-axis"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        ASSERT_NO_FATAL_FAILURE(OpenChart(kTrendButton));
        ASSERT_NO_FATAL_FAILURE(OpenChart(c.button));
        EXPECT_TRUE(Shows("the candles label their time axis", c.picture,
                          [&] { return labelPixels(ChartShot()) > 20; }));
    }
}

// The older paging button on the oldest bar asks for older history. The day chart takes the
// older bars and keeps on show the bars the trader was looking at; the next page goes into the
// older ones without asking again. The week service has nothing older to give (it answers the
// same 180 weeks again): the zoomed week chart stays as it was. Before each ask the lower
// panels are folded to the volume panel; a load shows them all again, which tells when the
// answer has been drawn.
TEST_P(ChartPagingAtMarketTimes, PagingPastTheOldestBarKeepsThePlace)
{
    ASSERT_NO_FATAL_FAILURE(OpenStillDayChart());
    const int loadedDays = LoadedDays();
    ASSERT_GE(loadedDays, kFirstView) << "fewer day bars than a view holds";
    ASSERT_EQ("OK", s_sim->Control("http clearlog").substr(0, 2));
    struct PagingCase { int button; const char* period; int loaded; bool zoomIn; bool olderGiven; };
    const PagingCase cases[] = {
        {kDayButton, "day", loadedDays, false, true},
        {kWeekButton, "week", 180, true, false},
    };
    for (const PagingCase& c : cases) {
        SCOPED_TRACE(c.period);
        if (c.button != kDayButton) {
            ASSERT_NO_FATAL_FAILURE(OpenChart(c.button));
        }
        int shown = std::min(c.loaded, kFirstView);
        if (c.zoomIn) {
            const std::string all = SettledDirections(shown);
            ASSERT_NO_FATAL_FAILURE(PressToolbarButton(kZoomInButton));
            const int zoomed = ShownAfterZoomIn(shown);
            ASSERT_TRUE(PumpUntil([&] { return CandleDirections(ChartShot(), zoomed) == all.substr(shown - zoomed); },
                                  kDeadlineMs)) << "the zoom did not show the newest " << zoomed << " bars";
            shown = zoomed;
        }
        DoubleClickAt(ChartPoint(ChartWidth() / 2, ChartHeight() * 3 / 5 + 30));
        ASSERT_TRUE(PumpUntil([&] { return LowerPanelsShown(ChartShot()) == LowerPanels::VolumeOnly; }, kDeadlineMs));

        std::string beforeAsk;
        ASSERT_NO_FATAL_FAILURE(PageOlderUntilItAsks(c.period, shown, c.loaded - shown, &beforeAsk));
        const std::string period = c.period;
        Shows("the answer keeps the bars on show", ("paged-" + period + "-answered").c_str(), [&] {
            const Screenshot shot = ChartShot();
            return LowerPanelsShown(shot) == LowerPanels::Both && CandleDirections(shot, shown) == beforeAsk;
        });
        if (!c.olderGiven)
            continue;
        const int answered = BarRequests(c.period);
        // The older bars the answer brought lie before the bars on show.
        const int older = std::min(shown / 2, LoadedDays() - c.loaded);
        login_test::ClickNudged(TitleElement(kOlderButton));
        Shows("the next page shows the bars half a view older", ("paged-" + period + "-older").c_str(),
              [&] { return MovedOlder(CandleDirections(ChartShot(), shown), beforeAsk, older); });
        EXPECT_EQ(answered, BarRequests(c.period)) << "the older bars were asked for again";
    }
}

INSTANTIATE_TEST_SUITE_P(AtMarketTimes, ChartPagingAtMarketTimes,
                         ::testing::Values(tolvan::test::Moment("MorningSession"), tolvan::test::Moment("AfterTheClose"),
                                           tolvan::test::Moment("Weekend")),
                         tolvan::test::MomentName);

// ◀ on the oldest bar while a download of the series runs (the day candles asked for again
// and held at the services): the page is not lost. Once the download ends the older days are
// asked for, and their answer keeps on show the bars the trader was looking at. The chart is
// first paged to its oldest bar (a first page of older days, answered, and one more page into
// them). A double click that folds the lower panels, given after ◀, shows that the chart took
// ◀ before the held download was let go; the answer's load shows them all again.
TEST_F(ChartInputScenarioTest, APagePastTheOldestBarDuringADownloadIsAnsweredAfterIt)
{
    ASSERT_NO_FATAL_FAILURE(OpenStillDayChart());
    const int loaded = LoadedDays();
    ASSERT_GE(loaded, kFirstView) << "fewer day bars than a view holds";
    std::string bars;
    ASSERT_NO_FATAL_FAILURE(PageOlderUntilItAsks("day", kFirstView, loaded - kFirstView, &bars));
    ASSERT_TRUE(PumpUntil([&] { return !Requesting() && CandleDirections(ChartShot(), kFirstView) == bars; },
                          kDeadlineMs)) << "the first page of older days was not answered";
    const int older = std::min(kFirstView / 2, LoadedDays() - loaded);
    login_test::ClickNudged(TitleElement(kOlderButton));
    ASSERT_TRUE(PumpUntil([&] { return MovedOlder(CandleDirections(ChartShot(), kFirstView), bars, older); },
                          kDeadlineMs)) << "no page " << older << " bars into the older days";
    const std::string oldest = SettledDirections(kFirstView);

    ASSERT_EQ("OK", s_sim->Control("http fault /services/stock/csm/stockKline/day stall").substr(0, 2));
    ASSERT_EQ("OK", s_sim->Control("http clearlog").substr(0, 2));
    ASSERT_NO_FATAL_FAILURE(PressToolbarButton(kDayButton));
    ASSERT_TRUE(PumpUntil([] { return s_sim->Control("http held").find("stockKline/day") != std::string::npos; },
                          kDeadlineMs)) << "the day candles were not asked for again";
    login_test::ClickNudged(TitleElement(kOlderButton));
    DoubleClickAt(ChartPoint(ChartWidth() / 2, ChartHeight() * 3 / 5 + 30));
    ASSERT_TRUE(PumpUntil([&] { return LowerPanelsShown(ChartShot()) == LowerPanels::VolumeOnly; }, kDeadlineMs))
        << "the double click after the page button was not taken";
    ASSERT_EQ(1, BarRequests("day")) << "asked while the download ran";
    ASSERT_EQ("OK", s_sim->Control("http clear").substr(0, 2));

    EXPECT_TRUE(PumpUntil([&] { return BarRequests("day") == 2; }, kDeadlineMs))
        << "the page towards older bars was lost";
    Shows("the answer keeps the bars on show", "paged-during-download", [&] {
        const Screenshot shot = ChartShot();
        return !Requesting() && LowerPanelsShown(shot) == LowerPanels::Both
               && CandleDirections(shot, kFirstView) == oldest;
    });
    // Each logged request lists its form before its path.
    const std::string log = s_sim->Control("http requests 1000");
    const std::string field = "\"startDate\": \"";
    std::vector<std::string> starts;
    for (size_t at = log.find(field); at != std::string::npos; at = log.find(field, at + 1))
        if (log.find("stockKline/day", at) < log.find("{\"body\"", at))
            starts.push_back(log.substr(at + field.size(), 10));
    ASSERT_EQ(2u, starts.size()) << log.substr(0, 300);
    EXPECT_LT(starts[1], starts[0]) << "the page reaches no further back than the reload";
}

// The depth ladder beside the candlesticks and beside the trend, and the trend chart. On the
// ladder's trade list a double click selects a trade, Up and Down move the selection and, at
// the list's ends, show the trade before or after, a click selects another row and a double
// click ends the selection. Over the trend a double click toggles the cross-hair, "显示一档"
// folds the ladder away, the panel button brings it back with one level, "显示五档" shows five,
// and the right button offers the host's menu.
TEST_F(ChartInputScenarioTest, DepthLadderBesideEachChartAndTheTrendChart)
{
    const char code[] = "XAUUSD";
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(SelectInstrument("外汇现货", code));
    std::string rowsBefore[2];
    auto takeRows = [&] {
        const Screenshot depth = DepthShot();
        rowsBefore[0] = TradeRowInk(depth, 0);
        rowsBefore[1] = TradeRowInk(depth, 1);
    };
    // A point of the ladder's trade list: the top row is row 0.
    auto tradeRow = [&](int row) {
        return ScreenPointOf(Depth(), 100, LadderLevels(DepthShot()) == 5 ? 290 + 200 + row * 20 : 90 + 200 + row * 20);
    };
    auto selected = [&](int row) { return SelectedTradeRow(DepthShot()) == row; };
    auto fiveLevels = [&] { ClickAt(ChartPoint(-kFiveLevelText + 20, kTitleRow)); };
    int price = 2400;
    // Three trades, more than the five-level ladder's list shows: each new price is one.
    auto threeTrades = [&] {
        for (int trade = 1; trade <= 3; ++trade) {
            takeRows();
            ASSERT_EQ("OK", s_sim->Control(std::string("set price ") + code + " " + std::to_string(++price)
                                           + ".00").substr(0, 2));
            ASSERT_TRUE(PumpUntil([&] {
                const Screenshot depth = DepthShot();
                return TradeRowInk(depth, 0) != rowsBefore[0] || TradeRowInk(depth, 1) != rowsBefore[1];
            }, kDeadlineMs)) << "trade " << trade << " did not reach the ladder";
        }
    };
    auto ladderSteps = [&](const std::string& view) {
        return std::vector<InputStep>{
            {"a double click on the trade list selects the trade under it", view + "-ladder-selected",
             [&] { DoubleClickAt(tradeRow(1)); },
             [&] { return selected(1); }},
            {"Up moves the selection up", view + "-ladder-up",
             [&] { PressKey(VK_UP); },
             [&] { return selected(0); }},
            {"Up on the top row shows the trade before", view + "-ladder-up-scrolled",
             [&] { takeRows(); PressKey(VK_UP); },
             [&] { return selected(0) && TradeRowInk(DepthShot(), 1) == rowsBefore[0]; }},
            {"Down moves the selection down", view + "-ladder-down",
             [&] { PressKey(VK_DOWN); },
             [&] { return selected(1); }},
            {"Down on the bottom row shows the trade after", view + "-ladder-down-scrolled",
             [&] { takeRows(); PressKey(VK_DOWN); },
             [&] { return selected(1) && TradeRowInk(DepthShot(), 0) == rowsBefore[1]; }},
            {"a click on the top row selects it", view + "-ladder-clicked",
             [&] { ClickAt(tradeRow(0)); },
             [&] { return selected(0); }},
            {"a double click ends the selection", view + "-ladder-unselected",
             [&] { DoubleClickAt(tradeRow(0)); },
             [&] { return selected(-1); }},
        };
    };

    ASSERT_NO_FATAL_FAILURE(OpenChart(kDayButton));
    ASSERT_NO_FATAL_FAILURE(Walk({
        {"\"显示五档\" shows the ladder with five levels", "candles-five-levels", fiveLevels,
         [&] { return LadderLevels(DepthShot()) == 5; }},
    }));
    ASSERT_NO_FATAL_FAILURE(threeTrades());
    ASSERT_NO_FATAL_FAILURE(Walk(ladderSteps("candles")));

    ASSERT_NO_FATAL_FAILURE(OpenChart(kTrendButton));
    ASSERT_NO_FATAL_FAILURE(Walk({
        {"a double click in the trend's price panel shows its cross-hair", "trend-cross",
         [&] { DoubleClickAt(ChartPoint(ChartWidth() / 2, 100)); },
         [&] { return InfoBoxShown(ChartShot()); }},
        {"a double click there again hides it", "trend-cross-hidden",
         [&] { DoubleClickAt(ChartPoint(ChartWidth() / 2 + 40, 100)); },
         [&] { return !InfoBoxShown(ChartShot()); }},
        {"the pointer over the trend's \"显示五档\" lights it", "trend-hover",
         [&] { tolvan::test::MovePointerTo(ChartPoint(-kFiveLevelText + 20, kTitleRow)); },
         [&] { return TitleElementLit(ChartShot(), kFiveLevelText); }},
        {"\"显示一档\" over the trend shows the ladder with one level", "trend-one-level",
         [&] { ClickAt(ChartPoint(-kOneLevelText + 20, kTitleRow)); },
         [&] { return LadderLevels(DepthShot()) == 1; }},
        {"the trend's panel button folds it away", "trend-panel-folded",
         [&] { ClickAt(TitleElement(kPanelButton)); },
         [&] { return Depth() == NULL; }},
        {"the trend's panel button brings the ladder back with one level", "trend-panel-shown",
         [&] { ClickAt(TitleElement(kPanelButton)); },
         [&] { return LadderLevels(DepthShot()) == 1; }},
        {"\"显示五档\" over the trend shows five levels", "trend-five-levels", fiveLevels,
         [&] { return LadderLevels(DepthShot()) == 5; }},
    }));
    ASSERT_NO_FATAL_FAILURE(threeTrades());
    ASSERT_NO_FATAL_FAILURE(Walk(ladderSteps("trend")));
    ASSERT_NO_FATAL_FAILURE(AddToOwnSectorByRightClick(code, "trend-menu"));
}
