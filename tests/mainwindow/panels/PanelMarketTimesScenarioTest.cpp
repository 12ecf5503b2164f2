// Tolvan.exe against the simulator, order entry and fills through the trade panel at the
// moments of the market week, given as a user gives them (real clicks and keys through the
// program's own message loop): what the terminal writes of each carries the market's time.
// Screenshots go to <build>\test-artifacts (panel-*.png).
#include "PanelActionsScenario.h"

using namespace panel_actions;

namespace {

// Seconds from 2000-01-01 of a time written "YYYYMMDD HH:MM:SS" or "YYYY-MM-DD HH:MM:SS"; -1
// when the text is neither.
long long SecondsOf(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    if (digits.size() != 14)
        return -1;
    auto number = [&](size_t at, size_t length) { return std::stoi(digits.substr(at, length)); };
    const int year = number(0, 4), month = number(4, 2), day = number(6, 2);
    // Days from the civil date (proleptic Gregorian), counted from 2000-03-01.
    const int y = year - (month <= 2 ? 1 : 0) - 2000;
    const int m = month <= 2 ? month + 9 : month - 3;
    const long long days = 365LL * y + y / 4 - y / 100 + y / 400 + (153 * m + 2) / 5 + day - 1;
    return ((days * 24 + number(8, 2)) * 60 + number(10, 2)) * 60 + number(12, 2);
}

class PanelAtMarketTimes : public PanelActionsScenarioTest, public ::testing::WithParamInterface<tolvan::test::MarketMoment>
{
protected:
    const tolvan::test::MarketMoment& Moment() const override { return GetParam(); }

    // The time shown lies between the moment the clocks were set to and the moment now on the
    // market's clock (a few seconds either way for the terminal's measure of its clock).
    void ExpectMarketTime(const std::string& shown, const char* what) const
    {
        const long long from = SecondsOf(GetParam().when);
        const long long to = from + static_cast<long long>((::GetTickCount64() - m_clockSetAt) / 1000);
        const long long at = SecondsOf(shown);
        EXPECT_TRUE(at >= from - 5 && at <= to + 5)
            << what << " at " << shown << ", not between " << GetParam().when << " and " << to - from << " s later";
    }
};

TEST_P(PanelAtMarketTimes, OrdersAndFillsCarryTheMarketsTime)
{
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(CloseNotice());
    ASSERT_NO_FATAL_FAILURE(ChooseOnBoard(kForex, "XAUUSD"));
    const HWND orders = Control(kOrdersList), fills = Control(kFillsList);

    // A market buy fills at every moment; today's orders show it at the market's time.
    const std::set<std::string> before = ColumnValues(orders, kOrderNumber);
    ASSERT_NO_FATAL_FAILURE(ClickBuy());
    const std::string bought = NewOrder(before, "已成交");
    ASSERT_FALSE(bought.empty()) << ListText(orders);
    EXPECT_EQ("Filled", login_test::OrderStateInSimulator(*s_sim, "80001", bought));
    ExpectMarketTime(remote::CellText(orders, remote::FindRow(orders, kOrderNumber, bought), kOrderTime), "the order");

    // Today's fills, refreshed, hold its fill, at the market's time too.
    ASSERT_NO_FATAL_FAILURE(ChooseEntry(2));
    ASSERT_NO_FATAL_FAILURE(ClickControl(Control(kFillsRefresh)));
    const int fill = WaitForRow(fills, [&](const Cells& cells) { return cells.size() > kFillOrderNumber && cells[kFillOrderNumber] == bought; });
    ASSERT_GE(fill, 0) << ListText(fills);
    ExpectMarketTime(remote::CellText(fills, fill, kFillTime), "the fill");
}

// Order entry and fills at every moment of the market week: in and out of the sessions, across
// midnight and on a Saturday. The simulator takes orders at all of them; what the terminal
// writes of each is stamped with the market's clock, not the machine's.
INSTANTIATE_TEST_SUITE_P(AtMarketTimes, PanelAtMarketTimes, ::testing::ValuesIn(tolvan::test::MarketMoments()),
                         tolvan::test::MomentName);

}  // namespace
