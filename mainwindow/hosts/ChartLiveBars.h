// The chart views' live bars: each quote of the shown instrument folds into the bar it belongs
// to (a day bar, a minute bar of the candlesticks, a minute of the trend) and refreshes the
// charts' title and stock figures; the K-line worker's bars join the shown series; timer 3 asks
// the worker for the bars that have appeared since the series was loaded.
#pragma once
#include <afx.h>
#include "ChartShown.h"
#include "KLineLoader.h"
#include "LiveBar.h"

class CChartLoads;

class CChartLiveBars
{
public:
    // Out of its sessions a series is asked for its new bars at most this often, and again
    // this soon when the last request came to no answer.
    enum { CLOSED_REFRESH_SECONDS = 300, CLOSED_RETRY_SECONDS = 15 };

    CChartLiveBars(ChartShown& shown, CChartLoads& loads);
    CChartLiveBars(const CChartLiveBars&) = delete;
    CChartLiveBars& operator=(const CChartLiveBars&) = delete;

    void OnQuoteRefresh(const QuoteRow* row);
    // See CChartViews::OnKLineData.
    int OnKLineData(const KLineDelivery* delivery);
    // See CChartViews::BuildPeriodBars.
    void BuildPeriodBars(const CString& code, const CString& quoteTime, const CString& marketKey);

private:
    void MergeQuoteIntoChart(const QuoteRow& row, const DepthStockInfo& info, const ChartTitleInfo& title);
    bool TickFormsBar(const CString& code, int period, const CString& quoteTime, const CString& barTime) const;
    static CString SeriesOf(const CString& code, int period);
    // Whether the series is asked for out of its sessions now (then not again for a while).
    bool ClosedRefreshDue(const CString& series, __int64 now);

    ChartShown& m_shown;
    CChartLoads& m_loads;
    CLiveBar m_liveBar;
    DepthTradeTick m_tradeTick;
    // "code|trading date" of the trend asked for again after its session closed.
    CString m_trendCloseReload;
    // The series last asked for out of its sessions, and when (server time).
    CString m_closedRefreshSeries;
    __int64 m_closedRefreshAt = 0;
};
