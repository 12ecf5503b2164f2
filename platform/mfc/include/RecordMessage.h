// Private window messages that carry a declared record by address in a parameter. Sender and
// handler both name the message by one typedef of these templates, so they cannot disagree on
// what the pointer points to: a message between threads or modules has one record type, the
// same at both ends. This header and the declarations built on it are the only places where a
// message parameter becomes a pointer.
//
// A record may be declared const (the handler only reads it) or not (the handler fills it in
// or keeps it, as the message's own comment says).
//
// Sent records live in the sender and are valid during the call only. Posted records belong to
// the message: Post hands the record over and frees it itself when the post fails (the target
// is gone), the handler takes it with Take, and the target's owner frees what is still queued
// when the window goes with DiscardQueued.
#pragma once
#include <winsock2.h>
#include <windows.h>
#include <memory>

// Which parameter carries the record's address; the other may carry a plain value.
enum RecordCarrier { kRecordInWParam, kRecordInLParam };

// A record in one parameter of a message whose number is chosen at run time (a window told
// by its host which numbers to answer with, or a relay that serves several messages).
template <class Record, RecordCarrier Carrier = kRecordInWParam>
struct MessageRecord
{
    typedef Record RecordType;

    static LRESULT Send(HWND target, UINT message, Record& record, INT_PTR other = 0)
    {
        return SendPointer(target, message, &record, other);
    }

    // For a message whose record may be absent: a null record arrives as null.
    static LRESULT SendPointer(HWND target, UINT message, Record* record, INT_PTR other = 0)
    {
        return ::SendMessage(target, message, WParamOf(record, other), LParamOf(record, other));
    }

    // Sends and waits at most timeoutMs, not at all for a hung target; false when the call
    // did not complete (the handler may then still read the record later).
    static bool SendWithin(HWND target, UINT message, Record& record, UINT timeoutMs, LRESULT& answer)
    {
        DWORD_PTR result = 0;
        if (!::SendMessageTimeoutA(target, message, WParamOf(&record, 0), LParamOf(&record, 0),
                                   SMTO_NORMAL | SMTO_ABORTIFHUNG, timeoutMs, &result))
            return false;
        answer = static_cast<LRESULT>(result);
        return true;
    }

    // The handler's view of the record: null when the sender passed none.
    static Record* Read(WPARAM wParam, LPARAM lParam)
    {
        return reinterpret_cast<Record*>(Carrier == kRecordInWParam ? static_cast<INT_PTR>(wParam)
                                                                    : static_cast<INT_PTR>(lParam));
    }
    static Record* Read(WPARAM wParam)
    {
        static_assert(Carrier == kRecordInWParam, "this message carries its record in lParam");
        return Read(wParam, 0);
    }

    // The plain value carried beside the record.
    static INT_PTR Other(WPARAM wParam, LPARAM lParam)
    {
        return Carrier == kRecordInWParam ? static_cast<INT_PTR>(lParam) : static_cast<INT_PTR>(wParam);
    }

    // Hands the record to the target's queue; when the post fails the record is freed here.
    static bool Post(HWND target, UINT message, std::unique_ptr<Record> record, INT_PTR other = 0)
    {
        if (target == NULL || !::PostMessage(target, message, WParamOf(record.get(), other),
                                             LParamOf(record.get(), other)))
            return false;
        record.release();
        return true;
    }

    // The handler of a posted record owns it from here.
    static std::unique_ptr<Record> Take(WPARAM wParam, LPARAM lParam)
    {
        return std::unique_ptr<Record>(Read(wParam, lParam));
    }

    // Frees the records of the posts still queued for the target; its owning thread calls
    // this as the window goes, after which a post to it fails and frees its own record.
    static void DiscardQueued(HWND target, UINT message)
    {
        MSG queued;
        while (target != NULL && ::PeekMessage(&queued, target, message, message, PM_REMOVE))
            Take(queued.wParam, queued.lParam);
    }

private:
    static WPARAM WParamOf(Record* record, INT_PTR other)
    {
        return Carrier == kRecordInWParam ? reinterpret_cast<WPARAM>(record) : static_cast<WPARAM>(other);
    }
    static LPARAM LParamOf(Record* record, INT_PTR other)
    {
        return Carrier == kRecordInWParam ? static_cast<LPARAM>(other) : reinterpret_cast<LPARAM>(record);
    }
};

// A record in one parameter of a message with a fixed number.
template <UINT Message, class Record, RecordCarrier Carrier = kRecordInWParam>
struct RecordMessage
{
    enum : UINT { kId = Message };
    typedef Record RecordType;
    typedef MessageRecord<Record, Carrier> Carried;

    // Sends the record and waits for the handler (which answers messages sent to the
    // sender's thread meanwhile).
    static LRESULT Send(HWND target, Record& record, INT_PTR other = 0)
    {
        return Carried::Send(target, Message, record, other);
    }
    static LRESULT SendPointer(HWND target, Record* record, INT_PTR other = 0)
    {
        return Carried::SendPointer(target, Message, record, other);
    }
    static bool SendWithin(HWND target, Record& record, UINT timeoutMs, LRESULT& answer)
    {
        return Carried::SendWithin(target, Message, record, timeoutMs, answer);
    }
    static Record* Read(WPARAM wParam, LPARAM lParam) { return Carried::Read(wParam, lParam); }
    static Record* Read(WPARAM wParam)
    {
        static_assert(Carrier == kRecordInWParam, "this message carries its record in lParam");
        return Carried::Read(wParam, 0);
    }
    static INT_PTR Other(WPARAM wParam, LPARAM lParam) { return Carried::Other(wParam, lParam); }

    static bool Post(HWND target, std::unique_ptr<Record> record, INT_PTR other = 0)
    {
        return Carried::Post(target, Message, std::move(record), other);
    }
    static std::unique_ptr<Record> Take(WPARAM wParam, LPARAM lParam) { return Carried::Take(wParam, lParam); }
    static void DiscardQueued(HWND target) { Carried::DiscardQueued(target, Message); }
};

// Two records, the first in wParam and the second in lParam, sent together.
template <UINT Message, class First, class Second>
struct RecordPairMessage
{
    enum : UINT { kId = Message };

    static LRESULT Send(HWND target, First& first, Second& second)
    {
        return SendPointers(target, &first, &second);
    }
    static LRESULT SendPointers(HWND target, First* first, Second* second)
    {
        return ::SendMessage(target, Message, reinterpret_cast<WPARAM>(first), reinterpret_cast<LPARAM>(second));
    }
    static First* ReadFirst(WPARAM wParam, LPARAM) { return reinterpret_cast<First*>(wParam); }
    static Second* ReadSecond(WPARAM, LPARAM lParam) { return reinterpret_cast<Second*>(lParam); }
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
