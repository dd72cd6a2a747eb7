// The engine behind BTRCALL: one per process, guarded by one mutex (worker
// threads share it), holding the open files with their positions and the
// storage backend. Internal to engine/; callers use btrcall.h and
// RecordFiles.h.
//
// Invariants:
//  1. A position block names a file by slot and serial; a stale or foreign
//     block answers 3.
//  2. `current` implies `hasPosition`; Update and Delete need `current`.
//  3. `path` >= 0 only after a key operation; then `image` is that key's
//     image of the record at `position` (kept after a delete, so Next and
//     Previous go on from the gap).
//  4. `onCursor` means the file's walk stands on the current record; any
//     write anywhere closes every walk (the backend's write generation).
//  5. After a transaction ends without committing (Abort, or a failed End),
//     a handle that stood on a record at Begin and stands on that record
//     still stands on it with its key path and change stamp of Begin (the
//     stored record is that of Begin again: a retried update succeeds, one
//     over another's later change answers 80). Every other handle that
//     read or wrote inside the transaction has no position (Update and
//     Delete answer 8 until it reads again). A position handed out inside
//     the transaction is never handed out again (the backend keeps its
//     position counter past a rollback).
//  6. Float key segments hold -0 and 0 as one value (one key image).
//  7. Auto-increment inserts of several processes at once each get a
//     distinct next number: a number another process took between the
//     read of the highest and the write is counted again.
//  8. A record file open in one process is claimed in every other one
//     (Store::Claim): an exclusive open, Create over it and the whole-file
//     verbs answer 85 while another process has it open, and an open
//     answers 85 while another holds it exclusively. Claims end with the
//     process.
//  9. A commit over several stores is all-or-nothing for whichever process
//     opens any of them next, on any workstation: the backend keeps what
//     recovery needs beside the stores, never in a per-process or per-user
//     folder, and removes what killed processes left behind. A journal a
//     store keeps open between transactions is always the one at its path:
//     one that another program removed is never replayed, and one removed
//     or replaced is opened afresh before a transaction writes it.
// 10. Begin locks nothing. A transaction locks a store for writing at its
//     first touch of it through a handle that may write (a read, so that
//     what it reads is what it writes over, or a write), and its commit
//     writes only the stores it changed; a read through a read-only handle
//     takes only a read lock. Transactions that write different folders and
//     read the others read-only never wait on each other. A write to a
//     store the transaction has only read waits for another process's
//     commit there when the transaction has written nothing yet (its
//     updates then answer 80 for what changed since its read); where the
//     two would wait on each other, it answers 85 at once and may be
//     retried.
// 11. Readers of other processes read the committed state of a store
//     whatever the size of an open transaction in it (the transaction keeps
//     its changes in memory until its commit).
// 12. Outside a transaction, reads keep their stores' read locks between
//     calls (one read transaction for a run of reads, the walks left open),
//     and let them go before any write and at least every 20 ms however
//     busy the reader: a writer of another process waits at most that long
//     on this process's reads. A read that must wait for another process's
//     lock lets the reads it holds go first (that process may be waiting for
//     them), so no read waits while holding up another's commit.
// 13. SQL statements (SqlAccess.h) run on the backend's one connection and
//     in its transaction: an installation's `kova` store commits with the
//     record stores, all or nothing (9). Inside a transaction a statement
//     that writes, or one prepared for writing, locks the store as a handle
//     that may write does (10); on the server each runs in a savepoint, so
//     that a failed one leaves the transaction going, as on SQLite. Outside
//     one a statement that writes is a verb of its own, and a read lets the
//     held reads go before it runs and its own lock go with its last row or
//     its reset (12). A record file SQL reads counts as open (8).
#pragma once

#include "engine/Filter.h"
#include "engine/InstallationBackend.h"
#include "engine/btrcall.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

struct OpenFile {
    uint32_t serial = 0;
    Store* store = nullptr;
    std::string name;
    FileSpec spec;
    std::vector<uint16_t> keyLength;  // key value length per key
    std::unique_ptr<Table> table;
    bool readOnly = false;
    bool exclusive = false;
    bool ownerVerified = true;

    bool hasPosition = false;
    bool current = false;
    int path = -1;
    int64_t position = 0;
    int64_t stamp = 0;
    bool onCursor = false;
    RowView row;  // the current record while onCursor
    uint8_t image[kMaxKeyLength + 1] = {};
    uint16_t imageLength = 0;

    // Where the handle stood when the running transaction began.
    struct Standing {
        bool hasPosition = false;
        bool current = false;
        int path = -1;
        int64_t position = 0;
        int64_t stamp = 0;
        uint8_t image[kMaxKeyLength + 1] = {};
        uint16_t imageLength = 0;
    } atBegin;

    // The stored record at (keptPosition, keptStamp) as this handle last
    // read or wrote it: a stamp names one content of a position, so an
    // update over that stamp needs no read of the stored record.
    std::vector<uint8_t> kept;
    int64_t keptPosition = 0;
    int64_t keptStamp = -1;

    uint8_t keyImages[kMaxKeys][kMaxKeyLength + 1] = {};
    uint8_t probe[kMaxKeyLength + 1] = {};
    KeyImages images;
    Filter filter;
    std::vector<uint8_t> descriptor;
};

struct Call {
    void* data;
    uint32_t* dataLen;
    void* key;
    uint8_t keyLen;
    int8_t keyNum;
};

class Engine {
public:
    static Engine& Instance();
    Engine();
    ~Engine();

    int16_t Dispatch(uint16_t op, void* posBlock, const Call& call);

    std::mutex& Mutex() { return mutex_; }
    InstallationBackend& Storage() { return *backend_; }
    // The store of the folder of a record path and the file's upper-cased name.
    int16_t AcquireStore(const std::string& path, bool create, Store*& store, std::string& name);
    int16_t AcquireFile(const std::string& file, bool create, Store*& store);
    bool IsOpen(const Store* store, const std::string& name) const;
    // A whole-file verb's claim on a record file: 85 while this or another
    // process has it open. Store::Unclaim(name, true) ends it.
    int16_t ClaimWhole(Store* store, const std::string& name);
    // Ends this process's exclusive open of the record file, its claim
    // passing to the caller (Store::Unclaim(name, true) ends it); false when
    // the file is not open exclusively here.
    bool TakeOverExclusive(Store* store, const std::string& name);
    void SetBusyTimeout(int milliseconds) { backend_->SetBusyTimeout(milliseconds); }
    void NameInstallationRoot(const std::string& root) { backend_->NameRoot(root); }

private:
    OpenFile* FileOf(void* posBlock);
    // One operation on an open file, after the dispatch's locking.
    int16_t Perform(uint16_t base, void* posBlock, OpenFile& file, const Call& call, bool keyOnly);
    int16_t Open(void* posBlock, const Call& call);
    int16_t Close(void* posBlock, OpenFile& file);
    int16_t Create(const Call& call);
    int16_t Stat(OpenFile& file, const Call& call);
    int16_t SetOwner(OpenFile& file, const Call& call);
    int16_t ClearOwner(OpenFile& file);

    int16_t Insert(OpenFile& file, const Call& call);
    int16_t Update(OpenFile& file, const Call& call);
    int16_t Delete(OpenFile& file);
    // Numbers the zero auto-increment fields; `assigned` gets the numbers
    // given (0: the field kept the caller's value).
    int16_t AssignAutoIncrement(OpenFile& file, uint8_t* record, int64_t (&assigned)[kMaxKeys]);
    void BuildImages(OpenFile& file, const uint8_t* record);
    // The keys (a bit each) whose images in file.images differ from those of `stored`.
    uint32_t ChangedKeys(const OpenFile& file, const uint8_t* stored) const;

    int16_t GetByKey(OpenFile& file, uint16_t op, const Call& call, bool keyOnly);
    int16_t GetNeighbour(OpenFile& file, Direction direction, const Call& call, bool keyOnly);
    int16_t Step(OpenFile& file, uint16_t op, const Call& call);
    int16_t GetPosition(OpenFile& file, const Call& call);
    int16_t GetDirect(OpenFile& file, const Call& call);
    int16_t GetByPercentage(OpenFile& file, const Call& call);
    int16_t FindPercentage(OpenFile& file, const Call& call);
    int16_t Extended(OpenFile& file, uint16_t op, const Call& call);

    // Makes a row the current record on `path` (-1: position order only)
    // and hands it to the caller.
    int16_t Deliver(OpenFile& file, const RowView& row, int path, bool fromCursor, const Call& call, bool keyOnly);
    // withImage false leaves `image` to the caller (the extended walks take
    // it of the last record they pass only).
    void Settle(OpenFile& file, const RowView& row, int path, bool fromCursor, bool withImage = true);
    int16_t CheckKey(const OpenFile& file, const Call& call) const;

    int16_t BeginTransaction();
    int16_t EndTransaction();
    int16_t AbortTransaction();
    // Puts every handle that moved inside a transaction that did not commit
    // back where invariant 5 says.
    void StandAfterAbort();

    void Reap();

    std::mutex mutex_;
    // The server an installation's setting names, the embedded store without one.
    std::unique_ptr<InstallationBackend> backend_;
    std::vector<std::unique_ptr<OpenFile>> files_;
    uint32_t nextSerial_ = 1;
    bool stopping_ = false;
    std::condition_variable wake_;
    std::thread reaper_;
};

} // namespace engine
