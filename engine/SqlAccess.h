// SQL on the record engine's own connection, for the data of a module that
// keeps tables of its own beside the record files. Its store is `kova` of an
// installation: SQLite attaches `kova.db` at the installation's root to the
// engine's one connection under that name, a server installation keeps it as
// the schema `kova` of its database. So `kova.TABLE` names the same table on
// either backend, and a statement runs in the engine's transaction (Begin,
// End and Abort Transaction): a write here and a record write commit
// together or not at all.
//
// Statements take `?` for their parameters, numbered from 1 in the order
// they appear (the server's `$n` are made from them); columns are numbered
// from 0. Values are always bound: no value is ever written into the text.
// Every call takes the engine's mutex, so worker threads may each use their
// own statements.
//
// Inside a transaction a statement that writes, or one prepared forWrite,
// takes the store's write lock before it runs, as a record handle that may
// write does: what it reads is then what the transaction writes over (a
// MAX + 1 read no other process can take meanwhile). Outside a transaction a
// statement is a verb of its own. A read's lock ends when its last row has
// been stepped or it is reset, so a caller that reads its rows at once holds
// up no other workstation's write. Statements of transactions, attached
// stores or session settings, and texts of more than one statement, are
// refused (1): the engine's transactions are Begin, End and Abort.
//
// Functions over a record's bytes (SqlRecordTable), named without a schema
// on either backend; offsets from 0:
//   rec_text(rec, offset, length)  the text up to its first zero byte,
//                                  trailing blanks cut, from Windows-1250
//   rec_int(rec, offset, length)   little-endian; 1 and 2 bytes unsigned,
//                                  4 and 8 signed
//   rec_day(rec, offset)           a day count (a double, days since 30
//                                  December 1899) as a time stamp; 0 NULL
//   fold_key(text)                 ASCII letters and the Hungarian accented
//                                  vowels as their plain capitals
// A field beyond the record gives NULL. Time stamps are kept on SQLite as
// "YYYY-MM-DD HH:MM:SS" (".mmm" after it when not 0), on the server as its
// timestamp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A time stamp without time zone, as the suite's days and times are kept.
struct SqlTimeStamp {
    int year = 1900;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    bool operator==(const SqlTimeStamp&) const = default;
};

enum class SqlDialect { Sqlite, Server };

class SqlStatement {
public:
    virtual ~SqlStatement() = default;

    // Binding applies to the next run; a value stays bound until replaced.
    virtual void BindNull(int index) = 0;
    virtual void BindInt(int index, int value) = 0;
    virtual void BindInt64(int index, int64_t value) = 0;
    virtual void BindDouble(int index, double value) = 0;
    virtual void BindText(int index, const std::string& utf8) = 0;
    virtual void BindBlob(int index, const std::vector<uint8_t>& bytes) = 0;
    virtual void BindTimeStamp(int index, const SqlTimeStamp& value) = 0;

    // Runs the statement, or moves to its next row. 0 with row true: a row
    // to read; 0 with row false: done (the statement is reset and may run
    // again). Otherwise an engine status (5: a unique key already taken,
    // 85: a lock another process holds, 2: the store failed or the server
    // went), with ErrorText saying more; the statement is reset.
    virtual int16_t Step(bool& row) = 0;
    // Ends a run before its last row, letting its read lock go.
    virtual void Reset() = 0;
    virtual const std::string& ErrorText() const = 0;

    // The columns of the current row.
    virtual int ColumnCount() const = 0;
    virtual std::string ColumnName(int column) const = 0;
    virtual bool IsNull(int column) const = 0;
    virtual int64_t Int64(int column) const = 0;
    int Int(int column) const { return int(Int64(column)); }
    virtual double Double(int column) const = 0;
    virtual std::string Text(int column) const = 0;  // UTF-8
    virtual std::vector<uint8_t> Blob(int column) const = 0;
    // A null column gives the default time stamp; ask IsNull first.
    virtual SqlTimeStamp TimeStamp(int column) const = 0;
};

// Prepares `sql` on the connection that keeps the record folders of the
// installation at `installationRoot` (the folder of its `record-server.conf`
// when it has one), attaching or making its `kova` store first. An engine
// status on failure, `error` then saying why.
int16_t PrepareSql(const std::string& installationRoot, const std::string& sql, bool forWrite,
                   std::unique_ptr<SqlStatement>& statement, std::string& error);

// The statements of one operation as a whole: outside a transaction they
// commit together at EndSqlVerb(keep true); inside one they are a savepoint,
// so that a verb that fails (keep false) leaves the transaction as it was.
// Verbs nest; each Begin that succeeded is ended exactly once.
int16_t BeginSqlVerb(const std::string& installationRoot);
int16_t EndSqlVerb(const std::string& installationRoot, bool keep);

// Which SQL the installation's connection speaks (table definitions differ).
SqlDialect SqlDialectOf(const std::string& installationRoot);

// A record file's table as SQL may name it, for views over the stored
// records: its columns are `pos` (the record's position) and `rec` (the
// record's bytes). While the pin lives the file's store stays on the
// connection under the same name, and the file counts as open in every
// other process (85 while another holds it exclusively).
class SqlRecordTablePin {
public:
    virtual ~SqlRecordTablePin() = default;
};
int16_t SqlRecordTable(const std::string& recordFile, std::string& qualifiedName,
                       std::unique_ptr<SqlRecordTablePin>& pin);

} // namespace engine
