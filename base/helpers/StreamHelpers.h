// Length-prefixed texts in memory streams: a 32-bit signed little-endian
// length, then that many Windows-1250 characters.
#pragma once

#include <QString>

class QIODevice;

void WriteMemString(QIODevice& stream, const QString& text);
// The empty text when fewer than 4 bytes remain (they are skipped) or when
// the stored length runs past the end (the position then stays behind the
// length).
QString ReadMemString(QIODevice& stream);
