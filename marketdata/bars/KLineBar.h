// One candlestick bar of the K-line service, as texts in the service's own words, and the
// request for a series of them.
#pragma once
#include <afx.h>
#include "HistoryRequest.h"
#include "ServerRecord.h"

struct KLineBar
{
    CString strClosePrice;
    CString strTime;        // HH:MM (longer texts are cut to their first 5 characters)
    CString strPrice;
    CString strMaxVolume;
    CString strVolume;
    CString strPreClose;
    CString strOpenPrice;
    CString strHigh;
    CString strLow;
    CString strDate;        // YYYY-MM-DD as the service sends it
    CString strCode;        // the requested instrument code
};

struct KLineRequest
{
    CString strUrl;         // filled by the fetch
    CString strCode;
    CString strSize;        // number of bars, or "all"
    CString strStartDate;   // YYYYMMDD
    CString strEndDate;     // YYYYMMDD
    CString strMarket;      // "CSM" or "HKS"; another market's bars come from the history service
    int nPeriod = 0;        // minutes: 0 day, 1, 5, 15, 30, 60, 5040 week, 43200 month,
                            // -100 the intraday series (served by the one-minute service)
    // For a market the K-line service does not serve: its history server and the window of
    // bars to ask it for.
    ServerRecord historyServer;
    HistoryRequest window;
};

// One bar that the K-line worker found new, with the series it belongs to: what the main
// window is told with WM_KLINE_LOADED.
struct KLineDelivery
{
    CString strCode;        // the request's instrument
    int nPeriod = 0;        // the request's period in minutes
    KLineBar bar;
};

enum { KLINE_PERIOD_INTRADAY = -100, KLINE_PERIOD_WEEK = 5040, KLINE_PERIOD_MONTH = 43200 };
