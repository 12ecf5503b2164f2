#include "ChartSimWorkers.h"
#include "BarDataStore.h"
#include "BarServices.h"
#include "KLineService.h"
#include "SimRecordLedger.h"

namespace chartsim {

namespace {

int64_t AnswerPause(SimEvents& events, SimLatency latency)
{
    return latency == kLate ? events.Pause(4000, 40000) : events.Pause(20, 1500);
}

}  // namespace

SimDownloads::SimDownloads(SimEvents& events, const SimLatency& latency,
                           std::function<void(HistoryDoneMessage::Owned)> done)
    : m_events(events), m_latency(latency), m_done(std::move(done))
{
}

SimDownloads::~SimDownloads()
{
    for (HistoryJob* job : m_running)
        FreeHistoryJob(job);
}

bool SimDownloads::Start(HistoryDoneMessage::Owned job)
{
    if (!job)
        return false;
    SimRecordLedger::Watch(job.get(), "history job");
    ++m_inFlight;
    HistoryJob* running = job.release();
    m_running.insert(running);
    // The thread loads when its requests are answered, and its job reaches the window a
    // moment later (a posted message).
    m_events.After(AnswerPause(m_events, m_latency), [this, running] {
        LoadHistoryJob(*running, LoadHistoryFromServices);
        SimRecordLedger::Watch(running->pPacket, "history packet");
        m_events.After(m_events.Pause(0, 50), [this, running] {
            --m_inFlight;
            m_running.erase(running);
            m_done(HistoryDoneMessage::Owned(running));
        });
    });
    return true;
}

SimRefreshWorker::SimRefreshWorker(SimEvents& events, const SimLatency& latency,
                                   std::function<int(const KLineDelivery&)> deliver)
    : m_events(events), m_latency(latency), m_deliver(std::move(deliver))
{
}

void SimRefreshWorker::RequestBars(const KLineRequest& request)
{
    if (request.strCode.IsEmpty() || request.strSize.IsEmpty())
        return;
    m_request = request;
    m_pending = true;
    // A transfer under way sees the newer request at its next progress call and ends.
    if (m_serving)
        ++m_transfer;
    m_serving = false;
    TakeNext();
}

void SimRefreshWorker::TakeNext()
{
    if (m_serving || !m_pending)
        return;
    m_serving = true;
    const unsigned transfer = ++m_transfer;
    m_events.After(AnswerPause(m_events, m_latency), [this, transfer] { Serve(transfer); });
}

void SimRefreshWorker::Serve(unsigned transfer)
{
    if (transfer != m_transfer)
        return;
    KLineRequest request = m_request;
    m_pending = false;
    KLineServing serving;
    serving.fetch = [](KLineRequest& served, std::vector<KLineBar>& bars) {
        return FetchRequestedBars(served, bars, nullptr);
    };
    serving.abandoned = [this] { return m_pending; };
    serving.stopped = [] { return false; };
    serving.pause = [] {};
    serving.deliver = [this](const KLineDelivery& delivery) { return m_deliver(delivery); };
    m_lastFailed = !ServeKLineRequest(request, serving, GetBarDataStore());
    m_serving = false;
    TakeNext();
}

}  // namespace chartsim
