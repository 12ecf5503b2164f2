// Messages inside the order entry library: the pop-ups report a pick to the form.
#pragma once
#include <winsock2.h>
#include <windows.h>
#include <afx.h>
#include "RecordMessage.h"

enum : UINT {
    WM_KEYPAD_QUANTITY = WM_USER + 20,    // wParam: the picked quantity
    WM_PRICE_KIND_PICKED = WM_USER + 21,  // wParam: CString* of the picked kind
    WM_FORM_DROP_DOWN = WM_USER + 22,     // posted to the form itself; wParam: a FormPopup
    WM_FORM_EDIT_CONDITION = WM_USER + 23,  // posted to the form itself: open the settings kept
};

typedef RecordMessage<WM_PRICE_KIND_PICKED, const CString> PriceKindPickedMessage;

// The form's pop-ups, as WM_FORM_DROP_DOWN names them.
enum FormPopup : WPARAM {
    FORM_POPUP_KEYPAD = 0,
    FORM_POPUP_PRICE_KINDS = 1,
};
