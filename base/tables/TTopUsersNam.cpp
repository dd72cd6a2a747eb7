#include "base/tables/TTopUsersNam.h"

#include "base/params/ParamSecret.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/tables/TypedFileOpen.h"

#include <sodium.h>

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <array>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// 100-ns units between 1601-01-01 and 1970-01-01.
constexpr int64_t WindowsEpochOffset = 116444736000000000LL;
constexpr int64_t MsecsPerDay = 86400000;
const QDate DateEpoch(1899, 12, 30);

// The hash lives in the reserved tail of the record: a format byte, the
// operations and memory limits it was made with, the salt and the hash.
constexpr int kHashAreaOffset = 275;
constexpr uint8_t kFormatArgon2id = 1;
constexpr int kOpsAt = 1;
constexpr int kMemoryAt = 5;  // KiB
constexpr int kSaltAt = 9;
constexpr int kSaltLength = crypto_pwhash_SALTBYTES;
constexpr int kHashAt = kSaltAt + kSaltLength;
constexpr int kHashLength = 32;
constexpr int kRecordLengthNeeded = kHashAreaOffset + kHashAt + kHashLength;
// The cost a record may ask for: at most a second or two of hashing, so that
// a tampered record cannot hold a login for hours or take all memory.
constexpr uint32_t kMaxOps = crypto_pwhash_OPSLIMIT_SENSITIVE;
constexpr uint32_t kMaxMemoryKiB = crypto_pwhash_MEMLIMIT_MODERATE / 1024;

struct HashCost {
    std::mutex lock;
    uint32_t ops = crypto_pwhash_OPSLIMIT_INTERACTIVE;
    uint32_t memoryKiB = crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024;
};

HashCost& TheHashCost()
{
    static HashCost cost;
    return cost;
}

constexpr int kStatusInvalidOwner = 51;
constexpr int kStatusOwnerAlreadySet = 50;
constexpr uint8_t kOwnerRequiredEncrypted = 2;

// The mark that stands in the password field: no one types control bytes.
constexpr std::array<uint8_t, TTopUsersNam::kPasswordLength> kStoredMark = {0x01, 0x02, 0x03};

bool Hash(const QByteArray& password, const uint8_t* area, uint8_t* out)
{
    InitSodium();
    uint32_t ops = 0;
    uint32_t memoryKiB = 0;
    std::memcpy(&ops, area + kOpsAt, 4);
    std::memcpy(&memoryKiB, area + kMemoryAt, 4);
    if (ops < crypto_pwhash_OPSLIMIT_MIN || memoryKiB < crypto_pwhash_MEMLIMIT_MIN / 1024 || ops > kMaxOps
        || memoryKiB > kMaxMemoryKiB)
        return false;
    return crypto_pwhash(out, kHashLength, password.constData(), static_cast<unsigned long long>(password.size()),
                         area + kSaltAt, ops, size_t(memoryKiB) * 1024, crypto_pwhash_ALG_ARGON2ID13) == 0;
}

// The password as the user typed it: the field's text without the blanks
// that fill it and without blanks in front, which a login ignores.
QByteArray PasswordOfField(const uint8_t* field)
{
    QByteArray text(reinterpret_cast<const char*>(field), TTopUsersNam::kPasswordLength);
    while (!text.isEmpty() && (text.back() == ' ' || text.back() == '\0'))
        text.chop(1);
    qsizetype start = 0;
    while (start < text.size() && text[start] == ' ')
        ++start;
    return text.mid(start);
}

void StorePassword(uint8_t* record)
{
    uint8_t* field = record + TTopUsersNam::kPasswordOffset;
    uint8_t* area = record + kHashAreaOffset;
    const QByteArray password = PasswordOfField(field);
    area[0] = kFormatArgon2id;
    {
        HashCost& cost = TheHashCost();
        std::lock_guard guard(cost.lock);
        std::memcpy(area + kOpsAt, &cost.ops, 4);
        std::memcpy(area + kMemoryAt, &cost.memoryKiB, 4);
    }
    InitSodium();
    randombytes_buf(area + kSaltAt, kSaltLength);
    if (!Hash(password, area, area + kHashAt))
        throw Exception(QStringLiteral("Password hash failed"));
    std::memcpy(field, kStoredMark.data(), kStoredMark.size());
}

QByteArray OwnerBytes(const QString& owner)
{
    return ToCp1250(owner).left(8);
}

} // namespace

TTopUsersNam::TTopUsersNam(QObject* owner) : TTopFile(owner)
{
    FileName = QStringLiteral("USERSNAM.DAT");
    FilePath = QStringLiteral("program");
    Date = false;
}

TTopUsersNam::TTopUsersNam(const QString& path, const QString& fileName, int openMode, QObject* owner)
    : TTopUsersNam(owner)
{
    OpenTypedFile(*this, path, fileName, openMode);
}

bool TTopUsersNam::Open(const QString& path, const QString& fileName, const QString& /*ownerName*/,
                        int openMode)
{
    const bool errorMsg = ErrorMsg;
    ErrorMsg = false;
    TTopFile::Open(path, fileName, UsersFileOwnerName(), openMode);
    if (Status == kStatusInvalidOwner) {
        TTopFile::Open(path, fileName, PreviousUsersFileOwnerName(), openMode);
        if (Status == 0) {
            uint8_t key[255] = {};
            uint16_t length = 0;
            Status = BtrvCall(30, PosBlock.data(), nullptr, length, key, 0);
        }
    }
    if (Status != 0) {
        ErrorMsg = errorMsg;
        if (ErrorMsg)
            throw Exception((FilePath + FileName + QStringLiteral(" Open Error: ") + StatusText()).left(255));
        return true;
    }
    QByteArray owner = OwnerBytes(UsersFileOwnerName());
    uint8_t key[255] = {};
    std::memcpy(key, owner.constData(), owner.size());
    uint16_t length = static_cast<uint16_t>(owner.size());
    const uint16_t savedLength = DataLen;
    Status = BtrvCall(29, PosBlock.data(), owner.data(), length, key, kOwnerRequiredEncrypted);
    DataLen = savedLength;
    if (Status != 0 && Status != kStatusOwnerAlreadySet)
        ReportError();
    Status = 0;
    ErrorMsg = errorMsg;
    return true;
}

bool TTopUsersNam::btrv(uint16_t op, void* dataBuf, uint8_t keyNum, void* keyBuf)
{
    const bool writes = op == 2 || op == 3;
    if (!writes || dataBuf == nullptr || DataLen < kRecordLengthNeeded)
        return TTopFile::btrv(op, dataBuf, keyNum, keyBuf);
    // The caller's buffer keeps what the caller put in it; the file gets
    // the hash.
    auto* record = static_cast<uint8_t*>(dataBuf);
    if (HoldsStoredPassword(record))
        return TTopFile::btrv(op, dataBuf, keyNum, keyBuf);
    std::vector<uint8_t> stored(record, record + DataLen);
    StorePassword(stored.data());
    const bool ok = TTopFile::btrv(op, stored.data(), keyNum, keyBuf);
    return ok;
}

bool TTopUsersNam::HoldsStoredPassword(const void* record)
{
    const auto* field = static_cast<const uint8_t*>(record) + kPasswordOffset;
    return std::memcmp(field, kStoredMark.data(), kStoredMark.size()) == 0;
}

bool TTopUsersNam::CheckPassword(const void* record, const QString& password)
{
    const auto* bytes = static_cast<const uint8_t*>(record);
    const uint8_t* area = bytes + kHashAreaOffset;
    char field[kPasswordLength];
    PrfStd().StrToField(password, field, kPasswordLength);
    const QByteArray typed = PasswordOfField(reinterpret_cast<const uint8_t*>(field));
    // A field without the mark is a text anyone who can write the file may
    // have put there: it is no password.
    if (!HoldsStoredPassword(record) || area[0] != kFormatArgon2id)
        return false;
    uint8_t hash[kHashLength];
    if (!Hash(typed, area, hash))
        return false;
    return sodium_memcmp(hash, area + kHashAt, kHashLength) == 0;
}

void SetPasswordHashCost(uint32_t ops, uint32_t memoryKiB)
{
    HashCost& cost = TheHashCost();
    std::lock_guard guard(cost.lock);
    cost.ops = std::clamp<uint32_t>(ops, crypto_pwhash_OPSLIMIT_MIN, kMaxOps);
    cost.memoryKiB = std::clamp<uint32_t>(memoryKiB, crypto_pwhash_MEMLIMIT_MIN / 1024, kMaxMemoryKiB);
}

QString& UsersFileOwnerName()
{
    static QString owner = QStringLiteral("UGYVUSR2");
    return owner;
}

QString& PreviousUsersFileOwnerName()
{
    static QString owner = QStringLiteral("UGYVUSR1");
    return owner;
}

TDateTime OutOfOfficeDate(int64_t fileTime)
{
    if (fileTime <= 0)
        return 0;
    const QDateTime local =
        QDateTime::fromMSecsSinceEpoch((fileTime - WindowsEpochOffset) / 10000, Qt::UTC).toLocalTime();
    if (!local.isValid() || local.date().year() > 9999)
        return 0;
    return double(DateEpoch.daysTo(local.date())) + double(local.time().msecsSinceStartOfDay()) / MsecsPerDay;
}

int64_t OutOfOfficeFileTime(TDateTime date)
{
    if (date == 0)
        return 0;
    const qint64 msecs = std::llround(date * MsecsPerDay);
    const qint64 days = msecs >= 0 ? msecs / MsecsPerDay : -((-msecs + MsecsPerDay - 1) / MsecsPerDay);
    const QDateTime local(DateEpoch.addDays(days), QTime::fromMSecsSinceStartOfDay(int(msecs - days * MsecsPerDay)));
    return local.toMSecsSinceEpoch() * 10000 + WindowsEpochOffset;
}
