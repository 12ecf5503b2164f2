// Tolvan.exe against the simulator through its real windows, worked with real input: after
// login the quote board shows one tab per sector with moving quotes, the notice stands over it
// until "不再提示" (its button, or the link of that name in its page) hides it for good, a digit
// over a quote list opens the quick search and Enter closes it with a choice that the list then
// shows, and a row added to "我的板块" from the rows' menu is still there after a restart. An unattended run, logged in by the hook, hears of the board
// only once the board shows its prices on screen. The test hook's message from a stranger
// changes nothing. The notice shows its pictures, table and link as the operator sent them.
// Screenshots of the board, the notice and the quick search are kept in <build>\test-artifacts.
#include "BoardTerminal.h"
#include "FileCrypt.h"
#include "testsupport/ProcessFigures.h"
#include "testsupport/Pump.h"
#include "testsupport/RealInput.h"
#include "testsupport/Screenshot.h"
#include "testsupport/TestFiles.h"

#include <commctrl.h>
#include <richedit.h>
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>

using login_test::BinFolder;
using login_test::CTerminal;
using login_test::RootFolder;
using login_test::ShownQuoteList;
using tolvan::test::PumpUntil;
using tolvan::test::Screenshot;

namespace {

using namespace board_test;

const char kMainTitle[] = "Tolvan证券";
const int kSectorTabs = 1000;
// Two stock lists, four contract lists of the simulator's quote servers and "我的板块".
const int kSectorCount = 7;

class BoardScenarioTest : public board_test::BoardTerminal
{
protected:
    // An installation pointing at this simulator, without a self list or a hidden notice.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Prepare(tolvan::test::MorningSession())); }
    void TearDown() override { Finish(); }

    CString ConfigPath() const { return BinFolder() + "Config.ini"; }

    HWND Find(const char* title) { return m_terminal.Find(title); }

    // Starts the terminal, logs in through the login window and waits for the board on the
    // maximised window.
    HWND StartAndLogInToBoard()
    {
        HWND login = m_terminal.Start() ? m_terminal.WaitForLoginWindow(kDeadlineMs) : NULL;
        if (login == NULL || !CTerminal::Submit(login, "80001", "a123456"))
            return NULL;
        HWND main = NULL;
        const bool shown = PumpUntil([&] {
            if (Splash() != NULL)
                m_splashSeen = true;
            main = Find(kMainTitle);
            HWND tabs = main != NULL ? ::GetDlgItem(main, kSectorTabs) : NULL;
            return tabs != NULL && ::IsZoomed(main) && ::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0) == kSectorCount
                   && ShownQuoteList(main) != NULL;
        }, kDeadlineMs);
        if (!shown)
            return NULL;
        TakeWindows(main);
        return main;
    }

    // The splash: a visible tool window of the process without a title.
    HWND Splash()
    {
        return m_terminal.FindWhere([](HWND window) {
            return ::GetWindowTextLengthA(window) == 0
                   && (::GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
        });
    }

    // The simulator moves its prices only when told: tick it until the list shows a change.
    bool QuotesMove(HWND list)
    {
        const Screenshot before = Screenshot::CaptureClient(list);
        DWORD lastTick = 0;
        return PumpUntil([&] {
            if (::GetTickCount() - lastTick >= 500) {
                lastTick = ::GetTickCount();
                s_sim->Control("tick");
                s_sim->Control("http tick");
            }
            return Screenshot::CaptureClient(list).Pixels() != before.Pixels();
        }, kDeadlineMs);
    }

    std::string SelfListText()
    {
        CFileCrypt crypt;
        CString text;
        return crypt.DecryptFileToString(SelfListPath(), text) ? std::string(text) : "unreadable";
    }

    // A row on show has a price in its last-price column, read from the terminal's memory.
    static bool ShowsPrice(HWND list)
    {
        const int top = (int)::SendMessageA(list, LVM_GETTOPINDEX, 0, 0);
        const int shown = (int)::SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0);
        for (int row = top; row < top + shown && row < remote::RowCount(list); ++row) {
            const std::string text = remote::CellText(list, row, 3);
            if (atof(text.c_str()) > 0.0)
                return true;
        }
        return false;
    }

    bool TerminalEnded() const { return ::WaitForSingleObject(m_terminal.Handle(), 0) != WAIT_TIMEOUT; }

    static bool Exists(const CString& path) { return ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

    // Starts the terminal as tools/run.sh does without a display (the hook logs in and tells
    // of the board through files beside m_signal) and lets the hook type once the login
    // window is offered.
    void StartUnattended()
    {
        m_signal = RootFolder() + "test-artifacts\\unattended";
        for (const char* ending : {".ready", ".go", ".board"})
            ::DeleteFileA(m_signal + ending);
        ::SetEnvironmentVariableA("TOLVAN_AUTOLOGIN", "80001:a123456");
        ::SetEnvironmentVariableA("TOLVAN_AUTOLOGIN_SIGNAL", m_signal);
        const bool started = m_terminal.Start();
        ::SetEnvironmentVariableA("TOLVAN_AUTOLOGIN", NULL);
        ::SetEnvironmentVariableA("TOLVAN_AUTOLOGIN_SIGNAL", NULL);
        ASSERT_TRUE(started);
        ASSERT_TRUE(PumpUntil([&] { return Exists(m_signal + ".ready"); }, kDeadlineMs))
            << "the login window was not offered";
        EXPECT_FALSE(Exists(m_signal + ".board"));
        FILE* go = fopen(m_signal + ".go", "wb");
        ASSERT_NE(go, nullptr);
        fclose(go);
    }

    // The quote polls of the shown rows the simulator logged since its log was cleared.
    int QuotePolls()
    {
        const std::string log = s_sim->Control("http requests 50");
        int polls = 0;
        for (size_t at = log.find("csm/stockListTimely"); at != std::string::npos;
             at = log.find("csm/stockListTimely", at + 1))
            ++polls;
        return polls;
    }

    // A point inside the first characters of `text` in another process's rich edit (client
    // coordinates); false while the page does not hold the text.
    static bool LinkPoint(HWND page, const wchar_t* text, POINT& point)
    {
        const size_t textBytes = (wcslen(text) + 1) * sizeof(wchar_t);
        remote::CRemoteMemory memory(page, 64 + textBytes);
        if (!memory.IsValid())
            return false;
        FINDTEXTEXW find = {};
        find.chrg.cpMin = 0;
        find.chrg.cpMax = -1;
        find.lpstrText = reinterpret_cast<LPCWSTR>(memory.Address() + 64);
        POINTL place = {};
        if (!memory.Write(&find, sizeof(find)) || !memory.Write(text, textBytes, 64))
            return false;
        if (::SendMessageW(page, EM_FINDTEXTEXW, FR_DOWN, (LPARAM)memory.Address()) < 0 || !memory.Read(&find, sizeof(find)))
            return false;
        char* placeAddress = memory.Address() + sizeof(FINDTEXTEXW);
        if (!memory.Write(&place, sizeof(place), sizeof(FINDTEXTEXW)))
            return false;
        ::SendMessageW(page, EM_POSFROMCHAR, (WPARAM)placeAddress, find.chrgText.cpMin + 1);
        if (!memory.Read(&place, sizeof(place), sizeof(FINDTEXTEXW)))
            return false;
        point.x = place.x + 2;
        point.y = place.y + 6;
        return true;
    }

    std::string HiddenNotice()
    {
        char text[64] = {0};
        ::GetPrivateProfileStringA("system", "hide_notice_id", "-1", text, sizeof(text), ConfigPath());
        return text;
    }

    bool m_splashSeen = false;
    CString m_signal;
};

TEST_F(BoardScenarioTest, BoardMovesSearchesHidesTheNoticeAndKeepsMySector)
{
    HWND main = StartAndLogInToBoard();
    ASSERT_NE(HWND(NULL), main) << "no board with " << kSectorCount << " sector tabs";
    EXPECT_TRUE(m_splashSeen) << "no splash while the lists loaded";
    EXPECT_EQ(Splash(), HWND(NULL)) << "the splash outlived the start";

    HWND notice = NULL;
    ASSERT_TRUE(PumpUntil([&] { return (notice = Find("公告")) != NULL; }, kDeadlineMs)) << "no notice";
    Keep(notice, "board-notice.png");
    // The notice stands over the maximised board, not under it.
    RECT noticePlace = {};
    ::GetWindowRect(notice, &noticePlace);
    const POINT middle = {(noticePlace.left + noticePlace.right) / 2, (noticePlace.top + noticePlace.bottom) / 2};
    EXPECT_TRUE(PumpUntil([&] { return ::GetAncestor(::WindowFromPoint(middle), GA_ROOT) == notice; }, kDeadlineMs))
        << "the notice is hidden under the main window";
    Keep(::GetDesktopWindow(), "board-notice-on-screen.png");
    tolvan::test::ClickAt(tolvan::test::CentreOf(::GetDlgItem(notice, 1098)));
    EXPECT_TRUE(PumpUntil([&] { return Find("公告") == NULL; }, kDeadlineMs));
    EXPECT_EQ(HiddenNotice(), "1001");

    // Quotes move: the shown rows repaint with new figures as the simulator ticks.
    HWND list = ShownQuoteList(main);
    ASSERT_NE(HWND(NULL), list);
    Keep(main, "board.png");
    EXPECT_TRUE(QuotesMove(list)) << "the board did not change";
    Keep(main, "board-moved.png");

    // A digit typed on the list opens the quick search; Enter closes it with the first hit,
    // which the list then shows selected, still in the list's view.
    ASSERT_NO_FATAL_FAILURE(ClickRow(list, 0));
    tolvan::test::TypeText("6");
    HWND search = NULL;
    ASSERT_TRUE(PumpUntil([&] { return (search = Find(kSearchTitle)) != NULL; }, kDeadlineMs)) << "no quick search";
    HWND hits = ::GetDlgItem(search, 1076);
    ASSERT_TRUE(PumpUntil([&] { return hits != NULL && remote::RowCount(hits) > 1 && SelectedRow(hits) == 0; },
                          kDeadlineMs)) << "no hits with the first selected";
    // The first hit is the one Enter takes; a later one would be another instrument.
    const std::string firstHit = remote::CellText(hits, 0, 0);
    ASSERT_NE(firstHit, remote::CellText(hits, 1, 0));
    Keep(::GetDesktopWindow(), "board-search.png");  // the popup stands over the board
    tolvan::test::PressKey(VK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return Find(kSearchTitle) == NULL; }, kDeadlineMs));
    EXPECT_TRUE(PumpUntil([&] {
        return SelectedRow(list) >= 0 && remote::CellText(list, SelectedRow(list), 1) == firstHit;
    }, kDeadlineMs)) << "the list selects " << (SelectedRow(list) >= 0 ? remote::CellText(list, SelectedRow(list), 1) : "nothing")
                     << ", not the first hit " << firstHit;
    EXPECT_TRUE(SettlesAt(kListView)) << "the search left the list";

    // The second row joins "我的板块" from the rows' menu; it is saved at the end. The quick
    // search's choice was selected and scrolled into view: the scroll bar's thumb, dragged to
    // the top of its bar, takes the list back to its first rows.
    RECT client = {};
    ::GetClientRect(list, &client);
    const int barX = client.right + ::GetSystemMetrics(SM_CXVSCROLL) / 2;
    const int arrow = ::GetSystemMetrics(SM_CYVSCROLL);
    const int top = static_cast<int>(::SendMessageA(list, LVM_GETTOPINDEX, 0, 0));
    const int perPage = static_cast<int>(::SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0));
    ASSERT_EQ(remote::RowCount(list) - perPage, top) << "the chosen row is not among the last: the thumb is not at the bar's end";
    const POINT thumb = tolvan::test::ScreenPointOf(list, barX, client.bottom - arrow - 3);
    DWORD_PTR area = HTNOWHERE;
    ::SendMessageTimeoutA(list, WM_NCHITTEST, 0, MAKELPARAM(thumb.x, thumb.y), SMTO_ABORTIFHUNG, 5000, &area);
    ASSERT_EQ(static_cast<DWORD_PTR>(HTVSCROLL), area) << "no scroll bar at " << thumb.x << "," << thumb.y;
    tolvan::test::DragPointer(thumb, tolvan::test::ScreenPointOf(list, barX, arrow + 1));
    ASSERT_TRUE(PumpUntil([&] { return ::SendMessageA(list, LVM_GETTOPINDEX, 0, 0) == 0; }, kDeadlineMs))
        << "the thumb dragged to the top left the rows from " << ::SendMessageA(list, LVM_GETTOPINDEX, 0, 0);
    ASSERT_NO_FATAL_FAILURE(ClickRow(list, 1));
    ASSERT_NO_FATAL_FAILURE(ChooseFromRowMenu(list, 1, kAddToMySector));
    StopTerminal();
    const std::string saved = SelfListText();
    ASSERT_EQ(saved.size(), 7u) << "one six-digit code and its comma: " << saved;
    EXPECT_EQ(saved.back(), ',');

    // The next start loads the list (saving it again unchanged) and keeps the notice hidden.
    main = StartAndLogInToBoard();
    ASSERT_NE(HWND(NULL), main);
    list = ShownQuoteList(main);
    EXPECT_TRUE(QuotesMove(list));
    EXPECT_EQ(Find("公告"), HWND(NULL)) << "a hidden notice came back";
    StopTerminal();
    EXPECT_EQ(SelfListText(), saved);
}

// The notice's links to the terminal's commands stay in the program: a click on "不再提示" in the
// page does what the button of that name does. Before it, the test hook's message, posted by
// another process while the hook is off, is ignored: the terminal neither takes a pointer from
// it nor ends.
TEST_F(BoardScenarioTest, TheNoticesAppLinkHidesItAndAStrangersHookMessageIsIgnored)
{
    HWND main = StartAndLogInToBoard();
    ASSERT_NE(HWND(NULL), main);
    HWND notice = NULL;
    ASSERT_TRUE(PumpUntil([&] { return (notice = Find("公告")) != NULL; }, kDeadlineMs)) << "no notice";

    const UINT kDeskProbeMessage = WM_APP + 0x3401;
    for (LPARAM stranger : {LPARAM(0x10), LPARAM(0x7FFF1234), LPARAM(-1)})
        ::PostMessageA(main, kDeskProbeMessage, 0, stranger);

    HWND page = remote::FindChild(notice, 0xE900, "TolvanHtmlDocument");
    ASSERT_NE(HWND(NULL), page) << "the notice shows no page";
    POINT link = {};
    // A terminal that took a stranger's message for its own may be gone before the link is found.
    ASSERT_TRUE(PumpUntil([&] { return TerminalEnded() || LinkPoint(page, L"不再提示", link); }, kDeadlineMs))
        << "no link in the notice";
    ASSERT_FALSE(TerminalEnded()) << "the terminal ended on a stranger's hook message";
    Keep(notice, "board-notice-links.png");
    ASSERT_TRUE(tolvan::test::BringToForeground(notice));
    // In front through Tolvan's own loop before the press, so that the click is the page's.
    ASSERT_TRUE(tolvan::test::SettleForeground(notice)) << tolvan::test::InputState(notice);
    tolvan::test::ClickAt(tolvan::test::ScreenPointOf(page, link.x, link.y));
    // Posted messages are taken before input: the strangers' messages were handled before the
    // click was.
    if (!PumpUntil([&] { return TerminalEnded() || Find("公告") == NULL; }, kDeadlineMs))
    {
        ADD_FAILURE() << "the link left the notice open; " << tolvan::test::InputState(notice);
        Keep(notice, "board-notice-link-missed.png");
    }
    ASSERT_FALSE(TerminalEnded()) << "the terminal ended on a stranger's hook message";
    EXPECT_EQ(HiddenNotice(), "1001");

    DWORD_PTR answer = 0;
    EXPECT_NE(::SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &answer), 0)
        << "the main window does not answer";
}

// The notice as the operator sent it: its pictures in their places (the logo before the
// welcome, the arrow in the table's second cell, at their own sizes and colours, the logo's
// transparent band showing the page), its table and its web link; a picture the server does
// not give leaves its alt text. The pictures come by GET from the addresses the page names.
TEST_F(BoardScenarioTest, TheNoticeShowsItsPicturesTableAndLinkAsSent)
{
    const COLORREF kLogoLeft = RGB(0xD0, 0x20, 0x80), kLogoRight = RGB(0x20, 0x90, 0xD0);
    const COLORREF kArrowTop = RGB(0xE0, 0x60, 0x10), kArrowBottom = RGB(0x10, 0xA0, 0x40);
    const COLORREF kBanner = RGB(0x70, 0x30, 0xC0);
    ASSERT_EQ("OK", s_sim->Control("http fault /notice/images/banner.png fail"));
    ASSERT_NE(HWND(NULL), StartAndLogInToBoard());
    HWND notice = NULL;
    ASSERT_TRUE(PumpUntil([&] { return (notice = Find("公告")) != NULL; }, kDeadlineMs)) << "no notice";
    HWND page = remote::FindChild(notice, 0xE900, "TolvanHtmlDocument");
    ASSERT_NE(HWND(NULL), page) << "the notice shows no page";
    POINT welcome = {}, market = {}, open = {}, hushen = {}, banner = {}, detail = {};
    ASSERT_TRUE(PumpUntil([&] { return LinkPoint(page, L"今日提示", banner); }, kDeadlineMs))
        << "the picture that could not be loaded left no alt text";
    const Screenshot shot = login_test::KeepPicture(page, "notice-pictures.png", [&](const Screenshot& s) {
        return s.CountColor(kLogoLeft) > 0 && s.CountColor(kArrowBottom) > 0;
    });
    Keep(notice, "notice-window.png");
    ASSERT_TRUE(LinkPoint(page, L"欢迎使用", welcome) && LinkPoint(page, L"市场", market) &&
                LinkPoint(page, L"沪深", hushen) && LinkPoint(page, L"开市", open) &&
                LinkPoint(page, L"公告详情", detail))
        << "the page lacks its text, table or link";

    const RECT left = shot.BoundsOf(kLogoLeft), right = shot.BoundsOf(kLogoRight);
    EXPECT_EQ(24, left.right - left.left);
    EXPECT_EQ(24, left.bottom - left.top);
    EXPECT_EQ(left.right, right.left);
    EXPECT_EQ(left.top, right.top);
    for (int y = left.bottom; y < left.bottom + 8; ++y)
        EXPECT_EQ(::GetSysColor(COLOR_WINDOW), shot.PixelAt(left.left + 4, y)) << "transparent row " << y;
    EXPECT_LT(right.right, welcome.x) << "the logo stands before the welcome";
    EXPECT_LT(left.top, welcome.y) << "on the welcome's line";
    EXPECT_GT(left.bottom + 8, welcome.y);

    const RECT top = shot.BoundsOf(kArrowTop), bottom = shot.BoundsOf(kArrowBottom);
    EXPECT_EQ(32, top.right - top.left);
    EXPECT_EQ(12, top.bottom - top.top);
    EXPECT_EQ(top.bottom, bottom.top) << "the arrow's upper half above its lower half";
    EXPECT_EQ(12, bottom.bottom - bottom.top);
    EXPECT_GT(top.top, market.y) << "the arrow is in the table's second row";
    EXPECT_GT(top.left, hushen.x + 20) << "in the second cell";
    EXPECT_LE(top.right, open.x) << "before the cell's text";
    EXPECT_LT(top.top, open.y);
    EXPECT_GT(bottom.bottom + 4, open.y) << "on the cell text's line";

    EXPECT_EQ(0u, shot.CountColor(kBanner)) << "the picture that failed is drawn";
    const RECT detailLine = {detail.x - 2, detail.y - 6, detail.x + 60, detail.y + 8};
    size_t blue = 0;
    for (int y = detailLine.top; y < detailLine.bottom; ++y)
        for (int x = detailLine.left; x < detailLine.right; ++x)
            blue += GetBValue(shot.PixelAt(x, y)) > 180 && GetRValue(shot.PixelAt(x, y)) < 90;
    EXPECT_GT(blue, 10u) << "the web link is not drawn as a link";

    const std::string requests = s_sim->Control("http requests 500");
    for (const char* asked : {"\"method\": \"GET\", \"path\": \"/notice/images/logo.png\"",
                              "\"method\": \"GET\", \"path\": \"/notice/images/up.gif\"",
                              "\"method\": \"GET\", \"path\": \"/notice/images/banner.png\""})
        EXPECT_NE(std::string::npos, requests.find(asked)) << asked;
    // "关闭" closes it as the user clicks it.
    ASSERT_TRUE(tolvan::test::BringToForeground(notice));
    ASSERT_TRUE(tolvan::test::SettleForeground(notice)) << tolvan::test::InputState(notice);
    tolvan::test::ClickAt(tolvan::test::CentreOf(::GetDlgItem(notice, 1066)));
    EXPECT_TRUE(PumpUntil([&] { return Find("公告") == NULL; }, kDeadlineMs)) << tolvan::test::InputState(notice);
}

}  // namespace

namespace {

// The page's text as its document window holds it (up to 64K characters), read from the
// terminal's memory.
std::wstring PageText(HWND page)
{
    const size_t kChars = 64 * 1024;
    remote::CRemoteMemory memory(page, sizeof(GETTEXTEX) + (kChars + 1) * sizeof(wchar_t));
    GETTEXTEX asked = {static_cast<DWORD>((kChars + 1) * sizeof(wchar_t)), GT_DEFAULT, 1200, NULL, NULL};
    if (!memory.IsValid() || !memory.Write(&asked, sizeof(asked)))
        return std::wstring();
    const LRESULT read = ::SendMessageW(page, EM_GETTEXTEX, (WPARAM)memory.Address(), (LPARAM)(memory.Address() + sizeof(asked)));
    std::wstring text(read > 0 ? static_cast<size_t>(read) : 0, L'\0');
    if (!text.empty() && !memory.Read(&text[0], text.size() * sizeof(wchar_t), sizeof(asked)))
        return std::wstring();
    return text;
}

size_t CountOf(const std::wstring& text, const std::wstring& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

}  // namespace

// A notice that names one large picture (600 x 600) 1,000 times: the picture is fetched and
// decoded once; the places past the 64 a page may show have their alt text at once, and of
// those 64 the picture fills as many as 16 million pixels allow (46), the rest take its alt
// text once it has come. The terminal holds no more memory than that share takes, however
// often the page repeats the picture.
TEST_F(BoardScenarioTest, ANoticeRepeatingOneLargePictureStaysWithinItsShareOfMemory)
{
    const size_t kPlaces = 1000, kShown = 46;
    // The share: 16 million pixels at three bytes each, and room for what else comes meanwhile.
    const size_t kShareBytes = 128u * 1024 * 1024;
    ASSERT_EQ("OK", s_sim->Control("http notice repeat 1000"));
    ASSERT_EQ("OK", s_sim->Control("http fault /notice/images/poster.png stall"));
    ASSERT_NE(HWND(NULL), StartAndLogInToBoard());
    HWND notice = NULL;
    ASSERT_TRUE(PumpUntil([&] { return (notice = Find("公告")) != NULL; }, kDeadlineMs)) << "no notice";
    HWND page = remote::FindChild(notice, 0xE900, "TolvanHtmlDocument");
    ASSERT_NE(HWND(NULL), page) << "the notice shows no page";
    // What the terminal holds while the picture is on its way.
    ASSERT_TRUE(PumpUntil([&] { return s_sim->Control("http held").find("/notice/images/poster.png") != std::string::npos; },
                          kDeadlineMs)) << "the picture was not asked for";
    const size_t before = tolvan::test::MemoryOf(m_terminal.Handle()).privateBytes;
    ASSERT_EQ("OK", s_sim->Control("http clear"));
    size_t altTexts = 0;
    const bool placed = PumpUntil([&] {
        altTexts = CountOf(PageText(page), L"[海报]");
        return altTexts == kPlaces - kShown;
    }, kDeadlineMs);
    const size_t after = tolvan::test::MemoryOf(m_terminal.Handle()).privateBytes;
    login_test::KeepPicture(page, "notice-repeated-picture.png");
    EXPECT_TRUE(placed) << altTexts << " places show the alt text, not " << kPlaces - kShown;
    EXPECT_GT(before, 0u) << "the terminal's memory cannot be read";
    EXPECT_LT(after, before + kShareBytes) << "the terminal grew from " << before / (1024 * 1024) << " MB to "
                                           << after / (1024 * 1024) << " MB";
    EXPECT_EQ(1, login_test::CountHttpRequests(*s_sim, "/notice/images/poster.png", 500)) << "the picture is asked for more than once";
}

// tools/run.sh without a display: the hook types the account into the login window once the
// caller has its picture, and the caller takes the board's picture when the program writes
// <signal>.board. By then the main window stands in place of the splash, showing prices under
// the notice.
TEST_F(BoardScenarioTest, AnUnattendedRunHearsOfTheBoardOnlyOnceItShowsPrices)
{
    ASSERT_NO_FATAL_FAILURE(StartUnattended());
    ASSERT_TRUE(PumpUntil([&] { return Exists(m_signal + ".board"); }, kDeadlineMs)) << "no word of the board";
    HWND main = Find(kMainTitle);
    ASSERT_NE(HWND(NULL), main) << "the main window is not on screen";
    EXPECT_TRUE(::IsZoomed(main));
    EXPECT_EQ(Splash(), HWND(NULL)) << "the splash still stands";
    EXPECT_NE(Find("公告"), HWND(NULL)) << "no notice over the board";
    HWND list = ShownQuoteList(main);
    ASSERT_NE(HWND(NULL), list);
    EXPECT_TRUE(ShowsPrice(list)) << "the quote list shows no price";
    Keep(::GetDesktopWindow(), "unattended-board.png");
}

// The window may come on screen before any price has arrived: here the lists' snapshot comes
// back empty and the quote polls fail. The run hears of the board only once the polls bring
// the prices.
TEST_F(BoardScenarioTest, AnUnattendedRunWaitsForThePricesOfAShownBoard)
{
    s_sim->Control("http fault /html/stock/stockInfo empty");
    s_sim->Control("http fault /services/stock/csm/stockListTimely fail");
    ASSERT_NO_FATAL_FAILURE(StartUnattended());
    HWND main = NULL;
    HWND list = NULL;
    ASSERT_TRUE(PumpUntil([&] {
        main = Find(kMainTitle);
        list = main != NULL && ::IsZoomed(main) ? ShownQuoteList(main) : NULL;
        return list != NULL && remote::RowCount(list) > 0;
    }, kDeadlineMs)) << "no board on screen";
    // Two polls of the shown rows later the board has long been looked at.
    s_sim->Control("http clearlog");
    ASSERT_TRUE(PumpUntil([&] { return QuotePolls() >= 2; }, kDeadlineMs));
    EXPECT_FALSE(ShowsPrice(list));
    EXPECT_FALSE(Exists(m_signal + ".board")) << "heard of a board without prices";

    s_sim->Control("http clear");
    ASSERT_TRUE(PumpUntil([&] { return Exists(m_signal + ".board"); }, kDeadlineMs)) << "no word of the board";
    EXPECT_TRUE(ShowsPrice(list)) << "the quote list shows no price";
}

// A self list another program holds open while the terminal starts does not load: the user
// is told so, and the exit leaves the file as it was instead of writing the empty list over
// the user's codes.
TEST_F(BoardScenarioTest, ASelfListThatCouldNotBeReadIsNotSavedOver)
{
    ::CreateDirectoryA(RootFolder() + "data", NULL);
    ASSERT_TRUE(CFileCrypt().EncryptStringToFile("600000,000001,00700,EURUSD,XAUUSD,", SelfListPath()));
    const std::string before = tolvan::test::ReadFileBytes(SelfListPath());
    HANDLE held = ::CreateFileA(SelfListPath(), GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);

    HWND login = m_terminal.Start() ? m_terminal.WaitForLoginWindow(kDeadlineMs) : NULL;
    ASSERT_NE(HWND(NULL), login);
    ASSERT_TRUE(CTerminal::Submit(login, "80001", "a123456")) << "the login window did not take the typing";
    HWND box = NULL;
    const bool told = PumpUntil([&] {
        box = m_terminal.FindWhere([](HWND window) {
            char text[512] = {0};
            ::GetWindowTextA(::GetDlgItem(window, 0xFFFF), text, sizeof(text));
            return ::IsWindowVisible(window) && strstr(text, "自选股") != NULL;
        });
        return box != NULL;
    }, kDeadlineMs);
    ::CloseHandle(held);  // the exit could write now: it must not
    ASSERT_TRUE(told) << "the user was not told of the list that did not load";
    char text[512] = {0};
    ::GetWindowTextA(::GetDlgItem(box, 0xFFFF), text, sizeof(text));
    EXPECT_NE(nullptr, strstr(text, "无法读取")) << text;
    Keep(box, "selflist-unreadable.png");
    tolvan::test::ClickAt(tolvan::test::CentreOf(::GetDlgItem(box, IDOK)));
    ASSERT_TRUE(PumpUntil([&] {
        HWND main = Find(kMainTitle);
        return main != NULL && ::IsZoomed(main);
    }, kDeadlineMs)) << "no board after the message";

    StopTerminal();
    EXPECT_EQ(before, tolvan::test::ReadFileBytes(SelfListPath())) << "the list was saved over";
    // Later scenarios of the same installation start without a self list.
    ::DeleteFileA(SelfListPath());
}
