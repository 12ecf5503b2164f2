// Pages to rich text: what each kind of markup becomes, and pages no parser should choke on.
#include <afxhtml.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

const UINT kGbk = 936;

CHtmlRichText Convert(const std::string& html)
{
    return CHtmlRichText::FromHtml(html.data(), html.size(), kGbk);
}

// The document part of the RTF: what follows the colour table's line, without the closing
// brace.
std::string Body(const std::string& rtf)
{
    size_t start = rtf.find("}\r\n", rtf.find("{\\colortbl"));
    if (start == std::string::npos || rtf.empty())
        return "<no body>";
    return rtf.substr(start + 3, rtf.size() - start - 4);
}

std::string ColorTable(const std::string& rtf)
{
    size_t start = rtf.find("{\\colortbl");
    return rtf.substr(start, rtf.find("}", start) - start + 1);
}

struct Fragment {
    const char* html;
    const char* body;
};

TEST(HtmlRichText, FragmentsBecomeTheirRichText)
{
    const Fragment fragments[] = {
        { "plain  text\n\t here ", "\\pard\\li0\\sa100 {plain text here}\\par\r\n" },
        { "<p>one</p><p>two</p>", "\\pard\\li0\\sa100 {one}\\par\r\n\\pard\\li0\\sa100 {two}\\par\r\n" },
        { "<div>a<br>b<br><br>c</div>", "\\pard\\li0\\sa0 {a}\\line {b}\\line \\line {c}\\par\r\n" },
        { "<div>x <b>bold <i>both</i></b> <u>under</u></div>",
          "\\pard\\li0\\sa0 {x }{\\b bold }{\\b\\i both }{\\ul under}\\par\r\n" },
        { "<div>\\ { } &amp; &lt;</div>", "\\pard\\li0\\sa0 {\\\\ \\{ \\} & <}\\par\r\n" },
        { "<div>\xD6\xD0\xCE\xC4 &#x1F600;</div>",
          "\\pard\\li0\\sa0 {\\u20013?\\u25991? \\u-10179?\\u-8704?}\\par\r\n" },
        { "<h1>Title</h1><div>text</div>",
          "\\pard\\li0\\sa120 {\\b\\fs36 Title}\\par\r\n\\pard\\li0\\sa0 {text}\\par\r\n" },
        { "<div><font color=\"#ff0000\" size=\"5\">red</font><span style=\"color: rgb(0,128,0); "
          "font-size:16px; font-weight:bold\">green</span><font color=red>again</font></div>",
          "\\pard\\li0\\sa0 {\\cf1\\fs28 red}{\\b\\cf2\\fs24 green}{\\cf1 again}\\par\r\n" },
        { "<ul><li>first</li><li>second</li></ul><ol><li>one<li>two</ol>",
          "\\pard\\li360\\sa0 {\\u8226? first}\\par\r\n\\pard\\li360\\sa0 {\\u8226? second}\\par\r\n"
          "\\pard\\li360\\sa0 {1. one}\\par\r\n\\pard\\li360\\sa0 {2. two}\\par\r\n" },
        { "<table><tr><th>code</th><td>price</td></tr><tr><td>600000</td><td>10.5</td></tr></table>",
          "\\pard\\li0\\sa0\\tx1800\\tx3600\\tx5400\\tx7200\\tx9000\\tx10800\\tx12600\\tx14400 "
          "{\\b code}{\\tab price}\\par\r\n"
          "\\pard\\li0\\sa0\\tx1800\\tx3600\\tx5400\\tx7200\\tx9000\\tx10800\\tx12600\\tx14400 "
          "{600000\\tab 10.5}\\par\r\n" },
        { "<center>mid</center><p align=right>end</p>",
          "\\pard\\li0\\sa0\\qc {mid}\\par\r\n\\pard\\li0\\sa100\\qr {end}\\par\r\n" },
        { "<div>see <a href=\"http://x.cn/a\">this page</a> now</div>",
          "\\pard\\li0\\sa0 {see }{\\ul\\cf1 this page}{ now}\\par\r\n" },
        { "<pre>a  b\n  c</pre>", "\\pard\\li0\\sa0 {a  b}\\line {  c}\\par\r\n" },
        { "<head><title>t</title><style>p{}</style></head><script>var x;</script><div>shown</div>",
          "\\pard\\li0\\sa0 {shown}\\par\r\n" },
    };
    for (const Fragment& fragment : fragments) {
        CHtmlRichText page = Convert(fragment.html);
        EXPECT_EQ(Body(page.m_rtf), fragment.body) << fragment.html;
        EXPECT_EQ(page.m_rtf.compare(0, 6, "{\\rtf1"), 0) << fragment.html;
    }
}

TEST(HtmlRichText, ColoursAreListedOnceInTheColourTable)
{
    CHtmlRichText page = Convert("<font color=#00f>a</font><font color=\"0000ff\">b</font>"
                                 "<font color=#123456>c</font>");
    EXPECT_EQ(ColorTable(page.m_rtf), "{\\colortbl ;\\red0\\green0\\blue255;\\red18\\green52\\blue86;}");
    EXPECT_NE(page.m_rtf.find("\\ansicpg936"), std::string::npos);
    EXPECT_NE(page.m_rtf.find("\\fcharset134"), std::string::npos);
}

TEST(HtmlRichText, LinksKnowTheirCharactersAddressAndTarget)
{
    // "看 " is two characters before the first link; the list mark "• " two more.
    CHtmlRichText page = Convert(
        "<p>\xBF\xB4 <a href=' app:Refresh '>\xCB\xA2\xD0\xC2</a></p>"
        "<ul><li><a target=_blank href=\"https://x.cn/?q=\xD6\xD0\">go</a></li></ul>"
        "<a name=anchor>no address</a><a href=http://empty.cn></a>");
    ASSERT_EQ(page.m_links.size(), 2u);
    EXPECT_EQ(page.m_links[0].cpMin, 2);
    EXPECT_EQ(page.m_links[0].cpMax, 4);
    EXPECT_STREQ(page.m_links[0].strHref, "app:Refresh");
    EXPECT_STREQ(page.m_links[0].strTarget, "");
    // After "看 刷新" and its paragraph mark come the list mark and the link.
    EXPECT_EQ(page.m_links[1].cpMin, 7);
    EXPECT_EQ(page.m_links[1].cpMax, 9);
    EXPECT_STREQ(page.m_links[1].strHref, "https://x.cn/?q=\xD6\xD0");
    EXPECT_STREQ(page.m_links[1].strTarget, "_blank");
}

// The address each picture loads from: as it stands, or resolved against the page's base; a
// picture without an address that can be loaded shows its alt text and is not listed.
TEST(HtmlRichText, PicturesLoadFromTheAddressThePageNames)
{
    struct Case {
        std::string html;
        std::vector<std::string> addresses;
    };
    const std::string base = "<base href=' http://pics.cn/notice/2024/index.html?v=1 '>";
    const Case cases[] = {
        { "<img src=' http://a.cn/x.png '><img src=HTTPS://a.cn/y.gif>"
          "<img src='data:image/png;base64,iVBO'>",
          { "http://a.cn/x.png", "HTTPS://a.cn/y.gif", "data:image/png;base64,iVBO" } },
        { "<img src='img/a.png' alt=relative><img src='/b.png' alt=rooted>"
          "<img src='file:///c:/x.png' alt=file><img src='\\\\host\\share\\x.png' alt=share>"
          "<img src='app:close' alt=app><img src='' alt=empty><img alt=none>",
          {} },
        { base + "<img src='../a.png'><img src='/b/c.gif'><img src='//cdn.cn/d.png'>"
                 "<img src='./e f.png?x=1#top'><img src='../../../../g.png'><img src='?q=2'>"
                 "<img src='ftp://x.cn/a.png'>",
          { "http://pics.cn/notice/a.png", "http://pics.cn/b/c.gif", "http://cdn.cn/d.png",
            "http://pics.cn/notice/2024/e f.png?x=1#top", "http://pics.cn/g.png",
            "http://pics.cn/notice/2024/index.html?q=2" } },
        { "<base href='notice/'><img src='a.png'>", {} },   // a base that is not absolute
    };
    for (const Case& c : cases) {
        CHtmlRichText page = Convert(c.html);
        std::vector<std::string> addresses;
        for (const AFX_HTML_PICTURE& picture : page.m_pictures) {
            addresses.push_back(picture.strAddress);
            EXPECT_EQ(picture.cp, -1) << "shown before it was loaded: " << picture.strAddress;
        }
        EXPECT_EQ(addresses, c.addresses) << c.html;
    }
    EXPECT_EQ(Body(Convert(cases[1].html).m_rtf), "\\pard\\li0\\sa0 {relativerootedfileshareappempty"
                                                    "none}\\par\r\n");
}

// A loaded picture takes one character where it stands (counted by everything after it) and
// its size from the page or itself; one that could not be loaded shows its alt text; one still
// loading holds its place with one blank, which its picture or its alt text takes later.
TEST(HtmlRichText, PicturesTakeTheirPlaceAsTheyAreLoaded)
{
    const CHtmlPictureStates states = {
        { "http://p.cn/a.png", { TRUE, 40, 20 } },
        { "http://p.cn/gone.png", { FALSE, 0, 0 } },
    };
    struct Shown {
        LONG cp;
        int cx;
        int cy;
    };
    struct Case {
        const char* html;
        const char* body;
        std::vector<Shown> pictures;
    };
    const Case cases[] = {
        { "<p>a<img src='http://p.cn/a.png' alt=A>b</p>", "\\pard\\li0\\sa100 {ab}\\par\r\n",
          { { 1, 40, 20 } } },
        { "<div><img src='http://p.cn/a.png' width=80> <img src='http://p.cn/a.png' height='10px'> "
          "<img src='http://p.cn/a.png' width=5 height='50%'><img src='http://p.cn/a.png' width=7 height=9></div>",
          "\\pard\\li0\\sa0 {  }\\par\r\n", { { 0, 80, 40 }, { 2, 20, 10 }, { 4, 5, 2 }, { 5, 7, 9 } } },
        { "<center><img src='http://p.cn/a.png'></center>", "\\pard\\li0\\sa0\\qc \\par\r\n", { { 0, 40, 20 } } },
        { "<p>x<img src='http://p.cn/gone.png' alt=' gone '>y</p>", "\\pard\\li0\\sa100 {x gone y}\\par\r\n",
          { { -1, 0, 0 } } },
        { "<p>[<img src='http://p.cn/later.png' alt=later>]</p>", "\\pard\\li0\\sa100 {[ ]}\\par\r\n",
          { { -1, 0, 0 } } },
        { "<table><tr><td>up</td><td><img src='http://p.cn/a.png'> on</td></tr></table>",
          "\\pard\\li0\\sa0\\tx1800\\tx3600\\tx5400\\tx7200\\tx9000\\tx10800\\tx12600\\tx14400 "
          "{up\\tab  on}\\par\r\n",
          { { 3, 40, 20 } } },
    };
    for (const Case& c : cases) {
        CHtmlRichText page = CHtmlRichText::FromHtml(c.html, strlen(c.html), kGbk, &states);
        EXPECT_EQ(Body(page.m_rtf), c.body) << c.html;
        ASSERT_EQ(page.m_pictures.size(), c.pictures.size()) << c.html;
        for (size_t i = 0; i < c.pictures.size(); ++i) {
            EXPECT_EQ(page.m_pictures[i].cp, c.pictures[i].cp) << c.html << " #" << i;
            if (page.m_pictures[i].cp >= 0)
                EXPECT_EQ(page.m_pictures[i].cpPlace, c.pictures[i].cp) << c.html << " #" << i;
            EXPECT_EQ(page.m_pictures[i].cx, c.pictures[i].cx) << c.html << " #" << i;
            EXPECT_EQ(page.m_pictures[i].cy, c.pictures[i].cy) << c.html << " #" << i;
        }
    }
    const char* loading = "<p>[<img src='http://p.cn/later.png' alt=' later  on '>]</p>";
    CHtmlRichText waiting = CHtmlRichText::FromHtml(loading, strlen(loading), kGbk, &states);
    ASSERT_EQ(waiting.m_pictures.size(), 1u);
    EXPECT_EQ(waiting.m_pictures[0].cpPlace, 1) << "the blank after the bracket";
    EXPECT_STREQ(waiting.m_pictures[0].strAlt, "later on");
    // A picture in a link is part of it; the link after it starts a character later.
    const char* linked = "<a href='app:open'><img src='http://p.cn/a.png'>go</a> <a href='app:x'>x</a>";
    CHtmlRichText page = CHtmlRichText::FromHtml(linked, strlen(linked), kGbk, &states);
    ASSERT_EQ(page.m_links.size(), 2u);
    EXPECT_EQ(page.m_links[0].cpMin, 0);
    EXPECT_EQ(page.m_links[0].cpMax, 3);
    EXPECT_EQ(page.m_links[1].cpMin, 4);
}

// Braces outside escapes must pair up, or the control drops the rest of the page.
bool BracesBalance(const std::string& rtf)
{
    int depth = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        if (rtf[i] == '{')
            ++depth;
        else if (rtf[i] == '}' && --depth < 0)
            return false;
    }
    return depth == 0;
}

TEST(HtmlRichText, MalformedPagesStillBecomeRichText)
{
    std::string nested;
    for (int i = 0; i < 100000; ++i)
        nested += (i % 2) ? "<div>" : "<b>";
    nested += "deep";
    const std::string pages[] = {
        "<div><b>unclosed <i>tags <a href='http://x'>link",
        "a < b and c<d, 1<2 > 0 <",
        "</p></div></b>closing only</table></tr>",
        std::string("nul\0inside\0<b>bold\0</b>", 24),
        "<div title=\"" + std::string(4 * 1024 * 1024, 'x') + "\">huge attribute</div>",
        "<a href=\"" + std::string(1024 * 1024, 'h') + "\">huge address</a>",
        nested,
        "<table><td>cell<tr><td><table><td>inner</table><li>item</ol>",
        "&#0; &#xD800; &#99999999; &bogus; &amp",
        "\xD6",                       // a lead byte with nothing after it
        "\x81\x30\xFF\xFE\x80 bytes",
        "<font size=99 color='rgb(999,-5'>x</font><span style=';;:color;font-size:-4px;:'>y</span>",
        "",
    };
    for (const std::string& html : pages) {
        CHtmlRichText page = Convert(html);
        EXPECT_TRUE(BracesBalance(page.m_rtf)) << html.substr(0, 80);
        for (const AFX_HTML_LINK& link : page.m_links)
            EXPECT_LT(link.cpMin, link.cpMax);
    }
    EXPECT_NE(Convert(std::string("nul\0inside", 10)).m_rtf.find("{nulinside}"), std::string::npos);
}

}  // namespace
