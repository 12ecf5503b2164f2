#include "ToldNotices.h"
#include "TradingMessage.h"

CToldNotices::CToldNotices()
    : m_owner(NULL), m_replyDepth(0), m_noticesPosted(false), m_showingNotices(false)
{
}

void CToldNotices::Tell(LPCSTR text)
{
    if (m_replyDepth == 0)
    {
        ShowTradingMessage(m_owner, text);
        return;
    }
    m_notices.push_back(text);
    if (!m_noticesPosted && ::IsWindow(m_owner))
        m_noticesPosted = ::PostMessage(m_owner, WM_DESK_NOTICES, 0, 0) != FALSE;
}

void CToldNotices::ShowHeld()
{
    m_noticesPosted = false;
    // A notice told while one of these boxes stands waits for the loop below.
    if (m_showingNotices)
        return;
    m_showingNotices = true;
    while (!m_notices.empty())
    {
        const CString text = m_notices.front();
        m_notices.pop_front();
        ShowTradingMessage(m_owner, text);
    }
    m_showingNotices = false;
}
