// Strategies and client accounts as the console's window tests write them.
#pragma once
#include "StrategyInfo.h"
#include "UserStrategy.h"

inline StrategyInfo Strategy(int id, const char* name)
{
    StrategyInfo strategy;
    strategy.nStragegyId = id;
    strategy.strStrategyName = name;
    return strategy;
}

inline UserStrategy Assignment(const char* account, const char* name, const char* strategyId,
                               const char* strategyName)
{
    UserStrategy user;
    user.userId = account;
    user.userName = name;
    user.strategyId = strategyId;
    user.strategyName = strategyName;
    return user;
}

// A leg of a contract type, on or off, with the defaults of a new leg.
inline StrategyLeg Leg(const char* contractType, int enabled)
{
    StrategyLeg leg;
    leg.bEnable = enabled;
    leg.strContractType = contractType;
    return leg;
}

// The strategy's leg of a contract type; null when it has none.
inline const StrategyLeg* LegOf(const StrategyInfo& strategy, const char* contractType)
{
    for (const StrategyLeg& leg : strategy.vecStrategy) {
        if (leg.strContractType == contractType)
            return &leg;
    }
    return nullptr;
}
