#include "ChartLiveBars.h"
#include "BarDataStore.h"
#include "ChartLoads.h"
#include "KLineService.h"
#include "MarketTime.h"
#include "QuoteStore.h"
#include "SymbolRules.h"
#include "TradingSessions.h"

namespace {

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

CChartLiveBars::CChartLiveBars(ChartShown& shown, CChartLoads& loads) : m_shown(shown), m_loads(loads)
{
}

// Whether a tick may form the bar `barTime` of the series (code, period): after the last bar
// the series holds, so a late tick (one held back by a stalled feed or a sleeping machine)
// never changes a bar the services have given; and for a stock only in its session, on the
// trading day whose bars the series holds, so no tick opens a bar on a day without trading
// (the quote of a weekend or a holiday).
bool CChartLiveBars::TickFormsBar(const CString& code, int period, const CString& quoteTime,
                                  const CString& barTime) const
{
    if (barTime.IsEmpty())
        return false;
    QuoteStore& store = GetQuoteStore();
    BarDataStore& bars = GetBarDataStore();
    const bool afterLastBar = bars.IsAfterLastLoad(code, period, BarTimeToStoreTime(barTime));
    bool inSession = true;
    if (store.SectorContains("沪深", code))
        inSession = IsCsmSessionTime(quoteTime, TRUE, 5);
    else if (store.SectorContains("港股", code))
        inSession = IsHksSessionTime(quoteTime, TRUE);
    else
        return afterLastBar;
    if (!inSession || !afterLastBar)
        return false;
    const std::map<CString, int> last = bars.GetLastLoad(code, period);
    return !last.empty() && FormatTime(last.begin()->second, "%Y%m%d") == quoteTime.Left(8);
}

void CChartLiveBars::OnQuoteRefresh(const QuoteRow* row)
{
    const int view = m_shown.view.load();
    if (row == nullptr || (view != VIEW_CANDLES && view != VIEW_TREND))
        return;
    const DepthStockInfo info = BuildDepthStockInfo(*row);
    const ChartTitleInfo title = BuildChartTitle(*row, m_shown.title.strPeriod, info);
    int decimals = GetPriceDecimals(row->strCode);
    if (m_shown.pKLine)
    {
        m_shown.pKLine->SetPrecision(&decimals);
        m_shown.pKLine->SetDepthPrecision(&decimals);
    }
    if (m_shown.pTrend)
    {
        m_shown.pTrend->SetPrecision(&decimals);
        m_shown.pTrend->SetDepthPrecision(&decimals);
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
                if (m_shown.pKLine) m_shown.pKLine->AddDepthData(m_tradeTick);
                if (m_shown.pTrend) m_shown.pTrend->AddDepthData(m_tradeTick);
            }
            if (m_shown.pKLine) m_shown.pKLine->UpdateStockInfo(info);
            if (m_shown.pTrend) m_shown.pTrend->UpdateStockInfo(info);
        }
    }
    MergeQuoteIntoChart(*row, info, title);
}

void CChartLiveBars::MergeQuoteIntoChart(const QuoteRow& row, const DepthStockInfo& info, const ChartTitleInfo& title)
{
    ChartTitleInfo copy = title;
    if (m_shown.view.load() == VIEW_CANDLES)
    {
        if (m_shown.pKLine == nullptr)
            return;
        m_shown.pKLine->SetTitleInfo(copy);
        if (!m_shown.pKLine->IsLive())
            return;
        WickplotBar* bar = nullptr;
        if (m_shown.period == 0 && row.strQuoteTime.GetLength() >= 8)
        {
            bar = new WickplotBar;
            bar->strTime = row.strQuoteTime.Left(8);
            bar->strOpen = info.strInfo[12];
            bar->strHigh = info.strInfo[13];
            bar->strLow = info.strInfo[14];
            bar->strClose = info.strInfo[2];
            bar->strVolume = info.strInfo[5];
        }
        else if (IsMinutePeriod(m_shown.period))
        {
            // The tick joins the bar that the services will name for its time, placed by
            // that time: the services' bar replaces it once the period is over.
            const CString quoteTime = PlainQuoteTime(row.strQuoteTime);
            const CString barTime = LiveBarTime(m_shown.currentMarket, quoteTime, m_shown.period);
            // A contract's quote outside its session forms no bar; a stock's is tested below.
            const bool contractInSession = IsStockSymbol(row.strCode)
                                           || IsTradingMinute(LastChars(quoteTime, 8), m_shown.openTime, m_shown.closeTime);
            if (contractInSession && TickFormsBar(row.strCode, m_shown.period, quoteTime, barTime)
                && m_liveBar.Fold(row.strCode, m_shown.period, barTime, info.strInfo[2], info.strInfo[6]))
                bar = m_liveBar.MakeRecord();
        }
        if (bar != nullptr)
        {
            bar->strCode = row.strCode;
            m_shown.pKLine->AddData(bar);
        }
        return;
    }
    if (m_shown.pTrend == nullptr)
        return;
    m_shown.pTrend->SetTitleInfo(copy);
    TrendTickNode node;
    node.strCode = row.strCode;
    node.strPrice = info.strInfo[2];
    node.strVolume = info.strInfo[6];
    node.strTime = row.strQuoteTime;
    node.strRefPrice = info.strInfo[11];
    if (node.strPrice.IsEmpty() || node.strVolume.IsEmpty() || node.strTime.IsEmpty())
        return;
    const CString timeOfDay = LastChars(node.strTime, 8);
    if (atoi(GetServerDateText()) == atoi(m_shown.trendDate) && IsPastSessionClose(timeOfDay, m_shown.openTime, m_shown.closeTime))
    {
        // The session is over: the series is asked for once more instead of drawing past its
        // end. Once: a reply whose bars end before the quote's time is no reason to ask again.
        const CString reload = row.strCode + "|" + m_shown.trendDate;
        if (reload != m_trendCloseReload && m_shown.busy.load() == 0)
        {
            m_trendCloseReload = reload;
            m_loads.RequestMarketData(VIEW_TREND, m_shown.period, CString(), CString(), 1);
        }
        return;
    }
    // A contract's quote outside its session (from its close on, before its open) belongs to
    // no minute of the trend; a stock's is refused by the stock test below.
    if (!IsTradingMinute(timeOfDay, m_shown.openTime, m_shown.closeTime) && !IsStockSymbol(row.strCode))
        return;
    // The minute the services name for the tick, as the trend's loaded minutes are named, so
    // the tick joins the minute it belongs to and the services' bar of that minute closes it.
    const CString quoteTime = PlainQuoteTime(node.strTime);
    node.strTime = LiveBarTime(m_shown.currentMarket, quoteTime, 1);
    if (!node.strTime.IsEmpty() && TickFormsBar(row.strCode, 1, quoteTime, node.strTime))
        m_shown.pTrend->AddTradeRealData(&node);
}

int CChartLiveBars::OnKLineData(const KLineDelivery* delivery)
{
    if (delivery == nullptr || delivery->strCode != m_shown.currentCode)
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
    // period has no place in it. One of the series whose chart has not taken its packet yet
    // is asked for again once it has (the packet may end before it).
    const int view = m_shown.view.load();
    if (view == VIEW_CANDLES)
    {
        if (m_shown.period == 0 || m_shown.period == KLINE_PERIOD_WEEK || m_shown.period == KLINE_PERIOD_MONTH)
            return KLINE_BAR_TAKEN;
        if (m_shown.pKLine == nullptr || delivery->nPeriod != m_shown.period || m_shown.pKLine->GetSymbol() != code)
            return KLINE_BAR_REFUSED;
        if (!m_shown.pKLine->IsLive())
            return KLINE_BAR_NOT_YET;
        m_shown.pKLine->AddData(MakeBarFromKLine(code, bar));
    }
    else if (view == VIEW_TREND)
    {
        if (m_shown.pTrend == nullptr || delivery->nPeriod != RefreshPeriod(VIEW_TREND, m_shown.period)
            || m_shown.pTrend->GetSymbolText() != code)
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
        m_shown.pTrend->AddTradeRealData(&node);
    }
    return 0;
}

void CChartLiveBars::BuildPeriodBars(const CString& code, const CString& quoteTime, const CString& marketKey)
{
    const int view = m_shown.view.load();
    if (m_shown.selectedCode.IsEmpty() || view == VIEW_QUOTE_LIST)
        return;
    if (view == VIEW_CANDLES && (m_shown.period == 0 || m_shown.period == KLINE_PERIOD_WEEK || m_shown.period == KLINE_PERIOD_MONTH))
        return;
    const CString market = MarketOfKey(marketKey);
    if (quoteTime.GetLength() != 17 || market.IsEmpty())
        return;
    const bool shown = view == VIEW_CANDLES ? (m_shown.pKLine && m_shown.pKLine->GetSymbol() == code)
                                            : (m_shown.pTrend && m_shown.pTrend->GetSymbolText() == code);
    if (!shown)
        return;
    const int period = RefreshPeriod(view, m_shown.period);
    const bool stock = market == "CSM" || market == "HKS";
    const bool inSession = stock ? IsMarketSessionTime(market, quoteTime, FALSE, 5)
                                 : IsInSession(LastChars(quoteTime, 8), m_shown.openTime, m_shown.closeTime);
    if (view == VIEW_CANDLES && m_loads.ReloadsForNewTradingDay(code, quoteTime))
        return;
    // Out of its sessions the series is asked now and then only: a machine that slept through
    // the end of a session finds the session's last bars so.
    if (!inSession && !ClosedRefreshDue(SeriesOf(code, period), QuoteTimeValue(quoteTime)))
        return;
    auto requested = m_shown.requestedCodes.find(code);
    if (requested == m_shown.requestedCodes.end() || requested->second != 1)
        return;
    if (PeriodServiceName(period).IsEmpty() || m_shown.pRefresh == nullptr)
        return;
    // The window is that of the last series loaded: another period's (a month chart's years
    // while the minutes are still on their way) would be asked for whole, every 5 s.
    const int windowPeriod = view == VIEW_TREND ? KLINE_PERIOD_INTRADAY : m_shown.period.load();
    if (m_shown.request.strCode != code || m_shown.request.nPeriod != windowPeriod)
        return;
    __int64 lastLoad = -1;
    const std::map<CString, int> last = GetBarDataStore().GetLastLoad(code, period);
    if (!last.empty())
        lastLoad = last.begin()->second;
    KLineRequest request;
    request.strCode = code;
    request.nPeriod = period;
    request.strSize = RefreshSize(lastLoad, quoteTime, period);
    request.strStartDate = m_shown.request.strStartDate;
    request.strEndDate = m_shown.request.strEndDate;
    request.strMarket = market;
    request.historyServer = m_shown.historyServer;
    request.window = m_shown.request;
    // The history service knows no count: its window starts at the last bar loaded.
    if (lastLoad != -1)
    {
        request.window.strStartDate = FormatTime(lastLoad, "%Y%m%d");
        request.window.strStartTime = FormatTime(lastLoad, "%H:%M:%S");
    }
    m_shown.pRefresh->RequestBars(request);
}

CString CChartLiveBars::SeriesOf(const CString& code, int period)
{
    CString series;
    series.Format("%s|%d", (LPCTSTR)code, period);
    return series;
}

bool CChartLiveBars::ClosedRefreshDue(const CString& series, __int64 now)
{
    // One that came to no answer is asked again soon.
    const __int64 pause = m_shown.pRefresh != nullptr && m_shown.pRefresh->LastRequestFailed()
                              ? CLOSED_RETRY_SECONDS : CLOSED_REFRESH_SECONDS;
    if (series == m_closedRefreshSeries && now - m_closedRefreshAt < pause && now >= m_closedRefreshAt)
        return false;
    m_closedRefreshSeries = series;
    m_closedRefreshAt = now;
    return true;
}
