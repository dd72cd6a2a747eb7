#include "tools/kova/helpers/KovaArrays.h"

#include "base/core/NumberText.h"
#include "base/helpers/StreamHelpers.h"

#include <QIODevice>
#include <QtEndian>

namespace kova::helpers {

namespace {

void WriteInt32(QIODevice& stream, qint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    stream.write(bytes, 4);
}

// The count when the bytes left hold that many elements of the least size; else -1.
qint64 CountThatFits(QIODevice& stream, qint64 leastElementBytes)
{
    char bytes[4];
    if (stream.read(bytes, 4) != 4)
        return -1;
    const qint64 count = qFromLittleEndian<qint32>(bytes);
    const qint64 left = stream.size() - stream.pos();
    return count >= 0 && count * leastElementBytes <= left ? count : -1;
}

}  // namespace

void WriteStringArray(QIODevice& stream, const QStringList& values)
{
    WriteInt32(stream, qint32(values.size()));
    for (const QString& value : values)
        WriteStreamString(value, stream);
}

QStringList ReadStringArray(QIODevice& stream)
{
    QStringList values;
    const qint64 count = CountThatFits(stream, 4);
    for (qint64 i = 0; i < count; ++i)
        values << ReadMemString(stream);
    return values;
}

void WriteIntArray(QIODevice& stream, const QList<qint32>& values)
{
    WriteInt32(stream, qint32(values.size()));
    for (qint32 value : values)
        WriteInt32(stream, value);
}

QList<qint32> ReadIntArray(QIODevice& stream)
{
    QList<qint32> values;
    const qint64 count = CountThatFits(stream, 4);
    if (count < 0)
        return values;
    const QByteArray bytes = stream.read(count * 4);
    values.reserve(count);
    for (qint64 i = 0; i < count; ++i)
        values << qFromLittleEndian<qint32>(bytes.constData() + 4 * i);
    return values;
}

void WriteBoolArray(QIODevice& stream, const QList<bool>& values)
{
    WriteInt32(stream, qint32(values.size()));
    QByteArray bytes;
    for (bool value : values)
        bytes += char(value ? 1 : 0);
    stream.write(bytes);
}

QList<bool> ReadBoolArray(QIODevice& stream)
{
    QList<bool> values;
    const qint64 count = CountThatFits(stream, 1);
    if (count < 0)
        return values;
    const QByteArray bytes = stream.read(count);
    for (char byte : bytes)
        values << (byte != 0);
    return values;
}

}  // namespace kova::helpers
