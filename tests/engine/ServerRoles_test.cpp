// An installation set up with its roles on the test server: the owner
// makes the folders and files; the workstation role reads the users and
// rights and no company's records; a user's login role reads and writes the
// records of the folders the owner granted it, and can change nothing else.
#include "Fixture.h"
#include "engine/InstallationBackend.h"
#include "engine/PgPasswords.h"
#include "engine/PgRoles.h"
#include "engine/RecordFiles.h"

#include <unistd.h>

#include <fstream>

namespace {

using namespace enginetest;
namespace op = engine::op;
namespace st = engine::status;

// Status the engine's calls answer when the server refuses the role behind the path. The same
// refusal met by plain SQL through As comes back as SQLSTATE "42501", PostgreSQL's
// insufficient_privilege, so the tests expect one or the other depending on the way in.
constexpr int16_t kPermissionError = 94;

// One installation root whose record folders reach the roles' database as
// `role` does.
std::string MakeRoot(const std::string& under, const std::string& role, const std::string& database) {
    // The root is named after its role, so the owner's and the workstation's roots lie side by
    // side in one temporary folder while both settings name the same database.
    const std::string root = under + "/" + role;
    // UJCEG2 gets no record file in SetUp. It stays empty for the tests that create the first file
    // of a folder.
    for (const char* folder : {"Program", "DEMO", "UJCEG", "UJCEG2"})
        std::filesystem::create_directories(root + "/" + folder);
    // The stream is a temporary that closes at the end of this statement, so the setting is
    // complete on disk before the root is named to the engine.
    std::ofstream(root + "/" + engine::kServerSettingFile)
        << testkit::ThrowAwayServer::Shared().SocketConnection() << " dbname=" << database << " user=" << role << "\n";
    engine::NameInstallationRoot(root);
    return root;
}

// Gives each test a database, an owner role and a workstation role of its own. A test chooses who
// acts by the path it passes: owner_ + "/DEMO/UGYFEL.DAT" and workstation_ + "/DEMO/UGYFEL.DAT"
// mean the same table reached through different roles. As goes round the engine and asks the
// server directly, which shows that a refusal is the server's and not just the engine's.
class ServerRoles : public ::testing::Test {
protected:
    // A skip or a fatal failure here also keeps the test body from running, so the tests need no
    // OnServer check of their own and can count on the five files being there.
    void SetUp() override {
        if (!OnServer())
            GTEST_SKIP() << "the roles are the server's";
        // Roles belong to the whole PostgreSQL server and not to one database, so the names must
        // differ between tests as well as between processes. In process 4711 the third test gets
        // roles_4711_3, owner_4711_3 and ws_4711_3.
        const std::string id = std::to_string(getpid()) + "_" + std::to_string(++made_);
        // The order is database, owner, workstation. The names keep to lower-case letters, digits
        // and underscores because the setup refuses names that are not plain.
        roles_ = {"roles_" + id, "owner_" + id, "ws_" + id};
        std::vector<std::string> said;
        std::string error;
        ASSERT_TRUE(engine::pg::SetUpInstallationRoles(testkit::ThrowAwayServer::Shared().SocketConnection(), roles_,
                                                       said, error))
            << error;
        // The lines are joined so that one search covers them and a failure prints all that the
        // setup said.
        std::string all;
        for (const std::string& line : said)
            all += line + "\n";
        EXPECT_NE(all.find("Tulajdonos szerepkör létrehozva: " + roles_.owner), std::string::npos) << all;
        EXPECT_NE(all.find("Munkaállomás szerepkör létrehozva: " + roles_.workstation), std::string::npos) << all;
        owner_ = MakeRoot(folder_.path, roles_.owner, roles_.database);
        workstation_ = MakeRoot(folder_.path, roles_.workstation, roles_.database);
        // The two files under Program are the ones a workstation may read but not write; the other
        // three are company records. All are made through the owner's root, so their tables belong
        // to the owner role.
        for (const char* file :
             {"/Program/USERSNAM.DAT", "/Program/USERSPER.DAT", "/DEMO/UGYFEL.DAT", "/UJCEG/UGYFEL.DAT",
              "/UJCEG/BIZFEJ26.BDT"}) {
            ASSERT_EQ(Create(owner_ + file, FixtureSpec()), st::kOk) << file;
            File made;
            ASSERT_EQ(made.Open(owner_ + file), st::kOk);
            // The name ELSO is read back later, as proof that a login role sees the stored record
            // and not just an empty file.
            Rec record = MakeRec("A", 1, 1.0, "ELSO");
            ASSERT_EQ(made.Insert(record), st::kOk) << file;
        }
    }

    // A statement run as `role`, straight on the server, as any SQL client
    // holding its login would; the first field of its answer, or the error's
    // state.
    std::string As(const std::string& role, const std::string& sql, std::string* value = nullptr) {
        // In a libpq connection string a later keyword replaces an earlier one, so the database
        // and user appended here decide the login. Each call connects anew and so meets the grants
        // as they stand at that moment.
        PGconn* db = PQconnectdb((testkit::ThrowAwayServer::Shared().SocketConnection() + " dbname=" +
                                  roles_.database + " user=" + role)
                                     .c_str());
        PGresult* result = PQexec(db, sql.c_str());
        // An error result carries a five-character SQLSTATE, which becomes the answer. A result
        // without an error has no such field and is reported as "ok".
        const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
        std::string answer = state != nullptr ? state : "ok";
        // When the answer has no rows, *value keeps what it held before. A caller that reads "no
        // row" from an empty string must therefore pass in an empty string.
        if (value != nullptr && state == nullptr && PQntuples(result) > 0)
            *value = PQgetvalue(result, 0, 0);
        // The state and the value have been copied into strings by now; the pointers libpq gave
        // end with the result.
        PQclear(result);
        PQfinish(db);
        return answer;
    }
    std::string AsWorkstation(const std::string& sql) { return As(roles_.workstation, sql); }
    // Must give the same name the engine gives the role it makes for user `id`, hence the engine's
    // own infix constant. The workstation role's name in front keeps the login roles of different
    // tests apart.
    std::string LoginRole(int32_t id) const { return roles_.workstation + engine::pg::kUserLoginInfix + std::to_string(id); }

    // The owner's engine gives user `id` a login role with the folders named.
    void GiveLogin(int32_t id, const std::vector<std::string>& folders) {
        // User 7 gets "kulcs-7". The tests that log in write the same password out, so a change
        // here must be made there too.
        const std::string password = "kulcs-" + std::to_string(id);
        ASSERT_EQ(engine::SetUserLogin(owner_ + "/Program/USERSNAM.DAT", id, &password), st::kOk);
        // The list may be empty, as for user 0, who then has a login role and no folder granted.
        ASSERT_EQ(engine::GrantUserFolders(owner_ + "/Program/USERSNAM.DAT", id, folders), st::kOk);
    }

    // Shared by all tests of the fixture, because GoogleTest builds a new fixture object for each
    // test. A plain member would start at 0 each time and the second test would ask for names
    // already taken.
    static inline int made_ = 0;
    TempFolder folder_;
    engine::pg::InstallationRoles roles_;
    std::string owner_;
    std::string workstation_;
};

TEST_F(ServerRoles, TheWorkstationRoleReadsTheUsersAndRightsButNoCompanysRecords) {
    for (const char* file : {"/Program/USERSNAM.DAT", "/Program/USERSPER.DAT"}) {
        File users;
        ASSERT_EQ(users.Open(workstation_ + file), st::kOk) << file;
        Rec user{};
        // Beyond opening, the record itself must be readable, since an open alone would not show
        // that the role may select from the table.
        EXPECT_EQ(users.Get(op::kGetFirst, user, kCodeNum), st::kOk) << file;
    }
    for (const char* file : {"/DEMO/UGYFEL.DAT", "/UJCEG/BIZFEJ26.BDT"}) {
        // Whether a file exists must be answered without the right to read its records.
        EXPECT_TRUE(engine::RecordFileExists(workstation_ + file)) << "the login window lists the companies";
        File records;
        Rec record{};
        // Either outcome of the open is accepted. What the test fixes is that no record is read:
        // if the open succeeds, the first read has to answer 94.
        if (records.Open(workstation_ + file) == st::kOk) {
            EXPECT_EQ(records.Get(op::kGetFirst, record, kCodeNum), kPermissionError) << file;
        }
    }
    EXPECT_EQ(AsWorkstation("SELECT * FROM \"DEMO\".\"UGYFEL.DAT\""), "42501");
}

TEST_F(ServerRoles, ALoginRoleReadsAndWritesItsFoldersRecordsButOnlyReadsTheUsersAndRights) {
    GiveLogin(7, {"Program", "DEMO"});
    bool keeps = false;
    ASSERT_EQ(engine::KeepsUserLogins(workstation_ + "/Program/USERSNAM.DAT", keeps), st::kOk);
    EXPECT_TRUE(keeps);
    // Starts at a value the test does not expect, so Switched can only have come from the call.
    engine::ServerLogin outcome = engine::ServerLogin::Unchanged;
    std::string error;
    const std::string password = "kulcs-7";
    // From here on the paths under workstation_ act as user 7's login role. The path stays the
    // same; only the role behind it changes.
    ASSERT_EQ(engine::LogInAsUser(workstation_ + "/Program/USERSNAM.DAT", 7, &password, outcome, error), st::kOk);
    ASSERT_EQ(outcome, engine::ServerLogin::Switched) << error;
    File partners;
    ASSERT_EQ(partners.Open(workstation_ + "/DEMO/UGYFEL.DAT"), st::kOk);
    Rec second = MakeRec("B", 2, 2.0, "MASIK");
    EXPECT_EQ(partners.Insert(second), st::kOk);
    Rec read{};
    EXPECT_EQ(partners.Get(op::kGetFirst, read, kCodeNum), st::kOk);
    // Update and Delete name no record: they act on the one the Get before them read, so the three
    // calls must stay in this order.
    read.amount = 5.0;
    EXPECT_EQ(partners.Update(read), st::kOk);
    EXPECT_EQ(partners.Delete(), st::kOk);

    // Program is among the folders granted to user 7, and still these two files may only be read.
    // The grant of a folder does not bring the right to write them.
    for (const char* file : {"/Program/USERSNAM.DAT", "/Program/USERSPER.DAT"}) {
        SCOPED_TRACE(file);
        File users;
        ASSERT_EQ(users.Open(workstation_ + file), st::kOk);
        Rec user{};
        ASSERT_EQ(users.Get(op::kGetFirst, user, kCodeNum), st::kOk);
        // Compares the four letters only, so whatever fills the rest of the fixed-length field
        // does not matter.
        EXPECT_EQ(std::string(user.name, 4), "ELSO");
        user.amount = 9.0;
        EXPECT_EQ(users.Update(user), kPermissionError);
        // The refused Update does not spoil the handle: Delete and Insert on it are each refused
        // with the same status in turn.
        EXPECT_EQ(users.Delete(), kPermissionError);
        Rec added = MakeRec("Z", 9, 9.0, "UJ");
        EXPECT_EQ(users.Insert(added), kPermissionError);
    }
    File denied;
    Rec record{};
    // As with the workstation role, the open may go either way, but UJCEG was not granted and its
    // records must stay out of reach.
    if (denied.Open(workstation_ + "/UJCEG/UGYFEL.DAT") == st::kOk) {
        EXPECT_EQ(denied.Get(op::kGetFirst, record, kCodeNum), kPermissionError);
    }
    // The next login is the workstation's again until it switches.
    ASSERT_EQ(engine::LogInAsUser(workstation_ + "/Program/USERSNAM.DAT", 8, &password, outcome, error), st::kOk);
    // A user without a login role is no error: the call answers kOk and only the outcome tells. A
    // caller has to look at both.
    EXPECT_EQ(outcome, engine::ServerLogin::NoLogin) << "user 8 has no login role";
}

// What the rights editor denies a user, the user's own credentials cannot
// reach with any SQL client; granted again, it is there at once.
TEST_F(ServerRoles, AFolderGrantedAndTakenAwayIsReadableExactlyWhileGranted) {
    GiveLogin(3, {"Program", "DEMO"});
    const std::string user = LoginRole(3);
    // UJCEG was left out of the grant, so reading either of its tables is refused, and so is the
    // update below. DEMO is checked as the counterpart: the same login can read where it was
    // granted.
    for (const char* table : {"UGYFEL.DAT", "BIZFEJ26.BDT"})
        EXPECT_EQ(As(user, std::string("SELECT * FROM \"UJCEG\".\"") + table + "\""), "42501") << table;
    EXPECT_EQ(As(user, "UPDATE \"UJCEG\".\"UGYFEL.DAT\" SET chg = chg + 1"), "42501");
    EXPECT_EQ(As(user, "SELECT * FROM \"DEMO\".\"UGYFEL.DAT\""), "ok");

    // The list is the whole set of folders the user is to have, not an addition to it. Program and
    // DEMO are therefore named again, and the later call with Program alone takes DEMO and UJCEG
    // away.
    ASSERT_EQ(engine::GrantUserFolders(owner_ + "/Program/USERSNAM.DAT", 3, {"Program", "DEMO", "UJCEG"}), st::kOk);
    EXPECT_EQ(As(user, "SELECT * FROM \"UJCEG\".\"UGYFEL.DAT\""), "ok");
    // A table the owner makes there later is reached as well.
    ASSERT_EQ(Create(owner_ + "/UJCEG/BIZFEJ27.BDT", FixtureSpec()), st::kOk);
    // BIZFEJ27.BDT was created after the grant, and no further grant was made for it.
    EXPECT_EQ(As(user, "SELECT * FROM \"UJCEG\".\"BIZFEJ27.BDT\""), "ok");

    ASSERT_EQ(engine::GrantUserFolders(owner_ + "/Program/USERSNAM.DAT", 3, {"Program"}), st::kOk);
    for (const char* table : {"\"DEMO\".\"UGYFEL.DAT\"", "\"UJCEG\".\"UGYFEL.DAT\"", "\"UJCEG\".\"BIZFEJ27.BDT\""})
        EXPECT_EQ(As(user, std::string("SELECT * FROM ") + table), "42501") << table;
    // The counterpart of BIZFEJ27.BDT: once the folder is taken away, a table created in it
    // afterwards must not become readable through an earlier grant.
    ASSERT_EQ(Create(owner_ + "/DEMO/UJ.DAT", FixtureSpec()), st::kOk);
    EXPECT_EQ(As(user, "SELECT * FROM \"DEMO\".\"UJ.DAT\""), "42501") << "nor a table made after";
    // The users file stays the owner's to write whatever the folder's grants.
    EXPECT_EQ(As(user, "SELECT count(*) FROM \"Program\".\"USERSNAM.DAT\""), "ok");
    // Program is still granted at this point, so the count succeeds and only the delete is
    // refused.
    EXPECT_EQ(As(user, "DELETE FROM \"Program\".\"USERSNAM.DAT\""), "42501");
}

// Only the owner makes login roles and grants folders; the server keeps a
// login role's password only as a SCRAM verifier made by the client.
TEST_F(ServerRoles, OnlyTheOwnerGivesLoginsAndFoldersAndNeverAPasswordInTheClear) {
    GiveLogin(4, {"Program"});
    // Calls the installation's function directly, as a client could that leaves the engine out.
    const std::string grant = "SELECT \"#installation\".grant_folders(4, ARRAY['DEMO'])";
    // The text has the form of a SCRAM verifier, so the refusal below comes from the missing right
    // and not from the check of the password's form.
    const std::string login = "SELECT \"#installation\".set_login(5, 'SCRAM-SHA-256$4096:c2FsdA==$YQ==:Yg==')";
    for (const std::string& role : {roles_.workstation, LoginRole(4)}) {
        EXPECT_EQ(As(role, grant), "42501") << role;
        EXPECT_EQ(As(role, login), "42501") << role;
        // User 4's own login role is among the callers, so a user cannot even change the login
        // that belongs to it.
        EXPECT_EQ(As(role, "SELECT \"#installation\".set_login(4, NULL)"), "42501") << role;
    }
    std::string answer;
    // The owner may call the function, so the statement itself runs and gives "ok". The refusal of
    // the plain password is in the value it returns, "3".
    EXPECT_EQ(As(roles_.owner, "SELECT \"#installation\".set_login(5, 'plain password')", &answer), "ok");
    EXPECT_EQ(answer, "3") << "a password that is no verifier is refused";
    // The next query is expected to find no row, and As would then leave the "3" standing, which
    // would look like a role found.
    answer.clear();
    EXPECT_EQ(As(roles_.owner, "SELECT 1 FROM pg_roles WHERE rolname = '" + LoginRole(5) + "'", &answer), "ok");
    EXPECT_TRUE(answer.empty()) << "no role made for it";

    // Role passwords are in pg_authid, which PostgreSQL shows to superusers only. That calls for
    // the test server's own connection and not for one of the installation's roles.
    PGconn* admin = PQconnectdb(testkit::ThrowAwayServer::Shared().SocketConnection().c_str());
    PGresult* stored = PQexec(admin, ("SELECT rolpassword, rolcanlogin::text FROM pg_authid WHERE rolname = '" +
                                      LoginRole(4) + "'")
                                         .c_str());
    ASSERT_EQ(PQntuples(stored), 1);
    // rfind with position 0 looks only at the start of the text, so this asks whether the stored
    // value begins with the SCRAM mark.
    EXPECT_EQ(std::string(PQgetvalue(stored, 0, 0)).rfind("SCRAM-SHA-256$", 0), 0u);
    EXPECT_EQ(std::string(PQgetvalue(stored, 0, 0)).find("kulcs"), std::string::npos);
    EXPECT_STREQ(PQgetvalue(stored, 0, 1), "true");
    PQclear(stored);
    // A deleted user's role logs in no more.
    ASSERT_EQ(engine::SetUserLogin(owner_ + "/Program/USERSNAM.DAT", 4, nullptr), st::kOk);
    // The role itself is still there after its login was taken away: the row is found, with no
    // password and no right to log in.
    stored = PQexec(admin, ("SELECT rolpassword IS NULL, rolcanlogin::text FROM pg_authid WHERE rolname = '" +
                            LoginRole(4) + "'")
                               .c_str());
    // A boolean arrives from libpq as "t" or "f", while the column cast to text gives "true" or
    // "false". That is why the two comparisons are spelled differently.
    EXPECT_STREQ(PQgetvalue(stored, 0, 0), "t");
    EXPECT_STREQ(PQgetvalue(stored, 0, 1), "false");
    PQclear(stored);
    PQfinish(admin);
}

// The supervisor's session acts as the owner: it makes folders and files,
// which stay the owner's, and gives the grants.
TEST_F(ServerRoles, TheSupervisorsSessionActsAsTheOwner) {
    // User 0 is the supervisor and gets no folders here. What the session can do below comes from
    // acting as the owner, not from grants.
    GiveLogin(0, {});
    GiveLogin(6, {"Program"});
    engine::ServerLogin outcome = engine::ServerLogin::Unchanged;
    std::string error;
    const std::string password = "kulcs-0";
    ASSERT_EQ(engine::LogInAsUser(workstation_ + "/Program/USERSNAM.DAT", 0, &password, outcome, error), st::kOk);
    ASSERT_EQ(outcome, engine::ServerLogin::Switched) << error;
    ASSERT_EQ(Create(workstation_ + "/UJCEG2/UGYFEL.DAT", FixtureSpec()), st::kOk);
    ASSERT_EQ(engine::GrantUserFolders(workstation_ + "/Program/USERSNAM.DAT", 6, {"Program", "UJCEG2"}), st::kOk);
    std::string owner;
    // Asks the catalog who owns the new table. Had it gone to user 0's login role, the owner's
    // later grants and changes would not cover it.
    EXPECT_EQ(As(roles_.owner, "SELECT tableowner FROM pg_tables WHERE schemaname = 'UJCEG2' AND tablename ="
                               " 'UGYFEL.DAT'", &owner), "ok");
    EXPECT_EQ(owner, roles_.owner);
    // The table was there before the grant, so granting a folder reaches existing tables as well
    // as later ones.
    EXPECT_EQ(As(LoginRole(6), "SELECT * FROM \"UJCEG2\".\"UGYFEL.DAT\""), "ok");
    // Any other user's session grants nothing.
    ASSERT_EQ(engine::LogInAsUser(workstation_ + "/Program/USERSNAM.DAT", 6, &password, outcome, error), st::kOk);
    ASSERT_EQ(outcome, engine::ServerLogin::Switched) << error;
    // User 6 can read Program and UJCEG2, yet asking for a grant through its own session answers
    // the permission status.
    EXPECT_EQ(engine::GrantUserFolders(workstation_ + "/Program/USERSNAM.DAT", 6, {"Program", "DEMO"}),
              kPermissionError);
}

// The owner's upgrade of a file rebuilds it under another name, and a
// rename may bring a file to a users or rights file's name: either stays
// the owner's to write.
TEST_F(ServerRoles, AUsersOrRightsFileRebuiltOrRenamedByTheOwnerStaysReadOnlyForTheWorkstationRole) {
    engine::FileSpec more = FixtureSpec();
    // One key more than the file has makes AddMissingKeys do its work.
    more.keys.push_back(Key(engine::kKeyModifiable | engine::kKeyDuplicates, {Seg(25, 2, 'i')}));
    bool added = false;
    ASSERT_EQ(engine::AddMissingKeys(owner_ + "/Program/USERSNAM.DAT", more, added), st::kOk);
    // Without this the test could pass on a file that was never rebuilt.
    ASSERT_TRUE(added);
    ASSERT_EQ(Create(owner_ + "/Program/UJ.DAT", FixtureSpec()), st::kOk);
    // The file is made under a name with no special meaning and only the rename brings it to
    // USERSSTR.DAT, so the protection has to follow the new name.
    ASSERT_EQ(engine::RenameRecordFile(owner_ + "/Program/UJ.DAT", owner_ + "/Program/USERSSTR.DAT"), st::kOk);

    for (const char* file : {"/Program/USERSNAM.DAT", "/Program/USERSSTR.DAT"}) {
        SCOPED_TRACE(file);
        File users;
        // The open must still succeed: the rebuilt or renamed file stays readable and loses only
        // the right to write.
        ASSERT_EQ(users.Open(workstation_ + file), st::kOk);
        Rec added = MakeRec("Z", 9, 9.0, "UJ");
        EXPECT_EQ(users.Insert(added), kPermissionError);
    }
}

TEST_F(ServerRoles, TheWorkstationRoleMakesNoFileAndNoFolder) {
    // Three kinds of creation are refused: a new name in a folder with files, the name of a file
    // that exists, and the first file of an empty folder.
    EXPECT_EQ(Create(workstation_ + "/DEMO/UJ.DAT", FixtureSpec()), kPermissionError);
    EXPECT_EQ(Create(workstation_ + "/DEMO/UGYFEL.DAT", FixtureSpec()), kPermissionError);
    EXPECT_EQ(Create(workstation_ + "/UJCEG2/UGYFEL.DAT", FixtureSpec()), kPermissionError);
    // What the refused creations left: the owner's file with its record.
    File partners;
    // Opened through the owner, so the check does not depend on what the workstation role may
    // read.
    ASSERT_EQ(partners.Open(owner_ + "/DEMO/UGYFEL.DAT"), st::kOk);
    Rec record{};
    EXPECT_EQ(partners.Get(op::kGetFirst, record, kCodeNum), st::kOk);
}

TEST_F(ServerRoles, TheWorkstationRoleCreatesAltersAndDropsNothingOnTheServer) {
    // The names are quoted because PostgreSQL folds unquoted ones to lower case and would take the
    // dot for a separator.
    const std::string partners = "\"DEMO\".\"UGYFEL.DAT\"";
    const std::string users = "\"Program\".\"USERSNAM.DAT\"";
    // `what` is for the failure message only. Each statement has to fail with 42501 and nothing
    // else, so the tables, columns and functions it names must exist; a missing table, for one,
    // would answer 42P01.
    const struct {
        const char* what;
        std::string sql;
    } refused[] = {
        {"a schema", "CREATE SCHEMA x"},
        {"a table in a folder", "CREATE TABLE \"DEMO\".x (a int)"},
        {"a table in public", "CREATE TABLE public.x (a int)"},
        {"a function in public", "CREATE FUNCTION public.f() RETURNS int LANGUAGE sql AS 'SELECT 1'"},
        {"an index", "CREATE INDEX ON " + partners + " (chg)"},
        {"a trigger", "CREATE TRIGGER t AFTER INSERT ON " + partners + " EXECUTE FUNCTION \"DEMO\".\"#changed\"()"},
        {"a column", "ALTER TABLE " + partners + " ADD COLUMN z int"},
        {"a rename", "ALTER TABLE " + partners + " RENAME TO x"},
        {"a folder renamed", "ALTER SCHEMA \"DEMO\" RENAME TO x"},
        {"a table dropped", "DROP TABLE " + partners},
        {"a folder dropped", "DROP SCHEMA \"DEMO\" CASCADE"},
        {"a table emptied", "TRUNCATE " + partners},
        {"the users written", "UPDATE " + users + " SET chg = chg + 1"},
        {"the users emptied", "DELETE FROM " + users},
        {"the rights written", "INSERT INTO \"Program\".\"USERSPER.DAT\" (rec) VALUES ('\\x00')"},
        {"a definition written", "UPDATE \"DEMO\".\"#defs\" SET ownermode = 1"},
        {"a definition removed", "DELETE FROM \"DEMO\".\"#defs\""},
        {"the owner's grants", "SELECT \"#installation\".protect('\"DEMO\".\"UGYFEL.DAT\"')"},
    };
    // The login role has DEMO granted, so it may write records there. The list shows that this
    // right stops short of the table's structure, its definitions and the users' files.
    GiveLogin(2, {"Program", "DEMO"});
    for (const std::string& role : {roles_.workstation, LoginRole(2)})
        for (const auto& statement : refused)
            EXPECT_EQ(As(role, statement.sql), "42501") << role << ", " << statement.what << ": " << statement.sql;
    // Run after the refusals, these two show that the tables are still there and that the roles
    // kept the rights they should have.
    EXPECT_EQ(AsWorkstation("SELECT count(*) FROM " + users), "ok");
    EXPECT_EQ(As(LoginRole(2), "UPDATE " + partners + " SET chg = chg + 1"), "ok");
}

// A setup that fails halfway (the database is there already) leaves no
// role behind, so the same names can be set up again.
TEST(ServerRolesSetup, ASetupThatFailsTakesBackWhatItMade) {
    if (!OnServer())
        GTEST_SKIP() << "the roles are the server's";
    const std::string admin = testkit::ThrowAwayServer::Shared().SocketConnection();
    const std::string id = std::to_string(getpid());
    // A database named postgres is on the server already, so making it again has to fail, while
    // the two role names are new.
    const engine::pg::InstallationRoles taken{"postgres", "owner_again_" + id, "ws_again_" + id};
    std::vector<std::string> said;
    std::string error;
    EXPECT_FALSE(engine::pg::SetUpInstallationRoles(admin, taken, said, error));
    EXPECT_NE(error.find("already exists"), std::string::npos) << error;
    // Nothing may be announced for a setup that was taken back, even where a step had succeeded
    // before the failure.
    EXPECT_TRUE(said.empty());
    // The same two role names with a free database name. If the failed setup had left either role
    // behind, this one would fail too.
    const engine::pg::InstallationRoles fresh{"roles_again_" + id, taken.owner, taken.workstation};
    EXPECT_TRUE(engine::pg::SetUpInstallationRoles(admin, fresh, said, error)) << error;
    // `said` is the vector the failed call was given, so the six lines are all from the setup that
    // succeeded.
    EXPECT_EQ(said.size(), 6u);
}

TEST(ServerRolesSetup, RefusesNamesThatAreNotPlain) {
    // In turn: empty, an upper-case letter, a hyphen, a digit in front, a quotation mark and a
    // space. The last two are the kind that would need quoting inside a statement.
    for (const char* name : {"", "Owner", "a-b", "1st", "x\"y", "a b"}) {
        std::vector<std::string> said;
        std::string error;
        // The host does not exist, so the expected message about the name also shows that names
        // are checked before a connection is needed. The test therefore runs without a server as
        // well.
        EXPECT_FALSE(engine::pg::SetUpInstallationRoles("host=/nonexistent", {"db", name, "ws"}, said, error)) << name;
        EXPECT_NE(error.find("Nem egyszerű név"), std::string::npos) << error;
        EXPECT_TRUE(said.empty());
    }
}

} // namespace

namespace {

// The record suites' files on the server are a workstation's: the handle
// under test reads and writes, and the file it would make itself is refused.
TEST_F(FixtureFile, OnTheServerTheRecordSuitesRunAsTheWorkstationRole) {
    if (!OnServer())
        GTEST_SKIP() << "the roles are the server's";
    Rec r = MakeRec("W", 1, 1.0, "AS WS");
    ASSERT_EQ(file.Insert(r), st::kOk);
    const std::string other = folder.path + "/OTHER.BDT";
    std::vector<uint8_t> bytes = engine::EncodeFileSpec(FixtureSpec());
    uint32_t length = uint32_t(bytes.size());
    // The buffer is zero-filled, so the copied path ends in a zero byte. The path must stay
    // shorter than 255 bytes.
    std::vector<char> key(255, 0);
    std::memcpy(key.data(), other.c_str(), other.size());
    uint8_t block[128] = {};
    // Calls the engine's entry directly because the Create helper works as the owner role and
    // would succeed here. The next line creates the same path through the helper, so the refusal
    // is due to the role and not to the name.
    EXPECT_EQ(BTRCALL(op::kCreate, block, bytes.data(), &length, key.data(), 255, 0), kPermissionError);
    EXPECT_EQ(Create(other, FixtureSpec()), st::kOk) << "made by the owner role";
    File opened;
    EXPECT_EQ(opened.Open(other), st::kOk);
}

} // namespace
