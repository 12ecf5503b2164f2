#include "KLineService.h"
#include "MarketTime.h"

bool FetchRequestedBars(KLineRequest& request, std::vector<KLineBar>& bars, const std::function<bool()>* abandoned)
{
    IBarServices& services = GetBarServices();
    if (request.strMarket == "CSM" || request.strMarket == "HKS")
        return services.FetchKLine(request, bars, abandoned);
    // The window's dates, in the request's own period.
    HistoryRequest window = request.window;
    window.nPeriod = request.nPeriod;
    int status = 2;
    HistoryPacket* packet = services.QueryHistory(request.historyServer, window, status);
    const bool answered = status == 3;
    for (const WickplotBar* bar = packet != nullptr ? packet->pFirst : nullptr; answered && bar; bar = bar->pNext)
    {
        // "YYYYMMDD HH:MM:SS" as the service's "YYYY-MM-DD" and "HH:MM".
        KLineBar line;
        line.strDate = bar->strTime.Left(4) + "-" + bar->strTime.Mid(4, 2) + "-" + bar->strTime.Mid(6, 2);
        line.strTime = bar->strTime.Mid(9, 5);
        line.strOpenPrice = bar->strOpen;
        line.strHigh = bar->strHigh;
        line.strLow = bar->strLow;
        line.strClosePrice = bar->strClose;
        line.strVolume = bar->strVolume;
        line.strCode = request.strCode;
        bars.push_back(line);
    }
    DeleteHistoryPacket(packet);
    return answered;
}

bool ServeKLineRequest(KLineRequest& request, const KLineServing& serving, BarDataStore& store)
{
    for (int attempt = 0; attempt < KLINE_ATTEMPTS; ++attempt)
    {
        std::vector<KLineBar> bars;
        if (serving.fetch(request, bars))
        {
            DeliverNewBars(request, bars, serving, store);
            return !bars.empty();
        }
        // A newer request makes this one worthless; the stop ends everything.
        if (serving.abandoned())
            return false;
        if (attempt + 1 < KLINE_ATTEMPTS)
        {
            serving.pause();
            if (serving.abandoned())
                return false;
        }
    }
    return false;
}

void DeliverNewBars(const KLineRequest& request, const std::vector<KLineBar>& bars, const KLineServing& serving,
                    BarDataStore& store)
{
    // The bars come in time order: the new ones are the last, found from the end (an answer
    // of a whole window asks the store once per new bar, not once per bar).
    size_t first = bars.size();
    while (first > 0 && store.IsAfterLastLoad(request.strCode, request.nPeriod,
                                              bars[first - 1].strDate + " " + bars[first - 1].strTime))
        --first;
    if (first == bars.size())
        return;
    const std::map<CString, int> loaded = store.GetLastLoad(request.strCode, request.nPeriod);
    CString lastPassed = loaded.empty() ? CString() : FormatTime(loaded.begin()->second, "%Y-%m-%d %H:%M");
    for (size_t i = first; i < bars.size(); ++i)
    {
        const KLineBar& bar = bars[i];
        if (serving.stopped())
            return;
        // Marked before it goes out: a late tick handled meanwhile must not form the bar.
        const CString dateTime = bar.strDate + " " + bar.strTime;
        store.SetLastLoad(request.strCode, request.nPeriod, dateTime);
        KLineDelivery delivery;
        delivery.strCode = request.strCode;
        delivery.nPeriod = request.nPeriod;
        delivery.bar = bar;
        if (serving.deliver(delivery) == KLINE_BAR_NOT_YET)
        {
            if (!lastPassed.IsEmpty())
                store.SetLastLoad(request.strCode, request.nPeriod, lastPassed);
            return;
        }
        lastPassed = dateTime;
    }
}
