// Tolvan.exe against the simulator through its real windows: a quote row clicked on the board,
// then the toolbar's view and period buttons switch between the quote list, the candlesticks
// of every period (price, volume and MACD panels) and the intraday trend, each with the depth
// ladder and trade list beside it; another row switches the chart and the depth panel; a new
// price merges into the open chart; the zoom steps and a zoomed interval, paging left through
// the day chart's history, and a trend switch whose load fails. Screenshots of every view are
// kept in <build>\test-artifacts; the colours that carry meaning are checked on them.
#include "ChartsScenario.h"

using namespace charts_scenario;

namespace {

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

}  // namespace
