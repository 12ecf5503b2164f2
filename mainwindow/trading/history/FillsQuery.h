// The today's-fills window: its refresh ("querystateorders@" of filled orders) and the reply,
// each fill shown once however often it is delivered.
#pragma once
#include <afx.h>
#include <set>
#include "DeskContext.h"
#include "HistoryOrderRecord.h"
#include "LateReplies.h"

class CFillsQuery
{
public:
    CFillsQuery(const CDeskContext& context, CLateReplies& late);
    CFillsQuery(const CFillsQuery&) = delete;
    CFillsQuery& operator=(const CFillsQuery&) = delete;

    void Refresh();
    void OnFillsReply(const HistoryOrderRecord* rows, int count);

private:
    const CDeskContext& m_context;
    ITradingWindows& m_windows;
    CQueryGate& m_gate;
    CLateReplies& m_late;
    std::set<CString> m_keys;
};
