#include "LiveBar.h"
#include <stdlib.h>

bool CLiveBar::Fold(const CString& code, int period, const CString& barTime, const CString& price,
                    const CString& volume)
{
    if (barTime.IsEmpty() || price.IsEmpty())
        return false;
    const __int64 traded = _atoi64(volume);
    if (code != m_code || period != m_period || barTime != m_time)
    {
        m_code = code;
        m_period = period;
        m_time = barTime;
        m_open = m_high = m_low = m_close = price;
        m_volume = traded;
        return true;
    }
    const double value = atof(price);
    if (value > atof(m_high))
        m_high = price;
    if (value < atof(m_low))
        m_low = price;
    m_close = price;
    m_volume += traded;
    return true;
}

WickplotBar* CLiveBar::MakeRecord() const
{
    WickplotBar* bar = new WickplotBar;
    bar->strCode = m_code;
    bar->strTime = m_time;
    bar->strOpen = m_open;
    bar->strHigh = m_high;
    bar->strLow = m_low;
    bar->strClose = m_close;
    char volume[32] = {0};
    _i64toa(m_volume, volume, 10);
    bar->strVolume = volume;
    bar->bPlaceByTime = 1;
    return bar;
}
