// The message list "Üzenetek" as the service object shows it: one window,
// its views and the commands' states by the focused node.
#include "tests/tools/kova/windowkit/KovaWindowFixture.h"

#include "tools/kova/messages/InstallMessageWindows.h"
#include "tools/kova/messages/TFrameMsg.h"
#include "tools/kova/messages/TfrmMsgList.h"
#include "tools/kova/messages/TfrmNewMsg.h"

#include <QAction>
#include <QLabel>
#include <QTreeWidget>

using kova::messages::TfrmMsgList;
using kova::messages::TfrmNewMsg;

namespace {

// Fixture for the list window. List, Action and Tree look the window up anew on each call, so a
// test must call ShowMyMessages before using them.
class MsgListTest : public KovaWindowTest {
protected:
    void SetUp() override
    {
        KovaWindowTest::SetUp();
        kova::messages::InstallMessageWindows(Com());
        project_ = AddProject(QStringLiteral("Alfa"));
    }

    TfrmMsgList* List() { return Owner()->findChild<TfrmMsgList*>(); }
    QAction* Action(const char* name) { return List()->findChild<QAction*>(QLatin1String(name)); }
    QTreeWidget* Tree() { return List()->Frame()->Tree(); }

    void Focus(const QString& subject)
    {
        // The search goes through all levels by the exact text of column 0, but finds only nodes
        // that are already loaded; a message under a group needs its node expanded first.
        const QList<QTreeWidgetItem*> found = Tree()->findItems(subject, Qt::MatchExactly | Qt::MatchRecursive, 0);
        ASSERT_FALSE(found.isEmpty()) << subject.toStdString();
        Tree()->setCurrentItem(found.first());
    }

    int project_ = -1;
};

TEST_F(MsgListTest, OneWindowInViewOneWithTheCommandsOfTheFocusedMessage)
{
    // The first message goes from user 2 to the tests' own user, the second from that user to user
    // 3. View 1 therefore shows just the first.
    AddMessage(2, 1, project_, QStringLiteral("Nekem"));
    AddMessage(1, 3, project_, QStringLiteral("Tőlem"));
    Com().Windows.ShowMyMessages();
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(List()->windowTitle(), QStringLiteral("Üzenetek"));
    EXPECT_EQ(List()->Frame()->ViewMode(), 1);
    ASSERT_EQ(Tree()->topLevelItemCount(), 1);
    Focus(QStringLiteral("Nekem"));
    // One table serves both focused messages: mine is expected for the received one, sent for the
    // one sent to user 3. Only aSave differs, as it wants the user to be the responsible.
    const struct {
        const char* action;
        bool mine;   // the user is the responsible
        bool sent;   // the user sent it to another
    } cases[] = {
        {"aOpen", true, true}, {"aEdit", true, true}, {"aForward", true, true},
        {"aClose", true, true}, {"aSave", true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Action(c.action)->isEnabled(), c.mine) << c.action;

    Action("miView3")->trigger();
    EXPECT_EQ(List()->Frame()->ViewMode(), 3);
    // In view 3 the first node is user 1 as a sender; expanding it loads "Tőlem", which Focus
    // could not find before.
    Tree()->topLevelItem(0)->setExpanded(true);
    Focus(QStringLiteral("Tőlem"));
    for (const auto& c : cases)
        EXPECT_EQ(Action(c.action)->isEnabled(), c.sent) << c.action;
    // A user node: no message to act on.
    Tree()->setCurrentItem(Tree()->topLevelItem(0));
    EXPECT_FALSE(Action("aEdit")->isEnabled());

    // Showing the list again reuses the window and sets it back from view 3 to view 1.
    Com().Windows.ShowMyMessages();
    EXPECT_EQ(Owner()->findChildren<TfrmMsgList*>().size(), 1);
    EXPECT_EQ(List()->Frame()->ViewMode(), 1);
}

TEST_F(MsgListTest, NewMessageTakesTheFocusedNodesProject)
{
    AddMessage(2, 1, project_, QStringLiteral("Nekem"));
    Com().Windows.ShowMyMessages();
    // In view 0 the top nodes are projects, so the focused node has a project to pass on.
    Action("miView0")->trigger();
    Tree()->setCurrentItem(Tree()->topLevelItem(0));
    Action("aNewMessage")->trigger();
    ASSERT_EQ(Owner()->findChildren<TfrmNewMsg*>().size(), 1);
    EXPECT_EQ(Owner()->findChildren<TfrmNewMsg*>().last()->ProjectID(), project_);

    // In view 2 the top nodes are users. They carry no project, so the new window opens with -1
    // and no box complains.
    Action("miView2")->trigger();
    Tree()->setCurrentItem(Tree()->topLevelItem(0));
    Action("aNewMessage")->trigger();
    ASSERT_EQ(Owner()->findChildren<TfrmNewMsg*>().size(), 2);
    // The window from the first half is still open, so last() picks the new one.
    EXPECT_EQ(Owner()->findChildren<TfrmNewMsg*>().last()->ProjectID(), -1);
    EXPECT_TRUE(Boxes().Boxes().empty());
}

}  // namespace
