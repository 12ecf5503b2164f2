#include "ConsoleInput.h"

#include "RemoteWindows.h"
#include "testsupport/Pump.h"
#include "testsupport/RealInput.h"

#include <commctrl.h>

namespace console_test {

namespace {

const DWORD kDeadlineMs = 60000;
// How long a click may take to show its effect before it counts as lost.
const DWORD kClickAnswerMs = 3000;
// Where the caption's "补单" stands: from the main window's left edge, and down from the top
// of the screen area the window shows (a maximised window's frame lies above the screen).
const int kConsoleButtonX = 139;
const int kCaptionButtonY = 14;

}  // namespace

POINT ConsoleCaptionButton(HWND main)
{
    RECT window = {};
    ::GetWindowRect(main, &window);
    return POINT{window.left + kConsoleButtonX, (window.top > 0 ? window.top : 0) + kCaptionButtonY};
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

bool ClickUntil(POINT screen, const std::function<bool()>& done, DWORD answerMs)
{
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < kDeadlineMs) {
        tolvan::test::ClickAt(screen);
        if (tolvan::test::PumpUntil(done, answerMs))
            return true;
    }
    return done();
}

bool ClickControl(HWND window, int id, const std::function<bool()>& done)
{
    // The window is brought forward before each click: a click given while another of the
    // terminal's windows had come in front lands on that one.
    const HWND root = ::GetAncestor(window, GA_ROOT);
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < kDeadlineMs) {
        tolvan::test::BringToForeground(root, 5000);
        tolvan::test::ClickAt(tolvan::test::CentreOf(::GetDlgItem(window, id)));
        if (tolvan::test::PumpUntil(done, 3000))
            return true;
    }
    return done();
}

std::string BoxText(HWND box)
{
    return remote::WindowText(::GetDlgItem(box, 0xFFFF));
}

bool AnswerBox(HWND box, WORD key)
{
    // A key given while the box's activation is still on its way can go to the window below:
    // it is given again while the box stands.
    DWORD pressed = 0;
    return tolvan::test::PumpUntil([&] {
        if (!::IsWindow(box) || !::IsWindowVisible(box))
            return true;
        if (::GetTickCount() - pressed >= 3000) {
            tolvan::test::SettleForeground(box, 10000);
            pressed = ::GetTickCount();
            tolvan::test::PressKey(key);
        }
        return false;
    }, kDeadlineMs);
}

SYSTEMTIME PickerDate(HWND picker)
{
    SYSTEMTIME day = {};
    remote::CRemoteMemory memory(picker, sizeof(day));
    if (memory.Write(&day, sizeof(day)) && ::SendMessageA(picker, DTM_GETSYSTEMTIME, 0, (LPARAM)memory.Address()) == GDT_VALID)
        memory.Read(&day, sizeof(day));
    return day;
}

bool TypeDate(HWND picker, const CTime& day)
{
    const auto holds = [&] {
        const SYSTEMTIME shown = PickerDate(picker);
        return shown.wYear == day.GetYear() && shown.wMonth == day.GetMonth() && shown.wDay == day.GetDay();
    };
    tolvan::test::BringToForeground(::GetAncestor(picker, GA_ROOT));
    RECT client = {};
    ::GetClientRect(picker, &client);
    for (int attempt = 0; attempt < 3 && !holds(); ++attempt) {
        tolvan::test::ClickAt(tolvan::test::ScreenPointOf(picker, 8, (client.bottom - client.top) / 2));
        tolvan::test::PressKey(VK_HOME);  // the first field, the year
        tolvan::test::TypeText(day.Format("%Y"));
        tolvan::test::PressKey(VK_RIGHT);
        tolvan::test::TypeText(day.Format("%m"));
        tolvan::test::PressKey(VK_RIGHT);
        tolvan::test::TypeText(day.Format("%d"));
        tolvan::test::PumpUntil(holds, kClickAnswerMs);
    }
    return holds();
}

void Erase(int count)
{
    for (int i = 0; i < count; ++i)
        tolvan::test::PressKey(VK_BACK);
}

}  // namespace console_test
