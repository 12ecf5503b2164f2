// The chart side's two workers as the simulation has them: the history download (each job
// loaded by the program's own load rules, with the model's services, at a moment the seed
// draws, and handed back like the thread's HistoryDoneMessage) and the K-line worker (the
// newest request wins, a transfer under way is given up for a newer one, and a served request
// delivers its new bars like the worker's WM_KLINE_LOADED, by the program's own rules).
#pragma once
#include <deque>
#include <set>
#include <functional>
#include "ChartHostPorts.h"
#include "SimEvents.h"

namespace chartsim {

// How long the workers' answers take: quickly, or late (past timers, other requests and the
// user's next actions).
enum SimLatency { kQuick, kLate };

class SimDownloads : public IHistoryDownloadPort
{
public:
    SimDownloads(SimEvents& events, const SimLatency& latency, std::function<void(HistoryDoneMessage::Owned)> done);

    ~SimDownloads() override;
    bool Start(HistoryDoneMessage::Owned job) override;
    // Jobs started and not yet handed back.
    int InFlight() const { return m_inFlight; }

private:
    SimEvents& m_events;
    const SimLatency& m_latency;
    std::function<void(HistoryDoneMessage::Owned)> m_done;
    int m_inFlight = 0;
    std::set<HistoryJob*> m_running;  // freed with the simulation when still on their way
};

class SimRefreshWorker : public IBarRefreshPort
{
public:
    // deliver: the main window's WM_KLINE_LOADED; its answer 0 when the bar was used.
    SimRefreshWorker(SimEvents& events, const SimLatency& latency, std::function<int(const KLineDelivery&)> deliver);

    void RequestBars(const KLineRequest& request) override;
    bool LastRequestFailed() const override { return m_lastFailed; }
    // A request waits or is being served.
    bool IsWorking() const { return m_pending || m_serving; }

private:
    void TakeNext();
    void Serve(unsigned transfer);

    SimEvents& m_events;
    const SimLatency& m_latency;
    std::function<int(const KLineDelivery&)> m_deliver;
    bool m_pending = false;
    KLineRequest m_request;
    bool m_serving = false;
    unsigned m_transfer = 0;  // the transfer under way; a newer request gives it up
    bool m_lastFailed = false;
};

}  // namespace chartsim
