#include "QuoteTicks.h"

#include <string.h>

// Whatever a quote tick may write into a row; a field missing here would show a later
// tick's value at an earlier one.
CString QuoteRow::* const QuoteTicks::kMovingField[QuoteTicks::kMovingFields] = {
    &QuoteRow::strQuoteTime, &QuoteRow::strLastPrice, &QuoteRow::strBid1Volume, &QuoteRow::strBid1Price,
    &QuoteRow::strAsk1Volume, &QuoteRow::strAsk1Price, &QuoteRow::strVolume, &QuoteRow::strVolumeSinceLast,
    &QuoteRow::strHigh, &QuoteRow::strLow, &QuoteRow::strOpen, &QuoteRow::strPrevClose,
    &QuoteRow::strChange, &QuoteRow::strChangePercent, &QuoteRow::strStartTime, &QuoteRow::strStopTime,
    &QuoteRow::strLimitUp, &QuoteRow::strLimitDown};

void QuoteTicks::clear()
{
    m_ticks.clear();
    m_texts.clear();
}

void QuoteTicks::reserve(size_t ticks)
{
    // A tick's texts: a time, a few prices and sizes of a handful of bytes each.
    const size_t kTextBytesPerTick = 96;
    m_ticks.reserve(ticks);
    m_texts.reserve(ticks * kTextBytesPerTick);
}

void QuoteTicks::Add(const QuoteRow& row)
{
    m_ticks.emplace_back();
    Tick& tick = m_ticks.back();
    tick.textAt = m_texts.size();
    tick.changeFlags = row.nChangeFlags;
    tick.halted = row.nHalted;
    tick.changed = row.bChanged;
    for (int field = 0; field < kMovingFields; ++field)
    {
        const CString& text = row.*kMovingField[field];
        const int length = text.GetLength();
        tick.lengths[field] = length;
        if (length > 0)
            m_texts.append(text.GetString(), (size_t)length);
    }
}

void QuoteTicks::ApplyTo(size_t tick, QuoteRow& row) const
{
    const Tick& own = m_ticks[tick];
    const char* text = m_texts.data() + own.textAt;
    for (int field = 0; field < kMovingFields; ++field)
    {
        CString& target = row.*kMovingField[field];
        const int length = own.lengths[field];
        // Most fields hold the same text from tick to tick: kept, not made again.
        if (target.GetLength() != length || memcmp(target.GetString(), text, (size_t)length) != 0)
            target = CString(text, length);
        text += length;
    }
    row.nChangeFlags = own.changeFlags;
    row.nHalted = own.halted;
    row.bChanged = own.changed;
}

QuoteRow QuoteTicks::RowAt(size_t tick, const QuoteRow& latest) const
{
    QuoteRow row = latest;
    ApplyTo(tick, row);
    return row;
}
