#include "simulation/SimClock.h"

namespace tolvan::sim {

void SimClock::Schedule(uint64_t key, int64_t due)
{
    const std::pair<int64_t, uint64_t> slot(due, m_order++);
    m_due[slot] = key;
    m_slotOfKey[key] = slot;
}

uint64_t SimClock::After(int64_t delayMs, Event event)
{
    const uint64_t key = m_nextKey++;
    m_timers[key] = Timer{0, std::move(event)};
    Schedule(key, m_now + (delayMs > 0 ? delayMs : 0));
    return key;
}

uint64_t SimClock::Every(int64_t periodMs, Event event)
{
    const uint64_t key = m_nextKey++;
    m_timers[key] = Timer{periodMs > 0 ? periodMs : 1, std::move(event)};
    Schedule(key, m_now + m_timers[key].periodMs);
    return key;
}

void SimClock::Cancel(uint64_t key)
{
    auto slot = m_slotOfKey.find(key);
    if (slot != m_slotOfKey.end())
    {
        m_due.erase(slot->second);
        m_slotOfKey.erase(slot);
    }
    m_timers.erase(key);
}

bool SimClock::IsSet(uint64_t key) const
{
    return m_timers.count(key) != 0;
}

// The first event due by `ms` runs at its own time; a periodic one is set again first, so
// that the event may cancel it.
bool SimClock::RunFirstDueBy(int64_t ms)
{
    if (m_due.empty() || m_due.begin()->first.first > ms)
        return false;
    const auto first = m_due.begin();
    const int64_t due = first->first.first;
    const uint64_t key = first->second;
    m_due.erase(first);
    m_slotOfKey.erase(key);
    if (due > m_now)
        m_now = due;
    auto timer = m_timers.find(key);
    if (timer == m_timers.end())
        return true;
    Event event = timer->second.event;
    if (timer->second.periodMs > 0)
        Schedule(key, due + timer->second.periodMs);
    else
        m_timers.erase(timer);
    event();
    return true;
}

void SimClock::AdvanceTo(int64_t ms)
{
    while (RunFirstDueBy(ms))
    {
    }
    if (ms > m_now)
        m_now = ms;
}

size_t SimClock::RunDue()
{
    size_t ran = 0;
    while (RunFirstDueBy(m_now))
        ++ran;
    return ran;
}

int64_t SimClock::NextDueMs() const
{
    return m_due.empty() ? -1 : m_due.begin()->first.first;
}

}  // namespace tolvan::sim
