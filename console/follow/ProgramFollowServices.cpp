#include "ProgramFollowServices.h"

#include <vector>

#include "QuoteStore.h"
#include "RandomId.h"
#include "ServerClock.h"
#include "SymbolRules.h"
#include "ThreadWait.h"
#include "TradingSessions.h"

CProgramFollowServices::CProgramFollowServices(HWND mainWindow) : m_mainWindow(mainWindow)
{
}

bool CProgramFollowServices::FindSectorName(const CString& code, CString& sectorName)
{
    CString marketKey, extra;
    return GetQuoteStore().FindInstrument(code, marketKey, sectorName, extra) != FALSE;
}

int CProgramFollowServices::GetPriceDecimals(const CString& code)
{
    return ::GetPriceDecimals(code);
}

CString CProgramFollowServices::GetMinPriceStep(const CString& code)
{
    return ::GetMinPriceStep(code);
}

CString CProgramFollowServices::GetLastSessionEnd(const CString& code)
{
    std::vector<SessionRange> sessions;
    GetTradingSessions(code, sessions);
    return sessions.empty() ? CString() : sessions.back().strEnd;
}

bool CProgramFollowServices::GetLastPrice(const CString& code, CString& lastPrice)
{
    SectorRow row;
    if (!GetQuoteStore().GetQuoteRow(code, row))
        return false;
    lastPrice = row.quote.strLastPrice;
    return true;
}

bool CProgramFollowServices::FindOrderStateByClientRef(const CString& clientRef,
                                                       OrderStateRecord& state)
{
    return GetQuoteStore().FindOrderStateByFirstKey(clientRef, state) != FALSE;
}

bool CProgramFollowServices::FindOrderState(const CString& orderKey, OrderStateRecord& state)
{
    return GetQuoteStore().FindOrderState(orderKey, state) != FALSE;
}

template <class Record>
int CProgramFollowServices::SendToMainWindow(UINT message, const Record& record)
{
    if (!IsWindow(m_mainWindow))
        return -1;
    // The window reads the record during the call. Should the call time out, the window may
    // still read it later, so the copy it points to is then left alive on purpose.
    Record* copy = new Record(record);
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutA(m_mainWindow, message, (WPARAM)copy, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                             kSendTimeoutMs, &answer))
        return SEND_TIMED_OUT;
    delete copy;
    return (int)(LRESULT)answer;
}

int CProgramFollowServices::SendOrder(const OrderRequest& request)
{
    return SendToMainWindow(WM_SEND_NEW_ORDER, request);
}

// Through the main window, never straight onto the order session: the refusal of a cancel the
// main window did not know of would be charged to the oldest of its own requests.
int CProgramFollowServices::SendCancel(const CString& orderKey)
{
    return SendToMainWindow(WM_SEND_FOLLOW_CANCEL, orderKey);
}

CString CProgramFollowServices::MakeClientRef()
{
    return MakeRandomId();
}

CTime CProgramFollowServices::GetServerTime()
{
    return ::GetServerTime();
}

ULONGLONG CProgramFollowServices::GetTickMs()
{
    return GetTickCount64();
}

bool CProgramFollowServices::WaitForStop(HANDLE stopEvent, DWORD ms)
{
    return WaitForSingleObject(stopEvent, ms) == WAIT_OBJECT_0;
}
