// The picture loader's thread and the hand-over of its results.
#include "htmlpictureloader.h"

#include <objbase.h>
#include <process.h>

#include <gdiplus.h>

namespace afxhtml {

CPictureLoader::CPictureLoader(HWND target, UINT message, WPARAM cookie,
                               const std::vector<std::string>& addresses)
    : m_target(target), m_posted(false), m_taken(0), m_message(message), m_cookie(cookie),
      m_addresses(addresses), m_thread(NULL)
{
    ::InitializeCriticalSection(&m_lock);
}

CPictureLoader::~CPictureLoader()
{
    if (m_thread != NULL)
        ::CloseHandle(m_thread);
    ::DeleteCriticalSection(&m_lock);
}

std::shared_ptr<CPictureLoader> CPictureLoader::Start(HWND target, UINT message, WPARAM cookie,
                                                      const std::vector<std::string>& addresses)
{
    std::shared_ptr<CPictureLoader> loader(new CPictureLoader(target, message, cookie, addresses));
    // The thread holds the loader too: a loader stopped and let go ends its work on its own.
    std::shared_ptr<CPictureLoader>* held = new std::shared_ptr<CPictureLoader>(loader);
    uintptr_t thread = _beginthreadex(NULL, 0, &CPictureLoader::ThreadEntry, held, 0, NULL);
    if (thread == 0) {
        delete held;
        return nullptr;
    }
    loader->m_thread = reinterpret_cast<HANDLE>(thread);
    return loader;
}

unsigned __stdcall CPictureLoader::ThreadEntry(void* loader)
{
    std::shared_ptr<CPictureLoader>* held = static_cast<std::shared_ptr<CPictureLoader>*>(loader);
    (*held)->Run();
    delete held;
    return 0;
}

void CPictureLoader::Run()
{
    // Picture decoders may be COM objects; GDI+ is started for this thread's decoding (its
    // start-ups are counted, so the program's own use of it is not disturbed).
    HRESULT com = ::CoInitializeEx(NULL, COINIT_MULTITHREADED);
    ULONG_PTR gdiplus = 0;
    Gdiplus::GdiplusStartupInput input;
    bool drawing = Gdiplus::GdiplusStartup(&gdiplus, &input, NULL) == Gdiplus::Ok;
    long long pixelsLoaded = 0;
    for (size_t i = 0; i < m_addresses.size() && !m_fetch.IsAborted(); ++i) {
        std::string bytes;
        Result result{ m_addresses[i], nullptr };
        if (drawing && i < kMaxPagePictures && m_fetch.Fetch(m_addresses[i], bytes))
            result.pixels = DecodePicture(bytes);
        if (result.pixels != nullptr) {
            const long long pixels = (long long)result.pixels->width * result.pixels->height;
            if (pixelsLoaded + pixels > kMaxPagePicturePixels)
                result.pixels = nullptr;
            else
                pixelsLoaded += pixels;
        }
        Deliver(result);
    }
    if (drawing)
        Gdiplus::GdiplusShutdown(gdiplus);
    if (SUCCEEDED(com))
        ::CoUninitialize();
}

void CPictureLoader::Deliver(Result result)
{
    ::EnterCriticalSection(&m_lock);
    m_ready.push_back(std::move(result));
    if (m_target != NULL && !m_posted)
        m_posted = ::PostMessageA(m_target, m_message, m_cookie, 0) != FALSE;
    ::LeaveCriticalSection(&m_lock);
}

std::vector<CPictureLoader::Result> CPictureLoader::TakeResults()
{
    ::EnterCriticalSection(&m_lock);
    std::vector<Result> taken;
    taken.swap(m_ready);
    m_taken += taken.size();
    m_posted = false;
    ::LeaveCriticalSection(&m_lock);
    return taken;
}

bool CPictureLoader::IsDone() const
{
    ::EnterCriticalSection(&m_lock);
    bool done = m_taken == m_addresses.size();
    ::LeaveCriticalSection(&m_lock);
    return done;
}

bool CPictureLoader::Stop(DWORD waitMs)
{
    ::EnterCriticalSection(&m_lock);
    m_target = NULL;
    ::LeaveCriticalSection(&m_lock);
    m_fetch.Abort();
    if (m_thread == NULL || ::WaitForSingleObject(m_thread, waitMs) == WAIT_OBJECT_0)
        return true;
    if (waitMs > 0)
        ::OutputDebugStringA("a picture loader of an HTML view did not end; left running\n");
    return false;
}

}  // namespace afxhtml
