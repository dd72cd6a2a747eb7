// The record file: the only way any part of the system reaches stored data.
// One object stands for one open record file of the engine. Every record
// operation runs by its engine operation number through btrv(), which keeps
// the position block, the data-buffer length and the status of the last
// operation, shows the standard error box for unexpected statuses, and runs
// the filtered stepping while a filter text is set in Where.
//
// A TTopFile is used by one thread at a time; worker threads open their own.
#pragma once

#include "base/records/DataDictionary.h"
#include "base/records/TopFileExceptions.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// The operations of btrv() that walk through the filter set in Where: the
// positioning operation + 1000; with no filter set they run plain. Next and
// previous through the filter are the engine's extended steps 36 and 37.
namespace filtered_op {
constexpr uint16_t kGetGreaterOrEqual = 1009;
constexpr uint16_t kGetLessOrEqual = 1011;
constexpr uint16_t kGetFirst = 1012;
constexpr uint16_t kGetLast = 1013;
constexpr uint16_t kStepFirst = 1033;
} // namespace filtered_op

class TTopFile : public QObject {
public:
    using TBCreateEvent = std::function<void(TTopFile*)>;
    using TBCloseEvent = std::function<void(TTopFile*)>;

    // A file placed by code that opens itself in Loaded().
    explicit TTopFile(QObject* owner = nullptr);
    // Opens fileName in path at once ("program" and "adat" name the program
    // and data folders). An owner that is not a record file takes ownership.
    // With ErrorMsg on (the default) a failed open raises.
    TTopFile(const QString& path, const QString& fileName, int openMode, QObject* owner);
    ~TTopFile() override;

    TTopFile(const TTopFile&) = delete;
    TTopFile& operator=(const TTopFile&) = delete;

    // Opens a file placed by code: inserts the business year into FileName when
    // Date is set, then opens and fires OnBCreate.
    virtual void Loaded();
    void PrepareOpen(const QString& path, const QString& fileName, int openMode,
                     const QString& tableName);
    // Opens through the redirect table. With ErrorMsg off a failed open returns
    // true as well: the caller reads Status.
    virtual bool Open(const QString& path, const QString& fileName, const QString& ownerName,
                      int openMode);

    // Runs one record operation; true for status 0 and 22.
    virtual bool btrv(uint16_t op, void* dataBuf, uint8_t keyNum, void* keyBuf);

    int RecordLength();
    uint8_t KeyCount();
    int RecordCount();
    bool GetPosition(int32_t& position);
    bool GetDirect(int32_t position, void* dataBuf, uint8_t keyNum, void* keyBuf);
    bool GetDirectRecord(int32_t position, void* dataBuf);
    uint16_t FindPercentage(const void* keyValue, uint8_t keyNum);
    // Makes a new empty file with this file's definition; with an empty path
    // the new file replaces this one's name in the data folder and is reopened.
    bool CreateLike(const QString& path, const QString& name);
    void SetBrowseFlag(bool value) { BrowseFlag = value; }

    QString StatusText() const;
    static QString StatusText(int status);
    // What a permission error on the server says: the owner's work needs the
    // installation's administrator.
    static QString NeedsAdministratorText();
    void ReportError();
    void CheckStatus();

    // Closes the file. Inside a transaction nothing is closed and
    // TopFileException "Lezárás tranzakció közben" is raised.
    void Close();
    // Deletes a record file; inside a transaction raises like Close() and
    // deletes nothing.
    static void Free(TTopFile*& file);

    // Data dictionary.
    void GetDictEntry(std::array<uint8_t, dict::kEntrySize>& entry);
    void LoadFieldList();
    bool LoadKeyLayout(uint8_t keyNum);

    // Up to count records after the current one in the key's order, read in
    // one engine call whatever Where holds, recordLength bytes each into
    // records; the number read (fewer at the end of the file, Status 9), or
    // -1 when the engine refused (Status tells why).
    int GetNextRecords(uint8_t keyNum, void* keyBuf, void* records, uint16_t recordLength, uint16_t count);

    // Filter text; setting it compiles it (TopFileException on a bad text).
    const QString& Where() const { return where_; }
    void SetWhere(const QString& text);

    bool Date = true;
    QString FileName;
    QString FilePath;
    std::array<uint8_t, 128> PosBlock{};
    TBCreateEvent OnBCreate;
    TBCloseEvent OnBClose;
    // Asked each time a filtered step has passed the engine's reject count
    // without a match; false stops the step with status 60 and no error box,
    // so a window can let the user end a search through a large file.
    std::function<bool()> OnRejectCount;
    bool ErrorMsg = true;
    // Whether the last operation's status was already shown to the user
    // (its error box was on and the status is not one left to the caller).
    bool StatusReported = false;
    bool BrowseFlag = false;
    QString OpenedPath;
    QString OpenedName;
    int OpenedMode = 0;
    QString OpenedOwner;
    int OpenMode = 0;
    QString TableName;
    int Year = 0;
    TVarSet Fields;
    TKeyLayout KeyLayout;
    uint16_t DataLen = 0;
    int Status = 0;

private:
    bool RunExtended(uint16_t op, const char* signature, void* dataBuf, uint8_t keyNum,
                     void* keyBuf);
    bool RunFiltered(uint16_t op, void* dataBuf, uint8_t keyNum, void* keyBuf);
    // Engine Stat into buffer; returns the status.
    int Stat(uint8_t* buffer, uint16_t length);

    bool open_ = false;
    int recordLengthCache_ = -1;
    int dictIndex_ = -1;
    QString where_;
    std::vector<uint8_t> compiledFilter_;
};

// Runs op with the file's own error box off and DataLen set to length, then
// puts the box back: true only for status 0 (a short buffer's 22 is not a
// read here). The caller judges Status; no status is shown or logged.
bool QuietOp(TTopFile& file, uint16_t op, void* record, uint16_t length, uint8_t keyNum, void* key);

// The one call into the record engine. Close inside a transaction raises
// TopFileException and calls nothing.
int16_t BtrvCall(uint16_t op, void* posBlock, void* dataBuf, uint16_t& dataLen, void* keyBuf,
                 int8_t keyNum);

// Process-wide engine transaction covering every record file of the process.
bool BeginTransaction();
bool EndTransaction();
void AbortTransaction();
bool InTransaction();

// The redirect table: record files that live in another folder than the
// one their opener names. Filled after login; the last matching entry wins.
struct TTopFileMapEntry {
    QString FileName;  // upper case, year included
    QString Folder;    // with trailing "/"
};
std::vector<TTopFileMapEntry>& TTopFileMap();

// The owner name every open passes: a setting of the installation, the same
// for every program that shares the data (the start-up reads it), this
// default until then and when the installation names none.
inline constexpr char DefaultRecordOwnerName[] = "UGYVITEL";
QString& RecordOwnerName();
