#include "engine/SqliteVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <mutex>
#include <sys/stat.h>

namespace engine::sqlite {
namespace {

sqlite3_vfs* system = nullptr;  // the default layer, which does the work
sqlite3_vfs layer;

// A journal's writes that follow each other are kept up to this many bytes
// (the default layer writes at most 128 KB less one byte in one call).
constexpr int kRunCapacity = 64 * 1024;

struct File {
    sqlite3_file self;  // first: SQLite sees this
    sqlite3_file* real;
    bool journal;
    const char* path;  // SQLite keeps the name while the file is open
    int flags;
    dev_t device;
    ino_t inode;
    unsigned char* run;  // journal bytes not written yet, from runStart on
    int runLength;
    sqlite3_int64 runStart;
};

constexpr size_t kRealOffset = (sizeof(File) + 7) & ~size_t(7);

File& Of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }

const sqlite3_io_methods* Real(const File& f) { return f.real->pMethods; }

// A run that could not be written stays, so that the journal's next sync
// fails too rather than finding the bytes gone.
int Flush(File& f) {
    if (f.runLength == 0)
        return SQLITE_OK;
    const int rc = Real(f)->xWrite(f.real, f.run, f.runLength, f.runStart);
    if (rc == SQLITE_OK)
        f.runLength = 0;
    return rc;
}

void RememberIdentity(File& f) {
    struct stat info {};
    if (stat(f.path, &info) == 0) {
        f.device = info.st_dev;
        f.inode = info.st_ino;
    }
}

enum class Identity { kSame, kGone, kReplaced };

// What the journal's path names now, against what this process opened.
Identity IdentityOf(const File& f) {
    struct stat info {};
    if (stat(f.path, &info) != 0)
        return Identity::kGone;
    return info.st_dev == f.device && info.st_ino == f.inode ? Identity::kSame : Identity::kReplaced;
}

// The kept journal was removed or replaced since this process opened it:
// writing on would fill a file nobody else sees, reading on would read a
// journal that is no more.
int Reopen(File& f) {
    if (Real(f) != nullptr)
        Real(f)->xClose(f.real);
    f.real->pMethods = nullptr;
    int out = 0;
    const int flags = (f.flags & SQLITE_OPEN_READWRITE) != 0 ? f.flags | SQLITE_OPEN_CREATE : f.flags;
    const int rc = system->xOpen(system, f.path, f.real, flags, &out);
    if (rc != SQLITE_OK)
        return rc;
    RememberIdentity(f);
    return SQLITE_OK;
}

int Close(sqlite3_file* file) {
    File& f = Of(file);
    int rc = SQLITE_OK;
    if (Real(f) != nullptr) {
        rc = Flush(f);
        const int closed = Real(f)->xClose(f.real);
        if (rc == SQLITE_OK)
            rc = closed;
    }
    sqlite3_free(f.run);
    f.run = nullptr;
    return rc;
}

// The look for a hot journal reads its first byte: a kept journal that
// another program removed since (a journal deleted at its commit keeps its
// content) is no journal, and one that replaced it is read instead.
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    File& f = Of(file);
    if (f.journal && offset == 0 && f.runLength == 0 && Real(f) != nullptr) {
        const Identity identity = IdentityOf(f);
        if (identity == Identity::kGone) {
            std::memset(buffer, 0, size_t(amount));
            return SQLITE_IOERR_SHORT_READ;
        }
        if (identity == Identity::kReplaced) {
            if (const int rc = Reopen(f); rc != SQLITE_OK)
                return rc;
        }
    }
    if (Real(f) == nullptr)
        return SQLITE_IOERR_READ;
    const int rc = Flush(f);
    return rc != SQLITE_OK ? rc : Real(f)->xRead(f.real, buffer, amount, offset);
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    File& f = Of(file);
    if (!f.journal)
        return Real(f)->xWrite(f.real, buffer, amount, offset);
    // A transaction's journal starts with its header at offset 0, a whole
    // sector (the later writes there, the record count and the clearing at
    // the end, are a few bytes).
    const bool header = offset == 0 && amount >= 512 && f.runLength == 0;
    if (header && (Real(f) == nullptr || IdentityOf(f) != Identity::kSame)) {
        if (const int rc = Reopen(f); rc != SQLITE_OK)
            return rc;
    }
    if (Real(f) == nullptr)
        return SQLITE_IOERR_WRITE;
    if (f.runLength > 0 && offset == f.runStart + f.runLength && f.runLength + amount <= kRunCapacity) {
        std::memcpy(f.run + f.runLength, buffer, size_t(amount));
        f.runLength += amount;
        return SQLITE_OK;
    }
    if (const int rc = Flush(f); rc != SQLITE_OK)
        return rc;
    if (f.run == nullptr)
        f.run = static_cast<unsigned char*>(sqlite3_malloc(kRunCapacity));
    if (f.run == nullptr || amount > kRunCapacity)
        return Real(f)->xWrite(f.real, buffer, amount, offset);
    std::memcpy(f.run, buffer, size_t(amount));
    f.runStart = offset;
    f.runLength = amount;
    return SQLITE_OK;
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    File& f = Of(file);
    if (Real(f) == nullptr)
        return SQLITE_IOERR_TRUNCATE;
    const int rc = Flush(f);
    return rc != SQLITE_OK ? rc : Real(f)->xTruncate(f.real, size);
}

int Sync(sqlite3_file* file, int flags) {
    File& f = Of(file);
    if (Real(f) == nullptr)
        return SQLITE_IOERR_FSYNC;
    const int rc = Flush(f);
    return rc != SQLITE_OK ? rc : Real(f)->xSync(f.real, flags);
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    File& f = Of(file);
    if (Real(f) == nullptr)
        return SQLITE_IOERR_FSTAT;
    const int rc = Flush(f);
    return rc != SQLITE_OK ? rc : Real(f)->xFileSize(f.real, size);
}

int Lock(sqlite3_file* file, int level) { return Real(Of(file))->xLock(Of(file).real, level); }
int Unlock(sqlite3_file* file, int level) { return Real(Of(file))->xUnlock(Of(file).real, level); }
int CheckReservedLock(sqlite3_file* file, int* out) {
    return Real(Of(file))->xCheckReservedLock(Of(file).real, out);
}

int FileControl(sqlite3_file* file, int op, void* argument) {
    File& f = Of(file);
    if (Real(f) == nullptr)
        return SQLITE_NOTFOUND;
    const int rc = Flush(f);
    return rc != SQLITE_OK ? rc : Real(f)->xFileControl(f.real, op, argument);
}

int SectorSize(sqlite3_file* file) {
    File& f = Of(file);
    return Real(f) == nullptr ? 4096 : Real(f)->xSectorSize(f.real);
}

// A store's journal may stay open between its transactions: the stores all
// keep theirs (PERSIST), and Write opens one afresh that was replaced.
int DeviceCharacteristics(sqlite3_file* file) {
    File& f = Of(file);
    if (Real(f) == nullptr)
        return 0;
    const int own = Real(f)->xDeviceCharacteristics(f.real);
    return (f.flags & SQLITE_OPEN_MAIN_DB) != 0 ? own | SQLITE_IOCAP_UNDELETABLE_WHEN_OPEN : own;
}

int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
    File& f = Of(file);
    return Real(f)->iVersion >= 2 ? Real(f)->xShmMap(f.real, region, size, extend, memory) : SQLITE_IOERR;
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    File& f = Of(file);
    return Real(f)->iVersion >= 2 ? Real(f)->xShmLock(f.real, offset, n, flags) : SQLITE_IOERR;
}
void ShmBarrier(sqlite3_file* file) {
    File& f = Of(file);
    if (Real(f)->iVersion >= 2)
        Real(f)->xShmBarrier(f.real);
}
int ShmUnmap(sqlite3_file* file, int remove) {
    File& f = Of(file);
    return Real(f)->iVersion >= 2 ? Real(f)->xShmUnmap(f.real, remove) : SQLITE_OK;
}
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    File& f = Of(file);
    *out = nullptr;
    return Real(f)->iVersion >= 3 ? Real(f)->xFetch(f.real, offset, amount, out) : SQLITE_OK;
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    File& f = Of(file);
    return Real(f)->iVersion >= 3 ? Real(f)->xUnfetch(f.real, offset, page) : SQLITE_OK;
}

const sqlite3_io_methods kMethods = {
    3,        Close,    Read,       Write,      Truncate,   Sync,     FileSize,
    Lock,     Unlock,   CheckReservedLock,      FileControl,          SectorSize,
    DeviceCharacteristics,          ShmMap,     ShmLock,    ShmBarrier,
    ShmUnmap, Fetch,    Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    File& f = Of(file);
    f = File{};
    f.real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kRealOffset);
    f.real->pMethods = nullptr;
    f.journal = (flags & SQLITE_OPEN_MAIN_JOURNAL) != 0 && name != nullptr;
    f.path = name;
    f.flags = flags;
    const int rc = system->xOpen(system, name, f.real, flags, outFlags);
    if (f.real->pMethods == nullptr) {
        f.self.pMethods = nullptr;  // SQLite closes nothing that did not open
        return rc != SQLITE_OK ? rc : SQLITE_CANTOPEN;
    }
    f.self.pMethods = &kMethods;
    if (rc == SQLITE_OK && f.journal)
        RememberIdentity(f);
    return rc;
}

} // namespace

const char* EngineVfsName() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        system = sqlite3_vfs_find(nullptr);
        // The default layer's other entries take the layer only for its
        // path length and own data, which the copy keeps.
        layer = *system;
        layer.szOsFile = int(kRealOffset) + system->szOsFile;
        layer.zName = "ugyv-engine";
        layer.pNext = nullptr;
        layer.xOpen = Open;
        sqlite3_vfs_register(&layer, 0);
    });
    return layer.zName;
}

} // namespace engine::sqlite
