// The conditional-order settings: a modal dialog that records the trigger, the direction and
// the open/close choice the user makes. The order form keeps what was confirmed with OK and
// opens the next dialog with it.
#pragma once
#include <afxdialogex.h>

struct ConditionSettings
{
    int trigger = 0;    // 0 price condition, 1 at the open, 2 at a time, 3 sent by hand
    int direction = 0;  // 0 buy, 1 sell
    int openClose = 0;  // 0 open, 1 close today, 2 close
};

class CConditionSetDlg : public CDialogEx
{
public:
    CConditionSetDlg(CWnd* owner, const ConditionSettings& settings);

    // The choices as the radios stand (after OK: as confirmed).
    const ConditionSettings& GetSettings() const { return m_settings; }

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnTriggerClicked();
    afx_msg void OnDirectionClicked();
    afx_msg void OnOpenCloseClicked();
    afx_msg void OnCountSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnPriceSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void ApplyTrigger();
    // One integer step of an edit: up adds 1, down subtracts 1 while above 1.
    void StepInteger(UINT editId, int delta);

    ConditionSettings m_settings;
    CString m_heading;
};
