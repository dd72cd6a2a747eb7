/*
 * Drives the user rights form for user 5, a member of group 7, and checks what its pages write to
 * and read back from the restriction files. A typical test opens the form, changes a tick or a
 * menu node, calls that page's save method and then reads the stored records directly. LoadRights
 * brings the stored state back into the form, and the overview rows combine the user's own denials
 * with those of the group. The last test goes further and asks the database server itself, logged
 * in as the user's role.
 */
#include "app/settings/karb/MenuRightStates.h"
#include "app/settings/karb/Tfkv32par.h"

#include "app/frames/functions/Openers.h"
#include "app/frames/masterdataform/LedgerFields.h"
#include "app/menu/DefaultMenuFile.h"
#include "app/menu/MenuTree.h"
#include "app/menu/TMenuFile.h"
#include "app/records/users/TUserRights.h"
#include "app/records/users/UserRestrictions.h"
#include "app/startup/ProgramServices.h"
#include "app/users/TUsersList.h"
#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "base/tables/TTopUsersNam.h"
#include "base/userfields/FieldDefinitions.h"
#include "engine/PgRoles.h"
#include "engine/btrcall.h"
#include "schema/records/INIPARAM.h"
#include "schema/records/TLISTFEJ.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/USERSNAM.h"
#include "schema/records/WINPAR.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPointer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtEndian>

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

namespace op = engine::op;

// "Jogosultságok" of the menu code KARB over user 5 with the default menu,
// two data-entry types and the descriptions of an ERT and a SYSTEM key.
class KarbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        RegisterProgramFunctions();
        InstallDictionary(installation_);
        SetPasswordHashCost(1, 8);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("USERSNAM.DAT"), QStringLiteral("USERSSTR.DAT"), QStringLiteral("USERSPER.DAT"),
                             QStringLiteral("WINPAR.DAT"), QStringLiteral("INIPARAM.DAT")});
        // The menu file has to exist as an empty record file before the default menu is written
        // into it.
        CreateRecordFile(installation_.ProgramDir(), TMenuFile::FileName());
        ASSERT_TRUE(WriteDefaultMenuFile(installation_.ProgramDir()));
        TTopUsersNam users(installation_.ProgramDir(), QStringLiteral("USERSNAM.DAT"), 0, nullptr);
        schema::USERSNAM_Record user{};
        // Blanks replace the zeros of the initialiser because text fields are padded with blanks.
        // The numeric fields come after this line, or they would hold blank bytes.
        std::memset(&user, ' ', sizeof user);
        user.id = 5;
        user.tipus = 0;
        user.aktiv = 1;
        std::memcpy(user.nev, "otodik", 6);
        uint8_t key[255] = {};
        ASSERT_TRUE(users.btrv(op::kInsert, &user, 0, key));
        // The record is used again for the group. The seven letters of csoport fully cover the six
        // of otodik, so no letter of the first name is left behind.
        user.id = 7;
        user.tipus = 1;
        std::memcpy(user.nev, "csoport", 7);
        ASSERT_TRUE(users.btrv(op::kInsert, &user, 0, key));
        // The rights object is shared by the program, so one left from before is dropped first.
        // The link is then added to an object made after the two users were stored.
        FreeUserRights();
        // Puts user 5 under group 7. The tests that store a denial for 7 and expect it to count
        // for 5 depend on this link.
        UserRights().AddLink(TUserRights::DefaultView, 7, 5);
        UserRights().Save();
        // Owner 255 holds the definitions of the data-entry types. A record with the same name
        // under a user's number is that user's grant.
        for (const char* name : {"Beszerzés", "Értékesítés"})
            WriteType(255, name, 1);
        TTopFile described(installation_.ProgramDir(), QStringLiteral("INIPARAM.DAT"), 0, nullptr);
        // One described key in each of two files lets the parameter page show that it lists the
        // keys of the chosen file only.
        for (const auto& [file, text] : {std::pair{"ERT.INI", "vevő"}, std::pair{"SYSTEM.INI", "kpartiz"}}) {
            schema::INIPARAM_Record record{};
            std::memset(&record, ' ', sizeof record);
            const QByteArray fileBytes(file), keyBytes = ToCp1250(QString::fromUtf8(text));
            std::memcpy(record.FileName, fileBytes.constData(), size_t(fileBytes.size()));
            std::memcpy(record.KeyText, keyBytes.constData(), size_t(keyBytes.size()));
            uint8_t keyBuffer[255] = {};
            ASSERT_TRUE(described.btrv(op::kInsert, &record, 0, keyBuffer));
        }
    }

    // Stores a type for an owner, whether or not it is there already: a record with the same owner
    // and name is updated, otherwise a new one is inserted. Calling it again with another setting
    // therefore changes the definition and adds no second record.
    void WriteType(uint8_t owner, const char* name, uint8_t setting)
    {
        TTopFile file(installation_.ProgramDir(), QStringLiteral("WINPAR.DAT"), 0, nullptr);
        schema::WINPAR_Record record{};
        record.tulaj = owner;
        const QByteArray text = ToCp1250(QString::fromUtf8(name)).leftJustified(sizeof record.nev, ' ');
        std::memcpy(record.nev, text.constData(), sizeof record.nev);
        record.alap = setting;
        uint8_t key[255] = {};
        // The key is the owner byte followed by the blank-padded name, which are the first bytes
        // of the record. The name must be padded to its full length, or the lookup would miss the
        // stored record.
        std::memcpy(key, &record, 1 + sizeof record.nev);
        schema::WINPAR_Record stored{};
        // Not finding the record is an ordinary answer here, so the file must not report it as an
        // error.
        file.ErrorMsg = false;
        if (file.btrv(op::kGetEqual, &stored, 0, key))
            ASSERT_TRUE(file.btrv(op::kUpdate, &record, 0, key));
        else
            ASSERT_TRUE(file.btrv(op::kInsert, &record, 0, key));
    }

    // Reads the whole file from its first record and keeps those of one owner. An empty result
    // means that the owner has no record, which is how a withdrawn grant is recognised.
    std::vector<schema::WINPAR_Record> Grants(uint8_t owner)
    {
        std::vector<schema::WINPAR_Record> grants;
        TTopFile file(installation_.ProgramDir(), QStringLiteral("WINPAR.DAT"), -2, nullptr);
        schema::WINPAR_Record record{};
        uint8_t key[255] = {};
        for (bool found = file.btrv(op::kGetFirst, &record, 0, key); found; found = file.btrv(op::kGetNext, &record, 0, key))
            if (record.tulaj == owner)
                grants.push_back(record);
        return grants;
    }

    // The rights object would otherwise outlive the installation it was read from and reach the
    // next test.
    void TearDown() override { FreeUserRights(); }

    // Makes the form through the function registered for KARB, as the menu does, and selects user
    // 5 so that the pages show that user's rights. The form has no parent, so the test that calls
    // this has to delete it.
    Tfkv32par* Open()
    {
        auto* form = qobject_cast<Tfkv32par*>(FunctionFactory(QStringLiteral("KARB"))(nullptr));
        form->show();
        form->UsersList->setCurrentItem(form->UsersList->ItemOf(5));
        EXPECT_EQ(form->UsersList->SelectedId(), 5);
        return form;
    }

    // Walks the whole tree, at every depth, for the node with this menu number. The answer is null
    // when there is none, and a pointer taken before LoadRights should be looked up again after
    // it.
    static QTreeWidgetItem* Node(Tfkv32par* form, int id)
    {
        QTreeWidgetItemIterator it(form->MenuTree);
        for (; *it; ++it)
            if (MenuNodeId(*it) == id)
                return *it;
        return nullptr;
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
};

// A denial is stored for the node where it was made and worked out for the nodes below. Group 1 is
// denied, item 11 below it shows msDeniedAbove, and the file gets one record, not two.
TEST_F(KarbTest, ADeniedMenuGroupDeniesItsItemsAndIsStoredAlone)
{
    QPointer<Tfkv32par> form = Open();
    QTreeWidgetItem* group = Node(form, 1);
    QTreeWidgetItem* item = Node(form, 11);
    ASSERT_NE(group, nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(MenuRightState(group), msAllowed);
    form->MenuTree->setCurrentItem(group);
    form->ToggleMenuNode();
    EXPECT_EQ(MenuRightState(group), msDenied);
    EXPECT_EQ(MenuRightState(item), msDeniedAbove);
    // An item under a denied group has no right of its own to switch, and neither has the topmost
    // node. Both calls refuse and change nothing.
    EXPECT_FALSE(ToggleMenuRight(item));
    EXPECT_FALSE(ToggleMenuRight(form->MenuTree->topLevelItem(0)));
    ASSERT_TRUE(form->SaveMenu());
    const QList<QByteArray> stored = OwnRestrictions(rkMenuItem, 5);
    ASSERT_EQ(stored.size(), 1);
    // The menu number is in the first two bytes of the stored data, low byte first.
    EXPECT_EQ(qFromLittleEndian<int16_t>(stored.first().constData()), 1);
    EXPECT_TRUE(MenuItemDenied(1, 5));

    // Shown again as stored; allowing the group frees its items.
    form->LoadRights();
    EXPECT_EQ(MenuRightState(Node(form, 11)), msDeniedAbove);
    ASSERT_TRUE(ToggleMenuRight(Node(form, 1)));
    EXPECT_EQ(MenuRightState(Node(form, 11)), msAllowed);
    delete form;
}

TEST_F(KarbTest, AGrantedTypeIsACopyOfItsDefinitionAndUntickingTakesItBack)
{
    QPointer<Tfkv32par> form = Open();
    ASSERT_EQ(form->tipus->count(), 2);
    EXPECT_EQ(form->tipus->item(0)->checkState(), Qt::Unchecked);
    // Item 1 is Értékesítés, the second of the two types defined in SetUp. The first one stays
    // unticked, so exactly one grant is expected.
    form->tipus->item(1)->setCheckState(Qt::Checked);
    ASSERT_TRUE(form->SaveTypes());
    std::vector<schema::WINPAR_Record> grants = Grants(5);
    ASSERT_EQ(grants.size(), 1u);
    EXPECT_EQ(grants[0].alap, 1);
    // Értékesítés is 11 letters, and 11 bytes in code page 1250. Only those are compared, as the
    // rest of the field is padding.
    EXPECT_EQ(std::memcmp(grants[0].nev, ToCp1250(QStringLiteral("Értékesítés")).constData(), 11), 0);

    // Changes the record of owner 255 only. User 5's record is a copy with setting 1 and does not
    // follow the definition to 2.
    WriteType(255, "Értékesítés", 2);
    EXPECT_EQ(Grants(5)[0].alap, 1) << "a grant keeps the settings it was given";
    form->LoadRights();
    // The tick depends on the grant being there under this name, not on equal settings: 1 in the
    // grant and 2 in the definition still show as ticked.
    EXPECT_EQ(form->tipus->item(1)->checkState(), Qt::Checked);
    form->tipus->item(1)->setCheckState(Qt::Unchecked);
    ASSERT_TRUE(form->SaveTypes());
    EXPECT_TRUE(Grants(5).empty());
    delete form;
}

TEST_F(KarbTest, TheParameterPageListsTheChosenFilesKeysAndStoresItsDenials)
{
    QPointer<Tfkv32par> form = Open();
    ASSERT_EQ(form->IniName->currentText(), QStringLiteral("ERT.INI"));
    ASSERT_EQ(form->IniList->count(), 1);
    EXPECT_EQ(form->IniList->item(0)->text(), QStringLiteral("vevő"));
    // On this page a tick means allowed, so taking it away is what creates the denial.
    form->IniList->item(0)->setCheckState(Qt::Unchecked);
    ASSERT_TRUE(form->SaveParameters());
    EXPECT_EQ(DeniedParamKeys(QStringLiteral("ERT.INI"), 5), QStringList({"vevő"}));
    // A denial is stored together with its file name, so one made for ERT.INI must not appear
    // under SYSTEM.INI.
    EXPECT_TRUE(DeniedParamKeys(QStringLiteral("SYSTEM.INI"), 5).isEmpty());
    form->IniName->setCurrentText(QStringLiteral("SYSTEM.INI"));
    ASSERT_EQ(form->IniList->count(), 1);
    EXPECT_EQ(form->IniList->item(0)->text(), QStringLiteral("kpartiz"));
    EXPECT_EQ(form->IniList->item(0)->checkState(), Qt::Checked);
    delete form;
}

TEST_F(KarbTest, TheOverviewDeniesWhatTheUsersGroupIsDenied)
{
    // Stores a denial for the group instead of the user. The data is menu number 1 in two bytes,
    // low byte first, filled with zeros to 12 bytes, and the condition accepts whatever record of
    // this kind was there.
    ReplaceRestrictions(7, {rkMenuItem}, [](int, const QByteArray&) { return true; },
                        {{rkMenuItem, QByteArray("\x01\x00", 2).leftJustified(12, '\0')}});
    QPointer<Tfkv32par> form = Open();
    const QList<Tfkv32par::TRightsColumn> columns = form->DocumentationColumns(true);
    ASSERT_EQ(columns.size(), 2);
    EXPECT_EQ(columns[0].Id, 5);
    EXPECT_EQ(columns[1].Id, 7);
    const QList<QStringList> rows = form->DocumentationRows(columns, true);
    // Finds a row by the text in its first cell. When there is none it returns an empty list, so a
    // missing row fails the comparison instead of crashing the test.
    const auto rowOf = [&](const QString& object) {
        for (const QStringList& row : rows)
            if (row.first() == object)
                return row;
        return QStringList();
    };
    // A heading row has its title and no cells for rights.
    EXPECT_EQ(rowOf(QStringLiteral("Karbantartó tipusok")), QStringList({"Karbantartó tipusok"}));
    // After the name come user 5's own right, group 7's right and the effective right, with O for
    // allowed and X for denied. The user has no denial of its own, yet the group's makes the last
    // cell X.
    EXPECT_EQ(rowOf(QStringLiteral("Rendszer")), QStringList({"Rendszer", "O", "X", "X"}));
    // The dash marks an item below a group. No record exists for this item; its X comes from the
    // denied node above it.
    EXPECT_EQ(rowOf(QStringLiteral("-Naptár")), QStringList({"-Naptár", "O", "X", "X"}));
    EXPECT_EQ(rowOf(QStringLiteral("Bizonylatok")), QStringList({"Bizonylatok", "O", "O", "O"}));
    // With the effective right left out, the row is one cell shorter than the four-cell rows
    // above.
    EXPECT_EQ(form->DocumentationRows(form->DocumentationColumns(false), false)[1].size(), 3);
    form->ShowDocumentation(true);
    delete form;
}

TEST_F(KarbTest, ASaveThatFailsMidwayLeavesTheRestrictionsByteForByte)
{
    ReplaceRestrictions(5, {rkCompany}, [](int, const QByteArray&) { return true; },
                        {{rkCompany, QByteArray("CEG01   ")}, {rkCompany, QByteArray("CEG02   ")}});
    const QStringList tables = {QStringLiteral("USERSPER.DAT")};
    // The copy is taken after the two starting records are stored and is compared byte for byte
    // later. Counting records alone would not show that one of them had been replaced.
    const TStoreCopy before = CopyOfCompanyTables(installation_, QStringLiteral("07"), tables);
    // The second new record is of no kind the file takes: the engine refuses it.
    EXPECT_ANY_THROW(ReplaceRestrictions(5, {rkCompany}, [](int, const QByteArray&) { return true; },
                                         {{rkCompany, QByteArray("CEG03   ")}, {99, QByteArray()}}));
    EXPECT_TRUE(CopyOfCompanyTables(installation_, QStringLiteral("07"), tables) == before);
    EXPECT_EQ(OwnRestrictions(rkCompany, 5).size(), 2);
}

// The users' lists, the managers' pages and the warehouses: a page's
// unticked items become its denials, the list boxes their own records, and
// the warehouses of another company stay as they were.
TEST_F(KarbTest, ListsManagerPagesAndWarehousesAreDeniedPageByPage)
{
    CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("TLISTFEJ.DAT"), QStringLiteral("UGYFEL.BDT")});
    int32_t secondList = 0;
    {
        TTopFile lists(installation_.ProgramDir(), QStringLiteral("TLISTFEJ.DAT"), 0, nullptr);
        for (const auto& [id, name] : {std::pair{1, "Vevők címei"}, std::pair{2, "Cikkek ára"}}) {
            auto list = Zero<schema::TLISTFEJ_Record>();
            list.id = uint16_t(id);
            SetShortBytes(list.nev, sizeof list.nev, ToCp1250(QString::fromUtf8(name)));
            InsertRecord(&lists, list);
            // Each round overwrites the position, so after the loop it is that of the second list,
            // Cikkek ára. The denial is stored by this position and not by the list's id of 2.
            lists.GetPosition(secondList);
        }
        TTopMan man;
        for (const auto& [code, warehouse] : {std::pair{"P0001", false}, std::pair{"R01", true}, std::pair{"R02", true}}) {
            auto partner = Zero<schema::UGYFEL_Record>();
            ledger::PutText(partner.kod, sizeof partner.kod, QString::fromLatin1(code));
            ledger::PutText(partner.nev, sizeof partner.nev, QStringLiteral("Név ") + QString::fromLatin1(code));
            // The 0x20 bit makes a partner a warehouse. P0001 lacks it, so the warehouse page
            // lists two entries out of three partners.
            partner.kapcs = warehouse ? 0x20 : 0;
            InsertRecord(man.Ugyfel(), partner);
        }
    }
    // A warehouse denial is the company folder's name in 8 bytes followed by the warehouse code in
    // 6. This one names R02 of another company.
    const QByteArray otherCompany = QByteArray("MASIK   ") + "R02   ";
    ReplaceRestrictions(5, {rkWarehouse}, [](int, const QByteArray&) { return true; }, {{rkWarehouse, otherCompany}});
    // The group's denial shows in the overview's effective right.
    ReplaceRestrictions(7, {rkPartnerPage}, [](int, const QByteArray&) { return true; },
                        {{rkPartnerPage, ToCp1250(QStringLiteral("Pénzügy")).leftJustified(40)}});

    QPointer<Tfkv32par> form = Open();
    ASSERT_EQ(form->Pages->count(), 8);
    ASSERT_EQ(form->FelhList->count(), 2);
    EXPECT_EQ(form->FelhList->item(1)->text(), QStringLiteral("Cikkek ára"));
    EXPECT_EQ(form->PartnerList->item(5)->text(), QStringLiteral("Pénzügy")) << "the access key's mark removed";
    EXPECT_EQ(form->TetelList->count(), 12);
    ASSERT_EQ(form->RakList->count(), 2);
    EXPECT_EQ(form->RakList->item(1)->text(), QStringLiteral("R02 Név R02"));
    EXPECT_EQ(form->RakList->item(1)->checkState(), Qt::Checked) << "denied in another company only";

    form->FelhList->item(1)->setCheckState(Qt::Unchecked);
    // This box has a restriction kind of its own, apart from the denied lists. ListaModositas
    // stays ticked, so no record of its kind may appear.
    form->UjLista->setChecked(false);
    ASSERT_TRUE(form->SaveLists());
    const QList<QByteArray> lists = OwnRestrictions(rkDesignedList, 5);
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(qFromLittleEndian<int32_t>(lists.first().constData()), secondList);
    EXPECT_EQ(OwnRestrictions(rkNoNewDesignedList, 5).size(), 1);
    EXPECT_TRUE(OwnRestrictions(rkNoListChange, 5).isEmpty());

    form->TetelList->item(2)->setCheckState(Qt::Unchecked);
    ASSERT_TRUE(form->SaveItemPages());
    ASSERT_EQ(OwnRestrictions(rkItemPage, 5).size(), 1);
    EXPECT_EQ(FromCp1250(OwnRestrictions(rkItemPage, 5).first().left(40)).trimmed(), QStringLiteral("Készletek"));

    form->RakList->item(0)->setCheckState(Qt::Unchecked);
    ASSERT_TRUE(form->SaveWarehouses());
    const QList<QByteArray> warehouses = OwnRestrictions(rkWarehouse, 5);
    // Saving replaces the denials of the current company only. The record of MASIK stays and R01
    // of the current company is added, which makes two.
    ASSERT_EQ(warehouses.size(), 2);
    EXPECT_TRUE(warehouses.contains(otherCompany));
    EXPECT_TRUE(warehouses.contains(CurrentCompanyFolderName().toLatin1().leftJustified(8) + "R01   "));

    form->LoadRights();
    EXPECT_EQ(form->FelhList->item(1)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(form->UjLista->isChecked());
    EXPECT_TRUE(form->ListaModositas->isChecked());
    EXPECT_EQ(form->RakList->item(0)->checkState(), Qt::Unchecked);
    const QList<QStringList> rows = form->DocumentationRows(form->DocumentationColumns(true), true);
    const auto rowOf = [&](const QString& object) {
        for (const QStringList& row : rows)
            if (row.first() == object)
                return row;
        return QStringList();
    };
    // Here the user's own denial decides: X for user 5, O for the group, X for the effective
    // right. Pénzügy below is the opposite case, where the group's denial gives the same effective
    // result.
    EXPECT_EQ(rowOf(QStringLiteral("Cikkek ára")), QStringList({"Cikkek ára", "X", "O", "X"}));
    EXPECT_EQ(rowOf(QStringLiteral("Pénzügy")), QStringList({"Pénzügy", "O", "X", "X"}));
    EXPECT_EQ(rowOf(QStringLiteral("R01 Név R01")), QStringList({"R01 Név R01", "X", "O", "X"}));
    EXPECT_EQ(rowOf(QStringLiteral("R02 Név R02")), QStringList({"R02 Név R02", "O", "O", "O"}));
    delete form;
}

} // namespace

// On the server the companies page is the server's grant too: a company
// unticked for user 5 is "permission denied" on every table of it for the
// user's own login role, whatever SQL client holds it, and ticked again it
// is readable at once, without a new setup.
TEST_F(KarbTest, OnTheServerTheCompaniesPageGrantsExactlyTheTickedCompaniesToTheUsersLoginRole)
{
    // Only an installation on the server has a workstation role, and without one there are no
    // login roles to ask.
    if (installation_.WorkstationRole().empty())
        GTEST_SKIP() << "the login roles are the server's (UGYV_TEST_BACKEND=server)";
    const QString other = installation_.RootDir() + QStringLiteral("CEG02/");
    ASSERT_TRUE(QDir().mkpath(other));
    // The form lists a company by its folder, so CEG02 needs one with tables in it before the form
    // opens.
    for (const QString& folder : {installation_.CompanyDir(), other})
        for (const char* table : {"SYSCFG.BDT", "UGYFEL.BDT"})
            CreateRecordFile(folder, QString::fromLatin1(table));
    // What a SQL client holding user 5's login role gets of a table.
    const auto state = [this](const std::string& sql) {
        PGconn* db = PQconnectdb(
            installation_.ServerConnection(installation_.WorkstationRole() + engine::pg::kUserLoginInfix + "5").c_str());
        PGresult* result = PQexec(db, sql.c_str());
        const char* code = PQresultErrorField(result, PG_DIAG_SQLSTATE);
        const std::string answer = PQstatus(db) != CONNECTION_OK ? PQerrorMessage(db) : code != nullptr ? code : "ok";
        PQclear(result);
        PQfinish(db);
        return answer;
    };
    const auto tables = [](const char* company) {
        // The company is the schema and the file name is the table. Both need quotes, because of
        // the capitals and because the dot in the table's name would otherwise separate two names.
        return std::vector<std::string>{std::string("\"") + company + "\".\"SYSCFG.BDT\"",
                                        std::string("\"") + company + "\".\"UGYFEL.BDT\""};
    };
    QPointer<Tfkv32par> form = Open();
    ASSERT_EQ(form->CegList->count(), 2);
    ASSERT_EQ(form->CegList->item(1)->text(), QStringLiteral("CEG02"));
    form->CegList->item(1)->setCheckState(Qt::Unchecked);
    ASSERT_TRUE(form->SaveCompanies()) << qPrintable(boxes_.LastBox().Text);
    for (const std::string& table : tables("CEG02")) {
        // 42501 is PostgreSQL's code for insufficient privilege. Reading and deleting are both
        // tried, as each is a separate privilege.
        EXPECT_EQ(state("SELECT * FROM " + table), "42501") << table;
        EXPECT_EQ(state("DELETE FROM " + table), "42501") << table;
    }
    // The other company must stay readable, so the refusal above cannot come from the role having
    // lost everything.
    for (const std::string& table : tables("CEG01"))
        EXPECT_EQ(state("SELECT * FROM " + table), "ok") << table;

    form->CegList->item(1)->setCheckState(Qt::Checked);
    ASSERT_TRUE(form->SaveCompanies()) << qPrintable(boxes_.LastBox().Text);
    for (const std::string& table : tables("CEG02"))
        EXPECT_EQ(state("SELECT * FROM " + table), "ok") << table;
    // The group's denial reaches its member's role as well.
    ReplaceRestrictions(7, {rkCompany}, [](int, const QByteArray&) { return true; },
                        {{rkCompany, QByteArray("CEG01   ")}});
    // The denial was written straight to the restriction file, without the form, so the server's
    // grants have to be brought in line by this call. User 5 has no company denial of its own at
    // this point; the refusal comes from group 7.
    GrantServerCompanyRights();
    EXPECT_EQ(state("SELECT * FROM " + tables("CEG01").front()), "42501");
    delete form;
}
