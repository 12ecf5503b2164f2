// The trend host window (DriftlineChartDlg) as the chart views' trend port.
#pragma once
#include "ChartHostPortBase.h"
#include "DriftlineChartDlg.h"

class CTrendHostPort : public CChartHostPortBase<ITrendHostPort, DriftlineChartDlg>
{
public:
    explicit CTrendHostPort(DriftlineChartDlg& host) : CChartHostPortBase(host) {}

    void AddTradeRealData(TrendTickNode* pNode) override { m_host.AddTradeRealData(pNode); }
    void AddTradePacket(TrendPacket* pPacket) override { m_host.AddTradePacket(pPacket); }
    void SetOpenMarketTime(const CString& open, const CString& close) override { m_host.SetOpenMarketTime(open, close); }
    void SetTitleInfo(const ChartTitleInfo& title) override
    {
        ChartTitleInfo copy = title;
        m_host.SetTitleInfo(&copy);
    }
    void SetPrecision(int* pDecimals) override { m_host.SetPrecision(pDecimals); }
    CString GetSymbolText() const override { return m_host.GetSymbolText(); }
    void SetSymbolText(const CString& symbol) override { m_host.SetSymbolText(symbol); }
};
