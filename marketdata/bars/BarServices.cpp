#include "BarServices.h"
#include <atomic>
#include "WebBarServices.h"

namespace {

std::atomic<IBarServices*> g_installed{nullptr};

}  // namespace

IBarServices& GetBarServices()
{
    static CWebBarServices web;
    IBarServices* installed = g_installed.load();
    return installed != nullptr ? *installed : web;
}

void SetBarServices(IBarServices* services)
{
    g_installed.store(services);
}
