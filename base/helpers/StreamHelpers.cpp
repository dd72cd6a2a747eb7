#include "base/helpers/StreamHelpers.h"

#include "base/core/CodePage.h"

#include <QIODevice>
#include <QtEndian>

void WriteMemString(QIODevice& stream, const QString& text)
{
    const QByteArray bytes = ToCp1250(text);
    const qint32 length = qToLittleEndian(qint32(bytes.size()));
    stream.write(reinterpret_cast<const char*>(&length), sizeof length);
    stream.write(bytes);
}

QString ReadMemString(QIODevice& stream)
{
    const qint64 remaining = stream.size() - stream.pos();
    if (remaining < 4) {
        stream.seek(stream.size());
        return {};
    }
    qint32 length = 0;
    stream.read(reinterpret_cast<char*>(&length), sizeof length);
    length = qFromLittleEndian(length);
    if (length <= 0 || stream.pos() + length > stream.size())
        return {};
    return FromCp1250(stream.read(length));
}
