/*
 * Converts between a text and its stored blob, whose length prefix counts the encoded bytes and
 * not the characters.
 */
#include "tools/kova/data/KovaTextBlob.h"

#include "base/core/CodePage.h"

#include <QtEndian>

namespace kova::data {

QByteArray TextBlob(const QString& text)
{
    if (text.isEmpty())
        return {};
    const QByteArray bytes = ToCp1250(text);
    QByteArray blob(4, '\0');
    // The text "ab" becomes the six bytes 02 00 00 00 61 62.
    qToLittleEndian<qint32>(qint32(bytes.size()), blob.data());
    return blob + bytes;
}

QString TextOfBlob(const QByteArray& blob)
{
    if (blob.size() < 4)
        return {};
    const qint32 length = qFromLittleEndian<qint32>(blob.constData());
    if (length <= 0)
        return {};
    QString text = FromCp1250(blob.mid(4, length));
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

} // namespace kova::data
