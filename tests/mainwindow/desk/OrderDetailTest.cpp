// The order detail window: which pre-check reply is this order's, how a second reply adds to
// the first, the verdict rows, and the window's buttons by verdict.
#include "OrderDetailDlg.h"
#include "OrderDetailWindow.h"
#include "ReplyMessages.h"
#include "TradingWindows.h"

#include <testsupport/Pump.h>
#include <testsupport/Screenshot.h>

#include <gtest/gtest.h>

namespace {

OrderRequest Request(const char* type)
{
    OrderRequest request;
    request.code = "NOPE";
    request.price = "12.50";
    request.quantity = "3";
    request.side = "B";
    request.orderType = type;
    request.clientRef = "4711";
    return request;
}

// A reply as the order connection's parser delivers it: oid, st, mg, im, cid in the record's
// first five members.
OrderInfo Reply(const char* oid, const char* st, const char* mg, const char* im, const char* cid)
{
    OrderInfo info;
    info.cid = oid;
    info.fnum = st;
    info.mg = mg;
    info.oid = im;
    info.ps = cid;
    return info;
}

std::vector<CString> Labels(const std::vector<CPreOrderCheck::Row>& rows)
{
    std::vector<CString> labels;
    for (const auto& row : rows)
        labels.push_back(row.label);
    return labels;
}

TEST(PreOrderCheckTest, RepliesOfThisOrderOnlyAndLaterTextsAdd)
{
    CPreOrderCheck check;
    check.SetOrder(Request("L"));
    SummaryRecord funds;
    funds.strFields[1] = "1000";
    check.SetFunds(funds);

    CPreOrderCheck unreferenced;
    OrderRequest withoutReference = Request("L");
    withoutReference.clientRef.Empty();
    unreferenced.SetOrder(withoutReference);
    EXPECT_FALSE(unreferenced.Accept(Reply("0", "ablesubmit", "", "", ""))) << "an empty reference ties nothing";
    EXPECT_FALSE(check.Accept(Reply("", "ablesubmit", "", "", "")));
    EXPECT_FALSE(check.Accept(Reply("0", "ablesubmit", "1", "2", "999"))) << "another order's reference";
    EXPECT_TRUE(check.Accept(Reply("0", "waiting", "3.456", "1500.5", "4711")));
    EXPECT_EQ(CPreOrderCheck::WAITING, check.GetState()) << "an unknown word gives no verdict";
    EXPECT_TRUE(check.VerdictRows().empty());

    EXPECT_FALSE(check.Accept(Reply("8", "ablesubmit", "", "", "4711"))) << "once held, the order number ties";
    EXPECT_TRUE(check.Accept(Reply("0", "ablesubmit", "", "", "")));
    EXPECT_EQ(CPreOrderCheck::ALLOWED, check.GetState());
    const auto verdict = check.VerdictRows();
    ASSERT_EQ(2u, verdict.size());
    EXPECT_EQ(CString("保证金增加"), verdict[0].label);
    EXPECT_EQ(CString("500.50"), verdict[0].value) << "1500.5 after the order over an initial 1000";
    EXPECT_EQ(CString("3.46"), verdict[1].value) << "the fee kept from the first reply";
}

TEST(PreOrderCheckTest, MarketOrdersShowNoPrice)
{
    CPreOrderCheck check;
    check.SetOrder(Request("M"));
    EXPECT_EQ((std::vector<CString>{"名称", "方向", "订单类型", "数量"}), Labels(check.OrderRows()));
    check.SetOrder(Request("L"));
    const auto rows = check.OrderRows();
    EXPECT_EQ((std::vector<CString>{"名称", "方向", "订单类型", "价格", "数量"}), Labels(rows));
    EXPECT_EQ(CString("买入"), rows[1].value);
    EXPECT_EQ((COLORREF)0x393CFF, rows[1].colour);
    EXPECT_EQ(CString("限价"), rows[2].value);
}

TEST(OrderDetailDlgTest, ButtonsWaitForTheVerdictOrSayWhyNoneWillCome)
{
    const int kSent = 0, kNotLoggedIn = -1, kSendFailed = -4, kNoFailure = -1;
    struct Case
    {
        const char* name;
        int sendResult;
        const char* verdict;   // the reply's st, or null for none
        int failure;           // what the main window reports instead, or kNoFailure
        bool okEnabled;
        const char* okCaption;
        const char* reason;    // what the window says when no verdict comes
    } cases[] = {
        {"allowed", kSent, "ablesubmit", kNoFailure, true, "确定", ""},
        {"not allowed", kSent, "unablesubmit", kNoFailure, true, "强制交易", ""},
        // Without a verdict only leaving is offered, and the window says why.
        {"not logged in", kNotLoggedIn, nullptr, kNoFailure, false, "确定", "交易服务器已断开！无法获取数据！"},
        {"send failed", kSendFailed, nullptr, kNoFailure, false, "确定", "请求发送失败，无法获取数据！"},
        {"refused", kSent, nullptr, ITradingWindows::PRE_CHECK_REFUSED, false, "确定", "服务器拒绝了数据请求！"},
        {"connection lost", kSent, nullptr, ITradingWindows::PRE_CHECK_CONNECTION_LOST, false, "确定",
         "交易服务器已断开！无法获取数据！"},
        {"unanswered", kSent, nullptr, ITradingWindows::PRE_CHECK_UNANSWERED, false, "确定", "服务器未应答，无法获取数据！"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<CString> asked;
        COrderDetailDlg detail([&](const OrderRequest& order) {
            asked.push_back(order.clientRef);
            return c.sendResult;
        });
        detail.SetOrderRequest(Request("L"));
        SummaryRecord funds;
        funds.strFields[1] = "1000";
        detail.SetAccountSummary(funds);
        ASSERT_TRUE(detail.Create(COrderDetailDlg::IDD, CWnd::GetDesktopWindow()));
        detail.ShowWindow(SW_SHOW);
        EXPECT_EQ(std::vector<CString>{"4711"}, asked) << "the pre-check goes out once the window takes replies";
        EXPECT_EQ(detail.m_hWnd, GetOrderDetailWindow()) << "the receiver's target while open";
        const bool waits = c.sendResult == kSent;
        EXPECT_FALSE(detail.GetDlgItem(IDOK)->IsWindowEnabled());
        EXPECT_EQ(!waits, detail.GetDlgItem(IDC_ORDERDETAIL_CANCEL)->IsWindowEnabled() != FALSE);

        if (c.verdict != nullptr)
        {
            const OrderInfo reply = Reply("0", c.verdict, "2.5", "1500.5", "4711");
            ::SendMessage(GetOrderDetailWindow(), WM_PREORDER_INFO, (WPARAM)&reply, 0);
        }
        if (c.failure != kNoFailure)
        {
            const CString otherOrder = "4712", thisOrder = "4711";
            ::SendMessage(detail.m_hWnd, WM_PREORDER_FAILED, c.failure, (LPARAM)&otherOrder);
            EXPECT_EQ(CPreOrderCheck::WAITING, detail.Check().GetState()) << "another order's failure";
            ::SendMessage(detail.m_hWnd, WM_PREORDER_FAILED, c.failure, (LPARAM)&thisOrder);
        }
        EXPECT_EQ(c.okEnabled, detail.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE);
        EXPECT_TRUE(detail.GetDlgItem(IDC_ORDERDETAIL_CANCEL)->IsWindowEnabled());
        CString caption;
        detail.GetDlgItem(IDOK)->GetWindowText(caption);
        EXPECT_EQ(CString(c.okCaption), caption);
        EXPECT_EQ(CString(c.reason), detail.Check().FailureText());

        // Shown and idle (the pump's idle clean-up runs): the window closes without touching
        // any temporary object of an earlier message.
        const LONG staleBefore = AfxGetStaleTemporaryUses();
        tolvan::test::Screenshot shot;
        tolvan::test::PumpUntil([&] {
            shot = tolvan::test::Screenshot::CaptureClient(detail.m_hWnd);
            return !shot.IsEmpty();
        }, 10000);
        if (std::string(c.name) == "allowed")
            shot.SavePng("order_detail.png");
        detail.DestroyWindow();
        EXPECT_EQ(HWND(NULL), GetOrderDetailWindow()) << "closed: later replies go nowhere";
        EXPECT_EQ(staleBefore, AfxGetStaleTemporaryUses()) << "a cleaned-up wrapper selected";
    }
}

}  // namespace
