// A private window message that carries one declared record by address in wParam, sent
// synchronously (the sender owns the record; it is valid during the call only). Sender and
// handler both name the message by one typedef of this template, so they cannot disagree on
// what the pointer points to: a message between threads has one record type, the same at
// both ends.
#pragma once
#include <windows.h>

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
