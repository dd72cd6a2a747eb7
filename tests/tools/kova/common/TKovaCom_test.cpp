// The session of the service object: connecting and its errors, the user's
// function rights and visibility level from the users-and-groups structure,
// the rich text of notes and the notification mail's failure.
#include "tests/tools/kova/common/KovaComFixture.h"

#include "tests/kit/MessageBoxAnswerer.h"
#include "tools/kova/data/KovaNotifyMail.h"
#include "tools/kova/data/KovaTextBlob.h"

#include <limits>

using kova::common::TKovaCom;
using kova::data::EKovaConnectionError;

namespace {

constexpr int kLevelKind = 5;
constexpr int kHolderKind = 6;
constexpr int kAll = std::numeric_limits<int>::max();

} // namespace

TEST_F(KovaComTest, ASessionConnectsWhenAskedAndNamesTheUser)
{
    com_->SetSession(2, "07", false);
    EXPECT_FALSE(com_->DM().IsConnected());
    EXPECT_FALSE(com_->ReminderTimer().isActive());
    EXPECT_FALSE(com_->HasFuncRight(1, 0));  // nothing until the rights are loaded

    com_->SetSession(2, "07", true);
    EXPECT_TRUE(com_->DM().IsConnected());
    EXPECT_EQ(com_->DM().CurrentUserID, 2);
    EXPECT_EQ(com_->DM().UserDisplayName, "user2");
    EXPECT_EQ(com_->DM().PartnerTableSuffix, "07");
    EXPECT_TRUE(com_->ReminderTimer().isActive());
    EXPECT_EQ(com_->ReminderTimer().interval(), 60000);
    EXPECT_TRUE(com_->HasFuncRight(1, 0));
}

TEST_F(KovaComTest, AFailedConnectionGoesToTheCallerAndLeavesTheModuleDisconnected)
{
    struct Case {
        const char* what;
        bool noStore;
        const char* suffix;
    } cases[] = {
        {"no installation for the store", true, "07"},
        {"no partner file of that year", false, "7x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TKovaCom com;
        if (c.noStore)
            com.DM().SetInstallationRoot(QString());
        EXPECT_THROW(com.SetSession(1, c.suffix, true), EKovaConnectionError);
        EXPECT_FALSE(com.DM().IsConnected());
        EXPECT_FALSE(com.ReminderTimer().isActive());
    }
}

TEST_F(KovaComTest, FunctionRightsAreTheAndOfTheHoldersRows)
{
    // Group 10: Flag0 0. Group 11: 2048 and 1. Group 12: no row. Group 13:
    // every bit of group 0, 4 in groups 1 and 2.
    AddMembership(kHolderKind, 10, 2);
    AddMembership(kHolderKind, 11, 3);
    AddMembership(kHolderKind, 13, 3);
    AddMembership(kHolderKind, 12, 4);
    AddMembership(kHolderKind, 10, 0);
    AddMembership(kLevelKind, 11, 1);  // another kind of membership: no holder
    com_->SetSession(1, "07", true);
    const char* insert = "INSERT INTO kova.RTFUNC (UserID, Flag0, Flag1, Flag2) VALUES (?, ?, ?, ?)";
    Exec(insert, {10, 0, 0, 0});
    Exec(insert, {11, 2048 | 1, 4 | 8, 4});
    Exec(insert, {13, kAll, 4, 4 | 16});

    struct Case {
        int user;
        int mask;
        int group;
        bool expected;
    } cases[] = {
        {1, 2048, 0, true},        // in no holder group
        {1, 1 << 25, 2, true},
        {1, 2048, 3, false},       // no such group
        {1, 2048, -1, false},
        {2, 2048, 0, false},       // the only group's Flag0 is 0
        {2, 4, 1, false},
        {3, 2048, 0, true},        // 2049 AND every bit
        {3, 2, 0, false},
        {3, 4, 1, true},           // 12 AND 4
        {3, 8, 1, false},
        {3, 16, 2, false},         // 4 AND 20
        {3, 4 | 16, 2, true},      // one shared bit is enough
        {4, 2048, 0, true},        // its group has no row
        {0, 2048, 0, true},        // user 0 holds every right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "user " << c.user << " mask " << c.mask << " group " << c.group);
        com_->SetSession(c.user, "07", true);
        EXPECT_EQ(com_->HasFuncRight(c.mask, c.group), c.expected);
    }
}

TEST_F(KovaComTest, TheVisibilityLevelIsTheHighestOfTheUsersLevelGroups)
{
    AddMembership(kLevelKind, 20, 2);
    AddMembership(kLevelKind, 21, 2);
    AddMembership(kLevelKind, 22, 3);
    AddMembership(kHolderKind, 21, 4);  // a right holder, not a level group
    com_->SetSession(1, "07", true);
    const char* insert = "INSERT INTO kova.RTLEVGR (LevelID, UserID) VALUES (?, ?)";
    Exec(insert, {3, 20});
    Exec(insert, {7, 21});
    Exec(insert, {9, 23});  // a group the user is not in
    Exec(insert, {5, 4});   // the user's own row counts for nothing

    const std::pair<int, int> cases[] = {{0, kAll}, {1, 0}, {2, 7}, {3, 0}, {4, 0}};
    for (const auto& [user, level] : cases) {
        SCOPED_TRACE(user);
        com_->SetSession(user, "07", true);
        EXPECT_EQ(com_->VisibilityLevel(), level);
        EXPECT_EQ(com_->DM().VisibilityLevel, level);
    }
}

TEST_F(KovaComTest, NotesGoBetweenRichAndPlainTextThroughTheirBlobs)
{
    const QString text = "Első sor: árvíztűrő {tükör}\nMásodik sor\\vége";
    const QByteArray rich = com_->TextToRichStream(text);
    EXPECT_TRUE(kova::data::TextOfBlob(rich).startsWith("{\\rtf"));
    EXPECT_EQ(com_->RichStreamToText(rich), text);

    const std::pair<QByteArray, QString> blobs[] = {
        {kova::data::TextBlob("csak szöveg"), "csak szöveg"},  // no RTF: the text itself
        {QByteArray(), QString()},
        {QByteArray("\x05\x00\x00", 3), QString()},  // shorter than its length field
    };
    for (const auto& [blob, plain] : blobs)
        EXPECT_EQ(com_->RichStreamToText(blob), plain) << blob.toHex().constData();
    EXPECT_EQ(com_->RichStreamToText(com_->TextToRichStream(QString())), QString());
}

TEST_F(KovaComTest, AFailedNotificationMailIsShownInOneBox)
{
    TMessageBoxAnswerer boxes;
    com_->DM().Settings.LevelezoSzerver.clear();
    kova::data::TKovaNotifyMail mail;
    mail.AddRecipient("anna@example.test", 1);
    mail.AddRecipient("bela@example.test", 2);
    mail.Subject = "Értesítés: próba";
    ASSERT_TRUE(com_->DM().SendNotifyMails);
    com_->DM().SendNotifyMails(mail);  // as the data module sends it after a commit
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.LastBox().Type, mtError);
    EXPECT_TRUE(boxes.LastBox().Text.contains("levelezőszerver")) << boxes.LastBox().Text.toStdString();
}
