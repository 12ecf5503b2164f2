// One trading day of the chart side drawn from a seed: the real chart views (their loads, live
// bars, depth feed and switch rules) over models of the hosts and workers, a model market with
// its services, and a user who searches, clicks positions, rows and the toolbar's views and
// periods, pages back and switches the depth ladder, while the services fail, bring nothing or
// come late, the ticks stall and resume, and the clock crosses the open, lunch, the close, the
// night session, midnight, a weekend, a holiday and a machine's sleep. Now and then everything
// is let settle; the invariants are then checked against the model market.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "ChartSimHosts.h"
#include "ChartSimMarket.h"
#include "ChartSimServices.h"
#include "ChartSimWorkers.h"
#include "ChartViews.h"
#include "simulation/SimClock.h"
#include "simulation/SimRun.h"

namespace chartsim {

// What the user asked the charts for last.
struct SimAsk
{
    CString code;
    int view = 0;
    int period = 0;
    bool bySwitch = false;  // asked by a quick search or a position click
};

class ChartSimWorld : public tolvan::sim::ISimWorld, private SimEvents, private IChartViewsOwner
{
public:
    // The seed also chooses the day's first moment.
    explicit ChartSimWorld(uint64_t seed);
    ~ChartSimWorld() override;

    std::string Step(tolvan::sim::SimRandom& random) override;
    std::vector<tolvan::sim::Invariant> Invariants() override;
    std::string Describe() override;

    // The figures of a run, for its closing line.
    static uint64_t QuietChecks();

private:
    // SimEvents
    void After(int64_t delayMs, std::function<void()> event) override;
    int64_t Pause(int64_t lowestMs, int64_t highestMs) override;
    int64_t NowLocal() const override;
    // IChartViewsOwner
    void OnChartViewShown(int view, int checkedButton) override;
    void ShowChartStatus(const CString& text) override;

    static __time64_t MarketClock();
    void SetUpMarket();
    void StartTimers();

    std::string UserAction();
    std::string AskView(int view, int period, const char* what);
    std::string ChangeServices();
    std::string MoveClock(int64_t ms, const char* what);
    std::string Sleep();
    std::string ToggleTicks();
    std::string Settle();
    bool IsQuiet();

    void Tick();
    void DeliverTicks(std::vector<QuoteRow> batch);
    QuoteRow QuoteOf(const SimInstrument& instrument, int64_t localSeconds);
    void SelectOnBoard(const CString& code);
    void PumpSwitch();
    void CarryOutSwitch(const SwitchActions& actions);
    void RetryRefusedAsk();

    // The invariants.
    std::string ChartShowsLastAsked();
    std::string NoChartFrozenOnOldDay();
    std::string TrendShowsCurrentSession();
    std::string ChartHoldsTheModelsBars();
    std::string FailedLoadRetriedOrTold();
    std::string SwitchEndedOnLastRequest();
    std::string LoadsEndOnceQuiet();
    std::string PostedRecordsFreedOnce();

    int ExpectedPeriod() const;
    // The instrument of the chart on show once the day is quiet; null on the quote list.
    const SimInstrument* QuietChartInstrument() const;
    int64_t ExpectedTrendDay(bool& eitherDay) const;
    std::string CompareCandles(const SimInstrument& instrument, int period);
    std::string CompareTrend(const SimInstrument& instrument);
    CString NowText() const;

    tolvan::sim::SimClock m_clock;
    tolvan::sim::SimRandom* m_random = nullptr;
    SimServiceFaults m_faults;
    SimLatency m_latency = kQuick;
    ChartSimServices m_services;
    SimCandleHost m_candles;
    SimTrendHost m_trend;
    SimDownloads m_downloads;
    SimRefreshWorker m_refresh;
    std::unique_ptr<CChartViews> m_views;

    CString m_boardSelection;
    SimAsk m_ask;
    // A refused request ("正在请求数据，请稍后再试！") is asked again a moment later.
    std::function<void()> m_refusedAsk;
    bool m_retrySet = false;
    CString m_status;
    int m_statusShown = 0;
    int m_shownView = 0;

    bool m_ticksStalled = false;
    std::vector<QuoteRow> m_tickBacklog;
    long long m_volume = 0;
    uint64_t m_barsTimer = 0;
    uint64_t m_tickEvent = 0;
    bool m_switchTickSet = false;
    uint64_t m_switchTick = 0;
    bool m_quiet = false;
    bool m_settledIdle = false;
    std::vector<std::string> m_trail;
};

}  // namespace chartsim
