// KOVA's statements and their pools. A TKovaQuery is one prepared statement
// on the record engine's own connection: its values are bound by position,
// never written into the text, and Open reads every row into memory at once,
// so that no read lock of the store outlives the call and a list on one
// workstation never holds up another's save.
#pragma once

#include "tools/kova/data/EKovaException.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/SqlAccess.h"

namespace kova::data {

// A stored time stamp as the module's callers take it.
QDateTime FromSql(const engine::SqlTimeStamp& value);

// The date value 0, 30 December 1899 at midnight: "no date" in the date
// columns that may be empty.
QDateTime NoDate();

class TKovaQuery {
public:
    TKovaQuery(const QString& sql, bool forWrite, std::unique_ptr<engine::SqlStatement> statement);
    ~TKovaQuery();
    TKovaQuery(const TKovaQuery&) = delete;
    TKovaQuery& operator=(const TKovaQuery&) = delete;

    const QString& SQL() const { return sql_; }
    bool ForWrite() const { return forWrite_; }
    // Open: its rows are read and Close has not run yet.
    bool Active() const { return active_; }

    // Parameters are numbered from 1 in the order they stand in the text; a
    // value stays bound until replaced. An invalid date time binds null.
    void BindNull(int index);
    void BindInt(int index, int value);
    void BindInt64(int index, int64_t value);
    void BindDouble(int index, double value);
    void BindText(int index, const QString& text);
    void BindBlob(int index, const QByteArray& bytes);
    void BindDateTime(int index, const QDateTime& value);

    // The form each column is read in, one letter a column: 'i' a whole
    // number, 't' a time stamp, 's' a text. It belongs to the statement's
    // text, set by whoever makes a statement whose columns it knows: a
    // column with a letter costs one call of the engine in that form and
    // reads in that form only (a whole number's or stamp's text is empty);
    // a column past the letters is read in every form.
    void SetColumnForms(std::string forms) { forms_ = std::move(forms); }

    // Runs the statement and reads every row into memory, the first row
    // current. A failure raises EKovaDatabaseError and leaves it closed.
    void Open();
    void Close();
    // Runs a statement that yields no rows (an insert, update or delete).
    // A failure raises EKovaDatabaseError (a unique key taken: status 5).
    void Exec();

    // The rows read by Open, walked forward.
    bool Eof() const { return current_ >= rows_; }
    void Next();
    int RecordCount() const { return int(rows_); }

    int FieldCount() const { return int(names_.size()); }
    // The column of that name, case ignored; an absent name raises.
    int FieldIndex(const QString& name) const;

    // Columns of the current row, numbered from 0. Null reads as 0, an
    // empty text or blob, and an invalid date time.
    bool IsNull(int column) const;
    int Int(int column) const;
    int64_t Int64(int column) const;
    double Double(int column) const;
    QString Text(int column) const;
    QByteArray Blob(int column) const;
    QDateTime DateTime(int column) const;
    // A time stamp as stored, no local time made of it (null: the default).
    engine::SqlTimeStamp Stamp(int column) const;

    bool IsNull(const QString& name) const { return IsNull(FieldIndex(name)); }
    int Int(const QString& name) const { return Int(FieldIndex(name)); }
    int64_t Int64(const QString& name) const { return Int64(FieldIndex(name)); }
    double Double(const QString& name) const { return Double(FieldIndex(name)); }
    QString Text(const QString& name) const { return Text(FieldIndex(name)); }
    QByteArray Blob(const QString& name) const { return Blob(FieldIndex(name)); }
    QDateTime DateTime(const QString& name) const { return DateTime(FieldIndex(name)); }

private:
    // One value as the row gave it, in every form a caller may read it in:
    // the statement tells no column's type, and its row is gone once the
    // next one is stepped. A blob's bytes are its text's but for the
    // server's hex form; a time stamp's text starts "YYYY-MM-DD".
    struct Cell {
        bool null = true;
        bool ownBytes = false;
        int64_t integer = 0;
        double real = 0;
        std::string text;
        std::vector<uint8_t> bytes;  // with ownBytes only
        engine::SqlTimeStamp stamp;
    };
    static Cell ReadCell(const engine::SqlStatement& statement, int column);
    static Cell ReadCellIn(const engine::SqlStatement& statement, int column, char form);
    const Cell& At(int column) const;
    [[noreturn]] void Fail(int16_t status);

    QString sql_;
    bool forWrite_;
    std::unique_ptr<engine::SqlStatement> statement_;
    bool active_ = false;
    std::vector<QString> names_;
    std::string forms_;
    std::vector<Cell> cells_;  // row by row, FieldCount() a row
    size_t rows_ = 0;
    size_t current_ = 0;
};

using KovaQueryPtr = std::shared_ptr<TKovaQuery>;

// The statements of one thread on one installation's KOVA store. A statement
// is handed out again only when it is closed, nobody else holds it and its
// text is the same (leading and trailing blanks and line breaks left out,
// case ignored); at most MaxIdle such statements are kept, the least
// recently used dropped first.
class TQueryManager {
public:
    static constexpr int MaxIdle = 64;

    explicit TQueryManager(std::string installationRoot);
    ~TQueryManager();
    TQueryManager(const TQueryManager&) = delete;
    TQueryManager& operator=(const TQueryManager&) = delete;

    // forWrite: the statement takes the store's write lock before it runs
    // inside a transaction, so that what it reads (a highest number) no
    // other workstation changes before the transaction ends.
    KovaQueryPtr GetQuery(const QString& sql, bool forWrite = false);
    void Clear();
    int Count() const { return int(pool_.size()); }

private:
    struct Entry {
        KovaQueryPtr query;
        QString key;
        uint64_t lastUse = 0;
    };
    bool Idle(const Entry& entry) const;
    // Drops the least recently used idle statements beyond `most`.
    void Trim(int most);

    std::string root_;
    std::vector<Entry> pool_;  // in the order the statements were made
    uint64_t uses_ = 0;
};

}  // namespace kova::data
