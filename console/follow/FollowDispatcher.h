// The console's pool of follow-order runners: each fill to follow goes, with a copy of its
// account's strategy, to the first idle runner, or to a new one when all are busy. The runners
// are worker threads (COrderWorker) unless the pool is given another maker.
#pragma once
#include <memory>
#include <vector>
#include "FollowReport.h"
#include "FollowRunner.h"
#include "FollowServices.h"
#include "UserStrategy.h"

class CFollowDispatcher
{
public:
    // reports: where the runners report follow orders and how they ended. runners: makes a
    // runner for the pool (null: a COrderWorker over the services).
    CFollowDispatcher(std::shared_ptr<IFollowServices> services, FollowReportSink reports = nullptr,
                      FollowRunnerMaker runners = nullptr);
    // Stops the runners (StopAll).
    ~CFollowDispatcher();
    CFollowDispatcher(const CFollowDispatcher&) = delete;
    CFollowDispatcher& operator=(const CFollowDispatcher&) = delete;

    // The first assignment of the row's account with a strategy id of 0 or more, and the
    // first strategy of that id; false when either is missing, no runner took the job, or the
    // pool is being stopped or halted.
    bool Dispatch(const OrderRow& row, const std::vector<UserStrategy>& assignments,
                  const std::vector<StrategyInfo>& strategies);
    // Stops and frees every runner. A runner that does not end within timeoutMs is reported
    // and left alive with what it uses; returns how many were left so.
    // The wait answers sent messages, so a fill relayed meanwhile may reach Dispatch: it is
    // refused until the stop is over, and the runners being stopped are out of the pool first.
    int StopAll(DWORD timeoutMs = 2000);
    // The risk stop: every runner stopped, and nothing dispatched nor any order of the pool
    // let out (IsHalted, asked by the main window) until Resume.
    int Halt(DWORD timeoutMs = 2000);
    void Resume() { m_halted = false; }
    // The console's end: halted as by the risk stop, so that the main window refuses every
    // order a runner still hands over, and every runner is waited for until it has ended. One
    // that does not end within reportAfterMs is reported and waited for on: its wait answers
    // sent messages, and nothing it hands over goes out now, so it ends; freed under it, it
    // could still send while the program closes.
    void Close(DWORD reportAfterMs = 2000);
    bool IsHalted() const { return m_halted; }

    // The client references and order keys of the orders the busy runners send or watch.
    std::vector<CString> WatchedOrders() const;

    size_t GetWorkerCount() const { return m_workers.size(); }
    size_t GetIdleCount() const;

private:
    std::shared_ptr<IFollowServices> m_services;
    FollowReportSink m_reports;
    FollowRunnerMaker m_makeRunner;
    std::vector<std::unique_ptr<IFollowRunner>> m_workers;  // in creation order
    bool m_stopping = false;
    bool m_halted = false;
};
