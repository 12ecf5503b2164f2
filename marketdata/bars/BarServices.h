// Where the answers about bars come from: the market-day and calendar services, the K-line
// service and the history service. The program asks the web services (CWebBarServices); a
// simulation of the charts installs answers of its own, as it installs its own clock
// (SetMarketClock).
#pragma once
#include <afx.h>
#include <functional>
#include <vector>
#include "HistoryPacket.h"
#include "HistoryRequest.h"
#include "KLineBar.h"
#include "ServerRecord.h"
#include "WebServices.h"

class IBarServices
{
public:
    virtual ~IBarServices() = default;

    // What the market-day service says of the date (YYYYMMDD) for the market type ("ASHARE",
    // "HSHARE"): open, closed, or unknown when it cannot be asked.
    virtual MarketDayAnswer MarketDay(const CString& date, const CString& type) = 0;
    // The first trading day of the market type's calendar ending at date, nDays trading days
    // back, "YYYYMMDD"; empty when the calendar cannot be read.
    virtual CString TradingDayBack(const CString& date, int nDays, const CString& type) = 0;
    // The K-line service's bars of the request (its URL is set here), sorted by time, one per
    // time; false when no accepted reply came. `abandoned`, when given, is asked during the
    // transfer and ends it early (a newer request, the worker's stop).
    virtual bool FetchKLine(KLineRequest& request, std::vector<KLineBar>& bars,
                            const std::function<bool()>* abandoned) = 0;
    // The history service: the bars of the request's window (status 3 with a new packet the
    // caller owns; null and the status unchanged when no result came) ...
    virtual HistoryPacket* QueryHistory(const ServerRecord& server, const HistoryRequest& request, int& status) = 0;
    // ... and the day bars of an instrument between two dates (a packet always; status 3 when
    // a result came, else 2).
    virtual HistoryPacket* QueryDayHistory(const ServerRecord& instrument, const CString& startDate,
                                           const CString& endDate, int& status) = 0;
};

// The services in use: the installed ones, else the web services.
IBarServices& GetBarServices();
// Installs the services (null: the web services again). The caller keeps them alive while
// they are installed.
void SetBarServices(IBarServices* services);
