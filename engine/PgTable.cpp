#include "engine/PgStore.h"

#include "engine/btrcall.h"

#include <chrono>
#include <cstring>

namespace engine::pg {
namespace {

const uint8_t kTopImage[kMaxKeyLength + 1] = {
#define X8 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF
#define X64 X8, X8, X8, X8, X8, X8, X8, X8
    X64, X64, X64, X64
#undef X64
#undef X8
};

// A walk reads ahead a page at a time, the pages growing as it goes on: a
// Get Equal takes one row, a Get Next loop a hundred per round trip.
int NextPageSize(int previous) { return previous == 0 ? 1 : (previous < 10 ? 10 : 100); }

// The rows of a page read this recently are given without asking the
// server for other processes' commits first: asking is a call into the
// kernel, dearer than giving a row. A commit of another reaches a walk
// within this time, as it reaches a SQLite walk when its snapshot is let go.
constexpr auto kPageFresh = std::chrono::milliseconds(1);

std::string Lock(int parameter) {
    return "(SELECT pg_advisory_xact_lock($" + std::to_string(parameter) + "::int8)) AS l";
}

} // namespace

// --- cursor ---

void PgCursor::Start(int key, Direction direction, const uint8_t* image, uint16_t imageLength, int64_t position,
                     bool withRun) {
    key_ = key;
    direction_ = direction;
    if (key >= 0 && image == nullptr) {  // from the very start or end of the key
        image = kTopImage;
        imageLength = direction == Direction::Forward ? 0 : uint16_t(sizeof kTopImage);
        withRun = false;
    }
    image_.assign(image, image + (image != nullptr ? imageLength : 0));
    position_ = position;
    run_ = withRun;
    page_ = Result();
    row_ = 0;
    pageSize_ = 0;
    ended_ = false;
    live_ = true;
    generation_ = connection_.writeGeneration;
}

int16_t PgCursor::Fetch() {
    pageSize_ = NextPageSize(pageSize_);
    row_ = 0;
    // A first page is looked for among the table's remembered ones.
    std::string start;
    if (pageSize_ == 1 && table_.StoreLocked()) {
        start.append(reinterpret_cast<const char*>(&key_), sizeof key_);
        start += direction_ == Direction::Forward ? 'F' : 'B';
        start += run_ ? 'R' : '-';
        start.append(reinterpret_cast<const char*>(&position_), sizeof position_);
        start.append(image_.begin(), image_.end());
    }
    int16_t result = status::kOk;
    if (start.empty() || !table_.Recall(start, page_)) {
        Params params;
        if (key_ >= 0) {
            static const uint8_t kNoImage = 0;  // an empty image is a value, not NULL
            params.Bytes(image_.empty() ? &kNoImage : image_.data(), image_.size());
            if (run_)
                params.Int(position_);
        } else {
            params.Int(position_);
        }
        page_ = connection_.Run(table_.PageSql(key_, direction_, key_ >= 0 && run_, pageSize_), params, result);
        if (!start.empty() && result == status::kOk)
            table_.Remember(start, page_);
    }
    ended_ = page_.Rows() < pageSize_;
    // What came in with the page was committed before it was read.
    commits_ = connection_.CommitsSeen(false);
    heard_ = std::chrono::steady_clock::now();
    return result;
}

// Whether another process committed since the page was read (or since the
// last look). A page used up and not the last is read afresh anyway.
bool PgCursor::OthersCommitted() {
    const bool rowsLeft = row_ < page_.Rows();
    if (!rowsLeft && !ended_)
        return false;
    const auto now = std::chrono::steady_clock::now();
    if (rowsLeft && now - heard_ < kPageFresh)
        return false;
    heard_ = now;
    const uint64_t commits = connection_.CommitsSeen(true);
    if (commits == commits_)
        return false;
    commits_ = commits;
    return true;
}

int16_t PgCursor::Next(RowView& row) {
    if (!live_)
        return status::kEndOfFile;
    // Another process committed: the rest of the page may be stale, so the
    // walk reads on afresh from the last row it gave.
    if (OthersCommitted()) {
        page_ = Result();
        row_ = 0;
        ended_ = false;
    }
    if (row_ >= page_.Rows()) {
        const int16_t fetched = ended_ ? status::kOk : Fetch();
        if (fetched != status::kOk || row_ >= page_.Rows()) {
            live_ = false;
            page_ = Result();
            return fetched != status::kOk ? fetched : status::kEndOfFile;
        }
    }
    const int16_t viewed = table_.ViewRow(page_, row_, row);
    if (viewed != status::kOk) {
        live_ = false;
        return viewed;
    }
    position_ = row.position;
    if (key_ >= 0)
        image_.assign(page_.Bytes(row_, 3), page_.Bytes(row_, 3) + page_.Length(row_, 3));
    run_ = true;
    ++row_;
    return status::kOk;
}

bool PgCursor::Live(int key, Direction direction) const {
    return live_ && key == key_ && direction == direction_ && generation_ == connection_.writeGeneration;
}

// --- table ---

PgTable::PgTable(Connection& connection, PgStore& store, const std::string& name, const FileSpec& spec)
    : connection_(connection),
      store_(store),
      name_(Quote(store.Schema()) + "." + Quote(name)),
      recordLength_(spec.recordLength),
      cursor_(connection, *this) {
    for (const KeySpec& key : spec.keys)
        unique_.push_back((key.flags & kKeyDuplicates) == 0);
    // A taken unique image is looked for first, so that a refused insert
    // uses up no position. A statement of its own takes the store's lock
    // itself, and the server may take the look's snapshot before its wait
    // for the lock: the conflict clause catches a writer that came between.
    // Under the lock the transaction took beforehand (Table::PrepareWrite)
    // the look sees every commit and no writer comes between, so neither
    // the lock nor the conflict clause (a speculative insert, dearer than
    // the rest of the statement) is needed.
    std::string columns, values, guards;
    for (size_t k = 0; k < unique_.size(); ++k) {
        const std::string column = "k" + std::to_string(k), value = "$" + std::to_string(k + 2) + "::bytea";
        columns += ", " + column;
        values += ", " + value;
        if (unique_[k])
            guards += std::string(guards.empty() ? " WHERE" : " AND") + " NOT EXISTS (SELECT 1 FROM " + name_ +
                      " WHERE " + column + " = " + value + ")";
    }
    const std::string insert = "INSERT INTO " + name_ + " (rec" + columns + ") SELECT $1::bytea" + values;
    insertSql_[0] = insert + " FROM " + Lock(int(unique_.size()) + 2) + guards + " ON CONFLICT DO NOTHING RETURNING pos";
    insertSql_[1] = insert + guards + " RETURNING pos";
}

const std::string& PgTable::PageSql(int key, Direction direction, bool run, int pageSize) {
    const int slot = (key * 4 + (direction == Direction::Forward ? 0 : 2) + (run ? 1 : 0)) * 4 +
                     (pageSize == 1 ? 0 : (pageSize == 10 ? 1 : 2));
    std::string& sql = pageSql_[slot];
    if (!sql.empty())
        return sql;
    const bool forward = direction == Direction::Forward;
    const std::string order = forward ? "" : " DESC";
    const std::string limit = " LIMIT " + std::to_string(pageSize);
    if (key < 0) {
        return sql = "SELECT pos, chg, rec FROM " + name_ + " WHERE pos " + (forward ? ">" : "<") +
                     " $1::int8 ORDER BY pos" + order + limit;
    }
    const std::string k = "k" + std::to_string(key);
    const std::string beyond = forward ? " > " : " < ";
    const bool unique = unique_[size_t(key)];
    std::string where;
    if (!run)
        where = k + beyond + "$1::bytea";
    else if (unique)  // the index is on the image alone
        where = k + (forward ? " >= " : " <= ") + "$1::bytea AND (" + k + beyond + "$1::bytea OR pos" + beyond +
                "$2::int8)";
    else
        where = "(" + k + ", pos)" + beyond + "($1::bytea, $2::int8)";
    sql = "SELECT pos, chg, rec, " + k + " FROM " + name_ + " WHERE " + where + " ORDER BY " + k + order +
          (unique ? "" : ", pos" + order) + limit;
    return sql;
}

bool PgTable::StoreLocked() const {
    return connection_.inTransaction && connection_.writeLocked.count(store_.WriteKey()) > 0;
}

bool PgTable::Recall(const std::string& start, Result& page) {
    const auto table = connection_.remembered.find(name_);
    if (table == connection_.remembered.end())
        return false;
    const auto found = table->second.find(start);
    if (found == table->second.end())
        return false;
    page = found->second;
    return true;
}

void PgTable::Remember(const std::string& start, const Result& page) {
    constexpr size_t kRemembered = 512;  // a save's reads; beyond them, remembering starts afresh
    std::map<std::string, Result>& pages = connection_.remembered[name_];
    if (pages.size() >= kRemembered)
        pages.clear();
    pages[start] = page;
}

int16_t PgTable::ViewRow(const Result& result, int index, RowView& row) const {
    const auto length = uint32_t(result.Length(index, 2));
    if (length < recordLength_)
        return status::kIoError;
    row.position = result.Int(index, 0);
    row.stamp = result.Int(index, 1);
    row.record = result.Bytes(index, 2);
    row.recordLength = length;
    return status::kOk;
}

void PgTable::BindKeys(Params& params, const KeyImages& keys, uint32_t which) const {
    for (size_t k = 0; k < unique_.size(); ++k)
        if ((which >> k) & 1)
            params.Bytes(keys.data[k], keys.length[k]);
}

int16_t PgTable::Insert(const uint8_t* record, uint32_t length, const KeyImages& keys, int64_t& position) {
    Forget();
    connection_.BeforeWrite();
    Params params;
    params.Bytes(record, length);
    BindKeys(params, keys, ~0u);
    const bool locked = StoreLocked();
    if (!locked)
        params.Int(store_.WriteKey());
    int16_t result = status::kOk;
    const Result inserted = connection_.Run(insertSql_[locked ? 1 : 0], params, result);
    if (result != status::kOk)
        return result;
    if (inserted.Rows() == 0)
        return status::kDuplicateKey;
    position = inserted.Int(0, 0);
    return status::kOk;
}

// Only the changed key columns are set, and a changed unique key is
// checked first: under the store's write lock nobody else can take the
// image meanwhile, so the update never fails halfway. A statement of its
// own takes the lock itself.
int16_t PgTable::Update(int64_t position, int64_t stamp, const uint8_t* record, uint32_t length,
                        const KeyImages& keys, uint32_t changedKeys) {
    const bool locked = StoreLocked();
    std::string& sql = updateSql_[uint64_t(changedKeys) << 1 | (locked ? 1 : 0)];
    const int keyCount = int(unique_.size());
    if (sql.empty()) {
        std::string sets, guards;
        int parameter = 2;
        for (int k = 0; k < keyCount; ++k) {
            if (((changedKeys >> k) & 1) == 0)
                continue;
            const std::string column = "k" + std::to_string(k);
            const std::string value = "$" + std::to_string(parameter++) + "::bytea";
            sets += ", " + column + " = " + value;
            if (unique_[size_t(k)])
                guards += " AND NOT EXISTS (SELECT 1 FROM " + name_ + " AS o WHERE o." + column + " = " + value +
                          " AND o.pos <> r.pos)";
        }
        const int first = locked ? parameter : parameter + 1;  // of the position, then the stamp
        const std::string pos = std::to_string(first), chg = std::to_string(first + 1);
        sql = "UPDATE " + name_ + " AS r SET chg = r.chg + 1, rec = $1::bytea" + sets +
              (locked ? "" : " FROM " + Lock(parameter)) + " WHERE r.pos = $" + pos + "::int8 AND r.chg = $" + chg +
              "::int8" + guards + " RETURNING r.pos";
    }
    if (changedKeys == 0)
        connection_.ForgetRecord(name_, position);
    else
        Forget();
    connection_.BeforeWrite();
    Params params;
    params.Bytes(record, length);
    BindKeys(params, keys, changedKeys);
    if (!locked)
        params.Int(store_.WriteKey());
    params.Int(position);
    params.Int(stamp);
    int16_t result = status::kOk;
    const Result updated = connection_.Run(sql, params, result);
    if (result != status::kOk || updated.Rows() == 1)
        return result;
    // Nothing updated: a taken unique image, or another's change.
    Params same;
    same.Int(position);
    same.Int(stamp);
    const Result unchanged =
        connection_.Run("SELECT 1 FROM " + name_ + " WHERE pos = $1::int8 AND chg = $2::int8", same, result);
    if (result != status::kOk)
        return result;
    return unchanged.Rows() == 1 ? status::kDuplicateKey : status::kConflict;
}

int16_t PgTable::Delete(int64_t position, int64_t stamp) {
    connection_.ForgetRecord(name_, position);
    connection_.BeforeWrite();
    const bool locked = StoreLocked();
    Params params;
    if (!locked)
        params.Int(store_.WriteKey());
    params.Int(position);
    params.Int(stamp);
    int16_t result = status::kOk;
    const Result deleted = connection_.Run(
        locked ? "DELETE FROM " + name_ + " AS r WHERE r.pos = $1::int8 AND r.chg = $2::int8 RETURNING r.pos"
               : "DELETE FROM " + name_ + " AS r USING " + Lock(1) +
                     " WHERE r.pos = $2::int8 AND r.chg = $3::int8 RETURNING r.pos",
        params, result);
    if (result != status::kOk)
        return result;
    return deleted.Rows() == 1 ? status::kOk : status::kConflict;
}

int16_t PgTable::Place(int64_t position, int64_t stamp, const uint8_t* record, uint32_t length,
                       const KeyImages& keys) {
    std::string columns, values;
    for (size_t k = 0; k < unique_.size(); ++k) {
        columns += ", k" + std::to_string(k);
        values += ", $" + std::to_string(k + 4) + "::bytea";
    }
    Forget();
    connection_.BeforeWrite();
    Params params;
    params.Int(position);
    params.Int(stamp);
    params.Bytes(record, length);
    BindKeys(params, keys, ~0u);
    int16_t result = status::kOk;
    connection_.Run("INSERT INTO " + name_ + " (pos, chg, rec" + columns + ") VALUES ($1::int8, $2::int8, $3::bytea" +
                        values + ")",
                    params, result);
    if (result != status::kOk)
        return result;
    // The position counter passes every placed record.
    Params name;
    name.Text(name_);
    name.Int(position);
    connection_.Run("SELECT setval(pg_get_serial_sequence($1::text, 'pos'), $2::int8) FROM "
                    "pg_sequence_last_value(pg_get_serial_sequence($1::text, 'pos')::regclass) AS v"
                    " WHERE v IS NULL OR v < $2::int8",
                    name, result);
    return result;
}

int16_t PgTable::SingleRow(const std::string& sql, const Params& params, RowView& row) {
    int16_t result = status::kOk;
    last_ = connection_.Run(sql, params, result);
    if (result != status::kOk)
        return result;
    if (last_.Rows() == 0)
        return status::kEndOfFile;
    return ViewRow(last_, 0, row);
}

int16_t PgTable::Fetch(int64_t position, RowView& row) {
    Params params;
    params.Int(position);
    const int16_t result = SingleRow("SELECT pos, chg, rec FROM " + name_ + " WHERE pos = $1::int8", params, row);
    return result == status::kEndOfFile ? status::kInvalidRecordAddress : result;
}

int16_t PgTable::Count(int key, uint32_t& count) {
    Params none;
    int16_t result = status::kOk;
    const std::string counted = key < 0 ? "count(*)" : "count(k" + std::to_string(key) + ")";
    const Result rows = connection_.Run("SELECT " + counted + " FROM " + name_, none, result);
    count = result == status::kOk ? uint32_t(rows.Int(0, 0)) : 0;
    return result;
}

// Exact: the server counts the images below in the key's index.
int16_t PgTable::EstimateRank(int key, const uint8_t* image, uint16_t imageLength, uint32_t& below,
                              uint32_t& count) {
    const std::string k = "k" + std::to_string(key);
    Params params;
    params.Bytes(image, imageLength);
    int16_t result = status::kOk;
    const Result rows = connection_.Run(
        "SELECT count(*) FILTER (WHERE " + k + " < $1::bytea), count(" + k + ") FROM " + name_, params, result);
    if (result != status::kOk)
        return result;
    below = uint32_t(rows.Int(0, 0));
    count = uint32_t(rows.Int(0, 1));
    return status::kOk;
}

int16_t PgTable::Nth(int key, uint32_t n, RowView& row) {
    const std::string k = "k" + std::to_string(key);
    Params params;
    params.Int(n);
    return SingleRow("SELECT pos, chg, rec FROM " + name_ + " WHERE " + k + " IS NOT NULL ORDER BY " + k +
                         (unique_[size_t(key)] ? "" : ", pos") + " LIMIT 1 OFFSET $1::int8",
                     params, row);
}

} // namespace engine::pg
