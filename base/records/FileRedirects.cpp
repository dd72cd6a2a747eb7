#include "base/records/FileRedirects.h"

#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"

void LoadFileRedirects(const QStringList& sectionLines)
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
        entry.FileName = line.mid(slash + 1).toUpper();
        entry.FileName.replace(QStringLiteral("??"), PrgIni().YearText);
        table.push_back(entry);
    }
}
