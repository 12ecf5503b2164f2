// The page of waiting conditional orders (`CListDlg`): "暂停", "修改", "删除", "立即下单" and
// "导出" over the list the trade panel fills (WM_TRIGGERS_LIST). A command goes up to the trade
// panel with the selected row's place; "导出" writes the list as the other lists export.
#pragma once
#include <ListFrameDlg.h>

class CListDlg : public CListFrameDlg
{
public:
    CListDlg();

protected:
    void CreateControls() override;
    void LayOut(int cx, int cy) override;
    void TellRowColors(int, std::vector<COLORREF>&) override {}
    void OnCommandButton(UINT id) override;
    // The trade panel rebuilds the list whole whenever an order changes: rows may then stand
    // for other orders, so no row stays selected for a command to act on the wrong one.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    enum { kButtons = 5 };
    CLayerButton m_buttons[kButtons];
};

// Sends a conditional-order command up to the trade panel (the page's tab strip, the
// conditional-order window and the container stand between): the caption, and the selected
// row of `list` in `request.rows`.
void SendTriggersCommand(CWnd& page, CListCtrlEx& list, ListRequest& request, const CString& caption);
