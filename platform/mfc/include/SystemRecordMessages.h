// The records the system's own messages carry, declared once like the program's private ones,
// so a handler reads them without casting a message parameter itself.
#pragma once
#include <winsock2.h>
#include <windows.h>
#include <commctrl.h>
#include "RecordMessage.h"

typedef RecordMessage<WM_NOTIFY, NMHDR, kRecordInLParam> NotifyMessage;
typedef RecordMessage<HDM_LAYOUT, HDLAYOUT, kRecordInLParam> HeaderLayoutMessage;
// LVM_SETITEM, LVM_INSERTITEM and LVM_SETITEMTEXT, in either character set (the fields read
// here are laid out alike).
typedef SentRecord<const LVITEMA, kRecordInLParam> ListItemRecord;

// A notification's full record, which its code decides (NMLISTVIEW for LVN_ITEMCHANGED,
// NMHEADER for HDN_ITEMCLICK, ...): every one of them begins with the header.
template <class Detail>
const Detail* NotifyDetail(const NMHDR* header)
{
    return reinterpret_cast<const Detail*>(header);
}

// The event a low-level mouse hook is called with.
inline const MSLLHOOKSTRUCT* LowLevelMouseEvent(LPARAM lParam)
{
    return reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
}
