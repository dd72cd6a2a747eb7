// The task manager over the program's own KOVA module and store: the area a
// node's event takes, events attached and detached in both stores at once,
// a project's events page, and the project dialog's KOVA area.
#include "tests/app/tasks/window/TaskWindowFixture.h"

#include "app/kova/KovaForms.h"
#include "app/kova/KovaServices.h"
#include "app/tasks/window/TfrmNewPPProject.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/WhenModal.h"
#include "tests/tools/kova/kit/KovaFixture.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/editor/TfrmNewReport.h"
#include "tools/kova/module/KovaModule.h"
#include "tools/kova/tree/TFrameKovaTree.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeView>

using namespace tasks;

namespace {

// Puts a KOVA store beside the task window, holding one KOVA project with two areas. The tests
// give projectArea_ to task projects and taskArea_ to single tasks, so the id a lookup returns
// shows which of the two it came from.
class TaskKovaLinks : public TaskWindowTest {
protected:
    void SetUp() override
    {
        TaskWindowTest::SetUp();
        // The user files KOVA reads besides the task files.
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("USERSSTR.DAT"), QStringLiteral("USERSPER.DAT"), QStringLiteral("UGYFEL.BDT")});
        kova::module::InstallKovaModule();
        // The connection is closed before the root changes, so that the store in use is the one
        // under this test's own installation.
        DM().Connect(false);
        DM().SetInstallationRoot(installation_.RootDir());
        kova::KovaSetSession(PrgIni().UserNumber, PrgIni().YearText, true);
        // Stops before the inserts below, which need an open store.
        ASSERT_TRUE(DM().IsConnected());
        Sysr().kxrtkova = true;
        kova::data::TKovaProjects projects(DM());
        kovaProject_ = projects.InsertProject(QStringLiteral("Ügyfélszolgálat"), PrgIni().UserNumber, {}, {});
        projectArea_ = projects.InsertArea(kovaProject_, QStringLiteral("Bevezetés"), {}, {}, -1, PrgIni().UserNumber);
        taskArea_ = projects.InsertArea(kovaProject_, QStringLiteral("Oktatás"), {}, {}, -1, PrgIni().UserNumber);
    }
    void TearDown() override
    {
        // The base teardown runs while the KOVA module is still registered. The switch, the
        // connection and the registration live outside the fixture, so they are reset by hand or
        // the next test would inherit them.
        TaskWindowTest::TearDown();
        Sysr().kxrtkova = false;
        DM().Connect(false);
        kova::RegisterKovaCom(nullptr);
    }
    // Asked for at each call instead of being kept, because TearDown takes the registration away.
    static kova::data::TKovaDM& DM() { return kova::common::KovaCom().DM(); }
    // Reads the event's side of the link straight from KOVA's table, so the tests can compare it
    // with the task's KovaEvent without relying on the data layer that writes both. An event
    // without a task gives -1.
    int ReportTask(int reportId)
    {
        return kovatest::Scalar(DM(), QStringLiteral("SELECT TaskID FROM kova.REPORTS WHERE ID = ?"), {reportId});
    }
    // An event attached to the task in both stores, as the window leaves it.
    int AttachedReport(int32_t task, const QString& subject)
    {
        Window();  // the window hands the data layer KOVA's data module
        const int report = kovatest::InsertReport(DM(), subject);
        PPCom().AttachTaskEvent(task, report);
        return report;
    }
    int32_t ProjectWithArea(const QString& name, int32_t area)
    {
        return PPCom().NewProject(name, PrgIni().UserNumber, area);
    }

    int kovaProject_ = -1;
    int projectArea_ = -1;
    int taskArea_ = -1;
};

// The area is looked up from the task's top-level ancestor. "Fejezet" climbs over "Tananyag" to
// "Oktatás" and gets taskArea_; "Szerver" climbs to "Telepítés", which has no area, and falls back
// to the project's projectArea_. With neither, the result is -1.
TEST_F(TaskKovaLinks, ANodesEventTakesItsTopLevelTasksAreaElseTheProjectsAndOnlyTopLevelTasksGetOne)
{
    const int32_t tree = ProjectWithArea(QStringLiteral("Bevezetés"), projectArea_);
    const int32_t own = NewTask(tree, -1, QStringLiteral("Oktatás"));
    PPCom().SetTaskKovaArea(own, taskArea_);
    const int32_t plain = NewTask(tree, -1, QStringLiteral("Telepítés"));
    const int32_t ownChild = NewTask(tree, own, QStringLiteral("Tananyag"));
    const int32_t plainChild = NewTask(tree, plain, QStringLiteral("Szerver"));
    const int32_t grandChild = NewTask(tree, ownChild, QStringLiteral("Fejezet"));
    const int32_t bare = Project(QStringLiteral("Terület nélkül"));
    const int32_t bareTask = NewTask(bare, -1, QStringLiteral("Egyedül"));
    TfrmPPMain& window = Window();
    struct TCase {
        const char* Name;
        int32_t Task;
        int32_t Area;
        bool AreaCommand;
    };
    const TCase cases[] = {
        {"a top-level task with its own area", own, taskArea_, true},
        {"a top-level task without one", plain, projectArea_, true},
        {"a second-level task", ownChild, taskArea_, false},
        {"a second-level task of a task without area", plainChild, projectArea_, false},
        {"a third-level task", grandChild, taskArea_, false},
        {"a project without area", bareTask, -1, true},
    };
    for (const TCase& c : cases) {
        // Node also makes the task the current one, and the enabled states checked below follow
        // the current task.
        QStandardItem* node = Node(c.Task);
        ASSERT_NE(node, nullptr) << c.Name;
        EXPECT_EQ(window.TaskKovaArea(node), c.Area) << c.Name;
        // Setting an area is offered on the top level alone, whether or not the task or its
        // project has one yet.
        EXPECT_EQ(window.aModifyTaskArea->isEnabled(), c.AreaCommand) << c.Name;
        EXPECT_TRUE(window.aNewReport->isEnabled()) << c.Name;
    }
    // The project's own node gives -1 even though the project has an area: the lookup answers for
    // tasks.
    EXPECT_EQ(window.TaskKovaArea(window.ProjectNodeOf(Node(own))), -1);
    // With the module switched off no node has an area.
    Sysr().kxrtkova = false;
    EXPECT_EQ(window.TaskKovaArea(Node(own)), -1);
}

// Both commands must raise the same message before anything is written, so the group's link is
// still -1 at the end.
TEST_F(TaskKovaLinks, ALogicalGroupRefusesNewAndAttachedEvents)
{
    const int32_t tree = ProjectWithArea(QStringLiteral("Csoportok"), projectArea_);
    const int32_t group = NewTask(tree, -1, QStringLiteral("Csoport"));
    Store(group, [](TPPNodeData& data) { data.LogicalGroup = 1; });
    TfrmPPMain& window = Window();
    Node(group);
    ASSERT_TRUE(window.cbLogical->isChecked());
    for (QAction* command : {window.aNewReport, window.aInsertReport}) {
        try {
            command->trigger();
            // Reached just when the command raised nothing. The failure is not fatal, so the
            // second command is still tried.
            ADD_FAILURE() << command->objectName().toStdString();
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Logikai csoporthoz nem rendelhető esemény"));
        }
    }
    EXPECT_EQ(PPCom().ReadTask(group).KovaEvent, -1);
}

TEST_F(TaskKovaLinks, TickingALogicalGroupLetsItsEventsGoOnlyAfterYes)
{
    const int32_t tree = ProjectWithArea(QStringLiteral("Csoportosítás"), projectArea_);
    struct TCase {
        const char* Name;
        int Answer;
        bool Ticked;  // and its events gone
    };
    const TCase cases[] = {
        {"no: unticked, the events stay", mrNo, false},
        {"yes: both events leave the task in both stores", mrYes, true},
    };
    for (const TCase& c : cases) {
        // The case's name serves as the caption, cut to 40 characters: the second name has 46 and
        // loses its last word.
        const int32_t task = NewTask(tree, -1, QString::fromLatin1(c.Name).left(40));
        const int first = AttachedReport(task, QStringLiteral("Első"));
        const int second = AttachedReport(task, QStringLiteral("Második"));
        TfrmPPMain& window = Window();
        Node(task);
        window.aModifyTask->trigger();
        // Counted before the click, so that exactly one new question can be proven whatever boxes
        // came earlier.
        const size_t asked = boxes_.Boxes().size();
        // The answer is set before the click, because the box opens and closes inside it.
        boxes_.Answer(c.Answer);
        // A click, as the user would make it: the box is ticked first, and the answer no has to
        // take the tick back.
        window.cbLogical->click();
        ASSERT_EQ(boxes_.Boxes().size(), asked + 1) << c.Name;
        EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("Logikai csoporthoz nem tartozhat esemény.")))
            << c.Name;
        EXPECT_EQ(window.cbLogical->isChecked(), c.Ticked) << c.Name;
        for (const int report : {first, second})
            EXPECT_EQ(ReportTask(report), c.Ticked ? -1 : task) << c.Name;
        // With both events kept, the task names the one attached last. ReportTask above covers
        // both events, since the task's own field can name just one of them.
        EXPECT_EQ(PPCom().ReadTask(task).KovaEvent, c.Ticked ? -1 : second) << c.Name;
        // The detach is the page's own change: the save goes through.
        window.aSaveTask->trigger();
        EXPECT_FALSE(window.EditMode()) << c.Name;
        // The tick reaches the stored record with the save, as LogGroup 1; after no it stays 0.
        EXPECT_EQ(PPCom().ReadTask(task).LogGroup, c.Ticked ? 1 : 0) << c.Name;
    }
    // A task without events is ticked without a question.
    const int32_t bare = NewTask(tree, -1, QStringLiteral("Eseménytelen"));
    TfrmPPMain& window = Window();
    Node(bare);
    window.aModifyTask->trigger();
    const size_t asked = boxes_.Boxes().size();
    window.cbLogical->click();
    EXPECT_EQ(boxes_.Boxes().size(), asked);
    EXPECT_TRUE(window.cbLogical->isChecked());
}

// A task can own several events in KOVA, but its record names a single one. The test follows how
// that name is chosen again when an event leaves: the newest of those left, or -1 when none is
// left.
TEST_F(TaskKovaLinks, AttachingMovesTheEventInBothStoresAndDetachingNamesTheNewestLeft)
{
    const int32_t tree = ProjectWithArea(QStringLiteral("Hibák"), projectArea_);
    const int32_t former = NewTask(tree, -1, QStringLiteral("Régi gazda"));
    const int32_t lone = NewTask(tree, -1, QStringLiteral("Egy eseményes"));
    const int32_t task = NewTask(tree, -1, QStringLiteral("Új gazda"));
    const int older = AttachedReport(former, QStringLiteral("Régebbi"));
    const int moved = AttachedReport(former, QStringLiteral("Áthelyezett"));
    const int only = AttachedReport(lone, QStringLiteral("Egyetlen"));
    // The former task owns two events and names the later one, so moving that one away must bring
    // the older one back as its name.
    ASSERT_EQ(PPCom().ReadTask(former).KovaEvent, moved);

    struct TCase {
        const char* Name;
        int Report;
        int32_t From;
        int32_t FromNames;  // the former task's link afterwards
    };
    const TCase moves[] = {
        {"the former task keeps its other event", moved, former, older},
        {"the former task had no other", only, lone, -1},
    };
    // Both moves go to the same task and build on each other: after the first it owns one event,
    // after the second two, and each time it names the one just attached.
    for (const TCase& c : moves) {
        PPCom().AttachTaskEvent(task, c.Report);
        EXPECT_EQ(ReportTask(c.Report), task) << c.Name;
        EXPECT_EQ(PPCom().ReadTask(task).KovaEvent, c.Report) << c.Name;
        EXPECT_EQ(PPCom().ReadTask(c.From).KovaEvent, c.FromNames) << c.Name;
    }

    // The task holds moved, then only (the newest by its id decides).
    const TCase detaches[] = {
        {"the older one first: the newest stays named", moved, task, only},
        {"the last one", only, task, -1},
    };
    // The same struct is read differently here: From is not used, and FromNames is the link
    // expected on the task itself. Detaching the older event leaves the name on the newer one;
    // detaching that one as well leaves -1.
    for (const TCase& c : detaches) {
        PPCom().DetachTaskEvent(task, c.Report);
        EXPECT_EQ(ReportTask(c.Report), -1) << c.Name;
        EXPECT_EQ(PPCom().ReadTask(task).KovaEvent, c.FromNames) << c.Name;
    }
}

// The two stores must agree after an error too. Each failing call is followed by a look at the
// event's owner in KOVA, and after the attach also at the former task's link, which would show a
// half-done move.
TEST_F(TaskKovaLinks, AnAttachThatFailsMidwayLeavesBothStoresAsTheyWere)
{
    const int32_t tree = ProjectWithArea(QStringLiteral("Félbeszakadt"), projectArea_);
    const int32_t former = NewTask(tree, -1, QStringLiteral("Gazda"));
    const int report = AttachedReport(former, QStringLiteral("Marad"));
    // A task another workstation removed: the event's and the former task's
    // writes are done when the missing task is met.
    const int32_t gone = 987654;
    EXPECT_THROW(PPCom().AttachTaskEvent(gone, report), Exception);
    EXPECT_EQ(ReportTask(report), former);
    EXPECT_EQ(PPCom().ReadTask(former).KovaEvent, report);
    // The event belongs to another task, so detaching it from the missing one must not take it
    // from its real owner.
    EXPECT_THROW(PPCom().DetachTaskEvent(gone, report), Exception);
    EXPECT_EQ(ReportTask(report), former);
}

TEST_F(TaskKovaLinks, AProjectsEventsPageShowsItsAreasProjectAndNothingWithoutArea)
{
    const int32_t withArea = ProjectWithArea(QStringLiteral("Eseményes"), projectArea_);
    const int32_t task = NewTask(withArea, -1, QStringLiteral("Hibajegy"));
    AttachedReport(task, QStringLiteral("Nem indul"));
    const int32_t bare = Project(QStringLiteral("Üres"));
    NewTask(bare, -1, QStringLiteral("Csendes"));
    TfrmPPMain& window = Window();
    // The window holds the frame under a more general type. The cast gives null for any other
    // frame, and the check below stops the test before it is used.
    auto* frame = dynamic_cast<kova::tree::TFrameKovaTree*>(window.FrameTree);
    ASSERT_NE(frame, nullptr);
    // The page follows the focused project: first one with an area, then one without. The second
    // must empty the tree and the fields, or the first project's events would stay on view.
    window.FocusNode(window.ProjectNodeOf(Node(task)));
    EXPECT_GT(frame->Tree->model()->rowCount(), 0);
    EXPECT_EQ(window.edKovaArea->Text(), QStringLiteral("Bevezetés"));
    EXPECT_EQ(window.edKovaProject->Text(), QStringLiteral("Ügyfélszolgálat"));
    window.FocusNode(window.OpenProject(bare));
    EXPECT_EQ(frame->Tree->model()->rowCount(), 0);
    EXPECT_TRUE(window.edKovaArea->Text().isEmpty());
    EXPECT_FALSE(window.aProjectReports->isEnabled());
    // The area given in "Projekt módosítása..." fills the page at once.
    WhenModal<TfrmNewPPProject>([this](TfrmNewPPProject* dialog) {
        // This handler is set up before the command is triggered, because trigger does not return
        // until the modal dialog is closed.
        dialog->SetArea(projectArea_);
        dialog->btnOk->click();
    });
    window.aModifyProject->trigger();
    EXPECT_GT(frame->Tree->model()->rowCount(), 0);
    EXPECT_EQ(window.edKovaArea->Text(), QStringLiteral("Bevezetés"));
    EXPECT_TRUE(window.aProjectReports->isEnabled());
}

// Drives the dialog without opening it and follows the OK button: it needs an area besides name
// and responsible user, and goes off again for the second state or for an area that no longer
// exists.
TEST_F(TaskKovaLinks, TheProjectDialogWantsAnAreaAndADeletedOneClearsBoth)
{
    TfrmNewPPProject dialog(nullptr);
    // The dialog is never shown here, so isVisible would be false for all its controls.
    // isVisibleTo tells whether a control would appear once the dialog did.
    EXPECT_TRUE(dialog.edArea->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.lnkNewKovaProject->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.lnkNewArea->isVisibleTo(&dialog));
    // Fixed, 200 pixels unless the fonts need more.
    EXPECT_EQ(dialog.minimumHeight(), dialog.maximumHeight());
    EXPECT_GE(dialog.height(), 200);
    // hasFocus is true just in an active window; focusWidget names the control that would receive
    // the focus in a dialog not yet shown.
    EXPECT_TRUE(dialog.edName->Edit()->hasFocus() || dialog.focusWidget() == dialog.edName->Edit());
    dialog.edName->SetText(QStringLiteral("Bevezetés"));
    dialog.SetResponsible(PrgIni().UserNumber);
    // Name and responsible user are set by now, so the missing area alone keeps the button off.
    EXPECT_FALSE(dialog.btnOk->isEnabled());
    dialog.SetArea(projectArea_);
    EXPECT_TRUE(dialog.btnOk->isEnabled());
    // The dialog finds the KOVA project from the area's id; the test never sets the project
    // itself. The link for a new area appears together with it.
    EXPECT_EQ(dialog.KovaProject(), kovaProject_);
    EXPECT_EQ(dialog.edKovaProject->Text(), QStringLiteral("Ügyfélszolgálat"));
    EXPECT_EQ(dialog.edArea->Text(), QStringLiteral("Bevezetés"));
    EXPECT_TRUE(dialog.lnkNewArea->isVisibleTo(&dialog));
    dialog.lbStates->setCurrentRow(1);
    EXPECT_FALSE(dialog.btnOk->isEnabled()) << "Felfüggesztett";
    // Back to the first state, so that the disabled button at the end can come from the area
    // alone.
    dialog.lbStates->setCurrentRow(0);
    kova::data::TKovaProjects(DM()).DeleteArea(taskArea_);
    // A valid area is still set at this point. The deleted id must clear it along with its
    // project, not leave the former pair standing.
    dialog.SetArea(taskArea_);
    EXPECT_EQ(dialog.Area(), -1);
    EXPECT_EQ(dialog.KovaProject(), -1);
    EXPECT_TRUE(dialog.edArea->Text().isEmpty());
    EXPECT_TRUE(dialog.edKovaProject->Text().isEmpty());
    EXPECT_FALSE(dialog.btnOk->isEnabled());
    EXPECT_FALSE(dialog.lnkNewArea->isVisibleTo(&dialog));
}

TEST_F(TaskKovaLinks, EachModeOfTheProjectDialogReturnsTheAreaWithItsProject)
{
    // Modify: the stored area preset; state -1 stays off and comes back 0.
    WhenModal<TfrmNewPPProject>([](TfrmNewPPProject* dialog) {
        EXPECT_FALSE(dialog->lbStates->isEnabled());
        EXPECT_TRUE(dialog->btnOk->isEnabled());
        dialog->btnOk->click();
    });
    QString name = QStringLiteral("Sablonból");
    int32_t responsible = PrgIni().UserNumber;
    int32_t kovaProject = -1;
    int32_t area = projectArea_;
    int32_t state = -1;
    // The variables carry values both ways: the KOVA project goes in as -1 and comes back as the
    // owner of the preset area, while the state goes in as -1 and comes back as 0.
    ASSERT_TRUE(TfrmNewPPProject::ExecuteModify(name, responsible, kovaProject, area, state));
    EXPECT_EQ(area, projectArea_);
    EXPECT_EQ(kovaProject, kovaProject_);
    EXPECT_EQ(state, 0);

    // A top-level task's area through the window: the state only shown, the
    // chosen area stored on the task.
    const int32_t tree = ProjectWithArea(QStringLiteral("Feladatterület"), projectArea_);
    const int32_t task = NewTask(tree, -1, QStringLiteral("Oktatás"));
    TfrmPPMain& window = Window();
    Node(task);
    WhenModal<TfrmNewPPProject>([this](TfrmNewPPProject* dialog) {
        EXPECT_FALSE(dialog->lbStates->isEnabled());
        EXPECT_EQ(dialog->edName->Text(), QStringLiteral("Oktatás"));
        // The project's area is not offered as the task's own, although the task's events would
        // use it.
        EXPECT_FALSE(dialog->btnOk->isEnabled()) << "the task has no area yet";
        dialog->SetArea(taskArea_);
        dialog->btnOk->click();
    });
    window.aModifyTaskArea->trigger();
    // Checked in the stored record and again through the window, whose node must show the new area
    // as well.
    EXPECT_EQ(PPCom().ReadTask(task).KovaArea, taskArea_);
    EXPECT_EQ(window.TaskKovaArea(Node(task)), taskArea_);
}

} // namespace

namespace {

TEST_F(TaskKovaLinks, TheWindowConnectsKovasStoreItselfAndWithoutItShowsNoneOfKovaAndSaysWhy)
{
    struct TCase {
        const char* Name;
        QString Root;
        bool Connected;
    };
    // /dev/null is a device, not a folder, so no path below it can be opened or created, whatever
    // rights the test runs with.
    const TCase cases[] = {
        {"the store in reach", installation_.RootDir(), true},
        {"the store out of reach", QStringLiteral("/dev/null/kova"), false},
    };
    for (const TCase& c : cases) {
        // The window connects the store while it is being built, so the old one must be gone and
        // the connection closed before the root changes. Window() then builds a new one against
        // that root.
        window_.reset();
        DM().Connect(false);
        DM().SetInstallationRoot(c.Root);
        TfrmPPMain& window = Window();
        EXPECT_EQ(DM().IsConnected(), c.Connected) << c.Name;
        EXPECT_EQ(window.mKova->menuAction()->isVisible(), c.Connected) << c.Name;
        EXPECT_EQ(window.Pages->isTabVisible(window.Pages->indexOf(window.tsEvents)), c.Connected) << c.Name;
        // The status bar holds a message exactly when the store is out of reach; with a connection
        // it stays empty.
        EXPECT_EQ(window.statusBar()->currentMessage().isEmpty(), c.Connected) << c.Name;
        EXPECT_EQ(PPCom().KovaDM != nullptr, c.Connected) << c.Name;
        // isHidden reports whether the control itself was hidden, so the check does not depend on
        // the page being in front.
        EXPECT_EQ(!window.edKovaArea->isHidden(), c.Connected) << c.Name;
        // The tree's menu keeps only the attach command, disabled.
        EXPECT_EQ(window.aNewReport->isVisible(), c.Connected) << c.Name;
        // Binds just the case without a store; with one, the command's state is left open here.
        EXPECT_FALSE(!c.Connected && window.aInsertReport->isEnabled()) << c.Name;
        EXPECT_EQ(!window.edKovaProject->isHidden(), c.Connected) << c.Name;
    }
}

} // namespace

namespace {

// The task has no area of its own and is not on the top level, so the new event's area has to come
// from "Oktatás" and not from the project. The editor must open with that area, and the saved
// event must keep it.
TEST_F(TaskKovaLinks, ANewEventOfASecondLevelTaskIsMadeInItsTopLevelTasksAreaAndLinkedBothWays)
{
    const int32_t tree = ProjectWithArea(QStringLiteral("Bevezetés"), projectArea_);
    const int32_t top = NewTask(tree, -1, QStringLiteral("Oktatás"));
    PPCom().SetTaskKovaArea(top, taskArea_);
    const int32_t task = NewTask(tree, top, QStringLiteral("Tananyag"));
    TfrmPPMain& window = Window();
    Node(task);
    // Stays -1 if the editor never opens or its handler does not run, which the check after the
    // trigger then catches.
    int stored = -1;
    WhenModal<kova::editor::TfrmNewReport>([&](kova::editor::TfrmNewReport* editor) {
        EXPECT_EQ(editor->AreaID(), taskArea_);
        EXPECT_EQ(editor->ProjectID(), kovaProject_);
        stored = editor->Save();
        // Closing the editor ends its modal loop and lets trigger return. The link is checked
        // after that, once the window has had the saved event's id back.
        editor->close();
    });
    window.aNewReport->trigger();
    ASSERT_GT(stored, 0);
    EXPECT_EQ(PPCom().ReadTask(task).KovaEvent, stored);
    EXPECT_EQ(ReportTask(stored), task);
    // Read from KOVA's table, since the editor's own AreaID shows what was offered, not what was
    // stored.
    EXPECT_EQ(kovatest::Scalar(DM(), QStringLiteral("SELECT AreaID FROM kova.REPORTS WHERE ID = ?"), {stored}),
              taskArea_);
}

} // namespace
