// The ticks of one instrument since the previous batch, oldest first. A tick keeps only the
// fields a tick can move (time, prices, sizes, volumes, high, low, session times, limits,
// change), their bytes back to back in one buffer: no reference-counted text per field and
// no full row per tick. Every other field of a row stays as it is within a batch, so the
// row as it stood at a tick is the batch's latest row with that tick's fields laid over it.
#pragma once
#include <afx.h>
#include <string>
#include <vector>
#include "QuoteRow.h"

class QuoteTicks
{
public:
    size_t size() const { return m_ticks.size(); }
    bool empty() const { return m_ticks.empty(); }
    void clear();
    // Room for `ticks` ticks at once, their texts included.
    void reserve(size_t ticks);

    // Takes the moving fields of row as its next tick.
    void Add(const QuoteRow& row);
    // The row as it stood at tick `tick`, given the latest row of the same batch.
    QuoteRow RowAt(size_t tick, const QuoteRow& latest) const;
    // Lays the fields of tick `tick` over row (a row of the same instrument and batch).
    void ApplyTo(size_t tick, QuoteRow& row) const;
    int ChangeFlagsAt(size_t tick) const { return m_ticks[tick].changeFlags; }

private:
    enum { kMovingFields = 18 };
    static CString QuoteRow::* const kMovingField[kMovingFields];

    struct Tick
    {
        size_t textAt = 0;  // its first text in m_texts, the others follow
        int lengths[kMovingFields] = {};
        int changeFlags = 0;
        int halted = 0;
        bool changed = false;
    };

    std::vector<Tick> m_ticks;
    std::string m_texts;
};
