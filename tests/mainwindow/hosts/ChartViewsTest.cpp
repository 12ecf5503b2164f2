// The chart views with both hosts and the real chart libraries, in a stand-in main window
// that routes the hosts' messages as the main window does. History comes from a fixture
// loader on the download thread, so no service is asked.
#include <gtest/gtest.h>
#include <testsupport/Pump.h>
#include <testsupport/Screenshot.h>
#include <process.h>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include "BarDataStore.h"
#include "BarServices.h"
#include "ChartViews.h"
#include "HistoryJob.h"
#include "DriftlineChartDlg.h"
#include "KLineDlg.h"
#include "MarketTestData.h"
#include "MarketTime.h"
#include "QuoteStore.h"
#include "ThreadWait.h"
#include "TextHelpers.h"
#include "ChartPanels.h"
#include "MainStandIn.h"
#include "MarketDataMessages.h"

using tolvan::test::PumpUntil;

// Which pointer the program frees, for the test of who owns a trend tick: this program's
// operator delete notes the one block a test watches.
std::atomic<const void*> g_watchedBlock{nullptr};
std::atomic<bool> g_watchedBlockFreed{false};

void operator delete(void* block) noexcept
{
    if (block != nullptr && block == g_watchedBlock.load())
        g_watchedBlockFreed = true;
    free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    ::operator delete(block);
}

namespace {

// Forty day bars rising and falling in turn, or minute bars of one morning.
HistoryPacket* FixturePacket(bool minutes)
{
    HistoryPacket* packet = new HistoryPacket;
    WickplotBar* last = nullptr;
    for (int i = 0; i < 40; ++i)
    {
        WickplotBar* bar = new WickplotBar;
        if (minutes)
            bar->strTime.Format("20261210 %02d:%02d:00", 9 + (31 + i) / 60, (31 + i) % 60);
        else
            bar->strTime.Format("202611%02d", 1 + i % 28);
        const double base = 10.0 + (i % 7) * 0.1;
        const bool up = i % 2 == 0;
        bar->strOpen.Format("%.2f", up ? base : base + 0.2);
        bar->strClose.Format("%.2f", up ? base + 0.2 : base);
        bar->strHigh.Format("%.2f", base + 0.3);
        bar->strLow.Format("%.2f", base - 0.1);
        bar->strVolume.Format("%d", 1000 + i * 10);
        bar->nDirection = BarDirection(bar->strOpen, bar->strClose);
        AppendHistoryBar(*packet, bar, last);
    }
    return packet;
}

struct SeriesBar
{
    const char* time;   // "YYYYMMDD HH:MM:SS", as the services stamp it
    const char* ohlcv;  // "open high low close volume"
};

// A packet of `count` bars of `period` minutes ending with the bar of `lastTime`, prices in a
// wave by their time; then each `given` bar replaces the bar of its time or comes after them.
HistoryPacket* SeriesPacket(const char* lastTime, int period, int count, const std::vector<SeriesBar>& given = {})
{
    std::vector<WickplotBar*> bars;
    const __int64 end = QuoteTimeValue(lastTime);
    for (int i = count - 1; i >= 0; --i)
    {
        const __time64_t when = end - static_cast<__int64>(i) * period * 60;
        const int wave = static_cast<int>((when / 60 / period) % 9);
        WickplotBar* bar = new WickplotBar;
        bar->strTime = FormatTime(when, "%Y%m%d %H:%M:%S");
        const double base = 10.0 + wave * 0.1;
        bar->strOpen.Format("%.2f", wave % 2 ? base : base + 0.2);
        bar->strClose.Format("%.2f", wave % 2 ? base + 0.2 : base);
        bar->strHigh.Format("%.2f", base + 0.3);
        bar->strLow.Format("%.2f", base - 0.1);
        bar->strVolume.Format("%d", 1000 + wave * 10);
        bars.push_back(bar);
    }
    for (const SeriesBar& bar : given)
    {
        auto same = std::find_if(bars.begin(), bars.end(), [&](WickplotBar* b) { return b->strTime == bar.time; });
        WickplotBar* target = same != bars.end() ? *same : new WickplotBar;
        if (same == bars.end())
            bars.push_back(target);
        target->strTime = bar.time;
        CStringArray values;
        SplitString(values, bar.ohlcv, " ", true, true);
        target->strOpen = values[0];
        target->strHigh = values[1];
        target->strLow = values[2];
        target->strClose = values[3];
        target->strVolume = values[4];
    }
    HistoryPacket* packet = new HistoryPacket;
    WickplotBar* last = nullptr;
    for (WickplotBar* bar : bars)
    {
        bar->nDirection = BarDirection(bar->strOpen, bar->strClose);
        AppendHistoryBar(*packet, bar, last);
    }
    return packet;
}

// A Monday morning in the A-share session, after the first day the fixture's candles load
// from: the views' dates and session tests never take the hour the test runs at.
__time64_t MondayMorning()
{
    return CTime(2026, 1, 5, 10, 25, 0).GetTime();
}

// The market clock of a test that sets its own moment.
__time64_t s_caseNow = 0;

class ChartViewsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetMarketClock(MondayMorning);
        using namespace markettest;
        SectorRow row = MakeRow("600000", 0, "10.50");
        row.strName = row.quote.strName = "浦发银行";
        row.quote.strPrevClose = "10.00";
        row.quote.strChange = "0.50";
        for (int i = 0; i < 5; ++i)
        {
            row.quote.strAskPrice[i].Format("10.5%d", i + 1);
            row.quote.strBidPrice[i].Format("10.4%d", 9 - i);
        }
        SectorRow second = MakeRow("600036", 1, "30.10");
        second.strName = second.quote.strName = "招商银行";
        second.quote.strPrevClose = "30.00";
        GetQuoteStore().AddSector(MakeSector("沪深", "CSM_P", {row, second}));
        GetQuoteStore().AddSector(MakeSector("其他", "NYM_P", {MakeRow("ZZ1", 0)}));
        SectorRow gold = MakeRow("XAUUSD", 0, "2400.00");
        gold.strName = gold.quote.strName = "伦敦金";
        GetQuoteStore().AddSector(MakeSector("外汇现货", "FEC_P", {gold}));
        m_views.SetHistoryLoader([this](HistoryJob& job) {
            ++m_loads;
            m_loadedCode = job.strCode;
            if (m_gate)
                ::WaitForSingleObject(m_gate, 30000);
            // The first load of a series spans far back; a page asks from its own start.
            if (job.bRebuildRequest)
            {
                job.request.strCode = job.strCode;
                job.request.nPeriod = job.nView == VIEW_TREND ? KLINE_PERIOD_INTRADAY : job.nPeriod;
                job.request.strStartDate = job.nView == VIEW_TREND ? GetServerDateText() : CString("20251201");
                job.request.strEndDate = GetServerDateText();
            }
            m_starts.push_back(job.request.strStartDate);
            job.nStatus = m_fail ? 2 : 3;
            return m_fail ? nullptr : FixturePacket(job.nView == VIEW_TREND);
        });
        m_views.Create(&m_main);
        m_views.PlaceCharts(CRect(0, 0, 1000, 560));
        // As the program's message loop does when idle: the temporary objects of windows
        // that belong to other modules (the libraries' charts) are gone from here on.
        AfxDeleteTempObjects();
    }

    void TearDown() override
    {
        if (m_gate)
        {
            ::SetEvent(m_gate);
            PumpUntil([this] { return m_views.GetBusy() == 0; });
            ::CloseHandle(m_gate);
        }
        m_views.StopHosts();
        m_views.DestroyHosts();
        SetMarketClock(nullptr);
    }

    void Select(const char* code, int view, int period)
    {
        SelectionRequest request;
        request.strCode = code;
        request.nView = view;
        request.nPeriod = period;
        m_views.SelectInstrument(request);
    }

    bool Idle() { return m_views.GetBusy() == 0; }

    ViewsOwnerStandIn m_owner;
    CChartViews m_views{m_owner};
    MainStandIn m_main{m_views};
    std::atomic<int> m_loads{0};
    CString m_loadedCode;
    std::vector<CString> m_starts;  // the start date of each load
    HANDLE m_gate = NULL;
    bool m_fail = false;
};

TEST_F(ChartViewsTest, CandlesAndTrendReceiveTheirSeries)
{
    Select("600000", VIEW_CANDLES, 0);
    EXPECT_EQ("正在请求数据！", m_views.GetStatusText());
    EXPECT_EQ(5, m_views.GetCheckedButton());
    ASSERT_TRUE(PumpUntil([this] { return Idle() && m_views.GetKLineHost()->IsLive(); }));
    EXPECT_TRUE(m_views.GetKLineHost()->IsWindowVisible());
    EXPECT_FALSE(m_views.GetTrendHost()->IsWindowVisible());
    // The depth ladder of the new instrument: a stock lists its fifth ask first.
    EXPECT_EQ("10.55", m_views.GetDepthSnapshot().strSellPrice[0]);
    tolvan::test::PumpPending();
    tolvan::test::Screenshot::CaptureClient(m_main.GetSafeHwnd()).SavePng("kline_host.png");

    Select("600000", VIEW_TREND, 0);
    ASSERT_TRUE(PumpUntil([this] { return Idle() && m_views.GetTrendHost()->GetPacketTime("600000") != 0; }));
    EXPECT_EQ(4, m_views.GetCheckedButton());
    EXPECT_TRUE(m_views.GetTrendHost()->IsWindowVisible());
    EXPECT_FALSE(m_views.GetKLineHost()->IsWindowVisible());
    tolvan::test::PumpPending();
    tolvan::test::Screenshot::CaptureClient(m_main.GetSafeHwnd()).SavePng("trend_host.png");

    m_views.RequestMarketData(VIEW_QUOTE_LIST, 0, CString(), CString(), 1);
    EXPECT_FALSE(m_views.GetTrendHost()->IsWindowVisible());
    EXPECT_EQ(VIEW_QUOTE_LIST, m_views.GetView());
}

TEST_F(ChartViewsTest, RunningDownloadRefusesRequestsAndAFailedOneFreesTheFlag)
{
    m_gate = ::CreateEvent(nullptr, TRUE, FALSE, nullptr);
    m_fail = true;
    Select("600000", VIEW_CANDLES, 5);
    ASSERT_TRUE(PumpUntil([this] { return m_loads == 1; }));
    // The interface thread is free while the download runs (no blocking HTTP here).
    Select("600000", VIEW_CANDLES, 15);
    EXPECT_EQ("正在请求数据，请稍后再试！", m_views.GetStatusText());
    EXPECT_EQ(5, m_views.GetPeriod());
    ::SetEvent(m_gate);
    // No packet at all counts as an empty one.
    ASSERT_TRUE(PumpUntil([this] { return Idle(); }));
    EXPECT_EQ("未获取到数据！", m_views.GetStatusText());
    EXPECT_FALSE(m_views.GetKLineHost()->IsLive());
    m_fail = false;
    Select("600000", VIEW_CANDLES, 15);
    ASSERT_TRUE(PumpUntil([this] { return Idle() && m_views.GetKLineHost()->IsLive(); }));
    EXPECT_EQ(2, m_loads.load());
}

TEST_F(ChartViewsTest, FailuresBeforeTheDownloadClearTheBusyFlag)
{
    Select("ZZ1", VIEW_CANDLES, 0);  // a market key of no known market
    EXPECT_EQ("请求数据出错！", m_views.GetStatusText());
    EXPECT_EQ(0, m_views.GetBusy());

    m_views.SetThreadStarter([](unsigned(__stdcall*)(void*), void*) { return HANDLE(NULL); });
    Select("600000", VIEW_CANDLES, 0);
    EXPECT_EQ(0, m_views.GetBusy());
    EXPECT_EQ(0, m_loads.load());
}

TEST_F(ChartViewsTest, CancelDoesNotDestroyTheHost)
{
    CKLineDlg* host = m_views.GetKLineHost();
    host->SendMessage(WM_COMMAND, IDCANCEL, 0);
    host->SendMessage(WM_COMMAND, IDOK, 0);
    tolvan::test::PumpPending();
    EXPECT_TRUE(::IsWindow(host->GetSafeHwnd()));
    EXPECT_EQ(host, m_views.GetKLineHost());
}

// The K-line worker's bars reach the chart through the main window's message, as the worker
// sends it: only a bar of the shown instrument and series, in its session, once the chart has
// taken its history.
TEST_F(ChartViewsTest, KLineBarsOfTheShownSeriesInItsSession)
{
    Select("600000", VIEW_CANDLES, 5);
    ASSERT_TRUE(PumpUntil([this] { return Idle() && m_views.GetKLineHost()->IsLive(); }));
    struct Case { const char* code; int period; const char* time; bool live; LRESULT used; };
    const Case cases[] = {
        {"600000", 5, "10:00", true, 0},
        {"600001", 5, "10:00", true, -1},   // another instrument
        {"600000", 1, "10:00", true, -1},   // the series shown before
        {"600000", 5, "10:00", false, 1},   // a chart that has not taken its history yet: later
        {"600000", 5, "11:36", true, -1},   // past the morning session and its 5 minutes
        {"600000", 5, "11:35", true, 0},
    };
    for (const Case& test : cases)
    {
        m_views.GetKLineHost()->SetLive(test.live);
        KLineDelivery delivery;
        delivery.strCode = test.code;
        delivery.nPeriod = test.period;
        delivery.bar.strDate = "2026-12-10";
        delivery.bar.strTime = test.time;
        delivery.bar.strOpenPrice = delivery.bar.strHigh = delivery.bar.strLow = delivery.bar.strClosePrice = "10.6";
        delivery.bar.strVolume = "10";
        EXPECT_EQ(test.used, KLineLoadedMessage::Send(m_main.GetSafeHwnd(), delivery))
            << test.code << " " << test.period << " " << test.time << (test.live ? "" : " not live");
    }
    EXPECT_EQ(-1, ::SendMessage(m_main.GetSafeHwnd(), WM_KLINE_LOADED, 0, 0)) << "no delivery";
}

TEST_F(ChartViewsTest, TrendIsLoadedAfreshOnceItsSessionIsAboutToOpen)
{
    SetMarketClock([] { return s_caseNow; });
    s_caseNow = QuoteTimeValue("20991231 09:00:00");
    Select("600000", VIEW_CANDLES, 0);
    ASSERT_TRUE(PumpUntil([this] { return Idle(); }));
    EXPECT_FALSE(m_views.ReloadTrendForNewSession("600000", "20991231 09:29:30")) << "only in the trend view";
    Select("600000", VIEW_TREND, 0);
    ASSERT_TRUE(PumpUntil([this] { return Idle() && m_views.GetTrendHost()->GetPacketTime("600000") != 0; }));
    const int loads = m_loads.load();
    // Loaded at 09:00: the session to show is still the last one until the minute before the open.
    EXPECT_FALSE(m_views.ReloadTrendForNewSession("600000", "20991231 09:28:59"));
    s_caseNow = QuoteTimeValue("20991231 09:29:30");
    EXPECT_TRUE(m_views.ReloadTrendForNewSession("600000", "20991231 09:29:30"));
    ASSERT_TRUE(PumpUntil([&] { return Idle() && m_loads.load() == loads + 1; }));
    EXPECT_EQ(VIEW_TREND, m_views.GetView());
    EXPECT_FALSE(m_views.ReloadTrendForNewSession("600000", "20991231 09:29:35")) << "loaded in that minute";
    EXPECT_FALSE(m_views.ReloadTrendForNewSession("600000", "20991231 09:30:00")) << "the session is open";
    EXPECT_FALSE(m_views.ReloadTrendForNewSession("600001", "20991231 09:29:30")) << "not the shown instrument";
    tolvan::test::PumpPending();
    EXPECT_EQ(loads + 1, m_loads.load());
    // A terminal that missed the next morning's minute (asleep) reloads as soon as it looks.
    s_caseNow = QuoteTimeValue("21000101 10:15:00");
    EXPECT_TRUE(m_views.ReloadTrendForNewSession("600000", "21000101 10:15:00"));
    ASSERT_TRUE(PumpUntil([&] { return Idle() && m_loads.load() == loads + 2; }));
    EXPECT_FALSE(m_views.ReloadTrendForNewSession("600000", "21000101 10:15:20"));
}

// A night session asked for in the minute before its opening starts empty; its minutes then
// come from the refresh, from the opening on (no tick may come: the machine may sleep over it).
TEST_F(ChartViewsTest, ANightSessionAboutToOpenIsRefreshedFromItsOpening)
{
    SetMarketClock([] { return s_caseNow; });
    s_caseNow = QuoteTimeValue("20260106 19:59:30");
    SectorRow silver = markettest::MakeRow("XAGUSD", 0, "30.00");
    silver.strName = silver.quote.strName = "伦敦银";
    silver.quote.strStartTime = "20:00:00";
    silver.quote.strStopTime = "02:00:00";
    GetQuoteStore().AddSector(markettest::MakeSector("夜盘", "FEC_P", {silver}));
    m_views.SetHistoryLoader(LoadHistoryFromServices);
    Select("XAGUSD", VIEW_TREND, 0);
    ASSERT_TRUE(PumpUntil([this] { return Idle(); }));
    EXPECT_EQ(CString("20260106"), m_views.Shown().trendDate);
    EXPECT_EQ(CString(), m_views.GetStatusText());
    const auto requested = m_views.Shown().requestedCodes.find("XAGUSD");
    ASSERT_NE(m_views.Shown().requestedCodes.end(), requested) << "the refresh would never ask";
    EXPECT_EQ(1, requested->second);
    const std::map<CString, int> last = GetBarDataStore().GetLastLoad("XAGUSD", 1);
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(QuoteTimeValue("20260106 20:00:00"), last.begin()->second);
}

// Services of a market closed today, with a calendar and a K-line service that has no bar.
class ClosedDayServices : public IBarServices
{
public:
    MarketDayAnswer MarketDay(const CString&, const CString&) override { return MARKET_DAY_CLOSED; }
    CString TradingDayBack(const CString&, int, const CString&) override { return "20260102"; }
    bool FetchKLine(KLineRequest&, std::vector<KLineBar>&, const std::function<bool()>*) override { return true; }
    HistoryPacket* QueryHistory(const ServerRecord&, const HistoryRequest&, int&) override { return nullptr; }
    HistoryPacket* QueryDayHistory(const ServerRecord&, const CString&, const CString&, int& status) override
    {
        status = 2;
        return new HistoryPacket;
    }
};

// In the minute before the opening time of a day without trading no session opens: the trend
// of the last one that loads without a bar is told, not left empty in silence.
TEST_F(ChartViewsTest, AnEmptyTrendBeforeTheOpeningOfADayWithoutTradingIsTold)
{
    ClosedDayServices services;
    SetBarServices(&services);
    SetMarketClock([] { return s_caseNow; });
    s_caseNow = QuoteTimeValue("20260103 09:29:30");  // a Saturday
    m_views.SetHistoryLoader(LoadHistoryFromServices);
    Select("600000", VIEW_TREND, 0);
    ASSERT_TRUE(PumpUntil([this] { return Idle(); }));
    SetBarServices(nullptr);
    EXPECT_EQ(CString("20260102"), m_views.Shown().trendDate);
    EXPECT_EQ("未获取到数据！", m_views.GetStatusText());
}

TEST_F(ChartViewsTest, TheEndLeavesAStuckDownloadToItselfAndStartsNoOtherOne)
{
    m_gate = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    Select("600000", VIEW_CANDLES, 0);
    ASSERT_TRUE(PumpUntil([this] { return m_loads.load() == 1; }));
    // Held in its loader, not in a transfer the stop could end: reported and left running.
    EXPECT_FALSE(m_views.StopHistoryDownload(100));
    ::SetEvent(m_gate);
    ASSERT_TRUE(PumpUntil([this] { return Idle(); }));
    // From the stop on, a request starts no download and leaves nothing busy.
    Select("600000", VIEW_TREND, 0);
    tolvan::test::PumpPending();
    EXPECT_EQ(1, m_loads.load());
    EXPECT_EQ(0, m_views.GetBusy());
    EXPECT_TRUE(m_views.StopHistoryDownload(100));
}

// A finished download belongs to whoever takes its message; when nobody does it is freed all
// the same: queued still when the views stop, or posted to a window that is gone.
TEST_F(ChartViewsTest, AFinishedDownloadNobodyTakesIsFreed)
{
    m_views.SetHistoryLoader([](HistoryJob& job) {
        g_watchedBlockFreed = false;
        g_watchedBlock = &job;
        job.nStatus = 3;
        return FixturePacket(false);
    });
    Select("600000", VIEW_CANDLES, 0);
    // Nothing pumped: the stop waits for the download, whose job is then left in the queue.
    EXPECT_TRUE(m_views.StopHosts());
    EXPECT_TRUE(g_watchedBlock.load() != nullptr && g_watchedBlockFreed.load())
        << "the job queued at the end was not freed";
    MSG left;
    EXPECT_FALSE(::PeekMessage(&left, m_main.GetSafeHwnd(), HistoryDoneMessage::kId, HistoryDoneMessage::kId,
                               PM_NOREMOVE));

    CWnd gone;
    ASSERT_TRUE(gone.CreateEx(0, AfxRegisterWndClass(0), "Gone", WS_POPUP, CRect(0, 0, 10, 10), NULL, 0));
    const HWND goneHandle = gone.GetSafeHwnd();
    gone.DestroyWindow();
    for (const HWND target : {goneHandle, HWND(NULL)})
    {
        HistoryDoneMessage::Owned job(new HistoryJob);
        job->hTarget = target;
        g_watchedBlockFreed = false;
        g_watchedBlock = job.get();
        RunHistoryJob(std::move(job), [](HistoryJob&) { return FixturePacket(false); });
        EXPECT_TRUE(g_watchedBlockFreed.load()) << "the job posted to " << target << " was not freed";
    }
    g_watchedBlock = nullptr;
}

// A download that outlives its stop finishes after the queue was discarded: its job is freed
// where it ends, never posted to a queue nobody empties any more.
TEST_F(ChartViewsTest, ADownloadEndingAfterTheStopFreesItsJobInsteadOfPostingIt)
{
    m_gate = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    const HANDLE gate = m_gate;
    m_views.SetHistoryLoader([gate](HistoryJob& job) {
        g_watchedBlockFreed = false;
        g_watchedBlock = &job;
        ::WaitForSingleObject(gate, 30000);
        job.nStatus = 3;
        return FixturePacket(false);
    });
    Select("600000", VIEW_CANDLES, 0);
    ASSERT_TRUE(PumpUntil([] { return g_watchedBlock.load() != nullptr; }));
    // Held in its loader past the stop's wait: reported and left running.
    EXPECT_FALSE(m_views.StopHistoryDownload(100));
    m_views.StopHosts();
    ::SetEvent(gate);
    // Not pumping: a posted job would only be freed by a handler taking it.
    const DWORD deadline = ::GetTickCount() + 20000;
    while (!g_watchedBlockFreed.load() && static_cast<LONG>(::GetTickCount() - deadline) < 0)
        ::Sleep(5);
    EXPECT_TRUE(g_watchedBlockFreed.load()) << "the job finished after the stop was not freed";
    MSG left;
    EXPECT_FALSE(::PeekMessage(&left, m_main.GetSafeHwnd(), HistoryDoneMessage::kId, HistoryDoneMessage::kId,
                               PM_NOREMOVE));
    g_watchedBlock = nullptr;
}

TEST_F(ChartViewsTest, SwitchThreadResetsDepthOnTheInterfaceThreadAndStops)
{
    m_views.RequestMarketData(VIEW_QUOTE_LIST, 0, CString(), CString(), 1);
    Select("600000", VIEW_CANDLES, 0);
    ASSERT_TRUE(PumpUntil([this] { return Idle(); }));
    m_main.resetThread = 0;
    m_main.selects = 0;
    m_views.RequestSwitch("600000");
    ASSERT_TRUE(PumpUntil([this] { return m_main.selects >= 1 && Idle(); }));
    EXPECT_EQ(::GetCurrentThreadId(), m_main.resetThread.load());
    EXPECT_TRUE(m_views.IsSwitchThreadRunning());
    const DWORD before = ::GetTickCount();
    m_views.StopHosts();
    EXPECT_FALSE(m_views.IsSwitchThreadRunning());
    EXPECT_LT(::GetTickCount() - before, 1000u);
}

// Starts the switch thread held at a gate, so that it misses its bound at the end.
struct HeldSwitchStart
{
    HANDLE gate = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    unsigned(__stdcall* body)(void*) = nullptr;
    void* argument = nullptr;

    ~HeldSwitchStart() { ::CloseHandle(gate); }
    static unsigned __stdcall Entry(void* self)
    {
        HeldSwitchStart& start = *static_cast<HeldSwitchStart*>(self);
        ::WaitForSingleObject(start.gate, 30000);
        return start.body(start.argument);
    }
};

// The owner frees the views only when the switch thread has ended: one that missed its bound
// is reported, and what it works on (its stop event among them) stays for it to end on.
TEST_F(ChartViewsTest, TheEndReportsASwitchThreadPastItsBoundAndKeepsWhatItUses)
{
    HeldSwitchStart start;
    m_views.SetThreadStarter([&start](unsigned(__stdcall* body)(void*), void* argument) {
        start.body = body;
        start.argument = argument;
        return reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, &HeldSwitchStart::Entry, &start, 0, nullptr));
    });
    m_views.RequestSwitch("600000");
    ASSERT_TRUE(m_views.IsSwitchThreadRunning());
    EXPECT_FALSE(m_views.StopHosts());
    ASSERT_FALSE(ThreadsLeftRunning().empty());
    EXPECT_EQ("instrument switch", ThreadsLeftRunning().back());
    // Let go, it runs its loop on the kept event, sees the stop and ends by itself.
    ::SetEvent(start.gate);
    EXPECT_TRUE(PumpUntil([this] { return !m_views.IsSwitchThreadRunning(); })) << "the switch thread did not end";
    EXPECT_TRUE(m_views.StopHosts());
}

TEST_F(ChartViewsTest, PagingLeftExtendsTheHistoryEachTime)
{
    Select("600000", VIEW_CANDLES, 0);
    ASSERT_TRUE(PumpUntil([this] { return Idle() && m_views.GetKLineHost()->IsLive(); }));
    for (int page = 1; page <= 3; ++page)
    {
        m_views.OnOlderBarsWanted();
        ASSERT_TRUE(PumpUntil([&] { return Idle() && m_loads.load() == page + 1; })) << page;
    }
    ASSERT_EQ(4u, m_starts.size());
    for (size_t load = 1; load < m_starts.size(); ++load)
        EXPECT_LT(atoi(m_starts[load]), atoi(m_starts[load - 1])) << "page " << load;
    EXPECT_EQ(GetServerDateText(), m_views.GetHistoryRequest().strEndDate);
}

// The trend's price line is drawn in 0xFCFCFC.
TEST_F(ChartViewsTest, ATrendSwitchWhoseLoadFailsShowsAnEmptyChart)
{
    Select("600000", VIEW_TREND, 0);
    ASSERT_TRUE(PumpUntil([this] { return Idle() && m_views.GetTrendHost()->GetPacketTime("600000") != 0; }));
    HWND host = m_views.GetTrendHost()->GetSafeHwnd();
    const COLORREF line = RGB(0xFC, 0xFC, 0xFC);
    const RECT plot = {82, 42, 690, 380};  // inside the price panel's frame
    ASSERT_TRUE(PumpUntil([&] { return tolvan::test::Screenshot::CaptureClient(host).CountColor(line, &plot) > 50; }))
        << "the loaded line is drawn";

    m_fail = true;
    Select("600036", VIEW_TREND, 0);
    ASSERT_TRUE(PumpUntil([this] { return Idle() && m_loads.load() == 2; }));
    EXPECT_EQ("未获取到数据！", m_views.GetStatusText());
    tolvan::test::PumpPending();
    const tolvan::test::Screenshot shot = tolvan::test::Screenshot::CaptureClient(host);
    shot.SavePng("trend_failed_switch.png");
    EXPECT_EQ(0u, shot.CountColor(line, &plot)) << "the old instrument's line stays";
}

TEST_F(ChartViewsTest, TheTrendIsAskedAgainOnceAfterTheSessionCloses)
{
    Select("600000", VIEW_TREND, 0);
    ASSERT_TRUE(PumpUntil([this] { return Idle() && m_views.GetTrendHost()->GetPacketTime("600000") != 0; }));
    SectorRow row;
    ASSERT_TRUE(GetQuoteStore().GetQuoteRow("600000", row));
    QuoteRow quote = row.quote;
    quote.strLastPrice = "10.60";
    quote.strVolumeSinceLast = "5";
    // Quotes after the close, as a server whose bars end before its time sends them.
    for (int tick = 0; tick < 5; ++tick)
    {
        quote.strQuoteTime.Format("%s 15:%02d:00", (LPCTSTR)GetServerDateText(), 30 + tick);
        m_views.OnQuoteRefresh(&quote);
        ASSERT_TRUE(PumpUntil([this] { return Idle(); }));
    }
    EXPECT_EQ(2, m_loads.load()) << "one load after the close, not one per quote";
}

TEST_F(ChartViewsTest, TheCandlesGoLiveOnlyWhenTakenInTheirView)
{
    m_gate = ::CreateEvent(nullptr, TRUE, FALSE, nullptr);
    Select("600000", VIEW_CANDLES, 5);
    ASSERT_TRUE(PumpUntil([this] { return m_loads == 1; }));
    // Back to the list while the bars load: the chart takes them unseen (after the empty
    // series that the new request started with).
    m_views.RequestMarketData(VIEW_QUOTE_LIST, 0, CString(), CString(), 1);
    ::SetEvent(m_gate);
    ASSERT_TRUE(PumpUntil([this] { return Idle() && m_main.chartLoads.load() == 2; }));
    EXPECT_FALSE(m_views.GetKLineHost()->IsLive()) << "no live bars for a chart that is not shown";
}

// Live bars at chosen market times. Ticks of the shown instrument form the bar that the
// services will name for their time (the end of the tick's bucket) and the services' bar
// of that time replaces it; no tick changes a bar the services gave, nor opens one outside
// the session or on a day whose bars the series does not hold. Each case ends with the
// services' correction of the last loaded bar, so that the chart, once it shows what the
// case expects, has taken every record before it. The picture must then be the one of the
// expected bars loaded as a history (the title, which follows the quotes, aside).
TEST_F(ChartViewsTest, TicksFormTheBarTheServicesNameAndTheirBarReplacesIt)
{
    struct Tick { const char* time; const char* price; const char* volume; };
    struct Case
    {
        const char* name;
        const char* code;
        int period;
        const char* lastTime;              // the last bar of the loaded history
        std::vector<Tick> ticks;
        std::vector<SeriesBar> delivered;  // the K-line worker's bars after the ticks
        std::vector<SeriesBar> expected;   // the bars after the loaded ones
    };
    const Case cases[] = {
        {"A-share minute: the next minute forms", "600000", 1, "20261210 10:10:00",
         {{"20261210 10:10:10", "10.80", "5"}, {"20261210 10:10:40", "10.90", "7"}},
         {},
         {{"20261210 10:11:00", "10.80 10.90 10.80 10.90 12"}}},
        {"A-share minute: the services' bar replaces it", "600000", 1, "20261210 10:10:00",
         {{"20261210 10:10:10", "10.80", "5"}, {"20261210 10:10:40", "10.90", "7"}},
         {{"20261210 10:11:00", "10.70 10.95 10.60 10.85 900"}},
         {{"20261210 10:11:00", "10.70 10.95 10.60 10.85 900"}}},
        {"A-share hourly loaded at lunch: the afternoon forms 14:00", "600000", 60, "20261210 11:30:00",
         {{"20261210 13:00:05", "11.00", "50"}},
         {},
         {{"20261210 14:00:00", "11.00 11.00 11.00 11.00 50"}}},
        {"A-share minute at lunch: nothing", "600000", 1, "20261210 11:30:00",
         {{"20261210 12:10:00", "11.00", "50"}}, {}, {}},
        {"A-share five minutes: today's ticks before today's first bar", "600000", 5, "20261209 15:00:00",
         {{"20261210 09:31:00", "11.00", "50"}}, {}, {}},
        {"A-share minute at the weekend: nothing", "600000", 1, "20261211 15:00:00",
         {{"20261212 10:30:05", "11.00", "50"}}, {}, {}},
        {"Forex minute: the next minute forms", "XAUUSD", 1, "20261210 10:10:00",
         {{"20261210 10:10:20", "2400.50", "3"}},
         {},
         {{"20261210 10:11:00", "2400.50 2400.50 2400.50 2400.50 3"}}},
    };
    HistoryPacket* next = nullptr;
    m_views.SetHistoryLoader([&next](HistoryJob& job) {
        job.nStatus = 3;
        HistoryPacket* packet = next;
        next = nullptr;
        return packet;
    });
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // The clocks stand at the case's first tick: its world is the one that tick comes in.
        s_caseNow = QuoteTimeValue(test.ticks.front().time);
        SetMarketClock([] { return s_caseNow; });
        // The services' correction of the last loaded bar ends every case.
        const SeriesBar correction = {test.lastTime, "10.05 10.65 9.95 10.55 4321"};
        std::vector<SeriesBar> expected = {correction};
        expected.insert(expected.end(), test.expected.begin(), test.expected.end());
        const int loaded = 40;

        // The expected bars first, as a history.
        // Each selection waits for the chart to report its packet taken: re-selecting the
        // series shown leaves the host live, and records sent before the chart takes the
        // packet are dropped with the series they were meant for.
        const auto selectAndAwaitChart = [&] {
            const int taken = m_main.chartLoads.load();
            Select(test.code, VIEW_CANDLES, test.period);
            return PumpUntil([&] {
                return Idle() && m_views.GetKLineHost()->IsLive() && m_main.chartLoads.load() > taken;
            });
        };
        next = SeriesPacket(test.lastTime, test.period, loaded, expected);
        ASSERT_TRUE(selectAndAwaitChart());
        HWND chart = m_views.GetKLineHost()->GetChartWindow()->GetSafeHwnd();
        const std::vector<uint32_t> want = SettledPanels(chart);
        ASSERT_FALSE(want.empty());

        // Then the history, the ticks and the K-line worker's bars.
        next = SeriesPacket(test.lastTime, test.period, loaded);
        ASSERT_TRUE(selectAndAwaitChart());
        SectorRow row;
        ASSERT_TRUE(GetQuoteStore().GetQuoteRow(test.code, row));
        for (const Tick& tick : test.ticks)
        {
            QuoteRow quote = row.quote;
            quote.strQuoteTime = tick.time;
            quote.strLastPrice = tick.price;
            quote.strVolume = "100000";
            quote.strVolumeSinceLast = tick.volume;
            m_views.OnQuoteRefresh(&quote);
        }
        std::vector<SeriesBar> delivered = test.delivered;
        delivered.push_back(correction);
        for (const SeriesBar& bar : delivered)
        {
            KLineDelivery delivery;
            delivery.strCode = test.code;
            delivery.nPeriod = test.period;
            const CString time = bar.time;
            delivery.bar.strDate = time.Left(4) + "-" + time.Mid(4, 2) + "-" + time.Mid(6, 2);
            delivery.bar.strTime = time.Mid(9, 5);
            CStringArray values;
            SplitString(values, bar.ohlcv, " ", true, true);
            delivery.bar.strOpenPrice = values[0];
            delivery.bar.strHigh = values[1];
            delivery.bar.strLow = values[2];
            delivery.bar.strClosePrice = values[3];
            delivery.bar.strVolume = values[4];
            ASSERT_EQ(0, KLineLoadedMessage::Send(m_main.GetSafeHwnd(), delivery)) << bar.time;
        }
        tolvan::test::Screenshot seen;
        const bool same = PumpUntil([&] {
            seen = tolvan::test::Screenshot::CaptureClient(chart);
            return PanelPixels(seen) == want;
        }, 10000);
        if (!same)
            seen.SavePng("live_bars_seen.png");
        EXPECT_TRUE(same) << "the chart does not show the expected bars (live_bars_seen.png)";
        m_views.RequestMarketData(VIEW_QUOTE_LIST, 0, CString(), CString(), 1);
    }
}

// The trend chart copies the ticks it is given: they stay the caller's, also when the host
// has no chart window to give them to.
TEST(TrendHostTest, ATickStaysTheCallersWithoutAChartWindow)
{
    DriftlineChartDlg host(nullptr);  // its window never made
    TrendTickNode* tick = new TrendTickNode;
    tick->strCode = "600000";
    g_watchedBlockFreed = false;
    g_watchedBlock = tick;
    host.AddTradeRealData(tick);
    g_watchedBlock = nullptr;
    ASSERT_FALSE(g_watchedBlockFreed.load()) << "the host freed the caller's tick";
    delete tick;
}

}  // namespace
