// The program's bar services: the web services of the market data (HTTP through libcurl).
#pragma once
#include "BarServices.h"

class CWebBarServices : public IBarServices
{
public:
    MarketDayAnswer MarketDay(const CString& date, const CString& type) override;
    CString TradingDayBack(const CString& date, int nDays, const CString& type) override;
    bool FetchKLine(KLineRequest& request, std::vector<KLineBar>& bars,
                    const std::function<bool()>* abandoned) override;
    HistoryPacket* QueryHistory(const ServerRecord& server, const HistoryRequest& request, int& status) override;
    HistoryPacket* QueryDayHistory(const ServerRecord& instrument, const CString& startDate,
                                   const CString& endDate, int& status) override;
};
