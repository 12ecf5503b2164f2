// Tolvan.exe against the simulator, every action of its trade panel given as a user gives it:
// real clicks and keys (SendInput) through the program's own message loop and filter, and
// what each does read back from the program's own windows (its list controls, fields and
// pictures) and from the simulator's account. The order form's controls and pop-ups, the
// conditional-order settings and the form's keys; the list windows' commands and exports.
// Screenshots go to <build>\test-artifacts (panel-*.png).
#include "PanelActionsScenario.h"

using namespace panel_actions;

namespace {

TEST_F(PanelActionsScenarioTest, OrderFormControlsPopupsAndKeys)
{
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(CloseNotice());
    ASSERT_NO_FATAL_FAILURE(ChooseOnBoard(kForex, "XAUUSD"));
    const HWND price = Control(kFormPrice);

    // "限价" from the dropped-down price types opens the price field at the last price.
    ASSERT_NO_FATAL_FAILURE(PickPriceType(1, "panel-price-types.png"));
    ASSERT_TRUE(PumpUntil([&] { return ::IsWindowEnabled(price) != FALSE; }, kDeadlineMs));
    const std::string lastPrice = Text(kFormPrice);
    EXPECT_EQ(kGoldPrice, lastPrice);

    // The quantity's keypad drops down under the field, over the main window, where the user
    // sees and hits it; "200" sets the quantity and goes.
    ASSERT_NO_FATAL_FAILURE(ClickIntoWindow(Control(kFormQuantity), 10, 5));
    HWND keypad = NULL;
    ASSERT_TRUE(PumpUntil([&] {
        keypad = remote::FindTopLevelWithChild(m_terminal.Id(), kKeypad200);
        return keypad != NULL && ::IsWindowVisible(keypad);
    }, kDeadlineMs)) << "no keypad";
    const HWND key200 = ::GetDlgItem(keypad, kKeypad200);
    EXPECT_TRUE(PumpUntil([&] { return ::WindowFromPoint(CentreOf(key200)) == key200; }, kDeadlineMs))
        << "the keypad's \"200\" lies under another window; " << tolvan::test::InputState(m_main);
    EXPECT_TRUE(ShowsItsKeys(KeepPicture(keypad, "panel-quantity-keypad.png", ShowsItsKeys)))
        << "the keypad is not seen on the screen"
        << (KeepPicture(::GetDesktopWindow(), "panel-keypad-hidden.png"), "");
    ClickAt(CentreOf(key200));
    EXPECT_TRUE(PumpUntil([&] { return Text(kFormQuantity) == "200" && !::IsWindowVisible(keypad); }, kDeadlineMs))
        << Text(kFormQuantity);

    // The spins: the price's upper arrow adds a step, its lower arrow takes it away again; the
    // quantity's do the same by the instrument's unit.
    struct Arrow { int spin; int field; bool up; const char* shows; };
    const Arrow arrows[] = {{kFormPriceSpin, kFormPrice, true, "2320.01"}, {kFormPriceSpin, kFormPrice, false, kGoldPrice},
                            {kFormQuantitySpin, kFormQuantity, true, "200.01"}, {kFormQuantitySpin, kFormQuantity, false, "200.00"}};
    for (const Arrow& arrow : arrows)
    {
        RECT spin = {};
        ::GetClientRect(Control(arrow.spin), &spin);
        ClickAt(ScreenPointOf(Control(arrow.spin), spin.right / 2, arrow.up ? 3 : spin.bottom - 3));
        EXPECT_TRUE(PumpUntil([&] { return Text(arrow.field) == arrow.shows; }, kDeadlineMs))
            << Text(arrow.field) << " where " << arrow.shows << " was wanted";
    }

    // A click into the price drops the price kinds down beside it, over the main window.
    // "涨停价" goes into the price field and is shown picked the next time; "市价" makes the
    // order a market order, and so it does when picked once more after "限价" was chosen again.
    HWND kinds = DropPriceKinds();
    ASSERT_NE(HWND(NULL), kinds) << "the price kinds did not drop down";
    EXPECT_EQ(ScreenRectOf(Control(kFormPriceSpin)).right, ScreenRectOf(::GetParent(kinds)).left);
    EXPECT_EQ("涨停价", remote::CellText(kinds, 5, 0));
    ASSERT_NO_FATAL_FAILURE(PickPriceKind(kinds, 5));
    EXPECT_TRUE(PumpUntil([&] { return Text(kFormPrice) == "涨停价"; }, kDeadlineMs)) << Text(kFormPrice);
    ASSERT_EQ(kinds, DropPriceKinds()) << "a click into the price did not bring the kinds back";
    const RECT picked = remote::RowRect(kinds, 5);
    auto pickedOnBlue = [&](const Screenshot& shot) { return shot.CountColor(RGB(0, 0, 255), &picked) > 100; };
    EXPECT_TRUE(pickedOnBlue(KeepPicture(kinds, "panel-price-kinds.png", pickedOnBlue)))
        << "the picked kind is not drawn on blue";
    KeepPicture(::GetDesktopWindow(), "panel-price-kinds-over-main.png");
    auto market = [&] { return ::SendMessageA(Control(kFormPriceType), CB_GETCURSEL, 0, 0) == 0 && !::IsWindowEnabled(price); };
    for (int round = 0; round < 2; ++round)
    {
        if (round == 1)
        {
            ASSERT_NO_FATAL_FAILURE(PickPriceType(1));
            ASSERT_EQ(kinds, DropPriceKinds());
        }
        ASSERT_NO_FATAL_FAILURE(PickPriceKind(kinds, 4));
        EXPECT_TRUE(PumpUntil(market, kDeadlineMs)) << "\"市价\" picked did not make a market order, round " << round;
    }

    // "条件" opens the conditional-order settings. The count's arrows step it, never below 1.
    // "卖出", "平仓" and "时间到达" confirmed there are what the settings open with next time,
    // with only the time picker open; choices cancelled are forgotten.
    auto openConditions = [&]() -> HWND {
        HWND dialog = NULL;
        ClickControl(Control(kFormCondition));
        PumpUntil([&] { return (dialog = m_terminal.Find(kConditionTitle)) != NULL; }, kDeadlineMs);
        if (dialog != NULL)
            tolvan::test::SettleForeground(dialog);
        return dialog;
    };
    // A settings dialog just opened takes its first clicks once its loop has the pointer.
    auto click = [](HWND dialog, int id) {
        const HWND control = ::GetDlgItem(dialog, id);
        const POINT at = CentreOf(control);
        EXPECT_TRUE(tolvan::test::WaitUntilClickable(control, at, kDeadlineMs)) << "control " << id << " is not there to click";
        ClickAt(at);
    };
    auto checked = [](HWND dialog, int id) { return ::SendMessageA(::GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED; };
    HWND conditions = openConditions();
    ASSERT_NE(HWND(NULL), conditions) << "no conditional-order settings";
    const HWND count = ::GetDlgItem(conditions, kConditionCount);
    RECT spin = {};
    ::GetClientRect(::GetDlgItem(conditions, kConditionCountSpin), &spin);
    const struct { bool up; const char* shows; } steps[] = {{true, "3"}, {false, "2"}, {false, "1"}, {false, "1"}};
    for (const auto& step : steps)
    {
        ClickAt(ScreenPointOf(::GetDlgItem(conditions, kConditionCountSpin), spin.right / 2, step.up ? 3 : spin.bottom - 3));
        EXPECT_TRUE(PumpUntil([&] { return remote::WindowText(count) == step.shows; }, kDeadlineMs))
            << remote::WindowText(count) << " where " << step.shows << " was wanted";
    }
    for (int id : {kConditionSell, kConditionClose, kConditionAtTime})
        click(conditions, id);
    EXPECT_TRUE(PumpUntil([&] {
        return ::IsWindowEnabled(::GetDlgItem(conditions, kConditionTime)) && !::IsWindowEnabled(count);
    }, kDeadlineMs)) << "\"时间到达\" did not open the time alone";
    KeepPicture(conditions, "panel-condition-settings.png");
    click(conditions, IDOK);
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(conditions); }, kDeadlineMs)) << "OK did not close the settings";
    const int kept[] = {kConditionSell, kConditionClose, kConditionAtTime};
    for (int round = 0; round < 2; ++round)
    {
        conditions = openConditions();
        ASSERT_NE(HWND(NULL), conditions);
        for (int id : kept)
            EXPECT_TRUE(checked(conditions, id)) << "radio " << id << " not kept, round " << round;
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(conditions, kConditionTime)));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(conditions, kConditionCount)));
        if (round == 0)
        {
            for (int id : {kConditionBuy, kConditionOpen, kConditionManual})
                click(conditions, id);
            ASSERT_TRUE(PumpUntil([&] { return checked(conditions, kConditionManual); }, kDeadlineMs));
            click(conditions, IDCANCEL);
        }
        else
        {
            // A key in a window of its own is that window's: Esc cancels it.
            PressKey(VK_ESCAPE);
        }
        ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(conditions); }, kDeadlineMs)) << "the settings stayed";
    }

    // In an order field Home is the main window's key: the caret stays at the end, where a
    // backspace takes the last digit. Enter there opens the next view over the board; Esc
    // brings the quote list back.
    ASSERT_NO_FATAL_FAILURE(ClickIntoWindow(Control(kFormQuantity), 10, 5));
    PressKey(VK_END);
    PressKey(VK_HOME);
    PressKey(VK_BACK);
    EXPECT_TRUE(PumpUntil([&] { return Text(kFormQuantity) == "200.0"; }, kDeadlineMs))
        << "Home moved the caret: " << Text(kFormQuantity);
    PressKey(VK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return login_test::ShownChartHost(m_main) != NULL; }, kDeadlineMs))
        << "Enter in an order field opened no view";
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return login_test::ShownQuoteList(m_main) != NULL; }, kDeadlineMs))
        << "Esc in an order field did not bring the quote list back";

    // The order window's "<" folds it to a strip and moves the lists over; ">" opens it again.
    const HWND collapse = Control(kOrderCollapse);
    const LONG width = ScreenRectOf(m_order).right - ScreenRectOf(m_order).left;
    const LONG listsAt = ScreenRectOf(m_positions).left;
    const struct { const char* caption; LONG width; LONG listsAt; } folds[] = {
        {">", 10, listsAt - 390}, {"<", width, listsAt}};
    for (const auto& fold : folds)
    {
        ASSERT_NO_FATAL_FAILURE(ClickControl(collapse));
        EXPECT_TRUE(PumpUntil([&] {
            return ScreenRectOf(m_order).right - ScreenRectOf(m_order).left == fold.width
                   && ScreenRectOf(m_positions).left == fold.listsAt && remote::WindowText(collapse) == fold.caption;
        }, kDeadlineMs)) << "order window " << ScreenRectOf(m_order).right - ScreenRectOf(m_order).left
                         << " wide, lists at " << ScreenRectOf(m_positions).left << ", caption "
                         << remote::WindowText(collapse);
        if (fold.width == 10)
            KeepPanel("panel-order-folded.png");
    }
}

// Each price kind but "市价" goes into the price field as the user picks it, and "买入" then
// sends the price it names in the quote of that moment (gold: bid 2319.85, ask 2320.15, no
// daily limits): "对手价" the ask, one and two steps beyond it, "挂单价" the bid; "涨停价" and
// "跌停价" are refused with what the quote lacks. Tickets the checks refuse end in their message
// with nothing sent: a stop on the wrong side of the market, a price of 0, a quantity of 0.
TEST_F(PanelActionsScenarioTest, EachPriceKindSendsThePriceItNamesAndEachRefusedTicketEndsInItsMessage)
{
    enum { kLimit = 1, kStop = 2 };
    const char* const kNoLimitUp = "当前行情没有涨停价，无法按“涨停价”下单！";
    struct Case
    {
        std::string name;
        int priceType;
        int kind;              // the row of the price kinds picked, or -1
        const char* price;     // typed into the price field, or null
        const char* quantity;  // typed into the quantity field, or null
        bool sell;
        const char* message;   // the refusal, or null when the order goes out
        const char* sent;      // the order's price on the wire
    };
    const Case cases[] = {
        {"对手价", kLimit, 0, nullptr, nullptr, false, nullptr, "2320.15"},
        {"对手价超一", kLimit, 1, nullptr, nullptr, false, nullptr, "2320.16"},
        {"对手价超二", kLimit, 2, nullptr, nullptr, false, nullptr, "2320.17"},
        {"挂单价", kLimit, 3, nullptr, nullptr, false, nullptr, "2319.85"},
        {"挂单价 sold", kLimit, 3, nullptr, nullptr, true, nullptr, "2320.15"},
        {"涨停价", kLimit, 5, nullptr, nullptr, false, kNoLimitUp, nullptr},
        {"跌停价", kLimit, 6, nullptr, nullptr, false, "当前行情没有跌停价，无法按“跌停价”下单！", nullptr},
        {"涨停价 as a stop", kStop, 5, nullptr, nullptr, false, kNoLimitUp, nullptr},
        {"a stop buy below the market", kStop, -1, "2310.00", nullptr, false, "买入价必须大于当前合约的最新价！", nullptr},
        {"a stop sell above the market", kStop, -1, "2330.00", nullptr, true, "卖出价必须小于当前合约的最新价！", nullptr},
        {"a limit at 0", kLimit, -1, "0", nullptr, false, "价格必须大于 0 ！", nullptr},
        {"a quantity of 0", kLimit, -1, "2320.00", "0", false, "数量必须大于 0 ！", nullptr},
    };

    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(CloseNotice());
    ASSERT_NO_FATAL_FAILURE(ChooseOnBoard(kForex, "XAUUSD"));
    int priceType = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_EQ("OK", s_sim->Control(std::string("set price XAUUSD ") + kGoldPrice).substr(0, 2));
        ASSERT_EQ("OK", s_sim->Control("clear requests"));
        if (c.priceType != priceType)
        {
            ASSERT_NO_FATAL_FAILURE(PickPriceType(c.priceType));
            priceType = c.priceType;
        }
        if (c.kind >= 0)
        {
            const HWND kinds = DropPriceKinds();
            ASSERT_NE(HWND(NULL), kinds) << "the price kinds did not drop down";
            const std::string word = remote::CellText(kinds, c.kind, 0);
            ASSERT_NO_FATAL_FAILURE(PickPriceKind(kinds, c.kind));
            ASSERT_TRUE(PumpUntil([&] { return Text(kFormPrice) == word; }, kDeadlineMs))
                << "the price field shows " << Text(kFormPrice) << ", not " << word;
        }
        if (c.price != nullptr)
            ASSERT_NO_FATAL_FAILURE(TypeInto(Control(kFormPrice), c.price));
        if (c.quantity != nullptr)
            ASSERT_NO_FATAL_FAILURE(TypeInto(Control(kFormQuantity), c.quantity));
        const HWND before = m_terminal.Find(kBoxTitle, m_main);
        ASSERT_EQ(HWND(NULL), before) << "a box stands before the order was given";
        if (c.sell)
            ASSERT_NO_FATAL_FAILURE(ClickSell());
        else
            ASSERT_NO_FATAL_FAILURE(ClickBuy());
        if (c.message != nullptr)
        {
            ASSERT_NO_FATAL_FAILURE(AnswerBoxSaying(c.message));
            EXPECT_EQ(std::string::npos, s_sim->Control("requests trade").find("neworder@")) << "an order reached the server";
            continue;
        }
        const std::string sent = std::string("neworder@XAUUSD|") + c.sent + "|";
        EXPECT_TRUE(PumpUntil([&] { return s_sim->Control("requests trade").find(sent) != std::string::npos; }, kDeadlineMs))
            << "no " << sent << " among " << s_sim->Control("requests trade");
    }
}

// A user without a trading account, logged in after the special account opened the login
// window's server kinds: "买入" is refused with "未开户…" before anything else is checked (no
// instrument is chosen), and nothing reaches the server.
TEST_F(PanelActionsScenarioTest, WithoutATradingAccountTheOrderFormSaysSo)
{
    ASSERT_EQ("OK", s_sim->Control("trading 80003 off"));
    ASSERT_NO_FATAL_FAILURE(LogIn("80003", "c123456", [](HWND login) {
        return login_test::CTerminal::Submit(login, "417263", "590318") && PumpUntil([&] {
            return ::IsWindowVisible(::GetDlgItem(login, IDC_LOGIN_KIND)) && ::IsWindowEnabled(::GetDlgItem(login, IDOK));
        }, kDeadlineMs);
    }));
    ASSERT_NO_FATAL_FAILURE(CloseNotice());
    ASSERT_EQ("OK", s_sim->Control("clear requests"));
    ASSERT_NO_FATAL_FAILURE(ClickBuy());
    ASSERT_NO_FATAL_FAILURE(AnswerBoxSaying("未开户，无法进行交易，请开户后操作！"));
    EXPECT_EQ(std::string::npos, s_sim->Control("requests trade").find("neworder@")) << "an order reached the server";
}

TEST_F(PanelActionsScenarioTest, ListCommandsAndExports)
{
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(CloseNotice());
    ASSERT_NO_FATAL_FAILURE(ChooseOnBoard(kForex, "XAUUSD"));
    const HWND orders = Control(kOrdersList), positions = Control(kPositionsList), fills = Control(kFillsList);
    auto state = [&](const std::string& orderNo) { return login_test::OrderStateInSimulator(*s_sim, "80001", orderNo); };
    auto held = [&](const char* code) { return login_test::HeldInSimulator(*s_sim, "80001", code); };
    auto shows = [&](HWND list, int column, const std::string& value) { return ColumnValues(list, column).count(value) != 0; };
    auto stateShown = [&](const std::string& orderNo) {
        const int row = remote::FindRow(orders, kOrderNumber, orderNo);
        return row < 0 ? std::string() : remote::CellText(orders, row, kOrderState);
    };

    // A market buy that fills; "卖出" at market then sells what it bought, and a second buy
    // holds the position the close commands below work on.
    std::set<std::string> known = ColumnValues(orders, kOrderNumber);
    const double heldBefore = held("XAUUSD");
    ASSERT_NO_FATAL_FAILURE(ClickBuy());
    const std::string filled = NewOrder(known, "已成交");
    ASSERT_FALSE(filled.empty()) << ListText(orders);
    known.insert(filled);
    const double bought = held("XAUUSD") - heldBefore;
    ASSERT_GT(bought, 0.0) << "the market buy bought nothing";
    ASSERT_NO_FATAL_FAILURE(ClickSell());
    const std::string sold = NewOrder(known, "已成交");
    ASSERT_FALSE(sold.empty()) << "\"卖出\" sent no order that filled:\n" << ListText(orders);
    known.insert(sold);
    EXPECT_EQ("Filled", state(sold));
    EXPECT_TRUE(PumpUntil([&] { return held("XAUUSD") == heldBefore; }, kDeadlineMs))
        << "after \"卖出\" the account holds " << held("XAUUSD") << " XAUUSD, not " << heldBefore;
    ASSERT_NO_FATAL_FAILURE(ClickBuy());
    const std::string rebought = NewOrder(known, "已成交");
    ASSERT_FALSE(rebought.empty()) << ListText(orders);
    known.insert(rebought);

    // Two limits far below the market that rest.
    ASSERT_NO_FATAL_FAILURE(PickPriceType(1));
    ASSERT_NO_FATAL_FAILURE(TypeInto(Control(kFormPrice), "1000.00"));
    std::string resting[2];
    for (std::string& orderNo : resting)
    {
        ASSERT_NO_FATAL_FAILURE(ClickBuy());
        orderNo = NewOrder(known, "已提交");
        ASSERT_FALSE(orderNo.empty()) << ListText(orders);
        known.insert(orderNo);
    }

    // "可撤" lists the open orders alone, "全部" every order of the day again.
    ASSERT_NO_FATAL_FAILURE(ClickControl(Control(kOrdersCancellable)));
    EXPECT_TRUE(PumpUntil([&] {
        return ColumnValues(orders, kOrderState) == std::set<std::string>{"已提交"} && shows(orders, kOrderNumber, resting[0])
               && shows(orders, kOrderNumber, resting[1]);
    }, kDeadlineMs)) << "\"可撤\" shows\n" << ListText(orders);
    ASSERT_NO_FATAL_FAILURE(ClickControl(Control(kOrdersAll)));
    EXPECT_TRUE(PumpUntil([&] {
        return shows(orders, kOrderNumber, filled) && shows(orders, kOrderNumber, resting[0]) && shows(orders, kOrderNumber, resting[1]);
    }, kDeadlineMs)) << "\"全部\" shows\n" << ListText(orders);

    // "撤单" cancels the order clicked in the list, "全部撤单" every one still open.
    ASSERT_NO_FATAL_FAILURE(ClickRow(orders, remote::FindRow(orders, kOrderNumber, resting[0])));
    ASSERT_NO_FATAL_FAILURE(ClickControl(Control(kOrdersCancel)));
    EXPECT_TRUE(PumpUntil([&] { return state(resting[0]) == "Cancelled" && stateShown(resting[0]) == "已取消"; }, kDeadlineMs))
        << state(resting[0]) << "\n" << ListText(orders);
    EXPECT_EQ("Submitted", state(resting[1])) << "\"撤单\" cancelled an order not clicked";
    ASSERT_NO_FATAL_FAILURE(ClickControl(Control(kOrdersCancelAll)));
    EXPECT_TRUE(PumpUntil([&] { return state(resting[1]) == "Cancelled" && stateShown(resting[1]) == "已取消"; }, kDeadlineMs))
        << state(resting[1]) << "\n" << ListText(orders);
    EXPECT_EQ("Filled", state(filled));

    // Each list's "导出" writes the list as it shows it, through the save dialog.
    struct Export { HWND list; int button; const char* file; };
    const Export exports[] = {{orders, kOrdersExport, "orders.txt"}, {positions, kPositionsExport, "positions.txt"}};
    for (const Export& exported : exports)
    {
        const std::string path = ScratchPath(exported.file);
        ASSERT_NO_FATAL_FAILURE(ClickControl(Control(exported.button)));
        ASSERT_NO_FATAL_FAILURE(AnswerSaveDialog(path));
        EXPECT_TRUE(PumpUntil([&] { return tolvan::test::ReadFileBytes(path.c_str()) == ExportedText(exported.list); }, kDeadlineMs))
            << exported.file << ":\n" << tolvan::test::ReadFileBytes(path.c_str());
    }

    // "持仓" asks the server for the positions again: one the trading connection has not yet
    // told shows. A row clicked makes its instrument the order form's; "平仓" closes the
    // clicked position, "全部平仓" all the others.
    ASSERT_EQ("OK", s_sim->Control("stall trade on").substr(0, 2));
    ASSERT_EQ("OK", s_sim->Control("hold 80001 EURUSD 100000 1.0800").substr(0, 2));
    ASSERT_NO_FATAL_FAILURE(ClickControl(Control(kPositionsQuery)));
    const bool queried = PumpUntil([&] { return shows(positions, kPositionCode, "EURUSD"); }, kDeadlineMs);
    s_sim->Control("stall trade off");
    ASSERT_TRUE(queried) << "\"持仓\" did not show the position the server holds:\n" << ListText(positions);
    const int euro = remote::FindRow(positions, kPositionCode, "EURUSD");
    ASSERT_NO_FATAL_FAILURE(ClickRow(positions, euro));
    const std::string euroName = remote::CellText(positions, euro, 0);
    EXPECT_TRUE(PumpUntil([&] { return Text(kFormContract) == euroName; }, kDeadlineMs))
        << "the order form shows " << Text(kFormContract) << ", not " << euroName;
    ASSERT_NO_FATAL_FAILURE(ClickControl(Control(kPositionsClose)));
    EXPECT_TRUE(PumpUntil([&] { return held("EURUSD") == 0.0 && !shows(positions, kPositionCode, "EURUSD"); }, kDeadlineMs))
        << held("EURUSD") << "\n" << ListText(positions);
    EXPECT_GT(held("XAUUSD"), 0.0) << "\"平仓\" closed a position not clicked";
    ASSERT_NO_FATAL_FAILURE(ClickControl(Control(kPositionsCloseAll)));
    EXPECT_TRUE(PumpUntil([&] { return held("XAUUSD") == 0.0 && remote::RowCount(positions) == 0; }, kDeadlineMs))
        << held("XAUUSD") << "\n" << ListText(positions);

    // Today's fills, by their entry of the tree. "成交明细" is the one view offered and stays
    // chosen (the main window takes it as no request); "刷新" asks for the fills of the day;
    // the export writes them.
    ASSERT_NO_FATAL_FAILURE(ChooseEntry(2));
    ASSERT_NO_FATAL_FAILURE(ClickControl(Control(kFillsDetail)));
    ASSERT_NO_FATAL_FAILURE(ClickControl(Control(kFillsRefresh)));
    EXPECT_TRUE(PumpUntil([&] {
        return shows(fills, kFillOrderNumber, filled) && shows(fills, kFillOrderNumber, sold) && remote::RowCount(fills) >= 5;
    }, kDeadlineMs))
        << "the buys, the sale and the two closes are not among the fills:\n" << ListText(fills);
    KeepPanel("panel-fills.png");
    const std::string path = ScratchPath("fills.txt");
    ASSERT_NO_FATAL_FAILURE(ClickControl(Control(kFillsExport)));
    ASSERT_NO_FATAL_FAILURE(AnswerSaveDialog(path));
    EXPECT_TRUE(PumpUntil([&] { return tolvan::test::ReadFileBytes(path.c_str()) == ExportedText(fills); }, kDeadlineMs))
        << tolvan::test::ReadFileBytes(path.c_str());
}

}  // namespace
