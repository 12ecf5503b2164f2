// Which records handed between the chart side's threads were freed, and how often: the
// simulation watches each record it sees cross (a history job, a packet, a real-time bar) and
// this program's operator delete reports every free. A record freed twice is told here and
// not freed again (the heap stays whole for the report); one still held once the views are
// quiet is a leak.
#pragma once
#include <cstddef>
#include <string>

namespace chartsim {

class SimRecordLedger
{
public:
    // Starts watching a record (kind: a name for the report).
    static void Watch(const void* record, const char* kind);
    // Forgets everything (a new seed).
    static void Reset();
    // Records watched and not yet freed, and the kind of one of them.
    static size_t Held();
    static std::string AHeldKind();
    // What went wrong since the last Reset: empty when every watched record was freed at most
    // once.
    static std::string Problems();

    // From operator new and delete. OnFree returns false for a record freed already, which
    // must not be freed again.
    static void OnAllocate(const void* block);
    static bool OnFree(const void* block);
};

}  // namespace chartsim
