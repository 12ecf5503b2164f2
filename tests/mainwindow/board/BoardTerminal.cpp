#include "BoardTerminal.h"

#include "testsupport/Pump.h"
#include "testsupport/RealInput.h"
#include "testsupport/Screenshot.h"

#include <commctrl.h>

#include <string.h>

#include <algorithm>

using tolvan::test::CentreOf;
using tolvan::test::ClickAt;
using tolvan::test::PumpUntil;
using tolvan::test::ScreenPointOf;
using tolvan::test::Screenshot;

namespace board_test {

namespace {

const char kNoticeTitle[] = "公告";
const int kNoticeClose = 1066;
const int kSectorTabs = 1000;
// Two stock lists, four contract lists of the simulator's quote servers and "我的板块".
const int kSectorCount = 7;
// The fill of the tab drawn selected.
const COLORREF kSelectedTabFill = RGB(100, 100, 100);
const int kRowHeight = 22;

}  // namespace

CString BoardTerminal::SelfListPath()
{
    return login_test::RootFolder() + "data\\SelfListFile.cfg";
}

void BoardTerminal::Prepare(const tolvan::test::MarketMoment& moment)
{
    ASSERT_NO_FATAL_FAILURE(ResetSimulator("login"));
    ASSERT_TRUE(m_clock.Set(*s_sim, moment));
    ASSERT_TRUE(login_test::WriteInstallation(*s_sim, m_clock));
    ::DeleteFileA(SelfListPath());
    ::CreateDirectoryA(login_test::RootFolder() + "test-artifacts", NULL);
}

void BoardTerminal::Finish()
{
    StopTerminal();
    ::DeleteFileA(SelfListPath());
    SimulatorSuite::TearDown();
}

void BoardTerminal::StopTerminal()
{
    DWORD exitCode = 0;
    EXPECT_TRUE(m_terminal.Stop(&exitCode)) << "Tolvan did not end when asked to close";
    EXPECT_EQ(0u, exitCode) << "Tolvan's exit code";
}

void BoardTerminal::LogIn()
{
    ASSERT_TRUE(m_terminal.Start());
    m_main = m_terminal.LogIn("80001", "a123456", kDeadlineMs, [](HWND main) {
        HWND tabs = ::GetDlgItem(main, kSectorTabs);
        return ::IsZoomed(main) && login_test::ShownQuoteList(main) != NULL && tabs != NULL
               && ::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0) == kSectorCount;
    });
    ASSERT_NE(HWND(NULL), m_main) << "no board with " << kSectorCount << " sector tabs";
    TakeWindows(m_main);
    HWND notice = WaitForWindow(kNoticeTitle);
    ASSERT_NE(HWND(NULL), notice) << "no notice";
    ClickAt(CentreOf(::GetDlgItem(notice, kNoticeClose)));
    ASSERT_TRUE(PumpUntil([&] { return m_terminal.Find(kNoticeTitle) == NULL; }, kDeadlineMs)) << "the notice stayed";
}

void BoardTerminal::TakeWindows(HWND main)
{
    m_main = main;
    m_tabs = ::GetDlgItem(main, kSectorTabs);
    m_toolbar = ::FindWindowExA(main, NULL, NULL, "Ribbonet");
    m_statusBar = ::FindWindowExA(main, NULL, STATUSCLASSNAMEA, NULL);
}

int BoardTerminal::TabCount() const
{
    return static_cast<int>(::SendMessageA(m_tabs, TCM_GETITEMCOUNT, 0, 0));
}

int BoardTerminal::SelectedTab() const
{
    return static_cast<int>(::SendMessageA(m_tabs, TCM_GETCURSEL, 0, 0));
}

int BoardTerminal::HighlightedTab()
{
    // The tab under the pointer is drawn as the selected one: the pointer goes to the status
    // bar first, and the strip is read once it has drawn itself without it.
    tolvan::test::MovePointerTo(CentreOf(m_statusBar));
    int highlighted = -1;
    PumpUntil([&] {
        highlighted = -1;
        for (int tab = 0; tab < TabCount(); ++tab) {
            RECT place = remote::TabRect(m_tabs, tab);
            const Screenshot shot = Screenshot::CaptureClientRect(m_tabs, place);
            const size_t area = static_cast<size_t>(shot.Width()) * shot.Height();
            if (area == 0 || shot.CountColor(kSelectedTabFill) * 5 < area * 2)
                continue;
            if (highlighted != -1)
                return false;
            highlighted = tab;
        }
        return highlighted != -1;
    }, 2000);
    return highlighted;
}

HWND BoardTerminal::ShownNewPageList(const std::vector<HWND>& earlier) const
{
    const HWND list = ShownList();
    return std::find(earlier.begin(), earlier.end(), list) == earlier.end() ? list : NULL;
}

int BoardTerminal::SelectedRow(HWND list)
{
    return static_cast<int>(::SendMessageA(list, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED));
}

void BoardTerminal::ClickTab(int tab)
{
    const RECT place = remote::TabRect(m_tabs, tab);
    login_test::ClickNudged(ScreenPointOf(m_tabs, (place.left + place.right) / 2, (place.top + place.bottom) / 2));
}

void BoardTerminal::ClickRow(HWND list, int row)
{
    const ::testing::AssertionResult selected = login_test::ClickListRow(list, row, kDeadlineMs);
    if (!selected)
        Keep(m_main, "board-input-row-not-selected.png");
    ASSERT_TRUE(selected);
}

void BoardTerminal::ClickHeader(HWND list, int column)
{
    int left = 0;
    for (int before = 0; before < column; ++before)
        left += static_cast<int>(::SendMessageA(list, LVM_GETCOLUMNWIDTH, before, 0));
    const int width = static_cast<int>(::SendMessageA(list, LVM_GETCOLUMNWIDTH, column, 0));
    login_test::ClickNudged(ScreenPointOf(list, left + width / 2, kRowHeight / 2));
}

void BoardTerminal::ChooseFromRowMenu(HWND list, int row, int command)
{
    tolvan::test::RightClickAt(RowPoint(list, row));
    auto isMenu = [](HWND window) {
        char name[16] = {0};
        ::GetClassNameA(window, name, sizeof(name));
        return strcmp(name, "#32768") == 0;
    };
    HWND menu = NULL;
    ASSERT_TRUE(PumpUntil([&] { return (menu = m_terminal.FindWhere(isMenu)) != NULL; }, kDeadlineMs))
        << "no menu on the row; " << tolvan::test::InputState(m_main);
    Keep(::GetDesktopWindow(), "board-input-row-menu.png");
    // Its two items, "加入我的板块" over "删除", share its height.
    RECT place = {};
    ::GetWindowRect(menu, &place);
    const int item = command == kAddToMySector ? 0 : 1;
    ClickAt(POINT{(place.left + place.right) / 2, place.top + (place.bottom - place.top) * (2 * item + 1) / 4});
    ASSERT_TRUE(PumpUntil([&] { return m_terminal.FindWhere(isMenu) == NULL; }, kDeadlineMs)) << "the menu stayed";
}

void BoardTerminal::ClickToolbarButton(int index)
{
    ASSERT_TRUE(login_test::PressToolbarButton(m_main, index)) << "no toolbar button " << index;
}

int BoardTerminal::ShownView() const
{
    return login_test::ShownView(m_main);
}

bool BoardTerminal::SettlesAt(int view)
{
    const std::wstring requesting = L"正在请求数据！";
    const bool settled = PumpUntil([&] {
        return ShownView() == view && login_test::StatusPaneText(m_terminal.Handle(), m_statusBar, 0) != requesting;
    }, kDeadlineMs);
    if (!settled)
        Keep(m_main, "board-input-view-failed.png");
    return settled;
}

std::string BoardTerminal::LastChartRequest(size_t& pathAt) const
{
    const std::string log = s_sim->Control("http requests 300");
    pathAt = log.rfind("stockKline/");
    return log;
}

std::string BoardTerminal::LastFormField(const std::string& log, const char* pathPart, const char* name)
{
    // Each logged request lists its body and form before its path.
    const size_t path = log.rfind(pathPart);
    const std::string field = std::string("\"") + name + "\": \"";
    const size_t at = path == std::string::npos ? std::string::npos : log.rfind(field, path);
    if (at == std::string::npos)
        return std::string();
    const size_t begin = at + field.size();
    return log.substr(begin, log.find('"', begin) - begin);
}

std::string BoardTerminal::LastChartRequestCode() const
{
    return LastFormField(s_sim->Control("http requests 300"), "stockKline/", "code");
}

std::string BoardTerminal::LastChartRequestPeriod() const
{
    size_t path = 0;
    const std::string log = LastChartRequest(path);
    if (path == std::string::npos)
        return std::string();
    const size_t begin = path + strlen("stockKline/");
    return log.substr(begin, log.find_first_of("\"?", begin) - begin);
}

HWND BoardTerminal::WaitForWindow(const char* title) const
{
    HWND window = NULL;
    PumpUntil([&] { return (window = m_terminal.Find(title)) != NULL; }, kDeadlineMs);
    return window;
}

std::string BoardTerminal::TextOfControl(HWND window, int id)
{
    return login_test::ControlText(window, id);
}

void BoardTerminal::Keep(HWND window, const char* name)
{
    EXPECT_FALSE(login_test::KeepPicture(window, name).IsEmpty()) << name;
}

}  // namespace board_test
