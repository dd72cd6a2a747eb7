#include "base/mail/HeaderWords.h"

#include "base/core/CodePage.h"

#include <QStringDecoder>

#include <optional>

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

QString PlainText(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

// The text of the bytes in the charset; none for a charset this system
// cannot read or bytes that are not in it.
std::optional<QString> Decoded(const QByteArray& charset, const QByteArray& bytes)
{
    if (charset.compare("windows-1250", Qt::CaseInsensitive) == 0)
        return FromCp1250(bytes);
    QStringDecoder decoder(charset.constData());
    if (!decoder.isValid())
        return std::nullopt;
    const QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QByteArray QDecoded(QByteArrayView data)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < data.size(); ++i) {
        const char c = data[i];
        if (c == '_') {
            bytes += ' ';
        } else if (c == '=' && i + 2 < data.size() && HexValue(data[i + 1]) >= 0 && HexValue(data[i + 2]) >= 0) {
            bytes += char(HexValue(data[i + 1]) * 16 + HexValue(data[i + 2]));
            i += 2;
        } else {
            bytes += c;
        }
    }
    return bytes;
}

// One encoded word "=?charset?X?data?=" at from; its length and text, or
// none when it is no complete word in a readable charset.
std::optional<std::pair<qsizetype, QString>> EncodedWord(QByteArrayView header, qsizetype from)
{
    const qsizetype charsetEnd = header.indexOf('?', from + 2);
    if (charsetEnd < 0 || charsetEnd + 2 >= header.size() || header[charsetEnd + 2] != '?')
        return std::nullopt;
    const qsizetype dataStart = charsetEnd + 3;
    const qsizetype end = QByteArrayView(header).indexOf("?=", dataStart);
    if (end < 0)
        return std::nullopt;
    QByteArray charset = header.sliced(from + 2, charsetEnd - from - 2).toByteArray();
    // "charset*language" (RFC 2231) names the charset before the star.
    if (const qsizetype star = charset.indexOf('*'); star >= 0)
        charset.truncate(star);
    const char encoding = header[charsetEnd + 1];
    const QByteArrayView data = header.sliced(dataStart, end - dataStart);
    QByteArray bytes;
    if (encoding == 'Q' || encoding == 'q')
        bytes = QDecoded(data);
    else if (encoding == 'B' || encoding == 'b')
        bytes = QByteArray::fromBase64(data.toByteArray());
    else
        return std::nullopt;
    const std::optional<QString> text = Decoded(charset, bytes);
    if (!text)
        return std::nullopt;
    return std::make_pair(end + 2 - from, *text);
}

} // namespace

QString DecodeHeaderWords(QByteArrayView header)
{
    QString decoded;
    qsizetype plainStart = 0;
    qsizetype lastWordEnd = -1;
    qsizetype at = 0;
    while ((at = QByteArrayView(header).indexOf("=?", at)) >= 0) {
        const auto word = EncodedWord(header, at);
        if (!word) {
            at += 2;
            continue;
        }
        const QByteArrayView between = header.sliced(plainStart, at - plainStart);
        // Three blanks between two encoded words join them.
        if (!(lastWordEnd == plainStart && between == QByteArrayView("   ")))
            decoded += PlainText(between);
        decoded += word->second;
        at += word->first;
        plainStart = lastWordEnd = at;
    }
    decoded += PlainText(header.sliced(plainStart));
    return decoded;
}

QByteArray DecodeQuotedPrintable(QByteArrayView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '=' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            bytes += char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            bytes += text[i];
        }
    }
    return bytes;
}
