// What a user-defined field is: its definition record (one record of
// FIELDEF.BDT, or the same record in the text form that describes the dialog
// forms of command files), what its type letter means and how many bytes its
// value takes in an extension record, and the choice lists of ARTSORT.PAR.
// The page control (TUserForm) builds fields from definitions; the extension
// records (TCtkiegx) lay their values out by them; the form editor writes
// both forms, so reader and writer of the text form live here together.
#pragma once

#include "schema/records/FIELDEF.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <vector>

using TFieldDef = schema::FIELDEF_Record;

// The table name of every definition of the text form.
inline constexpr char KxrFieldTable[] = "KXR     ";
// The value area of an extension record holds at most this many bytes.
inline constexpr int MaxUserValueArea = 16384;

// Types stored as a length byte and the text.
bool IsUserTextType(char typeLetter);
// Types whose control carries a list button (pick list or folder dialog).
bool IsUserListType(char typeLetter);
// Bytes a value of the type takes in the value area: text kinds max + 1,
// "d" 8, "y" 4; 0 for a letter whose value is never stored.
int UserValueSize(char typeLetter, int maxLength);

// The 8-character blank-padded form of a table name ("CTORZS  ").
QByteArray UserTableField(const QString& tableName);

// Texts of a definition record, Windows-1250 decoded.
QString DefCaption(const TFieldDef& def);
QString DefPostScript(const TFieldDef& def);
// The 20-character page name with its blanks.
QString DefSheet(const TFieldDef& def);
QByteArray DefCode(const TFieldDef& def);  // the 3 stored bytes
QString DefMask(const TFieldDef& def);     // trimmed

// A length-prefixed text of the record: at most capacity - 1 bytes are kept.
QByteArray ShortBytes(const uint8_t* field, int capacity);
void SetShortBytes(uint8_t* field, int capacity, QByteArrayView bytes);

// The text form (Windows-1250 lines of "key=value", one empty line after
// each record). Every line of the text is read, the last one too when no
// line break follows it; empty records are dropped.
std::vector<TFieldDef> ParseFieldDefText(QByteArrayView text);
QByteArray FieldDefText(const std::vector<TFieldDef>& defs);
// The text form as outside input: a block with a missing line, a number
// that does not fit its field or control bytes is left out and named in
// refused ("<n>. mező (<code>): <fault>").
std::vector<TFieldDef> ParseCheckedFieldDefText(QByteArrayView text, QStringList& refused);
// Reads the text form from a file; a file that cannot be read raises
// EBorvikaIOException "<error text>: <file name>".
std::vector<TFieldDef> ReadFieldDefFile(const QString& fileName);

// The choice list of a field code: the lines between "[" + trimmed code +
// "]" and "[END]" of ARTSORT.PAR in the folder (name found without regard
// to letter case), converted from the DOS letters, in file order (another
// reader picks a discount by an item's position). Empty without the file or
// the section.
QStringList ReadUserChoiceList(const QString& folder, const QByteArray& code);
