// CHtmlView: a plain window that hosts the page's document window (a read-only rich edit
// control), turns the control's link notifications into browser events, and puts the page's
// pictures in their places as they are loaded.
#include "wincore.h"

#include "htmlpictureloader.h"
#include "htmlpictureobject.h"

#include <afxhtml.h>
#include <afxshell.h>

#include <richedit.h>

#include <cstring>
#include <set>

namespace {

const char kBlankPage[] = "about:blank";

// Posted to the view to follow a clicked link once the document window has finished with
// the click (the link's handler may replace the page under it). wParam is the page number,
// lParam the link's index.
UINT FollowLinkMessage()
{
    static const UINT message = ::RegisterWindowMessageA("TolvanHtmlViewFollowLink");
    return message;
}

bool StartsWithNoCase(const CString& text, const char* prefix)
{
    return _strnicmp(text.GetString(), prefix, strlen(prefix)) == 0;
}

bool IsWebAddress(const CString& address)
{
    return StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://");
}

bool TargetsNewWindow(const CString& target)
{
    return !target.IsEmpty() && target.CompareNoCase("_self") != 0 &&
           target.CompareNoCase("_parent") != 0 && target.CompareNoCase("_top") != 0;
}

// Pages come in the code page of every other text of the program, the system's ANSI code
// page, in which the program's texts were converted (a thread's locale may differ from it).
const UINT kPageCodePage = CP_ACP;

// Posted by the picture loader when pictures wait to be shown; wParam is the page number.
UINT PicturesLoadedMessage()
{
    static const UINT message = ::RegisterWindowMessageA("TolvanHtmlViewPicturesLoaded");
    return message;
}

// How long a closing view waits for its picture loader: the fetch under way ends at once, so
// the loader ends within a moment.
const DWORD kLoaderStopWaitMs = 2000;

// The rich edit class under the document window's own name; the plain rich edit class when
// it cannot be registered.
LPCTSTR DocumentWindowClass()
{
    static const LPCTSTR className = [] {
        AfxInitRichEdit2();
        WNDCLASSEXA richEdit = { sizeof(richEdit) };
        if (!::GetClassInfoExA(NULL, RICHEDIT_CLASSA, &richEdit))
            return static_cast<LPCTSTR>(RICHEDIT_CLASSA);
        richEdit.hInstance = reinterpret_cast<HINSTANCE>(&__ImageBase);
        richEdit.lpszClassName = AFX_HTML_DOCUMENT_CLASS;
        richEdit.style |= CS_GLOBALCLASS;
        if (!::RegisterClassExA(&richEdit) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            return static_cast<LPCTSTR>(RICHEDIT_CLASSA);
        return static_cast<LPCTSTR>(AFX_HTML_DOCUMENT_CLASS);
    }();
    return className;
}

struct StreamSource {
    const std::string* text;
    size_t offset;
};

DWORD CALLBACK ReadRichText(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* read)
{
    StreamSource* source = reinterpret_cast<StreamSource*>(cookie);
    size_t count = std::min<size_t>((size_t)size, source->text->size() - source->offset);
    memcpy(buffer, source->text->data() + source->offset, count);
    source->offset += count;
    *read = (LONG)count;
    return 0;
}

}  // namespace

// The pictures of the page shown: those that came, once per address (null: could not be
// loaded), the loader of the others, and how far the page's pictures stand in their places.
// A page's limits count every picture it shows, whether its address came before or not: each
// one shown holds a bitmap of its own in the document window.
struct CHtmlView::CPictures {
    std::map<std::string, std::shared_ptr<const afxhtml::PicturePixels>> decoded;
    std::shared_ptr<afxhtml::CPictureLoader> loader;
    size_t next = 0;            // the first picture, in page order, not yet in its place
    long long shownPixels = 0;  // the pixels of the pictures shown so far
};

// The document window: tells the view when the mouse is no longer over a link (the control
// reports links only while the mouse is over one).
class CHtmlView::CDocumentWnd : public CRichEditCtrl
{
public:
    explicit CDocumentWnd(CHtmlView* pView) : m_pView(pView), m_bTracking(FALSE) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_MOUSEMOVE) {
            m_pView->m_bLinkSeen = FALSE;
            LRESULT result = CRichEditCtrl::WindowProc(message, wParam, lParam);
            if (!m_pView->m_bLinkSeen)
                m_pView->SetHoverLink(-1);
            if (!m_bTracking) {
                TRACKMOUSEEVENT track = { sizeof(track), TME_LEAVE, m_hWnd, 0 };
                m_bTracking = ::TrackMouseEvent(&track);
            }
            return result;
        }
        if (message == WM_MOUSELEAVE) {
            m_bTracking = FALSE;
            m_pView->SetHoverLink(-1);
        }
        return CRichEditCtrl::WindowProc(message, wParam, lParam);
    }

private:
    CHtmlView* m_pView;
    BOOL m_bTracking;
};

IMPLEMENT_DYNAMIC(CHtmlView, CWnd)

BEGIN_MESSAGE_MAP(CHtmlView, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CHtmlView::CHtmlView()
    : m_pDocumentWnd(NULL), m_pDocument(NULL), m_pPictures(new CPictures),
      m_strLocation(kBlankPage), m_nHoverLink(-1), m_nPressedLink(-1), m_nPage(0),
      m_bLinkSeen(FALSE)
{
}

CHtmlView::~CHtmlView()
{
    if (::IsWindow(m_hWnd))
        DestroyWindow();
    ReleaseDocument();
    delete m_pPictures;
}

BOOL CHtmlView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                       const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    return CWnd::Create(lpszClassName, lpszWindowName, dwStyle | WS_CLIPCHILDREN, rect,
                        pParentWnd, nID, pContext);
}

CRichEditCtrl* CHtmlView::GetDocumentWindow()
{
    return m_pDocumentWnd;
}

int CHtmlView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CRect client;
    GetClientRect(&client);
    m_pDocumentWnd = new CDocumentWnd(this);
    if (!m_pDocumentWnd->CWnd::CreateEx(0, DocumentWindowClass(), NULL,
                                        WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE |
                                            ES_READONLY | ES_AUTOVSCROLL,
                                        client, this, AFX_IDW_PANE_FIRST)) {
        delete m_pDocumentWnd;
        m_pDocumentWnd = NULL;
        return -1;
    }
    m_pDocumentWnd->LimitText(0x7FFFFFFF);
    m_pDocumentWnd->SetEventMask(ENM_LINK);
    m_pDocument = new CHtmlDocument(this);
    ShowPage(std::string());
    return 0;
}

void CHtmlView::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (m_pDocumentWnd != NULL && ::IsWindow(m_pDocumentWnd->m_hWnd))
        m_pDocumentWnd->MoveWindow(0, 0, cx, cy);
}

void CHtmlView::OnDestroy()
{
    ReleaseDocument();
    CWnd::OnDestroy();
}

void CHtmlView::ReleaseDocument()
{
    StopLoadingPictures(kLoaderStopWaitMs);
    *m_pPictures = CPictures();
    m_pictures.clear();
    delete m_pDocument;
    m_pDocument = NULL;
    if (m_pDocumentWnd != NULL) {
        if (::IsWindow(m_pDocumentWnd->m_hWnd))
            m_pDocumentWnd->DestroyWindow();
        delete m_pDocumentWnd;
        m_pDocumentWnd = NULL;
    }
    m_links.clear();
    m_nHoverLink = -1;
    m_nPressedLink = -1;
    ++m_nPage;
}

void CHtmlView::ShowPage(const std::string& html)
{
    StopLoadingPictures(0);
    *m_pPictures = CPictures();
    CHtmlRichText page = CHtmlRichText::FromHtml(html.data(), html.size(), kPageCodePage);
    ShowRichText(page);
    StartLoadingPictures();
}

BOOL CHtmlView::IsLoadingPictures() const
{
    return m_pPictures->loader != nullptr && !m_pPictures->loader->IsDone();
}

// Only the pictures that hold a place are fetched, each address once: those past the page's
// count show their alt text from the start.
void CHtmlView::StartLoadingPictures()
{
    std::vector<std::string> addresses;
    std::set<std::string> seen;
    for (const AFX_HTML_PICTURE& picture : m_pictures) {
        if (picture.cpPlace >= 0 && picture.cp < 0 && seen.insert(picture.strAddress).second)
            addresses.push_back(picture.strAddress);
    }
    if (!addresses.empty())
        m_pPictures->loader =
            afxhtml::CPictureLoader::Start(m_hWnd, PicturesLoadedMessage(), m_nPage, addresses);
    if (m_pPictures->loader == nullptr) {
        // Without a loader no picture can come: each shows its alt text.
        for (const std::string& address : addresses)
            m_pPictures->decoded[address] = nullptr;
    }
    PlacePictures();
}

void CHtmlView::StopLoadingPictures(DWORD dwWaitMs)
{
    if (m_pPictures->loader == nullptr)
        return;
    m_pPictures->loader->Stop(dwWaitMs);
    m_pPictures->loader.reset();
}

void CHtmlView::OnPicturesLoaded()
{
    if (m_pPictures->loader != nullptr) {
        for (afxhtml::CPictureLoader::Result& result : m_pPictures->loader->TakeResults())
            m_pPictures->decoded[result.address] = result.pixels;
    }
    PlacePictures();
}

void CHtmlView::ShowRichText(const CHtmlRichText& page)
{
    SetHoverLink(-1);
    ++m_nPage;
    m_nPressedLink = -1;
    m_links = page.m_links;
    m_pictures = page.m_pictures;
    if (m_pDocumentWnd == NULL || !::IsWindow(m_pDocumentWnd->m_hWnd))
        return;
    CRichEditCtrl& document = *m_pDocumentWnd;
    document.SetRedraw(FALSE);
    StreamSource source = { &page.m_rtf, 0 };
    EDITSTREAM stream = { reinterpret_cast<DWORD_PTR>(&source), 0, ReadRichText };
    document.StreamIn(SF_RTF, stream);
    for (const AFX_HTML_LINK& link : m_links) {
        document.SetSel(link.cpMin, link.cpMax);
        CHARFORMAT2A format = {};
        format.cbSize = sizeof(format);
        format.dwMask = CFM_LINK;
        format.dwEffects = CFE_LINK;
        document.SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    }
    document.SetSel(0, 0);
    document.SendMessage(WM_VSCROLL, SB_TOP, 0);
    document.SetRedraw(TRUE);
    document.Invalidate();
}

// A picture's count and pixels depend on every picture before it: one still loading holds
// back those after it. The reader keeps the place and selection they had.
void CHtmlView::PlacePictures()
{
    if (m_pDocumentWnd == NULL || !::IsWindow(m_pDocumentWnd->m_hWnd))
        return;
    CPictures& state = *m_pPictures;
    CRichEditCtrl& document = *m_pDocumentWnd;
    POINT scroll = {};
    CHARRANGE selection = {};
    bool placing = false;
    while (state.next < m_pictures.size()) {
        AFX_HTML_PICTURE& picture = m_pictures[state.next];
        if (picture.cpPlace < 0 || picture.cp >= 0) {
            ++state.next;
            continue;
        }
        auto found = state.decoded.find(picture.strAddress);
        if (found == state.decoded.end())
            break;
        const afxhtml::PicturePixels* pixels = found->second.get();
        if (!placing) {
            placing = true;
            document.SendMessage(EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
            document.GetSel(selection);
            document.SetRedraw(FALSE);
        }
        ++state.next;
        const long long own = pixels != NULL ? (long long)pixels->width * pixels->height : 0;
        if (pixels != NULL && state.shownPixels + own <= afxhtml::kMaxPagePicturePixels &&
            PlacePicture(picture, *pixels))
            state.shownPixels += own;
        else
            PlaceAltText(picture);
    }
    if (!placing)
        return;
    document.SetSel(selection);
    document.SendMessage(EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
    document.SetRedraw(TRUE);
    document.Invalidate();
}

namespace {

// The format of the character at cp: a picture or alt text takes the one of the blank it
// replaces (its link above all).
CHARFORMAT2A FormatAt(CRichEditCtrl& document, LONG cp)
{
    CHARFORMAT2A format = {};
    format.cbSize = sizeof(format);
    document.SetSel(cp, cp + 1);
    document.SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    return format;
}

void ApplyFormat(CRichEditCtrl& document, LONG cpMin, LONG cpMax, CHARFORMAT2A format)
{
    document.SetSel(cpMin, cpMax);
    document.SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
}

}  // namespace

// The picture goes in before its blank, which then goes: nothing after it moves.
bool CHtmlView::PlacePicture(AFX_HTML_PICTURE& picture, const afxhtml::PicturePixels& pixels)
{
    CRichEditCtrl& document = *m_pDocumentWnd;
    const LONG cp = picture.cpPlace;
    const CHARFORMAT2A format = FormatAt(document, cp);
    const SIZE shown = CHtmlRichText::ShownSize(picture.cxAsked, picture.cyAsked, pixels.width, pixels.height);
    if (!afxhtml::InsertPictureObject(document.m_hWnd, cp, pixels, shown.cx, shown.cy,
                                      ::GetSysColor(COLOR_WINDOW)))
        return false;
    document.SetSel(cp + 1, cp + 2);
    document.ReplaceSel("");
    ApplyFormat(document, cp, cp + 1, format);
    picture.cp = cp;
    picture.cx = shown.cx;
    picture.cy = shown.cy;
    return true;
}

void CHtmlView::PlaceAltText(AFX_HTML_PICTURE& picture)
{
    CRichEditCtrl& document = *m_pDocumentWnd;
    const LONG cp = picture.cpPlace;
    const CHARFORMAT2A format = FormatAt(document, cp);
    document.SetSel(cp, cp + 1);
    document.ReplaceSel(picture.strAlt);
    const LONG length = ::MultiByteToWideChar(kPageCodePage, 0, picture.strAlt, picture.strAlt.GetLength(), NULL, 0);
    if (length > 0)
        ApplyFormat(document, cp, cp + length, format);
    picture.cpPlace = -1;
    ShiftPlaces(cp, length - 1);
}

void CHtmlView::ShiftPlaces(LONG cp, LONG delta)
{
    if (delta == 0)
        return;
    for (AFX_HTML_LINK& link : m_links) {
        if (link.cpMin > cp)
            link.cpMin += delta;
        if (link.cpMax > cp)
            link.cpMax += delta;
    }
    for (AFX_HTML_PICTURE& picture : m_pictures) {
        if (picture.cpPlace > cp)
            picture.cpPlace += delta;
        if (picture.cp > cp)
            picture.cp += delta;
    }
}

BOOL CHtmlView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    if (m_pDocumentWnd != NULL && header != NULL && header->hwndFrom == m_pDocumentWnd->m_hWnd &&
        header->code == EN_LINK) {
        OnLinkEvent(*reinterpret_cast<const ENLINK*>(lParam));
        if (pResult != NULL)
            *pResult = 0;
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

void CHtmlView::OnLinkEvent(const ENLINK& event)
{
    int nLink = LinkAt(event.chrg.cpMin);
    switch (event.msg) {
    case WM_MOUSEMOVE:
        m_bLinkSeen = TRUE;
        SetHoverLink(nLink);
        break;
    case WM_LBUTTONDOWN:
        m_nPressedLink = nLink;
        break;
    case WM_LBUTTONUP:
        if (nLink >= 0 && nLink == m_nPressedLink)
            PostMessage(FollowLinkMessage(), m_nPage, nLink);
        m_nPressedLink = -1;
        break;
    default:
        break;
    }
}

LRESULT CHtmlView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == PicturesLoadedMessage()) {
        // Pictures of a page replaced meanwhile are not shown.
        if ((UINT)wParam == m_nPage && m_pPictures->loader != nullptr)
            OnPicturesLoaded();
        return 0;
    }
    if (message == FollowLinkMessage()) {
        // A click on a page that was replaced meanwhile follows nothing.
        if ((UINT)wParam == m_nPage && lParam >= 0 && (size_t)lParam < m_links.size()) {
            AFX_HTML_LINK link = m_links[(size_t)lParam];
            FollowLink(link);
        }
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

int CHtmlView::LinkAt(LONG cp) const
{
    for (size_t i = 0; i < m_links.size(); ++i) {
        if (cp >= m_links[i].cpMin && cp < m_links[i].cpMax)
            return (int)i;
    }
    return -1;
}

void CHtmlView::SetHoverLink(int nLink)
{
    if (nLink == m_nHoverLink)
        return;
    m_nHoverLink = nLink;
    OnStatusTextChange(nLink >= 0 ? m_links[(size_t)nLink].strHref.GetString() : "");
}

void CHtmlView::FollowLink(const AFX_HTML_LINK& link)
{
    if (TargetsNewWindow(link.strTarget)) {
        m_strNewWindowURL = link.strHref;
        BOOL bCancel = FALSE;
        LPDISPATCH pDisp = NULL;
        OnNewWindow2(&pDisp, &bCancel);
        m_strNewWindowURL.Empty();
        if (bCancel)
            return;
    }
    Navigate2(link.strHref, 0, link.strTarget);
}

void CHtmlView::Navigate2(LPCTSTR lpszURL, DWORD dwFlags, LPCTSTR lpszTargetFrameName,
                          LPCTSTR lpszHeaders, LPVOID lpvPostData, DWORD dwPostDataLen)
{
    CString address = lpszURL != NULL ? lpszURL : "";
    CByteArray postedData;
    if (lpvPostData != NULL && dwPostDataLen > 0) {
        postedData.SetSize((INT_PTR)dwPostDataLen);
        memcpy(postedData.GetData(), lpvPostData, dwPostDataLen);
    }
    BOOL bCancel = FALSE;
    OnBeforeNavigate2(address, dwFlags, lpszTargetFrameName != NULL ? lpszTargetFrameName : "",
                      postedData, lpszHeaders != NULL ? lpszHeaders : "", &bCancel);
    if (bCancel || !::IsWindow(m_hWnd))
        return;
    if (address.CompareNoCase(kBlankPage) == 0) {
        m_strLocation = kBlankPage;
        ShowPage(std::string());
    } else if (IsWebAddress(address)) {
        AfxShellExecute(m_hWnd, "open", address, NULL, NULL, SW_SHOWNORMAL);
    }
}

void CHtmlView::OnBeforeNavigate2(LPCTSTR, DWORD, LPCTSTR, CByteArray&, LPCTSTR, BOOL*) {}

void CHtmlView::OnStatusTextChange(LPCTSTR) {}

void CHtmlView::OnNewWindow2(LPDISPATCH*, BOOL*) {}
