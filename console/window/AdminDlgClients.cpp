// The console's client accounts: the list, its refresh from the proxy query server and the
// strategy the administrator applies to the ticked accounts.
#include "AdminDlg.h"

#include <stdlib.h>

#include "ConnectionRegistry.h"
#include "ServerSession.h"

namespace {

const int kAccountColumn = 0;
const int kClientNameColumn = 1;
const int kStrategyColumn = 2;
const COLORREF kLineColor = RGB(127, 157, 185);

}  // namespace

void CAdminDlg::CreateClientList()
{
    m_clientList.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED,
                        CRect(0, 0, 10, 10), this, IDC_ADMIN_CLIENT_LIST);
    m_clientList.SetExtendedStyle(m_clientList.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_clientList.SetHeaderHeight(24);
    m_clientList.SetRowHeight(24);
    m_clientList.SetHeaderBkColor(RGB(255, 255, 255));
    m_clientList.SetBkColor(RGB(255, 255, 255));
    m_clientList.SetTextBkColor(RGB(255, 255, 255));
    m_clientList.SetHeaderLineColor(kLineColor);
    m_clientList.SetBorderColor(kLineColor);
    m_clientList.SetSelectColor(RGB(252, 233, 160));
    m_clientList.SetHeaderTextFormat(DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    m_clientList.SetFont(&m_font);
    m_clientList.SetHeaderFont(&m_font);
    m_clientList.InsertColumn(kAccountColumn, "账户", LVCFMT_LEFT, 120);
    m_clientList.InsertColumn(kClientNameColumn, "姓名", LVCFMT_LEFT, 90);
    m_clientList.InsertColumn(kStrategyColumn, "策略", LVCFMT_LEFT, 90);
    m_clientList.GetHeader().SetCheckImage(kAccountColumn, 1);
}

void CAdminDlg::FillStrategyCombo()
{
    m_strategyCombo.ResetContent();
    m_strategyCombo.AddString(NO_STRATEGY_NAME);
    m_strategyCombo.SetItemData(0, (DWORD_PTR)-1);
    const std::vector<StrategyInfo>& strategies = m_session->Accounts().Strategies();
    for (size_t i = 0; i < strategies.size(); ++i) {
        const int item = m_strategyCombo.InsertString((int)i + 1, strategies[i].strStrategyName);
        m_strategyCombo.SetItemData(item, (DWORD_PTR)(INT_PTR)strategies[i].nStragegyId);
    }
    m_strategyCombo.SetCurSel(0);
}

void CAdminDlg::FillClientList()
{
    m_clientList.SetRedraw(FALSE);
    m_clientList.DeleteAllItems();
    const std::vector<UserStrategy>& assignments = m_session->Accounts().Assignments();
    for (size_t i = 0; i < m_session->Accounts().ListedCount(); ++i) {
        const int row = m_clientList.InsertItem((int)i, assignments[i].userId);
        m_clientList.SetCheckbox(row, kAccountColumn, 0);
        m_clientList.SetItemText(row, kClientNameColumn, assignments[i].userName);
        m_clientList.SetItemText(row, kStrategyColumn, assignments[i].strategyName);
        m_clientList.SetItemData(row, (DWORD_PTR)(INT_PTR)atoi(assignments[i].strategyId));
    }
    m_clientList.SetRedraw(TRUE);
    m_clientList.Invalidate();
}

// Every row shows its account's current strategy (after the strategies changed).
void CAdminDlg::ShowStrategyNames()
{
    for (int row = 0; row < m_clientList.GetItemCount(); ++row) {
        const UserStrategy* user = m_session->Accounts().FindAssignment(m_clientList.GetItemText(row, kAccountColumn));
        if (user == nullptr)
            continue;
        m_clientList.SetItemText(row, kStrategyColumn, user->strategyName);
        m_clientList.SetItemData(row, (DWORD_PTR)(INT_PTR)atoi(user->strategyId));
    }
}

void CAdminDlg::OnRefreshClients()
{
    const CString refusal = RefreshClientsRefusal(m_reach());
    if (!refusal.IsEmpty()) {
        ShowMessage(refusal);
        return;
    }
    static const char kRequest[] = "queryallclient@";
    if (CServerSession* session = GetConnectionRegistry().GetProxyQuerySession())
        session->SendRaw(kRequest, (int)sizeof(kRequest) - 1);
}

void CAdminDlg::OnClientList(const CString& text)
{
    if (!m_session || !m_session->TakeClientList(text))
        return;
    if (GetSafeHwnd() != NULL) {
        FillClientList();
        ShowClientNames();
    }
}

void CAdminDlg::OnApplyStrategy()
{
    if (!ListsReady())
        return;
    const int selection = m_strategyCombo.GetCurSel();
    if (selection == CB_ERR)
        return;
    CString strategyName;
    m_strategyCombo.GetLBText(selection, strategyName);
    const int strategyId = (int)(INT_PTR)m_strategyCombo.GetItemData(selection);
    std::vector<CString> ticked;
    for (int row = 0; row < m_clientList.GetItemCount(); ++row) {
        if (m_clientList.GetCheckbox(row, kAccountColumn) != 1)
            continue;
        ticked.push_back(m_clientList.GetItemText(row, kAccountColumn));
        m_clientList.SetItemData(row, (DWORD_PTR)(INT_PTR)strategyId);
        m_clientList.SetItemText(row, kStrategyColumn, strategyId < 0 ? CString(NO_STRATEGY_NAME) : strategyName);
    }
    if (ticked.empty()) {
        ShowMessage("请选择用户！");
        return;
    }
    m_session->Apply(ticked, strategyId, strategyName);
}

void CAdminDlg::TakeEditedStrategies(const std::vector<StrategyInfo>& strategies)
{
    m_session->TakeEditedStrategies(strategies);
    FillStrategyCombo();
    ShowStrategyNames();
}

void CAdminDlg::TakeImportedStrategies(const std::vector<StrategyInfo>& strategies,
                                       const std::vector<UserStrategy>& assignments)
{
    m_session->TakeImportedStrategies(strategies, assignments);
    FillStrategyCombo();
    ShowStrategyNames();
    ShowClientNames();
}
