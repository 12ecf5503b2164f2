#include "SimFollowRunner.h"

namespace console_sim {

SimFollowRunner::~SimFollowRunner()
{
    if (m_event != 0)
        m_world.Cancel(m_event);
}

bool SimFollowRunner::Start()
{
    m_started = !m_stopped;
    return m_started;
}

bool SimFollowRunner::PostJob(const FollowJob& job)
{
    if (!m_started || m_stopped || m_task)
        return false;
    m_job = job;
    m_task.reset(new CFollowTask(job, m_world.Services(), m_world.Reports(m_session)));
    m_begun = false;
    m_world.JobTaken(job, m_session);
    // The worker's thread wakes up to the job a moment later.
    m_event = m_world.After(0, [this] {
        m_event = 0;
        Begin();
    });
    return true;
}

void SimFollowRunner::Begin()
{
    m_begun = true;
    Carry(m_task->Begin());
}

void SimFollowRunner::Carry(const CFollowTask::Step& step)
{
    NoteLeftOrders();
    m_step = step;
    switch (step.kind) {
    case CFollowTask::Step::DONE:
        EndJob();
        return;
    case CFollowTask::Step::SEND_ORDER:
    case CFollowTask::Step::SEND_CANCEL:
        m_event = m_world.After(m_world.SendDelayMs(), [this] {
            m_event = 0;
            Deliver();
        });
        return;
    case CFollowTask::Step::WAIT:
        m_event = m_world.After(step.waitMs, [this] {
            m_event = 0;
            Carry(m_task->Waited());
        });
        return;
    }
}

// The main window takes the send and answers it.
void SimFollowRunner::Deliver()
{
    if (m_step.kind == CFollowTask::Step::SEND_ORDER)
        Carry(m_task->OrderAnswered(m_world.PlaceFollowOrder(m_step.order, m_session)));
    else
        Carry(m_task->CancelAnswered(m_world.SendFollowCancel(m_step.orderKey)));
}

void SimFollowRunner::EndJob()
{
    m_task.reset();
    NoteLeftOrders();
}

void SimFollowRunner::NoteLeftOrders()
{
    const CString now = m_task ? m_task->WatchedRef() : CString();
    if (!m_watchedRef.IsEmpty() && m_watchedRef != now)
        m_world.OrderLeft(m_watchedRef);
    m_watchedRef = now;
}

bool SimFollowRunner::Stop(DWORD)
{
    m_stopped = true;
    if (!m_task)
        return true;
    if (m_event != 0) {
        m_world.Cancel(m_event);
        m_event = 0;
    }
    if (!m_begun) {
        // Posted together with the stop: the worker's thread never ran it.
        FollowReport report;
        report.outcome = FollowReport::NOT_SENT;
        report.fill = m_job.row;
        report.request.code = m_job.row.cn;
        if (FollowReportSink reports = m_world.Reports(m_session))
            reports(report);
        EndJob();
        return true;
    }
    // A send under way reaches the main window while the stop waits; what the job asks for
    // after its answer is cut short.
    CFollowTask::Step step = m_step;
    if (step.kind == CFollowTask::Step::SEND_ORDER)
        step = m_task->OrderAnswered(m_world.PlaceFollowOrder(step.order, m_session));
    else if (step.kind == CFollowTask::Step::SEND_CANCEL)
        step = m_task->CancelAnswered(m_world.SendFollowCancel(step.orderKey));
    NoteLeftOrders();
    if (step.kind != CFollowTask::Step::DONE)
        m_task->Stopped();
    EndJob();
    return true;
}

std::vector<CString> SimFollowRunner::WatchedOrder() const
{
    std::vector<CString> keys;
    if (m_task) {
        for (const CString* key : {&m_task->WatchedRef(), &m_task->WatchedKey()})
            if (!key->IsEmpty())
                keys.push_back(*key);
    }
    return keys;
}

}  // namespace console_sim
