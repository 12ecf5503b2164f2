// Pictures of a candlestick chart for the chart-host tests: what its panels show, compared
// picture against picture.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>
#include "testsupport/Pump.h"
#include "testsupport/Screenshot.h"

// The picture of the chart's panels without the title bar, which follows the quotes, and
// without the panels' legend rows, which name the bar under the cross-hair: a loaded history
// puts it on its newest bar, a live bar leaves it where it was.
inline std::vector<uint32_t> PanelPixels(const tolvan::test::Screenshot& shot)
{
    std::vector<uint32_t> pixels = shot.Pixels();
    const COLORREF frame = RGB(190, 20, 10);
    int blankUntil = 0;
    for (int y = 0; y < shot.Height(); ++y)
    {
        if (shot.PixelAt(40, y) == frame && shot.PixelAt(60, y) == frame)
            blankUntil = y + 20;
        if (y < blankUntil || blankUntil == 0)
            std::fill_n(pixels.begin() + static_cast<size_t>(y) * shot.Width(), shot.Width(), 0u);
    }
    return pixels;
}

// The chart's panels once the chart has drawn something other than `before` (empty: anything)
// and two pictures in a row agree; empty at the deadline.
inline std::vector<uint32_t> SettledPanels(HWND chart, const std::vector<uint32_t>& before = {})
{
    std::vector<uint32_t> last, now;
    tolvan::test::PumpUntil([&] {
        last = now;
        now = PanelPixels(tolvan::test::Screenshot::CaptureClient(chart));
        return !now.empty() && now != before && now == last;
    });
    return now == last && now != before ? now : std::vector<uint32_t>();
}
