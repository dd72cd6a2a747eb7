/*
 * Finds the company folders by the files they hold and reads from permission records which folders
 * to leave out. FoldersWithoutRights makes its names upper case, and ListCompanyFolders compares
 * them with upper-case folder names, so the two must go on using the same form.
 */
#include "base/containers/CompanyFolders.h"

#include "engine/RecordFiles.h"

#include <QDir>

namespace {

// Record files (".BDT") are tables of the folder's store and are asked of the
// engine; the old configuration file is a plain file.
bool FolderHolds(const QDir& folder, const QString& name)
{
    if (name.endsWith(QStringLiteral(".BDT"), Qt::CaseInsensitive))
        return engine::RecordFileExists(folder.filePath(name).toStdString());
    // The name serves as a case-insensitive filter, so the file is found in any spelling, even
    // where the file system tells cases apart.
    return !folder.entryList({name}, QDir::Files, QDir::IgnoreCase).isEmpty();
}

bool Qualifies(const QDir& folder, const QString& configFile, int mode)
{
    if (!FolderHolds(folder, configFile))
        return false;
    if (mode == 1 || mode == 12)
        return FolderHolds(folder, QStringLiteral("FIELDEF.BDT"));
    if (mode == 6)
        return FolderHolds(folder, QStringLiteral("JELTIM.BDT"));
    return true;
}

}  // namespace

QStringList ListCompanyFolders(const QString& rootFolder, int mode, const QSet<QString>& excluded, bool alsoOldConfig)
{
    QStringList folders;
    const QDir root(rootFolder);
    QStringList configFiles{QStringLiteral("SYSCFG.BDT")};
    if (alsoOldConfig)
        configFiles << QStringLiteral("SYSTEM.CFG");
    // One pass for each configuration file: folders are sorted by name within a pass, but those
    // found only by the old file follow after the others. A folder taken in the first pass is
    // skipped in the second.
    for (const QString& configFile : configFiles) {
        for (const QString& entry : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const QString name = entry.toUpper();
            if (name == QStringLiteral("NULL") || name == QStringLiteral("NULL6") || folders.contains(name))
                continue;
            if (excluded.contains(name))
                continue;
            // The path needs the folder's spelling on disk; the upper-case name is for comparing
            // and for the result.
            if (Qualifies(QDir(root.filePath(entry)), configFile, mode))
                folders << name;
        }
    }
    return folders;
}

QSet<QString> FoldersWithoutRights(const QList<TCompanyRight>& userRecords)
{
    QSet<QString> folders;
    for (const TCompanyRight& record : userRecords) {
        if (record.LeadingWord != 0)
            break;
        folders.insert(record.CompanyName.left(8).trimmed().toUpper());
    }
    return folders;
}
