// A user's own password and out-of-office date on a server installation of
// two roles: the workstation role reads every users record, so the server
// checks the password (or the proof the login made of it) against a
// verifier only the owner reads.
#include "tests/app/users/UsersFixture.h"

#include "app/users/TUsersList.h"
#include "app/users/TfrmUser2Main.h"
#include "app/users/TfrmUser2Prop.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "engine/PgPasswords.h"

#include <QTimer>
#include <QTreeWidget>

#include <libpq-fe.h>

#include <array>
#include <functional>

namespace {

// The key a password gives under a verifier's salt and cost, as the login
// makes its proof.
std::array<uint8_t, engine::kVerifierKeyLength> VerifierKey(const engine::VerifierSalt& salt, const char* password)
{
    std::array<uint8_t, engine::kVerifierKeyLength> key{};
    EXPECT_EQ(crypto_pwhash(key.data(), key.size(), password, std::strlen(password), salt.salt.data(), salt.ops,
                            size_t(salt.memoryKiB) * 1024, crypto_pwhash_ALG_ARGON2ID13),
              0);
    return key;
}

class OwnPassword : public UsersTest {
protected:
    void SetUp() override
    {
        UsersTest::SetUp();
        if (installation_->WorkstationRole().empty())
            GTEST_SKIP() << "the roles are the server's (UGYV_TEST_BACKEND=server)";
        // Given by the owner, as the users editor gives them.
        AddUser({0, "rendszergazda", "fonok"});
        AddUser({1, "anna", "titok"});
        AddUser({2, "bela", "masik"});
        ASSERT_TRUE(installation_->UseWorkstationRole());
    }

    // The users record as the workstation reads it.
    schema::USERSNAM_Record Read(TTopUsersNam& users, int32_t id)
    {
        schema::USERSNAM_Record record{};
        uint8_t key[255] = {};
        std::memcpy(key, &id, sizeof id);
        EXPECT_TRUE(users.btrv(engine::op::kGetEqual, &record, 0, key)) << users.Status;
        return record;
    }

    TTopUsersNam::OwnChange Change(int32_t id, const char* current, const char* password)
    {
        TTopUsersNam users(PrgIni().ProgramDir, QStringLiteral("USERSNAM.DAT"), 0, nullptr);
        schema::USERSNAM_Record record = Read(users, id);
        return users.ChangeOwnPassword(&record, QString::fromUtf8(current), QString::fromUtf8(password));
    }

    // The program's login, from the users file as it stands.
    int32_t LogsIn(const char* name, const char* password)
    {
        FreeUsersNames();
        return UsersNames().Authenticate(QString::fromUtf8(name), QString::fromUtf8(password));
    }

    // A statement straight on the server as the workstation role: its
    // SQLSTATE, "ok" when it ran.
    std::string AsWorkstation(const std::string& sql)
    {
        PGconn* db = PQconnectdb(installation_->ServerConnection(installation_->WorkstationRole()).c_str());
        PGresult* result = PQexec(db, sql.c_str());
        const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
        const std::string answer = state != nullptr ? state : "ok";
        PQclear(result);
        PQfinish(db);
        return answer;
    }

    std::string UsersFile() const { return QFile::encodeName(PrgIni().ProgramDir + "USERSNAM.DAT").toStdString(); }
};

TEST_F(OwnPassword, TheWorkstationChangesItsOwnPasswordWithTheOldOneAndTheNewOneLogsIn)
{
    // The user's own session (the login goes on as the user's login role).
    ASSERT_EQ(LogsIn("anna", "titok"), 1);
    EXPECT_EQ(Change(1, "titok", "uj jelszo"), TTopUsersNam::OwnChange::Changed);
    EXPECT_EQ(LogsIn("anna", "uj jelszo"), 1);
    EXPECT_EQ(LogsIn("anna", "titok"), -1);
    // The new verifier stands: the next change takes the new password.
    EXPECT_EQ(Change(1, "titok", "harmadik"), TTopUsersNam::OwnChange::WrongPassword);
    EXPECT_EQ(Change(1, "uj jelszo", "harmadik"), TTopUsersNam::OwnChange::Changed);
    EXPECT_EQ(LogsIn("anna", "harmadik"), 1);
    EXPECT_EQ(LogsIn("rendszergazda", "fonok"), 0) << "the other user kept theirs";
}

// What a holder of the workstation login can send the function straight:
// none of it proves the password, and no record changes.
TEST_F(OwnPassword, NeitherAWrongPasswordNorTheStoredHashNorAnotherUsersProofChangesAnything)
{
    TTopUsersNam users(PrgIni().ProgramDir, QStringLiteral("USERSNAM.DAT"), 0, nullptr);
    const schema::USERSNAM_Record anna = Read(users, 1);
    const schema::USERSNAM_Record supervisor = Read(users, 0);
    engine::VerifierSalt salt;
    ASSERT_EQ(engine::ReadVerifierSalt(UsersFile(), 1, salt), 0);
    const auto keyOf = [&salt](const char* password) { return VerifierKey(salt, password); };
    std::array<uint8_t, engine::kVerifierKeyLength> storedHash{};
    std::memcpy(storedHash.data(), anna.jelhash + 25, storedHash.size());
    // A new password the sender made up, bound to a record hash of its own.
    engine::PasswordVerifier made;
    made.salt = salt;
    std::memcpy(made.recordHash.data(), anna.jelhash, made.recordHash.size());
    made.recordHash[30] ^= 1;
    const struct {
        const char* what;
        int32_t id;
        std::array<uint8_t, engine::kVerifierKeyLength> proof;
    } sent[] = {
        {"a wrong old password", 1, keyOf("rossz")},
        {"the hash the record holds", 1, storedHash},
        {"anna's own proof for the supervisor", 0, keyOf("titok")},
    };
    for (const auto& attempt : sent) {
        SCOPED_TRACE(attempt.what);
        engine::OwnRecordChange outcome = engine::OwnRecordChange::Changed;
        ASSERT_EQ(engine::ChangeOwnPassword(UsersFile(), attempt.id, attempt.proof, made, outcome), 0);
        EXPECT_EQ(outcome, engine::OwnRecordChange::WrongPassword);
        const schema::USERSNAM_Record annaAfter = Read(users, 1);
        const schema::USERSNAM_Record supervisorAfter = Read(users, 0);
        EXPECT_EQ(std::memcmp(&anna, &annaAfter, sizeof anna), 0);
        EXPECT_EQ(std::memcmp(&supervisor, &supervisorAfter, sizeof supervisor), 0);
    }
    EXPECT_EQ(Change(1, "rossz", "uj"), TTopUsersNam::OwnChange::WrongPassword);
    EXPECT_EQ(LogsIn("anna", "titok"), 1);
}

TEST_F(OwnPassword, TheWorkstationReadsAVerifiersSaltButNeverItsDigestAndWritesNone)
{
    // The program's own write of the record, as the workstation role.
    {
        TTopUsersNam users(PrgIni().ProgramDir, QStringLiteral("USERSNAM.DAT"), 0, nullptr);
        users.ErrorMsg = false;
        schema::USERSNAM_Record anna = Read(users, 1);
        SetField(anna.jelszo, "sajat");
        uint8_t key[255] = {};
        EXPECT_FALSE(users.btrv(engine::op::kUpdate, &anna, 0, key));
        EXPECT_EQ(users.Status, 94);
    }
    const std::string verifiers = "\"#installation\".verifiers";
    EXPECT_EQ(AsWorkstation("SELECT uid, salt, ops, memory FROM " + verifiers), "ok");
    for (const std::string& sql :
         {"SELECT digest FROM " + verifiers, "SELECT * FROM " + verifiers, "SELECT hash FROM " + verifiers,
          "UPDATE " + verifiers + " SET salt = salt", "DELETE FROM " + verifiers,
          "INSERT INTO " + verifiers + " VALUES (7, '\\x00', 1, 8, '\\x00', '\\x00')"})
        EXPECT_EQ(AsWorkstation(sql), "42501") << sql;
}

// The function's arguments are values: a folder name that would be SQL,
// or values of the wrong size, change nothing and drop nothing.
TEST_F(OwnPassword, ArgumentsSentStraightToTheFunctionAreTakenAsValuesOnly)
{
    const std::string call = "SELECT \"#installation\".change_own_password(";
    const std::string rest = ", 1, '\\x00', '\\x00', 1, 8, '\\x00', '\\x00')";
    for (const std::string& folder :
         {std::string("'Program\"; DROP SCHEMA \"Program\" CASCADE; --'"), std::string("'Program'"),
          std::string("'#installation'")})
        EXPECT_EQ(AsWorkstation(call + folder + rest), "ok") << folder;
    EXPECT_EQ(AsWorkstation("SELECT count(*) FROM \"Program\".\"USERSNAM.DAT\""), "ok");
    EXPECT_EQ(LogsIn("anna", "titok"), 1);
}

// A user whose record the owner's paths never gave a password (brought
// over by a copy), or whose password changed past them, has no verifier
// that stands: the administrator gives the password first.
TEST_F(OwnPassword, WithoutAVerifierThatBelongsToTheRecordTheAdministratorGivesThePassword)
{
    engine::VerifierSalt salt;
    EXPECT_EQ(engine::ReadVerifierSalt(UsersFile(), 5, salt), engine::status::kKeyNotFound);
    {
        // The owner's record rewritten with a hash made past the owner's
        // paths: a copy of the supervisor's.
        TTopUsersNam owner(installation_->ProgramDir(), QStringLiteral("USERSNAM.DAT"), 0, nullptr);
        schema::USERSNAM_Record supervisor = Read(owner, 0);
        schema::USERSNAM_Record anna = Read(owner, 1);
        std::memcpy(anna.jelhash, supervisor.jelhash, sizeof anna.jelhash);
        uint8_t key[255] = {};
        ASSERT_TRUE(owner.btrv(engine::op::kUpdate, &anna, 0, key)) << owner.Status;
    }
    EXPECT_EQ(Change(1, "fonok", "uj"), TTopUsersNam::OwnChange::NeedsAdministrator);
    EXPECT_EQ(LogsIn("anna", "fonok"), 1) << "left as it was";
    {
        // The owner role's own session writes the record, and so a verifier.
        TTopUsersNam owner(installation_->ProgramDir(), QStringLiteral("USERSNAM.DAT"), 0, nullptr);
        schema::USERSNAM_Record anna = Read(owner, 1);
        EXPECT_EQ(owner.ChangeOwnPassword(&anna, QStringLiteral("fonok"), QStringLiteral("adott")),
                  TTopUsersNam::OwnChange::Changed);
    }
    EXPECT_EQ(Change(1, "adott", "uj"), TTopUsersNam::OwnChange::Changed);
    EXPECT_EQ(LogsIn("anna", "uj"), 1);
}

// The owner's paths keep the verifier in step: a password the users editor
// gives is the one the user changes from.
TEST_F(OwnPassword, APasswordTheOwnerGivesIsTheOneTheUserChangesFrom)
{
    {
        TTopUsersNam owner(installation_->ProgramDir(), QStringLiteral("USERSNAM.DAT"), 0, nullptr);
        schema::USERSNAM_Record anna = Read(owner, 1);
        SetField(anna.jelszo, "adott");
        uint8_t key[255] = {};
        ASSERT_TRUE(owner.btrv(engine::op::kUpdate, &anna, 0, key)) << owner.Status;
    }
    ASSERT_EQ(LogsIn("anna", "adott"), 1);
    EXPECT_EQ(Change(1, "titok", "uj"), TTopUsersNam::OwnChange::WrongPassword);
    EXPECT_EQ(Change(1, "adott", "uj"), TTopUsersNam::OwnChange::Changed);
    EXPECT_EQ(LogsIn("anna", "uj"), 1);
}

// Where the users log in with roles of their own, the user's login role takes
// the new password with the record: the next login reaches the server with
// it, and the record and the role never part.
TEST_F(OwnPassword, OutsideTheUsersOwnSessionTheChangeIsRefusedAndNothingChanges)
{
    const schema::USERSNAM_Record before = StoredUser(1);
    EXPECT_EQ(Change(1, "titok", "uj"), TTopUsersNam::OwnChange::Failed) << "the workstation role's session";
    const schema::USERSNAM_Record after = StoredUser(1);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    EXPECT_EQ(LogsIn("anna", "titok"), 1);
}

// The out-of-office date of the user's own record, written with the proof
// the login made of the password.
class OwnOutOfOffice : public OwnPassword {
protected:
    void TearDown() override
    {
        TTopUsersNam::ForgetSessionProof();
        OwnPassword::TearDown();
    }

    static qint64 Away(const schema::USERSNAM_Record& record)
    {
        qint64 value = 0;
        std::memcpy(&value, record.tavol, sizeof value);
        return value;
    }

    TTopUsersNam::OwnChange SetAway(int32_t id, qint64 until, int16_t* status = nullptr)
    {
        TTopUsersNam users(PrgIni().ProgramDir, QStringLiteral("USERSNAM.DAT"), 0, nullptr);
        users.ErrorMsg = false;
        schema::USERSNAM_Record record = Read(users, id);
        std::memcpy(record.tavol, &until, sizeof until);
        const TTopUsersNam::OwnChange change = users.SetOwnOutOfOffice(&record);
        if (status != nullptr)
            *status = users.Status;
        return change;
    }

    qint64 StoredAway(int32_t id)
    {
        TTopUsersNam users(PrgIni().ProgramDir, QStringLiteral("USERSNAM.DAT"), 0, nullptr);
        return Away(Read(users, id));
    }

    static std::array<uint8_t, engine::kOutOfOfficeLength> Bytes(qint64 until)
    {
        std::array<uint8_t, engine::kOutOfOfficeLength> bytes{};
        std::memcpy(bytes.data(), &until, bytes.size());
        return bytes;
    }
};

TEST_F(OwnOutOfOffice, TheWorkstationMarksItselfOutOfOfficeAndBackAfterItsLogin)
{
    ASSERT_EQ(LogsIn("anna", "titok"), 1);
    const schema::USERSNAM_Record supervisor = StoredUser(0);
    const qint64 until = OutOfOfficeFileTime(46100);
    EXPECT_EQ(SetAway(1, until), TTopUsersNam::OwnChange::Changed);
    EXPECT_EQ(StoredAway(1), until);
    EXPECT_EQ(SetAway(1, 0), TTopUsersNam::OwnChange::Changed);
    EXPECT_EQ(StoredAway(1), 0);
    EXPECT_EQ(LogsIn("anna", "titok"), 1) << "the password stays";
    const schema::USERSNAM_Record supervisorAfter = StoredUser(0);
    EXPECT_EQ(std::memcmp(&supervisor, &supervisorAfter, sizeof supervisor), 0);
    // A password changed in the session: the login's proof follows it.
    EXPECT_EQ(Change(1, "titok", "uj jelszo"), TTopUsersNam::OwnChange::Changed);
    EXPECT_EQ(SetAway(1, until), TTopUsersNam::OwnChange::Changed);
    EXPECT_EQ(StoredAway(1), until);
}

// Without the proof of the logged-in user the date is written as any
// record, which the workstation role may not: refused, nothing changed.
TEST_F(OwnOutOfOffice, WithoutTheLoginOfThatUserTheWorkstationIsRefusedAndNothingChanges)
{
    const struct {
        const char* what;
        std::function<void()> session;
    } sessions[] = {
        {"no login", [] { TTopUsersNam::ForgetSessionProof(); }},
        {"a failed login after none", [this] {
             TTopUsersNam::ForgetSessionProof();
             ASSERT_EQ(LogsIn("anna", "rossz"), -1);
         }},
        // Not the supervisor: the supervisor's session is the owner's.
        {"another user's login", [this] { ASSERT_EQ(LogsIn("bela", "masik"), 2); }},
    };
    for (const auto& session : sessions) {
        SCOPED_TRACE(session.what);
        session.session();
        const schema::USERSNAM_Record before = StoredUser(1);
        int16_t status = 0;
        EXPECT_EQ(SetAway(1, OutOfOfficeFileTime(46100), &status), TTopUsersNam::OwnChange::Failed);
        EXPECT_EQ(status, 94);
        const schema::USERSNAM_Record after = StoredUser(1);
        EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    }
}

// What a holder of the workstation login can send the function straight:
// a wrong proof, another user's id, the stored hash, or a verifier that no
// longer belongs to the record change nothing.
TEST_F(OwnOutOfOffice, NeitherAWrongProofNorAnotherUsersIdChangesAnything)
{
    engine::VerifierSalt salt;
    ASSERT_EQ(engine::ReadVerifierSalt(UsersFile(), 1, salt), 0);
    const auto keyOf = [&salt](const char* password) { return VerifierKey(salt, password); };
    const schema::USERSNAM_Record anna = StoredUser(1);
    std::array<uint8_t, engine::kVerifierKeyLength> storedHash{};
    std::memcpy(storedHash.data(), anna.jelhash + 25, storedHash.size());
    const struct {
        const char* what;
        int32_t id;
        std::array<uint8_t, engine::kVerifierKeyLength> proof;
        engine::OwnRecordChange outcome;
    } sent[] = {
        {"a wrong password's proof", 1, keyOf("rossz"), engine::OwnRecordChange::WrongPassword},
        {"the hash the record holds", 1, storedHash, engine::OwnRecordChange::WrongPassword},
        {"anna's own proof for the supervisor", 0, keyOf("titok"), engine::OwnRecordChange::WrongPassword},
        {"anna's own proof for a user without a verifier", 5, keyOf("titok"), engine::OwnRecordChange::NoVerifier},
    };
    const schema::USERSNAM_Record supervisor = StoredUser(0);
    for (const auto& attempt : sent) {
        SCOPED_TRACE(attempt.what);
        engine::OwnRecordChange outcome = engine::OwnRecordChange::Changed;
        ASSERT_EQ(engine::SetOwnOutOfOffice(UsersFile(), attempt.id, attempt.proof, Bytes(99), outcome), 0);
        EXPECT_EQ(outcome, attempt.outcome);
        const schema::USERSNAM_Record annaAfter = StoredUser(1);
        const schema::USERSNAM_Record supervisorAfter = StoredUser(0);
        EXPECT_EQ(std::memcmp(&anna, &annaAfter, sizeof anna), 0);
        EXPECT_EQ(std::memcmp(&supervisor, &supervisorAfter, sizeof supervisor), 0);
    }
    engine::OwnRecordChange outcome = engine::OwnRecordChange::NoVerifier;
    ASSERT_EQ(engine::SetOwnOutOfOffice(UsersFile(), 1, keyOf("titok"), Bytes(99), outcome), 0);
    EXPECT_EQ(outcome, engine::OwnRecordChange::Changed) << "the right proof, sent straight";
    EXPECT_EQ(StoredAway(1), 99);
    {
        // A hash written past the owner's paths: the verifier stands for
        // no record then, and the right proof changes nothing either.
        TTopUsersNam owner(installation_->ProgramDir(), QStringLiteral("USERSNAM.DAT"), 0, nullptr);
        schema::USERSNAM_Record copied = Read(owner, 1);
        std::memcpy(copied.jelhash, supervisor.jelhash, sizeof copied.jelhash);
        uint8_t key[255] = {};
        ASSERT_TRUE(owner.btrv(engine::op::kUpdate, &copied, 0, key)) << owner.Status;
    }
    ASSERT_EQ(engine::SetOwnOutOfOffice(UsersFile(), 1, keyOf("titok"), Bytes(7), outcome), 0);
    EXPECT_EQ(outcome, engine::OwnRecordChange::NoVerifier);
    EXPECT_EQ(StoredAway(1), 99);
}

// The function's arguments are values: a folder name that would be SQL,
// or values of the wrong size, change nothing and drop nothing.
TEST_F(OwnOutOfOffice, ArgumentsSentStraightToTheFunctionAreTakenAsValuesOnly)
{
    const std::string call = "SELECT \"#installation\".set_own_out_of_office(";
    for (const std::string& arguments :
         {std::string("'Program\"; DROP SCHEMA \"Program\" CASCADE; --', 1, '\\x00', '\\x0100000000000000'"),
          std::string("'Program', 1, '\\x00', '\\x0100000000000000'"),
          std::string("'Program', 1, '\\x00', NULL"),
          std::string("'#installation', 1, '\\x00', '\\x01'")})
        EXPECT_EQ(AsWorkstation(call + arguments + ")"), "ok") << arguments;
    EXPECT_EQ(AsWorkstation("SELECT count(*) FROM \"Program\".\"USERSNAM.DAT\""), "ok");
    EXPECT_EQ(StoredAway(1), 0);
    EXPECT_EQ(LogsIn("anna", "titok"), 1);
}

} // namespace

namespace {

// The users editor is the owner's: under the workstation role its save is
// refused with a message that names the installation's administrator, and
// the record stays as it was.
TEST_F(OwnPassword, TheUsersEditorUnderTheWorkstationRoleSaysItNeedsTheAdministrator)
{
    PrgIni().UserNumber = TUsersNames::SupervisorId;
    const schema::USERSNAM_Record before = StoredUser(1);
    TfrmUser2Main editor;
    editor.List->setCurrentItem(editor.List->ItemOf(1));
    ASSERT_EQ(editor.List->SelectedId(), 1);
    QTimer::singleShot(0, qApp, [&] {
        // The refused save shows the properties again: they are left then.
        QTimer::singleShot(0, qApp, [&] { editor.Properties->BtnPardon->click(); });
        editor.Properties->sioPhone->SetText(QStringLiteral("123"));
        editor.Properties->BtnRendben->click();
    });
    editor.ModifyClick();
    ASSERT_FALSE(boxes_->Boxes().empty());
    EXPECT_TRUE(boxes_->LastBox().Text.contains(TTopFile::NeedsAdministratorText()))
        << qPrintable(boxes_->LastBox().Text);
    const schema::USERSNAM_Record after = StoredUser(1);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
}

} // namespace
