// The demo's task seed: it loads, it is what the copy of its template
// writes, and its rules hold.
#include "tests/app/tasks/data/TasksFixture.h"

#include "app/startup/DemoSeed.h"
#include "app/startup/NewCompany.h"
#include "base/memory/TMemTable.h"

#include <QDir>
#include <QFile>

using namespace tasks;

namespace {

class TasksDemo : public TasksTest {
protected:
    void SetUp() override
    {
        // The base setup comes first, because it creates the task tables that the seed is loaded
        // into.
        TasksTest::SetUp();
        const QString folder = installation_.RootDir() + QStringLiteral("seed");
        QDir().mkpath(folder);
        // A failed copy ends SetUp here, before anything is loaded, and the test body is then
        // skipped.
        ASSERT_TRUE(QFile::copy(QStringLiteral(UGYV_DEMO_SEED "/99g-tasks.seed"), folder + QStringLiteral("/99g-tasks.seed")));
        TNewCompany request;
        request.RootDir = installation_.RootDir();
        request.CompanyFolder = QString::fromLatin1(TTestInstallation::CompanyName);
        // The same year the base class creates its tables for.
        request.YearText = QStringLiteral("07");
        LoadSeedFolder(folder, request);
    }

    // The tasks of the tree as caption, parent's caption, predecessor's
    // caption, mode, lag, duration and the required tasks' captions.
    std::string Shape(int32_t tree)
    {
        // Tasks are described by captions and memo texts instead of ids, so two projects with the
        // same structure give the same text although their tasks are numbered differently.
        QStringList shape;
        TPPTaskModel model;
        QStandardItem* root = Com().AddProjectRoot(model, tree);
        std::function<void(QStandardItem*)> walk = [&](QStandardItem* node) {
            // The node is expanded before its rows are counted, since the walk sees just the
            // children the model holds.
            Com().ExpandTaskNode(model, node);
            for (int row = 0; row < node->rowCount(); ++row) {
                const TPPNodeData data = TPPCom::NodeData(node->child(row));
                QStringList required;
                for (const int32_t group : Com().ListConditionGroups(data.NodeID))
                    for (const TCondData& c : Com().ListConditions(data.NodeID, group))
                        required << QStringLiteral("%1:%2").arg(group).arg(c.Caption);
                // A parent whose NodeID is -1 is the project itself. Its name is left out, so a
                // copy under another name still compares equal.
                shape << QStringLiteral("%1<%2 pred %3 mode %4 lag %5 days %6 group %7 memo %8 [%9]")
                             .arg(data.Caption, TPPCom::NodeData(node).NodeID == -1 ? QString() : node->text(),
                                  data.PredecessorID == -1 ? QString() : Com().TaskCaption(data.PredecessorID))
                             .arg(data.StartMode)
                             .arg(data.Lag)
                             .arg(data.Duration)
                             .arg(data.LogicalGroup)
                             .arg(Com().MemoText(data.MemoID), required.join(u','));
                // Depth first: a task's whole subtree is listed before its next sibling, so the
                // order of siblings is part of the comparison too.
                walk(node->child(row));
            }
        };
        walk(root);
        return shape.join(u'\n').toStdString();
    }
};

TEST_F(TasksDemo, TheDemoProjectIsWhatACopyOfItsTemplateWrites)
{
    EXPECT_TRUE(Com().ProjectIsTemplate(1));
    EXPECT_FALSE(Com().ProjectIsTemplate(2));
    const std::string seeded = Shape(2);
    // The newline stands between tasks, not after them, so eight tasks give seven.
    EXPECT_EQ(std::count(seeded.begin(), seeded.end(), '\n'), 7) << "eight tasks";
    EXPECT_EQ(Shape(1), seeded);
    const int32_t copy = Com().NewProjectFromTemplate(1, -1, 1, -1, QStringLiteral("Másik költözés"));
    EXPECT_EQ(Shape(copy), seeded);
    EXPECT_EQ(Com().Subscriptions(16), (std::vector<std::pair<int32_t, int32_t>>{{1, evAny}}));
    EXPECT_EQ(Com().Subscriptions(14), (std::vector<std::pair<int32_t, int32_t>>{{0, evClose | evDueDate}}));
}

TEST_F(TasksDemo, TheHandoverWaitsForItsConditionGroupAndTheGroupSumsItsTasks)
{
    // These are ids from the seed file; renumbering its tasks breaks this test.
    const int32_t handover = 16, ship = 14, clean = 15, move = 13;
    EXPECT_FALSE(Com().CanCompleteTask(handover));
    Com().CompleteTask(ship);
    // One of the two conditions is met here; the handover opens after the cleaning is completed as
    // well.
    EXPECT_FALSE(Com().CanCompleteTask(handover));
    Com().CompleteTask(clean);
    EXPECT_EQ(Stored(clean).StartDate, Today()) << "moved to the shipping's closing day, its lag 0";
    Com().CompleteTask(handover);
    EXPECT_TRUE(Com().CanCompleteTask(move));
    TMemTable table;
    Com().LoadSubtree(9, table);
    EXPECT_DOUBLE_EQ(Com().SumDurations(9, table), 6);
}

} // namespace
