#include "base/mail/MimeMessage.h"

#include "base/core/TPrfStd.h"
#include "base/mail/HeaderWords.h"

#include <QMap>

namespace {

constexpr int kMaxDepth = 20;  // nested multiparts a message may hold

struct TPart {
    QMap<QByteArray, QByteArray> Headers;  // names in lower case, lines unfolded
    QByteArray Body;
};

TPart SplitPart(const QByteArray& raw)
{
    TPart part;
    qsizetype end = raw.indexOf("\r\n\r\n");
    qsizetype bodyAt = end + 4;
    const qsizetype bare = raw.indexOf("\n\n");
    if (end < 0 || (bare >= 0 && bare < end)) {
        end = bare;
        bodyAt = bare + 2;
    }
    if (end < 0) {
        end = raw.size();
        bodyAt = raw.size();
    }
    QByteArray name;
    for (QByteArray line : raw.left(end).split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty() && (line.at(0) == ' ' || line.at(0) == '\t')) {
            if (!name.isEmpty())
                part.Headers[name] += ' ' + line.trimmed();
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        name = line.left(colon).trimmed().toLower();
        if (!part.Headers.contains(name))
            part.Headers[name] = line.mid(colon + 1).trimmed();
        else
            name.clear();  // a repeated field keeps its first value
    }
    part.Body = raw.mid(bodyAt);
    return part;
}

// A parameter of a structured field: boundary="x", name=y; RFC 2231
// continuations are not used by the mailers this system meets.
QByteArray Parameter(const QByteArray& field, const QByteArray& wanted)
{
    for (const QByteArray& item : field.split(';')) {
        const qsizetype equals = item.indexOf('=');
        if (equals < 0 || item.left(equals).trimmed().toLower() != wanted)
            continue;
        QByteArray value = item.mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

QByteArray Decoded(const TPart& part)
{
    const QByteArray encoding = part.Headers.value("content-transfer-encoding").trimmed().toLower();
    if (encoding == "base64")
        return QByteArray::fromBase64(part.Body);
    if (encoding == "quoted-printable") {
        QByteArray body = part.Body;
        body.replace("=\r\n", "").replace("=\n", "");  // soft line breaks
        return DecodeQuotedPrintable(body);
    }
    return part.Body;
}

void Collect(const QByteArray& raw, QList<TMimeAttachment>& attachments, int depth)
{
    const TPart part = SplitPart(raw);
    const QByteArray type = part.Headers.value("content-type");
    if (type.trimmed().toLower().startsWith("multipart/") && depth < kMaxDepth) {
        const QByteArray boundary = Parameter(type, "boundary");
        if (boundary.isEmpty())
            return;
        const QByteArray delimiter = "--" + boundary;
        QList<QByteArray> pieces;
        qsizetype at = part.Body.indexOf(delimiter);
        while (at >= 0) {
            const qsizetype start = part.Body.indexOf('\n', at);
            if (start < 0 || part.Body.mid(at + delimiter.size(), 2) == "--")
                break;
            qsizetype next = part.Body.indexOf("\n" + delimiter, start);
            const qsizetype stop = next < 0 ? part.Body.size() : next;
            QByteArray piece = part.Body.mid(start + 1, stop - start - 1);
            if (piece.endsWith('\r'))
                piece.chop(1);
            pieces.append(piece);
            at = next < 0 ? -1 : next + 1;
        }
        for (const QByteArray& piece : pieces)
            Collect(piece, attachments, depth + 1);
        return;
    }
    QByteArray name = Parameter(part.Headers.value("content-disposition"), "filename");
    if (name.isEmpty())
        name = Parameter(type, "name");
    if (!name.isEmpty())
        attachments.append({DecodeHeaderWords(name), Decoded(part)});
}

}  // namespace

TMimeMessage ParseMimeMessage(const QByteArray& raw)
{
    const TPart top = SplitPart(raw);
    TMimeMessage message;
    message.From = DecodeHeaderWords(top.Headers.value("from"));
    message.To = DecodeHeaderWords(top.Headers.value("to"));
    message.Subject = DecodeHeaderWords(top.Headers.value("subject"));
    message.Date = DecodeHeaderWords(top.Headers.value("date"));
    Collect(raw, message.Attachments, 0);
    return message;
}

QString PlainAttachmentName(const QString& name)
{
    QString plain = name;
    plain.replace(u'\\', u'/');
    plain = PrfStd().SafeFileName(plain.section(u'/', -1).trimmed());
    for (QChar& c : plain)
        if (c.unicode() < 32)
            c = u'_';
    while (plain.startsWith(u'.'))
        plain.remove(0, 1);
    return plain.isEmpty() ? QStringLiteral("melleklet") : plain;
}
