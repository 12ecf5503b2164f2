// What the console's buttons say to a user whose proxy servers are missing, away or there.
#include <gtest/gtest.h>

#include "ConsoleReach.h"

namespace {

TEST(ConsoleReachTest, EachButtonSaysWhatIsTrueForTheUser)
{
    CConsoleAccounts followed, none;
    followed.Load({UserStrategy{"80002", "李娜", "1", "稳健"}}, {StrategyInfo{1, "稳健", {}, false}});
    none.Load({UserStrategy{"80002", "李娜", "-1", NO_STRATEGY_NAME}}, {});
    struct Case
    {
        const char* user;
        ProxyReach reach;
        const CConsoleAccounts& accounts;
        const char* refresh;  // the boxes; "" when the button does what it asks
        const char* start;
        const char* history;
    };
    const ProxyReach plain{false, false, false}, away{true, false, true}, admin{true, true, true};
    const Case cases[] = {
        {"without proxy servers", plain, none, "当前账户没有代理查询服务器，没有客户列表可以更新！",
         "当前账户没有代理服务器，收不到客户的委托和成交，不能开始补单！", "当前账户没有代理服务器，没有客户订单可以查询！"},
        {"proxy query server away", away, followed, "查询服务器已断开！不能进行查询操作！", "", ""},
        {"no account with a strategy", admin, none, "", "没有客户应用了策略，开始运行也不会补单！请先为客户应用策略。", ""},
        {"all there", admin, followed, "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CString(c.refresh), RefreshClientsRefusal(c.reach)) << c.user;
        EXPECT_EQ(CString(c.start), StartRefusal(c.reach, c.accounts)) << c.user;
        EXPECT_EQ(CString(c.history), HistoryRefusal(c.reach)) << c.user;
    }
}

}  // namespace
