// What the list editor offers to add: the fields of a record file from the
// data dictionary (offsets as the record-file layer lays the record out),
// the new column made of a chosen field, and the predefined joins.
#pragma once

#include "app/userlists/rules/UserListStore.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace userlists {

struct TPickField {
    QString Name;
    QString LinkedFile;  // empty when the field points nowhere
    char Type = 'c';
    int Count = 0;
    int Offset = 0;      // 0-based byte offset in the record; an extension field's number
    bool Extension = false;
};

// Every field of the file's dictionary entry; empty for a file the
// dictionary lacks. The 12 characters after a field's caption name the
// file the field points to.
QList<TPickField> DictionaryFields(const QString& fileName);

// The user-defined extension fields of an article, partner or voucher-header
// file, from the definitions of the current company, when the installation
// keeps them for that kind (SYSTEM cikkfield, ugyffield, bizfield); none for
// another file.
QList<TPickField> ExtensionFields(const QString& fileName);
// The extension file of a master file ("CTKIEG" for "CTORZS.BDT"); empty
// for a file without one.
QString ExtensionFileStem(const QString& fileName);

// The column of a chosen field: width from its length, left-aligned, zero
// values shown, no sum.
TListColumn ColumnOfField(const TPickField& field, int level);
// 1.4 * length - 3 * sqrt(length) + 12, halves to even.
int DefaultWidth(int length);

struct TPredefinedJoin {
    QString Entry;
    QString File;
    std::array<uint8_t, 5> Segments;
};
// The entries of "Kapcsolat:", the first ("Egyedi") clearing the fields.
const QList<TPredefinedJoin>& PredefinedJoins();
// The join column added under the list.
TListColumn JoinColumn(const QString& file, int keyNumber, const std::array<uint8_t, 5>& segments);

} // namespace userlists
