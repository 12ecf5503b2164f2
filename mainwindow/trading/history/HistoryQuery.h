// The trading history page: the dates checked, "querydateorders@" page by page, and each reply
// printed as a fixed-width text table, newest first, each order once.
#pragma once
#include <afx.h>
#include <functional>
#include <set>
#include "DeskContext.h"
#include "HistoryOrderRecord.h"
#include "LateReplies.h"

class CHistoryQuery
{
public:
    typedef std::function<CTime()> Clock;

    // clock: the server time, whose date is the last that may be asked for.
    CHistoryQuery(const CDeskContext& context, CLateReplies& late, const Clock& clock);
    CHistoryQuery(const CHistoryQuery&) = delete;
    CHistoryQuery& operator=(const CHistoryQuery&) = delete;

    // The first page between two dates typed as YYYYMMDD (blanks are dropped).
    void Query(const CString& startDate, const CString& endDate);
    void QueryNextPage();
    void OnHistoryReport(const HistoryOrderRecord* rows, int count);
    // The query ended unanswered: the waiting text leaves the page.
    void OnQueryEnded();
    int GetPageNumber() const { return m_pageNumber; }

    // The header line of the history table and the line of one row.
    static CString HeaderLine();
    static CString RowLine(const HistoryOrderRecord& row, const QuoteStore& store = GetQuoteStore());

private:
    void Status(LPCSTR text, COLORREF colour);
    CString TodayText() const;
    void SendPageQuery();

    const CDeskContext& m_context;
    ITradingWindows& m_windows;
    CQueryGate& m_gate;
    CLateReplies& m_late;
    Clock m_clock;
    CString m_startDate;
    CString m_endDate;
    int m_pageNumber;
    std::set<CString> m_keys;
};
