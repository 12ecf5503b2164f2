// A follow-order runner of the simulation: it carries out the real follow task (CFollowTask)
// as a worker's thread does, with the simulation's clock for its waits and the model main
// window for its orders and cancels, each handed over after a drawn delay. A stop ends the job
// as a worker's stop does: a send already handed to the main window is answered first (the
// stop's wait answers sent messages), then the job says what it leaves behind.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "FollowRunner.h"
#include "FollowTask.h"

namespace console_sim {

// What a runner needs of the world around it.
class IRunnerWorld
{
public:
    virtual ~IRunnerWorld() {}
    // Runs `event` after delayMs of simulated time; returns its key (0: nothing scheduled).
    virtual uint64_t After(int64_t delayMs, std::function<void()> event) = 0;
    virtual void Cancel(uint64_t key) = 0;
    // The delay before a send reaches the main window.
    virtual int64_t SendDelayMs() = 0;
    virtual int PlaceFollowOrder(const OrderRequest& order, int session) = 0;
    virtual int SendFollowCancel(const CString& orderKey) = 0;
    virtual IFollowServices& Services() = 0;
    virtual FollowReportSink Reports(int session) = 0;
    // A job was taken (the fill it follows is followed) / the job let go of an order.
    virtual void JobTaken(const FollowJob& job, int session) = 0;
    virtual void OrderLeft(const CString& clientRef) = 0;
};

class SimFollowRunner : public IFollowRunner
{
public:
    SimFollowRunner(IRunnerWorld& world, int session) : m_world(world), m_session(session) {}
    ~SimFollowRunner() override;

    bool Start() override;
    bool PostJob(const FollowJob& job) override;
    bool Stop(DWORD timeoutMs) override;
    bool IsIdle() const override { return !m_task; }
    std::vector<CString> WatchedOrder() const override;

private:
    void Begin();
    // Carries out the task's step (schedules it).
    void Carry(const CFollowTask::Step& step);
    void Deliver();
    void EndJob();
    void NoteLeftOrders();

    IRunnerWorld& m_world;
    int m_session;
    bool m_started = false;
    bool m_stopped = false;
    FollowJob m_job;
    std::unique_ptr<CFollowTask> m_task;
    bool m_begun = false;
    CFollowTask::Step m_step;     // the step under way
    uint64_t m_event = 0;         // its scheduled end
    CString m_watchedRef;         // as last seen, to tell when the job lets go of an order
};

}  // namespace console_sim
