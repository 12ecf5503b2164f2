// The chart views' depth ladders: the snapshot they show, kept from the shown instrument's
// quotes and, while the depth connection feeds it ("显示五档"), from its depth books; the reset
// of the ladders for a new instrument; the feed switched off and on.
#pragma once
#include <afx.h>
#include "ChartShown.h"

class CChartDepthFeed
{
public:
    explicit CChartDepthFeed(ChartShown& shown);
    CChartDepthFeed(const CChartDepthFeed&) = delete;
    CChartDepthFeed& operator=(const CChartDepthFeed&) = delete;

    // See CChartViews::TakeQuoteDepth.
    void TakeQuoteDepth(const QuoteRow& row);
    void OnDepthUpdate(const DepthBook* book);
    void ResetDepthWindows(const CString& code);
    void OnDepthOff(WPARAM keepHosts);
    void OnDepthOn();

    const DepthSnapshot& GetSnapshot() const { return m_snapshot; }

private:
    void SetHostsDepth(bool on);

    ChartShown& m_shown;
    DepthSnapshot m_snapshot;
};
