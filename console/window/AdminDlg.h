// "补单系统", the administrator's order-supplement console: the client accounts of the proxy
// connection with the strategy each follows, the orders of the followed accounts, and the
// switch that makes every new fill of such an account followed by an order of the console's
// own. Modeless; closing it only hides it. Assignments and strategies are stored as soon as
// they change; finished orders as they finish. What a table held by another program does not
// take at once is kept and stored later, the lists at the latest when the console ends.
#pragma once
#include <memory>
#include <vector>
#include "ConsoleReach.h"
#include "ConsoleSession.h"
#include "ConsoleWindowResource.h"
#include "FollowReport.h"
#include "RecordMessage.h"
#include "ReplyMessages.h"
#include "FlatComboBox.h"
#include "GridListCtrl.h"
#include "LayerButton.h"
#include "ListCtrlEx.h"
#include "ResizeDialog.h"
#include "SearchOrderDlg.h"

class CFollowLog;
class CDBProxyOrder;
class IFollowServices;

// Posted to itself: tell what went wrong with the tables once the console is on screen
// (wParam 0), or that a list could not be stored (wParam kListsUnsavedNotice).
#define WM_CONSOLE_STORE_NOTICE (WM_APP + 0x2C1)
// Posted by the follow-order workers: lParam a new FollowReport, which the console frees.
#define WM_FOLLOW_REPORT (WM_APP + 0x2C2)
typedef PostedRecordMessage<WM_FOLLOW_REPORT, FollowReport, kRecordInLParam> FollowReportMessage;

class CAdminDlg : public CResizeDialog, private CListCtrlEx::RowSource
{
public:
    enum { IDD = IDD_ADMIN_DIALOG };
    // The console's own timer: forgets followed fills older than ten hours.
    static const UINT_PTR kFillTimerId = 1;
    static const UINT kFillTimerMs = 1200000;
    // While rows or lists wait for a table another program holds, they are tried again so often.
    static const UINT_PTR kStoreRetryTimerId = 2;
    static const UINT kStoreRetryMs = CConsoleSession::kRetryMs;
    static const WPARAM kListsUnsavedNotice = 1;

    // databaseFolder ends with "\"; services null: the program's (orders go to the parent);
    // reach null: the program's connections.
    CAdminDlg(CWnd* parent, const CString& databaseFolder, const DatabaseKey& databaseKey,
              std::shared_ptr<IFollowServices> services = nullptr, ProxyReachSource reach = nullptr);
    ~CAdminDlg() override;

    // The main window's proxy-order table, where the console's follow orders are stored as
    // they finish, and the account they go out on: the history window lists them. Before
    // Create; the table must outlive the console.
    void SetFollowOrderTable(CDBProxyOrder* followOrders, const CString& account)
    {
        m_followOrders = followOrders;
        m_account = account;
    }

    // A client-list reply text ("[account#name]..."): replaces the client list.
    void OnClientList(const CString& text);
    // Leaves the running state ("停止运行"): no new fill is followed, while the follow orders
    // in progress go on to their end, each with the state of the order it sends or watches.
    void StopRunning();
    // The risk line was reached: leaves the running state and stops the follow orders in
    // progress at once, so that none goes out after the positions are closed (what they
    // leave behind is listed and logged).
    void StopForRisk();
    // False from a risk stop to the next "开始运行": the main window then refuses every follow
    // order, also one whose worker was already waiting for the window's answer.
    bool AcceptsFollowOrders() const;
    bool IsRunning() const { return m_session && m_session->IsRunning(); }

    // The strategy editor ended with OK: its list replaces the strategies.
    void TakeEditedStrategies(const std::vector<StrategyInfo>& strategies);
    // The import dialog was accepted: its strategies and assignments replace the console's.
    void TakeImportedStrategies(const std::vector<StrategyInfo>& strategies,
                                const std::vector<UserStrategy>& assignments);

    const CConsoleAccounts& Accounts() const { return m_session->Accounts(); }
    std::vector<OrderRow> OrderRows() const { return m_session->OrderRows(); }
    // Follow orders that did not end as they should, newest first, the latest
    // COrderListRows::kMaxReports (listed with the orders).
    std::vector<OrderRow> FollowReportRows() const { return m_session->FollowReportRows(); }
    // The log of those follow orders: "FollowOrders.log" in the database folder.
    CString GetFollowLogPath() const;
    CGridListCtrl& ClientList() { return m_clientList; }
    CListCtrlEx& OrderList() { return m_orderList; }
    CSearchOrderDlg& HistoryWindow() { return m_history; }
    size_t GetWorkerCount() const;
    // What the console's end could not store, as a notice for the administrator; empty when
    // everything was kept. Told by the main window once it has gone.
    const CString& GetCloseNotice() const { return m_closeNotice; }
    static CString UnsavedNotice(const CConsoleSession::Unsaved& unsaved);
    // The notice names this many unfollowed fills at most; the rest are counted.
    static const size_t kNamedFills = 20;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT type);
    afx_msg void OnTimer(UINT_PTR id);
    LRESULT OnOrderStatus(const OrderRow* event);
    afx_msg void OnRefreshClients();
    afx_msg void OnStartStop();
    afx_msg void OnApplyStrategy();
    afx_msg void OnManageStrategies();
    afx_msg void OnImportStrategies();
    afx_msg void OnShowHistory();
    afx_msg void OnClear();
    afx_msg LRESULT OnStoreNotice(WPARAM wParam, LPARAM lParam);
    LRESULT OnFollowReport(std::unique_ptr<FollowReport> report);
    DECLARE_MESSAGE_MAP()

private:
    void SetUpButtons();
    void SetUpCombo();
    void CreateClientList();
    void CreateOrderList();
    void LayoutControls(int width, int height);
    void LoadTables();
    void OnListsLoaded(bool read);
    // False, with a box, while the lists wait for a table another program holds.
    bool ListsReady();
    // The table files no key of the account opened (set aside, started empty).
    std::vector<CString> SetAsideFiles() const;
    void FillStrategyCombo();
    void FillClientList();
    void ShowStrategyNames();
    // Shows the list items the session's last changes name.
    void ShowListChanges();
    // The order list's cells of a listed row, from the session.
    void GetRowCells(int row, std::vector<CString>& texts, std::vector<COLORREF>& colors) override;
    // The name column of every listed row, after the client names changed.
    void ShowClientNames();
    // A fill the order table could not record (not followed, lest it be twice) is told.
    void TellUnrecordedFill(const OrderRow& fill);
    void ShowRunning(bool running);
    // Starts the retry timer while anything waits for the tables.
    void KeepRetrying();
    // The retry timer: waiting rows and unsaved lists tried again.
    void RetryStores();

    FollowReportSink MakeReportSink();
    void DropQueuedReports();
    int ShowMessage(const char* text, UINT type = MB_OK);
    bool ChooseExcelFile(CString& fileName);

    CLayerButton m_startStop;
    CLayerButton m_stop;
    CGridListCtrl m_clientList;
    CListCtrlEx m_orderList;
    CFlatComboBox m_strategyCombo;
    CLayerButton m_refreshClients, m_manage, m_import, m_apply, m_showHistory, m_clear;
    CFont m_font;
    CBrush m_statusBrush;
    CString m_databaseFolder;
    DatabaseKey m_databaseKey;
    std::shared_ptr<IFollowServices> m_services;
    ProxyReachSource m_reach;
    std::shared_ptr<CFollowLog> m_followLog;
    FollowReportSink m_reports;
    std::unique_ptr<CConsoleSession> m_session;
    bool m_tellingUnrecorded = false;     // its box stands
    CSearchOrderDlg m_history;
    UINT_PTR m_timer = 0;
    CDBProxyOrder* m_followOrders = nullptr;
    CString m_account;
    UINT_PTR m_retryTimer = 0;
    CString m_closeNotice;
};
