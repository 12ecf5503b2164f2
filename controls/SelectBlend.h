// The looks of a selected row that the lists share: the background of the blend mode, and the
// grey row with yellow text of select mode 2.
#pragma once

#include <windows.h>

const COLORREF kGreySelectBackground = RGB(0x80, 0x80, 0x80);
const COLORREF kGreySelectText = RGB(0xFF, 0xFF, 0x00);

// Each channel ((100 - percent) x select + percent x background) / 100, truncated.
COLORREF BlendSelectColor(COLORREF select, COLORREF background, int percent);
