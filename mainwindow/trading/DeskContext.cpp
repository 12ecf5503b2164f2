#include "DeskContext.h"
#include "ConnectionStates.h"
#include "ServerSession.h"

const char CDeskContext::kSendFailed[] = "请求发送失败，请检查网络连接！";

CDeskContext::CDeskContext(CReplySlots& slots, ITradeWire& wire, ITradingWindows& windows, QuoteStore& store,
                           CQueryGate& gate, CToldNotices& notices)
    : m_slots(slots), m_wire(wire), m_windows(windows), m_store(store), m_gate(gate), m_notices(notices)
{
}

bool CDeskContext::RequireQueryConnection(bool tell) const
{
    if (QueryConnectionState == CONNECTION_LOGGED_IN)
        return true;
    if (tell)
        Tell("查询服务器已断开！不能进行查询操作！");
    return false;
}

bool CDeskContext::RequireTradeConnection(LPCSTR refusal, bool tell) const
{
    if (TradeConnectionState == CONNECTION_LOGGED_IN)
        return true;
    if (tell)
        Tell(refusal);
    return false;
}

bool CDeskContext::CheckSent(int result, int kind, bool tell) const
{
    if (result == 0)
        return true;
    m_gate.EndIf(kind);
    if (tell)
        Tell(kSendFailed);
    return false;
}

LPCSTR CDeskContext::SendFailureText(int result, LPCSTR disconnected)
{
    return result == CServerSession::SEND_NO_CONNECTION ? disconnected : kSendFailed;
}
