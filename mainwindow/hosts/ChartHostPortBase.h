// The share of a chart host's port that both hosts carry out alike: the host window's place in
// the quote area and its depth ladder, forwarded to the host (CChartHostBase).
#pragma once
#include <afxwin.h>
#include "ChartHostPorts.h"

template <class Port, class Host>
class CChartHostPortBase : public Port
{
public:
    explicit CChartHostPortBase(Host& host) : m_host(host) {}

    void Show(bool shown) override
    {
        if (m_host.GetSafeHwnd() == NULL)
            return;
        m_host.ShowWindow(shown ? SW_SHOW : SW_HIDE);
        // The host stands in the quote pages' place: above them, whatever was created last.
        if (shown)
            m_host.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    void UpdateSellBuyParam(const DepthLevelsRecord& record) override { m_host.UpdateSellBuyParam(record); }
    void UpdateStockInfo(const DepthStockInfo& record) override { m_host.UpdateStockInfo(record); }
    void AddDepthData(const DepthTradeTick& record) override { m_host.AddDepthData(record); }
    void ClearDepthData() override { m_host.ClearDepthData(); }
    void ClearSelectStatus() override { m_host.ClearSelectStatus(); }
    void SetDepthPrecision(int* pDecimals) override { m_host.SetDepthPrecision(pDecimals); }
    void SetSellBuyInfoMode(bool five) override { m_host.SetSellBuyInfoMode(five); }
    void ShowDepthPanel(bool show) override { m_host.ShowDepthPanel(show); }

protected:
    Host& m_host;
};
