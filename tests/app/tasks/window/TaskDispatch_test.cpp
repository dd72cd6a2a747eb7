// PP01 as the program binds it: its registration, the menu dispatch of the
// one window, the main form's task counters ticking its lists, and a new
// project and its tasks by the window's keys.
#include "tests/app/tasks/window/TaskWindowFixture.h"

#include "app/menu/TFomenuUv01.h"
#include "app/menu/TOfferedEntries.h"
#include "app/startup/ProgramServices.h"
#include "app/tasks/window/TfrmNewPPProject.h"
#include "base/containers/TfrmInput2.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "app/tasks/window/TaskViews.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>

using namespace tasks;

namespace {

using TaskDispatch = TaskWindowTest;

void AnswerName(const QString& name)
{
    WhenModal<TfrmInput2>([name](TfrmInput2* input) {
        input->io->SetText(name);
        input->btnOk->click();
    });
}

TEST_F(TaskDispatch, PP01OpensTheOneWindowAndTheCountersTickItsLists)
{
    RegisterProgramFunctions();
    QWidget owner;
    TFomenuUv01 dispatcher(&owner);
    TOfferedEntries offered;
    offered.Add(1, 0, QStringLiteral("PP01"), QStringLiteral("Feladatkezelő"));
    dispatcher.OfferedEntries = &offered;
    QPointer<QWidget> opened = dispatcher.RunFunction(QStringLiteral("PP01"), QString(), QString());
    auto* window = qobject_cast<TfrmPPMain*>(opened.data());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(dispatcher.RunFunction(QStringLiteral("PP01"), QString(), QString()), window) << "one instance";
    // Its own menus only: a help menu would take the S of "Felelő&s:".
    EXPECT_EQ(window->findChild<QMenu*>(QStringLiteral("MnuSugo")), nullptr);
    EXPECT_EQ(window->Filter().ListKind, 1);
    for (const auto& [tag, kind] : {std::pair{1, 2}, std::pair{2, 4}, std::pair{0, 1}}) {
        dispatcher.KovaLabelClick(tag);
        EXPECT_EQ(window->Filter().ListKind, kind) << tag;
    }

    // Ctrl+N, F1 twice, F2, F10: a project with two tasks, the second renamed.
    WhenModal<TfrmNewPPProject>([](TfrmNewPPProject* project) {
        project->edName->SetText(QStringLiteral("Kulcsos projekt"));
        project->SetResponsible(1);
        project->btnOk->click();
    });
    window->aNewProjekt->trigger();
    QStandardItem* project = window->FocusedNode();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->text(), QStringLiteral("Kulcsos projekt"));
    AnswerName(QStringLiteral("Első"));
    window->aNewTask->trigger();
    window->FocusNode(project);
    AnswerName(QStringLiteral("Második"));
    window->aNewTask->trigger();
    ASSERT_EQ(project->rowCount(), 2);
    const int32_t second = TPPCom::NodeData(window->FocusedNode()).NodeID;
    window->aModifyTask->trigger();
    ASSERT_TRUE(window->EditMode());
    EXPECT_FALSE(window->Tree->isEnabled());
    EXPECT_FALSE(window->aExit->isEnabled());
    window->edName->SetText(QStringLiteral("Második, átnevezve"));
    window->aSaveTask->trigger();
    EXPECT_FALSE(window->EditMode());
    EXPECT_EQ(PPCom().TaskCaption(second), QStringLiteral("Második, átnevezve"));
    EXPECT_EQ(Stored(second).Position, 1);
    window->mListWeekTasks->trigger();
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(opened.isNull()) << "closed, the window is gone with its data layer";
    RegisterFunctionFactory(QStringLiteral("PP01"), {});
}

} // namespace
