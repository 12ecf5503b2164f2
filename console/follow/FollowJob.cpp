#include "FollowJob.h"

#include <stdlib.h>

FollowJob MakeFollowJob(const OrderRow& row, const StrategyInfo& strategy)
{
    FollowJob job;
    job.row = row;
    job.strategyId = strategy.nStragegyId;
    job.strategyName = strategy.strStrategyName;
    job.legs = strategy.vecStrategy;
    job.applied = strategy.applied;
    return job;
}

const StrategyInfo* FindFollowedStrategy(const OrderRow& row, const std::vector<UserStrategy>& assignments,
                                         const std::vector<StrategyInfo>& strategies)
{
    for (const UserStrategy& assignment : assignments) {
        if (assignment.userId != row.clientName || !assignment.IsActive())
            continue;
        const int strategyId = atoi(assignment.strategyId);
        for (const StrategyInfo& strategy : strategies) {
            if (strategy.nStragegyId == strategyId)
                return &strategy;
        }
        return nullptr;
    }
    return nullptr;
}
