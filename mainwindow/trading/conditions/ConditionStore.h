// Where the conditional orders are kept between runs: the user's encrypted conditional-order
// table, or a stand-in in tests. Every change is written at once; firing is one step that
// only one terminal of the user can win, so an order fires once however many terminals of
// the user judge it.
#pragma once
#include <vector>
#include "ConditionalOrder.h"

class IConditionStore
{
public:
    enum Claim
    {
        CLAIMED,      // stored as fired: it may go out
        TAKEN,        // another terminal fired, changed or removed it first (`stored` says how)
        UNAVAILABLE,  // the table could not be written now: try again later
    };

    virtual ~IConditionStore() {}
    // Every stored order, in the order they were armed.
    virtual bool LoadAll(std::vector<ConditionalOrder>& orders) = 0;
    // Adds the order or replaces the stored one of its id.
    virtual bool Save(const ConditionalOrder& order) = 0;
    virtual bool Remove(const CString& id) = 0;
    // Replaces the stored order of fired's id by `fired` when it is still as this terminal
    // knows it (waiting, or paused for a send by hand). TAKEN leaves the stored row in
    // `stored` (an empty id when there is none any more).
    virtual Claim ClaimFired(const ConditionalOrder& fired, int expectedState, ConditionalOrder& stored) = 0;
};
