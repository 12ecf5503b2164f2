// The account's funds: the latest funds record as the receivers push it, the account summary of
// the funds page and its query, and the trade panel's header that shows them. The total assets
// go on to the risk monitor and the risk settings window.
#pragma once
#include <afx.h>
#include "DeskContext.h"
#include "RiskMonitor.h"
#include "SummaryRecord.h"

class CAccountFunds
{
public:
    CAccountFunds(const CDeskContext& context, CRiskMonitor& risk);
    CAccountFunds(const CAccountFunds&) = delete;
    CAccountFunds& operator=(const CAccountFunds&) = delete;

    // The texts that go with the funds: the account title of the trade dialog's header and the
    // account and user names of the funds page.
    void SetAccountTexts(const CString& title, const CString& accountName, const CString& userName);

    // A whole record (query receiver), or one whose empty texts keep what was known (trade
    // receiver).
    void OnFundsUpdate(const SummaryRecord& funds) { TakeFunds(funds, false); }
    void OnFundsReply(const SummaryRecord& funds) { TakeFunds(funds, true); }
    // The funds page's query ("querysummary@") and its reply.
    void Query();
    void OnAccountSummary(const SummaryRecord& funds);
    // The funds query ended unanswered: funds records go back to the plain funds handler.
    void OnQueryEnded();
    // The trade panel's header with the account figures (both connections logged in).
    void ShowAccountHeader();
    const SummaryRecord& GetFunds() const { return m_funds; }

private:
    void TakeFunds(const SummaryRecord& funds, bool nonEmptyOnly);
    CString SummaryText(const SummaryRecord& funds) const;

    const CDeskContext& m_context;
    ITradingWindows& m_windows;
    CQueryGate& m_gate;
    CRiskMonitor& m_risk;
    SummaryRecord m_funds;
    CString m_accountTitle;
    CString m_accountName;
    CString m_userName;
};
