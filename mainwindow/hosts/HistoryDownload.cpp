#include "HistoryDownload.h"
#include "ThreadWait.h"

namespace {

struct HistoryThreadArgs
{
    std::unique_ptr<HistoryJob, HistoryJobFree> job;
    HistoryLoadFunc load;
    std::shared_ptr<CStopSignal> stop;  // the thread's own: it may outlive the views
    std::shared_ptr<CHistoryHandOver> handOver;
};

}  // namespace

void CHistoryHandOver::Post(HistoryDoneMessage::Owned job)
{
    CSingleLock lock(&m_lock, TRUE);
    if (m_closed)
        return;  // freed on return
    const HWND target = job->hTarget;
    HistoryDoneMessage::Post(target, std::move(job));
}

void CHistoryHandOver::Close()
{
    CSingleLock lock(&m_lock, TRUE);
    m_closed = true;
}

CHistoryDownload::CHistoryDownload(const HistoryLoadFunc& load, const ThreadStarter& start)
    : m_load(load), m_startThread(start), m_handOver(std::make_shared<CHistoryHandOver>())
{
}

CHistoryDownload::~CHistoryDownload()
{
    CSingleLock lock(&m_lock, TRUE);
    if (m_thread != NULL)
        ::CloseHandle(m_thread);
}

unsigned __stdcall CHistoryDownload::Run(void* argument)
{
    std::unique_ptr<HistoryThreadArgs> args(static_cast<HistoryThreadArgs*>(argument));
    CStopSignal::SetForCurrentThread(args->stop.get());
    LoadHistoryJob(*args->job, args->load);
    args->handOver->Post(std::move(args->job));
    CStopSignal::SetForCurrentThread(nullptr);
    return 0;
}

bool CHistoryDownload::Start(HistoryDoneMessage::Owned job)
{
    CSingleLock lock(&m_lock, TRUE);
    if (m_thread != NULL)
    {
        ::CloseHandle(m_thread);
        m_thread = NULL;
    }
    if (m_closed)
        return false;
    m_stop = std::make_shared<CStopSignal>();
    std::unique_ptr<HistoryThreadArgs> args(new HistoryThreadArgs{std::move(job), m_load, m_stop, m_handOver});
    m_thread = m_startThread(Run, args.get());
    if (m_thread == NULL)
        return false;
    args.release();  // the thread's now
    return true;
}

void CHistoryDownload::CloseHandOver()
{
    m_handOver->Close();
}

bool CHistoryDownload::Stop(DWORD waitMs)
{
    HANDLE thread = NULL;
    {
        CSingleLock lock(&m_lock, TRUE);
        m_closed = true;
        if (m_thread == NULL)
            return true;
        if (!::DuplicateHandle(::GetCurrentProcess(), m_thread, ::GetCurrentProcess(), &thread, 0, FALSE,
                               DUPLICATE_SAME_ACCESS))
            thread = NULL;
        // Its requests end at once; it then hands its empty job over and returns.
        m_stop->Raise();
    }
    const bool ended = thread == NULL || WaitForThread(thread, waitMs);
    if (thread != NULL)
        ::CloseHandle(thread);
    if (!ended)
    {
        // It owns its job and its signal: nothing of this object is needed for it to end.
        ReportThreadLeftRunning("history download", waitMs);
        return false;
    }
    CSingleLock lock(&m_lock, TRUE);
    if (m_thread != NULL)
    {
        ::CloseHandle(m_thread);
        m_thread = NULL;
    }
    return true;
}
