// Tolvan.exe against the simulator through its real windows: the one-minute candles with the
// quotes moving at each moment of the market week; in session the ticks form the minute under
// way and each completed minute shows the services' bar, out of session the last session's
// bars stay. Screenshots in <build>\test-artifacts.
#include "ChartsScenario.h"

using namespace charts_scenario;

namespace {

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

}  // namespace
