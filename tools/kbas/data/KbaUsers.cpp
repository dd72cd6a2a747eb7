/*
 * Keeps user records: finds them by name or id, builds new ones, stores passwords as salt and
 * hash, and turns ticked boxes into a rights mask. Lookups and scans go through one small reader
 * that sets the buffer length before each call. Name lookups and new records put a name through
 * the same trimming and Hungarian upper-casing, so a typed name meets the stored one. Storing and
 * checking a password share one hash routine and one split of the salt over two fields, which must
 * change together.
 */
#include "tools/kbas/data/KbaUsers.h"

#include "tools/kbas/data/KbaKey.h"
#include "tools/kbas/data/KbaTopics.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "platform/RegistryStore.h"

#include <sodium.h>

#include <cstring>

namespace kbas {

namespace {

// The salt starts in Password, and the bytes that do not fit there open PassHash, with the 16 hash
// bytes after them. The assertion stops the build when a changed field width would leave a gap or
// an overrun.
constexpr int kSaltLength = crypto_pwhash_SALTBYTES;
constexpr int kHashLength = 16;
constexpr int kSaltInTail = kSaltLength - int(sizeof(TUserRecord::Password));
static_assert(kSaltInTail + kHashLength == sizeof(TUserRecord::PassHash), "salt and hash fill the two fields");

// Trimming and upper-casing make " titok " and "TITOK" the same password. The record does not keep
// the cost limits or the algorithm, so changing either here makes the stored hashes stop matching.
// False means that no hash could be computed, for instance for lack of memory.
bool Hash(const QString& password, const uint8_t* salt, uint8_t* out)
{
    const QByteArray text = PrfStd().UpperHu(password.trimmed()).toUtf8();
    return crypto_pwhash(out, kHashLength, text.constData(), static_cast<unsigned long long>(text.size()), salt,
                         crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                         crypto_pwhash_ALG_ARGON2ID13)
        == 0;
}

// Joins the two salt pieces in the order in which SetPassword parted them.
void SaltOf(const TUserRecord& user, uint8_t* salt)
{
    std::memcpy(salt, user.Password, sizeof user.Password);
    std::memcpy(salt + sizeof user.Password, user.PassHash, kSaltInTail);
}

// DataLen is set anew here, so a length left by an earlier operation on the same file is not used
// for this one.
bool Read(TTopFile& users, uint16_t op, TUserRecord& user, uint8_t keyNum, TKey& key)
{
    users.DataLen = sizeof user;
    return users.btrv(op, &user, keyNum, key.bytes);
}

} // namespace

QString InitialAdminPassword()
{
    // A value that is missing or holds only blanks counts as not set.
    const auto value = PrfStd().RegistryStoreOf(TRegRoot::LocalMachine).ReadString(QString::fromUtf8(kProgramKey),
                                                                                    QStringLiteral("AdminPassword"));
    return value && !value->trimmed().isEmpty() ? value->trimmed() : QString::fromLatin1(kDefaultAdminPassword);
}

QByteArray UserNameKey(const QString& name)
{
    return FieldBytes(PrfStd().UpperHu(name.trimmed()), sizeof(TUserRecord::Name));
}

QString UserId(const TUserRecord& user) { return FieldText(user.UserId, sizeof user.UserId); }
QString UserName(const TUserRecord& user) { return FieldText(user.Name, sizeof user.Name); }
QString UserEMail(const TUserRecord& user) { return FieldText(user.EMail, sizeof user.EMail); }

// Key 1 is the name and key 0 the id.
bool FindUserByName(TTopFile& users, const QString& name, TUserRecord& user)
{
    TKey key(UserNameKey(name));
    return Read(users, engine::op::kGetEqual, user, 1, key);
}

bool FindUserById(TTopFile& users, const QByteArray& id, TUserRecord& user)
{
    TKey key(id);
    return Read(users, engine::op::kGetEqual, user, 0, key);
}

// One key buffer serves the whole walk, as each step goes on from the record before. The first
// read that returns false ends the list, so an empty file gives an empty vector.
std::vector<TUserRecord> AllUsers(TTopFile& users)
{
    std::vector<TUserRecord> all;
    TUserRecord user{};
    TKey key(QByteArray{});
    for (bool found = Read(users, engine::op::kGetFirst, user, 0, key); found;
         found = Read(users, engine::op::kGetNext, user, 0, key))
        all.push_back(user);
    return all;
}

// Each call draws a new salt, so equal passwords give different records. The fields are written
// only after the hash succeeds: when this throws, the record still has its old password.
void SetPassword(TUserRecord& user, const QString& password)
{
    uint8_t salt[kSaltLength];
    randombytes_buf(salt, sizeof salt);
    uint8_t hash[kHashLength];
    if (!Hash(password, salt, hash))
        throw Exception(QStringLiteral("A jelszó nem tárolható."));
    std::memcpy(user.Password, salt, sizeof user.Password);
    std::memcpy(user.PassHash, salt + sizeof user.Password, kSaltInTail);
    std::memcpy(user.PassHash + kSaltInTail, hash, kHashLength);
}

bool PasswordMatches(const TUserRecord& user, const QString& typed)
{
    uint8_t salt[kSaltLength];
    SaltOf(user, salt);
    uint8_t hash[kHashLength];
    // The comparison takes the same time wherever the first differing byte stands. A hash that
    // cannot be computed counts as no match.
    return Hash(typed, salt, hash) && sodium_memcmp(hash, user.PassHash + kSaltInTail, kHashLength) == 0;
}

TUserRecord MakeUser(const QString& id, const QString& name, const QString& password, const QString& eMail,
                     uint32_t rights)
{
    TUserRecord user;
    // Blanks first, so bytes that no later line sets hold spaces and not leftovers of the stack.
    std::memset(&user, ' ', sizeof user);
    SetField(user.UserId, sizeof user.UserId, id);
    SetField(user.Name, sizeof user.Name, PrfStd().UpperHu(name.trimmed()));
    SetField(user.EMail, sizeof user.EMail, PrfStd().UpperHu(eMail.trimmed()));
    user.Rights = int32_t(rights);
    SetPassword(user, password);
    return user;
}

void EnsureAdministrator(TTopFile& users, const QString& initialPassword)
{
    TUserRecord admin{};
    if (FindUserByName(users, QString::fromLatin1(kAdminName), admin))
        return;
    admin = MakeUser(QString::fromLatin1(kAdminId), QString::fromLatin1(kAdminName), initialPassword, QString(),
                     0xFFFFFFFFu);
    // The braces matter: with round brackets this line would declare a function named key.
    TKey key{QByteArray(kAdminId)};
    users.DataLen = sizeof admin;
    users.btrv(engine::op::kInsert, &admin, 0, key.bytes);
}

bool InsertNewUser(TTopFile& users, TUserRecord& user)
{
    // Every return before Commit gives the transaction up.
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return false;
    TUserRecord last{};
    TKey lastKey(QByteArray{});
    int next = 1;
    // With "000041" as the highest id the first try is "000042"; the administrator's "000000"
    // leads to "000001".
    if (Read(users, engine::op::kGetLast, last, 0, lastKey))
        next = QByteArray(last.UserId, sizeof last.UserId).toInt() + 1;
    const bool errorBox = users.ErrorMsg;
    for (int attempt = 0; attempt < kIdTries; ++attempt, ++next) {
        SetField(user.UserId, sizeof user.UserId, QString::number(next).rightJustified(6, u'0'));
        TKey key(QByteArray(user.UserId, sizeof user.UserId));
        users.DataLen = sizeof user;
        // A taken id is expected here and handled by the next attempt, so the file's own message
        // is held back for this one call and its setting put back at once.
        users.ErrorMsg = false;
        const bool inserted = users.btrv(engine::op::kInsert, &user, 0, key.bytes);
        users.ErrorMsg = errorBox;
        if (inserted)
            return transaction.Commit();
        if (users.Status != kStatusDuplicate)
            return false;
        // A duplicate name is no id another took: that one fails at once.
        TUserRecord same{};
        // The insert can collide on the name as well as on the id. If the name is found, a higher
        // id would not help, so the loop stops.
        if (FindUserByName(users, UserName(user), same))
            return false;
    }
    return false;
}

bool UpdateUser(TTopFile& users, const TUserRecord& user)
{
    // The update applies to the record just read, so the read by id must come first. What it
    // returns in stored is not used further.
    TUserRecord stored{};
    TKey key(QByteArray(user.UserId, sizeof user.UserId));
    if (!Read(users, engine::op::kGetEqual, stored, 0, key))
        return false;
    TUserRecord changed = user;
    users.DataLen = sizeof changed;
    const bool errorBox = users.ErrorMsg;
    users.ErrorMsg = false;
    const bool updated = users.btrv(engine::op::kUpdate, &changed, 0, key.bytes);
    users.ErrorMsg = errorBox;
    return updated;
}

uint32_t RightsOfBoxes(const bool (&ticked)[kRightCount])
{
    // Bits above the ten boxes stay set whatever is ticked. With only box 2 (rtUsers) empty the
    // result is 0xFFFFFFFB, with all ten empty 0xFFFFFC00.
    uint32_t rights = 0xFFFFFFFFu;
    for (int i = 0; i < kRightCount; ++i) {
        if (!ticked[i])
            rights &= ~(1u << i);
    }
    return rights;
}

} // namespace kbas
