// How a follow order ended, or what kept a handled fill from being followed: the fill it
// follows, the order as far as it was made and the outcome. Every outcome goes to the
// console's log, so that the log says what became of each followed fill; the outcomes that
// need the administrator (the fill unfollowed, the order refused, in doubt or left open) are
// also listed with the client orders, so that no follow order is lost, doubled or left open
// without the administrator seeing it.
#pragma once
#include <afx.h>
#include <functional>
#include "OrderRequest.h"
#include "OrderRow.h"

struct FollowReport
{
    enum Outcome
    {
        NOT_SENT,            // the fill was handled but no order went out (a stop came first)
        REFUSED,             // the main window kept refusing the order
        UNANSWERED,          // the main window did not answer: the order may or may not have gone out
        LEFT_OPEN,           // a limit order left open without watch (a stop came, or its quote went)
        CANCEL_UNCONFIRMED,  // its cancel was never confirmed: the order may still be open
        UNRECORDED,          // the order table could not record the fill: not followed, lest it be twice
        UNKNOWN_CODE,        // the fill's code is not among the instruments: nothing to follow it with
        SENT,                // the order went out (a market order ends here)
        FILLED,              // the watched limit order filled
        CANCELLED,           // the watched limit order was cancelled or void (its rest may follow at market)
    };

    Outcome outcome = NOT_SENT;
    OrderRow fill;          // the client's fill being followed
    OrderRequest request;   // the follow order (or its replacement at market)
    CString orderKey;       // the server's order key when known
};

// Called on the worker's thread.
typedef std::function<void(const FollowReport&)> FollowReportSink;

// The outcome's text in the log and the console's order list: "补单未发出", "补单失败",
// "补单未确认", "补单仍挂单", "撤单未确认", "成交未记录", "合约不存在"; "补单已发出", "补单已成交",
// "补单已撤销".
CString FollowReportState(FollowReport::Outcome outcome);

// True for the outcomes the console lists for the administrator to see to (the first seven).
bool NeedsAttention(FollowReport::Outcome outcome);
// True for the texts of FollowReportState of those outcomes.
bool IsFollowReportState(const CString& state);

// The report as a row of the console's order list: the client's account, the follow order's
// code, type, side, price, quantity, key and reference, the outcome's state, at time `at`.
OrderRow FollowReportRow(const FollowReport& report, const CTime& at);

// One line of the console's log: the state, the client's fill and the follow order.
CString FollowReportLine(const FollowReport& report);
