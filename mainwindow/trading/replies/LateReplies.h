// Replies owed to queries that timed out, per reply stream of the query connection. The
// connection answers in order, so the next reply of a stream with a debt is the late one: it is
// dropped, so that it does not reach the handler of the next request.
#pragma once
#include <afx.h>

class CLateReplies
{
public:
    enum Stream
    {
        POSITION_STREAM = 0,
        LIST_STREAM,
        STREAM_COUNT
    };

    CLateReplies();
    CLateReplies(const CLateReplies&) = delete;
    CLateReplies& operator=(const CLateReplies&) = delete;

    // The stream that carries the reply of a query kind; -1 for kinds without one.
    static int StreamOfKind(int kind);
    void NoteQuerySent(int kind);
    // A query of this kind timed out: its reply is owed unless one was dropped since it went.
    void NoteTimedOut(int kind);
    // True when the reply belongs to a query that already timed out (it is dropped).
    bool DropLateReply(Stream stream);
    // The late reply of the stream has ended: one less is owed.
    void LateReplyEnded(Stream stream) { --m_lateReplies[stream]; }
    // A reply that comes whole (a list): true when it was late, dropped and no longer owed.
    bool TakeLateReply(Stream stream);
    // A late positions list ended: the query receiver's end of it must not end the next query.
    void SwallowReceiverEnd();
    // The query receiver ends a query: true when that end belongs to a late list (it is
    // swallowed). Called on the receiver's thread.
    bool TakeSwallowedEnd();
    // A new login of the query connection, or its loss: nothing is owed any more.
    void Forget();

private:
    int m_lateReplies[STREAM_COUNT];
    // A reply was dropped since the stream's last query went out: when that query times out
    // anyway, the reply dropped was its own and nothing more is owed.
    bool m_droppedSinceSent[STREAM_COUNT];
    // Set on the user-interface thread, read by the query receiver's thread.
    volatile LONG m_swallowReceiverEnd;
};
