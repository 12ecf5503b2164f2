#include "TradeDlg.h"
#include "SystemRecordMessages.h"

#include "PanelsResource.h"
#include "TradePanelMessages.h"
#include "TradePanelText.h"

#include "ConnectionStates.h"
#include "trading/TradingMessage.h"

#include <Tradedeck.h>

#include <map>

using namespace tradepanel;

namespace {

// There is one trade dialog in the process; the hook finds it here.
CTradeDlg* g_tradeDlg = nullptr;
HHOOK g_dragHook = NULL;

void CreateSongFont(CFont& font, int height, int width, int weight, BOOL underline, BYTE pitchAndFamily)
{
    font.CreateFont(height, width, 0, 0, weight, FALSE, underline, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, pitchAndFamily, "宋体");
}

}  // namespace

CTradeDlg::CTradeDlg() : CDialogEx(IDD_TRADE, NULL), m_summary(new AccountSummary) {}

CTradeDlg::~CTradeDlg()
{
    if (g_tradeDlg == this)
        g_tradeDlg = nullptr;
    RemoveDragHook();
    delete m_summary;
}

BEGIN_MESSAGE_MAP(CTradeDlg, CDialogEx)
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_RECORD_MESSAGE(TradeSetInstrumentMessage, &CTradeDlg::OnSetInstrument)
    ON_RECORD_MESSAGE(PlatformItemSelectedMessage, &CTradeDlg::OnItemSelected)
    ON_RECORD_MESSAGE(PlatformHeaderButtonMessage, &CTradeDlg::OnHeaderButton)
    ON_MESSAGE(WM_PLATFORM_OPTION_CHANGED, &CTradeDlg::OnOptionChanged)
    ON_RECORD_MESSAGE(OrderRequestMessage, &CTradeDlg::OnOrderRequest)
    ON_RECORD_MESSAGE(ListRequestRecord::At<WM_POSITIONS_COMMAND>, &CTradeDlg::OnPositionsCommand)
    ON_RECORD_MESSAGE(PositionsRowMessage, &CTradeDlg::OnPositionRow)
    ON_RECORD_MESSAGE(ListRequestRecord::At<WM_ORDERS_COMMAND>, &CTradeDlg::OnOrdersCommand)
    ON_RECORD_MESSAGE(RowTextRecord::At<WM_ORDERS_ROW>, &CTradeDlg::OnOrderRow)
    ON_RECORD_MESSAGE(ListRequestRecord::At<WM_FILLS_COMMAND>, &CTradeDlg::OnFillsCommand)
    ON_RECORD_MESSAGE(QueryTabMessage, &CTradeDlg::OnQueryTab)
    ON_RECORD_MESSAGE(QueryRequestMessage, &CTradeDlg::OnQueryRequest)
    ON_RECORD_MESSAGE(PasswordRequestMessage, &CTradeDlg::OnPasswordRequest)
    ON_RECORD_MESSAGE(OrderConditionMessage, &CTradeDlg::OnOrderCondition)
    ON_RECORD_MESSAGE(TriggersCommandMessage, &CTradeDlg::OnTriggersCommand)
END_MESSAGE_MAP()

BOOL CTradeDlg::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    m_dragging = false;
    g_tradeDlg = this;
    CreateSongFont(m_normalFont, -12, 0, FW_NORMAL, FALSE, DEFAULT_PITCH);
    CreateSongFont(m_boldFont, -12, 0, FW_BOLD, FALSE, DEFAULT_PITCH);
    CreateSongFont(m_linkFont, 0, 8, FW_BOLD, TRUE, 32);
    m_summary->titleFont = &m_normalFont;
    for (auto& figure : m_summary->figures)
        figure.font = &m_boldFont;
    m_summary->link.Empty();
    m_summary->linkColour = 0xFF0000;
    m_summary->linkFont = &m_linkFont;
    m_container = Dll_ShowTradedeckDlg(m_hWnd);
    if (!::IsWindow(m_container))
        m_container = NULL;
    SetNextPageState(0);
    CRect client;
    GetClientRect(&client);
    if (m_container != NULL)
        ::MoveWindow(m_container, 0, 0, client.Width(), client.Height(), TRUE);
    return TRUE;
}

void CTradeDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialogEx::OnSize(nType, cx, cy);
    if (m_container != NULL && ::IsWindow(m_container))
        ::MoveWindow(m_container, 0, 0, cx, cy, TRUE);
}

namespace {

bool IsSameMessage(const MSG& a, const MSG& b)
{
    return a.hwnd == b.hwnd && a.message == b.message && a.wParam == b.wParam && a.lParam == b.lParam &&
           a.time == b.time && a.pt.x == b.pt.x && a.pt.y == b.pt.y;
}

}  // namespace

BOOL CTradeDlg::PreTranslateAhead(MSG* pMsg)
{
    m_aheadMessage = *pMsg;
    m_aheadPending = true;
    return RelayAndGuard(pMsg);
}

BOOL CTradeDlg::PreTranslateMessage(MSG* pMsg)
{
    const bool offeredAhead = m_aheadPending && IsSameMessage(m_aheadMessage, *pMsg);
    m_aheadPending = false;
    if (!offeredAhead && RelayAndGuard(pMsg))
        return TRUE;
    return CDialogEx::PreTranslateMessage(pMsg);
}

BOOL CTradeDlg::RelayAndGuard(MSG* pMsg)
{
    if (m_container != NULL && ::IsWindow(m_container))
        Dll_TradedeckPreTranslateMessage(CWnd::FromHandle(m_container), pMsg);
    // Escape must never close the panel, nor reach a trading window, whose cancel destroys it.
    return pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE;
}

void CTradeDlg::OnDestroy()
{
    CDialogEx::OnDestroy();
    ModifyStyle(WS_POPUP, WS_CHILD);
    CWnd* main = AfxGetMainWnd();
    if (main != nullptr && main != this && ::IsWindow(main->GetSafeHwnd()))
        ::SetParent(m_hWnd, main->GetSafeHwnd());
    m_floating = false;
    m_dragging = false;
    RemoveDragHook();
    m_container = NULL;
    if (g_tradeDlg == this)
        g_tradeDlg = nullptr;
}

// ----------------------------------------------------------------- down to the container

bool CTradeDlg::HasContainer() const
{
    return m_container != NULL && ::IsWindow(m_container);
}

void CTradeDlg::SendListCommand(UINT message, int op, int row, const CString& text)
{
    ListCommand command;
    command.op = op;
    command.row = row;
    command.text = text;
    SendToContainer<ListCommandRecord>(message, &command);
}

void CTradeDlg::ShowPlatformStatus(const CString& title, COLORREF background, int linkEnabled)
{
    m_summary->background = background;
    m_summary->title = title;
    m_summary->titleColour = 205;
    for (auto& figure : m_summary->figures) {
        figure.label.Empty();
        figure.value.Empty();
        figure.colour = 0;
    }
    m_summary->linkEnabled = linkEnabled;
    SendToContainer<PlatformSummaryMessage>(m_summary);
}

void CTradeDlg::ShowAccountSummary(const CString& title, const SummaryRecord& summary)
{
    FillSummaryFigures(*m_summary, title, summary);
    SendToContainer<PlatformSummaryMessage>(m_summary);
}

void CTradeDlg::SetInstrument(const InstrumentInfo& info)
{
    SendToContainer<OrderInstrumentMessage>(&info);
}

void CTradeDlg::InsertPositionRow(int row) { SendListCommand(WM_POSITIONS_LIST, 0, row); }
void CTradeDlg::DeletePositionRow(int row) { SendListCommand(WM_POSITIONS_LIST, 2, row); }
void CTradeDlg::ClearPositions() { SendListCommand(WM_POSITIONS_LIST, 3, 0); }

void CTradeDlg::SetPositionRow(int row, const CString* texts, bool closing)
{
    if (texts != nullptr)
        SendListCommand(WM_POSITIONS_LIST, 4, row, PositionRowText(texts, closing));
}

void CTradeDlg::ClearOrders()
{
    SendListCommand(WM_ORDERS_LIST, 3, 0);
    m_orderRows = 0;
}

void CTradeDlg::SyncOrderRows(std::vector<OrderEntry> rows, int mode)
{
    if (m_container == NULL)
        return;
    std::vector<CString> texts;
    for (const OrderEntry& order : rows)
        texts.push_back(OrderRowText(order));
    for (const ListCommand& command : PlanOrderRowSync(m_orderRows, texts, mode))
        SendToContainer<ListCommandRecord>(WM_ORDERS_LIST, &command);
}

void CTradeDlg::SetOrdersButtonState(const CString& caption, int enable, int highlight)
{
    ButtonState state;
    state.caption = caption;
    state.enable = (BYTE)enable;
    state.highlight = (BYTE)highlight;
    SendToContainer<ButtonStateRecord>(WM_ORDERS_BUTTON_STATE, &state);
}

void CTradeDlg::ClearFills() { SendListCommand(WM_FILLS_LIST, 3, 0); }

void CTradeDlg::SetFillRow(int row, OrderEntry order)
{
    SendListCommand(WM_FILLS_LIST, 4, row, FillRowText(order));
}

void CTradeDlg::InsertFillRow(int row, OrderEntry order)
{
    SendListCommand(WM_FILLS_LIST, 0, row);
    SetFillRow(row, order);
}

void CTradeDlg::SendQueryText(UINT message, const CString& text, int op, int scrollToEnd)
{
    QueryText record;
    record.op = op;
    record.text = text;
    record.scrollToEnd = scrollToEnd;
    SendToContainer<QueryTextRecord>(message, &record);
}

void CTradeDlg::SendQueryStatus(UINT message, const CString& text, COLORREF colour)
{
    StatusLine line;
    line.text = text;
    line.colour = colour;
    SendToContainer<StatusLineRecord>(message, &line);
}

void CTradeDlg::SetNextPageState(int flag)
{
    std::map<int, int> state{{0, flag}};
    SendToContainer<NextPageStateMessage>(&state);
}

void CTradeDlg::SendPasswordStatus(const CString& text, COLORREF colour)
{
    SendQueryStatus(WM_PASSWORD_STATUS, text, colour);
}

void CTradeDlg::ReplaceListRows(UINT message, const std::vector<std::vector<CString>>& rows)
{
    SendListCommand(message, 3, 0);
    CString text;
    for (size_t row = 0; row < rows.size(); ++row)
    {
        SendListCommand(message, 0, (int)row);
        if (row > 0)
            text += "\n";
        for (size_t cell = 0; cell < rows[row].size(); ++cell)
            text += (cell > 0 ? "|" : "") + rows[row][cell];
    }
    if (!rows.empty())
        SendListCommand(message, 5, 0, text);
}

void CTradeDlg::SetConditionRows(const std::vector<std::vector<CString>>& waiting,
                                 const std::vector<std::vector<CString>>& triggered)
{
    ReplaceListRows(WM_TRIGGERS_LIST, waiting);
    ReplaceListRows(WM_TRIGGERED_LIST, triggered);
}

bool CTradeDlg::CloseOrderFormPopup()
{
    return HasContainer() && ::SendMessage(m_container, WM_ORDER_CLOSE_POPUP, 0, 0) != 0;
}

void CTradeDlg::EditCondition(const ConditionTicket& ticket)
{
    SendToContainer<OrderEditConditionMessage>(&ticket);
}

void CTradeDlg::SetOption(int checked)
{
    if (m_container != NULL && ::IsWindow(m_container))
        ::SendMessage(m_container, WM_PLATFORM_SET_OPTION, (WPARAM)checked, 0);
}

// ----------------------------------------------------------------- up to the main window

HWND CTradeDlg::MainWindow() const
{
    // The main window, not the parent: a floating panel's parent is the desktop.
    CWnd* main = AfxGetMainWnd();
    return main != nullptr && main != this && ::IsWindow(main->GetSafeHwnd()) ? main->GetSafeHwnd() : NULL;
}

LRESULT CTradeDlg::SendToMainWindow(UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND main = MainWindow();
    if (main != NULL)
        ::SendMessage(main, message, wParam, lParam);
    return 0;
}

LRESULT CTradeDlg::Relay(UINT message, const CString& caption, const QueryRequest* query)
{
    WPARAM value = 0;
    const UINT target = RelayTarget(message, caption, value);
    // Of the main window's commands only the history query takes a record.
    if (target == tradepanel::QueryHistoryMessage::kId)
        return RelayRecord<tradepanel::QueryHistoryMessage>(query);
    if (target != 0)
        SendToMainWindow(target, value, 0);
    return 0;
}

LRESULT CTradeDlg::OnSetInstrument(const InstrumentInfo* info)
{
    SendToContainer<OrderInstrumentMessage>(info);
    return 0;
}

LRESULT CTradeDlg::OnItemSelected(const CString* text)
{
    if (text != nullptr)
        m_selectedItem = *text;
    return 0;
}

// The caption picks the main window's handler.
LRESULT CTradeDlg::OnHeaderButton(const CString* caption)
{
    if (caption == nullptr)
        return 0;
    return Relay(WM_PLATFORM_HEADER_BUTTON, *caption);
}

LRESULT CTradeDlg::OnPositionsCommand(const ListRequest* request)
{
    return request != nullptr ? Relay(WM_POSITIONS_COMMAND, request->command) : 0;
}

LRESULT CTradeDlg::OnOrdersCommand(const ListRequest* request)
{
    return request != nullptr ? Relay(WM_ORDERS_COMMAND, request->command) : 0;
}

LRESULT CTradeDlg::OnFillsCommand(const ListRequest* request)
{
    return request != nullptr ? Relay(WM_FILLS_COMMAND, request->command) : 0;
}

LRESULT CTradeDlg::OnOptionChanged(WPARAM wParam, LPARAM lParam)
{
    return SendToMainWindow(WM_SHOW_ORDER_DETAIL_OPTION, wParam, lParam);
}

LRESULT CTradeDlg::OnOrderRequest(const OrderTicket* ticket, INT_PTR other)
{
    return RelayRecord<tradepanel::PlaceOrderMessage>(ticket, other);
}

LRESULT CTradeDlg::OnPositionRow(const CString* row, INT_PTR other)
{
    return RelayRecord<tradepanel::PositionRowSelectedMessage>(row, other);
}

LRESULT CTradeDlg::OnOrderRow(const CString* row, INT_PTR other)
{
    const OrderEntry order = row != nullptr ? OrderFromRow(*row) : OrderEntry();
    const HWND main = MainWindow();
    if (main != NULL)
        tradepanel::OrderRowSelectedMessage::Send(main, order, other);
    return 0;
}

LRESULT CTradeDlg::OnQueryTab(const CString* caption)
{
    if (caption == nullptr)
        return 0;
    return Relay(WM_QUERY_TAB, *caption);
}

LRESULT CTradeDlg::OnQueryRequest(const QueryRequest* request)
{
    if (request == nullptr)
        return 0;
    if (QueryConnectionState != 1) {
        ShowTradingMessage(m_hWnd, "查询服务器已断开！不能进行查询操作！");
        return 0;
    }
    return Relay(WM_QUERY_REQUEST, request->command, request);
}

LRESULT CTradeDlg::OnOrderCondition(const ConditionTicket* ticket, INT_PTR other)
{
    return RelayRecord<tradepanel::ArmConditionMessage>(ticket, other);
}

LRESULT CTradeDlg::OnTriggersCommand(const ListRequest* request, INT_PTR other)
{
    return RelayRecord<tradepanel::ConditionCommandMessage>(request, other);
}

LRESULT CTradeDlg::OnPasswordRequest(const PasswordRequest* request, INT_PTR other)
{
    return RelayRecord<tradepanel::ChangePasswordMessage>(request, other);
}

// ----------------------------------------------------------------- floating and dragging

bool CTradeDlg::HasDragHook() const
{
    return g_dragHook != NULL;
}

void CTradeDlg::RemoveDragHook()
{
    if (g_dragHook != NULL) {
        ::UnhookWindowsHookEx(g_dragHook);
        g_dragHook = NULL;
    }
}

void CTradeDlg::SetFloating(bool on)
{
    m_floating = on;
    m_dragging = false;
    RemoveDragHook();
    if (on)
        g_dragHook = ::SetWindowsHookExA(WH_MOUSE_LL, &CTradeDlg::DragHook, AfxGetInstanceHandle(), 0);
}

void CTradeDlg::OnHookButton(UINT message, POINT screen)
{
    POINT point = screen;
    ::ScreenToClient(m_hWnd, &point);
    if (message == WM_LBUTTONDOWN) {
        CRect strip;
        GetClientRect(&strip);
        strip.right -= 80;
        strip.bottom = strip.top + 30;
        if (strip.PtInRect(point)) {
            m_dragging = true;
            m_pressPoint = point;
            POINT origin{0, 0};
            ::ClientToScreen(m_hWnd, &origin);
            m_pressOrigin = origin;
        }
    } else if (message == WM_LBUTTONUP && m_dragging) {
        // The panel jumps on release by the distance the pointer moved.
        CRect window;
        GetWindowRect(&window);
        int dx = point.x - m_pressPoint.x, dy = point.y - m_pressPoint.y;
        MoveWindow(m_pressOrigin.x + dx, m_pressOrigin.y + dy, window.Width(), window.Height(), TRUE);
        m_dragging = false;
    }
}

LRESULT CALLBACK CTradeDlg::DragHook(int code, WPARAM wParam, LPARAM lParam)
{
    // A hidden panel keeps its floating mode (the next toggle docks it); presses on the windows
    // under where it stood are not a drag of it.
    if (code == HC_ACTION && g_tradeDlg != nullptr && ::IsWindowVisible(g_tradeDlg->GetSafeHwnd()) &&
        g_tradeDlg->m_floating) {
        const MSLLHOOKSTRUCT* event = LowLevelMouseEvent(lParam);
        if (wParam == WM_LBUTTONDOWN || wParam == WM_LBUTTONUP)
            g_tradeDlg->OnHookButton((UINT)wParam, event->pt);
    }
    return ::CallNextHookEx(NULL, code, wParam, lParam);
}
