// The pages of the focused node as the keyboard steps through them: Ctrl+Tab
// never lands on a page the node does not show.
#include "tests/app/tasks/window/TaskWindowFixture.h"

#include <QTabWidget>
#include <QTest>

using namespace tasks;

namespace {

TEST_F(TaskWindowTest, CtrlTabStepsOnlyThroughThePagesTheNodeShows)
{
    const int32_t tree = Project(QStringLiteral("Lapozás"));
    const int32_t task = NewTask(tree, -1, QStringLiteral("Feladat"));
    TfrmPPMain& window = Window();
    window.show();
    struct TCase {
        const char* Name;
        QStandardItem* Node;
    };
    QStandardItem* taskNode = Node(task);
    const TCase cases[] = {
        {"a task", taskNode},
        {"its project", window.ProjectNodeOf(taskNode)},
    };
    for (const TCase& c : cases) {
        window.FocusNode(c.Node);
        for (int step = 0; step < 2 * window.Pages->count(); ++step) {
            QTest::keyClick(window.Pages->currentWidget(), Qt::Key_Tab, Qt::ControlModifier);
            EXPECT_TRUE(window.Pages->isTabVisible(window.Pages->currentIndex()))
                << c.Name << ": " << window.Pages->currentWidget()->objectName().toStdString();
        }
    }
}

} // namespace
