#include "base/records/TTopFile.h"

#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "engine/btrcall.h"

#include <QFile>

#include <cstring>
#include <utility>

namespace {

bool g_inTransaction = false;
// A refused end rolled its transaction back; the caller's abort that
// follows has nothing left to do.
bool g_rolledBackAtEnd = false;

TopFileException CloseInTransactionError()
{
    return TopFileException(Tr(QStringLiteral("rsCloseInTransactionError=Lezárás tranzakció közben")));
}

// The two characters before the last '.' of a per-year file name as a year.
bool YearDigits(const QString& fileName, int& yy)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 2)
        return false;
    const QString digits = fileName.mid(dot - 2, 2);
    if (!digits[0].isDigit() || !digits[1].isDigit())
        return false;
    yy = digits.toInt();
    return true;
}

QString InsertYear(const QString& fileName, const QString& yearText)
{
    QString name = fileName;
    const qsizetype dot = name.indexOf(u'.');
    name.insert(dot < 0 ? name.size() : dot, yearText);
    return name;
}

// Plain operations that stand for filtered ones when no filter is set.
uint16_t PlainOperation(uint16_t op)
{
    switch (op) {
    case 36: return 6;
    case 37: return 7;
    case 38: return 24;
    case 39: return 35;
    case filtered_op::kGetGreaterOrEqual: return 9;
    case filtered_op::kGetLessOrEqual: return 11;
    case filtered_op::kGetFirst: return 12;
    case filtered_op::kGetLast: return 13;
    case filtered_op::kStepFirst: return 33;
    default: return op;
    }
}

// The key-buffer form of a path: bytes of the file system's encoding + NUL.
QByteArray PathBytes(const QString& path)
{
    QByteArray bytes = QFile::encodeName(path);
    bytes.append('\0');
    return bytes;
}

constexpr int kStatLength = 1065;
constexpr int kCreateSpecLength = 2765;
constexpr int kKeyBufferLength = 255;

} // namespace

TTopFile::TTopFile(QObject* owner) : QObject(owner) {}

TTopFile::TTopFile(const QString& path, const QString& fileName, int openMode, QObject* owner)
    : QObject(dynamic_cast<TTopFile*>(owner) ? nullptr : owner)
{
    FileName = fileName;
    FilePath = path;
    int yy = 0;
    QString tableName = fileName;
    if (YearDigits(fileName, yy)) {
        Year = yy + PrgIni().Year() / 100 * 100;
        const qsizetype dot = fileName.lastIndexOf(u'.');
        tableName = fileName.left(dot - 2) + fileName.mid(dot);
    }
    PrepareOpen(path, fileName, openMode, tableName);
}

TTopFile::~TTopFile()
{
    if (OnBClose)
        OnBClose(this);
    ErrorMsg = false;
    if (!open_)
        return;
    // A destructor cannot raise, so it closes past the transaction check:
    // the engine's transaction belongs to the connection, not to the handle.
    // Callers that must not close inside a transaction use Close() or Free().
    uint8_t key[kKeyBufferLength] = {};
    uint32_t length = 0;
    Status = BTRCALL(1, PosBlock.data(), nullptr, &length, key, kKeyBufferLength, 0);
    if (Status != 0 && Status != 3 && Status != 20)
        ReportError();
}

void TTopFile::Loaded()
{
    const QString nameBefore = FileName;
    if (Date) {
        FileName = InsertYear(FileName, PrgIni().YearText);
        Year = PrgIni().Year();
    }
    PrepareOpen(FilePath, FileName, OpenMode, nameBefore);
    if (OnBCreate)
        OnBCreate(this);
}

void TTopFile::PrepareOpen(const QString& path, const QString& fileName, int openMode,
                           const QString& tableName)
{
    if (path == QLatin1String("program"))
        FilePath = PrgIni().ProgramDir;
    else if (path == QLatin1String("adat"))
        FilePath = PrgIni().DataDir;
    else
        FilePath = path;
    TableName = tableName;
    LoadFieldList();
    LoadKeyLayout(0);
    Open(FilePath, fileName, QString(), openMode);
}

bool TTopFile::Open(const QString& path, const QString& fileName, const QString& ownerName,
                    int openMode)
{
    StatusReported = false;  // this operation's status is the caller's to tell
    FileName = fileName;
    FilePath = path;
    for (const TTopFileMapEntry& entry : TTopFileMap()) {
        if (entry.FileName == FileName)
            FilePath = entry.Folder;
    }
    OpenedPath = FilePath;
    OpenedName = FileName;
    OpenedMode = openMode;
    OpenedOwner = ownerName;

    const QString folder = FilePath.isEmpty() ? PrgIni().DataDir : FilePath;
    QByteArray key = PathBytes(folder + FileName);
    key.resize(std::max<qsizetype>(key.size(), kKeyBufferLength));
    const QString owner = ownerName.isEmpty() ? RecordOwnerName() : ownerName;
    std::array<char, 128> data{};
    PrfStd().StrToZeroField(owner, data.data(), static_cast<int>(data.size()));
    DataLen = static_cast<uint16_t>(std::min<qsizetype>(owner.size(), 128));
    recordLengthCache_ = -1;
    Status = BtrvCall(0, PosBlock.data(), data.data(), DataLen, key.data(),
                      static_cast<int8_t>(std::clamp(openMode, -128, 127)));
    open_ = Status == 0;
    if (ErrorMsg && Status != 0) {
        QString text = QFile::decodeName(QByteArray(key.constData())) + QStringLiteral(" Open Error: ")
            + StatusText();
        throw Exception(text.left(255));
    }
    // A failed open keeps its own status for the caller to read.
    DataLen = open_ ? static_cast<uint16_t>(RecordLength()) : 0;
    return true;
}

bool TTopFile::btrv(uint16_t op, void* dataBuf, uint8_t keyNum, void* keyBuf)
{
    if (!where_.isEmpty() && PlainOperation(op) != op)
        return RunFiltered(op, dataBuf, keyNum, keyBuf);
    Status = BtrvCall(PlainOperation(op), PosBlock.data(), dataBuf, DataLen, keyBuf,
                      static_cast<int8_t>(keyNum & 0x7F));
    if (op == 1 && (Status == 0 || Status == 3))
        open_ = false;
    const bool ok = Status == 0 || Status == 22;
    CheckStatus();
    return ok;
}

int TTopFile::Stat(uint8_t* buffer, uint16_t length)
{
    StatusReported = false;  // this operation's status is the caller's to tell
    uint8_t key[kKeyBufferLength] = {};
    return BtrvCall(15, PosBlock.data(), buffer, length, key, 0);
}

int TTopFile::RecordLength()
{
    if (recordLengthCache_ >= 0)
        return recordLengthCache_;
    // Only the leading bytes: a buffer that ends before the record count
    // spares the engine counting the file on every open.
    std::array<uint8_t, 4> spec{};
    Status = Stat(spec.data(), uint16_t(spec.size()));
    if (Status != 0 && Status != 22)
        return 0;
    Status = 0; // the short buffer was asked for
    recordLengthCache_ = spec[0] | (spec[1] << 8);
    return recordLengthCache_;
}

uint8_t TTopFile::KeyCount()
{
    const uint16_t saved = DataLen;
    std::array<uint8_t, kStatLength> spec{};
    uint8_t key[kKeyBufferLength] = {};
    DataLen = 665;
    btrv(15, spec.data(), 0, key);
    DataLen = saved;
    const int count = spec[4] | (spec[5] << 8);
    if (count > 255)
        throw TopFileException(Tr(QStringLiteral("rsKeyCountError=Hibás kulcsszám: %1"))
                                   .arg(count));
    return static_cast<uint8_t>(count);
}

int TTopFile::RecordCount()
{
    std::array<uint8_t, kStatLength> spec{};
    Status = Stat(spec.data(), kStatLength);
    int32_t count = 0;
    std::memcpy(&count, spec.data() + 6, 4);
    return count;
}

bool TTopFile::GetPosition(int32_t& position)
{
    StatusReported = false;  // this operation's status is the caller's to tell
    uint16_t length = 4;
    uint8_t key[kKeyBufferLength] = {};
    Status = BtrvCall(22, PosBlock.data(), &position, length, key, 0);
    return Status == 0;
}

bool TTopFile::GetDirect(int32_t position, void* dataBuf, uint8_t keyNum, void* keyBuf)
{
    std::memcpy(dataBuf, &position, 4);
    Status = BtrvCall(23, PosBlock.data(), dataBuf, DataLen, keyBuf,
                      static_cast<int8_t>(keyNum & 0x7F));
    CheckStatus();
    return Status == 0;
}

bool TTopFile::GetDirectRecord(int32_t position, void* dataBuf)
{
    // The record itself serves as the key buffer, as callers have always used it.
    std::vector<uint8_t> key(std::max<int>(RecordLength(), kKeyBufferLength));
    return GetDirect(position, dataBuf, 0, key.data());
}

uint16_t TTopFile::FindPercentage(const void* keyValue, uint8_t keyNum)
{
    std::array<uint8_t, kKeyBufferLength> key{};
    std::memcpy(key.data(), keyValue, 128);
    std::array<uint8_t, 2048> data{};
    const uint16_t saved = DataLen;
    DataLen = static_cast<uint16_t>(data.size());
    btrv(45, data.data(), keyNum, key.data());
    const bool answered = Status == 0 && DataLen == 4;
    DataLen = saved;
    return answered ? static_cast<uint16_t>(data[0] | (data[1] << 8)) : 0;
}

bool TTopFile::CreateLike(const QString& path, const QString& name)
{
    StatusReported = false;  // this operation's status is the caller's to tell
    std::array<uint8_t, kCreateSpecLength> spec{};
    uint8_t statKey[kKeyBufferLength] = {};
    DataLen = kCreateSpecLength;
    btrv(15, spec.data(), 0, statKey);
    uint16_t specLength = DataLen;
    Close();

    QString fullName;
    if (path.isEmpty()) {
        FileName = name;
        fullName = PrgIni().DataDir + name;
        if (Date) {
            fullName = InsertYear(fullName, PrgIni().YearText);
            Year = PrgIni().Year();
        }
    } else {
        fullName = path + name;
    }
    QByteArray key = PathBytes(fullName);
    key.resize(std::max<qsizetype>(key.size(), kKeyBufferLength));
    std::array<uint8_t, 128> createBlock{};
    Status = BtrvCall(14, createBlock.data(), spec.data(), specLength, key.data(), 0);
    if (Status == 0 && path.isEmpty()) {
        FilePath.clear();
        Loaded();
    }
    return Status <= 0;
}

void TTopFile::Close()
{
    uint8_t key[kKeyBufferLength] = {};
    const uint16_t saved = DataLen;
    btrv(1, nullptr, 0, key);
    DataLen = saved;
}

void TTopFile::Free(TTopFile*& file)
{
    if (file == nullptr)
        return;
    if (g_inTransaction)
        throw CloseInTransactionError();
    delete file;
    file = nullptr;
}

void TTopFile::ReportError()
{
    if (Status == 0)
        return;
    const QString text = QStringLiteral("P.SQL/Btrieve adatbázismotor hiba a(z) \"") + FilePath
        + FileName + QStringLiteral("\" állományon végzett művelet közben.\r\n") + StatusText();
    PrfStd().MessageBox(text.left(255), mtError, mbOK, 0);
}

void TTopFile::CheckStatus()
{
    StatusReported = false;
    switch (Status) {
    case 0: case 4: case 5: case 9: case 22: case 65:
        return;
    default:
        if (ErrorMsg) {
            ReportError();
            StatusReported = true;
        }
    }
}

void TTopFile::GetDictEntry(std::array<uint8_t, dict::kEntrySize>& entry)
{
    dict::EnsureLoaded();
    if (dictIndex_ == -1) {
        dictIndex_ = dict::FindEntry(TableName);
        KeyLayout.KeyNumber = 255;
    }
    entry = dict::Entry(dictIndex_);
}

void TTopFile::LoadFieldList()
{
    std::array<uint8_t, dict::kEntrySize> entry;
    GetDictEntry(entry);
    FillFieldList(entry, Fields);
}

bool TTopFile::LoadKeyLayout(uint8_t keyNum)
{
    std::array<uint8_t, dict::kEntrySize> entry;
    GetDictEntry(entry);
    FillKeyLayout(entry, Fields, keyNum, KeyLayout);
    return true;
}

bool QuietOp(TTopFile& file, uint16_t op, void* record, uint16_t length, uint8_t keyNum, void* key)
{
    const bool saved = file.ErrorMsg;
    file.ErrorMsg = false;
    file.DataLen = length;
    const bool done = file.btrv(op, record, keyNum, key) && file.Status == 0;
    file.ErrorMsg = saved;
    return done;
}

int16_t BtrvCall(uint16_t op, void* posBlock, void* dataBuf, uint16_t& dataLen, void* keyBuf,
                 int8_t keyNum)
{
    if (op == 1 && g_inTransaction)
        throw CloseInTransactionError();
    uint32_t length = dataLen;
    const int16_t status = BTRCALL(op, posBlock, dataBuf, &length, keyBuf, kKeyBufferLength, keyNum);
    dataLen = static_cast<uint16_t>(length & 0xFFFF);
    return status;
}

namespace {

int16_t TransactionCall(uint16_t op)
{
    std::array<uint8_t, 128> block{};
    uint8_t key[kKeyBufferLength] = {};
    uint16_t length = 0;
    return BtrvCall(op, block.data(), nullptr, length, key, 0);
}

} // namespace

bool BeginTransaction()
{
    const int status = TransactionCall(19);
    if (status != 0) {
        PrfStd().MessageBox(QStringLiteral("Transaction begin error! (%1)").arg(status),
                            mtError, mbOK, 0);
        return false;
    }
    g_inTransaction = true;
    g_rolledBackAtEnd = false;
    return true;
}

bool EndTransaction()
{
    // The status tells a file another workstation holds (85), which the
    // user may simply save again, from a damaged one. Either way nothing
    // stays open: a transaction left behind would swallow every later save
    // of the run, none of which would then commit.
    if (const int status = TransactionCall(20); status != 0) {
        if (g_inTransaction) {
            TransactionCall(21);  // the engine may have ended it already
            g_inTransaction = false;
            g_rolledBackAtEnd = true;
        }
        throw TopFileException(
            Tr(QStringLiteral("rsTransactionEndError=Hiba a tranzakció lezárása közben"))
            + TTopFile::StatusText(status));
    }
    g_inTransaction = false;
    return true;
}

void AbortTransaction()
{
    if (std::exchange(g_rolledBackAtEnd, false))
        return;
    if (TransactionCall(21) != 0)
        throw TopFileException(
            Tr(QStringLiteral("rsWinAbortError=Hiba a tranzakció megszakítása közben")));
    g_inTransaction = false;
}

bool InTransaction()
{
    return g_inTransaction;
}

std::vector<TTopFileMapEntry>& TTopFileMap()
{
    static std::vector<TTopFileMapEntry> table;
    return table;
}

QString& RecordOwnerName()
{
    static QString owner = QString::fromLatin1(DefaultRecordOwnerName);
    return owner;
}
