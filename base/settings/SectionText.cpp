/*
 * Splits a parameter file into lines converted from the DOS code page, then cuts one section out
 * of them.
 */
#include "base/settings/SectionText.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"

#include <QFile>

QList<QByteArray> ParamFileLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EBorvikaException(path + u' ' + Tr("rsFileNotExist=Az állomány nem található (2)"));
    QList<QByteArray> lines;
    for (QByteArray line : file.readAll().split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines << DosToCp1250(line);
    }
    // A newline at the end of the file leaves an empty last piece, which is no line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QList<QByteArray> SectionLines(const QList<QByteArray>& lines, QByteArrayView header, int limit)
{
    QList<QByteArray> section;
    qsizetype at = 0;
    while (at < lines.size() && !lines[at].contains(header))
        ++at;
    // The step past the header also ends the loop at once when no header was found.
    for (++at; at < lines.size() && !lines[at].startsWith("[END]"); ++at) {
        if (limit >= 0 && section.size() >= limit)
            break;
        section << lines[at];
    }
    return section;
}
