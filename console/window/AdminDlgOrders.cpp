// The console's order list: order events of the followed accounts, the rows they make, the
// fills handed to the follow-order workers, and the timer that forgets old fills.
#include "AdminDlg.h"
#include "ReplyMessages.h"

#include <algorithm>

#include "FollowLog.h"
#include "OrderListText.h"
#include "OrderWords.h"
#include "ServerClock.h"

namespace {

// The console's list has the account's name after the account.
const int kOrderNameColumn = 2;
const int kSideColumn = ORDER_COL_SIDE + 1;
const int kStateColumn = ORDER_COL_STATE + 1;

struct ColumnSpec
{
    const char* heading;
    int width;
};

const ColumnSpec kColumns[] = {
    {"委托时间", 120}, {"账户", 90},     {"姓名", 90},     {"代码", 50},     {"订单类型", 90},
    {"买卖", 40},      {"委托价格", 90}, {"委手", 90},     {"成手", 90},     {"下单状态", 90},
    {"手续费", 90},    {"成交均价", 90}, {"委托号", 90},   {"提交单号", 90},
};

}  // namespace

void CAdminDlg::CreateOrderList()
{
    const COLORREF line = RGB(127, 157, 185);
    const UINT centredLine = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    // A virtual list: its rows are the order book's, drawn from it as they are shown.
    m_orderList.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_OWNERDATA,
                       CRect(0, 0, 10, 10), this, IDC_ADMIN_ORDER_LIST);
    m_orderList.SetRowSource(this);
    m_orderList.SetExtendedStyle(m_orderList.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_orderList.SetHeaderHeight(24);
    m_orderList.SetItemHeight(24);
    m_orderList.SetHeaderBkColor(RGB(255, 255, 255));
    m_orderList.SetBkColor(RGB(255, 255, 255));
    m_orderList.SetTextBkColor(RGB(255, 255, 255));
    m_orderList.SetHeaderLineColor(line);
    m_orderList.SetBorderColor(line);
    m_orderList.SetSelectColor(RGB(252, 233, 160));
    m_orderList.SetHeaderTextColor(0);
    m_orderList.SetSelectMode(0);
    m_orderList.SetBorderWidth(1);
    m_orderList.SetItemTextFormat(centredLine);
    m_orderList.SetHeaderTextFormat(centredLine);
    m_orderList.SetItemFont(&m_font);
    m_orderList.SetHeaderFont(&m_font);
    for (int column = 0; column < (int)_countof(kColumns); ++column)
        m_orderList.InsertColumn(column, kColumns[column].heading, LVCFMT_LEFT, kColumns[column].width);
}

LRESULT CAdminDlg::OnOrderStatus(const OrderRow* event)
{
    if (event == nullptr)
        return 0;
    const CConsoleOrderBook::Outcome outcome = m_session->OnOrderEvent(*event);
    if (outcome.result == CConsoleOrderBook::EVENT_IGNORED)
        return 0;
    ShowListChanges();
    return 0;
}

void CAdminDlg::KeepRetrying()
{
    if (m_retryTimer == 0 && GetSafeHwnd() != NULL)
        m_retryTimer = SetTimer(kStoreRetryTimerId, kStoreRetryMs, NULL);
}

void CAdminDlg::RetryStores()
{
    m_session->RetryStores();
    if (m_retryTimer != 0 && !m_session->NeedsRetry()) {
        KillTimer(m_retryTimer);
        m_retryTimer = 0;
    }
}

// Every report is written to the log on the thread that makes it; those that need the
// administrator are listed here.
FollowReportSink CAdminDlg::MakeReportSink()
{
    const HWND console = m_hWnd;
    const std::shared_ptr<CFollowLog> log = m_followLog;
    return [console, log](const FollowReport& report) {
        log->Write(GetServerTime(), report);
        if (!NeedsAttention(report.outcome))
            return;
        FollowReportMessage::Post(console, std::unique_ptr<FollowReport>(new FollowReport(report)));
    };
}

LRESULT CAdminDlg::OnFollowReport(std::unique_ptr<FollowReport> report)
{
    if (!report)
        return 0;
    m_session->ListReport(*report, GetServerTime());
    ShowListChanges();
    if (report->outcome == FollowReport::UNRECORDED)
        TellUnrecordedFill(report->fill);
    return 0;
}

// Told after the event was handled (this is a posted report), one box at a time: the list
// and the log hold every such fill.
void CAdminDlg::TellUnrecordedFill(const OrderRow& fill)
{
    if (m_tellingUnrecorded)
        return;
    m_tellingUnrecorded = true;
    CString text;
    text.Format("成交无法记入本地订单表，为免重复补单，此笔成交未补单：\n账户 %s，委托号 %s，代码 %s。\n请核对后手动处理。",
                (LPCSTR)fill.clientName, (LPCSTR)fill.oid, (LPCSTR)fill.cn);
    ShowMessage(text, MB_OK | MB_ICONERROR);
    m_tellingUnrecorded = false;
}

// Reports still queued when the console goes are in the log already; they are freed here.
void CAdminDlg::DropQueuedReports()
{
    FollowReportMessage::DiscardQueued(m_hWnd);
}

CString CAdminDlg::GetFollowLogPath() const
{
    return m_followLog ? m_followLog->GetPath() : CString();
}

void CAdminDlg::ShowListChanges()
{
    for (const COrderListRows::Change& change : m_session->TakeListChanges()) {
        switch (change.kind) {
        case COrderListRows::Change::INSERTED:
            m_orderList.VirtualRowInserted(change.index);
            break;
        case COrderListRows::Change::UPDATED:
            m_orderList.VirtualRowChanged(change.index);
            break;
        case COrderListRows::Change::REMOVED:
            m_orderList.VirtualRowRemoved(change.index);
            break;
        }
    }
}

void CAdminDlg::GetRowCells(int row, std::vector<CString>& texts, std::vector<COLORREF>& colors)
{
    if (row < 0 || (size_t)row >= m_session->ListedCount())
        return;
    const OrderRow& listed = m_session->ListedAt((size_t)row);
    texts = OrderListCells(listed);
    texts.insert(texts.begin() + kOrderNameColumn, m_session->Accounts().GetUserName(listed.clientName));
    colors = OrderListColors(texts, kSideColumn, kStateColumn);
}

void CAdminDlg::ShowClientNames()
{
    m_orderList.VirtualRowsChanged();
}

void CAdminDlg::OnTimer(UINT_PTR id)
{
    if (id == kFillTimerId)
        m_session->ForgetOldFills();
    else if (id == kStoreRetryTimerId)
        RetryStores();
    CResizeDialog::OnTimer(id);
}

void CAdminDlg::OnClear()
{
    m_session->Clear();
    m_orderList.ResetVirtualRows(0);
}
