// The console's pool of follow-order workers: each fill to follow goes, with a copy of its
// account's strategy, to the first idle worker, or to a new one when all are busy.
#pragma once
#include <memory>
#include <vector>
#include "OrderWorker.h"
#include "UserStrategy.h"

class CFollowDispatcher
{
public:
    // reports: where the workers report follow orders that did not end as they should.
    explicit CFollowDispatcher(std::shared_ptr<IFollowServices> services, FollowReportSink reports = nullptr);
    // Stops the workers (StopAll).
    ~CFollowDispatcher();
    CFollowDispatcher(const CFollowDispatcher&) = delete;
    CFollowDispatcher& operator=(const CFollowDispatcher&) = delete;

    // The first assignment of the row's account with a strategy id of 0 or more, and the
    // first strategy of that id; false when either is missing, no worker took the job, or the
    // pool is being stopped or halted.
    bool Dispatch(const OrderRow& row, const std::vector<UserStrategy>& assignments,
                  const std::vector<StrategyInfo>& strategies);
    // Stops and frees every worker. A worker whose thread does not end within timeoutMs is
    // reported and left alive with what it uses; returns how many were left so.
    // The wait answers sent messages, so a fill relayed meanwhile may reach Dispatch: it is
    // refused until the stop is over, and the workers being stopped are out of the pool first.
    int StopAll(DWORD timeoutMs = 2000);
    // The risk stop: every worker stopped, and nothing dispatched nor any order of the pool
    // let out (IsHalted, asked by the main window) until Resume.
    int Halt(DWORD timeoutMs = 2000);
    void Resume() { m_halted = false; }
    bool IsHalted() const { return m_halted; }

    // The client references and order keys of the orders the busy workers send or watch.
    std::vector<CString> WatchedOrders() const;

    size_t GetWorkerCount() const { return m_workers.size(); }
    size_t GetIdleCount() const;

private:
    std::shared_ptr<IFollowServices> m_services;
    FollowReportSink m_reports;
    std::vector<std::unique_ptr<COrderWorker>> m_workers;  // in creation order
    bool m_stopping = false;
    bool m_halted = false;
};
