#include "ConsoleTerminalTest.h"

#include "ConsoleInput.h"
#include "ConsoleWindowResource.h"
#include "DBStrategy.h"
#include "DBUser.h"
#include "Md5.h"
#include "StartupTasks.h"
#include "testsupport/Pump.h"

#include <shlobj.h>

using login_test::ProbeState;
using tolvan::test::PumpUntil;

const char ConsoleTerminalTest::kAdmin[] = "90001";
const char ConsoleTerminalTest::kConsoleTitle[] = "Tolvan证券补单系统";
const DWORD ConsoleTerminalTest::kDeadlineMs;
const DWORD ConsoleTerminalTest::kToggleAnswerMs;

ConsoleTerminalTest::ConsoleTerminalTest(const char* stateFile, const char* user, const char* password)
    : m_probe(login_test::RootFolder() + "test-artifacts\\" + stateFile), m_user(user), m_password(password)
{
}

void ConsoleTerminalTest::SetUp()
{
    ASSERT_NO_FATAL_FAILURE(ResetSimulator("proxyquery"));
    ASSERT_TRUE(m_clock.Set(*s_sim, tolvan::test::MorningSession()));
    ASSERT_TRUE(login_test::WriteInstallation(*s_sim, m_clock));
    // No notice of the day comes up over the windows the test clicks.
    ASSERT_EQ("OK", s_sim->Control("http notice off").substr(0, 2));
    ::CreateDirectoryA(login_test::RootFolder() + "test-artifacts", NULL);
    char appData[MAX_PATH] = {0};
    ASSERT_TRUE(::SHGetSpecialFolderPathA(NULL, appData, CSIDL_APPDATA, TRUE));
    ASSERT_TRUE(CreateUserFolders(appData, m_user, m_databaseFolder));
}

void ConsoleTerminalTest::TearDown()
{
    EXPECT_TRUE(m_terminal.Stop()) << "Tolvan did not end when asked to close";
    SimulatorSuite::TearDown();
}

CString ConsoleTerminalTest::Key() const
{
    return Md5Hex(m_user);
}

void ConsoleTerminalTest::StoreTables(const std::vector<StrategyInfo>& strategies,
                                      const std::vector<UserStrategy>& assignments)
{
    for (const char* file : {"DO", "DP", "FollowOrders.log"})
        ::DeleteFileA(m_databaseFolder + file);
    ASSERT_TRUE(CDBStrategy(m_databaseFolder + "DS", Key()).ReplaceAll(strategies));
    ASSERT_TRUE(CDBUser(m_databaseFolder + "DU", Key()).ReplaceAll(assignments));
}

void ConsoleTerminalTest::StartTerminal()
{
    ASSERT_TRUE(m_terminal.Start());
    m_main = m_terminal.LogIn(m_user, m_password, kDeadlineMs);
    ASSERT_NE(HWND(NULL), m_main) << "no login window, or no main window after login";
    m_probe.Attach(m_main);
    ASSERT_TRUE(PumpUntil([&] { return login_test::AllConnectionsLoggedIn(*s_sim, m_user); }, kDeadlineMs))
        << s_sim->Control("sessions");
    ProbeState state;
    ASSERT_TRUE(m_probe.WaitState([](const ProbeState& s) { return s["trade"] == "1" && s["pending"] == "0"; }, &state))
        << "trade " << state["trade"] << ", pending " << state["pending"];
    // The window waits off the screen until its start-up is complete, then it is maximised.
    ASSERT_TRUE(PumpUntil([&] {
        RECT frame = {};
        return ::GetWindowRect(m_main, &frame) && frame.left > -100 && frame.top > -100 && ::IsZoomed(m_main);
    }, kDeadlineMs));
}

HWND ConsoleTerminalTest::OpenConsole()
{
    HWND console = NULL;
    EXPECT_TRUE(console_test::ClickAndWait(m_main, console_test::ConsoleCaptionButton(m_main), [&] {
        console = Find(kConsoleTitle);
        return console != NULL && ::IsWindowVisible(console);
    }, kToggleAnswerMs)) << (login_test::KeepPicture(::GetDesktopWindow(), "console-not-opened.png"), "");
    return console;
}

void ConsoleTerminalTest::ListClients(HWND console, size_t count)
{
    ASSERT_TRUE(console_test::ClickControl(console, IDC_ADMIN_REFRESH_CLIENTS, [&] {
        return m_probe.State().All("console-client").size() == count || Box() != NULL;
    })) << m_probe.State().All("console-client").size();
    if (HWND box = Box())
        FAIL() << "\"更新客户列表\" answered: " << console_test::BoxText(box);
}

std::function<bool()> ConsoleTerminalTest::StateHolds(const std::function<bool(const ProbeState&)>& condition)
{
    return [this, condition] { return condition(m_probe.State()); };
}

std::string ConsoleTerminalTest::Orders(const char* user) const
{
    return s_sim->Control(std::string("orders ") + user);
}
