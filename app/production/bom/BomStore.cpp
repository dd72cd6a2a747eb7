/*
 * Writes and deletes the headers, lines and characteristic values of bills of materials, which are
 * joined by a nine-byte key of article code and variant. SaveBom and DeleteBom make their refusing
 * checks first and only then open a transaction, so a refusal has nothing to undo. A failed write
 * throws from Check before the commit is reached. Updates and deletes act on the record last read
 * through the same file, which ties each of them to the read before it.
 */
#include "app/production/bom/BomStore.h"

#include "app/records/term/BomWalk.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/STRFEJ.h"
#include "schema/records/STRTER.h"
#include "schema/records/STRTET.h"

#include <algorithm>
#include <cstring>

namespace bom {
namespace {

namespace op = engine::op;

// The line number and the header's item count are one byte each and the divisor has 16 bits.
// Beyond these limits the casts in SaveBom would wrap without an error: a count of 256 would be
// stored as 0.
constexpr int kMaxItems = 255;
constexpr int kMaxDivisor = 65535;

void Check(TTopFile* file, bool ok)
{
    if (!ok)
        throw EBorvikaException(file->StatusText());
}

// The record as stored: a plain read, without the other language's name a
// named file puts over it, so that an update keeps the header's own name.
bool ReadStoredHeader(TTopFile* headers, const QByteArray& key, schema::STRFEJ_Record& header)
{
    uint8_t buffer[255] = {};
    std::memcpy(buffer, key.constData(), 9);
    headers->DataLen = sizeof header;
    // Naming TTopFile in the call bypasses any override of btrv in a derived file class, and so
    // the replacement of the name.
    return headers->TTopFile::btrv(op::kGetEqual, &header, 0, buffer);
}

bool ReadLine(TTopFile* lines, const QByteArray& key, int line, schema::STRTET_Record& record)
{
    uint8_t buffer[255] = {};
    std::memcpy(buffer, key.constData(), 9);
    buffer[9] = uint8_t(line);
    lines->DataLen = sizeof record;
    return lines->btrv(op::kGetEqual, &record, 0, buffer);
}

// count must be the db of the stored header, since lines are looked up by number from 1 up to it.
// A number without a line is skipped, but a delete that fails raises. Each read makes its line the
// current record, which the delete then removes.
void DeleteLines(TTopFile* lines, const QByteArray& key, int count)
{
    for (int n = 1; n <= count; ++n) {
        schema::STRTET_Record line;
        if (!ReadLine(lines, key, n, line))
            continue;
        uint8_t buffer[255] = {};
        Check(lines, lines->btrv(op::kDelete, &line, 0, buffer));
    }
}

// Updates or inserts, because DeleteLines leaves the values of an earlier save in place and the
// key may already exist.
void WriteValue(TTopFile* values, const QByteArray& key, int line, int number, double value)
{
    schema::STRTER_Record record{};
    std::memcpy(record.fkod, key.constData(), 9);
    record.sor = uint8_t(line);
    record.jellemzo = number;
    uint8_t buffer[255] = {};
    // The first 14 bytes of the record are its key: nine of fkod, one of sor and four of jellemzo.
    // They must be filled before this copy. The search reads into a separate record so that it
    // cannot overwrite the one to be written.
    std::memcpy(buffer, &record, 14);
    schema::STRTER_Record stored;
    values->DataLen = sizeof stored;
    const bool exists = values->btrv(op::kGetEqual, &stored, 0, buffer);
    record.jertek = value;
    values->DataLen = sizeof record;
    Check(values, values->btrv(exists ? op::kUpdate : op::kInsert, &record, 0, buffer));
}

QString RowError(int row, const QString& what)
{
    return QStringLiteral("A(z) %1. sor nem rögzíthető: %2").arg(row).arg(what);
}

// The rows that are items, each with its row number in the grid; refuses a
// value that does not fit its record field before anything is written.
std::vector<std::pair<int, TBomRow>> CheckedItems(const std::vector<TBomRow>& rows)
{
    std::vector<std::pair<int, TBomRow>> items;
    for (size_t n = 0; n < rows.size(); ++n) {
        TBomRow row = rows[n];
        row.Code = row.Code.trimmed();
        if (row.Code.isEmpty())
            continue;
        const int number = int(n) + 1;
        if (items.size() == size_t(kMaxItems))
            throw EBorvikaException(RowError(number, QStringLiteral("egy anyagnormában legfeljebb 255 tétel lehet")));
        if (row.Variant < 0 || row.Variant > 255)
            throw EBorvikaException(RowError(number, QStringLiteral("a változat 0 és 255 között lehet")));
        if (row.Divisor > kMaxDivisor)
            throw EBorvikaException(RowError(number, QStringLiteral("az osztó legfeljebb 65535 lehet")));
        for (int container : {row.IssueContainer, row.OrderContainer})
            if (container < 0 || container > 255)
                throw EBorvikaException(RowError(number, QStringLiteral("a konténer száma 0 és 255 között lehet")));
        // A divisor below 1 is raised to 1 without an error, while one that is too large is
        // refused above.
        if (row.Divisor < 1)
            row.Divisor = 1;
        items.emplace_back(number, row);
    }
    return items;
}

void StartTransaction(const TRecordTransaction& transaction)
{
    if (!transaction.Started())
        throw ETranException(QStringLiteral("Transaction begin error!"));
}

void CommitTransaction(TRecordTransaction& transaction)
{
    if (!transaction.Commit())
        throw ETranException(QStringLiteral("Hiba a tranzakció lezárása közben"));
}

} // namespace

void SaveBom(const TBomFiles& files, const QByteArray& key, const TNewHeader& newHeader,
             const std::vector<TBomRow>& rows)
{
    const auto items = CheckedItems(rows);
    const TBomWalk walk(files.Headers, files.Lines);
    // Only a row with a variant can bring in another bill of materials, so rows with variant 0
    // need no check. The walk reads the header file and has to stay above ReadStoredHeader, whose
    // position the final update needs.
    for (const auto& [number, row] : items)
        if (row.Variant != 0 && walk.Contains(BomKey(row.Code.leftJustified(8, ' ', true).constData(),
                                                     uint8_t(row.Variant)),
                                              key))
            throw EBorvikaException(SelfContainmentMessage(key));

    TRecordTransaction transaction(true);
    StartTransaction(transaction);
    schema::STRFEJ_Record header{};
    // This read makes the header the current record for the update at the end. Nothing in between
    // may read through files.Headers; the loop below uses only the line and value files.
    const bool exists = ReadStoredHeader(files.Headers, key, header);
    if (exists) {
        DeleteLines(files.Lines, key, header.db);
    } else {
        // Cleared again because the failed read was given this record as its buffer.
        header = schema::STRFEJ_Record{};
        std::memcpy(header.kod, key.constData(), 9);
        const QByteArray name = ToCp1250(newHeader.Name).leftJustified(20, ' ', true);
        std::memcpy(header.nev, name.constData(), 20);
        header.stat = 1;
        header.tipus = uint8_t(newHeader.Kind);
    }
    header.felh = uint8_t(PrgIni().UserNumber);
    const Date3 today = TPrfStdDates::Today3;
    header.datum[0] = today.Year;
    header.datum[1] = today.Month;
    header.datum[2] = today.Day;

    // Lines are numbered from 1 without gaps and db gets the last number, which is what
    // DeleteLines relies on at the next save or delete.
    int line = 0;
    for (const auto& [number, row] : items) {
        ++line;
        schema::STRTET_Record record{};
        std::memcpy(record.fkod, key.constData(), 9);
        record.sor = uint8_t(line);
        const QByteArray code = row.Code.leftJustified(8, ' ', true);
        std::memcpy(record.kod, code.constData(), 8);
        record.varia = uint8_t(row.Variant);
        // Norm and price are narrowed to float, which keeps about seven significant digits:
        // 16777217 is stored as 16777216.
        record.norma = float(row.Norma);
        record.ar = float(row.Price);
        record.indexa = uint8_t(row.IssueContainer);
        record.oszto = uint16_t(row.Divisor);
        record.indexr = uint8_t(row.OrderContainer);
        for (const auto& [characteristic, value] : row.Characteristics) {
            // Characteristic 1 is written twice, into the line, where ItemRows reads it, and into
            // the value file like the others.
            if (characteristic == 1)
                record.term1 = value;
            WriteValue(files.Values, key, line, characteristic, value);
        }
        uint8_t buffer[255] = {};
        files.Lines->DataLen = sizeof record;
        Check(files.Lines, files.Lines->btrv(op::kInsert, &record, 0, buffer));
    }
    // A save without items still writes the header, with db 0.
    header.db = uint8_t(line);
    uint8_t buffer[255] = {};
    files.Headers->DataLen = sizeof header;
    Check(files.Headers, files.Headers->btrv(exists ? op::kUpdate : op::kInsert, &header, 0, buffer));
    CommitTransaction(transaction);
}

void UpdateBomHeader(const TBomFiles& files, const QByteArray& key, const QString& name, int kind)
{
    schema::STRFEJ_Record header;
    // A missing header is no error here: the call returns without writing.
    if (!ReadStoredHeader(files.Headers, key, header))
        return;
    const QByteArray text = ToCp1250(name).leftJustified(20, ' ', true);
    std::memcpy(header.nev, text.constData(), 20);
    header.tipus = uint8_t(kind);
    uint8_t buffer[255] = {};
    files.Headers->DataLen = sizeof header;
    Check(files.Headers, files.Headers->btrv(op::kUpdate, &header, 0, buffer));
}

void DeleteBom(const TBomFiles& files, const QByteArray& key)
{
    uint8_t buffer[255] = {};
    std::memcpy(buffer, key.constData(), 9);
    schema::STRTET_Record user;
    files.Lines->DataLen = sizeof user;
    // The search on index 2 finds the first line at or after this article and variant, so
    // comparing its nine bytes with the key tells whether the bill of materials is used. One user
    // is enough to refuse, and only that one is named.
    if (files.Lines->btrv(op::kGetGreaterOrEqual, &user, 2, buffer) && QByteArray(user.kod, 9) == key) {
        QString name;
        schema::STRFEJ_Record using_;
        if (TBomWalk(files.Headers, files.Lines).ReadHeader(QByteArray(user.fkod, 9), using_))
            name = FromCp1250(QByteArrayView(using_.nev, 20)).trimmed();
        throw EBorvikaException(
            QStringLiteral("A törlendő tétel a(z) \"%1\" anyagnormában is beépült!").arg(name));
    }
    TRecordTransaction transaction(true);
    StartTransaction(transaction);
    schema::STRFEJ_Record header;
    if (ReadStoredHeader(files.Headers, key, header)) {
        DeleteLines(files.Lines, key, header.db);
        std::memset(buffer, 0, sizeof buffer);
        files.Headers->DataLen = sizeof header;
        Check(files.Headers, files.Headers->btrv(op::kDelete, &header, 0, buffer));
    }
    CommitTransaction(transaction);
}

// Goes through all lines in the order of index 0. That index is made of the key and line number,
// so changing oszto does not move a line and the next read carries on from it. Only zeros are
// touched, so a repeated run passes over lines already mended.
void MendDivisors(TTopFile* lines)
{
    uint8_t buffer[255] = {};
    schema::STRTET_Record line;
    lines->DataLen = sizeof line;
    for (bool ok = lines->btrv(op::kGetFirst, &line, 0, buffer); ok; ok = lines->btrv(op::kGetNext, &line, 0, buffer)) {
        if (line.oszto != 0)
            continue;
        line.oszto = 1;
        Check(lines, lines->btrv(op::kUpdate, &line, 0, buffer));
        lines->DataLen = sizeof line;
    }
}

} // namespace bom
