// Where the chart stood when it asked its host for bars older than its oldest one: the series
// and the first bar on show. The load that answers keeps those bars on show, so the trader
// keeps their place and the older bars lie one page further back; a load that brought nothing
// older leaves the view as it was. Window-free; the chart keeps it under its chart lock.
#pragma once

#include <afx.h>

class CBarSeries;
struct ChartView;

class COlderBarsAnchor
{
public:
    // Takes the place of the view in the series (the view starts at its oldest bar).
    void Set(const CBarSeries& series, const ChartView& view);
    // The user moved the view elsewhere, or a load has answered: the next load shows the
    // newest bars as any load does.
    void Clear();
    bool IsSet() const { return m_nShown > 0; }

    // After a load: when the loaded series is the anchored one and still holds the anchored
    // first bar, the view shows the same bars as before (as many as fit) and true is
    // returned; otherwise the view is left alone.
    bool Restore(const CBarSeries& series, ChartView& view) const;

private:
    CString m_strCode;
    CString m_strPeriod;
    CString m_strFirstTime;
    int m_nShown = 0;
};
