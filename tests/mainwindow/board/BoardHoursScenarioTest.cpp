// Tolvan.exe against the simulator at each moment of the market week, both clocks running from
// it: the status bar's server clock shows that moment, and a price that moves on the quote list
// is marked (its cell flashes) only while its market is in session. The A-share and the Hong
// Kong pages are looked at; their sessions differ at the lunch break and after the A-share
// close. Screenshots go to <build>\test-artifacts (board-hours-<moment>-*.png).
#include "BoardTerminal.h"

#include "testsupport/Pump.h"
#include "testsupport/Screenshot.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>
#include <time.h>

#include <string>
#include <vector>

using tolvan::test::MarketMoment;
using tolvan::test::PumpUntil;
using tolvan::test::Screenshot;

namespace {

using namespace board_test;

// The background of a last price that has just changed.
const COLORREF kChangeMark = RGB(0x00, 0x60, 0xFF);
const int kLastPrice = 3;
// The server clock may have run on this far from the moment by the time it is read.
const double kClockSlackSeconds = 600;

// Whether the A-share and the Hong Kong quote lists mark moving prices at the moment: a quote
// counts as in session by its time of day (A shares 09:30-11:30 and 13:00-15:00, Hong Kong
// 09:30-12:00 and 13:00-16:00), on a Saturday too.
struct SessionMarks
{
    const char* moment;
    bool aShares;
    bool hongKong;
};
const SessionMarks kMarks[] = {
    {"MorningSession", true, true},   {"LunchBreak", false, false},      {"AfternoonSession", true, true},
    {"HongKongSession", false, true}, {"AfterTheClose", false, false},   {"ForexNightAcrossMidnight", false, false},
    {"Weekend", true, true},
};

const SessionMarks* MarksAt(const MarketMoment& moment)
{
    for (const SessionMarks& marks : kMarks)
        if (strcmp(marks.moment, moment.name) == 0)
            return &marks;
    return nullptr;
}

// Seconds of a "YYYY-MM-DD HH:MM:SS" text, to compare two such texts; -1 when it is none.
double Seconds(const char* text)
{
    struct tm when = {};
    if (sscanf(text, "%d-%d-%d %d:%d:%d", &when.tm_year, &when.tm_mon, &when.tm_mday, &when.tm_hour, &when.tm_min,
               &when.tm_sec) != 6)
        return -1;
    when.tm_year -= 1900;
    when.tm_mon -= 1;
    when.tm_isdst = 0;
    return static_cast<double>(mktime(&when));
}

class BoardHoursScenarioTest : public BoardTerminal, public ::testing::WithParamInterface<MarketMoment>
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Prepare(GetParam())); }
    void TearDown() override { Finish(); }

    // The server time the status bar shows, as "YYYY-MM-DD HH:MM:SS"; empty while it shows none.
    std::string ShownServerTime() const
    {
        const std::wstring pane = login_test::StatusPaneText(m_terminal.Handle(), m_statusBar, 5);
        const size_t digits = pane.find(L"20");
        if (digits == std::wstring::npos)
            return std::string();
        return std::string(pane.begin() + digits, pane.end());
    }

    // The picture as taken (a mark lasts about a second), named after the moment.
    void KeepShot(const Screenshot& shot, const char* name) const
    {
        const std::string path = std::string(login_test::RootFolder()) + "test-artifacts\\board-hours-"
                                 + GetParam().name + "-" + name;
        EXPECT_TRUE(shot.SavePng(path)) << path;
    }

    std::vector<std::string> ShownLastPrices(HWND list) const
    {
        std::vector<std::string> prices;
        const int top = static_cast<int>(::SendMessageA(list, LVM_GETTOPINDEX, 0, 0));
        const int shown = static_cast<int>(::SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0));
        for (int row = top; row < top + shown && row < remote::RowCount(list); ++row)
            prices.push_back(remote::CellText(list, row, kLastPrice));
        return prices;
    }

    // Whether a row on show whose price differs from `before` is drawn other than on the
    // picture `first`: the list has painted the changed price (a mark, if one is due, with it).
    static bool ChangedRowRepainted(HWND list, const std::vector<std::string>& before,
                                    const std::vector<std::string>& now, const Screenshot& first,
                                    const Screenshot& shot)
    {
        const int top = static_cast<int>(::SendMessageA(list, LVM_GETTOPINDEX, 0, 0));
        for (size_t row = 0; row < now.size() && row < before.size(); ++row) {
            if (now[row] == before[row])
                continue;
            const RECT place = remote::RowRect(list, top + static_cast<int>(row));
            for (int y = place.top; y < place.bottom; ++y)
                for (int x = place.left; x < place.right; ++x)
                    if (shot.PixelAt(x, y) != first.PixelAt(x, y))
                        return true;
        }
        return false;
    }

    // Moves the simulator's prices until the list shows what `marked` says: a changed price
    // marked, or a changed price painted without a mark. A mark seen where none is due fails
    // the test. False at the deadline.
    bool MovingPricesShow(HWND list, bool marked, const char* picture)
    {
        const std::vector<std::string> before = ShownLastPrices(list);
        const Screenshot first = Screenshot::CaptureClient(list);
        bool markSeen = false;
        DWORD lastTick = 0;
        const bool shown = PumpUntil([&] {
            if (::GetTickCount() - lastTick >= 500) {
                lastTick = ::GetTickCount();
                s_sim->Control("http tick");
            }
            // Read before the picture: a price read as changed is on the picture once painted,
            // with its mark when one is due.
            const std::vector<std::string> now = ShownLastPrices(list);
            const Screenshot shot = Screenshot::CaptureClient(list);
            markSeen = markSeen || shot.CountColor(kChangeMark) > 0;
            const bool done = marked ? markSeen : ChangedRowRepainted(list, before, now, first, shot) || markSeen;
            if (done)
                KeepShot(shot, picture);
            return done;
        }, kDeadlineMs);
        if (!shown)
            TellWhyNoPriceMoved(list, before, picture);
        return shown && markSeen == marked;
    }

    // What the list and the quote polls were doing when no moved price showed.
    void TellWhyNoPriceMoved(HWND list, const std::vector<std::string>& before, const char* picture) const
    {
        const auto joined = [](const std::vector<std::string>& prices) {
            std::string text;
            for (const std::string& price : prices)
                text += price + " ";
            return text;
        };
        const auto polls = [](const char* path) { return login_test::CountHttpRequests(*s_sim, path, 300); };
        std::printf("no moved price showed: before %s\nnow %s\nthe last 300 web requests: %d quote polls of csm, %d of hks\n",
                    joined(before).c_str(), joined(ShownLastPrices(list)).c_str(), polls("csm/stockListTimely"),
                    polls("hks/stockListTimely"));
        KeepShot(Screenshot::CaptureClient(m_main), (std::string("no-move-") + picture).c_str());
    }
};

TEST_P(BoardHoursScenarioTest, TheClockShowsTheMomentAndMovingPricesAreMarkedInSession)
{
    const SessionMarks* marks = MarksAt(GetParam());
    ASSERT_NE(nullptr, marks) << "no sessions listed for " << GetParam();
    ASSERT_NO_FATAL_FAILURE(LogIn());

    std::string clock;
    EXPECT_TRUE(PumpUntil([&] { return !(clock = ShownServerTime()).empty(); }, kDeadlineMs)) << "no server clock";
    const double ran = Seconds(clock.c_str()) - Seconds(GetParam().when);
    EXPECT_TRUE(ran >= 0 && ran < kClockSlackSeconds) << "the status bar shows " << clock;

    struct Page { int tab; bool marked; const char* picture; };
    const Page pages[] = {{0, marks->aShares, "a-shares.png"}, {1, marks->hongKong, "hong-kong.png"}};
    std::vector<HWND> earlierLists;
    for (const Page& page : pages) {
        ClickTab(page.tab);
        HWND list = NULL;
        ASSERT_TRUE(PumpUntil([&] {
            list = ShownNewPageList(earlierLists);
            return list != NULL && SelectedTab() == page.tab && remote::RowCount(list) > 0
                   && !remote::CellText(list, 0, kLastPrice).empty();
        }, kDeadlineMs)) << "no prices on tab " << page.tab;
        earlierLists.push_back(list);
        EXPECT_TRUE(MovingPricesShow(list, page.marked, page.picture))
            << remote::TabText(m_tabs, page.tab) << ": moving prices are " << (page.marked ? "not " : "")
            << "marked at " << clock;
    }
}

INSTANTIATE_TEST_SUITE_P(AtMarketTimes, BoardHoursScenarioTest, ::testing::ValuesIn(tolvan::test::MarketMoments()),
                         tolvan::test::MomentName);

}  // namespace
