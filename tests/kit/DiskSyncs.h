// Counts the syncs to disk of the test program that includes this header
// (in one of its sources): every fsync and fdatasync of the process,
// SQLite's included, passes here on its way to the C library's.
#pragma once

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>

namespace testkit {

inline std::atomic<int> diskSyncs{0};

inline int SyncToDisk(const char* name, int fd)
{
    ++diskSyncs;
    using Sync = int(int);
    return reinterpret_cast<Sync*>(dlsym(RTLD_NEXT, name))(fd);
}

} // namespace testkit

extern "C" int fdatasync(int fd) noexcept { return testkit::SyncToDisk("fdatasync", fd); }
extern "C" int fsync(int fd) noexcept { return testkit::SyncToDisk("fsync", fd); }
