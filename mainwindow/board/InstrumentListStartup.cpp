#include "InstrumentListStartup.h"

#include "StartupTasks.h"

#include "MarketDataMessages.h"
#include "MarketListProc.h"
#include "WebServices.h"

namespace {

class CMarketListSource : public IInstrumentListSource
{
public:
    bool FetchNotice(NoticeRecord& notice) const override { return FetchNotices("", notice); }
    int IsCsmListReady() const override { return GetMarketListProc().IsCsmListReady(); }
    int IsCsmInfoReady() const override { return GetMarketListProc().IsCsmInfoReady(); }
    int IsHksListReady() const override { return GetMarketListProc().IsHksListReady(); }
    int IsHksInfoReady() const override { return GetMarketListProc().IsHksInfoReady(); }
    const std::vector<MarketListItem>& GetCsmItems() const override { return GetMarketListProc().GetCsmItems(); }
    const std::vector<QuoteRow>& GetCsmRows() const override { return GetMarketListProc().GetCsmRows(); }
    const std::vector<MarketListItem>& GetHksItems() const override { return GetMarketListProc().GetHksItems(); }
    const std::vector<QuoteRow>& GetHksRows() const override { return GetMarketListProc().GetHksRows(); }
};

}  // namespace

const IInstrumentListSource& MarketListSource()
{
    static CMarketListSource source;
    return source;
}

CInstrumentListStartup::CInstrumentListStartup(const IInstrumentListSource& source)
    : m_source(source), m_thread("instrument-list start-up")
{
}

CInstrumentListStartup::~CInstrumentListStartup()
{
    m_thread.Join(STOP_WAIT_MS);
}

bool CInstrumentListStartup::Start(HWND mainWindow)
{
    return m_thread.Start([this, mainWindow] { Run(mainWindow); });
}

bool CInstrumentListStartup::Stop(DWORD waitMs)
{
    return m_thread.Stop(waitMs);
}

void CInstrumentListStartup::Run(HWND mainWindow)
{
    m_source.FetchNotice(m_notice);
    const IInstrumentListSource& source = m_source;
    // Each step names its message's declaration, so the list it sends is the one its handler reads.
    auto step = [&source, mainWindow](int (IInstrumentListSource::*ready)() const, auto message, int market,
                                      auto& list) {
        typedef decltype(message) Message;
        return InstrumentListStep{[&source, ready] { return (source.*ready)(); },
                                  [mainWindow, market, &list] { Message::Send(mainWindow, list, market); }};
    };
    const std::vector<InstrumentListStep> steps = {
        step(&IInstrumentListSource::IsCsmListReady, MarketListReadyMessage(), 1, source.GetCsmItems()),
        step(&IInstrumentListSource::IsCsmInfoReady, MarketInfoReadyMessage(), 1, source.GetCsmRows()),
        step(&IInstrumentListSource::IsHksListReady, MarketListReadyMessage(), 0, source.GetHksItems()),
        step(&IInstrumentListSource::IsHksInfoReady, MarketInfoReadyMessage(), 0, source.GetHksRows()),
    };
    // The waits go through the thread's own wake, so a stop ends them at once.
    StartupClock clock;
    clock.now = [] { return ::GetTickCount(); };
    clock.sleep = [this](DWORD ms) { m_thread.WaitForWake(ms); };
    clock.stopped = [this] { return m_thread.IsStopRequested(); };
    WaitForInstrumentLists(steps, BUDGET_MS, clock);
    if (m_thread.IsStopRequested() || m_thread.WaitForWake(NOTICE_PAUSE_MS))
        return;
    ::SendMessage(mainWindow, WM_SHOW_NOTICES, 0, 0);
}
