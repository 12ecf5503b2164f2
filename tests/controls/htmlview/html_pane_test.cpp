// The HTML pane in a window: the page it shows, links followed by mouse messages, commands
// for the dialog, the user's browser through the shell hook, the context-menu rule, a view
// without a document, the pixels of a notice, its pictures in their places, and the code page
// its text is read in.
#include "controls_test_host.h"

#include "HtmlPane.h"

#include <afxshell.h>

#include <testsupport/FakeHttpServer.h>
#include <testsupport/PngWriter.h>
#include <testsupport/Pump.h>

#include <gtest/gtest.h>

#include <richedit.h>
#include <winsock2.h>

#include <richole.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using tolvan::test::FakeHttpServer;
using tolvan::test::HttpRequest;
using tolvan::test::HttpResponse;
using tolvan::test::PumpPending;
using tolvan::test::PumpUntil;
using tolvan::test::Screenshot;

namespace {

const UINT kPaneId = 1097;

struct ShellCall {
    std::string verb;
    std::string file;
    INT show;
};
std::vector<ShellCall> g_shellCalls;

HINSTANCE CALLBACK RecordShellExecute(HWND, LPCSTR verb, LPCSTR file, LPCSTR, LPCSTR, INT show)
{
    g_shellCalls.push_back(ShellCall{ verb != NULL ? verb : "", file != NULL ? file : "", show });
    return reinterpret_cast<HINSTANCE>(33);
}

// Remembers the status texts the pane was told, on top of what the pane does with them.
class RecordingPane : public CHtmlPane
{
public:
    void OnStatusTextChange(LPCTSTR lpszText) override
    {
        statusTexts.push_back(lpszText);
        CHtmlPane::OnStatusTextChange(lpszText);
    }
    std::vector<std::string> statusTexts;
};

class HtmlPaneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_shellCalls.clear();
        previousHook = AfxSetShellExecuteHook(RecordShellExecute);
        ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 10, 12, 400, 300, host.m_hWnd,
                          reinterpret_cast<HMENU>((UINT_PTR)kPaneId), NULL, NULL);
        ASSERT_TRUE(pane.CreateFromStatic(kPaneId, &host));
        PumpPending();
    }
    void TearDown() override { AfxSetShellExecuteHook(previousHook); }

    CRichEditCtrl& Document() { return *pane.GetDocumentWindow(); }
    std::string Text(LONG cpMin, LONG cpMax)
    {
        std::string buffer((size_t)(cpMax - cpMin) * 2 + 2, '\0');
        TEXTRANGEA range = { { cpMin, cpMax }, &buffer[0] };
        Document().SendMessage(EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
        return buffer.c_str();
    }
    std::string PageText() { return Text(0, Document().GetTextLengthEx(GTL_NUMCHARS)); }
    // The page's text as the control holds it, whatever code page a caller reads in.
    std::wstring WidePageText()
    {
        std::wstring text(4096, L'\0');
        GETTEXTEX request = { (DWORD)(text.size() * sizeof(wchar_t)), GT_DEFAULT, 1200, NULL, NULL };
        Document().SendMessage(EM_GETTEXTEX, (WPARAM)&request, (LPARAM)&text[0]);
        return text.c_str();
    }
    // A point inside the link's first character, in the document window's client area.
    LPARAM PointOnLink(size_t index)
    {
        CPoint point = Document().GetCharPos(pane.GetLinks().at(index).cpMin);
        return MAKELPARAM(point.x + 2, point.y + 4);
    }
    void MoveTo(LPARAM point) { Document().SendMessage(WM_MOUSEMOVE, 0, point); }
    void Click(LPARAM point)
    {
        MoveTo(point);
        Document().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, point);
        Document().SendMessage(WM_LBUTTONUP, 0, point);
    }
    std::vector<WPARAM> CommandsPosted()
    {
        std::vector<WPARAM> ids;
        for (const HostMessage& message : host.MessagesOf(WM_COMMAND))
            ids.push_back(message.wParam);
        return ids;
    }

    AFX_SHELLEXECUTE_HOOK previousHook = nullptr;
    ControlHost host{ RECT{ 20, 20, 520, 420 } };
    RecordingPane pane;
};

TEST_F(HtmlPaneTest, TakesThePlaceholdersPlaceAndId)
{
    EXPECT_EQ(host.ChildRect(pane), CRect(10, 12, 410, 312));
    EXPECT_EQ(pane.GetDlgCtrlID(), (int)kPaneId);
    EXPECT_EQ(host.GetDlgItem(kPaneId), &pane);
    char className[64] = "";
    ::GetClassNameA(Document().m_hWnd, className, sizeof(className));
    EXPECT_STREQ(className, AFX_HTML_DOCUMENT_CLASS);

    CHtmlPane other;
    EXPECT_FALSE(other.CreateFromStatic(4321, &host));
    EXPECT_FALSE(other.CreateFromStatic(kPaneId, NULL));
}

TEST_F(HtmlPaneTest, SetHtmlReplacesTheWholePage)
{
    ASSERT_TRUE(pane.SetHtml("<p>\xB5\xDA\xD2\xBB\xD2\xB3 <a href='app:one'>one</a></p>"));
    EXPECT_EQ(PageText(), "\xB5\xDA\xD2\xBB\xD2\xB3 one");
    ASSERT_TRUE(pane.SetHtml("<h2>\xB5\xDA\xB6\xFE</h2><p><a href='app:two'>two</a></p>"));
    EXPECT_EQ(PageText(), "\xB5\xDA\xB6\xFE\rtwo");
    ASSERT_EQ(pane.GetLinks().size(), 1u);
    EXPECT_STREQ(pane.GetLinks()[0].strHref, "app:two");
}

TEST_F(HtmlPaneTest, LinksCoverTheirOwnCharactersInTheDocument)
{
    ASSERT_TRUE(pane.SetHtml(
        "<h1>\xB9\xAB\xB8\xE6</h1><p>\xC7\xEB<br><a href='http://a.cn'>\xB5\xE3\xBB\xF7</a></p>"
        "<ol><li>x <b>y</b> <a href='app:z'>z<i>z</i></a></ol>"
        "<table><tr><td>c1</td><td><a href='app:c2'>c2</a></td></tr></table><pre> p\n<a href='app:p'>pre</a></pre>"));
    const std::vector<AFX_HTML_LINK>& links = pane.GetLinks();
    const char* texts[] = { "\xB5\xE3\xBB\xF7", "zz", "c2", "pre" };
    ASSERT_EQ(links.size(), 4u);
    for (size_t i = 0; i < links.size(); ++i) {
        EXPECT_EQ(Text(links[i].cpMin, links[i].cpMax), texts[i]) << links[i].strHref;
        Document().SetSel(links[i].cpMin, links[i].cpMax);
        CHARFORMAT2A format = {};
        format.cbSize = sizeof(format);
        Document().SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
        EXPECT_TRUE((format.dwMask & CFM_LINK) && (format.dwEffects & CFE_LINK)) << texts[i];
    }
}

TEST_F(HtmlPaneTest, AppLinksPostEveryCommandOfTheirName)
{
    static const HtmlPaneCommand commands[] = {
        { "hidenotice", 1098 }, { "close", 1066 }, { "HideNotice", 2001 }, { NULL, 0 } };
    pane.SetCommandTable(commands);
    ASSERT_TRUE(pane.SetHtml("<p><a href='APP:hideNOTICE'>hide</a> <a href='app:close'>close</a> "
                             "<a href='app:unknown'>other</a></p>"));
    Click(PointOnLink(0));
    ASSERT_TRUE(PumpUntil([&] { return CommandsPosted().size() >= 2; }));
    EXPECT_EQ(CommandsPosted(), (std::vector<WPARAM>{ 1098, 2001 }));
    for (const HostMessage& message : host.MessagesOf(WM_COMMAND))
        EXPECT_EQ(message.lParam, 0);

    host.Clear();
    Click(PointOnLink(2));
    Click(PointOnLink(1));
    ASSERT_TRUE(PumpUntil([&] { return !CommandsPosted().empty(); }));
    EXPECT_EQ(CommandsPosted(), (std::vector<WPARAM>{ 1066 }));
    EXPECT_TRUE(g_shellCalls.empty()) << "an app: link never leaves the program";

    // Without a table a command link does nothing.
    pane.SetCommandTable(NULL);
    host.Clear();
    pane.OnAppCmd("close");
    PumpPending();
    EXPECT_TRUE(CommandsPosted().empty());
}

TEST_F(HtmlPaneTest, HoverTellsTheLinkAddressAndLeavingClearsIt)
{
    ASSERT_TRUE(pane.SetHtml("<p>text before the link, long enough to point at</p>"
                             "<p><a href='http://news.cn/\xD6\xD0'>news</a></p>"));
    MoveTo(PointOnLink(0));
    EXPECT_STREQ(pane.GetStatusText(), "http://news.cn/\xD6\xD0");
    CPoint plain = Document().GetCharPos(3);
    MoveTo(MAKELPARAM(plain.x + 2, plain.y + 4));
    EXPECT_STREQ(pane.GetStatusText(), "");
    EXPECT_EQ(pane.statusTexts, (std::vector<std::string>{ "http://news.cn/\xD6\xD0", "" }));
}

TEST_F(HtmlPaneTest, NewWindowLinksOpenOnlyTheirOwnWebAddressInTheBrowser)
{
    ASSERT_TRUE(pane.SetHtml("<p><a href='http://stale.cn'>stale</a></p>"
                             "<p><a target=_blank href='HTTPS://news.cn/a?b=1'>news</a></p>"
                             "<p><a target=other href='file:///c:/windows/notepad.exe'>file</a></p>"
                             "<p><a target=_blank href='app:close'>cmd</a></p>"));
    MoveTo(PointOnLink(0));   // the status text now names another link
    LPARAM news = PointOnLink(1);
    Document().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, news);
    Document().SendMessage(WM_LBUTTONUP, 0, news);
    ASSERT_TRUE(PumpUntil([] { return !g_shellCalls.empty(); }));
    ASSERT_EQ(g_shellCalls.size(), 1u);
    EXPECT_EQ(g_shellCalls[0].verb, "open");
    EXPECT_EQ(g_shellCalls[0].file, "HTTPS://news.cn/a?b=1");
    EXPECT_EQ(g_shellCalls[0].show, SW_SHOWNORMAL);

    static const HtmlPaneCommand commands[] = { { "close", 1066 }, { NULL, 0 } };
    pane.SetCommandTable(commands);
    Click(PointOnLink(2));
    Click(PointOnLink(3));
    // A marker click that does reach the shell tells when the clicks above were handled.
    Click(PointOnLink(0));
    ASSERT_TRUE(PumpUntil([] { return g_shellCalls.size() >= 2; }));
    EXPECT_EQ(g_shellCalls.size(), 2u) << g_shellCalls.back().file;
    EXPECT_EQ(g_shellCalls.back().file, "http://stale.cn");
    EXPECT_TRUE(CommandsPosted().empty()) << "a new window is never opened, not even for app:";
}

TEST_F(HtmlPaneTest, HiddenContextMenuReachesTheDialogAsContextMenuAtTheScreenPoint)
{
    MSG down = { Document().m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(15, 25) };
    MSG up = { Document().m_hWnd, WM_RBUTTONUP, 0, MAKELPARAM(15, 25) };
    MSG menu = { Document().m_hWnd, WM_CONTEXTMENU, (WPARAM)Document().m_hWnd, MAKELPARAM(40, 50) };
    MSG elsewhere = { host.m_hWnd, WM_RBUTTONUP, 0, MAKELPARAM(15, 25) };

    EXPECT_FALSE(pane.PreTranslateMessage(&up)) << "shown menus are the page's own";
    EXPECT_EQ(host.Count(WM_CONTEXTMENU), 0u);

    pane.SetHideContextMenu(TRUE);
    EXPECT_TRUE(pane.PreTranslateMessage(&down));
    EXPECT_TRUE(pane.PreTranslateMessage(&menu));
    EXPECT_FALSE(pane.PreTranslateMessage(&elsewhere));
    EXPECT_EQ(host.Count(WM_CONTEXTMENU), 0u);
    EXPECT_TRUE(pane.PreTranslateMessage(&up));
    std::vector<HostMessage> received = host.MessagesOf(WM_CONTEXTMENU);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ((HWND)received[0].wParam, pane.m_hWnd);
    POINT expected = { 15, 25 };
    ::ClientToScreen(Document().m_hWnd, &expected);
    EXPECT_EQ((short)LOWORD(received[0].lParam), expected.x);
    EXPECT_EQ((short)HIWORD(received[0].lParam), expected.y);
}

TEST(HtmlPaneWithoutWindow, SetHtmlWithoutADocumentDoesNothing)
{
    CHtmlPane never;
    EXPECT_EQ(never.GetHtmlDocument(), nullptr);
    EXPECT_FALSE(never.SetHtml("<p>x</p>"));

    ControlHost host;
    CHtmlPane destroyed;
    ASSERT_TRUE(destroyed.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &host, 5));
    EXPECT_TRUE(destroyed.SetHtml("<p>x</p>"));
    destroyed.DestroyWindow();
    EXPECT_EQ(destroyed.GetHtmlDocument(), nullptr);
    EXPECT_EQ(destroyed.GetDocumentWindow(), nullptr);
    EXPECT_FALSE(destroyed.SetHtml("<p>y</p>"));
}

TEST_F(HtmlPaneTest, MalformedPagesAreShown)
{
    std::string nested;
    for (int i = 0; i < 20000; ++i)
        nested += "<div><b>";
    const std::string pages[] = {
        nested + "deep",
        "<a href='app:x'>open <b>link <p>and <<<>>> stray < \xD6",
        "<div title=\"" + std::string(1024 * 1024, 'x') + "\">big</div>",
    };
    for (const std::string& page : pages)
        EXPECT_TRUE(pane.SetHtml(page.c_str()));
    EXPECT_EQ(PageText(), "big");
}

// Counts pixels near a colour (text edges are blended with the background).
size_t CountNear(const Screenshot& shot, COLORREF color, const RECT& area, int tolerance = 60)
{
    size_t count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            COLORREF pixel = shot.PixelAt(x, y);
            if (abs(GetRValue(pixel) - GetRValue(color)) <= tolerance &&
                abs(GetGValue(pixel) - GetGValue(color)) <= tolerance &&
                abs(GetBValue(pixel) - GetBValue(color)) <= tolerance)
                ++count;
        }
    }
    return count;
}

TEST_F(HtmlPaneTest, PagesAreReadInTheProgramsCodePageWhateverTheThreadLocale)
{
    // The program's texts are in the system's code page (936 here); a thread whose locale says
    // otherwise (English: 1252) must not read a page in another one.
    ASSERT_EQ(936u, ::GetACP());
    const LCID before = ::GetThreadLocale();
    ASSERT_TRUE(::SetThreadLocale(MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT)));
    const BOOL shown = pane.SetHtml("<p>\xCF\xB5\xCD\xB3\xB9\xAB\xB8\xE6 <a href='http://x.cn/?q=\xD6\xD0'>"
                                    "\xCF\xEA\xC7\xE9</a></p>");
    ::SetThreadLocale(before);
    ASSERT_TRUE(shown);
    EXPECT_EQ(WidePageText(), L"\x7CFB\x7EDF\x516C\x544A \x8BE6\x60C5");   // 系统公告 详情
    ASSERT_EQ(pane.GetLinks().size(), 1u);
    EXPECT_STREQ(pane.GetLinks()[0].strHref, "http://x.cn/?q=\xD6\xD0");
}

// The simulator's notice pictures (tools/sim/tolvansim/pictures.py): a 48 x 32 PNG, its left
// and right halves in two colours above an 8-row transparent band, and a 32 x 24 GIF, its
// upper and lower halves in two colours.
const char kLogoPng[] =
    "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAADAAAAAgCAYAAABU1PscAAAAPElEQVR4nO3PQQ0AMAgAMaQgdRIm"
    "DUfMwxJe9JIT0Kg8PXneGj0AAAAAAAAAAAAAAAAAAAAAAL4AkqTVPTdzGCZyTTmwAAAAAElFTkSuQmCC";
const char kArrowGif[] =
    "data:image/gif;base64,R0lGODlhIAAYAPEAAOBgEBCgQAAAAAAAACwAAAAAIAAYAAACJoSPqcvtD6OctNqLs968+68E4kiW"
    "5omm6sq27gvH8kzX9o3n+m4WADs=";
const COLORREF kLogoLeft = RGB(0xD0, 0x20, 0x80);
const COLORREF kLogoRight = RGB(0x20, 0x90, 0xD0);
const COLORREF kArrowTop = RGB(0xE0, 0x60, 0x10);
const COLORREF kArrowBottom = RGB(0x10, 0xA0, 0x40);

CRect Bounds(const Screenshot& shot, COLORREF color)
{
    return CRect(shot.BoundsOf(color));
}

TEST_F(HtmlPaneTest, PicturesStandInTheirPlacesAndOnesThatCannotBeLoadedLeaveTheirAltText)
{
    const std::string page =
        std::string("<p>\xB1\xEA\xD6\xBE <img src='") + kLogoPng + "' alt=logo> end</p>"
        "<table><tr><td>\xCA\xD0\xB3\xA1</td><td>\xD7\xB4\xCC\xAC</td></tr>"
        "<tr><td>\xBB\xA6\xC9\xEE</td><td><img src='" + kArrowGif + "' width=64> \xBF\xAA\xCA\xD0</td></tr></table>"
        "<p><img src='http://127.0.0.1:1/refused.png' alt='[refused]'>"
        "<img src='images/relative.png' alt='[no base]'><img src='data:image/png;base64,AAAA' alt='[no picture]'>"
        "<img src='data:image/png;base64,!!' alt='[bad data]'> <a href='app:go'>go</a></p>";
    ASSERT_TRUE(pane.SetHtml(page.c_str()));
    EXPECT_NE(PageText().find("[no base]"), std::string::npos) << "no address to load: alt text at once";
    ASSERT_TRUE(PumpUntil([&] { return !pane.IsLoadingPictures(); })) << "pictures still loading";
    const std::string text = PageText();
    for (const char* alt : { "[refused]", "[no base]", "[no picture]", "[bad data]" })
        EXPECT_NE(text.find(alt), std::string::npos) << alt;
    EXPECT_EQ(text.find("logo"), std::string::npos) << "a loaded picture shows no alt text";

    std::vector<AFX_HTML_PICTURE> shown;
    for (const AFX_HTML_PICTURE& picture : pane.GetPictures()) {
        if (picture.cp >= 0)
            shown.push_back(picture);
    }
    ASSERT_EQ(shown.size(), 2u);
    Screenshot shot = host.CaptureWhen([&](const Screenshot& s) {
        return s.CountColor(kLogoLeft) > 0 && s.CountColor(kArrowBottom) > 0;
    });
    shot.SavePng("html_pictures.png");
    const CRect paneRect = host.ChildRect(pane);
    // The logo at its own size, where its character stands, its transparent band showing
    // the page under it.
    const CRect left = Bounds(shot, kLogoLeft), right = Bounds(shot, kLogoRight);
    EXPECT_EQ(left.Size(), CSize(24, 24));
    EXPECT_EQ(right.Size(), CSize(24, 24));
    EXPECT_EQ(right.left, left.right);
    EXPECT_EQ(left.left, paneRect.left + Document().GetCharPos(shown[0].cp).x);
    for (int y = left.bottom; y < left.bottom + 8; ++y)
        EXPECT_EQ(shot.PixelAt(left.left + 10, y), ::GetSysColor(COLOR_WINDOW)) << "row " << y;
    // The arrow in the table's second cell, twice as wide as it is, upper half above.
    const CRect top = Bounds(shot, kArrowTop), bottom = Bounds(shot, kArrowBottom);
    EXPECT_EQ(top.Size(), CSize(64, 24));
    EXPECT_EQ(bottom.Size(), CSize(64, 24));
    EXPECT_EQ(bottom.top, top.bottom);
    EXPECT_EQ(top.left, paneRect.left + Document().GetCharPos(shown[1].cp).x);
    EXPECT_GT(top.top, left.bottom) << "the table comes after the logo's paragraph";
    EXPECT_GT(top.left, paneRect.left + 60) << "the second cell";
    // Links and pictures count the same characters: the text after the arrow is in place,
    // and so is the link after the alt texts that took the places of pictures.
    EXPECT_EQ(Text(shown[1].cp + 2, shown[1].cp + 4), "\xBF\xAA\xCA\xD0");
    ASSERT_EQ(pane.GetLinks().size(), 1u);
    EXPECT_EQ(Text(pane.GetLinks()[0].cpMin, pane.GetLinks()[0].cpMax), "go");
}

// A PNG of one colour.
std::string SolidPng(int width, int height, uint32_t colour)
{
    const std::vector<uint32_t> pixels((size_t)width * height, colour);
    return tolvan::test::PngWriter::Encode(width, height, pixels.data());
}

// How many of the page's pictures stand in the document window.
size_t ShownPictures(const CHtmlPane& pane)
{
    size_t shown = 0;
    for (const AFX_HTML_PICTURE& picture : pane.GetPictures())
        shown += picture.cp >= 0;
    return shown;
}

// A page shows at most 64 pictures and 16 million of their pixels, counting each picture it
// shows, also one whose address an earlier one named: each holds a bitmap of its own. The ones
// past that leave their alt text; a picture is fetched once, however often the page names it.
TEST_F(HtmlPaneTest, APageShowsNoMoreThanItsShareOfPictures)
{
    FakeHttpServer server;
    server.Route("GET", "/small.png", [](const HttpRequest&) { return HttpResponse::Text(200, SolidPng(4, 4, 0x3080C0), "image/png"); });
    server.Route("GET", "/large.png", [](const HttpRequest&) { return HttpResponse::Text(200, SolidPng(1024, 1024, 0xC08030), "image/png"); });
    const std::string payload = std::string(kArrowGif).substr(strlen("data:image/gif;base64,"));
    auto page = [](int count, const std::function<std::string(int)>& address) {
        std::string html = "<p>";
        for (int i = 0; i < count; ++i)
            html += "<img src='" + address(i) + "' alt='[" + std::to_string(i) + "]' width=4 height=4>";
        return html;
    };
    struct Case {
        const char* name;
        std::string html;
        size_t shown;
        size_t fetched;
    };
    const Case cases[] = {
        { "65 addresses", page(65, [&](int i) { return "data:image/gif;n=" + std::to_string(i) + ";base64," + payload; }), 64, 0 },
        { "one small picture 65 times", page(65, [&](int) { return server.BaseUrl() + "/small.png"; }), 64, 1 },
        { "a picture of a million pixels 20 times", page(20, [&](int) { return server.BaseUrl() + "/large.png"; }), 16, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t asked = server.RequestCount();
        ASSERT_TRUE(pane.SetHtml(c.html.c_str()));
        ASSERT_TRUE(PumpUntil([&] { return !pane.IsLoadingPictures(); })) << "pictures still loading";
        const std::string text = PageText();
        EXPECT_EQ(ShownPictures(pane), c.shown);
        EXPECT_EQ(text.find("[" + std::to_string(c.shown - 1) + "]"), std::string::npos) << "the last one shown";
        EXPECT_NE(text.find("[" + std::to_string(c.shown) + "]"), std::string::npos) << "the first one past: " << text;
        EXPECT_EQ(server.RequestCount() - asked, c.fetched);
    }
}

// The pictures of a page come one after another: one that came is put in its place, and the
// ones already there stay as they are (they are not made again with every picture).
TEST_F(HtmlPaneTest, APictureInPlaceStaysAsTheNextOneComes)
{
    FakeHttpServer server;
    HANDLE release = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    server.Route("GET", "/first.png", [](const HttpRequest&) { return HttpResponse::Text(200, SolidPng(8, 8, 0x20A040), "image/png"); });
    server.Route("GET", "/second.png", [release](const HttpRequest&) {
        ::WaitForSingleObject(release, 30000);
        return HttpResponse::Text(200, SolidPng(8, 8, 0xA04020), "image/png");
    });
    const std::string page = "<p><a href='app:one'>one</a> <img src='" + server.BaseUrl() + "/first.png' alt=first> "
                             "<img src='" + server.BaseUrl() + "/second.png' alt=second> <a href='app:two'>two</a></p>";
    ASSERT_TRUE(pane.SetHtml(page.c_str()));
    ASSERT_TRUE(PumpUntil([&] { return ShownPictures(pane) == 1; })) << "the first picture is not in its place";
    IRichEditOle* richEdit = NULL;
    ASSERT_TRUE(Document().SendMessage(EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&richEdit)) && richEdit != NULL);
    REOBJECT first = {};
    first.cbStruct = sizeof(first);
    ASSERT_EQ(S_OK, richEdit->GetObject(0, &first, REO_GETOBJ_POLEOBJ));   // held: its place cannot be reused
    ::SetEvent(release);
    ASSERT_TRUE(PumpUntil([&] { return !pane.IsLoadingPictures() && ShownPictures(pane) == 2; }))
        << "the second picture is not in its place";
    REOBJECT after = {};
    after.cbStruct = sizeof(after);
    ASSERT_EQ(S_OK, richEdit->GetObject(0, &after, REO_GETOBJ_POLEOBJ));
    EXPECT_EQ(first.poleobj, after.poleobj) << "the first picture was made again";
    EXPECT_EQ(first.cp, after.cp);
    EXPECT_EQ(2, richEdit->GetObjectCount());
    after.poleobj->Release();
    first.poleobj->Release();
    richEdit->Release();
    ASSERT_EQ(pane.GetLinks().size(), 2u);
    EXPECT_EQ(Text(pane.GetLinks()[1].cpMin, pane.GetLinks()[1].cpMax), "two");
    ::CloseHandle(release);
}

// A view closed while a picture is still coming ends the transfer at once: its connection is
// closed long before the transfer's own time-out, and nothing comes to the view afterwards.
TEST_F(HtmlPaneTest, ClosingTheViewEndsAPictureStillLoading)
{
    WSADATA winsock;
    ASSERT_EQ(0, ::WSAStartup(MAKEWORD(2, 2), &winsock));
    SOCKET listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof(address);
    ASSERT_EQ(0, ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)));
    ASSERT_EQ(0, ::listen(listener, 1));
    ASSERT_EQ(0, ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length));
    const std::string page = "<p>slow <img src='http://127.0.0.1:" +
                             std::to_string(ntohs(address.sin_port)) + "/slow.png' alt=slow></p>";
    ASSERT_TRUE(pane.SetHtml(page.c_str()));
    // Waits for the socket to become readable, up to the deadline.
    auto readable = [](SOCKET socket, long seconds) {
        fd_set set;
        FD_ZERO(&set);
        FD_SET(socket, &set);
        timeval deadline = { seconds, 0 };
        return ::select(0, &set, NULL, NULL, &deadline) == 1;
    };
    ASSERT_TRUE(readable(listener, 20)) << "the picture was not asked for";
    SOCKET client = ::accept(listener, NULL, NULL);
    std::string request;
    char buffer[512];
    while (request.find("\r\n\r\n") == std::string::npos && readable(client, 20)) {
        int received = ::recv(client, buffer, sizeof(buffer), 0);
        if (received <= 0)
            break;
        request.append(buffer, (size_t)received);
    }
    EXPECT_EQ(request.compare(0, 24, "GET /slow.png HTTP/1.1\r\n"), 0) << request;
    EXPECT_TRUE(pane.IsLoadingPictures());
    EXPECT_EQ(PageText(), "slow  ") << "a picture on its way holds no more than a blank";

    pane.DestroyWindow();
    // The transfer would wait 10 s for an answer; the closed view shuts it at once.
    ASSERT_TRUE(readable(client, 5)) << "the connection is still open";
    EXPECT_LE(::recv(client, buffer, sizeof(buffer), 0), 0);
    PumpPending();
    ::closesocket(client);
    ::closesocket(listener);
    ::WSACleanup();
}

TEST_F(HtmlPaneTest, NoticeIsDrawnAsFormattedText)
{
    // A notice as the operator writes it: GBK text, a heading, a red warning, a list, a link.
    const char* notice =
        "<html><head><meta charset=gb2312><title>\xB9\xAB\xB8\xE6</title></head><body>"
        "<h2 align=center>\xCF\xB5\xCD\xB3\xCE\xAC\xBB\xA4\xB9\xAB\xB8\xE6</h2>"
        "<p>\xD7\xF0\xBE\xB4\xB5\xC4\xBF\xCD\xBB\xA7\xA3\xBA\xB1\xBE\xCF\xB5\xCD\xB3\xBD\xAB\xD3\xDA"
        "<b>12\xD4\xC2""20\xC8\xD5</b>\xBD\xF8\xD0\xD0\xCE\xAC\xBB\xA4\xA1\xA3</p>"
        "<p><font color=#ff0000>\xCE\xAC\xBB\xA4\xC6\xDA\xBC\xE4\xCD\xA3\xD6\xB9\xBD\xBB\xD2\xD7"
        "\xA3\xA1</font></p>"
        "<ul><li>\xC9\xEE\xBB\xA6 A \xB9\xC9</li><li>\xB8\xDB\xB9\xC9</li></ul>"
        "<p><a href='http://www.example.cn/notice' target=_blank>\xCF\xEA\xC7\xE9</a></p>"
        "</body></html>";
    ASSERT_TRUE(pane.SetHtml(notice));
    EXPECT_NE(PageText().find("\xCE\xAC\xBB\xA4\xC6\xDA\xBC\xE4\xCD\xA3\xD6\xB9\xBD\xBB\xD2\xD7"),
              std::string::npos) << "the GBK text comes back as it was written";

    CRect paneRect = host.ChildRect(pane);
    auto lineRect = [&](LONG cp) {
        CPoint point = Document().GetCharPos(cp);
        return CRect(paneRect.left, paneRect.top + point.y, paneRect.right,
                     paneRect.top + point.y + 12);
    };
    std::string text = PageText();
    CRect heading = lineRect(0);
    std::string beforeWarning = text.substr(0, text.find("\xCE\xAC\xBB\xA4\xC6\xDA"));
    CRect warning = lineRect(::MultiByteToWideChar(936, 0, beforeWarning.data(),
                                                   (int)beforeWarning.size(), NULL, 0));
    CRect link = lineRect(pane.GetLinks().at(0).cpMin);
    Screenshot shot = host.CaptureWhen([&](const Screenshot& s) {
        return CountNear(s, RGB(255, 0, 0), warning) > 20;
    });
    shot.SavePng("html_notice.png");
    EXPECT_GT(CountNear(shot, RGB(0, 0, 0), heading), 40u) << "heading ink";
    EXPECT_GT(CountNear(shot, RGB(255, 0, 0), warning), 20u) << "red warning";
    EXPECT_EQ(CountNear(shot, RGB(255, 0, 0), heading), 0u);
    EXPECT_GT(CountNear(shot, RGB(0, 0, 255), link), 10u) << "blue link";
    // The paragraph after the list is not indented like the list.
    CRect linkStart(link.left, link.top, link.left + 20, link.bottom);
    EXPECT_GT(CountNear(shot, RGB(0, 0, 255), linkStart), 0u);
    // The heading is centred: its ink starts well right of the pane's left edge.
    CRect leftQuarter(heading.left, heading.top, heading.left + paneRect.Width() / 4, heading.bottom);
    EXPECT_EQ(CountNear(shot, RGB(0, 0, 0), leftQuarter), 0u);
}

}  // namespace
