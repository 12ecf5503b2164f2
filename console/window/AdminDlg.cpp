// The console's start-up, layout, running state and end.
#include "AdminDlg.h"

#include "DBProxyOrder.h"
#include "FollowLog.h"
#include "ProgramFollowServices.h"

#include <algorithm>

namespace {

const COLORREF kButtonBackground = RGB(245, 245, 235);
const COLORREF kButtonBase = RGB(127, 157, 185);
const COLORREF kGreyText = RGB(160, 160, 160);
const char kNotRunning[] = "未运行";
const char kSetAsideNotice[] = "本地数据文件无法用当前账户打开，已另存为以下文件，并新建了空数据表：";
const char kUnreadableNotice[] = "读取本地策略数据失败！本次运行中对策略和客户策略的修改将不会保存。";
const char kNoOrderTableNotice[] = "本地订单表无法打开，成交无法记录！为免重复补单，运行时成交将不会补单。";
const char kListsHeldNotice[] =
    "本地策略数据表正被其他程序占用，暂时无法读取，将自动重试。读取之前不能管理策略、应用策略或开始运行。";
const char kListsHeldRefusal[] = "本地策略数据表正被其他程序占用，尚未读取，请稍后再试！";
const char kRunning[] = "正在运行";
const char kListsUnsavedText[] =
    "策略或客户策略保存失败（本地数据表被其他程序占用或无法写入）！修改已保留，将自动重试，最迟在补单系统关闭时保存。";

// How each control follows the console's size (anchor codes of the resizable dialog).
const ResizeControlInfo kAnchors[] = {
    {IDC_ADMIN_REFRESH_CLIENTS, 5}, {IDC_ADMIN_START_STOP, 5},    {IDC_ADMIN_STATUS, 5},
    {IDC_ADMIN_HISTORY, 5},         {IDC_ADMIN_CLEAR, 9},         {IDC_ADMIN_CLIENT_LIST, 7},
    {IDC_ADMIN_IMPORT, 6},          {IDC_ADMIN_MANAGE, 6},        {IDC_ADMIN_STRATEGY_LABEL, 6},
    {IDC_ADMIN_STRATEGY_COMBO, 6},  {IDC_ADMIN_APPLY, 6},         {IDC_ADMIN_ORDER_LIST, 15},
};

}  // namespace

BEGIN_MESSAGE_MAP(CAdminDlg, CResizeDialog)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_GETMINMAXINFO()
    ON_WM_CTLCOLOR()
    ON_WM_TIMER()
    ON_RECORD_MESSAGE(ProxyOrderEventMessage, &CAdminDlg::OnOrderStatus)
    ON_MESSAGE(WM_CONSOLE_STORE_NOTICE, &CAdminDlg::OnStoreNotice)
    ON_RECORD_MESSAGE(FollowReportMessage, &CAdminDlg::OnFollowReport)
    ON_BN_CLICKED(IDC_ADMIN_REFRESH_CLIENTS, &CAdminDlg::OnRefreshClients)
    ON_BN_CLICKED(IDC_ADMIN_START_STOP, &CAdminDlg::OnStartStop)
    ON_BN_CLICKED(IDC_ADMIN_APPLY, &CAdminDlg::OnApplyStrategy)
    ON_BN_CLICKED(IDC_ADMIN_MANAGE, &CAdminDlg::OnManageStrategies)
    ON_BN_CLICKED(IDC_ADMIN_IMPORT, &CAdminDlg::OnImportStrategies)
    ON_BN_CLICKED(IDC_ADMIN_HISTORY, &CAdminDlg::OnShowHistory)
    ON_BN_CLICKED(IDC_ADMIN_CLEAR, &CAdminDlg::OnClear)
END_MESSAGE_MAP()

CAdminDlg::CAdminDlg(CWnd* parent, const CString& databaseFolder, const DatabaseKey& databaseKey,
                     std::shared_ptr<IFollowServices> services, ProxyReachSource reach)
    : CResizeDialog(IDD, parent),
      m_databaseFolder(databaseFolder),
      m_databaseKey(databaseKey),
      m_services(std::move(services)),
      m_reach(reach ? std::move(reach) : ProxyReachSource(CurrentProxyReach)),
      m_history(nullptr)
{
}

CAdminDlg::~CAdminDlg() = default;

size_t CAdminDlg::GetWorkerCount() const
{
    return m_session ? m_session->GetWorkerCount() : 0;
}

BOOL CAdminDlg::OnInitDialog()
{
    CResizeDialog::OnInitDialog();
    HICON icon = AfxGetApp() != nullptr ? AfxGetApp()->LoadIcon(128) : NULL;
    SetIcon(icon, TRUE);
    SetIcon(icon, FALSE);
    m_font.CreatePointFont(90, "宋体");
    GetDlgItem(IDC_ADMIN_IMPORT)->ShowWindow(SW_HIDE);  // the sheet import is not offered
    SetUpButtons();
    if (m_history.Create(CSearchOrderDlg::IDD, this))
        m_history.ShowWindow(SW_HIDE);
    SetUpCombo();
    SetWindowText(CString("Tolvan证券") + "补单系统");
    CreateClientList();
    CreateOrderList();
    m_stop.EnableWindow(FALSE);
    ShowRunning(false);

    CRect client;
    GetClientRect(&client);
    LayoutControls(client.Width(), client.Height());
    SetControlInfo(kAnchors, _countof(kAnchors));
    CenterWindow();

    if (!m_services)
        m_services = std::make_shared<CProgramFollowServices>(GetParent() != nullptr ? GetParent()->GetSafeHwnd() : NULL);
    m_followLog = std::make_shared<CFollowLog>(m_databaseFolder + "FollowOrders.log");
    m_reports = MakeReportSink();
    CConsoleSession::Wiring wiring;
    wiring.services = m_services;
    wiring.reports = m_reports;
    m_session.reset(new CConsoleSession(m_databaseFolder, m_databaseKey, wiring));
    // Posted: a save may fail inside a handler a receiver reached by SendMessage.
    m_session->SetListsUnsavedNotice([this] { PostMessage(WM_CONSOLE_STORE_NOTICE, kListsUnsavedNotice); });
    m_session->SetRetryNeeded([this] { KeepRetrying(); });
    m_session->SetListsLoaded([this](bool read) { OnListsLoaded(read); });
    LoadTables();
    m_history.SetOrderTable(&m_session->Store().Orders());
    m_history.SetFollowOrderTable(m_followOrders, m_account);
    m_timer = SetTimer(kFillTimerId, kFillTimerMs, NULL);
    return TRUE;
}

void CAdminDlg::SetUpButtons()
{
    m_startStop.SubclassDlgItem(IDC_ADMIN_START_STOP, this);
    m_stop.SubclassDlgItem(IDC_ADMIN_STOP, this);
    m_refreshClients.SubclassDlgItem(IDC_ADMIN_REFRESH_CLIENTS, this);
    m_manage.SubclassDlgItem(IDC_ADMIN_MANAGE, this);
    m_import.SubclassDlgItem(IDC_ADMIN_IMPORT, this);
    m_apply.SubclassDlgItem(IDC_ADMIN_APPLY, this);
    m_showHistory.SubclassDlgItem(IDC_ADMIN_HISTORY, this);
    m_clear.SubclassDlgItem(IDC_ADMIN_CLEAR, this);
    for (CLayerButton* button : {&m_startStop, &m_refreshClients, &m_manage, &m_import, &m_apply,
                                 &m_showHistory, &m_clear}) {
        button->SetStyle(0);
        button->SetBkColor(kButtonBackground);
        button->SetTextColor(0);
        button->SetBaseColor(kButtonBase);
        button->SetFont(&m_font);
    }
    GetDlgItem(IDC_ADMIN_STATUS)->SetFont(&m_font);
    GetDlgItem(IDC_ADMIN_STRATEGY_LABEL)->SetFont(&m_font);
}

void CAdminDlg::SetUpCombo()
{
    m_strategyCombo.SubclassDlgItem(IDC_ADMIN_STRATEGY_COMBO, this);
    m_strategyCombo.SetItemHeight(-1, 16);
    m_strategyCombo.SetFont(12, 0, 400, "宋体");
    m_strategyCombo.SetImages(195, 196, 197, 195);
    m_strategyCombo.SetColors(RGB(183, 207, 251), RGB(221, 239, 253), RGB(138, 165, 244), RGB(192, 192, 192));
}

void CAdminDlg::LayoutControls(int w, int h)
{
    auto place = [this](int id, int x, int y, int width, int height) {
        if (CWnd* control = GetDlgItem(id))
            control->MoveWindow(x, y, width, height);
    };
    auto rightEdge = [this](int id) {
        CRect rect;
        GetDlgItem(id)->GetWindowRect(&rect);
        ScreenToClient(&rect);
        return rect.right;
    };
    place(IDC_ADMIN_REFRESH_CLIENTS, 20, 20, 80, 25);
    place(IDC_ADMIN_START_STOP, 110, 20, 60, 25);
    place(IDC_ADMIN_STATUS, 180, 25, 60, 25);
    place(IDC_ADMIN_HISTORY, 240, 20, 80, 25);
    place(IDC_ADMIN_CLIENT_LIST, 5, 60, 330, h - 150);
    place(IDC_ADMIN_IMPORT, 25, h - 80, 60, 25);
    place(IDC_ADMIN_MANAGE, 25, h - 50, 60, 25);
    place(IDC_ADMIN_STRATEGY_LABEL, 90, h - 45, 60, 25);
    place(IDC_ADMIN_STRATEGY_COMBO, rightEdge(IDC_ADMIN_STRATEGY_LABEL) + 2, h - 48, 120, 250);
    place(IDC_ADMIN_APPLY, rightEdge(IDC_ADMIN_STRATEGY_COMBO) + 2, h - 50, 60, 25);
    place(IDC_ADMIN_ORDER_LIST, 345, 60, w - 350, h - 150);
    place(IDC_ADMIN_CLEAR, w - 80, 20, 80, 25);
}

void CAdminDlg::LoadTables()
{
    const CConsoleStore::LoadResult loaded = m_session->Open();
    FillStrategyCombo();
    FillClientList();
    if (!loaded.AllRead() || !SetAsideFiles().empty() || !m_session->Store().CanRecordOrders())
        PostMessage(WM_CONSOLE_STORE_NOTICE);
}

std::vector<CString> CAdminDlg::SetAsideFiles() const
{
    std::vector<CString> files = m_session->Store().SetAsideFiles();
    if (m_followOrders != nullptr && m_followOrders->StartedEmptyAfterSetAside())
        files.push_back(m_followOrders->GetSetAsidePath());
    return files;
}

// Told once the console is on screen: tables set aside (no key of the account opened them)
// and lists that could not be read (nothing the console changes is stored then).
LRESULT CAdminDlg::OnStoreNotice(WPARAM what, LPARAM)
{
    if (!m_session)
        return 0;
    if (what == kListsUnsavedNotice) {
        ShowMessage(kListsUnsavedText, MB_OK | MB_ICONWARNING);
        return 0;
    }
    const std::vector<CString> setAside = SetAsideFiles();
    if (!setAside.empty()) {
        CString text = kSetAsideNotice;
        for (const CString& path : setAside)
            text += "\n" + path;
        ShowMessage(text, MB_OK | MB_ICONWARNING);
    }
    if (m_session->ListsPending())
        ShowMessage(kListsHeldNotice, MB_OK | MB_ICONWARNING);
    else if (!m_session->Store().CanWriteLists())
        ShowMessage(kUnreadableNotice, MB_OK | MB_ICONERROR);
    if (!m_session->Store().CanRecordOrders())
        ShowMessage(kNoOrderTableNotice, MB_OK | MB_ICONERROR);
    return 0;
}

// The lists another program's hold kept back at the start are read now (or turned out
// unreadable).
void CAdminDlg::OnListsLoaded(bool read)
{
    if (!read) {
        ShowMessage(kUnreadableNotice, MB_OK | MB_ICONERROR);
        return;
    }
    FillStrategyCombo();
    FillClientList();
    ShowClientNames();
}

bool CAdminDlg::ListsReady()
{
    if (!m_session->ListsPending())
        return true;
    ShowMessage(kListsHeldRefusal, MB_OK | MB_ICONWARNING);
    return false;
}

void CAdminDlg::OnGetMinMaxInfo(MINMAXINFO* info)
{
    // The console's own floor; the size it was made, which the base keeps, may be larger.
    CResizeDialog::OnGetMinMaxInfo(info);
    info->ptMinTrackSize.x = std::max<LONG>(info->ptMinTrackSize.x, 630);
    info->ptMinTrackSize.y = std::max<LONG>(info->ptMinTrackSize.y, 420);
}

HBRUSH CAdminDlg::OnCtlColor(CDC* dc, CWnd* control, UINT type)
{
    HBRUSH brush = CResizeDialog::OnCtlColor(dc, control, type);
    if (control != nullptr && control->GetDlgCtrlID() == IDC_ADMIN_STATUS) {
        CString status;
        control->GetWindowText(status);
        if (status == kNotRunning)
            dc->SetTextColor(RGB(255, 0, 0));
        else if (status == kRunning)
            dc->SetTextColor(RGB(0, 100, 0));
    }
    return brush;
}

void CAdminDlg::OnClose()
{
    ShowWindow(SW_HIDE);
}

void CAdminDlg::OnCancel()
{
    // Escape hides the console as its close box does; it lives as long as the main window.
    ShowWindow(SW_HIDE);
}

void CAdminDlg::OnStartStop()
{
    if (IsRunning()) {
        StopRunning();
        return;
    }
    if (!ListsReady())
        return;
    const CString refusal = StartRefusal(m_reach(), m_session->Accounts());
    if (!refusal.IsEmpty()) {
        ShowMessage(refusal, MB_OK | MB_ICONWARNING);
        return;
    }
    m_session->Start();
    ShowRunning(true);
}

void CAdminDlg::StopRunning()
{
    if (!IsRunning())
        return;
    m_session->StopRunning();
    if (GetSafeHwnd() != NULL)
        ShowRunning(false);
}

void CAdminDlg::StopForRisk()
{
    if (!m_session)
        return;
    const bool wasRunning = IsRunning();
    m_session->StopForRisk();
    if (wasRunning && GetSafeHwnd() != NULL)
        ShowRunning(false);
}

bool CAdminDlg::AcceptsFollowOrders() const
{
    return !m_session || m_session->AcceptsFollowOrders();
}

void CAdminDlg::ShowRunning(bool running)
{
    for (CLayerButton* button : {&m_import, &m_manage, &m_apply, &m_clear}) {
        button->EnableWindow(running ? FALSE : TRUE);
        button->SetTextColor(running ? kGreyText : 0);
    }
    SetDlgItemText(IDC_ADMIN_STATUS, running ? kRunning : kNotRunning);
    m_startStop.SetWindowText(running ? "停止运行" : "开始运行");
    GetDlgItem(IDC_ADMIN_STATUS)->Invalidate();
}

void CAdminDlg::OnShowHistory()
{
    const CString refusal = HistoryRefusal(m_reach());
    if (!refusal.IsEmpty()) {
        ShowMessage(refusal, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (m_history.GetSafeHwnd() == NULL)
        return;
    m_history.ShowWindow(SW_SHOW);
    m_history.SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    m_history.SetForegroundWindow();
}

void CAdminDlg::OnDestroy()
{
    CResizeDialog::OnDestroy();
    if (m_session)
        m_closeNotice = UnsavedNotice(m_session->Close());
    DropQueuedReports();
    if (m_timer != 0)
        KillTimer(m_timer);
    if (m_retryTimer != 0)
        KillTimer(m_retryTimer);
    if (m_history.GetSafeHwnd() != NULL)
        m_history.DestroyWindow();
}

// What the console's end could not keep, for the administrator to note down.
CString CAdminDlg::UnsavedNotice(const CConsoleSession::Unsaved& unsaved)
{
    if (unsaved.Empty())
        return CString();
    CString text = "补单系统关闭时，以下数据未能保存到本地数据表（文件被其他程序占用或无法写入），请记下：";
    if (unsaved.assignments)
        text += "\n客户的策略分配";
    if (unsaved.strategies)
        text += "\n策略列表";
    CString line;
    if (unsaved.orders > 0) {
        line.Format("\n%u笔客户订单", (unsigned)unsaved.orders);
        text += line;
    }
    if (!unsaved.unfollowedFills.empty()) {
        line.Format("\n%u笔成交未能补单（已记入补单日志）：", (unsigned)unsaved.unfollowedFills.size());
        text += line;
        for (size_t i = 0; i < unsaved.unfollowedFills.size() && i < kNamedFills; ++i) {
            const OrderRow& fill = unsaved.unfollowedFills[i];
            text += "\n账户=" + fill.clientName + " 委托号=" + fill.oid + " 代码=" + fill.cn;
        }
        if (unsaved.unfollowedFills.size() > kNamedFills) {
            line.Format("\n另有%u笔", (unsigned)(unsaved.unfollowedFills.size() - kNamedFills));
            text += line;
        }
    }
    return text;
}

int CAdminDlg::ShowMessage(const char* text, UINT type)
{
    return MessageBox(text, "Tolvan证券", type);
}
