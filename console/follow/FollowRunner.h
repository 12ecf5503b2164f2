// What carries out follow jobs, one at a time: a worker's thread in the program, a simulation
// with its own clock in tests. The console's pool hands each job to an idle runner.
#pragma once
#include <afx.h>
#include <functional>
#include <memory>
#include <vector>
#include "FollowJob.h"

class IFollowRunner
{
public:
    virtual ~IFollowRunner() {}

    // Makes the runner ready to take jobs; false when it cannot.
    virtual bool Start() = 0;
    // True when the runner took the job (it was ready and idle).
    virtual bool PostJob(const FollowJob& job) = 0;
    // Ends the job under way at once (it says what it leaves behind) and stops the runner,
    // waiting up to timeoutMs. False when it is still running: it must then be kept alive.
    virtual bool Stop(DWORD timeoutMs) = 0;
    virtual bool IsIdle() const = 0;
    // The client reference and, once known, the server's key of the order the job under way
    // sends or watches. The order's state must stay in the quote store while it does.
    virtual std::vector<CString> WatchedOrder() const = 0;
};

typedef std::function<std::unique_ptr<IFollowRunner>()> FollowRunnerMaker;
