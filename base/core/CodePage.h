// Conversion between the single-byte code pages of stored text and QString.
// Record buffers, keys and the system's own text files hold Windows-1250
// bytes; text becomes a QString only here and at the field accessors.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1250 bytes to text. Bytes without a character map to U+FFFD.
QString FromCp1250(QByteArrayView bytes);
// The same into text, reusing the storage text holds when no other string
// shares it (a grid writing its cells page after page).
void FromCp1250(QByteArrayView bytes, QString& text);
// Text to Windows-1250 bytes. Characters the code page lacks become '?'.
QByteArray ToCp1250(QStringView text);

// A fixed text field of a record: its bytes as text, trimmed; and a text
// into it, blank-filled and cut to the field's width.
QString FixedFieldText(const char* field, int width);
void SetFixedField(char* field, int width, QStringView text);
template <qsizetype N>
QString FixedFieldText(const char (&field)[N])
{
    return FixedFieldText(field, int(N));
}
template <qsizetype N>
void SetFixedField(char (&field)[N], QStringView text)
{
    SetFixedField(field, int(N), text);
}

// The DOS code page of records from the older program family: only the 18
// Hungarian letters differ from Windows-1250; every other byte passes as it
// is. Reading also takes byte 181 as Á.
QByteArray DosToCp1250(QByteArrayView bytes);
QByteArray Cp1250ToDos(QByteArrayView bytes);
// The code page of bank transfer and similar export files (one way only).
QByteArray Cp1250ToTransfer(QByteArrayView bytes);
