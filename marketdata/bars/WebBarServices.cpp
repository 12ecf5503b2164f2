#include "WebBarServices.h"
#include "HistoryData.h"
#include "KLineLoader.h"
#include "KLineReply.h"
#include "RequestToken.h"
#include "StopSignal.h"
#include "WebRequest.h"
#include "WebServiceUrls.h"
#include "WebServices.h"

namespace {

int AbandonedProgress(void* abandoned, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return (*static_cast<const std::function<bool()>*>(abandoned))() ? 1 : 0;
}

}  // namespace

MarketDayAnswer CWebBarServices::MarketDay(const CString& date, const CString& type)
{
    return AskMarketDay(date, type);
}

CString CWebBarServices::TradingDayBack(const CString& date, int nDays, const CString& type)
{
    return QueryMarketCalendar(date, nDays, type);
}

bool CWebBarServices::FetchKLine(KLineRequest& request, std::vector<KLineBar>& bars,
                                 const std::function<bool()>* abandoned)
{
    int keyPeriod = request.nPeriod == KLINE_PERIOD_INTRADAY ? 1 : request.nPeriod;
    std::string url = GetWebServiceUrls().GetKLineUrl((LPCTSTR)request.strMarket, keyPeriod);
    request.strUrl = url.c_str();
    if (url.empty())
        return false;
    CurlGlobalInitOnce();
    std::string body = KLineLoader::BuildRequestBody(request, MakeRequestToken());

    std::string reply;
    CURLcode code = PostWithProgress(url, body, reply, abandoned != nullptr ? &AbandonedProgress : nullptr,
                                     const_cast<std::function<bool()>*>(abandoned));
    if (code != CURLE_OK ||
        ParseKLineReply(request.strMarket, request.strCode, request.nPeriod, reply, bars) != 0)
        return false;
    // A reply read only in part, because its thread was told to stop, is no answer.
    if (CStopSignal::IsCurrentThreadStopped())
        return false;
    SortAndDeduplicateBars(bars);
    return true;
}

HistoryPacket* CWebBarServices::QueryHistory(const ServerRecord& server, const HistoryRequest& request, int& status)
{
    return RequestHistoryData(server, request, status);
}

HistoryPacket* CWebBarServices::QueryDayHistory(const ServerRecord& instrument, const CString& startDate,
                                                const CString& endDate, int& status)
{
    return FetchHistoryData(instrument, startDate, endDate, status);
}
