// The main window's messages that the trade dialog relays or receives, numbered as the main
// window handles them. Kept in a namespace of their own so they sit beside the main window's
// other message lists without a clash of names.
#pragma once
#include <winsock2.h>
#include <windows.h>
#include <TradingRecords.h>
#include "OrderEntry.h"
#include "RecordMessage.h"

namespace tradepanel {

enum : UINT {
    WM_TRADE_SET_INSTRUMENT = 11034,
    WM_QUERY_POSITIONS = 11078,
    WM_PLACE_ORDER = 11081,
    WM_QUERY_ORDERS_ALL = 11082,
    WM_QUERY_ORDERS_CANCELLABLE = 11083,
    WM_ORDER_ROW_SELECTED = 11084,
    WM_CANCEL_ORDER = 11085,
    WM_CANCEL_ALL_ORDERS = 11086,
    WM_FILLS_VIEW_DETAIL = 11087,
    WM_FILLS_VIEW_BY_ORDER = 11088,
    WM_FILLS_VIEW_BY_CONTRACT = 11089,
    WM_QUERY_TAB_CHANGED = 11096,
    WM_QUERY_HISTORY = 11097,
    WM_QUERY_PRINT = 11098,
    WM_QUERY_NEXT_PAGE = 11099,
    WM_PANEL_HIDE = 11105,
    WM_PANEL_FLOAT = 11106,
    WM_CHANGE_PASSWORD = 11112,
    WM_REFRESH_FILLS = 11113,
    WM_CLOSE_POSITION = 11118,
    WM_CLOSE_ALL_POSITIONS = 11119,
    WM_ARM_CONDITION = 11140,
    WM_CONDITION_COMMAND = 11141,
    // Relayed under their own numbers.
    WM_SHOW_ORDER_DETAIL_OPTION = 1176,
    WM_POSITION_ROW_SELECTED = 1375,
};

// Relayed from the trading windows' own messages, so each carries the record its source does.
// The board's chosen instrument, in lParam.
typedef RecordMessage<WM_TRADE_SET_INSTRUMENT, const InstrumentInfo, kRecordInLParam> TradeSetInstrumentMessage;
typedef RecordMessage<WM_PLACE_ORDER, const OrderTicket> PlaceOrderMessage;
// The conditional-order settings confirmed: a new conditional order, or the change of one.
typedef RecordMessage<WM_ARM_CONDITION, const ConditionTicket> ArmConditionMessage;
// A command of the conditional-order lists, with the selected row of "条件单".
typedef RecordMessage<WM_CONDITION_COMMAND, const ListRequest> ConditionCommandMessage;
typedef RecordMessage<WM_QUERY_HISTORY, const QueryRequest> QueryHistoryMessage;
typedef RecordMessage<WM_CHANGE_PASSWORD, const PasswordRequest> ChangePasswordMessage;
typedef RecordMessage<WM_POSITION_ROW_SELECTED, const CString> PositionRowSelectedMessage;
// The chosen row as an order entry (its first texts are the row's cells).
typedef RecordMessage<WM_ORDER_ROW_SELECTED, const OrderEntry> OrderRowSelectedMessage;

}  // namespace tradepanel
