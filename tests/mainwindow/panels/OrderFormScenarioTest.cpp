// Tolvan.exe against the simulator, the order form and the lists as a trader types and reads
// them, with real input through the program's own loop: the price field under its dropped-down
// kinds, a click on any cell of a quote row, whole lots of shares, and quantities and market
// prices in today's orders. Screenshots go to <build>\test-artifacts (panel-*.png).
#include "PanelScenario.h"
#include "RemoteWindows.h"
#include "testsupport/Pump.h"
#include "testsupport/RealInput.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

using login_test::KeepPicture;
using namespace panel_test;
using tolvan::test::CentreOf;
using tolvan::test::PressKey;
using tolvan::test::PumpUntil;
using tolvan::test::ScreenPointOf;

namespace {

const char kForex[] = "外汇现货";

class OrderFormScenarioTest : public PanelScenario
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PanelScenario::SetUp());
        ASSERT_EQ("OK", s_sim->Control("set price XAUUSD 2320.00").substr(0, 2));
    }
};

// An A-share trades in lots of 100 shares: a market buy of 5 shares is refused with the rule,
// nothing sent; 100 go out. A sell of 5, a remainder below a lot, is not refused by the form
// (the server answers it for the account).
TEST_F(OrderFormScenarioTest, ABuyOfSharesMustBeWholeLotsAndASellMayBeARemainder)
{
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(CloseNotice());
    ASSERT_NO_FATAL_FAILURE(ChooseOnBoard("沪深", nullptr));
    ASSERT_EQ("OK", s_sim->Control("clear requests"));
    ASSERT_NO_FATAL_FAILURE(TypeInto(Control(kFormQuantity), "5"));
    ASSERT_NO_FATAL_FAILURE(ClickBuy());
    ASSERT_NO_FATAL_FAILURE(AnswerBoxSaying("买入数量必须是每手股数 100 的整数倍！（卖出可卖出不足一手的零股）"));
    EXPECT_EQ(std::string::npos, s_sim->Control("requests trade").find("neworder@")) << "an odd lot went out";
    ASSERT_NO_FATAL_FAILURE(ClickSell());
    EXPECT_TRUE(PumpUntil([&] { return s_sim->Control("requests trade").find("|5|S|M|") != std::string::npos; }, kDeadlineMs))
        << s_sim->Control("requests trade");
    // The server refuses orders on stocks for this account; its box is answered.
    ASSERT_NO_FATAL_FAILURE(AnswerBoxIfAny());
    ASSERT_NO_FATAL_FAILURE(TypeInto(Control(kFormQuantity), "100"));
    ASSERT_NO_FATAL_FAILURE(ClickBuy());
    EXPECT_TRUE(PumpUntil([&] { return s_sim->Control("requests trade").find("|100|B|M|") != std::string::npos; }, kDeadlineMs))
        << s_sim->Control("requests trade");
}

// The price field is an edit box a trader types into: a click drops the price kinds down, yet
// the digits typed next go to the field, Esc closes the list (and nothing else), and Ctrl+A
// selects the field's text, so that what is typed next replaces it. So after a change of the
// price type, whose own list took the click before.
TEST_F(OrderFormScenarioTest, ThePriceFieldTakesWhatIsTypedWhileItsKindsAreDroppedDown)
{
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(CloseNotice());
    ASSERT_NO_FATAL_FAILURE(ChooseOnBoard(kForex, "XAUUSD"));
    ASSERT_NO_FATAL_FAILURE(PickPriceType(1));
    const HWND price = Control(kFormPrice);
    const HWND kinds = DropPriceKinds();
    ASSERT_NE(HWND(NULL), kinds) << "the price kinds did not drop down";
    // The pointer goes over the list, as a trader's does on the way to a kind; the caret at the
    // end, the last two digits typed again.
    tolvan::test::MovePointerTo(CentreOf(kinds));
    PressKey(VK_END);
    PressKey(VK_BACK);
    PressKey(VK_BACK);
    tolvan::test::TypeText("55");
    EXPECT_TRUE(PumpUntil([&] { return Text(kFormPrice) == "2320.55"; }, kDeadlineMs))
        << "the field holds " << Text(kFormPrice) << "; " << tolvan::test::InputState(m_main);
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindowVisible(::GetParent(kinds)); }, kDeadlineMs)) << "Esc left the kinds";
    EXPECT_NE(HWND(NULL), login_test::ShownQuoteList(m_main)) << "Esc over the field did more than close the kinds";
    EXPECT_TRUE(FocusInside(price)) << tolvan::test::InputState(m_main);
    PressKey('A', false, true);
    tolvan::test::TypeText("2319.5");
    EXPECT_TRUE(PumpUntil([&] { return Text(kFormPrice) == "2319.5"; }, kDeadlineMs))
        << "Ctrl+A and typing left " << Text(kFormPrice);

    // After "条件止损价" is picked, the first price typed lands in the field too.
    ASSERT_NO_FATAL_FAILURE(PickPriceType(2));
    ASSERT_NE(HWND(NULL), DropPriceKinds());
    PressKey('A', false, true);
    tolvan::test::TypeText("2330");
    EXPECT_TRUE(PumpUntil([&] { return Text(kFormPrice) == "2330"; }, kDeadlineMs)) << "the field holds " << Text(kFormPrice);
}

// A click on any cell of a quote row selects the row and brings its instrument into the
// order form; the "最新价" cell, where a trader clicks first, as every other.
TEST_F(OrderFormScenarioTest, AClickOnAnyCellOfAQuoteRowChoosesItsInstrument)
{
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(CloseNotice());
    ASSERT_NO_FATAL_FAILURE(ChooseOnBoard(kForex, "XAUUSD"));
    const HWND quotes = login_test::ShownQuoteList(m_main);
    ASSERT_NE(HWND(NULL), quotes);
    const int columns = remote::ColumnCount(quotes);
    ASSERT_GT(columns, 4);
    for (int column = 0; column < columns; ++column)
    {
        SCOPED_TRACE("column " + std::to_string(column));
        int left = 0;
        for (int before = 0; before < column; ++before)
            left += static_cast<int>(::SendMessageA(quotes, LVM_GETCOLUMNWIDTH, before, 0));
        const int width = static_cast<int>(::SendMessageA(quotes, LVM_GETCOLUMNWIDTH, column, 0));
        RECT client = {};
        ::GetClientRect(quotes, &client);
        if (left + width / 2 >= client.right)
            break;
        // A row other than the one selected, each time.
        const int row = 1 + column % 3;
        const std::string name = remote::CellText(quotes, row, 2);
        const RECT place = remote::RowRect(quotes, row);
        ASSERT_TRUE(tolvan::test::SettleForeground(m_main));
        const ::testing::AssertionResult clicked = tolvan::test::ClickOnce(
            quotes, ScreenPointOf(quotes, left + width / 2, (place.top + place.bottom) / 2),
            [&] { return ::SendMessageA(quotes, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED) == row; },
            "a click on the cell", kDeadlineMs);
        EXPECT_TRUE(clicked);
        EXPECT_TRUE(PumpUntil([&] { return Text(kFormContract) == name; }, kDeadlineMs))
            << "the order form shows \"" << Text(kFormContract) << "\", not " << name;
        if (!clicked)
            KeepPicture(::GetDesktopWindow(), "panel-cell-click.png");
    }
}

// Quantities in the lists read in the order form's unit: 200 units of euro, a lot of 100 000,
// read 0.002 lots, never 0.00. A market order asks no price: its row says "市价", fresh from
// the form and again from the server's list.
TEST_F(OrderFormScenarioTest, QuantitiesAndMarketPricesInTheListsReadAsTheFormWrites)
{
    enum { kOrderPrice = 5, kOrderCount = 6, kTradedCount = 7 };
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(CloseNotice());
    ASSERT_NO_FATAL_FAILURE(ChooseOnBoard(kForex, "EURUSD"));
    const HWND orders = Control(kOrdersList);
    std::set<std::string> known = ColumnValues(orders, kOrderNumber);
    const std::string placed = s_sim->Control("order 80001 EURUSD B 200");
    const std::string oidKey = "\"oid\": \"";
    ASSERT_NE(std::string::npos, placed.find(oidKey)) << placed;
    const size_t oidAt = placed.find(oidKey) + oidKey.size();
    const std::string small = placed.substr(oidAt, placed.find('"', oidAt) - oidAt);
    const int smallRow = WaitForRow(orders, [&](const Cells& cells) {
        return cells.size() > kOrderNumber && cells[kOrderNumber] == small && cells[kOrderState] == "已成交";
    });
    ASSERT_GE(smallRow, 0) << ListText(orders);
    EXPECT_EQ("0.002", remote::CellText(orders, smallRow, kOrderCount));
    EXPECT_EQ("0.002", remote::CellText(orders, smallRow, kTradedCount));
    known.insert(small);

    ASSERT_NO_FATAL_FAILURE(ClickBuy());
    const std::string bought = NewOrder(known, "已成交");
    ASSERT_FALSE(bought.empty()) << ListText(orders);
    EXPECT_EQ("市价", remote::CellText(orders, remote::FindRow(orders, kOrderNumber, bought), kOrderPrice));
    ASSERT_NO_FATAL_FAILURE(ClickControl(Control(kOrdersAll)));
    EXPECT_TRUE(PumpUntil([&] {
        const int row = remote::FindRow(orders, kOrderNumber, bought);
        return row >= 0 && remote::CellText(orders, row, kOrderPrice) == "市价"
               && remote::FindRow(orders, kOrderNumber, small) >= 0
               && remote::CellText(orders, remote::FindRow(orders, kOrderNumber, small), kOrderCount) == "0.002";
    }, kDeadlineMs)) << ListText(orders);
}

}  // namespace
