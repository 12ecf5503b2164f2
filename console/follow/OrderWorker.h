// A background thread that carries out follow jobs (CFollowTask) one at a time: it hands the
// job's orders and cancels to the main window through the services and waits, on its stop
// event, as long as the job asks. The console posts jobs only to idle workers; a worker keeps
// its thread between jobs and sleeps until the next one. A stop ends any wait at once and
// sends nothing more; the job then says what it leaves behind.
#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>
#include "FollowReport.h"
#include "FollowRunner.h"
#include "FollowServices.h"
#include "FollowTask.h"
#include "StoppableThread.h"

class COrderWorker : public IFollowRunner
{
public:
    explicit COrderWorker(std::shared_ptr<IFollowServices> services, FollowReportSink reports = nullptr);
    ~COrderWorker() override;
    COrderWorker(const COrderWorker&) = delete;
    COrderWorker& operator=(const COrderWorker&) = delete;

    // Starts the thread when there is none.
    bool Start() override;
    // True when the worker took the job (its thread runs and it was idle).
    bool PostJob(const FollowJob& job) override;
    // 1 when the worker took the job, else 0.
    int PostJob(const OrderRow& row, const StrategyInfo& strategy) { return PostJob(MakeFollowJob(row, strategy)) ? 1 : 0; }
    // Ends any wait and the thread, waiting up to timeoutMs (answering sent messages). False
    // when the thread is still running (reported): the worker must then be kept alive.
    bool Stop(DWORD timeoutMs = 2000) override;
    bool IsIdle() const override { return m_idle.load() == 1; }
    std::vector<CString> WatchedOrder() const override;

private:
    void ThreadLoop();
    void RunJob();
    void Watch(const CString& clientRef, const CString& orderKey);
    bool Wait(DWORD ms);

    std::shared_ptr<IFollowServices> m_services;
    FollowReportSink m_reports;
    CStoppableThread m_thread;
    std::atomic<int> m_idle;
    std::atomic<int> m_pending;
    FollowJob m_job;
    mutable std::mutex m_watchLock;
    CString m_watchedRef;
    CString m_watchedKey;
};
