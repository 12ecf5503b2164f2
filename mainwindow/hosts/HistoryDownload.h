// The history download thread: one download at a time, each with its own stop signal, and an
// end after which no new one starts. The finished job goes to its target window by
// HistoryDoneMessage; the thread uses nothing of this object, so one left running at the end
// needs nothing kept alive.
#pragma once
#include <afxmt.h>
#include <functional>
#include <memory>
#include "ChartHostPorts.h"
#include "HistoryJob.h"
#include "StopSignal.h"

// Where the download thread hands its finished job to the target window. Once closed (at the
// stop, whether or not the thread ended in time) a finished job is freed instead: a post after
// the owner discarded the queue would never be taken.
class CHistoryHandOver
{
public:
    void Post(HistoryDoneMessage::Owned job);
    void Close();

private:
    CCriticalSection m_lock;  // a post under way finishes before Close returns
    bool m_closed = false;
};

class CHistoryDownload : public IHistoryDownloadPort
{
public:
    typedef std::function<HANDLE(unsigned(__stdcall*)(void*), void*)> ThreadStarter;

    CHistoryDownload(const HistoryLoadFunc& load, const ThreadStarter& start);
    ~CHistoryDownload();
    CHistoryDownload(const CHistoryDownload&) = delete;
    CHistoryDownload& operator=(const CHistoryDownload&) = delete;

    // Starts the job on a new thread, which owns it from then on. False when downloads are
    // over or no thread started; the job is freed then.
    bool Start(HistoryDoneMessage::Owned job) override;
    // See CChartViews::StopHistoryDownload.
    bool Stop(DWORD waitMs);
    // From here a job that finishes is freed, not posted: the owner discards what is queued
    // next, and a post after that would wait for a taker that never comes.
    void CloseHandOver();

    void SetLoader(const HistoryLoadFunc& load) { m_load = load; }
    void SetThreadStarter(const ThreadStarter& start) { m_startThread = start; }

private:
    static unsigned __stdcall Run(void* argument);

    HistoryLoadFunc m_load;
    ThreadStarter m_startThread;
    // The stop from another thread (the end) meets the start on the interface thread here.
    CCriticalSection m_lock;
    HANDLE m_thread = NULL;
    std::shared_ptr<CStopSignal> m_stop;
    std::shared_ptr<CHistoryHandOver> m_handOver;  // shared with the threads, which may outlive this
    bool m_closed = false;
};
