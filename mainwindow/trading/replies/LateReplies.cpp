#include "LateReplies.h"
#include "QueryGate.h"

CLateReplies::CLateReplies() : m_swallowReceiverEnd(0)
{
    for (int i = 0; i < STREAM_COUNT; ++i)
    {
        m_lateReplies[i] = 0;
        m_droppedSinceSent[i] = false;
    }
}

int CLateReplies::StreamOfKind(int kind)
{
    switch (kind)
    {
    case CQueryGate::POSITIONS:
        return POSITION_STREAM;
    case CQueryGate::ALL_ORDERS:
    case CQueryGate::CANCELLABLE_ORDERS:
    case CQueryGate::HISTORY:
    case CQueryGate::FILLS:
        return LIST_STREAM;
    default:
        return -1;
    }
}

void CLateReplies::NoteQuerySent(int kind)
{
    const int stream = StreamOfKind(kind);
    if (stream >= 0)
        m_droppedSinceSent[stream] = false;
}

void CLateReplies::NoteTimedOut(int kind)
{
    const int stream = StreamOfKind(kind);
    if (stream >= 0 && !m_droppedSinceSent[stream])
        ++m_lateReplies[stream];
}

bool CLateReplies::DropLateReply(Stream stream)
{
    if (m_lateReplies[stream] == 0)
        return false;
    m_droppedSinceSent[stream] = true;
    return true;
}

bool CLateReplies::TakeLateReply(Stream stream)
{
    if (!DropLateReply(stream))
        return false;
    LateReplyEnded(stream);
    return true;
}

void CLateReplies::SwallowReceiverEnd()
{
    InterlockedExchange(&m_swallowReceiverEnd, 1);
}

bool CLateReplies::TakeSwallowedEnd()
{
    return InterlockedExchange(&m_swallowReceiverEnd, 0) != 0;
}

void CLateReplies::Forget()
{
    for (int i = 0; i < STREAM_COUNT; ++i)
    {
        m_lateReplies[i] = 0;
        m_droppedSinceSent[i] = false;
    }
    InterlockedExchange(&m_swallowReceiverEnd, 0);
}
