// The storage under the engine. The engine keeps positions, key paths,
// filters and statuses; a backend only stores records with their key images
// and walks them in key or position order. SQLite serves an installation
// without a server; a PostgreSQL server (a folder as a schema) one whose
// setting names it, without any caller changing.
#pragma once

#include "engine/FileSpec.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SqlStatement;

// One record as a backend hands it out; the pointers stay valid until the
// cursor or table that produced it is used again.
struct RowView {
    int64_t position = 0;
    int64_t stamp = 0;  // grows with every update; detects changes by others
    const uint8_t* record = nullptr;
    uint32_t recordLength = 0;
};

// The image of every key of one record; a null pointer leaves the key out
// of its index (a null key).
struct KeyImages {
    std::array<const uint8_t*, 24> data{};
    std::array<uint16_t, 24> length{};
};

enum class Direction { Forward, Backward };

// A walk over a table that stays open between calls, so that sequential
// reads do not seek again for each record.
class Cursor {
public:
    virtual ~Cursor() = default;
    // key < 0 walks position order from `position`. Otherwise the walk
    // starts beside `image`: with withRun it first continues the run of
    // records equal to `image` past `position`, then the greater (Forward) or
    // smaller (Backward) images follow.
    virtual void Start(int key, Direction direction, const uint8_t* image, uint16_t imageLength,
                       int64_t position, bool withRun) = 0;
    // 0 with a row, 9 at the end, or the status of a storage failure.
    virtual int16_t Next(RowView& row) = 0;
    // Whether the walk is still open in this direction (not parked, no write since).
    virtual bool Live(int key, Direction direction) const = 0;
    // Whether the last row the walk over `key` gave is the stored record as
    // a read would find it now (the walk's read lock held since, no write).
    virtual bool GaveStoredRow(int /*key*/) const { return false; }
};

class Table {
public:
    virtual ~Table() = default;
    virtual Cursor& Walk() = 0;
    // Locks the table's store for writing in the running transaction (a
    // no-op outside one); called before a handle that may write touches it.
    virtual int16_t PrepareWrite() = 0;
    virtual int16_t Insert(const uint8_t* record, uint32_t length, const KeyImages& keys, int64_t& position) = 0;
    // Rewrites the record when its stamp is still `stamp` (80 otherwise),
    // and the images of the keys of `changedKeys` (a bit per key): the
    // others are those of the stored record.
    virtual int16_t Update(int64_t position, int64_t stamp, const uint8_t* record, uint32_t length,
                           const KeyImages& keys, uint32_t changedKeys) = 0;
    virtual int16_t Delete(int64_t position, int64_t stamp) = 0;
    // 0, or 43 when no record has that position.
    virtual int16_t Fetch(int64_t position, RowView& row) = 0;
    // Records indexed by key (key < 0: all records).
    virtual int16_t Count(int key, uint32_t& count) = 0;
    // The records below `image` in key order and the records indexed by the
    // key, estimated to within half a per cent of the file at a cost that
    // does not grow with it (exact in a file of up to 2 048 records).
    virtual int16_t EstimateRank(int key, const uint8_t* image, uint16_t imageLength, uint32_t& below,
                                 uint32_t& count) = 0;
    // The record at rank n (0-based) in key order.
    virtual int16_t Nth(int key, uint32_t n, RowView& row) = 0;
    // Stores a record with the position and stamp it has elsewhere (a copy
    // from another backend); the position counter passes it.
    virtual int16_t Place(int64_t position, int64_t stamp, const uint8_t* record, uint32_t length,
                          const KeyImages& keys) = 0;
};

struct TableDefinition {
    FileSpec spec;
    std::vector<uint8_t> owner;  // salted hash of the owner name; empty: no owner
    uint8_t ownerMode = 0;
};

// The record files of one folder (or one standalone export file).
class Store {
public:
    virtual ~Store() = default;
    virtual const std::string& Path() const = 0;
    virtual int16_t Load(const std::string& name, TableDefinition& definition) = 0;
    virtual int16_t Open(const std::string& name, const FileSpec& spec, std::unique_ptr<Table>& table) = 0;
    // Replaces an existing table of that name.
    virtual int16_t Create(const std::string& name, const FileSpec& spec) = 0;
    virtual int16_t SetOwner(const std::string& name, const std::vector<uint8_t>& owner, uint8_t mode) = 0;
    virtual int16_t Drop(const std::string& name) = 0;
    virtual int16_t Rename(const std::string& from, const std::string& to) = 0;
    // Makes `name` here a copy of `from`'s table `fromName` (its definition,
    // and its rows with their positions when withRows).
    virtual int16_t CopyFrom(Store& from, const std::string& fromName, const std::string& name, bool withRows) = 0;
    // As CopyFrom without rows, but the keys that allow duplicates wait for
    // BuildKeys: a table filled record by record fills faster without them,
    // and a key built over the filled table costs less than its inserts.
    virtual int16_t CopyForFill(Store& from, const std::string& fromName, const std::string& name) = 0;
    // Makes the keys of the table's definition that the store lacks.
    virtual int16_t BuildKeys(const std::string& name) = 0;
    virtual int16_t List(std::vector<std::string>& names) = 0;
    // Store integrity plus every record against its definition; problems
    // are described in `problems`.
    virtual int16_t Check(const std::string& name, std::vector<std::string>& problems) = 0;
    // Tells every other process that this one uses a record file: shared
    // while it is open, exclusive for an exclusive open or a whole-file
    // verb. 85 when another process's use conflicts. A claim lasts until
    // Unclaim or the end of the process, however it ends.
    virtual int16_t Claim(const std::string& name, bool exclusive) = 0;
    virtual void Unclaim(const std::string& name, bool exclusive) = 0;
    // The table of a record file as SQL on the backend's connection names
    // it (engine/SqlAccess.h), while the store stays with its user.
    virtual std::string SqlName(const std::string& name) const = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    // The store of a folder (records.db) or a standalone file. create makes
    // a missing one. The backend keeps the store; Release says its user is done.
    virtual int16_t Acquire(const std::string& file, bool create, Store*& store) = 0;
    virtual void Release(Store* store) = 0;
    // Releases and, when nobody else uses it, detaches the store, so that
    // its file may be replaced (a standalone export file).
    virtual void Close(Store* store) = 0;
    virtual int16_t Begin() = 0;
    virtual int16_t Commit() = 0;
    virtual int16_t Rollback() = 0;
    virtual bool InTransaction() const = 0;
    // Groups several writes of one verb; nests inside a transaction. With
    // oneSnapshot, every read of a verb that is its own transaction sees the
    // stores as at its first read, whatever others commit meanwhile.
    virtual int16_t BeginVerb(bool oneSnapshot = false) = 0;
    virtual int16_t EndVerb(bool keep) = 0;
    // Reads outside a transaction keep their read locks between calls until
    // ParkCursors, so that a run of reads locks each store once instead of
    // once per call. A no-op inside a transaction. Called before each read
    // call, which ends with ReadGaveWay.
    virtual void HoldReads() = 0;
    // Whether the read call gave way at once to another process's lock,
    // because this process held reads of other stores that the other may be
    // waiting for (its commit over several stores). The caller then lets its
    // reads go (ParkCursors) and reads again, waiting as usual.
    virtual bool ReadGaveWay() = 0;
    // Closes every open walk and ends the held reads, so that no read lock
    // outlives it.
    virtual void ParkCursors() = 0;
    // How long a store that another process is writing is waited for.
    virtual void SetBusyTimeout(int milliseconds) = 0;
    // A statement on the connection, over the `kova` store of the
    // installation at `root` (made when missing); engine/SqlAccess.h.
    virtual int16_t PrepareSql(const std::string& root, const std::string& sql, bool forWrite,
                               std::unique_ptr<SqlStatement>& statement, std::string& error) = 0;
};

std::unique_ptr<Backend> MakeSqliteBackend();

} // namespace engine
