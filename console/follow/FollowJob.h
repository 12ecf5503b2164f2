// One fill to follow and a copy of the strategy of its account.
#pragma once
#include <vector>
#include "OrderRow.h"
#include "StrategyInfo.h"
#include "UserStrategy.h"

struct FollowJob
{
    OrderRow row;
    int strategyId = 0;
    CString strategyName;
    std::vector<StrategyLeg> legs;
    bool applied = false;
};

FollowJob MakeFollowJob(const OrderRow& row, const StrategyInfo& strategy);

// The strategy the row's account follows: the first assignment of the account with a strategy
// id of 0 or more, and the first strategy of that id; null when either is missing.
const StrategyInfo* FindFollowedStrategy(const OrderRow& row, const std::vector<UserStrategy>& assignments,
                                         const std::vector<StrategyInfo>& strategies);
