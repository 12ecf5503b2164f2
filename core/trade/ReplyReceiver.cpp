#include "ReplyReceiver.h"

#include "Network.h"

CReplyReceiver::CReplyReceiver(IReceiverHost& host, CNetwork* connection)
    : m_host(host), m_connection(connection), m_worker("reply receiver"), m_paused(0), m_cycles(0), m_cycleMs(100)
{
}

CReplyReceiver::~CReplyReceiver()
{
}

bool CReplyReceiver::Start(bool paused)
{
    if (m_worker.GetHandle() != NULL)
        return false;
    InterlockedExchange(&m_paused, paused ? 1 : 0);
    return m_worker.Start([this] { Loop(); });
}

void CReplyReceiver::RequestStop()
{
    m_worker.RequestStop();
}

bool CReplyReceiver::Stop(DWORD timeoutMs)
{
    RequestStop();
    return m_worker.Stop(timeoutMs);
}

void CReplyReceiver::SetPaused(bool paused)
{
    InterlockedExchange(&m_paused, paused ? 1 : 0);
}

bool CReplyReceiver::IsConnectionUp() const
{
    return m_connection != NULL && m_connection->GetClientState() == ClientState::Started;
}

namespace
{
// Milliseconds of the performance counter: GetTickCount under Wine moves in steps of the
// system tick, which would add up to a step to every pause.
double NowMs()
{
    LARGE_INTEGER now, frequency;
    ::QueryPerformanceCounter(&now);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}
}

void CReplyReceiver::Loop()
{
    // Cycles begin on a grid a cycle length apart, however long their work took (a busy quote
    // stream must not stretch the time a tick waits for its batch) and however late a pause
    // ended (the next pause is the shorter for it, so lateness never adds up); one that overran
    // is followed at once, and an overrun of a whole cycle starts the grid anew. The pause
    // between cycles ends early for a stop, so the shutdown need not wait it out.
    DWORD pause = 0;
    double due = NowMs();
    do
    {
        if (m_paused == 0 && !m_worker.IsStopRequested())
            RunCycle();
        InterlockedIncrement(&m_cycles);
        due += m_cycleMs;
        const double now = NowMs();
        if (now >= due + m_cycleMs)
            due = now;
        pause = now < due ? static_cast<DWORD>(due - now + 0.5) : 0;
    } while (!m_worker.WaitForWake(pause));
    OnThreadEnd();
}
