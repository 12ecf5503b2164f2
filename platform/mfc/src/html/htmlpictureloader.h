// Loads the pictures of a view's page on a thread of its own, one address after another:
// fetches the bytes and decodes them, up to what one page may load (kMaxPagePictures,
// kMaxPagePicturePixels); the addresses past that count as pictures that cannot be loaded. The view takes the results when it is told (a posted
// message) and shows the page again with them. The thread never touches a window: it only
// posts, and posts nothing more once stopped.
#pragma once

#include "htmlpicturefetch.h"
#include "htmlpicturepixels.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace afxhtml {

class CPictureLoader
{
public:
    struct Result
    {
        std::string address;
        std::shared_ptr<const PicturePixels> pixels;   // null: the picture cannot be loaded
    };

    // Starts loading `addresses`; whenever results wait to be taken, `message` (wParam
    // `cookie`, lParam 0) is posted to `target`, once until they are taken. Null when no
    // thread could be started.
    static std::shared_ptr<CPictureLoader> Start(HWND target, UINT message, WPARAM cookie,
                                                 const std::vector<std::string>& addresses);
    ~CPictureLoader();
    CPictureLoader(const CPictureLoader&) = delete;
    CPictureLoader& operator=(const CPictureLoader&) = delete;

    // The results that came since the last call, in the order of the addresses.
    std::vector<Result> TakeResults();
    // True once every address has its result and all were taken.
    bool IsDone() const;

    // The fetch under way ends at once and nothing more is posted. Waits up to `waitMs` for
    // the thread (it only posts, so the wait holds nothing up); false when it has not ended
    // by then: it is reported and ends on its own, keeping this object alive.
    bool Stop(DWORD waitMs);

private:
    CPictureLoader(HWND target, UINT message, WPARAM cookie,
                   const std::vector<std::string>& addresses);
    static unsigned __stdcall ThreadEntry(void* loader);
    void Run();
    void Deliver(Result result);

    mutable CRITICAL_SECTION m_lock;   // what follows, up to m_fetch
    HWND m_target;                      // NULL once stopped
    std::vector<Result> m_ready;
    bool m_posted;                      // a message is on its way and nothing was taken since
    size_t m_taken;
    const UINT m_message;
    const WPARAM m_cookie;
    const std::vector<std::string> m_addresses;
    HANDLE m_thread;
    CPictureFetch m_fetch;
};

}  // namespace afxhtml
