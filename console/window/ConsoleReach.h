// What the console's buttons can do for the logged-in user: the console works through the
// proxy servers (the clients' list comes from the proxy query server, their order events on
// the trading connection beside a proxy one), which only some users have. Each answer is the
// box a button shows instead of doing what it asks; empty when it does it.
#pragma once
#include <afx.h>
#include <functional>
#include "ConsoleAccounts.h"

struct ProxyReach
{
    bool queryServer = false;    // the user has a proxy query server
    bool queryLoggedIn = false;  // and it accepted the login
    bool clientEvents = false;   // the clients' order events reach the program (a proxy session exists)
};

// Where the console reads the user's reach from.
typedef std::function<ProxyReach()> ProxyReachSource;
// The program's connections as they stand.
ProxyReach CurrentProxyReach();

// "更新客户列表".
CString RefreshClientsRefusal(const ProxyReach& reach);
// "开始运行".
CString StartRefusal(const ProxyReach& reach, const CConsoleAccounts& accounts);
// "查询历史订单".
CString HistoryRefusal(const ProxyReach& reach);
