// What the chart views show now, shared by the loads, the live bars, the depth feed and the
// switch: the two hosts, the view and period, the instrument of the last request and the
// series window it was loaded with. The user-interface thread writes it; the switch thread
// reads only the candlestick host and the atomic fields.
#pragma once
#include <afx.h>
#include <atomic>
#include <map>
#include "ChartHostPorts.h"
#include "ChartRecords.h"
#include "HistoryRequest.h"
#include "ServerRecord.h"

struct ChartShown
{
    HWND hMain = NULL;  // the threads reach the main window by its handle only
    ICandleHostPort* pKLine = nullptr;
    ITrendHostPort* pTrend = nullptr;
    IBarRefreshPort* pRefresh = nullptr;

    std::atomic<int> view{VIEW_QUOTE_LIST};
    std::atomic<int> period{0};
    // 1 while a series loads; the switch thread waits for it to clear.
    std::atomic<int> busy{0};
    // How the last load of the shown series ended (LOAD_*).
    std::atomic<int> loadOutcome{LOAD_PENDING};
    // 1 while the depth connection feeds the ladders five levels.
    std::atomic<int> depthMode{0};

    // The instrument the charts are asked about (the selected row of the shown quote page),
    // and how many times it has changed (read by the switch thread).
    CString selectedCode;
    std::atomic<unsigned> selections{0};
    CString currentCode;
    CString currentName;
    CString currentMarket;
    CString openTime;
    CString closeTime;
    int decimals = 2;
    ChartTitleInfo title;
    // The window of the last series loaded, and the codes whose series the refresh extends
    // (1 for a whole series, a trend's market-day flag otherwise).
    HistoryRequest request;
    std::map<CString, int> requestedCodes;
    // The history server of that series, for the markets the K-line service does not serve.
    ServerRecord historyServer;
    CString trendDate;
};
