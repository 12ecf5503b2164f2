// One history download: everything the download thread needs, copied when the request is
// made, so the thread never reads the main window's request state while the user works on.
#pragma once
#include <afx.h>
#include <functional>
#include <memory>
#include "HistoryDataSource.h"
#include "HistoryPacket.h"
#include "HistoryRequest.h"
#include "HostMessages.h"
#include "RecordMessage.h"
#include "ServerRecord.h"

struct HistoryJob
{
    int nView = 0;
    int nPeriod = 0;
    CString strCode;
    CString strName;
    CString strMarket;         // "CSM", "HKS", "CL", ...
    CString strSessionOpen;    // HH:MM:SS: where the intraday series of a market starts
    // The trend of the session about to open: on a trading day its window is that session,
    // which has no bar yet, so nothing is loaded.
    bool bComingSession = false;
    bool bRebuildRequest = true;
    CString strStartDate;      // for an unchanged request: the dates to ask for (may be empty)
    CString strEndDate;
    HistoryDataSource source;  // a copy: the thread may fill its date
    HistoryRequest request;    // built or refreshed on the thread, then kept by the window
    ServerRecord server;       // the history server of markets the K-line service lacks
    bool bHasServer = false;
    int nStatus = 2;           // 2 the load failed, 3 it succeeded
    __time64_t tWindowBuilt = 0;  // server time when the load chose its window
    HistoryPacket* pPacket = nullptr;
    HWND hTarget = NULL;       // receives HistoryDoneMessage
};

// Builds the job's request when asked and loads its series (on the download thread); returns a new packet or null and sets
// the job's status. The program's loader uses the K-line and history services.
typedef std::function<HistoryPacket*(HistoryJob&)> HistoryLoadFunc;
HistoryPacket* LoadHistoryFromServices(HistoryJob& job);

class CHistoryServiceChoice;
// The history query of markets without a K-line service: a service that fails is left for
// another not tried yet, until one answers or none is left (then null, status 2).
HistoryPacket* QueryHistoryServices(HistoryJob& job, CHistoryServiceChoice& services);

void FreeHistoryJob(HistoryJob* job);

// A job and its packet are freed together.
struct HistoryJobFree
{
    void operator()(HistoryJob* job) const { FreeHistoryJob(job); }
};

// The finished job on its way to its target, which owns it from then on.
typedef PostedRecordMessage<WM_HOSTS_HISTORY_DONE, HistoryJob, kRecordInWParam, HistoryJobFree> HistoryDoneMessage;

// What the download thread does with a job: refreshes an unchanged request's code, period and
// dates and loads with `load` (the job's packet and status).
void LoadHistoryJob(HistoryJob& job, const HistoryLoadFunc& load);
// LoadHistoryJob, then the finished job goes to its target; one that cannot be handed over is
// freed here.
void RunHistoryJob(HistoryDoneMessage::Owned job, const HistoryLoadFunc& load);

// "YYYY-MM-DD HH:MM" of a bar time ("YYYYMMDD" or "YYYYMMDD HH:MM:SS"), as the bar-data store
// reads it; empty for anything else.
CString BarTimeToStoreTime(const CString& barTime);
