#include "OrderWorker.h"

COrderWorker::COrderWorker(std::shared_ptr<IFollowServices> services, FollowReportSink reports)
    : m_services(std::move(services)), m_reports(std::move(reports)), m_thread("follow-order worker"), m_idle(1),
      m_pending(0)
{
}

COrderWorker::~COrderWorker()
{
    Stop();
}

bool COrderWorker::Start()
{
    if (m_thread.IsAlive())
        return true;
    return m_thread.Start([this] { ThreadLoop(); });
}

bool COrderWorker::PostJob(const FollowJob& job)
{
    // The flags first: they cost nothing, while asking after the thread goes to the system.
    if (m_idle.load() != 1 || m_pending.load() != 0 || !m_thread.IsAlive())
        return false;
    m_job = job;
    m_idle.store(0);
    m_pending.store(1);
    m_thread.Wake();
    return true;
}

bool COrderWorker::Stop(DWORD timeoutMs)
{
    return m_thread.Stop(timeoutMs);
}

bool COrderWorker::Wait(DWORD ms)
{
    return m_services->WaitForStop(m_thread.GetStopEvent(), ms);
}

void COrderWorker::ThreadLoop()
{
    for (;;) {
        if (m_pending.load() == 1) {
            RunJob();
            m_pending.store(0);
            m_idle.store(1);
            continue;
        }
        if (m_thread.WaitForWake(INFINITE))
            break;
    }
    // A job posted together with the stop was never run: its fill is not followed.
    if (m_pending.load() == 1 && m_reports) {
        FollowReport report;
        report.outcome = FollowReport::NOT_SENT;
        report.fill = m_job.row;
        report.request.code = m_job.row.cn;
        m_reports(report);
    }
    m_pending.store(0);
    m_idle.store(1);
}

void COrderWorker::RunJob()
{
    CFollowTask task(m_job, *m_services, m_reports);
    CFollowTask::Step step = task.Begin();
    for (;;) {
        Watch(task.WatchedRef(), task.WatchedKey());
        switch (step.kind) {
        case CFollowTask::Step::DONE:
            return;
        case CFollowTask::Step::SEND_ORDER:
            if (m_thread.IsStopRequested()) {
                task.Stopped();
                Watch(CString(), CString());
                return;
            }
            step = task.OrderAnswered(m_services->SendOrder(step.order));
            break;
        case CFollowTask::Step::SEND_CANCEL:
            step = task.CancelAnswered(m_services->SendCancel(step.orderKey));
            break;
        case CFollowTask::Step::WAIT:
            if (Wait(step.waitMs)) {
                task.Stopped();
                Watch(CString(), CString());
                return;
            }
            step = task.Waited();
            break;
        }
    }
}

void COrderWorker::Watch(const CString& clientRef, const CString& orderKey)
{
    std::lock_guard<std::mutex> hold(m_watchLock);
    m_watchedRef = clientRef;
    m_watchedKey = orderKey;
}

std::vector<CString> COrderWorker::WatchedOrder() const
{
    std::lock_guard<std::mutex> hold(m_watchLock);
    std::vector<CString> keys;
    for (const CString* key : {&m_watchedRef, &m_watchedKey}) {
        if (!key->IsEmpty())
            keys.push_back(*key);
    }
    return keys;
}
