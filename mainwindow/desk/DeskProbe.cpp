#include "DeskProbe.h"
#include <commctrl.h>
#include <cstdio>
#include "ConnectionStates.h"
#include "DeskParts.h"
#include "ReplyMessages.h"
#include "TextHelpers.h"
#include "TradePanelMessages.h"
#include <TradingMessages.h>
#include <TradingRecords.h>

namespace {

const UINT kQueryPositions = 11078;
const UINT kCancelOrder = 11085;
const UINT kCancelAllOrders = 11086;
const UINT kQueryTabChanged = 11096;
const UINT kClosePosition = 11118;
const UINT kCloseAllPositions = 11119;
const UINT kRefreshFills = 11113;
const UINT kRiskButton = 5;
// The list controls of the positions, today's orders and today's fills windows.
const int kPositionsList = 4008;
const int kOrdersList = 6006;
const int kFillsList = 8001;

void Line(CString& text, const char* name, const CString& value)
{
    text += name;
    text += "=";
    text += value;
    text += "\n";
}

CString Number(int value)
{
    CString text;
    text.Format("%d", value);
    return text;
}

void Rows(CString& text, const char* name, const std::vector<CString>& rows)
{
    Line(text, (CString(name) + "s").GetString(), Number((int)rows.size()));
    for (const CString& row : rows)
        Line(text, name, row);
}

struct ChildSearch { int id; HWND found; };

BOOL CALLBACK MatchChildId(HWND window, LPARAM argument)
{
    ChildSearch* search = reinterpret_cast<ChildSearch*>(argument);
    if (::GetDlgCtrlID(window) != search->id)
        return TRUE;
    search->found = window;
    return FALSE;
}

// The rows of the list control `id` under the trade panel, as the user sees them: a break
// between the trading rules and the list windows shows here.
std::vector<CString> PanelRows(HWND tradePanel, int id)
{
    ChildSearch search = {id, NULL};
    if (tradePanel != NULL)
        ::EnumChildWindows(tradePanel, MatchChildId, reinterpret_cast<LPARAM>(&search));
    return search.found != NULL ? CDeskProbe::ListControlRows(search.found) : std::vector<CString>();
}

bool WriteFileReplacing(const CString& path, const CString& text)
{
    const CString temporary = path + ".tmp";
    FILE* file = fopen(temporary, "wb");
    if (file == nullptr)
        return false;
    const bool written = fwrite(text.GetString(), 1, text.GetLength(), file) == (size_t)text.GetLength();
    fclose(file);
    return written && ::MoveFileExA(temporary, path, MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

CString CDeskProbe::StatePath()
{
    char path[MAX_PATH] = {0};
    const DWORD length = ::GetEnvironmentVariableA("TOLVAN_DESK_PROBE", path, sizeof(path));
    return length > 0 && length < sizeof(path) ? CString(path) : CString();
}

bool CDeskProbe::WriteState(const CString& text)
{
    const CString path = StatePath();
    return !path.IsEmpty() && WriteFileReplacing(path, text);
}

std::vector<CString> CDeskProbe::ListControlRows(HWND list)
{
    std::vector<CString> rows;
    const HWND header = (HWND)::SendMessage(list, LVM_GETHEADER, 0, 0);
    const int columns = (int)::SendMessage(header, HDM_GETITEMCOUNT, 0, 0);
    const int count = (int)::SendMessage(list, LVM_GETITEMCOUNT, 0, 0);
    for (int row = 0; row < count; ++row)
    {
        CString joined;
        for (int column = 0; column < columns; ++column)
        {
            char cell[512] = {0};
            LVITEMA item = {};
            item.iSubItem = column;
            item.pszText = cell;
            item.cchTextMax = sizeof(cell);
            ::SendMessageA(list, LVM_GETITEMTEXTA, row, (LPARAM)&item);
            joined += (column == 0 ? "" : "|") + CString(cell);
        }
        rows.push_back(joined);
    }
    return rows;
}

CString CDeskProbe::StateText(HWND tradePanel, CDeskParts& parts, const CString& moreState)
{
    CTradingDesk& desk = parts.Desk();
    CTradePanelWindows& windows = parts.Windows();
    CString text;
    Line(text, "trade", Number(TradeConnectionState));
    Line(text, "query", Number(QueryConnectionState));
    Line(text, "pending", Number(desk.Gate().GetPending()));
    Rows(text, "order", PanelRows(tradePanel, kOrdersList));
    Rows(text, "position", PanelRows(tradePanel, kPositionsList));
    Rows(text, "fill", PanelRows(tradePanel, kFillsList));
    CString funds;
    for (int i = 0; i < SummaryRecord::kFieldCount; ++i)
        funds += desk.GetFunds().strFields[i] + "|";
    Line(text, "funds", funds);
    // The total assets of the panel header's figures (empty while it shows a status).
    Line(text, "header", windows.HeaderFunds().strFields[0]);
    CRiskMonitor& risk = desk.Risk();
    CString riskText;
    riskText.Format("%d %d %.2f", risk.IsRunning() ? 1 : 0, (int)risk.GetState(), risk.GetLine());
    Line(text, "risk", riskText);
    // Whether the monitor holds a real total-assets figure, and the ticks it has judged.
    CString judged;
    judged.Format("%d %u", risk.HasAssets() ? 1 : 0, risk.GetTicksJudged());
    Line(text, "risk-judged", judged);
    const int alarms = windows.PlayCount(CRiskMonitor::AlarmSound());
    Line(text, "alarm", Number(risk.IsAlarmSounding() ? 1 : 0));
    Line(text, "alarm-plays", Number(alarms));
    Line(text, "sound-stops", Number(windows.SoundStops()));
    Line(text, "console-stops", Number(windows.ConsoleStops()));
    // Follow orders the proxy-order table has not taken yet.
    Line(text, "follow-orders-waiting", Number((int)parts.FollowOrders().Waiting().size()));
    // Drawing objects selected through a wrapper the idle clean-up had already taken.
    Line(text, "stale-temporaries", Number((int)AfxGetStaleTemporaryUses()));
    // Idle clean-ups so far: a test waits for the next one to see what it deleted.
    Line(text, "idle-cleanups", Number((int)AfxGetIdleCleanups()));
    text += moreState;
    text += "end\n";
    return text;
}

bool CDeskProbe::Run(HWND main, HWND tradePanel, CDeskParts& parts, const CString& command,
                     const std::function<CString()>& moreState)
{
    CStringArray words;
    SplitString(words, command, " ", true, false);
    if (words.GetSize() == 0)
        return false;
    const CString verb = words[0];
    if (verb == "ticket" && words.GetSize() == 7)
    {
        OrderTicket ticket;
        ticket.direction = words[1];
        ticket.priceType = words[2];
        ticket.code = words[3];
        ticket.price = words[4] == "-" ? CString() : words[4];
        ticket.quantity = words[5];
        ticket.priceStep = words[6];
        tradepanel::PlaceOrderMessage::Send(main, ticket);
        return true;
    }
    if (verb == "select-order" && words.GetSize() == 2)
    {
        OrderEntry chosen;
        for (const OrderEntry& entry : parts.Desk().Orders().AllOrders())
            if (entry[OrderEntry::ORDER_NO] == words[1])
                chosen = entry;
        tradepanel::OrderRowSelectedMessage::Send(main, chosen);
        return true;
    }
    if (verb == "select-position" && words.GetSize() == 2)
    {
        const CString row = "|" + words[1] + "|";
        PositionsRowMessage::Send(main, row);
        return true;
    }
    if (verb == "query-funds")
    {
        ::SendMessage(main, kQueryTabChanged, 0, 0);
        QueryRequest request;
        request.command = "查询";
        tradepanel::QueryHistoryMessage::Send(main, request);
        return true;
    }
    const struct
    {
        const char* verb;
        UINT message;
    } plain[] = {{"cancel", kCancelOrder},       {"cancel-all", kCancelAllOrders}, {"close", kClosePosition},
                 {"close-all", kCloseAllPositions}, {"query-positions", kQueryPositions},
                 {"refresh-fills", kRefreshFills}};
    for (const auto& entry : plain)
        if (verb == entry.verb)
        {
            ::SendMessage(main, entry.message, 0, 0);
            return true;
        }
    if (verb == "risk-button")
    {
        ::SendMessage(main, WM_COMMAND, kRiskButton, 0);
        return true;
    }
    if (verb == "dump")
        return WriteState(StateText(tradePanel, parts, moreState()));
    return false;
}
