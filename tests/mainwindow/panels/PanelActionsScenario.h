// The fixture of the scenarios that give every action of Tolvan.exe's trade panel as a user
// gives it (real clicks and keys through the program's own message loop) and read what each
// does back from the program's own windows and from the simulator's account.
#pragma once
#include "LoginWindowIds.h"
#include "PanelScenario.h"
#include "RemoteWindows.h"
#include "testsupport/Pump.h"
#include "testsupport/RealInput.h"
#include "testsupport/Screenshot.h"
#include "testsupport/TestFiles.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using login_test::KeepPicture;
using namespace panel_test;
using tolvan::test::CentreOf;
using tolvan::test::ClickAt;
using tolvan::test::PressKey;
using tolvan::test::PumpUntil;
using tolvan::test::ScreenPointOf;
using tolvan::test::Screenshot;

namespace panel_actions {

const char kConditionTitle[] = "条件单设置";
const char kForex[] = "外汇现货";
// Gold's last price, set at the simulator for each test.
const char kGoldPrice[] = "2320.00";
enum { kKeypad200 = 5008, kPriceTypeLabel = 3024 };
// The conditional-order settings.
enum {
    kConditionCount = 3018, kConditionCountSpin = 3019, kConditionByPrice = 3034, kConditionAtTime = 3036,
    kConditionManual = 3037, kConditionBuy = 3042, kConditionSell = 3043, kConditionOpen = 3044,
    kConditionTime = 3046, kConditionClose = 3047,
};

// A pixel of text: darker than the light backgrounds of the lists and labels.
inline bool IsInk(COLORREF colour)
{
    return colour != CLR_INVALID && GetRValue(colour) + GetGValue(colour) + GetBValue(colour) < 450;
}

// The first and last picture rows in [top, bottom) that hold ink; {-1, -1} when none does.
inline std::pair<int, int> InkRows(const Screenshot& shot, int top, int bottom)
{
    std::pair<int, int> rows(-1, -1);
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < shot.Width(); ++x)
            if (IsInk(shot.PixelAt(x, y)))
            {
                if (rows.first < 0)
                    rows.first = y;
                rows.second = y;
                break;
            }
    return rows;
}

// The keypad as the screen shows it: its own face, and its keys' captions on it.
inline bool ShowsItsKeys(const Screenshot& shot)
{
    if (shot.IsEmpty())
        return false;
    const size_t face = shot.CountColor(::GetSysColor(COLOR_3DFACE));
    return face * 3 > shot.Pixels().size() && InkRows(shot, 0, shot.Height()).first >= 0;
}

class PanelActionsScenarioTest : public PanelScenario
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PanelScenario::SetUp());
        ASSERT_EQ("OK", s_sim->Control(std::string("set price XAUUSD ") + kGoldPrice).substr(0, 2));
    }

    // The price-type box dropped down by a click, checked readable and whole when a picture
    // is asked for, and the row of `index` clicked.
    void PickPriceType(int index, const char* picture = nullptr)
    {
        const HWND dropped = DropPriceTypes();
        ASSERT_NE(HWND(NULL), dropped) << "the price types did not drop down";
        if (picture != nullptr)
        {
            // Each row's text stands whole inside its row and is as tall as the form's labels.
            const int rowHeight = static_cast<int>(::SendMessageA(dropped, LB_GETITEMHEIGHT, 0, 0));
            const Screenshot shot = KeepPicture(dropped, picture, [&](const Screenshot& shot) {
                return InkRows(shot, rowHeight, 3 * rowHeight).first >= 0;
            });
            const Screenshot label = Screenshot::CaptureClient(Control(kPriceTypeLabel));
            const std::pair<int, int> labelInk = InkRows(label, 0, label.Height());
            ASSERT_GE(labelInk.first, 0) << "no label text";
            for (int row = 1; row < 3; ++row)
            {
                const std::pair<int, int> ink = InkRows(shot, row * rowHeight, (row + 1) * rowHeight);
                EXPECT_GT(ink.first, row * rowHeight) << "row " << row << " clipped at its top";
                EXPECT_LT(ink.second, (row + 1) * rowHeight - 1) << "row " << row << " clipped at its bottom";
                EXPECT_GE(ink.second - ink.first, labelInk.second - labelInk.first - 1)
                    << "row " << row << " is smaller than the labels";
            }
        }
        PickDroppedPriceType(dropped, index);
    }
};

}  // namespace panel_actions
