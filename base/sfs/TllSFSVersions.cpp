// The steps of a version after it was written, and the history queries.
#include "base/core/TRst.h"
#include "base/sfs/SFSOpen.h"
#include "base/sfs/SFSWordTemplate.h"
#include "base/sfs/TllSFE.h"
#include "base/sfs/TllSFS.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// The file-name part of a document name, refused when it would leave the
// folder it is written into.
QString PublishedName(const QString& name)
{
    const QString part = SFSFilePart(name);
    if (part.isEmpty() || part == u"." || part == u"..")
        throw EllSingleFileSystem(
            Tr(QStringLiteral("rsSFSBadPublishName=A(z) \"%1\" dokumentum nem tehető közzé ezen a néven!")).arg(name));
    return part;
}

QString TemplateName(QString name)
{
    return name.replace(QStringLiteral(".docx"), QStringLiteral(".dotx"), Qt::CaseInsensitive);
}

} // namespace

int TllSFS::FindVersionOrFail(const QString& folder, const QString& name, TDateTime date) const
{
    const int index = FindVersion(SFSFileEntry, NormalizeFolder(folder), CheckName(name), date);
    if (index < 0)
        throw EllSingleFileSystem(SFSMissingText(folder, name));
    return index;
}

void TllSFS::CheckOut(const QString& folder, const QString& name, TDateTime date, const QString& comment)
{
    if (kind_ != SFSVersionControl)
        throw EllSingleFileSystem(SFSNotAllowedText());
    const int index = FindVersionOrFail(folder, name, date);
    const QString f = NormalizeFolder(folder);
    const QString n = CheckName(name);
    if (FindEntry(SFSFileEntry, f, n, SFSPending) >= 0)
        throw EllSingleFileSystem(SFSNotAllowedText());
    ChangeStatus(index, SFSInForce, SFSCheckedOut);
    AddLog(f, n, date, SFSLogCheckedOut, comment);
    Events().Add(fileName_, f, n, date, SFSCheckedOut, userId_, givenOwnerId_, userName_, comment);
}

void TllSFS::UndoCheckOut(const QString& folder, const QString& name, TDateTime date, const QString& comment)
{
    if (kind_ != SFSVersionControl)
        throw EllSingleFileSystem(SFSNotAllowedText());
    const int index = FindVersionOrFail(folder, name, date);
    const QString f = NormalizeFolder(folder);
    const QString n = CheckName(name);
    ChangeStatus(index, SFSCheckedOut, SFSInForce);
    AddLog(f, n, date, SFSLogCheckOutUndone, comment);
    RemoveEvent(f, n);
}

void TllSFS::Approve(const QString& folder, const QString& name, TDateTime date, const QString& comment)
{
    if (kind_ != SFSVersionControl)
        throw EllSingleFileSystem(SFSNotAllowedText());
    const int index = FindVersionOrFail(folder, name, date);
    const QString f = NormalizeFolder(folder);
    const QString n = CheckName(name);
    const int inForce = FindEntry(SFSFileEntry, f, n, SFSInForce);
    ChangeStatus(index, SFSPending, SFSInForce);
    const TllSFSPageHeaderStr version = entries_.at(index);
    if (inForce >= 0) {
        const TDateTime previous = entries_.at(inForce).Date;
        ChangeStatus(inForce, SFSInForce, SFSSuperseded);
        AddLog(f, n, previous, SFSLogRevoked, FormatStamp(version.Date) + u';' + comment);
    }
    AddLog(f, n, version.Date, SFSLogApproved, comment);
    RemoveEvent(f, n);
    // The approval stands whatever publishing meets.
    Publish(version);
}

void TllSFS::Publish(const TllSFSPageHeaderStr& version)
{
    if (!publishFolder_.isEmpty() && QFileInfo(publishFolder_).isDir())
        ExtractToFile(publishFolder_ + PublishedName(version.Name), version.Folder, version.Name, version.Date);
    if (templateFolder_.isEmpty() || !QFileInfo(templateFolder_).isDir() || !IsWordDocument(version.Name))
        return;
    // The filled document passes through a folder no other user can read.
    QTemporaryDir privateFolder;
    if (!privateFolder.isValid())
        throw EllSingleFileSystem(Tr(QStringLiteral("rsSFSNoTempFolder=Nem hozható létre ideiglenes mappa!")));
    const QString published = PublishedName(version.Name);
    const QString document = privateFolder.filePath(published);
    ExtractToFile(document, version.Folder, version.Name, version.Date);
    SaveAsWordTemplate(document, templateFolder_ + TemplateName(published));
}

void TllSFS::ApprovePath(const QString& pathName, const QString& comment, TDateTime date)
{
    Approve(SFSFolderPart(pathName), SFSFilePart(pathName), date, comment);
}

void TllSFS::Invalidate(const QString& folder, const QString& name, TDateTime date, const QString& comment)
{
    if (kind_ != SFSVersionControl)
        throw EllSingleFileSystem(SFSNotAllowedText());
    const int index = FindVersionOrFail(folder, name, date);
    const QString f = NormalizeFolder(folder);
    const QString n = CheckName(name);
    if (FindEntry(SFSFileEntry, f, n, SFSPending) >= 0)
        throw EllSingleFileSystem(SFSNotAllowedText());
    ChangeStatus(index, SFSInForce, SFSInvalid);
    AddLog(f, n, date, SFSLogInvalidated, comment);
}

void TllSFS::DeleteEntry(const QString& folder, const QString& name, TDateTime date, const QString& comment)
{
    const QString f = NormalizeFolder(folder);
    const QString n = CheckName(name);
    if (kind_ == SFSVersionControl) {
        const int index = FindVersionOrFail(folder, name, date);
        ChangeStatus(index, SFSPending, SFSDeleted);
        AddLog(f, n, date, SFSLogDeleted, comment);
        RemoveEvent(f, n);
        return;
    }
    const int index = FindEntry(SFSFileEntry, f, n, SFSInForce);
    if (index < 0)
        throw EllSingleFileSystem(SFSMissingText(folder, name));
    ChangeStatus(index, SFSInForce, SFSDeleted);
    if (kind_ == SFSLogged && !comment.trimmed().isEmpty())
        AddLog(f, n, date, SFSLogDeleted, comment);
}

// The new version is written first: when that fails the old one is still
// in force.
void TllSFS::Replace(QIODevice& stream, const QString& folder, const QString& name, TDateTime date,
                     const QString& comment)
{
    if (kind_ == SFSVersionControl)
        return;
    const QString f = NormalizeFolder(folder);
    const QString n = CheckName(name);
    Reload(false);
    const int old = FindEntry(SFSFileEntry, f, n, SFSInForce);
    const int64_t oldPosition = old >= 0 ? entries_.at(old).Position : -1;
    WriteVersion(stream, folder, name, date, comment, 0, true, true);
    if (oldPosition < 0)
        return;
    const auto found = std::find_if(entries_.begin(), entries_.end(), [oldPosition](const TllSFSPageHeaderStr& each) {
        return each.Position == oldPosition;
    });
    ChangeStatus(int(found - entries_.begin()), SFSInForce, SFSDeleted);
    if (kind_ == SFSLogged && !comment.trimmed().isEmpty())
        AddLog(f, n, date, SFSLogDeleted, comment);
}

std::unique_ptr<TllSFSLog> TllSFS::FindLog(const QString& folder, const QString& name, TDateTime date,
                                           uint8_t logKind)
{
    Reload(false);
    return FindLoadedLog(folder, name, date, logKind);
}

std::unique_ptr<TllSFSLog> TllSFS::FindLoadedLog(const QString& folder, const QString& name, TDateTime date,
                                                 uint8_t logKind) const
{
    const QString f = NormalizeFolder(folder);
    const QString n = name.trimmed();
    const TDateTime cut = CutToSeconds(date);
    TSFSFile file = OpenWithRetry(fileName_, TSFSOpenMode::ReadDenyWrite);
    for (qsizetype i = entries_.size() - 1; i >= 0; --i) {
        const TllSFSPageHeaderStr& entry = entries_.at(i);
        if (entry.EntryType != SFSLogEntry || entry.Date != cut || entry.Folder != f || entry.Name != n)
            continue;
        TllSFSLog log = ReadLog(*file, entry);
        if (log.LogKind == logKind)
            return std::make_unique<TllSFSLog>(std::move(log));
    }
    return nullptr;
}

int32_t TllSFS::LastLogUser(const QString& folder, const QString& name, TDateTime date, uint8_t logKind)
{
    const std::unique_ptr<TllSFSLog> log = FindLog(folder, name, date, logKind);
    return log ? log->UserId : 0;
}

int32_t TllSFS::LastAdder(const QString& folder, const QString& name, TDateTime date)
{
    return LastLogUser(folder, name, date, SFSLogAdded);
}

int32_t TllSFS::LastCheckerOut(const QString& folder, const QString& name, TDateTime date)
{
    return LastLogUser(folder, name, date, SFSLogCheckedOut);
}

int32_t TllSFS::LastWriterBack(const QString& folder, const QString& name, TDateTime date)
{
    return LastLogUser(folder, name, date, SFSLogWrittenBack);
}

int32_t TllSFS::LastModifier(const QString& folder, const QString& name, TDateTime date)
{
    return LastLogUser(folder, name, date, SFSLogModified);
}

// Whether the store's user wrote the pending version: its addition,
// write-back or modification record. Only a record that exists counts, so
// user number 0 does not match a missing one.
bool TllSFS::WrittenByMe(const QString& folder, const QString& name, TDateTime date)
{
    for (uint8_t kind : {SFSLogAdded, SFSLogWrittenBack, SFSLogModified})
        if (const std::unique_ptr<TllSFSLog> log = FindLoadedLog(folder, name, date, kind);
            log && log->UserId == userId_)
            return true;
    return false;
}

void TllSFS::ListVersionLogs(QList<TllSFSLog>& list, const QString& folder, const QString& name, TDateTime date)
{
    Reload(false);
    const int index = FindVersionOrFail(folder, name, date);
    const QString f = NormalizeFolder(folder);
    const QString n = CheckName(name);
    const uint8_t status = entries_.at(index).Status;
    const bool everyDate = status == SFSInForce || status == SFSCheckedOut;
    const TDateTime cut = CutToSeconds(date);
    TSFSFile file = OpenWithRetry(fileName_, TSFSOpenMode::ReadDenyWrite);
    for (const TllSFSPageHeaderStr& entry : std::as_const(entries_)) {
        if (entry.EntryType != SFSLogEntry || entry.Folder != f || entry.Name != n || (!everyDate && entry.Date != cut))
            continue;
        TllSFSLog log = ReadLog(*file, entry);
        log.Text = ListedLogText(log.Text);
        list.append(log);
    }
}

void TllSFS::ListLogs(QList<TllSFSLog>& list, const QString& folder, const QString& name, TDateTime date,
                      TDateTime checkInDate, uint8_t logKind)
{
    Reload(false);
    const QString f = NormalizeFolder(folder);
    const QString n = name.trimmed();
    const TDateTime cut = CutToSeconds(date);
    const TDateTime checkIn = CutToSeconds(checkInDate);
    TSFSFile file = OpenWithRetry(fileName_, TSFSOpenMode::ReadDenyWrite);
    for (const TllSFSPageHeaderStr& entry : std::as_const(entries_)) {
        if (entry.EntryType != SFSLogEntry || entry.Folder != f || entry.Name != n)
            continue;
        if (date != 0 && entry.Date != cut)
            continue;
        TllSFSLog log = ReadLog(*file, entry);
        if (date == 0) {
            const uint8_t kind = log.LogKind;
            const bool listed = kind == SFSLogAdded || kind == SFSLogDeleted || kind == SFSLogApproved
                                || kind == SFSLogCheckedOut || kind == SFSLogCheckOutUndone
                                || (kind == SFSLogWrittenBack && entry.Date == checkIn);
            if (!listed)
                continue;
        }
        if (logKind != 0 && log.LogKind != logKind)
            continue;
        log.Text = ListedLogText(log.Text);
        list.append(log);
    }
}
