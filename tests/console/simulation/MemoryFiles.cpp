#include "MemoryFiles.h"

#include <sqlcipher/sqlite3.h>

#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sim_files {

namespace {

struct MemoryFile;

// A file's bytes and the locks the connections hold on it.
struct Content
{
    std::vector<unsigned char> bytes;
    int shared = 0;                   // connections holding at least SHARED
    MemoryFile* reserved = nullptr;
    MemoryFile* pending = nullptr;
    MemoryFile* exclusive = nullptr;
};

struct Disk
{
    std::map<std::string, std::shared_ptr<Content>> files;
    uint64_t sleptMicros = 0;
};

Disk& ThisDisk()
{
    thread_local Disk disk;
    return disk;
}

struct MemoryFile
{
    sqlite3_file base;
    std::shared_ptr<Content>* content;
    std::string* name;
    int lock;
    bool deleteOnClose;
};

Content& Of(sqlite3_file* file)
{
    return **reinterpret_cast<MemoryFile*>(file)->content;
}

MemoryFile* Self(sqlite3_file* file)
{
    return reinterpret_cast<MemoryFile*>(file);
}

void ReleaseLocks(MemoryFile* self, int level)
{
    Content& content = **self->content;
    if (self->lock <= level)
        return;
    if (self->lock >= SQLITE_LOCK_RESERVED) {
        for (MemoryFile** holder : {&content.reserved, &content.pending, &content.exclusive})
            if (*holder == self)
                *holder = nullptr;
    }
    if (level == SQLITE_LOCK_NONE && self->lock >= SQLITE_LOCK_SHARED)
        --content.shared;
    self->lock = level;
}

int Close(sqlite3_file* file)
{
    MemoryFile* self = Self(file);
    ReleaseLocks(self, SQLITE_LOCK_NONE);
    if (self->deleteOnClose) {
        auto found = ThisDisk().files.find(*self->name);
        if (found != ThisDisk().files.end() && found->second == *self->content)
            ThisDisk().files.erase(found);
    }
    delete self->content;
    delete self->name;
    return SQLITE_OK;
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    const std::vector<unsigned char>& bytes = Of(file).bytes;
    const sqlite3_int64 available = (sqlite3_int64)bytes.size() - offset;
    const int copied = available <= 0 ? 0 : (int)(available < amount ? available : amount);
    if (copied > 0)
        memcpy(buffer, bytes.data() + offset, (size_t)copied);
    if (copied == amount)
        return SQLITE_OK;
    memset((unsigned char*)buffer + copied, 0, (size_t)(amount - copied));
    return SQLITE_IOERR_SHORT_READ;
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    std::vector<unsigned char>& bytes = Of(file).bytes;
    if ((sqlite3_int64)bytes.size() < offset + amount)
        bytes.resize((size_t)(offset + amount));
    memcpy(bytes.data() + offset, buffer, (size_t)amount);
    return SQLITE_OK;
}

int Truncate(sqlite3_file* file, sqlite3_int64 size)
{
    Of(file).bytes.resize((size_t)size);
    return SQLITE_OK;
}

int Sync(sqlite3_file*, int)
{
    return SQLITE_OK;
}

int FileSize(sqlite3_file* file, sqlite3_int64* size)
{
    *size = (sqlite3_int64)Of(file).bytes.size();
    return SQLITE_OK;
}

// The locking of SQLite's own files on a disk: many readers (SHARED), one writer to be
// (RESERVED), a writer waiting for the readers to go (PENDING: no new reader), one writer
// (EXCLUSIVE).
int Lock(sqlite3_file* file, int level)
{
    MemoryFile* self = Self(file);
    Content& content = Of(file);
    if (self->lock >= level)
        return SQLITE_OK;
    const auto heldByOther = [self](MemoryFile* holder) { return holder != nullptr && holder != self; };
    if (level == SQLITE_LOCK_SHARED) {
        if (heldByOther(content.pending) || heldByOther(content.exclusive))
            return SQLITE_BUSY;
        ++content.shared;
        self->lock = SQLITE_LOCK_SHARED;
        return SQLITE_OK;
    }
    if (heldByOther(content.reserved) || heldByOther(content.pending) || heldByOther(content.exclusive))
        return SQLITE_BUSY;
    if (level == SQLITE_LOCK_RESERVED) {
        content.reserved = self;
        self->lock = SQLITE_LOCK_RESERVED;
        return SQLITE_OK;
    }
    content.pending = self;
    self->lock = SQLITE_LOCK_PENDING;
    if (content.shared > 1)
        return SQLITE_BUSY;
    content.exclusive = self;
    self->lock = SQLITE_LOCK_EXCLUSIVE;
    return SQLITE_OK;
}

int Unlock(sqlite3_file* file, int level)
{
    ReleaseLocks(Self(file), level);
    return SQLITE_OK;
}

int CheckReservedLock(sqlite3_file* file, int* held)
{
    const Content& content = Of(file);
    MemoryFile* self = Self(file);
    *held = 0;
    for (MemoryFile* holder : {content.reserved, content.pending, content.exclusive})
        if (holder != nullptr && holder != self)
            *held = 1;
    return SQLITE_OK;
}

int FileControl(sqlite3_file*, int, void*)
{
    return SQLITE_NOTFOUND;
}

int SectorSize(sqlite3_file*)
{
    return 4096;
}

int DeviceCharacteristics(sqlite3_file*)
{
    return 0;
}

const sqlite3_io_methods kMethods = {
    1, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl, SectorSize,
    DeviceCharacteristics,
};

sqlite3_vfs* g_system = nullptr;
sqlite3_vfs g_memory;
std::atomic<int> g_anonymous{0};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    MemoryFile* self = Self(file);
    self->base.pMethods = nullptr;
    std::string key = name != nullptr ? name : "<temp " + std::to_string(++g_anonymous) + ">";
    Disk& disk = ThisDisk();
    auto found = disk.files.find(key);
    std::shared_ptr<Content> content;
    if (found != disk.files.end())
        content = found->second;
    else if ((flags & SQLITE_OPEN_CREATE) != 0 || name == nullptr)
        content = disk.files[key] = std::make_shared<Content>();
    else
        return SQLITE_CANTOPEN;
    self->content = new std::shared_ptr<Content>(content);
    self->name = new std::string(key);
    self->lock = SQLITE_LOCK_NONE;
    self->deleteOnClose = name == nullptr || (flags & SQLITE_OPEN_DELETEONCLOSE) != 0;
    self->base.pMethods = &kMethods;
    if (outFlags != nullptr)
        *outFlags = flags;
    return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char* name, int)
{
    ThisDisk().files.erase(name);
    return SQLITE_OK;
}

int Access(sqlite3_vfs*, const char* name, int, int* result)
{
    *result = ThisDisk().files.count(name) != 0 ? 1 : 0;
    return SQLITE_OK;
}

int FullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    sqlite3_snprintf(size, out, "%s", name);
    return SQLITE_OK;
}

int Sleep(sqlite3_vfs*, int micros)
{
    ThisDisk().sleptMicros += (uint64_t)(micros > 0 ? micros : 0);
    return micros;
}

int Randomness(sqlite3_vfs* vfs, int size, char* out)
{
    return g_system->xRandomness(g_system, size, out);
}

int CurrentTime(sqlite3_vfs*, double* now)
{
    return g_system->xCurrentTime(g_system, now);
}

int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now)
{
    return g_system->xCurrentTimeInt64(g_system, now);
}

int GetLastError(sqlite3_vfs*, int, char*)
{
    return 0;
}

}  // namespace

void Install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Thousands of days open tens of connections each: no page cache block of its own for
        // every connection (touched page by page at its first read), pages come one by one;
        // the same for each connection's block of small allocations.
        sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
        sqlite3_config(SQLITE_CONFIG_LOOKASIDE, 0, 0);
        g_system = sqlite3_vfs_find(nullptr);
        memset(&g_memory, 0, sizeof(g_memory));
        g_memory.iVersion = 2;
        g_memory.szOsFile = sizeof(MemoryFile);
        g_memory.mxPathname = 512;
        g_memory.zName = "tolvan-sim-memory";
        g_memory.xOpen = Open;
        g_memory.xDelete = Delete;
        g_memory.xAccess = Access;
        g_memory.xFullPathname = FullPathname;
        g_memory.xDlOpen = g_system->xDlOpen;
        g_memory.xDlError = g_system->xDlError;
        g_memory.xDlSym = g_system->xDlSym;
        g_memory.xDlClose = g_system->xDlClose;
        g_memory.xRandomness = Randomness;
        g_memory.xSleep = Sleep;
        g_memory.xCurrentTime = CurrentTime;
        g_memory.xGetLastError = GetLastError;
        g_memory.xCurrentTimeInt64 = CurrentTimeInt64;
        sqlite3_vfs_register(&g_memory, 1);
        sqlite3* db = nullptr;
        sqlite3_open(":memory:", &db);
        sqlite3_exec(db, "PRAGMA cipher_default_kdf_iter = 1;", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA cipher_default_page_size = 1024;", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA cipher_default_use_hmac = OFF;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    });
}

void Reset()
{
    ThisDisk().files.clear();
}

uint64_t SleptMs()
{
    return ThisDisk().sleptMicros / 1000;
}

bool Exists(const char* path)
{
    return ThisDisk().files.count(path) != 0;
}

}  // namespace sim_files
