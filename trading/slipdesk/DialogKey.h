// The quantity keypad pop-up of the order form: nine fixed quantities; a press reports the
// value to the form and closes the pop-up.
#pragma once
#include <afxdialogex.h>

class DialogKey : public CDialogEx
{
public:
    explicit DialogKey(CWnd* owner);
    // The field the pop-up serves, which takes the keys it is given.
    void SetField(HWND field) { m_field = field; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int GetLastValue() const { return m_lastValue; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override;

private:
    int m_lastValue = 0;
    CWnd* m_owner;
    HWND m_field = NULL;
};
