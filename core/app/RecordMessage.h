// A private window message that carries one declared record by address in wParam, sent
// synchronously (the sender owns the record; it is valid during the call only). Sender and
// handler both name the message by one typedef of this template, so they cannot disagree on
// what the pointer points to: a message between threads has one record type, the same at
// both ends.
#pragma once
#include <windows.h>
#include <memory>

template <UINT Message, class Record>
struct RecordMessage
{
    enum : UINT { kId = Message };
    typedef Record RecordType;

    // Sends the record and waits for the handler (which answers messages sent to the
    // sender's thread meanwhile).
    static LRESULT Send(HWND target, const Record& record)
    {
        return ::SendMessage(target, Message, reinterpret_cast<WPARAM>(&record), 0);
    }

    // The handler's view of the record: null when the sender passed none.
    static const Record* Read(WPARAM wParam)
    {
        return reinterpret_cast<const Record*>(wParam);
    }
};

// A private window message that hands one heap record by address in wParam to the window's
// thread, posted: the handler owns the record from the moment it takes it. A record whose post
// fails (the window is gone, the queue is full) is freed by the poster, and one still queued
// when the window ends is freed by DiscardQueued, so every record has exactly one owner.
template <UINT Message, class Record, class Free = std::default_delete<Record>>
struct PostedRecordMessage
{
    enum : UINT { kId = Message };
    typedef Record RecordType;
    typedef std::unique_ptr<Record, Free> Owned;

    // True when posted; otherwise the record has been freed.
    static bool Post(HWND target, Owned record)
    {
        // A null target would make it a message of the posting thread, which nobody takes.
        if (!record || target == NULL || !::PostMessage(target, Message, reinterpret_cast<WPARAM>(record.get()), 0))
            return false;
        record.release();  // the handler's now
        return true;
    }

    // The handler's record: it is freed when the handler lets it go.
    static Owned Take(WPARAM wParam)
    {
        return Owned(reinterpret_cast<Record*>(wParam));
    }

    // Frees the records still queued for the window; for its end, when they will not be
    // handled. Returns how many there were.
    static int DiscardQueued(HWND target)
    {
        int discarded = 0;
        MSG message;
        while (::PeekMessage(&message, target, Message, Message, PM_REMOVE))
        {
            Take(message.wParam);
            ++discarded;
        }
        return discarded;
    }
};
