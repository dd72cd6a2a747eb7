/*
 * Joins two files on the country's original name: the code list pairs it with the two-letter code,
 * the catalogue with the Hungarian text. The binary catalogue is parsed here directly, each read
 * checked against the file's size. HungarianCountryName does the join once and keeps the result,
 * even an empty one, until the process ends.
 */
#include "base/core/CountryNames.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

namespace {

const QString kCodeList = QStringLiteral("/usr/share/iso-codes/json/iso_3166-1.json");
const QString kCatalogue = QStringLiteral("/usr/share/locale/hu/LC_MESSAGES/iso_3166-1.mo");

// The translations of a gettext catalogue (.mo) by original text.
QHash<QString, QString> ReadCatalogue(const QString& path)
{
    QHash<QString, QString> texts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    const QByteArray data = file.readAll();
    // The header words used below end at byte 20.
    if (data.size() < 20)
        return texts;
    const auto word = [&data](qsizetype offset, bool big) -> quint32 {
        // A position outside the data reads as 0, so a table entry beyond the end becomes an empty
        // text.
        if (offset < 0 || offset + 4 > data.size())
            return 0;
        const auto* bytes = reinterpret_cast<const uchar*>(data.constData() + offset);
        return big ? qFromBigEndian<quint32>(bytes) : qFromLittleEndian<quint32>(bytes);
    };
    // The file is in its writer's byte order: if the mark does not read as little-endian,
    // big-endian is tried and must match.
    const bool big = word(0, false) != 0x950412deU;
    if (word(0, big) != 0x950412deU)
        return texts;
    const quint32 count = word(8, big);
    const quint32 originals = word(12, big);
    const quint32 translations = word(16, big);
    const auto text = [&](quint32 table, quint32 i) -> QString {
        // A table entry is 8 bytes, the length and then the offset: entry 2 of a table at 28
        // starts at 44.
        const quint32 length = word(qsizetype(table) + 8 * qsizetype(i), big);
        const quint32 offset = word(qsizetype(table) + 8 * qsizetype(i) + 4, big);
        if (qsizetype(offset) + qsizetype(length) > data.size())
            return {};
        return QString::fromUtf8(data.constData() + offset, length);
    };
    for (quint32 i = 0; i < count; ++i) {
        const QString original = text(originals, i);
        // The entry with an empty original holds the catalogue's own header, not a translation.
        if (!original.isEmpty())
            texts.insert(original, text(translations, i));
    }
    return texts;
}

} // namespace

QHash<QString, QString> ReadCountryNames(const QString& codeList, const QString& catalogue)
{
    QHash<QString, QString> names;
    QFile file(codeList);
    if (!file.open(QIODevice::ReadOnly))
        return names;
    const QHash<QString, QString> hungarian = ReadCatalogue(catalogue);
    if (hungarian.isEmpty())
        return names;
    const QJsonArray countries = QJsonDocument::fromJson(file.readAll()).object().value(u"3166-1").toArray();
    for (const QJsonValue& country : countries) {
        const QJsonObject fields = country.toObject();
        const QString name = hungarian.value(fields.value(u"name").toString());
        if (!name.isEmpty())
            names.insert(fields.value(u"alpha_2").toString(), name);
    }
    return names;
}

QString HungarianCountryName(const QString& code2)
{
    static const QHash<QString, QString> names = ReadCountryNames(kCodeList, kCatalogue);
    return names.value(code2);
}
