// The demo's second user in the task manager: the supervisor's project
// opens with its tasks, and each user's list shows that user's own.
#include "tests/app/tasks/window/TaskWindowFixture.h"

#include "app/startup/DemoSeed.h"
#include "app/startup/NewCompany.h"
#include "base/core/TPrgIni.h"

#include <QAction>
#include <QDir>
#include <QFile>

using namespace tasks;

namespace {

// Loads the demo's task seeds into the test installation on top of the base fixture. The ids and
// captions in the test come from those seed files and change with them.
class TaskDemo : public TaskWindowTest {
protected:
    void SetUp() override
    {
        TaskWindowTest::SetUp();
        const QString folder = installation_.RootDir() + QStringLiteral("seed");
        QDir().mkpath(folder);
        // UGYV_DEMO_SEED is a string literal set by the build, joined to the slash at compile
        // time. QFile::copy gives false when the source is missing or the target already exists,
        // and the assertion then stops the set-up.
        for (const char* seed : {"99g-tasks.seed", "99j-task-window.seed"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(UGYV_DEMO_SEED "/") + QLatin1String(seed),
                                    folder + u'/' + QLatin1String(seed)));
        // Points the loader at the installation and company that the base fixture has already set
        // up.
        TNewCompany request;
        request.RootDir = installation_.RootDir();
        request.CompanyFolder = QString::fromLatin1(TTestInstallation::CompanyName);
        request.YearText = QStringLiteral("07");
        LoadSeedFolder(folder, request);
    }

    // The captions the window lists now, sorted so that the comparisons do not depend on row
    // order.
    QStringList Listed()
    {
        QStringList names;
        for (const TListData& row : Window().Rows())
            names << row.Caption;
        names.sort();
        return names;
    }
};

TEST_F(TaskDemo, TheSupervisorsProjectAndEachUsersOwnList)
{
    TfrmPPMain& window = Window();
    QStandardItem* project = window.OpenProject(3);
    EXPECT_EQ(project->text(), QStringLiteral("Telephely karbantartás"));
    EXPECT_EQ(project->rowCount(), 4);
    window.GoToTask(20);
    EXPECT_EQ(window.FocusedNode()->checkState(), Qt::Checked) << "done today";
    // The list is narrowed step by step: all projects, then the current user, then a kind of task.
    // The later triggers keep the earlier choices.
    window.mListAllProject->trigger();
    window.mListCurrentUser->trigger();
    window.aListMyTasks->trigger();
    EXPECT_TRUE(Listed().contains(QStringLiteral("Jegyzőkönyv iktatása")));
    EXPECT_FALSE(Listed().contains(QStringLiteral("Kazáncsere")));

    // Switches the user in the shared settings. The current-user command is triggered again so
    // that the list is built for the new number.
    PrgIni().UserNumber = 0;
    window.mListCurrentUser->trigger();
    EXPECT_EQ(Listed(), (QStringList{QStringLiteral("Kazáncsere"), QStringLiteral("Tűzvédelmi felülvizsgálat")}));
    // Started before today, closed or not.
    window.aListPastTasks->trigger();
    EXPECT_EQ(Listed(), (QStringList{QStringLiteral("Kulcsok átadása"), QStringLiteral("Tűzvédelmi felülvizsgálat")}));
    window.aListHighPriorityTasks->trigger();
    EXPECT_EQ(Listed(), (QStringList{QStringLiteral("Kazáncsere")}));
    // Task 17 has exactly one subscription, and its mask combines three events.
    EXPECT_EQ(PPCom().Subscriptions(17), (std::vector<std::pair<int32_t, int32_t>>{{1, evStartDate | evDueDate | evPriority}}));
}

} // namespace
