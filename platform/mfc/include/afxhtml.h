// The HTML view: a page of HTML shown as formatted text. No browser engine runs here: the
// page is parsed with libxml2's HTML parser, converted to rich text (RTF) and laid out in a
// read-only rich edit control, the view's document window. Links are link-effect text;
// hovering and clicking them raise the browser events a view override expects.
//
// Pages are text in a multi-byte code page (GBK for this program); libxml2 works in UTF-8,
// so the text is converted on the way in, and link addresses on the way out.
//
// Pictures (<img>) are loaded the way a browser loads them, from the address the page names:
// http and https addresses, addresses relative to the page's <base href>, and data: addresses.
// A page written into the view has no address of its own ("about:blank"), so a relative
// address without a base names nothing. Pictures are fetched and decoded (GDI+) on a thread of
// the view while the page is already shown; each takes its place as it comes, and one that
// cannot be loaded leaves its alt text.
#pragma once

#include "afxcmn.h"
#include "afxcoll.h"
#include "afxwin.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// The window class of a view's document window (a rich edit control under a name of its own,
// so pre-translation can tell it from any other rich edit).
#define AFX_HTML_DOCUMENT_CLASS "TolvanHtmlDocument"

// One link of a converted page: its characters [cpMin, cpMax) in the document window and its
// address and target frame, in the page's code page.
struct AFX_HTML_LINK
{
    LONG cpMin;
    LONG cpMax;
    CString strHref;
    CString strTarget;
};

// One picture of a converted page.
struct AFX_HTML_PICTURE
{
    std::string strAddress; // absolute http, https or data: address (UTF-8, as the page has it)
    LONG cp;                // its character in the document window; -1 while it is not shown
    int cx;                 // the size it is shown at, in pixels (0 while it is not shown)
    int cy;
    LONG cpPlace;           // the character that holds its place: a blank while it loads, then
                            // the picture; -1 once its alt text stands there instead
    int cxAsked;            // the width and height the page asks for, in pixels (0: none)
    int cyAsked;
    CString strAlt;         // its alt text, blanks run together, in the page's code page
};

// What became of a picture address: loaded, with the picture's own size in pixels, or not
// loadable (bLoaded FALSE). An address without an entry is still being loaded.
struct AFX_HTML_PICTURE_STATE
{
    BOOL bLoaded;
    int cx;
    int cy;
};
typedef std::map<std::string, AFX_HTML_PICTURE_STATE> CHtmlPictureStates;

// A page converted to rich text.
class AFX_API CHtmlRichText
{
public:
    // Converts `length` bytes of HTML in code page `codePage`. Never fails: malformed markup
    // is repaired the way the parser repairs it, NUL bytes are dropped and invalid bytes
    // become the code page's default character. A picture whose address is loaded in
    // `pPictures` takes one character (where the view puts the picture); one that could not
    // be loaded, or has no address that can be loaded, is shown as its alt text; one still
    // loading holds its place with a blank, which the view replaces by the picture or its alt
    // text once it has come.
    static CHtmlRichText FromHtml(const char* html, size_t length, UINT codePage,
                                  const CHtmlPictureStates* pPictures = NULL);
    // The size a picture of `cxOwn` x `cyOwn` pixels is shown at: the size the page asks for
    // (one side alone keeps the proportions), else its own; each side 1 to 4096.
    static SIZE ShownSize(int cxAsked, int cyAsked, int cxOwn, int cyOwn);

    std::string m_rtf;                        // 7-bit RTF, non-ASCII as \uN
    std::vector<AFX_HTML_LINK> m_links;       // in page order
    std::vector<AFX_HTML_PICTURE> m_pictures; // those with an address to load, in page order
};

class CHtmlView;
namespace afxhtml {
struct PicturePixels;
}

// The page of a view, written the way a browser document is: Open discards the page being
// written, Write appends HTML text (in the ANSI code page, the one every text of the program
// is in) and Close shows it, replacing the whole page.
class AFX_API CHtmlDocument
{
public:
    explicit CHtmlDocument(CHtmlView* pView);

    void Open();
    void Write(LPCTSTR lpszText);
    void Close();

private:
    CHtmlView* m_pView;
    std::string m_text;
    BOOL m_bOpen;
};

class AFX_API CHtmlView : public CWnd
{
    DECLARE_DYNAMIC(CHtmlView)
public:
    CHtmlView();
    ~CHtmlView() override;

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = NULL) override;

    // The view's page; NULL while the view has no window.
    CHtmlDocument* GetHtmlDocument() const { return m_pDocument; }
    // The rich edit control that shows the page; NULL while the view has no window.
    CRichEditCtrl* GetDocumentWindow();
    // The links of the page shown.
    const std::vector<AFX_HTML_LINK>& GetLinks() const { return m_links; }
    // The address of the page shown ("about:blank" or the last one written).
    CString GetLocationURL() const { return m_strLocation; }

    // Raises OnBeforeNavigate2; unless cancelled, "about:blank" shows an empty page, and an
    // http or https address is opened in the user's browser (the view shows no remote pages).
    void Navigate2(LPCTSTR lpszURL, DWORD dwFlags = 0, LPCTSTR lpszTargetFrameName = NULL,
                   LPCTSTR lpszHeaders = NULL, LPVOID lpvPostData = NULL,
                   DWORD dwPostDataLen = 0);

    // Browser events.
    virtual void OnBeforeNavigate2(LPCTSTR lpszURL, DWORD nFlags, LPCTSTR lpszTargetFrameName,
                                   CByteArray& baPostedData, LPCTSTR lpszHeaders,
                                   BOOL* pbCancel);
    // The address of the link under the mouse, or an empty text when it leaves the link.
    virtual void OnStatusTextChange(LPCTSTR lpszText);
    // A link asks for a new browser window; GetNewWindowURL tells its address meanwhile.
    // Unless cancelled, the address is navigated like any other.
    virtual void OnNewWindow2(LPDISPATCH* ppDisp, BOOL* pbCancel);

    // Internal: shows a page (the document's Close). `html` is in the ANSI code page.
    void ShowPage(const std::string& html);

    // The pictures of the page shown, with the characters of those on show.
    const std::vector<AFX_HTML_PICTURE>& GetPictures() const { return m_pictures; }
    // True while pictures of the page shown are still being loaded.
    BOOL IsLoadingPictures() const;

protected:
    const CString& GetNewWindowURL() const { return m_strNewWindowURL; }
    // Destroys the document window's page; the view stays a plain window.
    void ReleaseDocument();

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    class CDocumentWnd;
    friend class CDocumentWnd;
    struct CPictures;

    // Puts a new page into the document window, from the top.
    void ShowRichText(const CHtmlRichText& page);
    void StartLoadingPictures();
    void OnPicturesLoaded();
    // Puts the pictures that came in their places, in page order, up to the first one still
    // loading; the page's text and the pictures in place are left as they are.
    void PlacePictures();
    bool PlacePicture(AFX_HTML_PICTURE& picture, const afxhtml::PicturePixels& pixels);
    void PlaceAltText(AFX_HTML_PICTURE& picture);
    // Every character position past `cp` moves by `delta`.
    void ShiftPlaces(LONG cp, LONG delta);
    void StopLoadingPictures(DWORD dwWaitMs);
    void OnLinkEvent(const ENLINK& link);
    void SetHoverLink(int nLink);
    int LinkAt(LONG cp) const;
    void FollowLink(const AFX_HTML_LINK& link);

    CDocumentWnd* m_pDocumentWnd;
    CHtmlDocument* m_pDocument;
    CPictures* m_pPictures;
    std::vector<AFX_HTML_LINK> m_links;
    std::vector<AFX_HTML_PICTURE> m_pictures;
    CString m_strLocation;
    CString m_strNewWindowURL;
    int m_nHoverLink;
    int m_nPressedLink;
    UINT m_nPage;           // counts pages shown, so a posted click never follows a newer page
    BOOL m_bLinkSeen;       // a link event came during the document's current mouse move
};
