// What the K-line worker decides about one request, as plain code: the worker thread
// (KLineLoader) carries it out with the web services and the main window, a simulation of the
// charts with answers and a clock of its own.
#pragma once
#include <functional>
#include <vector>
#include "BarDataStore.h"
#include "BarServices.h"
#include "KLineBar.h"

struct KLineServing
{
    // One transfer of the request: true and the bars when an accepted reply came.
    std::function<bool(KLineRequest&, std::vector<KLineBar>&)> fetch;
    // A newer request is pending or the worker stops: the request is given up.
    std::function<bool()> abandoned;
    // The worker stops: nothing more goes out.
    std::function<bool()> stopped;
    // The pause between two attempts.
    std::function<void()> pause;
    // One bar to the main window; its answer, one of KLineBarAnswer.
    std::function<int(const KLineDelivery&)> deliver;
};

// What the main window answers to a bar of the worker (WM_KLINE_LOADED).
enum KLineBarAnswer
{
    KLINE_BAR_TAKEN = 0,
    KLINE_BAR_REFUSED = -1,  // no chart has a place for it
    KLINE_BAR_NOT_YET = 1,   // its chart has not taken its series yet: the bar is asked for again
};

enum { KLINE_ATTEMPTS = 3 };

// One transfer for a request: the K-line service for the stock markets ("CSM", "HKS"), the
// history service's window for any other market (its bars as K-line bars). True and the bars,
// sorted by time, when an accepted reply came; `abandoned` as IBarServices::FetchKLine has it.
bool FetchRequestedBars(KLineRequest& request, std::vector<KLineBar>& bars, const std::function<bool()>* abandoned);

// Up to KLINE_ATTEMPTS transfers, given up as soon as the request is abandoned; the bars of
// the first accepted reply go out with DeliverNewBars. False when no reply was accepted, or
// the one accepted held no bar (a window always holds the last bar loaded: an empty answer is
// none).
bool ServeKLineRequest(KLineRequest& request, const KLineServing& serving, BarDataStore& store);

// Each bar after the last load of the request's series, in the bars' order, goes to the main
// window, and the series' last load moves on to it. A bar whose chart is not ready for it yet
// ends the delivery and the last load stays before it, so the next request brings it again.
// A series the store has never seen gets no bar. Nothing goes out once the worker stops.
void DeliverNewBars(const KLineRequest& request, const std::vector<KLineBar>& bars, const KLineServing& serving,
                    BarDataStore& store);
