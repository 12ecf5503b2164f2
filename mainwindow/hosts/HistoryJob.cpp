#include "HistoryJob.h"
#include "BarDataStore.h"
#include "BarServices.h"
#include "MarketTime.h"
#include "TradingSessions.h"
#include "WebServices.h"
#include "HistoryData.h"
#include "HistoryServiceChoice.h"
#include "HostMessages.h"
#include "KLineLoader.h"
#include "StopSignal.h"

CString BarTimeToStoreTime(const CString& barTime)
{
    if (barTime.GetLength() < 8)
        return CString();
    CString text = barTime.Left(4) + "-" + barTime.Mid(4, 2) + "-" + barTime.Mid(6, 2);
    if (barTime.GetLength() >= 14)
        text += " " + barTime.Mid(9, 5);
    else
        text += " 00:00";
    return text;
}

namespace {

// The session about to open, on a trading day: its window, without a bar to load yet.
bool OpenComingSession(HistoryJob& job)
{
    const bool stock = job.strMarket == "CSM" || job.strMarket == "HKS";
    const CString today = GetServerDateText();
    if (stock && GetBarServices().MarketDay(today, job.strMarket == "CSM" ? "ASHARE" : "HSHARE") != MARKET_DAY_OPEN)
        return false;
    HistoryRequest& request = job.request;
    request.strStartDate = today;
    request.strStartTime = stock ? GetSessionOpenTime(job.strMarket) : FormatTimeOfDay(job.strSessionOpen);
    request.strEndDate = stock ? today : SubtractDaysFromDate(today, -1);
    request.strEndTime = stock ? GetSessionCloseTime(job.strMarket) : request.strStartTime;
    request.nMarketDay = stock ? 1 : 0;
    job.nStatus = 3;
    return true;
}

}  // namespace

HistoryPacket* LoadHistoryFromServices(HistoryJob& job)
{
    // The window of bars asks the market-day and calendar services: here, off the UI thread.
    // The intraday series of a market without fixed sessions starts at its session's opening.
    // A window whose day cannot be told is a load that failed: it is told, or asked again.
    if (job.bRebuildRequest
        && !BuildHistoryRequest(job.source, CString(), job.strCode, job.nView == 2 ? KLINE_PERIOD_INTRADAY : job.nPeriod,
                                job.strMarket, job.request, CString(), job.strSessionOpen, CString()))
    {
        job.nStatus = 2;
        return nullptr;
    }
    if (job.bComingSession && OpenComingSession(job))
        return new HistoryPacket;
    // No session opens today (a weekend, a holiday, a day the service cannot tell): the load is
    // an ordinary one, and one that brings no bar is told.
    job.bComingSession = false;
    if (job.strMarket == "CSM" || job.strMarket == "HKS")
    {
        KLineLoader& loader = job.strMarket == "CSM" ? GetFirstKLineLoader() : GetSecondKLineLoader();
        const int period = job.nView == 2 ? KLINE_PERIOD_INTRADAY : job.nPeriod;
        const bool longPeriod = period == KLINE_PERIOD_WEEK || period == KLINE_PERIOD_MONTH;
        int status = -1;
        HistoryPacket* packet = loader.LoadHistoryPacket(job.strCode, period, longPeriod ? 180 : 0,
                                                         job.request.strStartDate,
                                                         job.request.strEndDate, status, job.strMarket);
        job.nStatus = status != 0 ? 2 : 3;
        return packet;
    }
    if (!job.bHasServer)
        return nullptr;
    return QueryHistoryServices(job, GetHistoryServiceChoice());
}

HistoryPacket* QueryHistoryServices(HistoryJob& job, CHistoryServiceChoice& services)
{
    std::set<int> tried;
    for (;;)
    {
        int status = 2;
        // Day bars are asked up to today's server date.
        HistoryPacket* packet = job.request.nPeriod == 0
                                    ? GetBarServices().QueryDayHistory(job.server, job.request.strStartDate,
                                                                       GetServerDateText(), status)
                                    : GetBarServices().QueryHistory(job.server, job.request, status);
        if (status == 3)
        {
            job.nStatus = 3;
            return packet;
        }
        DeleteHistoryPacket(packet);
        // A download told to stop asks no other service.
        if (CStopSignal::IsCurrentThreadStopped())
            break;
        // The failed service is not asked again for this load.
        tried.insert(services.Current());
        if (!services.Pick(tried))
            break;
    }
    job.nStatus = 2;
    return nullptr;
}

void LoadHistoryJob(HistoryJob& job, const HistoryLoadFunc& load)
{
    if (!job.bRebuildRequest)
    {
        job.request.strCode = job.strCode;
        job.request.nPeriod = job.nPeriod;
        if (!job.strStartDate.IsEmpty())
            job.request.strStartDate = job.strStartDate;
        if (!job.strEndDate.IsEmpty())
            job.request.strEndDate = job.strEndDate;
    }
    job.tWindowBuilt = GetMarketTime();
    job.pPacket = load(job);
}

void RunHistoryJob(HistoryDoneMessage::Owned job, const HistoryLoadFunc& load)
{
    LoadHistoryJob(*job, load);
    const HWND target = job->hTarget;
    HistoryDoneMessage::Post(target, std::move(job));
}

void FreeHistoryJob(HistoryJob* job)
{
    if (job == nullptr)
        return;
    DeleteHistoryPacket(job->pPacket);
    delete job;
}
