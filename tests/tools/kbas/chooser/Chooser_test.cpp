// The topic chooser "Lásd még..." over the demo: its tree read a level at a
// time, the private subtree by right, the preselection, and the three
// commands that use it in the main window.
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/WhenModal.h"
#include "tests/tools/kbas/kit/KbasDemoUsers.h"
#include "tools/kbas/chooser/TfrmLinks.h"
#include "tools/kbas/data/KbaTopics.h"
#include "tools/kbas/sidelists/KbaSideLists.h"
#include "tools/kbas/sidelists/TKbaSideLists.h"
#include "tools/kbas/structure/KbaStructure.h"

#include <QAction>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeView>
#include <QTreeWidget>

#include <QTest>

#include <gtest/gtest.h>

using namespace kbas;

namespace {

// Copies exactly eight bytes, the width of a topic id, without the terminating zero, so the
// literal must hold at least eight characters.
QByteArray Id(const char* text) { return QByteArray(text, 8); }

// Lists one level only: the children of parent, or the top level when parent is null. It expands
// nothing, so a node that was not opened yields just what has been read for it so far.
QStringList Captions(QTreeWidget* tree, QTreeWidgetItem* parent = nullptr)
{
    QStringList captions;
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    for (int i = 0; i < count; ++i)
        captions << (parent ? parent->child(i) : tree->topLevelItem(i))->text(0);
    return captions;
}

// Looks at the top level alone, because findItems goes into subtrees only with Qt::MatchRecursive.
// Null means that no item has exactly this caption.
QTreeWidgetItem* Top(QTreeWidget* tree, const QString& caption)
{
    const QList<QTreeWidgetItem*> found = tree->findItems(caption, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// Qt keeps the current item and the selection apart, so an item counts as picked only when it is
// both. With nothing picked the result is an empty array, which the tests compare against
// directly.
QByteArray CurrentId(TfrmLinks* chooser)
{
    QTreeWidgetItem* item = chooser->tvTopics->currentItem();
    return item && item->isSelected() ? item->data(0, Qt::UserRole).toByteArray() : QByteArray();
}

// Each test starts from the seeded demo, logs in as one of its users and takes the chooser from
// the main window. The chooser belongs to that window and is used again, so its last result
// outlives a closed dialog.
class Chooser : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        // KOVACS has every bit that DEMO has except rtPrivate, so a difference between the trees
        // of the two can come from that right alone.
        kbastest::SeedDemo(kbas_, {{QStringLiteral("DEMO"), QStringLiteral("demo"), 0xFFFFFFFFu},
                                   {QStringLiteral("KOVACS"), QStringLiteral("titok"), 0xFFFFFFFFu & ~uint32_t(rtPrivate)}});
    }
    // Declared before the installation, so it is built first and destroyed last.
    TMessageBoxAnswerer boxes_;
    TKbasInstallation kbas_;
};

TEST_F(Chooser, TheTreeIsReadALevelAtATimeAndHidesPrivateSubtreesWithoutTheRight)
{
    const struct {
        const char* user;
        const char* password;
        bool seesPrivate;
    } cases[] = {{"DEMO", "demo", true}, {"KOVACS", "titok", false}};
    // Both users run against the same seeded data. The window lives for one pass only, so each
    // user gets a fresh login and a fresh tree.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        const auto window = kbastest::LogIn(QString::fromLatin1(c.user), QString::fromLatin1(c.password));
        TfrmLinks* chooser = window->Chooser();
        chooser->LoadTree();
        // The top level in the order of the main window's tree.
        QStringList tree;
        for (int i = 0; i < window->topics->rowCount(); ++i)
            tree << window->topics->index(i, 0).data().toString();
        EXPECT_EQ(Captions(chooser->tvTopics), tree);
        QTreeWidgetItem* accounting = Top(chooser->tvTopics, QStringLiteral("Könyvelés"));
        ASSERT_NE(accounting, nullptr);
        // No children together with ShowIndicator is the unread state: the node offers its button
        // although nothing below it has been read. Expanding it is what fetches the level.
        EXPECT_EQ(accounting->childCount(), 0) << "read when opened";
        EXPECT_EQ(accounting->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
        accounting->setExpanded(true);
        // The expected list is built in display order. The private topic stands fourth of five for
        // DEMO, and for KOVACS the last entry moves up into its place.
        QStringList children{QStringLiteral("Főkönyvi kivonat"), QStringLiteral("Napló"), QStringLiteral("Áfa bevallás")};
        if (c.seesPrivate)
            children << QStringLiteral("Belső szabályzat");
        children << QStringLiteral("Lásd: Főkönyvi kivonat");
        EXPECT_EQ(Captions(chooser->tvTopics, accounting), children);
        // The topic below the private one is reached only with the right.
        chooser->SelectTopic(Id("B0000006"));
        // For a topic that can't be reached the chooser must end with nothing selected, so KOVACS
        // gets the empty id and not some ancestor on the way down.
        EXPECT_EQ(CurrentId(chooser), c.seesPrivate ? Id("B0000006") : QByteArray());
    }
}

TEST_F(Chooser, ATopicThreeLevelsDownIsPreselectedAndAChildlessNodeLosesItsButton)
{
    const auto window = kbastest::LogIn(QStringLiteral("DEMO"), QStringLiteral("demo"));
    TfrmLinks* chooser = window->Chooser();
    chooser->LoadTree();
    // The tree is still unread below its top level here, so the selection has to read and open
    // "Első lépések" and then "Keresés a témák között" before the item exists. The checks below
    // confirm that both ancestors are open.
    chooser->SelectTopic(Id("S0000000"));
    EXPECT_EQ(CurrentId(chooser), Id("S0000000"));
    QTreeWidgetItem* first = Top(chooser->tvTopics, QStringLiteral("Első lépések"));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isExpanded());
    ASSERT_EQ(chooser->tvTopics->currentItem()->parent()->text(0), QStringLiteral("Keresés a témák között"));
    EXPECT_TRUE(chooser->tvTopics->currentItem()->parent()->isExpanded());
    EXPECT_FALSE(chooser->tvTopics->currentItem()->isExpanded()) << "its own children stay unread";

    // The only child of "Évzárás" deleted since the tree was filled.
    ASSERT_TRUE(DeleteTopicTree(window->Files(), Id("B0000009")));
    QTreeWidgetItem* closing = Top(chooser->tvTopics, QStringLiteral("Évzárás"));
    ASSERT_NE(closing, nullptr);
    EXPECT_EQ(closing->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    closing->setExpanded(true);
    EXPECT_EQ(closing->childCount(), 0);
    // Opening the node read an empty level, so the policy changes and the button goes, where it
    // would otherwise open nothing again and again.
    EXPECT_EQ(closing->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
    // Each use reads the file again: the node has no button from the start.
    chooser->LoadTree();
    EXPECT_EQ(Top(chooser->tvTopics, QStringLiteral("Évzárás"))->childIndicatorPolicy(),
              QTreeWidgetItem::DontShowIndicator);
}

TEST_F(Chooser, SeeAlsoPicksListATopicOnceAndThePickerShowsTheLastOneAgain)
{
    const auto window = kbastest::LogIn(QStringLiteral("DEMO"), QStringLiteral("demo"));
    TKbaSideLists& lists = *window->SideLists();
    window->JumpTo(Id("B0000008"));
    // Reads the list widget at each call, so the same lambda serves before and after the picks.
    const auto rows = [&window] {
        QStringList shown;
        for (int i = 0; i < window->lvSeeAlso->topLevelItemCount(); ++i)
            shown << window->lvSeeAlso->topLevelItem(i)->text(0);
        return shown;
    };
    ASSERT_EQ(rows(), QStringList{QStringLiteral("Könyvelés")});
    // Has to be set up before the click that opens the dialog: that click returns only when the
    // modal dialog has closed, and the body here runs while it is open.
    WhenModal<TfrmLinks>([](TfrmLinks* chooser) {
        EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Lásd még..."));
        EXPECT_TRUE(chooser->btnAdd->isEnabled());
        EXPECT_EQ(CurrentId(chooser), QByteArray()) << "nothing picked yet in this run";
        chooser->btnok->click();
        EXPECT_TRUE(chooser->isVisible()) << "OK without a selection stays";
        chooser->SelectTopic(Id("B0000009"));
        chooser->btnAdd->click();
        // The second click on the same topic must not add a second row. One row was there at the
        // start, this topic and the one taken with OK make three.
        chooser->btnAdd->click();
        EXPECT_TRUE(chooser->isVisible());
        chooser->SelectTopic(Id("A0000003"));
        chooser->btnok->click();
    });
    lists.btnLinkAdd->click();
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("Könyvelés"), QStringLiteral("Nyitó tételek"),
                                   QStringLiteral("Hozzászólás: gyors ugrás")}));
    EXPECT_EQ(window->pcLists->tabText(0), QStringLiteral("Lá&sd még: 3"));

    // The topic picked last is preselected; Escape closes without a row.
    WhenModal<TfrmLinks>([](TfrmLinks* chooser) {
        EXPECT_EQ(CurrentId(chooser), Id("A0000003"));
        // The key goes to the tree and not to the dialog, so it also shows that the tree lets
        // Escape through to close the window.
        QTest::keyClick(chooser->tvTopics, Qt::Key_Escape);
    });
    lists.btnLinkAdd->click();
    EXPECT_EQ(rows().size(), 3);
    // Leaves the topic before its links are read from the file. They come back in the order of
    // picking, behind the link that was there already.
    window->JumpTo(Id("A0000000"));
    EXPECT_EQ(ReadLinks(*window->Files().Links, Id("B0000008")),
              (QList<QByteArray>{Id("B0000000"), Id("B0000009"), Id("A0000003")}));
}

TEST_F(Chooser, TheAliasTakesThePickedTopicAndCancellingChangesNothing)
{
    const auto window = kbastest::LogIn(QStringLiteral("DEMO"), QStringLiteral("demo"));
    window->JumpTo(Id("B0000002"));
    QAction* makeAlias = window->findChild<QAction*>(QStringLiteral("mnuAliasSet"));
    // Cancelling comes first, while the topic is no alias yet, so that any write made in spite of
    // it would show in the head read below.
    WhenModal<TfrmLinks>([](TfrmLinks* chooser) { chooser->btncancel->click(); });
    makeAlias->trigger();
    TTopicHead head{};
    ASSERT_TRUE(ReadTopicHead(*window->Files().Topics, Id("B0000002"), head));
    EXPECT_FALSE(IsAlias(head));

    WhenModal<TfrmLinks>([](TfrmLinks* chooser) {
        EXPECT_FALSE(chooser->btnAdd->isEnabled()) << "the add button serves the see-also page alone";
        chooser->SelectTopic(Id("B0000001"));
        chooser->btnok->click();
    });
    makeAlias->trigger();
    ASSERT_TRUE(ReadTopicHead(*window->Files().Topics, Id("B0000002"), head));
    EXPECT_TRUE(IsAlias(head));
    EXPECT_EQ(IdBytes(head.AliasTarget), Id("B0000001"));
    // The main window follows at once: with the alias set it shows the text of the target topic.
    EXPECT_EQ(window->reText->toPlainText(), QStringLiteral("A főkönyvi kivonat a számlák egyenlegét mutatja."));
    // Read after the dialog has closed. The result keeps the caption and image of the picked topic
    // along with the choice.
    EXPECT_EQ(window->Chooser()->Result().Caption, QStringLiteral("Főkönyvi kivonat"));
    EXPECT_EQ(window->Chooser()->Result().Image, 19);
}

} // namespace
