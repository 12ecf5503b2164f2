// A TCP client whose host-name lookups wait until the test lets them go, as a lookup does when
// its name server is slow to answer; the address then found is the loopback address. The gate
// outlives the client, and a test lets it go before the client goes (the client waits for a
// start still inside its lookup).
#pragma once
#include "TcpClient.h"

#include <winsock2.h>
#include <windows.h>

namespace tcptest {

class LookupGate
{
public:
    LookupGate() : m_entered(::CreateEventA(NULL, TRUE, FALSE, NULL)), m_open(::CreateEventA(NULL, TRUE, FALSE, NULL)) {}
    ~LookupGate()
    {
        ::CloseHandle(m_entered);
        ::CloseHandle(m_open);
    }
    LookupGate(const LookupGate&) = delete;
    LookupGate& operator=(const LookupGate&) = delete;

    // A lookup has begun.
    bool WaitUntilEntered(DWORD timeoutMs) { return ::WaitForSingleObject(m_entered, timeoutMs) == WAIT_OBJECT_0; }
    // This lookup and every later one end.
    void Open() { ::SetEvent(m_open); }

    void Pass()
    {
        ::SetEvent(m_entered);
        ::WaitForSingleObject(m_open, INFINITE);
    }

private:
    HANDLE m_entered;
    HANDLE m_open;
};

class SlowLookupClient : public CTcpClient
{
public:
    SlowLookupClient(ITcpClientListener* listener, LookupGate& gate) : CTcpClient(listener), m_gate(gate) {}

protected:
    bool ResolveAddress(LPCSTR, in_addr& address) override
    {
        m_gate.Pass();
        address.s_addr = inet_addr("127.0.0.1");
        return true;
    }

private:
    LookupGate& m_gate;
};

// Opens the gate once `done` is set, or at the latest after `limitMs`: a call that waited for
// the lookup returns then instead of hanging the test, and a test asserting that the call did
// not wait fails.
class GateOpener
{
public:
    GateOpener(LookupGate& gate, DWORD limitMs)
        : m_gate(gate), m_limitMs(limitMs), m_done(::CreateEventA(NULL, TRUE, FALSE, NULL)),
          m_thread(::CreateThread(NULL, 0, &GateOpener::Run, this, 0, NULL))
    {
    }
    ~GateOpener()
    {
        Done();
        ::WaitForSingleObject(m_thread, INFINITE);
        ::CloseHandle(m_thread);
        ::CloseHandle(m_done);
    }
    GateOpener(const GateOpener&) = delete;
    GateOpener& operator=(const GateOpener&) = delete;

    void Done() { ::SetEvent(m_done); }

private:
    static DWORD WINAPI Run(void* self)
    {
        GateOpener& opener = *static_cast<GateOpener*>(self);
        ::WaitForSingleObject(opener.m_done, opener.m_limitMs);
        opener.m_gate.Open();
        return 0;
    }

    LookupGate& m_gate;
    DWORD m_limitMs;
    HANDLE m_done;
    HANDLE m_thread;
};

}  // namespace tcptest
