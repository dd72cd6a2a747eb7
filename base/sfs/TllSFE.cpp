/*
 * Keeps the event records in memory and mirrors them to one file that several workstations share.
 * The constructor creates the file when it is missing and loads it; Add and Delete then lock it,
 * reload if its stamp moved, change the list and write the whole file anew. The modification stamp
 * in the header ties the two together: modified_ holds the stamp the list belongs to, and Changed
 * compares it with the file's. Find, FindByStore, Get and Count work on the list as it stands, so
 * a caller that needs current data calls Reload first.
 */
#include "base/sfs/TllSFE.h"

#include "base/core/TRst.h"
#include "base/sfs/SFSBinary.h"
#include "base/sfs/SFSOpen.h"
#include "base/sfs/SFSTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <sys/stat.h>

using namespace sfsbinary;

namespace {

// One byte of kind, eight of date and two ids of four bytes: 1 + 8 + 4 + 4 = 17. The five texts
// follow.
constexpr qint64 FixedRecordBytes = 17;
// Behind the signature (3), the version (2) and the creation date (8): 3 + 2 + 8 = 13.
constexpr qint64 StampOffset = 13;

QString StoreNameOf(const QString& storeFileName)
{
    return QFileInfo(storeFileName).fileName();
}

// Yields 3 + 2 + 8 + 8 + 50 = 71 bytes. This must stay equal to RecordsOffset, where Load starts
// to read records.
QByteArray HeaderBytes(TDateTime created, TDateTime modified)
{
    QByteArray bytes("SFE");
    Put<uint16_t>(bytes, 1);
    PutDate(bytes, created);
    PutDate(bytes, modified);
    bytes.append(50, '\0');
    return bytes;
}

// Compares inode and device, because after a rename the same path leads to a different file than
// the handle opened earlier.
bool SameFile(const QFile& open, const QString& path)
{
    struct stat opened {};
    struct stat named {};
    return fstat(open.handle(), &opened) == 0 && stat(QFile::encodeName(path).constData(), &named) == 0
           && opened.st_ino == named.st_ino && opened.st_dev == named.st_dev;
}

// Sets ok only for a record read through to its comment. An empty text among the first four ends
// the reading, so none of them may be written empty; the comment may be.
TllSFEPageStr ReadRecord(QIODevice& file, qint64 limit, bool& ok)
{
    TllSFEPageStr record;
    ok = false;
    char fixed[FixedRecordBytes];
    if (file.read(fixed, FixedRecordBytes) != FixedRecordBytes)
        return record;
    record.Kind = uint8_t(fixed[0]);
    record.Date = GetDate(fixed + 1);
    record.UserId = sfsbinary::Get<int32_t>(fixed + 9);
    record.OwnerId = sfsbinary::Get<int32_t>(fixed + 13);
    for (QString* text : {&record.StoreName, &record.Folder, &record.Name, &record.UserName}) {
        *text = ReadString(file, limit);
        if (text->isEmpty())
            return record;
    }
    record.Comment = ReadString(file, limit);
    ok = true;
    return record;
}

} // namespace

TllSFE::TllSFE(const QString& storeFileName)
{
    const QFileInfo store(storeFileName);
    // For "/data/a.sfs" the folder is "/data/" and the event file "/data/EVENTS.SFE"; a name that
    // ends in "/" is taken as the folder itself.
    const QString folder = storeFileName.endsWith(u'/') ? storeFileName : store.path() + u'/';
    fileName_ = QDir::cleanPath(folder) + u'/' + QLatin1String(FileBaseName);
    if (!QFileInfo::exists(fileName_))
        CreateFile();
    Open();
}

void TllSFE::CreateFile()
{
    const TDateTime now = NowDateTime();
    CreateWhole(fileName_, HeaderBytes(now, now));
}

void TllSFE::Open()
{
    TSFSFile file = OpenWithRetry(fileName_, TSFSOpenMode::ReadShared);
    const QByteArray head = file->read(71);
    if (!head.startsWith("SFE"))
        throw EllSingleFileSystem(Tr(QStringLiteral("rsSFENotSFE=A(z) \"%1\" nem \"SFE\" fájl!")).arg(fileName_));
    if (head.size() < 5 || sfsbinary::Get<uint16_t>(head.constData() + 3) != 1)
        throw EllSingleFileSystem(Tr(QStringLiteral("rsSFSVersion=Nem támogatott változat!")));
    if (head.size() < 71)
        throw EllSingleFileSystem(Tr(QStringLiteral("rsSFENotSFE=A(z) \"%1\" nem \"SFE\" fájl!")).arg(fileName_));
    created_ = GetDate(head.constData() + 5);
    modified_ = GetDate(head.constData() + StampOffset);
    Load();
}

// A stamp that cannot be read counts as changed, so Reload then reads the file again.
bool TllSFE::Changed() const
{
    TSFSFile file = OpenWithRetry(fileName_, TSFSOpenMode::ReadShared);
    char stamp[8];
    if (!file->seek(StampOffset) || file->read(stamp, 8) != 8)
        return true;
    return GetDate(stamp) != modified_;
}

void TllSFE::Load()
{
    records_.clear();
    TSFSFile file = OpenWithRetry(fileName_, TSFSOpenMode::ReadShared);
    char stamp[8];
    if (file->seek(StampOffset) && file->read(stamp, 8) == 8)
        modified_ = GetDate(stamp);
    const qint64 limit = file->size();
    if (!file->seek(RecordsOffset))
        return;
    // The first record that does not read whole ends the loop; those before it are kept.
    for (;;) {
        bool ok = false;
        TllSFEPageStr record = ReadRecord(*file, limit, ok);
        if (!ok)
            break;
        records_.append(std::move(record));
    }
}

void TllSFE::Reload(bool force)
{
    if (force || Changed())
        Load();
}

// The caller must hold the lock and have reloaded, since the file is rebuilt from records_ alone.
void TllSFE::Save()
{
    // Two saves within one millisecond still get different stamps: the second takes the old stamp
    // plus one step.
    modified_ = std::max(NowDateTime(), modified_ + kSFSStampStep);
    QByteArray bytes = HeaderBytes(created_, modified_);
    for (const TllSFEPageStr& record : std::as_const(records_)) {
        bytes.append(char(record.Kind));
        PutDate(bytes, record.Date);
        Put<int32_t>(bytes, record.UserId);
        Put<int32_t>(bytes, record.OwnerId);
        for (const QString* text :
             {&record.StoreName, &record.Folder, &record.Name, &record.UserName, &record.Comment})
            PutString(bytes, *text);
    }
    // QSaveFile writes beside the target and renames on commit, so the path then leads to a new
    // inode, which SameFile notices. If this fails, modified_ is already ahead of the file's
    // stamp, and the next Reload(false) reads the file again and drops the unsaved change.
    QSaveFile file(fileName_);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EllSingleFileSystem(Tr(QStringLiteral("rsSFEWriteError=A(z) \"%1\" fájl nem írható: %2"))
                                      .arg(fileName_, file.errorString()));
}

namespace {

// The event file as it is now, held against every other writer. A writer
// that waited for the lock while the file was replaced holds the old one,
// so it opens the new one again.
TSFSFile LockCurrent(const QString& fileName)
{
    for (int tries = 0; tries < 100; ++tries) {
        TSFSFile file = OpenWithRetry(fileName, TSFSOpenMode::Write);
        if (SameFile(*file, fileName))
            return file;
    }
    throw EllSingleFileSystem(Tr(QStringLiteral("rsSFSFileBusy=A(z) \"%1\" fájlt egy másik munkahely használja!"))
                                  .arg(fileName));
}

} // namespace

void TllSFE::Add(const QString& storeFileName, const QString& folder, const QString& name, TDateTime date,
                 uint8_t kind, int32_t userId, int32_t ownerId, const QString& userName, const QString& comment)
{
    TllSFEPageStr record;
    record.Kind = kind;
    record.Date = CutToSeconds(date);
    record.UserId = userId;
    record.OwnerId = ownerId;
    record.StoreName = StoreNameOf(storeFileName);
    record.Folder = NormalizeFolder(folder);
    // An empty name raises here, before the lock is taken and the list touched.
    record.Name = CheckName(name);
    record.UserName = userName.isEmpty() ? QString::number(userId) : userName;
    record.Comment = comment;
    // The lock comes before the reload: otherwise another workstation could save in between, and
    // Save would write a list without its record.
    const TSFSFile lock = LockCurrent(fileName_);
    Reload(false);
    records_.append(record);
    Save();
}

int TllSFE::Find(const QString& storeFileName, const QString& folder, const QString& name, TDateTime) const
{
    const QString store = StoreNameOf(storeFileName);
    for (int i = 0; i < records_.size(); ++i) {
        const TllSFEPageStr& record = records_.at(i);
        if (record.StoreName == store && record.Folder == folder && record.Name == name)
            return i;
    }
    return -1;
}

int TllSFE::FindByStore(const QString& storeFileName) const
{
    const QString store = StoreNameOf(storeFileName);
    for (int i = 0; i < records_.size(); ++i)
        if (records_.at(i).StoreName == store)
            return i;
    return -1;
}

void TllSFE::Delete(int index)
{
    if (index < 0 || index >= records_.size())
        return;
    // Copied because the reload may replace the list and shift the indexes; the record is then
    // looked up by its value.
    const TllSFEPageStr removed = records_.at(index);
    const TSFSFile lock = LockCurrent(fileName_);
    Reload(false);
    const int now = int(records_.indexOf(removed));
    if (now < 0)
        return;
    records_.removeAt(now);
    Save();
}

// Appends to list without clearing it, so the caller passes an empty one to get these records
// alone.
void TllSFE::List(QList<TllSFEEvent>& list, int filter)
{
    Reload(false);
    if (filter != 0 && filter != 1)
        return;
    for (const TllSFEPageStr& record : std::as_const(records_)) {
        if (filter == 1 && record.Kind != 1)
            continue;
        list.append({record.StoreName, record.Folder, record.Name, record.Date, record.Kind, record.OwnerId,
                     record.UserId, record.UserName, record.Comment});
    }
}
