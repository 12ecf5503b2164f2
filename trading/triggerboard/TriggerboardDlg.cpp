#include "TriggerboardDlg.h"
#include "SystemRecordMessages.h"

#include "ListDlg.h"
#include "ListTriggeredDlg.h"
#include "TriggerboardResource.h"

CTriggerboardDlg::CTriggerboardDlg() : CTabPagesDlg(IDD_TRIGGERBOARD) {}

BEGIN_MESSAGE_MAP(CTriggerboardDlg, CTabPagesDlg)
    ON_MESSAGE(WM_TRIGGERS_LIST, &CTriggerboardDlg::OnTriggersList)
    ON_MESSAGE(WM_TRIGGERED_LIST, &CTriggerboardDlg::OnTriggeredList)
END_MESSAGE_MAP()

LRESULT CTriggerboardDlg::OnTriggersList(WPARAM wParam, LPARAM lParam)
{
    if (m_waiting != nullptr && ::IsWindow(m_waiting->GetSafeHwnd()))
        m_waiting->SendMessage(WM_TRIGGERS_LIST, wParam, lParam);
    return 0;
}

LRESULT CTriggerboardDlg::OnTriggeredList(WPARAM wParam, LPARAM lParam)
{
    if (m_triggered != nullptr && ::IsWindow(m_triggered->GetSafeHwnd()))
        m_triggered->SendMessage(WM_TRIGGERED_LIST, wParam, lParam);
    return 0;
}

CTriggerboardDlg::~CTriggerboardDlg() {}

BOOL CTriggerboardDlg::OnInitDialog()
{
    CTabPagesDlg::OnInitDialog();
    CreateTabs(IDC_TRIGGER_TABS, {"条件单", "已触发的条件单"});
    m_waiting = new CListDlg;
    m_waiting->Create(IDD_TRIGGER_WAITING, &m_tabs);
    m_triggered = new CListTriggeredDlg;
    m_triggered->Create(IDD_TRIGGER_TRIGGERED, &m_tabs);
    m_waiting->ShowWindow(SW_SHOW);
    m_tabs.SetCurSel(0);
    CRect client;
    GetClientRect(&client);
    LayOut(client.Width(), client.Height());
    return TRUE;
}

void CTriggerboardDlg::ShowPage(int tab)
{
    m_waiting->ShowWindow(tab == 0 ? SW_SHOW : SW_HIDE);
    m_triggered->ShowWindow(tab == 1 ? SW_SHOW : SW_HIDE);
}

BOOL CTriggerboardDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* header = NotifyMessage::Read(wParam, lParam);
    if (header->idFrom == IDC_TRIGGER_TABS && header->code == TCN_SELCHANGE) {
        ShowPage(m_tabs.GetCurSel());
        *pResult = 0;
        return TRUE;
    }
    return CTabPagesDlg::OnNotify(wParam, lParam, pResult);
}

void CTriggerboardDlg::LayOut(int cx, int cy)
{
    if (!PlaceTabs(cx, cy))
        return;
    PlacePage(m_waiting);
    PlacePage(m_triggered);
}
