// The decisions of one follow job, from the client's fill to the end of the orders it sends:
// which order follows the fill, when a refused order is sent again, when a limit order is
// given up and its rest sent at market, and how each order ended. The job never waits and
// never sends anything itself: each step says what is to be done next (send an order, send a
// cancel, wait), and whoever carries the job out (a worker's thread, or a simulation with its
// own clock) does it and hands the outcome back. It reads the instruments, quotes, order
// states and clocks through the services as it decides.
//
// Every order that goes out, every end of a watched order, and every end that leaves the
// fill unfollowed or the order in doubt (not sent, refused, unanswered, left open, cancel
// unconfirmed) goes to the report sink; an end by the strategy's own rules (no leg, a leg
// switched off) does not.
#pragma once
#include <afx.h>
#include "FollowJob.h"
#include "FollowReport.h"
#include "FollowServices.h"

class CFollowTask
{
public:
    // A refused order is sent again every kSendRetryMs, for at most kSendRetryLimitMs.
    static constexpr DWORD kSendRetryMs = 500;
    static constexpr DWORD kSendRetryLimitMs = 30000;
    // A watched order is looked at every kWatchMs.
    static constexpr DWORD kWatchMs = 100;
    // After a cancel the order is looked at kCancelPolls times every kCancelPollMs before the
    // cancel is sent again, for at most kCancelLimitMs in all.
    static constexpr DWORD kCancelPollMs = 200;
    static constexpr int kCancelPolls = 6;
    static constexpr DWORD kCancelLimitMs = 30000;
    // A limit order is replaced at market when the session ends within this many seconds.
    static constexpr int kSessionEndSeconds = 300;

    struct Step
    {
        enum Kind { SEND_ORDER, SEND_CANCEL, WAIT, DONE };
        Kind kind = DONE;
        OrderRequest order;  // SEND_ORDER: hand it to the main window
        CString orderKey;    // SEND_CANCEL: the order to cancel
        DWORD waitMs = 0;    // WAIT: then Waited, unless a stop comes first
    };

    CFollowTask(const FollowJob& job, IFollowServices& services, FollowReportSink reports);

    // The first step; DONE when the fill is not to be followed.
    Step Begin();
    // The main window's answer to the order of the last step: 0 when it went out,
    // IFollowServices::SEND_TIMED_OUT when it did not answer in time, anything else refused.
    Step OrderAnswered(int answer);
    // The cancel of the last step was handed over (its answer decides nothing: the order's
    // state does).
    Step CancelAnswered(int answer);
    // The wait of the last step is over.
    Step Waited();
    // A stop came instead of the last step's outcome (the order was not handed over, or the
    // wait was cut short): says what the job leaves behind. Nothing more is to be done.
    void Stopped();

    bool IsDone() const { return m_phase == DONE; }
    // The client reference and, once known, the server's key of the order the job is about to
    // send or watches; empty while there is none.
    const CString& WatchedRef() const { return m_watchedRef; }
    const CString& WatchedKey() const { return m_watchedKey; }

private:
    enum Phase { SENDING, SEND_PAUSE, WATCHING, CANCELLING, CANCEL_POLLING, DONE };

    Step SendOrder();
    Step WaitFor(Phase phase, DWORD ms);
    Step Finish();
    // A limit order is given up when the price runs past the strategy's distance or the
    // session is about to end; a market order is only waited for.
    Step WatchLimitOrder();
    Step WatchMarketOrder();
    Step PollCancel();
    Step StartCancel();
    Step SendCancel();
    // The rest of a cancelled limit order at market, under a new reference; DONE without a rest.
    Step ReplaceAtMarket(const OrderStateRecord& cancelled);
    // The order's latest state: by its reference until its key is known, then by its key.
    bool FindState(OrderStateRecord& state);
    void Report(FollowReport::Outcome outcome);
    void ReportEnd(const OrderStateRecord& state);
    // The watch ends before the order's end was seen (a stop came, or the quote went): its end
    // when its last known state says it is done by now, else `ifNotDone` (left open, or its
    // cancel unconfirmed).
    void ReportWhatIsLeft(FollowReport::Outcome ifNotDone);

    FollowJob m_job;
    IFollowServices& m_services;
    FollowReportSink m_reports;
    Phase m_phase = DONE;
    OrderRequest m_request;     // the order being sent or watched
    ULONGLONG m_sendStart = 0;  // the first attempt to send m_request
    double m_trigger = 0;       // limit orders: the last price that keeps the order
    double m_margin = 0;
    CString m_sessionEnd;
    ULONGLONG m_cancelStart = 0;
    int m_polls = 0;            // of the cancel sent last
    CString m_watchedRef;
    CString m_watchedKey;
};

// The follow order's price of a fill: the average fill price cut down to whole price steps,
// then moved by slipPoints steps in the order's favour ("B" lower, "S" higher), to `decimals`.
// A tick that is not above 0 counts as 1.0. Empty text when the filled quantity is 0.
CString FollowOrderPrice(const CString& filledAmount, int filledQuantity, double tick,
                         int decimals, const CString& side, int slipPoints);

// True for the states after which nothing more happens to an order.
bool IsDoneOrderState(const CString& state);
