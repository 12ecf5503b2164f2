#include "ChartPictures.h"

#include <vector>

namespace chart_picture {

namespace {

const COLORREF kRise = RGB(255, 60, 57);
const COLORREF kFall = RGB(0, 255, 255);
const COLORREF kFrame = RGB(190, 20, 10);
const COLORREF kInfoBorder = RGB(240, 240, 240);
const COLORREF kCrossLine = RGB(128, 128, 128);
const COLORREF kHover = RGB(255, 150, 63);
// The lines only the volume panel draws (its second average) and only the MACD panel (DEA).
const COLORREF kVolumeAverage = RGB(237, 237, 0);
const COLORREF kDea = RGB(238, 238, 0);
const COLORREF kSelectionFrame = RGB(255, 255, 0);
const COLORREF kTrendLine = RGB(252, 252, 252);

// Geometry of the windows (the chart's plot margins, the ladder's bands).
const int kPlotLeft = 85;
const int kBodyInPitch = 10;   // the wick stands 10 of every 22 pixels into a bar
const int kNaturalPitch = 22;
const int kFiveLevelBottom = 290;
const int kOneLevelBottom = 90;
const int kListFrameTop = 187;  // below the ladder's bottom
const int kListTop = 190;
const int kTradeRowHeight = 20;
const int kListRight = 213;
const int kPriceLeft = 51;   // the time is clipped at x 50

// Whether row y of the picture is a frame line across most of its width.
bool IsFrameRow(const Screenshot& shot, int y)
{
    const RECT row = {0, y, shot.Width(), y + 1};
    return shot.CountColor(kFrame, &row) > static_cast<size_t>(shot.Width() * 3 / 4);
}

// The label boxes of the cross-hair: filled blue, framed light grey, in the time strip.
const COLORREF kLabelFill = RGB(0, 97, 255);
const int kTimeStrip = 20;
const int kLabelTextRows = 13;

// The boxes' font: ten points at the screen's resolution.
HFONT BoxFont(HDC screen)
{
    const int height = -::MulDiv(10, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
    return ::CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "宋体");
}

struct Glyph
{
    char character;
    int width;
    std::vector<bool> ink;  // rows x width, row by row
};

// Which pixels `font` inks for `text` drawn white with `format` on black in a cell of this
// size, row by row from column `from` on. Drawn in the screen's colours, the text is
// smoothed as the program's own.
std::vector<bool> DrawnInk(HFONT font, const std::string& text, int width, int height, UINT format, int from = 0)
{
    HDC screen = ::GetDC(NULL);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width > 0 ? width : 1, height);
    ::ReleaseDC(NULL, screen);
    HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    RECT cell = {0, 0, width, height};
    ::FillRect(dc, &cell, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(255, 255, 255));
    ::DrawTextA(dc, text.c_str(), -1, &cell, format | DT_SINGLELINE | DT_NOPREFIX);
    std::vector<bool> ink;
    for (int y = 0; y < height; ++y)
        for (int x = from; x < width; ++x)
            ink.push_back((::GetPixel(dc, x, y) & 0xFFFFFF) != 0);
    ::SelectObject(dc, oldFont);
    ::SelectObject(dc, oldBitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    return ink;
}

// How the boxes' font draws a character: its width and which pixels it inks.
Glyph DrawnGlyph(char character, int rows)
{
    HDC screen = ::GetDC(NULL);
    HFONT font = BoxFont(screen);
    HGDIOBJ oldFont = ::SelectObject(screen, font);
    SIZE size = {};
    ::GetTextExtentPoint32A(screen, &character, 1, &size);
    ::SelectObject(screen, oldFont);
    ::ReleaseDC(NULL, screen);
    const int width = static_cast<int>(size.cx);
    Glyph glyph{character, width, DrawnInk(font, std::string(1, character), width, rows, DT_LEFT | DT_TOP)};
    ::DeleteObject(font);
    return glyph;
}

std::vector<bool> InkOf(const Screenshot& shot, int left, int top, int width, int rows, COLORREF paper)
{
    std::vector<bool> ink;
    for (int y = top; y < top + rows; ++y)
        for (int x = left; x < left + width; ++x)
            ink.push_back(x < shot.Width() && y < shot.Height() && shot.PixelAt(x, y) != paper);
    return ink;
}

bool Blank(const std::vector<bool>& ink)
{
    for (bool inked : ink)
        if (inked)
            return false;
    return true;
}

int LadderBottom(const Screenshot& depth)
{
    const int levels = LadderLevels(depth);
    return levels == 5 ? kFiveLevelBottom : levels == 1 ? kOneLevelBottom : -1;
}

// The figures band's cells of values, by the rows of 20 pixels that start 5 pixels below the
// ladder. The labels end where the cells begin; a few pixels at the cell's left are left out
// so that no stroke of a label counts.
const int kFigureRowHeight = 20;
const int kLabelMargin = 3;

RECT FigureCell(const Screenshot& depth, int row, FigureColumn column)
{
    const int top = LadderBottom(depth) + 5 + row * kFigureRowHeight;
    return column == FigureColumn::Left ? RECT{35, top, 115, top + kFigureRowHeight}
                                        : RECT{160, top, depth.Width() - 5, top + kFigureRowHeight};
}

// Which pixels of a cell of this size the ladder's value font ("System", 15 pixels, bold)
// inks for `text`, drawn there as the ladder draws it, from the label margin on.
std::vector<bool> DrawnFigure(const std::string& text, int width, int height)
{
    HFONT font = ::CreateFontA(15, 0, 0, 0, 700, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "System");
    std::vector<bool> ink = DrawnInk(font, text, width, height, DT_RIGHT | DT_VCENTER, kLabelMargin);
    ::DeleteObject(font);
    return ink;
}

}  // namespace

std::string LadderFigure(const Screenshot& depth, int row, FigureColumn column, const std::vector<std::string>& texts)
{
    if (LadderBottom(depth) < 0)
        return "?";
    const RECT cell = FigureCell(depth, row, column);
    const int width = cell.right - cell.left, height = cell.bottom - cell.top;
    const std::vector<bool> shown = InkOf(depth, cell.left + kLabelMargin, cell.top, width - kLabelMargin, height,
                                          RGB(0, 0, 0));
    if (Blank(shown))
        return std::string();
    for (const std::string& text : texts)
        if (DrawnFigure(text, width, height) == shown)
            return text;
    return "?";
}

size_t LadderFigureInk(const Screenshot& depth, int row, FigureColumn column, COLORREF color)
{
    if (LadderBottom(depth) < 0)
        return 0;
    const RECT cell = FigureCell(depth, row, column);
    return depth.CountColor(color, &cell);
}

RECT PricePlot(int width, int height)
{
    return RECT{kPlotLeft, 45, width - kPlotLeft, 45 + height * 3 / 5 - 65};
}

std::string CandleDirections(const Screenshot& chart, int shown)
{
    const RECT plot = PricePlot(chart.Width(), chart.Height());
    const double pitch = double(plot.right - plot.left) / shown;
    std::string directions;
    for (int bar = 0; bar < shown; ++bar) {
        const int x = plot.left + static_cast<int>(bar * pitch + kBodyInPitch * pitch / kNaturalPitch);
        const RECT column = {x, plot.top, x + 1, plot.bottom};
        directions += chart.CountColor(kRise, &column) > 0 ? 'r' : chart.CountColor(kFall, &column) > 0 ? 'c' : '.';
    }
    return directions;
}

bool CandlesDrawn(const Screenshot& chart)
{
    const RECT plot = PricePlot(chart.Width(), chart.Height());
    return chart.CountColor(kRise, &plot) > 20 && chart.CountColor(kFall, &plot) > 20;
}

bool TrendLineDrawn(const Screenshot& chart)
{
    const RECT prices = {81, 41, chart.Width() - 61, chart.Height() - 21};
    return chart.CountColor(kTrendLine, &prices) > 50;
}

int ShownAfterZoomIn(int shown)
{
    const int left = shown - (shown + 1) / 10;
    return left < 31 ? 30 : left;
}

int ShownAfterZoomOut(int shown)
{
    return shown + (shown + 1) / 10;
}

bool InfoBoxShown(const Screenshot& chart)
{
    const RECT box = {0, 40, 82, 390};
    return chart.CountColor(kInfoBorder, &box) > 100;
}

int CrossLineColumn(const Screenshot& chart)
{
    const RECT plot = PricePlot(chart.Width(), chart.Height());
    for (int x = plot.left; x < plot.right; ++x) {
        const RECT column = {x, plot.top, x + 1, plot.bottom};
        if (chart.CountColor(kCrossLine, &column) > static_cast<size_t>((plot.bottom - plot.top) * 3 / 4))
            return x;
    }
    return -1;
}

int BarColumn(int width, int shown, int bar)
{
    const RECT plot = PricePlot(width, 0);
    const double pitch = double(plot.right - plot.left) / shown;
    return plot.left + static_cast<int>(bar * pitch + kBodyInPitch * pitch / kNaturalPitch);
}

std::string ReadBoxText(const Screenshot& chart, int left, int top, int right, int rows, COLORREF paper,
                        const std::string& alphabet)
{
    std::vector<Glyph> glyphs;
    for (char character : alphabet)
        glyphs.push_back(DrawnGlyph(character, rows));
    std::string text;
    while (left < right && !Blank(InkOf(chart, left, top, right - left, rows, paper))) {
        const Glyph* match = nullptr;
        for (const Glyph& glyph : glyphs)
            if (glyph.width > 0 && left + glyph.width <= right
                && InkOf(chart, left, top, glyph.width, rows, paper) == glyph.ink) {
                // A blank glyph (a space) fits wherever ink follows later: the first inked one
                // that fits is the one drawn.
                match = &glyph;
                if (!Blank(glyph.ink))
                    break;
            }
        if (match == nullptr)
            return std::string();
        text += match->character;
        left += match->width;
    }
    return text;
}

std::string CrossTimeLabel(const Screenshot& chart)
{
    // The box's fill, in the middle of the time strip: the text starts 3 pixels into it.
    const int y = chart.Height() - kTimeStrip / 2;
    int first = -1, last = -1;
    for (int x = 0; x < chart.Width(); ++x)
        if (chart.PixelAt(x, y) == kLabelFill) {
            if (first < 0)
                first = x;
            last = x;
        }
    if (first < 0)
        return std::string();
    return ReadBoxText(chart, first + 3, chart.Height() - kTimeStrip + 4, last + 1, kLabelTextRows, kLabelFill,
                       "0123456789: ");
}

LowerPanels LowerPanelsShown(const Screenshot& chart)
{
    const RECT lower = {81, chart.Height() * 3 / 5 + 1, chart.Width() - 1, chart.Height() - 21};
    const bool volume = chart.CountColor(kVolumeAverage, &lower) > 0;
    const bool macd = chart.CountColor(kDea, &lower) > 0;
    return volume && macd ? LowerPanels::Both
           : volume       ? LowerPanels::VolumeOnly
           : macd         ? LowerPanels::MacdOnly
                          : LowerPanels::Neither;
}

bool TitleElementLit(const Screenshot& chart, int fromRight)
{
    const RECT element = {chart.Width() - fromRight, 2, chart.Width() - fromRight + 15, 18};
    return chart.CountColor(kHover, &element) > 3;
}

int LadderLevels(const Screenshot& depth)
{
    if (IsFrameRow(depth, kFiveLevelBottom))
        return 5;
    return IsFrameRow(depth, kOneLevelBottom) ? 1 : 0;
}

int SelectedTradeRow(const Screenshot& depth)
{
    const int bottom = LadderBottom(depth);
    if (bottom < 0)
        return -1;
    // The frame's left edge, 2 pixels wide at x 3, from the selected row's top.
    const int frameTop = bottom + kListFrameTop;
    for (int y = frameTop - 2; y < depth.Height() - 20; ++y) {
        const RECT edge = {2, y, 5, y + 1};
        if (depth.CountColor(kSelectionFrame, &edge) > 0)
            return (y - frameTop + kTradeRowHeight / 2) / kTradeRowHeight;
    }
    return -1;
}

std::string TradeRowInk(const Screenshot& depth, int row)
{
    const int bottom = LadderBottom(depth);
    std::string ink;
    if (bottom < 0)
        return ink;
    // Inside the row, clear of the selection frame's edges; the time is left out, since the
    // top row writes it in full and the others by its seconds alone.
    // (The frame of a row runs 3 pixels above it to 1 below the next row's top.)
    const int top = bottom + kListTop + row * kTradeRowHeight;
    for (int y = top + 1; y < top + kTradeRowHeight - 4; ++y)
        for (int x = kPriceLeft; x < kListRight; ++x) {
            const COLORREF pixel = depth.PixelAt(x, y);
            ink += pixel == RGB(0, 0, 0) || pixel == kSelectionFrame ? '.' : '#';
        }
    return ink;
}

}  // namespace chart_picture
