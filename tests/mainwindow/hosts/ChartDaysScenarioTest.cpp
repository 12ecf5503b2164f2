// Tolvan.exe against the simulator through its real windows: the charts across a change of
// day, a one-minute chart left open into the next trading day and the forex trend across
// midnight. Screenshots in <build>\test-artifacts.
#include "ChartsScenario.h"

using namespace charts_scenario;

namespace {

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
// midnight changes nothing of it: the trend is not asked for the new day's session, and what
// comes after the close stays off it.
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
    // The session's refresh asks from its last minute loaded on, which after midnight is a
    // minute of the 14th; the new day's session would run to the 15th.
    const std::string afterMidnight = s_sim->Control("http requests 100");
    EXPECT_EQ(std::string::npos, afterMidnight.find("edate=20240615"))
        << "the trend was asked for the day after midnight: " << afterMidnight.substr(0, 500);
}

}  // namespace
