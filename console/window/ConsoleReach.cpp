#include "ConsoleReach.h"

#include "ConnectionRegistry.h"
#include "ConnectionStates.h"

ProxyReach CurrentProxyReach()
{
    CConnectionRegistry& registry = GetConnectionRegistry();
    ProxyReach reach;
    reach.queryServer = registry.GetProxyQuerySession() != nullptr;
    reach.queryLoggedIn = ProxyQueryConnectionState == CONNECTION_LOGGED_IN;
    reach.clientEvents = registry.GetTradeSessionIfProxy() != nullptr;
    return reach;
}

CString RefreshClientsRefusal(const ProxyReach& reach)
{
    if (!reach.queryServer)
        return "当前账户没有代理查询服务器，没有客户列表可以更新！";
    if (!reach.queryLoggedIn)
        return "查询服务器已断开！不能进行查询操作！";
    return CString();
}

CString StartRefusal(const ProxyReach& reach, const CConsoleAccounts& accounts)
{
    if (!reach.clientEvents)
        return "当前账户没有代理服务器，收不到客户的委托和成交，不能开始补单！";
    for (const UserStrategy& user : accounts.Assignments()) {
        if (user.IsActive())
            return CString();
    }
    return "没有客户应用了策略，开始运行也不会补单！请先为客户应用策略。";
}

CString HistoryRefusal(const ProxyReach& reach)
{
    if (!reach.queryServer && !reach.clientEvents)
        return "当前账户没有代理服务器，没有客户订单可以查询！";
    return CString();
}
