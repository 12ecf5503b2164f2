#include "SimRecordLedger.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace chartsim {

namespace {

// The mark of a removed entry: an address no block has.
const char kRemovedMark = 0;
const void* const kTombstone = &kRemovedMark;

// Open addressing over blocks of plain memory: the ledger runs inside operator new and
// delete, so it allocates nothing through them.
class PointerTable
{
public:
    enum { kCapacity = 1 << 15 };

    // False when the table is full of live entries.
    bool Insert(const void* key, const char* kind)
    {
        if (m_used * 2 >= kCapacity && !Compact())
            return false;
        // The key may stand past a removed entry's place: the whole probe is searched first.
        size_t free = kCapacity;
        size_t at = Slot(key);
        for (; m_slots[at].key != nullptr; at = (at + 1) % kCapacity)
        {
            if (m_slots[at].key == key)
            {
                m_slots[at].kind = kind;
                return true;
            }
            if (m_slots[at].key == kTombstone && free == kCapacity)
                free = at;
        }
        if (free == kCapacity)
        {
            free = at;
            ++m_used;
        }
        m_slots[free] = {key, kind};
        ++m_count;
        return true;
    }
    const char* Remove(const void* key)
    {
        if (m_count == 0)
            return nullptr;
        for (size_t at = Slot(key); m_slots[at].key != nullptr; at = (at + 1) % kCapacity)
        {
            if (m_slots[at].key == key)
            {
                const char* kind = m_slots[at].kind;
                m_slots[at].key = kTombstone;
                --m_count;
                return kind;
            }
        }
        return nullptr;
    }
    void Clear()
    {
        for (Entry& entry : m_slots)
            entry = Entry();
        m_count = 0;
        m_used = 0;
    }
    size_t Count() const { return m_count; }
    const char* AnyKind() const
    {
        for (const Entry& entry : m_slots)
            if (entry.key != nullptr && entry.key != kTombstone)
                return entry.kind;
        return nullptr;
    }

private:
    struct Entry
    {
        const void* key = nullptr;
        const char* kind = nullptr;
    };

    // The removed entries' places freed again; false when the live entries fill half the table.
    bool Compact()
    {
        if (m_count * 2 >= kCapacity)
            return false;
        Entry* live = static_cast<Entry*>(std::malloc(sizeof(Entry) * (m_count + 1)));
        if (live == nullptr)
            return false;
        size_t kept = 0;
        for (const Entry& entry : m_slots)
            if (entry.key != nullptr && entry.key != kTombstone)
                live[kept++] = entry;
        Clear();
        for (size_t i = 0; i < kept; ++i)
            Insert(live[i].key, live[i].kind);
        std::free(live);
        return true;
    }

    static size_t Slot(const void* key)
    {
        uint64_t value = reinterpret_cast<uintptr_t>(key);
        value ^= value >> 17;
        value *= 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(value >> 40) % kCapacity;
    }

    Entry m_slots[kCapacity];
    size_t m_count = 0;  // live entries
    size_t m_used = 0;   // live entries and the places of removed ones
};

PointerTable& HeldTable()
{
    static PointerTable* table = new (std::malloc(sizeof(PointerTable))) PointerTable();
    return *table;
}

PointerTable& FreedTable()
{
    static PointerTable* table = new (std::malloc(sizeof(PointerTable))) PointerTable();
    return *table;
}

char g_problems[512];
bool g_watching = false;

}  // namespace

void SimRecordLedger::Watch(const void* record, const char* kind)
{
    if (record == nullptr)
        return;
    g_watching = true;
    FreedTable().Remove(record);
    if (!HeldTable().Insert(record, kind) && g_problems[0] == '\0')
        std::snprintf(g_problems, sizeof g_problems, "more records held than the ledger can watch");
}

void SimRecordLedger::Reset()
{
    HeldTable().Clear();
    FreedTable().Clear();
    g_problems[0] = '\0';
}

size_t SimRecordLedger::Held()
{
    return HeldTable().Count();
}

std::string SimRecordLedger::AHeldKind()
{
    const char* kind = HeldTable().AnyKind();
    return kind != nullptr ? kind : "";
}

std::string SimRecordLedger::Problems()
{
    return g_problems;
}

void SimRecordLedger::OnAllocate(const void* block)
{
    if (g_watching)
        FreedTable().Remove(block);
}

bool SimRecordLedger::OnFree(const void* block)
{
    if (!g_watching || block == nullptr)
        return true;
    if (const char* kind = HeldTable().Remove(block))
    {
        // The freed table forgets everything when full: a double free comes soon after.
        if (!FreedTable().Insert(block, kind))
        {
            FreedTable().Clear();
            FreedTable().Insert(block, kind);
        }
        return true;
    }
    if (const char* kind = FreedTable().Remove(block))
    {
        if (g_problems[0] == '\0')
            std::snprintf(g_problems, sizeof g_problems, "a %s was freed twice", kind);
        return false;
    }
    return true;
}

}  // namespace chartsim

// Every allocation and free of this program passes the ledger.
void* operator new(std::size_t size)
{
    void* block = std::malloc(size != 0 ? size : 1);
    if (block == nullptr)
        throw std::bad_alloc();
    chartsim::SimRecordLedger::OnAllocate(block);
    return block;
}

void* operator new[](std::size_t size)
{
    return ::operator new(size);
}

void operator delete(void* block) noexcept
{
    if (chartsim::SimRecordLedger::OnFree(block))
        std::free(block);
}

void operator delete[](void* block) noexcept
{
    ::operator delete(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    ::operator delete(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    ::operator delete(block);
}
