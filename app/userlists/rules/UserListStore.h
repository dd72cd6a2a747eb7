// The users' own master-data lists: the headers of TLISTFEJ.DAT and the
// column records of TLISTTET.DAT, both in the program folder and shared by
// every company. A list's columns are all the column records of its id, in
// column-number order, whatever gaps the numbers have; every change that
// touches them (save, copy, delete) runs in one record transaction, so a
// failure leaves the list as it was.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace userlists {

inline constexpr int kColumnRecordLength = 1230;
inline constexpr int kValueListLength = 1020;
inline constexpr int kBoundLength = 20;

enum TColumnKind : int { ckField = 0, ckExtension = 1, ckJoin = 2 };

struct TListHeader {
    int Id = 0;
    QString Name;
    QString MainFile;
    bool Tour = false;
    int32_t Position = 0;  // the record position the list rights name
};

// One column of a list (one node of the editor's tree).
struct TListColumn {
    int Level = 1;
    QString Caption;
    QString Lower;
    QString Upper;
    char Type = 'c';
    int Length = 0;
    int Offset = 0;  // byte offset in the parent record; an extension field's number
    int Width = 0;
    QString LinkedFile;
    int Style = 6;
    int Decimals = 0;
    int Kind = ckField;
    bool Exclude = false;
    bool HideZero = false;
    bool Sum = false;
    int JoinKey = 0;
    std::array<uint8_t, 5> Segments{};
    QStringList Values;

    bool HasFilter() const { return !Lower.isEmpty() || !Upper.isEmpty() || !Values.isEmpty(); }
    bool operator==(const TListColumn&) const = default;
};

// The 1230-byte record of a column; the value list is cut to what fits.
QByteArray ColumnRecord(int listId, int columnNumber, const TListColumn& column);
// The values of typed lines as a record keeps them: trimmed, without empty
// lines, cut at the value list's 1020 characters.
QStringList StoredValueList(const QString& lines);
TListColumn ColumnFromRecord(const QByteArray& record);

// Every header, sorted by name.
QList<TListHeader> ReadHeaders();
// The lists the user may see (a list right of kind 1 hides one).
QList<TListHeader> VisibleHeaders(int32_t userId);
// False when the header is missing.
bool ReadHeader(int listId, TListHeader& header);

// A new header with the next id (1 for the first list); its id.
int InsertList(const QString& name, const QString& mainFile, bool tour);
// The list's columns in column order.
QList<TListColumn> ReadColumns(int listId);
// Replaces every column record of the list by these, numbered 1 upward,
// and names the header; one transaction.
void SaveList(int listId, const QString& name, const QList<TListColumn>& columns);
// A new list of the next id with every column of the old one; its id.
int CopyList(int listId, const QString& newName);
// The list with every column record of its id; one transaction.
void DeleteList(int listId);

// The tree parent of every column: the index of the column it hangs under,
// -1 for one directly under the list.
QList<int> ColumnParents(const QList<TListColumn>& columns);

// A ".wbc" file: the column records one after another, without a header.
void WriteColumnFile(const QString& fileName, const QList<TListColumn>& columns);
QList<TListColumn> ReadColumnFile(const QString& fileName);

// The list rights of a user (0 or below: everything is allowed).
bool ListHidden(int32_t position, int32_t userId);
bool MayChangeLists(int32_t userId);  // no right of kind 2
bool RunOnlyUser(int32_t userId);     // a right of kind 60

} // namespace userlists
