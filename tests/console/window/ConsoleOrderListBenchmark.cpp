// The cost of one order event in the console on screen with 10,000 and with 100,000 orders
// listed (all open, so none is dropped): an event that changes a listed order, one that moves
// a listed order to a new time (its place in the list is found anew), and one that lists a new
// order (the order listed before goes as it finishes, so the count stays), alone and in a
// burst of a hundred. Each event goes to
// the console window as the main window relays it, and the list is painted. The orders the
// events touch are drawn at random, so no iteration finds them where an earlier one left them.
// Run by hand under Xvfb (medians of 5):
//   tools/wine-run.sh build/x86_64/bin/console_order_list_benchmark.exe --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "AdminDlg.h"

#include "DBStrategy.h"
#include "DBUser.h"
#include "FakeFollowServices.h"
#include "Md5.h"

#include <testsupport/TestApp.h>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <random>

namespace {

// A console running for one client account, with `listed` open orders of it listed.
struct RunningConsole {
    explicit RunningConsole(int listed) : listed(listed)
    {
        static tolvan::test::TestApp app("ConsoleOrderListBenchmark");
        INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&controls);
        char temp[MAX_PATH] = {0};
        ::GetTempPathA(MAX_PATH, temp);
        folder.Format("%sconsole-bench-%lu-%d\\", temp, ::GetCurrentProcessId(), listed);
        ::CreateDirectoryA(folder, NULL);
        const CString key = Md5Hex("90001");
        StrategyInfo strategy;
        strategy.nStragegyId = 1;
        strategy.strStrategyName = "steady";
        CDBStrategy(folder + "DS", key).ReplaceAll({strategy});
        UserStrategy user;
        user.userId = "80002";
        user.userName = "李娜";
        user.strategyId = "1";
        user.strategyName = "steady";
        CDBUser(folder + "DU", key).ReplaceAll({user});
        owner.CreateEx(0, AfxRegisterWndClass(0), "Owner", WS_POPUP, CRect(0, 0, 10, 10), NULL, 0);
        // The administrator's proxy servers, logged in: "开始运行" starts.
        const auto reach = [] {
            ProxyReach full;
            full.queryServer = full.queryLoggedIn = full.clientEvents = true;
            return full;
        };
        console.reset(new CAdminDlg(&owner, folder, key, std::make_shared<FakeFollowServices>(), reach));
        console->Create(CAdminDlg::IDD, &owner);
        console->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ADMIN_START_STOP, BN_CLICKED),
                             (LPARAM)console->GetDlgItem(IDC_ADMIN_START_STOP)->GetSafeHwnd());
        for (int i = 0; i < listed; ++i)
            Deliver(i, "Submitted", i);
        console->ShowWindow(SW_SHOW);
        Paint();
    }

    ~RunningConsole()
    {
        console->DestroyWindow();
        for (const char* file : {"DU", "DS", "DO", "FollowOrders.log"})
            ::DeleteFileA(folder + file);
        ::RemoveDirectoryA(folder);
    }

    // An event of order `number` of the day, placed at second `second` after 09:00.
    void Deliver(int number, const char* state, int second, int filled = 0)
    {
        OrderRow event;
        event.clientName = "80002";
        event.oid.Format("%d", 100000 + number);
        event.cid.Format("%d", 500000 + number);
        event.cn = "CL";
        event.st = state;
        event.ty = "LMT";
        event.an = "BUY";
        event.ot.Format("2024-06-14 %02d:%02d:%02d", 9 + second / 3600, second / 60 % 60, second % 60);
        event.qy = "10";
        event.op = "77.80";
        event.fnum.Format("%d", filled);
        event.ps.Format("%d", filled * 78);
        console->SendMessage(WM_PROXY_ORDER_EVENT, (WPARAM)&event, 0);
    }

    void Paint()
    {
        console->OrderList().UpdateWindow();
        MSG msg;
        while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }

    const int listed;
    CString folder;
    CWnd owner;
    std::unique_ptr<CAdminDlg> console;
};

RunningConsole& Console(int listed)
{
    static std::map<int, std::unique_ptr<RunningConsole>> consoles;
    std::unique_ptr<RunningConsole>& console = consoles[listed];
    if (!console) {
        // One console on screen at a time.
        for (auto& other : consoles)
            if (other.second)
                other.second->console->ShowWindow(SW_HIDE);
        console.reset(new RunningConsole(listed));
    }
    return *console;
}

// A listed order, drawn at random, takes a new partial fill.
void BM_OrderEventChangesAListedOrder(benchmark::State& state)
{
    RunningConsole& console = Console((int)state.range(0));
    std::mt19937 random(7);
    int fill = 0;
    for (auto _ : state) {
        const int number = (int)(random() % console.listed);
        console.Deliver(number, "Submitted", number, 1 + fill++ % 9);
        console.Paint();
    }
    state.counters["listed"] = (double)console.console->OrderList().VirtualRowCount();
}
BENCHMARK(BM_OrderEventChangesAListedOrder)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A listed order, drawn at random, comes with another order time: it moves to its new place.
void BM_OrderEventMovesAListedOrder(benchmark::State& state)
{
    RunningConsole& console = Console((int)state.range(0));
    std::mt19937 random(5);
    for (auto _ : state) {
        const int number = (int)(random() % console.listed);
        console.Deliver(number, "Submitted", (int)(random() % 20000));
        console.Paint();
    }
    state.counters["listed"] = (double)console.console->OrderList().VirtualRowCount();
}
BENCHMARK(BM_OrderEventMovesAListedOrder)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A new order at a random time of the day; the one listed before it is cancelled outside the
// timing and goes with the next new one, so that the count stays.
void BM_OrderEventListsANewOrder(benchmark::State& state)
{
    RunningConsole& console = Console((int)state.range(0));
    std::mt19937 random(11);
    static std::map<int, int> next;
    int& number = next.emplace(console.listed, console.listed).first->second;
    for (auto _ : state) {
        const int second = (int)(random() % 20000);
        console.Deliver(number, "Submitted", second);
        console.Paint();
        state.PauseTiming();
        console.Deliver(number, "Cancelled", second);
        ++number;
        state.ResumeTiming();
    }
    state.counters["listed"] = (double)console.console->OrderList().VirtualRowCount();
}
BENCHMARK(BM_OrderEventListsANewOrder)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A burst of 100 new orders, each painted as it comes, and the list view's own count brought up
// to date once after them (what its short delay does): the cost of a new order when orders
// come many a second, the count's scroll-bar redraw shared by the burst.
void BM_OrderEventsBurstOfNewOrders(benchmark::State& state)
{
    RunningConsole& console = Console((int)state.range(0));
    std::mt19937 random(13);
    static std::map<int, int> next;
    int& number = next.emplace(console.listed, 2 * console.listed).first->second;
    const int burst = 100;
    for (auto _ : state) {
        for (int i = 0; i < burst; ++i) {
            const int second = (int)(random() % 20000);
            console.Deliver(number + i, "Submitted", second);
            console.Paint();
        }
        console.console->OrderList().ApplyVirtualRowCount();
        console.Paint();
        state.PauseTiming();
        for (int i = 0; i < burst; ++i)
            console.Deliver(number + i, "Cancelled", 0);
        number += burst;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * burst);
    state.counters["listed"] = (double)console.console->OrderList().VirtualRowCount();
}
BENCHMARK(BM_OrderEventsBurstOfNewOrders)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
