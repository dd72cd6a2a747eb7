// Arrays in KOVA's stored blocks: a 32-bit little-endian count, then the
// elements: strings as WriteStreamString writes them (a length and the
// Windows-1250 bytes), 32-bit integers, or one byte per Boolean. A count
// below 0 or larger than the bytes left could hold gives an empty array and
// reads nothing further, so a damaged block never allocates what it claims.
#pragma once

#include <QList>
#include <QStringList>

class QIODevice;

namespace kova::helpers {

void WriteStringArray(QIODevice& stream, const QStringList& values);
QStringList ReadStringArray(QIODevice& stream);
void WriteIntArray(QIODevice& stream, const QList<qint32>& values);
QList<qint32> ReadIntArray(QIODevice& stream);
void WriteBoolArray(QIODevice& stream, const QList<bool>& values);
QList<bool> ReadBoolArray(QIODevice& stream);

}  // namespace kova::helpers
