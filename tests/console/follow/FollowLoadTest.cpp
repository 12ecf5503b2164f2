// Five minutes of fills at 1,000 a minute, driven by the injected clocks: every fill is
// followed exactly once, no worker is left running and the memory stays flat.
#include <winsock2.h>
#include <windows.h>

#include <testsupport/ProcessFigures.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "ConsoleOrderBook.h"
#include "FakeFollowServices.h"
#include "FollowDispatcher.h"
#include "testsupport/Pump.h"

namespace {

bool ThreadHasEnded(DWORD threadId)
{
    HANDLE thread = ::OpenThread(SYNCHRONIZE, FALSE, threadId);
    if (thread == NULL)
        return true;
    const bool ended = ::WaitForSingleObject(thread, 0) == WAIT_OBJECT_0;
    ::CloseHandle(thread);
    return ended;
}

// What a thread of this program commits of its own at the most: its stack as reserved in
// the program's header (the system may commit it whole).
size_t StackOfAThread()
{
    const BYTE* image = reinterpret_cast<const BYTE*>(::GetModuleHandle(NULL));
    const IMAGE_DOS_HEADER* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
    const IMAGE_NT_HEADERS* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(image + dos->e_lfanew);
    return static_cast<size_t>(nt->OptionalHeader.SizeOfStackReserve);
}

TEST(FollowLoadTest, FiveMinutesOfFillsAreEachFollowedOnce)
{
    const int kFillsPerMinute = 1000;
    const int kMinutes = 5;

    std::shared_ptr<FakeFollowServices> services = std::make_shared<FakeFollowServices>();
    services->lastPrices["XAUUSD"] = "10.0";
    StrategyLeg leg;
    leg.strContractType = services->sector;
    leg.bEnable = 1;
    StrategyInfo strategy;
    strategy.nStragegyId = 1;
    strategy.vecStrategy = {leg};
    const std::vector<StrategyInfo> strategies = {strategy};
    UserStrategy account;
    account.userId = "1001";
    account.strategyId = "1";
    const std::vector<UserStrategy> assignments = {account};

    __time64_t now = CTime(2026, 12, 10, 10, 0, 0).GetTime();
    CConsoleOrderBook book([&] { return now; });
    std::unique_ptr<CFollowDispatcher> dispatcher(new CFollowDispatcher(services));
    book.SetFollow([&](const OrderRow& row) { dispatcher->Dispatch(row, assignments, strategies); });
    book.SetStore([](const OrderRow&) { return true; });  // the order table takes every fill
    book.SetRunning(true);

    auto allDone = [&](size_t expected) {
        return tolvan::test::PumpUntil([&] {
            return services->OrderCount() >= expected && dispatcher->GetIdleCount() == dispatcher->GetWorkerCount();
        }, 60000);
    };

    size_t afterFirstMinute = 0;
    size_t workersAfterFirstMinute = 0;
    int fill = 0;
    for (int minute = 0; minute < kMinutes; ++minute) {
        for (int i = 0; i < kFillsPerMinute; ++i, ++fill) {
            OrderRow event;
            event.clientName = "1001";
            event.oid.Format("%d", fill);
            event.cid.Format("%d", 900000 + fill);
            event.cn = "XAUUSD";
            event.an = "SELL";
            event.fnum = "1";
            event.ps = "10";
            event.ot = CTime(now).Format("%Y-%m-%d %H:%M:%S");
            event.st = "Submitted";
            book.OnOrderEvent(event, assignments);
            event.st = "Filled";
            event.fnum.Format("%d", 1 + fill % 7);  // the quantity tells the fills apart below
            event.ps.Format("%d", 10 * (1 + fill % 7));
            book.OnOrderEvent(event, assignments);
            book.OnOrderEvent(event, assignments);  // the same fill reported twice
            if (i % 16 == 15) {  // one second of fills
                ++now;
                ASSERT_TRUE(allDone(fill + 1)) << "fill " << fill;
            }
        }
        now = CTime(2026, 12, 10, 10, minute + 1, 0).GetTime();
        ASSERT_TRUE(allDone(fill));
        book.ForgetOldFills();
        if (minute == 0) {
            afterFirstMinute = tolvan::test::PrivateBytes();
            workersAfterFirstMinute = dispatcher->GetWorkerCount();
        }
    }

    const auto orders = services->Orders();
    ASSERT_EQ(size_t(kFillsPerMinute * kMinutes), orders.size());
    std::map<CString, int> byQuantity;
    for (const auto& order : orders) {
        EXPECT_EQ(CString("S"), order.request.side);
        ++byQuantity[order.request.quantity];
    }
    for (int q = 1; q <= 7; ++q) {
        CString quantity;
        quantity.Format("%d", q);
        const int expected = kFillsPerMinute * kMinutes / 7 + (q <= (kFillsPerMinute * kMinutes) % 7 ? 1 : 0);
        EXPECT_EQ(expected, byQuantity[quantity]) << quantity;
    }
    EXPECT_EQ(size_t(kFillsPerMinute * kMinutes), book.GetRememberedFillCount());
    EXPECT_LE(book.GetRows().size(), CConsoleOrderBook::kMaxRows);
    EXPECT_LE(dispatcher->GetWorkerCount(), 16u);

    // The fills of the past are forgotten, so the memory stays flat but for the workers a busy
    // machine made the dispatcher add after the first minute.
    const size_t afterLastMinute = tolvan::test::PrivateBytes();
    const size_t addedWorkers = dispatcher->GetWorkerCount() - workersAfterFirstMinute;
    EXPECT_LT(afterLastMinute, afterFirstMinute + 4 * 1024 * 1024 + addedWorkers * StackOfAThread())
        << afterFirstMinute << " -> " << afterLastMinute << ", " << addedWorkers << " workers added";

    EXPECT_EQ(0, dispatcher->StopAll());
    dispatcher.reset();
    std::set<DWORD> workerThreads;
    {
        std::lock_guard<std::recursive_mutex> hold(services->lock);
        workerThreads = services->sendingThreads;
    }
    EXPECT_FALSE(workerThreads.empty());
    EXPECT_TRUE(tolvan::test::PumpUntil([&] {
        for (DWORD thread : workerThreads)
            if (!ThreadHasEnded(thread))
                return false;
        return true;
    }, 30000)) << "a worker's thread is still running";
}

}  // namespace
