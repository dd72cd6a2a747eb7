#include "app/vouchers/procedures/DataBackup.h"

#include "app/records/users/UserVisibility.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/helpers/WindowOps.h"
#include "base/records/TTopFile.h"
#include "base/zip/TXZip.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace vouchers {
namespace {

const QString kListFile = QStringLiteral("MENTPARA.DAT");

QString WithSlash(QString folder)
{
    folder.replace(u'\\', u'/');
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// The record files and the plain files a specification names.
struct TBackupFiles {
    std::vector<std::string> recordFiles;
    QStringList plainFiles;
};

// Adds the files a backup list line names (a folder that is not there holds
// none); the engine's status when its record files cannot be listed. A
// listing that meets another process's lock is asked again a few times: a
// package without a file is no backup.
int16_t Expand(const QString& spec, TBackupFiles& found)
{
    const QFileInfo info(spec);
    const QString folder = WithSlash(info.path());
    const QString pattern = info.fileName();
    std::vector<std::string> names;
    int16_t listed = engine::status::kFileLocked;
    for (int attempt = 0; attempt < 10 && listed == engine::status::kFileLocked; ++attempt)
        listed = engine::ListRecordFiles(QFile::encodeName(folder).toStdString(), pattern.toUpper().toStdString(),
                                         names);
    if (listed != engine::status::kOk && listed != engine::status::kFileNotFound)
        return listed;
    QStringList records;
    for (const std::string& name : names) {
        found.recordFiles.push_back(QFile::encodeName(folder).toStdString() + name);
        records << QString::fromStdString(name);
    }
    // The store's own files are never copied: their records come as exports.
    for (const QString& name : QDir(folder).entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System))
        if (!records.contains(name.toUpper()) && !name.startsWith(QStringLiteral("records.db")))
            found.plainFiles << folder + name;
    return engine::status::kOk;
}

} // namespace

QString ResolveBackupLine(const QString& line, const QString& dataDir, const QString& programDir,
                          const QString& yearText)
{
    QString resolved = line.trimmed().toUpper();
    resolved.replace(u'\\', u'/');
    if (resolved.startsWith(QStringLiteral("ADAT/")))
        resolved = WithSlash(dataDir) + resolved.mid(5);
    else if (resolved.startsWith(QStringLiteral("PROGRAM/")))
        resolved = WithSlash(programDir) + resolved.mid(8);
    return resolved.replace(QStringLiteral("[EV]"), yearText);
}

QString BackupPackageName(const QString& targetFolder, const QString& dataDir)
{
    QString folder = dataDir;
    folder.replace(u'\\', u'/');
    while (folder.endsWith(u'/'))
        folder.chop(1);
    return WithSlash(targetFolder) + folder.mid(folder.lastIndexOf(u'/') + 1) + QStringLiteral(".ZIP");
}

bool AddBackupFilesFromList(TXZip& zip, bool dataFiles, bool programFiles, bool bothFiles, bool stripDrive)
{
    const QString path = FindFileNoCase(PrgIni().ProgramDir, kListFile);
    QFile list(path);
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        NormalCursor();
        PrfStd().Alert(Tr(QStringLiteral("rsOpenerror=Nyitás hiba")), PrgIni().ProgramDir + kListFile);
        return false;
    }
    HourGlass();
    const QString data = WithSlash(PrgIni().DataDir).toUpper();
    const QString program = WithSlash(PrgIni().ProgramDir).toUpper();
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    while (!list.atEnd()) {
        QString line = ResolveBackupLine(FromCp1250(list.readLine()), PrgIni().DataDir, PrgIni().ProgramDir,
                                         PrgIni().YearText);
        if (line.isEmpty())
            continue;
        const QString upper = line.toUpper();
        const bool both = upper.contains(data) && upper.contains(program);
        const bool wanted = both ? bothFiles
                                 : (upper.startsWith(data) && dataFiles) || (upper.startsWith(program) && programFiles);
        if (!wanted)
            continue;
        if (stripDrive)
            line.remove(drive);
        zip.FilesToProcess << line;
    }
    NormalCursor();
    return true;
}

namespace {

std::function<int()>& ListedWindowsCount()
{
    static std::function<int()> count;
    return count;
}

} // namespace

void SetListedWindowsCount(std::function<int()> count)
{
    ListedWindowsCount() = std::move(count);
}

bool BackupPreconditions()
{
    bool may = true;
    // The main window is the tree's root entry.
    if (ListedWindowsCount() && 1 + ListedWindowsCount()() >= 3) {
        PrfStd().Alert(Tr(QStringLiteral("rsNyitottAblak=A mentés előtt minden feladatot be kell zárni!")));
        may = false;
    }
    if (OtherUsersLoggedIn()) {
        PrfStd().Alert(Tr(QStringLiteral("rsUsersExist=A hálózat másik pontján valaki még használja a programot!")));
        may = false;
    }
    return may;
}

bool BackupDataToZip(TXZip& zip, const QString& targetFolder, bool showLog, bool stripDrive)
{
    if (!BackupPreconditions()) {
        NormalCursor();
        return false;
    }
    zip.FilesToProcess.clear();
    if (!AddBackupFilesFromList(zip, true, true, true, stripDrive))
        return false;
    HourGlass();
    TBackupFiles found;
    for (const QString& spec : zip.FilesToProcess)
        if (const int16_t status = Expand(spec, found); status != engine::status::kOk) {
            NormalCursor();
            PrfStd().Alert(TTopFile::StatusText(status), spec);
            return false;
        }
    // The exports go to a folder of this process alone, under the files' own
    // paths, and are packed from there.
    QTemporaryDir work;
    std::vector<std::string> exports;
    QStringList packed = found.plainFiles;
    for (const std::string& recordFile : found.recordFiles) {
        const QString target = work.path() + QFile::decodeName(QByteArray::fromStdString(recordFile));
        QDir().mkpath(QFileInfo(target).path());
        exports.push_back(QFile::encodeName(target).toStdString());
        packed << target;
    }
    // Like the listing, an export that meets another process's lock (a
    // workstation saving a voucher) is tried again a few times.
    int16_t status = engine::status::kFileLocked;
    for (int attempt = 0; attempt < 10 && work.isValid() && status == engine::status::kFileLocked; ++attempt)
        status = engine::ExportRecordFiles(found.recordFiles, exports);
    if (!work.isValid() || status != 0) {
        NormalCursor();
        PrfStd().Alert(work.isValid() ? TTopFile::StatusText(status) : Tr(QStringLiteral("rsOpenerror=Nyitás hiba")),
                       work.path());
        return false;
    }
    zip.FilesToProcess = packed;
    zip.BaseFolder = work.path();
    zip.TempFolder = PrgIni().DataDir;
    zip.ZipFilename = BackupPackageName(targetFolder, PrgIni().DataDir);
    const int result = zip.Zip();
    zip.BaseFolder.clear();
    NormalCursor();
    if (result != TXZip::ResultOk || showLog)
        zip.ShowLog();
    return result == TXZip::ResultOk;
}

} // namespace vouchers
