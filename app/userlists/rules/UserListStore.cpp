/*
 * Stores lists as raw fixed-size records and turns those records back into TListHeader and
 * TListColumn values. All table access goes through TListFile, whose Run either succeeds, reports
 * an allowed "not found" or throws. The functions that change lists open their files first, start
 * a transaction, find the current state, write and commit; an exception on the way skips the
 * commit. ColumnRecord and ColumnFromRecord are the one translation between a column and its
 * bytes, shared by the table and the column files. The last three functions derive a user's list
 * rights from restriction payloads.
 */
#include "app/userlists/rules/UserListStore.h"

#include "app/records/users/UserRestrictions.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/userfields/FieldDefinitions.h"
#include "engine/btrcall.h"
#include "schema/records/TLISTFEJ.h"
#include "schema/records/TLISTTET.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace userlists {

namespace {

namespace op = engine::op;

// The struct is copied to and from storage byte for byte, so padding or a changed field would
// shift everything behind it; this stops the build instead.
static_assert(sizeof(schema::TLISTTET_Record) == kColumnRecordLength);

const QString HeaderFileName = QStringLiteral("TLISTFEJ.DAT");
const QString ColumnFileName = QStringLiteral("TLISTTET.DAT");

// A program-folder file whose failures raise, for the caller to show once.
class TListFile : public TTopFile {
public:
    // Functions that only read pass -2; those that write keep the default mode. A failed open
    // throws from the constructor, so an existing TListFile is an open one.
    explicit TListFile(const QString& name, int openMode = 0)
    {
        ErrorMsg = false;
        Open(PrgIni().ProgramDir, name, QString(), openMode);
        if (Status != 0)
            Fail();
    }
    [[noreturn]] void Fail() const { throw TopFileException(OpenedName + StatusText()); }
    // An operation whose only good ends are found and, when allowed, not found.
    bool Run(uint16_t operation, void* record, uint16_t length, void* key, bool missingAllowed)
    {
        // Btrieve overwrites the data length with the length it returned, so it is set anew before
        // each operation.
        DataLen = length;
        if (btrv(operation, record, 0, key))
            return true;
        // Status 4 is Btrieve's "key not found" and 9 its "end of file": the normal ends of a
        // lookup and of a walk. Every other status throws, and so do these two when the caller
        // needs the record to be there.
        if (missingAllowed && (Status == 4 || Status == 9))
            return false;
        Fail();
    }
};

QString ShortText(const uint8_t* field, int capacity) { return FromCp1250(ShortBytes(field, capacity)); }
void SetShortText(uint8_t* field, int capacity, const QString& text) { SetShortBytes(field, capacity, ToCp1250(text)); }

// The list id takes bytes 0 and 1, the column number bytes 2 and 3, both little-endian: list 3
// with column 0 starts 03 00 00 00. As stored columns are numbered from 1, column 0 serves as a
// seek value in front of a list's first column. The buffer has Btrieve's largest key size because
// the engine writes the found key back into it.
QByteArray ColumnKey(int listId, int columnNumber)
{
    QByteArray key(255, '\0');
    qToLittleEndian<uint16_t>(static_cast<uint16_t>(listId), key.data());
    qToLittleEndian<uint16_t>(static_cast<uint16_t>(columnNumber), key.data() + 2);
    return key;
}

// The value list area: the values one a line, cut at its capacity.
QByteArray ValueListBytes(const QStringList& values)
{
    // The cut is made after the conversion to a single-byte code page, so it counts bytes and
    // cannot split a character, though it can shorten a value. With a first value of 1017 bytes
    // and its line break, one byte is left for the next value; with 1018 bytes, none.
    return ToCp1250(values.join(QStringLiteral("\r\n"))).left(kValueListLength);
}

QStringList ValueListOf(const uint8_t* area)
{
    const QByteArray bytes(reinterpret_cast<const char*>(area), kValueListLength);
    // A list that fills the whole area has no closing zero byte, so then all 1020 bytes are text.
    const QString text = FromCp1250(bytes.left(bytes.indexOf('\0') < 0 ? bytes.size() : bytes.indexOf('\0')));
    QStringList values;
    // Trimming also removes a lone carriage return, which remains when the cut falls inside a line
    // break.
    for (const QString& line : text.split(QStringLiteral("\r\n")))
        if (!line.trimmed().isEmpty())
            values << line.trimmed();
    return values;
}

// Gives 0 for an empty file, so that the callers' "last id + 1" starts at 1. They call it inside
// their transaction, before inserting the new header.
int LastListId(TListFile& headers)
{
    schema::TLISTFEJ_Record record{};
    QByteArray key(255, '\0');
    if (!headers.Run(op::kGetLast, &record, sizeof record, key.data(), true))
        return 0;
    return record.id;
}

void InsertHeader(TListFile& headers, int id, const QString& name, const QString& mainFile, bool tour)
{
    schema::TLISTFEJ_Record record{};
    record.id = static_cast<uint16_t>(id);
    SetShortText(record.nev, sizeof record.nev, name.left(80));
    SetShortText(record.fajl, sizeof record.fajl, mainFile.left(12));
    record.tura = tour ? 1 : 0;
    QByteArray key(255, '\0');
    // Nothing but success is accepted here, so a duplicate id throws and the caller never reaches
    // its commit.
    headers.Run(op::kInsert, &record, sizeof record, key.data(), false);
}

// Every column record of the list, in column order, gaps or not.
QList<QByteArray> ColumnRecords(TListFile& columns, int listId)
{
    QList<QByteArray> records;
    QByteArray key = ColumnKey(listId, 0);
    QByteArray record(kColumnRecordLength, '\0');
    // The seek lands on the first column of the list, or on a later list when this one has none,
    // which the id test catches. The same key buffer is passed on to each get-next, which
    // continues from the record just read.
    for (bool found = columns.Run(op::kGetGreaterOrEqual, record.data(), kColumnRecordLength, key.data(), true);
         found && qFromLittleEndian<uint16_t>(record.constData()) == listId;
         found = columns.Run(op::kGetNext, record.data(), kColumnRecordLength, key.data(), true))
        records << record;
    return records;
}

// Seeks from the start of the list again after each delete instead of stepping on from a record
// that is gone. With columns 1, 2 and 5 the seeks find 1, 2 and 5 in turn, and the fourth finds
// another list or the end of the file.
void DeleteColumns(TListFile& columns, int listId)
{
    QByteArray record(kColumnRecordLength, '\0');
    for (;;) {
        QByteArray key = ColumnKey(listId, 0);
        if (!columns.Run(op::kGetGreaterOrEqual, record.data(), kColumnRecordLength, key.data(), true)
            || qFromLittleEndian<uint16_t>(record.constData()) != listId)
            return;
        // Delete acts on the current record, which the seek above has just set.
        columns.Run(op::kDelete, record.data(), kColumnRecordLength, key.data(), false);
    }
}

// Overwrites the first four bytes of each record, the list id and column number, so records of
// another list or with number 0 can be passed in. Numbering follows the order of the list and
// closes gaps: columns 1, 2 and 5 are stored as 1, 2 and 3.
void InsertColumnRecords(TListFile& columns, int listId, const QList<QByteArray>& records)
{
    int number = 0;
    // Taken by value, so the new id and number go into a copy and the caller's records stay as
    // they are.
    for (QByteArray record : records) {
        qToLittleEndian<uint16_t>(static_cast<uint16_t>(listId), record.data());
        qToLittleEndian<uint16_t>(static_cast<uint16_t>(++number), record.data() + 2);
        QByteArray key(255, '\0');
        columns.Run(op::kInsert, record.data(), kColumnRecordLength, key.data(), false);
    }
}

// Called before the first write, so that no change is made outside a transaction.
void Started(const TRecordTransaction& transaction)
{
    if (!transaction.Started())
        throw ETranException(QStringLiteral("Transaction begin error!"));
}

void Commit(TRecordTransaction& transaction)
{
    if (!transaction.Commit())
        throw ETranException(QStringLiteral("Hiba a tranzakció lezárása közben"));
}

// Besides filling the record, a successful lookup makes it the current one. The update, delete or
// GetPosition that follows works on that record, so no other operation on the same file may come
// between.
bool GetHeader(TListFile& headers, int listId, schema::TLISTFEJ_Record& record)
{
    QByteArray key(255, '\0');
    qToLittleEndian<uint16_t>(static_cast<uint16_t>(listId), key.data());
    return headers.Run(op::kGetEqual, &record, sizeof record, key.data(), true);
}

TListHeader HeaderOf(const schema::TLISTFEJ_Record& record, int32_t position)
{
    return {record.id, ShortText(record.nev, sizeof record.nev).trimmed(),
            ShortText(record.fajl, sizeof record.fajl).trimmed(), record.tura == 1, position};
}

} // namespace

// Sends the typed lines through the same writer and reader as a stored record, so the result is
// what a reload would show, including the cut and the code page conversion.
QStringList StoredValueList(const QString& lines)
{
    QStringList values;
    for (const QString& line : lines.split(u'\n'))
        if (!line.trimmed().isEmpty())
            values << line.trimmed();
    QByteArray area = ValueListBytes(values);
    // ValueListOf reads the full 1020 bytes whatever the text's length, so a shorter area must be
    // padded; the zeros also end the text.
    area.resize(kValueListLength, '\0');
    return ValueListOf(reinterpret_cast<const uint8_t*>(area.constData()));
}

QByteArray ColumnRecord(int listId, int columnNumber, const TListColumn& column)
{
    // Zeroed first, because the value list is copied without a terminator and the zeros behind it
    // mark its end.
    schema::TLISTTET_Record record{};
    record.id = static_cast<uint16_t>(listId);
    record.oszlop = static_cast<uint16_t>(columnNumber);
    record.szint = static_cast<uint16_t>(column.Level);
    SetShortText(record.nev, sizeof record.nev, column.Caption.left(40));
    SetShortText(record.tol, sizeof record.tol, column.Lower.left(kBoundLength));
    SetShortText(record.ig, sizeof record.ig, column.Upper.left(kBoundLength));
    record.tipus = column.Type;
    record.hossz = static_cast<uint8_t>(column.Length);
    record.offset = static_cast<uint16_t>(column.Offset);
    record.szeles = static_cast<uint16_t>(column.Width);
    SetShortText(record.kfajl, sizeof record.kfajl, column.LinkedFile.left(12));
    record.stilus = static_cast<uint8_t>(column.Style);
    record.tized = static_cast<uint8_t>(column.Decimals);
    record.fajta = static_cast<uint8_t>(column.Kind);
    record.listmod = column.Exclude ? 1 : 0;
    record.nulla = column.HideZero ? 1 : 0;
    record.osszeg = column.Sum ? 1 : 0;
    record.kulcs = static_cast<uint8_t>(column.JoinKey);
    std::copy(column.Segments.begin(), column.Segments.end(), record.szeg);
    const QByteArray values = ValueListBytes(column.Values);
    // Cannot run past the area, as ValueListBytes returns at most its capacity.
    std::memcpy(record.ertekek, values.constData(), static_cast<size_t>(values.size()));
    return QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
}

// The list id and column number are not carried over; from here on a column's place in its list
// stands for its number.
TListColumn ColumnFromRecord(const QByteArray& bytes)
{
    schema::TLISTTET_Record record{};
    // Copies no more than either side holds; fields missing from a shorter input stay zero.
    std::memcpy(&record, bytes.constData(), std::min<size_t>(sizeof record, static_cast<size_t>(bytes.size())));
    TListColumn column;
    // Level 0 is read as 1, the top level.
    column.Level = std::max<int>(1, record.szint);
    column.Caption = ShortText(record.nev, sizeof record.nev);
    column.Lower = ShortText(record.tol, sizeof record.tol);
    column.Upper = ShortText(record.ig, sizeof record.ig);
    column.Type = record.tipus;
    column.Length = record.hossz;
    column.Offset = record.offset;
    column.Width = record.szeles;
    column.LinkedFile = ShortText(record.kfajl, sizeof record.kfajl).trimmed();
    column.Style = record.stilus;
    column.Decimals = record.tized;
    column.Kind = record.fajta;
    column.Exclude = record.listmod == 1;
    column.HideZero = record.nulla == 1;
    column.Sum = record.osszeg == 1;
    column.JoinKey = record.kulcs;
    std::copy(std::begin(record.szeg), std::end(record.szeg), column.Segments.begin());
    column.Values = ValueListOf(record.ertekek);
    return column;
}

QList<TListHeader> ReadHeaders()
{
    TListFile headers(HeaderFileName, -2);
    QList<TListHeader> result;
    schema::TLISTFEJ_Record record{};
    QByteArray key(255, '\0');
    for (bool found = headers.Run(op::kGetFirst, &record, sizeof record, key.data(), true); found;
         found = headers.Run(op::kGetNext, &record, sizeof record, key.data(), true)) {
        int32_t position = 0;
        // The position belongs to the record just read, so it must be fetched before the next step
        // of the walk.
        headers.GetPosition(position);
        result << HeaderOf(record, position);
    }
    // Stable, so lists with equal names keep the order in which the file returned them.
    std::stable_sort(result.begin(), result.end(),
                     [](const TListHeader& a, const TListHeader& b) { return a.Name.localeAwareCompare(b.Name) < 0; });
    return result;
}

QList<TListHeader> VisibleHeaders(int32_t userId)
{
    QList<TListHeader> headers = ReadHeaders();
    // Rights refer to a list by its record position, not by its id.
    headers.removeIf([userId](const TListHeader& header) { return ListHidden(header.Position, userId); });
    return headers;
}

// When the list is missing, the caller's header is left unchanged.
bool ReadHeader(int listId, TListHeader& header)
{
    TListFile headers(HeaderFileName, -2);
    schema::TLISTFEJ_Record record{};
    if (!GetHeader(headers, listId, record))
        return false;
    int32_t position = 0;
    headers.GetPosition(position);
    header = HeaderOf(record, position);
    return true;
}

int InsertList(const QString& name, const QString& mainFile, bool tour)
{
    TListFile headers(HeaderFileName);
    // Declared after the file, so it is destroyed first: when an exception leaves the function,
    // the transaction ends while the file is still open. The other changing functions keep the
    // same order.
    TRecordTransaction transaction(true);
    Started(transaction);
    const int id = LastListId(headers) + 1;
    InsertHeader(headers, id, name, mainFile, tour);
    Commit(transaction);
    return id;
}

QList<TListColumn> ReadColumns(int listId)
{
    TListFile columns(ColumnFileName, -2);
    QList<TListColumn> result;
    for (const QByteArray& record : ColumnRecords(columns, listId))
        result << ColumnFromRecord(record);
    return result;
}

// The header is looked up before any column is deleted, so an unknown list throws with its columns
// untouched. Only the name changes in it; the main file and the tour flag are written back as
// read.
void SaveList(int listId, const QString& name, const QList<TListColumn>& columns)
{
    TListFile headers(HeaderFileName);
    TListFile columnFile(ColumnFileName);
    TRecordTransaction transaction(true);
    Started(transaction);
    schema::TLISTFEJ_Record header{};
    if (!GetHeader(headers, listId, header))
        throw EBorvikaException(QStringLiteral("A lista nem található: %1").arg(listId));
    SetShortText(header.nev, sizeof header.nev, name.left(80));
    QByteArray key(255, '\0');
    headers.Run(op::kUpdate, &header, sizeof header, key.data(), false);
    DeleteColumns(columnFile, listId);
    QList<QByteArray> records;
    // Number 0 is a placeholder that InsertColumnRecords replaces.
    for (const TListColumn& column : columns)
        records << ColumnRecord(listId, 0, column);
    InsertColumnRecords(columnFile, listId, records);
    Commit(transaction);
}

int CopyList(int listId, const QString& newName)
{
    TListFile headers(HeaderFileName);
    TListFile columns(ColumnFileName);
    TRecordTransaction transaction(true);
    Started(transaction);
    schema::TLISTFEJ_Record old{};
    if (!GetHeader(headers, listId, old))
        throw EBorvikaException(QStringLiteral("A lista nem található: %1").arg(listId));
    const int id = LastListId(headers) + 1;
    const TListHeader from = HeaderOf(old, 0);
    InsertHeader(headers, id, newName, from.MainFile, from.Tour);
    // The old columns are all read into memory before the first insert, so the new records cannot
    // disturb the walk. They are copied as bytes, without passing through TListColumn.
    InsertColumnRecords(columns, id, ColumnRecords(columns, listId));
    Commit(transaction);
    return id;
}

void DeleteList(int listId)
{
    TListFile headers(HeaderFileName);
    TListFile columns(ColumnFileName);
    TRecordTransaction transaction(true);
    Started(transaction);
    // Runs whether or not the header exists, so columns left without a header are removed too; a
    // missing header is no error.
    DeleteColumns(columns, listId);
    schema::TLISTFEJ_Record header{};
    QByteArray key(255, '\0');
    if (GetHeader(headers, listId, header))
        headers.Run(op::kDelete, &header, sizeof header, key.data(), false);
    Commit(transaction);
}

// Levels 1, 2, 3, 2, 1 give the parents -1, 0, 1, 0, -1. A column can go only one level deeper
// than the one before it: levels 1, 3 are treated as 1, 2, and the first column counts as level 1
// whatever it says. Each parent therefore comes before its children.
QList<int> ColumnParents(const QList<TListColumn>& columns)
{
    QList<int> parents;
    // The last column seen at each level: a deeper column hangs under the
    // previous one, a shallower one beside the matching ancestor.
    QList<int> lastAtLevel;
    for (int i = 0; i < columns.size(); ++i) {
        const int level = std::clamp(columns[i].Level, 1, static_cast<int>(lastAtLevel.size()) + 1);
        parents << (level == 1 ? -1 : lastAtLevel[level - 2]);
        // Drops the deeper levels, so a later column cannot hang under a branch that has ended.
        lastAtLevel.resize(level);
        lastAtLevel[level - 1] = i;
    }
    return parents;
}

void WriteColumnFile(const QString& fileName, const QList<TListColumn>& columns)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EBorvikaIOException(file.errorString() + QStringLiteral(": ") + fileName);
    int number = 0;
    for (const TListColumn& column : columns)
        if (file.write(ColumnRecord(0, ++number, column)) != kColumnRecordLength)
            throw EBorvikaIOException(file.errorString() + QStringLiteral(": ") + fileName);
}

QList<TListColumn> ReadColumnFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EBorvikaIOException(file.errorString() + QStringLiteral(": ") + fileName);
    const QByteArray bytes = file.readAll();
    // The size is the only check of the format: 3690 bytes are three columns, while 3700 bytes or
    // an empty file throw.
    if (bytes.isEmpty() || bytes.size() % kColumnRecordLength != 0)
        throw EBorvikaIOException(QStringLiteral("Hibás oszlopleíró állomány: ") + fileName);
    QList<TListColumn> columns;
    for (qsizetype at = 0; at < bytes.size(); at += kColumnRecordLength)
        columns << ColumnFromRecord(bytes.mid(at, kColumnRecordLength));
    return columns;
}

// The first four bytes of a payload hold the position of a hidden list, little-endian; shorter
// payloads are passed over.
bool ListHidden(int32_t position, int32_t userId)
{
    if (userId <= 0)
        return false;
    for (const QByteArray& payload : RestrictionPayloads(rkDesignedList, userId))
        if (payload.size() >= 4 && qFromLittleEndian<int32_t>(payload.constData()) == position)
            return true;
    return false;
}

// Here the mere existence of a restriction counts; its payload is not read.
bool MayChangeLists(int32_t userId)
{
    return userId <= 0 || RestrictionPayloads(rkNoNewDesignedList, userId).isEmpty();
}

bool RunOnlyUser(int32_t userId)
{
    return userId > 0 && !RestrictionPayloads(rkNoListChange, userId).isEmpty();
}

} // namespace userlists
