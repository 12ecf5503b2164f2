#include "simulation/SimRandom.h"

namespace tolvan::sim {

size_t SimRandom::Weighted(const std::vector<unsigned>& weights)
{
    uint64_t total = 0;
    for (unsigned weight : weights)
        total += weight;
    uint64_t drawn = Below(total);
    for (size_t i = 0; i < weights.size(); ++i)
    {
        if (drawn < weights[i])
            return i;
        drawn -= weights[i];
    }
    return weights.empty() ? 0 : weights.size() - 1;
}

}  // namespace tolvan::sim
