#include "PanelScenario.h"

#include "RemoteWindows.h"
#include "StartupTasks.h"
#include "testsupport/Pump.h"
#include "testsupport/RealInput.h"
#include "testsupport/Screenshot.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <shlobj.h>

#include <algorithm>
#include <cstdio>

using login_test::Descendant;
using login_test::ShownQuoteList;
using tolvan::test::CentreOf;
using tolvan::test::ClickAt;
using tolvan::test::InputState;
using tolvan::test::PressKey;
using tolvan::test::PumpUntil;
using tolvan::test::ScreenPointOf;
using tolvan::test::SettleForeground;

namespace panel_test {

RECT ScreenRectOf(HWND window)
{
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    return rect;
}

RECT ClientInScreen(HWND window)
{
    RECT rect = {};
    ::GetClientRect(window, &rect);
    ::MapWindowPoints(window, NULL, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

HWND WindowHolding(HWND container, int id)
{
    HWND window = Descendant(container, id);
    while (window != NULL && ::GetParent(window) != container)
        window = ::GetParent(window);
    return window;
}

std::vector<Cells> ListRows(HWND list)
{
    std::vector<Cells> rows;
    const int count = remote::RowCount(list);
    for (int row = 0; row < count; ++row)
        rows.push_back(remote::RowCells(list, row));
    return rows;
}

std::string ListText(HWND list)
{
    std::string text;
    for (const Cells& cells : ListRows(list))
    {
        for (size_t at = 0; at < cells.size(); ++at)
            text += (at == 0 ? "" : "|") + cells[at];
        text += "\n";
    }
    return text.empty() ? "(empty)" : text;
}

Cells HeaderTexts(HWND list)
{
    Cells texts;
    const HWND header = (HWND)::SendMessageA(list, LVM_GETHEADER, 0, 0);
    const size_t textSize = 256;
    remote::CRemoteMemory memory(header, sizeof(HDITEMA) + textSize);
    for (int column = 0; column < remote::ColumnCount(list); ++column)
    {
        HDITEMA item = {};
        item.mask = HDI_TEXT;
        item.pszText = memory.Address() + sizeof(HDITEMA);
        item.cchTextMax = textSize;
        char text[textSize] = {0};
        if (memory.Write(&item, sizeof(item)) && memory.Write(text, 1, sizeof(HDITEMA))
            && ::SendMessageA(header, HDM_GETITEMA, column, (LPARAM)memory.Address()))
            memory.Read(text, textSize - 1, sizeof(HDITEMA));
        texts.push_back(text);
    }
    return texts;
}

std::string ExportedText(HWND list)
{
    auto line = [](const Cells& cells) {
        std::string text;
        char cell[512];
        for (const std::string& value : cells)
        {
            std::snprintf(cell, sizeof(cell), "%15s", value.c_str());
            text += cell;
        }
        return text;
    };
    std::string text = line(HeaderTexts(list)) + "\r\n\r\n";
    for (const Cells& row : ListRows(list))
        text += line(row) + "\r\n";
    return text;
}

std::set<std::string> ColumnValues(HWND list, int column)
{
    std::set<std::string> values;
    for (const Cells& row : ListRows(list))
        if ((int)row.size() > column)
            values.insert(row[column]);
    return values;
}

std::string ScratchPath(const char* name)
{
    char temp[MAX_PATH] = {0};
    ::GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "tolvan_panel";
    ::CreateDirectoryA(folder.c_str(), NULL);
    const std::string path = folder + "\\" + name;
    ::DeleteFileA(path.c_str());
    return path;
}

void PanelScenario::SetUp()
{
    ASSERT_NO_FATAL_FAILURE(ResetSimulator("trade"));
    ASSERT_TRUE(m_clock.Set(*s_sim, Moment()));
    m_clockSetAt = ::GetTickCount64();
    ASSERT_TRUE(login_test::WriteInstallation(*s_sim, m_clock));
    ::CreateDirectoryA(login_test::RootFolder() + "test-artifacts", NULL);
    // Each scenario starts without conditional orders of the demo user: one a scenario armed
    // would otherwise fire in the next.
    char appData[MAX_PATH] = {0};
    ASSERT_TRUE(::SHGetSpecialFolderPathA(NULL, appData, CSIDL_APPDATA, TRUE));
    ASSERT_TRUE(CreateUserFolders(appData, "80001", m_userFolder));
    ::DeleteFileA(m_userFolder + "DC");
}

void PanelScenario::TearDown()
{
    EXPECT_TRUE(m_terminal.Stop()) << "Tolvan did not end when asked to close";
    SimulatorSuite::TearDown();
}

void PanelScenario::LogIn(const char* user, const char* password, const std::function<bool(HWND login)>& first)
{
    ASSERT_TRUE(m_terminal.Start());
    if (first)
    {
        const HWND login = m_terminal.WaitForLoginWindow(kDeadlineMs);
        ASSERT_NE(HWND(NULL), login) << "no login window";
        ASSERT_TRUE(first(login));
    }
    m_main = m_terminal.LogIn(user, password, login_test::kStartUpDeadlineMs,
                              [](HWND main) { return ::IsZoomed(main) && ShownQuoteList(main) != NULL; });
    if (m_main == NULL)
        login_test::KeepPicture(::GetDesktopWindow(), "panel-no-main-window.png");
    ASSERT_NE(HWND(NULL), m_main) << "no main window with its quote list; on show: " << m_terminal.WindowsOnShow();
    m_panel = login_test::DockedTradePanel(m_main);
    ASSERT_NE(HWND(NULL), m_panel) << "no docked trade panel";
    m_container = ::GetWindow(m_panel, GW_CHILD);
    m_order = WindowHolding(m_container, kOrderTabs);
    m_positions = WindowHolding(m_container, kPositionsList);
    m_orders = WindowHolding(m_container, kOrdersList);
    m_fills = WindowHolding(m_container, kFillsList);
    m_query = WindowHolding(m_container, kQueryTabs);
    m_settings = WindowHolding(m_container, kShowDetailCheck);
    m_password = WindowHolding(m_container, kPasswordModify);
    for (HWND window : Pages())
        ASSERT_NE(HWND(NULL), window) << "a trading window is missing";
    ASSERT_TRUE(PumpUntil([&] { return m_terminal.Find(kNoticeTitle) != NULL; }, kDeadlineMs)) << "no notice";
}

void PanelScenario::CloseNotice()
{
    ClickAt(CentreOf(::GetDlgItem(m_terminal.Find(kNoticeTitle), kNoticeClose)));
    ASSERT_TRUE(PumpUntil([&] { return m_terminal.Find(kNoticeTitle) == NULL; }, kDeadlineMs));
}

std::vector<HWND> PanelScenario::Pages() const
{
    return {m_order, m_positions, m_orders, m_fills, m_query, m_settings, m_password};
}

bool PanelScenario::Shows(const std::vector<HWND>& shown) const
{
    for (HWND window : Pages())
    {
        const bool wanted = std::find(shown.begin(), shown.end(), window) != shown.end();
        if ((::IsWindowVisible(window) != FALSE) != wanted)
            return false;
    }
    return true;
}

std::string PanelScenario::Visibility() const
{
    const char* names[] = {"order", "positions", "orders", "fills", "query", "settings", "password"};
    std::string text;
    const std::vector<HWND> pages = Pages();
    for (size_t at = 0; at < pages.size(); ++at)
        text += std::string(names[at]) + (::IsWindowVisible(pages[at]) ? "+ " : "- ");
    return text;
}

std::vector<HWND> PanelScenario::PageOf(WORD key) const
{
    switch (key)
    {
    case VK_F1: return {m_order, m_positions, m_orders};
    case VK_F2: return {m_order, m_orders};
    case VK_F3: return {m_order, m_fills};
    case VK_F4: return {m_order, m_positions};
    case VK_F5: return {m_query};
    default: return {m_settings};
    }
}

bool PanelScenario::FocusInside(HWND window) const
{
    const HWND focus = tolvan::test::FocusOfThreadOf(m_main);
    return focus != NULL && (focus == window || ::IsChild(window, focus));
}

void PanelScenario::ClickIntoWindow(HWND window, int x, int y)
{
    // Whatever the window system still owes Tolvan of earlier activations comes first.
    const HWND topLevel = ::GetAncestor(window, GA_ROOT);
    ASSERT_TRUE(SettleForeground(topLevel)) << InputState(topLevel);
    ClickAt(ScreenPointOf(window, x, y));
    ASSERT_TRUE(PumpUntil([&] { return FocusInside(window); }, kDeadlineMs))
        << "the click did not take the focus into the window; " << InputState(topLevel);
}

void PanelScenario::ClickTreeEntry(int position)
{
    const HWND tree = Descendant(m_container, kDeckTree);
    const int height = static_cast<int>(::SendMessageA(tree, TVM_GETITEMHEIGHT, 0, 0));
    ClickAt(ScreenPointOf(tree, 40, position * height + height / 2));
}

void PanelScenario::ClickControl(HWND control, int nudgeX)
{
    const HWND topLevel = ::GetAncestor(control, GA_ROOT);
    ASSERT_TRUE(SettleForeground(topLevel)) << InputState(topLevel);
    ASSERT_TRUE(PumpUntil([&] { return ::IsWindowVisible(control) && ::IsWindowEnabled(control); }, kDeadlineMs))
        << "control " << ::GetDlgCtrlID(control) << " is not there to click";
    POINT at = CentreOf(control);
    at.x += nudgeX;
    ClickAt(at);
}

void PanelScenario::KeepPanel(const char* name)
{
    EXPECT_FALSE(login_test::KeepPicture(m_panel, name).IsEmpty()) << name;
}

void PanelScenario::TypeInto(HWND edit, const char* text)
{
    ASSERT_NO_FATAL_FAILURE(ClickIntoWindow(edit, 5, 5));
    PressKey(VK_END);
    for (size_t left = remote::WindowText(edit).size(); left > 0; --left)
        PressKey(VK_BACK);
    tolvan::test::TypeText(text);
    ASSERT_TRUE(PumpUntil([&] { return remote::WindowText(edit) == text; }, kDeadlineMs))
        << "the field holds " << remote::WindowText(edit) << ", not " << text;
}

int PanelScenario::WaitForRow(HWND list, const std::function<bool(const Cells&)>& wanted) const
{
    int found = -1;
    PumpUntil([&] {
        const std::vector<Cells> rows = ListRows(list);
        for (size_t row = 0; row < rows.size() && found < 0; ++row)
            if (wanted(rows[row]))
                found = static_cast<int>(row);
        return found >= 0;
    }, kDeadlineMs);
    return found;
}

namespace {

// A row off the rows on show is brought into view by the list's scroll arrows, as a user does,
// each click once and seen to scroll.
::testing::AssertionResult ScrollRowOnShow(HWND list, int row)
{
    const auto top = [&] { return static_cast<int>(::SendMessageA(list, LVM_GETTOPINDEX, 0, 0)); };
    const auto onShow = [&] {
        const int perPage = static_cast<int>(::SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0));
        return row >= top() && row < top() + perPage;
    };
    RECT client = {};
    ::GetClientRect(list, &client);
    const int arrowX = client.right + ::GetSystemMetrics(SM_CXVSCROLL) / 2;
    const int arrowHeight = ::GetSystemMetrics(SM_CYVSCROLL);
    for (int step = 0; step < 50 && !onShow(); ++step)
    {
        const int before = top();
        const POINT arrow = ScreenPointOf(list, arrowX, row < before ? arrowHeight / 2 : client.bottom - arrowHeight / 2);
        const ::testing::AssertionResult scrolled =
            tolvan::test::ClickOnce(list, arrow, [&] { return top() != before; }, "a click on the scroll arrow", kDeadlineMs);
        if (!scrolled)
            return scrolled;
    }
    if (onShow())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "row " << row << " not brought on show; the rows on show start at " << top();
}

}  // namespace

void PanelScenario::ClickRow(HWND list, int row)
{
    const HWND topLevel = ::GetAncestor(list, GA_ROOT);
    ASSERT_TRUE(SettleForeground(topLevel)) << InputState(topLevel);
    ASSERT_TRUE(ScrollRowOnShow(list, row));
    const RECT place = remote::RowRect(list, row);
    ASSERT_LT(place.top, place.bottom) << "row " << row;
    const auto selected = [&] { return ::SendMessageA(list, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED) == row; };
    ASSERT_FALSE(selected()) << "row " << row << " was selected before the click";
    const ::testing::AssertionResult clicked = tolvan::test::ClickOnce(
        list, ScreenPointOf(list, place.left + 40, (place.top + place.bottom) / 2), selected,
        "a click on row " + std::to_string(row) + " of " + std::to_string(remote::RowCount(list)), kDeadlineMs);
    if (!clicked)
        KeepPanel("panel-row-not-selected.png");
    ASSERT_TRUE(clicked);
}

void PanelScenario::ChooseOnBoard(const char* sector, const char* code)
{
    const HWND tabs = ::GetDlgItem(m_main, kSectorTabs);
    ASSERT_NE(HWND(NULL), tabs);
    ASSERT_TRUE(remote::ShowTab(tabs, sector, kDeadlineMs));
    HWND quotes = NULL;
    int row = -1;
    ASSERT_TRUE(PumpUntil([&] {
        quotes = ShownQuoteList(m_main);
        if (quotes != NULL && code == nullptr && remote::RowCount(quotes) > 0)
            row = 0;
        else
            row = quotes != NULL && code != nullptr ? remote::FindRow(quotes, 1, code) : -1;
        return row >= 0;
    }, kDeadlineMs)) << "no " << (code != nullptr ? code : "first") << " row on the board";
    const std::string name = remote::CellText(quotes, row, 2);
    if (::SendMessageA(quotes, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED) != row)
        ASSERT_NO_FATAL_FAILURE(ClickRow(quotes, row));
    ASSERT_TRUE(PumpUntil([&] { return Text(kFormContract) == name; }, kDeadlineMs))
        << "the order form shows \"" << Text(kFormContract) << "\", not " << name;
}

HWND PanelScenario::DropPriceTypes()
{
    const HWND box = Control(kFormPriceType);
    ClickControl(box);
    HWND dropped = NULL;
    PumpUntil([&] {
        dropped = m_terminal.FindWhere([](HWND window) {
            char name[64] = {0};
            ::GetClassNameA(window, name, sizeof(name));
            return _stricmp(name, "ComboLBox") == 0;
        });
        return dropped != NULL;
    }, kDeadlineMs);
    return dropped;
}

void PanelScenario::PickDroppedPriceType(HWND dropped, int index)
{
    const HWND box = Control(kFormPriceType);
    const int rowHeight = static_cast<int>(::SendMessageA(dropped, LB_GETITEMHEIGHT, 0, 0));
    ClickAt(ScreenPointOf(dropped, 30, index * rowHeight + rowHeight / 2));
    ASSERT_TRUE(PumpUntil([&] {
        return ::SendMessageA(box, CB_GETCURSEL, 0, 0) == index && !::IsWindowVisible(dropped);
    }, kDeadlineMs)) << "price type " << index << " not chosen";
}

void PanelScenario::ChooseEntry(int position)
{
    const std::vector<HWND> shown[] = {PageOf(VK_F1), PageOf(VK_F2), PageOf(VK_F3), PageOf(VK_F4), PageOf(VK_F5),
                                       PageOf(VK_F6), {m_password}};
    ASSERT_TRUE(position >= 0 && position < 7) << position;
    ASSERT_TRUE(SettleForeground(::GetAncestor(m_container, GA_ROOT)));
    ClickTreeEntry(position);
    ASSERT_TRUE(PumpUntil([&] { return Shows(shown[position]); }, kDeadlineMs))
        << "entry " << position << ": " << Visibility();
}

void PanelScenario::PickPriceType(int index)
{
    const HWND dropped = DropPriceTypes();
    ASSERT_NE(HWND(NULL), dropped) << "the price types did not drop down";
    ASSERT_NO_FATAL_FAILURE(PickDroppedPriceType(dropped, index));
}

HWND PanelScenario::FindBox() const
{
    return m_terminal.FindWhere([](HWND window) {
        return ::IsWindowVisible(window) && remote::WindowText(window) == kBoxTitle && ::GetDlgItem(window, 0xFFFF) != NULL;
    });
}

void PanelScenario::AnswerBoxSaying(const char* message, int button)
{
    HWND box = NULL;
    ASSERT_TRUE(PumpUntil([&] { return (box = FindBox()) != NULL; }, kDeadlineMs))
        << "no box saying " << message << (login_test::KeepPicture(::GetDesktopWindow(), "panel-no-box.png"), "");
    EXPECT_EQ(message, login_test::ControlText(box, 0xFFFF));
    ASSERT_TRUE(SettleForeground(box)) << InputState(box);
    ClickAt(CentreOf(::GetDlgItem(box, button)));
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(box); }, kDeadlineMs)) << "the box stayed; " << InputState(box);
}

void PanelScenario::AnswerBoxIfAny()
{
    HWND box = NULL;
    if (PumpUntil([&] { return (box = FindBox()) != NULL; }, 5000))
    {
        ASSERT_TRUE(SettleForeground(box));
        ClickAt(CentreOf(::GetDlgItem(box, IDOK)));
        ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(box); }, kDeadlineMs));
    }
}

HWND PanelScenario::DropPriceKinds()
{
    HWND list = NULL;
    const POINT place = ScreenPointOf(Control(kFormPrice), 10, 5);
    EXPECT_TRUE(tolvan::test::WaitUntilClickable(Control(kFormPrice), place)) << "the price is not there";
    ClickAt(place);
    PumpUntil([&] {
        const HWND kinds = remote::FindTopLevelWithChild(m_terminal.Id(), kPriceKindList);
        list = kinds != NULL && ::IsWindowVisible(kinds) ? ::GetDlgItem(kinds, kPriceKindList) : NULL;
        return list != NULL;
    }, kDeadlineMs);
    return list;
}

void PanelScenario::PickPriceKind(HWND list, int row)
{
    const RECT place = remote::RowRect(list, row);
    const POINT centre = ScreenPointOf(list, (place.left + place.right) / 2, (place.top + place.bottom) / 2);
    ASSERT_TRUE(PumpUntil([&] { return ::WindowFromPoint(centre) == list; }, kDeadlineMs))
        << "row " << row << " of the price kinds lies under another window; " << InputState(m_main);
    // On the screen the list shows its picked kind on blue, whichever it is.
    ASSERT_TRUE(PumpUntil([&] { return tolvan::test::Screenshot::CaptureClient(list).CountColor(RGB(0, 0, 255)) > 100; },
                          kDeadlineMs))
        << "the price kinds are not seen on the screen"
        << (login_test::KeepPicture(::GetDesktopWindow(), "panel-price-kinds-hidden.png"), "");
    ASSERT_TRUE(tolvan::test::ClickOnce(list, centre, [&] { return !::IsWindowVisible(::GetParent(list)); },
                                        "a pick of price kind " + std::to_string(row), kDeadlineMs))
        << "the price kinds stay after a pick of row " << row;
}

void PanelScenario::ClickBuy()
{
    m_buyNudge = -m_buyNudge;
    ClickControl(Control(kFormBuy), m_buyNudge);
}

void PanelScenario::ClickSell()
{
    ClickControl(Control(kFormSell));
}

std::string PanelScenario::NewOrder(const std::set<std::string>& known, const char* state) const
{
    const int row = WaitForRow(Control(kOrdersList), [&](const Cells& cells) {
        return cells.size() > kOrderNumber && known.count(cells[kOrderNumber]) == 0 && cells[kOrderNumber] != "---"
               && cells[kOrderState] == state;
    });
    return row < 0 ? std::string() : remote::CellText(Control(kOrdersList), row, kOrderNumber);
}

std::wstring PanelScenario::StatusPane(int pane) const
{
    const HWND statusBar = ::FindWindowExA(m_main, NULL, STATUSCLASSNAMEA, NULL);
    return login_test::StatusPaneText(m_terminal.Handle(), statusBar, pane);
}

void PanelScenario::TakeServerAway(const char* kind, int pane, const wchar_t* connected)
{
    ASSERT_EQ("OK", s_sim->Control(std::string("refuse ") + kind + " on").substr(0, 2));
    // Refused there, the connection would log in through the login server instead.
    ASSERT_EQ("OK", s_sim->Control("refuse login on").substr(0, 2));
    ASSERT_EQ("OK", s_sim->Control(std::string("drop ") + kind).substr(0, 2));
    ASSERT_TRUE(PumpUntil([&] { return StatusPane(pane) != connected && !StatusPane(pane).empty(); }, kDeadlineMs))
        << "the terminal still takes the " << kind << " server for connected";
}

void PanelScenario::AnswerSaveDialog(const std::string& path)
{
    HWND dialog = NULL, field = NULL;
    ASSERT_TRUE(PumpUntil([&] {
        for (int id : {0x47C /* cmb13 */, 0x480 /* edt1 */})
        {
            dialog = remote::FindTopLevelWithChild(m_terminal.Id(), id);
            if (dialog != NULL && ::IsWindowVisible(dialog))
            {
                field = ::GetDlgItem(dialog, id);
                return true;
            }
        }
        return false;
    }, kDeadlineMs)) << "no save dialog";
    // The dialog opens with the suggested name selected in its name field, which has the focus.
    ASSERT_TRUE(SettleForeground(dialog)) << InputState(dialog);
    tolvan::test::TypeText(path.c_str());
    ASSERT_TRUE(PumpUntil([&] { return remote::WindowText(field) == path; }, kDeadlineMs))
        << "the name field holds " << remote::WindowText(field) << "; " << InputState(dialog);
    PressKey(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); }, kDeadlineMs))
        << "the save dialog stayed";
}

}  // namespace panel_test
