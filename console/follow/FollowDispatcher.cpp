#include "FollowDispatcher.h"

#include "OrderWorker.h"
#include "ThreadWait.h"

CFollowDispatcher::CFollowDispatcher(std::shared_ptr<IFollowServices> services, FollowReportSink reports,
                                     FollowRunnerMaker runners)
    : m_services(std::move(services)), m_reports(std::move(reports)), m_makeRunner(std::move(runners))
{
    if (!m_makeRunner) {
        const std::shared_ptr<IFollowServices> workerServices = m_services;
        const FollowReportSink workerReports = m_reports;
        m_makeRunner = [workerServices, workerReports] {
            return std::unique_ptr<IFollowRunner>(new COrderWorker(workerServices, workerReports));
        };
    }
}

CFollowDispatcher::~CFollowDispatcher()
{
    StopAll();
}

bool CFollowDispatcher::Dispatch(const OrderRow& row, const std::vector<UserStrategy>& assignments,
                                 const std::vector<StrategyInfo>& strategies)
{
    if (m_stopping || m_halted)
        return false;
    const StrategyInfo* strategy = FindFollowedStrategy(row, assignments, strategies);
    if (strategy == nullptr)
        return false;
    const FollowJob job = MakeFollowJob(row, *strategy);
    for (const std::unique_ptr<IFollowRunner>& worker : m_workers) {
        if (worker->PostJob(job))
            return true;
    }
    std::unique_ptr<IFollowRunner> worker = m_makeRunner();
    if (!worker || !worker->Start())
        return false;
    const bool taken = worker->PostJob(job);
    m_workers.push_back(std::move(worker));
    return taken;
}

int CFollowDispatcher::StopAll(DWORD timeoutMs)
{
    std::vector<std::unique_ptr<IFollowRunner>> stopping;
    stopping.swap(m_workers);
    m_stopping = true;
    int leftRunning = 0;
    for (std::unique_ptr<IFollowRunner>& worker : stopping) {
        if (worker->Stop(timeoutMs))
            continue;
        // Freeing it would pull its job and its services out from under its thread.
        ReportThreadLeftRunning("follow-order worker", timeoutMs);
        worker.release();
        ++leftRunning;
    }
    m_stopping = false;
    return leftRunning;
}

void CFollowDispatcher::Close(DWORD reportAfterMs)
{
    m_halted = true;
    std::vector<std::unique_ptr<IFollowRunner>> stopping;
    stopping.swap(m_workers);
    m_stopping = true;
    for (std::unique_ptr<IFollowRunner>& worker : stopping) {
        if (worker->Stop(reportAfterMs))
            continue;
        ReportThreadLeftRunning("follow-order worker", reportAfterMs);
        worker->Stop(INFINITE);
    }
    m_stopping = false;
}

int CFollowDispatcher::Halt(DWORD timeoutMs)
{
    m_halted = true;
    return StopAll(timeoutMs);
}

size_t CFollowDispatcher::GetIdleCount() const
{
    size_t idle = 0;
    for (const std::unique_ptr<IFollowRunner>& worker : m_workers)
        idle += worker->IsIdle() ? 1 : 0;
    return idle;
}

std::vector<CString> CFollowDispatcher::WatchedOrders() const
{
    std::vector<CString> keys;
    for (const std::unique_ptr<IFollowRunner>& worker : m_workers) {
        const std::vector<CString> watched = worker->WatchedOrder();
        keys.insert(keys.end(), watched.begin(), watched.end());
    }
    return keys;
}
