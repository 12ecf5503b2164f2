#include "ConsoleInput.h"

#include "RemoteWindows.h"
#include "testsupport/InputLog.h"
#include "testsupport/Pump.h"
#include "testsupport/RealInput.h"

#include <commctrl.h>
#include <cstdio>

namespace console_test {

namespace {

const DWORD kDeadlineMs = 60000;
// Where the caption's "补单" and "风险设置" stand: from the main window's left edge, and down
// from the top of the screen area the window shows (a maximised window's frame lies above the
// screen).
const int kConsoleButtonX = 139;
const int kRiskButtonX = 208;
const int kCaptionButtonY = 14;

POINT CaptionButton(HWND main, int x)
{
    RECT window = {};
    ::GetWindowRect(main, &window);
    return POINT{window.left + x, (window.top > 0 ? window.top : 0) + kCaptionButtonY};
}

}  // namespace

POINT ConsoleCaptionButton(HWND main)
{
    return CaptionButton(main, kConsoleButtonX);
}

POINT RiskCaptionButton(HWND main)
{
    return CaptionButton(main, kRiskButtonX);
}

POINT CloseBoxOf(HWND window)
{
    RECT frame = {};
    ::GetWindowRect(window, &frame);
    const bool sizing = (::GetWindowLongA(window, GWL_STYLE) & WS_THICKFRAME) != 0;
    const int edgeX = ::GetSystemMetrics(sizing ? SM_CXFRAME : SM_CXFIXEDFRAME);
    const int edgeY = ::GetSystemMetrics(sizing ? SM_CYFRAME : SM_CYFIXEDFRAME);
    return POINT{frame.right - edgeX - ::GetSystemMetrics(SM_CXSIZE) / 2,
                 frame.top + edgeY + ::GetSystemMetrics(SM_CYCAPTION) / 2};
}

RECT CellRect(HWND list, int row, int column)
{
    RECT rect = {LVIR_BOUNDS, column, 0, 0};  // LVM_GETSUBITEMRECT reads the part and the column
    remote::CRemoteMemory memory(list, sizeof(rect));
    if (!memory.Write(&rect, sizeof(rect)) || !::SendMessageA(list, LVM_GETSUBITEMRECT, row, (LPARAM)memory.Address()))
        return RECT();
    memory.Read(&rect, sizeof(rect));
    if (column == 0)  // the list gives column 0 as the whole row
        rect.right = rect.left + (int)::SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0);
    return rect;
}

POINT CellPoint(HWND list, int row, int column)
{
    POINT point = remote::Centre(CellRect(list, row, column));
    ::ClientToScreen(list, &point);
    return point;
}

POINT HeaderPoint(HWND list, int column)
{
    HWND header = (HWND)::SendMessageA(list, LVM_GETHEADER, 0, 0);
    RECT rect = {};
    remote::CRemoteMemory memory(header, sizeof(rect));
    if (memory.Write(&rect, sizeof(rect)) && ::SendMessageA(header, HDM_GETITEMRECT, column, (LPARAM)memory.Address()))
        memory.Read(&rect, sizeof(rect));
    POINT point = remote::Centre(rect);
    ::ClientToScreen(header, &point);
    return point;
}

::testing::AssertionResult ClickAndWait(HWND target, POINT screen, const std::function<bool()>& done, DWORD answerMs)
{
    return tolvan::test::ClickOnce(target, screen, done, "a click", answerMs > kDeadlineMs ? answerMs : kDeadlineMs);
}

::testing::AssertionResult ClickControl(HWND window, int id, const std::function<bool()>& done)
{
    // Another of the terminal's windows may have come in front since: the window is brought
    // forward before the click.
    const HWND control = ::GetDlgItem(window, id);
    if (!tolvan::test::BringToForeground(::GetAncestor(window, GA_ROOT), kDeadlineMs))
        return ::testing::AssertionFailure() << "the window of control " << id << " did not come to the front; "
                                             << tolvan::test::InputState(window);
    return tolvan::test::ClickOnce(control, tolvan::test::CentreOf(control), done,
                                   "a click on control " + std::to_string(id), kDeadlineMs);
}

std::string BoxText(HWND box)
{
    return remote::WindowText(::GetDlgItem(box, 0xFFFF));
}

::testing::AssertionResult AnswerBox(HWND box, WORD key)
{
    return tolvan::test::PressOnce(box, key, [&] { return !::IsWindow(box) || !::IsWindowVisible(box); },
                                   "the key for the box", kDeadlineMs);
}

SYSTEMTIME PickerDate(HWND picker)
{
    SYSTEMTIME day = {};
    remote::CRemoteMemory memory(picker, sizeof(day));
    if (memory.Write(&day, sizeof(day)) && ::SendMessageA(picker, DTM_GETSYSTEMTIME, 0, (LPARAM)memory.Address()) == GDT_VALID)
        memory.Read(&day, sizeof(day));
    return day;
}

// Whether the picker's own last focus message, as the program logged it, gave it the focus.
bool PickerToldItHasTheFocus(HWND picker)
{
    char id[48] = {0};
    snprintf(id, sizeof(id), " hwnd %p ", static_cast<void*>(picker));
    const std::string log = tolvan::test::InputLogSince(0, static_cast<size_t>(-1));
    const size_t set = log.rfind(std::string("WM_SETFOCUS") + id);
    const size_t kill = log.rfind(std::string("WM_KILLFOCUS") + id);
    return set != std::string::npos && (kill == std::string::npos || kill < set);
}

::testing::AssertionResult TypeDate(HWND picker, const CTime& day)
{
    const auto holds = [&] {
        const SYSTEMTIME shown = PickerDate(picker);
        return shown.wYear == day.GetYear() && shown.wMonth == day.GetMonth() && shown.wDay == day.GetDay();
    };
    // The picker drops the digits it has gathered for a field when it is given the focus
    // again: an activation the window system reports late, after the window came in front,
    // would do that in the middle of the typing. The window is settled in front first.
    if (!tolvan::test::SettleForeground(::GetAncestor(picker, GA_ROOT)))
        return ::testing::AssertionFailure() << "the window of the date picker did not settle in front; "
                                             << tolvan::test::InputState(picker);
    RECT client = {};
    ::GetClientRect(picker, &client);
    const POINT year = tolvan::test::ScreenPointOf(picker, 8, (client.bottom - client.top) / 2);
    if (!tolvan::test::WaitUntilClickable(picker, year, kDeadlineMs))
        return ::testing::AssertionFailure() << "the date picker is not there to click";
    const size_t mark = tolvan::test::InputLogMark();
    tolvan::test::ClickAt(year);
    // The click moves the window system's focus as well, and it reports that late too: the
    // typing starts once the click has been taken and the window has been through its loop
    // again.
    tolvan::test::PumpUntil([&] { return tolvan::test::InputLogSince(mark).find("WM_LBUTTONUP") != std::string::npos; },
                            kDeadlineMs);
    tolvan::test::SettleForeground(::GetAncestor(picker, GA_ROOT));
    // The picker takes typed digits only once it has been told it has the focus, and the
    // window system can give its window the focus without telling it: digits typed then are
    // dropped, though the picker receives every key.
    if (!tolvan::test::PumpUntil([&] { return PickerToldItHasTheFocus(picker); }, kDeadlineMs))
        return ::testing::AssertionFailure() << "the date picker was never told it has the focus; "
                                             << tolvan::test::InputState(picker) << "\n"
                                             << tolvan::test::InputLogSince(mark);
    // Field by field, as the user types it: each field's digits, then a look that the picker
    // shows them, before the arrow moves on to the next field.
    struct Field {
        const char* format;
        WORD SYSTEMTIME::*part;
        int wanted;
        const char* what;
    };
    const Field fields[] = {{"%Y", &SYSTEMTIME::wYear, day.GetYear(), "the year typed into the picker"},
                            {"%m", &SYSTEMTIME::wMonth, day.GetMonth(), "the month typed into the picker"},
                            {"%d", &SYSTEMTIME::wDay, day.GetDay(), "the day typed into the picker"}};
    tolvan::test::PressKey(VK_HOME);  // the first field, the year
    for (const Field& field : fields) {
        if (&field != &fields[0])
            tolvan::test::PressKey(VK_RIGHT);
        const size_t typedFrom = tolvan::test::InputLogMark();
        tolvan::test::TypeText(day.Format(field.format));
        ::testing::AssertionResult typed = tolvan::test::EffectShows(
            [&] { return PickerDate(picker).*field.part == field.wanted; }, typedFrom, picker, field.what, kDeadlineMs);
        if (!typed) {
            const SYSTEMTIME shown = PickerDate(picker);
            return typed << "\nthe picker shows " << shown.wYear << "-" << shown.wMonth << "-" << shown.wDay;
        }
    }
    return tolvan::test::EffectShows(holds, mark, picker, "the day typed into the picker", kDeadlineMs);
}

void Erase(int count)
{
    for (int i = 0; i < count; ++i)
        tolvan::test::PressKey(VK_BACK);
}

}  // namespace console_test
