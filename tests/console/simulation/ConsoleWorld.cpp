// The console's day: its set-up and the steps the seed draws.
#include "ConsoleWorld.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <sstream>

#include "DBStrategy.h"
#include "DBUser.h"
#include "MemoryFiles.h"
#include "OrderWords.h"
#include "StrategyIds.h"
#include "StrategyLegs.h"

namespace console_sim {

namespace {

struct Instrument
{
    const char* code;
    const char* sector;
    const char* marketKey;
    double price;
    double tick;
};

// The sectors the quote store gets, with a code of no sector ("ZZ9") among the fills.
const Instrument kInstruments[] = {
    {"600000", "沪深", "CSM_P", 10.50, 0.01},   {"000001", "沪深", "CSM_P", 12.30, 0.01},
    {"00700", "港股", "HKS_P", 320.0, 0.2},     {"XAUUSD", "外汇现货", "FEC", 2318.40, 0.01},
    {"EURUSD", "外汇现货", "FEC", 1.0850, 0.0001}, {"CL", "原油期货", "CL", 77.80, 0.01},
};
const char* const kFollowedSectors[] = {"外汇现货", "原油期货"};
const char* const kAccounts[] = {"80002", "80003", "80004", "80005"};
const char* const kNames[] = {"李娜", "王芳", "刘洋", "陈静"};
const char* const kTableFiles[] = {"DU", "DS", "DO"};
// Of the rows a closing console lists, the newest so many are looked for in its order table.
const size_t kCheckedCloseRows = 20;

}  // namespace

ConsoleWorld::ConsoleWorld(uint64_t seed)
    : m_chance(seed * 0x2545F4914F6CDD1Dull + 0x7F4A7C15ull),
      m_clock(CTime(2026, 12, 10, 9, 30, 0).GetTime() * 1000),
      m_quotes(new QuoteStore()),
      m_folder("C:\\tolvan-sim\\Proxy\\"),
      m_key("3c9e0a7b51d24f86e0b7a19c5d3f2e48")
{
    sim_files::Install();
    sim_files::Reset();
    m_services = std::shared_ptr<IFollowServices>(static_cast<IFollowServices*>(this), [](IFollowServices*) {});
    m_clock.Advance((int64_t)m_chance.Below(115) * 60000);
    for (const Instrument& instrument : kInstruments)
        m_prices[instrument.code] = instrument.price;
    // Most days are the administrator's; some a user's without the proxy servers.
    m_reach.queryServer = m_reach.queryLoggedIn = m_reach.clientEvents = m_chance.Chance(850);
    if (m_chance.Chance(700))
        AddSectors();
    StoreFirstTables();
}

ConsoleWorld::~ConsoleWorld()
{
    // The runners stopped now answer their sends with a refusal: the day is over.
    m_ending = true;
    if (m_console)
        m_console->session.reset();
    for (auto& lock : m_locks) {
        sqlite3_exec(lock.second, "rollback", nullptr, nullptr, nullptr);
        sqlite3_close(lock.second);
    }
}

void ConsoleWorld::AddSectors()
{
    std::map<CString, SectorRecord> sectors;
    for (const Instrument& instrument : kInstruments) {
        SectorRecord& sector = sectors[instrument.sector];
        sector.strName = instrument.sector;
        sector.mapInstruments[instrument.code] = InstrumentRef{instrument.marketKey, instrument.sector, ""};
        SectorRow row;
        row.strCode = row.quote.strCode = instrument.code;
        row.strName = row.quote.strName = instrument.code;
        row.quote.strLastPrice.Format("%f", m_prices[instrument.code]);
        if (CString(instrument.code) == "CL") {
            row.quote.strStartTime = "06:00:00";
            row.quote.strStopTime = "11:30:00";
        }
        row.nListIndex = (int)sector.vecRows.size();
        sector.vecRows.push_back(row);
    }
    for (auto& sector : sectors)
        m_quotes->AddSector(sector.second);
    m_sectorsIn = true;
}

StrategyLeg ConsoleWorld::DrawLeg(const CString& type)
{
    StrategyLeg leg;
    leg.strContractType = type;
    leg.bEnable = m_chance.Chance(750) ? 1 : 0;
    leg.strMultiple.Format("%d", m_chance.Between(1, 3));
    leg.strDirection = m_chance.Chance(700) ? "同向" : "反向";
    leg.strPriceType = m_chance.Chance(500) ? "市价" : "限价";
    leg.strPoint.Format("%d", m_chance.Between(1, 4));
    leg.strSlipPoint.Format("%d", m_chance.Between(0, 2));
    return leg;
}

StrategyInfo ConsoleWorld::DrawStrategy(int id)
{
    StrategyInfo strategy;
    strategy.nStragegyId = id;
    strategy.strStrategyName.Format("策略%d", id + 1);
    for (const char* type : kFollowedSectors)
        strategy.vecStrategy.push_back(DrawLeg(type));
    return strategy;
}

// The lists of an earlier day, as the console left them in its tables.
void ConsoleWorld::StoreFirstTables()
{
    const int strategies = m_chance.Between(1, 3);
    for (int id = 0; id < strategies; ++id)
        m_wantStrategies.push_back(DrawStrategy(id));
    std::vector<UserStrategy> assignments;
    for (size_t i = 0; i < _countof(kAccounts); ++i) {
        UserStrategy user;
        user.userId = kAccounts[i];
        user.userName = kNames[i];
        if (m_chance.Chance(750)) {
            const StrategyInfo& strategy = m_wantStrategies[(size_t)m_chance.Below(m_wantStrategies.size())];
            user.strategyId.Format("%d", strategy.nStragegyId);
            user.strategyName = strategy.strStrategyName;
            m_wantAssignments[user.userId] = strategy.nStragegyId;
        }
        assignments.push_back(user);
    }
    CDBStrategy(m_folder + "DS", m_key).ReplaceAll(m_wantStrategies);
    CDBUser(m_folder + "DU", m_key).ReplaceAll(assignments);
}

std::string ConsoleWorld::Step(tolvan::sim::SimRandom& random)
{
    m_longestWait = 0;
    enum Kind {
        SMALL_WAIT, WAIT, CLIENT_ORDER, PRICES, REDELIVER, RUNNING, RISK, EDIT, APPLY, CLIENTS, SECTORS,
        HOLD, FREE, TRADE, OPEN, CLOSE, PROXY_QUERY, REFRESH, HISTORY
    };
    const bool open = m_console != nullptr;
    const bool editable = open && Stopped();
    // In thousands of a step's draws; a day of 500 steps sees about two restarts of the console.
    const std::vector<unsigned> weights = {
        360, 60, 55, 80, 30,
        open ? 40u : 0u, open ? 10u : 0u, editable ? 5u : 0u, editable ? 10u : 0u, open && m_reach.queryServer ? 10u : 0u,
        m_sectorsIn ? 0u : 30u,
        m_locks.size() < 2 ? 10u : 0u, m_locks.empty() ? 0u : 40u, 20, open ? 0u : 250u, open ? 4u : 0u,
        m_reach.queryServer ? 10u : 0u, open ? 10u : 0u, open ? 10u : 0u,
    };
    std::string did;
    const Kind drawn = (Kind)random.Weighted(weights);
    switch (drawn) {
    case SMALL_WAIT: did = AdvanceTime(random.Between(20, 500)); break;
    case WAIT: did = AdvanceTime(random.Between(500, 5000)); break;
    case CLIENT_ORDER: did = ClientOrder(); break;
    case PRICES: did = MovePrices(); break;
    case REDELIVER: did = RedeliverEvent(); break;
    case RUNNING: did = SwitchRunning(); break;
    case RISK: did = RiskStop(); break;
    case EDIT: did = EditStrategies(); break;
    case APPLY: did = ApplyStrategy(); break;
    case CLIENTS: did = ClientListReply(); break;
    case SECTORS: did = SectorsArrive(); break;
    case HOLD: did = HoldTable(); break;
    case FREE: did = FreeTable(); break;
    case TRADE: did = SwitchTradeConnection(); break;
    case OPEN: did = OpenConsole(); break;
    case CLOSE: did = CloseConsole(); break;
    case PROXY_QUERY: did = SwitchProxyQueryConnection(); break;
    case REFRESH: did = RefreshClients(); break;
    case HISTORY: did = ShowHistory(); break;
    }
    // What was due in this moment happens with it (replies in flight, the workers' polls).
    m_clock.RunDue();
    if (m_locks.count("DU") == 0 && m_locks.count("DS") == 0) {
        if (m_listsFreeSinceMs < 0)
            m_listsFreeSinceMs = m_clock.NowMs();
    } else {
        m_listsFreeSinceMs = -1;
    }
    return did;
}

void ConsoleWorld::OnConsoleThread(const std::function<void()>& handler)
{
    const uint64_t sleptBefore = sim_files::SleptMs();
    handler();
    m_longestWait = std::max(m_longestWait, sim_files::SleptMs() - sleptBefore);
}

std::string ConsoleWorld::AdvanceTime(int64_t ms)
{
    m_clock.Advance(ms);
    return "time +" + std::to_string(ms) + " ms";
}

CString ConsoleWorld::TimeText(int64_t ms) const
{
    return CTime(ms / 1000).Format("%Y-%m-%d %H:%M:%S");
}

// A client's order: submitted, then (mostly) filled, each event relayed to the console after
// a delay of its own, so that they may also come the other way round.
std::string ConsoleWorld::ClientOrder()
{
    if (!m_reach.clientEvents)
        return "a client's order (no proxy server: the user sees no client)";
    BrokerOrder order;
    const Instrument& instrument = m_chance.Chance(80) ? Instrument{"ZZ9", "", "", 9.9, 0.1}
                                                       : kInstruments[m_chance.Below(_countof(kInstruments))];
    order.code = instrument.code;
    order.account = kAccounts[m_chance.Below(_countof(kAccounts))];
    order.oid.Format("%d", m_nextOid++);
    order.cid.Format("%d", 50000 + m_nextOid);
    order.buy = m_chance.Chance(500);
    order.market = m_chance.Chance(600);
    order.quantity = m_chance.Between(1, 5);
    order.time = TimeText(m_clock.NowMs());
    order.state = "Submitted";
    const double price = instrument.price;
    m_orders.push_back(order);
    const size_t index = m_orders.size() - 1;
    m_orderOfOid[order.oid] = index;
    SendClientEvent(index, "Submitted", m_chance.Between(0, 300));
    if (m_chance.Chance(900)) {
        m_orders[index].filled = order.quantity;
        m_orders[index].amount = price * order.quantity;
        SendClientEvent(index, "Filled", m_chance.Between(0, 900));
    } else {
        SendClientEvent(index, "Cancelled", m_chance.Between(100, 900));
    }
    return "client " + std::string(order.account) + " order " + std::string(order.oid) + " " + order.code.GetString();
}

OrderRow ConsoleWorld::EventOf(const BrokerOrder& order, const char* state) const
{
    OrderRow event;
    event.clientName = order.account;
    event.cid = order.cid;
    event.oid = order.oid;
    event.cn = order.code;
    event.st = state;
    event.ty = order.market ? "MKT" : "LMT";
    event.an = order.buy ? "BUY" : "SELL";
    event.ot = order.time;
    event.qy.Format("%d", order.quantity);
    const bool filled = CString(state) == "Filled";
    event.fnum.Format("%d", filled ? order.filled : 0);
    event.ps.Format("%f", filled ? order.amount : 0.0);
    event.mg = filled ? "1.5" : "";
    return event;
}

void ConsoleWorld::SendClientEvent(size_t order, const char* state, int64_t delayMs)
{
    const OrderRow event = EventOf(m_orders[order], state);
    m_clock.After(delayMs, [this, event] {
        m_delivered.push_back(event);
        Relay(event);
    });
}

// The main window relays a client's event to the console while it exists.
void ConsoleWorld::Relay(const OrderRow& event)
{
    CConsoleSession* session = Open();
    if (session == nullptr)
        return;
    const bool running = session->IsRunning();
    CConsoleOrderBook::Outcome outcome;
    OnConsoleThread([&] { outcome = session->OnOrderEvent(event); });
    if (outcome.result == CConsoleOrderBook::EVENT_IGNORED || event.st != "Filled")
        return;
    FillRecord& fill = m_fills[MakeFillKey(event)];
    if (fill.firstTakenMs >= 0)
        return;
    fill.firstTakenMs = m_clock.NowMs();
    fill.due = running;
    fill.row = event;
    if (fill.due && fill.dispatched == 0 && fill.told == 0)
        m_dueUnhandled.insert(MakeFillKey(event));
    if (!fill.due && fill.dispatched > 0)
        m_broken[BROKEN_WHILE_STOPPED] = "fill " + std::string(event.oid) + " first seen while stopped was followed";
}

std::string ConsoleWorld::RedeliverEvent()
{
    if (m_delivered.empty())
        return AdvanceTime(100);
    const OrderRow event = m_delivered[(size_t)m_chance.Below(m_delivered.size())];
    Relay(event);
    return "event of order " + std::string(event.oid) + " " + event.st.GetString() + " again";
}

std::string ConsoleWorld::SwitchRunning()
{
    CConsoleSession& session = *Open();
    if (session.IsRunning()) {
        OnConsoleThread([&] { session.StopRunning(); });
        return "停止运行";
    }
    if (session.ListsPending())
        return "开始运行 refused: the lists wait for a held table";
    const CString refusal = StartRefusal(m_reach, session.Accounts());
    if (!refusal.IsEmpty())
        return "开始运行 refused: " + std::string(refusal);
    bool anyFollowed = false;
    for (const UserStrategy& user : session.Accounts().Assignments())
        anyFollowed = anyFollowed || user.IsActive();
    if (!m_reach.clientEvents || !anyFollowed)
        m_broken[BROKEN_ANSWER] = std::string("开始运行 shows 正在运行 while ")
                                  + (m_reach.clientEvents ? "no account has a strategy" : "no client's order can reach the console");
    OnConsoleThread([&] { session.Start(); });
    return "开始运行";
}

std::string ConsoleWorld::RiskStop()
{
    OnConsoleThread([this] { Open()->StopForRisk(); });
    return "risk stop";
}

// "策略管理": one change in the editor, then "保存编辑" (sometimes with no change at all).
std::string ConsoleWorld::EditStrategies()
{
    CConsoleSession& session = *Open();
    if (session.ListsPending())
        return "策略管理 refused: the lists wait for a held table";
    std::vector<StrategyInfo> edited = session.Accounts().Strategies();
    const std::vector<StrategyLeg> rows = BuildLegTemplate(*m_quotes);
    std::string did;
    const unsigned kind = (unsigned)m_chance.Below(10);
    if (kind < 2 && edited.size() < 5) {
        StrategyInfo added;
        added.nStragegyId = NextFreeStrategyId(edited, FollowedStrategyIds(session.Accounts().Assignments()));
        added.strStrategyName.Format("新策略%d", added.nStragegyId);
        for (const StrategyLeg& row : rows)
            added.vecStrategy.push_back(DrawLeg(row.strContractType));
        edited.push_back(added);
        m_wantStrategies.push_back(added);
        did = "新增策略 " + std::to_string(added.nStragegyId);
    } else if (kind < 3 && !edited.empty()) {
        const size_t index = (size_t)m_chance.Below(edited.size());
        const int id = edited[index].nStragegyId;
        edited.erase(edited.begin() + index);
        m_wantStrategies.erase(std::remove_if(m_wantStrategies.begin(), m_wantStrategies.end(),
                                              [id](const StrategyInfo& s) { return s.nStragegyId == id; }),
                               m_wantStrategies.end());
        for (auto it = m_wantAssignments.begin(); it != m_wantAssignments.end();)
            it = it->second == id ? m_wantAssignments.erase(it) : std::next(it);
        did = "删除策略 " + std::to_string(id);
    } else if (kind < 8 && !edited.empty() && !rows.empty()) {
        StrategyInfo& strategy = edited[(size_t)m_chance.Below(edited.size())];
        const CString type = rows[(size_t)m_chance.Below(rows.size())].strContractType;
        auto leg = std::find_if(strategy.vecStrategy.begin(), strategy.vecStrategy.end(),
                                [&](const StrategyLeg& l) { return l.strContractType == type; });
        if (leg == strategy.vecStrategy.end()) {
            StrategyLeg added;
            added.strContractType = type;
            strategy.vecStrategy.push_back(added);
            leg = strategy.vecStrategy.end() - 1;
        }
        const StrategyLeg drawn = DrawLeg(type);
        leg->bEnable = drawn.bEnable;
        leg->strPriceType = drawn.strPriceType;
        leg->strMultiple = drawn.strMultiple;
        ApplyEditToModel(strategy.nStragegyId, *leg);
        did = "leg " + std::string(type) + " of strategy " + std::to_string(strategy.nStragegyId);
    } else {
        did = "保存编辑 unchanged";
    }
    OnConsoleThread([&] { session.TakeEditedStrategies(edited); });
    return did;
}

void ConsoleWorld::ApplyEditToModel(int strategyId, const StrategyLeg& leg)
{
    for (StrategyInfo& strategy : m_wantStrategies) {
        if (strategy.nStragegyId != strategyId)
            continue;
        for (StrategyLeg& own : strategy.vecStrategy) {
            if (own.strContractType == leg.strContractType) {
                own = leg;
                return;
            }
        }
        strategy.vecStrategy.push_back(leg);
    }
}

// "应用策略" on the ticked accounts of the client list.
std::string ConsoleWorld::ApplyStrategy()
{
    CConsoleSession& session = *Open();
    if (session.ListsPending())
        return "应用策略 refused: the lists wait for a held table";
    const CConsoleAccounts& accounts = session.Accounts();
    std::vector<CString> ticked;
    for (size_t i = 0; i < accounts.ListedCount(); ++i)
        if (m_chance.Chance(500))
            ticked.push_back(accounts.Assignments()[i].userId);
    if (ticked.empty())
        return "应用策略 without a ticked account: 请选择用户！";
    const std::vector<StrategyInfo>& strategies = accounts.Strategies();
    int id = -1;
    CString name = NO_STRATEGY_NAME;
    if (!strategies.empty() && m_chance.Chance(800)) {
        const StrategyInfo& strategy = strategies[(size_t)m_chance.Below(strategies.size())];
        id = strategy.nStragegyId;
        name = strategy.strStrategyName;
    }
    OnConsoleThread([&] { session.Apply(ticked, id, name); });
    for (const CString& account : ticked) {
        if (id < 0)
            m_wantAssignments.erase(account);
        else
            m_wantAssignments[account] = id;
    }
    return "应用策略 " + std::string(name) + " to " + std::to_string(ticked.size()) + " accounts";
}

std::string ConsoleWorld::ClientListReply()
{
    CString text;
    for (size_t i = 0; i < _countof(kAccounts); ++i)
        if (m_chance.Chance(800))
            text += CString("[") + kAccounts[i] + "#" + kNames[i] + "]";
    // Taken while the lists wait for a table, it is applied to them as they are read: the lists
    // the console then holds are no longer those of the last close alone.
    if (Open()->ListsPending())
        m_closed.listsComparable = false;
    OnConsoleThread([&] { Open()->TakeClientList(text); });
    return "client list " + std::string(text);
}

std::string ConsoleWorld::SectorsArrive()
{
    AddSectors();
    return "sector lists arrive";
}

// Another program opens a table file and holds it, for reading (immediate) or wholly.
std::string ConsoleWorld::HoldTable()
{
    const char* file = kTableFiles[m_chance.Below(_countof(kTableFiles))];
    if (m_locks.count(file) != 0)
        return AdvanceTime(100);
    const bool wholly = m_chance.Chance(600);
    sqlite3* db = nullptr;
    const std::string path = CDBBase::AnsiToUtf8(m_folder + file);
    sqlite3_open(path.c_str(), &db);
    sqlite3_key(db, (const char*)m_key, m_key.GetLength());
    if (sqlite3_exec(db, wholly ? "begin exclusive" : "begin immediate", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "another program could not hold " + std::string(file);
    }
    m_locks[file] = db;
    return "another program holds " + std::string(file) + (wholly ? " wholly" : " for writing");
}

std::string ConsoleWorld::FreeTable()
{
    auto lock = m_locks.begin();
    std::advance(lock, (long)m_chance.Below(m_locks.size()));
    const std::string file = lock->first;
    sqlite3_exec(lock->second, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(lock->second);
    m_locks.erase(lock);
    return "another program lets go of " + file;
}

std::string ConsoleWorld::SwitchTradeConnection()
{
    m_tradeUp = !m_tradeUp;
    return m_tradeUp ? "order connection back" : "order connection lost";
}

std::string ConsoleWorld::SwitchProxyQueryConnection()
{
    m_reach.queryLoggedIn = !m_reach.queryLoggedIn;
    return m_reach.queryLoggedIn ? "proxy query connection back" : "proxy query connection lost";
}

// "更新客户列表": asked of the proxy query server, whose answer comes a moment later; or a box
// that must say why not.
std::string ConsoleWorld::RefreshClients()
{
    const CString refusal = RefreshClientsRefusal(m_reach);
    if (!refusal.IsEmpty()) {
        const bool saysDisconnected = refusal.Find("断开") >= 0;
        if (saysDisconnected != (m_reach.queryServer && !m_reach.queryLoggedIn))
            m_broken[BROKEN_ANSWER] = "更新客户列表 says \"" + std::string(refusal) + "\" to a user "
                                      + (m_reach.queryServer ? "whose proxy query server is logged in" : "without one");
        return "更新客户列表 refused: " + std::string(refusal);
    }
    if (!m_reach.queryLoggedIn)
        m_broken[BROKEN_ANSWER] = "更新客户列表 asks a proxy query server that is not there";
    const int session = m_console->id;
    m_clock.After(m_chance.Between(50, 800), [this, session] {
        if (m_console && m_console->id == session && m_reach.queryLoggedIn)
            ClientListReply();
    });
    return "更新客户列表";
}

// "查询历史订单": the history window (its query says what it found) or a box.
std::string ConsoleWorld::ShowHistory()
{
    const CString refusal = HistoryRefusal(m_reach);
    if (refusal.IsEmpty() && !m_reach.queryServer && !m_reach.clientEvents)
        m_broken[BROKEN_ANSWER] = "查询历史订单 shows an empty window to a user who can have no client orders";
    return refusal.IsEmpty() ? "查询历史订单" : "查询历史订单 refused: " + std::string(refusal);
}

std::string ConsoleWorld::OpenConsole()
{
    std::string did = "console opens";
    m_console.reset(new Console());
    Console& console = *m_console;
    console.id = ++m_consoles;
    CConsoleSession::Wiring wiring;
    wiring.services = m_services;
    wiring.reports = MakeReports(console.id);
    const int id = console.id;
    wiring.runners = [this, id] { return std::unique_ptr<IFollowRunner>(new SimFollowRunner(*this, id)); };
    wiring.quotes = m_quotes.get();
    wiring.clock = [this] { return (__time64_t)(m_clock.NowMs() / 1000); };
    console.session.reset(new CConsoleSession(m_folder, m_key, wiring));
    console.session->SetRetryNeeded([this, id] { StartRetry(id); });
    console.session->SetListsUnsavedNotice([] {});
    OnConsoleThread([&] { console.session->Open(); });
    did += CheckStoredAfterClose(*console.session);
    console.fillTimer = m_clock.Every(1200000, [this, id] {
        if (m_console && m_console->id == id)
            OnConsoleThread([this] { m_console->session->ForgetOldFills(); });
    });
    return did;
}

void ConsoleWorld::StartRetry(int session)
{
    if (!m_console || m_console->id != session || m_console->retryTimer != 0)
        return;
    m_console->retryTimer = m_clock.Every(CConsoleSession::kRetryMs, [this, session] {
        if (!m_console || m_console->id != session)
            return;
        OnConsoleThread([this] { m_console->session->RetryStores(); });
        CheckStoredAfterClose(*m_console->session);
        if (!m_console->session->NeedsRetry()) {
            m_clock.Cancel(m_console->retryTimer);
            m_console->retryTimer = 0;
        }
    });
}

std::string ConsoleWorld::CloseConsole()
{
    Console& console = *m_console;
    console.closing = true;
    CConsoleSession& session = *console.session;
    const CConsoleSession::Unsaved unsaved = session.Close();
    // The close may have read lists that waited for a table: the last close is checked on them.
    CheckStoredAfterClose(session);
    // A console that never read its lists wrote none: what an earlier one left unchecked
    // still waits for its check.
    if (!m_closed.listsPending || session.Store().CanWriteLists()) {
        m_closed.listsPending = true;
        m_closed.listsComparable = true;
        m_closed.listsTold = unsaved.assignments || unsaved.strategies;
        m_closed.listsWritable = session.Store().CanWriteLists();
        m_closed.strategies = session.Accounts().Strategies();
        m_closed.assignments = session.Accounts().Assignments();
    }
    m_closed.ordersTold = unsaved.orders > 0;
    // The newest rows: those the end itself stores (unfinished ones), or that finished last.
    const std::vector<OrderRow>& rows = session.OrderRows();
    m_closed.orders.assign(rows.begin(), rows.begin() + std::min<size_t>(rows.size(), kCheckedCloseRows));
    m_clock.Cancel(console.retryTimer);
    m_clock.Cancel(console.fillTimer);
    console.session.reset();
    m_console.reset();
    return "console closes";
}

}  // namespace console_sim
