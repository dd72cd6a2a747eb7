/*
 * Stores documents and their history as a chain of entries in one file shared by several
 * workstations. The constructor opens or creates the file and reads the chain into entries_;
 * writing appends an entry behind the end and links it to the last one, while a status change
 * overwrites one byte in place. Each such change also writes a new stamp, and modified_ remembers
 * the stamp entries_ belongs to, so SyncChain can tell when to read again. In a version-controlled
 * store, WriteVersion also moves older versions between statuses, adds log entries and keeps the
 * folder's event file in step.
 */
#include "base/sfs/TllSFS.h"

#include "base/core/TRst.h"
#include "base/report/TWordDocument.h"
#include "base/sfs/SFSBinary.h"
#include "base/sfs/SFSCopy.h"
#include "base/sfs/SFSOpen.h"
#include "base/sfs/TllSFE.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

using namespace sfsbinary;

namespace {

[[noreturn]] void WriteFailed(const QFile& file)
{
    throw EllSingleFileSystem(
        Tr(QStringLiteral("rsSFSWriteFailed=A(z) \"%1\" fájl nem írható: %2")).arg(file.fileName(), file.errorString()));
}

void WriteAt(QFile& file, qint64 offset, const QByteArray& bytes)
{
    if (!file.seek(offset) || file.write(bytes) != bytes.size())
        WriteFailed(file);
}

template <class T>
QByteArray Bytes(T value)
{
    QByteArray bytes;
    Put<T>(bytes, value);
    return bytes;
}

QByteArray DateBytes(TDateTime value)
{
    QByteArray bytes;
    PutDate(bytes, value);
    return bytes;
}

// Returns 0 when the file is too short to hold a stamp.
TDateTime ReadStamp(QFile& file, qint64 offset)
{
    char stamp[8];
    if (!file.seek(offset) || file.read(stamp, 8) != 8)
        return 0;
    return GetDate(stamp);
}

// The filing number and the version's date into the fields a document has
// a bookmark for.
void FillWordFields(const QString& fileName, const QString& filingNumber, TDateTime date)
{
    TWordDocument document;
    document.Open(fileName);
    bool filled = false;
    // SetFieldResult stands before the "||" so that it runs for the second field even when the
    // first was already filled. The document is saved only if a field was set.
    for (const auto& [field, value] : {std::pair{QStringLiteral("IKTATOSZAM"), filingNumber},
                                       std::pair{QStringLiteral("DATUM"), DateTimeWithSecondsText(date)}})
        if (document.HasBookmark(field))
            filled = document.SetFieldResult(field, value) || filled;
    if (filled)
        document.SaveAs(fileName);
}

// An empty folder stays empty and does not become "/", which would mean the root.
QString WithSeparator(const QString& folder)
{
    const QString trimmed = folder.trimmed();
    return trimmed.isEmpty() || trimmed.endsWith(u'/') ? trimmed : trimmed + u'/';
}

} // namespace

bool TllSFS::IsWordDocument(const QString& fileName)
{
    return fileName.endsWith(QStringLiteral(".docx"), Qt::CaseInsensitive);
}

// The kind, installation number and owner given here go into a new file; for an existing one the
// header's values apply. givenOwnerId_ is still the owner written into the events this object
// adds.
TllSFS::TllSFS(const QString& fileName, uint8_t kind, int32_t installationNo, int32_t ownerId, int32_t userId,
               const QString& userName)
    : fileName_(fileName.trimmed()), givenInstallationNo_(installationNo), givenOwnerId_(ownerId), userId_(userId),
      userName_(userName.trimmed())
{
    if (QFileInfo::exists(fileName_))
        OpenExisting();
    else
        CreateNewFile(kind);
}

TllSFS::~TllSFS() = default;

void TllSFS::SetPublishFolder(const QString& folder)
{
    publishFolder_ = WithSeparator(folder);
}

void TllSFS::SetTemplateFolder(const QString& folder)
{
    templateFolder_ = WithSeparator(folder);
}

// The part of the file name behind its first dash, without the extension: "K-12-7.sfs" gives
// "12-7". A name without a dash gives "N/A".
QString TllSFS::FilingNumber() const
{
    QString base = SFSFilePart(fileName_);
    const qsizetype dot = base.lastIndexOf(u'.');
    if (dot >= 0)
        base.remove(base.indexOf(base.mid(dot)), base.size() - dot);
    const qsizetype dash = base.indexOf(u'-');
    return dash < 0 ? QStringLiteral("N/A") : base.mid(dash + 1);
}

// The header takes 3 + 2 + 8 + 8 + 1 + 4 + 4 + 8 + 50 = 88 bytes, the 5 + 83 that ReadHeader
// expects. The position of the first entry lies at offset 30, where AppendEntry overwrites it.
void TllSFS::CreateNewFile(uint8_t kind)
{
    const TDateTime now = NowDateTime();
    QByteArray bytes("SFS");
    Put<uint16_t>(bytes, 1);
    PutDate(bytes, now);
    PutDate(bytes, now);
    bytes.append(char(kind));
    Put<int32_t>(bytes, givenInstallationNo_);
    Put<int32_t>(bytes, givenOwnerId_);
    Put<int64_t>(bytes, FirstEntryOffset);
    bytes.append(50, '\0');
    // Another workstation may have made the store a moment ago: its file wins.
    CreateWhole(fileName_, bytes);
    // Read back from the disk, so the fields match whichever file is there, also when another
    // workstation created it.
    OpenExisting();
}

void TllSFS::ReadHeader(QFile& file)
{
    const QByteArray signature = file.read(5);
    if (!signature.startsWith("SFS"))
        throw EllSingleFileSystem(Tr(QStringLiteral("rsSFSNotSFS=A(z) \"%1\" nem \"SFS\" fájl!")).arg(fileName_));
    if (signature.size() < 5 || Get<uint16_t>(signature.constData() + 3) != 1)
        throw EllSingleFileSystem(Tr(QStringLiteral("rsSFSVersion=Nem támogatott változat!")));
    const QByteArray header = file.read(83);
    if (header.size() < 83)
        throw EllSingleFileSystem(Tr(QStringLiteral("rsSFSNotSFS=A(z) \"%1\" nem \"SFS\" fájl!")).arg(fileName_));
    // Offsets from here on count from behind the five bytes of signature and version: at + 25 is
    // offset 30 of the file.
    const char* at = header.constData();
    created_ = GetDate(at);
    modified_ = GetDate(at + 8);
    kind_ = uint8_t(at[16]);
    installationNo_ = Get<int32_t>(at + 17);
    ownerId_ = Get<int32_t>(at + 21);
    firstEntry_ = Get<int64_t>(at + 25);
}

void TllSFS::OpenExisting()
{
    // The event file object is dropped and made again by Events when next needed.
    events_.reset();
    TSFSFile file = OpenWithRetry(fileName_, TSFSOpenMode::ReadDenyWrite);
    ReadHeader(*file);
    ReadChain(*file);
}

// The walk ends at a short header, at a Next of 0, and at a Next that does
// not lead forward past its own entry or that leaves the file: a damaged
// chain can neither loop nor run off.
void TllSFS::ReadChain(QFile& file)
{
    entries_.clear();
    // The stamp is taken in the same open as the entries, so modified_ and entries_ describe the
    // same state of the file.
    modified_ = ReadStamp(file, StampOffset);
    const qint64 size = file.size();
    qint64 position = firstEntry_;
    char header[EntryHeaderLength];
    while (position >= FirstEntryOffset && position + EntryHeaderLength <= size && file.seek(position)
           && file.read(header, EntryHeaderLength) == EntryHeaderLength) {
        TllSFSPageHeaderStr entry;
        entry.EntryType = uint8_t(header[0]);
        entry.Status = uint8_t(header[1]);
        entry.Date = GetDate(header + 2);
        entry.HeaderLength = Get<int64_t>(header + 10);
        entry.Next = Get<int64_t>(header + 18);
        entry.BodyOffset = Get<int64_t>(header + 26);
        entry.BodyLength = Get<int64_t>(header + 34);
        entry.Position = position;
        // The texts of a linked entry end before the entry it leads to: so
        // a damaged length reads alike however long the file grows.
        const qint64 next = entry.Next;
        const qint64 limit = next >= position + EntryHeaderLength ? std::min<qint64>(size, next) : size;
        entry.Folder = ReadString(file, limit);
        entry.Name = ReadString(file, limit);
        const qint64 end = file.pos();
        // An entry without a folder or name is left out of the list, but the walk still follows
        // its link to the entries behind it.
        if (!entry.Folder.isEmpty() && !entry.Name.isEmpty())
            entries_.append(std::move(entry));
        if (next == 0 || next < end)
            break;
        position = next;
    }
}

// The list as the file holds it now, read again only when another writer
// changed the file.
void TllSFS::SyncChain(QFile& file)
{
    if (ReadStamp(file, StampOffset) != modified_)
        ReadChain(file);
}

// Reads under an open that keeps writers out, so the stamp and the chain cannot change during the
// walk. Without force the chain is read again only if the stamp differs.
void TllSFS::Reload(bool force)
{
    TSFSFile file = OpenWithRetry(fileName_, TSFSOpenMode::ReadDenyWrite);
    if (force)
        ReadChain(*file);
    else
        SyncChain(*file);
}

// A stamp always later than the one before, so that two changes within one
// millisecond are still told apart. Our list stays current only when the
// file's stamp was the one it was read with.
void TllSFS::WriteStamp(QFile& file, TDateTime known)
{
    // If the clock stands still or was set back, the stamp still grows by one step over the known
    // one.
    const TDateTime stamp = std::max(NowDateTime(), known + kSFSStampStep);
    WriteAt(file, StampOffset, DateBytes(stamp));
    if (!file.flush())
        WriteFailed(file);
    // When known came from another writer's change, modified_ keeps its old value, so the next
    // SyncChain sees a difference and reads that change too.
    if (known == modified_)
        modified_ = stamp;
}

// Under the one exclusive open of the caller: the tail is taken from the
// file as it is now, the entry and its body are written behind the end and
// flushed, and only then is the tail linked to it. A failed write cuts the
// file back, so no chain ever leads to a half-written entry.
void TllSFS::AppendEntry(QFile& file, uint8_t entryType, uint8_t status, TDateTime date, const QString& folder,
                         const QString& name, const std::function<int64_t(QFile&, int64_t)>& writeBody)
{
    // The list must be current here: its last element is the entry that the new one gets linked
    // to.
    SyncChain(file);
    const qint64 end = file.size();
    // The fixed fields take 1 + 1 + 8 + 8 + 8 + 8 + 8 = 42 bytes; the other 8 belong to the two
    // texts, beyond what StringLength counts. The body starts right behind, at end + headerLength.
    const int64_t headerLength = 50 + StringLength(folder) + StringLength(name);
    TllSFSPageHeaderStr entry;
    entry.EntryType = entryType;
    entry.Status = status;
    entry.Date = date;
    entry.HeaderLength = headerLength;
    entry.BodyOffset = end + headerLength;
    entry.Position = end;
    entry.Folder = folder;
    entry.Name = name;
    try {
        QByteArray bytes;
        bytes.append(char(entryType));
        bytes.append(char(status));
        PutDate(bytes, date);
        Put<int64_t>(bytes, headerLength);
        // Next stays 0, which marks the end of the chain. The body length two fields further on is
        // also 0 until writeBody has returned it.
        Put<int64_t>(bytes, 0);
        Put<int64_t>(bytes, entry.BodyOffset);
        Put<int64_t>(bytes, 0);
        PutString(bytes, folder);
        PutString(bytes, name);
        WriteAt(file, end, bytes);
        entry.BodyLength = writeBody(file, entry.BodyOffset);
        // The body length lies behind type, status, date, header length, Next and body offset: 1 +
        // 1 + 8 + 8 + 8 + 8 = 34.
        WriteAt(file, end + 34, Bytes<int64_t>(entry.BodyLength));
        if (!file.flush())
            WriteFailed(file);
    } catch (...) {
        // Nothing links to the new bytes yet, so cutting the file at its old end restores it
        // fully; the error then goes on to the caller.
        file.resize(end);
        throw;
    }
    // Behind the last entry the walk listed: its folder and name lie whole
    // inside the file, so the next walk reads it alike and goes on to the new
    // one. Damaged entries the walk skipped behind it drop out of the chain.
    if (!entries_.isEmpty()) {
        // Next lies at 1 + 1 + 8 + 8 = 18 within an entry. With the new entry at 5000, the old
        // tail gets Next = 5000.
        WriteAt(file, entries_.last().Position + 18, Bytes<int64_t>(end));
        entries_.last().Next = end;
    } else {
        // With no entry listed, the link goes into the header's first-entry field instead.
        WriteAt(file, 30, Bytes<int64_t>(end));
        firstEntry_ = end;
    }
    entries_.append(entry);
    WriteStamp(file, modified_);
}

// The source is held open against writers while it is copied, so its size and content cannot
// change halfway. A blank name falls back to the source's own file name.
void TllSFS::AddFile(const QString& fileName, const QString& folder, const QString& name, TDateTime date,
                     const QString& comment)
{
    const QString documentName = name.trimmed().isEmpty() ? QFileInfo(fileName).fileName() : name;
    TSFSFile file = OpenWithRetry(fileName, TSFSOpenMode::ReadDenyWrite);
    const QStorageInfo drive(fileName);
    if (!drive.isValid() || drive.bytesAvailable() <= 2 * file->size())
        throw EllSingleFileSystem(
            Tr(QStringLiteral("rsSFSNoSpace=A(z) \"%1\" meghajtón nincs elég hely!")).arg(drive.rootPath()));
    AddStream(*file, folder, documentName, date, comment);
}

// Status 0 lets WriteVersion choose the status by the kind of store; the history is written too.
void TllSFS::AddStream(QIODevice& stream, const QString& folder, const QString& name, TDateTime date,
                       const QString& comment)
{
    WriteStream(stream, folder, name, date, comment, 0, true);
}

void TllSFS::WriteStream(QIODevice& stream, const QString& folder, const QString& name, TDateTime date,
                         const QString& comment, uint8_t status, bool log)
{
    WriteVersion(stream, folder, name, date, comment, status, log, false);
}

// Works in three steps: settle what happens to an existing version, append the new one, then log
// it. Outside version control a document already in force is refused unless replacing is set.
// Under version control a pending version may be replaced only by its own writer, a version in
// force blocks the write, and a checked-out one is written back.
void TllSFS::WriteVersion(QIODevice& stream, const QString& folder, const QString& name, TDateTime date,
                          const QString& comment, uint8_t status, bool log, bool replacing)
{
    const QString f = NormalizeFolder(folder);
    const QString n = CheckName(name);
    const TDateTime version = WrittenDate(date);
    TDateTime related = version;
    // The lookups below use entries_, so changes made by other workstations are taken in first.
    Reload(false);
    bool pendingReplaced = false;
    bool writtenBack = false;
    if (kind_ != SFSVersionControl) {
        if (!replacing && FindEntry(SFSFileEntry, f, n, SFSInForce) >= 0)
            throw EllSingleFileSystem(SFSNotAllowedText());
    } else {
        // The order of the tests matters: a pending version decides first, then one in force, and
        // a checked-out one counts only if neither of them exists.
        const int pending = FindEntry(SFSFileEntry, f, n, SFSPending);
        const int inForce = FindEntry(SFSFileEntry, f, n, SFSInForce);
        const int checkedOut = FindEntry(SFSFileEntry, f, n, SFSCheckedOut);
        if (pending >= 0) {
            const TDateTime pendingDate = entries_.at(pending).Date;
            if (!WrittenByMe(f, n, pendingDate))
                throw EllSingleFileSystem(SFSNotAllowedText());
            // ChangeStatus raises if another workstation changed the version meanwhile; it runs
            // first, so the event and the history are then left alone.
            ChangeStatus(pending, SFSPending, SFSDeleted);
            RemoveEvent(f, n);
            if (log)
                AddLog(f, n, pendingDate, SFSLogModified, FormatStamp(version) + u';' + comment);
            // The old and the new version each get a log naming the other's stamp: the one above,
            // filed under the old date, carries the new stamp, and the one written at the end
            // carries this date.
            related = pendingDate;
            pendingReplaced = true;
            Reload(false);
        } else if (inForce >= 0) {
            throw EllSingleFileSystem(SFSNotAllowedText());
        } else if (checkedOut >= 0) {
            const TDateTime checkedOutDate = entries_.at(checkedOut).Date;
            // The checked-out version is in force again, while the new one waits as pending unless
            // the caller gave another status.
            ChangeStatus(checkedOut, SFSCheckedOut, SFSInForce);
            RemoveEvent(f, n);
            if (log)
                AddLog(f, n, checkedOutDate, SFSLogWrittenBack, FormatStamp(version) + u';' + comment);
            related = checkedOutDate;
            writtenBack = true;
            Reload(false);
        }
    }
    const uint8_t newStatus = status != 0 ? status : uint8_t(kind_ == SFSVersionControl ? SFSPending : SFSInForce);
    const qint64 size = stream.size();
    // Content no longer than the descriptor itself is stored plain by default; the OnCompress
    // handler may decide otherwise.
    bool compress = size > FileBodyDescriptor;
    if (OnCompress)
        OnCompress(this, n, compress);
    {
        // This open ends with the block, because AddLog below opens the same file for writing
        // itself.
        TSFSFile file = OpenWithRetry(fileName_, TSFSOpenMode::Write);
        // The body is one flag byte (1 for compressed), eight bytes of original size, then the
        // content. The length returned counts the content alone, without the descriptor.
        AppendEntry(*file, SFSFileEntry, newStatus, version, f, n, [&](QFile& store, int64_t) -> int64_t {
            QByteArray descriptor;
            descriptor.append(char(compress ? 1 : 0));
            Put<int64_t>(descriptor, size);
            // The stream is copied from its start, wherever the caller left its position.
            if (store.write(descriptor) != descriptor.size() || !stream.seek(0))
                WriteFailed(store);
            const qint64 written = CopyStream(&stream, &store, ShowProgress, n,
                                              compress ? TSFSCopyMode::Compress : TSFSCopyMode::Plain, size);
            // A plain copy must match the size exactly; a compressed length cannot be foretold, so
            // there only a negative result is a failure. The exception makes AppendEntry cut the
            // file back.
            if (written < 0 || (!compress && written != size))
                throw EllSingleFileSystem(Tr(QStringLiteral("rsSFSCopyBroken=A másolás megszakadt!")));
            return compress ? written : size;
        });
    }
    if (log && kind_ == SFSLogged)
        AddLog(f, n, version, SFSLogAdded, comment);
    if (log && kind_ == SFSVersionControl) {
        if (writtenBack)
            AddLog(f, n, version, SFSLogWrittenBack, FormatStamp(related) + u';' + comment);
        else if (!pendingReplaced)
            AddLog(f, n, version, SFSLogAdded, comment);
        else
            AddLog(f, n, version, SFSLogModified, FormatStamp(related) + u';' + comment);
        // A version written as in force or unknown needs no approval and gets no event. The others
        // are entered with kind SFSPending, whatever status they were given.
        if (newStatus != SFSUnknown && newStatus != SFSInForce)
            Events().Add(fileName_, f, n, version, SFSPending, userId_, givenOwnerId_, userName_, comment);
    }
}

// The entry is filed under the date of the version it speaks of; the time of the event itself goes
// into the body. ListFiles relies on this to match logs to versions by folder, name and date.
void TllSFS::AddLog(const QString& folder, const QString& name, TDateTime date, uint8_t logKind,
                    const QString& text)
{
    const QString f = NormalizeFolder(folder);
    const QString n = CheckName(name);
    const QString trimmedText = text.trimmed();
    TSFSFile file = OpenWithRetry(fileName_, TSFSOpenMode::Write);
    AppendEntry(*file, SFSLogEntry, SFSInForce, WrittenDate(date), f, n, [&](QFile& store, int64_t) -> int64_t {
        QByteArray body;
        body.append(char(logKind));
        Put<int32_t>(body, userId_);
        PutDate(body, NowDateTime());
        PutString(body, userName_);
        PutString(body, trimmedText);
        if (store.write(body) != body.size())
            WriteFailed(store);
        // 1 for the kind, 4 for the user and 8 for the time make 13; the other 8 belong to the two
        // texts, as in the entry header.
        return 21 + StringLength(userName_) + StringLength(trimmedText);
    });
}

// Returns the first match in chain order, or -1. Folder and name are compared exactly, so callers
// pass them normalised.
int TllSFS::FindEntry(uint8_t entryType, const QString& folder, const QString& name, uint8_t status) const
{
    for (int i = 0; i < entries_.size(); ++i) {
        const TllSFSPageHeaderStr& entry = entries_.at(i);
        if (entry.EntryType == entryType && entry.Status == status && entry.Folder == folder && entry.Name == name)
            return i;
    }
    return -1;
}

// Finds a version in any status. Dates are cut to seconds when written, so the one asked for is
// cut alike and can be compared exactly.
int TllSFS::FindVersion(uint8_t entryType, const QString& folder, const QString& name, TDateTime date) const
{
    const TDateTime cut = CutToSeconds(date);
    for (int i = 0; i < entries_.size(); ++i) {
        const TllSFSPageHeaderStr& entry = entries_.at(i);
        if (entry.EntryType == entryType && entry.Date == cut && entry.Folder == folder && entry.Name == name)
            return i;
    }
    return -1;
}

// Reads the byte from the file, not from the list, so a change by another workstation shows at
// once. A bad index or a failed read gives 0.
uint8_t TllSFS::ReadStatus(int index)
{
    if (index < 0 || index >= entries_.size())
        return 0;
    TSFSFile file = OpenWithRetry(fileName_, TSFSOpenMode::ReadDenyWrite);
    char status = 0;
    if (!file->seek(entries_.at(index).Position + 1) || !file->getChar(&status))
        return 0;
    return uint8_t(status);
}

// Sets the status whatever it was before; ChangeStatus is the variant that first tests the old
// one.
bool TllSFS::WriteStatus(int index, uint8_t status)
{
    if (index < 0 || index >= entries_.size())
        return false;
    TSFSFile file = OpenWithRetry(fileName_, TSFSOpenMode::Write);
    // The stamp comes from the file and not from modified_: if another writer was here, WriteStamp
    // then leaves modified_ alone and the next Reload(false) reads the chain again.
    const TDateTime known = ReadStamp(*file, StampOffset);
    WriteAt(*file, entries_.at(index).Position + 1, QByteArray(1, char(status)));
    entries_[index].Status = status;
    WriteStamp(*file, known);
    return true;
}

// The status is tested and changed under one exclusive open, so a change
// another workstation made meanwhile is refused, never overwritten.
void TllSFS::ChangeStatus(int index, uint8_t from, uint8_t to)
{
    // The index is not checked here, so it must come from a lookup in the current list.
    TSFSFile file = OpenWithRetry(fileName_, TSFSOpenMode::Write);
    const qint64 at = entries_.at(index).Position + 1;
    char status = 0;
    if (!file->seek(at) || !file->getChar(&status) || uint8_t(status) != from)
        throw EllSingleFileSystem(SFSNotAllowedText());
    const TDateTime known = ReadStamp(*file, StampOffset);
    WriteAt(*file, at, QByteArray(1, char(to)));
    entries_[index].Status = to;
    WriteStamp(*file, known);
}

void TllSFS::ExtractToStream(QIODevice& stream, const QString& folder, const QString& name, TDateTime date)
{
    const QString f = NormalizeFolder(folder);
    const QString n = name.trimmed();
    // A version-controlled store may hold many versions of a document, so the date picks one;
    // elsewhere the date is ignored and the version in force is taken.
    const int index = kind_ == SFSVersionControl ? FindVersion(SFSFileEntry, f, n, date)
                                                 : FindEntry(SFSFileEntry, f, n, SFSInForce);
    if (index < 0)
        throw EllSingleFileSystem(SFSMissingText(folder, name));
    TSFSFile file = OpenWithRetry(fileName_, TSFSOpenMode::ReadDenyWrite);
    char descriptor[FileBodyDescriptor];
    if (!file->seek(entries_.at(index).BodyOffset) || file->read(descriptor, FileBodyDescriptor) != FileBodyDescriptor)
        throw EllSingleFileSystem(Tr(QStringLiteral("rsSFSReadError=Olvasási hiba a másolás közben!")));
    // The original size lies behind the flag byte; the copy gets it for plain and compressed
    // content alike.
    const int64_t size = Get<int64_t>(descriptor + 1);
    if (descriptor[0] == 0)
        CopyStream(file.get(), &stream, ShowProgress, n, TSFSCopyMode::Plain, size);
    else if (descriptor[0] == 1)
        CopyStream(file.get(), &stream, ShowProgress, n, TSFSCopyMode::Decompress, size);
}

// Three steps in a fixed order: write the content, fill the Word fields, set the file time. Saving
// the Word document would change a time set earlier.
void TllSFS::ExtractToFile(const QString& fileName, const QString& folder, const QString& name, TDateTime date)
{
    {
        // The target is closed at the end of this block, before the Word document is opened and
        // saved under the same name.
        TSFSFile target = OpenWithRetry(fileName, TSFSOpenMode::Create);
        ExtractToStream(*target, folder, name, date);
        if (!target->flush())
            WriteFailed(*target);
    }
    if (IsWordDocument(fileName))
        FillWordFields(fileName, FilingNumber(), date);
    QFile written(fileName);
    if (written.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        written.setFileTime(ToQDateTime(CutToSeconds(date)), QFileDevice::FileModificationTime);
}

// For "\A\b.docx" the folder is "\A\" and the name "b.docx".
void TllSFS::ExtractToFilePath(const QString& fileName, const QString& pathName, TDateTime date)
{
    ExtractToFile(fileName, SFSFolderPart(pathName), SFSFilePart(pathName), date);
}

// Thirteen fixed bytes hold the kind (1), the user (4) and the time (8); the two texts follow. A
// record too short for these comes back with its default values.
TllSFSLog TllSFS::ReadLog(QFile& file, const TllSFSPageHeaderStr& entry) const
{
    TllSFSLog log;
    char fixed[13];
    if (!file.seek(entry.BodyOffset) || file.read(fixed, 13) != 13)
        return log;
    log.LogKind = uint8_t(fixed[0]);
    log.UserId = Get<int32_t>(fixed + 1);
    log.EventTime = GetDate(fixed + 5);
    const qint64 size = file.size();
    log.UserName = ReadString(file, size);
    log.Text = ReadString(file, size);
    return log;
}

// Mode 0 takes every file entry, 1 what this user may see (in force, checked out, own pending), 2
// the pending, in force, checked out and invalid ones, and 3 the superseded versions of the one
// document given. Another mode selects nothing. Results are appended to list; folder and name
// matter in mode 3 alone.
void TllSFS::ListFiles(QList<TllSFSFile>& list, int mode, const QString& folder, const QString& name, TDateTime)
{
    Reload(false);
    const QString f = NormalizeFolder(folder);
    const QString n = name.trimmed();
    QList<int> selected;
    for (int i = 0; i < entries_.size(); ++i) {
        const TllSFSPageHeaderStr& entry = entries_.at(i);
        if (entry.EntryType != SFSFileEntry)
            continue;
        const uint8_t status = entry.Status;
        bool take = false;
        switch (mode) {
        case 0:
            take = true;
            break;
        case 1:
            take = status == SFSInForce || status == SFSCheckedOut
                   || (status == SFSPending && WrittenByMe(entry.Folder, entry.Name, entry.Date));
            break;
        case 2:
            take = status == SFSPending || status == SFSInForce || status == SFSCheckedOut || status == SFSInvalid;
            break;
        case 3:
            take = status == SFSSuperseded && entry.Folder == f && entry.Name == n;
            break;
        }
        if (take)
            selected.append(i);
    }
    if (selected.isEmpty())
        return;
    // The first approval and addition records of every version, found in
    // one pass over the chain instead of one pass per listed version.
    struct TVersionLogs {
        int approved = -1;
        int added = -1;
    };
    QHash<QString, TVersionLogs> firstLogs;
    // The separators keep folder "a" with name "bc" apart from "ab" with "c". Seventeen digits are
    // enough to tell any two different doubles apart, so two dates never share a key.
    const auto versionKey = [](const TllSFSPageHeaderStr& entry) {
        return entry.Folder + u'\x01' + entry.Name + u'\x01' + QString::number(entry.Date, 'g', 17);
    };
    TSFSFile file = OpenWithRetry(fileName_, TSFSOpenMode::ReadDenyWrite);
    for (int i = 0; i < entries_.size(); ++i) {
        const TllSFSPageHeaderStr& entry = entries_.at(i);
        if (entry.EntryType != SFSLogEntry)
            continue;
        // Only the kind byte is read in this pass; the whole record is read later, for the few
        // logs that are needed.
        char kind = 0;
        if (!file->seek(entry.BodyOffset) || !file->getChar(&kind))
            continue;
        if (kind != SFSLogApproved && kind != SFSLogAdded)
            continue;
        TVersionLogs& logs = firstLogs[versionKey(entry)];
        int& first = kind == SFSLogApproved ? logs.approved : logs.added;
        // Entries come in the order they were appended, so the first index met is the earliest
        // record.
        if (first < 0)
            first = i;
    }
    for (int index : std::as_const(selected)) {
        const TllSFSPageHeaderStr& entry = entries_.at(index);
        TllSFSFile listed;
        listed.Folder = entry.Folder;
        listed.Name = entry.Name;
        listed.Date = entry.Date;
        listed.Status = entry.Status;
        listed.StoredSize = entry.BodyLength;
        char descriptor[FileBodyDescriptor];
        if (file->seek(entry.BodyOffset) && file->read(descriptor, FileBodyDescriptor) == FileBodyDescriptor)
            listed.Size = Get<int64_t>(descriptor + 1);
        // Approval time and author are filled in for versions in force or checked out; for the
        // others these fields keep their defaults.
        if (entry.Status == SFSInForce || entry.Status == SFSCheckedOut) {
            const TVersionLogs logs = firstLogs.value(versionKey(entry));
            if (logs.approved >= 0)
                listed.ApprovedAt = ReadLog(*file, entries_.at(logs.approved)).EventTime;
            if (logs.added >= 0)
                listed.AddedBy = ReadLog(*file, entries_.at(logs.added)).UserId;
        }
        list.append(listed);
    }
}

// Opened on first use, which also creates the folder's event file when it is missing.
TllSFE& TllSFS::Events()
{
    if (!events_)
        events_ = std::make_unique<TllSFE>(fileName_);
    return *events_;
}

// Takes the folder and name as normalised by the caller, since Find compares them exactly. When
// there is no such event, Find gives -1 and Delete does nothing.
void TllSFS::RemoveEvent(const QString& folder, const QString& name)
{
    TllSFE& events = Events();
    events.Reload(false);
    events.Delete(events.Find(fileName_, folder, name));
}

void TllSFS::DeleteStore()
{
    TllSFE& events = Events();
    events.Reload(false);
    // Each deletion shifts the indexes and may reload the list, so the search starts anew every
    // time until none is left. The events go before the store file, so none stays behind for a
    // removed store.
    for (int index = events.FindByStore(fileName_); index >= 0; index = events.FindByStore(fileName_))
        events.Delete(index);
    if (!QFile::remove(fileName_))
        throw EllSingleFileSystem(
            Tr(QStringLiteral("rsSFSNotRemoved=A(z) \"%1\" fájl nem törölhető!")).arg(fileName_));
}
