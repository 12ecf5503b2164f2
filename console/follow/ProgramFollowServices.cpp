#include "ProgramFollowServices.h"

#include <type_traits>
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

template <class Message>
int CProgramFollowServices::SendToMainWindow(const typename Message::RecordType& record)
{
    if (!IsWindow(m_mainWindow))
        return -1;
    // The window reads the record during the call. Should the call time out, the window may
    // still read it later, so the copy it points to is then left alive on purpose.
    typedef typename std::remove_const<typename Message::RecordType>::type Record;
    Record* copy = new Record(record);
    LRESULT answer = 0;
    if (!Message::SendWithin(m_mainWindow, *copy, kSendTimeoutMs, answer))
        return SEND_TIMED_OUT;
    delete copy;
    return (int)answer;
}

int CProgramFollowServices::SendOrder(const OrderRequest& request)
{
    return SendToMainWindow<SendNewOrderMessage>(request);
}

// Through the main window, never straight onto the order session: the refusal of a cancel the
// main window did not know of would be charged to the oldest of its own requests.
int CProgramFollowServices::SendCancel(const CString& orderKey)
{
    return SendToMainWindow<SendFollowCancelMessage>(orderKey);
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
