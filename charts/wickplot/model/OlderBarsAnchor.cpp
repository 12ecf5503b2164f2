#include "OlderBarsAnchor.h"

#include "BarSeries.h"
#include "ChartNavigation.h"

void COlderBarsAnchor::Set(const CBarSeries& series, const ChartView& view)
{
    Clear();
    if (view.nFirst < 0 || view.nFirst >= series.Count() || view.Shown() <= 0)
        return;
    m_strCode = series.Code();
    m_strPeriod = series.PeriodText();
    m_strFirstTime = series.Bars()[view.nFirst]->strTime;
    m_nShown = view.Shown();
}

void COlderBarsAnchor::Clear()
{
    m_strCode.Empty();
    m_strPeriod.Empty();
    m_strFirstTime.Empty();
    m_nShown = 0;
}

bool COlderBarsAnchor::Restore(const CBarSeries& series, ChartView& view) const
{
    if (!IsSet() || series.Code() != m_strCode || series.PeriodText() != m_strPeriod)
        return false;
    const ChartBarList& bars = series.Bars();
    // Bars are in time order: the anchored bar is looked for from the oldest on, and the
    // older bars just loaded lie before it.
    for (int i = 0; i < series.Count(); ++i)
    {
        if (bars[i]->strTime != m_strFirstTime)
            continue;
        const int end = i + m_nShown < series.Count() ? i + m_nShown : series.Count();
        view.nFirst = i;
        view.nEnd = end;
        view.nZoomExtension = 0;
        if (view.nCursor < view.nFirst || view.nCursor >= view.nEnd)
            view.nCursor = view.nEnd - 1;
        return true;
    }
    return false;
}
