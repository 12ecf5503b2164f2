// A day of the administrator's console drawn from a seed. The real console runs it: its
// session (accounts, strategies and their tables over real encrypted SQLite files, the running
// switch, the order rows, the follow dispatch) and the real follow tasks, carried out by
// runners on the simulation's clock. Around it stand models: the broker (the clients' orders
// and fills, the follow orders, their refusals, cancels and fills), the main window (which
// relays the clients' order events, places the follow orders and keeps their states), the
// administrator (running switch, risk stop, strategy edits, assignments, restarts), the quote
// store's sector lists (before or after the console opens) and another program that holds a
// table at the console's start, during its run or at its close.
//
// The invariants, checked after every step, are what the administrator relies on: every fill
// seen while running is followed once (none twice, none while stopped, across stops and
// restarts); every follow order's end is logged and, when it needs the administrator, listed;
// no strategy, leg or assignment is lost; nothing held in memory is lost at the close without
// a word; the console never waits on a held table; no follow order goes out after the close
// or the risk stop; the order list, told only what changed, shows as many rows as the session
// lists.
#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ConsoleReach.h"
#include "ConsoleSession.h"
#include "FollowServices.h"
#include "QuoteStore.h"
#include "SimFollowRunner.h"
#include "simulation/SimClock.h"
#include "simulation/SimRun.h"

struct sqlite3;

namespace console_sim {

class ConsoleWorld : public tolvan::sim::ISimWorld, private IRunnerWorld, private IFollowServices
{
public:
    explicit ConsoleWorld(uint64_t seed);
    ~ConsoleWorld() override;

    std::string Step(tolvan::sim::SimRandom& random) override;
    std::vector<tolvan::sim::Invariant> Invariants() override;
    std::string Describe() override;

private:
    // ---- the model's records ----
    struct BrokerOrder
    {
        CString oid, cid, account, code;
        bool buy = true;
        bool market = true;
        bool follow = false;
        int quantity = 0, filled = 0;
        double limit = 0, amount = 0;
        CString state;          // the server's word: Submitted, Filled, Cancelled, Inactive
        int64_t finalAtMs = -1;
        CString time;           // "YYYY-MM-DD hh:mm:ss"
    };
    struct FillRecord           // a client fill as the console saw it
    {
        int64_t firstTakenMs = -1;
        bool due = false;       // first taken while running
        int dispatched = 0;
        int told = 0;           // reported unfollowed by the console itself
        OrderRow row;
    };
    struct FollowOrder          // a follow order the main window let out
    {
        CString ref, oid;
        int session = 0;
        int64_t leftMs = -1;    // its job let go of it
        int ends = 0;           // end reports
        FollowReport::Outcome end = FollowReport::SENT;
    };
    struct LogLine
    {
        FollowReport report;
        int64_t atMs;
        int session;
    };
    struct Console              // one opening of the console
    {
        int id = 0;
        std::unique_ptr<CConsoleSession> session;
        bool closing = false;
        uint64_t retryTimer = 0;
        uint64_t fillTimer = 0;
        std::deque<size_t> attentionReports;  // log lines to be listed
        size_t listItems = 0;                  // the order list's items, as its changes made them
    };

    // ---- set-up ----
    void StoreFirstTables();
    void AddSectors();
    StrategyInfo DrawStrategy(int id);
    StrategyLeg DrawLeg(const CString& type);

    // ---- steps ----
    std::string AdvanceTime(int64_t ms);
    std::string ClientOrder();
    std::string MovePrices();
    std::string RedeliverEvent();
    std::string SwitchRunning();
    std::string RiskStop();
    std::string EditStrategies();
    std::string ApplyStrategy();
    std::string ClientListReply();
    std::string SectorsArrive();
    std::string HoldTable();
    std::string FreeTable();
    std::string SwitchTradeConnection();
    std::string SwitchProxyQueryConnection();
    std::string RefreshClients();
    std::string ShowHistory();
    std::string OpenConsole();
    std::string CloseConsole();

    // ---- the model main window and broker ----
    void Relay(const OrderRow& event);
    void SendClientEvent(size_t order, const char* state, int64_t delayMs);
    OrderRow EventOf(const BrokerOrder& order, const char* state) const;
    void ReportFollowState(BrokerOrder& order);
    void FillOrder(BrokerOrder& order, int quantity, double price);
    void EndOrder(BrokerOrder& order, const char* state);
    void TryFillResting(BrokerOrder& order);
    double LastPrice(const CString& code) const;
    void SetLastPrice(const CString& code, double price);
    CString TimeText(int64_t ms) const;

    // ---- the console's window as the simulation carries it out ----
    FollowReportSink MakeReports(int session);
    void NoteReport(const FollowReport& report, int session);
    void StartRetry(int session);
    CConsoleSession* Open() { return m_console ? m_console->session.get() : nullptr; }
    bool Stopped() const { return m_console && !m_console->session->IsRunning(); }

    // ---- what the console keeps as the model expects it ----
    void ApplyEditToModel(int strategyId, const StrategyLeg& leg);
    std::string CompareLists(const std::vector<StrategyInfo>& strategies,
                             const std::vector<UserStrategy>& assignments) const;
    std::string CheckStoredAfterClose(CConsoleSession& next);
    bool SameLists(const CConsoleAccounts& next) const;
    // Runs what the console's window thread runs for one message, timing its waits on tables.
    void OnConsoleThread(const std::function<void()>& handler);

    // ---- invariants ----
    std::string WindowNeverWaits() const;
    std::string NoOrderAfterTheEnd() const;
    std::string NoFillTwice() const;
    std::string NoFillWhileStopped() const;
    std::string EveryFillFollowedOrTold() const;
    std::string EveryFollowOrderEndLogged();
    std::string NothingLostAtTheClose() const;
    std::string NoStrategyLost() const;
    std::string EveryAnswerTrue() const;
    std::string OrderListFollowsTheSession();

    // ---- IRunnerWorld ----
    uint64_t After(int64_t delayMs, std::function<void()> event) override { return m_clock.After(delayMs, std::move(event)); }
    void Cancel(uint64_t key) override { m_clock.Cancel(key); }
    int64_t SendDelayMs() override;
    int PlaceFollowOrder(const OrderRequest& order, int session) override;
    int SendFollowCancel(const CString& orderKey) override;
    IFollowServices& Services() override { return *this; }
    FollowReportSink Reports(int session) override { return MakeReports(session); }
    void JobTaken(const FollowJob& job, int session) override;
    void OrderLeft(const CString& clientRef) override;

    // ---- IFollowServices: what the follow tasks read ----
    bool FindSectorName(const CString& code, CString& sectorName) override;
    int GetPriceDecimals(const CString& code) override;
    CString GetMinPriceStep(const CString& code) override;
    CString GetLastSessionEnd(const CString& code) override;
    bool GetLastPrice(const CString& code, CString& lastPrice) override;
    bool FindOrderStateByClientRef(const CString& clientRef, OrderStateRecord& state) override;
    bool FindOrderState(const CString& orderKey, OrderStateRecord& state) override;
    int SendOrder(const OrderRequest&) override { return -3; }
    int SendCancel(const CString&) override { return -3; }
    CString MakeClientRef() override;
    CTime GetServerTime() override { return CTime(m_clock.NowMs() / 1000); }
    ULONGLONG GetTickMs() override { return (ULONGLONG)m_clock.NowMs(); }
    bool WaitForStop(HANDLE, DWORD) override { return true; }

    tolvan::sim::SimRandom m_chance;  // the draws of the world's own events (delays, answers)
    tolvan::sim::SimClock m_clock;
    std::unique_ptr<QuoteStore> m_quotes;
    std::shared_ptr<IFollowServices> m_services;  // this world, not owned
    CString m_folder;
    CString m_key;
    bool m_sectorsIn = false;
    bool m_tradeUp = true;
    ProxyReach m_reach;         // the user's proxy servers (none: a user without them)
    bool m_ending = false;
    std::map<CString, double> m_prices;
    std::vector<BrokerOrder> m_orders;               // every order, clients' and follow ones
    std::map<CString, size_t> m_orderOfOid;
    std::map<CString, size_t> m_orderOfRef;           // follow orders by client reference
    std::vector<OrderRow> m_delivered;                // client events relayed so far
    std::map<CString, FillRecord> m_fills;            // by fill key
    std::vector<FollowOrder> m_follows;
    std::set<size_t> m_followsOpen;                   // follow orders whose end may still change
    std::set<CString> m_dueUnhandled;                 // fills due and neither followed nor told yet
    std::map<CString, size_t> m_followOfRef;
    std::vector<LogLine> m_log;
    std::unique_ptr<Console> m_console;
    int m_consoles = 0;
    int m_nextOid = 1000;
    int m_nextRef = 0;

    // The administrator's lists as the console took them.
    std::vector<StrategyInfo> m_wantStrategies;
    std::map<CString, int> m_wantAssignments;         // account -> strategy id (active ones)

    // What was held at the last close, to be found stored (or told as lost).
    struct CloseSnapshot
    {
        bool listsPending = false;
        bool listsComparable = true;  // no client list came while the next console's lists waited
        bool listsTold = false;
        bool ordersTold = false;
        bool listsWritable = true;
        std::vector<StrategyInfo> strategies;
        std::vector<UserStrategy> assignments;
        std::vector<OrderRow> orders;
    } m_closed;

    std::map<std::string, sqlite3*> m_locks;          // file -> another program's connection
    int64_t m_listsFreeSinceMs = 0;                   // DU and DS not held since then
    // The longest the console's thread waited on tables in one handler during this step (its
    // end, which may wait longer, aside).
    uint64_t m_longestWait = 0;
    // What an event found broken, by the invariant that reports it.
    enum Broken {
        BROKEN_AFTER_END, BROKEN_TWICE, BROKEN_WHILE_STOPPED, BROKEN_END_LOGGED, BROKEN_CLOSE_LOST, BROKEN_ANSWER,
        BROKEN_COUNT
    };
    std::string m_broken[BROKEN_COUNT];
};

}  // namespace console_sim
