// "订单明细": the confirmation window run before an order goes out when the user asked to see
// every order first. It asks the order server for a pre-check ("preneworder@") and shows the
// verdict: the margin increase and the fee, or "保证金不足" with OK turned into "强制交易".
// The buttons stay disabled until a verdict arrives; when none will come (the pre-check could
// not be sent, was refused, or its connection went) the window says so and lets the user leave.
#pragma once
#include <afxdialogex.h>
#include <functional>
#include "DeskResource.h"
#include "PreOrderCheck.h"
#include "RecordMessage.h"
#include "ReplyMessages.h"

// Sent by the main window to the open order detail window: the pre-check of the order with
// this client reference will not be answered. wParam: ITradingWindows::PreCheckFailure,
// lParam: const CString* client reference (the sender's, valid during the call).
#define WM_PREORDER_FAILED (WM_APP + 0x3403)
// lParam the order's client reference, wParam the failure.
typedef RecordMessage<WM_PREORDER_FAILED, const CString, kRecordInLParam> PreOrderFailedMessage;

class COrderDetailDlg : public CDialogEx
{
public:
    enum { IDD = IDD_ORDERDETAIL_DIALOG };

    // Sends the pre-check of an order: 0 sent, otherwise the sender's error.
    typedef std::function<int(const OrderRequest&)> PreCheckSender;

    explicit COrderDetailDlg(PreCheckSender sendPreCheck, CWnd* pParent = nullptr);

    void SetOrderRequest(const OrderRequest& request) { m_check.SetOrder(request); }
    void SetAccountSummary(const SummaryRecord& funds) { m_check.SetFunds(funds); }
    const CPreOrderCheck& Check() const { return m_check; }

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnCancelButton();
    LRESULT OnPreOrderInfo(const OrderInfo* reply);
    LRESULT OnPreOrderFailed(const CString* clientRef, INT_PTR other);

    DECLARE_MESSAGE_MAP()

private:
    void BuildBackBuffer();
    void RestoreBackBitmap();
    void Draw(CDC& dc, const CRect& client);
    // The verdict (or its absence) is in: the buttons follow it.
    void ShowOutcome();

    PreCheckSender m_sendPreCheck;
    CPreOrderCheck m_check;
    CFont m_titleFont;
    CFont m_rowFont;
    CPen m_linePen;
    CDC m_backDC;
    CBitmap m_backBitmap;
    // The bitmap the back DC came with, selected back before the back bitmap goes.
    HGDIOBJ m_originalBitmap = NULL;
    CRect m_client;
};
