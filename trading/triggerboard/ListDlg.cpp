#include "ListDlg.h"

#include "TriggerboardResource.h"

namespace {

const char* const kCaptions[] = {"暂停", "修改", "删除", "立即下单", "导出"};

const CListFrameDlg::Column kWaitingColumns[] = {
    // The state and the condition are read in words ("失效：…", "最新价连续2笔>=79.00"): wider.
    {"状态", 130}, {"条件", 180}, {"下单价格", 100}, {"下单数量", 100}, {"止损/浮动/止盈", 100},
    {"自动撤单", 100}, {"重新下单", 100}, {"有效期", 100}, {"名称", 100},
};

}  // namespace

CListDlg::CListDlg()
    : CListFrameDlg(IDD_TRIGGER_WAITING, {WM_TRIGGERS_LIST, 0, 0, 0},
                    {"ConditionFile", "Condition files(*.txt)|*.txt|All files(*.*)|*.*||"})
{
}

void SendTriggersCommand(CWnd& page, CListCtrlEx& list, ListRequest& request, const CString& caption)
{
    request.command = caption;
    request.rows.Format("%d", (int)list.SendMessage(LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED));
    HWND panel = page.GetSafeHwnd();
    for (int level = 0; level < 4 && panel != NULL; ++level)
        panel = ::GetParent(panel);
    if (panel != NULL)
        TriggersCommandMessage::Send(panel, request);
}

LRESULT CListDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CListFrameDlg::WindowProc(message, wParam, lParam);
    if (message == WM_TRIGGERS_LIST && m_list.GetSafeHwnd() != NULL)
        m_list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    return result;
}

void CListDlg::OnCommandButton(UINT id)
{
    if (id == IDC_WAITING_EXPORT)
    {
        ExportListToText();
        return;
    }
    CString caption;
    if (CWnd* button = GetDlgItem(id))
        button->GetWindowText(caption);
    SendTriggersCommand(*this, m_list, m_request, caption);
}

void CListDlg::CreateControls()
{
    for (int i = 0; i < kButtons; ++i)
        CreateTopButton(m_buttons[i], IDC_WAITING_PAUSE + i, kCaptions[i]);
    CreateList(IDC_WAITING_LIST);
    InsertColumns(kWaitingColumns, (int)(sizeof(kWaitingColumns) / sizeof(kWaitingColumns[0])));
}

void CListDlg::LayOut(int cx, int cy)
{
    MoveControl(m_buttons[0], 0, 5, 50, 18);
    MoveControl(m_buttons[1], 55, 5, 50, 18);
    MoveControl(m_buttons[2], 110, 5, 50, 18);
    MoveControl(m_buttons[3], 165, 5, 70, 18);
    MoveControl(m_buttons[4], cx < 296 ? 240 : cx - 55, 5, 50, 18);
    MoveControl(m_list, 0, 30, cx, cy - 30);
    if (m_list.GetSafeHwnd() != NULL)
        m_list.Invalidate();
}
