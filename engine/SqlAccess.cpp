/*
 * Two layers meet here: helpers in `sql` that turn record bytes, day counts and text into SQL
 * values and judge a statement's text, and engine functions that run SQL on the shared connection.
 * PrepareSql checks the text, resolves the installation's folder, prepares under the engine's
 * mutex and wraps the result in a LockedStatement, which takes that mutex again for its calls.
 * SqlRecordTable acquires a store, claims the file in it and hands both to a StorePin, whose
 * destructor gives them back. The mutex is not recursive, so code that holds it must neither use
 * nor destroy a LockedStatement or StorePin.
 */
#include "engine/SqlAccess.h"

#include "engine/Cp1250Table.h"
#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/SqlText.h"
#include "engine/btrcall.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <chrono>
#include <mutex>
#include <unordered_map>

namespace engine {
namespace sql {
namespace {

// The civil date (proleptic Gregorian) of a day counted from 1 January 1970.
void CivilFromDays(int64_t days, SqlTimeStamp& value) {
    // Moves day 0 to 1 March of year 0, so that a leap day is the last day of its counted year and
    // needs no case of its own. Day 0 becomes 719468: era 4, yearOfEra 369, dayOfYear 306,
    // monthIndex 10, which comes out as 1 January 1970.
    days += 719468;
    // Division truncates toward zero, so a negative count is lowered first to round down: day -1
    // falls in era -1, and dayOfEra stays within 0 to 146096.
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March as 0; (153 * m + 2) / 5 is the number of days before month m, 31 for
    // April (m = 1).
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    value.day = int(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    value.month = int(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    // January and February close the counted year that began the March before, hence the added 1.
    value.year = int(yearOfEra + era * 400 + (value.month <= 2 ? 1 : 0));
}

// The plain capital of a letter the key folds; 0 for any other character.
char FoldedLetter(char32_t c) {
    // A plain capital gives 0 as well; FoldKey then copies it as it stands, with the same result.
    if (c >= 'a' && c <= 'z')
        return char(c - 'a' + 'A');
    switch (c) {
    case U'á': case U'Á': return 'A';
    case U'é': case U'É': return 'E';
    case U'í': case U'Í': return 'I';
    case U'ó': case U'Ó': case U'ö': case U'Ö': case U'ő': case U'Ő': return 'O';
    case U'ú': case U'Ú': case U'ü': case U'Ü': case U'ű': case U'Ű': return 'U';
    default: return 0;
    }
}

// Skips blanks and comments; returns the position of the next token.
size_t SkipSpace(std::string_view sql, size_t at) {
    while (at < sql.size()) {
        // A leading ';' or '(' is passed over too, so that FirstWord finds SELECT in "(SELECT 1)".
        if (std::isspace(static_cast<unsigned char>(sql[at])) || sql[at] == ';' || sql[at] == '(') {
            ++at;
        } else if (sql.compare(at, 2, "--") == 0) {
            const size_t end = sql.find('\n', at);
            at = end == std::string_view::npos ? sql.size() : end + 1;
        } else if (sql.compare(at, 2, "/*") == 0) {
            const size_t end = sql.find("*/", at + 2);
            at = end == std::string_view::npos ? sql.size() : end + 2;
        } else {
            break;
        }
    }
    return at;
}

} // namespace

// Three bytes are the longest form written, so `c` may be at most U+FFFF, which RecordText's
// 16-bit table entries keep to. U+0151 becomes C5 91.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::string TimeStampText(const SqlTimeStamp& value) {
    char text[40];
    const int length = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", value.year, value.month,
                                     value.day, value.hour, value.minute, value.second);
    // Left out when zero, so a whole second has 19 characters and, for four-digit years, sorts as
    // text before the same second with milliseconds.
    if (value.millisecond != 0)
        std::snprintf(text + length, sizeof text - size_t(length), ".%03d", value.millisecond);
    return text;
}

// `value` is written only when the whole text has been accepted; a refused text leaves it as it
// was.
bool ParseTimeStamp(std::string_view text, SqlTimeStamp& value) {
    SqlTimeStamp parsed;
    parsed.year = parsed.month = parsed.day = 0;
    // Reads exactly `count` digits, checking the bounds first; signs and blanks are refused.
    const auto digits = [&text](size_t at, size_t count, int& out) {
        if (at + count > text.size())
            return false;
        out = 0;
        for (size_t i = at; i < at + count; ++i) {
            if (!std::isdigit(static_cast<unsigned char>(text[i])))
                return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    // The length test stands before text[4] and text[7] are read, and the one for 19 below does
    // the same for the colons.
    if (!digits(0, 4, parsed.year) || text.size() < 10 || text[4] != '-' || !digits(5, 2, parsed.month) ||
        text[7] != '-' || !digits(8, 2, parsed.day))
        return false;
    // A date alone is accepted and means midnight, the time fields keeping their default 0.
    if (text.size() > 10) {
        if ((text[10] != ' ' && text[10] != 'T') || !digits(11, 2, parsed.hour) || text.size() < 19 ||
            text[13] != ':' || !digits(14, 2, parsed.minute) || text[16] != ':' || !digits(17, 2, parsed.second))
            return false;
        size_t at = 19;
        if (at < text.size() && text[at] == '.') {
            // Each digit weighs a tenth of the one before, and from the fourth on the weight is 0:
            // ".5" gives 500, ".1239" gives 123.
            int scale = 100;
            for (++at; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
                parsed.millisecond += (text[at] - '0') * scale;
                scale /= 10;
            }
        }
        // Anything left over, such as a zone suffix, refuses the text.
        if (at != text.size())
            return false;
    }
    if (parsed.month < 1 || parsed.month > 12 || parsed.day < 1 || parsed.day > 31)
        return false;
    value = parsed;
    return true;
}

SqlTimeStamp TimeStampOfDay(double days) {
    constexpr int64_t kDayMs = 86400000;
    // 30 December 1899 is day -25569 of the Unix count.
    const int64_t ms = int64_t(std::llround(days * double(kDayMs)));
    int64_t whole = ms / kDayMs, rest = ms % kDayMs;
    // The time of day must count forward from midnight: -0.25 leaves whole 0 and rest -21600000,
    // which becomes day -1 and 64800000, 18:00 on 29 December 1899.
    if (rest < 0) {
        --whole;
        rest += kDayMs;
    }
    SqlTimeStamp value;
    CivilFromDays(whole - 25569, value);
    value.hour = int(rest / 3600000);
    value.minute = int(rest / 60000 % 60);
    value.second = int(rest / 1000 % 60);
    value.millisecond = int(rest % 1000);
    return value;
}

std::string RecordText(const uint8_t* bytes, size_t length) {
    // The zero byte is looked for before the blanks are cut, since what follows it is not part of
    // the text: "AB", two blanks, a zero and leftovers give "AB".
    const void* zero = std::memchr(bytes, 0, length);
    if (zero != nullptr)
        length = size_t(static_cast<const uint8_t*>(zero) - bytes);
    while (length > 0 && bytes[length - 1] == ' ')
        --length;
    std::string text;
    text.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        if (bytes[i] < 0x80) {
            text += char(bytes[i]);
            continue;
        }
        const char16_t c = cp1250::kCp1250High[bytes[i] - 0x80];
        // A table entry of 0 becomes the replacement character, so every byte of the field still
        // yields one character.
        AppendUtf8(text, c != 0 ? char32_t(c) : U'\uFFFD');
    }
    return text;
}

int64_t RecordInt(const uint8_t* bytes, size_t length) {
    uint64_t value = 0;
    // Runs from the last byte to the first, the lowest byte coming first in the record.
    for (size_t i = length; i-- > 0;)
        value = value << 8 | bytes[i];
    // The length decides the sign: FF FF gives 65535, while FE FF FF FF passes through int32_t and
    // gives -2. A length other than 1, 2, 4 or 8 gives 0.
    switch (length) {
    case 1:
    case 2:
        return int64_t(value);
    case 4:
        return int32_t(uint32_t(value));
    case 8:
        return int64_t(value);
    default:
        return 0;
    }
}

// Makes texts that differ only in case or Hungarian accents equal: "Kő" and "KO" both give "KO".
// Other characters keep their bytes, so the key is never longer than the text.
std::string FoldKey(std::string_view utf8) {
    std::string folded;
    folded.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // A sequence cut off by the end of the text is shortened, so nothing is read beyond it.
        if (i + length > utf8.size())
            length = utf8.size() - i;
        char32_t c = lead;
        if (length == 2)
            c = char32_t(lead & 0x1F) << 6 | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
        const char letter = length <= 2 ? FoldedLetter(c) : 0;
        if (letter != 0)
            folded += letter;
        else
            folded.append(utf8.substr(i, length));
        i += length;
    }
    return folded;
}

// Ends at the first character that is not a letter, and is empty when the first token does not
// start with one.
std::string FirstWord(std::string_view sql) {
    size_t at = SkipSpace(sql, 0);
    std::string word;
    while (at < sql.size() && std::isalpha(static_cast<unsigned char>(sql[at])))
        word += char(std::toupper(static_cast<unsigned char>(sql[at++])));
    return word;
}

bool Refused(std::string_view sql, std::string& error) {
    static constexpr const char* kRefused[] = {"BEGIN",   "COMMIT", "END",      "ROLLBACK", "SAVEPOINT", "RELEASE",
                                               "START",   "ABORT",  "ATTACH",   "DETACH",   "PRAGMA",    "VACUUM",
                                               "SET",     "RESET",  "LISTEN",   "UNLISTEN", "NOTIFY",    "PREPARE",
                                               "EXECUTE", "DEALLOCATE", "DISCARD", "LOCK",  "COPY"};
    const std::string word = FirstWord(sql);
    // This also catches a text made only of blanks and comments, or one starting with a digit or
    // quote.
    if (word.empty()) {
        error = "empty statement";
        return true;
    }
    for (const char* refused : kRefused) {
        if (word == refused) {
            error = word + " is not run here: transactions are the engine's (Begin, End, Abort Transaction)";
            return true;
        }
    }
    // A second statement after a ';' outside quotes and comments.
    for (size_t at = 0; at < sql.size(); ++at) {
        const char c = sql[at];
        if (c == '\'' || c == '"') {
            // A doubled quote needs no case of its own: 'it''s' is passed as two literals side by
            // side, so a ';' in either part is not seen.
            const size_t end = sql.find(c, at + 1);
            at = end == std::string_view::npos ? sql.size() : end;
        } else if (sql.compare(at, 2, "--") == 0 || sql.compare(at, 2, "/*") == 0) {
            at = SkipSpace(sql, at) - 1;
        } else if (c == ';' && !FirstWord(sql.substr(at + 1)).empty()) {
            // A closing ';' does not lead here: in "SELECT 1; -- done" FirstWord finds no word
            // after it.
            error = "more than one statement";
            return true;
        }
    }
    return false;
}

} // namespace sql

namespace {

// A backend's statement behind the engine's mutex: statements of several
// threads share the engine's one connection.
class LockedStatement final : public SqlStatement {
public:
    explicit LockedStatement(std::unique_ptr<SqlStatement> inner) : inner_(std::move(inner)) {}

    // The lock covers one call only, so between two steps of a statement another thread's
    // statement may run on the connection.
    template <typename Fn>
    auto Locked(Fn fn) const -> decltype(fn()) {
        std::lock_guard<std::mutex> lock(Engine::Instance().Mutex());
        return fn();
    }
    ~LockedStatement() override {
        std::lock_guard<std::mutex> lock(Engine::Instance().Mutex());
        // Done by hand because members are destroyed after this body, when the lock is already
        // gone.
        inner_.reset();
    }

    void BindNull(int index) override { Locked([&] { inner_->BindNull(index); }); }
    void BindInt(int index, int value) override { Locked([&] { inner_->BindInt(index, value); }); }
    void BindInt64(int index, int64_t value) override { Locked([&] { inner_->BindInt64(index, value); }); }
    void BindDouble(int index, double value) override { Locked([&] { inner_->BindDouble(index, value); }); }
    void BindText(int index, const std::string& utf8) override { Locked([&] { inner_->BindText(index, utf8); }); }
    void BindBlob(int index, const std::vector<uint8_t>& bytes) override {
        Locked([&] { inner_->BindBlob(index, bytes); });
    }
    void BindTimeStamp(int index, const SqlTimeStamp& value) override {
        Locked([&] { inner_->BindTimeStamp(index, value); });
    }
    int16_t Step(bool& row) override { return Locked([&] { return inner_->Step(row); }); }
    void Reset() override { Locked([&] { inner_->Reset(); }); }
    // Takes no lock: the caller reads the referenced string after the return, when a lock held
    // here would have ended.
    const std::string& ErrorText() const override { return inner_->ErrorText(); }
    int ColumnCount() const override { return Locked([&] { return inner_->ColumnCount(); }); }
    std::string ColumnName(int column) const override { return Locked([&] { return inner_->ColumnName(column); }); }
    bool IsNull(int column) const override { return Locked([&] { return inner_->IsNull(column); }); }
    int64_t Int64(int column) const override { return Locked([&] { return inner_->Int64(column); }); }
    double Double(int column) const override { return Locked([&] { return inner_->Double(column); }); }
    std::string Text(int column) const override { return Locked([&] { return inner_->Text(column); }); }
    std::vector<uint8_t> Blob(int column) const override { return Locked([&] { return inner_->Blob(column); }); }
    SqlTimeStamp TimeStamp(int column) const override { return Locked([&] { return inner_->TimeStamp(column); }); }

private:
    std::unique_ptr<SqlStatement> inner_;
};

// A record file in use by SQL: its store on the connection and the file
// claimed as an open one is, so that no other process takes it exclusively
// or replaces it meanwhile.
class StorePin final : public SqlRecordTablePin {
public:
    // Takes over a claim and a store that SqlRecordTable has already acquired; it makes neither
    // itself.
    StorePin(Store* store, std::string name) : store_(store), name_(std::move(name)) {}
    ~StorePin() override {
        Engine& engine = Engine::Instance();
        std::lock_guard<std::mutex> lock(engine.Mutex());
        // The claim goes first, while the store is still held; after Release `store_` must not be
        // used.
        store_->Unclaim(name_, false);
        engine.Storage().Release(store_);
    }

private:
    Store* store_;
    std::string name_;
};

// A caller names its installation at every statement and verb, and
// resolving walks the path (a link read per component), so an absolute
// folder's resolution is kept; whether it is still a folder is looked at
// again only when the last look is a second old (a statement of a run
// costs no file-system call).
std::string ResolvedRoot(const std::string& installationRoot) {
    struct Resolved {
        std::string root;
        std::chrono::steady_clock::time_point checked;
    };
    // A mutex of its own, apart from the engine's: the callers resolve before they take the
    // engine's, so file-system calls here do not hold up record work.
    static std::mutex mutex;
    static std::unordered_map<std::string, Resolved> resolved;
    // A relative path depends on the current directory, so it is resolved anew each time.
    const bool absolute = !installationRoot.empty() && installationRoot.front() == '/';
    const auto now = std::chrono::steady_clock::now();
    if (absolute) {
        std::lock_guard<std::mutex> lock(mutex);
        const auto found = resolved.find(installationRoot);
        if (found != resolved.end()) {
            if (now - found->second.checked < std::chrono::seconds(1))
                return found->second.root;
            std::error_code error;
            // The overload with an error code does not throw; a failed look counts as no folder
            // and leads to a fresh resolution below.
            if (std::filesystem::is_directory(found->second.root, error)) {
                found->second.checked = now;
                return found->second.root;
            }
        }
    }
    // Runs without the lock, so two threads may resolve the same folder at once; the later result
    // simply replaces the earlier. An empty result is not kept, so a folder made afterwards is
    // found by the next call.
    std::string root = ResolveFolder(installationRoot);
    if (absolute && !root.empty()) {
        std::lock_guard<std::mutex> lock(mutex);
        resolved[installationRoot] = {root, now};
    }
    return root;
}

} // namespace

int16_t PrepareSql(const std::string& installationRoot, const std::string& sql, bool forWrite,
                   std::unique_ptr<SqlStatement>& statement, std::string& error) {
    // Must come before the engine's mutex is taken, as the destructor of a statement passed in
    // locks it. It also leaves the caller with no statement on any failure.
    statement.reset();
    error.clear();
    if (sql::Refused(sql, error))
        return status::kInvalidOperation;
    const std::string root = ResolvedRoot(installationRoot);
    if (root.empty()) {
        error = "no installation folder " + installationRoot;
        return status::kFileNotFound;
    }
    Engine& engine = Engine::Instance();
    std::unique_ptr<SqlStatement> prepared;
    {
        std::lock_guard<std::mutex> lock(engine.Mutex());
        const int16_t result = engine.Storage().PrepareSql(root, sql, forWrite, prepared, error);
        if (result != status::kOk)
            return result;
    }
    statement = std::make_unique<LockedStatement>(std::move(prepared));
    return status::kOk;
}

int16_t BeginSqlVerb(const std::string& installationRoot) {
    const std::string root = ResolvedRoot(installationRoot);
    if (root.empty())
        return status::kFileNotFound;
    Engine& engine = Engine::Instance();
    std::lock_guard<std::mutex> lock(engine.Mutex());
    return engine.Storage().BeginVerbAt(root);
}

int16_t EndSqlVerb(const std::string& installationRoot, bool keep) {
    // The resolved root is all that ties this to its BeginSqlVerb, so both must name the same
    // installation.
    const std::string root = ResolvedRoot(installationRoot);
    Engine& engine = Engine::Instance();
    std::lock_guard<std::mutex> lock(engine.Mutex());
    return engine.Storage().EndVerbAt(root, keep);
}

SqlDialect SqlDialectOf(const std::string& installationRoot) {
    Engine& engine = Engine::Instance();
    const std::string root = ResolvedRoot(installationRoot);
    std::lock_guard<std::mutex> lock(engine.Mutex());
    // A folder that cannot be resolved answers Sqlite, without the storage being asked.
    return !root.empty() && engine.Storage().ServesOnServer(root) ? SqlDialect::Server : SqlDialect::Sqlite;
}

int16_t SqlRecordTable(const std::string& recordFile, std::string& qualifiedName,
                       std::unique_ptr<SqlRecordTablePin>& pin) {
    Engine& engine = Engine::Instance();
    std::lock_guard<std::mutex> lock(engine.Mutex());
    Store* store = nullptr;
    std::string name;
    if (const int16_t acquired = engine.AcquireStore(recordFile, false, store, name); acquired != status::kOk)
        return acquired;
    TableDefinition definition;
    // Load serves as a test that the file is there and has a definition; the definition itself is
    // not used further.
    int16_t result = store->Load(name, definition);
    if (result == status::kOk)
        result = store->Claim(name, false);
    if (result != status::kOk) {
        // Whether Load or Claim failed, no claim is held, so only the store is given back.
        engine.Storage().Release(store);
        return result;
    }
    qualifiedName = store->SqlName(name);
    // `pin` must come in empty: replacing a live StorePin would run its destructor, which waits
    // for the mutex held here.
    pin = std::make_unique<StorePin>(store, name);
    return status::kOk;
}

} // namespace engine
