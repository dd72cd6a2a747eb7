#include "tools/kbas/download/KbaPackage.h"

#include "tools/kbas/data/KbaFiles.h"
#include "tools/kbas/data/KbaKey.h"
#include "tools/kbas/sidelists/KbaSideLists.h"

#include "base/core/TPrfStd.h"
#include "base/records/TTopFile.h"
#include "base/zip/TXZip.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "platform/RegistryStore.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <zip.h>

#include <string>
#include <vector>

namespace kbas {

namespace {

namespace st = engine::status;

std::string EnginePath(const QString& folder, const QString& name)
{
    return QFile::encodeName(folder + name).toStdString();
}

// The name a package's record file is imported under beside the file it
// replaces: distinct for each of the database's files.
QString StagedName(const QString& name)
{
    return name.section(u'.', 0, 0) + QStringLiteral(".~DL");
}

// The entry of the folder of that name in any case; empty when none.
QString EntryOf(const QString& folder, const QString& name, QDir::Filters kind)
{
    for (const QString& entry : QDir(folder).entryList(kind | QDir::Hidden | QDir::NoDotAndDotDot))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return QString();
}

// What the package's directory says of its entries, before anything is
// unpacked; empty when within the bounds. A file that is no zip is left to
// the unpacking, which names its fault.
QString OverBounds(const QString& package)
{
    if (QFileInfo(package).size() > kPackageByteLimit)
        return QStringLiteral("túl nagy csomag");
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(package).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return QString();
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    QString over;
    if (count > kPackageEntryLimit)
        over = QStringLiteral("túl sok bejegyzés");
    qint64 total = 0;
    for (zip_int64_t index = 0; index < count && over.isEmpty(); ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            over = QStringLiteral("olvashatatlan bejegyzés");
        else if (stat.size > zip_uint64_t(kUnpackedByteLimit - total))
            over = QStringLiteral("túl nagy csomag");
        else
            total += qint64(stat.size);
    }
    zip_discard(archive);
    return over;
}

// The definition a record file's Stat tells, less its record count; empty
// when the file does not open.
QByteArray Definition(const QString& folder, const QString& name)
{
    TTopFile file;
    file.ErrorMsg = false;
    file.Open(folder, name, QString(), -2);
    if (file.Status != st::kOk)
        return QByteArray();
    QByteArray stat(2048, '\0');
    uint8_t key[255] = {};
    file.DataLen = uint16_t(stat.size());
    if (!file.btrv(engine::op::kStat, stat.data(), 0, key) || file.Status != st::kOk)
        return QByteArray();
    stat.replace(6, 4, QByteArray(4, '\0'));
    return stat;
}

// The folder below root, made one level at a time; each level that is
// there must be a folder whose real path stays inside root.
bool FolderInside(const QString& root, const QString& relative)
{
    const QString realRoot = QFileInfo(root).canonicalFilePath();
    QString at = root;
    for (const QString& part : relative.split(u'/', Qt::SkipEmptyParts)) {
        at += u'/' + part;
        const QFileInfo info(at);
        if (!info.exists() && !info.isSymLink() && !QDir().mkdir(at))
            return false;
        const QFileInfo made(at);
        const QString real = made.canonicalFilePath();
        if (!made.isDir() || (real != realRoot && !real.startsWith(realRoot + u'/')))
            return false;
    }
    return true;
}

// The staged attached files into the database's Kbafiles, each whole; a
// link standing where a file goes is replaced, never written through.
// Empty, else the name of the file that failed.
QString CopyAttachedFiles(const QString& staged, const QString& dataDir)
{
    const QString target = AttachmentFolder(dataDir);
    if (!QDir().mkpath(target) || !FolderInside(target, QString()))
        return QStringLiteral("Kbafiles");
    QDirIterator walk(staged, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString from = walk.next();
        const QString relative = QDir(staged).relativeFilePath(from);
        const QString to = target + relative;
        QFile source(from);
        if (!FolderInside(target, relative.section(u'/', 0, -2)))
            return relative;
        if (QFileInfo(to).isSymLink())
            QFile::remove(to);
        QSaveFile copy(to);
        if (!source.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly))
            return relative;
        while (!source.atEnd()) {
            const QByteArray block = source.read(65536);
            if (block.isEmpty() || copy.write(block) != block.size()) {
                copy.cancelWriting();
                return relative;
            }
        }
        if (!copy.commit())
            return relative;
    }
    return QString();
}

} // namespace

QString DownloadAddress()
{
    const QString stored = PrfStd()
                               .RegistryStoreOf(TRegRoot::LocalMachine)
                               .ReadString(QString::fromUtf8(kProgramKey), QStringLiteral("DownloadURL"))
                               .value_or(QString())
                               .trimmed();
    return stored.isEmpty() ? QString::fromLatin1(kDefaultDownloadAddress) : stored;
}

TStagedPackage StagePackage(const QString& package, const QString& staging, const QString& dataDir,
                            const std::function<void(int, int)>& progress)
{
    TStagedPackage result;
    result.DataDir = dataDir;
    const auto unsound = [&result](const QString& reason) {
        result.Staged.Outcome = TInstallResult::Unsound;
        result.Staged.Reason = reason;
        DropStaged(result);
        result.Swaps.clear();
        return result;
    };
    if (const QString over = OverBounds(package); !over.isEmpty())
        return unsound(over);
    QDir(staging).removeRecursively();
    if (!QDir().mkpath(staging))
        return unsound(TXZip::ResultText(TXZip::ResultZipWrite));
    {
        TXZip zip;
        zip.ZipFilename = package;
        zip.UnzipToFolder = staging;
        if (progress)
            QObject::connect(&zip, &TXZip::Progress, progress);
        // An entry leading outside the folder is skipped, and so refused.
        if (const int unzipped = zip.Unzip(); unzipped != TXZip::ResultOk)
            return unsound(TXZip::ResultText(unzipped));
    }
    const QString stagedDir = QDir(staging).absolutePath() + u'/';
    // What a run cut short left beside the files goes first.
    for (const QString& name : DatabaseFileNames())
        engine::DeleteRecordFile(EnginePath(dataDir, StagedName(name)));
    // Each record file the package brings, imported and checked; the topic
    // file must be among them.
    for (const QString& name : DatabaseFileNames()) {
        const QString entry = EntryOf(stagedDir, name, QDir::Files);
        if (entry.isEmpty()) {
            if (name == QLatin1String(kTopicFileName))
                return unsound(QStringLiteral("nincs benne: ") + name);
            continue;
        }
        const std::string staged = EnginePath(dataDir, StagedName(name));
        result.Swaps.push_back({EnginePath(dataDir, name), staged, std::string()});
        std::vector<std::string> problems;
        if (engine::ImportRecordFile(EnginePath(stagedDir, entry), staged) != st::kOk ||
            engine::CheckRecordFile(staged, problems) != st::kOk) {
            QString reason = QStringLiteral("hibás állomány: ") + name;
            if (!problems.empty())
                reason += QStringLiteral(", ") + QString::fromStdString(problems.front());
            return unsound(reason);
        }
        // The window reads the files by the database's definitions.
        const QByteArray current = Definition(dataDir, name);
        if (!current.isEmpty() && Definition(dataDir, StagedName(name)) != current)
            return unsound(QStringLiteral("hibás állomány: ") + name + QStringLiteral(", eltérő definíció"));
    }
    if (const QString attached = EntryOf(stagedDir, QStringLiteral("Kbafiles"), QDir::Dirs); !attached.isEmpty())
        result.AttachedFiles = stagedDir + attached;
    result.Staged.Outcome = TInstallResult::Installed;
    return result;
}

TInstallResult PlacePackage(const TStagedPackage& staged)
{
    TInstallResult result;
    const int16_t swapped = engine::ReplaceRecordFiles(staged.Swaps);
    if (swapped != st::kOk) {
        DropStaged(staged);
        if (swapped == st::kFileLocked)
            result.Outcome = TInstallResult::InUse;
        else
            result.Reason = QStringLiteral("hiba ") + QString::number(swapped);
        return result;
    }
    result.Replaced = true;
    if (!staged.AttachedFiles.isEmpty()) {
        if (const QString failed = CopyAttachedFiles(staged.AttachedFiles, staged.DataDir); !failed.isEmpty()) {
            result.Reason = QStringLiteral("Kbafiles: ") + failed;
            return result;
        }
    }
    result.Outcome = TInstallResult::Installed;
    return result;
}

void DropStaged(const TStagedPackage& staged)
{
    for (const engine::RecordFileSwap& swap : staged.Swaps)
        engine::DeleteRecordFile(swap.replacement);
}

TInstallResult InstallPackage(const QString& package, const QString& staging, const QString& dataDir)
{
    const TStagedPackage staged = StagePackage(package, staging, dataDir);
    return staged.Staged.Outcome == TInstallResult::Installed ? PlacePackage(staged) : staged.Staged;
}

} // namespace kbas
