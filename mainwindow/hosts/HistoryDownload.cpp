#include "HistoryDownload.h"
#include "ThreadWait.h"

namespace {

struct HistoryThreadArgs
{
    std::unique_ptr<HistoryJob, HistoryJobFree> job;
    HistoryLoadFunc load;
    std::shared_ptr<CStopSignal> stop;  // the thread's own: it may outlive the views
};

}  // namespace

CHistoryDownload::CHistoryDownload(const HistoryLoadFunc& load, const ThreadStarter& start)
    : m_load(load), m_startThread(start)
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
    RunHistoryJob(std::move(args->job), args->load);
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
    std::unique_ptr<HistoryThreadArgs> args(new HistoryThreadArgs{std::move(job), m_load, m_stop});
    m_thread = m_startThread(Run, args.get());
    if (m_thread == NULL)
        return false;
    args.release();  // the thread's now
    return true;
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
