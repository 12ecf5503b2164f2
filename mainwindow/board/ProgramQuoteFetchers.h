// The program's quote fetchers: the A-share and Hong Kong web pollers for the board's rows and
// the stock downloader for the chart instrument.
#pragma once

#include "QuoteBoard.h"

class CStockDownProc;
class CWebQuote;

class CProgramQuoteFetchers : public IQuoteFetchers
{
public:
    CProgramQuoteFetchers(CWebQuote& csmPoller, CWebQuote& hksPoller, CStockDownProc& stockDown);

    void StartPolling(const char* market, const std::vector<CString>& codes) override;
    void RemoveFromPollers(const std::vector<CString>& codes) override;
    void RequestStockInfo(const char* market, const CString& code) override;
    void DropStockQuote(const CString& code) override;

private:
    CWebQuote& m_csmPoller;
    CWebQuote& m_hksPoller;
    CStockDownProc& m_stockDown;
};
