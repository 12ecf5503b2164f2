#include "ChartDepthFeed.h"
#include "ConnectionRegistry.h"
#include "Network.h"
#include "QuoteStore.h"
#include "ServerSession.h"
#include "SymbolRules.h"

CChartDepthFeed::CChartDepthFeed(ChartShown& shown) : m_shown(shown)
{
    m_snapshot.ResetToAbsent();
}

void CChartDepthFeed::TakeQuoteDepth(const QuoteRow& row)
{
    const bool stock = IsStockSymbol(row.strCode);
    if (stock || m_shown.depthMode.load() != 1)
        FillSnapshotFromQuote(row, stock, m_snapshot);
    if (m_shown.pKLine && m_shown.pKLine->GetSymbol() == row.strCode)
        m_shown.pKLine->UpdateSellBuyParam(SnapshotToLevels(m_snapshot));
    if (m_shown.pTrend && m_shown.pTrend->GetSymbolText() == row.strCode)
        m_shown.pTrend->UpdateSellBuyParam(SnapshotToLevels(m_snapshot));
}

void CChartDepthFeed::OnDepthUpdate(const DepthBook* book)
{
    if (book == nullptr)
        return;
    CopyDepthBook(*book, m_snapshot);
    if (m_shown.depthMode.load() != 1)
        return;
    if (m_shown.pKLine && m_shown.pKLine->GetSymbol() == book->strServerName)
        m_shown.pKLine->UpdateSellBuyParam(SnapshotToLevels(m_snapshot));
    if (m_shown.pTrend && m_shown.pTrend->GetSymbolText() == book->strServerName)
        m_shown.pTrend->UpdateSellBuyParam(SnapshotToLevels(m_snapshot));
}

void CChartDepthFeed::ResetDepthWindows(const CString& code)
{
    SectorRow row;
    GetQuoteStore().GetQuoteRow(code, row);
    QuoteRow quote = row.quote;
    const DepthStockInfo info = BuildDepthStockInfo(quote);
    FillSnapshotFromQuote(quote, IsStockSymbol(code), m_snapshot);
    int decimals = GetPriceDecimals(code);
    IChartHostPort* hosts[] = {m_shown.pKLine, m_shown.pTrend};
    for (IChartHostPort* host : hosts)
    {
        if (host == nullptr)
            continue;
        host->SetDepthPrecision(&decimals);
        host->ClearDepthData();
        host->ClearSelectStatus();
        host->UpdateStockInfo(info);
        host->UpdateSellBuyParam(SnapshotToLevels(m_snapshot));
    }
}

void CChartDepthFeed::OnDepthOff(WPARAM keepHosts)
{
    if (m_shown.pKLine)
        if (CServerSession* session = GetConnectionRegistry().GetDepthSession(m_shown.pKLine->GetSymbol()))
            if (CNetwork* connection = session->GetConnection())
                connection->Disconnect();
    m_shown.depthMode = 0;
    if (keepHosts == 0)
        SetHostsDepth(false);
}

void CChartDepthFeed::OnDepthOn()
{
    if (m_shown.pKLine)
        if (CServerSession* session = GetConnectionRegistry().GetDepthSession(m_shown.pKLine->GetSymbol()))
            if (CNetwork* connection = session->GetConnection())
                connection->Connect();
    m_shown.depthMode = 1;
    SetHostsDepth(true);
}

// With the feed the ladders show five levels beside the charts; without it one level, the best
// prices the quotes carry. Either choice is a ladder the trader asked to see, so both show it.
void CChartDepthFeed::SetHostsDepth(bool on)
{
    IChartHostPort* hosts[] = {m_shown.pKLine, m_shown.pTrend};
    for (IChartHostPort* host : hosts)
    {
        if (host == nullptr)
            continue;
        host->SetSellBuyInfoMode(on);
        host->ShowDepthPanel(true);
    }
}
