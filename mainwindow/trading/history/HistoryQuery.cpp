#include "HistoryQuery.h"
#include <algorithm>
#include <cstdlib>
#include <vector>
#include "DateText.h"
#include "NumberText.h"
#include "OrderBook.h"
#include "ReplyMessages.h"
#include "SymbolRules.h"

namespace {
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kStatusClear = RGB(0, 0, 255);
// Kind of "querydateorders@": every order.
const int kAllOrdersState = 6;
const char kHistoryFormat[] = "%-12s %-12s %-6s %12s %12s %8s %8s    %-12s %-22s %-18s %12s %12s %12s   %-12s\n";

bool IsCalendarDate(const CString& date)
{
    if (!IsEightDigitDate(date))
        return false;
    const int year = atoi(date.Left(4));
    const int month = atoi(date.Mid(4, 2));
    const int day = atoi(date.Mid(6, 2));
    if (month < 1 || month > 12 || day < 1)
        return false;
    int y, m, d;
    CivilFromDays(DaysFromCivil(year, month, day), y, m, d);
    return y == year && m == month && d == day;
}

CString DashedDate(const CString& date)
{
    return date.Left(4) + "-" + date.Mid(4, 2) + "-" + date.Mid(6);
}

CString Lots(const CString& quantity, const CString& code, const QuoteStore& store)
{
    CString lots = quantity;
    ConvertLotQuantity(lots, code, FALSE, store);
    return lots;
}
}  // namespace

CHistoryQuery::CHistoryQuery(const CDeskContext& context, CLateReplies& late, const Clock& clock)
    : m_context(context), m_windows(context.Windows()), m_gate(context.Gate()), m_late(late), m_clock(clock),
      m_pageNumber(1)
{
}

CString CHistoryQuery::TodayText() const
{
    return m_clock().Format("%Y%m%d");
}

void CHistoryQuery::Status(LPCSTR text, COLORREF colour)
{
    m_windows.SendQueryStatus(ITradingWindows::HISTORY_PAGE, text, colour);
}

void CHistoryQuery::Query(const CString& startText, const CString& endText)
{
    CString start = startText;
    CString end = endText;
    start.Remove(' ');
    start.Remove('\t');
    end.Remove(' ');
    end.Remove('\t');
    if (start.IsEmpty() || end.IsEmpty())
        return Status("查询日期不能为空!", kRed);
    if (start.GetLength() != 8 || end.GetLength() != 8)
        return Status("查询日期格式错误!", kRed);
    if (!IsCalendarDate(start) || !IsCalendarDate(end))
        return Status("输入的日期不存在!", kRed);
    const int today = atoi(TodayText());
    if (atoi(start) > atoi(end))
        return Status("查询日期错误：起始日期>结束日期!", kRed);
    if (atoi(start) > today || atoi(end) > today)
        return Status("只能查询今日以前的日期!", kRed);
    Status("", kStatusClear);
    if (!m_gate.SetPending(CQueryGate::HISTORY, true))
        return;
    m_startDate = DashedDate(start);
    m_endDate = DashedDate(end);
    m_keys.clear();
    m_windows.SendQueryText(ITradingWindows::HISTORY_PAGE, "", ITradingWindows::QUERY_TEXT_CLEAR);
    m_windows.SendQueryText(ITradingWindows::HISTORY_PAGE, "正在查询历史数据，请等待...", ITradingWindows::QUERY_TEXT_APPEND);
    m_pageNumber = 1;
    SendPageQuery();
}

void CHistoryQuery::QueryNextPage()
{
    if (!m_gate.SetPending(CQueryGate::HISTORY, true))
        return;
    ++m_pageNumber;
    SendPageQuery();
}

void CHistoryQuery::SendPageQuery()
{
    m_context.Slots().Set(CReplySlots::ORDER_LIST_SLOT, WM_REPLY_HISTORY);
    m_late.NoteQuerySent(CQueryGate::HISTORY);
    m_context.CheckSent(m_context.Wire().QueryDateOrders(kAllOrdersState, m_startDate, m_endDate, m_pageNumber),
                        CQueryGate::HISTORY);
}

void CHistoryQuery::OnQueryEnded()
{
    if (m_windows.HasTradeDialog())
        m_windows.SendQueryText(ITradingWindows::HISTORY_PAGE, "", ITradingWindows::QUERY_TEXT_CLEAR);
}

CString CHistoryQuery::HeaderLine()
{
    CString line;
    line.Format(kHistoryFormat, "合约", "委托号", "买卖", "委托价格", "平均价格", "委手", "成手", "下单状态",
                "成交时间", "名称", "手续费", "订单盈亏", "平仓数量", "状态");
    return line;
}

CString CHistoryQuery::RowLine(const HistoryOrderRecord& row, const QuoteStore& store)
{
    const CString* f = row.strFields;
    const int decimals = GetPriceDecimals(f[0], store);
    const CString side = f[4] == "0" ? CString("买") : f[4] == "1" ? CString("卖") : f[4];
    CString state = COrderBook::TranslateStateLetter(f[13]);
    if (state.IsEmpty())
        state = f[13];
    state = COrderBook::ApplyForcedRule(f[3], state);
    CString average = "---";
    if (atof(f[12]) != 0.0)
        average.Format("%f", atof(f[9]) / atof(f[12]));
    average = FormatNumberString(average, decimals);
    CString name = f[1];
    name.Replace("(主力)", "");
    const CString effect = f[16] == "O,P" ? CString("开仓") : f[16] == "C,P" ? CString("平仓") : CString("---");
    CString line;
    line.Format(kHistoryFormat, (LPCSTR)f[0], (LPCSTR)f[3], (LPCSTR)side,
                (LPCSTR)FormatNumberString(f[5], decimals), (LPCSTR)average, (LPCSTR)Lots(f[6], f[0], store),
                (LPCSTR)Lots(f[12], f[0], store), (LPCSTR)state, (LPCSTR)(f[7] + " " + f[8]), (LPCSTR)name,
                (LPCSTR)FormatNumberString(f[10], 2), (LPCSTR)f[14], (LPCSTR)Lots(f[15], f[0], store),
                (LPCSTR)effect);
    return line;
}

void CHistoryQuery::OnHistoryReport(const HistoryOrderRecord* rows, int count)
{
    if (m_late.TakeLateReply(CLateReplies::LIST_STREAM))
        return;
    if (!m_windows.HasTradeDialog())
        return;
    struct Collected
    {
        long long time;
        int index;
        CString line;
    };
    std::vector<Collected> lines;
    for (int i = 0; rows != NULL && i < count; ++i)
    {
        const CString* f = rows[i].strFields;
        const CString key = f[7] + " " + f[8] + f[3];
        if (!m_keys.insert(key).second)
            continue;
        Collected collected;
        collected.time = TextToTime(f[7] + " " + f[8]);
        collected.index = i;
        collected.line = RowLine(rows[i], m_context.Store());
        lines.push_back(collected);
    }
    std::sort(lines.begin(), lines.end(), [](const Collected& a, const Collected& b) {
        return a.time != b.time ? a.time > b.time : a.index > b.index;
    });
    if (m_pageNumber == 1)
    {
        m_windows.SendQueryText(ITradingWindows::HISTORY_PAGE, "", ITradingWindows::QUERY_TEXT_CLEAR);
        m_windows.SendQueryText(ITradingWindows::HISTORY_PAGE, HeaderLine(), ITradingWindows::QUERY_TEXT_APPEND);
    }
    CString text;
    for (size_t i = 0; i < lines.size(); ++i)
        text += lines[i].line;
    if (!text.IsEmpty())
        m_windows.SendQueryText(ITradingWindows::HISTORY_PAGE, text, ITradingWindows::QUERY_TEXT_APPEND);
    m_windows.SetNextPageState(count > 0);
    m_gate.EndIf(CQueryGate::HISTORY);
}
