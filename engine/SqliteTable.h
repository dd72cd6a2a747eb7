// One open record file in the SQLite backend: its prepared statements and
// its walk. Table layout: pos INTEGER PRIMARY KEY AUTOINCREMENT (positions
// are never reused), chg (the change stamp), rec (the record bytes), and
// k0..kn, the key images, each indexed (the rowid makes duplicates come
// back in insertion order).
#pragma once

#include "engine/RankSample.h"
#include "engine/SqliteBackend.h"

#include <map>

namespace engine::sqlite {

class SqliteTable;

class SqliteCursor final : public Cursor {
public:
    SqliteCursor(Connection& connection, SqliteTable& table);
    ~SqliteCursor() override;
    void Start(int key, Direction direction, const uint8_t* image, uint16_t imageLength, int64_t position,
               bool withRun) override;
    int16_t Next(RowView& row) override;
    bool Live(int key, Direction direction) const override;
    bool GaveStoredRow(int key) const override;
    void Park();

private:
    Connection& connection_;
    SqliteTable& table_;
    sqlite3_stmt* stages_[2] = {nullptr, nullptr};
    int stage_ = 0;
    int stageCount_ = 0;
    int key_ = -1;
    Direction direction_ = Direction::Forward;
    bool live_ = false;
    uint64_t generation_ = 0;
    int16_t startStatus_ = 0;
};

class SqliteTable final : public Table {
public:
    enum Kind { kRunForward, kAfter, kRunBackward, kBefore, kCountKey, kImages, kNth, kKindsPerKey };
    enum TableKind { kStepForward, kStepBackward, kInsert, kDelete, kFetch, kCountAll, kDataVersion,
                     kPlace, kTableKinds };

    SqliteTable(Connection& connection, const std::string& alias, const std::string& name, const FileSpec& spec);
    ~SqliteTable() override;

    Cursor& Walk() override { return cursor_; }
    int16_t PrepareWrite() override { return StatusOf(connection_.LockForWrite(storeAndName_.first)); }
    int16_t Insert(const uint8_t* record, uint32_t length, const KeyImages& keys, int64_t& position) override;
    int16_t Update(int64_t position, int64_t stamp, const uint8_t* record, uint32_t length,
                   const KeyImages& keys, uint32_t changedKeys) override;
    int16_t Delete(int64_t position, int64_t stamp) override;
    int16_t Fetch(int64_t position, RowView& row) override;
    int16_t Count(int key, uint32_t& count) override;
    int16_t EstimateRank(int key, const uint8_t* image, uint16_t imageLength, uint32_t& below,
                         uint32_t& count) override;
    int16_t Nth(int key, uint32_t n, RowView& row) override;
    int16_t Place(int64_t position, int64_t stamp, const uint8_t* record, uint32_t length,
                  const KeyImages& keys) override;

    // The statement of a key (lazily prepared); null with rc set on failure.
    sqlite3_stmt* KeyStatement(int key, Kind kind, int& rc);
    sqlite3_stmt* TableStatement(TableKind kind, int& rc);
    // Reads a row of a statement standing on one; a record shorter than the
    // file's record length (a damaged store) answers 2 and is never handed out.
    int16_t ViewRow(sqlite3_stmt* stmt, RowView& row) const;

private:
    std::string KeySql(int key, Kind kind) const;
    std::string TableSql(TableKind kind) const;
    // The update that rewrites the record and the keys of `changed` (a bit per key).
    sqlite3_stmt* UpdateStatement(uint32_t changed, int& rc);
    void BindKeys(sqlite3_stmt* stmt, int first, const KeyImages& keys);
    int16_t ReadRow(sqlite3_stmt* stmt, RowView& row);
    // The sample of a key's images, made again when another process has
    // committed to the store since, or this one has written more than
    // half a per cent of the sampled records (any write, while exact).
    struct KeySample {
        RankSample sample;
        bool built = false;
        int64_t dataVersion = 0;
        uint64_t generation = 0;
    };
    int16_t RefreshSample(int key, KeySample& sample);

    Connection& connection_;
    std::pair<std::string, std::string> storeAndName_;
    std::string name_;  // qualified
    size_t keyCount_;
    uint32_t recordLength_;
    std::vector<sqlite3_stmt*> keyStatements_;
    std::vector<sqlite3_stmt*> tableStatements_;
    std::map<uint32_t, sqlite3_stmt*> updateStatements_;
    std::vector<KeySample> samples_;
    std::vector<uint8_t> rowBuffer_;
    SqliteCursor cursor_;
};

} // namespace engine::sqlite
