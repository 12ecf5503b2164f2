#include "ConsoleSession.h"

#include "FollowDispatcher.h"
#include "OrderWords.h"
#include "QuoteStore.h"
#include "StrategyLegs.h"

CConsoleSession::CConsoleSession(const CString& folder, const DatabaseKey& key, Wiring wiring)
    : m_folder(folder),
      m_key(key),
      m_wiring(std::move(wiring)),
      m_quotes(m_wiring.quotes != nullptr ? *m_wiring.quotes : GetQuoteStore()),
      m_book(m_wiring.clock)
{
    m_dispatcher.reset(new CFollowDispatcher(m_wiring.services, m_wiring.reports, m_wiring.runners));
    m_book.SetFollow([this](const OrderRow& row) { DispatchFollowOrder(row); });
    m_book.SetStore([this](const OrderRow& row) { return m_store->StoreOrder(row); });
    m_book.SetFillHistory([this](const OrderRow& row) { return m_store->FindFill(row); });
    m_book.SetTableBusy([this] { return m_store->OrderTableBusy(); });
}

CConsoleSession::~CConsoleSession()
{
    m_dispatcher->StopAll();
}

size_t CConsoleSession::GetWorkerCount() const
{
    return m_dispatcher->GetWorkerCount();
}

CConsoleStore::LoadResult CConsoleSession::Open()
{
    m_store.reset(new CConsoleStore(m_folder, m_key));
    std::vector<UserStrategy> assignments;
    std::vector<StrategyInfo> strategies;
    const CConsoleStore::LoadResult loaded = m_store->Load(assignments, strategies);
    AlignStrategyLegs(strategies, BuildLegTemplate(m_quotes));
    m_accounts.Load(assignments, strategies, loaded.strategiesRead);
    m_listsPending = loaded.held;
    if (NeedsRetry())
        RetryNeeded();
    return loaded;
}

bool CConsoleSession::LoadLists()
{
    std::vector<UserStrategy> assignments;
    std::vector<StrategyInfo> strategies;
    const CConsoleStore::LoadResult loaded = m_store->Load(assignments, strategies);
    if (loaded.held)
        return false;
    m_listsPending = false;
    if (loaded.AllRead()) {
        AlignStrategyLegs(strategies, BuildLegTemplate(m_quotes));
        m_accounts.Load(assignments, strategies);
        // The client list that came meanwhile lists the accounts, now with their strategies.
        if (!m_lastClientList.IsEmpty() && m_accounts.TakeClientList(m_lastClientList))
            SaveAssignments();
        m_lastClientList.Empty();
    }
    if (m_listsLoaded && !m_closing)
        m_listsLoaded(loaded.AllRead());
    return true;
}

bool CConsoleSession::TakeClientList(const CString& text)
{
    if (!m_accounts.TakeClientList(text))
        return false;
    if (m_listsPending)
        m_lastClientList = text;
    SaveAssignments();
    return true;
}

void CConsoleSession::Apply(const std::vector<CString>& accounts, int strategyId, const CString& strategyName)
{
    for (const CString& account : accounts)
        m_accounts.Assign(account, strategyId, strategyName);
    m_accounts.RefreshAssignmentNames();
    m_accounts.MarkAppliedStrategies();
    SaveAssignments();
}

void CConsoleSession::TakeEditedStrategies(const std::vector<StrategyInfo>& strategies)
{
    m_accounts.ReplaceStrategies(strategies);
    SaveStrategies();
    SaveAssignments();
}

void CConsoleSession::TakeImportedStrategies(const std::vector<StrategyInfo>& strategies,
                                             const std::vector<UserStrategy>& assignments)
{
    m_accounts.TakeImported(assignments, strategies);
    SaveStrategies();
    SaveAssignments();
}

void CConsoleSession::SaveAssignments()
{
    // Lists that could not be read are never written (told at the start).
    if (m_store && m_store->CanWriteLists())
        ListSaved(m_store->SaveAssignments(m_accounts.Assignments()), m_assignmentsUnsaved);
}

void CConsoleSession::SaveStrategies()
{
    if (m_store && m_store->CanWriteLists())
        ListSaved(m_store->SaveStrategies(m_accounts.Strategies()), m_strategiesUnsaved);
}

void CConsoleSession::ListSaved(bool saved, bool& unsaved)
{
    unsaved = !saved;
    if (saved) {
        m_saveFailureTold = m_saveFailureTold && (m_assignmentsUnsaved || m_strategiesUnsaved);
        return;
    }
    OutputDebugStringA("Tolvan: the console could not store a list; it is kept and tried again\n");
    if (m_closing)
        return;  // the console's end: nobody is left to tell
    RetryNeeded();
    if (!m_saveFailureTold && m_tellListsUnsaved) {
        m_saveFailureTold = true;
        m_tellListsUnsaved();
    }
}

void CConsoleSession::RetryNeeded()
{
    if (m_startRetry)
        m_startRetry();
}

void CConsoleSession::Start()
{
    m_dispatcher->Resume();
    m_book.SetRunning(true);
}

void CConsoleSession::StopRunning()
{
    if (!IsRunning())
        return;
    // A busy runner reads the state of the order it sends or watches from the store: that
    // state stays, so that the runner sees its order to its end.
    m_quotes.ClearOrderStatesExcept(m_dispatcher->WatchedOrders());
    m_book.SetRunning(false);
}

void CConsoleSession::StopForRisk()
{
    // Out of the running state before the runners' stop, whose wait answers sent messages:
    // a fill relayed meanwhile must find the console stopped. Also the runners that went on
    // after a "停止运行" are stopped: nothing may go out now, until the next "开始运行".
    StopRunning();
    m_dispatcher->Halt();
}

bool CConsoleSession::AcceptsFollowOrders() const
{
    return !m_dispatcher->IsHalted();
}

CConsoleOrderBook::Outcome CConsoleSession::OnOrderEvent(const OrderRow& event)
{
    const CConsoleOrderBook::Outcome outcome = m_book.OnOrderEvent(event, m_accounts.Assignments());
    if (outcome.result == CConsoleOrderBook::EVENT_IGNORED)
        return outcome;
    if (outcome.unrecorded)
        ReportFill(FollowReport::UNRECORDED, outcome.row);
    if (outcome.waiting)
        RetryNeeded();
    return outcome;
}

void CConsoleSession::RetryStores()
{
    if (m_listsPending)
        LoadLists();
    m_store->CreateMissingTables();
    for (const CConsoleOrderBook::Retried& retried : m_book.RetryWaiting()) {
        if (retried.kind == CConsoleOrderBook::Retried::UNRECORDED)
            ReportFill(FollowReport::UNRECORDED, retried.row);
        else if (retried.kind == CConsoleOrderBook::Retried::NOT_FOLLOWED)
            ReportFill(FollowReport::NOT_SENT, retried.row);
    }
    if (m_assignmentsUnsaved)
        SaveAssignments();
    if (m_strategiesUnsaved)
        SaveStrategies();
}

void CConsoleSession::DispatchFollowOrder(const OrderRow& row)
{
    if (m_dispatcher->Dispatch(row, m_accounts.Assignments(), m_accounts.Strategies()))
        return;
    // The fill counts as handled from now on: it must be seen that nothing followed it.
    ReportFill(FollowReport::NOT_SENT, row);
}

void CConsoleSession::ReportFill(FollowReport::Outcome outcome, const OrderRow& fill)
{
    if (!m_wiring.reports)
        return;
    FollowReport report;
    report.outcome = outcome;
    report.fill = fill;
    report.request.code = fill.cn;
    m_wiring.reports(report);
}

OrderRow CConsoleSession::ListReport(const FollowReport& report, const CTime& at)
{
    const OrderRow row = FollowReportRow(report, at);
    m_book.AddReport(row);
    return row;
}

void CConsoleSession::Clear()
{
    m_book.ClearRows();
}

CConsoleSession::Unsaved CConsoleSession::Close()
{
    Unsaved unsaved;
    StopRunning();
    m_dispatcher->Close();
    m_closing = true;
    if (!m_store)
        return unsaved;
    // The last chance for the rows and lists that wait: worth a longer wait for another
    // program's lock.
    m_store->SetBusyTimeout(CConsoleStore::kClosingBusyMs);
    RetryStores();
    // Finished rows are stored as they finish; those still waiting never will be.
    unsaved.orders = m_book.WaitingCount();
    unsaved.unfollowedFills = m_book.DropWaiting();
    for (const OrderRow& fill : unsaved.unfollowedFills)
        ReportFill(FollowReport::NOT_SENT, fill);
    unsaved.assignments = m_assignmentsUnsaved;
    unsaved.strategies = m_strategiesUnsaved;
    // The listed orders that never finished are kept too.
    std::vector<OrderRow> unfinished;
    for (const OrderRow& row : m_book.GetRows()) {
        if (!IsFinalOrderState(row.st))
            unfinished.push_back(row);
    }
    unsaved.orders += m_store->StoreOrders(unfinished);
    return unsaved;
}
