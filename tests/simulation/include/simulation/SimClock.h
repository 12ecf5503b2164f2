// Time under the simulation's control: a virtual count of milliseconds with timers and
// delayed events, run in the order of their due time (and, at one time, the order they were
// set). Nothing here reads the machine's clock, sleeps or starts a thread.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace tolvan::sim {

class SimClock
{
public:
    typedef std::function<void()> Event;

    // startMs: the day's first moment, in milliseconds of the simulation's own epoch (the
    // worlds choose what it means, e.g. milliseconds since 1970 in China Standard Time).
    explicit SimClock(int64_t startMs = 0) : m_now(startMs) {}

    int64_t NowMs() const { return m_now; }
    // Runs `event` once, `delayMs` from now (0: at the next RunDue of this moment). Returns its
    // key, with which Cancel takes it back.
    uint64_t After(int64_t delayMs, Event event);
    // Runs `event` every `periodMs` from now, until cancelled; the key stays the same.
    uint64_t Every(int64_t periodMs, Event event);
    void Cancel(uint64_t key);
    bool IsSet(uint64_t key) const;
    // Time moves on to `ms` (never back), running every event due on the way, in order.
    void AdvanceTo(int64_t ms);
    void Advance(int64_t deltaMs) { AdvanceTo(m_now + deltaMs); }
    // Runs the events due now. Returns how many ran.
    size_t RunDue();
    // The due time of the next event; -1 when none is set.
    int64_t NextDueMs() const;
    size_t PendingCount() const { return m_due.size(); }

private:
    struct Timer
    {
        int64_t periodMs;   // 0: once
        Event event;
    };
    // (due time, order set) -> key
    std::map<std::pair<int64_t, uint64_t>, uint64_t> m_due;
    std::map<uint64_t, std::pair<int64_t, uint64_t>> m_slotOfKey;
    std::map<uint64_t, Timer> m_timers;
    int64_t m_now;
    uint64_t m_nextKey = 1;
    uint64_t m_order = 0;

    void Schedule(uint64_t key, int64_t due);
    bool RunFirstDueBy(int64_t ms);
};

}  // namespace tolvan::sim
