// The menu "Kö&nyvjelzők" over the demo: each user's bookmarks added once,
// listed in topic-id order after a start, dropped from the menu when their
// topic is gone or private, removed through "Törlés", and the jump.
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/tools/kbas/kit/KbasDemoUsers.h"
#include "tools/kbas/bookmarks/KbaBookmarks.h"
#include "tools/kbas/bookmarks/TKbaBookmarkMenu.h"
#include "tools/kbas/data/KbaTopics.h"
#include "tools/kbas/main/KbaImages.h"
#include "tools/kbas/structure/KbaStructure.h"

#include <QAction>
#include <QMenu>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace kbas;

namespace {

// Copies exactly eight bytes, so text must have at least that many; topic ids here are all eight
// characters long.
QByteArray Id(const char* text) { return QByteArray(text, 8); }

QList<QByteArray> Ids(std::initializer_list<const char*> ids)
{
    QList<QByteArray> list;
    for (const char* id : ids)
        list << Id(id);
    return list;
}

// Seeds a fresh demo installation for each test. A test moves between users, or imitates a
// restart, by closing one window and logging in again, so whatever survives has come from the
// stored files.
class Bookmarks : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        // DEMO has every right bit set, KOVACS every one but rtPrivate. The private-topic test
        // rests on that difference.
        kbastest::SeedDemo(kbas_, {{QStringLiteral("DEMO"), QStringLiteral("demo"), 0xFFFFFFFFu},
                                   {QStringLiteral("KOVACS"), QStringLiteral("titok"), 0xFFFFFFFFu & ~uint32_t(rtPrivate)}});
    }
    static std::unique_ptr<TfrmMain> Demo() { return kbastest::LogIn(QStringLiteral("DEMO"), QStringLiteral("demo")); }
    static std::unique_ptr<TfrmMain> Kovacs() { return kbastest::LogIn(QStringLiteral("KOVACS"), QStringLiteral("titok")); }
    // "Új könyvjelző" with the topic selected.
    static void Add(TfrmMain& window, const char* id)
    {
        window.JumpTo(Id(id));
        ASSERT_EQ(window.SelectedId(), Id(id));
        window.Bookmarks()->mAddBookmark->trigger();
    }
    // Reads the bookmark file, while Listed() gives what the menu shows. The two may differ in
    // order and in content, so the tests check both.
    static QList<QByteArray> Stored(TfrmMain& window)
    {
        return BookmarksOf(*window.Files().Bookmarks, window.CurrentUserId());
    }
    // The bookmark menu begins with three fixed items, the separator being at index 2, so its
    // bookmarks start from 3. The delete menu has none and is read from 0.
    static QStringList Captions(QMenu* menu, int from)
    {
        QStringList captions;
        const QList<QAction*> items = menu->actions();
        for (qsizetype i = from; i < items.size(); ++i)
            captions << items[i]->text();
        return captions;
    }

    TMessageBoxAnswerer boxes_;
    TKbasInstallation kbas_;
};

TEST_F(Bookmarks, EachUserKeepsHisOwnListInTopicIdOrder)
{
    auto demo = Demo();
    TKbaBookmarkMenu& menu = *demo->Bookmarks();
    EXPECT_EQ(menu.mBookmark->title(), QStringLiteral("Kö&nyvjelzők"));
    EXPECT_EQ(menu.mAddBookmark->shortcut(), QKeySequence(QStringLiteral("Ctrl+K")));
    // The menu is never opened here, so the signal that Qt sends before showing one is emitted by
    // hand, ahead of the checks on enabled and visible items.
    emit menu.mBookmark->aboutToShow();
    EXPECT_FALSE(menu.mDelBookmark->isEnabled());
    EXPECT_FALSE(menu.mBookmark->actions().at(2)->isVisible()) << "no separator before no bookmark";

    // During a session a new bookmark goes to the end of the menu, whatever its id; the third add
    // repeats the first and changes nothing.
    const struct {
        const char* id;
        QList<QByteArray> listed;  // in the menu after the add
    } adds[] = {
        {"B0000003", Ids({"B0000003"})},
        {"A0000005", Ids({"B0000003", "A0000005"})},
        {"B0000003", Ids({"B0000003", "A0000005"})},  // twice: one bookmark
        {"B0000001", Ids({"B0000003", "A0000005", "B0000001"})},
    };
    for (const auto& c : adds) {
        SCOPED_TRACE(c.id);
        Add(*demo, c.id);
        EXPECT_EQ(menu.Listed(), c.listed);
    }
    // The file gives the same three in id order, unlike the menu at this point.
    EXPECT_EQ(Stored(*demo), Ids({"A0000005", "B0000001", "B0000003"}));
    EXPECT_EQ(Captions(menu.mBookmark, 3),
              (QStringList{QStringLiteral("Áfa bevallás"), QStringLiteral("Felhasználók és jogok"),
                           QStringLiteral("Főkönyvi kivonat")}));
    EXPECT_EQ(Captions(menu.mDelBookmark, 0), Captions(menu.mBookmark, 3));
    emit menu.mBookmark->aboutToShow();
    EXPECT_TRUE(menu.mDelBookmark->isEnabled());
    EXPECT_TRUE(menu.mBookmark->actions().at(2)->isVisible());

    // Without a selected topic nothing is added.
    demo->tvTopics->setCurrentIndex(QModelIndex());
    // The earlier adds must stay as they were: a message appears and the stored count remains 3.
    menu.mAddBookmark->trigger();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Nincs kiválasztott téma"));
    EXPECT_EQ(Stored(*demo).size(), 3);

    // Another user has none of them; his own are his.
    demo.reset();
    auto kovacs = Kovacs();
    EXPECT_TRUE(kovacs->Bookmarks()->Listed().isEmpty());
    Add(*kovacs, "H0000000");
    kovacs.reset();

    // After a start: topic-id order, the icon of a topic or a comment.
    demo = Demo();
    // The menu is now built from the file, so the order has changed from B0000003, A0000005,
    // B0000001 to that of the ids.
    EXPECT_EQ(demo->Bookmarks()->Listed(), Ids({"A0000005", "B0000001", "B0000003"}));
    // QIcon has no equality operator; equal cache keys show that both are the same image.
    EXPECT_EQ(demo->Bookmarks()->mBookmark->actions().at(3)->icon().cacheKey(), KbaImage(19).cacheKey());
}

TEST_F(Bookmarks, AGoneOrPrivateTopicLeavesTheMenuAtTheNextRebuild)
{
    {
        auto kovacs = Kovacs();
        for (const char* id : {"A0000003", "A0000006", "B0000002"})
            Add(*kovacs, id);
        EXPECT_EQ(kovacs->Bookmarks()->mDelBookmark->actions().at(0)->icon().cacheKey(), KbaImage(1).cacheKey())
            << "a comment's item shows the comment's image";
    }
    {
        // Another user deletes one topic and makes another one private.
        auto demo = Demo();
        ASSERT_TRUE(DeleteTopicTree(demo->Files(), Id("B0000002")));
        ASSERT_GE(TogglePrivate(*demo->Files().Topics, Id("A0000006")), 0);
    }
    auto kovacs = Kovacs();
    EXPECT_EQ(kovacs->Bookmarks()->Listed(), Ids({"A0000003"}));
    // The private topic A0000006 is only hidden and keeps its record, whereas the record of the
    // deleted B0000002 is gone.
    EXPECT_EQ(Stored(*kovacs), Ids({"A0000003", "A0000006"})) << "a deleted topic takes its bookmarks along";
    // A record of a topic no longer in the file (an update replaced it) shows nothing.
    ASSERT_EQ(AddBookmark(*kovacs->Files().Bookmarks, kovacs->CurrentUserId(), Id("Q0000001")), TBookmarkAdd::Added);
    // The record was added straight to the file, past the menu, so the menu must be rebuilt to
    // take it into account.
    kovacs->Bookmarks()->RebuildBookmarks();
    EXPECT_EQ(kovacs->Bookmarks()->Listed(), Ids({"A0000003"}));
    // With the right the private one is listed.
    kovacs.reset();
    auto demo = Demo();
    for (const char* id : {"A0000006", "B0000001"})
        Add(*demo, id);
    // Rebuilding filters the list by the user's rights again, and DEMO may see the topic he made
    // private.
    demo->Bookmarks()->RebuildBookmarks();
    EXPECT_EQ(demo->Bookmarks()->Listed(), Ids({"A0000006", "B0000001"}));
}

TEST_F(Bookmarks, ChoosingJumpsAndTorlesRemovesTheBookmark)
{
    const auto demo = Demo();
    // Added in descending id order, so S0000003 comes first in both menus until a rebuild.
    for (const char* id : {"S0000003", "B0000009"})
        Add(*demo, id);
    // Moves the selection elsewhere first, so that the jump below has something to change.
    demo->JumpTo(Id("A0000000"));
    TKbaBookmarkMenu& menu = *demo->Bookmarks();
    menu.mBookmark->actions().at(3)->trigger();
    EXPECT_EQ(demo->SelectedId(), Id("S0000003"));
    EXPECT_TRUE(demo->tvTopics->isExpanded(demo->tvTopics->currentIndex().parent()));

    menu.mDelBookmark->actions().at(0)->trigger();
    EXPECT_EQ(Stored(*demo), Ids({"B0000009"}));
    EXPECT_EQ(menu.Listed(), Ids({"B0000009"}));
    EXPECT_EQ(Captions(menu.mDelBookmark, 0), QStringList{QStringLiteral("Nyitó tételek")});
    // The remaining bookmark has moved up to index 0, so the same position now removes B0000009.
    menu.mDelBookmark->actions().at(0)->trigger();
    EXPECT_TRUE(Stored(*demo).isEmpty());
    emit menu.mBookmark->aboutToShow();
    EXPECT_FALSE(menu.mDelBookmark->isEnabled());
}

} // namespace
