// Messages that carry a declared record: the handler finds the sender's record and the plain
// value beside it in whichever parameter the declaration names, and a posted record is freed
// exactly once whether it is taken, refused by a gone window, or still queued when the
// window goes.
#include "windows_test_app.h"

#include <RecordMessage.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const UINT kInWParam = WM_APP + 40;
const UINT kInLParam = WM_APP + 41;
const UINT kPosted = WM_APP + 42;

struct Counted
{
    static int alive;
    int value;
    explicit Counted(int v) : value(v) { ++alive; }
    Counted(const Counted& other) : value(other.value) { ++alive; }
    ~Counted() { --alive; }
};
int Counted::alive = 0;

typedef RecordMessage<kInWParam, const Counted> InWParam;
typedef RecordMessage<kInLParam, Counted, kRecordInLParam> InLParam;
typedef PostedRecordMessage<kPosted, Counted, kRecordInLParam> Posted;

struct Seen
{
    const Counted* record = nullptr;
    INT_PTR other = 0;
    int taken = -1;
};
Seen g_seen;

LRESULT CALLBACK Receiver(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == InWParam::kId) {
        g_seen.record = InWParam::Read(wParam, lParam);
        g_seen.other = InWParam::Other(wParam, lParam);
        return 1;
    }
    if (message == InLParam::kId) {
        g_seen.record = InLParam::Read(wParam, lParam);
        g_seen.other = InLParam::Other(wParam, lParam);
        return 1;
    }
    if (message == Posted::kId) {
        const std::unique_ptr<Counted> taken = Posted::Take(wParam, lParam);
        g_seen.taken = taken ? taken->value : -1;
        g_seen.other = Posted::Other(wParam, lParam);
        return 1;
    }
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

HWND CreateReceiver()
{
    WNDCLASSA cls = {};
    cls.lpfnWndProc = Receiver;
    cls.hInstance = ::GetModuleHandle(NULL);
    cls.lpszClassName = "RecordMessageReceiver";
    ::RegisterClassA(&cls);
    return ::CreateWindowExA(0, cls.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, cls.hInstance, NULL);
}

void PumpPosted(HWND hWnd)
{
    MSG msg;
    while (::PeekMessageA(&msg, hWnd, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
}

TEST(RecordMessageTest, TheHandlerFindsTheSendersRecordAndValueInEitherParameter)
{
    HWND hWnd = CreateReceiver();
    ASSERT_NE(hWnd, (HWND)NULL);
    const Counted first(7);
    Counted second(8);
    struct Case
    {
        std::function<LRESULT()> send;
        const Counted* expected;
        INT_PTR other;
    } cases[] = {
        {[&] { return InWParam::Send(hWnd, first, -1); }, &first, -1},
        {[&] { return InLParam::Send(hWnd, second, 1234); }, &second, 1234},
        {[&] { return InWParam::SendPointer(hWnd, nullptr, 5); }, nullptr, 5},
    };
    for (const Case& c : cases) {
        g_seen = Seen();
        g_seen.record = &first + 1;   // anything but what the handler must report
        EXPECT_EQ(1, c.send());
        EXPECT_EQ(c.expected, g_seen.record);
        EXPECT_EQ(c.other, g_seen.other);
    }
    ::DestroyWindow(hWnd);
}

TEST(RecordMessageTest, APostedRecordIsFreedOnceWhetherTakenRefusedOrLeftQueued)
{
    HWND hWnd = CreateReceiver();
    ASSERT_NE(hWnd, (HWND)NULL);

    // Taken by the handler.
    g_seen = Seen();
    ASSERT_TRUE(Posted::Post(hWnd, std::unique_ptr<Counted>(new Counted(3)), 9));
    EXPECT_EQ(1, Counted::alive);
    PumpPosted(hWnd);
    EXPECT_EQ(3, g_seen.taken);
    EXPECT_EQ(9, g_seen.other);
    EXPECT_EQ(0, Counted::alive);

    // Still queued when the window goes.
    ASSERT_TRUE(Posted::Post(hWnd, std::unique_ptr<Counted>(new Counted(4))));
    ASSERT_TRUE(Posted::Post(hWnd, std::unique_ptr<Counted>(new Counted(5))));
    EXPECT_EQ(2, Counted::alive);
    Posted::DiscardQueued(hWnd);
    EXPECT_EQ(0, Counted::alive);
    MSG left;
    EXPECT_FALSE(::PeekMessageA(&left, hWnd, kPosted, kPosted, PM_NOREMOVE));
    ::DestroyWindow(hWnd);

    // Refused: the window is gone, or there never was one.
    for (HWND gone : {hWnd, (HWND)NULL}) {
        EXPECT_FALSE(Posted::Post(gone, std::unique_ptr<Counted>(new Counted(6))));
        EXPECT_EQ(0, Counted::alive);
    }
}

}  // namespace
