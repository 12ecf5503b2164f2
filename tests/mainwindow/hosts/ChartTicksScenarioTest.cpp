// Tolvan.exe against the simulator through its real windows: quotes and ticks reaching the open
// charts. A forex trend past its session is loaded once more, not at every quote; the minute
// bar of a batch of ticks holds the sum of their volumes; a quick search to a stock without
// bars empties the candles and the next search is shown; the trend goes on through minutes
// without a tick; the quote panel shows the day's limits a futures quote carries and none of
// forex. Screenshots in <build>\test-artifacts.
#include "ChartsScenario.h"

using namespace charts_scenario;
using chart_picture::FigureColumn;
using chart_picture::LadderFigure;
using chart_picture::LadderFigureInk;

namespace {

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

// The quote panel beside the chart writes the day's limits under "涨停" and "跌停" where the
// quote carries them: a futures contract, chosen by a click on its quote row, shows the limits
// its quote server sent (the limit up red, the limit down green); forex, chosen by a quick
// search over the chart, has no daily limits and leaves both cells blank. Which instrument the
// panel shows is told by its previous close ("昨收").
TEST_F(ChartsScenarioTest, TheQuotePanelShowsTheDaysLimitsWhereTheQuoteCarriesThem)
{
    enum { kPrevCloseRow = 0, kLimitDownRow = 4, kLimitUpRow = 5 };
    const COLORREF kLimitDownGreen = RGB(0, 231, 0);
    struct Figures
    {
        std::string prevClose, limitUp, limitDown;
        bool operator==(const Figures& other) const
        {
            return prevClose == other.prevClose && limitUp == other.limitUp && limitDown == other.limitDown;
        }
        std::string Text() const { return "昨收 " + prevClose + ", 涨停 " + limitUp + ", 跌停 " + limitDown; }
    };
    // The quote as the simulator sent it: no limits of forex.
    auto sent = [&](const char* code) {
        const std::string quote = s_sim->Control(std::string("quote ") + code);
        return Figures{JsonField(quote, "closePrice"), JsonField(quote, "limitUp"), JsonField(quote, "limitDown")};
    };
    ASSERT_EQ("OK", s_sim->Control("manual on").substr(0, 2));
    HWND main = LogInToBoard();
    ASSERT_NE(HWND(NULL), main) << "no board after login";
    const Figures future = sent("CL");
    const Figures forex = sent("EURUSD");
    ASSERT_FALSE(future.prevClose.empty() || future.limitUp.empty() || future.limitDown.empty());
    ASSERT_TRUE(forex.limitUp.empty() && forex.limitDown.empty() && !forex.prevClose.empty());

    // What the panel writes in the three cells, each read as one of the figures either
    // instrument has, or "---".
    Screenshot depth;
    Figures shown;
    auto panelShows = [&](const Figures& expected) {
        HWND window = ShownDepth(main);
        depth = window != NULL ? Screenshot::CaptureClient(window) : Screenshot();
        const std::vector<std::string> known = {future.prevClose, future.limitUp, future.limitDown,
                                                forex.prevClose, "---"};
        shown = Figures{LadderFigure(depth, kPrevCloseRow, FigureColumn::Right, known),
                        LadderFigure(depth, kLimitUpRow, FigureColumn::Left, known),
                        LadderFigure(depth, kLimitDownRow, FigureColumn::Right, known)};
        return shown == expected;
    };

    ASSERT_NO_FATAL_FAILURE(SelectInstrument(main, "原油期货", "CL"));
    PressToolbarButton(main, kTrendButton);
    const bool futureShown = PumpUntil([&] { return panelShows(future); }, kDeadlineMs);
    Keep(depth, "charts-quote-panel-limits.png");
    ASSERT_TRUE(futureShown) << "the panel shows " << shown.Text() << ", not " << future.Text();
    EXPECT_GT(LadderFigureInk(depth, kLimitUpRow, FigureColumn::Left, kRise), 10u) << "the limit up is not red";
    EXPECT_GT(LadderFigureInk(depth, kLimitDownRow, FigureColumn::Right, kLimitDownGreen), 10u)
        << "the limit down is not green";

    ASSERT_NO_FATAL_FAILURE(QuickSearch("eurusd"));
    const bool forexShown = PumpUntil([&] { return panelShows(forex); }, kDeadlineMs);
    Keep(depth, "charts-quote-panel-no-limits.png");
    EXPECT_TRUE(forexShown) << "the panel shows " << shown.Text() << ", not " << forex.Text();
}

// ---- live bars at market times ------------------------------------------------------------

}  // namespace
