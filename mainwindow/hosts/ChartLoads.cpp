#include "ChartLoads.h"
#include <algorithm>
#include "BarDataStore.h"
#include "ChartViewsOwner.h"
#include "MarketTime.h"
#include "QuoteStore.h"
#include "SessionData.h"
#include "SymbolRules.h"
#include "TradingSessions.h"

namespace {

const char kBusyText[] = "正在请求数据，请稍后再试！";
const char kRequestingText[] = "正在请求数据！";
const char kNoMarketText[] = "请求数据出错！";
const char kNoDataText[] = "未获取到数据！";

}  // namespace

CChartLoads::CChartLoads(ChartShown& shown, IChartViewsOwner& owner, IHistoryDownloadPort& download)
    : m_shown(shown), m_owner(owner), m_download(download)
{
}

CChartLoads::~CChartLoads()
{
    DropDeferredCandles();
}

void CChartLoads::DropDeferredCandles()
{
    DeleteHistoryPacket(m_deferredCandles);
    m_deferredCandles = nullptr;
}

void CChartLoads::SendToMain(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_shown.hMain != NULL)
        ::SendMessage(m_shown.hMain, message, wParam, lParam);
}

void CChartLoads::ShowStatus(const CString& text)
{
    m_statusText = text;
    m_owner.ShowChartStatus(text);
}

void CChartLoads::ShowViewHost()
{
    const int view = m_shown.view.load();
    // The other host first: the one shown comes in front of everything.
    if (m_shown.pKLine && view != VIEW_CANDLES)
        m_shown.pKLine->Show(false);
    if (m_shown.pTrend && view != VIEW_TREND)
        m_shown.pTrend->Show(false);
    if (m_shown.pKLine && view == VIEW_CANDLES)
        m_shown.pKLine->Show(true);
    if (m_shown.pTrend && view == VIEW_TREND)
        m_shown.pTrend->Show(true);
    m_owner.OnChartViewShown(view, m_checkedButton);
}

void CChartLoads::RequestMarketData(int view, int period, const CString& start, const CString& end, int)
{
    QuoteStore& store = GetQuoteStore();
    SectorRow row;
    if (m_shown.selectedCode.IsEmpty() || !store.GetQuoteRow(m_shown.selectedCode, row))
        return;
    const CString code = row.strCode;
    CString marketKey, sectorName, extra;
    store.FindInstrument(code, marketKey, sectorName, extra);
    if (view == VIEW_CANDLES)
        period = ChartPeriodFor(sectorName, period, IsStockSymbol(code));

    SectorRecord sector;
    store.GetSector(sectorName, sector);
    CString open = FormatTimeOfDay(row.quote.strStartTime);
    if (open.IsEmpty())
        open = GetSectorOpenTime(sector, code);
    CString close = FormatTimeOfDay(row.quote.strStopTime);
    if (close.IsEmpty())
        close = GetSectorCloseTime(sector, code);
    close = CutToHour(close);

    if (view == VIEW_QUOTE_LIST)
    {
        m_checkedButton = -1;
        SendToMain(WM_DEPTH_FEED_OFF, 0, 0);
        m_shown.view = VIEW_QUOTE_LIST;
        ShowViewHost();
        return;
    }
    if (m_shown.busy.load() != 0)
    {
        ShowStatus(kBusyText);
        return;
    }
    m_shown.busy = 1;
    m_shown.loadOutcome = LOAD_PENDING;
    m_shown.view = view;
    m_shown.period = period;

    m_hasHistoryServer = false;
    if (ServerRecord* server = GetSessionData().FindServer("1", marketKey))
    {
        m_historyServer = *server;
        m_historyServer.m_strFields[7] = extra;
        m_historyServer.m_strFields[8] = row.strExtra;
        if (m_historyServer.m_strFields[2] == "ASM" || m_historyServer.m_strFields[2] == "FEC")
            m_historyServer.m_strFields[2] = code;
        m_hasHistoryServer = true;
    }
    const bool changed = m_firstRequest || code != m_lastCode || period != m_lastPeriod || view != m_lastView;
    // The window of an unchanged request is that of the trading day it was built on: on a new
    // day it is built anew (a page of older bars names its own dates).
    const CString today = GetServerDateText();
    const bool newDay = !changed && start.IsEmpty() && end.IsEmpty()
                        && (m_source.GetDate() != today || m_shown.request.strEndDate != today);
    m_firstRequest = false;
    if (changed || newDay)
        m_source.ResetDate();
    m_lastCode = code;
    m_lastPeriod = period;
    m_lastView = view;
    m_shown.currentCode = code;
    m_shown.currentName = row.strName;
    m_shown.openTime = open;
    m_shown.closeTime = close;
    m_shown.decimals = GetPriceDecimals(code);
    m_shown.title = BuildChartTitle(row.quote, m_shown.title.strPeriod, BuildDepthStockInfo(row.quote));
    m_shown.title.strTitle = row.strName;

    if (view == VIEW_CANDLES)
    {
        if (changed && m_shown.pKLine)
            m_shown.pKLine->SetLive(false);
        if (m_shown.pKLine)
        {
            m_shown.pKLine->SetSymbol(code);
            m_shown.pKLine->SetPrecision(&m_shown.decimals);
        }
        m_checkedButton = ToolbarButtonOfPeriod(period);
    }
    else
    {
        m_checkedButton = 4;
        if (m_shown.pTrend)
        {
            m_shown.pTrend->SetSymbolText(code);
            m_shown.pTrend->SetOpenMarketTime(open, close);
            m_shown.pTrend->SetPrecision(&m_shown.decimals);
            // The empty series of a new instrument: a load that fails or brings nothing
            // must not leave the old line and name under its figures.
            if (changed)
                HandToTrend(BuildTrendPacket(nullptr, code, row.strName, MarketOfKey(marketKey),
                                             row.quote.strPrevClose));
        }
    }
    ShowViewHost();
    // A new series starts empty under its own name, as the trend does: a load that fails or
    // brings nothing must not leave the bars of another instrument or period on show.
    if (view == VIEW_CANDLES && m_candleSeries != SeriesKey(code, period))
        HandToCandles(NewEmptyPacket(code, row.strName, period, MarketOfKey(marketKey)));
    ShowStatus(kRequestingText);
    if (changed && m_shown.hMain != NULL)
        ResetDepthMessage::Send(m_shown.hMain, code);

    m_shown.currentMarket = MarketOfKey(marketKey);
    if (m_shown.currentMarket.IsEmpty())
    {
        ShowStatus(kNoMarketText);
        m_shown.loadOutcome = LOAD_EMPTY;
        m_shown.busy = 0;
        return;
    }

    HistoryDoneMessage::Owned job = NewHistoryJob(view, period, row, open);
    // The window kept is that of the last series that loaded: another's (when this one's last
    // load failed) is built anew, or a minute chart would ask for a month chart's years.
    const bool windowOfSeries = m_shown.request.strCode == code && m_shown.request.nPeriod == period;
    job->bRebuildRequest = view == VIEW_TREND || changed || newDay || !windowOfSeries;
    // In the minute before the opening a trend shows the session about to open, as the
    // reload then does: one of the closed session would stay all day.
    job->bComingSession = view == VIEW_TREND && IsMinuteBeforeOpening(GetMarketTime(), open);
    job->strStartDate = start;
    job->strEndDate = end;
    StartHistoryJob(std::move(job));
}

// A download of the series of the instrument (its row) as the views ask for it now: the
// current market, request and history server.
HistoryDoneMessage::Owned CChartLoads::NewHistoryJob(int view, int period, const SectorRow& row,
                                                     const CString& sessionOpen) const
{
    HistoryDoneMessage::Owned job(new HistoryJob);
    job->nView = view;
    job->nPeriod = period;
    job->strCode = row.strCode;
    job->strName = row.strName;
    job->strMarket = m_shown.currentMarket;
    job->strSessionOpen = sessionOpen;
    job->source = m_source;
    job->request = m_shown.request;
    job->server = m_historyServer;
    job->bHasServer = m_hasHistoryServer;
    job->hTarget = m_shown.hMain;
    return job;
}

void CChartLoads::StartHistoryJob(HistoryDoneMessage::Owned job)
{
    if (!m_download.Start(std::move(job)))
    {
        ShowStatus(kNoDataText);
        m_shown.loadOutcome = LOAD_FAILED;
        m_shown.busy = 0;
    }
}

void CChartLoads::OnHistoryDone(HistoryDoneMessage::Owned job)
{
    if (job == nullptr)
        return;
    // A page of older bars asked for while this download ran: it is answered by the download
    // when that was itself such a page of the series. After a reload of the series the page
    // takes its place (it reaches further back and up to today, so nothing of the reload is
    // lost, and the chart keeps the place it anchored); for another series it is void.
    const CString queuedOlder = m_olderBarsQueued;
    m_olderBarsQueued.Empty();
    const bool sameSeries = job->nView == VIEW_CANDLES && m_shown.view.load() == VIEW_CANDLES
                            && job->strCode == m_shown.currentCode && job->nPeriod == m_shown.period
                            && queuedOlder == SeriesKey(job->strCode, job->nPeriod);
    if (sameSeries && !IsOlderBarsJob(*job))
    {
        // The page reaches back from the reload's window, the series' own.
        if (job->nStatus == 3)
            m_shown.request = job->request;
        job.reset();
        m_shown.busy = 0;
        ShowStatus(CString());
        RequestOlderBars();
        return;
    }
    m_shown.busy = job->nStatus;
    // A packet for an instrument no longer asked about is stale: the newest request wins.
    const bool current = job->strCode == m_shown.currentCode && job->nView == m_lastView;
    const bool empty = job->pPacket == nullptr || job->pPacket->pFirst == nullptr;
    // A reload that brings no bar for candles on show is no answer (their window of days
    // had them); a new session's trend may well start without one.
    const bool failed = job->nStatus != 3 || (empty && job->nView == VIEW_CANDLES && ShowsSeriesOf(*job));
    // A reload of the series on show that failed leaves it as it is: its window, its bars and
    // their refresh go on, and the reload is asked again (a new trading day's, the trend's).
    // A new series that failed has nothing to refresh and, a trend, no session shown.
    if (current && !failed)
    {
        m_shown.request = job->request;
        RecordSeriesLoad(*job);
        if (job->nView == VIEW_TREND)
            m_shown.trendDate = job->request.strStartDate;
    }
    else if (current && !ShowsSeriesOf(*job))
    {
        m_shown.requestedCodes.erase(job->strCode);
        if (job->nView == VIEW_TREND)
            m_shown.trendDate.Empty();
    }
    // Bars of the series left on the chart from an earlier visit are stale once its load
    // failed or brought none: the chart empties under the series' name.
    if (current && (failed || empty) && job->nView == VIEW_CANDLES && !ShowsSeriesOf(*job) && m_candlesHaveBars
        && m_candleSeries == SeriesKey(job->strCode, job->nPeriod))
        HandToCandles(NewEmptyPacket(job->strCode, job->strName, job->nPeriod, job->strMarket));
    // The trend's session was chosen when its window was.
    if (current && !failed && job->nView == VIEW_TREND)
        m_trendLoadedAt[job->strCode] = job->tWindowBuilt;
    if (current && !failed && job->nView == VIEW_CANDLES && !m_newDayReloadAsked.IsEmpty())
        m_newDayReload = m_newDayReloadAsked;
    m_newDayReloadAsked.Empty();
    // A trend without a bar (a session that has none yet, an instrument that has none) takes
    // the place of the one shown: the minutes of another session must not stay under its day.
    const bool deliver = current && !failed && (!(m_dropEmptyPacket && empty) || job->nView == VIEW_TREND);
    if (deliver && job->nView == VIEW_CANDLES)
        DeliverCandles(*job);
    else if (deliver && job->nView == VIEW_TREND)
        DeliverTrend(*job);
    // The request's "正在请求数据！" ends with its load, whatever came of it; only the session
    // about to open may start without a bar, a load of it that failed is told too.
    ShowStatus(current && empty && (failed || !job->bComingSession) ? CString(kNoDataText) : CString());
    if (current)
        m_shown.loadOutcome = job->nStatus != 3 ? LOAD_FAILED : empty ? LOAD_EMPTY : LOAD_BARS;
    job.reset();
    m_shown.busy = 0;
}

// What the refresh of the series builds on: the last bar that reached the chart, and the code
// marked as asked for. A load that failed or brought no bar records neither (a refresh would
// ask for the whole series every 5 s and take bars after a time that means nothing), except
// that the trend of a running session without a bar yet starts from the session's opening.
void CChartLoads::RecordSeriesLoad(const HistoryJob& job)
{
    const int period = RefreshPeriod(job.nView, job.nPeriod);
    CString last;
    for (const WickplotBar* bar = job.pPacket != nullptr ? job.pPacket->pFirst : nullptr; bar; bar = bar->pNext)
        last = bar->strTime;
    // A stock's trend runs while the market-day service has said so; another market's while
    // its window (the 24 hours from its session's opening) holds now, or, the session about to
    // open, from its opening on: no tick may come to fill it (a machine asleep over the open).
    const bool stock = job.strMarket == "CSM" || job.strMarket == "HKS";
    const bool runningSession = job.nView == VIEW_TREND
                                && (stock ? job.request.nMarketDay == 1 : job.bComingSession || WindowHoldsNow(job.request));
    m_shown.historyServer = job.server;
    if (job.nStatus == 3 && !last.IsEmpty())
    {
        GetBarDataStore().SetLastLoad(job.strCode, period, BarTimeToStoreTime(last));
    }
    else if (job.nStatus == 3 && runningSession)
    {
        GetBarDataStore().SetLastLoad(job.strCode, period,
                                      BarTimeToStoreTime(job.request.strStartDate + " " + job.request.strStartTime));
    }
    else
    {
        m_shown.requestedCodes.erase(job.strCode);
        return;
    }
    m_shown.requestedCodes[job.strCode] = job.nView == VIEW_TREND ? (runningSession ? 1 : 0) : 1;
}

bool CChartLoads::WindowHoldsNow(const HistoryRequest& window)
{
    const __int64 now = GetMarketTime();
    const __int64 start = QuoteTimeValue(window.strStartDate + " " + window.strStartTime);
    const __int64 end = QuoteTimeValue(window.strEndDate + " " + window.strEndTime);
    return start != -1 && end != -1 && start <= now && now < end;
}

void CChartLoads::DeliverCandles(HistoryJob& job)
{
    HistoryPacket* packet = job.pPacket;
    if (packet == nullptr)
        packet = new HistoryPacket;
    job.pPacket = nullptr;
    FillPacketHeader(*packet, job.strCode, job.strName, job.nPeriod, job.strMarket);
    // The chart tells which packet it took by the order of its reports only: the series waits
    // until the empty one before it has been reported (a packet handed over meanwhile could
    // take its place unreported, and the report of the empty one would make the chart live).
    if (m_emptySeriesUnreported)
    {
        DeleteHistoryPacket(m_deferredCandles);
        m_deferredCandles = packet;
        return;
    }
    HandToCandles(packet);
}

HistoryPacket* CChartLoads::NewEmptyPacket(const CString& code, const CString& name, int period, const CString& market)
{
    HistoryPacket* packet = new HistoryPacket;
    FillPacketHeader(*packet, code, name, period, market);
    return packet;
}

void CChartLoads::FillPacketHeader(HistoryPacket& packet, const CString& code, const CString& name, int period,
                                   const CString& market)
{
    packet.strCode = code;
    packet.strName = name;
    packet.strPeriod.Format("%d", period);
    packet.strMarket = market;
}

CString CChartLoads::SeriesKey(const CString& code, int period)
{
    CString key;
    key.Format("%s|%d", (LPCTSTR)code, period);
    return key;
}

// The chart goes live (takes real-time bars, ends the switch thread's wait) once it has loaded
// a series with bars; an empty one waits for its instrument's bars to be loaded. A packet
// handed over replaces one still waiting for an empty series' report: the newest wins.
void CChartLoads::HandToCandles(HistoryPacket* packet)
{
    DeleteHistoryPacket(m_deferredCandles);
    m_deferredCandles = nullptr;
    if (m_shown.pKLine == nullptr)
    {
        DeleteHistoryPacket(packet);
        return;
    }
    m_candleSeries = SeriesKey(packet->strCode, atoi(packet->strPeriod));
    m_candlesHaveBars = packet->pFirst != nullptr;
    // Until the chart reports the packet taken it takes no bar of the refresh: its load would
    // drop it (a reload of the series on show ending before the bar). The bar is asked again.
    m_shown.pKLine->SetLive(false);
    if (!m_candlesHaveBars)
        m_emptySeriesUnreported = true;
    m_shown.pKLine->SetSymbol(packet->strCode);
    m_shown.pKLine->SetPrecision(&m_shown.decimals);
    m_shown.pKLine->AddPacket(packet);
}

bool CChartLoads::ShowsSeriesOf(const HistoryJob& job) const
{
    // Live: kept current; bars left from an earlier visit are not the series on show.
    if (job.nView == VIEW_CANDLES)
        return m_candlesHaveBars && m_candleSeries == SeriesKey(job.strCode, job.nPeriod) && m_shown.pKLine != nullptr
               && m_shown.pKLine->IsLive();
    return m_trendHasBars && m_trendShownCode == job.strCode;
}

void CChartLoads::HandToTrend(TrendPacket* packet)
{
    m_trendShownCode = packet->strText[0];
    m_trendHasBars = packet->pHead != nullptr;
    m_shown.pTrend->AddTradePacket(packet);
}

void CChartLoads::DeliverTrend(HistoryJob& job)
{
    if (m_shown.pTrend == nullptr)
        return;
    SectorRow row;
    GetQuoteStore().GetQuoteRow(job.strCode, row);
    // The trend is scaled around the previous close; without a quote yet, the day's first
    // price stands in for it rather than a scale around zero.
    CString reference = row.quote.strPrevClose;
    if (reference.IsEmpty() && job.pPacket && job.pPacket->pFirst)
        reference = job.pPacket->pFirst->strOpen;
    TrendPacket* packet = BuildTrendPacket(job.pPacket, job.strCode, job.strName, job.strMarket,
                                           reference);
    m_shown.pTrend->SetOpenMarketTime(m_shown.openTime, m_shown.closeTime);
    m_shown.pTrend->SetPrecision(&m_shown.decimals);
    m_shown.pTrend->SetDepthPrecision(&m_shown.decimals);
    HandToTrend(packet);
}

void CChartLoads::OnChartLoaded(int period)
{
    // The report is of the last packet handed over (a series waiting is handed only now).
    const bool hasBars = m_candlesHaveBars;
    m_emptySeriesUnreported = false;
    if (m_deferredCandles != nullptr)
    {
        HistoryPacket* packet = m_deferredCandles;
        m_deferredCandles = nullptr;
        HandToCandles(packet);
    }
    if (m_shown.view.load() != VIEW_CANDLES)
        return;
    // The report of a packet handed over before the request under way (the chart took long
    // over it) leaves that request's period: the switch and the pages ask by it.
    if (m_shown.busy.load() == 0)
        m_shown.period = period;
    m_shown.title.strPeriod.Format("%d", period);
    if (m_shown.pKLine)
    {
        m_shown.pKLine->SetTitleInfo(m_shown.title);
        m_shown.pKLine->SetLive(hasBars);
    }
}

void CChartLoads::SelectInstrument(const SelectionRequest& request)
{
    SectorRow row;
    if (!GetQuoteStore().GetQuoteRow(request.strCode, row))
        return;
    SetSelectedCode(request.strCode);
    if (m_shown.pKLine)
        m_shown.pKLine->SetSymbol(request.strCode);
    if (m_shown.pTrend)
        m_shown.pTrend->SetSymbolText(request.strCode);
    RequestMarketData(request.nView, request.nPeriod, CString(), CString(), 1);
}

void CChartLoads::SetSelectedCode(const CString& code)
{
    if (code == m_shown.selectedCode)
        return;
    m_shown.selectedCode = code;
    ++m_shown.selections;
}

void CChartLoads::OnEnter()
{
    RequestMarketData(NextViewOnEnter(m_shown.view.load()), m_shown.period, CString(), CString(), 1);
}

void CChartLoads::OnOlderBarsWanted()
{
    // The chart has already anchored its view on this page: while a download runs the page
    // waits for its end (OnHistoryDone), rather than being lost and leaving the anchor to
    // the next load.
    if (m_shown.busy.load() != 0)
    {
        if (m_shown.view.load() == VIEW_CANDLES)
            m_olderBarsQueued = SeriesKey(m_shown.currentCode, m_shown.period);
        return;
    }
    RequestOlderBars();
}

bool CChartLoads::IsOlderBarsJob(const HistoryJob& job)
{
    return !job.strStartDate.IsEmpty();
}

void CChartLoads::RequestOlderBars()
{
    // A page reaches back from the oldest date loaded so far and keeps everything up to
    // today: starting from the trading date would load a shorter window than the first load
    // and page the history away instead of extending it.
    CString start = m_shown.request.strStartDate;
    if (start.IsEmpty())
        start = m_source.GetDate();
    const CString earlier = OlderBarsStart(start, m_shown.period);
    if (!earlier.IsEmpty())
        start = earlier;
    RequestMarketData(m_shown.view.load(), m_shown.period, start, GetServerDateText(), 1);
}

// The candles' window ends on the trading day it was loaded on: the refresh would keep asking
// up to that day, and the ticks of the next one would find no bar of their day. In the next
// day's session the series is loaded again (once a day; the trend has its own reload before
// the open). True when now lies past the window.
bool CChartLoads::ReloadsForNewTradingDay(const CString& code, const CString& now)
{
    const CString windowEnd = m_shown.request.strEndDate;
    if (windowEnd.GetLength() != 8 || m_shown.request.strCode != code || atoi(now.Left(8)) <= atoi(windowEnd))
        return false;
    // Done once the reload has succeeded; one that failed is asked again a little later.
    const CString reload = code + "|" + now.Left(8);
    const __int64 serverTime = QuoteTimeValue(now);
    if (reload != m_newDayReload && m_shown.busy.load() == 0
        && serverTime - m_newDayReloadAt >= NEW_DAY_RETRY_SECONDS)
    {
        m_newDayReloadAt = serverTime;
        RequestMarketData(VIEW_CANDLES, m_shown.period, CString(), CString(), 1);
        if (m_shown.busy.load() != 0)
            m_newDayReloadAsked = reload;
    }
    return true;
}

bool CChartLoads::ReloadTrendForNewSession(const CString& code, const CString& now)
{
    if (m_shown.view.load() != VIEW_TREND || m_shown.pTrend == nullptr || code != m_shown.selectedCode)
        return false;
    QuoteStore& store = GetQuoteStore();
    SectorRow row;
    CString marketKey, sectorName, extra;
    if (!store.GetQuoteRow(code, row) || !store.FindInstrument(code, marketKey, sectorName, extra))
        return false;
    CString open = FormatTimeOfDay(row.quote.strStartTime);
    if (open.IsEmpty())
    {
        SectorRecord sector;
        store.GetSector(sectorName, sector);
        open = GetSectorOpenTime(sector, code);
    }
    const __int64 serverTime = QuoteTimeValue(now);
    const __int64 opening = QuoteTimeValue(now.Left(8) + " " + open);
    if (serverTime == -1 || opening == -1)
        return false;
    const auto started = m_trendReloadStarts.find(code);
    const __int64 lastStart = started != m_trendReloadStarts.end() ? started->second : 0;
    const auto loaded = m_trendLoadedAt.find(code);
    const __int64 lastLoad = loaded != m_trendLoadedAt.end() ? loaded->second : 0;
    if (!IsTrendReloadDue(serverTime, opening, lastLoad, lastStart))
        return false;
    if (m_shown.busy.load() == 0)
    {
        m_trendReloadStarts[code] = serverTime;
        SectorRecord sector;
        store.GetSector(sectorName, sector);
        BuildMinuteBars(row, sector, marketKey, IsMinuteBeforeOpening(serverTime, open));
    }
    return true;
}

// The trend of the session that is about to open or has opened, on the download thread: in
// the minute before the opening, on a trading day, the session's window without a bar (so
// the trend starts empty and the refresh and the ticks fill it from the opening), otherwise
// the current session as any trend load shows it.
void CChartLoads::BuildMinuteBars(const SectorRow& row, const SectorRecord& sector, const CString& marketKey,
                                  bool beforeOpening)
{
    const CString market = MarketOfKey(marketKey);
    if (market.IsEmpty())
        return;
    CString open = FormatTimeOfDay(row.quote.strStartTime);
    if (open.IsEmpty())
        open = GetSectorOpenTime(sector, row.strCode);
    CString close = FormatTimeOfDay(row.quote.strStopTime);
    if (close.IsEmpty())
        close = GetSectorCloseTime(sector, row.strCode);
    // The bars of the closing session are stale once the new one opens.
    GetBarDataStore().Clear();
    m_source.ResetDate();
    m_shown.busy = 1;
    m_shown.view = VIEW_TREND;
    m_lastCode = m_shown.currentCode = row.strCode;
    m_lastView = VIEW_TREND;
    m_shown.currentName = row.strName;
    m_shown.currentMarket = market;
    m_shown.openTime = open;
    m_shown.closeTime = CutToHour(close);
    ShowStatus(kRequestingText);
    HistoryDoneMessage::Owned job = NewHistoryJob(VIEW_TREND, m_shown.period, row, open);
    job->bComingSession = beforeOpening;
    StartHistoryJob(std::move(job));
}
