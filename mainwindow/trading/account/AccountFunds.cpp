#include "AccountFunds.h"
#include "ConnectionStates.h"
#include "NumberText.h"
#include "ReplyMessages.h"
#include "TextHelpers.h"

CAccountFunds::CAccountFunds(const CDeskContext& context, CRiskMonitor& risk)
    : m_context(context), m_windows(context.Windows()), m_gate(context.Gate()), m_risk(risk)
{
}

void CAccountFunds::SetAccountTexts(const CString& title, const CString& accountName, const CString& userName)
{
    m_accountTitle = title;
    m_accountName = accountName;
    m_userName = userName;
}

void CAccountFunds::TakeFunds(const SummaryRecord& funds, bool nonEmptyOnly)
{
    for (int i = 0; i < SummaryRecord::kFieldCount; ++i)
        if (!nonEmptyOnly || !funds.strFields[i].IsEmpty())
            m_funds.strFields[i] = funds.strFields[i];
    // Only a total this record carries: one kept from before would put a figure of a lost
    // query connection back in front of the risk monitor.
    m_risk.SetTotalAssets(funds.strFields[0]);
    m_windows.ShowRiskAssets(m_funds);
    if (TradeConnectionState == CONNECTION_LOGGED_IN && m_windows.HasTradeDialog())
        m_windows.ShowAccountSummary(m_accountTitle, m_funds);
}

void CAccountFunds::ShowAccountHeader()
{
    if (m_windows.HasTradeDialog())
        m_windows.ShowAccountSummary(m_accountTitle, m_funds);
}

void CAccountFunds::Query()
{
    if (!m_gate.SetPending(CQueryGate::FUNDS, true))
        return;
    m_windows.SendQueryText(ITradingWindows::FUNDS_PAGE, "", ITradingWindows::QUERY_TEXT_CLEAR);
    m_context.Slots().Set(CReplySlots::FUNDS_SLOT, WM_REPLY_ACCOUNT_SUMMARY);
    m_context.CheckSent(m_context.Wire().QuerySummary(), CQueryGate::FUNDS);
}

void CAccountFunds::OnQueryEnded()
{
    m_context.Slots().Set(CReplySlots::FUNDS_SLOT, WM_FUNDS_UPDATE);
}

CString CAccountFunds::SummaryText(const SummaryRecord& funds) const
{
    struct Line
    {
        const char* label;
        CString value;
    };
    const CString* f = funds.strFields;
    const CString currency = f[6].IsEmpty() ? CString("---") : GetCurrencyName(f[6]);
    const Line head[] = {{"账户名:", m_accountName}, {"姓名:", m_userName}, {"币种:", currency}};
    const Line figures[] = {
        {"总资产:", FormatDisplayValue(FormatNumberString(f[0], 2))},
        {"初始保证金:", FormatDisplayValue(FormatNumberString(f[1], 2))},
        {"占用保证金:", FormatDisplayValue(FormatNumberString(f[2], 2))},
        {"可用资金:", FormatDisplayValue(FormatNumberString(f[3], 2))},
        {"流动性:", FormatDisplayValue(FormatNumberString(f[4], 2))},
        {"美股T+0次数:", FormatCountText(FormatNumberString(f[5], 0))},
    };
    CString text;
    CString line;
    for (size_t i = 0; i < _countof(head); ++i)
    {
        line.Format("%-25s%12s\n", head[i].label, (LPCSTR)head[i].value);
        text += line;
    }
    text += "\n";
    for (size_t i = 0; i < _countof(figures); ++i)
    {
        line.Format("%-25s%12s\n", figures[i].label, (LPCSTR)figures[i].value);
        text += line;
    }
    return text;
}

void CAccountFunds::OnAccountSummary(const SummaryRecord& funds)
{
    if (!m_windows.HasTradeDialog())
        return;
    m_windows.SendQueryText(ITradingWindows::FUNDS_PAGE, SummaryText(funds), ITradingWindows::QUERY_TEXT_APPEND);
    TakeFunds(funds, false);
    m_gate.EndIf(CQueryGate::FUNDS);
}
