// The conditional orders as the trading desk runs them: the book of rules over the user's
// table, sending through the order placement's checks and door, telling the trader in the
// desk's boxes (held while a quote batch or a reply is handled, whose sender must not wait for
// a box), and listing them in the trade panel's conditional-order lists.
#pragma once
#include <afx.h>
#include <memory>
#include <vector>
#include "ConditionBook.h"
#include "DeskContext.h"
#include "OrderPlacement.h"
#include "QuoteUpdate.h"
#include "ToldNotices.h"

class CConditionOrders : public IConditionOutlet
{
public:
    typedef CConditionBook::Clock Clock;

    CConditionOrders(const CDeskContext& context, CToldNotices& notices, COrderPlacement& placement,
                     IConditionStore& store, Clock serverClock, Clock localClock);
    CConditionOrders(const CConditionOrders&) = delete;
    CConditionOrders& operator=(const CConditionOrders&) = delete;

    CConditionBook& Book() { return m_book; }
    // The stored orders, once the user is logged in; a table that cannot be read is told.
    void Load();
    // What the trader chose in the conditional-order settings: "" when armed, else why not.
    CString Arm(const ConditionalOrder& draft);
    // A command of the lists ("暂停", "修改", "删除", "立即下单" with the row of "条件单";
    // "全部删除"). "修改" hands the order to `edit`, which opens the settings on it.
    void OnListCommand(const CString& command, int row);
    // The id of the row of "条件单"; empty for a row that is none.
    CString WaitingIdAt(int row) const;

    void OnQuote(const QuoteUpdate& update);
    void OnClock();
    void OnTradingConnection(bool loggedIn);
    void OnOrderRefused(const CString& clientRef, bool tell);
    void CollectCodes(std::vector<CString>& codes) const { m_book.CollectCodes(codes); }

    // IConditionOutlet
    Readiness OrderReadiness() override;
    CString PlaceConditional(const TicketFields& ticket, OrderRequest& sent) override;
    void Tell(const CString& text) override;
    void ShowConditions(const std::vector<ConditionalOrder>& orders) override;
    CString NextSessionOpen(const CString& code, const CTime& now) override;

private:
    const CDeskContext& m_context;
    CToldNotices& m_notices;
    COrderPlacement& m_placement;
    CConditionBook m_book;
};
