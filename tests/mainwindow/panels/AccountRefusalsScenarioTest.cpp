// Tolvan.exe against the simulator, its trade panel worked with real input (SendInput clicks
// and keys through the program's own message loop) where the program refuses what the user
// asks: "撤单", "全部撤单", "平仓" and "全部平仓" while the trading server is away, each with
// its box, and nothing of the account changes; the password page's refusals, told on its
// status line, and its box while the query server is away; the trading-history page's date
// refusals, told on its status line, with nothing sent. A status line is read from the page's
// picture: the text drawn as the page draws it must ink exactly those pixels. Screenshots go to
// <build>\test-artifacts (refusal-*.png).
#include "PanelScenario.h"
#include "RemoteWindows.h"
#include "testsupport/Pump.h"
#include "testsupport/RealInput.h"
#include "testsupport/Screenshot.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace panel_test;
using tolvan::test::CentreOf;
using tolvan::test::InputState;
using tolvan::test::PumpUntil;
using tolvan::test::ScreenPointOf;
using tolvan::test::Screenshot;

namespace {

const char kForex[] = "外汇现货";
enum { kPasswordNew = 11007, kPasswordAgain = 11010, kHistoryTab = 1 };
// Status lines: the password page's in red 216, 0, 15 from (10, 150) to its client's corner;
// the history page's in pure red, from (5, 60) to (150, 180), vertically centred.
const COLORREF kPasswordRefusal = RGB(216, 0, 15);
const COLORREF kDateRefusal = RGB(255, 0, 0);
const RECT kHistoryStatus = {5, 60, 150, 180};

// The status rectangles are compared without their last column and row: the password page's
// reaches its client's corner, where the page's frame is drawn.
const int kEdge = 1;

// Which pixels of `rect` of the picture are drawn on: other than the pages' white.
std::vector<bool> InkOf(const Screenshot& shot, const RECT& rect)
{
    std::vector<bool> ink;
    for (int y = rect.top; y < rect.bottom - kEdge; ++y)
        for (int x = rect.left; x < rect.right - kEdge; ++x)
            ink.push_back(shot.PixelAt(x, y) != RGB(255, 255, 255));
    return ink;
}

// The pixels a status line inks in a rectangle of `rect`'s size (as InkOf reads it), drawn as
// the pages draw it: their 9-point "宋体", word-wrapped with `format`, and moved down to the
// middle when `centred` and it is lower than the rectangle.
std::vector<bool> StatusInk(const std::string& text, const RECT& rect, UINT format, bool centred)
{
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    HDC screen = ::GetDC(NULL);
    LOGFONTA face = {};
    face.lfHeight = -::MulDiv(::GetDeviceCaps(screen, LOGPIXELSY), 90, 720);
    face.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(face.lfFaceName, "宋体", LF_FACESIZE);
    HFONT font = ::CreateFontIndirectA(&face);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    ::ReleaseDC(NULL, screen);
    HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    RECT all = {0, 0, width, height};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(0, 0, 0));
    RECT place = all;
    if (centred) {
        RECT measured = all;
        const int used = ::DrawTextA(dc, text.c_str(), -1, &measured, format | DT_CALCRECT);
        if (used < height)
            place.top += (height - used) / 2;
    }
    ::DrawTextA(dc, text.c_str(), -1, &place, format);
    std::vector<bool> ink;
    for (int y = 0; y < height - kEdge; ++y)
        for (int x = 0; x < width - kEdge; ++x)
            ink.push_back((::GetPixel(dc, x, y) & 0xFFFFFF) != 0xFFFFFF);
    ::SelectObject(dc, oldFont);
    ::SelectObject(dc, oldBitmap);
    ::DeleteObject(font);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    return ink;
}

class AccountRefusalsScenarioTest : public PanelScenario
{
protected:
    // The program's box over its windows; null when none stands.
    HWND Box() const { return m_terminal.Find(kBoxTitle, m_main); }

    // The box that says `text` answered with a click on its OK, once it stands in front.
    void AnswerBoxSaying(const char* text, const char* picture)
    {
        HWND box = NULL;
        ASSERT_TRUE(PumpUntil([&] { return (box = Box()) != NULL; }, kDeadlineMs)) << "no box saying " << text;
        EXPECT_EQ(text, login_test::ControlText(box, 0xFFFF));
        ASSERT_TRUE(tolvan::test::SettleForeground(box)) << InputState(box);
        login_test::KeepPicture(box, picture);
        const HWND ok = ::GetDlgItem(box, IDOK);
        ASSERT_TRUE(tolvan::test::ClickOnce(ok, CentreOf(ok), [&] { return !::IsWindow(box) || !::IsWindowVisible(box); },
                                            "a click on the box's OK", kDeadlineMs));
    }

    // The status line of `page`, in `colour`, reads exactly `text`: the picture's pixels in
    // the status rectangle are the ones the text inks, and those the text inks are `colour`.
    bool StatusReads(HWND page, const RECT& status, UINT format, bool centred, const std::string& text,
                     COLORREF colour) const
    {
        const std::vector<bool> wanted = StatusInk(text, status, format, centred);
        return PumpUntil([&] {
            const Screenshot shot = Screenshot::CaptureClient(page);
            if (InkOf(shot, status) != wanted)
                return false;
            return text.empty() || shot.CountColor(colour, &status) > 0;
        }, kDeadlineMs);
    }

    // The trading history of June 2024, with `today` the day of the server's date: a start
    // after the end and an end after today are refused on the status line with nothing sent;
    // today itself is a day that can be asked for, and asking clears the line.
    void ExpectHistoryDateChecks(int today)
    {
        ASSERT_NO_FATAL_FAILURE(ChooseEntry(4));
        const HWND queryTabs = Control(kQueryTabs);
        const POINT tab = remote::Centre(remote::TabRect(queryTabs, kHistoryTab));
        ASSERT_TRUE(tolvan::test::SettleForeground(m_main)) << InputState(m_main);
        const HWND history = ::GetParent(Control(kQueryEndDate));
        ASSERT_TRUE(tolvan::test::ClickOnce(queryTabs, ScreenPointOf(queryTabs, tab.x, tab.y),
                                            [&] { return ::IsWindowVisible(history) != FALSE; },
                                            "a click on the history tab", kDeadlineMs)) << "no history page";
        struct DateCase { int start, end; const char* told; };
        const DateCase dates[] = {
            {today, today - 1, "查询日期错误：起始日期>结束日期!"},
            {today, today + 1, "只能查询今日以前的日期!"},
            {today, today, ""},
        };
        for (const DateCase& d : dates) {
            const std::string start = TwoDigits(d.start), end = TwoDigits(d.end);
            SCOPED_TRACE(start + "-" + end);
            for (const auto& picker : {std::make_pair(kQueryStartDate, start), std::make_pair(kQueryEndDate, end)}) {
                ASSERT_NO_FATAL_FAILURE(ClickIntoWindow(::GetDlgItem(history, picker.first), 12, 10));
                for (const std::string& part : {std::string("2024"), std::string("06"), picker.second}) {
                    tolvan::test::TypeText(part.c_str());
                    tolvan::test::PressKey(VK_RIGHT);
                }
            }
            ASSERT_NO_FATAL_FAILURE(ClickControl(::GetDlgItem(history, kQuerySearch)));
            EXPECT_TRUE(StatusReads(history, kHistoryStatus, DT_WORDBREAK | DT_EDITCONTROL, true, d.told, kDateRefusal))
                << "the status line does not read \"" << d.told << "\"";
            const std::string asked = s_sim->Control("requests query");
            const std::string todayAsked = "querydateorders@6#2024-06-" + start + "#2024-06-" + end + "#1#";
            if (*d.told != '\0')
                EXPECT_EQ(std::string::npos, asked.find("querydateorders@")) << asked;
            else
                EXPECT_TRUE(PumpUntil([&] {
                    return s_sim->Control("requests query").find(todayAsked) != std::string::npos;
                }, kDeadlineMs)) << s_sim->Control("requests query");
            login_test::KeepPicture(history, ("refusal-history-" + start + "-" + end + ".png").c_str());
        }
    }

    static std::string TwoDigits(int day)
    {
        char text[8];
        sprintf(text, "%02d", day);
        return text;
    }
};

// With the trading server away, "撤单", "全部撤单", "平仓" and "全部平仓" each tell so in their
// box; once the server is back, the resting order still rests and the position stands, at
// the simulator and in the lists, and no close is marked.
TEST_F(AccountRefusalsScenarioTest, CancelAndCloseWithTheTradingServerAwayAreRefusedInTheirBoxes)
{
    ASSERT_EQ("OK", s_sim->Control("set price XAUUSD 2320.00").substr(0, 2));
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(CloseNotice());
    const HWND orders = Control(kOrdersList), positions = Control(kPositionsList);
    ASSERT_TRUE(PumpUntil([&] { return remote::FindRow(positions, kPositionCode, "XAUUSD") >= 0; }, kDeadlineMs))
        << "no gold position";
    const double held = login_test::HeldInSimulator(*s_sim, "80001", "XAUUSD");
    // A limit far below the market rests.
    ASSERT_EQ("OK", s_sim->Control("order 80001 XAUUSD B 100 1000.00 L").substr(0, 2));
    const int restingRow = WaitForRow(orders, [](const Cells& cells) {
        return cells.size() > kOrderNumber && cells[kOrderCode] == "XAUUSD" && cells[kOrderState] == "已提交";
    });
    ASSERT_GE(restingRow, 0) << ListText(orders);
    const std::string resting = remote::CellText(orders, restingRow, kOrderNumber);
    ASSERT_NO_FATAL_FAILURE(ClickRow(orders, restingRow));
    ASSERT_NO_FATAL_FAILURE(ClickRow(positions, remote::FindRow(positions, kPositionCode, "XAUUSD")));

    ASSERT_NO_FATAL_FAILURE(TakeServerAway("trade", 1, L"交易服务器：连接成功"));
    struct Refused { int button; const char* text; const char* picture; };
    const Refused refusals[] = {
        {kOrdersCancel, "交易服务器已断开！不能进行撤单操作！", "refusal-cancel.png"},
        {kOrdersCancelAll, "交易服务器已断开！不能进行全部撤单操作！", "refusal-cancel-all.png"},
        {kPositionsClose, "交易服务器已断开！不能进行平仓操作！", "refusal-close.png"},
        {kPositionsCloseAll, "交易服务器已断开！不能进行全部平仓操作！", "refusal-close-all.png"},
    };
    for (const Refused& refusal : refusals) {
        SCOPED_TRACE(refusal.text);
        const HWND button = Control(refusal.button);
        ASSERT_TRUE(tolvan::test::SettleForeground(m_main)) << InputState(m_main);
        ASSERT_TRUE(tolvan::test::ClickOnce(button, CentreOf(button), [&] { return Box() != NULL; },
                                            "a click on button " + std::to_string(refusal.button), kDeadlineMs));
        ASSERT_NO_FATAL_FAILURE(AnswerBoxSaying(refusal.text, refusal.picture));
    }

    ASSERT_EQ("OK", s_sim->Control("refuse login off").substr(0, 2));
    ASSERT_EQ("OK", s_sim->Control("refuse trade off").substr(0, 2));
    EXPECT_TRUE(PumpUntil([&] { return StatusPane(1) == L"交易服务器：连接成功"; }, kDeadlineMs))
        << "the trading server did not come back";
    EXPECT_EQ("Submitted", login_test::OrderStateInSimulator(*s_sim, "80001", resting));
    EXPECT_EQ(held, login_test::HeldInSimulator(*s_sim, "80001", "XAUUSD"));
    const std::string trading = s_sim->Control("requests trade");
    EXPECT_EQ(std::string::npos, trading.find("cancleorder@")) << trading;
    EXPECT_EQ(std::string::npos, trading.find("neworder@")) << trading;
    EXPECT_EQ("已提交", remote::CellText(orders, remote::FindRow(orders, kOrderNumber, resting), kOrderState));
    const int gold = remote::FindRow(positions, kPositionCode, "XAUUSD");
    ASSERT_GE(gold, 0) << ListText(positions);
    EXPECT_EQ(std::string::npos, remote::CellText(positions, gold, 0).find("(平仓中)")) << "a close is marked";
}

// The password page's own refusals are told on its status line and send nothing; with the
// query server away its box says so. The trading-history page refuses a start after the end
// and a day after today's server date (2024-06-14) on its status line and sends nothing; a
// query of today clears the line.
TEST_F(AccountRefusalsScenarioTest, PasswordAndHistoryDateRefusalsAreToldOnTheirPages)
{
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(CloseNotice());
    ASSERT_EQ("OK", s_sim->Control("clear requests").substr(0, 2));

    ASSERT_NO_FATAL_FAILURE(ChooseEntry(6));
    RECT page = {};
    ::GetClientRect(m_password, &page);
    const RECT passwordStatus = {10, 150, page.right, page.bottom};
    struct PasswordCase { const char* current; const char* fresh; const char* again; const char* told; };
    const PasswordCase cases[] = {
        {"wrong99", "b654321", "b654321", "当前密码不正确！"},
        {"a123456", "", "", "新密码不能为空！"},
        {"a123456", "b1234", "b1234", "新密码长度不能小于 6 位！"},
        {"a123456", "a123456", "a123456", "新密码与当前密码相同！"},
        {"a123456", "b654321", "b654320", "两次输入的新密码不一致！"},
    };
    for (const PasswordCase& c : cases) {
        SCOPED_TRACE(c.told);
        ASSERT_NO_FATAL_FAILURE(TypeInto(Control(kPasswordCurrent), c.current));
        ASSERT_NO_FATAL_FAILURE(TypeInto(Control(kPasswordNew), c.fresh));
        ASSERT_NO_FATAL_FAILURE(TypeInto(Control(kPasswordAgain), c.again));
        ASSERT_NO_FATAL_FAILURE(ClickControl(Control(kPasswordModify)));
        EXPECT_TRUE(StatusReads(m_password, passwordStatus, DT_WORDBREAK, false, c.told, kPasswordRefusal))
            << "the status line does not read " << c.told;
    }
    login_test::KeepPicture(m_password, "refusal-password.png");

    ASSERT_NO_FATAL_FAILURE(ExpectHistoryDateChecks(14));

    // The query server away: the password page's "修改" is refused in a box.
    ASSERT_NO_FATAL_FAILURE(TakeServerAway("query", 2, L"查询服务器：连接成功"));
    ASSERT_NO_FATAL_FAILURE(ChooseEntry(6));
    ASSERT_NO_FATAL_FAILURE(ClickControl(Control(kPasswordModify)));
    ASSERT_NO_FATAL_FAILURE(AnswerBoxSaying("服务器已断开！", "refusal-password-query-away.png"));
    EXPECT_EQ(std::string::npos, s_sim->Control("requests query").find("editpwd@"));
    ASSERT_EQ("OK", s_sim->Control("refuse login off").substr(0, 2));
    ASSERT_EQ("OK", s_sim->Control("refuse query off").substr(0, 2));
}

}  // namespace

namespace {

// The history's "today" is the server's date, not the machine's: on the Saturday of the
// market week the Saturday is a day that can be asked for, and the Sunday after it is not.
class HistoryDatesAtMarketTimes : public AccountRefusalsScenarioTest,
                                  public ::testing::WithParamInterface<tolvan::test::MarketMoment>
{
protected:
    const tolvan::test::MarketMoment& Moment() const override { return GetParam(); }
};

TEST_P(HistoryDatesAtMarketTimes, TodayIsTheServersDate)
{
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(CloseNotice());
    ASSERT_EQ("OK", s_sim->Control("clear requests").substr(0, 2));
    int today = 0;
    ASSERT_EQ(1, sscanf(GetParam().when, "2024-06-%d", &today)) << GetParam().when;
    ASSERT_NO_FATAL_FAILURE(ExpectHistoryDateChecks(today));
}

INSTANTIATE_TEST_SUITE_P(OnASaturday, HistoryDatesAtMarketTimes, ::testing::Values(tolvan::test::Moment("Weekend")),
                         tolvan::test::MomentName);

}  // namespace
