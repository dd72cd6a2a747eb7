// The document store: one file holding any number of documents, each with
// its versions and history, written append-only. Every version and every
// history record is an entry chained behind the previous one; an entry is
// never moved, only its one-byte status changes. Version-control stores
// announce pending versions and versions out for editing in the folder's
// event file (TllSFE). The object never keeps the file open between calls.
#pragma once

#include "base/core/TPrfStdDates.h"
#include "base/sfs/SFSTexts.h"

#include <QFile>
#include <QIODevice>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class TllSFE;

enum TllSFSKind : uint8_t { SFSNormal = 0, SFSLogged = 1, SFSVersionControl = 2 };

enum TllSFSStatus : uint8_t {
    SFSUnknown = 0,
    SFSPending = 1,
    SFSInForce = 2,
    SFSSuperseded = 3,
    SFSCheckedOut = 4,
    SFSDeleted = 5,
    SFSInvalid = 6,
};

enum TllSFSLogKind : uint8_t {
    SFSLogAdded = 1,
    SFSLogModified = 2,
    SFSLogDeleted = 3,
    SFSLogApproved = 4,
    SFSLogCheckedOut = 5,
    SFSLogCheckOutUndone = 6,
    SFSLogWrittenBack = 7,
    SFSLogRevoked = 8,
    SFSLogInvalidated = 9,
};

enum TllSFSEntryType : uint8_t { SFSFileEntry = 1, SFSLogEntry = 2 };

// One entry as the chain holds it: its 42 header bytes, where it stands and
// its folder and name.
struct TllSFSPageHeaderStr {
    uint8_t EntryType = 0;
    uint8_t Status = 0;
    TDateTime Date = 0;
    int64_t HeaderLength = 0;
    int64_t Next = 0;
    int64_t BodyOffset = 0;
    int64_t BodyLength = 0;
    int64_t Position = 0;
    QString Folder;
    QString Name;
};

struct TllSFSFile {
    QString Folder;
    QString Name;
    TDateTime Date = 0;
    uint8_t Status = 0;
    int64_t Size = 0;
    int64_t StoredSize = 0;
    TDateTime ApprovedAt = 0;
    int32_t AddedBy = 0;
};

struct TllSFSLog {
    uint8_t LogKind = 0;
    int32_t UserId = 0;
    QString UserName;
    TDateTime EventTime = 0;
    QString Text;
};

class TllSFS {
public:
    static constexpr qint64 HeaderBlockOffset = 5;
    static constexpr qint64 StampOffset = 13;
    static constexpr qint64 FirstEntryOffset = 88;
    static constexpr qint64 EntryHeaderLength = 42;
    static constexpr qint64 FileBodyDescriptor = 9;

    using TCompressEvent = std::function<void(TllSFS* sender, const QString& name, bool& compress)>;

    TllSFS(const QString& fileName, uint8_t kind, int32_t installationNo, int32_t ownerId, int32_t userId,
           const QString& userName);
    ~TllSFS();
    TllSFS(const TllSFS&) = delete;
    TllSFS& operator=(const TllSFS&) = delete;

    // The Word documents (.docx) whose "IKTATOSZAM" and "DATUM" fields an
    // extraction fills; a binary .doc is written as it is stored.
    static bool IsWordDocument(const QString& fileName);

    QString FileName() const { return fileName_; }
    TDateTime Created() const { return created_; }
    TDateTime Modified() const { return modified_; }
    uint8_t Kind() const { return kind_; }
    int32_t InstallationNo() const { return installationNo_; }
    int32_t OwnerId() const { return ownerId_; }
    int32_t UserId() const { return userId_; }
    QString UserName() const { return userName_; }
    bool ShowProgress = true;
    TCompressEvent OnCompress;
    QString PublishFolder() const { return publishFolder_; }
    void SetPublishFolder(const QString& folder);
    QString TemplateFolder() const { return templateFolder_; }
    void SetTemplateFolder(const QString& folder);
    // The filing number of the store's file name: after the first "-" of the
    // name without its folders and extension; "N/A" without a "-".
    QString FilingNumber() const;

    // Writing.
    void AddFile(const QString& fileName, const QString& folder, const QString& name, TDateTime date,
                 const QString& comment);
    void AddStream(QIODevice& stream, const QString& folder, const QString& name, TDateTime date,
                   const QString& comment);
    void WriteStream(QIODevice& stream, const QString& folder, const QString& name, TDateTime date,
                     const QString& comment, uint8_t status, bool log);
    void AddLog(const QString& folder, const QString& name, TDateTime date, uint8_t logKind, const QString& text);

    // Reading.
    void Reload(bool force);
    int EntryCount() const { return int(entries_.size()); }
    TllSFSPageHeaderStr GetEntry(int index) const { return entries_.at(index); }
    int FindEntry(uint8_t entryType, const QString& folder, const QString& name, uint8_t status) const;
    int FindVersion(uint8_t entryType, const QString& folder, const QString& name, TDateTime date) const;
    uint8_t ReadStatus(int index);
    bool WriteStatus(int index, uint8_t status);
    void ExtractToStream(QIODevice& stream, const QString& folder, const QString& name, TDateTime date);
    void ExtractToFile(const QString& fileName, const QString& folder, const QString& name, TDateTime date);
    void ExtractToFilePath(const QString& fileName, const QString& pathName, TDateTime date);
    void ListFiles(QList<TllSFSFile>& list, int mode, const QString& folder = {}, const QString& name = {},
                   TDateTime date = 0);

    // Removes the store's event records, then the file.
    void DeleteStore();

    // Version operations.
    void CheckOut(const QString& folder, const QString& name, TDateTime date, const QString& comment);
    void UndoCheckOut(const QString& folder, const QString& name, TDateTime date, const QString& comment);
    void Approve(const QString& folder, const QString& name, TDateTime date, const QString& comment);
    void ApprovePath(const QString& pathName, const QString& comment, TDateTime date);
    void Invalidate(const QString& folder, const QString& name, TDateTime date, const QString& comment);
    void DeleteEntry(const QString& folder, const QString& name, TDateTime date, const QString& comment);
    void Replace(QIODevice& stream, const QString& folder, const QString& name, TDateTime date,
                 const QString& comment);

    // History.
    std::unique_ptr<TllSFSLog> FindLog(const QString& folder, const QString& name, TDateTime date,
                                       uint8_t logKind);
    int32_t LastLogUser(const QString& folder, const QString& name, TDateTime date, uint8_t logKind);
    int32_t LastAdder(const QString& folder, const QString& name, TDateTime date);
    int32_t LastCheckerOut(const QString& folder, const QString& name, TDateTime date);
    int32_t LastWriterBack(const QString& folder, const QString& name, TDateTime date);
    int32_t LastModifier(const QString& folder, const QString& name, TDateTime date);
    void ListVersionLogs(QList<TllSFSLog>& list, const QString& folder, const QString& name, TDateTime date);
    void ListLogs(QList<TllSFSLog>& list, const QString& folder, const QString& name, TDateTime date,
                  TDateTime checkInDate, uint8_t logKind);

private:
    void WriteVersion(QIODevice& stream, const QString& folder, const QString& name, TDateTime date,
                      const QString& comment, uint8_t status, bool log, bool replacing);
    void CreateNewFile(uint8_t kind);
    void OpenExisting();
    void ReadHeader(QFile& file);
    void ReadChain(QFile& file);
    void SyncChain(QFile& file);
    void AppendEntry(QFile& file, uint8_t entryType, uint8_t status, TDateTime date, const QString& folder,
                     const QString& name, const std::function<int64_t(QFile&, int64_t bodyOffset)>& writeBody);
    void WriteStamp(QFile& file, TDateTime known);
    TllSFE& Events();
    void RemoveEvent(const QString& folder, const QString& name);
    bool WrittenByMe(const QString& folder, const QString& name, TDateTime date);
    // FindLog on the list as loaded: callers walking the list keep it.
    std::unique_ptr<TllSFSLog> FindLoadedLog(const QString& folder, const QString& name, TDateTime date,
                                             uint8_t logKind) const;
    int FindVersionOrFail(const QString& folder, const QString& name, TDateTime date) const;
    void ChangeStatus(int index, uint8_t from, uint8_t to);
    void Publish(const TllSFSPageHeaderStr& version);
    TllSFSLog ReadLog(QFile& file, const TllSFSPageHeaderStr& entry) const;

    QList<TllSFSPageHeaderStr> entries_;
    QString fileName_;
    int32_t givenInstallationNo_;
    int32_t givenOwnerId_;
    QString publishFolder_;
    QString templateFolder_;
    int32_t userId_;
    QString userName_;
    TDateTime created_ = 0;
    TDateTime modified_ = 0;
    uint8_t kind_ = 0;
    int32_t installationNo_ = 0;
    int32_t ownerId_ = 0;
    int64_t firstEntry_ = FirstEntryOffset;
    std::unique_ptr<TllSFE> events_;
};
