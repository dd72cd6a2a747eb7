// SQL statements on the server backend's one connection, over the schema
// `kova` of the installation's database, with the functions that read
// record bytes (each a single expression, so that the server folds it into
// the statement that calls it).
#include "engine/Cp1250Table.h"
#include "engine/PgBackend.h"
#include "engine/SqlAccess.h"
#include "engine/SqlText.h"
#include "engine/btrcall.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine::pg {
namespace {

// The server's built-in type numbers for boolean and bytea. PQftype returns them, and the
// statement's column readers use them to choose how a cell's text is decoded.
constexpr Oid kBoolType = 16;
constexpr Oid kByteaType = 17;

// The mark of the functions' definitions below, kept as fold_key's comment:
// a store whose mark differs gets them anew.
constexpr const char* kFunctionsMark = "ugyv sql functions 2";

// The record functions, and the schema, made by whichever process comes
// first (the others wait on the lock and find them). Not STRICT: the server
// folds only a function without it into its caller, and each gives NULL
// for a NULL argument anyway.
std::string SqlSchemaDefinition() {
    // position() counts from 1 and gives 0 when there is no zero byte; nullif turns that 0 into
    // NULL and coalesce then takes the full length l. With l = 4 and the bytes 41 42 00 00 the
    // position is 3, so 2 bytes are taken; a zero in the first byte gives an empty text.
    const std::string field = "substring(r FROM o + 1 FOR coalesce(nullif(position('\\x00'::bytea IN"
                              " substring(r FROM o + 1 FOR l)), 0) - 1, l))";
    // undefinedCheck becomes a sum of position() calls, which stays 0 only when none of the
    // undefined bytes occurs in the field. latin1 and cp1250 are the two alphabets for
    // translate().
    std::string undefinedCheck = "0", latin1, cp1250;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const char16_t c = cp1250::kCp1250High[size_t(byte - 0x80)];
        char hex[8];
        std::snprintf(hex, sizeof hex, "%02x", byte);
        if (c == 0)
            undefinedCheck += " + position('\\x" + std::string(hex) + "'::bytea IN substring(r FROM o + 1 FOR l))";
        // Both strings must grow by exactly one character per byte, since translate() pairs them
        // by place: a missing one would shift every later character.
        sql::AppendUtf8(latin1, char32_t(byte));
        sql::AppendUtf8(cp1250, c != 0 ? char32_t(c) : U'\uFFFD');
    }
    // Bytes 1 to 7 of an 8-byte integer, shifted by 8 to 56 bits. Each is cast to bigint before
    // the shift, because get_byte gives a 4-byte integer that could not hold the upper half. The
    // last shift reaches the sign bit, which makes the value signed.
    std::string bytes8;
    for (int i = 1; i < 8; ++i)
        bytes8 += " | (get_byte(r, o + " + std::to_string(i) + ")::bigint << " + std::to_string(8 * i) + ")";
    // The lock is held until the transaction ends, so the statements must run in one transaction.
    // Their order matters: rec_double calls rec_int and rec_day calls rec_double, and the server
    // looks up the called functions when it creates an SQL function. The mark is set last, so it
    // stands only where everything before it went through. As an example, a rec_double of 2.5
    // makes rec_day give 1 January 1900, 12:00. In fold_key the two alphabets pair by place, so a
    // letter added to one needs its partner in the other.
    return "SELECT pg_advisory_xact_lock(" + std::to_string(LockKey("schema:kova")) +
           ");"
           "CREATE SCHEMA IF NOT EXISTS kova;"
           "GRANT USAGE ON SCHEMA kova TO PUBLIC;"
           // Text up to its first zero byte, trailing blanks cut. The
           // server refuses a byte Windows-1250 has no character for: a
           // field holding one is read byte by byte, the byte giving U+FFFD.
           "CREATE OR REPLACE FUNCTION kova.rec_text(r bytea, o integer, l integer) RETURNS text"
           " LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT CASE WHEN o < 0 OR l < 0 OR o + l > length(r)"
           " THEN NULL WHEN " + undefinedCheck + " = 0 THEN rtrim(convert_from(" + field + ", 'WIN1250'), ' ')"
           " ELSE rtrim(translate(convert_from(" + field + ", 'LATIN1'), '" + latin1 + "', '" + cp1250 + "'), ' ')"
           " END $f$;"
           // Little-endian: 1 and 2 bytes unsigned, 4 and 8 signed.
           "CREATE OR REPLACE FUNCTION kova.rec_int(r bytea, o integer, l integer) RETURNS bigint"
           " LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT CASE WHEN o < 0 OR o + l > length(r) THEN NULL"
           " WHEN l = 1 THEN get_byte(r, o)::bigint"
           " WHEN l = 2 THEN (get_byte(r, o) | (get_byte(r, o + 1) << 8))::bigint"
           " WHEN l = 4 THEN (get_byte(r, o) | (get_byte(r, o + 1) << 8) | (get_byte(r, o + 2) << 16)"
           " | (get_byte(r, o + 3) << 24))::bigint"
           " WHEN l = 8 THEN get_byte(r, o)::bigint" +
           bytes8 +
           " ELSE 0 END $f$;"
           // An IEEE double from its bits (rec_day's helper); NULL for an
           // infinity or a NaN, 0 for a subnormal.
           "CREATE OR REPLACE FUNCTION kova.rec_double(r bytea, o integer) RETURNS double precision"
           " LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT CASE"
           " WHEN ((kova.rec_int(r, o, 8) >> 52) & 2047) = 2047 THEN NULL"
           " WHEN ((kova.rec_int(r, o, 8) >> 52) & 2047) = 0 THEN 0::float8"
           " ELSE (CASE WHEN kova.rec_int(r, o, 8) < 0 THEN -1 ELSE 1 END)"
           " * (1 + (kova.rec_int(r, o, 8) & 4503599627370495)::float8 / 4503599627370496)"
           " * (2::float8 ^ (((kova.rec_int(r, o, 8) >> 52) & 2047) - 1023)) END $f$;"
           // A day count since 30 December 1899; 0 for none.
           "CREATE OR REPLACE FUNCTION kova.rec_day(r bytea, o integer) RETURNS timestamp"
           " LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT CASE"
           " WHEN kova.rec_double(r, o) = 0 OR NOT (kova.rec_double(r, o) > -700000"
           " AND kova.rec_double(r, o) < 3000000) THEN NULL"
           " ELSE timestamp '1899-12-30' + kova.rec_double(r, o) * interval '1 day' END $f$;"
           "CREATE OR REPLACE FUNCTION kova.fold_key(t text) RETURNS text"
           " LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT translate(t,"
           " 'abcdefghijklmnopqrstuvwxyzáéíóöőúüűÁÉÍÓÖŐÚÜŰ', 'ABCDEFGHIJKLMNOPQRSTUVWXYZAEIOOOUUUAEIOOOUUU') $f$;"
           "COMMENT ON FUNCTION kova.fold_key(text) IS '" + std::string(kFunctionsMark) + "'";
}

// `?` to `$n`, outside quoted texts, names and comments.
std::string ServerPlaceholders(const std::string& sql, int& count) {
    // "a = ? AND b = '?' AND c = ?" becomes "a = $1 AND b = '?' AND c = $2" with count 2. A
    // doubled quote inside a text needs no case of its own: it reads as one quoted piece ending
    // and the next beginning.
    std::string out;
    out.reserve(sql.size() + 8);
    count = 0;
    for (size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            const size_t end = sql.find(c, i + 1);
            const size_t stop = end == std::string::npos ? sql.size() : end + 1;
            out.append(sql, i, stop - i);
            // The loop's own ++i then lands on stop, the first character not yet copied. An
            // unclosed quote copies the rest and ends the loop.
            i = stop - 1;
        } else if (sql.compare(i, 2, "--") == 0) {
            const size_t end = sql.find('\n', i);
            const size_t stop = end == std::string::npos ? sql.size() : end;
            out.append(sql, i, stop - i);
            i = stop - 1;
        } else if (c == '?') {
            out += "$" + std::to_string(++count);
        } else {
            out += c;
        }
    }
    return out;
}

// Takes both letter cases; any other character counts as 0.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

// A WITH may hold a write: it counts as one.
bool IsRead(const std::string& firstWord) {
    // A word not listed here, an empty one included, counts as a write, so an unknown statement
    // gets the write preparations in PgSqlStatement::Run rather than missing them.
    return firstWord == "SELECT" || firstWord == "VALUES" || firstWord == "TABLE" || firstWord == "EXPLAIN" ||
           firstWord == "SHOW";
}

} // namespace

// A statement with its bound values. Nothing is sent when it is made: the first Step runs it and
// keeps the whole result, later ones only move row_ through that result, and the column readers
// look at the current row. It holds a reference to the connection, which must outlive it.
class PgSqlStatement final : public SqlStatement {
public:
    // One value per placeholder, each starting as null, so a parameter never bound goes out as
    // NULL.
    PgSqlStatement(Connection& connection, std::string sql, int parameters, bool writes, bool forWrite)
        : connection_(connection),
          sql_(std::move(sql)),
          writes_(writes),
          forWrite_(forWrite),
          values_(size_t(parameters)) {}

    void BindNull(int index) override { Bind(index, Value{}); }
    void BindInt(int index, int value) override { Bind(index, Text(std::to_string(value))); }
    void BindInt64(int index, int64_t value) override { Bind(index, Text(std::to_string(value))); }
    // 17 significant digits bring any finite double back to the same bits; the longest such text
    // is 24 characters, well within the buffer.
    void BindDouble(int index, double value) override {
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", value);
        Bind(index, Text(text));
    }
    void BindText(int index, const std::string& utf8) override { Bind(index, Text(utf8)); }
    void BindBlob(int index, const std::vector<uint8_t>& bytes) override {
        Value value;
        // Keeps an empty blob apart from NULL: Run tests this flag, not the length.
        value.null = false;
        value.binary = true;
        value.data.assign(bytes.begin(), bytes.end());
        Bind(index, std::move(value));
    }
    void BindTimeStamp(int index, const SqlTimeStamp& value) override {
        Bind(index, Text(sql::TimeStampText(value)));
    }

    // For a two-row result the calls give row 0, row 1, then row = false. A statement without rows
    // gives row = false at once.
    int16_t Step(bool& row) override {
        row = false;
        if (!running_) {
            // The Bind calls return nothing, so a wrong index is reported here, before anything
            // reaches the server.
            if (!bindError_.empty()) {
                error_ = bindError_;
                bindError_.clear();
                return status::kInvalidOperation;
            }
            if (const int16_t ran = Run(); ran != status::kOk)
                return ran;
            running_ = true;
            row_ = -1;
        }
        if (++row_ < result_.Rows()) {
            row = true;
            return status::kOk;
        }
        // The end of the rows frees the result and readies the statement: the next Step runs it
        // again.
        Reset();
        return status::kOk;
    }
    // The bound values stay, so a rerun uses them unless they are bound anew. ColumnCount is 0
    // from here until the next run.
    void Reset() override {
        running_ = false;
        result_ = Result();
    }
    const std::string& ErrorText() const override { return error_; }

    int ColumnCount() const override { return result_.get() != nullptr ? PQnfields(result_.get()) : 0; }
    std::string ColumnName(int column) const override {
        const char* name = result_.get() != nullptr ? PQfname(result_.get(), column) : nullptr;
        return name != nullptr ? name : "";
    }
    // Being off a row, or asking for a column out of range, counts as null. The value readers test
    // this first and so return 0 or an empty value instead of reaching into the result.
    bool IsNull(int column) const override { return !OnRow(column) || result_.IsNull(row_, column); }
    int64_t Int64(int column) const override {
        if (IsNull(column))
            return 0;
        // A boolean arrives as "t" or "f", which number parsing would turn into 0 either way.
        if (PQftype(result_.get(), column) == kBoolType)
            return Cell(column)[0] == 't' ? 1 : 0;
        // "12.00" goes through strtod and gives 12, a fraction being cut off. Whole numbers go
        // through strtoll, since a double would lose digits above 2^53.
        const std::string text = Cell(column);
        // A numeric (a sum) comes with its fraction.
        return text.find_first_of(".eE") != std::string::npos ? int64_t(std::strtod(text.c_str(), nullptr))
                                                               : std::strtoll(text.c_str(), nullptr, 10);
    }
    double Double(int column) const override {
        return IsNull(column) ? 0.0 : std::strtod(Cell(column).c_str(), nullptr);
    }
    std::string Text(int column) const override { return IsNull(column) ? std::string() : Cell(column); }
    std::vector<uint8_t> Blob(int column) const override {
        std::vector<uint8_t> bytes;
        if (IsNull(column))
            return bytes;
        const std::string text = Cell(column);
        // Other types give the bytes of their text unchanged. A bytea cell such as \x4f0a gives
        // the two bytes 4F and 0A.
        if (PQftype(result_.get(), column) != kByteaType)
            return std::vector<uint8_t>(text.begin(), text.end());
        // The server's hex form: \x followed by two digits a byte.
        for (size_t i = 2; i + 1 < text.size(); i += 2)
            bytes.push_back(uint8_t(HexDigit(text[i]) << 4 | HexDigit(text[i + 1])));
        return bytes;
    }
    SqlTimeStamp TimeStamp(int column) const override {
        SqlTimeStamp value;
        if (!IsNull(column))
            sql::ParseTimeStamp(Cell(column), value);
        return value;
    }

private:
    struct Value {
        bool null = true;
        bool binary = false;
        std::string data;
    };
    // Shares its name with the column reader Text(int); the argument's type picks between them.
    static Value Text(std::string text) {
        Value value;
        value.null = false;
        value.data = std::move(text);
        return value;
    }
    // Indexes count from 1. Of several wrong ones the first is kept for Step to report.
    void Bind(int index, Value value) {
        if (index < 1 || size_t(index) > values_.size()) {
            if (bindError_.empty())
                bindError_ = "parameter " + std::to_string(index) + ": column index out of range";
            return;
        }
        values_[size_t(index - 1)] = std::move(value);
    }
    bool OnRow(int column) const {
        return running_ && row_ >= 0 && row_ < result_.Rows() && column >= 0 && column < ColumnCount();
    }
    // Does no checking of its own: callers go through IsNull first.
    std::string Cell(int column) const { return result_.Text(row_, column); }

    // Inside a transaction (or a verb) a statement runs in a savepoint: a
    // failed one would otherwise abort the whole transaction on the server,
    // where the SQLite store goes on.
    int16_t Run() {
        const bool inside = connection_.inTransaction || !connection_.verbs.empty();
        // Asked for before the savepoint is set, so a rollback to the savepoint does not reach
        // back over it. Without the lock the statement is not sent.
        if ((writes_ || forWrite_) && connection_.inTransaction) {
            if (const int16_t locked = connection_.LockForWrite(LockKey("write:kova")); locked != status::kOk)
                return Failed(locked);
        }
        // Done before the statement goes out, and so also for one that then fails. forWrite_ alone
        // brings only the lock above, not this.
        if (writes_) {
            connection_.BeforeWrite();
            connection_.remembered.clear();
        }
        // Added in index order, which is what ties each value to its $n.
        Params params;
        for (const auto& value : values_) {
            if (value.null)
                params.Bytes(nullptr, 0);
            else if (value.binary)
                params.Bytes(reinterpret_cast<const uint8_t*>(value.data.data()), value.data.size());
            else
                params.Literal(value.data);
        }
        if (inside)
            if (const int16_t saved = connection_.Exec("SAVEPOINT sql"); saved != status::kOk)
                return Failed(saved);
        int16_t result = status::kOk;
        result_ = connection_.Run(sql_, params, result, true);
        // Asked again rather than taken from `inside`: once the transaction has ended, the
        // savepoint is gone with it. ROLLBACK TO leaves the savepoint standing, hence the RELEASE
        // after it.
        if (inside && (connection_.inTransaction || !connection_.verbs.empty()))
            connection_.Exec(result == status::kOk ? "RELEASE SAVEPOINT sql"
                                                   : "ROLLBACK TO SAVEPOINT sql; RELEASE SAVEPOINT sql");
        if (result != status::kOk) {
            result_ = Result();
            return Failed(result);
        }
        return status::kOk;
    }
    // Copies the text, as the connection is shared with other statements.
    int16_t Failed(int16_t result) {
        error_ = connection_.ErrorText();
        return result;
    }

    Connection& connection_;
    const std::string sql_;
    // writes_ comes from the statement's first word, forWrite_ from the caller of PrepareSql.
    const bool writes_;
    const bool forWrite_;
    std::vector<Value> values_;
    Result result_;
    bool running_ = false;
    // -1 stands before the first row; Step increments it before reading.
    int row_ = -1;
    std::string error_;
    std::string bindError_;
};

// Makes sure the record functions are there, then wraps the SQL. A mistake in the SQL itself shows
// only at the first Step.
int16_t PgBackend::PrepareSql(const std::string&, const std::string& sql, bool forWrite,
                              std::unique_ptr<SqlStatement>& statement, std::string& error) {
    if (!sqlSchemaMade_) {
        int16_t result = status::kOk;
        Params mark;
        mark.Text(kFunctionsMark);
        // A missing function gives a NULL description, which coalesce turns into '', so a new
        // store and a differing mark both answer 0. The cast goes through int4 because the server
        // has none from boolean straight to int8.
        const Result found = connection_.Run(
            "SELECT (coalesce(obj_description(to_regprocedure('kova.fold_key(text)'), 'pg_proc'), '') = $1::text)"
            "::int4::int8",
            mark, result);
        if (result == status::kOk && found.Rows() == 1 && found.Int(0, 0) == 0) {
            const bool inside = connection_.inTransaction || !connection_.verbs.empty();
            const std::string made = SqlSchemaDefinition();
            // Inside a transaction or verb, the savepoint keeps a failure here from aborting the
            // work already under way.
            result = connection_.Exec(inside ? "SAVEPOINT kova; " + made + "; RELEASE SAVEPOINT kova" : made);
            if (result != status::kOk && inside && connection_.inTransaction)
                connection_.Exec("ROLLBACK TO SAVEPOINT kova; RELEASE SAVEPOINT kova");
        }
        if (result != status::kOk) {
            error = connection_.ErrorText();
            return result;
        }
        // Set only on success, so after a failure the next call tries again.
        sqlSchemaMade_ = true;
    }
    int parameters = 0;
    std::string text = ServerPlaceholders(sql, parameters);
    statement = std::make_unique<PgSqlStatement>(connection_, std::move(text), parameters,
                                                 !IsRead(sql::FirstWord(sql)), forWrite);
    return status::kOk;
}

} // namespace engine::pg
