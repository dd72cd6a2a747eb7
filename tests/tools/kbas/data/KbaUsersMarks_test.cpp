// The knowledge base's users and their unread marks.
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestRecords.h"
#include "tests/tools/kbas/kit/FailingDeletes.h"
#include "tests/tools/kbas/kit/KbasInstallation.h"
#include "tools/kbas/data/KbaMarks.h"
#include "tools/kbas/data/KbaTopics.h"
#include "tools/kbas/data/KbaUsers.h"

#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace kbas;

namespace {

// Each test starts with a user file and a mark file that are empty. Users added here get their id
// on insertion, and the mark functions then take that id together with a topic id.
class KbaUsers : public ::testing::Test {
protected:
    void SetUp() override { kbas_.Open(files_); }

    // InsertNewUser fills in the id, and the six bytes of it are returned without a terminating
    // zero.
    QByteArray Add(const QString& name, uint32_t rights = 0xFFFFFFFFu)
    {
        TUserRecord user = MakeUser(QString(), name, QStringLiteral("jelszo"), name + QStringLiteral("@x.hu"), rights);
        EXPECT_TRUE(InsertNewUser(*files_.Users, user));
        return QByteArray(user.UserId, 6);
    }

    TMessageBoxAnswerer boxes_;
    TKbasInstallation kbas_;
    TKbaFiles files_;
};

TEST_F(KbaUsers, TheAdministratorIsThereWheneverTheLoginAsks)
{
    // The numbering starts at 000001 even though 000000 is free. That id stays reserved for the
    // administrator, who is added only afterwards.
    EXPECT_EQ(Add(QStringLiteral("kovács")), QByteArray("000001")) << "the first user of an empty file";
    EnsureAdministrator(*files_.Users, InitialAdminPassword());
    TUserRecord admin{};
    ASSERT_TRUE(FindUserByName(*files_.Users, QStringLiteral("admin"), admin)) << "names compare upper-cased";
    EXPECT_EQ(UserId(admin), QStringLiteral("000000"));
    // All 32 bits set, read as a signed number.
    EXPECT_EQ(Unpacked(admin.Rights), -1);
    EXPECT_TRUE(PasswordMatches(admin, QStringLiteral(" kavot "))) << "the password compares trimmed, upper-cased";
    EXPECT_FALSE(PasswordMatches(admin, QStringLiteral("kavo")));
    // The record is searched as raw bytes, so every field is covered, in the upper-cased form that
    // the comparison uses.
    const QByteArray stored(reinterpret_cast<const char*>(&admin), sizeof admin);
    EXPECT_EQ(stored.indexOf("KAVOT"), -1) << "no password in the clear";

    uint8_t key[255] = {};
    std::memcpy(key, "000000", 6);
    files_.Users->DataLen = sizeof admin;
    // The delete acts on the record the file stands on, so the administrator is fetched by id
    // first.
    ASSERT_TRUE(files_.Users->btrv(engine::op::kGetEqual, &admin, 0, key));
    ASSERT_TRUE(files_.Users->btrv(engine::op::kDelete, &admin, 0, key));
    // With the record gone it is created anew under the same name, this time with the password
    // given here.
    EnsureAdministrator(*files_.Users, QStringLiteral("MASIK"));
    ASSERT_TRUE(FindUserByName(*files_.Users, QStringLiteral("ADMIN"), admin)) << "a deleted administrator returns";
    EXPECT_TRUE(PasswordMatches(admin, QStringLiteral("masik")));
    // Deleting and restoring the administrator leaves the numbering alone: the next user follows
    // 000001.
    EXPECT_EQ(Add(QStringLiteral("Nagy")), QByteArray("000002"));
}

TEST_F(KbaUsers, ChangesThatKeyOneRefuses)
{
    Add(QStringLiteral("Kovács"));
    const QByteArray nagy = Add(QStringLiteral("Nagy"));
    // Differs from the stored name in case only. Names are kept upper-cased, so both come to the
    // same key.
    TUserRecord twin = MakeUser(QString(), QStringLiteral("kovács"), QStringLiteral("x"), QStringLiteral("y"), 0);
    EXPECT_FALSE(InsertNewUser(*files_.Users, twin)) << "a second user of a name";
    TUserRecord user{};
    ASSERT_TRUE(FindUserById(*files_.Users, nagy, user));
    SetField(user.Name, sizeof user.Name, QStringLiteral("KOVÁCS"));
    EXPECT_FALSE(UpdateUser(*files_.Users, user)) << "renamed to another's name";
    // The refused change still stands in the local record, so the user is read again to see what
    // the file holds.
    ASSERT_TRUE(FindUserById(*files_.Users, nagy, user));
    EXPECT_EQ(UserName(user), QStringLiteral("NAGY")) << "the record stays as it was";
    EXPECT_EQ(AllUsers(*files_.Users).size(), 2u);
}

TEST_F(KbaUsers, TheRightsOfTheDialogsBoxes)
{
    // The second and the ninth box are off, and the two rights named below must come out as zero.
    bool boxes[kRightCount] = {true, false, true, true, true, true, true, true, false, true};
    const uint32_t rights = RightsOfBoxes(boxes);
    EXPECT_EQ(rights & (rtEditStructure | rtPrivate), 0u);
    // The mask covers bits 10 to 31, for which the ten boxes have no say.
    EXPECT_EQ(rights & 0xFFFFFC00u, 0xFFFFFC00u) << "the bits above the boxes stay set";
    EXPECT_TRUE(rights & rtCorrection);
}

// A topic's marks go with its deletion; a delete the file refuses ends the
// walk with the marks from there on kept, where a walk that found the
// same mark again would never end.
TEST_F(KbaUsers, ClearingATopicsMarksStopsAtARefusedDelete)
{
    const QByteArray topic("A0000001");
    for (const char* user : {"000001", "000002", "000003"})
        ASSERT_TRUE(MarkUnread(*files_.Marks, topic, user));
    // The same mark file, opened so that the second delete is refused. Of the three marks the
    // first goes, the walk ends at the second, and two are left.
    files_.Marks = std::make_unique<TFailingDeletes>(files_.DataDir, QStringLiteral("NEWDAT.BDT"), 2);
    EXPECT_FALSE(ClearTopic(*files_.Marks, topic));
    int left = 0;
    for (const char* user : {"000001", "000002", "000003"})
        left += IsUnread(*files_.Marks, topic, user) ? 1 : 0;
    EXPECT_EQ(left, 2) << "the first mark went, the rest stayed";
    // Back to the ordinary file: clearing again picks up the marks that the broken walk left and
    // finishes.
    files_.Marks = std::make_unique<TTopFile>(files_.DataDir, QStringLiteral("NEWDAT.BDT"), 0, nullptr);
    EXPECT_TRUE(ClearTopic(*files_.Marks, topic));
    EXPECT_FALSE(IsUnread(*files_.Marks, topic, "000002"));
}

TEST_F(KbaUsers, WhoGetsAnUnreadMark)
{
    EnsureAdministrator(*files_.Users, QStringLiteral("KAVOT"));
    const QByteArray creator = Add(QStringLiteral("Kovács"));
    const QByteArray other = Add(QStringLiteral("Nagy"));
    const QByteArray guest = Add(QStringLiteral("Borvika"));
    const QByteArray topic("A0000001");
    // Neither of the two group calls marks the administrator or the user Borvika, but a mark set
    // directly for either is kept. Marking for the others leaves out the creator as well.
    struct Case {
        const char* name;
        std::function<void()> mark;
        std::vector<QByteArray> marked;
    };
    const Case cases[] = {
        {"for the others", [&] { MarkForOthers(*files_.Marks, *files_.Users, topic, creator); }, {other}},
        {"for everybody", [&] { MarkForEverybody(*files_.Marks, *files_.Users, topic); }, {creator, other}},
        {"the administrator's own", [&] { MarkUnread(*files_.Marks, topic, "000000"); }, {"000000"}},
        {"the guest's own", [&] { MarkUnread(*files_.Marks, topic, guest); }, {guest}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case marked, so that each case is judged by its own marks.
        ClearTopic(*files_.Marks, topic);
        c.mark();
        c.mark();  // an existing pair stays one
        for (const QByteArray& user : {QByteArray("000000"), creator, other, guest}) {
            const bool wanted = std::find(c.marked.begin(), c.marked.end(), user) != c.marked.end();
            EXPECT_EQ(IsUnread(*files_.Marks, topic, user), wanted) << user.constData();
            // The mark was set twice, so a count of 1 also shows that the second call added no
            // record.
            EXPECT_EQ(CountOfUser(*files_.Marks, user), wanted ? 1 : 0) << user.constData();
        }
    }
}

TEST_F(KbaUsers, OpeningATopicLowersTheCount)
{
    const QByteArray user = Add(QStringLiteral("Kovács"));
    for (const char* topic : {"A0000001", "A0000002", "B0000000"})
        MarkUnread(*files_.Marks, topic, user);
    // No user with this id was added: a mark stands by its two ids alone. It shares a topic with
    // the first user, so a clearing that ignored the user would be noticed.
    MarkUnread(*files_.Marks, "A0000001", "000009");
    EXPECT_EQ(CountOfUser(*files_.Marks, user), 3);
    EXPECT_TRUE(ClearMark(*files_.Marks, "A0000002", user));
    EXPECT_TRUE(ClearMark(*files_.Marks, "A0000002", user)) << "no mark to clear is no failure";
    // Of the three topics marked, the one cleared is missing and the other two come in the order
    // of their ids.
    EXPECT_EQ(TopicsOfUser(*files_.Marks, user), (QList<QByteArray>{"A0000001", "B0000000"}));
    ClearAllOfUser(*files_.Marks, user);
    EXPECT_EQ(CountOfUser(*files_.Marks, user), 0);
    EXPECT_EQ(CountOfUser(*files_.Marks, "000009"), 1) << "another user's marks stay";
}

} // namespace
