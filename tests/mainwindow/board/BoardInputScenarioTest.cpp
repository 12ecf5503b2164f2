// Tolvan.exe against the simulator, its quote board worked with real input (SendInput clicks,
// right clicks, double clicks and keys through the program's own loop and message filter):
// the sector tabs, Left and Right on a quote list, Down on the tab strip, the header sort,
// the rows' menu that adds to and removes from "我的板块", a row's double click, scrolling a
// quote list (Down, Page Down, the mouse wheel, Page Up, the scroll bar), the quick search by
// pinyin initials with Up, Down and a double click on a hit, and the quick search typed over a
// chart. Every step checks what the user sees: the tab drawn selected, the page on show, the order, the selection and
// the rows on show of the real list, the view on show, the instrument and period the chart
// then asks the services for and the rows whose quotes the board polls. Screenshots go to
// <build>\test-artifacts (board-input-*.png).
#include "BoardTerminal.h"

#include "testsupport/Pump.h"
#include "testsupport/RealInput.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <string>
#include <utility>
#include <vector>

using tolvan::test::ClickAt;
using tolvan::test::CentreOf;
using tolvan::test::DoubleClickAt;
using tolvan::test::InputState;
using tolvan::test::PressKey;
using tolvan::test::PumpUntil;
using tolvan::test::TypeText;
using tolvan::test::WheelAt;

namespace {

using namespace board_test;

enum { kCodeColumn = 1, kNameColumn = 2, kSearchHits = 1076 };

// Pinyin initials of characters the simulator's names begin with (each with one reading
// only), so that a test can type the initials of a name it reads from the board.
const struct { const char* character; char initial; } kInitials[] = {
    {"华", 'h'}, {"中", 'z'}, {"东", 'd'}, {"金", 'j'}, {"新", 'x'}, {"海", 'h'}, {"天", 't'},
    {"国", 'g'}, {"恒", 'h'}, {"广", 'g'}, {"申", 's'}, {"南", 'n'}, {"北", 'b'}, {"宏", 'h'},
    {"瑞", 'r'}, {"鸿", 'h'}, {"安", 'a'}, {"万", 'w'}, {"嘉", 'j'}, {"兴", 'x'}, {"宁", 'n'},
    {"泰", 't'}, {"永", 'y'}, {"富", 'f'}, {"信", 'x'}, {"康", 'k'}, {"鑫", 'x'}, {"联", 'l'},
    {"宇", 'y'}, {"达", 'd'}, {"通", 't'}, {"远", 'y'}, {"航", 'h'}, {"源", 'y'}, {"盛", 's'},
    {"邦", 'b'}, {"川", 'c'}, {"峰", 'f'}, {"德", 'd'}, {"科", 'k'}, {"成", 'c'}, {"润", 'r'},
    {"晨", 'c'}, {"阳", 'y'}, {"辰", 'c'}, {"光", 'g'},
};

// The initials of a name's first two characters (GBK, two bytes each); empty when either is
// not in the table.
std::string InitialsOfFirstTwo(const std::string& name)
{
    std::string initials;
    for (size_t at = 0; at < 4 && name.size() >= at + 2; at += 2)
        for (const auto& known : kInitials)
            if (name.compare(at, 2, known.character) == 0)
                initials += known.initial;
    return initials.size() == 2 ? initials : std::string();
}

class BoardInputScenarioTest : public board_test::BoardTerminal
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Prepare(tolvan::test::MorningSession())); }
    void TearDown() override { Finish(); }

    // The tab strip's selection, the tab drawn selected and the page on show all name `tab`.
    void ExpectTabsAgreeOn(int tab, const char* after)
    {
        const bool agree = PumpUntil([&] {
            return SelectedTab() == tab && HighlightedTab() == tab && ShownList() == m_pageLists[tab];
        }, kDeadlineMs);
        if (!agree)
            Keep(m_main, "board-input-tabs-disagree.png");
        EXPECT_TRUE(agree) << after << ": wanted tab " << tab << "; selected " << SelectedTab() << ", drawn "
                           << HighlightedTab() << ", page of tab " << ShownPageTab();
    }

    // The tab whose page list is on show; -1 for none.
    int ShownPageTab() const
    {
        const HWND shown = ShownList();
        for (size_t tab = 0; tab < m_pageLists.size(); ++tab)
            if (shown != NULL && m_pageLists[tab] == shown)
                return static_cast<int>(tab);
        return -1;
    }

    // The codes of the simulator's last quote poll of shown A-share rows since its log was
    // cleared; empty when none came.
    static std::string LastPolledCodes()
    {
        return LastFormField(s_sim->Control("http requests 100"), "csm/stockListTimely", "codes");
    }

    static int TopRow(HWND list) { return static_cast<int>(::SendMessageA(list, LVM_GETTOPINDEX, 0, 0)); }

    // The figures of a column in the rows on show, top to bottom.
    std::vector<double> ShownFigures(HWND list, int column) const
    {
        std::vector<double> figures;
        const int top = TopRow(list);
        const int shown = static_cast<int>(::SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0));
        for (int row = top; row < top + shown && row < remote::RowCount(list); ++row)
            figures.push_back(atof(remote::CellText(list, row, column).c_str()));
        return figures;
    }

    static bool Ordered(const std::vector<double>& figures, bool descending)
    {
        for (size_t at = 1; at < figures.size(); ++at)
            if (descending ? figures[at] > figures[at - 1] : figures[at] < figures[at - 1])
                return false;
        return figures.size() > 1;
    }

    // The list of every tab's page, each tab clicked once; the strip, its drawing and the page
    // on show agree after each click.
    void ClickEveryTab()
    {
        m_pageLists.clear();
        for (int tab = 0; tab < TabCount(); ++tab) {
            ClickTab(tab);
            HWND list = NULL;
            ASSERT_TRUE(PumpUntil([&] { return (list = ShownNewPageList(m_pageLists)) != NULL; }, kDeadlineMs))
                << "tab " << tab << " showed no page of its own";
            m_pageLists.push_back(list);
            ExpectTabsAgreeOn(tab, "a click on the tab");
        }
    }

    std::vector<HWND> m_pageLists;  // by tab
};

TEST_F(BoardInputScenarioTest, TabsKeysAndTheHeaderSortShowWhatTheyName)
{
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(ClickEveryTab());
    Keep(m_main, "board-input-last-tab.png");

    // Left and Right on a quote list move the strip's selection, its drawing and the page
    // together; the strip keeps the focus, and its own Left and Right do the same. A click on
    // the tab the keys left then takes the user back there.
    ClickTab(0);
    ExpectTabsAgreeOn(0, "back to the first tab");
    ASSERT_NO_FATAL_FAILURE(ClickRow(m_pageLists[0], 0));
    PressKey(VK_RIGHT);
    ExpectTabsAgreeOn(1, "Right on the list");
    Keep(m_main, "board-input-right.png");
    PressKey(VK_RIGHT);
    ExpectTabsAgreeOn(2, "Right on the tab strip");
    PressKey(VK_LEFT);
    ExpectTabsAgreeOn(1, "Left on the tab strip");
    ClickTab(0);
    ExpectTabsAgreeOn(0, "a click on the tab the keys left");
    ClickTab(1);
    ExpectTabsAgreeOn(1, "the second tab clicked");
    ASSERT_NO_FATAL_FAILURE(ClickRow(m_pageLists[1], 0));
    PressKey(VK_LEFT);
    ExpectTabsAgreeOn(0, "Left on the list");

    // Down and Up on the tab strip move the selection of the page's list (row 0 is selected
    // since the first click: row 1 is clicked, so that the click is seen to be taken).
    ASSERT_NO_FATAL_FAILURE(ClickRow(m_pageLists[0], 1));
    ClickTab(1);
    ClickTab(0);
    ExpectTabsAgreeOn(0, "the tab clicked again");
    for (const auto& step : {std::make_pair(VK_DOWN, 2), std::make_pair(VK_UP, 1)}) {
        PressKey(step.first);
        EXPECT_TRUE(PumpUntil([&] { return SelectedRow(m_pageLists[0]) == step.second; }, kDeadlineMs))
            << (step.first == VK_DOWN ? "Down" : "Up") << " on the tab strip left the selection at row "
            << SelectedRow(m_pageLists[0]) << "; " << InputState(m_main);
    }

    // The header of "最新价": the first click sorts the rows by it descending, the next
    // ascending; the list keeps its place, the head of the order on show.
    HWND list = m_pageLists[0];
    const int kLastPrice = 3;
    const int top = TopRow(list);
    for (const bool descending : {true, false}) {
        ClickHeader(list, kLastPrice);
        const bool sorted = PumpUntil([&] { return Ordered(ShownFigures(list, kLastPrice), descending); }, kDeadlineMs);
        Keep(m_main, descending ? "board-input-sort-descending.png" : "board-input-sort-ascending.png");
        EXPECT_TRUE(sorted) << (descending ? "descending" : "ascending") << " by the last price: rows from "
                            << TopRow(list) << " show " << remote::CellText(list, TopRow(list), kLastPrice) << ", "
                            << remote::CellText(list, TopRow(list) + 1, kLastPrice);
        EXPECT_EQ(top, TopRow(list)) << "the sort moved the list away";
    }
}

TEST_F(BoardInputScenarioTest, TheRowsMenuEditsMySectorAndADoubleClickOpensTheTrend)
{
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(ClickEveryTab());
    const int mySector = TabCount() - 1;
    ASSERT_EQ("我的板块", remote::TabText(m_tabs, mySector));
    ClickTab(0);
    ExpectTabsAgreeOn(0, "back to the first tab");

    // "加入我的板块" on the second row's menu: the row's instrument stands in "我的板块".
    HWND list = m_pageLists[0];
    ASSERT_NO_FATAL_FAILURE(ClickRow(list, 1));
    const std::string code = remote::CellText(list, 1, 1);
    ASSERT_NO_FATAL_FAILURE(ChooseFromRowMenu(list, 1, kAddToMySector));
    ClickTab(mySector);
    ExpectTabsAgreeOn(mySector, "the tab of my sector");
    HWND mine = m_pageLists[mySector];
    EXPECT_TRUE(PumpUntil([&] { return remote::RowCount(mine) == 1 && remote::CellText(mine, 0, 1) == code; },
                          kDeadlineMs))
        << "my sector holds " << remote::RowCount(mine) << " rows, first " << remote::CellText(mine, 0, 1)
        << ", wanted " << code;
    Keep(m_main, "board-input-my-sector.png");

    // "删除" on its menu there takes it out again.
    ASSERT_NO_FATAL_FAILURE(ClickRow(mine, 0));
    ASSERT_NO_FATAL_FAILURE(ChooseFromRowMenu(mine, 0, kRemoveFromMySector));
    EXPECT_TRUE(PumpUntil([&] { return remote::RowCount(mine) == 0; }, kDeadlineMs))
        << "my sector still holds " << remote::RowCount(mine) << " rows";

    // A double click on a row opens its trend; the toolbar's list button brings the list back.
    ClickTab(0);
    ExpectTabsAgreeOn(0, "back to the first tab");
    ASSERT_NO_FATAL_FAILURE(ClickRow(list, 2));
    DoubleClickAt(RowPoint(list, 2));
    EXPECT_TRUE(SettlesAt(kTrendView)) << "a double click did not open the trend";
    EXPECT_EQ(remote::CellText(list, 2, 1), LastChartRequestCode()) << "the trend of another instrument";
    ClickToolbarButton(kListButton);
    EXPECT_TRUE(SettlesAt(kListView)) << "the list button did not bring the list back";
}

// After every close. In a session the shown minute and hour candles ask the K-line service for
// their newest bars every five seconds, with the very fields of a load (size "all" until the
// day's first bar of the period has closed), so a request of the chart's own could not be told
// from one an input made; after the close nothing asks for bars but an input.
class BoardInputAfterTheCloseTest : public BoardInputScenarioTest
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Prepare(tolvan::test::Moment("AfterTheClose"))); }
};

// Each period button of the toolbar shows the selected row's candles of its period: the
// button is drawn checked and the chart asks for that period. "资讯" has nothing to show,
// leaves the view as it is and asks for no bars.
TEST_F(BoardInputAfterTheCloseTest, ThePeriodButtonsShowTheirCandles)
{
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(ClickRow(ShownList(), 2));
    struct Period { int button; const char* period; };
    const Period periods[] = {{6, "week"}, {7, "month"}, {8, "minute1"}, {10, "minute15"}, {11, "minute30"},
                              {12, "hour1"}};
    for (const Period& step : periods) {
        ClickToolbarButton(step.button);
        EXPECT_TRUE(SettlesAt(kCandleView)) << "button " << step.button;
        EXPECT_EQ(step.button, login_test::CheckedToolbarButton(m_main));
        EXPECT_TRUE(PumpUntil([&] { return LastChartRequestPeriod() == step.period; }, kDeadlineMs))
            << "button " << step.button << " asked for " << LastChartRequestPeriod();
    }
    Keep(m_main, "board-input-hour-candles.png");
    // F12 after "资讯": once the panel has gone, the click has been handled.
    const int kNewsButton = 1;
    HWND panel = login_test::DockedTradePanel(m_main);
    ASSERT_NE(HWND(NULL), panel);
    s_sim->Control("http clearlog");
    ClickToolbarButton(kNewsButton);
    PressKey(VK_F12);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindowVisible(panel); }, kDeadlineMs)) << "F12 did not hide the panel";
    EXPECT_EQ(kCandleView, ShownView()) << "\"资讯\" changed the view";
    EXPECT_EQ(12, login_test::CheckedToolbarButton(m_main));
    EXPECT_EQ("", LastChartRequestPeriod()) << "\"资讯\" asked for bars: " << s_sim->Control("http requests 20");
    PressKey(VK_F12);
    EXPECT_TRUE(PumpUntil([&] { return ::IsWindowVisible(panel) != FALSE; }, kDeadlineMs)) << "F12 did not dock it";
}

// A quick search typed over a chart shows the instrument found in the same view and period:
// the trend, the day candles and the 5-minute candles.
TEST_F(BoardInputScenarioTest, AQuickSearchOverAChartKeepsItsViewAndPeriod)
{
    ASSERT_NO_FATAL_FAILURE(LogIn());
    HWND list = ShownList();
    ASSERT_NE(HWND(NULL), list);
    // The trend loads the minute bars of the day.
    struct Case { int button; int view; const char* period; int row; };
    const Case cases[] = {
        {kTrendButton, kTrendView, "minute1", 3},
        {kDayButton, kCandleView, "day", 5},
        {kFiveMinuteButton, kCandleView, "minute5", 7},
    };
    ASSERT_NO_FATAL_FAILURE(ClickRow(list, 1));
    for (const Case& step : cases) {
        SCOPED_TRACE(step.period);
        ClickToolbarButton(step.button);
        ASSERT_TRUE(SettlesAt(step.view)) << "the view did not open";
        ASSERT_TRUE(PumpUntil([&] { return LastChartRequestPeriod() == step.period; }, kDeadlineMs))
            << "asked for " << LastChartRequestPeriod();
        const std::string wanted = remote::CellText(list, step.row, 1);
        ASSERT_FALSE(wanted.empty());
        s_sim->Control("http clearlog");

        TypeText(wanted.c_str());
        HWND search = WaitForWindow(kSearchTitle);
        ASSERT_NE(HWND(NULL), search) << "no quick search; " << InputState(m_main);
        ASSERT_TRUE(PumpUntil([&] { return TextOfControl(search, kSearchEdit) == wanted; }, kDeadlineMs))
            << "the search holds " << TextOfControl(search, kSearchEdit);
        Keep(::GetDesktopWindow(), "board-input-search-over-chart.png");
        PressKey(VK_RETURN);
        EXPECT_TRUE(PumpUntil([&] { return m_terminal.Find(kSearchTitle) == NULL; }, kDeadlineMs)) << "Enter kept it";

        EXPECT_TRUE(PumpUntil([&] { return LastChartRequestCode() == wanted; }, kDeadlineMs))
            << "the chart asked for " << LastChartRequestCode() << ", wanted " << wanted;
        EXPECT_TRUE(SettlesAt(step.view)) << "the search left the view";
        EXPECT_EQ(step.period, LastChartRequestPeriod());
        EXPECT_EQ(step.row, SelectedRow(list)) << "the list's selection does not name the instrument found";
        Keep(m_main, "board-input-found-in-chart.png");
    }
}

TEST_F(BoardInputScenarioTest, ScrollingAQuoteListAndAQuickSearchByInitials)
{
    ASSERT_NO_FATAL_FAILURE(LogIn());
    int shares = -1;
    for (int tab = 0; tab < TabCount() && shares < 0; ++tab)
        if (remote::TabText(m_tabs, tab) == "沪深")
            shares = tab;
    ASSERT_GE(shares, 0) << "no tab of A-shares";
    ClickTab(shares);
    HWND list = NULL;
    const int kEnoughRows = 100;
    ASSERT_TRUE(PumpUntil([&] {
        list = ShownList();
        return list != NULL && SelectedTab() == shares && remote::RowCount(list) > kEnoughRows;
    }, kDeadlineMs)) << "the A-shares did not come";
    ASSERT_NO_FATAL_FAILURE(ClickRow(list, 0));
    const int page = static_cast<int>(::SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0));
    ASSERT_GT(page, 3);
    ASSERT_EQ(0, TopRow(list));

    // Down walks the selection row by row; past the last full row the list scrolls with it.
    // Page Down moves it on by a page. The wheel and the scroll bar scroll the rows and leave
    // the selection. After each, the board polls the quotes of the rows now on show and no
    // longer of row 0.
    auto shown = [&](int row) { return row >= TopRow(list) && row < TopRow(list) + page; };
    auto pollsShownRows = [&](const char* after) {
        s_sim->Control("http clearlog");
        const std::string top = remote::CellText(list, TopRow(list), kCodeColumn);
        const std::string first = remote::CellText(list, 0, kCodeColumn);
        std::string codes;
        EXPECT_TRUE(PumpUntil([&] {
            codes = LastPolledCodes();
            return codes.find(top) != std::string::npos && codes.find(first) == std::string::npos;
        }, kDeadlineMs)) << after << ": the poll asks for " << codes << ", not for the top row " << top;
    };
    for (int press = 0; press < page; ++press)
        PressKey(VK_DOWN);
    EXPECT_TRUE(PumpUntil([&] { return SelectedRow(list) == page && TopRow(list) == 1; }, kDeadlineMs))
        << "Down " << page << " times: row " << SelectedRow(list) << " selected, rows from " << TopRow(list);
    pollsShownRows("Down");
    Keep(m_main, "board-input-scrolled-down.png");

    const int beforePage = SelectedRow(list);
    PressKey(VK_NEXT);
    EXPECT_TRUE(PumpUntil([&] {
        return SelectedRow(list) >= beforePage + page - 1 && shown(SelectedRow(list)) && TopRow(list) > 1;
    }, kDeadlineMs)) << "Page Down: row " << SelectedRow(list) << " selected, rows from " << TopRow(list);
    pollsShownRows("Page Down");

    const int selected = SelectedRow(list);
    const int beforeWheel = TopRow(list);
    WheelAt(CentreOf(list), -2);
    EXPECT_TRUE(PumpUntil([&] { return TopRow(list) > beforeWheel; }, kDeadlineMs))
        << "the wheel left the rows from " << TopRow(list) << "; " << InputState(m_main);
    EXPECT_EQ(selected, SelectedRow(list)) << "the wheel moved the selection";
    pollsShownRows("the wheel");
    Keep(m_main, "board-input-wheel.png");
    WheelAt(CentreOf(list), 2);
    EXPECT_TRUE(PumpUntil([&] { return TopRow(list) == beforeWheel; }, kDeadlineMs))
        << "the wheel back up left the rows from " << TopRow(list);

    // Page Up takes the selection from the last row on show up to the first, a page back.
    const int beforePageUp = SelectedRow(list);
    PressKey(VK_PRIOR);
    EXPECT_TRUE(PumpUntil([&] {
        return SelectedRow(list) <= beforePageUp - (page - 1) && shown(SelectedRow(list));
    }, kDeadlineMs)) << "Page Up: row " << SelectedRow(list) << " selected, rows from " << TopRow(list);

    // A click on the scroll bar below its thumb pages the rows on and leaves the selection.
    // The bar stands right of the client area; its thumb lies near its top (the rows on show
    // are near the list's start), so just above its lower arrow is the trough.
    RECT client = {};
    ::GetClientRect(list, &client);
    const POINT trough = tolvan::test::ScreenPointOf(list, client.right + ::GetSystemMetrics(SM_CXVSCROLL) / 2,
                                               client.bottom - ::GetSystemMetrics(SM_CYVSCROLL) - 4);
    DWORD_PTR area = HTNOWHERE;
    ::SendMessageTimeoutA(list, WM_NCHITTEST, 0, MAKELPARAM(trough.x, trough.y), SMTO_ABORTIFHUNG, 5000, &area);
    ASSERT_EQ(static_cast<DWORD_PTR>(HTVSCROLL), area) << "no scroll bar at " << trough.x << "," << trough.y;
    const int beforeBar = TopRow(list);
    const int selectedBeforeBar = SelectedRow(list);
    ClickAt(trough);
    EXPECT_TRUE(PumpUntil([&] { return TopRow(list) >= beforeBar + page - 1; }, kDeadlineMs))
        << "the scroll bar left the rows from " << TopRow(list);
    EXPECT_EQ(selectedBeforeBar, SelectedRow(list)) << "the scroll bar moved the selection";
    pollsShownRows("the scroll bar");

    // Letters typed on the list open the quick search, which finds an instrument by the pinyin
    // initials of its name. Down and Up move among the hits; a double click on a hit closes
    // the search and the list selects that instrument.
    int target = -1;
    std::string initials;
    for (int row = TopRow(list); row < TopRow(list) + page && target < 0; ++row) {
        initials = InitialsOfFirstTwo(remote::CellText(list, row, kNameColumn));
        if (!initials.empty())
            target = row;
    }
    ASSERT_GE(target, 0) << "no row on show whose name's initials the test knows";
    const std::string code = remote::CellText(list, target, kCodeColumn);
    ASSERT_NO_FATAL_FAILURE(ClickRow(list, TopRow(list)));
    TypeText(initials.c_str());
    HWND search = WaitForWindow(kSearchTitle);
    ASSERT_NE(HWND(NULL), search) << "no quick search; " << InputState(m_main);
    HWND hits = ::GetDlgItem(search, kSearchHits);
    ASSERT_TRUE(PumpUntil([&] { return TextOfControl(search, kSearchEdit) == initials; }, kDeadlineMs))
        << "the search holds " << TextOfControl(search, kSearchEdit) << ", typed " << initials;
    int hit = -1;
    ASSERT_TRUE(PumpUntil([&] { return (hit = remote::FindRow(hits, 0, code)) >= 0; }, kDeadlineMs))
        << initials << " found " << remote::RowCount(hits) << " rows, not " << code;
    EXPECT_EQ(0, SelectedRow(hits));
    Keep(::GetDesktopWindow(), "board-input-search-initials.png");
    // Up on the first hit moves nothing: the Down after it selects the second hit. (Up taking
    // the selection away, or round to the last of three hits or more, leaves none or the last.)
    ASSERT_GE(remote::RowCount(hits), 3) << initials << " found too few hits to tell where Up went";
    PressKey(VK_UP);
    PressKey(VK_DOWN);
    EXPECT_TRUE(PumpUntil([&] { return SelectedRow(hits) == 1; }, kDeadlineMs))
        << "Up on the first hit, then Down, selected hit " << SelectedRow(hits);
    PressKey(VK_UP);
    EXPECT_TRUE(PumpUntil([&] { return SelectedRow(hits) == 0; }, kDeadlineMs)) << "Up in the search";
    for (int press = 0; press < hit; ++press)
        PressKey(VK_DOWN);
    ASSERT_TRUE(PumpUntil([&] { return SelectedRow(hits) == hit; }, kDeadlineMs))
        << "Down " << hit << " times selected hit " << SelectedRow(hits);
    ASSERT_TRUE(PumpUntil([&] {
        const int top = static_cast<int>(::SendMessageA(hits, LVM_GETTOPINDEX, 0, 0));
        return hit >= top && hit < top + static_cast<int>(::SendMessageA(hits, LVM_GETCOUNTPERPAGE, 0, 0));
    }, kDeadlineMs)) << "the selected hit is not on show";
    const RECT rect = remote::RowRect(hits, hit);
    DoubleClickAt(tolvan::test::ScreenPointOf(hits, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
    EXPECT_TRUE(PumpUntil([&] { return m_terminal.Find(kSearchTitle) == NULL; }, kDeadlineMs))
        << "the double click kept the search";
    EXPECT_TRUE(PumpUntil([&] {
        return SelectedRow(list) >= 0 && remote::CellText(list, SelectedRow(list), kCodeColumn) == code;
    }, kDeadlineMs)) << "the list selects row " << SelectedRow(list) << ", not " << code;
    EXPECT_TRUE(SettlesAt(kListView)) << "the search left the list";
}

}  // namespace
