// Tolvan.exe of this build against the simulator, logged in as the administrator (or another
// user) with both
// clocks running from the morning session and no notice over the windows: the fixture of the
// console's scenarios. Each test stores the strategies and assignments it starts with.
#pragma once
#include "TerminalProbe.h"
#include "TerminalUnderTest.h"
#include "UserStrategy.h"
#include "StrategyInfo.h"
#include "testsupport/MarketClock.h"
#include "testsupport/SimulatorSuite.h"

#include <functional>
#include <string>
#include <vector>

class ConsoleTerminalTest : public tolvan::test::SimulatorSuite
{
public:
    static const char kAdmin[];         // the administrator's account
    static const char kConsoleTitle[];  // the console's caption
    static const DWORD kDeadlineMs = 60000;
    // How long a click that shows or hides a window may take to show it.
    static const DWORD kToggleAnswerMs = 30000;

protected:
    // stateFile: the test hook's state file in <build>\test-artifacts; the user logs in (the
    // administrator unless another is named).
    explicit ConsoleTerminalTest(const char* stateFile, const char* user = kAdmin, const char* password = "admin888");
    void SetUp() override;
    void TearDown() override;

    CString Key() const;
    // The user's tables as the test starts them: these strategies and assignments, no orders,
    // no follow-order log.
    void StoreTables(const std::vector<StrategyInfo>& strategies, const std::vector<UserStrategy>& assignments);

    // The terminal started and logged in as the administrator, its trading ready and its main
    // window in place.
    void StartTerminal();
    HWND Find(const char* title, HWND except = NULL) const { return m_terminal.Find(title, except); }
    // A message box over the terminal's windows; null when none stands.
    HWND Box() const { return m_terminal.Find("Tolvan证券", m_main); }
    // The caption button "补单", as the user clicks it, opens the console (or shows it again).
    HWND OpenConsole();
    // "更新客户列表" clicked once, and the proxy query server's list has `count` clients (a box
    // that says the server is not logged in yet fails it).
    void ListClients(HWND console, size_t count);
    // The hook's state holds `condition` (asked when called).
    std::function<bool()> StateHolds(const std::function<bool(const login_test::ProbeState&)>& condition);
    // The simulator's orders of an account (JSON).
    std::string Orders(const char* user) const;

    login_test::CTerminalProbe m_probe;
    login_test::CTerminal m_terminal;
    tolvan::test::MarketClock m_clock;
    HWND m_main = NULL;
    CString m_databaseFolder;  // the user's, ends with "\"
    const char* m_user;
    const char* m_password;
};
