// One opening of the administrator's console, from the load of its tables to its close: the
// client accounts and strategies with their storage, the running switch, the order rows of the
// followed accounts with the fills handed to the follow-order pool, and the follow orders
// listed for the administrator. Plain code: the console window shows what the session holds
// and carries out what it asks for (a box, the retry timer), and a simulation runs it with
// clocks and runners of its own.
//
// Assignments and strategies are stored as soon as they change, finished orders as they finish.
// What a table held by another program does not take at once is kept and stored later (the
// retry), the lists at the latest when the console ends.
#pragma once
#include <afx.h>
#include <functional>
#include <memory>
#include <vector>
#include "ConsoleAccounts.h"
#include "ConsoleOrderBook.h"
#include "ConsoleStore.h"
#include "FollowReport.h"
#include "FollowRunner.h"
#include "FollowServices.h"

class CFollowDispatcher;
class QuoteStore;

class CConsoleSession
{
public:
    // What the session works with besides its tables.
    struct Wiring
    {
        std::shared_ptr<IFollowServices> services;  // what the follow orders read and send through
        // Every follow report, also of fills the session could not follow; called on any thread.
        FollowReportSink reports;
        FollowRunnerMaker runners;                  // null: worker threads
        QuoteStore* quotes = nullptr;               // sectors and order states; null: the program's
        CConsoleOrderBook::Clock clock;             // server time in seconds; null: the program's
    };

    // folder ends with "\"; key is the user's database key. Nothing is opened yet.
    CConsoleSession(const CString& folder, const DatabaseKey& key, Wiring wiring);
    // Stops the follow-order runners.
    ~CConsoleSession();
    CConsoleSession(const CConsoleSession&) = delete;
    CConsoleSession& operator=(const CConsoleSession&) = delete;

    // Called, on the caller's thread, when a list could not be stored (once until a save
    // works again), and whenever something waits for a table (the retry is due every
    // kRetryMs until NeedsRetry turns false).
    void SetListsUnsavedNotice(std::function<void()> tell) { m_tellListsUnsaved = std::move(tell); }
    void SetRetryNeeded(std::function<void()> start) { m_startRetry = std::move(start); }
    static const unsigned kRetryMs = 1000;

    // Opens the three tables and reads both lists; the strategies' legs are aligned with the
    // sectors of the quote store. Lists another program's hold keeps from being read are read
    // on the retry (ListsPending until then).
    CConsoleStore::LoadResult Open();
    CConsoleStore& Store() { return *m_store; }
    // The lists wait for a table another program holds: until they are read the console has
    // no strategies and no assignments to show, change or follow with.
    bool ListsPending() const { return m_listsPending; }
    // Called when lists that were pending have been read (true) or turned out unreadable.
    void SetListsLoaded(std::function<void(bool read)> loaded) { m_listsLoaded = std::move(loaded); }

    // A client-list reply text ("[account#name]..."): the listed accounts; false (nothing
    // changes) when it holds no account.
    bool TakeClientList(const CString& text);
    // Gives the accounts the strategy (id -1: none).
    void Apply(const std::vector<CString>& accounts, int strategyId, const CString& strategyName);
    // The strategy editor ended with OK: its list replaces the strategies.
    void TakeEditedStrategies(const std::vector<StrategyInfo>& strategies);
    // The import was accepted: its strategies and assignments replace the console's.
    void TakeImportedStrategies(const std::vector<StrategyInfo>& strategies,
                                const std::vector<UserStrategy>& assignments);

    // "开始运行": every new fill of an account with a strategy is followed from now on.
    void Start();
    // Leaves the running state: no new fill is followed, while the follow orders in progress
    // go on to their end, each with the state of the order it sends or watches.
    void StopRunning();
    // The risk line was reached: leaves the running state and stops the follow orders in
    // progress at once, so that none goes out after the positions are closed.
    void StopForRisk();
    // False from a risk stop to the next Start: the main window then refuses every follow order.
    bool AcceptsFollowOrders() const;
    bool IsRunning() const { return m_book.IsRunning(); }

    // One order event of a client account: the row it made or changed, the fill it handed on.
    CConsoleOrderBook::Outcome OnOrderEvent(const OrderRow& event);
    // A follow report that needs the administrator, listed among the orders as the row
    // returned (at time `at`).
    OrderRow ListReport(const FollowReport& report, const CTime& at);
    // The retry: rows and lists that wait for a table are tried again.
    void RetryStores();
    bool NeedsRetry() const
    {
        return m_listsPending || m_book.HasWaiting() || m_assignmentsUnsaved || m_strategiesUnsaved
               || (m_store && m_store->HasMissingTables());
    }
    // Order rows (and the fills among them) wait for the order table.
    bool HasWaitingRows() const { return m_book.HasWaiting(); }
    // Followed fills older than ten hours are forgotten (their table rows still keep them).
    void ForgetOldFills() { m_book.ForgetOldFills(); }
    // "清除": the order rows and listed follow orders go; followed fills stay remembered.
    void Clear();

    // What the console's end could not keep: lists and order rows the tables did not take even
    // then, and fills that waited for the order table and so were never followed (these are
    // also in the follow-order log).
    struct Unsaved
    {
        bool assignments = false;
        bool strategies = false;
        size_t orders = 0;
        std::vector<OrderRow> unfollowedFills;
        bool Empty() const { return !assignments && !strategies && orders == 0 && unfollowedFills.empty(); }
    };
    // The console's end: following stops, the runners are stopped, and whatever waits for a
    // table is stored, waiting longer for a held one; what still is not is handed back, to be
    // told.
    Unsaved Close();

    const CConsoleAccounts& Accounts() const { return m_accounts; }
    std::vector<OrderRow> OrderRows() const { return m_book.GetRows(); }
    // Follow orders that did not end as they should, newest first, the latest
    // COrderListRows::kMaxReports (listed with the orders).
    std::vector<OrderRow> FollowReportRows() const { return m_book.GetReports(); }
    // The console's order list: orders and follow reports by order time, newest first, and
    // the list items changed since the last call (the window redraws only those).
    size_t ListedCount() const { return m_book.ListedCount(); }
    const OrderRow& ListedAt(size_t index) const { return m_book.ListedAt(index); }
    std::vector<COrderListRows::Change> TakeListChanges() { return m_book.TakeListChanges(); }
    size_t GetWorkerCount() const;

private:
    void DispatchFollowOrder(const OrderRow& row);
    // A fill that was not followed, reported like the follow orders.
    void ReportFill(FollowReport::Outcome outcome, const OrderRow& fill);
    void SaveAssignments();
    void SaveStrategies();
    // A list that could not be stored is kept as changed, said once and stored on the retry.
    void ListSaved(bool saved, bool& unsaved);
    void RetryNeeded();
    // Reads both lists; true when they are read or will never be.
    bool LoadLists();

    CString m_folder;
    DatabaseKey m_key;
    Wiring m_wiring;
    QuoteStore& m_quotes;
    std::unique_ptr<CConsoleStore> m_store;
    CConsoleAccounts m_accounts;
    CConsoleOrderBook m_book;
    std::unique_ptr<CFollowDispatcher> m_dispatcher;
    std::function<void()> m_tellListsUnsaved;
    std::function<void()> m_startRetry;
    std::function<void(bool)> m_listsLoaded;
    bool m_listsPending = false;
    CString m_lastClientList;  // taken while the lists were pending
    bool m_assignmentsUnsaved = false;
    bool m_strategiesUnsaved = false;
    bool m_saveFailureTold = false;  // until a save works again
    bool m_closing = false;
};
