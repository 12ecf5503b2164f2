#include "KLineService.h"

void ServeKLineRequest(KLineRequest& request, const KLineServing& serving, BarDataStore& store)
{
    for (int attempt = 0; attempt < KLINE_ATTEMPTS; ++attempt)
    {
        std::vector<KLineBar> bars;
        if (serving.fetch(request, bars))
        {
            DeliverNewBars(request, bars, serving, store);
            return;
        }
        // A newer request makes this one worthless; the stop ends everything.
        if (serving.abandoned())
            return;
        if (attempt + 1 < KLINE_ATTEMPTS)
        {
            serving.pause();
            if (serving.abandoned())
                return;
        }
    }
}

void DeliverNewBars(const KLineRequest& request, const std::vector<KLineBar>& bars, const KLineServing& serving,
                    BarDataStore& store)
{
    for (const KLineBar& bar : bars)
    {
        if (serving.stopped())
            return;
        const CString dateTime = bar.strDate + " " + bar.strTime;
        if (!store.IsAfterLastLoad(request.strCode, request.nPeriod, dateTime))
            continue;
        store.SetLastLoad(request.strCode, request.nPeriod, dateTime);
        KLineDelivery delivery;
        delivery.strCode = request.strCode;
        delivery.nPeriod = request.nPeriod;
        delivery.bar = bar;
        serving.deliver(delivery);
    }
}
