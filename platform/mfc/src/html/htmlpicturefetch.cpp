// Fetching a picture's bytes: libcurl for http and https, the address itself for data:.
#include "htmlpicturefetch.h"

#include "htmladdress.h"
#include "htmlpicturepixels.h"

#include <curl/curl.h>

#include <mutex>

namespace afxhtml {

namespace {

CURL* Handle(void* curl)
{
    return static_cast<CURL*>(curl);
}

void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t OnBytes(char* data, size_t size, size_t count, void* fetch)
{
    size_t length = size * count;
    return static_cast<CPictureFetch*>(fetch)->TakeBytes(data, length) ? length : 0;
}

int OnProgress(void* fetch, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<CPictureFetch*>(fetch)->IsAborted() ? 1 : 0;
}

curl_socket_t OnOpenSocket(void* fetch, curlsocktype, struct curl_sockaddr* address)
{
    return static_cast<CPictureFetch*>(fetch)->OpenSocket(address->family, address->socktype,
                                                          address->protocol);
}

int OnCloseSocket(void* fetch, curl_socket_t socket)
{
    return static_cast<CPictureFetch*>(fetch)->CloseSocket(socket);
}

}  // namespace

CPictureFetch::CPictureFetch()
    : m_curl(NULL), m_aborted(0), m_tooLarge(false), m_target(NULL)
{
    ::InitializeCriticalSection(&m_lock);
}

CPictureFetch::~CPictureFetch()
{
    if (m_curl != NULL)
        curl_easy_cleanup(Handle(m_curl));
    ::DeleteCriticalSection(&m_lock);
}

bool CPictureFetch::Fetch(const std::string& address, std::string& bytes)
{
    bytes.clear();
    if (IsAborted())
        return false;
    if (IsDataAddress(address))
        return DecodeDataAddress(address, kMaxPictureBytes, bytes);
    if (IsHttpAddress(address))
        return FetchHttp(address, bytes);
    return false;
}

void CPictureFetch::Abort()
{
    ::InterlockedExchange(&m_aborted, 1);
    // Sockets are closed only under the same lock, so these are still curl's. A shut down
    // connection wakes the transfer at once; it then fails.
    ::EnterCriticalSection(&m_lock);
    for (SOCKET socket : m_sockets)
        ::shutdown(socket, SD_BOTH);
    ::LeaveCriticalSection(&m_lock);
}

bool CPictureFetch::FetchHttp(const std::string& address, std::string& bytes)
{
    if (m_curl == NULL) {
        InitCurlOnce();
        m_curl = curl_easy_init();
        if (m_curl == NULL)
            return false;
    }
    CURL* curl = Handle(m_curl);
    const std::string request = RequestAddress(address);
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, request.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, (long)CONNECT_TIMEOUT_MS);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, (long)TRANSFER_TIMEOUT_MS);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBytes);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, OnOpenSocket);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, OnCloseSocket);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, this);
    m_target = &bytes;
    m_tooLarge = false;
    CURLcode code = curl_easy_perform(curl);
    m_target = NULL;
    if (code != CURLE_OK || m_tooLarge || IsAborted()) {
        bytes.clear();
        return false;
    }
    return true;
}

bool CPictureFetch::TakeBytes(const char* data, size_t length)
{
    if (m_target->size() + length > kMaxPictureBytes) {
        m_tooLarge = true;
        return false;   // ends the transfer
    }
    m_target->append(data, length);
    return true;
}

SOCKET CPictureFetch::OpenSocket(int family, int type, int protocol)
{
    ::EnterCriticalSection(&m_lock);
    SOCKET opened = INVALID_SOCKET;
    if (!IsAborted()) {
        opened = ::socket(family, type, protocol);
        if (opened != INVALID_SOCKET)
            m_sockets.push_back(opened);
    }
    ::LeaveCriticalSection(&m_lock);
    return opened;
}

int CPictureFetch::CloseSocket(SOCKET socket)
{
    ::EnterCriticalSection(&m_lock);
    for (size_t i = 0; i < m_sockets.size(); ++i) {
        if (m_sockets[i] == socket) {
            m_sockets.erase(m_sockets.begin() + (INT_PTR)i);
            break;
        }
    }
    int result = ::closesocket(socket);
    ::LeaveCriticalSection(&m_lock);
    return result;
}

}  // namespace afxhtml
