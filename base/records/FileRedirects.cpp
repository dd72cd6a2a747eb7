#include "base/records/FileRedirects.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/params/ParamTable.h"
#include "base/records/TTopFile.h"

#include <QFile>

namespace {

// The lines after the one that holds the section name, up to an empty line,
// a line beginning with "[", or the end of the file. Parameter files keep
// their Hungarian letters in the DOS code page.
QStringList SectionLines(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    bool inSection = false;
    while (!file.atEnd()) {
        const QByteArray raw = file.readLine();
        const QString line = FromCp1250(PrfStd().CwiToAnsi(raw)).trimmed();
        if (!inSection) {
            inSection = line.contains(QStringLiteral("[Adatállományok]"), Qt::CaseInsensitive);
            continue;
        }
        if (line.isEmpty() || line.startsWith(u'['))
            break;
        lines.append(line);
    }
    return lines;
}

} // namespace

void LoadTopFileMap()
{
    FillTopFileMap(SectionLines(ParamFileName(PrgIni().DataDir, QStringLiteral("PARAM"))));
}

void FillTopFileMap(const QStringList& sectionLines)
{
    auto& table = TTopFileMap();
    table.clear();
    for (const QString& raw : sectionLines) {
        QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        line.replace(u'\\', u'/');
        const qsizetype slash = line.lastIndexOf(u'/');
        // Only the file name is upper-cased: folders keep their case, which
        // matters on a case-sensitive file system. Nothing is cut to the old
        // fixed widths, which would silently point at another folder.
        TTopFileMapEntry entry;
        entry.Folder = line.left(slash + 1);
        entry.FileName = PrfStd().UpperHu(line.mid(slash + 1));
        if (const qsizetype year = entry.FileName.indexOf(QStringLiteral("??")); year >= 0)
            entry.FileName.replace(year, 2, PrgIni().YearText);
        table.push_back(entry);
    }
}
