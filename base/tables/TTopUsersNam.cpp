#include "base/tables/TTopUsersNam.h"

#include "base/params/ParamSecret.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/records/RecordTransaction.h"
#include "base/tables/TypedFileOpen.h"
#include "engine/PgPasswords.h"
#include "engine/btrcall.h"

#include <sodium.h>

#include <QDateTime>
#include <QFile>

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
// The server's own-password function writes the same bytes.
static_assert(kHashAreaOffset == engine::kPasswordHashOffset && kHashAt + kHashLength == engine::kPasswordHashLength);
static_assert(TTopUsersNam::kPasswordOffset == engine::kPasswordFieldOffset
              && TTopUsersNam::kPasswordLength == engine::kPasswordFieldLength);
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
constexpr int kStatusPermission = 94;
constexpr uint8_t kOwnerRequiredEncrypted = 2;

// The mark that stands in the password field: no one types control bytes.
constexpr std::array<uint8_t, TTopUsersNam::kPasswordLength> kStoredMark = {
    engine::kStoredPasswordMark[0], engine::kStoredPasswordMark[1], engine::kStoredPasswordMark[2]};
static_assert(engine::kStoredPasswordMark.size() == 3);

// The proof of the logged-in user's password for their verifier, made at
// login on a server installation with two roles; only this process's
// memory holds it, wiped when it is dropped.
struct SessionProof {
    std::mutex lock;
    bool held = false;
    int32_t id = -1;
    std::array<uint8_t, engine::kVerifierKeyLength> key{};

    void Keep(int32_t user, const std::array<uint8_t, engine::kVerifierKeyLength>& proof)
    {
        std::lock_guard guard(lock);
        held = true;
        id = user;
        key = proof;
    }
    void Forget()
    {
        std::lock_guard guard(lock);
        sodium_memzero(key.data(), key.size());
        held = false;
        id = -1;
    }
    // A copy of the proof of user `user`, false when none is kept.
    bool Of(int32_t user, std::array<uint8_t, engine::kVerifierKeyLength>& proof)
    {
        std::lock_guard guard(lock);
        if (!held || id != user)
            return false;
        proof = key;
        return true;
    }
};

SessionProof& TheSessionProof()
{
    static SessionProof proof;
    return proof;
}

// The cost of new hashes and verifiers.
void CurrentCost(uint32_t& ops, uint32_t& memoryKiB)
{
    HashCost& cost = TheHashCost();
    std::lock_guard guard(cost.lock);
    ops = cost.ops;
    memoryKiB = cost.memoryKiB;
}

// An argon2id key of the password under the salt and cost; false for a cost
// outside the bounds a check accepts.
bool DeriveKey(const QByteArray& password, const uint8_t* salt, uint32_t ops, uint32_t memoryKiB, uint8_t* out,
               size_t length)
{
    InitSodium();
    if (ops < crypto_pwhash_OPSLIMIT_MIN || memoryKiB < crypto_pwhash_MEMLIMIT_MIN / 1024 || ops > kMaxOps
        || memoryKiB > kMaxMemoryKiB)
        return false;
    return crypto_pwhash(out, length, password.constData(), static_cast<unsigned long long>(password.size()), salt,
                         ops, size_t(memoryKiB) * 1024, crypto_pwhash_ALG_ARGON2ID13) == 0;
}

bool Hash(const QByteArray& password, const uint8_t* area, uint8_t* out)
{
    uint32_t ops = 0;
    uint32_t memoryKiB = 0;
    std::memcpy(&ops, area + kOpsAt, 4);
    std::memcpy(&memoryKiB, area + kMemoryAt, 4);
    return DeriveKey(password, area + kSaltAt, ops, memoryKiB, out, kHashLength);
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

// A password typed into a login or a dialog, as the field keeps it.
QByteArray TypedPassword(const QString& password)
{
    char field[TTopUsersNam::kPasswordLength];
    PrfStd().StrToField(password, field, TTopUsersNam::kPasswordLength);
    return PasswordOfField(reinterpret_cast<const uint8_t*>(field));
}

void StorePassword(uint8_t* record)
{
    uint8_t* field = record + TTopUsersNam::kPasswordOffset;
    uint8_t* area = record + kHashAreaOffset;
    const QByteArray password = PasswordOfField(field);
    area[0] = kFormatArgon2id;
    uint32_t ops = 0;
    uint32_t memoryKiB = 0;
    CurrentCost(ops, memoryKiB);
    std::memcpy(area + kOpsAt, &ops, 4);
    std::memcpy(area + kMemoryAt, &memoryKiB, 4);
    InitSodium();
    randombytes_buf(area + kSaltAt, kSaltLength);
    if (!Hash(password, area, area + kHashAt))
        throw Exception(QStringLiteral("Password hash failed"));
    std::memcpy(field, kStoredMark.data(), kStoredMark.size());
}

// The verifier of a password just stored in a record whose hash area is
// `area`: a second key under a salt of its own, kept as its digest.
// `key` gets the verifier's key, which the caller wipes.
engine::PasswordVerifier MakeVerifier(const QByteArray& password, const uint8_t* area,
                                      std::array<uint8_t, engine::kVerifierKeyLength>& key)
{
    engine::PasswordVerifier verifier;
    InitSodium();
    randombytes_buf(verifier.salt.salt.data(), verifier.salt.salt.size());
    CurrentCost(verifier.salt.ops, verifier.salt.memoryKiB);
    if (!DeriveKey(password, verifier.salt.salt.data(), verifier.salt.ops, verifier.salt.memoryKiB, key.data(),
                   key.size()))
        throw Exception(QStringLiteral("Password hash failed"));
    crypto_hash_sha256(verifier.digest.data(), key.data(), key.size());
    std::memcpy(verifier.recordHash.data(), area, verifier.recordHash.size());
    return verifier;
}

// A user's verifier has just been made anew: the session of that user
// keeps the proof of the new password.
void RenewSessionProof(int32_t id, const std::array<uint8_t, engine::kVerifierKeyLength>& key)
{
    std::array<uint8_t, engine::kVerifierKeyLength> kept{};
    if (TheSessionProof().Of(id, kept))
        TheSessionProof().Keep(id, key);
    sodium_memzero(kept.data(), kept.size());
}

// The password of a user's login role on the server: a one-way key of the
// verifier's key, so that neither gives the other, as hex text.
std::string LoginPassword(const std::array<uint8_t, engine::kVerifierKeyLength>& key)
{
    static constexpr char context[] = "ugyvitel: a felhasznalo szerepkore";
    std::array<uint8_t, 32> derived{};
    InitSodium();
    crypto_generichash(derived.data(), derived.size(), reinterpret_cast<const unsigned char*>(context),
                       sizeof context - 1, key.data(), key.size());
    std::string hex(derived.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), derived.data(), derived.size());
    hex.pop_back();
    sodium_memzero(derived.data(), derived.size());
    return hex;
}

// Wipes a login password once it has been handed on.
void Wipe(std::string& secret)
{
    sodium_memzero(secret.data(), secret.size());
}

int32_t IdOf(const uint8_t* record)
{
    int32_t id = 0;
    std::memcpy(&id, record + engine::kUserIdOffset, sizeof id);
    return id;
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
    const QByteArray password = PasswordOfField(record + kPasswordOffset);
    StorePassword(stored.data());
    if (!KeepsVerifiers())
        return TTopFile::btrv(op, stored.data(), keyNum, keyBuf);
    // The record and the verifier of its new password go together.
    TRecordTransaction transaction(!InTransaction());
    if (!transaction.Started() || !TTopFile::btrv(op, stored.data(), keyNum, keyBuf)
        || !WriteVerifier(stored.data(), password))
        return false;
    return transaction.Commit();
}

std::string TTopUsersNam::EnginePath() const
{
    return QFile::encodeName(FilePath + FileName).toStdString();
}

bool TTopUsersNam::KeepsVerifiers() const
{
    bool keeps = false;
    return engine::KeepsPasswordVerifiers(EnginePath(), keeps) == 0 && keeps;
}

bool TTopUsersNam::WriteVerifier(const uint8_t* stored, const QByteArray& password)
{
    std::array<uint8_t, engine::kVerifierKeyLength> key{};
    const int32_t id = IdOf(stored);
    Status = engine::WriteVerifier(EnginePath(), id, MakeVerifier(password, stored + kHashAreaOffset, key));
    // The user's login role on the server takes the new password with it;
    // a group never logs in.
    bool logins = false;
    if (Status == 0 && stored[engine::kUserKindOffset] == 0 && engine::KeepsUserLogins(EnginePath(), logins) == 0
        && logins) {
        std::string login = LoginPassword(key);
        Status = engine::SetUserLogin(EnginePath(), id, &login);
        Wipe(login);
    }
    if (Status == 0)
        RenewSessionProof(id, key);
    sodium_memzero(key.data(), key.size());
    CheckStatus();
    return Status == 0;
}

TTopUsersNam::OwnChange TTopUsersNam::ChangeOwnPassword(void* record, const QString& current,
                                                        const QString& password)
{
    auto* bytes = static_cast<uint8_t*>(record);
    if (!CheckPassword(record, current))
        return OwnChange::WrongPassword;
    // Failed is told by the caller, once.
    const bool errorMsg = ErrorMsg;
    ErrorMsg = false;
    std::vector<uint8_t> typed(bytes, bytes + DataLen);
    PrfStd().StrToField(password, reinterpret_cast<char*>(typed.data()) + kPasswordOffset, kPasswordLength);
    const OwnChange change = DataLen < kRecordLengthNeeded || !KeepsVerifiers()
                                 ? WriteOwnPassword(typed)
                                 : ChangeOnServer(IdOf(bytes), current, typed);
    ErrorMsg = errorMsg;
    return change;
}

TTopUsersNam::OwnChange TTopUsersNam::WriteOwnPassword(std::vector<uint8_t> typed)
{
    uint8_t key[255] = {};
    if (btrv(engine::op::kUpdate, typed.data(), 0, key))
        return OwnChange::Changed;
    // The workstation role of a server writes no users record.
    if (Status != kStatusPermission)
        return OwnChange::Failed;
    Status = 0;
    return OwnChange::NeedsAdministrator;
}

TTopUsersNam::OwnChange TTopUsersNam::ChangeOnServer(int32_t id, const QString& current,
                                                     const std::vector<uint8_t>& typed)
{
    // The server checks the current password against the user's verifier,
    // which no workstation can read. Without one that stands only the
    // owner's own session may write the record (and so a verifier).
    const std::string path = EnginePath();
    engine::VerifierSalt salt;
    Status = engine::ReadVerifierSalt(path, id, salt);
    if (Status == engine::status::kKeyNotFound)
        return WriteOwnPassword(typed);
    if (Status != 0)
        return OwnChange::Failed;
    std::array<uint8_t, engine::kVerifierKeyLength> proof{};
    if (!DeriveKey(TypedPassword(current), salt.salt.data(), salt.ops, salt.memoryKiB, proof.data(), proof.size()))
        return WriteOwnPassword(typed);
    std::vector<uint8_t> changed = typed;
    StorePassword(changed.data());
    std::array<uint8_t, engine::kVerifierKeyLength> key{};
    const engine::PasswordVerifier next =
        MakeVerifier(PasswordOfField(typed.data() + kPasswordOffset), changed.data() + kHashAreaOffset, key);
    engine::OwnRecordChange outcome = engine::OwnRecordChange::NoVerifier;
    // The record, the verifier and the user's login role change together.
    {
        TRecordTransaction transaction(!InTransaction());
        Status = transaction.Started() ? engine::ChangeOwnPassword(path, id, proof, next, outcome)
                                       : int16_t(engine::status::kIoError);
        if (Status == 0 && outcome == engine::OwnRecordChange::Changed)
            Status = GiveOwnLogin(id, key);
        if (Status == 0)
            transaction.Commit();
    }
    sodium_memzero(proof.data(), proof.size());
    if (Status == 0 && outcome == engine::OwnRecordChange::Changed)
        RenewSessionProof(id, key);
    sodium_memzero(key.data(), key.size());
    if (Status != 0)
        return OwnChange::Failed;
    switch (outcome) {
    case engine::OwnRecordChange::Changed:
        return OwnChange::Changed;
    case engine::OwnRecordChange::WrongPassword:
        return OwnChange::WrongPassword;
    case engine::OwnRecordChange::NoVerifier:
        break;
    }
    return WriteOwnPassword(typed);
}

int16_t TTopUsersNam::GiveOwnLogin(int32_t id, const std::array<uint8_t, engine::kVerifierKeyLength>& key)
{
    const std::string path = EnginePath();
    bool logins = false;
    if (int16_t kept = engine::KeepsUserLogins(path, logins); kept != 0 || !logins)
        return kept;
    std::string login = LoginPassword(key);
    // The user's own session changes its own role; the owner's session
    // (the administrator's setting) any user's.
    bool changed = false;
    int16_t result = engine::SetOwnLogin(path, login, changed);
    if (result == 0 && !changed)
        result = engine::SetUserLogin(path, id, &login);
    Wipe(login);
    return result;
}

TTopUsersNam::OwnChange TTopUsersNam::SetOwnOutOfOffice(const void* record)
{
    const auto* bytes = static_cast<const uint8_t*>(record);
    std::vector<uint8_t> changed(bytes, bytes + DataLen);
    const int32_t id = IdOf(bytes);
    std::array<uint8_t, engine::kVerifierKeyLength> proof{};
    if (DataLen >= kRecordLengthNeeded && KeepsVerifiers() && TheSessionProof().Of(id, proof)) {
        std::array<uint8_t, engine::kOutOfOfficeLength> until{};
        std::memcpy(until.data(), bytes + engine::kOutOfOfficeOffset, until.size());
        engine::OwnRecordChange outcome = engine::OwnRecordChange::NoVerifier;
        Status = engine::SetOwnOutOfOffice(EnginePath(), id, proof, until, outcome);
        sodium_memzero(proof.data(), proof.size());
        if (Status != 0)
            return OwnChange::Failed;
        if (outcome == engine::OwnRecordChange::Changed)
            return OwnChange::Changed;
    }
    // Not taken by the server (no verifier that stands, or a password
    // changed since the login): only the owner role's session writes it.
    const bool errorMsg = ErrorMsg;
    ErrorMsg = false;
    uint8_t key[255] = {};
    const bool written = btrv(engine::op::kUpdate, changed.data(), 0, key);
    ErrorMsg = errorMsg;
    return written ? OwnChange::Changed : OwnChange::Failed;
}

bool TTopUsersNam::GiveFirstVerifier(const std::string& path, const uint8_t* record, const QString& password,
                                     std::array<uint8_t, engine::kVerifierKeyLength>& key)
{
    // A user whose password was set past the owner's paths (an installation
    // copied to the server) gets a verifier, and a login role, from the
    // password the login has just checked against the record's hash: only
    // in a session of the owner's (the administrator's setting); under any
    // other role the server refuses both, and the login says so.
    const int32_t id = IdOf(record);
    if (engine::WriteVerifier(path, id, MakeVerifier(TypedPassword(password), record + kHashAreaOffset, key)) != 0)
        return false;
    bool logins = false;
    if (engine::KeepsUserLogins(path, logins) == 0 && logins) {
        std::string login = LoginPassword(key);
        const int16_t given = engine::SetUserLogin(path, id, &login);
        Wipe(login);
        return given == 0;
    }
    return true;
}

QString TTopUsersNam::StartSession(const QString& folder, const void* record, const QString& password)
{
    ForgetSessionProof();
    const std::string path = QFile::encodeName(folder + QStringLiteral("USERSNAM.DAT")).toStdString();
    const auto* bytes = static_cast<const uint8_t*>(record);
    const int32_t id = IdOf(bytes);
    bool keeps = false;
    engine::VerifierSalt salt;
    std::array<uint8_t, engine::kVerifierKeyLength> proof{};
    bool proven = false;
    if (engine::KeepsPasswordVerifiers(path, keeps) == 0 && keeps) {
        if (engine::ReadVerifierSalt(path, id, salt) == 0)
            proven = DeriveKey(TypedPassword(password), salt.salt.data(), salt.ops, salt.memoryKiB, proof.data(),
                               proof.size());
        else
            proven = GiveFirstVerifier(path, bytes, password, proof);
    }
    if (proven)
        TheSessionProof().Keep(id, proof);
    // On a server whose users have login roles the session goes on as the
    // user's own role, which reaches the companies the rights allow.
    std::string login = proven ? LoginPassword(proof) : std::string();
    sodium_memzero(proof.data(), proof.size());
    engine::ServerLogin outcome = engine::ServerLogin::Unchanged;
    std::string refused;
    const int16_t status = engine::LogInAsUser(path, id, proven ? &login : nullptr, outcome, refused);
    Wipe(login);
    if (status != 0)
        return Tr(QStringLiteral("rsServerLoginFailed=A kiszolgálóra nem sikerült bejelentkezni")) + QStringLiteral(" (")
               + QString::number(status) + u')';
    switch (outcome) {
    case engine::ServerLogin::NoLogin:
        ForgetSessionProof();
        return Tr(QStringLiteral("rsServerLoginMissing=Ennek a felhasználónak még nincs bejelentkezése a "
                                 "kiszolgálón: jelszavát a rendszergazda adja meg a Felhasználók ablakban."));
    case engine::ServerLogin::Refused:
        ForgetSessionProof();
        return Tr(QStringLiteral("rsServerLoginRefused=A kiszolgáló nem fogadta a felhasználó bejelentkezését: "))
               + QString::fromUtf8(refused).trimmed();
    case engine::ServerLogin::Unchanged:
    case engine::ServerLogin::Switched:
        break;
    }
    return {};
}

void TTopUsersNam::ForgetSessionProof()
{
    TheSessionProof().Forget();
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
    const QByteArray typed = TypedPassword(password);
    // A field without the mark is a text anyone who can write the file may
    // have put there: it is no password.
    if (!HoldsStoredPassword(record) || area[0] != kFormatArgon2id)
        return false;
    uint8_t hash[kHashLength];
    if (!Hash(typed, area, hash))
        return false;
    return sodium_memcmp(hash, area + kHashAt, kHashLength) == 0;
}

QString OwnPasswordNeedsAdministratorText()
{
    return Tr(QStringLiteral("rsOwnPasswordNeedsAdministrator=Jelszavát ezen a telepítésen most a rendszergazda "
                             "adhatja meg a Felhasználók ablakban; azután maga is megváltoztathatja."));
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
