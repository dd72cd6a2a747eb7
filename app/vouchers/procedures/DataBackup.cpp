#include "app/vouchers/procedures/DataBackup.h"

#include "app/records/users/UserVisibility.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/core/Exceptions.h"
#include "base/params/ParamSecret.h"
#include "base/core/TRst.h"
#include "base/helpers/WindowOps.h"
#include "base/records/TTopFile.h"
#include "base/tables/AltNames.h"
#include "base/zip/TXZip.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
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

namespace {

// The resolved, non-empty lines of MENTPARA.DAT; false, shown, when the list
// cannot be read.
bool ReadBackupList(QStringList& lines)
{
    const QString path = FindFileNoCase(PrgIni().ProgramDir, kListFile);
    QFile list(path);
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        NormalCursor();
        PrfStd().Alert(Tr(QStringLiteral("rsOpenerror=Nyitás hiba")), PrgIni().ProgramDir + kListFile);
        return false;
    }
    while (!list.atEnd()) {
        const QString line = ResolveBackupLine(FromCp1250(list.readLine()), PrgIni().DataDir, PrgIni().ProgramDir,
                                               PrgIni().YearText);
        if (!line.isEmpty())
            lines << line;
    }
    return true;
}

} // namespace

TBackupCategory BackupLineCategory(const QString& resolvedLine)
{
    const QString upper = resolvedLine.toUpper();
    // The data folder first: it often lies below the program folder.
    if (upper.startsWith(WithSlash(PrgIni().DataDir).toUpper()))
        return TBackupCategory::Company;
    if (upper.startsWith(WithSlash(PrgIni().ProgramDir).toUpper()))
        return TBackupCategory::General;
    return TBackupCategory::Other;
}

bool AddBackupFilesFromList(TXZip& zip, bool dataFiles, bool programFiles, bool bothFiles, bool stripDrive)
{
    QStringList lines;
    if (!ReadBackupList(lines))
        return false;
    HourGlass();
    const QString data = WithSlash(PrgIni().DataDir).toUpper();
    const QString program = WithSlash(PrgIni().ProgramDir).toUpper();
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    for (QString line : lines) {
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

namespace {

// A file of the package to bring back: where it was extracted, where it
// lives, and where it waits, imported and checked, until all are ready.
struct TRestoreItem {
    QString entry, extracted, live, staged, aside;
    bool recordFile = false;
    bool movedAside = false, movedIn = false;
};

std::string Native(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// Whether a specification (a folder and a name with wildcards) names the file.
bool Names(const QString& spec, const QString& file)
{
    const QFileInfo wanted(spec), found(file);
    if (WithSlash(wanted.path()).compare(WithSlash(found.path()), Qt::CaseInsensitive) != 0)
        return false;
    return QRegularExpression(QRegularExpression::wildcardToRegularExpression(wanted.fileName()),
                              QRegularExpression::CaseInsensitiveOption)
        .match(found.fileName())
        .hasMatch();
}

// Imports a record file into its staging place and checks it; false with the
// reason in `problem`. A file that is no record-file export, where no record
// file lives, is a plain file (recordFile stays false).
bool Stage(TRestoreItem& item, QString& problem)
{
    QDir().mkpath(QFileInfo(item.staged).path());
    const int16_t imported = engine::ImportRecordFile(Native(item.extracted), Native(item.staged));
    if (imported == engine::status::kOk) {
        item.recordFile = true;
        std::vector<std::string> problems;
        if (engine::CheckRecordFile(Native(item.staged), problems) != engine::status::kOk) {
            QStringList lines;
            for (const std::string& line : problems)
                lines << QString::fromStdString(line);
            problem = lines.isEmpty() ? TTopFile::StatusText(engine::status::kIoError) : lines.join(QStringLiteral("; "));
            return false;
        }
        return true;
    }
    if (engine::RecordFileExists(Native(item.live))) {
        problem = TTopFile::StatusText(imported);
        return false;
    }
    QFile::remove(item.staged);
    if (!QFile::copy(item.extracted, item.staged)) {
        problem = Tr(QStringLiteral("rsOpenerror=Nyitás hiba"));
        return false;
    }
    return true;
}

// Moves the live file aside and the staged one in; false with the reason.
bool MoveIn(TRestoreItem& item, QString& problem)
{
    if (item.recordFile) {
        if (engine::RecordFileExists(Native(item.live))) {
            // One left by a restore that was killed: the live file is newer.
            engine::DeleteRecordFile(Native(item.aside));
            const int16_t aside = engine::RenameRecordFile(Native(item.live), Native(item.aside));
            if (aside != engine::status::kOk) {
                problem = TTopFile::StatusText(aside);
                return false;
            }
            item.movedAside = true;
        }
        // A copy, not a move: the staging stores go with their folder, and
        // dropping the staged file from its own would cost another pass.
        const int16_t in = engine::CopyRecordFile(Native(item.staged), Native(item.live));
        if (in != engine::status::kOk) {
            problem = TTopFile::StatusText(in);
            return false;
        }
    } else {
        QDir().mkpath(QFileInfo(item.live).path());
        QFile::remove(item.aside);
        if (QFileInfo::exists(item.live)) {
            if (!QFile::rename(item.live, item.aside)) {
                problem = Tr(QStringLiteral("rsOpenerror=Nyitás hiba"));
                return false;
            }
            item.movedAside = true;
        }
        if (!QFile::copy(item.staged, item.live)) {
            problem = Tr(QStringLiteral("rsOpenerror=Nyitás hiba"));
            return false;
        }
    }
    item.movedIn = true;
    return true;
}

// Puts the former file back.
void MoveBack(TRestoreItem& item)
{
    if (item.recordFile) {
        if (item.movedIn)
            engine::DeleteRecordFile(Native(item.live));
        if (item.movedAside)
            engine::RenameRecordFile(Native(item.aside), Native(item.live));
    } else {
        if (item.movedIn)
            QFile::remove(item.live);
        if (item.movedAside)
            QFile::rename(item.aside, item.live);
    }
}

} // namespace

bool RestoreDataFromZip(TXZip& zip, const QString& packageName, bool companyFiles, bool generalFiles,
                        bool otherFiles, bool showLog)
{
    if (!BackupPreconditions()) {
        NormalCursor();
        return false;
    }
    // The program's own names file would hold its file against the move.
    const TAltNamesClosed names;
    QStringList lines;
    if (!ReadBackupList(lines))
        return false;
    QStringList specs;
    for (const QString& line : lines) {
        const TBackupCategory category = BackupLineCategory(line);
        if ((category == TBackupCategory::Company && companyFiles) ||
            (category == TBackupCategory::General && generalFiles) ||
            (category == TBackupCategory::Other && otherFiles))
            specs << line;
    }
    const auto fail = [](const QString& text, const QString& detail) {
        NormalCursor();
        PrfStd().Alert(text, detail);
        return false;
    };
    HourGlass();
    // The package is taken apart in a folder of this process alone; the zip
    // writes nothing outside it and refuses entries that climb out of it.
    QTemporaryDir work;
    if (!work.isValid())
        return fail(Tr(QStringLiteral("rsOpenerror=Nyitás hiba")), work.path());
    const QString archive = work.path() + QStringLiteral("/archive");
    zip.ZipFilename = packageName;
    zip.UnzipToFolder = archive;
    zip.ReportWarnings = false;
    const int unzipped = zip.Unzip();
    zip.UnzipToFolder.clear();
    if (unzipped != TXZip::ResultOk) {
        NormalCursor();
        zip.ShowLog();
        return false;
    }

    // Each entry lies below the archive folder as its file lay below the root.
    std::vector<TRestoreItem> items;
    QDirIterator entries(archive, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString extracted = entries.next();
        TRestoreItem item;
        item.entry = QDir(archive).relativeFilePath(extracted);
        item.extracted = extracted;
        item.live = u'/' + item.entry;
        if (item.entry.split(u'/').contains(QStringLiteral("..")) ||
            std::none_of(specs.begin(), specs.end(), [&](const QString& spec) { return Names(spec, item.live); }))
            continue;
        const QString slot = QString::number(items.size());
        item.staged = work.path() + QStringLiteral("/stage/") + slot + u'/' + QFileInfo(item.live).fileName();
        // Beside the live file, so that moving it aside is a rename within
        // its folder (its store's for a record file) and only the staged
        // file is copied across.
        item.aside = item.live + QStringLiteral(".~VISSZA");
        items.push_back(item);
    }
    std::sort(items.begin(), items.end(),
              [](const TRestoreItem& a, const TRestoreItem& b) { return a.entry < b.entry; });
    if (items.empty())
        return fail(Tr(QStringLiteral("rsNincsVisszamentheto=A mentés nem tartalmaz visszamenthető állományt")),
                    packageName);

    // Every file is ready before the first one is replaced.
    for (TRestoreItem& item : items)
        if (QString problem; !Stage(item, problem))
            return fail(item.entry, problem);
    // Nobody may have started meanwhile.
    if (!BackupPreconditions()) {
        NormalCursor();
        return false;
    }
    for (size_t i = 0; i < items.size(); ++i)
        if (QString problem; !MoveIn(items[i], problem)) {
            for (size_t back = i + 1; back-- > 0;)
                MoveBack(items[back]);
            return fail(items[i].entry, problem);
        }
    for (const TRestoreItem& item : items)
        if (item.movedAside) {
            if (item.recordFile)
                engine::DeleteRecordFile(Native(item.aside));
            else
                QFile::remove(item.aside);
        }
    NormalCursor();
    if (showLog)
        zip.ShowLog();
    return true;
}

namespace {

std::function<bool(const TSupportTransfer&)>& SupportTransfer()
{
    static std::function<bool(const TSupportTransfer&)> transfer;
    return transfer;
}

} // namespace

void SetSupportTransfer(std::function<bool(const TSupportTransfer&)> transfer)
{
    SupportTransfer() = std::move(transfer);
}

bool SupportTransferAvailable()
{
    return SupportTransfer() && !Sysr().SupportFtpHost.trimmed().isEmpty();
}

TSupportTransfer SupportAccount(const QString& localFolder, const QString& fileName, bool send)
{
    TSupportTransfer account;
    account.Host = Sysr().SupportFtpHost.trimmed();
    account.User = QStringLiteral("AutoFtp");
    account.RemoteFolder = QStringLiteral("users/autoftp/");
    account.LocalFolder = localFolder;
    account.FileName = fileName;
    account.RemotePrefix = QString::number(Sysr().InstallationNumber) + u'_';
    account.Send = send;
    return account;
}

bool RunSupportTransfer(const TSupportTransfer& transfer)
{
    if (!SupportTransferAvailable())
        return false;
    TSupportTransfer sealed = transfer;
    // The password is kept sealed only: a plain one in the settings is refused.
    try {
        sealed.Password = DecodeSecret(Sysr().SupportFtpPassword.trimmed());
    } catch (const EBorvikaException& refused) {
        PrfStd().Alert(refused.Message());
        return false;
    }
    return SupportTransfer()(sealed);
}

QString PackagePieceName(const QString& folder, const QString& package, int piece)
{
    return WithSlash(folder) + QFileInfo(package).fileName() + u'.' + QString::number(piece).rightJustified(3, u'0');
}

bool CopyPackageInPieces(const QString& package, const QString& mediumFolder,
                         const std::function<qint64()>& freeSpace, const std::function<bool()>& nextDisk)
{
    QFile in(package);
    if (!in.open(QIODevice::ReadOnly)) {
        PrfStd().Alert(Tr(QStringLiteral("rsOpenerror=Nyitás hiba")), package);
        return false;
    }
    for (int piece = 1; !in.atEnd(); ++piece) {
        if (piece > 1 && !nextDisk())
            return false;
        const qint64 room = freeSpace();
        QSaveFile out(PackagePieceName(mediumFolder, package, piece));
        if (room <= 0 || !out.open(QIODevice::WriteOnly)) {
            PrfStd().Alert(Tr(QStringLiteral("rsOpenerror=Nyitás hiba")), out.fileName());
            return false;
        }
        for (qint64 left = room; left > 0 && !in.atEnd();) {
            const QByteArray bytes = in.read(std::min<qint64>(left, 1 << 20));
            if (bytes.isEmpty() || out.write(bytes) != bytes.size())
                break;
            left -= bytes.size();
        }
        if (in.error() != QFileDevice::NoError || !out.commit()) {
            PrfStd().Alert(Tr(QStringLiteral("rsOpenerror=Nyitás hiba")), out.fileName());
            return false;
        }
    }
    return true;
}

namespace {

// Whether the bytes (a file's last ones) end with a zip file's end record
// and its comment.
bool EndsAsZip(const QByteArray& tail)
{
    const QByteArray signature("PK\x05\x06", 4);
    for (qsizetype at = tail.lastIndexOf(signature); at >= 0; at = at > 0 ? tail.lastIndexOf(signature, at - 1) : -1)
        if (at + 22 <= tail.size() &&
            at + 22 + (int(uint8_t(tail[at + 20])) | int(uint8_t(tail[at + 21])) << 8) == tail.size())
            return true;
    return false;
}

} // namespace

bool JoinPackagePieces(const QString& mediumFolder, const QString& package, const std::function<bool(int)>& askDisk)
{
    QSaveFile out(package);
    // The end record with the longest comment lies in the last bytes.
    constexpr qsizetype kEndBytes = 22 + 65535;
    QByteArray tail;
    if (!out.open(QIODevice::WriteOnly)) {
        PrfStd().Alert(Tr(QStringLiteral("rsOpenerror=Nyitás hiba")), package);
        return false;
    }
    for (int piece = 1;; ++piece) {
        if (piece > 1 && !askDisk(piece)) {
            out.cancelWriting();
            return false;
        }
        QFile in(PackagePieceName(mediumFolder, package, piece));
        if (!in.open(QIODevice::ReadOnly)) {
            out.cancelWriting();
            PrfStd().Alert(Tr(QStringLiteral("rsOpenerror=Nyitás hiba")), in.fileName());
            return false;
        }
        while (!in.atEnd()) {
            const QByteArray bytes = in.read(1 << 20);
            if (bytes.isEmpty() || out.write(bytes) != bytes.size()) {
                out.cancelWriting();
                PrfStd().Alert(Tr(QStringLiteral("rsOpenerror=Nyitás hiba")), package);
                return false;
            }
            tail = (tail + bytes).right(kEndBytes);
        }
        if (EndsAsZip(tail))
            return out.commit();
    }
}

} // namespace vouchers
