#include "base/mail/HeaderWords.h"

#include "base/mail/GMime.h"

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

// One encoded word "=?charset?X?data?=" at from: its length and text, or
// none when it is no complete word gmime can read in a known charset.
std::optional<std::pair<qsizetype, QString>> EncodedWord(QByteArrayView header, qsizetype from)
{
    const qsizetype charsetEnd = header.indexOf('?', from + 2);
    if (charsetEnd < 0 || charsetEnd + 2 >= header.size() || header[charsetEnd + 2] != '?')
        return std::nullopt;
    const char encoding = header[charsetEnd + 1];
    if (!QByteArrayView("QqBb").contains(encoding))
        return std::nullopt;
    const qsizetype end = header.indexOf("?=", charsetEnd + 3);
    if (end < 0)
        return std::nullopt;
    QByteArray charset = header.sliced(from + 2, charsetEnd - from - 2).toByteArray();
    // "charset*language" (RFC 2231) names the charset before the star.
    if (const qsizetype star = charset.indexOf('*'); star >= 0)
        charset.truncate(star);
    const iconv_t known = g_mime_iconv_open("UTF-8", charset.constData());
    if (known == iconv_t(-1))
        return std::nullopt;
    g_mime_iconv_close(known);
    const QByteArray word = header.sliced(from, end + 2 - from).toByteArray();
    char* text = g_mime_utils_header_decode_text(nullptr, word.constData());
    const QString decoded = QString::fromUtf8(text);
    g_free(text);
    return std::make_pair(end + 2 - from, decoded);
}

} // namespace

QString DecodeHeaderWords(QByteArrayView header)
{
    InitMime();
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
