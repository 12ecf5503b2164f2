#include "ConditionSetDlg.h"

#include "SlipdeskResource.h"

#include <afxcmn.h>

#include <cstdlib>

namespace {

const UINT kTriggers[] = {IDC_COND_BY_PRICE, IDC_COND_AT_OPEN, IDC_COND_AT_TIME, IDC_COND_MANUAL};
const UINT kDirections[] = {IDC_COND_BUY, IDC_COND_SELL};
const UINT kOpenClose[] = {IDC_COND_OPEN, IDC_COND_CLOSE_TODAY, IDC_COND_CLOSE};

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

}  // namespace

CConditionSetDlg::CConditionSetDlg(CWnd* owner, const ConditionSettings& settings)
    : CDialogEx(IDD_CONDITION_SET, owner), m_settings(settings)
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

BOOL CConditionSetDlg::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    CComboBox* source = (CComboBox*)GetDlgItem(IDC_COND_SOURCE);
    for (const char* text : {"最新价", "买一价", "卖一价"})
        source->AddString(text);
    source->SetCurSel(0);
    CComboBox* comparison = (CComboBox*)GetDlgItem(IDC_COND_COMPARISON);
    for (const char* text : {">=", "<="})
        comparison->AddString(text);
    comparison->SetCurSel(0);
    SetDlgItemText(IDC_COND_COUNT, "2");
    CheckChoice(*this, kTriggers, m_settings.trigger);
    CheckChoice(*this, kDirections, m_settings.direction);
    CheckChoice(*this, kOpenClose, m_settings.openClose);
    ApplyTrigger();
    return TRUE;
}

void CConditionSetDlg::ApplyTrigger()
{
    const UINT conditionRow[] = {IDC_COND_SOURCE, IDC_COND_COUNT, IDC_COND_COUNT_SPIN,
                                 IDC_COND_COMPARISON, IDC_COND_PRICE, IDC_COND_PRICE_SPIN};
    for (UINT id : conditionRow)
        GetDlgItem(id)->EnableWindow(m_settings.trigger == 0);
    GetDlgItem(IDC_COND_TIME)->EnableWindow(m_settings.trigger == 2);
}

void CConditionSetDlg::OnTriggerClicked()
{
    ReadChoice(*this, kTriggers, m_settings.trigger);
    ApplyTrigger();
}

void CConditionSetDlg::OnDirectionClicked()
{
    ReadChoice(*this, kDirections, m_settings.direction);
}

void CConditionSetDlg::OnOpenCloseClicked()
{
    ReadChoice(*this, kOpenClose, m_settings.openClose);
}

void CConditionSetDlg::StepInteger(UINT editId, int delta)
{
    CString text;
    GetDlgItemText(editId, text);
    int value = atoi(text);
    if (delta < 0)
        ++value;
    else if (value > 1)
        --value;
    CString shown;
    shown.Format("%d", value);
    SetDlgItemText(editId, shown);
}

void CConditionSetDlg::OnCountSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    StepInteger(IDC_COND_COUNT, reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta);
    *pResult = 0;
}

void CConditionSetDlg::OnPriceSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    // An empty condition price has nothing to step from; it stays empty.
    CString text;
    GetDlgItemText(IDC_COND_PRICE, text);
    if (!text.IsEmpty())
        StepInteger(IDC_COND_PRICE, reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta);
    *pResult = 0;
}

void CConditionSetDlg::OnPaint()
{
    CPaintDC dc(this);
    m_heading = "先关信息123！";
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(25, 25, m_heading);
}
