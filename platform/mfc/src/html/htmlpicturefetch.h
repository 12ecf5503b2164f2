// The bytes of a page's picture, fetched from its address on the loader's thread: an http or
// https address by a GET request (as a browser asks for a picture), a data: address from the
// address itself. Another thread may abort the fetch under way.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <string>
#include <vector>

namespace afxhtml {

class CPictureFetch
{
public:
    // Time-outs of a picture's request, as for the program's other web requests.
    enum { CONNECT_TIMEOUT_MS = 5000, TRANSFER_TIMEOUT_MS = 10000 };

    CPictureFetch();
    ~CPictureFetch();
    CPictureFetch(const CPictureFetch&) = delete;
    CPictureFetch& operator=(const CPictureFetch&) = delete;

    // The bytes at `address` (at most kMaxPictureBytes); false when they cannot be had: a
    // failed or refused request, an answer other than 2xx, a malformed data: address, more
    // bytes than the limit, or an abort. On the loader's thread only.
    bool Fetch(const std::string& address, std::string& bytes);

    // From any thread: the fetch under way ends at once (its connection is shut down), and
    // every later one fails.
    void Abort();
    bool IsAborted() const { return m_aborted != 0; }

    // The transfer's own steps (its callbacks).
    bool TakeBytes(const char* data, size_t length);
    SOCKET OpenSocket(int family, int type, int protocol);
    int CloseSocket(SOCKET socket);

private:
    bool FetchHttp(const std::string& address, std::string& bytes);

    void* m_curl;                   // one handle for all the page's pictures (keeps a connection)
    CRITICAL_SECTION m_lock;        // the sockets in use, shut down by Abort
    std::vector<SOCKET> m_sockets;
    volatile LONG m_aborted;
    bool m_tooLarge;
    std::string* m_target;
};

}  // namespace afxhtml
