// The trading desk's message boxes. A box asked for while a reply is handled waits until the
// handler has returned: the receiver that delivered the reply waits for the handler, and a box
// standing meanwhile would hold that receiver and every reply behind it. The owner window is
// asked to show the held boxes with WM_DESK_NOTICES, one at a time, in order.
#pragma once
#include <afx.h>
#include <deque>

class CToldNotices
{
public:
    CToldNotices();
    CToldNotices(const CToldNotices&) = delete;
    CToldNotices& operator=(const CToldNotices&) = delete;

    // Owner of the boxes and receiver of WM_DESK_NOTICES.
    void SetOwner(HWND owner) { m_owner = owner; }
    // Shows the box now, or holds it while a reply is handled.
    void Tell(LPCSTR text);
    // The handler of WM_DESK_NOTICES: the held boxes, one at a time, in order.
    void ShowHeld();
    size_t HeldCount() const { return m_notices.size(); }

    // While a reply is handled (nested replies count), boxes are held.
    class ReplyScope
    {
    public:
        explicit ReplyScope(CToldNotices& notices) : m_notices(notices) { ++m_notices.m_replyDepth; }
        ~ReplyScope() { --m_notices.m_replyDepth; }
        ReplyScope(const ReplyScope&) = delete;
        ReplyScope& operator=(const ReplyScope&) = delete;

    private:
        CToldNotices& m_notices;
    };

private:
    HWND m_owner;
    int m_replyDepth;
    std::deque<CString> m_notices;
    bool m_noticesPosted;
    bool m_showingNotices;
};
