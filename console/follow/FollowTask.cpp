#include "FollowTask.h"

#include <math.h>
#include <stdlib.h>

namespace {

const double kStepEpsilon = 1e-7;

// The end of the session on the day of now, from its "HH:MM:SS" text ("24:00:00" is midnight).
CTime SessionEndOn(const CTime& now, const CString& endText)
{
    const CTime midnight(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
    return midnight + CTimeSpan(0, atoi(endText.Left(2)), atoi(endText.Mid(3, 2)),
                                atoi(endText.Mid(6, 2)));
}

bool IsFilledState(const CString& state)
{
    return state == "已成交" || state == "强平";
}

bool IsCancelledState(const CString& state)
{
    return state == "已作废" || state == "已取消";
}

}  // namespace

bool IsDoneOrderState(const CString& state)
{
    return IsFilledState(state) || IsCancelledState(state);
}

CString FollowOrderPrice(const CString& filledAmount, int filledQuantity, double tick,
                         int decimals, const CString& side, int slipPoints)
{
    if (filledQuantity == 0)
        return CString();
    if (!(tick > 0))
        tick = 1.0;
    const double average = atof(filledAmount) / filledQuantity;
    // Whole steps with a little room: 10.2 / 0.2 is 50.99999... in binary and must give 51.
    double steps = floor(average / tick + kStepEpsilon);
    steps += side == "B" ? -slipPoints : slipPoints;
    double price = steps * tick;
    if (decimals >= 0 && decimals <= 10) {
        const double scale = pow(10.0, decimals);
        price = floor(price * scale + 0.5) / scale;
    }
    CString text;
    text.Format("%f", price);
    return text;
}

CFollowTask::CFollowTask(const FollowJob& job, IFollowServices& services, FollowReportSink reports)
    : m_job(job), m_services(services), m_reports(std::move(reports))
{
}

CFollowTask::Step CFollowTask::Begin()
{
    const OrderRow& row = m_job.row;
    m_request.code = row.cn;
    CString sectorName;
    if (!m_services.FindSectorName(row.cn, sectorName)) {
        // Unlike a strategy that has no leg for the code, this fill cannot be judged at all.
        Report(FollowReport::UNKNOWN_CODE);
        return Finish();
    }
    const StrategyLeg* leg = nullptr;
    for (const StrategyLeg& candidate : m_job.legs) {
        if (candidate.strContractType == sectorName) {
            leg = &candidate;
            break;
        }
    }
    if (leg == nullptr || leg->bEnable == 0)
        return Finish();

    const int decimals = m_services.GetPriceDecimals(row.cn);
    double tick = atof(m_services.GetMinPriceStep(row.cn));
    if (!(tick > 0))
        tick = 1.0;

    m_request.isFollowOrder = true;
    const bool sameSide = leg->strDirection == "同向";
    if (!sameSide && leg->strDirection != "反向")
        return Finish();
    if (row.an == "买")
        m_request.side = sameSide ? "B" : "S";
    else if (row.an == "卖")
        m_request.side = sameSide ? "S" : "B";
    else
        return Finish();

    const int filled = atoi(row.fnum);
    const int quantity = atoi(leg->strMultiple) * filled;
    m_request.quantity.Format("%d", quantity);
    m_request.price = FollowOrderPrice(row.ps, filled, tick, decimals, m_request.side, atoi(leg->strSlipPoint));
    if (leg->strPriceType == "市价")
        m_request.orderType = "M";
    else if (leg->strPriceType == "限价")
        m_request.orderType = "L";
    else
        return Finish();
    if (quantity <= 0) {
        // An enabled leg that gives no quantity (a multiple of 0) follows nothing: said, not
        // skipped without a word.
        Report(FollowReport::NOT_SENT);
        return Finish();
    }
    if (m_request.orderType == "L") {
        const double limit = atof(m_request.price);
        const double distance = atoi(leg->strPoint) * tick;
        m_trigger = m_request.side == "B" ? limit + distance : limit - distance;
        m_margin = tick * kStepEpsilon;
        m_sessionEnd = m_services.GetLastSessionEnd(m_request.code);
    }
    m_request.clientRef = m_services.MakeClientRef();
    m_sendStart = m_services.GetTickMs();
    return SendOrder();
}

CFollowTask::Step CFollowTask::SendOrder()
{
    m_phase = SENDING;
    m_watchedRef = m_request.clientRef;
    m_watchedKey.Empty();
    Step step;
    step.kind = Step::SEND_ORDER;
    step.order = m_request;
    return step;
}

CFollowTask::Step CFollowTask::WaitFor(Phase phase, DWORD ms)
{
    m_phase = phase;
    Step step;
    step.kind = Step::WAIT;
    step.waitMs = ms;
    return step;
}

CFollowTask::Step CFollowTask::Finish()
{
    m_phase = DONE;
    m_watchedRef.Empty();
    m_watchedKey.Empty();
    return Step();
}

CFollowTask::Step CFollowTask::OrderAnswered(int answer)
{
    if (m_phase != SENDING)
        return Finish();
    if (answer == 0) {
        // Every order is watched to its end, a market order too: its fill is what the log and
        // the administrator need to see, not only that it went out.
        Report(FollowReport::SENT);
        return WaitFor(WATCHING, kWatchMs);
    }
    if (answer == IFollowServices::SEND_TIMED_OUT) {
        // It may still go out: sending again could double the order.
        Report(FollowReport::UNANSWERED);
        return Finish();
    }
    if (m_services.GetTickMs() - m_sendStart >= kSendRetryLimitMs) {
        Report(FollowReport::REFUSED);
        return Finish();
    }
    return WaitFor(SEND_PAUSE, kSendRetryMs);
}

CFollowTask::Step CFollowTask::CancelAnswered(int)
{
    if (m_phase != CANCELLING)
        return Finish();
    m_polls = 0;
    return WaitFor(CANCEL_POLLING, kCancelPollMs);
}

CFollowTask::Step CFollowTask::Waited()
{
    switch (m_phase) {
    case SEND_PAUSE:
        return SendOrder();
    case WATCHING:
        return m_request.orderType == "L" ? WatchLimitOrder() : WatchMarketOrder();
    case CANCEL_POLLING:
        return PollCancel();
    default:
        return Finish();
    }
}

void CFollowTask::Stopped()
{
    switch (m_phase) {
    case SENDING:
    case SEND_PAUSE:
        Report(FollowReport::NOT_SENT);
        break;
    case WATCHING:
        ReportWhatIsLeft(FollowReport::LEFT_OPEN);
        break;
    case CANCELLING:
    case CANCEL_POLLING:
        ReportWhatIsLeft(FollowReport::CANCEL_UNCONFIRMED);
        break;
    case DONE:
        break;
    }
    Finish();
}

bool CFollowTask::FindState(OrderStateRecord& state)
{
    const bool found = m_watchedKey.IsEmpty() ? m_services.FindOrderStateByClientRef(m_request.clientRef, state)
                                              : m_services.FindOrderState(m_watchedKey, state);
    if (found)
        m_watchedKey = state.strOrderKey;
    return found;
}

CFollowTask::Step CFollowTask::WatchLimitOrder()
{
    CString lastText;
    if (!m_services.GetLastPrice(m_request.code, lastText)) {
        ReportWhatIsLeft(FollowReport::LEFT_OPEN);
        return Finish();
    }
    OrderStateRecord state;
    if (!FindState(state))
        return WaitFor(WATCHING, kWatchMs);
    if (IsDoneOrderState(state.strState)) {
        ReportEnd(state);
        return Finish();
    }
    if (!m_sessionEnd.IsEmpty()) {
        const CTime now = m_services.GetServerTime();
        const LONGLONG span = (SessionEndOn(now, m_sessionEnd) - now).GetTotalSeconds();
        if (span > 0 && span < kSessionEndSeconds)
            return StartCancel();
    }
    const double last = atof(lastText);
    if ((m_request.side == "B" && last > m_trigger + m_margin) || (m_request.side == "S" && last < m_trigger - m_margin))
        return StartCancel();
    return WaitFor(WATCHING, kWatchMs);
}

CFollowTask::Step CFollowTask::WatchMarketOrder()
{
    OrderStateRecord state;
    if (FindState(state) && IsDoneOrderState(state.strState)) {
        ReportEnd(state);
        return Finish();
    }
    return WaitFor(WATCHING, kWatchMs);
}

CFollowTask::Step CFollowTask::StartCancel()
{
    m_cancelStart = m_services.GetTickMs();
    return SendCancel();
}

CFollowTask::Step CFollowTask::SendCancel()
{
    m_phase = CANCELLING;
    Step step;
    step.kind = Step::SEND_CANCEL;
    step.orderKey = m_watchedKey;
    return step;
}

CFollowTask::Step CFollowTask::PollCancel()
{
    OrderStateRecord state;
    if (m_services.FindOrderState(m_watchedKey, state)) {
        if (IsFilledState(state.strState)) {
            ReportEnd(state);
            return Finish();
        }
        if (IsCancelledState(state.strState)) {
            ReportEnd(state);
            return ReplaceAtMarket(state);
        }
    }
    if (++m_polls < kCancelPolls)
        return WaitFor(CANCEL_POLLING, kCancelPollMs);
    if (m_services.GetTickMs() - m_cancelStart >= kCancelLimitMs) {
        // Without a confirmed cancel the order may still fill: a market order now could
        // double the position.
        Report(FollowReport::CANCEL_UNCONFIRMED);
        return Finish();
    }
    return SendCancel();
}

CFollowTask::Step CFollowTask::ReplaceAtMarket(const OrderStateRecord& cancelled)
{
    const int rest = atoi(cancelled.strTotalQuantity) - atoi(cancelled.strDoneQuantity);
    if (rest <= 0)
        return Finish();
    m_request.orderType = "M";
    m_request.clientRef = m_services.MakeClientRef();
    m_request.quantity.Format("%d", rest);
    m_request.isFollowOrder = true;
    m_sendStart = m_services.GetTickMs();
    return SendOrder();
}

void CFollowTask::Report(FollowReport::Outcome outcome)
{
    if (!m_reports)
        return;
    FollowReport report;
    report.outcome = outcome;
    report.fill = m_job.row;
    report.request = m_request;
    report.orderKey = m_watchedKey;
    m_reports(report);
}

void CFollowTask::ReportEnd(const OrderStateRecord& state)
{
    m_watchedKey = state.strOrderKey;
    Report(IsFilledState(state.strState) ? FollowReport::FILLED : FollowReport::CANCELLED);
}

void CFollowTask::ReportWhatIsLeft(FollowReport::Outcome ifNotDone)
{
    OrderStateRecord state;
    if (FindState(state) && IsDoneOrderState(state.strState))
        ReportEnd(state);
    else
        Report(ifNotDone);
}
