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
// Text to Windows-1250 bytes. Characters the code page lacks become '?'.
QByteArray ToCp1250(QStringView text);
