// The page of triggered conditional orders (`CListTriggeredDlg`): "全部删除" and "导出" over the
// list the trade panel fills (WM_TRIGGERED_LIST), whose first column is the trigger time.
#pragma once
#include <ListFrameDlg.h>

class CListTriggeredDlg : public CListFrameDlg
{
public:
    CListTriggeredDlg();

protected:
    void CreateControls() override;
    void LayOut(int cx, int cy) override;
    void TellRowColors(int, std::vector<COLORREF>&) override {}
    void OnCommandButton(UINT id) override;

private:
    CLayerButton m_deleteAll;
    CLayerButton m_export;
};
