// The chart views against the simulator's K-line, market-day and calendar services: every
// period of the candlestick view and the trend, loaded by the program's own download path,
// with a screenshot of each view (hosts_<view>.png in the bin directory).
#include <gtest/gtest.h>
#include <ctime>
#include <memory>
#include "ChartPanels.h"
#include "BarDataStore.h"
#include "DriftlineChartDlg.h"
#include "HistoryData.h"
#include "HistoryServiceChoice.h"
#include "KLineDlg.h"
#include "MainStandIn.h"
#include "MarketDataMessages.h"
#include "MarketTestData.h"
#include "MarketTime.h"
#include "QuoteStore.h"
#include "ServerClock.h"
#include "WebServiceTestSupport.h"
#include "testsupport/Pump.h"
#include "testsupport/Screenshot.h"
#include "testsupport/SimulatorSuite.h"

using tolvan::test::PumpUntil;
using tolvan::test::SimulatorSuite;

namespace {

// A Thursday afternoon in the A-share session, on every clock.
__time64_t SessionAfternoon()
{
    std::tm time = {};
    time.tm_year = 2026 - 1900;
    time.tm_mon = 11;
    time.tm_mday = 10;
    time.tm_hour = 14;
    time.tm_isdst = -1;
    return _mktime64(&time);
}

// The terminal's clock where a test moves it on, in step with the simulator's.
__time64_t g_movedClock = 0;
__time64_t MovedClock()
{
    return g_movedClock;
}

class HostsSimulatorTest : public SimulatorSuite
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ResetSimulator("http"));
        ASSERT_EQ("OK", s_sim->Control("clock 2026-12-10 14:00:00").substr(0, 2));
        SetMarketClock(SessionAfternoon);
        // The views stamp what they load with the server clock: left on the machine's, a
        // test's moment could lie before its own loads on the day and hour it names.
        ASSERT_TRUE(GetServerClock().ApplyServerOffset(SessionAfternoon() - _time64(nullptr)));
        m_base.reset(new webtest::ScopedServiceBase(
            "http://127.0.0.1:" + std::to_string(s_sim->Port("http")), "/services/historyData"));
        SectorRow row = markettest::MakeRow("600000", 0, "10.50");
        row.strName = row.quote.strName = "浦发银行";
        row.quote.strPrevClose = "7.10";
        GetQuoteStore().AddSector(markettest::MakeSector("沪深", "CSM_P", {row}));
        m_views.Create(&m_main);
        m_views.PlaceCharts(CRect(0, 0, 1000, 560));
    }
    void TearDown() override
    {
        PumpUntil([this] { return m_views.GetBusy() == 0; });
        m_views.StopHosts();
        m_views.DestroyHosts();
        m_base.reset();
        SetMarketClock(nullptr);
        GetServerClock().ResetToLocalClock();
        SetMarketDataWindow(NULL);
        SimulatorSuite::TearDown();
    }

    void Show(int view, int period)
    {
        SelectionRequest request;
        request.strCode = "600000";
        request.nView = view;
        request.nPeriod = period;
        SelectCodeMessage::Send(m_main.GetSafeHwnd(), request);
    }

    // A history download of London gold's bars of a period between two days.
    static HistoryJob GoldJob(int period, const char* start, const char* end)
    {
        HistoryJob job;
        job.server.m_strFields[2] = "XAUUSD";
        job.request.nPeriod = period;
        job.request.strMarket = "FEC";
        job.request.strStartDate = start;
        job.request.strStartTime = "00:00:00";
        job.request.strEndDate = end;
        job.request.strEndTime = "24:00:00";
        return job;
    }

    // Every clock at the same moment, "YYYY-MM-DD HH:MM:SS".
    void SetClocks(const char* moment)
    {
        ASSERT_EQ("OK", s_sim->Control(std::string("clock ") + moment).substr(0, 2));
        std::tm time = {};
        ASSERT_EQ(6, sscanf(moment, "%d-%d-%d %d:%d:%d", &time.tm_year, &time.tm_mon, &time.tm_mday, &time.tm_hour,
                            &time.tm_min, &time.tm_sec));
        time.tm_year -= 1900;
        time.tm_mon -= 1;
        time.tm_isdst = -1;
        g_movedClock = _mktime64(&time);
        SetMarketClock(MovedClock);
        ASSERT_TRUE(GetServerClock().ApplyServerOffset(g_movedClock - _time64(nullptr)));
    }

    void Save(const char* name)
    {
        tolvan::test::PumpPending();
        tolvan::test::Screenshot::CaptureClient(m_main.GetSafeHwnd()).SavePng(name);
    }

    std::unique_ptr<webtest::ScopedServiceBase> m_base;
    ViewsOwnerStandIn m_owner;
    CChartViews m_views{m_owner};
    MainStandIn m_main{m_views};
};

TEST_F(HostsSimulatorTest, EveryPeriodOfTheCandlesAndTheTrendLoad)
{
    const std::pair<int, const char*> periods[] = {
        {0, "hosts_day.png"}, {5040, "hosts_week.png"}, {43200, "hosts_month.png"},
        {1, "hosts_min1.png"}, {5, "hosts_min5.png"}, {15, "hosts_min15.png"},
        {30, "hosts_min30.png"}, {60, "hosts_min60.png"}};
    for (const auto& period : periods)
    {
        Show(VIEW_CANDLES, period.first);
        ASSERT_TRUE(PumpUntil([this] { return m_views.GetBusy() == 0 && m_views.GetKLineHost()->IsLive(); }))
            << period.first << " " << (LPCTSTR)m_views.GetStatusText();
        EXPECT_EQ(period.first, m_views.GetPeriod());
        Save(period.second);
    }
    Show(VIEW_TREND, 0);
    ASSERT_TRUE(PumpUntil([this] {
        return m_views.GetBusy() == 0 && m_views.GetTrendHost()->GetPacketTime("600000") != 0;
    })) << (LPCTSTR)m_views.GetStatusText();
    Save("hosts_trend.png");
}

// Markets without a K-line service ask the history services in turn: a service that fails
// is left for one not tried yet; when every one failed the load ends without bars.
TEST_F(HostsSimulatorTest, AFailedHistoryQueryMovesToAServiceNotTriedYet)
{
    const std::string port = std::to_string(s_sim->Port("http"));
    const CString first = ("http://127.0.0.1:" + port + "/services/historyData").c_str();
    const CString second = ("http://localhost:" + port + "/services/historyData").c_str();
    struct Case { const char* fault; bool loads; };
    const Case cases[] = {
        {"http fault /services/historyData fail times 1", true},
        {"http fault /services/historyData drop times 1", true},
        {"http fault /services/historyData empty times 1", true},
        {"http fault /services/historyData fail", false},
    };
    for (const Case& test : cases)
    {
        // The draw always takes the first service left, so the order of the tries is known.
        CHistoryServiceChoice services([] { return 0; });
        services.SetBases({first, second});
        ASSERT_TRUE(services.Pick({}));
        ASSERT_EQ("OK", s_sim->Control("http clear").substr(0, 2));
        ASSERT_EQ("OK", s_sim->Control("http clearlog").substr(0, 2));
        ASSERT_EQ("OK", s_sim->Control(test.fault).substr(0, 2)) << test.fault;

        HistoryJob job = GoldJob(60, "20261209", "20261210");
        HistoryPacket* packet = QueryHistoryServices(job, services);

        const std::string log = s_sim->Control("http requests");
        size_t asked = 0;
        for (size_t at = log.find("/services/historyData"); at != std::string::npos;
             at = log.find("/services/historyData", at + 1))
            ++asked;
        EXPECT_EQ(2u, asked) << test.fault << ": each service once";
        EXPECT_EQ(test.loads ? 3 : 2, job.nStatus) << test.fault;
        EXPECT_EQ(test.loads, packet != nullptr && packet->pFirst != nullptr) << test.fault;
        EXPECT_EQ(1, services.Current()) << test.fault;
        if (test.loads) {
            EXPECT_EQ(second, GetHistoryServiceBase()) << test.fault << ": the answering service stays";
        }
        EXPECT_FALSE(services.Pick({0, 1})) << "no service is left when both were tried";
        DeleteHistoryPacket(packet);
    }
}

// The minute chart takes the bar of a minute completed since its load from the K-line worker,
// through the main window's message as the worker sends it: then it shows what a fresh load
// of the series shows. A Monday morning, the calendar service failing: the series reaches
// back one calendar day, to the Sunday, and holds the morning's bars alone, fewer than a
// view shows (a chart that shows all its bars shows a new one the way a fresh load does).
TEST_F(HostsSimulatorTest, AMinuteChartTakesTheWorkersBarOfACompletedMinute)
{
    SetMarketDataWindow(m_main.GetSafeHwnd());
    ASSERT_EQ("OK", s_sim->Control("http fault /services/marketCalendar fail").substr(0, 2));
    ASSERT_NO_FATAL_FAILURE(SetClocks("2026-12-14 10:00:30"));
    Show(VIEW_CANDLES, 1);
    ASSERT_TRUE(PumpUntil([this] { return m_views.GetBusy() == 0 && m_views.GetKLineHost()->IsLive(); }));
    const HWND chart = m_views.GetKLineHost()->GetChartWindow()->GetSafeHwnd();
    const std::vector<uint32_t> loaded = SettledPanels(chart);
    ASSERT_FALSE(loaded.empty());

    ASSERT_NO_FATAL_FAILURE(SetClocks("2026-12-14 10:01:30"));
    m_views.BuildPeriodBars("600000", "20261214 10:01:30", "CSM_P");
    const std::vector<uint32_t> live = SettledPanels(chart, loaded);
    Save("hosts_min1_live.png");
    ASSERT_FALSE(live.empty()) << "the chart took no bar of the minute 10:01";

    Show(VIEW_CANDLES, 5);
    ASSERT_TRUE(PumpUntil([this] { return m_views.GetBusy() == 0 && m_views.GetPeriod() == 5; }));
    const std::vector<uint32_t> fiveMinutes = SettledPanels(chart, live);
    Show(VIEW_CANDLES, 1);
    ASSERT_TRUE(PumpUntil([this] { return m_views.GetBusy() == 0 && m_views.GetPeriod() == 1; }));
    const bool same = SettledPanels(chart, fiveMinutes) == live;
    Save("hosts_min1_reloaded.png");
    EXPECT_TRUE(same) << "the live chart (hosts_min1_live.png) is not the loaded one (hosts_min1_reloaded.png)";
}

// A load that fails, or whose reply holds no bar, ends the request's "正在请求数据！" with
// "未获取到数据！" and leaves the series without a last bar for the refresh to build on.
TEST_F(HostsSimulatorTest, ALoadWithoutBarsSaysSoAndRecordsNoLastBar)
{
    struct Case { const char* fault; const char* moment; int period; };
    const Case cases[] = {
        {"http fault /services/stock/csm/stockKline fail", "2026-12-10 14:00:00", 5},
        // Before a Monday's first bar, the calendar failing: the window is that Sunday and Monday.
        {"http fault /services/marketCalendar fail", "2026-12-14 09:00:00", 1},
    };
    for (const Case& test : cases)
    {
        ASSERT_EQ("OK", s_sim->Control("http clear").substr(0, 2));
        ASSERT_EQ("OK", s_sim->Control(test.fault).substr(0, 2));
        ASSERT_NO_FATAL_FAILURE(SetClocks(test.moment));
        GetBarDataStore().Clear();
        Show(VIEW_CANDLES, test.period);
        ASSERT_TRUE(PumpUntil([this] { return m_views.GetBusy() == 0; })) << test.fault;
        EXPECT_EQ("未获取到数据！", m_views.GetStatusText()) << test.fault;
        EXPECT_TRUE(GetBarDataStore().GetLastLoad("600000", test.period).empty()) << test.fault;
        Show(VIEW_QUOTE_LIST, 0);
    }
}

// The trend's last bar is recorded for its one-minute series, which its refresh reads, and
// leaves the candles' series alone.
TEST_F(HostsSimulatorTest, TheTrendRecordsItsLastBarForItsMinuteSeries)
{
    GetBarDataStore().Clear();
    Show(VIEW_CANDLES, 5);
    ASSERT_TRUE(PumpUntil([this] { return m_views.GetBusy() == 0 && m_views.GetKLineHost()->IsLive(); }));
    const std::map<CString, int> fiveMinutes = GetBarDataStore().GetLastLoad("600000", 5);
    ASSERT_FALSE(fiveMinutes.empty());
    Show(VIEW_TREND, 5);
    ASSERT_TRUE(PumpUntil([this] {
        return m_views.GetBusy() == 0 && m_views.GetTrendHost()->GetPacketTime("600000") != 0;
    }));
    EXPECT_EQ(fiveMinutes, GetBarDataStore().GetLastLoad("600000", 5));
    EXPECT_FALSE(GetBarDataStore().IsAfterLastLoad("600000", 1, "2026-12-10 14:00"))
        << "the trend's bars up to 14:00 are loaded";
    EXPECT_TRUE(GetBarDataStore().IsAfterLastLoad("600000", 1, "2026-12-10 14:01"));
}

// In the minute before a trading day's session opens the trend is made the new session's:
// empty, its window that day's session; the refresh then fills it from the opening.
TEST_F(HostsSimulatorTest, BeforeTheOpenTheTrendBecomesTheComingSessionsAndFillsFromTheOpen)
{
    SetMarketDataWindow(m_main.GetSafeHwnd());
    // Loaded before that minute: the server clock runs on from here, and the reload below is
    // due only while this load's stamp lies ten seconds or more before its moment.
    ASSERT_NO_FATAL_FAILURE(SetClocks("2026-12-14 09:28:00"));
    Show(VIEW_TREND, 0);
    ASSERT_TRUE(PumpUntil([this] {
        return m_views.GetBusy() == 0 && m_views.GetTrendHost()->GetPacketTime("600000") != 0;
    }));
    EXPECT_EQ("20261211", m_views.GetHistoryRequest().strStartDate) << "the last session, the Friday's";
    const HWND trend = m_views.GetTrendHost()->GetChartWindow()->GetSafeHwnd();
    const COLORREF line = RGB(0xFC, 0xFC, 0xFC);
    const RECT plot = {82, 42, 690, 380};
    ASSERT_TRUE(PumpUntil([&] { return tolvan::test::Screenshot::CaptureClient(trend).CountColor(line, &plot) > 50; }));

    ASSERT_NO_FATAL_FAILURE(SetClocks("2026-12-14 09:29:30"));
    ASSERT_TRUE(m_views.ReloadTrendForNewSession("600000", "20261214 09:29:30"));
    ASSERT_TRUE(PumpUntil([this] { return m_views.GetBusy() == 0; }));
    EXPECT_EQ("20261214", m_views.GetHistoryRequest().strStartDate);
    EXPECT_EQ(1, m_views.GetHistoryRequest().nMarketDay);
    EXPECT_TRUE(PumpUntil([&] { return tolvan::test::Screenshot::CaptureClient(trend).CountColor(line, &plot) == 0; }))
        << "the Friday's line stays before the Monday's opening";

    // A quote each minute from the opening forms the minutes; the refresh closes them with
    // the services' bars.
    SectorRow row;
    ASSERT_TRUE(GetQuoteStore().GetQuoteRow("600000", row));
    for (int minute = 30; minute < 40; ++minute)
    {
        QuoteRow quote = row.quote;
        quote.strQuoteTime.Format("20261214 09:%02d:10", minute);
        quote.strLastPrice.Format("%.2f", 7.0 + minute % 3 * 0.05);
        quote.strVolume = "100000";
        quote.strVolumeSinceLast = "100";
        m_views.OnQuoteRefresh(&quote);
    }
    ASSERT_NO_FATAL_FAILURE(SetClocks("2026-12-14 09:40:05"));
    m_views.BuildPeriodBars("600000", "20261214 09:40:05", "CSM_P");
    EXPECT_TRUE(PumpUntil([&] { return tolvan::test::Screenshot::CaptureClient(trend).CountColor(line, &plot) > 10; }))
        << "the Monday's first minutes are not drawn";
    Save("hosts_trend_coming_session.png");
}

// Day bars of a market without a K-line service come through the history query of day bars,
// asked up to the server's date.
TEST_F(HostsSimulatorTest, DayBarsOfOtherMarketsAreAskedUpToTheServerDate)
{
    CHistoryServiceChoice services([] { return 0; });
    const std::string base = "http://127.0.0.1:" + std::to_string(s_sim->Port("http")) + "/services/historyData";
    services.SetBases({base.c_str()});
    ASSERT_TRUE(services.Pick({}));
    ASSERT_EQ("OK", s_sim->Control("http clearlog").substr(0, 2));
    HistoryJob job = GoldJob(0, "20261101", "20261201");
    HistoryPacket* packet = QueryHistoryServices(job, services);
    EXPECT_EQ(3, job.nStatus);
    ASSERT_NE(nullptr, packet);
    ASSERT_NE(nullptr, packet->pFirst);
    CString last;
    for (const WickplotBar* bar = packet->pFirst; bar; bar = bar->pNext)
        last = bar->strTime;
    EXPECT_EQ("20261210", last) << "day bars up to the server's date";
    const std::string log = s_sim->Control("http requests");
    EXPECT_NE(std::string::npos, log.find("@D&sdate=20261101&edate=20261210")) << log.substr(0, 600);
    DeleteHistoryPacket(packet);
}

}  // namespace
