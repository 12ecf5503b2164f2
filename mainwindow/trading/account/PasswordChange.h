// Changing the trading password: the new password is checked here, sent on the query
// connection, and replaces the one the session data keeps only when the server accepted the
// change this program asked for. Without a trading account (set here, or the connections say
// so) it is refused.
#pragma once
#include <afx.h>
#include "DeskContext.h"
#include "SessionData.h"

class CPasswordChange
{
public:
    CPasswordChange(const CDeskContext& context, CSessionData& session);
    CPasswordChange(const CPasswordChange&) = delete;
    CPasswordChange& operator=(const CPasswordChange&) = delete;

    void SetAccountOpen(bool open) { m_accountOpen = open; }
    void OnChangePassword(const CString& current, const CString& newPassword, const CString& newAgain);
    void OnPasswordResult(const CString& result);

private:
    const CDeskContext& m_context;
    ITradingWindows& m_windows;
    CSessionData& m_session;
    bool m_accountOpen;
    CString m_pendingNewPassword;
};
