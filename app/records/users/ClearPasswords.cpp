#include "app/records/users/ClearPasswords.h"

#include "app/records/users/TUsersNames.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/records/RecordTransaction.h"
#include "base/tables/TTopUsersNam.h"
#include "engine/btrcall.h"
#include "schema/records/USERSNAM.h"

#include <cstring>
#include <vector>

namespace {

QString LogonNameOf(const schema::USERSNAM_Record& record)
{
    return FromCp1250(QByteArrayView(record.nev, sizeof record.nev)).trimmed();
}

// A refused write is told once, by the exception, not by a box of the file as well.
class TQuietFile {
public:
    explicit TQuietFile(TTopUsersNam& file) : file_(file), saved_(file.ErrorMsg) { file_.ErrorMsg = false; }
    ~TQuietFile() { file_.ErrorMsg = saved_; }
    TQuietFile(const TQuietFile&) = delete;
    TQuietFile& operator=(const TQuietFile&) = delete;

private:
    TTopUsersNam& file_;
    bool saved_;
};

[[noreturn]] void RaiseNotWritten(const TTopUsersNam& users)
{
    throw Exception(Tr(QStringLiteral("rsFileWriteError=Az állomány nem írható")) + QStringLiteral(": ") +
                    users.FilePath + users.FileName + users.StatusText());
}

} // namespace

TClearPasswords HashClearPasswords(TTopUsersNam& users)
{
    const TQuietFile quiet(users);
    // Users whose field holds a text instead of the mark of a hash: records
    // of an older file, or edited past the program. None of them logs in.
    std::vector<int32_t> ids;
    schema::USERSNAM_Record record{};
    uint8_t key[255] = {};
    for (bool found = users.btrv(engine::op::kGetFirst, &record, 0, key); found;
         found = users.btrv(engine::op::kGetNext, &record, 0, key))
        if (record.tipus == TUsersNames::KindUser && !TTopUsersNam::HoldsStoredPassword(&record))
            ids.push_back(record.id);
    if (users.Status != engine::status::kEndOfFile)
        RaiseNotWritten(users);
    TClearPasswords result;
    if (ids.empty())
        return result;
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        RaiseNotWritten(users);
    for (const int32_t id : ids) {
        std::memcpy(key, &id, sizeof id);
        // A record deleted since is no longer there to convert; any other
        // failure (a read this user may not make in a transaction) ends it.
        if (!users.btrv(engine::op::kGetEqual, &record, 0, key)) {
            if (users.Status == engine::status::kKeyNotFound)
                continue;
            RaiseNotWritten(users);
        }
        // An empty text would become a login without a password: it stays
        // refused until the user gets one with "Jelszó".
        if (FromCp1250(QByteArrayView(record.jelszo, sizeof record.jelszo)).trimmed().isEmpty()) {
            result.WithoutPassword << LogonNameOf(record);
            continue;
        }
        // Written back as read, the text becomes its hash.
        const bool written = users.btrv(engine::op::kUpdate, &record, 0, key);
        std::memset(record.jelszo, 0, sizeof record.jelszo);
        if (!written)
            RaiseNotWritten(users);
        result.Converted << LogonNameOf(record);
    }
    if (!transaction.Commit())
        RaiseNotWritten(users);
    return result;
}

void CheckUsersFileWritable(TTopUsersNam& users)
{
    const TQuietFile quiet(users);
    schema::USERSNAM_Record record{};
    uint8_t key[255] = {};
    if (!users.btrv(engine::op::kGetFirst, &record, 0, key)) {
        if (users.Status == engine::status::kEndOfFile)
            return;
        RaiseNotWritten(users);
    }
    // Given up by the transaction's end, the record stays as it was.
    TRecordTransaction transaction(true);
    const bool written = transaction.Started() && users.btrv(engine::op::kUpdate, &record, 0, key);
    std::memset(record.jelszo, 0, sizeof record.jelszo);
    if (!written)
        RaiseNotWritten(users);
}

QString ClearPasswordsHashedText()
{
    return Tr(QStringLiteral("rsClearPasswordsHashed=Ezentúl titkosítva tárolt jelszót kapott: "));
}

QString UsersWithoutPasswordText()
{
    return Tr(QStringLiteral("rsUsersWithoutPassword=Jelszó nélkül nem léphet be, a Jelszó gombbal kap jelszót: "));
}
