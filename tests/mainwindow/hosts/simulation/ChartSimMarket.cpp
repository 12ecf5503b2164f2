#include "ChartSimMarket.h"
#include <algorithm>
#include <unordered_map>

namespace chartsim {

namespace {

// The days without trading of the stock markets besides the weekends (New Year).
const char* const kHolidays[] = {"20260101", "20260102", "20260107"};

uint64_t Mix(uint64_t value)
{
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

CString Price(int hundredths)
{
    CString text;
    text.Format("%d.%02d", hundredths / 100, hundredths % 100);
    return text;
}

void CivilFromDays(int64_t days, int& year, int& month, int& day)
{
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

int64_t DaysFromCivil(int year, int month, int day)
{
    year -= month <= 2 ? 1 : 0;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

bool IsIntraday(int period)
{
    return period > 0 && period < 1440;
}

// The week (Monday-based) and the month of a day, as comparable numbers.
int64_t WeekOf(int64_t day)
{
    return (day + 3) / 7;
}

int64_t FirstDayOfMonth(int64_t day)
{
    int year = 0, month = 0, date = 0;
    CivilFromDays(day, year, month, date);
    return DaysFromCivil(year, month, 1);
}

int MonthOf(int64_t day)
{
    int year = 0, month = 0, date = 0;
    CivilFromDays(day, year, month, date);
    return year * 12 + month;
}

}  // namespace

CString DayText(int64_t day)
{
    int year = 0, month = 0, date = 0;
    CivilFromDays(day, year, month, date);
    CString text;
    text.Format("%04d%02d%02d", year, month, date);
    return text;
}

int64_t DayOfText(const CString& text)
{
    if (text.GetLength() < 8)
        return -1;
    for (int i = 0; i < 8; ++i)
        if (text[i] < '0' || text[i] > '9')
            return -1;
    return DaysFromCivil(atoi(text.Left(4)), atoi(text.Mid(4, 2)), atoi(text.Mid(6, 2)));
}

CString TimeText(int64_t localSeconds)
{
    const int64_t day = LocalDay(localSeconds);
    const int64_t second = localSeconds - day * kDaySeconds;
    CString text;
    text.Format("%s %02d:%02d:%02d", (LPCTSTR)DayText(day), static_cast<int>(second / 3600),
                static_cast<int>(second / 60 % 60), static_cast<int>(second % 60));
    return text;
}

const std::vector<SimInstrument>& ChartSimMarket::Instruments()
{
    static const std::vector<SimInstrument> instruments = {
        {"600000", "浦发银行", "沪深", "CSM_P", kAShares, 1050, true},
        {"600036", "招商银行", "沪深", "CSM_P", kAShares, 3010, true},
        {"600999", "停牌新股", "沪深", "CSM_P", kAShares, 880, false},
        {"00700", "腾讯控股", "港股", "HKS_P", kHongKong, 35020, true},
        {"XAUUSD", "伦敦金", "外汇现货", "FEC", kGold, 231840, true},
    };
    return instruments;
}

const SimInstrument* ChartSimMarket::Find(const CString& code)
{
    for (const SimInstrument& instrument : Instruments())
        if (code == instrument.code)
            return &instrument;
    return nullptr;
}

bool ChartSimMarket::IsTradingDay(SimMarketKind market, int64_t day)
{
    // Gold's night session runs every night: the terminal knows no calendar of markets
    // besides the stock exchanges', and takes every day's session as it comes.
    if (market == kGold)
        return true;
    const int weekDay = WeekDay(day);
    if (weekDay == 0 || weekDay == 6)
        return false;
    static std::vector<int64_t> holidays;
    if (holidays.empty())
        for (const char* holiday : kHolidays)
            holidays.push_back(DayOfText(holiday));
    return std::find(holidays.begin(), holidays.end(), day) == holidays.end();
}

int64_t ChartSimMarket::TradingDayBack(SimMarketKind market, int64_t day, int n)
{
    while (!IsTradingDay(market, day))
        --day;
    for (int back = 0; back < n; ++back)
    {
        --day;
        while (!IsTradingDay(market, day))
            --day;
    }
    return day;
}

namespace {

// The sessions of a trading day, without an allocation.
struct SessionList
{
    int count = 0;
    std::pair<int64_t, int64_t> at[2];
};

SessionList SessionsOf(SimMarketKind market, int64_t day)
{
    SessionList list;
    if (!ChartSimMarket::IsTradingDay(market, day))
        return list;
    const int64_t midnight = day * kDaySeconds;
    auto add = [&](int openMinute, int closeMinute) {
        list.at[list.count++] = std::make_pair(midnight + openMinute * 60, midnight + closeMinute * 60);
    };
    switch (market)
    {
    case kAShares: add(570, 690); add(780, 900); break;
    case kHongKong: add(570, 720); add(780, 960); break;
    case kGold: add(1200, 1440 + 120); break;
    }
    return list;
}

int64_t CloseOf(SimMarketKind market, int64_t day)
{
    const SessionList list = SessionsOf(market, day);
    return list.count == 0 ? day * kDaySeconds : list.at[list.count - 1].second;
}

size_t IndexOf(const SimInstrument& instrument)
{
    return static_cast<size_t>(&instrument - &ChartSimMarket::Instruments()[0]);
}

// The bars are the same for every seed: each is made once per process, its time when it is
// made (a week's and a month's bar changes it as the days that stand for them pass).
template <class TimeOf>
const SimBar* CachedBar(const SimInstrument& instrument, int period, int64_t valueKey, int64_t end, const TimeOf& timeOf)
{
    static std::unordered_map<uint64_t, SimBar> bars;
    const uint64_t key = (static_cast<uint64_t>(valueKey) << 24) ^ (static_cast<uint64_t>(period) << 4) ^ IndexOf(instrument);
    auto found = bars.find(key);
    const bool grouped = period == 5040 || period == 43200;
    if (found == bars.end())
        found = bars.emplace(key, ChartSimMarket::MakeBar(instrument, period, valueKey, timeOf())).first;
    else if (grouped)
        found->second.time = timeOf();
    SimBar& bar = found->second;
    bar.end = end;
    if (grouped || bar.serviceDate.IsEmpty())
    {
        bar.serviceDate = bar.time.Left(4) + "-" + bar.time.Mid(4, 2) + "-" + bar.time.Mid(6, 2);
        bar.serviceTime = bar.time.GetLength() >= 14 ? bar.time.Mid(9, 5) : CString("15:00");
    }
    return &bar;
}

CString GoldBarTime(int64_t end)
{
    // The last bar of a day ends at its 24:00.
    if (end % kDaySeconds == 0)
        return DayText(LocalDay(end) - 1) + " 24:00:00";
    return TimeText(end);
}

// The bars of one day whose end lies in [from, to], in order: the intraday bars of its
// sessions (gold: of the calendar day, counted from midnight), or its day bar.
void DayBars(const SimInstrument& instrument, int period, int64_t day, int64_t from, int64_t to, SimBars& bars)
{
    const SimMarketKind market = instrument.market;
    if (period == 0)
    {
        const int64_t close = CloseOf(market, day);
        if (ChartSimMarket::IsTradingDay(market, day) && close >= from && close <= to)
            bars.push_back(CachedBar(instrument, 0, close, close, [day] { return DayText(day); }));
        return;
    }
    const int64_t step = period * 60;
    if (market == kGold)
    {
        const int64_t midnight = day * kDaySeconds;
        for (int64_t end = midnight + step; end <= midnight + kDaySeconds; end += step)
            if (end >= from && end <= to && ChartSimMarket::IsTrading(market, end - step))
                bars.push_back(CachedBar(instrument, period, end, end, [end] { return GoldBarTime(end); }));
        return;
    }
    const SessionList sessions = SessionsOf(market, day);
    for (int i = 0; i < sessions.count; ++i)
        for (int64_t end = sessions.at[i].first + step; end <= sessions.at[i].second; end += step)
            if (end >= from && end <= to)
                bars.push_back(CachedBar(instrument, period, end, end, [end] { return TimeText(end); }));
}

}  // namespace

void ChartSimMarket::Sessions(SimMarketKind market, int64_t day, std::vector<std::pair<int64_t, int64_t>>& sessions)
{
    const SessionList list = SessionsOf(market, day);
    sessions.assign(list.at, list.at + list.count);
}

bool ChartSimMarket::IsTrading(SimMarketKind market, int64_t localSeconds)
{
    const int64_t day = LocalDay(localSeconds);
    for (int64_t candidate = day - 1; candidate <= day; ++candidate)
    {
        const SessionList list = SessionsOf(market, candidate);
        for (int i = 0; i < list.count; ++i)
            if (localSeconds >= list.at[i].first && localSeconds < list.at[i].second)
                return true;
    }
    return false;
}

int64_t ChartSimMarket::SessionDay(SimMarketKind market, int64_t localSeconds)
{
    for (int64_t day = LocalDay(localSeconds);; --day)
    {
        const SessionList list = SessionsOf(market, day);
        if (list.count != 0 && list.at[0].first <= localSeconds)
            return day;
    }
}

SimBar ChartSimMarket::MakeBar(const SimInstrument& instrument, int period, int64_t end, const CString& time)
{
    uint64_t seed = Mix(static_cast<uint64_t>(end) * 131 + static_cast<uint64_t>(period));
    for (const char* c = instrument.code; *c; ++c)
        seed = Mix(seed ^ static_cast<unsigned char>(*c));
    const int spread = std::max(instrument.basePrice / 40, 20);
    const int open = instrument.basePrice + static_cast<int>(Mix(seed) % spread) - spread / 2;
    const int close = instrument.basePrice + static_cast<int>(Mix(seed + 1) % spread) - spread / 2;
    const int high = std::max(open, close) + static_cast<int>(Mix(seed + 2) % 15);
    const int low = std::min(open, close) - static_cast<int>(Mix(seed + 3) % 15);
    SimBar bar;
    bar.end = end;
    bar.time = time;
    bar.open = Price(open);
    bar.high = Price(high);
    bar.low = Price(low);
    bar.close = Price(close);
    bar.volume.Format("%d", 100 + static_cast<int>(Mix(seed + 4) % (IsIntraday(period) ? 5000 : 900000)));
    return bar;
}

bool ChartSimMarket::IsBarEnd(const SimInstrument& instrument, int period, int64_t end)
{
    return BarEndOf(instrument, period, end - 1) == end;
}

int64_t ChartSimMarket::BarEndOf(const SimInstrument& instrument, int period, int64_t localSeconds)
{
    if (!IsIntraday(period) || !IsTrading(instrument.market, localSeconds))
        return 0;
    const int64_t step = period * 60;
    if (instrument.market == kGold)
    {
        const int64_t midnight = LocalDay(localSeconds) * kDaySeconds;
        const int64_t end = midnight + ((localSeconds - midnight) / step + 1) * step;
        return IsTrading(instrument.market, end - step) ? end : 0;
    }
    const SessionList sessions = SessionsOf(instrument.market, LocalDay(localSeconds));
    for (int i = 0; i < sessions.count; ++i)
    {
        const auto& session = sessions.at[i];
        if (localSeconds < session.first || localSeconds >= session.second)
            continue;
        const int64_t end = session.first + ((localSeconds - session.first) / step + 1) * step;
        return end <= session.second ? end : 0;
    }
    return 0;
}

void ChartSimMarket::Bars(const SimInstrument& instrument, int period, int64_t from, int64_t to, int64_t now,
                          SimBars& bars, size_t newest)
{
    bars.clear();
    if (!instrument.hasBars)
        return;
    to = std::min(to, now);
    if (to < from)
        return;
    const SimMarketKind market = instrument.market;
    const int64_t firstDay = LocalDay(from) - 1;
    // Backwards, day by day, as far as the range or the newest bars asked for reach.
    std::vector<SimBars> days;
    size_t count = 0;
    int64_t standing = -1;  // the week or month whose bar is taken already
    for (int64_t day = LocalDay(to); day >= firstDay && (newest == 0 || count < newest); --day)
    {
        days.emplace_back();
        if (period == 5040 || period == 43200)
        {
            // The last trading day so far of its week or month stands for it.
            const int64_t close = CloseOf(market, day);
            const int64_t group = period == 5040 ? WeekOf(day) : MonthOf(day);
            if (!IsTradingDay(market, day) || close > to || group == standing)
                continue;
            standing = group;
            if (close >= from)
                days.back().push_back(CachedBar(instrument, period, group, close, [day] { return DayText(day); }));
            // On to the last day of the group before.
            day = period == 5040 ? group * 7 - 3 : FirstDayOfMonth(day);
        }
        else
        {
            DayBars(instrument, period, day, from, to, days.back());
        }
        count += days.back().size();
    }
    for (auto day = days.rbegin(); day != days.rend(); ++day)
        bars.insert(bars.end(), day->begin(), day->end());
    if (newest != 0 && bars.size() > newest)
        bars.erase(bars.begin(), bars.end() - newest);
}

}  // namespace chartsim
