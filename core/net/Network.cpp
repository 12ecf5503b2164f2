#include "Network.h"

#include "HostAddress.h"
#include "LoginServerAddress.h"
#include "Md5.h"
#include "ServerClock.h"
#include "SessionData.h"
#include "TextHelpers.h"

#include <process.h>
#include <stdlib.h>

#include <memory>

namespace {

const char kAcceptedStatus[] = "loginresult@status:1";
const char kRefusedStatus[] = "loginresult@status:-1";

bool Elapsed(DWORD since, DWORD milliseconds)
{
    return ::GetTickCount() - since >= milliseconds;
}

bool IsSignalled(HANDLE event)
{
    return ::WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
}

} // namespace

// What one login thread is given: its own stop event (owned by the connection, closed once
// the thread has ended) and the threads of earlier logins that may still be backing out of
// the client (duplicated handles, closed by the thread).
struct CNetwork::LoginRun
{
    CNetwork* network;
    HANDLE stop;
    std::vector<HANDLE> earlier;
};

CNetwork::CNetwork(const ServerRecord& server, const ClientFactory& makeClient)
    : m_firstAttempt(true), m_reLogin(true), m_async(true), m_loginState(kLoginWaiting), m_active(false),
      m_lostDuringLogin(false), m_loginThread(NULL), m_loginStop(NULL), m_loginRunning(false), m_client(NULL),
      m_server(server)
{
    m_client = makeClient ? makeClient(this) : new CTcpClient(this);
}

CNetwork::~CNetwork()
{
    Disconnect();
    // Every login thread uses this object to its end; they all end once stopped (a host-name
    // lookup in progress first runs its course).
    {
        CSingleLock lock(&m_threadLock, TRUE);
        if (m_loginThread != NULL)
            m_detached.push_back(DetachedLogin{m_loginThread, m_loginStop});
        m_loginThread = m_loginStop = NULL;
    }
    for (const DetachedLogin& login : m_detached)
    {
        ::WaitForSingleObject(login.thread, INFINITE);
        ::CloseHandle(login.thread);
        ::CloseHandle(login.stop);
    }
    m_detached.clear();
    delete m_client;
    {
        CSingleLock lock(&m_queueLock, TRUE);
        m_queue.clear();
    }
}

// ---------------------------------------------------------------------------------------
// Connect and disconnect

void CNetwork::Connect()
{
    if (m_active.exchange(true))
        return;
    CSingleLock lock(&m_threadLock, TRUE);
    m_reLogin = true;
    if (!m_loginRunning && m_reLogin)
        StartLoginThreadLocked();
}

// Returns at once, on any thread (the user-interface thread turns the depth feed off with it):
// the login thread is told to stop and left to end on its own. Its waits watch its stop event;
// a host-name lookup does not, and runs its course first. It is never killed (it may hold the
// client's or the heap's locks), and a later login waits for it before it uses the client.
bool CNetwork::Disconnect()
{
    if (m_active.exchange(false))
    {
        // Under the lock, so an ending login thread cannot grant a re-login afterwards.
        CSingleLock lock(&m_threadLock, TRUE);
        m_reLogin = false;
        ReapEndedLoginsLocked();
        if (m_loginThread != NULL)
        {
            ::SetEvent(m_loginStop);
            m_detached.push_back(DetachedLogin{m_loginThread, m_loginStop});
            m_loginThread = m_loginStop = NULL;
        }
        m_loginRunning = false;
    }
    // Last: the OnClose this raises finds the re-login flag clear. A start of the login
    // thread still connecting is not waited for either: it backs out by itself.
    StopClient();
    return true;
}

// Called with the thread lock held.
void CNetwork::ReapEndedLoginsLocked()
{
    for (auto login = m_detached.begin(); login != m_detached.end();)
    {
        if (!IsSignalled(login->thread))
        {
            ++login;
            continue;
        }
        ::CloseHandle(login->thread);
        ::CloseHandle(login->stop);
        login = m_detached.erase(login);
    }
}

// Called with the thread lock held.
void CNetwork::StartLoginThreadLocked()
{
    if (m_loginThread != NULL)
    {
        // The last thread has finished its work and is only returning.
        ::WaitForSingleObject(m_loginThread, INFINITE);
        ::CloseHandle(m_loginThread);
        ::CloseHandle(m_loginStop);
        m_loginThread = m_loginStop = NULL;
    }
    ReapEndedLoginsLocked();
    std::unique_ptr<LoginRun> run(new LoginRun{this, ::CreateEventA(NULL, TRUE, FALSE, NULL), {}});
    const HANDLE process = ::GetCurrentProcess();
    for (const DetachedLogin& login : m_detached)
    {
        HANDLE earlier = NULL;
        if (::DuplicateHandle(process, login.thread, process, &earlier, SYNCHRONIZE, FALSE, 0))
            run->earlier.push_back(earlier);
    }
    const HANDLE stop = run->stop;
    HANDLE thread = NULL;
    if (stop != NULL)
        thread = (HANDLE)::_beginthreadex(NULL, 0, &CNetwork::LoginThreadEntry, run.get(), 0, NULL);
    if (thread == NULL)
    {
        for (HANDLE earlier : run->earlier)
            ::CloseHandle(earlier);
        if (stop != NULL)
            ::CloseHandle(stop);
        m_reLogin = true;  // let the next close try again
        return;
    }
    run.release();  // the thread's now
    m_reLogin = false;
    m_loginThread = thread;
    m_loginStop = stop;
    m_loginRunning = true;
}

bool CNetwork::IsLoginThreadRunning()
{
    CSingleLock lock(&m_threadLock, TRUE);
    return m_loginRunning;
}

// ---------------------------------------------------------------------------------------
// Login thread

unsigned __stdcall CNetwork::LoginThreadEntry(void* parameter)
{
    std::unique_ptr<LoginRun> run(static_cast<LoginRun*>(parameter));
    // An earlier login stopped by Disconnect may still be backing out of the client (its
    // host-name lookup runs its course): the client is its until it has ended.
    for (HANDLE earlier : run->earlier)
    {
        if (!IsSignalled(run->stop))
        {
            const HANDLE waits[2] = {run->stop, earlier};
            ::WaitForMultipleObjects(2, waits, FALSE, INFINITE);
        }
        ::CloseHandle(earlier);
    }
    if (IsSignalled(run->stop))
        return 0;
    run->network->LoginThread(*run);
    // Stopped: whatever this thread may have started after Disconnect stopped the client goes
    // too (a later login waits for this thread before it touches the client).
    if (IsSignalled(run->stop))
        run->network->StopClient();
    return 0;
}

void CNetwork::LoginThread(const LoginRun& run)
{
    bool firstAttempt = m_firstAttempt.exchange(false);
    while (!IsSignalled(run.stop))
    {
        StopClient();
        if (!firstAttempt && Pause(run, m_timings.retryPauseMs))
            return;
        firstAttempt = false;
        if (!WaitUntilStopped(run))
            return;

        const ServerRecord server = GetServer();
        // A port that no connection can use is not retried: the login server names the
        // server anew in its reply to the fall-back login.
        USHORT port = 0;
        if (ParsePortText(server.GetPort(), port))
        {
            Outcome outcome = StartClient(run, server.GetHost(), port, m_timings.connectWaitMs);
            if (outcome == Outcome::Stopped)
                return;
            if (outcome == Outcome::Failed)
                continue;

            CSessionData& session = GetSessionData();
            outcome = SendLoginAndWait(run, BuildMarkLogin(session.GetPassword(), GetMark(), session.m_strUserName,
                                                           server.GetField(ServerRecord::kLoginRange)));
            if (outcome == Outcome::Stopped)
                return;
            if (outcome == Outcome::Succeeded && m_client->GetState() == ClientState::Started &&
                FinishLoginThread(run, true))
                return;
        }

        const Outcome outcome = FallbackLogin(run);
        if (outcome != Outcome::Failed)
            return;
        break;
    }
    FinishLoginThread(run, false);
}

// A fresh user login on the login server, repeated until one is accepted.
CNetwork::Outcome CNetwork::FallbackLogin(const LoginRun& run)
{
    while (!IsSignalled(run.stop))
    {
        StopClient();
        if (Pause(run, m_timings.fallbackPauseMs) || !WaitUntilStopped(run))
            return Outcome::Stopped;
        CString host;
        USHORT port = 0;
        if (!GetLoginServerAddress(host, port))
            continue;
        Outcome outcome = StartClient(run, host, port, m_timings.fallbackConnectWaitMs);
        if (outcome == Outcome::Stopped)
            return outcome;
        if (outcome == Outcome::Failed)
            continue;
        if (Pause(run, m_timings.fallbackSettleMs))
            return Outcome::Stopped;

        CSessionData& session = GetSessionData();
        const ServerRecord server = GetServer();
        outcome = SendLoginAndWait(run, BuildFallbackLogin(session.m_strUserName, session.GetPassword(),
                                                           server.GetName(), session.m_strLoginRange));
        if (outcome == Outcome::Stopped)
            return outcome;
        if (outcome == Outcome::Succeeded && ParseLoginReply(GetLoginReply()) && FinishLoginThread(run, true))
            return Outcome::Succeeded;
    }
    return Outcome::Failed;
}

// Starts the client and waits until it is connected.
CNetwork::Outcome CNetwork::StartClient(const LoginRun& run, const CString& host, USHORT port, DWORD waitMs)
{
    {
        CSingleLock lock(&m_threadLock, TRUE);
        m_lostDuringLogin = false;
    }
    {
        // A new connection is a new stream: bytes left from the last one cannot continue it.
        CSingleLock lock(&m_receiveLock, TRUE);
        m_framer.Reset();
    }
    if (!m_client->Start(host, port, m_async))
        return Outcome::Failed;
    const DWORD since = ::GetTickCount();
    for (;;)
    {
        const ClientState state = m_client->GetState();
        if (state == ClientState::Started)
            return Outcome::Succeeded;
        if (state != ClientState::Starting || Elapsed(since, waitMs))
            return Outcome::Failed;
        if (Pause(run, 10))
            return Outcome::Stopped;
    }
}

CNetwork::Outcome CNetwork::SendLoginAndWait(const LoginRun& run, const CString& text)
{
    m_loginState = kLoginWaiting;
    if (!SendText(text))
        return Outcome::Failed;
    const DWORD since = ::GetTickCount();
    while (m_loginState.load() == kLoginWaiting && !Elapsed(since, m_timings.answerWaitMs))
        if (Pause(run, m_timings.answerPollMs))
            return Outcome::Stopped;
    return m_loginState.load() == kLoginAccepted ? Outcome::Succeeded : Outcome::Failed;
}

bool CNetwork::WaitUntilStopped(const LoginRun& run)
{
    while (m_client->GetState() != ClientState::Stopped)
        if (Pause(run, m_timings.statePollMs))
            return false;
    return true;
}

bool CNetwork::Pause(const LoginRun& run, DWORD milliseconds)
{
    return ::WaitForSingleObject(run.stop, milliseconds) == WAIT_OBJECT_0;
}

void CNetwork::StopClient()
{
    if (m_client->IsActive())
        m_client->Stop();
}

// The login thread's end: the next lost connection may start a new login. False, with nothing changed, when the connection closed while the login completed:
// nobody else would log in again, so the thread carries on.
bool CNetwork::FinishLoginThread(const LoginRun& run, bool loggedIn)
{
    CSingleLock lock(&m_threadLock, TRUE);
    // A thread that Disconnect let go only ends.
    if (run.stop != m_loginStop)
        return true;
    if (loggedIn && m_lostDuringLogin)
        return false;
    m_loginRunning = false;
    m_reLogin = true;
    return true;
}

// ---------------------------------------------------------------------------------------
// Login texts and replies

CString CNetwork::BuildMarkLogin(const CString& password, const CString& mark, const CString& user,
                                 const CString& serverLoginRange)
{
    const CString digest = Md5Hex(Md5Hex(password) + mark + serverLoginRange);
    return "login@mark:" + digest + "#name:" + user + "#loginrange:" + serverLoginRange + "#@";
}

CString CNetwork::BuildFallbackLogin(const CString& user, const CString& password, const CString& serverName,
                                     const CString& loginRange)
{
    CString text = "login@uName:" + user + "#uPwd:" + Md5Hex(user + Md5Hex(password)) + "#uContract:" + serverName;
    if (!loginRange.IsEmpty())
        text += "#uRange:" + loginRange;
    return text + "#@";
}

bool CNetwork::ParseLoginReply(const CString& reply)
{
    const int at = reply.Find('@');
    if (at < 0)
        return false;
    CStringArray fields;
    SplitString(fields, reply.Mid(at + 1), "#", true, true);
    if (fields.GetSize() < 7)
        return false;

    CString mark, loginRange, serverList;
    bool hasMark = false, hasLoginRange = false;
    for (INT_PTR i = 1; i < fields.GetSize(); ++i)
    {
        const CString prefixed = "#" + fields[i];
        if (prefixed.Find("#mark:") == 0)
        {
            mark = prefixed.Mid(6);
            hasMark = true;
        }
        else if (prefixed.Find("#loginrange:") == 0)
        {
            loginRange = prefixed.Mid(12);
            hasLoginRange = true;
        }
        else if (prefixed.Find("#markserver:") == 0)
        {
            serverList = prefixed.Mid(12);
        }
    }

    // The first listed server is the one this connection now stands for.
    const int entryEnd = serverList.Find('&');
    const CString firstEntry = entryEnd >= 0 ? serverList.Left(entryEnd) : serverList;
    CStringArray entry;
    SplitString(entry, firstEntry, "|", true, true);
    USHORT port = 0;
    if (entry.GetSize() < 10 || !ParsePortText(entry[ServerRecord::kPort], port))
        return false;

    CSingleLock lock(&m_replyLock, TRUE);
    if (hasMark)
        m_mark = mark;
    if (hasLoginRange)
        m_loginRange = loginRange;
    for (int field = 2; field <= 9; ++field)
        m_server.m_strFields[field] = entry[field];
    if (atoi(m_server.m_strFields[ServerRecord::kType]) == 1)
    {
        m_server.m_strFields[ServerRecord::kOpenTime] = "06:00";
        m_server.m_strFields[ServerRecord::kCloseTime] = "24:00";
    }
    return true;
}

CString CNetwork::FormatArrivalTime(const CTime& time)
{
    return time.Format("20%y%m%d %H:%M:%S");
}

// ---------------------------------------------------------------------------------------
// Accessors

void CNetwork::SetMark(const CString& mark)
{
    CSingleLock lock(&m_replyLock, TRUE);
    m_mark = mark;
}

CString CNetwork::GetMark()
{
    CSingleLock lock(&m_replyLock, TRUE);
    return m_mark;
}

void CNetwork::SetLoginRange(const CString& loginRange)
{
    CSingleLock lock(&m_replyLock, TRUE);
    m_loginRange = loginRange;
}

CString CNetwork::GetLoginRange()
{
    CSingleLock lock(&m_replyLock, TRUE);
    return m_loginRange;
}

ServerRecord CNetwork::GetServer()
{
    CSingleLock lock(&m_replyLock, TRUE);
    return m_server;
}

CString CNetwork::GetLoginReply()
{
    CSingleLock lock(&m_replyLock, TRUE);
    return m_loginReply;
}

bool CNetwork::SendText(const CString& text)
{
    return m_client->Send(reinterpret_cast<const BYTE*>((LPCSTR)text), text.GetLength());
}

void CNetwork::TakeMessages(std::vector<NetMessage>& messages)
{
    messages.clear();
    CSingleLock lock(&m_queueLock, TRUE);
    messages.swap(m_queue);
}

size_t CNetwork::GetQueuedCount()
{
    CSingleLock lock(&m_queueLock, TRUE);
    return m_queue.size();
}

size_t CNetwork::GetDroppedBytes()
{
    CSingleLock lock(&m_receiveLock, TRUE);
    return m_framer.GetDroppedBytes();
}

// ---------------------------------------------------------------------------------------
// Client events

ListenerResult CNetwork::OnConnecting(IClient*, SOCKET)
{
    return ListenerResult::Ignore;
}

ListenerResult CNetwork::OnConnected(IClient*)
{
    return ListenerResult::Ok;
}

ListenerResult CNetwork::OnSent(IClient*, const BYTE*, int)
{
    return ListenerResult::Ignore;
}

ListenerResult CNetwork::OnReceivedLength(IClient*, int)
{
    return ListenerResult::Ignore;
}

ListenerResult CNetwork::OnReceive(IClient*, const BYTE* data, int length)
{
    if (data == NULL || length < 1)
        return ListenerResult::Ok;
    const CString arrival = FormatArrivalTime(GetServerTime());
    std::vector<CString> messages;
    // Lock order: receive buffer, then queue, then login reply.
    CSingleLock receiveLock(&m_receiveLock, TRUE);
    m_framer.Append(reinterpret_cast<const char*>(data), (size_t)length, messages);
    for (const CString& text : messages)
    {
        {
            CSingleLock queueLock(&m_queueLock, TRUE);
            NetMessage message;
            message.strTime = arrival;
            message.strText = text;
            m_queue.push_back(message);
        }
        NoteLoginResult(text);
    }
    return ListenerResult::Ok;
}

void CNetwork::NoteLoginResult(const CString& message)
{
    if (message.Find(kRefusedStatus) >= 0)
    {
        m_loginState = kLoginRefused;
    }
    else if (message.Find(kAcceptedStatus) >= 0)
    {
        {
            CSingleLock lock(&m_replyLock, TRUE);
            m_loginReply = message;
        }
        m_loginState = kLoginAccepted;
    }
}

ListenerResult CNetwork::OnClose(IClient*)
{
    ConnectionLost();
    return ListenerResult::Ok;
}

ListenerResult CNetwork::OnError(IClient*, SocketOperation, int)
{
    // A reset shows as an error or as a plain end of stream, depending on when it is read:
    // both are a lost connection.
    ConnectionLost();
    return ListenerResult::Ok;
}

void CNetwork::ConnectionLost()
{
    CSingleLock lock(&m_threadLock, TRUE);
    if (m_loginRunning)
        m_lostDuringLogin = true;
    else if (m_reLogin)
        StartLoginThreadLocked();
}
