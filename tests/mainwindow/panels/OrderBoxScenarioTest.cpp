// Tolvan.exe against the simulator, worked with real input (SendInput clicks) through the
// program's own message loop: while the box of a failed order check stands over the trade
// panel, the main window stays disabled, so a click on its quote list does nothing; the same
// click after the box has gone chooses the row. Screenshot in
// <build>\test-artifacts (order-box-over-trade-panel.png).
#include "TerminalUnderTest.h"
#include "testsupport/MarketClock.h"
#include "testsupport/Pump.h"
#include "testsupport/RealInput.h"
#include "testsupport/SimulatorSuite.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

using login_test::Descendant;
using login_test::RootFolder;
using tolvan::test::CentreOf;
using tolvan::test::ClickAt;
using tolvan::test::PumpUntil;
using tolvan::test::ScreenPointOf;
using tolvan::test::SimulatorSuite;

namespace {

const DWORD kDeadlineMs = 60000;
const char kNoticeTitle[] = "公告";
const char kBoxTitle[] = "Tolvan证券";
const int kBuyButton = 3028, kNoticeClose = 1066;
// The quote list's header and rows.
const int kRowHeight = 22;

class OrderBoxScenarioTest : public SimulatorSuite
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ResetSimulator("trade"));
        ASSERT_TRUE(m_clock.Set(*s_sim, tolvan::test::MorningSession()));
        ASSERT_TRUE(login_test::WriteInstallation(*s_sim, m_clock));
        ::CreateDirectoryA(RootFolder() + "test-artifacts", NULL);
    }

    void TearDown() override
    {
        EXPECT_TRUE(m_terminal.Stop()) << "Tolvan did not end when asked to close";
        SimulatorSuite::TearDown();
    }

    // A point on the quote list's first row; nudge keeps two clicks in a row from making a
    // double click.
    POINT FirstRow(int nudge) const { return ScreenPointOf(m_list, 200 + nudge, kRowHeight + kRowHeight / 2); }

    int SelectedRow() const
    {
        return static_cast<int>(::SendMessageA(m_list, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED));
    }

    login_test::CTerminal m_terminal;
    tolvan::test::MarketClock m_clock;
    HWND m_main = NULL;
    HWND m_list = NULL;
};

TEST_F(OrderBoxScenarioTest, TheMainWindowTakesNoClickWhileAnOrderChecksBoxStands)
{
    ASSERT_TRUE(m_terminal.Start());
    m_main = m_terminal.LogIn("80001", "a123456", kDeadlineMs, [](HWND main) {
        return ::IsZoomed(main) && login_test::DockedTradePanel(main) != NULL && login_test::ShownQuoteList(main) != NULL;
    });
    ASSERT_NE(HWND(NULL), m_main) << "no main window with its trade panel";
    const HWND statusBar = ::FindWindowExA(m_main, NULL, STATUSCLASSNAMEA, NULL);
    ASSERT_TRUE(PumpUntil([&] {
        return login_test::StatusPaneText(m_terminal.Handle(), statusBar, 1) == L"交易服务器：连接成功";
    }, kDeadlineMs)) << "the trading server never connected";
    ASSERT_TRUE(PumpUntil([&] { return m_terminal.Find(kNoticeTitle) != NULL; }, kDeadlineMs)) << "no notice";
    ClickAt(CentreOf(::GetDlgItem(m_terminal.Find(kNoticeTitle), kNoticeClose)));
    ASSERT_TRUE(PumpUntil([&] { return m_terminal.Find(kNoticeTitle) == NULL; }, kDeadlineMs));

    const HWND panel = login_test::DockedTradePanel(m_main);
    m_list = login_test::ShownQuoteList(m_main);
    ASSERT_NE(HWND(NULL), m_list);
    ASSERT_EQ(-1, SelectedRow());

    // "买入" with no instrument chosen fails the order checks.
    const HWND buy = Descendant(panel, kBuyButton);
    ASSERT_TRUE(PumpUntil([&] { return ::WindowFromPoint(CentreOf(buy)) == buy && ::IsWindowEnabled(buy); },
                          kDeadlineMs)) << "the panel's \"买入\" is not there to click";
    ClickAt(CentreOf(buy));
    HWND box = NULL;
    PumpUntil([&] { return (box = m_terminal.Find(kBoxTitle, m_main)) != NULL; }, kDeadlineMs);
    ASSERT_NE(HWND(NULL), box) << "no order check's box"
                               << (login_test::KeepPicture(::GetDesktopWindow(), "order-box-missing.png"), "");
    EXPECT_EQ("请先选中合约！", login_test::ControlText(box, 0xFFFF));
    login_test::KeepPicture(::GetDesktopWindow(), "order-box-over-trade-panel.png");
    EXPECT_FALSE(::IsWindowEnabled(m_main)) << "the main window is enabled under the box";

    // A click on a row of the main window's quote list while the box stands, then the box's
    // OK: both reach Tolvan's one thread in this order, so once the box has gone the first
    // click was had.
    ClickAt(FirstRow(-4));
    const HWND ok = ::GetDlgItem(box, IDOK);
    ASSERT_TRUE(tolvan::test::ClickOnce(ok, CentreOf(ok), [&] { return !::IsWindow(box); }, "a click on the box's OK",
                                        kDeadlineMs));
    EXPECT_EQ(-1, SelectedRow()) << "the click on the main window under the box chose a row";
    EXPECT_TRUE(::IsWindowEnabled(m_main)) << "the main window stays disabled after the box";

    // The same click without the box chooses the row: it was aimed right.
    ClickAt(FirstRow(4));
    EXPECT_TRUE(PumpUntil([&] { return SelectedRow() == 0; }, kDeadlineMs)) << "the click did not choose the row";
}

}  // namespace
