#pragma once
#include <afx.h>

// What the main window does around the views: its toolbar, quote pages and status bar.
class IChartViewsOwner
{
public:
    virtual ~IChartViewsOwner() = default;
    // A view was shown (0 list, 1 candlesticks, 2 trend) with the toolbar button to check
    // (-1 for the list).
    virtual void OnChartViewShown(int view, int checkedButton) = 0;
    // A request's state for the status bar.
    virtual void ShowChartStatus(const CString& text) = 0;
};
