// Tolvan.exe against the simulator, driven through its real login window as a user would: a
// wrong password, a login server that drops the connection, the accepted login with every
// connection of the account logged in, and the user name offered again at the next start; the
// server kind tabs, "测速" and a server picked from the list; a login without the speed-test
// program; and an update published on the simulator, installed by the updater after the
// terminal ended, which then starts the terminal again. Faults the user must get out of: a
// server list holding a port no server can have, an updater that cannot be started, and a
// damaged "usrcfg.ini". Boxes are answered and the window closed with clicks. Screenshots of
// the login window and of the window after login are kept in <build>\test-artifacts.
#include "LoginWindowIds.h"
#include "RemoteWindows.h"
#include "TerminalUnderTest.h"
#include "FileCrypt.h"
#include "UserSettingsFile.h"
#include "testsupport/MarketClock.h"
#include "UpdateInstall.h"
#include "testsupport/Pump.h"
#include "testsupport/RealInput.h"
#include "testsupport/Screenshot.h"
#include "testsupport/SimulatorSuite.h"
#include "testsupport/TestFiles.h"

#include <gtest/gtest.h>

#include <shlobj.h>
#include <tlhelp32.h>

#include <string.h>

#include <algorithm>

#include <string>
#include <vector>

using login_test::BinFolder;
using login_test::CTerminal;
using login_test::ControlText;
using login_test::RootFolder;
using tolvan::test::PumpUntil;
using tolvan::test::Screenshot;
using tolvan::test::RemoveFolder;
using tolvan::test::SimulatorSuite;

namespace {

const DWORD kDeadlineMs = 60000;
const char kLoginTitle[] = "Tolvan证券客户端登录";
const char kMainTitle[] = "Tolvan证券";

// How many processes of this program file name run now.
int CountProcesses(const char* program)
{
    int count = 0;
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return -1;
    PROCESSENTRY32 entry = {sizeof(entry)};
    for (BOOL more = ::Process32First(snapshot, &entry); more; more = ::Process32Next(snapshot, &entry))
        count += _stricmp(entry.szExeFile, program) == 0 ? 1 : 0;
    ::CloseHandle(snapshot);
    return count;
}

// A running process started by parent from a program of the given file name; 0 when none.
DWORD FindChildProcess(DWORD parent, const char* program)
{
    DWORD found = 0;
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return 0;
    PROCESSENTRY32 entry = {sizeof(entry)};
    for (BOOL more = ::Process32First(snapshot, &entry); more && found == 0; more = ::Process32Next(snapshot, &entry))
        if (entry.th32ParentProcessID == parent && _stricmp(entry.szExeFile, program) == 0)
            found = entry.th32ProcessID;
    ::CloseHandle(snapshot);
    return found;
}

ULONGLONG AsNumber(const FILETIME& time)
{
    return (ULONGLONG(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// A message box of the process whose text begins with `prefix`; null when none.
HWND FindBoxSaying(DWORD process, const std::string& prefix)
{
    return login_test::FindMatchingWindow(process, [&](HWND window) {
        return login_test::ControlText(window, 0xFFFF).compare(0, prefix.size(), prefix) == 0;
    });
}

// Moves a program of the installation out of the way for one test and puts it back after,
// also when an earlier run ended before it could.
struct ProgramAway
{
    explicit ProgramAway(const CString& path) : program(path)
    {
        ::MoveFileExA(program + ".away", program, MOVEFILE_REPLACE_EXISTING);
        moved = ::MoveFileExA(program, program + ".away", MOVEFILE_REPLACE_EXISTING) != FALSE;
    }
    ~ProgramAway() { ::MoveFileExA(program + ".away", program, MOVEFILE_REPLACE_EXISTING); }
    CString program;
    bool moved = false;
};

std::string ReadText(const CString& path)
{
    FILE* file = fopen(path, "rb");
    if (file == nullptr)
        return "<missing>";
    char buffer[256] = {0};
    fread(buffer, 1, sizeof(buffer) - 1, file);
    fclose(file);
    return buffer;
}

// A loopback port nothing listens on: one the system just gave and took back.
int UnusedPort()
{
    WSADATA data;
    if (::WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return 0;
    int port = 0;
    SOCKET probe = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof(address);
    if (probe != INVALID_SOCKET && ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0
        && ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (probe != INVALID_SOCKET)
        ::closesocket(probe);
    ::WSACleanup();
    return port;
}

// The servers the login window offers, in its list's order.
std::vector<std::string> OfferedServers(HWND login)
{
    const HWND list = ::GetDlgItem(login, IDC_LOGIN_SERVERS);
    std::vector<std::string> servers;
    const int count = static_cast<int>(::SendMessageA(list, CB_GETCOUNT, 0, 0));
    for (int index = 0; index < count; ++index)
    {
        // Across processes the wide form of the message carries the text as it is.
        wchar_t wide[256] = {0};
        char text[512] = {0};
        if (::SendMessageW(list, CB_GETLBTEXTLEN, index, 0) < 256)
            ::SendMessageW(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(wide));
        ::WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof(text), NULL, NULL);
        servers.push_back(text);
    }
    return servers;
}

class LoginScenarioTest : public SimulatorSuite
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ResetSimulator("login"));
        ASSERT_TRUE(m_clock.Set(*s_sim, tolvan::test::MorningSession()));
        ASSERT_TRUE(login_test::WriteInstallation(*s_sim, m_clock));
        ::CreateDirectoryA(RootFolder() + "test-artifacts", NULL);
    }

    void TearDown() override
    {
        EXPECT_TRUE(m_terminal.Stop()) << "Tolvan did not end when asked to close";
        SimulatorSuite::TearDown();
    }

    HWND Find(const char* title) { return m_terminal.Find(title); }

    bool InputEnabled(HWND login) { return ::IsWindowEnabled(::GetDlgItem(login, IDOK)) != FALSE; }

    // Waits for a box of the terminal whose text begins with `prefix` and closes it as the user
    // does, with a click on its button once it is in front. False when no box came or it
    // stayed open.
    bool CloseBoxSaying(const std::string& prefix)
    {
        HWND box = NULL;
        if (!PumpUntil([&] { return (box = FindBoxSaying(m_terminal.Id(), prefix)) != NULL; }, kDeadlineMs))
            return false;
        if (!tolvan::test::SettleForeground(box))
        {
            ADD_FAILURE() << "the box did not come in front; " << tolvan::test::InputState(box);
            return false;
        }
        tolvan::test::ClickAt(tolvan::test::CentreOf(::GetDlgItem(box, IDOK)));
        return PumpUntil([&] { return !::IsWindow(box) || !::IsWindowVisible(box); }, kDeadlineMs);
    }

    // The user closes the login window with its close box.
    static void ClickCloseBox(HWND login)
    {
        ASSERT_TRUE(tolvan::test::SettleForeground(login)) << tolvan::test::InputState(login);
        POINT closeBox = {};
        ASSERT_TRUE(tolvan::test::FindCloseBox(login, &closeBox)) << "the login window has no close box";
        tolvan::test::ClickAt(closeBox);
    }

    bool WaitForStatus(HWND login, const std::string& status)
    {
        return PumpUntil([&] { return ControlText(login, IDC_LOGIN_STATUS) == status && ::IsWindowEnabled(::GetDlgItem(login, IDOK)); },
                         kDeadlineMs);
    }

    // The user closes the login window without logging in: the program ends.
    void CloseLoginWindow(HWND login)
    {
        ASSERT_NO_FATAL_FAILURE(ClickCloseBox(login));
        EXPECT_EQ((DWORD)WAIT_OBJECT_0, ::WaitForSingleObject(m_terminal.Handle(), kDeadlineMs));
    }

    // Starts the terminal, waits for the updater it starts, closes the terminal as the updater
    // asks the user to, and takes over the terminal the updater starts after its work. False
    // when a step did not come.
    bool UpdateThroughTheUpdater()
    {
        if (!m_terminal.Start())
        {
            ADD_FAILURE() << "the terminal did not start";
            return false;
        }
        DWORD updater = 0;
        if (!PumpUntil([&] { return (updater = FindChildProcess(m_terminal.Id(), "update.exe")) != 0; }, kDeadlineMs))
        {
            ADD_FAILURE() << "the terminal did not start the updater";
            return false;
        }
        // The updater can be started before the login window stands.
        HWND login = NULL;
        if (!PumpUntil([&] { return (login = Find(kLoginTitle)) != NULL; }, kDeadlineMs))
        {
            ADD_FAILURE() << "no login window beside the updater";
            return false;
        }
        ClickCloseBox(login);
        if (::WaitForSingleObject(m_terminal.Handle(), kDeadlineMs) != WAIT_OBJECT_0)
        {
            ADD_FAILURE() << "the terminal did not end when its login window was closed";
            return false;
        }
        m_terminal.Release();
        DWORD restarted = 0;
        if (!PumpUntil([&] { return (restarted = FindChildProcess(updater, "Tolvan.exe")) != 0; }, kDeadlineMs))
        {
            ADD_FAILURE() << "the updater did not start the terminal again";
            return false;
        }
        return m_terminal.Adopt(restarted);
    }

    static void Keep(HWND window, const char* name)
    {
        const Screenshot shot = Screenshot::CaptureClient(window);
        EXPECT_FALSE(shot.IsEmpty()) << name;
        shot.SavePng(std::string(RootFolder()) + "test-artifacts\\" + name);
    }

    CTerminal m_terminal;
    tolvan::test::MarketClock m_clock;
};

TEST_F(LoginScenarioTest, LogsInThroughTheLoginWindow)
{
    char appData[MAX_PATH] = {0};
    ASSERT_TRUE(::SHGetSpecialFolderPathA(NULL, appData, CSIDL_APPDATA, TRUE));
    const CString userFolder = CString(appData) + "\\Tolvan证券\\80001\\";
    RemoveFolder(userFolder + "Proxy");
    RemoveFolder(userFolder);
    ASSERT_TRUE(m_terminal.Start());
    HWND login = m_terminal.WaitForLoginWindow(kDeadlineMs);
    ASSERT_NE(HWND(NULL), login) << "no login window with servers";
    EXPECT_EQ("本地服务器一", ControlText(login, IDC_LOGIN_SERVERS));
    // The list of the server kind may give the window input before the update check is done.
    EXPECT_TRUE(WaitForStatus(login, "当前已是最新版本！")) << ControlText(login, IDC_LOGIN_STATUS);
    Keep(login, "login-window.png");

    ASSERT_TRUE(CTerminal::Submit(login, "80001", "wrong")) << "the login window did not take the typing";
    EXPECT_TRUE(WaitForStatus(login, "用户名或密码错误！")) << ControlText(login, IDC_LOGIN_STATUS);
    // The result line is a call of its own after the status text.
    EXPECT_TRUE(PumpUntil([&] { return ControlText(login, IDC_LOGIN_RESULT) == "登录失败"; }, kDeadlineMs))
        << ControlText(login, IDC_LOGIN_RESULT);
    Keep(login, "login-refused.png");

    // The login server takes the request, then drops the connection without an answer.
    ASSERT_EQ("OK", s_sim->Control("stall login on"));
    ASSERT_EQ("OK", s_sim->Control("clear requests"));
    ASSERT_TRUE(CTerminal::Submit(login, "80001", "a123456")) << "the login window did not take the typing";
    ASSERT_TRUE(PumpUntil([&] { return s_sim->Control("requests login").find("login@uName:80001") != std::string::npos; }));
    ASSERT_EQ(0u, s_sim->Control("drop login").find("OK"));
    EXPECT_TRUE(WaitForStatus(login, "网络错误！")) << ControlText(login, IDC_LOGIN_STATUS);
    ASSERT_EQ("OK", s_sim->Control("stall login off"));

    // This time "登  录" is clicked.
    ASSERT_EQ("登  录", ControlText(login, IDOK));
    ASSERT_TRUE(CTerminal::Submit(login, "80001", "a123456", CTerminal::SubmitBy::Click))
        << "the login window did not take the typing";
    // The main window waits off-screen until start-up has finished, then comes up maximised.
    HWND main = m_terminal.WaitForMainWindow(kDeadlineMs, [](HWND main) { return ::IsZoomed(main) != FALSE; });
    ASSERT_NE(HWND(NULL), main);
    EXPECT_TRUE(PumpUntil([&] { return login_test::AllConnectionsLoggedIn(*s_sim, "80001"); }, kDeadlineMs)) << s_sim->Control("sessions");
    Keep(main, "logged-in.png");
    EXPECT_NE(std::string::npos, s_sim->Control("http statistics").find("[\""));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(userFolder + "Proxy")) << "the user's folders";
    EXPECT_TRUE(m_terminal.Stop());

    // The next start offers the user name again; the window's close box ends the program
    // without a login: no main window shows.
    ASSERT_TRUE(m_terminal.Start());
    login = m_terminal.WaitForLoginWindow(kDeadlineMs);
    ASSERT_NE(HWND(NULL), login);
    EXPECT_EQ("80001", ControlText(login, IDC_LOGIN_USER));
    ASSERT_TRUE(tolvan::test::SettleForeground(login));
    POINT closeBox = {};
    ASSERT_TRUE(tolvan::test::FindCloseBox(login, &closeBox)) << "the login window has no close box";
    ASSERT_EQ("OK", s_sim->Control("clear requests"));
    tolvan::test::ClickAt(closeBox);
    bool mainWindowCame = false;
    EXPECT_TRUE(PumpUntil([&] {
        const HWND main = Find(kMainTitle);
        // Until the login the main window stands in its template's place, never drawn; a
        // login brings it up maximised.
        mainWindowCame = mainWindowCame || (main != NULL && ::IsZoomed(main));
        return ::WaitForSingleObject(m_terminal.Handle(), 0) == WAIT_OBJECT_0;
    }, kDeadlineMs)) << "the close box did not end the program";
    EXPECT_FALSE(mainWindowCame);
    EXPECT_EQ("OK []", s_sim->Control("requests login"));
    DWORD exitCode = STILL_ACTIVE;
    ::GetExitCodeProcess(m_terminal.Handle(), &exitCode);
    EXPECT_EQ(0u, exitCode);
}

// The server kind tabs, which the special account's login offers, show the list of each kind;
// "测速" tests the list shown and offers it fastest first, the first server picked; a server
// picked from the list is the one the login goes to. The real list as a test of long ago left
// it offers a server where nothing listens first; the simulated kind has never been tested.
TEST_F(LoginScenarioTest, KindTabsTheSpeedTestAndAPickedServerDecideWhereTheLoginGoes)
{
    const int nobody = UnusedPort();
    ASSERT_NE(0, nobody);
    CString unreachable, simulator, simulated;
    unreachable.Format("本地一,无人服务器:127.0.0.1:%d:KQZTWXBNPL4M\n", nobody);
    simulator.Format("本地二,本地服务器二:127.0.0.1:%d:KQZTWXBNPL4M\n", s_sim->Port("login"));
    simulated.Format("模拟一,模拟服务器:127.0.0.1:%d:KQZTWXBNPL4M\n", s_sim->Port("login"));
    CFileCrypt crypt;
    ASSERT_TRUE(crypt.EncryptStringToFile("[Network]\n" + unreachable + simulator, BinFolder() + "ServerList_real.ini"));
    ASSERT_TRUE(crypt.EncryptStringToFile("[Network]\n" + simulated, BinFolder() + "ServerList_analog.ini"));
    ASSERT_TRUE(crypt.EncryptStringToFile("[ArrangeNetwork]\n" + unreachable + simulator,
                                          RootFolder() + "test\\ArrangeServerList_real.ini"));
    ::DeleteFileA(RootFolder() + "test\\ArrangeServerList_analog.ini");
    ASSERT_TRUE(::WritePrivateProfileStringA("testnet", "true_needtest", "0", BinFolder() + "Config.ini"));
    const std::vector<std::string> oldOrder = {"无人服务器", "本地服务器二"};
    ASSERT_EQ("OK", s_sim->Control("clear requests"));

    ASSERT_TRUE(m_terminal.Start());
    HWND login = m_terminal.WaitForLoginWindow(kDeadlineMs);
    ASSERT_NE(HWND(NULL), login);
    EXPECT_EQ(oldOrder, OfferedServers(login));
    EXPECT_EQ("无人服务器", ControlText(login, IDC_LOGIN_SERVERS));
    EXPECT_TRUE(WaitForStatus(login, "当前已是最新版本！")) << ControlText(login, IDC_LOGIN_STATUS);
    const HWND kinds = ::GetDlgItem(login, IDC_LOGIN_KIND);
    EXPECT_FALSE(::IsWindowVisible(kinds)) << "the kind tabs are offered before the special account";

    // The special account's login opens the tabs and sends nothing.
    ASSERT_TRUE(CTerminal::Submit(login, "417263", "590318"));
    ASSERT_TRUE(PumpUntil([&] { return ::IsWindowVisible(kinds) && InputEnabled(login); }, kDeadlineMs))
        << "no kind tabs after the special account";
    Keep(login, "login-kind-tabs.png");
    const auto clickTab = [&](int tab) {
        const POINT centre = remote::Centre(remote::TabRect(kinds, tab));
        ASSERT_TRUE(tolvan::test::SettleForeground(login)) << tolvan::test::InputState(login);
        tolvan::test::ClickAt(tolvan::test::ScreenPointOf(kinds, centre.x, centre.y));
    };
    const auto offers = [&](const std::vector<std::string>& servers) {
        return PumpUntil([&] { return OfferedServers(login) == servers && InputEnabled(login); }, kDeadlineMs);
    };
    ASSERT_EQ(1, ::SendMessageA(kinds, TCM_GETCURSEL, 0, 0)) << "the real kind is not the one shown";
    ASSERT_NO_FATAL_FAILURE(clickTab(0));
    EXPECT_TRUE(offers({"模拟服务器"})) << "\"模拟\" did not offer the simulated list";
    ASSERT_NO_FATAL_FAILURE(clickTab(1));
    EXPECT_TRUE(offers(oldOrder)) << "\"实盘\" did not offer the real list again";

    // "测速": the server that answers comes first, and is picked.
    ASSERT_TRUE(tolvan::test::SettleForeground(login)) << tolvan::test::InputState(login);
    tolvan::test::ClickAt(tolvan::test::CentreOf(::GetDlgItem(login, IDC_LOGIN_SPEEDTEST)));
    EXPECT_TRUE(offers({"本地服务器二", "无人服务器"})) << "\"测速\" did not put the answering server first";
    EXPECT_EQ("本地服务器二", ControlText(login, IDC_LOGIN_SERVERS));
    Keep(login, "login-speed-tested.png");

    // A server picked from the dropped list: the login goes there. Nothing listens on the
    // first one picked; the other is the simulator's.
    const auto pick = [&](const char* server) {
        ASSERT_TRUE(tolvan::test::SettleForeground(login)) << tolvan::test::InputState(login);
        const HWND list = ::GetDlgItem(login, IDC_LOGIN_SERVERS);
        tolvan::test::ClickAt(tolvan::test::CentreOf(list));
        HWND dropped = NULL;
        ASSERT_TRUE(PumpUntil([&] {
            dropped = m_terminal.FindWhere([](HWND window) {
                char name[32] = {0};
                ::GetClassNameA(window, name, sizeof(name));
                return lstrcmpiA(name, "ComboLBox") == 0;
            });
            return dropped != NULL;
        }, kDeadlineMs)) << "the server list did not drop down";
        const std::vector<std::string> servers = OfferedServers(login);
        const int index = static_cast<int>(std::find(servers.begin(), servers.end(), server) - servers.begin());
        const int height = static_cast<int>(::SendMessageA(dropped, LB_GETITEMHEIGHT, 0, 0));
        tolvan::test::ClickAt(tolvan::test::ScreenPointOf(dropped, 20, index * height + height / 2));
        ASSERT_TRUE(PumpUntil([&] { return ControlText(login, IDC_LOGIN_SERVERS) == server && !::IsWindowVisible(dropped); },
                              kDeadlineMs)) << "picked " << ControlText(login, IDC_LOGIN_SERVERS) << ", not " << server;
    };
    ASSERT_NO_FATAL_FAILURE(pick("无人服务器"));
    ASSERT_TRUE(CTerminal::Submit(login, "80001", "a123456"));
    EXPECT_TRUE(WaitForStatus(login, "连接服务器失败！")) << ControlText(login, IDC_LOGIN_STATUS);
    EXPECT_EQ("OK []", s_sim->Control("requests login")) << "a login reached the simulator";
    ASSERT_NO_FATAL_FAILURE(pick("本地服务器二"));
    ASSERT_TRUE(CTerminal::Submit(login, "80001", "a123456"));
    HWND main = m_terminal.WaitForMainWindow(kDeadlineMs, [](HWND main) { return ::IsZoomed(main) != FALSE; });
    ASSERT_NE(HWND(NULL), main) << ControlText(login, IDC_LOGIN_STATUS);
    EXPECT_TRUE(PumpUntil([&] { return login_test::AllConnectionsLoggedIn(*s_sim, "80001"); }, kDeadlineMs))
        << s_sim->Control("sessions");
}

// The instrument lists load while the login window stands, so that the board waits behind the
// splash only for what is still missing. A login window closed without a login ends their
// download at once, and the program with it.
TEST_F(LoginScenarioTest, TheInstrumentListsLoadWhileTheLoginWindowStands)
{
    ASSERT_EQ("OK", s_sim->Control("http fault /services/stock/csm/version stall"));
    ASSERT_TRUE(m_terminal.Start());
    HWND login = m_terminal.WaitForLoginWindow(kDeadlineMs);
    ASSERT_NE(HWND(NULL), login) << "no login window with servers";
    EXPECT_TRUE(PumpUntil([&] { return s_sim->Control("http held").find("/services/stock/csm/version") != std::string::npos; },
                          kDeadlineMs)) << "the lists wait for the login";
    EXPECT_EQ("OK []", s_sim->Control("requests login")) << "a login was sent";
    ASSERT_TRUE(tolvan::test::SettleForeground(login));
    POINT closeBox = {};
    ASSERT_TRUE(tolvan::test::FindCloseBox(login, &closeBox)) << "the login window has no close box";
    tolvan::test::ClickAt(closeBox);
    EXPECT_TRUE(PumpUntil([&] { return ::WaitForSingleObject(m_terminal.Handle(), 0) == WAIT_OBJECT_0; }, kDeadlineMs))
        << "the program did not end while the list's version was still on its way";
    DWORD exitCode = STILL_ACTIVE;
    ::GetExitCodeProcess(m_terminal.Handle(), &exitCode);
    EXPECT_EQ(0u, exitCode);
}

// Without the speed-test program the user still logs in, on the list as installed.
TEST_F(LoginScenarioTest, WithoutTheSpeedTestProgramTheUserLogsInOnTheUntestedList)
{
    const CString program = RootFolder() + "test\\Probehall.exe";
    ASSERT_TRUE(::MoveFileExA(program, program + ".away", MOVEFILE_REPLACE_EXISTING));
    struct PutBack
    {
        CString program;
        ~PutBack() { ::MoveFileExA(program + ".away", program, MOVEFILE_REPLACE_EXISTING); }
    } putBack{program};
    ::DeleteFileA(RootFolder() + "test\\ArrangeServerList_real.ini");

    ASSERT_TRUE(m_terminal.Start());
    HWND login = m_terminal.WaitForLoginWindow(kDeadlineMs);
    ASSERT_NE(HWND(NULL), login) << "the login window stayed disabled";
    EXPECT_EQ("本地服务器一", ControlText(login, IDC_LOGIN_SERVERS));
    EXPECT_TRUE(PumpUntil([&] { return ControlText(login, IDC_LOGIN_PROGRESS_TEXT) == "测速程序无法运行，服务器未经测速"; }))
        << ControlText(login, IDC_LOGIN_PROGRESS_TEXT);
    EXPECT_TRUE(WaitForStatus(login, "当前已是最新版本！")) << "the update check follows the list";
    Keep(login, "login-without-speed-test.png");

    ASSERT_TRUE(CTerminal::Submit(login, "80001", "a123456")) << "the login window did not take the typing";
    HWND main = m_terminal.WaitForMainWindow(kDeadlineMs, [](HWND main) { return ::IsZoomed(main) != FALSE; });
    ASSERT_NE(HWND(NULL), main);
    EXPECT_TRUE(PumpUntil([&] { return login_test::AllConnectionsLoggedIn(*s_sim, "80001"); }, kDeadlineMs)) << s_sim->Control("sessions");
}

// The installation's list offers a server at a port past 65535 (five digits, cut to 16 bits it
// would be another port): the list is refused as damaged, the window stays usable without
// servers, a submit is refused with the login's own text, and no login request reaches the
// simulator.
TEST_F(LoginScenarioTest, AServerPortPast65535IsRefusedWithoutConnecting)
{
    const CString servers = "[Network]\n本地一,越界端口服务器:127.0.0.1:70000:KQZTWXBNPL4M\n";
    CFileCrypt crypt;
    ASSERT_TRUE(crypt.EncryptStringToFile(servers, BinFolder() + "ServerList_real.ini"));
    ASSERT_TRUE(crypt.EncryptStringToFile(servers, BinFolder() + "ServerList_analog.ini"));
    ::DeleteFileA(RootFolder() + "test\\ArrangeServerList_real.ini");
    ASSERT_EQ("OK", s_sim->Control("clear requests"));

    ASSERT_TRUE(m_terminal.Start());
    EXPECT_TRUE(CloseBoxSaying("服务器列表错误")) << "the list with the port was not refused";
    HWND login = NULL;
    ASSERT_TRUE(PumpUntil([&] { return (login = Find(kLoginTitle)) != NULL && InputEnabled(login); }, kDeadlineMs))
        << "the login window stayed disabled";
    EXPECT_EQ(0, ::SendDlgItemMessageA(login, IDC_LOGIN_SERVERS, CB_GETCOUNT, 0, 0)) << ControlText(login, IDC_LOGIN_SERVERS);

    ASSERT_TRUE(CTerminal::Submit(login, "80001", "a123456")) << "the login window did not take the typing";
    EXPECT_TRUE(CloseBoxSaying("服务器地址无效!")) << ControlText(login, IDC_LOGIN_STATUS);
    EXPECT_TRUE(PumpUntil([&] { return InputEnabled(login); }, kDeadlineMs)) << "the refusal left the input disabled";
    EXPECT_EQ("OK []", s_sim->Control("requests login"));
    EXPECT_EQ(login, Find(kLoginTitle));
    // Not logged in: the user ends the program with the login window.
    CloseLoginWindow(login);
}

// The updater cannot be started: the user is told so, the login window takes input again and
// the user logs in.
TEST_F(LoginScenarioTest, AnUpdaterThatCannotStartIsReportedAndTheUserStillLogsIn)
{
    const ProgramAway updaterAway(RootFolder() + "update\\update.exe");
    ASSERT_TRUE(updaterAway.moved);
    const CString downloaded = RootFolder() + "update\\bin\\UpdateUnstarted.txt";
    ::DeleteFileA(downloaded);
    ASSERT_EQ("OK 2", s_sim->Control("http update version 2"));
    ASSERT_EQ("OK", s_sim->Control("http update file update\\bin\\UpdateUnstarted.txt 2 new"));

    ASSERT_TRUE(m_terminal.Start());
    EXPECT_TRUE(CloseBoxSaying("打开更新程序出错  :")) << "the user was not told the updater did not start";
    EXPECT_EQ("new", ReadText(downloaded));
    HWND login = m_terminal.WaitForLoginWindow(kDeadlineMs);
    ASSERT_NE(HWND(NULL), login) << "the login window stayed disabled";
    EXPECT_EQ("发现新更新。。。", ControlText(login, IDC_LOGIN_STATUS));
    EXPECT_EQ(0, CountProcesses("update.exe"));

    ASSERT_TRUE(CTerminal::Submit(login, "80001", "a123456")) << "the login window did not take the typing";
    HWND main = m_terminal.WaitForMainWindow(kDeadlineMs, [](HWND main) { return ::IsZoomed(main) != FALSE; });
    ASSERT_NE(HWND(NULL), main);
    EXPECT_TRUE(PumpUntil([&] { return login_test::AllConnectionsLoggedIn(*s_sim, "80001"); }, kDeadlineMs)) << s_sim->Control("sessions");
    ::DeleteFileA(downloaded);
}

// A "usrcfg.ini" that is not of the settings file's format: the terminal starts without a
// remembered name, keeps the damaged bytes beside it for a look, and the user logs in, after
// which a sound file names the user.
TEST_F(LoginScenarioTest, ADamagedUserSettingsFileIsSetAsideAndTheUserLogsIn)
{
    const CString settings = RootFolder() + "usr\\usrcfg.ini";
    const CString aside = settings + ".damaged";
    ::CreateDirectoryA(RootFolder() + "usr", NULL);
    ::DeleteFileA(aside);
    const char damaged[] = "\xff\xfe用户名:8000\x01\x02\x00serveListIndexTrue:7\n";
    ASSERT_TRUE(tolvan::test::WriteFileBytes(settings, std::string(damaged, sizeof(damaged) - 1)));

    ASSERT_TRUE(m_terminal.Start());
    HWND login = m_terminal.WaitForLoginWindow(kDeadlineMs);
    ASSERT_NE(HWND(NULL), login);
    EXPECT_EQ("", ControlText(login, IDC_LOGIN_USER)) << "a name read from the damaged file";
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(settings)) << "the damaged file stayed in place";
    EXPECT_EQ(std::string(damaged, sizeof(damaged) - 1), tolvan::test::ReadFileBytes(aside)) << "the damaged bytes are not kept as they were";

    ASSERT_TRUE(CTerminal::Submit(login, "80001", "a123456")) << "the login window did not take the typing";
    HWND main = m_terminal.WaitForMainWindow(kDeadlineMs, [](HWND main) { return ::IsZoomed(main) != FALSE; });
    ASSERT_NE(HWND(NULL), main);
    EXPECT_TRUE(PumpUntil([&] { return login_test::AllConnectionsLoggedIn(*s_sim, "80001"); }, kDeadlineMs)) << s_sim->Control("sessions");
    UserSettings written;
    EXPECT_TRUE(LoadUserSettings(settings, written));
    EXPECT_EQ("80001", std::string(written.strUserName));
    ::DeleteFileA(aside);
}

// A file of the update is held by another program the whole time: the updater keeps the old
// version and leaves the reason; the terminal it starts tells the user once, checks nothing,
// and the user logs in on the old version. No second updater or terminal comes.
TEST_F(LoginScenarioTest, AFailedInstallIsToldOnceAndTheUserLogsInOnTheOldVersion)
{
    const CString installed = BinFolder() + "UpdateLocked.txt";
    const CString downloaded = RootFolder() + "update\\bin\\UpdateLocked.txt";
    ASSERT_TRUE(tolvan::test::WriteFileBytes(installed, "old"));
    ::DeleteFileA(downloaded);
    ASSERT_EQ("OK 2", s_sim->Control("http update version 2"));
    ASSERT_EQ("OK", s_sim->Control("http update file update\\bin\\UpdateLocked.txt 2 new-locked"));
    HANDLE inUse = ::CreateFileA(installed, GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, inUse);
    struct Release
    {
        HANDLE file;
        ~Release() { ::CloseHandle(file); }
    } release{inUse};
    const int terminalsBefore = CountProcesses("Tolvan.exe");

    ASSERT_TRUE(UpdateThroughTheUpdater());
    HWND box = NULL;
    ASSERT_TRUE(PumpUntil([&] {
        return (box = FindBoxSaying(m_terminal.Id(), "更新未能完成：bin\\UpdateLocked.txt 无法安装（文件正被其他程序使用）")) != NULL;
    }, kDeadlineMs)) << "the user was not told why the update failed";
    Keep(box, "update-failed.png");
    // The user reads it and presses its button.
    ASSERT_TRUE(tolvan::test::BringToForeground(box));
    tolvan::test::ClickAt(tolvan::test::CentreOf(::GetDlgItem(box, IDOK)));
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(box); }, kDeadlineMs)) << "the box stayed";

    HWND login = m_terminal.WaitForLoginWindow(kDeadlineMs);
    ASSERT_NE(HWND(NULL), login) << "the login window stayed disabled";
    EXPECT_EQ("更新失败！", ControlText(login, IDC_LOGIN_STATUS));
    Keep(login, "login-after-failed-update.png");
    // Before the login the log holds far fewer than 500 requests: all of both starts.
    EXPECT_EQ(1, login_test::CountHttpRequests(*s_sim, "/update/UpdateList.ini", 500))
        << "the start after the failure updated again";
    char temp[MAX_PATH] = {0};
    ::GetTempPathA(MAX_PATH, temp);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(InstallFailurePath(CString(temp) + "TolvanUpdate.ini")))
        << "the reason would be told again";
    EXPECT_TRUE(PumpUntil([&] { return CountProcesses("update.exe") == 0; }, kDeadlineMs));

    ASSERT_TRUE(CTerminal::Submit(login, "80001", "a123456")) << "the login window did not take the typing";
    HWND main = m_terminal.WaitForMainWindow(kDeadlineMs, [](HWND main) { return ::IsZoomed(main) != FALSE; });
    ASSERT_NE(HWND(NULL), main);
    EXPECT_TRUE(PumpUntil([&] { return login_test::AllConnectionsLoggedIn(*s_sim, "80001"); }, kDeadlineMs)) << s_sim->Control("sessions");
    EXPECT_EQ(0, CountProcesses("update.exe"));
    EXPECT_EQ(terminalsBefore + 1, CountProcesses("Tolvan.exe"));
    EXPECT_NE(std::string::npos, ReadText(RootFolder() + "update\\UpdateList.ini").find("Version=1"));
    ::CloseHandle(inUse);
    release.file = NULL;
    EXPECT_EQ("old", ReadText(installed));
    ::DeleteFileA(installed);
    ::DeleteFileA(downloaded);
}

// The installed list may only be read: with nothing new published the user is told so, and no
// updater starts (it could not replace the list anyway). The list is read-only, and another
// program lets nobody write it meanwhile: the attribute alone does not hold for a process of
// an administrator under Wine.
TEST_F(LoginScenarioTest, AReadOnlyLocalListWithNothingNewStartsNoUpdater)
{
    const CString list = RootFolder() + "update\\UpdateList.ini";
    ASSERT_TRUE(::SetFileAttributesA(list, FILE_ATTRIBUTE_READONLY));
    struct Writable
    {
        CString path;
        HANDLE writeDenied;
        ~Writable()
        {
            ::CloseHandle(writeDenied);
            ::SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
        }
    } writable{list, ::CreateFileA(list, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL)};
    ASSERT_NE(INVALID_HANDLE_VALUE, writable.writeDenied);

    ASSERT_TRUE(m_terminal.Start());
    HWND login = m_terminal.WaitForLoginWindow(kDeadlineMs);
    ASSERT_NE(HWND(NULL), login) << "the login window stayed disabled";
    EXPECT_TRUE(WaitForStatus(login, "当前已是最新版本！")) << ControlText(login, IDC_LOGIN_STATUS);
    EXPECT_EQ(0, FindChildProcess(m_terminal.Id(), "update.exe")) << "an updater with nothing to install";
    CloseLoginWindow(login);
}

// Versions past 2^31, as a 64-bit number is: the terminal downloads the newer file, the updater
// installs it (a 32-bit reading would skip it and still adopt the list), and the terminal it
// starts finds itself up to date.
TEST_F(LoginScenarioTest, AVersionPast2To31IsInstalledAndThenUpToDate)
{
    const CString installed = BinFolder() + "UpdateBig.txt";
    const CString downloaded = RootFolder() + "update\\bin\\UpdateBig.txt";
    ASSERT_TRUE(tolvan::test::WriteFileBytes(installed, "old"));
    ::DeleteFileA(downloaded);
    ASSERT_TRUE(tolvan::test::WriteFileBytes(RootFolder() + "update\\UpdateList.ini",
                                             "[Config]\r\nVersion=2147483647\r\n[Files]\r\nupdate\\UpdateList.ini=2147483647\r\n"
                                             "update\\bin\\UpdateBig.txt=2147483647\r\n"));
    ASSERT_EQ("OK 4294967296", s_sim->Control("http update version 4294967296"));
    ASSERT_EQ("OK", s_sim->Control("http update file update\\bin\\UpdateBig.txt 4294967296 new-big"));

    ASSERT_TRUE(UpdateThroughTheUpdater());
    HWND login = m_terminal.WaitForLoginWindow(kDeadlineMs);
    ASSERT_NE(HWND(NULL), login);
    EXPECT_TRUE(WaitForStatus(login, "当前已是最新版本！")) << ControlText(login, IDC_LOGIN_STATUS);
    EXPECT_EQ("new-big", ReadText(installed)) << "downloaded, never installed";
    EXPECT_NE(std::string::npos, ReadText(RootFolder() + "update\\UpdateList.ini").find("Version=4294967296"));
    EXPECT_TRUE(PumpUntil([&] { return CountProcesses("update.exe") == 0; }, kDeadlineMs));
    CloseLoginWindow(login);
    ::DeleteFileA(installed);
    ::DeleteFileA(downloaded);
}

// A "usrcfg.ini" holding more than the three lines (a key of another version, a line without
// ":"): the user name is offered all the same and the file stays.
TEST_F(LoginScenarioTest, AUserSettingsFileWithOtherLinesStillOffersTheUser)
{
    const CString settings = RootFolder() + "usr\\usrcfg.ini";
    ::CreateDirectoryA(RootFolder() + "usr", NULL);
    ::DeleteFileA(settings + ".damaged");
    ASSERT_TRUE(CFileCrypt().EncryptStringToFile(
        "用户名:80001\nserveListIndexAnalog:0\nserveListIndexTrue:0\nlastKind:1\nno colon\n", settings));

    ASSERT_TRUE(m_terminal.Start());
    HWND login = m_terminal.WaitForLoginWindow(kDeadlineMs);
    ASSERT_NE(HWND(NULL), login);
    EXPECT_EQ("80001", ControlText(login, IDC_LOGIN_USER)) << "the user was forgotten";
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(settings + ".damaged")) << "set aside as damaged";
    CloseLoginWindow(login);
}

// The published list holds a changed file and one at its installed version: the terminal
// downloads the changed one, the updater waits for the terminal (however long it stays open,
// telling the user so), installs, adopts the list and starts one terminal, which then finds
// itself up to date.
TEST_F(LoginScenarioTest, ANewerVersionIsDownloadedInstalledAfterTheTerminalEndedAndStartedAgain)
{
    const CString installed = BinFolder() + "UpdateMarker.txt";
    const CString downloaded = RootFolder() + "update\\bin\\UpdateMarker.txt";
    FILE* marker = fopen(installed, "wb");
    ASSERT_NE(nullptr, marker);
    fputs("old", marker);
    fclose(marker);
    ::DeleteFileA(downloaded);
    ::DeleteFileA(RootFolder() + "update\\bin\\UpdateSame.txt");
    FILE* list = fopen(RootFolder() + "update\\UpdateList.ini", "wb");
    ASSERT_NE(nullptr, list);
    fputs("[Config]\r\nVersion=1\r\n[Files]\r\nupdate\\UpdateList.ini=1\r\nupdate\\bin\\UpdateSame.txt=1\r\n", list);
    fclose(list);
    ASSERT_EQ("OK 2", s_sim->Control("http update version 2"));
    ASSERT_EQ("OK", s_sim->Control("http update file update\\bin\\UpdateMarker.txt 2 new-marker"));
    ASSERT_EQ("OK", s_sim->Control("http update file update\\bin\\UpdateSame.txt 1 same"));
    const int terminalsBefore = CountProcesses("Tolvan.exe");

    ASSERT_TRUE(m_terminal.Start());
    DWORD updater = 0;
    ASSERT_TRUE(PumpUntil([&] { return (updater = FindChildProcess(m_terminal.Id(), "update.exe")) != 0; }, kDeadlineMs))
        << "the terminal did not start the updater";
    EXPECT_EQ("new-marker", ReadText(downloaded));
    EXPECT_EQ("old", ReadText(installed)) << "nothing is replaced while the terminal runs";
    HWND login = Find(kLoginTitle);
    ASSERT_NE(HWND(NULL), login);
    EXPECT_EQ("发现新更新。。。", ControlText(login, IDC_LOGIN_STATUS));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(login, IDOK)));
    EXPECT_EQ("<missing>", ReadText(RootFolder() + "update\\bin\\UpdateSame.txt")) << "an unchanged file is downloaded";
    HWND waiting = NULL;
    ASSERT_TRUE(PumpUntil([&] { return (waiting = login_test::FindProcessWindow(updater, "Tolvan证券 更新")) != NULL; }, kDeadlineMs))
        << "the updater does not tell the user what it waits for";
    Keep(waiting, "updater-waiting.png");
    // The terminal stays open past the minute the updater once gave it.
    EXPECT_FALSE(PumpUntil([&] { return ReadText(installed) != "old" || FindChildProcess(updater, "Tolvan.exe") != 0; }, 65000))
        << "the updater wrote over the running terminal or started a second one";

    // The user closes the login window; the terminal ends and the updater goes to work.
    ASSERT_NO_FATAL_FAILURE(ClickCloseBox(login));
    ASSERT_EQ((DWORD)WAIT_OBJECT_0, ::WaitForSingleObject(m_terminal.Handle(), kDeadlineMs));
    FILETIME created, ended, kernel, user;
    ASSERT_TRUE(::GetProcessTimes(m_terminal.Handle(), &created, &ended, &kernel, &user));
    m_terminal.Release();

    DWORD restarted = 0;
    ASSERT_TRUE(PumpUntil([&] { return (restarted = FindChildProcess(updater, "Tolvan.exe")) != 0; }, kDeadlineMs))
        << "the updater did not start the terminal again";
    ASSERT_TRUE(m_terminal.Adopt(restarted));
    FILETIME restartedAt;
    ASSERT_TRUE(::GetProcessTimes(m_terminal.Handle(), &restartedAt, &ended, &kernel, &user));
    EXPECT_GE(AsNumber(restartedAt), AsNumber(ended)) << "started again before the old terminal had ended";
    EXPECT_EQ("new-marker", ReadText(installed));
    EXPECT_EQ("<missing>", ReadText(installed + ".new"));
    EXPECT_TRUE(PumpUntil([&] { return CountProcesses("update.exe") == 0; }, kDeadlineMs));
    EXPECT_EQ(terminalsBefore + 1, CountProcesses("Tolvan.exe")) << "exactly one terminal after the hand-off";

    // The restarted terminal finds its list at the published version. The window may take
    // input before the check has said so (the list of the server kind comes first).
    login = m_terminal.WaitForLoginWindow(kDeadlineMs);
    ASSERT_NE(HWND(NULL), login);
    EXPECT_TRUE(WaitForStatus(login, "当前已是最新版本！")) << ControlText(login, IDC_LOGIN_STATUS);
    EXPECT_NE(std::string::npos, ReadText(RootFolder() + "update\\UpdateList.ini").find("Version=2"));
    CloseLoginWindow(login);
    ::DeleteFileA(installed);
    ::DeleteFileA(downloaded);
}

}  // namespace
