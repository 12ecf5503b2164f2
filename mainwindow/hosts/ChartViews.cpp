#include "ChartViews.h"
#include "ThreadWait.h"
#include <process.h>
#include <algorithm>
#include "BarDataStore.h"
#include "ConnectionRegistry.h"
#include "DriftlineChartDlg.h"
#include "KLineDlg.h"
#include "MarketTime.h"
#include "Network.h"
#include "QuoteStore.h"
#include "ReRequestBackoff.h"
#include "ServerSession.h"
#include "SessionData.h"
#include "SymbolRules.h"
#include "TradingSessions.h"
#include "Wickplot.h"
#include "Driftline.h"
#include "KLineLoader.h"
#include "MarketDataMessages.h"

namespace {

const char kBusyText[] = "正在请求数据，请稍后再试！";
const char kRequestingText[] = "正在请求数据！";
const char kNoMarketText[] = "请求数据出错！";
const char kNoDataText[] = "未获取到数据！";

HANDLE StartWithBeginThread(unsigned(__stdcall* body)(void*), void* argument)
{
    return reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, body, argument, 0, nullptr));
}

bool IsMinutePeriod(int period)
{
    return period == 1 || period == 3 || period == 5 || period == 15 || period == 30 || period == 60;
}

// A quote's time as "YYYYMMDD HH:MM:SS" (the services may write the date with "-" or "/").
CString PlainQuoteTime(CString time)
{
    time.Remove('-');
    time.Remove('/');
    return time;
}

}  // namespace

CChartViews::CChartViews(IChartViewsOwner& owner)
    : m_owner(owner), m_load(LoadHistoryFromServices), m_startThread(StartWithBeginThread)
{
    m_snapshot.ResetToAbsent();
    m_switchStopEvent = ::CreateEvent(nullptr, TRUE, FALSE, nullptr);
}

// The owner deletes the views only once StopHosts has reported the switch thread ended.
CChartViews::~CChartViews()
{
    StopHosts();
    DestroyHosts();
    if (m_switchThread == NULL && m_switchStopEvent)
        ::CloseHandle(m_switchStopEvent);
}

void CChartViews::Create(CWnd* pMainWnd)
{
    m_pMain = pMainWnd;
    m_hMain = pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : NULL;
    m_pKLine = new CKLineDlg(pMainWnd);
    m_pKLine->Create(CKLineDlg::IDD, pMainWnd);
    m_pKLine->ShowWindow(SW_HIDE);
    m_pTrend = new DriftlineChartDlg(pMainWnd);
    m_pTrend->Create(DriftlineChartDlg::IDD, pMainWnd);
    m_pTrend->ShowWindow(SW_HIDE);
}

void CChartViews::PlaceCharts(const CRect& area)
{
    if (m_pKLine && m_pKLine->GetSafeHwnd())
        m_pKLine->MoveWindow(area);
    if (m_pTrend && m_pTrend->GetSafeHwnd())
        m_pTrend->MoveWindow(area);
}

bool CChartViews::StopHosts()
{
    bool switchEnded = true;
    if (m_switchThread != NULL)
    {
        ::SetEvent(m_switchStopEvent);
        switchEnded = WaitForThread(m_switchThread, SWITCH_STOP_WAIT_MS);
        if (switchEnded)
        {
            ::CloseHandle(m_switchThread);
            m_switchThread = NULL;
            ::CloseHandle(m_switchStopEvent);
            m_switchStopEvent = NULL;
        }
        else
        {
            // Left running with its event and this object's switch state kept alive.
            ReportThreadLeftRunning("instrument switch", SWITCH_STOP_WAIT_MS);
        }
    }
    StopHistoryDownload();
    return switchEnded;
}

bool CChartViews::StopHistoryDownload(DWORD waitMs)
{
    HANDLE thread = NULL;
    {
        CSingleLock lock(&m_historyLock, TRUE);
        m_historyClosed = true;
        if (m_historyThread == NULL)
            return true;
        if (!::DuplicateHandle(::GetCurrentProcess(), m_historyThread, ::GetCurrentProcess(), &thread, 0, FALSE,
                               DUPLICATE_SAME_ACCESS))
            thread = NULL;
        // Its requests end at once; it then hands its empty job over and returns.
        m_historyStop->Raise();
    }
    const bool ended = thread == NULL || WaitForThread(thread, waitMs);
    if (thread != NULL)
        ::CloseHandle(thread);
    if (!ended)
    {
        // It owns its job and its signal: nothing of this object is needed for it to end.
        ReportThreadLeftRunning("history download", waitMs);
        return false;
    }
    CSingleLock lock(&m_historyLock, TRUE);
    if (m_historyThread != NULL)
    {
        ::CloseHandle(m_historyThread);
        m_historyThread = NULL;
    }
    return true;
}

void CChartViews::DestroyHosts()
{
    DeleteHistoryPacket(m_deferredCandles);
    m_deferredCandles = nullptr;
    if (m_pKLine)
    {
        if (m_pKLine->GetSafeHwnd())
            m_pKLine->DestroyWindow();
        delete m_pKLine;
        m_pKLine = nullptr;
    }
    if (m_pTrend)
    {
        if (m_pTrend->GetSafeHwnd())
            m_pTrend->DestroyWindow();
        delete m_pTrend;
        m_pTrend = nullptr;
    }
}

void CChartViews::SendToMain(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A destroyed window takes nothing: a switch thread left running at the end sends in vain.
    if (m_hMain != NULL)
        ::SendMessage(m_hMain, message, wParam, lParam);
}

void CChartViews::ShowStatus(const CString& text)
{
    m_statusText = text;
    m_owner.ShowChartStatus(text);
}

void CChartViews::SetStatusFromThread(const CString& text)
{
    CString* posted = new CString(text);
    if (m_hMain == NULL || !::PostMessage(m_hMain, WM_HOSTS_STATUS_TEXT, 0, reinterpret_cast<LPARAM>(posted)))
        delete posted;
}

void CChartViews::ShowViewHost()
{
    const int view = m_view.load();
    if (m_pKLine && m_pKLine->GetSafeHwnd())
        m_pKLine->ShowWindow(view == VIEW_CANDLES ? SW_SHOW : SW_HIDE);
    if (m_pTrend && m_pTrend->GetSafeHwnd())
        m_pTrend->ShowWindow(view == VIEW_TREND ? SW_SHOW : SW_HIDE);
    // The host stands in the quote pages' place: above them, whatever was created last.
    CWnd* shown = view == VIEW_CANDLES ? static_cast<CWnd*>(m_pKLine)
                  : view == VIEW_TREND ? static_cast<CWnd*>(m_pTrend) : nullptr;
    if (shown && shown->GetSafeHwnd())
        shown->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_owner.OnChartViewShown(view, m_checkedButton);
}

void CChartViews::RequestMarketData(int view, int period, const CString& start, const CString& end, int)
{
    QuoteStore& store = GetQuoteStore();
    SectorRow row;
    if (m_selectedCode.IsEmpty() || !store.GetQuoteRow(m_selectedCode, row))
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
        m_view = VIEW_QUOTE_LIST;
        ShowViewHost();
        return;
    }
    if (m_busy.load() != 0)
    {
        ShowStatus(kBusyText);
        return;
    }
    m_busy = 1;
    m_view = view;
    m_period = period;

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
    const bool newDay = !changed && start.IsEmpty() && end.IsEmpty() && m_source.GetDate() != GetServerDateText();
    m_firstRequest = false;
    if (changed || newDay)
        m_source.ResetDate();
    m_lastCode = code;
    m_lastPeriod = period;
    m_lastView = view;
    m_currentCode = code;
    m_currentName = row.strName;
    m_openTime = open;
    m_closeTime = close;
    m_decimals = GetPriceDecimals(code);
    m_title = BuildChartTitle(row.quote, m_title.strPeriod, BuildDepthStockInfo(row.quote));
    m_title.strTitle = row.strName;

    if (view == VIEW_CANDLES)
    {
        if (changed && m_pKLine)
            m_pKLine->SetLive(false);
        if (m_pKLine)
        {
            m_pKLine->SetSymbol(code);
            m_pKLine->SetPrecision(&m_decimals);
        }
        m_checkedButton = ToolbarButtonOfPeriod(period);
    }
    else
    {
        m_checkedButton = 4;
        if (m_pTrend)
        {
            m_pTrend->SetSymbolText(code);
            m_pTrend->SetOpenMarketTime(open, close);
            m_pTrend->SetPrecision(&m_decimals);
            // The empty series of a new instrument: a load that fails or brings nothing
            // must not leave the old line and name under its figures.
            if (changed)
                m_pTrend->AddTradePacket(BuildTrendPacket(nullptr, code, row.strName, MarketOfKey(marketKey),
                                                          row.quote.strPrevClose));
        }
    }
    ShowViewHost();
    // A new series starts empty under its own name, as the trend does: a load that fails or
    // brings nothing must not leave the bars of another instrument or period on show.
    if (view == VIEW_CANDLES && m_candleSeries != SeriesKey(code, period))
    {
        HistoryPacket* empty = new HistoryPacket;
        FillPacketHeader(*empty, code, row.strName, period, MarketOfKey(marketKey));
        HandToCandles(empty);
    }
    ShowStatus(kRequestingText);
    if (changed)
        SendToMain(WM_HOSTS_RESET_DEPTH, 0, reinterpret_cast<LPARAM>(&code));

    m_currentMarket = MarketOfKey(marketKey);
    if (m_currentMarket.IsEmpty())
    {
        ShowStatus(kNoMarketText);
        m_busy = 0;
        return;
    }

    HistoryJob* job = NewHistoryJob(view, period, row, open);
    job->bRebuildRequest = view == VIEW_TREND || changed || newDay;
    job->strStartDate = start;
    job->strEndDate = end;
    StartHistoryJob(job);
}

// A download of the series of the instrument (its row) as the views ask for it now: the
// current market, request and history server.
HistoryJob* CChartViews::NewHistoryJob(int view, int period, const SectorRow& row, const CString& sessionOpen) const
{
    HistoryJob* job = new HistoryJob;
    job->nView = view;
    job->nPeriod = period;
    job->strCode = row.strCode;
    job->strName = row.strName;
    job->strMarket = m_currentMarket;
    job->strSessionOpen = sessionOpen;
    job->source = m_source;
    job->request = m_request;
    job->server = m_historyServer;
    job->bHasServer = m_hasHistoryServer;
    job->hTarget = m_hMain;
    return job;
}

struct HistoryThreadArgs
{
    HistoryJob* job;
    HistoryLoadFunc load;
    std::shared_ptr<CStopSignal> stop;  // the thread's own: it may outlive the views
};

unsigned __stdcall CChartViews::HistoryThread(void* argument)
{
    HistoryThreadArgs* args = static_cast<HistoryThreadArgs*>(argument);
    CStopSignal::SetForCurrentThread(args->stop.get());
    RunHistoryJob(args->job, args->load);
    CStopSignal::SetForCurrentThread(nullptr);
    delete args;
    return 0;
}

void CChartViews::StartHistoryJob(HistoryJob* job)
{
    CSingleLock lock(&m_historyLock, TRUE);
    if (m_historyThread != NULL)
    {
        ::CloseHandle(m_historyThread);
        m_historyThread = NULL;
    }
    HistoryThreadArgs* args = nullptr;
    if (!m_historyClosed)
    {
        m_historyStop = std::make_shared<CStopSignal>();
        args = new HistoryThreadArgs{job, m_load, m_historyStop};
        m_historyThread = m_startThread(HistoryThread, args);
    }
    if (m_historyThread == NULL)
    {
        lock.Unlock();
        delete args;
        FreeHistoryJob(job);
        ShowStatus(kNoDataText);
        m_busy = 0;
    }
}

void CChartViews::OnHistoryDone(HistoryJob* job)
{
    if (job == nullptr)
        return;
    // A page of older bars asked for while this download ran: it is answered by the download
    // when that was itself such a page of the series. After a reload of the series the page
    // takes its place (it reaches further back and up to today, so nothing of the reload is
    // lost, and the chart keeps the place it anchored); for another series it is void.
    const CString queuedOlder = m_olderBarsQueued;
    m_olderBarsQueued.Empty();
    const bool sameSeries = job->nView == VIEW_CANDLES && m_view.load() == VIEW_CANDLES
                            && job->strCode == m_currentCode && job->nPeriod == m_period
                            && queuedOlder == SeriesKey(job->strCode, job->nPeriod);
    if (sameSeries && !IsOlderBarsJob(*job))
    {
        FreeHistoryJob(job);
        m_busy = 0;
        ShowStatus(CString());
        RequestOlderBars();
        return;
    }
    m_busy = job->nStatus;
    m_request = job->request;
    RecordSeriesLoad(*job);
    if (job->nView == VIEW_TREND)
        m_trendDate = job->request.strStartDate;
    // A packet for an instrument no longer asked about is stale: the newest request wins.
    const bool current = job->strCode == m_currentCode && job->nView == m_lastView;
    const bool empty = job->pPacket == nullptr || job->pPacket->pFirst == nullptr;
    // The session about to open has no bar yet: its empty series takes the closed one's place.
    const bool deliver = current && (!(m_dropEmptyPacket && empty) || job->bComingSession);
    if (deliver && job->nView == VIEW_CANDLES)
        DeliverCandles(*job);
    else if (deliver && job->nView == VIEW_TREND)
        DeliverTrend(*job);
    // The request's "正在请求数据！" ends with its load, whatever came of it.
    ShowStatus(current && empty && !job->bComingSession ? CString(kNoDataText) : CString());
    FreeHistoryJob(job);
    m_busy = 0;
}

// What the refresh of the series builds on: the last bar that reached the chart, and the code
// marked as asked for. A load that failed or brought no bar records neither (a refresh would
// ask for the whole series every 5 s and take bars after a time that means nothing), except
// that the trend of a running session without a bar yet starts from the session's opening.
void CChartViews::RecordSeriesLoad(const HistoryJob& job)
{
    const int period = RefreshPeriod(job.nView, job.nPeriod);
    CString last;
    for (const WickplotBar* bar = job.pPacket != nullptr ? job.pPacket->pFirst : nullptr; bar; bar = bar->pNext)
        last = bar->strTime;
    const bool runningSession = job.nView == VIEW_TREND && job.request.nMarketDay == 1;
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
        m_requestedCodes.erase(job.strCode);
        return;
    }
    m_requestedCodes[job.strCode] = job.nView == VIEW_TREND ? job.request.nMarketDay : 1;
}

void CChartViews::DeliverCandles(HistoryJob& job)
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

void CChartViews::FillPacketHeader(HistoryPacket& packet, const CString& code, const CString& name, int period,
                                   const CString& market)
{
    packet.strCode = code;
    packet.strName = name;
    packet.strPeriod.Format("%d", period);
    packet.strMarket = market;
}

CString CChartViews::SeriesKey(const CString& code, int period)
{
    CString key;
    key.Format("%s|%d", (LPCTSTR)code, period);
    return key;
}

// The chart goes live (takes real-time bars, ends the switch thread's wait) once it has loaded
// a series with bars; an empty one waits for its instrument's bars to be loaded. A packet
// handed over replaces one still waiting for an empty series' report: the newest wins.
void CChartViews::HandToCandles(HistoryPacket* packet)
{
    DeleteHistoryPacket(m_deferredCandles);
    m_deferredCandles = nullptr;
    if (m_pKLine == nullptr)
    {
        DeleteHistoryPacket(packet);
        return;
    }
    m_candleSeries = SeriesKey(packet->strCode, atoi(packet->strPeriod));
    m_candlesHaveBars = packet->pFirst != nullptr;
    if (!m_candlesHaveBars)
    {
        m_pKLine->SetLive(false);
        m_emptySeriesUnreported = true;
    }
    m_pKLine->SetSymbol(packet->strCode);
    m_pKLine->SetPrecision(&m_decimals);
    m_pKLine->AddPacket(packet);
}

void CChartViews::DeliverTrend(HistoryJob& job)
{
    if (m_pTrend == nullptr)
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
    m_pTrend->SetOpenMarketTime(m_openTime, m_closeTime);
    m_pTrend->SetPrecision(&m_decimals);
    m_pTrend->SetDepthPrecision(&m_decimals);
    m_pTrend->AddTradePacket(packet);
}

void CChartViews::OnChartLoaded(int period)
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
    if (m_view.load() != VIEW_CANDLES)
        return;
    m_period = period;
    m_title.strPeriod.Format("%d", period);
    if (m_pKLine)
    {
        m_pKLine->SetTitleInfo(m_title);
        m_pKLine->SetLive(hasBars);
    }
}

void CChartViews::SelectInstrument(const SelectionRequest& request)
{
    SectorRow row;
    if (!GetQuoteStore().GetQuoteRow(request.strCode, row))
        return;
    m_selectedCode = request.strCode;
    if (m_pKLine)
        m_pKLine->SetSymbol(request.strCode);
    if (m_pTrend)
        m_pTrend->SetSymbolText(request.strCode);
    RequestMarketData(request.nView, request.nPeriod, CString(), CString(), 1);
}

void CChartViews::OnEnter()
{
    RequestMarketData(NextViewOnEnter(m_view.load()), m_period, CString(), CString(), 1);
}

void CChartViews::OnOlderBarsWanted()
{
    // The chart has already anchored its view on this page: while a download runs the page
    // waits for its end (OnHistoryDone), rather than being lost and leaving the anchor to
    // the next load.
    if (m_busy.load() != 0)
    {
        if (m_view.load() == VIEW_CANDLES)
            m_olderBarsQueued = SeriesKey(m_currentCode, m_period);
        return;
    }
    RequestOlderBars();
}

bool CChartViews::IsOlderBarsJob(const HistoryJob& job)
{
    return !job.strStartDate.IsEmpty();
}

void CChartViews::RequestOlderBars()
{
    // A page reaches back from the oldest date loaded so far and keeps everything up to
    // today: starting from the trading date would load a shorter window than the first load
    // and page the history away instead of extending it.
    CString start = m_request.strStartDate;
    if (start.IsEmpty())
        start = m_source.GetDate();
    const CString earlier = OlderBarsStart(start, m_period);
    if (!earlier.IsEmpty())
        start = earlier;
    RequestMarketData(m_view.load(), m_period, start, GetServerDateText(), 1);
}

// Whether a tick of a stock may form the bar `barTime` of the series (code, period): in its
// session, on the trading day whose bars the series already holds and after the last of
// them. So no tick opens a bar on a day without trading (the quote of a weekend or a
// holiday), nor changes a bar the services have given. Other instruments are not tested.
bool CChartViews::StockTickFormsBar(const CString& code, int period, const CString& quoteTime,
                                    const CString& barTime) const
{
    QuoteStore& store = GetQuoteStore();
    bool inSession = true;
    if (store.SectorContains("沪深", code))
        inSession = IsCsmSessionTime(quoteTime, TRUE, 5);
    else if (store.SectorContains("港股", code))
        inSession = IsHksSessionTime(quoteTime, TRUE);
    else
        return true;
    if (!inSession || barTime.IsEmpty())
        return false;
    BarDataStore& bars = GetBarDataStore();
    const std::map<CString, int> last = bars.GetLastLoad(code, period);
    if (last.empty())
        return false;
    const __time64_t lastLoad = last.begin()->second;
    return FormatTime(lastLoad, "%Y%m%d") == quoteTime.Left(8)
           && bars.IsAfterLastLoad(code, period, BarTimeToStoreTime(barTime));
}

void CChartViews::OnQuoteRefresh(const QuoteRow* row)
{
    const int view = m_view.load();
    if (row == nullptr || (view != VIEW_CANDLES && view != VIEW_TREND))
        return;
    const DepthStockInfo info = BuildDepthStockInfo(*row);
    const ChartTitleInfo title = BuildChartTitle(*row, m_title.strPeriod, info);
    int decimals = GetPriceDecimals(row->strCode);
    if (m_pKLine)
    {
        m_pKLine->SetPrecision(&decimals);
        m_pKLine->SetDepthPrecision(&decimals);
    }
    if (m_pTrend)
    {
        m_pTrend->SetPrecision(&decimals);
        m_pTrend->SetDepthPrecision(&decimals);
    }
    m_tradeTick = BuildTradeTick(*row, info);

    CString marketKey, sector, extra;
    if (GetQuoteStore().FindInstrument(row->strCode, marketKey, sector, extra))
    {
        const CString market = MarketOfKey(marketKey);
        const bool sendTick = market == "FEC" ? (row->nChangeFlags & QUOTE_PRICE_MOVED) != 0
                                              : !market.IsEmpty() && (row->nChangeFlags & QUOTE_VOLUME_MOVED) != 0;
        if (!market.IsEmpty())
        {
            if (sendTick)
            {
                if (m_pKLine) m_pKLine->AddDepthData(m_tradeTick);
                if (m_pTrend) m_pTrend->AddDepthData(m_tradeTick);
            }
            if (m_pKLine) m_pKLine->UpdateStockInfo(info);
            if (m_pTrend) m_pTrend->UpdateStockInfo(info);
        }
    }
    MergeQuoteIntoChart(*row, info, title);
}

bool CChartViews::ShowsCode(const CString& code) const
{
    return (m_pKLine && m_pKLine->GetSymbol() == code) || (m_pTrend && m_pTrend->GetSymbolText() == code);
}

void CChartViews::TakeQuoteDepth(const QuoteRow& row)
{
    const bool stock = IsStockSymbol(row.strCode);
    if (stock || m_depthMode.load() != 1)
        FillSnapshotFromQuote(row, stock, m_snapshot);
    if (m_pKLine && m_pKLine->GetSymbol() == row.strCode)
        m_pKLine->UpdateSellBuyParam(SnapshotToLevels(m_snapshot));
    if (m_pTrend && m_pTrend->GetSymbolText() == row.strCode)
        m_pTrend->UpdateSellBuyParam(SnapshotToLevels(m_snapshot));
}

void CChartViews::MergeQuoteIntoChart(const QuoteRow& row, const DepthStockInfo& info, const ChartTitleInfo& title)
{
    ChartTitleInfo copy = title;
    if (m_view.load() == VIEW_CANDLES)
    {
        if (m_pKLine == nullptr)
            return;
        m_pKLine->SetTitleInfo(copy);
        if (!m_pKLine->IsLive())
            return;
        WickplotBar* bar = nullptr;
        if (m_period == 0 && row.strQuoteTime.GetLength() >= 8)
        {
            bar = new WickplotBar;
            bar->strTime = row.strQuoteTime.Left(8);
            bar->strOpen = info.strInfo[12];
            bar->strHigh = info.strInfo[13];
            bar->strLow = info.strInfo[14];
            bar->strClose = info.strInfo[2];
            bar->strVolume = info.strInfo[5];
        }
        else if (IsMinutePeriod(m_period))
        {
            // The tick joins the bar that the services will name for its time, placed by
            // that time: the services' bar replaces it once the period is over.
            const CString quoteTime = PlainQuoteTime(row.strQuoteTime);
            const CString barTime = LiveBarTime(m_currentMarket, quoteTime, m_period);
            if (StockTickFormsBar(row.strCode, m_period, quoteTime, barTime)
                && m_liveBar.Fold(row.strCode, m_period, barTime, info.strInfo[2], info.strInfo[6]))
                bar = m_liveBar.MakeRecord();
        }
        if (bar != nullptr)
        {
            bar->strCode = row.strCode;
            m_pKLine->AddData(bar);
        }
        return;
    }
    if (m_pTrend == nullptr)
        return;
    m_pTrend->SetTitleInfo(&copy);
    TrendTickNode node;
    node.strCode = row.strCode;
    node.strPrice = info.strInfo[2];
    node.strVolume = info.strInfo[6];
    node.strTime = row.strQuoteTime;
    node.strRefPrice = info.strInfo[11];
    if (node.strPrice.IsEmpty() || node.strVolume.IsEmpty() || node.strTime.IsEmpty())
        return;
    const CString timeOfDay = LastChars(node.strTime, 8);
    if (atoi(GetServerDateText()) == atoi(m_trendDate) && IsPastSessionClose(timeOfDay, m_openTime, m_closeTime))
    {
        // The session is over: the series is asked for once more instead of drawing past its
        // end. Once: a reply whose bars end before the quote's time is no reason to ask again.
        const CString reload = row.strCode + "|" + m_trendDate;
        if (reload != m_trendCloseReload && m_busy.load() == 0)
        {
            m_trendCloseReload = reload;
            RequestMarketData(VIEW_TREND, m_period, CString(), CString(), 1);
        }
        return;
    }
    // A contract's quote outside its session (past its close, before its open) belongs to no
    // minute of the trend; a stock's is refused by the stock test below.
    if (!IsInSession(timeOfDay, m_openTime, m_closeTime) && !IsStockSymbol(row.strCode))
        return;
    // The minute the services name for the tick, as the trend's loaded minutes are named, so
    // the tick joins the minute it belongs to and the services' bar of that minute closes it.
    const CString quoteTime = PlainQuoteTime(node.strTime);
    node.strTime = LiveBarTime(m_currentMarket, quoteTime, 1);
    if (!node.strTime.IsEmpty() && StockTickFormsBar(row.strCode, 1, quoteTime, node.strTime))
        m_pTrend->AddTradeRealData(&node);
}

void CChartViews::OnDepthUpdate(const DepthBook* book)
{
    if (book == nullptr)
        return;
    CopyDepthBook(*book, m_snapshot);
    if (m_depthMode.load() != 1)
        return;
    if (m_pKLine && m_pKLine->GetSymbol() == book->strServerName)
        m_pKLine->UpdateSellBuyParam(SnapshotToLevels(m_snapshot));
    if (m_pTrend && m_pTrend->GetSymbolText() == book->strServerName)
        m_pTrend->UpdateSellBuyParam(SnapshotToLevels(m_snapshot));
}

LRESULT CChartViews::OnKLineLoaded(WPARAM wParam)
{
    return OnKLineData(KLineLoadedMessage::Read(wParam));
}

int CChartViews::OnKLineData(const KLineDelivery* delivery)
{
    if (delivery == nullptr || delivery->strCode != m_currentCode)
        return -1;
    const CString& code = delivery->strCode;
    const KLineBar& bar = delivery->bar;
    QuoteStore& store = GetQuoteStore();
    if (store.SectorContains("沪深", code))
    {
        if (!IsCsmSessionTime(bar.strTime, FALSE, 5))
            return -1;
    }
    else if (store.SectorContains("港股", code) && !IsHksSessionTime(bar.strTime, FALSE))
    {
        return -1;
    }
    // The worker may still serve a request of the series shown before: a bar of another
    // period, or for a chart that has not taken its series yet, has no place in it.
    const int view = m_view.load();
    if (view == VIEW_CANDLES)
    {
        if (m_period == 0 || m_period == KLINE_PERIOD_WEEK || m_period == KLINE_PERIOD_MONTH)
            return 0;
        if (m_pKLine == nullptr || delivery->nPeriod != m_period || !m_pKLine->IsLive()
            || m_pKLine->GetSymbol() != code)
            return -1;
        m_pKLine->AddData(MakeBarFromKLine(code, bar));
    }
    else if (view == VIEW_TREND)
    {
        if (m_pTrend == nullptr || delivery->nPeriod != RefreshPeriod(VIEW_TREND, m_period)
            || m_pTrend->GetSymbolText() != code)
            return -1;
        SectorRow row;
        store.GetQuoteRow(code, row);
        TrendTickNode node;
        node.strCode = code;
        node.strPrice = bar.strClosePrice;
        node.strVolume = bar.strVolume;
        node.strTime = KLineBarTimeText(bar);
        node.strRefPrice = row.quote.strPrevClose;
        node.bClosed = 1;
        m_pTrend->AddTradeRealData(&node);
    }
    return 0;
}

void CChartViews::ResetDepthWindows(CString code)
{
    SectorRow row;
    GetQuoteStore().GetQuoteRow(code, row);
    QuoteRow quote = row.quote;
    const DepthStockInfo info = BuildDepthStockInfo(quote);
    FillSnapshotFromQuote(quote, IsStockSymbol(code), m_snapshot);
    int decimals = GetPriceDecimals(code);
    CChartHostBase* hosts[] = {m_pKLine, m_pTrend};
    for (CChartHostBase* host : hosts)
    {
        if (host == nullptr)
            continue;
        host->SetDepthPrecision(&decimals);
        host->ClearDepthData();
        host->ClearSelectStatus();
        host->UpdateStockInfo(info);
        host->UpdateSellBuyParam(SnapshotToLevels(m_snapshot));
    }
}

void CChartViews::OnDepthOff(WPARAM keepHosts)
{
    if (m_pKLine)
        if (CServerSession* session = GetConnectionRegistry().GetDepthSession(m_pKLine->GetSymbol()))
            if (CNetwork* connection = session->GetConnection())
                connection->Disconnect();
    m_depthMode = 0;
    if (keepHosts == 0)
        SetHostsDepth(false);
}

void CChartViews::OnDepthOn()
{
    if (m_pKLine)
        if (CServerSession* session = GetConnectionRegistry().GetDepthSession(m_pKLine->GetSymbol()))
            if (CNetwork* connection = session->GetConnection())
                connection->Connect();
    m_depthMode = 1;
    SetHostsDepth(true);
}

// With the feed the ladders show five levels beside the charts; without it one level (the best
// prices the quotes carry), folded away until the panel is asked for again.
void CChartViews::SetHostsDepth(bool on)
{
    CChartHostBase* hosts[] = {m_pKLine, m_pTrend};
    for (CChartHostBase* host : hosts)
    {
        if (host == nullptr)
            continue;
        host->SetSellBuyInfoMode(on);
        host->ShowDepthPanel(on);
    }
}

void CChartViews::BuildPeriodBars(const CString& code, const CString& quoteTime, const CString& marketKey)
{
    const int view = m_view.load();
    if (m_selectedCode.IsEmpty() || view == VIEW_QUOTE_LIST)
        return;
    if (view == VIEW_CANDLES && (m_period == 0 || m_period == KLINE_PERIOD_WEEK || m_period == KLINE_PERIOD_MONTH))
        return;
    const CString market = MarketOfKey(marketKey);
    if (quoteTime.GetLength() != 17 || !IsMarketSessionTime(market, quoteTime, FALSE, 5))
        return;
    const bool shown = view == VIEW_CANDLES ? (m_pKLine && m_pKLine->GetSymbol() == code)
                                            : (m_pTrend && m_pTrend->GetSymbolText() == code);
    if (!shown || (market != "CSM" && market != "HKS"))
        return;
    if (view == VIEW_CANDLES && ReloadsForNewTradingDay(code, quoteTime))
        return;
    auto requested = m_requestedCodes.find(code);
    if (requested == m_requestedCodes.end() || requested->second != 1)
        return;
    const int period = RefreshPeriod(view, m_period);
    if (PeriodServiceName(period).IsEmpty())
        return;
    __int64 lastLoad = -1;
    const std::map<CString, int> last = GetBarDataStore().GetLastLoad(code, period);
    if (!last.empty())
        lastLoad = last.begin()->second;
    GetSecondKLineLoader().RequestBars(code, "1", period, RefreshSize(lastLoad, quoteTime, period),
                                       m_request.strStartDate, m_request.strEndDate, market);
}

// The candles' window ends on the trading day it was loaded on: the refresh would keep asking
// up to that day, and the ticks of the next one would find no bar of their day. In the next
// day's session the series is loaded again (once a day; the trend has its own reload before
// the open). True when now lies past the window.
bool CChartViews::ReloadsForNewTradingDay(const CString& code, const CString& now)
{
    const CString windowEnd = m_request.strEndDate;
    if (windowEnd.GetLength() != 8 || m_request.strCode != code || atoi(now.Left(8)) <= atoi(windowEnd))
        return false;
    const CString reload = code + "|" + now.Left(8);
    if (reload != m_newDayReload && m_busy.load() == 0)
    {
        m_newDayReload = reload;
        RequestMarketData(VIEW_CANDLES, m_period, CString(), CString(), 1);
    }
    return true;
}

bool CChartViews::ReloadTrendBeforeOpen(const CString& code, const CString& now)
{
    if (m_view.load() != VIEW_TREND || m_pTrend == nullptr || code != m_selectedCode)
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
    const __int64 lastLoad = std::max<__int64>(m_pTrend->GetPacketTime(code), lastStart);
    if (!IsTrendReloadDue(serverTime, opening, lastLoad))
        return false;
    if (m_busy.load() == 0)
    {
        m_trendReloadStarts[code] = serverTime;
        SectorRecord sector;
        store.GetSector(sectorName, sector);
        BuildMinuteBars(row, sector, marketKey);
    }
    return true;
}

// The trend of the session about to open, on the download thread: on a trading day the
// session's window without a bar (so the trend starts empty and the refresh and the ticks
// fill it from the opening), otherwise the last session as any trend load shows it.
void CChartViews::BuildMinuteBars(const SectorRow& row, const SectorRecord& sector, const CString& marketKey)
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
    m_busy = 1;
    m_view = VIEW_TREND;
    m_lastCode = m_currentCode = row.strCode;
    m_lastView = VIEW_TREND;
    m_currentName = row.strName;
    m_currentMarket = market;
    m_openTime = open;
    m_closeTime = CutToHour(close);
    ShowStatus(kRequestingText);
    HistoryJob* job = NewHistoryJob(VIEW_TREND, m_period, row, open);
    job->bComingSession = true;
    StartHistoryJob(job);
}

// --- instrument switch ------------------------------------------------------------------

void CChartViews::RequestSwitch(const CString& code)
{
    {
        CSingleLock lock(&m_switchLock, TRUE);
        m_switchCode = code;
        m_switchView = m_view.load();
        m_switchPeriod = m_period;
    }
    if (m_switchThread == NULL && m_switchStopEvent != NULL)
        m_switchThread = m_startThread(SwitchThread, this);
}

bool CChartViews::IsSwitchThreadRunning() const
{
    return m_switchThread != NULL && ::WaitForSingleObject(m_switchThread, 0) == WAIT_TIMEOUT;
}

unsigned __stdcall CChartViews::SwitchThread(void* self)
{
    static_cast<CChartViews*>(self)->SwitchLoop();
    return 0;
}

void CChartViews::SelectFromSwitch(const CString& code, int view, int period)
{
    SelectionRequest request;
    request.strCode = code;
    request.nView = view;
    request.nPeriod = period;
    // A destroyed window takes nothing: a switch thread left running at the end sends in vain.
    if (m_hMain != NULL)
        SelectCodeMessage::Send(m_hMain, request);
}

// Waits in 5 ms steps until the candlestick host has taken the new series; false when the
// stop event ends the wait. A chart that stays empty is asked again, with growing pauses,
// until something newer is asked for: another switch, or another instrument by any way.
bool CChartViews::WaitForChart(const CString& code, int period)
{
    const DWORD begin = ::GetTickCount();
    ReRequestBackoff backoff(SWITCH_RESEND_MS, SWITCH_RESEND_CEILING_MS);
    while (m_pKLine == nullptr || !m_pKLine->IsLive())
    {
        if (::WaitForSingleObject(m_switchStopEvent, SWITCH_STEP_MS) == WAIT_OBJECT_0)
            return false;
        if (m_view.load() != VIEW_CANDLES || HasNewerSwitch(code, period)
            || (m_pKLine != nullptr && m_pKLine->GetSymbol() != code))
            break;
        if (m_busy.load() == 0 && backoff.Due(::GetTickCount() - begin))
            SelectFromSwitch(code, VIEW_CANDLES, period);
    }
    return true;
}

bool CChartViews::HasNewerSwitch(const CString& code, int period)
{
    CSingleLock lock(&m_switchLock, TRUE);
    return !m_switchCode.IsEmpty() && (m_switchCode != code || m_switchPeriod != period);
}

void CChartViews::SwitchLoop()
{
    CString lastCode;
    int lastView = -1;
    int lastPeriod = -1;
    for (;;)
    {
        CString code;
        int view = 0;
        int period = 0;
        {
            CSingleLock lock(&m_switchLock, TRUE);
            code = m_switchCode;
            view = m_switchView;
            period = m_switchPeriod;
        }
        if (m_busy.load() == 0 && !code.IsEmpty())
        {
            if (code == lastCode && view == lastView && period == lastPeriod)
            {
                CSingleLock lock(&m_switchLock, TRUE);
                if (m_switchCode == code)
                    m_switchCode.Empty();
            }
            else
            {
                bool depthWasOn = false;
                if (view == VIEW_CANDLES || view == VIEW_TREND)
                {
                    // The depth snapshot is written on the interface thread only.
                    SendToMain(WM_HOSTS_RESET_DEPTH, 0, reinterpret_cast<LPARAM>(&code));
                    if (m_depthMode.load() == 1)
                    {
                        depthWasOn = true;
                        SendToMain(WM_DEPTH_FEED_OFF, 1, 0);
                    }
                }
                SelectFromSwitch(code, view, period);
                if (view == VIEW_CANDLES && !WaitForChart(code, period))
                    return;
                if (depthWasOn)
                    SendToMain(WM_DEPTH_FEED_ON, 0, 0);
                lastCode = code;
                lastView = view;
                lastPeriod = period;
            }
        }
        if (::WaitForSingleObject(m_switchStopEvent, SWITCH_STEP_MS) == WAIT_OBJECT_0)
            return;
    }
}
