// The records that travel with the trading windows' messages. Each belongs to its sender and
// is valid only during the synchronous call; a receiver copies what it keeps. Every module
// uses the one shared run-time, so CString members may be assigned across modules.
#pragma once
#include <afx.h>
#include <afxwin.h>

#include "InstrumentInfo.h"
#include "TradingMessages.h"

// The container's header strip: a status form (title and link) or the five account figures.
struct AccountSummary
{
    enum { kFigures = 5 };
    struct Figure
    {
        CString label;
        CString value;
        COLORREF colour = 0;
        CFont* font = nullptr;
    };
    COLORREF background = 0xC0C0C0;
    CString title;
    COLORREF titleColour = 0;
    CFont* titleFont = nullptr;
    Figure figures[kFigures];
    int linkEnabled = 0;  // 1: status form
    CString link;
    COLORREF linkColour = 0xFF0000;
    CFont* linkFont = nullptr;
};

// What the order form sends up with an order.
struct OrderTicket
{
    CString direction;  // "买入" or "卖出"
    CString priceType;  // "市价", "限价" or "条件止损价"
    CString quantity;
    CString code;
    CString name;
    CString defaultQuantity;
    int reserved6 = 0;
    CString sharesPerUnit = "1";
    CString text8;      // the instrument's hint
    int value9 = 0;     // quantity decimals
    CString price;
    CString text11;
    CString text12;
    int reserved13 = 0;
    int priceDecimals = 0;
    CString priceStep;
};

// A conditional order as the order form arms it: the settings dialog's choice with the
// form's instrument, price type, price (or price kind) and quantity. Sent up on "确定"; sent
// down to open the settings on an armed order ("修改"), whose id it then carries back.
struct ConditionTicket
{
    CString id;             // empty: a new conditional order
    int trigger = 0;        // 0 price condition, 1 at the open, 2 at a time, 3 sent by hand
    int source = 0;         // 0 "最新价", 1 "买一价", 2 "卖一价"
    int count = 2;          // quotes in a row
    int comparison = 0;     // 0 ">=", 1 "<="
    CString triggerPrice;
    SYSTEMTIME fireAt{};    // trigger 2: the local time the picker shows
    int direction = 0;      // 0 "买入", 1 "卖出"
    int openClose = 0;      // 0 "开仓", 1 "平今", 2 "平仓"
    CString code;
    CString name;
    CString priceType;
    CString price;
    CString quantity;
    CString priceStep;
};

struct PasswordRequest
{
    CString current;
    CString newPassword;
    CString newAgain;
};

struct StatusLine
{
    CString text;
    COLORREF colour = 0;
};

// One edit of a list window: op 0 insert row, 1 set cell, 2 delete row, 3 delete all rows,
// 4 set one row from "|" cells, 5 set consecutive rows from "\n" rows, 6 delete a column.
struct ListCommand
{
    int op = 0;
    int row = 0;
    int col = 0;
    CString text;
};

struct ButtonState
{
    CString caption;
    int enable = 1;
    int highlight = 1;
};

struct ListRequest
{
    CString command;
    CString rows;
};

// op 0 append in the page's style, 1 clear, 2 take the style from the record and append.
struct QueryText
{
    int op = 0;
    CString text;
    int scrollToEnd = 0;
    CString faceName;
    COLORREF colour = 0;
    int height = 0;
    int bold = 0;
};

struct QueryRequest
{
    CString command;
    CString queryDate;
    CString startDate;
    CString endDate;
};

// ---- the record each message carries, named once for sender and handler ----
#include <map>
#include "RecordMessage.h"

typedef RecordMessage<WM_PLATFORM_SUMMARY, const AccountSummary> PlatformSummaryMessage;
typedef RecordMessage<WM_ORDER_INSTRUMENT, const InstrumentInfo> OrderInstrumentMessage;
typedef RecordMessage<WM_ORDER_PAGE_EVENT, const CString> OrderPageEventMessage;
typedef RecordMessage<WM_ORDER_REQUEST, const OrderTicket> OrderRequestMessage;
typedef RecordMessage<WM_ORDER_CONDITION, const ConditionTicket> OrderConditionMessage;
typedef RecordMessage<WM_ORDER_EDIT_CONDITION, const ConditionTicket> OrderEditConditionMessage;
// A command of the conditional-order lists: the button's caption, and in `rows` the selected
// row of "条件单" as a decimal number ("-1" when none).
typedef RecordMessage<WM_TRIGGERS_COMMAND, const ListRequest> TriggersCommandMessage;
// The chosen position's row text.
typedef RecordMessage<WM_POSITIONS_ROW, const CString> PositionsRowMessage;
typedef RecordMessage<WM_QUERY_TAB, const CString> QueryTabMessage;
typedef RecordMessage<WM_QUERY_REQUEST, const QueryRequest> QueryRequestMessage;
// Page 6 of the queries: whether a next page exists, under key 0.
typedef RecordMessage<WM_QUERY_PAGE_6, const std::map<int, int>> NextPageStateMessage;
typedef RecordMessage<WM_PASSWORD_STATUS, const StatusLine> PasswordStatusMessage;
typedef RecordMessage<WM_PASSWORD_REQUEST, const PasswordRequest> PasswordRequestMessage;
// A message the host's loop is about to dispatch; the container may change it.
typedef RecordMessage<WM_PLATFORM_PRETRANSLATE, MSG> PlatformPreTranslateMessage;
// The caption of the header's button pressed.
typedef RecordMessage<WM_PLATFORM_HEADER_BUTTON, const CString> PlatformHeaderButtonMessage;
// The text of the chosen tree item.
typedef RecordMessage<WM_PLATFORM_ITEM_SELECTED, const CString> PlatformItemSelectedMessage;

// Messages numbered by the window that answers them (the list windows are told theirs, the
// query pages serve several numbers each).
typedef SentRecord<const ListCommand> ListCommandRecord;
typedef SentRecord<const ButtonState> ButtonStateRecord;
typedef SentRecord<const QueryText> QueryTextRecord;
typedef SentRecord<const StatusLine> StatusLineRecord;
// The requests the list windows send up under their own numbers; the command picks the handler.
typedef SentRecord<const ListRequest> ListRequestRecord;
// The chosen row's text, under each list window's own number.
typedef SentRecord<const CString> RowTextRecord;
