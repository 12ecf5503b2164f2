// The console's day: the invariants, checked after every step, and what a failure prints.
#include "ConsoleWorld.h"

#include <map>
#include <memory>
#include <sstream>

#include "DBOrder.h"
#include "OrderWords.h"

namespace console_sim {

namespace {

// The longest the console's thread may wait on tables for one message (the end may wait longer).
const uint64_t kLongestWaitMs = 1000;
// How long after its order ended (or the table was free again) the console has to see it.
const int64_t kSeenWithinMs = 1500;

bool SameLeg(const StrategyLeg& a, const StrategyLeg& b)
{
    return a.bEnable == b.bEnable && a.strContractType == b.strContractType && a.strMultiple == b.strMultiple
           && a.strDirection == b.strDirection && a.strPriceType == b.strPriceType && a.strPoint == b.strPoint
           && a.strSlipPoint == b.strSlipPoint;
}

bool IsDefaultLeg(const StrategyLeg& leg)
{
    StrategyLeg fresh;
    fresh.strContractType = leg.strContractType;
    return SameLeg(leg, fresh);
}

const StrategyLeg* LegOfType(const StrategyInfo& strategy, const CString& type)
{
    for (const StrategyLeg& leg : strategy.vecStrategy)
        if (leg.strContractType == type)
            return &leg;
    return nullptr;
}

// Every leg of `a` that is not a default leg switched off is in `b` as it is.
bool LegsAgree(const StrategyInfo& a, const StrategyInfo& b)
{
    for (const StrategyLeg& leg : a.vecStrategy) {
        if (IsDefaultLeg(leg))
            continue;
        const StrategyLeg* other = LegOfType(b, leg.strContractType);
        if (other == nullptr || !SameLeg(leg, *other))
            return false;
    }
    return true;
}

const StrategyInfo* StrategyOfId(const std::vector<StrategyInfo>& strategies, int id)
{
    for (const StrategyInfo& strategy : strategies)
        if (strategy.nStragegyId == id)
            return &strategy;
    return nullptr;
}

std::string Text(const CString& text)
{
    return std::string((const char*)text);
}

}  // namespace

// The strategies and assignments hold what the administrator set: every strategy with every
// leg it was given (legs the sectors add stay default and off), every account's strategy.
std::string ConsoleWorld::CompareLists(const std::vector<StrategyInfo>& strategies,
                                       const std::vector<UserStrategy>& assignments) const
{
    if (strategies.size() != m_wantStrategies.size())
        return std::to_string(strategies.size()) + " strategies where " + std::to_string(m_wantStrategies.size())
               + " were set";
    for (const StrategyInfo& want : m_wantStrategies) {
        const StrategyInfo* have = StrategyOfId(strategies, want.nStragegyId);
        if (have == nullptr)
            return "strategy " + std::to_string(want.nStragegyId) + " is gone";
        if (have->strStrategyName != want.strStrategyName)
            return "strategy " + std::to_string(want.nStragegyId) + " is named " + Text(have->strStrategyName);
        for (const StrategyLeg& leg : want.vecStrategy) {
            const StrategyLeg* kept = LegOfType(*have, leg.strContractType);
            if (kept == nullptr)
                return "strategy " + std::to_string(want.nStragegyId) + " lost its leg " + Text(leg.strContractType);
            if (!SameLeg(*kept, leg))
                return "strategy " + std::to_string(want.nStragegyId) + " changed its leg " + Text(leg.strContractType);
        }
        for (const StrategyLeg& leg : have->vecStrategy)
            if (LegOfType(want, leg.strContractType) == nullptr && !IsDefaultLeg(leg))
                return "strategy " + std::to_string(want.nStragegyId) + " has a leg " + Text(leg.strContractType)
                       + " nobody set";
    }
    std::set<CString> seen;
    for (const UserStrategy& user : assignments) {
        seen.insert(user.userId);
        auto want = m_wantAssignments.find(user.userId);
        const int id = user.IsActive() ? atoi(user.strategyId) : -1;
        if (want == m_wantAssignments.end() ? id >= 0 : id != want->second)
            return "account " + Text(user.userId) + " follows strategy " + std::to_string(id) + " instead of "
                   + (want == m_wantAssignments.end() ? std::string("none") : std::to_string(want->second));
    }
    for (const auto& want : m_wantAssignments)
        if (seen.count(want.first) == 0)
            return "account " + Text(want.first) + " lost its strategy " + std::to_string(want.second);
    return std::string();
}

// What the last console held when it closed is what the next one reads from the tables, or
// the close said what is not. Checked as soon as the next console has read its lists (a table
// held wholly puts it off), before anything it does could change them.
std::string ConsoleWorld::CheckStoredAfterClose(CConsoleSession& next)
{
    std::string lost;
    if (m_closed.listsPending && !next.ListsPending()) {
        m_closed.listsPending = false;
        if (m_closed.listsWritable && m_closed.listsComparable && next.Store().CanWriteLists()
            && !SameLists(next.Accounts()))
            lost = m_closed.listsTold ? std::string() : "the lists the console held at its close are not stored";
        if (m_closed.listsWritable && m_closed.listsTold) {
            // The administrator was told: what the tables hold is what the console shows now.
            m_wantStrategies = next.Accounts().Strategies();
            m_wantAssignments.clear();
            for (const UserStrategy& user : next.Accounts().Assignments())
                if (user.IsActive())
                    m_wantAssignments[user.userId] = atoi(user.strategyId);
        }
    }
    CDBOrder& orders = next.Store().Orders();
    for (auto row = m_closed.orders.begin(); row != m_closed.orders.end();) {
        OrderRow stored;
        const CDBOrder::Lookup found = orders.FindOrder(*row, stored);
        if (found == CDBOrder::TABLE_UNREADABLE)
            break;
        if (found == CDBOrder::NO_SUCH_ORDER) {
            if (!m_closed.ordersTold && lost.empty())
                lost = "order " + Text(row->oid) + " of " + Text(row->clientName) + " listed at the close is not stored";
            // Told lost, the row is no history any more: a fill of it not followed then is as
            // one never seen (one followed was stored before it was).
            auto fill = m_fills.find(MakeFillKey(*row));
            if (m_closed.ordersTold && fill != m_fills.end() && fill->second.dispatched == 0) {
                m_dueUnhandled.erase(fill->first);
                m_fills.erase(fill);
            }
        }
        row = m_closed.orders.erase(row);
    }
    if (!lost.empty())
        m_broken[BROKEN_CLOSE_LOST] = lost + ", and nothing said so";
    return lost.empty() ? std::string() : " (" + lost + ")";
}

// The lists a console reads from the tables are those the last one held: the same strategies
// with the same legs (a default leg that is off counts as none), the same accounts with the same
// names and strategies.
bool ConsoleWorld::SameLists(const CConsoleAccounts& next) const
{
    const std::vector<StrategyInfo>& strategies = next.Strategies();
    if (strategies.size() != m_closed.strategies.size() || next.Assignments().size() != m_closed.assignments.size())
        return false;
    for (const StrategyInfo& stored : strategies) {
        const StrategyInfo* held = StrategyOfId(m_closed.strategies, stored.nStragegyId);
        if (held == nullptr || held->strStrategyName != stored.strStrategyName || !LegsAgree(*held, stored)
            || !LegsAgree(stored, *held))
            return false;
    }
    std::map<CString, std::pair<int, CString>> heldUsers;
    for (const UserStrategy& user : m_closed.assignments)
        heldUsers[user.userId] = {user.IsActive() ? atoi(user.strategyId) : -1, user.userName};
    for (const UserStrategy& user : next.Assignments()) {
        auto held = heldUsers.find(user.userId);
        if (held == heldUsers.end()
            || held->second != std::make_pair(user.IsActive() ? atoi(user.strategyId) : -1, user.userName))
            return false;
    }
    return true;
}

std::string ConsoleWorld::WindowNeverWaits() const
{
    if (m_longestWait <= kLongestWaitMs)
        return std::string();
    return "the console's thread waited " + std::to_string(m_longestWait) + " ms on a table another program holds";
}

std::string ConsoleWorld::NoOrderAfterTheEnd() const
{
    return m_broken[BROKEN_AFTER_END];
}

std::string ConsoleWorld::NoFillTwice() const
{
    return m_broken[BROKEN_TWICE];
}

std::string ConsoleWorld::NoFillWhileStopped() const
{
    return m_broken[BROKEN_WHILE_STOPPED];
}

// A fill the console took while running is followed, or said to be unfollowed, as soon as no
// row waits for the order table any more (and at the latest when the console closes).
std::string ConsoleWorld::EveryFillFollowedOrTold() const
{
    if (m_dueUnhandled.empty() || (m_console && m_console->session->HasWaitingRows()))
        return std::string();
    const FillRecord& record = m_fills.at(*m_dueUnhandled.begin());
    return "fill " + Text(record.row.oid) + " of " + Text(record.row.clientName)
           + " seen while running was neither followed nor said unfollowed";
}

// Every follow order that went out ends in the log once: with its end when the job saw it,
// or as left open or unconfirmed when a stop came first; a job lets go of no order without.
std::string ConsoleWorld::EveryFollowOrderEndLogged()
{
    if (!m_broken[BROKEN_END_LOGGED].empty())
        return m_broken[BROKEN_END_LOGGED];
    const int64_t now = m_clock.NowMs();
    for (auto open = m_followsOpen.begin(); open != m_followsOpen.end();) {
        const FollowOrder& follow = m_follows[*open];
        const BrokerOrder& order = m_orders[m_orderOfOid.at(follow.oid)];
        const bool ended = order.finalAtMs >= 0 && now - order.finalAtMs >= kSeenWithinMs;
        if (follow.ends == 0 && (follow.leftMs >= 0 || ended))
            return "follow order " + Text(follow.ref) + " (" + (order.market ? "market" : "limit") + ", "
                   + Text(order.state) + ") has no end in the log";
        if (follow.ends == 1 && follow.end == FollowReport::FILLED && order.state != "Filled")
            return "follow order " + Text(follow.ref) + " logged filled while " + Text(order.state);
        if (follow.ends == 1 && follow.end == FollowReport::CANCELLED && order.state != "Cancelled"
            && order.state != "Inactive")
            return "follow order " + Text(follow.ref) + " logged cancelled while " + Text(order.state);
        if (follow.ends == 1 && order.finalAtMs >= 0 && follow.leftMs - order.finalAtMs >= kSeenWithinMs
            && follow.end != FollowReport::FILLED && follow.end != FollowReport::CANCELLED)
            return "follow order " + Text(follow.ref) + " ended " + Text(order.state) + " but was logged "
                   + Text(FollowReportState(follow.end));
        // Logged and let go of: nothing more can change for it.
        open = follow.ends == 1 && follow.leftMs >= 0 ? m_followsOpen.erase(open) : std::next(open);
    }
    return std::string();
}

std::string ConsoleWorld::EveryAnswerTrue() const
{
    return m_broken[BROKEN_ANSWER];
}

std::string ConsoleWorld::NothingLostAtTheClose() const
{
    return m_broken[BROKEN_CLOSE_LOST];
}

// While the console is open and its two list tables have been free for a moment, it holds
// every strategy, leg and assignment the administrator set.
std::string ConsoleWorld::NoStrategyLost() const
{
    if (!m_console || m_listsFreeSinceMs < 0 || m_clock.NowMs() - m_listsFreeSinceMs < kSeenWithinMs)
        return std::string();
    if (m_console->session->ListsPending())
        return "the lists are still not read, " + std::to_string(m_clock.NowMs() - m_listsFreeSinceMs)
               + " ms after their tables were let go";
    const CConsoleAccounts& accounts = m_console->session->Accounts();
    return CompareLists(accounts.Strategies(), accounts.Assignments());
}

// The window's virtual list is told only which items each event changed: every change names
// an item the list has (or the place of a new one), and after them it has as many items as
// the session lists.
std::string ConsoleWorld::OrderListFollowsTheSession()
{
    if (!m_console || !m_console->session)
        return std::string();
    Console& console = *m_console;
    for (const COrderListRows::Change& change : console.session->TakeListChanges()) {
        const bool inserted = change.kind == COrderListRows::Change::INSERTED;
        if (change.index < 0 || (size_t)change.index > console.listItems
            || (!inserted && (size_t)change.index == console.listItems))
            return "a list change names item " + std::to_string(change.index) + " of "
                   + std::to_string(console.listItems);
        if (inserted)
            ++console.listItems;
        else if (change.kind == COrderListRows::Change::REMOVED)
            --console.listItems;
    }
    if (console.listItems != console.session->ListedCount())
        return "the order list has " + std::to_string(console.listItems) + " items, the session lists "
               + std::to_string(console.session->ListedCount());
    return std::string();
}

std::vector<tolvan::sim::Invariant> ConsoleWorld::Invariants()
{
    return {
        {"TheConsoleNeverWaitsOnAHeldTable", [this] { return WindowNeverWaits(); }},
        {"NoFollowOrderGoesOutAfterTheCloseOrTheRiskStop", [this] { return NoOrderAfterTheEnd(); }},
        {"NoFillIsFollowedTwice", [this] { return NoFillTwice(); }},
        {"NoFillIsFollowedWhileStopped", [this] { return NoFillWhileStopped(); }},
        {"EveryFillSeenWhileRunningIsFollowedOrTold", [this] { return EveryFillFollowedOrTold(); }},
        {"EveryFollowOrderEndIsLoggedAndListed", [this] { return EveryFollowOrderEndLogged(); }},
        {"NothingHeldIsLostAtTheCloseWithoutAWord", [this] { return NothingLostAtTheClose(); }},
        {"NoStrategyLegOrAssignmentIsLost", [this] { return NoStrategyLost(); }},
        {"EveryButtonSaysWhatIsTrueForTheUser", [this] { return EveryAnswerTrue(); }},
        {"TheOrderListShowsWhatTheSessionLists", [this] { return OrderListFollowsTheSession(); }},
    };
}

std::string ConsoleWorld::Describe()
{
    std::ostringstream text;
    text << "  console " << (m_console ? "open (" + std::to_string(m_console->id) + ")" : std::string("closed"))
         << (m_console && m_console->session->IsRunning() ? ", running" : "")
         << ", sectors " << (m_sectorsIn ? "in" : "not yet") << ", tables held:";
    for (const auto& lock : m_locks)
        text << " " << lock.first;
    text << "\n  strategies set:";
    for (const StrategyInfo& strategy : m_wantStrategies) {
        text << " " << strategy.nStragegyId << "[";
        for (const StrategyLeg& leg : strategy.vecStrategy)
            text << Text(leg.strContractType) << (leg.bEnable ? "+" : "-") << Text(leg.strPriceType) << " ";
        text << "]";
    }
    if (m_console) {
        text << "\n  strategies held:";
        for (const StrategyInfo& strategy : m_console->session->Accounts().Strategies()) {
            text << " " << strategy.nStragegyId << "[";
            for (const StrategyLeg& leg : strategy.vecStrategy)
                text << Text(leg.strContractType) << (leg.bEnable ? "+" : "-") << Text(leg.strPriceType) << " ";
            text << "]";
        }
    }
    text << "\n  last log lines:";
    for (size_t i = m_log.size() > 6 ? m_log.size() - 6 : 0; i < m_log.size(); ++i)
        text << "\n    " << Text(FollowReportLine(m_log[i].report));
    return text.str();
}

}  // namespace console_sim
