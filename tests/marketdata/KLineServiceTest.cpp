// The K-line worker's delivery of new bars: which bars go out and where the series' last load
// stands after the main window's answers.
#include <gtest/gtest.h>
#include <deque>
#include "KLineService.h"

namespace {

KLineBar MinuteBar(const char* time)
{
    KLineBar bar;
    bar.strDate = "2026-01-05";
    bar.strTime = time;
    return bar;
}

// Delivers the bars with the window's answers in turn (taken once they run out); the times
// that went out.
std::vector<CString> Deliver(BarDataStore& store, const std::vector<KLineBar>& bars, std::deque<int> answers)
{
    std::vector<CString> sent;
    KLineServing serving;
    serving.stopped = [] { return false; };
    serving.deliver = [&](const KLineDelivery& delivery) {
        sent.push_back(delivery.bar.strTime);
        const int answer = answers.empty() ? KLINE_BAR_TAKEN : answers.front();
        if (!answers.empty())
            answers.pop_front();
        return answer;
    };
    KLineRequest request;
    request.strCode = "600000";
    request.nPeriod = 1;
    DeliverNewBars(request, bars, serving, store);
    return sent;
}

TEST(KLineService, ABarItsChartIsNotReadyForComesAgainAndARefusedOneDoesNot)
{
    BarDataStore store;
    store.SetLastLoad("600000", 1, "2026-01-05 10:00");
    const std::vector<KLineBar> bars = {MinuteBar("10:00"), MinuteBar("10:01"), MinuteBar("10:02"), MinuteBar("10:03")};

    // The chart has not taken its packet when 10:02 comes: nothing after it goes out, and the
    // last load stays on the last bar that went.
    EXPECT_EQ((std::vector<CString>{"10:01", "10:02"}), Deliver(store, bars, {KLINE_BAR_TAKEN, KLINE_BAR_NOT_YET}));
    EXPECT_FALSE(store.IsAfterLastLoad("600000", 1, "2026-01-05 10:01"));
    EXPECT_TRUE(store.IsAfterLastLoad("600000", 1, "2026-01-05 10:02"));

    // Live now: the minute comes again, once; a bar without a place is not asked for again.
    EXPECT_EQ((std::vector<CString>{"10:02", "10:03"}), Deliver(store, bars, {KLINE_BAR_TAKEN, KLINE_BAR_REFUSED}));
    EXPECT_FALSE(store.IsAfterLastLoad("600000", 1, "2026-01-05 10:03"));
    EXPECT_TRUE(Deliver(store, bars, {}).empty());
}

}  // namespace
