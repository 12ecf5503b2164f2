// The bar that the ticks of the shown minute series are forming. It carries the time the
// services will give that bar (LiveBarTime), takes the open of its first tick, the highest
// and lowest price, the latest price as its close and the sum of the ticks' volumes, and
// goes to the chart whole, placed by its time: the chart keeps it under the services' name,
// and the services' bar of that time replaces it once the period is over. Plain code.
#pragma once
#include <afx.h>
#include "HistoryPacket.h"

class CLiveBar
{
public:
    // Folds a tick of the series (code, period) into the bar of barTime; a tick of another
    // series or bar starts a new bar. False (nothing changed) without a time or price.
    bool Fold(const CString& code, int period, const CString& barTime, const CString& price,
              const CString& volume);
    // A new record of the bar, placed by its time; the caller hands it over.
    WickplotBar* MakeRecord() const;

private:
    CString m_code;
    int m_period = -1;
    CString m_time;
    CString m_open;
    CString m_high;
    CString m_low;
    CString m_close;
    __int64 m_volume = 0;
};
