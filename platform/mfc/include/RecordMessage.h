// Private window messages that carry a declared record by address in a parameter. Sender and
// handler both name the message by one typedef of these templates, so they cannot disagree on
// what the pointer points to: a message between threads or modules has one record type, the
// same at both ends. This header and the declarations built on it are the only places where a
// message parameter becomes a pointer.
//
// A record is either sent or posted, and the declaration says which; the two forms share no
// operation, so neither end can treat one as the other:
// - Sent (SentRecord, RecordMessage, RecordPairMessage): the record lives in the sender and is
//   valid during the call only. The handler reads it and never frees it (there is no Take).
// - Posted (PostedRecord, PostedRecordMessage): the record belongs to the message. Post hands
//   it over and frees it itself when the post fails (the target is gone), the handler owns it
//   from the moment it is called (it receives it as a unique_ptr), and the target's owner
//   frees what is still queued when the window goes with DiscardQueued. There is no Send: a
//   synchronous call would hand the handler a record it must not free.
//
// A message map binds a handler through the declaration (ON_RECORD_MESSAGE in afxmsg_.h): the
// handler's parameter is the declared record (Record* for a sent one, the owning pointer for
// a posted one), so a handler of another record type does not compile.
//
// A record may be declared const (the handler only reads it) or not (the handler fills it in
// or keeps it, as the message's own comment says). An array is declared as `Element[]`: it is
// made with new[] and freed with delete[].
#pragma once
#include <winsock2.h>
#include <windows.h>
#include <memory>
#include <type_traits>

// Which parameter carries the record's address; the other may carry a plain value.
enum RecordCarrier { kRecordInWParam, kRecordInLParam };

namespace record_message {

// Where a record's address and the plain value go, for either carrier.
template <RecordCarrier Carrier>
struct Parameters
{
    template <class Pointee>
    static WPARAM WParamOf(Pointee* record, INT_PTR other)
    {
        return Carrier == kRecordInWParam ? reinterpret_cast<WPARAM>(Address(record)) : static_cast<WPARAM>(other);
    }
    template <class Pointee>
    static LPARAM LParamOf(Pointee* record, INT_PTR other)
    {
        return Carrier == kRecordInWParam ? static_cast<LPARAM>(other) : reinterpret_cast<LPARAM>(Address(record));
    }
    template <class Pointee>
    static Pointee* PointerIn(WPARAM wParam, LPARAM lParam)
    {
        return reinterpret_cast<Pointee*>(Carrier == kRecordInWParam ? static_cast<INT_PTR>(wParam)
                                                                     : static_cast<INT_PTR>(lParam));
    }
    static INT_PTR Other(WPARAM wParam, LPARAM lParam)
    {
        return Carrier == kRecordInWParam ? static_cast<INT_PTR>(lParam) : static_cast<INT_PTR>(wParam);
    }

private:
    template <class Pointee>
    static void* Address(Pointee* record)
    {
        return const_cast<void*>(static_cast<const void*>(record));
    }
};

// The class a member function belongs to.
template <class Member>
struct MemberOf;
template <class Window, class Result, class... Arguments>
struct MemberOf<Result (Window::*)(Arguments...)>
{
    typedef Window Type;
};

}  // namespace record_message

// A sent record in one parameter of a message whose number is chosen at run time (a window told
// by its host which numbers to answer with, or a reply slot that serves several messages).
template <class Record, RecordCarrier Carrier = kRecordInWParam>
struct SentRecord
{
    typedef Record RecordType;
    typedef record_message::Parameters<Carrier> Params;

    // The fixed-number message that carries this record the same way.
    template <UINT Message>
    struct At;

    static LRESULT Send(HWND target, UINT message, Record& record, INT_PTR other = 0)
    {
        return SendPointer(target, message, &record, other);
    }

    // For a message whose record may be absent: a null record arrives as null.
    static LRESULT SendPointer(HWND target, UINT message, Record* record, INT_PTR other = 0)
    {
        return ::SendMessage(target, message, Params::WParamOf(record, other), Params::LParamOf(record, other));
    }

    // Sends and waits at most timeoutMs, not at all for a hung target; false when the call
    // did not complete (the handler may then still read the record later).
    static bool SendWithin(HWND target, UINT message, Record& record, UINT timeoutMs, LRESULT& answer)
    {
        DWORD_PTR result = 0;
        if (!::SendMessageTimeoutA(target, message, Params::WParamOf(&record, 0), Params::LParamOf(&record, 0),
                                   SMTO_NORMAL | SMTO_ABORTIFHUNG, timeoutMs, &result))
            return false;
        answer = static_cast<LRESULT>(result);
        return true;
    }

    // The handler's view of the record: null when the sender passed none. For handlers that a
    // message map cannot reach (a window procedure, a relay); a map entry hands it over itself.
    static Record* Read(WPARAM wParam, LPARAM lParam) { return Params::template PointerIn<Record>(wParam, lParam); }
    static Record* Read(WPARAM wParam)
    {
        static_assert(Carrier == kRecordInWParam, "this message carries its record in lParam");
        return Read(wParam, 0);
    }

    // The plain value carried beside the record.
    static INT_PTR Other(WPARAM wParam, LPARAM lParam) { return Params::Other(wParam, lParam); }

    // The handlers a map entry accepts: the record (null when the sender passed none), with
    // or without the plain value.
    template <class Window>
    using Handler = LRESULT (Window::*)(Record* record);
    template <class Window>
    using HandlerWithValue = LRESULT (Window::*)(Record* record, INT_PTR other);

    template <class Window>
    static LRESULT Deliver(Window* window, Handler<Window> handler, WPARAM wParam, LPARAM lParam)
    {
        return (window->*handler)(Read(wParam, lParam));
    }
    template <class Window>
    static LRESULT Deliver(Window* window, HandlerWithValue<Window> handler, WPARAM wParam, LPARAM lParam)
    {
        return (window->*handler)(Read(wParam, lParam), Other(wParam, lParam));
    }
    template <class Member>
    static constexpr bool Accepts()
    {
        typedef typename record_message::MemberOf<Member>::Type Window;
        return std::is_same<Member, Handler<Window>>::value || std::is_same<Member, HandlerWithValue<Window>>::value;
    }
};

// A posted record in one parameter of a message whose number is chosen at run time. `Free`
// frees it (delete, or delete[] for an array `Element[]`).
template <class Record, RecordCarrier Carrier = kRecordInWParam, class Free = std::default_delete<Record>>
struct PostedRecord
{
    typedef Record RecordType;
    typedef std::unique_ptr<Record, Free> Owned;
    typedef record_message::Parameters<Carrier> Params;

    // The fixed-number message that carries this record the same way.
    template <UINT Message>
    struct At;

    // Hands the record to the target's queue; when the post fails the record is freed here
    // (a null target would make it a message of the posting thread, which nobody takes).
    static bool Post(HWND target, UINT message, Owned record, INT_PTR other = 0)
    {
        if (target == NULL || !::PostMessage(target, message, Params::WParamOf(record.get(), other),
                                             Params::LParamOf(record.get(), other)))
            return false;
        record.release();  // the handler's now
        return true;
    }

    // The handler of a posted record owns it from here. For handlers that a message map cannot
    // reach; a map entry hands the record over itself.
    static Owned Take(WPARAM wParam, LPARAM lParam)
    {
        return Owned(Params::template PointerIn<typename std::remove_pointer<typename Owned::pointer>::type>(
            wParam, lParam));
    }

    static INT_PTR Other(WPARAM wParam, LPARAM lParam) { return Params::Other(wParam, lParam); }

    // Frees the records of the posts still queued for the target; its owning thread calls
    // this as the window goes, after which a post to it fails and frees its own record.
    // Returns how many there were.
    static int DiscardQueued(HWND target, UINT message)
    {
        int discarded = 0;
        MSG queued;
        while (target != NULL && ::PeekMessage(&queued, target, message, message, PM_REMOVE))
        {
            Take(queued.wParam, queued.lParam);
            ++discarded;
        }
        return discarded;
    }

    // The handlers a map entry accepts: the owned record, with or without the plain value.
    template <class Window>
    using Handler = LRESULT (Window::*)(Owned record);
    template <class Window>
    using HandlerWithValue = LRESULT (Window::*)(Owned record, INT_PTR other);

    template <class Window>
    static LRESULT Deliver(Window* window, Handler<Window> handler, WPARAM wParam, LPARAM lParam)
    {
        return (window->*handler)(Take(wParam, lParam));
    }
    template <class Window>
    static LRESULT Deliver(Window* window, HandlerWithValue<Window> handler, WPARAM wParam, LPARAM lParam)
    {
        const INT_PTR other = Other(wParam, lParam);
        return (window->*handler)(Take(wParam, lParam), other);
    }
    template <class Member>
    static constexpr bool Accepts()
    {
        typedef typename record_message::MemberOf<Member>::Type Window;
        return std::is_same<Member, Handler<Window>>::value || std::is_same<Member, HandlerWithValue<Window>>::value;
    }
};

// A sent record in one parameter of a message with a fixed number.
template <UINT Message, class Record, RecordCarrier Carrier = kRecordInWParam>
struct RecordMessage : SentRecord<Record, Carrier>
{
    enum : UINT { kId = Message };
    typedef SentRecord<Record, Carrier> Carried;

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
};

template <class Record, RecordCarrier Carrier>
template <UINT Message>
struct SentRecord<Record, Carrier>::At : RecordMessage<Message, Record, Carrier>
{
};

// A posted record in one parameter of a message with a fixed number.
template <UINT Message, class Record, RecordCarrier Carrier = kRecordInWParam,
          class Free = std::default_delete<Record>>
struct PostedRecordMessage : PostedRecord<Record, Carrier, Free>
{
    enum : UINT { kId = Message };
    typedef PostedRecord<Record, Carrier, Free> Carried;

    // True when posted; otherwise the record has been freed.
    static bool Post(HWND target, typename Carried::Owned record, INT_PTR other = 0)
    {
        return Carried::Post(target, Message, std::move(record), other);
    }
    static int DiscardQueued(HWND target) { return Carried::DiscardQueued(target, Message); }
};

template <class Record, RecordCarrier Carrier, class Free>
template <UINT Message>
struct PostedRecord<Record, Carrier, Free>::At : PostedRecordMessage<Message, Record, Carrier, Free>
{
};

// Two sent records, the first in wParam and the second in lParam.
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

    template <class Window>
    using Handler = LRESULT (Window::*)(First* first, Second* second);

    template <class Window>
    static LRESULT Deliver(Window* window, Handler<Window> handler, WPARAM wParam, LPARAM lParam)
    {
        return (window->*handler)(ReadFirst(wParam, lParam), ReadSecond(wParam, lParam));
    }
    template <class Member>
    static constexpr bool Accepts()
    {
        return std::is_same<Member, Handler<typename record_message::MemberOf<Member>::Type>>::value;
    }
};

// A map entry's way to its handler: the declaration cracks the parameters into the handler's
// own (see ON_RECORD_MESSAGE).
template <class Declaration, auto Handler>
struct RecordHandlerEntry
{
    typedef decltype(Handler) Member;
    static_assert(Declaration::template Accepts<Member>(),
                  "the handler does not take the record its message declares (a sent record as Record*, "
                  "a posted one as its owning pointer)");

    template <class Target>
    static LRESULT Dispatch(Target* target, WPARAM wParam, LPARAM lParam)
    {
        typedef typename record_message::MemberOf<Member>::Type Window;
        return Declaration::Deliver(static_cast<Window*>(target), Handler, wParam, lParam);
    }
};
