// The conditional-order settings: a modal dialog on a conditional order of the order form
// (its instrument, price type, price or price kind and quantity). The trader chooses what fires
// it (a price condition, the next session open, a local time, or a send by hand), the direction
// and open or close; "确定" refuses a choice that cannot fire, with a message that says why,
// and otherwise leaves the completed ticket for the form to arm.
#pragma once
#include <afxdialogex.h>

#include <TradingRecords.h>

class CConditionSetDlg : public CDialogEx
{
public:
    CConditionSetDlg(CWnd* owner, const ConditionTicket& ticket);

    // The choices as the controls stand (after OK: as confirmed).
    const ConditionTicket& GetTicket() const { return m_ticket; }

    // Why the choice cannot fire ("" when it can), now as the machine's clock says.
    static CString Refusal(const ConditionTicket& ticket, const SYSTEMTIME& now);
    // The line over the choices: what the dialog arms.
    static CString Heading(const ConditionTicket& ticket);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnTriggerClicked();
    afx_msg void OnDirectionClicked();
    afx_msg void OnOpenCloseClicked();
    afx_msg void OnCountSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnPriceSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void ApplyTrigger();
    void ReadControls();

    ConditionTicket m_ticket;
    CString m_heading;
};
