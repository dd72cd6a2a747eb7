// A store damaged behind the engine's back: a record file is made with a
// sound definition (32-byte records, four keys) and a few records, then the
// store is changed directly through SQLite as a broken disk, another program
// or a half-copied file could leave it. The input is a list of chunks, each a
// tag byte, a 16-bit little-endian length and that many bytes; by the tag
// (modulo 5):
//   0  a record inserted through the engine (padded to the record length)
//   1  a row written into the table directly: its record bytes
//   2  the next key column of the last such row
//   3  the definition's bytes in "#defs"
//   4  bytes written into the database file: a 16-bit offset (in 16-byte
//      steps) and the bytes to write there
// The file is then opened, walked by every key and by position, read by
// percentage and by an extended step, changed, and checked; any status will
// do, but nothing may crash or read outside a buffer.
#include "engine/FileSpec.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace op = engine::op;

constexpr uint16_t kRecordLength = 32;
constexpr size_t kKeyColumns = 4;
constexpr int kMostSteps = 64;

std::string FuzzFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-store-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        std::abort();
    return pattern;
}

engine::SegmentSpec Seg(uint16_t position, uint16_t length, char type, bool descending = false)
{
    return engine::SegmentSpec{position, length, type, descending};
}

engine::KeySpec Key(uint16_t flags, std::vector<engine::SegmentSpec> segments)
{
    engine::KeySpec key;
    key.flags = flags;
    key.segments = std::move(segments);
    return key;
}

// Text and number, a float with duplicates, a descending text, an
// auto-increment integer.
engine::FileSpec SoundSpec()
{
    engine::FileSpec spec;
    spec.recordLength = kRecordLength;
    spec.keys.push_back(Key(engine::kKeyModifiable, {Seg(1, 4, 'c'), Seg(5, 4, 'l')}));
    spec.keys.push_back(Key(engine::kKeyModifiable | engine::kKeyDuplicates, {Seg(9, 8, 'd')}));
    spec.keys.push_back(Key(engine::kKeyModifiable | engine::kKeyDuplicates, {Seg(17, 8, 'c', true)}));
    spec.keys.push_back(Key(engine::kKeyAutoIncrement, {Seg(25, 4, 'l')}));
    return spec;
}

struct TFile {
    uint8_t block[engine::kPosBlockSize] = {};
    uint8_t key[engine::kMaxKeyLength] = {};

    void Name(const std::string& path)
    {
        std::memset(key, 0, sizeof key);
        std::memcpy(key, path.c_str(), path.size() + 1);
    }
    int16_t Call(uint16_t operation, void* data, uint32_t length, int8_t keyNum)
    {
        return BTRCALL(operation, block, data, &length, key, sizeof key, keyNum);
    }
};

struct TChunk {
    uint8_t Tag;
    std::vector<uint8_t> Bytes;
};

std::vector<TChunk> Chunks(const uint8_t* data, size_t size)
{
    std::vector<TChunk> chunks;
    size_t at = 0;
    while (at + 3 <= size) {
        const uint8_t tag = data[at] % 5;
        const size_t length = std::min<size_t>(size_t(data[at + 1] | (data[at + 2] << 8)), size - at - 3);
        at += 3;
        chunks.push_back({tag, std::vector<uint8_t>(data + at, data + at + length)});
        at += length;
    }
    return chunks;
}

// A row of the table, bound column by column; a missing key column is NULL.
void WriteRow(sqlite3* db, const std::vector<std::vector<uint8_t>>& row)
{
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT INTO \"FUZZ.DAT\" (rec, k0, k1, k2, k3) VALUES (?1, ?2, ?3, ?4, ?5)", -1,
                           &insert, nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(insert);
        return;
    }
    for (size_t column = 0; column < row.size(); ++column)
        sqlite3_bind_blob(insert, int(column) + 1, row[column].data(), int(row[column].size()), SQLITE_TRANSIENT);
    sqlite3_step(insert);
    sqlite3_finalize(insert);
}

void WriteDefinition(sqlite3* db, const std::vector<uint8_t>& spec)
{
    sqlite3_stmt* update = nullptr;
    if (sqlite3_prepare_v2(db, "UPDATE \"#defs\" SET spec = ?1", -1, &update, nullptr) == SQLITE_OK) {
        sqlite3_bind_blob(update, 1, spec.data(), int(spec.size()), SQLITE_TRANSIENT);
        sqlite3_step(update);
    }
    sqlite3_finalize(update);
}

void Damage(const std::string& database, const std::vector<TChunk>& chunks)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(database.c_str(), &db) == SQLITE_OK) {
        std::vector<std::vector<uint8_t>> row;
        for (const TChunk& chunk : chunks) {
            if (chunk.Tag == 1) {
                if (!row.empty())
                    WriteRow(db, row);
                row = {chunk.Bytes};
            } else if (chunk.Tag == 2 && !row.empty() && row.size() <= kKeyColumns) {
                row.push_back(chunk.Bytes);
            } else if (chunk.Tag == 3) {
                WriteDefinition(db, chunk.Bytes);
            }
        }
        if (!row.empty())
            WriteRow(db, row);
    }
    sqlite3_close(db);
    for (const TChunk& chunk : chunks) {
        if (chunk.Tag != 4 || chunk.Bytes.size() < 3)
            continue;
        std::fstream file(database, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(std::streamoff(chunk.Bytes[0] | (chunk.Bytes[1] << 8)) * 16);
        file.write(reinterpret_cast<const char*>(chunk.Bytes.data() + 2), std::streamsize(chunk.Bytes.size() - 2));
    }
}

void Walk(TFile& file, std::vector<uint8_t>& buffer, uint16_t first, uint16_t next, int8_t keyNum)
{
    std::memset(file.key, 0, sizeof file.key);
    int steps = 0;
    for (int16_t status = file.Call(first, buffer.data(), uint32_t(buffer.size()), keyNum);
         status == engine::status::kOk && ++steps < kMostSteps;
         status = file.Call(next, buffer.data(), uint32_t(buffer.size()), keyNum)) {
    }
}

void Use(TFile& file)
{
    std::vector<uint8_t> buffer(kRecordLength + 1024, 0);
    for (int8_t keyNum = 0; keyNum < int8_t(kKeyColumns + 1); ++keyNum) {
        Walk(file, buffer, op::kGetFirst, op::kGetNext, keyNum);
        Walk(file, buffer, op::kGetLast, op::kGetPrevious, keyNum);
        std::memset(file.key, 0, sizeof file.key);
        file.Call(op::kGetGreaterOrEqual, buffer.data(), uint32_t(buffer.size()), keyNum);
        file.Call(op::kGetEqualKeyOnly, buffer.data(), uint32_t(buffer.size()), keyNum);
    }
    Walk(file, buffer, op::kStepFirst, op::kStepNext, 0);
    Walk(file, buffer, op::kStepLast, op::kStepPrevious, 0);
    for (int32_t position = 0; position < 6; ++position) {
        std::memcpy(buffer.data(), &position, sizeof position);
        file.Call(op::kGetDirect, buffer.data(), uint32_t(buffer.size()), 0);
    }
    const int32_t share = 5000;
    std::memcpy(buffer.data(), &share, sizeof share);
    file.Call(op::kGetByPercentage, buffer.data(), uint32_t(buffer.size()), 1);
    // An extended step that takes every record whole.
    if (file.Call(op::kStepFirst, buffer.data(), uint32_t(buffer.size()), 0) == engine::status::kOk) {
        std::vector<uint8_t> extended = {16, 0, 'E', 'G', 0, 0, 0, 0, 10, 0, 1, 0, kRecordLength, 0, 0, 0};
        extended.resize(1024);
        file.Call(op::kStepNextExtended, extended.data(), uint32_t(extended.size()), 0);
    }
    // Changes of a current record and a new one.
    if (file.Call(op::kGetFirst, buffer.data(), uint32_t(buffer.size()), 0) == engine::status::kOk) {
        buffer[0] ^= 1;
        file.Call(op::kUpdate, buffer.data(), kRecordLength, 0);
        file.Call(op::kDelete, nullptr, 0, 0);
    }
    std::vector<uint8_t> fresh(kRecordLength, 'Z');
    std::memset(fresh.data() + 24, 0, 4);
    file.Call(op::kInsert, fresh.data(), kRecordLength, 0);
    std::vector<uint8_t> stat(4096);
    file.Call(op::kStat, stat.data(), uint32_t(stat.size()), 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string root = FuzzFolder();
    static const std::vector<uint8_t> spec = engine::EncodeFileSpec(SoundSpec());
    static unsigned run = 0;
    // A folder of its own for each input: the engine keeps a store it no
    // longer uses attached, so a store removed under it would live on.
    std::error_code ignored;
    std::filesystem::remove_all(root + "/" + std::to_string(run), ignored);
    const std::string folder = root + "/" + std::to_string(++run);
    std::filesystem::create_directory(folder, ignored);
    const std::string path = folder + "/FUZZ.DAT";
    const std::string database = folder + "/records.db";
    const std::vector<TChunk> chunks = Chunks(data, size);

    TFile file;
    file.Name(path);
    std::vector<uint8_t> definition = spec;
    if (file.Call(op::kCreate, definition.data(), uint32_t(definition.size()), 0) != engine::status::kOk)
        std::abort();  // the sound definition must make a file
    file.Name(path);
    if (file.Call(op::kOpen, nullptr, 0, 0) != engine::status::kOk)
        std::abort();
    for (const TChunk& chunk : chunks) {
        if (chunk.Tag != 0)
            continue;
        std::vector<uint8_t> record(chunk.Bytes);
        record.resize(kRecordLength, 0);
        file.Call(op::kInsert, record.data(), kRecordLength, 0);
    }
    file.Call(op::kClose, nullptr, 0, 0);

    Damage(database, chunks);

    TFile damaged;
    damaged.Name(path);
    if (damaged.Call(op::kOpen, nullptr, 0, 0) == engine::status::kOk) {
        Use(damaged);
        damaged.Call(op::kClose, nullptr, 0, 0);
    }
    std::vector<std::string> problems;
    engine::CheckRecordFile(path, problems);
    engine::CheckFolder(folder, problems);
    return 0;
}
