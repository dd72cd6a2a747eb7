/*
 * Checks the stores behind logins, group memberships and restrictions against real record files.
 * Each test writes its records through the fixture, then asks the shared tables from UsersNames
 * and UserRights or the restriction functions, and often reads the file again to see what was
 * stored. The names are read once and kept, so records added later show up only after a reload.
 * The restriction checks combine both sides: they look for records of the user and of the groups
 * that view 0 links him to directly.
 */
#include "tests/app/users/UsersFixture.h"

#include "app/records/users/ClearPasswords.h"
#include "base/core/Exceptions.h"
#include "base/tables/TTopUsersNam.h"

#include <QDateTime>
#include <QMenu>
#include <QTreeWidget>

#include <functional>

namespace {

using Names = UsersTest;

TEST_F(Names, APasswordLogsInOnlyAnEnabledUserWithTheRightTexts)
{
    AddUser({1, "anna", "titok"});
    AddUser({2, "bela", "jelszo", 0, 0});       // disabled
    AddUser({3, "konyveles", "csoport", 1});     // a group
    struct Case { const char* Name; const char* Password; int32_t Id; };
    // Blanks around the name and the password are ignored, but case counts in both. A disabled
    // user and a group are refused even with the right password, with the same -1 as an unknown
    // name.
    const Case cases[] = {
        {"anna", "titok", 1},       {"  anna  ", " titok   ", 1}, {"Anna", "titok", -1},
        {"anna", "Titok", -1},      {"anna", "", -1},              {"bela", "jelszo", -1},
        {"konyveles", "csoport", -1}, {"senki", "titok", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UsersNames().Authenticate(c.Name, c.Password), c.Id) << c.Name << "/" << c.Password;
        // An id of 0 is the supervisor, so success has to be tested as >= 0 and not as nonzero.
        EXPECT_EQ(UsersNames().CheckPassword(c.Name, c.Password), c.Id >= 0) << c.Name;
    }
}

// A lookup by name stops at the first row, id 4, while a login must go on to the row whose
// password fits, id 9. Taking the id from the name lookup would log in as the wrong account. The
// old password fits only the disabled row and gives -1.
TEST_F(Names, TheIdOfTheRowThatMatchedLogsInWhenNamesRepeat)
{
    AddUser({4, "anna", "regi", 0, 0});  // the disabled old account comes first
    AddUser({9, "anna", "uj"});
    EXPECT_EQ(UsersNames().FindByLogonName("anna"), 4);
    EXPECT_EQ(UsersNames().Authenticate("anna", "uj"), 9);
    EXPECT_EQ(UsersNames().Authenticate("anna", "regi"), -1);
}

TEST_F(Names, APasswordLeftAsTextInTheFileLogsNobodyInAndIsLeftAsItIs)
{
    AddUnhashedUser({5, "anna", "titok"});
    for (const char* typed : {"titok", "titok ", "rossz", ""})
        EXPECT_EQ(UsersNames().Authenticate("anna", typed), -1) << typed;
    const schema::USERSNAM_Record stored = StoredUser(5);
    EXPECT_FALSE(TTopUsersNam::HoldsStoredPassword(&stored)) << "a login rewrites nothing";
    // Reading the file again shows that the refusal comes from the stored record and does not
    // depend on the rows already in memory.
    UsersNames().Reload();
    EXPECT_EQ(UsersNames().Authenticate("anna", "titok"), -1);
}

// A users file that refuses the writes converts nothing, and the error names
// the file; the check of a file that can be written changes nothing.
TEST_F(Names, AConversionTheFileRefusesChangesNoRecordAndSaysWhichFile)
{
    AddUser({0, "rendszergazda", "fonok"});
    AddUnhashedUser({3, "anna", "titok"});
    AddUnhashedUser({4, "bela", "jelszo"});
    // The mode -2 opens for reading only, so any write through this object is refused.
    TTopUsersNam readOnly(ProgramDir(), QStringLiteral("USERSNAM.DAT"), -2, nullptr);
    for (const auto& attempt : {std::function<void()>([&] { HashClearPasswords(readOnly); }),
                                std::function<void()>([&] { CheckUsersFileWritable(readOnly); })}) {
        try {
            attempt();
            ADD_FAILURE() << "the read-only file took the write";
        } catch (const Exception& error) {
            EXPECT_TRUE(error.Message().startsWith("Az állomány nem írható: " + FilePath("USERSNAM.DAT")))
                << qPrintable(error.Message());
        }
        // Both calls must leave the message flag on even when they end in an exception, or later
        // errors on this file would go unshown.
        EXPECT_TRUE(readOnly.ErrorMsg) << "the file's own error boxes come back";
    }
    for (const int32_t id : {3, 4}) {
        const schema::USERSNAM_Record stored = StoredUser(id);
        EXPECT_FALSE(TTopUsersNam::HoldsStoredPassword(&stored)) << id;
    }
    TTopUsersNam writable(ProgramDir(), QStringLiteral("USERSNAM.DAT"), 0, nullptr);
    EXPECT_NO_THROW(CheckUsersFileWritable(writable));
    const schema::USERSNAM_Record untouched = StoredUser(3);
    EXPECT_FALSE(TTopUsersNam::HoldsStoredPassword(&untouched)) << "the check writes nothing";
    // Only the two text passwords are converted and reported, in order of id. The supervisor was
    // added through the users file class, so his is already a hash and he is not listed.
    EXPECT_EQ(HashClearPasswords(writable).Converted, QStringList({"anna", "bela"}));
}

// Three failures cost nothing, then the wait doubles from 250 ms: the fourth gives 250, the sixth
// 1000, the tenth 250 * 2^6 = 16000. It stays there, and the case of 1000 failures proves that a
// large count does not overflow the doubling.
TEST_F(Names, TheWaitAfterAFailedLoginGrowsToABound)
{
    using std::chrono::milliseconds;
    const std::pair<int, milliseconds> cases[] = {
        {0, milliseconds(0)},     {1, milliseconds(0)},     {3, milliseconds(0)},
        {4, milliseconds(250)},   {5, milliseconds(500)},   {6, milliseconds(1000)},
        {9, milliseconds(8000)},  {10, milliseconds(16000)}, {11, milliseconds(16000)},
        {1000, milliseconds(16000)},
    };
    for (const auto& [failures, wait] : cases)
        EXPECT_EQ(FailedLoginDelay(failures), wait) << failures;
}

TEST_F(Names, FailedLoginsCountPerLogonNameUntilAMatchAndNeverLockTheUserOut)
{
    AddUser({0, "rendszergazda", "titok"});
    AddUser({1, "anna", "jelszo"});
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(UsersNames().Authenticate("rendszergazda", "rossz"), -1);
    // The count is kept under the trimmed name, so adding blanks does not start a new one.
    EXPECT_EQ(UsersNames().FailedLogins(" rendszergazda "), 4);
    EXPECT_EQ(UsersNames().FailedLogins("anna"), 0) << "another user's tries do not count";
    EXPECT_EQ(UsersNames().Authenticate("senki", "x"), -1);
    EXPECT_EQ(UsersNames().FailedLogins("senki"), 1) << "a name nobody has counts too";
    // Four failures are past the free tries, yet the right password is still accepted at once and
    // sets the count back to 0. The wait is a separate value from FailedLoginDelay and not a lock
    // inside Authenticate.
    EXPECT_EQ(UsersNames().Authenticate("rendszergazda", "titok"), TUsersNames::SupervisorId);
    EXPECT_EQ(UsersNames().FailedLogins("rendszergazda"), 0);
}

TEST_F(Names, LookupsByPositionNameAndId)
{
    AddUser({7, "zoli", "x", 0, 1, "Zöld Zoltán"});
    AddUser({2, "eva", "x", 0, 1, "Kovács Éva"});
    TUsersNames& names = UsersNames();
    ASSERT_EQ(names.Count(), 2);
    // Positions follow the id and not the order of insertion, so 2 comes before 7. A position
    // outside the list gives -1 or an empty string instead of failing.
    EXPECT_EQ(names.IdAt(0), 2);
    EXPECT_EQ(names.IdAt(1), 7);
    EXPECT_EQ(names.IdAt(2), -1);
    // The logon name comes back at its full field width of 20, blanks included; callers that show
    // or compare it have to trim.
    EXPECT_EQ(names.LogonNameAt(1), QStringLiteral("zoli").leftJustified(20));
    EXPECT_EQ(names.LogonNameAt(-1), QString());
    EXPECT_EQ(names.FindByLongName(" Kovács Éva "), 2);
    EXPECT_EQ(names.FindByLongName("kovács éva"), -1);
    EXPECT_EQ(names.FindByLongNameCI("KOVÁCS ÉVA"), 2);
    EXPECT_EQ(names.GetLongName(7), "Zöld Zoltán");
    EXPECT_EQ(names.GetLongName(8), "");
    EXPECT_EQ(names.GetEmail(7), QString(40, u' '));
    // An unknown id gives 40 blanks as e-mail, the same as a user without one, whereas the title
    // and the long name of an unknown id are empty strings.
    EXPECT_EQ(names.GetEmail(8), QString(40, u' '));
    EXPECT_EQ(names.GetTitle(8), "");
    char field[20];
    EXPECT_TRUE(names.GetLogonNameField(2, field));
    EXPECT_EQ(QByteArray(field, 20), QByteArray("eva").leftJustified(20));
    // A failed lookup still overwrites the buffer with blanks, so the name of the previous user
    // can't stay in it.
    EXPECT_FALSE(names.GetLogonNameField(3, field));
    EXPECT_EQ(QByteArray(field, 20), QByteArray(20, ' '));

    AddUser({3, "uj", "x"});
    EXPECT_EQ(names.FindByLogonName("uj"), -1) << "read once";
    names.Reload();
    EXPECT_EQ(names.FindByLogonName("uj"), 3);
}

TEST_F(Names, OutOfOfficeIsTheRecordsWindowsFileTimeInLocalTime)
{
    const QDateTime noon(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC);
    // File time counts steps of 100 ns from 1601, so a millisecond is 10000 of them, and the
    // constant added is the distance from 1601 to 1970.
    const int64_t fileTime = noon.toMSecsSinceEpoch() * 10000 + 116444736000000000LL;
    AddUser({1, "a", "x", 0, 1, "", fileTime});
    // A negative time and the largest possible one both count as not set and give 0, as an unknown
    // id does.
    AddUser({2, "b", "x", 0, 1, "", -5});
    AddUser({3, "c", "x", 0, 1, "", 0x7FFFFFFFFFFFFFFFLL});
    const QDateTime local = noon.toLocalTime();
    // Whole days since 30 December 1899 plus the part of the day gone by. In a zone at UTC this is
    // 46083.5 for noon on 2 March 2026.
    const double expected = QDate(1899, 12, 30).daysTo(local.date()) + local.time().msecsSinceStartOfDay() / 86400000.0;
    EXPECT_NEAR(UsersNames().GetOutOfOffice(1), expected, 1e-9);
    EXPECT_EQ(UsersNames().GetOutOfOffice(2), 0);
    EXPECT_EQ(UsersNames().GetOutOfOffice(3), 0);
    EXPECT_EQ(UsersNames().GetOutOfOffice(9), 0);
    // A double near 46083 days has steps of about 0.6 microseconds, coarser than the 100 ns of a
    // file time. The way back therefore has to round to give the exact value for a local time that
    // is no exact binary fraction.
    EXPECT_EQ(OutOfOfficeFileTime(expected), fileTime);
    EXPECT_EQ(OutOfOfficeFileTime(0), 0);
}

TEST_F(Names, AMissingUsersFileRaisesUntilItExists)
{
    RemoveFile("USERSNAM.DAT");
    try {
        UsersNames();
        FAIL() << "no error";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), "Az állomány nem található (2) " + FilePath("USERSNAM.DAT"));
    }
    // The failed first read must leave no half-made table behind: once the file exists, the next
    // UsersNames call reads it normally.
    CreateRecordFile(ProgramDir(), "USERSNAM.DAT");
    AddUser({1, "anna", "titok"});
    EXPECT_EQ(UsersNames().Count(), 1);
}

TEST_F(Names, FreshEmptyFilesReadAndSaveWithoutAnError)
{
    EXPECT_EQ(UsersNames().Count(), 0);
    // An empty name with an empty password must match nobody, also when there are no users at all.
    EXPECT_EQ(UsersNames().Authenticate("", ""), -1);
    EXPECT_TRUE(UserRights().Links().empty());
    UserRights().Save();
    EXPECT_FALSE(CompanyDenied("CEG01", 1));
    EXPECT_TRUE(FavouriteMenuItems(1).isEmpty());
    EXPECT_TRUE(boxes_->Boxes().empty());
}

using Rights = UsersTest;

TEST_F(Rights, MembershipIsOneLevelDeepAndPerView)
{
    AddLink(0, 20, 1);   // user 1 in group 20
    AddLink(0, 30, 20);  // group 20 in group 30
    AddLink(0, -1, 30);
    AddLink(2, 40, 1);
    TUserRights& rights = UserRights();
    EXPECT_TRUE(rights.IsMember(0, 20, 1));
    // User 1 is in 20 and 20 is in 30, but membership is not passed on, so 1 is not in 30. A
    // caller that wants the wider circle has to climb the groups itself.
    EXPECT_FALSE(rights.IsMember(0, 30, 1));
    EXPECT_FALSE(rights.IsMember(2, 20, 1));
    EXPECT_EQ(rights.GetParents(0, 1), (QList<int32_t>{20}));
    // Group 30 hangs under -1, which only marks the top level. Returned as a parent it would be
    // taken for a group id.
    EXPECT_EQ(rights.GetParents(0, 30), QList<int32_t>{}) << "the top-level mark is no parent";
    EXPECT_EQ(rights.GetParents(2, 1), (QList<int32_t>{40}));
    EXPECT_TRUE(rights.ViewHasRows(2));
    EXPECT_FALSE(rights.ViewHasRows(3));
}

TEST_F(Rights, ASecondParentGroupSharedWithTheLoggedInUserCounts)
{
    AddLink(1, 50, 7);
    AddLink(1, 60, 7);
    AddLink(1, 60, 3);
    AddLink(1, 70, 4);
    PrgIni().UserNumber = 3;
    // User 7 is in 50 and 60, the logged-in user 3 only in 60. Looking at just the first parent
    // would miss the shared group.
    EXPECT_TRUE(UserRights().SharesGroupWithCurrentUser(1, 7));
    EXPECT_FALSE(UserRights().SharesGroupWithCurrentUser(1, 4));
    // View 0 has no links, which here means no shared group; CanSeeUserRecord, by contrast, lets
    // everything be seen in a view without links.
    EXPECT_FALSE(UserRights().SharesGroupWithCurrentUser(0, 7));
}

TEST_F(Rights, RemovingAGroupDropsItsOwnLinksAndThoseOfItsMembersToIt)
{
    AddLink(0, 20, 1);
    AddLink(0, 20, 2);
    AddLink(0, -1, 20);
    AddLink(3, 20, 1);
    AddLink(0, 21, 1);
    UserRights().RemoveId(20);
    // The id goes from every view, view 3 included, both as parent and as member. The call writes
    // the file itself, as the stored links show without a Save.
    const std::vector<TUserRights::TLink> kept = {{0, 21, 1}};
    EXPECT_EQ(UserRights().Links(), kept);
    EXPECT_EQ(StoredLinks(), kept);
}

TEST_F(Rights, ViewsAreClearedCopiedAndSavedInKeyOrder)
{
    AddLink(1, 5, 2);
    AddLink(0, 9, 1);
    AddLink(0, -1, 9);
    TUserRights& rights = UserRights();
    rights.CopyView(0, 4);
    rights.ClearView(1);
    rights.Save();
    // Rows are ordered by view, then parent, then member, so -1 comes before 9. The links were
    // added in another order, and the copy in view 4 follows the same rule.
    const std::vector<TUserRights::TLink> expected = {{0, -1, 9}, {0, 9, 1}, {4, -1, 9}, {4, 9, 1}};
    EXPECT_EQ(StoredLinks(), expected);
}

TEST_F(Rights, ASaveInsideAnAbortedTransactionLeavesTheFileAsItWas)
{
    AddLink(0, 9, 1);
    UserRights().ClearView(0);
    // Save must join a transaction that is already open and leave ending it to the caller. If it
    // committed by itself, the abort below could not bring the link back.
    ASSERT_TRUE(BeginTransaction());
    UserRights().Save();
    EXPECT_TRUE(InTransaction()) << "the caller's transaction stays open";
    AbortTransaction();
    EXPECT_EQ(StoredLinks(), (std::vector<TUserRights::TLink>{{0, 9, 1}}));
}

TEST_F(Rights, TreesAreStoredAndFilledBack)
{
    AddUser({1, "zoli", "x"});
    AddUser({2, "adam", "x"});
    AddUser({10, "csoport", "x", 1});
    QTreeWidget tree;
    auto* root = new QTreeWidgetItem(&tree, {"Felhasználók"});
    // The root carries -1, which becomes the parent stored for everything directly below it.
    root->setData(0, UserIdRole, -1);
    auto* group = new QTreeWidgetItem(root, {"csoport"});
    group->setData(0, UserIdRole, 10);
    new QTreeWidgetItem(group, {"zoli"});
    group->child(0)->setData(0, UserIdRole, 1);
    new QTreeWidgetItem(root, {"adam"});
    root->child(1)->setData(0, UserIdRole, 2);
    UserRights().StoreTree(tree, 3);
    // Rows follow the walk through the tree: a group, then its members, then the next sibling.
    // That is why adam comes after zoli here.
    const std::vector<TUserRights::TLink> stored = {{3, -1, 10}, {3, 10, 1}, {3, -1, 2}};
    EXPECT_EQ(UserRights().Links(), stored);

    QTreeWidget filled;
    std::vector<std::pair<QString, int32_t>> added;
    const auto add = [&](QTreeWidgetItem* node, const QString& name, int32_t id) {
        added.emplace_back(name, id);
        auto* item = node ? new QTreeWidgetItem(node, {name.trimmed()}) : new QTreeWidgetItem(&filled, {name.trimmed()});
        item->setData(0, UserIdRole, id);
    };
    // A null node asks for the top level of the view. Only that level is added, so zoli does not
    // appear yet.
    UserRights().FillChildren(filled, nullptr, 3, add);
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0], std::make_pair(QStringLiteral("csoport").leftJustified(20), 10));
    ASSERT_EQ(filled.topLevelItemCount(), 2);
    EXPECT_EQ(filled.topLevelItem(0)->text(0), "adam") << "sorted by name";
    EXPECT_EQ(filled.topLevelItem(0)->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicatorWhenChildless);
    // A group shows its arrow before its children exist, so the user can open it and have them
    // filled in then. A plain user gets no arrow.
    EXPECT_EQ(filled.topLevelItem(1)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    // The second call on the group's node adds its members and expands it.
    UserRights().FillChildren(filled, filled.topLevelItem(1), 3, add);
    ASSERT_EQ(filled.topLevelItem(1)->childCount(), 1);
    EXPECT_EQ(filled.topLevelItem(1)->child(0)->data(0, UserIdRole).toInt(), 1);
    EXPECT_TRUE(filled.topLevelItem(1)->isExpanded());
}

TEST_F(Rights, TheViewMenuNamesTheSevenViewsAndTicksOne)
{
    QMenu menu;
    menu.addAction("régi");
    int clicked = -1;
    UserRights().BuildViewMenu(menu, true, [&](int view) { clicked = view; });
    const QList<QAction*> actions = menu.actions();
    // Seven and not eight: building the menu first removes what was in it, so it can be rebuilt
    // for the same menu object.
    ASSERT_EQ(actions.size(), 7);
    EXPECT_EQ(actions[0]->text(), "Normál");
    EXPECT_EQ(actions[6]->text(), "KOVA funkcionális jogosultságok");
    TUserRights::CheckViewMenu(menu, 4);
    // Each action carries its view number as data, and the tick is set by that number for exactly
    // one of them.
    for (QAction* action : actions)
        EXPECT_EQ(action->isChecked(), action->data().toInt() == 4) << action->text().toStdString();
    actions[5]->trigger();
    EXPECT_EQ(clicked, 5);
}

using Restrictions = UsersTest;

TEST_F(Restrictions, ARecordOfTheUserOrOfADirectGroupInViewZeroDenies)
{
    AddLink(0, 20, 1);   // user 1 in group 20
    AddLink(0, 30, 20);  // group 20 in group 30
    AddLink(1, 40, 1);   // another view
    AddRestriction(rkCompany, 20, "CEG01   ");
    AddRestriction(rkCompany, 30, "CEG02   ");
    AddRestriction(rkCompany, 40, "CEG03   ");
    AddRestriction(rkCompany, 1, "ceg04   ");
    AddRestriction(rkMenuItem, 20, Int16Payload(512));
    struct Case { const char* Company; bool Denied; };
    // The company may come as a path, whose last folder counts, and case is ignored on both sides.
    // CEG02 stays open because group 30 is two levels up, CEG03 because group 40 is linked in view
    // 1 only.
    for (const Case& c : {Case{"CEG01", true}, Case{"/inst/Ceg01/", true}, Case{"CEG02", false},
                          Case{"CEG03", false}, Case{"CEG04", true}, Case{"CEG05", false}})
        EXPECT_EQ(CompanyDenied(c.Company, 1), c.Denied) << c.Company;
    EXPECT_TRUE(MenuItemDenied(512, 1));
    EXPECT_FALSE(MenuItemDenied(513, 1));
    EXPECT_FALSE(MenuItemDenied(512, 2));
}

TEST_F(Restrictions, TheSupervisorIsExemptFromMenuAndListKindsOnly)
{
    AddRestriction(rkCompany, 0, "CEG01   ");
    AddRestriction(rkMenuItem, 0, Int16Payload(7));
    AddRestriction(rkNoListChange, 0, {});
    AddRestriction(rkPartnerPage, 0, QByteArray("Kapcsolatok").leftJustified(40));
    // User 0 is still bound by company and page records, while menu and list records stored for
    // him have no effect.
    EXPECT_TRUE(CompanyDenied("CEG01", 0));
    EXPECT_FALSE(MenuItemDenied(7, 0));
    EXPECT_TRUE(RestrictionPayloads(rkNoListChange, 0).isEmpty());
    ASSERT_EQ(RestrictionPayloads(rkPartnerPage, 0).size(), 1);
    EXPECT_EQ(RestrictionPayloads(rkPartnerPage, 0).first(), QByteArray("Kapcsolatok").leftJustified(40));
}

TEST_F(Restrictions, FavouritesAreTheUsersOwnAndNeverTwice)
{
    AddLink(0, 20, 1);
    AddFavouriteMenuItem(1, 300);
    // 70000 does not fit in 16 bits, so favourites must keep the full number; cut to 16 bits it
    // would read back as 4464.
    AddFavouriteMenuItem(1, 70000);
    AddFavouriteMenuItem(1, 300);
    AddFavouriteMenuItem(20, 5);
    EXPECT_EQ(FavouriteMenuItems(1), (QList<int>{300, 70000}));
    RemoveFavouriteMenuItem(1, 300);
    // Removing an item that isn't there does nothing and raises no error.
    RemoveFavouriteMenuItem(1, 301);
    EXPECT_EQ(FavouriteMenuItems(1), (QList<int>{70000}));
    // User 1 is in group 20, yet the group's favourite 5 is not in his list: favourites are not
    // inherited the way denials are.
    EXPECT_EQ(FavouriteMenuItems(20), (QList<int>{5}));
}

// If the file can't be read, the answer is unknown, and returning false would open everything that
// is denied. The error goes to the caller as an exception, with no message box on the way.
TEST_F(Restrictions, AnUnopenableFileRaisesInsteadOfAllowing)
{
    RemoveFile("USERSPER.DAT");
    EXPECT_THROW(CompanyDenied("CEG01", 1), Exception);
    EXPECT_THROW(MenuItemDenied(1, 1), Exception);
    EXPECT_THROW(FavouriteMenuItems(1), Exception);
    EXPECT_TRUE(boxes_->Boxes().empty());
}

} // namespace
