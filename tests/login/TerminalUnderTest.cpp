#include "TerminalUnderTest.h"

#include "FileCrypt.h"
#include "LoginWindowIds.h"
#include "testsupport/ClosePrompt.h"
#include "testsupport/InputLog.h"
#include "testsupport/MarketClock.h"
#include "testsupport/Pump.h"
#include "testsupport/RealInput.h"
#include "testsupport/SimulatorProcess.h"

#include <commctrl.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <vector>

namespace login_test {

namespace {

const char kLoginTitle[] = "Tolvan证券客户端登录";
const char kMainTitle[] = "Tolvan证券";
const DWORD kExitWaitMs = 30000;
// The least time a start is given from the login to the main window it waits for, whatever the
// step's own deadline: on a busy two-core machine running four test programs side by side, one
// start took 76 s, its window thread kept busy for half a minute at a time laying out the quote
// pages. A start that takes longer than this is hung, not slow.
const DWORD kStartUpFloorMs = 180000;
const DWORD kPaintWaitMs = 10000;
const DWORD kTypingWaitMs = 30000;
const int kSectorTabs = 1000;
const int kDeckTree = 2004;  // the trading container's tree
// The toolbar's buttons are children of the toolbar window with these ids, by index.
const int kFirstToolbarButton = 0x7100;

struct FoundWindow
{
    DWORD process;
    const std::function<bool(HWND)>& match;
    HWND window;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM argument)
{
    FoundWindow* found = reinterpret_cast<FoundWindow*>(argument);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process == found->process && ::IsWindowVisible(window) && found->match(window))
    {
        found->window = window;
        return FALSE;
    }
    return TRUE;
}

struct FoundControl
{
    int id;
    bool shownOnly;
    HWND window;
};

BOOL CALLBACK MatchControl(HWND window, LPARAM argument)
{
    FoundControl* found = reinterpret_cast<FoundControl*>(argument);
    if (::GetDlgCtrlID(window) != found->id || (found->shownOnly && !::IsWindowVisible(window)))
        return TRUE;
    found->window = window;
    return FALSE;
}

BOOL CALLBACK MatchQuoteList(HWND window, LPARAM argument)
{
    char name[32] = {0};
    ::GetClassNameA(window, name, sizeof(name));
    HWND page = ::GetParent(window);
    if (strcmp(name, WC_LISTVIEWA) == 0 && ::IsWindowVisible(window) && page != NULL
        && ::GetDlgCtrlID(::GetParent(page)) == kSectorTabs)
    {
        *reinterpret_cast<HWND*>(argument) = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK MatchDeckTree(HWND window, LPARAM argument)
{
    char name[32] = {0};
    ::GetClassNameA(window, name, sizeof(name));
    if (strcmp(name, WC_TREEVIEWA) == 0 && ::GetDlgCtrlID(window) == kDeckTree)
    {
        *reinterpret_cast<HWND*>(argument) = window;
        return FALSE;
    }
    return TRUE;
}

// A click reaches a window only while its program is in front (another program's window may
// cover it). A window of the program that is in front already, a floating panel or a popup, is
// left there: the click may be meant to land beside it.
bool InTheForeground(HWND window)
{
    const HWND root = ::GetAncestor(window, GA_ROOT);
    DWORD program = 0, inFront = 0;
    ::GetWindowThreadProcessId(root, &program);
    ::GetWindowThreadProcessId(::GetForegroundWindow(), &inFront);
    return program == inFront || tolvan::test::BringToForeground(root);
}

// Clicks into the edit and types the text over what it holds, as a user does; true once the
// edit shows the text.
bool TypeIntoEdit(HWND edit, const char* text)
{
    if (!tolvan::test::TypeOverEdit(edit, text, kTypingWaitMs))
        return false;
    return tolvan::test::PumpUntil([&] {
        char shown[128] = {0};
        ::SendMessageA(edit, WM_GETTEXT, sizeof(shown), (LPARAM)shown);
        return strcmp(shown, text) == 0;
    }, kTypingWaitMs);
}

}  // namespace

CString BinFolder()
{
    char path[MAX_PATH] = {0};
    ::GetModuleFileNameA(NULL, path, MAX_PATH);
    CString folder = path;
    return folder.Left(folder.ReverseFind('\\') + 1);
}

CString RootFolder()
{
    CString bin = BinFolder();
    bin = bin.Left(bin.GetLength() - 1);
    return bin.Left(bin.ReverseFind('\\') + 1);
}

bool PointClockCompanionAt(const tolvan::test::MarketClock& clock)
{
    const std::string timeServer = clock.TimeServerAddress();
    const CString timeHelper = BinFolder() + "Horavane.ini";
    ::DeleteFileA(timeHelper);
    return !timeServer.empty()
           && ::WritePrivateProfileStringA("TimeProtocol", "Host1", timeServer.c_str(), timeHelper);
}

bool WriteInstallation(tolvan::test::SimulatorProcess& sim, const tolvan::test::MarketClock& clock)
{
    if (!PointClockCompanionAt(clock))
        return false;
    const CString config = BinFolder() + "Config.ini";
    ::DeleteFileA(config);
    CString url;
    url.Format("http://127.0.0.1:%d", sim.Port("http"));
    ::WritePrivateProfileStringA("Update", "UpdateListUrl", url + "/update/UpdateList.ini", config);
    ::WritePrivateProfileStringA("system", "StatisticsUrl", url, config);
    // The quote board's lists and quotes come from the simulator's web service.
    ::WritePrivateProfileStringA("WebService", "BaseUrl", url, config);
    ::WritePrivateProfileStringA("WebService", "MarketDayUrl", url, config);
    CString servers;
    servers.Format("[Network]\n本地一,本地服务器一:127.0.0.1:%d:KQZTWXBNPL4M\n", sim.Port("login"));
    CFileCrypt crypt;
    if (!crypt.EncryptStringToFile(servers, BinFolder() + "ServerList_real.ini")
        || !crypt.EncryptStringToFile(servers, BinFolder() + "ServerList_analog.ini"))
        return false;
    ::CreateDirectoryA(RootFolder() + "update", NULL);
    FILE* list = fopen(RootFolder() + "update\\UpdateList.ini", "wb");
    if (list == nullptr)
        return false;
    fputs("[Config]\r\nVersion=1\r\n[Files]\r\nupdate\\UpdateList.ini=1\r\n", list);
    fclose(list);
    ::DeleteFileA(RootFolder() + "usr\\usrcfg.ini");
    return true;
}

bool AllConnectionsLoggedIn(tolvan::test::SimulatorProcess& sim, const char* user)
{
    const std::string sessions = sim.Control("sessions");
    const std::string ofUser = std::string("\"user\": \"") + user + "\"";
    size_t quotes = 0;
    for (size_t at = sessions.find("\"role\": \"quote\""); at != std::string::npos;
         at = sessions.find("\"role\": \"quote\"", at + 1))
        quotes += sessions.compare(sessions.find("\"user\": ", at), ofUser.size(), ofUser) == 0;
    return quotes >= 4 && sessions.find("\"role\": \"trade\", \"scope\": null, " + ofUser) != std::string::npos
           && sessions.find("\"role\": \"query\", \"scope\": null, " + ofUser) != std::string::npos;
}

int CountHttpRequests(tolvan::test::SimulatorProcess& sim, const std::string& pathPart, int last)
{
    const std::string log = sim.Control("http requests " + std::to_string(last));
    int count = 0;
    for (size_t at = log.find(pathPart); at != std::string::npos; at = log.find(pathPart, at + 1))
        ++count;
    return count;
}

double JsonNumber(const std::string& json, const std::string& key, size_t from)
{
    size_t at = json.find("\"" + key + "\": ", from);
    if (at == std::string::npos)
        return -1.0;
    at += key.size() + 4;
    if (json[at] == '"')   // the summary's texts stand quoted
        ++at;
    return atof(json.c_str() + at);
}

double HeldInSimulator(tolvan::test::SimulatorProcess& sim, const char* user, const char* code)
{
    const std::string account = sim.Control(std::string("account ") + user);
    const size_t at = account.find(std::string("\"") + code + "\": {");
    return at == std::string::npos ? 0.0 : JsonNumber(account, "qty", at);
}

std::string OrderStateInSimulator(tolvan::test::SimulatorProcess& sim, const char* user, const std::string& orderNo)
{
    const std::string orders = sim.Control(std::string("orders ") + user);
    const size_t at = orders.find("\"oid\": \"" + orderNo + "\"");
    if (at == std::string::npos)
        return std::string();
    const size_t state = orders.find("\"state\": \"", at);
    return orders.substr(state + 10, orders.find('"', state + 10) - state - 10);
}

HWND FindMatchingWindow(DWORD process, const std::function<bool(HWND)>& match)
{
    FoundWindow found{process, match, NULL};
    ::EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&found));
    return found.window;
}

HWND FindProcessWindow(DWORD process, const char* title, HWND except)
{
    return FindMatchingWindow(process, [&](HWND window) {
        char text[128] = {0};
        ::GetWindowTextA(window, text, sizeof(text));
        // The main window's owned windows (the notice, message boxes) may carry its title too:
        // when no window is excluded, the main window is meant.
        const bool ownedMainTitle = except == NULL && strcmp(title, kMainTitle) == 0
                                    && ::GetWindow(window, GW_OWNER) != NULL;
        return window != except && strcmp(text, title) == 0 && !ownedMainTitle;
    });
}

std::string ControlText(HWND window, int id)
{
    char text[256] = {0};
    ::SendMessageA(::GetDlgItem(window, id), WM_GETTEXT, sizeof(text), (LPARAM)text);
    return text;
}

HWND Descendant(HWND root, int id, bool shownOnly)
{
    FoundControl found{id, shownOnly, NULL};
    ::EnumChildWindows(root, MatchControl, reinterpret_cast<LPARAM>(&found));
    return found.window;
}

HWND ShownQuoteList(HWND main)
{
    HWND list = NULL;
    ::EnumChildWindows(main, MatchQuoteList, reinterpret_cast<LPARAM>(&list));
    return list;
}

HWND DockedTradePanel(HWND main)
{
    for (HWND child = ::GetWindow(main, GW_CHILD); child != NULL; child = ::GetWindow(child, GW_HWNDNEXT))
    {
        HWND tree = NULL;
        ::EnumChildWindows(child, MatchDeckTree, reinterpret_cast<LPARAM>(&tree));
        if (tree != NULL)
            return child;
    }
    return NULL;
}

HWND ShownChartHost(HWND main)
{
    const HWND panel = DockedTradePanel(main);
    for (HWND child = ::GetWindow(main, GW_CHILD); child != NULL; child = ::GetWindow(child, GW_HWNDNEXT))
    {
        char name[32] = {0};
        ::GetClassNameA(child, name, sizeof(name));
        if (child != panel && strcmp(name, "#32770") == 0 && ::IsWindowVisible(child))
            return child;
    }
    return NULL;
}

std::wstring StatusPaneText(HANDLE process, HWND statusBar, int pane)
{
    const int length = LOWORD(::SendMessageW(statusBar, SB_GETTEXTLENGTHW, pane, 0));
    const SIZE_T bytes = (length + 1) * sizeof(wchar_t);
    void* remote = ::VirtualAllocEx(process, NULL, bytes, MEM_COMMIT, PAGE_READWRITE);
    if (remote == NULL)
        return L"";
    ::SendMessageW(statusBar, SB_GETTEXTW, pane, reinterpret_cast<LPARAM>(remote));
    std::vector<wchar_t> text(length + 1, 0);
    SIZE_T read = 0;
    ::ReadProcessMemory(process, remote, text.data(), bytes, &read);
    ::VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    return std::wstring(text.data());
}

POINT ListRowPoint(HWND list, int row)
{
    const int kRowHeight = 22;
    const int top = static_cast<int>(::SendMessageA(list, LVM_GETTOPINDEX, 0, 0));
    return tolvan::test::ScreenPointOf(list, 200, kRowHeight + (row - top) * kRowHeight + kRowHeight / 2);
}

void ClickNudged(POINT at)
{
    static int nudge = 0;
    nudge = nudge > 0 ? -4 : 4;
    at.x += nudge;
    tolvan::test::ClickAt(at);
}

::testing::AssertionResult RestoreAndSizeMainWindow(HWND main, int width, int height)
{
    // The restore button's centre: 42 pixels left of the window's right edge, 20 below its top.
    RECT window = {};
    ::GetWindowRect(main, &window);
    // The window is no longer maximised before it moves: the system drops the maximised style
    // first and only then puts the window at its restored place. A corner read in between is
    // the maximised one, beyond the screen's edge. The window has been restored once it no
    // longer stands where it stood maximised.
    const RECT maximised = window;
    auto restored = [&] {
        RECT now = {};
        return !::IsZoomed(main) && ::GetWindowRect(main, &now) && !::EqualRect(&now, &maximised);
    };
    if (::IsZoomed(main)
        && !tolvan::test::ClickOnce(main, POINT{window.right - 42, window.top + 20}, restored,
                                    "the caption's restore button", 15000))
        return ::testing::AssertionFailure() << "the main window was not restored";
    auto size = [&] {
        RECT now = {};
        ::GetWindowRect(main, &now);
        return SIZE{now.right - now.left, now.bottom - now.top};
    };
    // The main window's own minimum: 600 wide, its frame around the shortest quote area above
    // a whole docked panel high.
    const int wantedWidth = std::max(width, 600);
    const int wantedHeight = std::max(height, 526);
    ::GetWindowRect(main, &window);
    const POINT corner = {window.right - 3, window.bottom - 3};
    tolvan::test::DragPointerWatching(corner, POINT{window.left + width - 3, window.top + height - 3}, [&] {
        const SIZE now = size();
        return now.cx == wantedWidth && now.cy == wantedHeight;
    });
    const SIZE now = size();
    if (now.cx != wantedWidth || now.cy != wantedHeight)
        return ::testing::AssertionFailure() << "the window is " << now.cx << " x " << now.cy << ", wanted "
                                             << wantedWidth << " x " << wantedHeight;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ClickListRow(HWND list, int row, DWORD timeoutMs)
{
    auto selected = [&] { return ::SendMessageA(list, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED) == row; };
    if (!InTheForeground(list))
        return ::testing::AssertionFailure() << "the list's program did not come to the front; "
                                             << tolvan::test::InputState(list);
    if (selected())
        return ::testing::AssertionFailure() << "row " << row << " was selected before the click";
    static int nudge = 0;
    nudge = nudge > 0 ? -4 : 4;
    // The point is taken once the list stands where it is shown.
    POINT at = {};
    tolvan::test::PumpUntil([&] {
        at = ListRowPoint(list, row);
        at.x += nudge;
        return ::WindowFromPoint(at) == list;
    }, timeoutMs);
    char what[64];
    sprintf(what, "a click on row %d", row);
    return tolvan::test::ClickOnce(list, at, selected, what, timeoutMs);
}

HWND ToolbarButton(HWND main, int index)
{
    // The toolbar is the child of the main window at the top with the thirteen buttons.
    HWND toolbar = NULL;
    for (HWND child = ::GetWindow(main, GW_CHILD); child != NULL; child = ::GetWindow(child, GW_HWNDNEXT))
        if (::GetDlgItem(child, kFirstToolbarButton + 12) != NULL)
            toolbar = child;
    return toolbar != NULL ? ::GetDlgItem(toolbar, kFirstToolbarButton + index) : NULL;
}

bool PressToolbarButton(HWND main, int index)
{
    HWND button = ToolbarButton(main, index);
    if (button == NULL || !InTheForeground(button))
        return false;
    ClickNudged(tolvan::test::CentreOf(button));
    return true;
}

int CheckedToolbarButton(HWND main)
{
    const COLORREF kCheckedButton = RGB(0x64, 0x64, 0x64);
    for (int index = 0; index <= 12; ++index)
    {
        HWND button = ToolbarButton(main, index);
        const tolvan::test::Screenshot shot = tolvan::test::Screenshot::CaptureClient(button);
        if (button != NULL && shot.CountColor(kCheckedButton) > static_cast<size_t>(shot.Width() * shot.Height() / 2))
            return index;
    }
    return -1;
}

int ShownView(HWND main)
{
    enum { kListButton = 0, kTrendButton = 4, kDayButton = 5 };
    const HWND host = ShownChartHost(main);
    const HWND tabs = ::GetDlgItem(main, kSectorTabs);
    const int checked = CheckedToolbarButton(main);
    if (host == NULL)
        return ::IsWindowVisible(tabs) && checked == kListButton ? 0 : -1;
    if (::IsWindowVisible(tabs))
        return -1;
    return checked == kTrendButton ? 2 : checked >= kDayButton ? 1 : -1;
}

bool DragColumnWider(HWND list, int column, DWORD timeoutMs)
{
    const HWND header = reinterpret_cast<HWND>(::SendMessageA(list, LVM_GETHEADER, 0, 0));
    if (header == NULL)
        return false;
    // The column's right edge in the header (its messages with pointers do not cross
    // processes; the widths do).
    const int width = static_cast<int>(::SendMessageA(list, LVM_GETCOLUMNWIDTH, column, 0));
    int right = 0;
    for (int left = 0; left <= column; ++left)
        right += static_cast<int>(::SendMessageA(list, LVM_GETCOLUMNWIDTH, left, 0));
    RECT headerRect = {};
    ::GetClientRect(header, &headerRect);
    const int y = headerRect.bottom / 2;
    tolvan::test::DragPointer(tolvan::test::ScreenPointOf(header, right - 1, y),
                              tolvan::test::ScreenPointOf(header, right + 39, y));
    return tolvan::test::PumpUntil([&] { return ::SendMessageA(list, LVM_GETCOLUMNWIDTH, column, 0) >= width + 30; },
                                   timeoutMs);
}

tolvan::test::Screenshot KeepPicture(HWND window, const char* name,
                                     const std::function<bool(const tolvan::test::Screenshot&)>& painted)
{
    tolvan::test::Screenshot shot;
    tolvan::test::PumpUntil([&] {
        shot = tolvan::test::Screenshot::CaptureClient(window);
        return !shot.IsEmpty() && (!painted || painted(shot));
    }, kPaintWaitMs);
    ::CreateDirectoryA(RootFolder() + "test-artifacts", NULL);
    shot.SavePng(std::string(RootFolder()) + "test-artifacts\\" + name);
    return shot;
}

bool CTerminal::Start()
{
    Stop();
    // What the terminal receives of the input this test gives, for the test's failures; one
    // log per test case, so that a later case does not overwrite the log of one that failed.
    char program[MAX_PATH] = {0};
    ::GetModuleFileNameA(NULL, program, MAX_PATH);
    CString name = program;
    name = name.Mid(name.ReverseFind('\\') + 1);
    if (const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
        // A parameterised case's names hold '/', which would name a folder.
        CString testName = CString(test->test_suite_name()) + "." + test->name();
        testName.Replace('/', '-');
        name += "." + testName;
    }
    ::CreateDirectoryA(RootFolder() + "test-artifacts", NULL);
    tolvan::test::StartInputLog(std::string(RootFolder()) + "test-artifacts\\" + name.GetString() + ".input.log");
    CString commandLine = "\"" + BinFolder() + "Tolvan.exe\"";
    STARTUPINFOA startup = {sizeof(startup)};
    return ::CreateProcessA(NULL, commandLine.GetBuffer(), NULL, NULL, FALSE, 0, NULL, BinFolder(), &startup,
                            &m_process) != FALSE;
}

bool CTerminal::Adopt(DWORD processId)
{
    Stop();
    m_process.hProcess = ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE, FALSE, processId);
    m_process.dwProcessId = processId;
    return m_process.hProcess != NULL;
}

bool CTerminal::Stop(DWORD* exitCode)
{
    if (m_process.hProcess == NULL)
        return true;
    HWND window = Find(kMainTitle);
    if (window == NULL)
        window = Find(kLoginTitle);
    if (window != NULL)
    {
        ::PostMessageA(window, WM_CLOSE, 0, 0);
        tolvan::test::ConfirmClosePrompt(window, m_process.hProcess, kExitWaitMs);
    }
    const bool ended = ::WaitForSingleObject(m_process.hProcess, kExitWaitMs) == WAIT_OBJECT_0;
    if (!ended)
        ::TerminateProcess(m_process.hProcess, 1);
    if (exitCode != nullptr && !::GetExitCodeProcess(m_process.hProcess, exitCode))
        *exitCode = STILL_ACTIVE;
    Release();
    return ended;
}

void CTerminal::Release()
{
    if (m_process.hThread != NULL)
        ::CloseHandle(m_process.hThread);
    if (m_process.hProcess != NULL)
        ::CloseHandle(m_process.hProcess);
    m_process = PROCESS_INFORMATION();
}

HWND CTerminal::WaitForLoginWindow(DWORD timeoutMs) const
{
    HWND login = NULL;
    tolvan::test::PumpUntil([&] {
        login = Find(kLoginTitle);
        return login != NULL && ::IsWindowEnabled(::GetDlgItem(login, IDOK))
               && ::SendDlgItemMessageA(login, IDC_LOGIN_SERVERS, CB_GETCOUNT, 0, 0) > 0;
    }, timeoutMs);
    return login;
}

bool CTerminal::Submit(HWND login, const char* user, const char* password, SubmitBy by)
{
    // Keys go to the window in front: the login window first, settled there through its own
    // loop, so that no activation reported late takes the focus away while it is typed into.
    if (!tolvan::test::SettleForeground(login))
        return false;
    if (!TypeIntoEdit(::GetDlgItem(login, IDC_LOGIN_USER), user)
        || !TypeIntoEdit(::GetDlgItem(login, IDC_LOGIN_PASSWORD), password))
        return false;
    if (by == SubmitBy::Click)
        tolvan::test::ClickAt(tolvan::test::CentreOf(::GetDlgItem(login, IDOK)));
    else
        tolvan::test::PressKey(VK_RETURN);
    return true;
}

HWND CTerminal::WaitForMainWindow(DWORD timeoutMs, const std::function<bool(HWND main)>& ready) const
{
    HWND main = NULL;
    const bool shown = tolvan::test::PumpUntil([&] {
        main = Find(kMainTitle);
        return main != NULL && Find(kLoginTitle) == NULL && (!ready || ready(main));
    }, timeoutMs > kStartUpFloorMs ? timeoutMs : kStartUpFloorMs);
    return shown ? main : NULL;
}

std::string CTerminal::WindowsOnShow() const
{
    std::string text = ::WaitForSingleObject(m_process.hProcess, 0) == WAIT_OBJECT_0 ? "the program has ended;" : "";
    FindWhere([&](HWND window) {
        if (!::IsWindowVisible(window))
            return false;
        char title[128] = "", name[64] = "";
        ::GetWindowTextA(window, title, sizeof(title));
        ::GetClassNameA(window, name, sizeof(name));
        text += std::string(" \"") + title + "\" [" + name + "]" + (::IsWindowEnabled(window) ? "" : " disabled")
                + (::IsZoomed(window) ? " maximised" : "");
        DWORD_PTR answered = 0;
        if (!::SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &answered))
            text += " not answering";
        for (HWND child = ::GetWindow(window, GW_CHILD); child != NULL; child = ::GetWindow(child, GW_HWNDNEXT))
        {
            char childClass[32] = "", said[256] = "";
            ::GetClassNameA(child, childClass, sizeof(childClass));
            // A window that does not answer is not asked: the question would wait with it.
            if (lstrcmpiA(childClass, "Static") == 0 && ::IsWindowVisible(child)
                && ::SendMessageTimeoutA(child, WM_GETTEXT, sizeof(said), (LPARAM)said, SMTO_ABORTIFHUNG, 2000, &answered)
                && said[0] != '\0')
                text += std::string(" \"") + said + "\"";
        }
        text += ";";
        return false;
    });
    return text.empty() ? "no window on show" : text;
}

HWND CTerminal::LogIn(const char* user, const char* password, DWORD timeoutMs,
                      const std::function<bool(HWND main)>& ready) const
{
    HWND login = WaitForLoginWindow(timeoutMs);
    if (login == NULL)
        return NULL;
    if (!Submit(login, user, password))
        return NULL;
    return WaitForMainWindow(timeoutMs, ready);
}

}  // namespace login_test
