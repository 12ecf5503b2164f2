// A decoded picture as an object of the view's document window (a rich edit control): the
// control lays it out like a character of the text and draws it from its own picture cache.
#pragma once

#include "htmlpicturepixels.h"

#include <windows.h>

namespace afxhtml {

// Inserts the picture at character `cp`, shown at `cx` x `cy` pixels, its transparent parts
// over `background`. False when the control took no object.
bool InsertPictureObject(HWND hRichEdit, LONG cp, const PicturePixels& pixels, int cx, int cy,
                         COLORREF background);

}  // namespace afxhtml
