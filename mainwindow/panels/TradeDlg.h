// The trade panel: the one gate between the main window and the trading windows. Downwards
// it turns the main window's calls into the container's messages and records; upwards it
// relays every request of the trading windows to the main window by the request's caption.
// While the panel floats, a low-level mouse hook lets the user drag it by its top strip.
#pragma once
#include <type_traits>
#include <afxdialogex.h>

#include <TradingRecords.h>

#include <vector>

#include "PositionRecord.h"
#include "SummaryRecord.h"
#include "trading/OrderEntry.h"

class CTradeDlg : public CDialogEx
{
public:
    CTradeDlg();
    ~CTradeDlg() override;

    // The container window; NULL before initialisation or when it could not be made.
    HWND GetContainer() const { return m_container; }
    bool IsFloating() const { return m_floating; }
    bool HasDragHook() const;

    void ShowPlatformStatus(const CString& title, COLORREF background, int linkEnabled);
    void ShowAccountSummary(const CString& title, const SummaryRecord& summary);
    void SetInstrument(const InstrumentInfo& info);
    void InsertPositionRow(int row);
    void DeletePositionRow(int row);
    void ClearPositions();
    // `texts`: the eight texts of a position entry (name, code, side, quantity, cost,
    // floating profit, multiplier, currency code).
    void SetPositionRow(int row, const CString* texts, bool closing);
    void ClearOrders();
    void SyncOrderRows(std::vector<OrderEntry> rows, int mode);
    void SetOrdersButtonState(const CString& caption, int enable, int highlight);
    void ClearFills();
    void SetFillRow(int row, OrderEntry order);
    void InsertFillRow(int row, OrderEntry order);
    void SendQueryText(UINT message, const CString& text, int op, int scrollToEnd);
    void SendQueryStatus(UINT message, const CString& text, COLORREF colour);
    void SetNextPageState(int flag);
    void SendPasswordStatus(const CString& text, COLORREF colour);
    void SetOption(int checked);
    // The conditional-order lists, whole: the cells of each row of "条件单" and of
    // "已触发的条件单".
    void SetConditionRows(const std::vector<std::vector<CString>>& waiting,
                          const std::vector<std::vector<CString>>& triggered);
    // Closes the price kinds the order form dropped down; true when they were.
    bool CloseOrderFormPopup();
    // Opens the order form's conditional-order settings on an armed order.
    void EditCondition(const ConditionTicket& ticket);
    // The main window calls this on every change between docked and floating.
    void SetFloating(bool on);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The program's loop offers a message to the window it is for first and then to its
    // parents, so the trading windows' own dialog keys would take F1-F6 and turn Escape into
    // a cancel that destroys them before the panel saw either. The main window's filter
    // therefore offers every message of the panel's windows here before they see it; TRUE
    // when the panel took it. The container is not offered the same message twice.
    BOOL PreTranslateAhead(MSG* pMsg);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    LRESULT OnSetInstrument(const InstrumentInfo* info);
    LRESULT OnItemSelected(const CString* text);
    LRESULT OnHeaderButton(const CString* caption);
    LRESULT OnPositionsCommand(const ListRequest* request);
    LRESULT OnOrdersCommand(const ListRequest* request);
    LRESULT OnFillsCommand(const ListRequest* request);
    afx_msg LRESULT OnOptionChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnOrderRequest(const OrderTicket* ticket, INT_PTR other);
    LRESULT OnPositionRow(const CString* row, INT_PTR other);
    LRESULT OnOrderRow(const CString* row, INT_PTR other);
    LRESULT OnQueryTab(const CString* caption);
    LRESULT OnQueryRequest(const QueryRequest* request);
    LRESULT OnPasswordRequest(const PasswordRequest* request, INT_PTR other);
    LRESULT OnOrderCondition(const ConditionTicket* ticket, INT_PTR other);
    LRESULT OnTriggersCommand(const ListRequest* request, INT_PTR other);
    DECLARE_MESSAGE_MAP()

private:
    BOOL RelayAndGuard(MSG* pMsg);
    static LRESULT CALLBACK DragHook(int code, WPARAM wParam, LPARAM lParam);
    static void RemoveDragHook();
    void OnHookButton(UINT message, POINT screen);
    bool HasContainer() const;
    // Sends a record down under its message's declaration; nothing without a container.
    template <class Message>
    LRESULT SendToContainer(typename Message::RecordType* record)
    {
        return HasContainer() ? Message::SendPointer(m_container, record) : 0;
    }
    template <class Carried>
    LRESULT SendToContainer(UINT message, typename Carried::RecordType* record)
    {
        return HasContainer() ? Carried::SendPointer(m_container, message, record) : 0;
    }
    HWND MainWindow() const;
    LRESULT SendToMainWindow(UINT message, WPARAM wParam, LPARAM lParam);
    // Relays a record up under the main window's number for it: the handler that calls this
    // took the record its own declaration names, so both name the same record.
    template <class To>
    LRESULT RelayRecord(typename To::RecordType* record, INT_PTR other = 0)
    {
        const HWND main = MainWindow();
        if (main != NULL)
            To::SendPointer(main, record, other);
        return 0;
    }
    void SendListCommand(UINT message, int op, int row, const CString& text = CString());
    // Replaces every row of a list of the conditional-order window.
    void ReplaceListRows(UINT message, const std::vector<std::vector<CString>>& rows);
    // A list's or header's command, relayed to the main window's handler its caption names.
    LRESULT Relay(UINT message, const CString& caption, const QueryRequest* query = nullptr);

    HWND m_container = NULL;
    CFont m_normalFont, m_boldFont, m_linkFont;
    AccountSummary* m_summary;
    bool m_floating = false;
    bool m_dragging = false;
    POINT m_pressPoint{0, 0};
    POINT m_pressOrigin{0, 0};
    int m_orderRows = 0;
    CString m_selectedItem;
    // The message last offered ahead, until the walk of the loop reaches this dialog with it.
    MSG m_aheadMessage{};
    bool m_aheadPending = false;
};
