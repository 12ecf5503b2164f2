// The one source of chance of a seeded simulation: every draw of a day (the user's actions,
// the servers' answers, the faults, the clock's jumps) comes from it, so a seed replays the
// same day on every machine and compiler. SplitMix64: small, fast and fully specified here.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tolvan::sim {

class SimRandom
{
public:
    explicit SimRandom(uint64_t seed) : m_state(seed) {}

    uint64_t Next()
    {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1 (0 when n is 0).
    uint64_t Below(uint64_t n) { return n == 0 ? 0 : Next() % n; }
    // lowest .. highest, both included.
    int Between(int lowest, int highest)
    {
        return lowest + static_cast<int>(Below(static_cast<uint64_t>(highest - lowest) + 1));
    }
    // True `perMille` times in a thousand.
    bool Chance(unsigned perMille) { return Below(1000) < perMille; }
    template <class T>
    const T& Pick(const std::vector<T>& items)
    {
        return items[static_cast<size_t>(Below(items.size()))];
    }
    // An index drawn by weight: weights[i] out of their sum.
    size_t Weighted(const std::vector<unsigned>& weights);

private:
    uint64_t m_state;
};

}  // namespace tolvan::sim
