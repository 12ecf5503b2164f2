// The model market of the chart simulation: the instruments, the trading calendar (weekends and
// holidays), the sessions (A-shares with a lunch break, Hong Kong, gold trading through the
// night session past midnight) and the true bars of every instrument and period. A bar is a function
// of its instrument, period and end, so every answer about a bar agrees with every other and
// with what a chart must show. Times are China Standard Time (UTC+8, no daylight saving):
// "local seconds" are seconds since 1970-01-01 00:00 local time.
#pragma once
#include <afx.h>
#include <cstdint>
#include <vector>

namespace chartsim {

enum SimMarketKind { kAShares, kHongKong, kGold };

struct SimInstrument
{
    const char* code;
    const char* name;
    const char* sector;
    const char* marketKey;
    SimMarketKind market;
    int basePrice;   // in hundredths
    bool hasBars;    // a stock halted since its listing has no bar at all
};

// One true bar, with its end as local seconds.
struct SimBar
{
    int64_t end = 0;
    CString time;   // "YYYYMMDD HH:MM:SS" (intraday), "YYYYMMDD" (day, week, month)
    CString open, high, low, close, volume;
    CString serviceDate, serviceTime;  // as the K-line service writes them: "YYYY-MM-DD", "HH:MM"
};
// Bars as the market keeps them (made once per process, the same for every seed).
typedef std::vector<const SimBar*> SimBars;

const int64_t kDaySeconds = 86400;
const int64_t kChinaOffsetSeconds = 8 * 3600;

inline int64_t LocalSeconds(int64_t utcSeconds) { return utcSeconds + kChinaOffsetSeconds; }
inline int64_t LocalDay(int64_t localSeconds) { return localSeconds / kDaySeconds; }
// 0 Sunday .. 6 Saturday.
inline int WeekDay(int64_t day) { return static_cast<int>((day + 4) % 7); }
// "YYYYMMDD" of a local day, and back (-1 for anything else).
CString DayText(int64_t day);
int64_t DayOfText(const CString& text);
// "YYYYMMDD HH:MM:SS" of local seconds.
CString TimeText(int64_t localSeconds);

class ChartSimMarket
{
public:
    static const std::vector<SimInstrument>& Instruments();
    static const SimInstrument* Find(const CString& code);

    static bool IsTradingDay(SimMarketKind market, int64_t day);
    // The trading day n trading days before day (n 0: day itself when it trades, else the one
    // before it).
    static int64_t TradingDayBack(SimMarketKind market, int64_t day, int n);
    // The trading sessions of a trading day as [open, close) local seconds, in order. Gold's
    // session of a day is a night session from 20:00 to 02:00 the next morning.
    static void Sessions(SimMarketKind market, int64_t day, std::vector<std::pair<int64_t, int64_t>>& sessions);
    // Whether the instrument trades at that moment.
    static bool IsTrading(SimMarketKind market, int64_t localSeconds);
    // The trading day whose session is the current one at that moment: the day whose session
    // has opened last (gold: opened at 20:00).
    static int64_t SessionDay(SimMarketKind market, int64_t localSeconds);

    // The bars of a period (minutes; 0 day, 5040 week, 43200 month) whose end lies in
    // [from, to] and not after now, oldest first. Intraday bars end at whole periods counted
    // from each session's open (A-shares and Hong Kong; a session's last partial period makes
    // no bar) or from midnight (gold, whose last bar of a day ends at 24:00). Day bars end at
    // the day's close; a week's and a month's bar is stamped with its last trading day so far.
    // newest: only that many of the newest bars (0: all).
    static void Bars(const SimInstrument& instrument, int period, int64_t from, int64_t to, int64_t now,
                     SimBars& bars, size_t newest = 0);
    // The end of the bar that holds a trade at that moment (intraday periods); 0 when none.
    static int64_t BarEndOf(const SimInstrument& instrument, int period, int64_t localSeconds);
    // Whether a bar of the period may end at that moment (its stamp names a real bar).
    static bool IsBarEnd(const SimInstrument& instrument, int period, int64_t end);
    // A bar's values from its instrument, period and end (a week's and a month's: its number).
    static SimBar MakeBar(const SimInstrument& instrument, int period, int64_t end, const CString& time);
};

}  // namespace chartsim
