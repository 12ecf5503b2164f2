// The candlestick host window (CKLineDlg) as the chart views' candlestick port.
#pragma once
#include "ChartHostPortBase.h"
#include "KLineDlg.h"

class CCandleHostPort : public CChartHostPortBase<ICandleHostPort, CKLineDlg>
{
public:
    explicit CCandleHostPort(CKLineDlg& host) : CChartHostPortBase(host) {}

    void AddPacket(HistoryPacket* pPacket) override { m_host.AddPacket(pPacket); }
    void AddData(WickplotBar* pBar) override { m_host.AddData(pBar); }
    void SetTitleInfo(const ChartTitleInfo& title) override { m_host.SetTitleInfo(title); }
    void SetPrecision(int* pDecimals) override { m_host.SetPrecision(pDecimals); }
    CString GetSymbol() const override { return m_host.GetSymbol(); }
    void SetSymbol(const CString& symbol) override { m_host.SetSymbol(symbol); }
    bool IsLive() const override { return m_host.IsLive(); }
    void SetLive(bool live) override { m_host.SetLive(live); }
};
