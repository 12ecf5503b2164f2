// The notice window driven inside its modal loop: the notice's HTML in the view, Enter
// swallowed, Escape closing without a trace, "不再提示" recording exactly the identifier, and
// the notice's text as the service sent it whatever the thread's locale.
#include "NoticeDlg.h"

#include "ModalScript.h"
#include "WebServices.h"

#include <richedit.h>

#include <testsupport/Screenshot.h>

#include <gtest/gtest.h>

#include <string>

namespace {

class NoticeDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char folder[MAX_PATH] = "";
        ::GetTempPathA(MAX_PATH, folder);
        config = CString(folder) + "board_notice_test.ini";
        ::DeleteFileA(config);
        ::WritePrivateProfileStringA("system", "hide_notice_id", "old-17", config);
        notice.strId = "n-42";
        notice.strContent = "<html><body><h3>系统公告</h3><p>周五收盘后系统维护。</p></body></html>";
    }
    void TearDown() override { ::DeleteFileA(config); }

    std::string HiddenId() const
    {
        char text[64] = "";
        ::GetPrivateProfileStringA("system", "hide_notice_id", "-1", text, sizeof(text), config);
        return text;
    }
    static HWND Window() { return ::FindWindowA(NULL, "公告"); }
    static void Key(UINT key) { ::PostMessage(Window(), WM_KEYDOWN, key, 0); }

    CString config;
    NoticeRecord notice;
    ModalScript script;
};

TEST_F(NoticeDlgTest, EnterIsSwallowedAndHideRecordsTheIdentifier)
{
    CNoticeDlg dialog(nullptr, config);
    dialog.SetNotice(notice);
    script.Then("the notice stands in its HTML view", [&] {
        return Window() != NULL && dialog.GetHtmlPane().GetSafeHwnd() != NULL
               && dialog.GetHtmlPane().IsWindowVisible();
    }, [&] {
        EXPECT_TRUE(dialog.IsInitialised());
        EXPECT_EQ(dialog.GetHtmlPane().GetDlgCtrlID(), IDC_NOTICE_HTML);
        Key(VK_RETURN);
    });
    script.Then("Enter changes nothing", [] { return true; }, [&] {
        EXPECT_NE(Window(), (HWND)NULL);
        tolvan::test::Screenshot shot = tolvan::test::Screenshot::CaptureClient(Window());
        EXPECT_TRUE(shot.SavePng("notice.png"));
        ::PostMessage(Window(), WM_COMMAND, MAKEWPARAM(IDC_NOTICE_HIDE, BN_CLICKED),
                      (LPARAM)::GetDlgItem(Window(), IDC_NOTICE_HIDE));
    });
    script.Start();
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(script.Finished()) << "stalled at: " << script.Stalled();
    EXPECT_EQ(HiddenId(), "n-42");
    EXPECT_FALSE(ShouldShowNotice(notice, config));
}

TEST_F(NoticeDlgTest, EscapeClosesWithoutWritingAndOnlyUnhiddenNoticesShow)
{
    CNoticeDlg dialog(nullptr, config);
    dialog.SetNotice(notice);
    script.Then("open", [] { return Window() != NULL; }, [] { Key(VK_ESCAPE); });
    script.Start();
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(script.Finished()) << "stalled at: " << script.Stalled();
    EXPECT_EQ(HiddenId(), "old-17");

    EXPECT_TRUE(ShouldShowNotice(notice, config));
    NoticeRecord none;
    EXPECT_FALSE(ShouldShowNotice(none, config)) << "no notice, nothing to show";
    ::DeleteFileA(config);
    EXPECT_TRUE(ShouldShowNotice(notice, config)) << "the default -1 hides nothing";
}

// The service sends UTF-8; the notice comes to the window in the program's code page and its
// page reads it back in that same code page, also on a thread whose locale names another.
TEST_F(NoticeDlgTest, TheNoticeReadsAsSentWhateverTheThreadLocale)
{
    // {"returnCode":200,"data":"[{\"sub_id\":\"n-7\",\"content\":\"<p>系统公告 维护</p>\"}]"}
    const std::string reply =
        "{\"returnCode\":200,\"data\":\"[{\\\"sub_id\\\":\\\"n-7\\\",\\\"content\\\":"
        "\\\"<p>\xE7\xB3\xBB\xE7\xBB\x9F\xE5\x85\xAC\xE5\x91\x8A \xE7\xBB\xB4\xE6\x8A\xA4</p>\\\"}]\"}";
    NoticeRecord received;
    ASSERT_TRUE(ParseNoticeReply(reply, received));
    ASSERT_EQ(received.strId, "n-7");
    const LCID before = ::GetThreadLocale();
    ASSERT_TRUE(::SetThreadLocale(MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT)));
    CNoticeDlg dialog(nullptr, config);
    dialog.SetNotice(received);
    std::wstring shown;
    script.Then("the page shows the notice", [&] {
        CRichEditCtrl* page = Window() != NULL ? dialog.GetHtmlPane().GetDocumentWindow() : nullptr;
        if (page == nullptr)
            return false;
        wchar_t text[64] = {};
        GETTEXTEX request = {sizeof(text), GT_DEFAULT, 1200, NULL, NULL};
        page->SendMessage(EM_GETTEXTEX, (WPARAM)&request, (LPARAM)text);
        shown = text;
        return !shown.empty();
    }, [] { Key(VK_ESCAPE); });
    script.Start();
    dialog.DoModal();
    ::SetThreadLocale(before);
    EXPECT_TRUE(script.Finished()) << "stalled at: " << script.Stalled();
    EXPECT_EQ(shown, L"\x7CFB\x7EDF\x516C\x544A \x7EF4\x62A4");   // 系统公告 维护
}

}  // namespace
