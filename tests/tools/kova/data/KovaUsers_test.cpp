// The program's users as KOVA names them: display names from the user file,
// their order, the lookups and their errors, the active users, the
// out-of-office dates, the logon users and the members of a group.
#include "tests/tools/kova/kit/KovaCachesFixture.h"

#include "base/core/TPrfStd.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopUsersNam.h"
#include "engine/btrcall.h"
#include "schema/records/USERSNAM.h"
#include "schema/records/USERSSTR.h"
#include "tools/kova/data/KovaViews.h"
#include "tests/tools/kova/kit/KovaUserFiles.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <cstring>
#include <thread>

using namespace kova::data;

namespace {

// Rows are written as brace lists by position, so a field put in the middle shifts the values of
// the tests below. The defaults describe an enabled single user without long name, mail or
// absence. The text pointers are only borrowed: their bytes must live until AddUser has copied
// them.
struct TUserRow {
    int32_t Id;
    const char* LogonName;
    const char* LongName = "";
    uint8_t Kind = 0;  // 1 a group
    uint8_t Enabled = 1;
    const char* Email = "";
    QDate OutOfOffice = {};
};

const QString kLongName45 = QStringLiteral("Árvíztűrő Tükörfúrógépgyártó Kft. Fejlesztési");

class KovaUsersTest : public KovaViewsTest {
protected:
    // Writes straight to the user file and does not touch the user cache. A test that has already
    // read the cache must call ResetUsers to see the new user.
    void AddUser(const TUserRow& user)
    {
        schema::USERSNAM_Record record =
            kovatest::UserRecord(user.Id, QString::fromUtf8(user.LogonName), QString::fromUtf8(user.LongName),
                                 QString::fromUtf8(user.Email), user.Kind, user.Enabled);
        // OutOfOfficeFileTime takes a day count from 30 December 1899: 1 January 1900 is 2, 15
        // January 2027 is 46402. A row without a date has an invalid QDate and gets 0, which reads
        // back as no date.
        const int64_t fileTime =
            user.OutOfOffice.isValid()
                ? OutOfOfficeFileTime(double(QDate(1899, 12, 30).daysTo(user.OutOfOffice)))
                : 0;
        // The field is raw bytes in the record, so the eight bytes of the number are copied
        // instead of assigned.
        std::memcpy(record.tavol, &fileTime, sizeof fileTime);
        kovatest::InsertUserRecord(installation_, record);
    }

    void AddLink(int32_t kind, int32_t group, int32_t member)
    {
        kovatest::AddUserLink(installation_, kind, group, member);
    }
};

QStringList DisplayNames(const std::vector<TKovaUser>& users)
{
    QStringList names;
    for (const TKovaUser& user : users)
        names << user.DisplayName;
    return names;
}

} // namespace

TEST_F(KovaUsersTest, DisplayNamesInTheHungarianOrder)
{
    AddUser({1, "odon", "Ödön Nagy"});
    AddUser({2, "abel"});
    AddUser({3, "olga", "olga tóth", 0, 0});
    AddUser({4, "fejlesztok", "Csapat", 1});
    AddUser({5, "cukor", "Cukor Béla"});
    const QByteArray name45 = kLongName45.toUtf8();
    // Checks the length in characters, not bytes; the accented letters make the UTF-8 form longer.
    // The name has to exceed the 40 characters expected below, or the cut would not be tested.
    ASSERT_EQ(kLongName45.size(), 45);
    AddUser({6, "hosszu", name45.constData()});
    const std::vector<TKovaUser> users = caches_->Users.Users();
    // "abel" has no long name and is sorted by its logon name among the long ones. "Cukor Béla"
    // comes before "Csapat" because "cs" is a separate letter, and small "olga" stands between the
    // capitals.
    EXPECT_EQ(DisplayNames(users), (QStringList{"abel", kLongName45.left(40), "Cukor Béla", "Csapat", "olga tóth",
                                                "Ödön Nagy"}));
    ASSERT_EQ(users.size(), 6u);
    // Positions 3 and 4 are those of the sorted list: the group "Csapat" and the disabled "olga
    // tóth".
    EXPECT_EQ(users[3].ObjType, 1) << "groups are listed too";
    EXPECT_FALSE(users[4].Enabled) << "disabled users are listed too";
}

TEST_F(KovaUsersTest, LookupsByIdAndName)
{
    AddUser({1, "anna", "Kovács Anna", 0, 1, "anna@ceg.hu"});
    AddUser({2, "kanna", "Kovács Anna", 0, 1, "masik@ceg.hu"});
    AddUser({3, "bela", "", 0, 1, "bela@ceg.hu"});
    TKovaUsers& users = caches_->Users;

    EXPECT_EQ(users.GetUserName(3), "bela") << "no long name: the logon name";
    EXPECT_EQ(users.GetUserMail(1), "anna@ceg.hu");
    // UserIndex returns a position in the sorted list, not an ID, so it holds only for the list as
    // it is now cached.
    EXPECT_EQ(users.Users()[size_t(users.UserIndex(3))].ID, 3);
    // Case is ignored, and two users share this name. Either ID is accepted, so callers cannot
    // rely on which of them is found.
    const int shared = users.FindUserID("KOVÁCS anna");
    EXPECT_TRUE(shared == 1 || shared == 2) << shared;
    // Only the whole display name matches. A part of it or an empty text gives -1, where the
    // lookups by ID throw.
    EXPECT_EQ(users.FindUserID("Kovács"), -1);
    EXPECT_EQ(users.FindUserID(""), -1);

    const std::function<void()> absent[] = {[&] { users.GetUserName(77); }, [&] { users.GetUserMail(77); },
                                            [&] { users.UserIndex(77); }};
    for (const auto& lookup : absent) {
        try {
            lookup();
            ADD_FAILURE() << "an absent user was found";
        } catch (const EKovaException& error) {
            EXPECT_EQ(error.Message(), "Nem található a(z) 77 kódú felhasználó rekord.");
        }
    }
}

TEST_F(KovaUsersTest, ActiveUsersInTheCachesOrder)
{
    AddUser({1, "zoli", "Zoltán"});
    AddUser({2, "adam", "Ádám", 0, 0});
    AddUser({3, "csoport", "Beszerzés", 1});
    AddUser({4, "eva", "Éva"});
    // Starts with an old entry, which must be gone afterwards: filling replaces the list.
    TStringObjects list{{"régi", 0}};
    caches_->Users.FillActiveUsers(list, true);
    QStringList texts;
    for (const TStringObject& item : list)
        texts << item.Text;
    // The disabled "Ádám" is left out, the group stays in. With the placeholder at 0, "Éva" is at
    // position 2 and carries her whole user record, ID 4.
    EXPECT_EQ(texts, (QStringList{"(Nincs)", "Beszerzés", "Éva", "Zoltán"}));
    EXPECT_EQ(list[0].Object.value<TKovaUser>().ID, -1);
    EXPECT_EQ(list[2].Object.value<TKovaUser>().ID, 4);
    caches_->Users.FillActiveUsers(list, false);
    EXPECT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].Text, "Beszerzés");
}

TEST_F(KovaUsersTest, OutOfOffice)
{
    AddUser({1, "anna"});
    AddUser({2, "bela", "", 0, 1, "", QDate(2027, 1, 15)});
    TKovaUsers& users = caches_->Users;
    // A marker value that shows whether the call wrote to date. For user -1 it stays as it was;
    // for a user without an absence it is overwritten with an invalid date. Both return false, so
    // the result must be checked before the date is used.
    const QDateTime untouched = QDate(2000, 1, 1).startOfDay();
    QDateTime date = untouched;
    EXPECT_FALSE(users.GetUserOutOfOffice(-1, date));
    EXPECT_EQ(date, untouched);
    EXPECT_FALSE(users.GetUserOutOfOffice(1, date)) << "tavol 0 is no date";
    EXPECT_FALSE(date.isValid());
    EXPECT_TRUE(users.GetUserOutOfOffice(2, date));
    EXPECT_EQ(date.date(), QDate(2027, 1, 15));
}

TEST_F(KovaUsersTest, LogonUsersAndGroupMembers)
{
    AddUser({1, "anna"});
    AddUser({2, "bela", "", 0, 0});
    AddUser({3, "csoport", "", 1});
    AddUser({4, "dora"});
    // The arguments are kind, group and member. One link has another kind and one another group,
    // so a query that ignored either would return user 2 among the members of kind 5.
    AddLink(5, 3, 1);
    AddLink(5, 3, 4);
    AddLink(2, 3, 2);
    AddLink(5, 9, 2);
    // The logon users leave out the disabled user 2 and group 3. The member query does not look at
    // the enabled flag: user 2 is still listed under kind 2.
    EXPECT_EQ(kovatest::SortedFirstColumn(caches_->Users.OpenLoginUsers()), (std::vector<int>{1, 4}));
    EXPECT_EQ(kovatest::SortedFirstColumn(caches_->Users.OpenGroupMembers(5, 3)), (std::vector<int>{1, 4}));
    EXPECT_EQ(kovatest::SortedFirstColumn(caches_->Users.OpenGroupMembers(2, 3)), std::vector<int>{2});
}

TEST_F(KovaUsersTest, TheUserCacheIsReadAgainOnlyAfterItsReset)
{
    AddUser({1, "anna"});
    EXPECT_EQ(caches_->Users.Users().size(), 1u);
    // Added to the file behind a cache that the check above has already filled, so the count stays
    // 1 until the reset.
    AddUser({2, "bela"});
    EXPECT_EQ(caches_->Users.Users().size(), 1u);
    caches_->Users.ResetUsers();
    EXPECT_EQ(caches_->Users.Users().size(), 2u);
}

// The data module names its user through the cache.
TEST_F(KovaUsersTest, TheModulesUserGetsItsDisplayName)
{
    AddUser({6, "gabor", "Szabó Gábor"});
    dm_.SetUserID(6);
    EXPECT_EQ(dm_.UserDisplayName, "Szabó Gábor");
}

// Worker threads name users while the window thread resets the cache.
TEST_F(KovaUsersTest, ThreadsReadWhileTheCacheIsReset)
{
    for (int id = 1; id <= 20; ++id) {
        // The row keeps only a pointer, so the bytes are held in a named variable until AddUser
        // returns. No long name is given, so the display name equals this logon name.
        const QByteArray logon = QStringLiteral("user%1").arg(id).toLatin1();
        AddUser({id, logon.constData()});
    }
    std::atomic<int> wrong{0};
    // Equals the number of readers; the resetting loop ends when the last one has counted itself
    // out.
    std::atomic<int> running{3};
    std::vector<std::thread> readers;
    for (int reader = 0; reader < 3; ++reader)
        readers.emplace_back([&] {
            // Each thread makes 2000 lookups. GetUserName throws for an absent user, and an
            // exception leaving a thread function ends the whole program, so a reader that met an
            // emptied list would not merely raise the count.
            for (int round = 0; round < 100; ++round)
                for (int id = 1; id <= 20; ++id)
                    if (caches_->Users.GetUserName(id) != QStringLiteral("user%1").arg(id))
                        ++wrong;
            --running;
        });
    while (running > 0)
        caches_->Users.ResetUsers();
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(wrong.load(), 0);
}
