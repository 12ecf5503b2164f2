// SQLite files held in memory for the console's simulation: a file system of SQLite's own
// (a VFS) made the default, so that the tables' real code opens, keys, locks, journals, reads
// and writes its files as on a disk, while each seed starts with no files and nothing touches
// the machine's disk. Locks between connections behave as on a disk (shared, reserved,
// pending, exclusive), so another connection can hold a table as another program would.
// SQLite's busy timeout sleeps between its tries: here the sleep takes no time and is counted,
// so that the simulation can tell how long the user's thread would have waited. Each thread
// has a file system of its own, so seeds may run side by side.
#pragma once
#include <cstdint>

namespace sim_files {

// Makes the memory files the default for every connection opened from now on, and key
// derivation cheap (one round: the cipher stays, the cost of a real key's derivation per
// opened file is what would not fit a run of thousands of days). Once per process.
void Install();
// Forgets every file of this thread (a new seed).
void Reset();
// The sleeps of this thread's busy waits so far, in milliseconds.
uint64_t SleptMs();
// Whether a file of that name exists on this thread.
bool Exists(const char* path);

}  // namespace sim_files
