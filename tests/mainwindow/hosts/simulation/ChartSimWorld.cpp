#include "ChartSimWorld.h"
#include <algorithm>
#include <sstream>
#include "BarDataStore.h"
#include "ChartRecords.h"
#include "MarketTime.h"
#include "QuoteStore.h"
#include "SessionData.h"
#include "SimRecordLedger.h"
#include "SymbolRules.h"

namespace chartsim {

using tolvan::sim::Invariant;
using tolvan::sim::SimRandom;

namespace {

const char kBusyText[] = "正在请求数据，请稍后再试！";
const char kNoDataText[] = "未获取到数据！";
const int64_t kBarsTimerMs = 5000;
const int64_t kSwitchTickMs = 250;
// Bars that ended this long before a quiet moment must be on the chart; newer ones may still
// be on their way (the refresh runs every 5 s).
const int64_t kSettledSeconds = 12;
const int64_t kSettleMs = 20000;
const int64_t kSettleLimitMs = 120000;

// The moments a day starts at, local time: the open, lunch, the closes, a holiday's eve, the
// gold night session's open, its midnight and its close, and a Friday's close.
const char* const kStartMoments[] = {
    "20251229 09:25:00", "20251230 11:27:00", "20251231 12:57:00", "20251231 14:56:00",
    "20260105 15:57:00", "20260106 23:57:00", "20260102 01:55:00", "20260109 14:58:00",
    "20260106 14:55:00", "20260105 09:28:30", "20260108 19:58:00", "20260104 22:00:00",
};

int64_t LocalOfText(const CString& text)
{
    const int64_t day = DayOfText(text);
    return day * kDaySeconds + atoi(text.Mid(9, 2)) * 3600 + atoi(text.Mid(12, 2)) * 60 + atoi(text.Mid(15, 2));
}

ChartSimWorld* g_world = nullptr;
uint64_t g_quietChecks = 0;

CString PriceText(int hundredths)
{
    CString text;
    text.Format("%d.%02d", hundredths / 100, hundredths % 100);
    return text;
}

std::string Text(const CString& text)
{
    return std::string(static_cast<LPCTSTR>(text));
}

// The session of a trend as its host is told it (the instrument's open and close).
void FillSessionTexts(const SimInstrument& instrument, QuoteRow& row)
{
    if (instrument.market == kGold)
    {
        row.strStartTime = "20:00:00";
        row.strStopTime = "02:00:00";
    }
}

}  // namespace

ChartSimWorld::ChartSimWorld(uint64_t seed)
    : m_clock(0),
      m_services(m_faults, [this] { return NowLocal(); }),
      m_candles(*this, [this](int period) { m_views->OnChartLoaded(period); }),
      m_trend(*this),
      m_downloads(*this, m_latency, [this](HistoryDoneMessage::Owned job) { m_views->OnHistoryDone(std::move(job)); }),
      m_refresh(*this, m_latency, [this](const KLineDelivery& delivery) { return m_views->OnKLineData(&delivery); })
{
    SimRandom start(seed ^ 0x5eed5eedull);
    const CString moment = kStartMoments[start.Below(sizeof kStartMoments / sizeof kStartMoments[0])];
    const int64_t startLocal = LocalOfText(moment) + start.Between(0, 240);
    m_clock = tolvan::sim::SimClock((startLocal - kChinaOffsetSeconds) * 1000);
    g_world = this;
    SetMarketClock(&ChartSimWorld::MarketClock);
    SetBarServices(&m_services);
    SimRecordLedger::Reset();
    GetBarDataStore().Clear();
    SetUpMarket();

    ChartViewsPorts ports;
    ports.candles = &m_candles;
    ports.trend = &m_trend;
    ports.downloads = &m_downloads;
    ports.refresh = &m_refresh;
    m_views.reset(new CChartViews(*this, ports));

    const std::vector<SimInstrument>& instruments = ChartSimMarket::Instruments();
    SelectOnBoard(instruments[start.Below(instruments.size())].code);
    m_ask.code = m_boardSelection;
    StartTimers();
}

ChartSimWorld::~ChartSimWorld()
{
    m_views.reset();
    SetBarServices(nullptr);
    SetMarketClock(nullptr);
    g_world = nullptr;
}

uint64_t ChartSimWorld::QuietChecks()
{
    return g_quietChecks;
}

__time64_t ChartSimWorld::MarketClock()
{
    return g_world != nullptr ? static_cast<__time64_t>(g_world->m_clock.NowMs() / 1000) : 0;
}

int64_t ChartSimWorld::NowLocal() const
{
    return LocalSeconds(m_clock.NowMs() / 1000);
}

CString ChartSimWorld::NowText() const
{
    return TimeText(NowLocal());
}

void ChartSimWorld::After(int64_t delayMs, std::function<void()> event)
{
    m_clock.After(delayMs, [this, event] {
        event();
        PumpSwitch();
    });
}

int64_t ChartSimWorld::Pause(int64_t lowestMs, int64_t highestMs)
{
    return m_random != nullptr ? m_random->Between(static_cast<int>(lowestMs), static_cast<int>(highestMs)) : lowestMs;
}

void ChartSimWorld::OnChartViewShown(int view, int)
{
    m_shownView = view;
}

void ChartSimWorld::ShowChartStatus(const CString& text)
{
    m_status = text;
    ++m_statusShown;
}

// The quote store holds the instruments with the previous day's figures, the login the
// history server of the markets the K-line service does not serve.
void ChartSimWorld::SetUpMarket()
{
    static bool sessionReady = false;
    if (!sessionReady)
    {
        CString error;
        GetSessionData().ParseLoginResult(
            "loginresult@status:1#name:80001#mark:m1#loginrange:LR#markserver:"
            "FEC|title|FEC|127.0.0.1|5174|1|1|SIM|0|FEC|06:00|24:00&#@",
            error);
        sessionReady = true;
    }
    std::vector<SectorRecord> sectors;
    for (const SimInstrument& instrument : ChartSimMarket::Instruments())
    {
        auto sector = std::find_if(sectors.begin(), sectors.end(),
                                   [&](const SectorRecord& s) { return s.strName == instrument.sector; });
        if (sector == sectors.end())
        {
            sectors.emplace_back();
            sector = sectors.end() - 1;
            sector->strName = instrument.sector;
        }
        SectorRow row;
        row.strCode = instrument.code;
        row.strName = instrument.name;
        row.nListIndex = static_cast<int>(sector->vecRows.size());
        row.quote.strCode = instrument.code;
        row.quote.strName = instrument.name;
        row.quote.strPrevClose = PriceText(instrument.basePrice);
        row.quote.strLastPrice = row.quote.strPrevClose;
        FillSessionTexts(instrument, row.quote);
        sector->vecRows.push_back(row);
        InstrumentRef ref;
        ref.strMarketKey = instrument.marketKey;
        ref.strSectorName = instrument.sector;
        sector->mapInstruments[instrument.code] = ref;
    }
    QuoteStore& store = GetQuoteStore();
    std::vector<QuoteRow> quotes;
    for (SectorRecord& sector : sectors)
    {
        for (const SectorRow& row : sector.vecRows)
            quotes.push_back(row.quote);
        store.AddSector(sector);
    }
    store.UpdateQuotes(quotes);
}

void ChartSimWorld::StartTimers()
{
    m_barsTimer = m_clock.Every(kBarsTimerMs, [this] {
        if (!m_boardSelection.IsEmpty())
            m_views->OnBarsTimer(m_boardSelection, NowText());
        PumpSwitch();
    });
    m_tickEvent = m_clock.After(1000, [this] { Tick(); });
}

// ---- the board and the ticks ----

void ChartSimWorld::SelectOnBoard(const CString& code)
{
    // The page selects the row; its notice names the instrument to the views and the hosts.
    m_boardSelection = code;
    m_views->SetSelectedCode(code);
    m_candles.SetSymbol(code);
    m_trend.SetSymbolText(code);
}

QuoteRow ChartSimWorld::QuoteOf(const SimInstrument& instrument, int64_t localSeconds)
{
    QuoteRow row;
    row.strCode = instrument.code;
    row.strName = instrument.name;
    row.strQuoteTime = TimeText(localSeconds);
    const int spread = std::max(instrument.basePrice / 40, 20);
    const int last = instrument.basePrice + static_cast<int>(m_random->Below(spread)) - spread / 2;
    row.strLastPrice = PriceText(last);
    const int traded = m_random->Between(1, 500);
    m_volume += traded;
    row.strVolume.Format("%lld", m_volume);
    row.strVolumeSinceLast.Format("%d", traded);
    row.strOpen = PriceText(instrument.basePrice);
    row.strHigh = PriceText(instrument.basePrice + spread);
    row.strLow = PriceText(instrument.basePrice - spread);
    row.strPrevClose = PriceText(instrument.basePrice);
    row.strChange.Format("%f", (last - instrument.basePrice) / 100.0);
    row.strChangePercent.Format("%f", (last - instrument.basePrice) * 100.0 / instrument.basePrice);
    row.strBid1Price = row.strAsk1Price = row.strLastPrice;
    FillSessionTexts(instrument, row);
    row.nChangeFlags = QUOTE_VOLUME_MOVED | QUOTE_PRICE_MOVED;
    return row;
}

// A quote of the selected instrument while it trades (now and then one a moment after its
// close), held back while the feed stalls.
void ChartSimWorld::Tick()
{
    m_tickEvent = m_clock.After(Pause(1500, 6000), [this] {
        Tick();
        PumpSwitch();
    });
    const SimInstrument* instrument = ChartSimMarket::Find(m_boardSelection);
    if (instrument == nullptr)
        return;
    const int64_t now = NowLocal();
    const bool trading = ChartSimMarket::IsTrading(instrument->market, now);
    if (!trading && !(ChartSimMarket::IsTrading(instrument->market, now - 60) && m_random->Chance(300)))
        return;
    QuoteRow row = QuoteOf(*instrument, now);
    if (m_ticksStalled)
        m_tickBacklog.push_back(row);
    else
        DeliverTicks({row});
}

// The quote board's batch: the store takes it, the shown instrument's ladder and the
// selected row's notice follow, and every tick reaches the chart on show, oldest first.
void ChartSimWorld::DeliverTicks(std::vector<QuoteRow> batch)
{
    if (batch.empty())
        return;
    GetQuoteStore().UpdateQuotes(batch);
    const QuoteRow latest = batch.back();
    if (!m_views->ShowsCode(latest.strCode))
        return;
    m_views->TakeQuoteDepth(latest);
    if (m_boardSelection.IsEmpty())
        return;
    SelectOnBoard(m_boardSelection);
    if (m_views->GetView() == VIEW_QUOTE_LIST)
        return;
    for (const QuoteRow& tick : batch)
        m_views->OnQuoteRefresh(&tick);
}

// ---- the switch ----

void ChartSimWorld::PumpSwitch()
{
    if (!m_views)
        return;
    CChartSwitch& rules = m_views->SwitchRules();
    for (int step = 0; step < 8; ++step)
    {
        SwitchSight sight;
        const ChartShown& shown = m_views->Shown();
        sight.busy = shown.busy.load();
        sight.view = shown.view.load();
        sight.period = shown.period.load();
        sight.depthMode = shown.depthMode.load();
        sight.loadOutcome = shown.loadOutcome.load();
        sight.selections = shown.selections.load();
        sight.chartLive = m_candles.IsLive();
        sight.chartSymbol = m_candles.GetSymbol();
        const SwitchActions actions = rules.Step(static_cast<DWORD>(m_clock.NowMs()), sight);
        if (!actions.Any())
            break;
        CarryOutSwitch(actions);
    }
    // The thread steps every 5 ms; a coarser step is enough for its pauses.
    if (!rules.IsIdle() && !m_switchTickSet)
    {
        m_switchTickSet = true;
        m_switchTick = m_clock.After(kSwitchTickMs, [this] {
            m_switchTickSet = false;
            PumpSwitch();
        });
    }
}

// What the main window does with the switch's messages.
void ChartSimWorld::CarryOutSwitch(const SwitchActions& actions)
{
    if (actions.resetDepth)
        m_views->ResetDepthWindows(actions.selection.strCode);
    if (actions.depthOff)
        m_views->OnDepthOff(1);
    if (actions.select)
    {
        SelectOnBoard(actions.selection.strCode);
        m_views->SelectInstrument(actions.selection);
    }
    if (actions.depthOn)
        m_views->OnDepthOn();
}

// ---- the user ----

void ChartSimWorld::RetryRefusedAsk()
{
    m_retrySet = false;
    if (m_refusedAsk)
    {
        std::function<void()> ask = m_refusedAsk;
        ask();
    }
}

std::string ChartSimWorld::AskView(int view, int period, const char* what)
{
    m_refusedAsk = nullptr;
    m_ask.view = view;
    if (view == VIEW_CANDLES)
        m_ask.period = period;
    std::function<void()> ask = [this, view, period] {
        const int shownBefore = m_statusShown;
        m_refusedAsk = nullptr;
        m_views->RequestMarketData(view, period, CString(), CString(), 1);
        if (m_statusShown != shownBefore && m_status == kBusyText)
        {
            // The user reads "try again later" and does.
            m_refusedAsk = [this, view, period] { AskView(view, period, "again"); };
            if (!m_retrySet)
            {
                m_retrySet = true;
                After(Pause(800, 5000), [this] { RetryRefusedAsk(); });
            }
        }
    };
    ask();
    std::ostringstream did;
    did << what << " view " << view << " period " << period << (m_refusedAsk ? " (refused: busy)" : "");
    return did.str();
}

std::string ChartSimWorld::UserAction()
{
    SimRandom& random = *m_random;
    const std::vector<SimInstrument>& instruments = ChartSimMarket::Instruments();
    const SimInstrument& instrument = instruments[random.Below(instruments.size())];
    const int view = m_views->GetView();
    static const int kStockPeriods[] = {0, 5040, 43200, 1, 5, 15, 30, 60};
    static const int kOtherPeriods[] = {0, 1, 5, 15, 30, 60};
    switch (random.Weighted({14, 6, 8, 4, 22, 8, 4, 6, 3, 6, 6}))
    {
    case 0:
    case 1:
    {
        // The quick search and a position row both switch the charts through the switch.
        m_refusedAsk = nullptr;
        m_ask.code = instrument.code;
        m_ask.view = view;
        m_ask.period = m_views->GetPeriod();
        m_ask.bySwitch = true;
        m_views->RequestSwitch(instrument.code);
        return std::string(random.Below(2) ? "quick search " : "position click ") + instrument.code;
    }
    case 2:
        // A click on the row already selected changes nothing.
        if (view == VIEW_QUOTE_LIST && m_boardSelection != instrument.code)
        {
            // A new choice: what was refused before is no longer wanted.
            m_refusedAsk = nullptr;
            SelectOnBoard(instrument.code);
            m_ask.code = instrument.code;
            m_ask.view = view;
            m_ask.period = m_views->GetPeriod();
            m_ask.bySwitch = false;
            return std::string("row click ") + instrument.code;
        }
        break;
    case 3:
        if (view == VIEW_QUOTE_LIST)
            return AskView(VIEW_TREND, m_views->GetPeriod(), "row double click");
        break;
    case 5: return AskView(VIEW_TREND, m_views->GetPeriod(), "toolbar trend");
    case 6: return AskView(VIEW_QUOTE_LIST, m_views->GetPeriod(), "toolbar list");
    case 7: return AskView(NextViewOnEnter(view), m_views->GetPeriod(), "Enter");
    case 8:
        if (view != VIEW_QUOTE_LIST)
            return AskView(VIEW_QUOTE_LIST, 0, "Esc");
        break;
    case 9:
        if (view == VIEW_CANDLES && m_candles.Series().Count() > 0)
        {
            // The chart's ◀ on its oldest bar posts the wish for older bars.
            After(0, [this] { m_views->OnOlderBarsWanted(); });
            return "the chart's page back past its oldest bar";
        }
        break;
    case 10:
        if (random.Below(2))
        {
            m_views->OnDepthOn();
            return "depth five levels";
        }
        m_views->OnDepthOff(0);
        return "depth one level";
    default:
        break;
    }
    const bool stock = IsStockSymbol(m_boardSelection);
    const int period = stock ? kStockPeriods[random.Below(8)] : kOtherPeriods[random.Below(6)];
    return AskView(VIEW_CANDLES, period, "toolbar period");
}

// ---- the services and the clock ----

std::string ChartSimWorld::ChangeServices()
{
    SimRandom& random = *m_random;
    static const SimAnswer kAnswerKinds[] = {kAnswers, kAnswers, kFails, kEmpty};
    std::ostringstream did;
    switch (random.Below(5))
    {
    case 0:
        m_faults.kline = kAnswerKinds[random.Below(4)];
        did << "K-line service " << (m_faults.kline == kAnswers ? "answers" : m_faults.kline == kFails ? "fails" : "empty");
        break;
    case 1:
        m_faults.history = kAnswerKinds[random.Below(4)];
        did << "history service "
            << (m_faults.history == kAnswers ? "answers" : m_faults.history == kFails ? "fails" : "empty");
        break;
    case 2:
        m_faults.marketDayDown = random.Chance(400);
        did << "market-day service " << (m_faults.marketDayDown ? "down" : "up");
        break;
    case 3:
        m_faults.calendarDown = random.Chance(400);
        did << "calendar service " << (m_faults.calendarDown ? "down" : "up");
        break;
    default:
        m_latency = random.Chance(350) ? kLate : kQuick;
        did << "answers come " << (m_latency == kLate ? "late" : "quickly");
        break;
    }
    return did.str();
}

std::string ChartSimWorld::MoveClock(int64_t ms, const char* what)
{
    m_clock.Advance(ms);
    std::ostringstream did;
    did << what << " " << ms / 1000.0 << " s to " << Text(NowText());
    return did.str();
}

// The machine sleeps: no timer, tick or step of the switch's thread meanwhile; answers
// already on their way arrive when they are due.
std::string ChartSimWorld::Sleep()
{
    const int64_t ms = (static_cast<int64_t>(m_random->Between(60, 16 * 60)) * 60 + m_random->Between(0, 59)) * 1000;
    m_clock.Cancel(m_barsTimer);
    m_clock.Cancel(m_tickEvent);
    m_clock.Cancel(m_switchTick);
    m_switchTickSet = false;
    m_clock.Advance(ms);
    m_tickEvent = m_clock.After(Pause(500, 3000), [this] { Tick(); });
    m_barsTimer = m_clock.Every(kBarsTimerMs, [this] {
        if (!m_boardSelection.IsEmpty())
            m_views->OnBarsTimer(m_boardSelection, NowText());
        PumpSwitch();
    });
    std::ostringstream did;
    did << "the machine sleeps " << ms / 60000 << " min, wakes at " << Text(NowText());
    return did.str();
}

std::string ChartSimWorld::ToggleTicks()
{
    m_ticksStalled = !m_ticksStalled;
    if (!m_ticksStalled)
    {
        std::vector<QuoteRow> backlog;
        backlog.swap(m_tickBacklog);
        DeliverTicks(backlog);
        return "ticks resume";
    }
    return "ticks stall";
}

bool ChartSimWorld::IsQuiet()
{
    return m_downloads.InFlight() == 0 && !m_candles.IsWorking() && !m_refresh.IsWorking()
           && m_views->SwitchRules().IsIdle() && !m_refusedAsk && m_views->GetBusy() == 0;
}

// The services answer, the ticks flow and the user waits until nothing is under way.
std::string ChartSimWorld::Settle()
{
    m_faults = SimServiceFaults();
    m_latency = kQuick;
    if (m_ticksStalled)
        ToggleTicks();
    m_clock.Advance(kSettleMs);
    int64_t waited = kSettleMs;
    while (!IsQuiet() && waited < kSettleLimitMs)
    {
        m_clock.Advance(1000);
        waited += 1000;
    }
    // Whatever is still under way now is asked for in a loop: the invariants say what.
    m_quiet = true;
    m_settledIdle = IsQuiet();
    ++g_quietChecks;
    std::ostringstream did;
    did << "settle " << waited / 1000 << " s to " << Text(NowText()) << (m_settledIdle ? ", quiet" : ", still busy");
    return did.str();
}

std::string ChartSimWorld::Step(SimRandom& random)
{
    m_random = &random;
    m_quiet = false;
    std::string did;
    switch (random.Weighted({40, 590, 80, 15, 140, 60, 30}))
    {
    case 0: did = UserAction(); break;
    case 1: did = MoveClock(random.Between(200, 5000), "clock"); break;
    case 2: did = MoveClock(random.Between(5, 60) * 1000, "clock"); break;
    case 3: did = Sleep(); break;
    case 4: did = ChangeServices(); break;
    case 5: did = ToggleTicks(); break;
    default: did = Settle(); break;
    }
    PumpSwitch();
    return did;
}

// ---- the invariants ----

std::vector<Invariant> ChartSimWorld::Invariants()
{
    return {
        {"PostedRecordsFreedOnce", [this] { return PostedRecordsFreedOnce(); }},
        {"SwitchEndedOnLastRequest", [this] { return SwitchEndedOnLastRequest(); }},
        {"LoadsEndOnceQuiet", [this] { return LoadsEndOnceQuiet(); }},
        {"ChartShowsLastAsked", [this] { return ChartShowsLastAsked(); }},
        {"TrendShowsCurrentSession", [this] { return TrendShowsCurrentSession(); }},
        {"NoChartFrozenOnOldDay", [this] { return NoChartFrozenOnOldDay(); }},
        {"FailedLoadRetriedOrTold", [this] { return FailedLoadRetriedOrTold(); }},
        {"ChartHoldsTheModelsBars", [this] { return ChartHoldsTheModelsBars(); }},
    };
}

int ChartSimWorld::ExpectedPeriod() const
{
    const SimInstrument* instrument = ChartSimMarket::Find(m_ask.code);
    return instrument != nullptr ? ChartPeriodFor(instrument->sector, m_ask.period, IsStockSymbol(m_ask.code))
                                 : m_ask.period;
}

std::string ChartSimWorld::PostedRecordsFreedOnce()
{
    const std::string problems = SimRecordLedger::Problems();
    if (!problems.empty())
        return problems;
    if (m_quiet && m_settledIdle && SimRecordLedger::Held() != 0)
    {
        std::ostringstream held;
        held << SimRecordLedger::Held() << " records handed between threads are still held with nothing under way (a "
             << SimRecordLedger::AHeldKind() << ")";
        return held.str();
    }
    return std::string();
}

std::string ChartSimWorld::SwitchEndedOnLastRequest()
{
    if (!m_quiet)
        return std::string();
    CChartSwitch& rules = m_views->SwitchRules();
    if (!rules.IsIdle())
        return "the switch is still asking for " + Text(m_candles.GetSymbol()) + " after the settle";
    if (m_ask.bySwitch && rules.LastCode() != m_ask.code)
        return "the switch ended on " + Text(rules.LastCode()) + ", the last asked for was " + Text(m_ask.code);
    return std::string();
}

// With the services answering and the user waiting, every load ends.
std::string ChartSimWorld::LoadsEndOnceQuiet()
{
    if (!m_quiet || m_settledIdle)
        return std::string();
    std::ostringstream busy;
    busy << "still under way after the settle:" << (m_downloads.InFlight() ? " a history download" : "")
         << (m_candles.IsWorking() ? " the chart's load" : "") << (m_refresh.IsWorking() ? " the K-line worker" : "")
         << (m_refusedAsk ? " the user's refused request" : "") << (m_views->GetBusy() ? " the views' busy flag" : "");
    return busy.str();
}

std::string ChartSimWorld::ChartShowsLastAsked()
{
    if (!m_quiet)
        return std::string();
    std::ostringstream wrong;
    const int view = m_views->GetView();
    if (view != m_ask.view)
        wrong << "view " << view << " shown, " << m_ask.view << " asked for";
    else if (view != VIEW_QUOTE_LIST && m_views->GetCurrentCode() != m_ask.code)
        wrong << Text(m_views->GetCurrentCode()) << " shown, " << Text(m_ask.code) << " asked for";
    else if (view == VIEW_CANDLES && m_views->GetPeriod() != ExpectedPeriod())
        wrong << "period " << m_views->GetPeriod() << " shown, " << ExpectedPeriod() << " asked for";
    else if (view == VIEW_CANDLES && (!m_candles.IsVisible() || m_trend.IsVisible()))
        wrong << "the candlestick host is not the one on show";
    else if (view == VIEW_TREND && (!m_trend.IsVisible() || m_candles.IsVisible()))
        wrong << "the trend host is not the one on show";
    else if (view == VIEW_CANDLES
             && (m_candles.Series().Code() != m_ask.code || atoi(m_candles.Series().PeriodText()) != ExpectedPeriod()))
        wrong << "the candlestick chart holds " << Text(m_candles.Series().Code()) << " period "
              << Text(m_candles.Series().PeriodText());
    return wrong.str();
}

// The trading day whose session a trend must show now: the one opened last, or in the
// minute before an open either that one or the coming one.
int64_t ChartSimWorld::ExpectedTrendDay(bool& eitherDay) const
{
    const SimInstrument* instrument = ChartSimMarket::Find(m_ask.code);
    const int64_t now = NowLocal();
    const int64_t day = ChartSimMarket::SessionDay(instrument->market, now);
    eitherDay = ChartSimMarket::SessionDay(instrument->market, now + 60) != day;
    return day;
}

std::string ChartSimWorld::TrendShowsCurrentSession()
{
    if (!m_quiet || m_views->GetView() != VIEW_TREND || ChartSimMarket::Find(m_ask.code) == nullptr)
        return std::string();
    bool eitherDay = false;
    const int64_t day = ExpectedTrendDay(eitherDay);
    const CString shown = m_views->Shown().trendDate;
    // A load that failed and was told shows no session.
    if (shown.IsEmpty() && m_status == kNoDataText)
        return std::string();
    const int64_t shownDay = DayOfText(shown);
    if (shownDay == day || (eitherDay && shownDay == day + 1)
        || (eitherDay && shownDay == ChartSimMarket::SessionDay(ChartSimMarket::Find(m_ask.code)->market, NowLocal() + 60)))
        return std::string();
    return "the trend shows the session of " + Text(shown) + ", the current one is " + Text(DayText(day));
}

const SimInstrument* ChartSimWorld::QuietChartInstrument() const
{
    if (!m_quiet || m_views->GetView() == VIEW_QUOTE_LIST)
        return nullptr;
    return ChartSimMarket::Find(m_ask.code);
}

std::string ChartSimWorld::NoChartFrozenOnOldDay()
{
    const SimInstrument* instrument = QuietChartInstrument();
    if (instrument == nullptr)
        return std::string();
    const int view = m_views->GetView();
    const int period = view == VIEW_TREND ? 1 : ExpectedPeriod();
    if (period <= 0 || period >= 1440)
        return std::string();
    // The newest bar the services have had for a while.
    SimBars recent;
    const int64_t settled = NowLocal() - kSettledSeconds;
    ChartSimMarket::Bars(*instrument, period, settled - 3 * kDaySeconds, settled, settled, recent);
    if (recent.empty())
        return std::string();
    const SimBar& newestModel = *recent.back();
    CString newest;
    if (view == VIEW_CANDLES && m_candles.Series().Count() > 0)
        newest = m_candles.Series().Bars().back()->strTime;
    else if (view == VIEW_TREND)
        for (const TrendTickNode* bucket = m_trend.Model().Head(); bucket; bucket = bucket->pNext)
            if (bucket->bClosed || bucket->strTime <= newestModel.time)
                newest = std::max(newest, bucket->strTime);
    if (view == VIEW_TREND)
    {
        bool eitherDay = false;
        const int64_t day = ExpectedTrendDay(eitherDay);
        std::vector<std::pair<int64_t, int64_t>> sessions;
        ChartSimMarket::Sessions(instrument->market, day, sessions);
        if (sessions.empty() || newestModel.end <= sessions.front().first)
            return std::string();
    }
    if (newest.IsEmpty())
        return std::string();
    // A trend's minutes are of a session, which may run past midnight: one that ends early in
    // the session under way is not an old day (its missing minutes are the loads' concern).
    if (view == VIEW_TREND
        && ChartSimMarket::SessionDay(instrument->market, LocalOfText(newest) - 1)
               >= ChartSimMarket::SessionDay(instrument->market, newestModel.end - 1))
        return std::string();
    if (DayOfText(newest) >= DayOfText(newestModel.time))
        return std::string();
    return "the chart's newest bar is " + Text(newest) + " while the services have had " + Text(newestModel.time);
}

// A chart without a bar of what was asked for, while the services have bars of it, tells why.
std::string ChartSimWorld::FailedLoadRetriedOrTold()
{
    if (!m_quiet || m_status == kNoDataText)
        return std::string();
    const SimInstrument* instrument = ChartSimMarket::Find(m_ask.code);
    const int view = m_views->GetView();
    if (instrument == nullptr || !instrument->hasBars || view == VIEW_QUOTE_LIST)
        return std::string();
    if (view == VIEW_CANDLES && m_candles.Series().Count() == 0)
        return "the candlestick chart is empty and nothing is told";
    if (view == VIEW_TREND && m_trend.Model().Count() == 0)
    {
        // The session on show, when it is one the trend may show; else the current one.
        SimBars minutes;
        bool eitherDay = false;
        int64_t day = ExpectedTrendDay(eitherDay);
        const int64_t shownDay = DayOfText(m_views->Shown().trendDate);
        if (eitherDay && shownDay == ChartSimMarket::SessionDay(instrument->market, NowLocal() + 60))
            day = shownDay;
        std::vector<std::pair<int64_t, int64_t>> sessions;
        ChartSimMarket::Sessions(instrument->market, day, sessions);
        if (!sessions.empty())
            ChartSimMarket::Bars(*instrument, 1, sessions.front().first, NowLocal() - kSettledSeconds, NowLocal(), minutes);
        if (!minutes.empty())
            return "the trend is empty and nothing is told";
    }
    return std::string();
}

std::string ChartSimWorld::ChartHoldsTheModelsBars()
{
    const SimInstrument* instrument = QuietChartInstrument();
    if (instrument == nullptr)
        return std::string();
    return m_views->GetView() == VIEW_CANDLES ? CompareCandles(*instrument, ExpectedPeriod()) : CompareTrend(*instrument);
}

// From its first bar on the chart holds exactly the model's bars up to the settled moment;
// after it only bars of a real end. Day, week and month charts are compared up to the newest
// bar of the last series loaded (the quotes form the day under way).
std::string ChartSimWorld::CompareCandles(const SimInstrument& instrument, int period)
{
    const ChartBarList& bars = m_candles.Series().Bars();
    std::ostringstream wrong;
    if (bars.empty())
        return std::string();  // told or not: FailedLoadRetriedOrTold
    const bool intraday = period > 0 && period < 1440;
    const int64_t settled = NowLocal() - kSettledSeconds;
    SimBars model;
    // From the model's bar of the chart's first bar on (a day bar ends at its session's close,
    // the next morning for a night session).
    const int64_t first = intraday ? LocalOfText(bars.front()->strTime) : DayOfText(bars.front()->strTime) * kDaySeconds;
    ChartSimMarket::Bars(instrument, period, first, intraday ? settled : NowLocal(), NowLocal(), model);
    model.erase(model.begin(), std::find_if(model.begin(), model.end(),
                                            [&](const SimBar* bar) { return !(bar->time < bars.front()->strTime); }));
    const CString lastLoaded = m_candles.LastPacketBar();
    size_t at = 0;
    for (size_t i = 0; i < bars.size(); ++i)
    {
        const ChartBarRecord& bar = *bars[i];
        if (i > 0 && !(bars[i - 1]->strTime < bar.strTime))
        {
            wrong << "bars " << Text(bars[i - 1]->strTime) << " and " << Text(bar.strTime) << " are out of order or doubled";
            return wrong.str();
        }
        const bool compared = intraday ? LocalOfText(bar.strTime) <= settled : bar.strTime < lastLoaded;
        if (!compared)
        {
            if (intraday && !ChartSimMarket::IsBarEnd(instrument, period, LocalOfText(bar.strTime)))
            {
                wrong << "bar " << Text(bar.strTime) << " is no bar of period " << period;
                return wrong.str();
            }
            continue;
        }
        if (at < model.size() && model[at]->time < bar.strTime)
        {
            wrong << "bar " << Text(model[at]->time) << " is missing before " << Text(bar.strTime);
            return wrong.str();
        }
        if (at >= model.size() || model[at]->time != bar.strTime)
        {
            wrong << "bar " << Text(bar.strTime) << " is no bar of the services";
            return wrong.str();
        }
        const SimBar& truth = *model[at++];
        if (truth.open != bar.strOpen || truth.high != bar.strHigh || truth.low != bar.strLow
            || truth.close != bar.strClose || truth.volume != bar.strVolume)
        {
            wrong << "bar " << Text(bar.strTime) << " is " << Text(bar.strOpen) << " " << Text(bar.strHigh) << " "
                  << Text(bar.strLow) << " " << Text(bar.strClose) << " " << Text(bar.strVolume)
                  << ", the services' " << Text(truth.open) << " " << Text(truth.high) << " " << Text(truth.low)
                  << " " << Text(truth.close) << " " << Text(truth.volume);
            return wrong.str();
        }
    }
    if (intraday && at < model.size())
    {
        wrong << "bar " << Text(model[at]->time) << " is missing at the end (the chart ends at "
              << Text(bars.back()->strTime) << ")";
        return wrong.str();
    }
    return std::string();
}

// The trend holds every minute of its session up to the settled moment, each with the
// services' close and volume; the minutes after it only bars of a real end.
std::string ChartSimWorld::CompareTrend(const SimInstrument& instrument)
{
    const tolvan::driftline::TrendModel& trend = m_trend.Model();
    std::ostringstream wrong;
    bool eitherDay = false;
    const int64_t day = ExpectedTrendDay(eitherDay);
    if (DayOfText(m_views->Shown().trendDate) != day)
        return std::string();  // the session's own invariant tells
    std::vector<std::pair<int64_t, int64_t>> sessions;
    ChartSimMarket::Sessions(instrument.market, day, sessions);
    if (sessions.empty())
        return std::string();
    const int64_t settled = NowLocal() - kSettledSeconds;
    SimBars model;
    ChartSimMarket::Bars(instrument, 1, sessions.front().first, std::min(settled, sessions.back().second), NowLocal(),
                         model);
    if (m_status == kNoDataText)
    {
        // A load that failed and was told leaves the session's own ticks at most.
        for (const TrendTickNode* bucket = trend.Head(); bucket; bucket = bucket->pNext)
            if (LocalOfText(bucket->strTime) <= sessions.front().first)
                return "no data is told while the trend shows the minute " + Text(bucket->strTime);
        return std::string();
    }
    if (trend.Count() == 0)
        return std::string();  // told or not: FailedLoadRetriedOrTold
    size_t at = 0;
    for (const TrendTickNode* bucket = trend.Head(); bucket; bucket = bucket->pNext)
    {
        if (bucket->pPrev != nullptr && !(bucket->pPrev->strTime < bucket->strTime))
        {
            wrong << "minutes " << Text(bucket->pPrev->strTime) << " and " << Text(bucket->strTime)
                  << " are out of order or doubled";
            return wrong.str();
        }
        if (at < model.size() && model[at]->time < bucket->strTime)
        {
            wrong << "minute " << Text(model[at]->time) << " is missing before " << Text(bucket->strTime);
            return wrong.str();
        }
        if (at >= model.size())
        {
            if (!ChartSimMarket::IsBarEnd(instrument, 1, LocalOfText(bucket->strTime)))
            {
                wrong << "minute " << Text(bucket->strTime) << " is no minute of the session";
                return wrong.str();
            }
            continue;
        }
        if (model[at]->time != bucket->strTime)
        {
            wrong << "minute " << Text(bucket->strTime) << " is no minute of the services";
            return wrong.str();
        }
        const SimBar& truth = *model[at++];
        if (truth.close != bucket->strPrice || truth.volume != bucket->strVolume)
        {
            wrong << "minute " << Text(bucket->strTime) << " is " << Text(bucket->strPrice) << " "
                  << Text(bucket->strVolume) << ", the services' " << Text(truth.close) << " " << Text(truth.volume);
            return wrong.str();
        }
    }
    if (at < model.size())
    {
        wrong << "minute " << Text(model[at]->time) << " is missing at the end (the trend ends at "
              << Text(trend.Tail()->strTime) << ")";
        return wrong.str();
    }
    return std::string();
}

std::string ChartSimWorld::Describe()
{
    std::ostringstream state;
    const ChartShown& shown = m_views->Shown();
    state << "  now " << Text(NowText()) << ", view " << m_views->GetView() << " period " << m_views->GetPeriod()
          << " code " << Text(m_views->GetCurrentCode()) << ", busy " << m_views->GetBusy() << ", status \""
          << Text(m_status) << "\"\n";
    state << "  asked: " << Text(m_ask.code) << " view " << m_ask.view << " period " << m_ask.period
          << (m_ask.bySwitch ? " (by the switch)" : "") << "; board selection " << Text(m_boardSelection) << "\n";
    state << "  window " << Text(shown.request.strStartDate) << " " << Text(shown.request.strStartTime) << " .. "
          << Text(shown.request.strEndDate) << " " << Text(shown.request.strEndTime) << ", trend date "
          << Text(shown.trendDate) << "\n";
    const ChartBarList& bars = m_candles.Series().Bars();
    state << "  candles " << Text(m_candles.Series().Code()) << " period " << Text(m_candles.Series().PeriodText())
          << ", " << bars.size() << " bars";
    if (!bars.empty())
        state << " " << Text(bars.front()->strTime) << " .. " << Text(bars.back()->strTime);
    state << (m_candles.IsLive() ? ", live" : ", not live") << "\n";
    const tolvan::driftline::TrendModel& trend = m_trend.Model();
    state << "  trend " << Text(trend.Header().code) << ", " << trend.Count() << " minutes";
    if (trend.Count() > 0)
        state << " " << Text(trend.Head()->strTime) << " .. " << Text(trend.Tail()->strTime);
    state << "\n  K-line requests " << m_services.KLineRequests() << ", history requests " << m_services.HistoryRequests();
    return state.str();
}

}  // namespace chartsim
