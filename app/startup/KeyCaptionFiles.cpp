/*
 * Builds the contents of both caption files in memory during one pass over the schema's tables and
 * writes them at the end, each one only when it is missing. Deleting one of the files is thus
 * enough to have it made anew from the schema at the next run.
 */
#include "app/startup/KeyCaptionFiles.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "schema/Tables.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

namespace {

constexpr int kTableNameLength = 6;
constexpr int kKeyCaptionLength = 30;

QString SegmentCaption(const schema::TableDef& table, const engine::SegmentSpec& segment)
{
    // Segment positions count from 1 and field offsets from 0: position 1 matches the field at
    // offset 0. A segment that starts inside a field finds none and gets an empty caption.
    for (const schema::FieldDef& field : table.fields)
        if (field.offset == segment.position - 1)
            return *field.caption != '\0' ? QString::fromUtf8(field.caption) : QString::fromLatin1(field.name);
    return {};
}

QStringList SegmentCaptions(const schema::TableDef& table, const engine::KeySpec& key)
{
    QStringList captions;
    for (const engine::SegmentSpec& segment : key.segments)
        captions.append(SegmentCaption(table, segment));
    return captions;
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw EBorvikaException(QStringLiteral("Az állomány nem írható: ") + path);
}

} // namespace

void WriteKeyCaptionFiles(const QString& programDir)
{
    QByteArray index;
    QStringList mezo;
    // The order box takes the first run of records of a name; a second table
    // of the same six characters would never be read.
    QSet<QByteArray> written;
    for (const schema::TableDef& table : schema::AllTables()) {
        const QString name = QString::fromLatin1(table.name);
        const QByteArray shortName = ToCp1250(name.left(kTableNameLength)).leftJustified(kTableNameLength, ' ');
        if (written.contains(shortName))
            continue;
        written.insert(shortName);
        mezo.append(name.toUpper());
        for (size_t number = 0; number < table.fileSpec.keys.size(); ++number) {
            const QStringList captions = SegmentCaptions(table, table.fileSpec.keys[number]);
            const QString caption = captions.join(QStringLiteral(" + "));
            // Converted before padding, so that one character is one byte and the record keeps its
            // width: 6 + 30 + 1 = 37 bytes. A longer caption is cut to 30 bytes here, while
            // mezo.fil gets the captions whole.
            index += shortName + ToCp1250(caption).leftJustified(kKeyCaptionLength, ' ', true) + ' ';
            // A key without segments still has its blank record in the index, which keeps the
            // later records in step with their key numbers.
            if (captions.isEmpty())
                continue;
            mezo.append(u'#' + QString::number(number).rightJustified(2, u'0'));
            mezo.append(captions);
        }
    }
    const QString indexPath = programDir + QStringLiteral("index.fil");
    const QString mezoPath = programDir + QStringLiteral("mezo.fil");
    if (!QFileInfo::exists(indexPath))
        WriteFile(indexPath, index);
    if (!QFileInfo::exists(mezoPath))
        WriteFile(mezoPath, ToCp1250(mezo.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}
