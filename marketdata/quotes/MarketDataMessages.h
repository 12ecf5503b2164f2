// Private messages with which the market-data workers report to the main window, and the
// window they report to. Workers send them synchronously: every pointer in wParam or lParam
// lives in the sender and is valid only during the call, so the receiver copies what it keeps.
#pragma once
#include <afx.h>
#include <map>
#include <vector>
#include "ContractList.h"
#include "KLineBar.h"
#include "MarketListItem.h"
#include "QuoteRow.h"
#include "QuoteUpdate.h"
#include "RecordMessage.h"
#include "ReplyMessages.h"

// wParam = QuoteBatch* (std::vector<QuoteUpdate>), lParam = 0
#define WM_QUOTE_BATCH 11108
typedef RecordMessage<WM_QUOTE_BATCH, const QuoteBatch> QuoteBatchMessage;
// wParam = 1 A shares, 0 Hong Kong; lParam = std::vector<MarketListItem>*
#define WM_MARKETLIST_READY 11122
typedef RecordMessage<WM_MARKETLIST_READY, const std::vector<MarketListItem>, kRecordInLParam> MarketListReadyMessage;
// wParam = 1 A shares, 0 Hong Kong; lParam = std::vector<QuoteRow>*
#define WM_MARKETINFO_READY 11124
typedef RecordMessage<WM_MARKETINFO_READY, const std::vector<QuoteRow>, kRecordInLParam> MarketInfoReadyMessage;
// wParam = KLineDelivery* (one new bar and its series), lParam = 0
#define WM_KLINE_LOADED 11126
typedef RecordMessage<WM_KLINE_LOADED, const KLineDelivery> KLineLoadedMessage;

// wParam the first of the quote connection's three contract texts, lParam its contracts by code.
typedef RecordPairMessage<WM_QUOTE_CONNECTION_DATA, const CString, const CContractList>
    QuoteConnectionDataMessage;

// The window that receives the messages above (the main window stores its handle during its
// initialisation). Null until set; a worker with no window to report to delivers nothing.
void SetMarketDataWindow(HWND hWnd);
HWND GetMarketDataWindow();
