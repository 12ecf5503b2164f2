// The follow task's decisions, step by step without a thread: what a stop leaves in the log
// depends on what became of the order by then.
#include <gtest/gtest.h>

#include <vector>

#include "FakeFollowServices.h"
#include "FollowTask.h"

namespace {

FollowJob LimitJob()
{
    FollowJob job;
    job.row.clientName = "1001";
    job.row.oid = "77";
    job.row.cn = "XAUUSD";
    job.row.an = "买";
    job.row.fnum = "5";
    job.row.ps = "50";
    StrategyLeg leg;
    leg.strContractType = "外汇现货";
    leg.bEnable = 1;
    leg.strPriceType = "限价";
    leg.strPoint = "2";
    job.legs = {leg};
    return job;
}

// A stop while the limit order is watched, or while its cancel waits for an answer: when the
// order ended meanwhile (the job had not looked yet), the log gets that end, not "left open".
TEST(FollowTaskTest, AStopSaysHowTheOrderEndedWhenItEndedMeanwhile)
{
    typedef FollowReport R;
    struct Case
    {
        const char* what;
        bool cancelling;        // the price ran away: the cancel is under way
        const char* stateBy;    // the order's state when the stop comes
        R::Outcome logged;
    };
    const Case cases[] = {
        {"watched, still open", false, "已提交", R::LEFT_OPEN},
        {"watched, filled meanwhile", false, "已成交", R::FILLED},
        {"watched, voided meanwhile", false, "已作废", R::CANCELLED},
        {"cancelling, unanswered", true, "已提交", R::CANCEL_UNCONFIRMED},
        {"cancelling, cancelled meanwhile", true, "已取消", R::CANCELLED},
        {"cancelling, filled meanwhile", true, "已成交", R::FILLED},
    };
    for (const Case& c : cases) {
        FakeFollowServices fake;
        fake.lastPrices["XAUUSD"] = "10.0";
        std::vector<FollowReport> reports;
        CFollowTask task(LimitJob(), fake, [&](const FollowReport& report) { reports.push_back(report); });
        CFollowTask::Step step = task.Begin();
        ASSERT_EQ(CFollowTask::Step::SEND_ORDER, step.kind) << c.what;
        OrderStateRecord& state = fake.states["K1"];
        state.strClientRef = step.order.clientRef;
        state.strOrderKey = "K1";
        state.strState = "已提交";
        state.strTotalQuantity = "5";
        ASSERT_EQ(CFollowTask::Step::WAIT, task.OrderAnswered(0).kind) << c.what;
        if (c.cancelling) {
            fake.lastPrices["XAUUSD"] = "12.0";  // past the trigger of 11.0
            ASSERT_EQ(CFollowTask::Step::SEND_CANCEL, task.Waited().kind) << c.what;
            ASSERT_EQ(CFollowTask::Step::WAIT, task.CancelAnswered(0).kind) << c.what;
        } else {
            ASSERT_EQ(CFollowTask::Step::WAIT, task.Waited().kind) << c.what;
        }
        state.strState = c.stateBy;
        task.Stopped();
        EXPECT_TRUE(task.IsDone()) << c.what;
        ASSERT_EQ(2u, reports.size()) << c.what;
        EXPECT_EQ(R::SENT, reports[0].outcome) << c.what;
        EXPECT_EQ(c.logged, reports[1].outcome) << c.what;
        EXPECT_EQ(CString("K1"), reports[1].orderKey) << c.what;
    }
}

}  // namespace
