#include "ProgramQuoteFetchers.h"

#include "StockDownProc.h"
#include "WebQuote.h"

#include <cstring>
#include <string>

namespace {

std::vector<std::string> ToStrings(const std::vector<CString>& codes)
{
    std::vector<std::string> out;
    out.reserve(codes.size());
    for (const CString& code : codes)
        out.push_back(std::string(code));
    return out;
}

}  // namespace

CProgramQuoteFetchers::CProgramQuoteFetchers(CWebQuote& csmPoller, CWebQuote& hksPoller, CStockDownProc& stockDown)
    : m_csmPoller(csmPoller), m_hksPoller(hksPoller), m_stockDown(stockDown)
{
}

void CProgramQuoteFetchers::StartPolling(const char* market, const std::vector<CString>& codes)
{
    CWebQuote& poller = std::strcmp(market, "HKS") == 0 ? m_hksPoller : m_csmPoller;
    poller.StartQuotePolling(market, ToStrings(codes));
}

void CProgramQuoteFetchers::RemoveFromPollers(const std::vector<CString>& codes)
{
    m_csmPoller.RemoveCodes(codes);
    m_hksPoller.RemoveCodes(codes);
}

void CProgramQuoteFetchers::RequestStockInfo(const char* market, const CString& code)
{
    m_stockDown.RequestStockInfo(market, code);
}

void CProgramQuoteFetchers::DropStockQuote(const CString& code)
{
    m_stockDown.RemoveCode(code);
}
