// What the candlestick chart and the depth ladder of Tolvan.exe show, read from pictures of
// their windows: the candles' directions bar by bar, the cross-hair, the lower panels on show,
// the ladder's number of levels and its selected trade. Each reading follows the geometry the
// windows are drawn with, for a window of the picture's size.
#pragma once

#include "testsupport/Screenshot.h"

#include <string>
#include <vector>

namespace chart_picture {

using tolvan::test::Screenshot;

// The candlestick chart's price plot in a chart window of this size.
RECT PricePlot(int width, int height);

// The directions of the `shown` bars across the price plot, oldest first: 'r' rising (red),
// 'c' falling (cyan), '.' neither. Each is read in the column of its wick, the middle of its
// body: bars stand `plot width / shown` pixels apart and the body takes 20 of every 22.
std::string CandleDirections(const Screenshot& chart, int shown);

// Rising and falling candles stand in the price plot.
bool CandlesDrawn(const Screenshot& chart);
// The trend chart's price line is drawn.
bool TrendLineDrawn(const Screenshot& chart);

// How many of the newest bars a zoom step leaves on show, the view ending at the newest bar:
// a tenth ((shown + 1) / 10) fewer or more, never fewer than 30.
int ShownAfterZoomIn(int shown);
int ShownAfterZoomOut(int shown);

// The cross-hair's information box at the left edge (the candlestick and the trend chart
// draw it alike).
bool InfoBoxShown(const Screenshot& chart);
// The column of the candlestick chart's cross-hair line across the price plot; -1 for none.
int CrossLineColumn(const Screenshot& chart);
// The column of that line on bar `bar` (0 the oldest shown) while `shown` bars are on show.
int BarColumn(int width, int shown, int bar);

// Text the chart writes in its boxes' font ("宋体", ten points) on a plain `paper` colour,
// read character by character from (left, top), `rows` high, against the characters of
// `alphabet` (the glyph of each as the font draws it). Reading ends where the row holds no
// more ink up to `right`; empty when a place matches no character.
std::string ReadBoxText(const Screenshot& chart, int left, int top, int right, int rows, COLORREF paper,
                        const std::string& alphabet);
// The cross-hair's label on the time axis: the time of the bar under it ("YYYYMMDD HH:MM:SS"
// of an intraday bar); empty when none is shown or it cannot be read.
std::string CrossTimeLabel(const Screenshot& chart);

// The candlestick chart's panels below the price panel.
enum class LowerPanels { Neither, Both, VolumeOnly, MacdOnly };
LowerPanels LowerPanelsShown(const Screenshot& chart);

// The title bar's element at this distance from the right edge lit by the pointer.
bool TitleElementLit(const Screenshot& chart, int fromRight);

// The depth ladder's levels: 5, 1, or 0 when the picture shows neither layout.
int LadderLevels(const Screenshot& depth);
// The trade row framed as selected (0 the top row of the list); -1 for none.
int SelectedTradeRow(const Screenshot& depth);
// Which pixels of a trade row (0 the top row of the list) are inked: its price and volume.
std::string TradeRowInk(const Screenshot& depth, int row);

// The two columns of values in the ladder's figures band, whose rows (0 the top row) pair
// "最新" and "昨收", "涨跌" and "开盘", "幅度" and "最高", "总手" and "最低", "现手" and "跌停",
// "涨停" and "仓差", "外盘" and "内盘".
enum class FigureColumn { Left, Right };
// Which of `texts` the ladder writes in the cell: the cell's ink against each text as the
// ladder's value font draws it there, right-aligned. "" when the cell is blank, "?" when it
// holds something else (or the picture shows no ladder).
std::string LadderFigure(const Screenshot& depth, int row, FigureColumn column, const std::vector<std::string>& texts);
// How many pixels of the cell are drawn in `color`.
size_t LadderFigureInk(const Screenshot& depth, int row, FigureColumn column, COLORREF color);

}  // namespace chart_picture
