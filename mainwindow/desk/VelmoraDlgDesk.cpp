// The main window's trading handlers: each message of the trade panel, of the reply receivers
// and of the risk settings window goes to the trading rules; timers 1, 4 and 5 drive the query
// watchdog and the risk-control monitor.
#include "VelmoraDlg.h"
#include "DeskParts.h"
#include "DeskProbe.h"
#include "FillRecord.h"
#include "IniFile.h"
#include "LoginState.h"
#include "MainReceiverHost.h"
#include "OrderDetailWindow.h"
#include "OrderDetailDlg.h"
#include "QuoteStore.h"
#include "ReplyMessages.h"
#include "SessionData.h"
#include "TradeDlg.h"
#include "TradePanelMessages.h"
#include "FollowServices.h"
#include "UserDatabaseKey.h"
#include "ConditionTicketFields.h"
#include <TradingRecords.h>
#include <cstdlib>

namespace {

// The answer to a follow order while a risk stop holds them back (the worker sends nothing
// more once stopped).
const LRESULT kFollowOrdersHeld = -6;

// The trading desk's own pane of the status bar.
const int kDeskStatusPane = 4;

TicketFields FieldsOf(const OrderTicket& ticket)
{
    TicketFields fields;
    fields.direction = ticket.direction;
    fields.priceKind = ticket.priceType;
    fields.quantity = ticket.quantity;
    fields.code = ticket.code;
    fields.price = ticket.price;
    fields.priceStep = ticket.priceStep;
    return fields;
}

CIniFile ConfigFile(const CString& path)
{
    CIniFile config;
    config.SetPath(path);
    return config;
}

bool ShowOrderDetailSetting(const CString& configPath)
{
    return ConfigFile(configPath).GetInt("Settings", "ShowOrderDetail", 0) != 0;
}

}  // namespace

bool CVelmoraDlg::ConfirmOrderInDetail(const OrderRequest& request, const SummaryRecord& funds)
{
    if (!m_deskParts)
        return false;
    CTradingDesk& desk = m_deskParts->Desk();
    // The pre-check goes out through the trading rules, which hold the order connection's
    // unanswered requests.
    COrderDetailDlg detail([&desk](const OrderRequest& order) { return desk.SendPreCheck(order); });
    detail.SetOrderRequest(request);
    detail.SetAccountSummary(funds);
    return detail.DoModal() == IDOK;
}

void CVelmoraDlg::PreCheckUnanswered(const CString& clientRef, ITradingWindows::PreCheckFailure failure)
{
    const HWND detail = GetOrderDetailWindow();
    if (detail != NULL)
        PreOrderFailedMessage::Send(detail, clientRef, failure);
}

void CVelmoraDlg::DeleteDeskParts(CDeskParts* parts)
{
    delete parts;
}

void CVelmoraDlg::InitDesk()
{
    if (!m_receiverHost)
        return;
    m_deskParts.reset(new CDeskParts(m_hWnd, *this, m_dirs.m_strDataDir, m_receiverHost->GetReplySlots(), m_strDatabaseFolder,
                                     UserDatabaseKey(GetSessionData().m_strUserName, m_strDatabaseFolder)));
    CTradingDesk& desk = m_deskParts->Desk();
    desk.SetShowOrderDetail(ShowOrderDetailSetting(ConfigPath()));
    CSessionData& session = GetSessionData();
    // The panel's header is titled with the user's nickname; the funds page names both.
    desk.SetAccountTexts(session.m_strNickName, session.m_strUserName, session.m_strNickName);
    desk.SetAccountOpen(!SpecialLoginFlag);
    m_receiverHost->AttachQueryState(m_deskParts.get());
    SetTimer(CQueryGate::kTimerId, CQueryGate::kTimerPeriodMs, NULL);
}

// The frame reports the connection states; the header's figures and the lists are ours.
void CVelmoraDlg::ShowAccountSummary()
{
    if (m_deskParts)
        m_deskParts->Desk().ShowAccountHeader();
}

void CVelmoraDlg::ShowDeskStatus(const CString& text)
{
    if (m_statusBar.GetSafeHwnd() != NULL)
        m_statusBar.SetPaneText(kDeskStatusPane, text);
}

void CVelmoraDlg::ClearOrdersAndPositions()
{
    if (m_deskParts)
        m_deskParts->Desk().ClearOrdersAndPositions();
}

void CVelmoraDlg::NoteConnectionState(int kind, int state)
{
    if (m_deskParts)
        m_deskParts->Desk().OnConnectionState(kind, state);
}

// The quote board keeps these codes polled whether or not their rows are visible.
void CVelmoraDlg::CollectHeldCodes(std::vector<CString>& ordered, std::vector<CString>& held)
{
    if (m_deskParts)
        m_deskParts->Desk().CollectHeldCodes(ordered, held);
}

void CVelmoraDlg::ResendPositionRows()
{
    if (m_deskParts)
        m_deskParts->Desk().ResendPositionRows();
}

void CVelmoraDlg::TellWhatTheEndCouldNotStore()
{
    CString text = m_consoleNotSaved;
    if (!m_followOrdersNotStored.IsEmpty())
        text += (text.IsEmpty() ? "" : "\n\n") + m_followOrdersNotStored;
    if (text.IsEmpty())
        return;
    // The end of the main window asked the loop to quit: a box's own loop would take that
    // request and end unseen.
    MSG quit;
    const bool quitting = ::PeekMessage(&quit, NULL, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
    // No window of the program is left to bring it up: the box asks for the front itself.
    ::MessageBoxA(NULL, text, "Tolvan证券", MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
    if (quitting)
        ::PostQuitMessage((int)quit.wParam);
}

void CVelmoraDlg::DestroyDesk()
{
    // Receivers still deliver while they stop: the query state goes back to the host, and
    // the handlers keep working on the parts until the window object goes.
    if (m_receiverHost)
        m_receiverHost->AttachQueryState(nullptr);
    KillTimer(CQueryGate::kTimerId);
    // Every follow order still listed goes to the proxy-order table. What cannot be stored even
    // now is told once the window has gone, outside every handler.
    if (m_deskParts) {
        const std::vector<ProxyOrderRecord> notStored = m_deskParts->StoreFollowOrders();
        if (!notStored.empty())
            m_followOrdersNotStored = CFollowOrderStore::NotStoredNotice(notStored);
    }
    if (m_deskParts)
        m_deskParts->DestroyRiskWindow();
}

// ---------------------------------------------------------------- order placement

LRESULT CVelmoraDlg::OnNewOrder(const OrderTicket* ticket)
{
    if (m_deskParts && ticket != nullptr)
        m_deskParts->Desk().OnNewOrder(FieldsOf(*ticket));
    return 0;
}

void CVelmoraDlg::LoadConditions()
{
    if (CConditionOrders* conditions = m_deskParts ? m_deskParts->Desk().Conditions() : nullptr)
        conditions->Load();
}

LRESULT CVelmoraDlg::OnArmCondition(const ConditionTicket* ticket)
{
    CConditionOrders* conditions = m_deskParts ? m_deskParts->Desk().Conditions() : nullptr;
    if (ticket == nullptr || conditions == nullptr)
        return 0;
    const CString refusal = conditions->Arm(ConditionOfTicket(*ticket));
    if (!refusal.IsEmpty())
        MessageBox(refusal, "Tolvan证券", MB_OK | MB_ICONWARNING);
    return 0;
}

LRESULT CVelmoraDlg::OnConditionCommand(const ListRequest* request)
{
    CConditionOrders* conditions = m_deskParts ? m_deskParts->Desk().Conditions() : nullptr;
    if (request == nullptr || conditions == nullptr)
        return 0;
    const int row = atoi(request->rows);
    // "删除" asks first: a deleted conditional order is gone for good.
    if (request->command == "删除" && !conditions->WaitingIdAt(row).IsEmpty()
        && MessageBox("确定删除选中的条件单吗？", "Tolvan证券", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 0;
    conditions->OnListCommand(request->command, row);
    return 0;
}

LRESULT CVelmoraDlg::OnPlaceOrder(const OrderRequest* request)
{
    if (!m_deskParts || request == nullptr)
        return -3;
    // A worker may have been waiting for this answer while the risk stop ended it.
    if (request->isFollowOrder && ConsoleHoldsFollowOrders())
        return kFollowOrdersHeld;
    return m_deskParts->Desk().OnPlaceOrder(*request);
}

// A follow-order worker's cancel, sent among the requests the order connection owes answers.
LRESULT CVelmoraDlg::OnSendFollowCancel(const CString* orderNo)
{
    if (!m_deskParts || orderNo == nullptr)
        return -3;
    return m_deskParts->Desk().SendFollowCancel(*orderNo);
}

// The order form's option "show the order detail": kept for later orders and in Config.ini.
LRESULT CVelmoraDlg::OnShowOrderDetailSetting(WPARAM wParam, LPARAM)
{
    const int show = (int)wParam;
    if (m_deskParts)
        m_deskParts->Desk().SetShowOrderDetail(show != 0);
    CString value;
    value.Format("%d", show);
    ConfigFile(ConfigPath()).WriteString("Settings", "ShowOrderDetail", value);
    return 0;
}

// ---------------------------------------------------------------- query requests

LRESULT CVelmoraDlg::OnQueryPositions(WPARAM, LPARAM)
{
    if (m_deskParts)
        m_deskParts->Desk().OnQueryPositions();
    return 0;
}

LRESULT CVelmoraDlg::OnQueryAllOrders(WPARAM, LPARAM)
{
    if (m_deskParts)
        m_deskParts->Desk().OnQueryAllOrders();
    return 0;
}

LRESULT CVelmoraDlg::OnQueryCancellable(WPARAM, LPARAM)
{
    if (m_deskParts)
        m_deskParts->Desk().OnQueryCancellable();
    return 0;
}

LRESULT CVelmoraDlg::OnRefreshFills(WPARAM, LPARAM)
{
    if (m_deskParts)
        m_deskParts->Desk().OnRefreshFills();
    return 0;
}

LRESULT CVelmoraDlg::OnQueryNextPage(WPARAM, LPARAM)
{
    if (m_deskParts)
        m_deskParts->Desk().OnQueryNextPage();
    return 0;
}

LRESULT CVelmoraDlg::OnSetQueryPage(WPARAM wParam, LPARAM)
{
    if (m_deskParts)
        m_deskParts->Desk().OnSetQueryPage((int)wParam);
    return 0;
}

LRESULT CVelmoraDlg::OnQueryHistory(const QueryRequest* request)
{
    if (m_deskParts)
        m_deskParts->Desk().OnQueryHistory(request ? request->startDate : CString(),
                                           request ? request->endDate : CString());
    return 0;
}

// ---------------------------------------------------------------- replies

LRESULT CVelmoraDlg::OnNewOrderReply(const OrderInfo* record)
{
    if (m_deskParts && record != nullptr)
        m_deskParts->Desk().OnNewOrderReply(*record);
    return 0;
}

LRESULT CVelmoraDlg::OnOrderRefused(WPARAM, LPARAM)
{
    if (m_deskParts)
        m_deskParts->Desk().OnRequestRefused();
    return 0;
}

// Every pre-check answer comes here first: the trading rules strike it off the connection's
// unanswered requests, and the order detail window, while open, takes it.
LRESULT CVelmoraDlg::OnPreOrderInfo(const OrderInfo* reply)
{
    if (reply == nullptr)
        return 0;
    if (m_deskParts)
    {
        CString texts[CPreOrderCheck::FIELD_COUNT];
        CPreOrderCheck::ReplyTexts(*reply, texts);
        m_deskParts->Desk().OnPreCheckAnswered(texts[CPreOrderCheck::CID]);
    }
    const HWND detail = GetOrderDetailWindow();
    if (detail != NULL)
        PreOrderInfoMessage::Send(detail, *reply);
    return 0;
}

LRESULT CVelmoraDlg::OnDeskNotices(WPARAM, LPARAM)
{
    if (m_deskParts)
        m_deskParts->Desk().ShowToldNotices();
    return 0;
}

LRESULT CVelmoraDlg::OnCancelReply(const OrderInfo* record)
{
    if (m_deskParts && record != nullptr)
        m_deskParts->Desk().OnCancelReply(*record);
    return 0;
}

LRESULT CVelmoraDlg::OnCancelAllReply(const OrderInfo* record)
{
    if (m_deskParts && record != nullptr)
        m_deskParts->Desk().OnCancelAllReply(*record);
    return 0;
}

LRESULT CVelmoraDlg::OnAllOrdersReply(const HistoryOrderRecord* record, INT_PTR other)
{
    if (m_deskParts)
        m_deskParts->Desk().OnAllOrdersReply(record, (int)other);
    return 0;
}

LRESULT CVelmoraDlg::OnCancellableReply(const HistoryOrderRecord* record, INT_PTR other)
{
    if (m_deskParts)
        m_deskParts->Desk().OnCancellableReply(record, (int)other);
    return 0;
}

LRESULT CVelmoraDlg::OnHistoryReport(const HistoryOrderRecord* record, INT_PTR other)
{
    if (m_deskParts)
        m_deskParts->Desk().OnHistoryReport(record, (int)other);
    return 0;
}

// The order-list slot of a fills refresh: the first of `count` rows, or null for none.
LRESULT CVelmoraDlg::OnFillsReply(const HistoryOrderRecord* rows, INT_PTR count)
{
    if (!m_deskParts)
        return 0;
    m_deskParts->Desk().OnFillsReply(rows, (int)count);
    return 0;
}

LRESULT CVelmoraDlg::OnResetOrderTables(WPARAM, LPARAM)
{
    if (m_deskParts)
        m_deskParts->Desk().ResetOrderTables();
    return 0;
}

// ---------------------------------------------------------------- positions and funds

LRESULT CVelmoraDlg::OnPositionsReply(const PositionRecord* record)
{
    if (m_deskParts)
        m_deskParts->Desk().OnPositionsReply(record);
    return 0;
}

LRESULT CVelmoraDlg::OnPositionUpdate(const PositionRecord* record)
{
    if (m_deskParts && record != nullptr)
        m_deskParts->Desk().OnPositionUpdate(*record);
    return 0;
}

LRESULT CVelmoraDlg::OnPositionSelected(const CString* record)
{
    if (m_deskParts && record != nullptr)
    {
        m_deskParts->Desk().OnPositionSelected(*record);
        // The charts follow the clicked position when the store knows its instrument.
        SectorRow row;
        const CString code = m_deskParts->Desk().GetSelectedPositionCode();
        if (!code.IsEmpty() && GetQuoteStore().GetQuoteRow(code, row))
            SwitchChartsTo(code);
    }
    return 0;
}

LRESULT CVelmoraDlg::OnFundsUpdate(const SummaryRecord* record)
{
    if (m_deskParts && record != nullptr)
        m_deskParts->Desk().OnFundsUpdate(*record);
    return 0;
}

LRESULT CVelmoraDlg::OnFundsReply(const SummaryRecord* record)
{
    if (m_deskParts && record != nullptr)
        m_deskParts->Desk().OnFundsReply(*record);
    return 0;
}

LRESULT CVelmoraDlg::OnAccountSummary(const SummaryRecord* record)
{
    if (m_deskParts && record != nullptr)
        m_deskParts->Desk().OnAccountSummary(*record);
    return 0;
}

// ---------------------------------------------------------------- cancel, close, password

// wParam: the chosen row as an order entry (its first twelve texts are the row's cells).
LRESULT CVelmoraDlg::OnOrderSelected(const OrderEntry* entry)
{
    if (m_deskParts && entry != nullptr)
        m_deskParts->Desk().OnOrderSelected(std::vector<CString>(entry->texts, entry->texts + OrderEntry::kShownColumns));
    return 0;
}

LRESULT CVelmoraDlg::OnCancelOrder(WPARAM, LPARAM)
{
    if (m_deskParts)
        m_deskParts->Desk().OnCancelOrder();
    return 0;
}

LRESULT CVelmoraDlg::OnCancelAllOrders(WPARAM, LPARAM)
{
    if (m_deskParts)
        m_deskParts->Desk().OnCancelAllOrders();
    return 0;
}

LRESULT CVelmoraDlg::OnClosePosition(WPARAM, LPARAM)
{
    if (m_deskParts)
        m_deskParts->Desk().OnClosePosition();
    return 0;
}

LRESULT CVelmoraDlg::OnCloseAllPositions(WPARAM, LPARAM)
{
    if (m_deskParts)
        m_deskParts->Desk().OnCloseAllPositions();
    return 0;
}

LRESULT CVelmoraDlg::OnChangePassword(const PasswordRequest* request)
{
    if (m_deskParts && request != nullptr)
        m_deskParts->Desk().OnChangePassword(request->current, request->newPassword, request->newAgain);
    return 0;
}

LRESULT CVelmoraDlg::OnPasswordResult(const CString* record)
{
    if (m_deskParts && record != nullptr)
        m_deskParts->Desk().OnPasswordResult(*record);
    return 0;
}

// ---------------------------------------------------------------- timers and risk control

void CVelmoraDlg::OnTimer(UINT_PTR id)
{
    if (m_deskParts)
    {
        CTradingDesk& desk = m_deskParts->Desk();
        if (id == CQueryGate::kTimerId)
            desk.OnQueryTimer();
        else if (id == CRiskMonitor::kMonitorTimerId)
            desk.Risk().OnMonitorTimer();
        else if (id == CRiskMonitor::kAlarmTimerId)
            desk.Risk().OnAlarmTimer();
        else if (id == CFollowOrderStore::kRetryTimerId)
            m_deskParts->RetryFollowOrders();
    }
    CDialogEx::OnTimer(id);
}

void CVelmoraDlg::OnRiskButton()
{
    if (!m_deskParts)
        return;
    CRiskSetDlg* risk = m_deskParts->RiskWindow();
    if (risk != nullptr && risk->GetSafeHwnd() != NULL)
    {
        // Shown or not, it comes in front: a click on the main window may have put the main
        // window over it, and a press that shows nothing would leave the line unreachable.
        risk->ShowWindow(SW_SHOW);
        risk->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        risk->SetForegroundWindow();
        return;
    }
    CRiskSetDlg& created = m_deskParts->CreateRiskWindow(this);
    created.SetLine(m_deskParts->Desk().Risk().GetLine());
    RiskAssetsMessage::Send(created.GetSafeHwnd(), m_deskParts->Desk().GetFunds());
    created.ShowWindow(SW_SHOW);
}

LRESULT CVelmoraDlg::OnRiskLineSet(WPARAM, LPARAM)
{
    if (m_deskParts && m_deskParts->RiskWindow() != nullptr)
        m_deskParts->Desk().Risk().SetLine(m_deskParts->RiskWindow()->GetLine());
    return 0;
}

// ---------------------------------------------------------------- test hook

BOOL CVelmoraDlg::OnCopyData(CWnd*, COPYDATASTRUCT* data)
{
    if (data == nullptr || data->dwData != CDeskProbe::kCopyDataTag || CDeskProbe::StatePath().IsEmpty())
        return FALSE;
    // Run later: a command may open a modal window while the sender waits for this answer.
    // The command waits here; the message only says that one waits, so nothing is ever taken
    // from a message that any process can post.
    m_probeCommands.emplace_back(static_cast<const char*>(data->lpData), (int)data->cbData);
    if (!PostMessage(CDeskProbe::kCommandMessage, 0, 0))
    {
        m_probeCommands.pop_back();
        return FALSE;
    }
    return TRUE;
}

LRESULT CVelmoraDlg::OnDeskProbeCommand(WPARAM, LPARAM)
{
    // Without the hook the message means nothing, whoever posted it.
    if (CDeskProbe::StatePath().IsEmpty() || m_probeCommands.empty())
        return 0;
    const CString text = m_probeCommands.front();
    m_probeCommands.pop_front();
    if (m_deskParts)
        CDeskProbe::Run(m_hWnd, m_pTradeDlg != nullptr ? m_pTradeDlg->GetSafeHwnd() : NULL, *m_deskParts, text,
                        [this] { return ConsoleProbeLines(); });
    return 0;
}
