#include "ConditionSetDlg.h"

#include "SlipdeskResource.h"

#include <NumberText.h>

#include <afxcmn.h>
#include <commctrl.h>

#include <cstdlib>

namespace {

const UINT kTriggers[] = {IDC_COND_BY_PRICE, IDC_COND_AT_OPEN, IDC_COND_AT_TIME, IDC_COND_MANUAL};
const UINT kDirections[] = {IDC_COND_BUY, IDC_COND_SELL};
const UINT kOpenClose[] = {IDC_COND_OPEN, IDC_COND_CLOSE_TODAY, IDC_COND_CLOSE};
// A new time starts this far ahead of the machine's clock, so that "确定" on it can fire.
const int kTimeAheadMinutes = 5;

// The index of the checked radio of a group; `index` stays when none is checked.
template <size_t N>
void ReadChoice(CWnd& dialog, const UINT (&ids)[N], int& index)
{
    for (size_t i = 0; i < N; ++i)
        if (dialog.IsDlgButtonChecked(ids[i]) == BST_CHECKED)
            index = (int)i;
}

// Checks the radio of `index` (the first for an index out of the group) and clears the others:
// the groups' ids do not run in order, so CheckRadioButton cannot be used.
template <size_t N>
void CheckChoice(CWnd& dialog, const UINT (&ids)[N], int index)
{
    if (index < 0 || index >= (int)N)
        index = 0;
    for (size_t i = 0; i < N; ++i)
        dialog.CheckDlgButton(ids[i], (int)i == index ? BST_CHECKED : BST_UNCHECKED);
}

bool IsPositiveNumber(const CString& text)
{
    if (text.IsEmpty() || text.SpanIncluding("0123456789.") != text || text.Find('.') != text.ReverseFind('.'))
        return false;
    return atof(text) > 0.0;
}

// Seconds of a local time's clock reading, for comparing two times of the same day.
ULONGLONG Moment(const SYSTEMTIME& time)
{
    FILETIME file;
    SystemTimeToFileTime(&time, &file);
    return (((ULONGLONG)file.dwHighDateTime << 32) | file.dwLowDateTime) / 10000000ULL;
}

}  // namespace

CConditionSetDlg::CConditionSetDlg(CWnd* owner, const ConditionTicket& ticket)
    : CDialogEx(IDD_CONDITION_SET, owner), m_ticket(ticket)
{
}

BEGIN_MESSAGE_MAP(CConditionSetDlg, CDialogEx)
    ON_BN_CLICKED(IDC_COND_BY_PRICE, &CConditionSetDlg::OnTriggerClicked)
    ON_BN_CLICKED(IDC_COND_AT_OPEN, &CConditionSetDlg::OnTriggerClicked)
    ON_BN_CLICKED(IDC_COND_AT_TIME, &CConditionSetDlg::OnTriggerClicked)
    ON_BN_CLICKED(IDC_COND_MANUAL, &CConditionSetDlg::OnTriggerClicked)
    ON_BN_CLICKED(IDC_COND_BUY, &CConditionSetDlg::OnDirectionClicked)
    ON_BN_CLICKED(IDC_COND_SELL, &CConditionSetDlg::OnDirectionClicked)
    ON_BN_CLICKED(IDC_COND_OPEN, &CConditionSetDlg::OnOpenCloseClicked)
    ON_BN_CLICKED(IDC_COND_CLOSE_TODAY, &CConditionSetDlg::OnOpenCloseClicked)
    ON_BN_CLICKED(IDC_COND_CLOSE, &CConditionSetDlg::OnOpenCloseClicked)
    ON_NOTIFY(UDN_DELTAPOS, IDC_COND_COUNT_SPIN, &CConditionSetDlg::OnCountSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_COND_PRICE_SPIN, &CConditionSetDlg::OnPriceSpin)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CString CConditionSetDlg::Refusal(const ConditionTicket& ticket, const SYSTEMTIME& now)
{
    if (ticket.code.IsEmpty())
        return "请先选中合约！";
    if (ticket.trigger == 0)
    {
        if (ticket.count < 1)
            return "连续笔数至少为 1 笔！";
        if (!IsPositiveNumber(ticket.triggerPrice))
            return "请输入大于 0 的条件价格！";
    }
    if (ticket.trigger == 2 && Moment(ticket.fireAt) <= Moment(now))
        return "触发时间已过，请选择以后的时间！";
    return "";
}

CString CConditionSetDlg::Heading(const ConditionTicket& ticket)
{
    if (ticket.code.IsEmpty())
        return "条件单：未选合约";
    const CString price = ticket.priceType == "市价" ? CString("市价") : ticket.price;
    return ticket.name + " 条件单：条件满足时按 " + price + " 下单，数量 " + ticket.quantity;
}

BOOL CConditionSetDlg::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    CComboBox* source = (CComboBox*)GetDlgItem(IDC_COND_SOURCE);
    for (const char* text : {"最新价", "买一价", "卖一价"})
        source->AddString(text);
    source->SetCurSel(m_ticket.source >= 0 && m_ticket.source < 3 ? m_ticket.source : 0);
    CComboBox* comparison = (CComboBox*)GetDlgItem(IDC_COND_COMPARISON);
    for (const char* text : {">=", "<="})
        comparison->AddString(text);
    comparison->SetCurSel(m_ticket.comparison == 1 ? 1 : 0);
    CString count;
    count.Format("%d", m_ticket.count);
    SetDlgItemText(IDC_COND_COUNT, count);
    SetDlgItemText(IDC_COND_PRICE, m_ticket.triggerPrice);
    // A time not yet set (or already past) starts a little ahead of now.
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    SYSTEMTIME shown = m_ticket.fireAt;
    if (shown.wYear == 0 || Moment(shown) <= Moment(now))
    {
        FILETIME file;
        SystemTimeToFileTime(&now, &file);
        ULONGLONG ticks = ((ULONGLONG)file.dwHighDateTime << 32) | file.dwLowDateTime;
        ticks += (ULONGLONG)kTimeAheadMinutes * 60ULL * 10000000ULL;
        file.dwLowDateTime = (DWORD)ticks;
        file.dwHighDateTime = (DWORD)(ticks >> 32);
        FileTimeToSystemTime(&file, &shown);
        shown.wSecond = 0;
        shown.wMilliseconds = 0;
    }
    GetDlgItem(IDC_COND_TIME)->SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)&shown);
    CheckChoice(*this, kTriggers, m_ticket.trigger);
    CheckChoice(*this, kDirections, m_ticket.direction);
    CheckChoice(*this, kOpenClose, m_ticket.openClose);
    m_heading = Heading(m_ticket);
    ApplyTrigger();
    return TRUE;
}

void CConditionSetDlg::ReadControls()
{
    ReadChoice(*this, kTriggers, m_ticket.trigger);
    ReadChoice(*this, kDirections, m_ticket.direction);
    ReadChoice(*this, kOpenClose, m_ticket.openClose);
    m_ticket.source = ((CComboBox*)GetDlgItem(IDC_COND_SOURCE))->GetCurSel();
    m_ticket.comparison = ((CComboBox*)GetDlgItem(IDC_COND_COMPARISON))->GetCurSel() == 1 ? 1 : 0;
    CString count;
    GetDlgItemText(IDC_COND_COUNT, count);
    m_ticket.count = atoi(count);
    GetDlgItemText(IDC_COND_PRICE, m_ticket.triggerPrice);
    m_ticket.triggerPrice.Trim();
    // The picker shows a time of day; the day is today's.
    SYSTEMTIME picked = {};
    GetDlgItem(IDC_COND_TIME)->SendMessage(DTM_GETSYSTEMTIME, 0, (LPARAM)&picked);
    SYSTEMTIME today;
    ::GetLocalTime(&today);
    picked.wYear = today.wYear;
    picked.wMonth = today.wMonth;
    picked.wDay = today.wDay;
    picked.wDayOfWeek = today.wDayOfWeek;
    picked.wMilliseconds = 0;
    m_ticket.fireAt = picked;
}

void CConditionSetDlg::OnOK()
{
    ReadControls();
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    const CString refusal = Refusal(m_ticket, now);
    if (!refusal.IsEmpty())
    {
        MessageBox(refusal, "Tolvan证券", MB_OK | MB_ICONWARNING);
        const UINT field = m_ticket.trigger == 2 ? IDC_COND_TIME
                           : (m_ticket.count < 1 ? IDC_COND_COUNT : IDC_COND_PRICE);
        if (CWnd* control = GetDlgItem(field))
            control->SetFocus();
        return;
    }
    CDialogEx::OnOK();
}

void CConditionSetDlg::ApplyTrigger()
{
    const UINT conditionRow[] = {IDC_COND_SOURCE, IDC_COND_COUNT, IDC_COND_COUNT_SPIN,
                                 IDC_COND_COMPARISON, IDC_COND_PRICE, IDC_COND_PRICE_SPIN};
    for (UINT id : conditionRow)
        GetDlgItem(id)->EnableWindow(m_ticket.trigger == 0);
    GetDlgItem(IDC_COND_TIME)->EnableWindow(m_ticket.trigger == 2);
}

void CConditionSetDlg::OnTriggerClicked()
{
    ReadChoice(*this, kTriggers, m_ticket.trigger);
    ApplyTrigger();
}

void CConditionSetDlg::OnDirectionClicked()
{
    ReadChoice(*this, kDirections, m_ticket.direction);
}

void CConditionSetDlg::OnOpenCloseClicked()
{
    ReadChoice(*this, kOpenClose, m_ticket.openClose);
}

void CConditionSetDlg::OnCountSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    CString text;
    GetDlgItemText(IDC_COND_COUNT, text);
    int value = atoi(text);
    if (reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta < 0)
        ++value;
    else if (value > 1)
        --value;
    CString shown;
    shown.Format("%d", value);
    SetDlgItemText(IDC_COND_COUNT, shown);
    *pResult = 0;
}

// The condition price steps on the instrument's price grid, as the form's price does. An empty
// price has nothing to step from; it stays empty.
void CConditionSetDlg::OnPriceSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    CString text;
    GetDlgItemText(IDC_COND_PRICE, text);
    if (!text.IsEmpty())
    {
        const int point = m_ticket.priceStep.Find('.');
        const int decimals = point < 0 ? 0 : m_ticket.priceStep.GetLength() - point - 1;
        const CString stepped =
            entry::StepValue(decimals, reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta < 0, m_ticket.priceStep, text);
        if (stepped != text)
            SetDlgItemText(IDC_COND_PRICE, stepped);
    }
    *pResult = 0;
}

void CConditionSetDlg::OnPaint()
{
    CPaintDC dc(this);
    dc.SetBkMode(TRANSPARENT);
    CFont* font = GetFont();
    CFont* old = font != nullptr ? dc.SelectObject(font) : nullptr;
    dc.TextOut(10, 25, m_heading);
    if (old != nullptr)
        dc.SelectObject(old);
}
