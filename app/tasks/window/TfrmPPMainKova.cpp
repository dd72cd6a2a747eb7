// The main window's KOVA side: the events of the focused task or project in
// KOVA's frame, new and attached events of a task, the event actions, the
// KOVA area of a top-level task and KOVA's own windows.
#include "app/tasks/window/TfrmPPMain.h"

#include "app/kova/KovaForms.h"
#include "app/kova/KovaServices.h"
#include "app/tasks/window/TfrmNewPPProject.h"
#include "base/controls/TSuperIO.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/tables/TTopMan.h"
#include "schema/records/PPTREE.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStandardItem>
#include <QStatusBar>
#include <QVBoxLayout>

namespace tasks {

namespace {

QAction* KovaAction(QObject* owner, const char* name, const QString& caption, const QKeySequence& key = {})
{
    auto* action = new QAction(caption, owner);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    return action;
}

// Dereferences KovaCom() without a test, so the uses below come only after KovaOn() was true, a
// KOVA area above 0 was found or PPCom().KovaDM was seen set. Keep that order in new code.
kova::TKovaDM& Kova() { return kova::KovaCom()->KovaDM(); }

} // namespace

// Runs in three steps: create the actions, connect them, then put them into the menus. mKova,
// mEdit, mView and treeMenu must exist by then. The same action object sits in several menus, so
// one setEnabled in UpdateKovaActions reaches every place it appears. The events frame is made
// separately in SetupKova, which is why the handlers test FrameTree when they run and not here.
void TfrmPPMain::BuildKovaActions(QMenu* treeMenu)
{
    aNewReport = KovaAction(this, "aNewReport", QStringLiteral("Új esemény a feladathoz..."));
    aInsertReport = KovaAction(this, "aInsertReport", QStringLiteral("Esemény hozzárendelése a feladathoz..."));
    aRemoveReport = KovaAction(this, "aRemoveReport", QStringLiteral("Esemény leválasztása"));
    aOpenReport = KovaAction(this, "aOpenReport", QStringLiteral("Esemény megnyitása..."));
    aReportModify = KovaAction(this, "aReportModify", QStringLiteral("Esemény módosítása..."));
    aActionEdit = KovaAction(this, "aActionEdit", QStringLiteral("Szerkesztés..."));
    aActionAssign =
        KovaAction(this, "aActionAssign", QStringLiteral("Felelős kijelölése..."), QKeySequence(Qt::CTRL | Qt::Key_E));
    aActionResolve = KovaAction(this, "aActionResolve", QStringLiteral("Megoldás..."), QKeySequence(Qt::CTRL | Qt::Key_M));
    aActionReactivate = KovaAction(this, "aActionReactivate", QStringLiteral("Újraaktiválás..."));
    aActionClose = KovaAction(this, "aActionClose", QStringLiteral("Lezárás..."));
    aActionReopen = KovaAction(this, "aActionReopen", QStringLiteral("Újranyitás..."));
    aProjectReports = KovaAction(this, "aProjectReports", QStringLiteral("Projekt eseményei..."));
    aShowMyReports = KovaAction(this, "aShowMyReports", QStringLiteral("Eseményeim..."));
    aKovaManager = KovaAction(this, "aKovaManager", QStringLiteral("KOVA menedzser"));
    aShowClosedReports = KovaAction(this, "aShowClosedReports", QStringLiteral("Lezárt események"));
    aShowClosedReports->setCheckable(true);
    aModifyTaskArea = KovaAction(this, "aModifyTaskArea", QStringLiteral("KOVA terület megadása..."));
    // The six event actions differ only in the kind they pass on, so this table gives them one
    // shared handler. A further action of this sort needs a row here, its place in both menus and
    // its enabling rule in UpdateKovaActions.
    const std::pair<QAction*, kova::TReportAction> kinds[] = {
        {aActionEdit, kova::raEdit},         {aActionAssign, kova::raAssign}, {aActionResolve, kova::raResolve},
        {aActionReactivate, kova::raReactivate}, {aActionClose, kova::raClose},   {aActionReopen, kova::raReopen},
    };
    for (const auto& entry : kinds) {
        // Copied into a local so the lambda can hold it by value; the table itself is gone once
        // this method returns.
        const kova::TReportAction kind = entry.second;
        connect(entry.first, &QAction::triggered, this, [this, kind] {
            // Tested again at the trigger, since a shortcut such as Ctrl+E reaches the action
            // without a menu being opened first, and the frame may not exist.
            if (FrameTree == nullptr || !FrameTree->IsReportFocused())
                return;
            kova::KovaCom()->ExecuteReportAction(FrameTree->FocusedReportID(), kind);
            // Runs whatever became of the action, so the frame rereads the event's node even if
            // nothing was changed.
            FrameTree->RefreshFocusedNode();
        });
    }
    connect(aNewReport, &QAction::triggered, this, &TfrmPPMain::NewReport);
    connect(aInsertReport, &QAction::triggered, this, &TfrmPPMain::InsertReport);
    connect(aRemoveReport, &QAction::triggered, this, &TfrmPPMain::RemoveReport);
    connect(aModifyTaskArea, &QAction::triggered, this, &TfrmPPMain::ModifyTaskArea);
    connect(aOpenReport, &QAction::triggered, this, [this] {
        if (FrameTree != nullptr && FrameTree->IsReportFocused())
            FrameTree->OpenFocusedReport();
    });
    connect(aReportModify, &QAction::triggered, this, [this] {
        if (FrameTree != nullptr && FrameTree->IsReportFocused())
            kova::KovaCom()->EditReport(FrameTree->FocusedReportID(), 0);
    });
    connect(aProjectReports, &QAction::triggered, this, [this] {
        const int32_t area = ProjectKovaArea(FocusedNode());
        // ProjectKovaArea gives -1 with KOVA off or without a project node, and a project without
        // an area gives no value above 0. In these cases the command does nothing.
        if (area > 0)
            kova::KovaCom()->ShowProjectReports(Kova().GetAreaProjectID(area));
    });
    connect(aShowMyReports, &QAction::triggered, this, [] { kova::KovaCom()->ShowMyReports(); });
    connect(aKovaManager, &QAction::triggered, this, [this] {
        if (KovaMain != nullptr) {
            KovaMain->show();
            KovaMain->raise();
            KovaMain->activateWindow();
        }
    });
    connect(aShowClosedReports, &QAction::toggled, this, [this](bool on) {
        // The member is set before the reload and is the value UpdateKovaActions copies back into
        // the tick. The two then agree, and that setChecked emits no second toggled signal.
        showClosedReports_ = on;
        if (FrameTree != nullptr) {
            FrameTree->SetShowClosed(on);
            FrameTree->Reload(true);
        }
    });

    mKova->addActions({aNewReport, aInsertReport, aRemoveReport});
    mKova->addSeparator();
    mKova->addActions({aOpenReport, aReportModify});
    mKova->addSeparator();
    mKova->addActions({aActionEdit, aActionAssign, aActionResolve, aActionReactivate, aActionClose, aActionReopen});
    mKova->addSeparator();
    mKova->addActions({aProjectReports, aShowMyReports, aKovaManager});
    mEdit->addSeparator();
    mEdit->addAction(aModifyTaskArea);
    mView->addSeparator();
    mView->addAction(aShowClosedReports);
    mFrameTree = new QMenu(this);
    mFrameTree->setObjectName(QStringLiteral("mFrameTree"));
    mFrameTree->addActions({aNewReport, aOpenReport, aReportModify});
    mFrameTree->addSeparator();
    mFrameTree->addActions({aActionEdit, aActionAssign, aActionResolve, aActionReactivate, aActionClose, aActionReopen});
    // The enabled states are worked out afresh as the menu opens, so they fit the event focused at
    // that moment.
    connect(mFrameTree, &QMenu::aboutToShow, this, &TfrmPPMain::UpdateKovaActions);
    treeMenu->addSeparator();
    treeMenu->addActions({aNewReport, aInsertReport});
}

void TfrmPPMain::ConnectKova()
{
    kova::TKovaCom* com = kova::KovaCom();
    // Nothing to do with the module switched off, without a KOVA object or when a connection
    // already stands; a second call is therefore harmless.
    if (!Sysr().kxrtkova || com == nullptr || com->KovaDM().IsConnected())
        return;
    try {
        kova::KovaSetSession(PrgIni().UserNumber, PrgIni().YearText, true);
    } catch (const Exception& error) {
        // The error ends here, so a failed connection does not stop the caller. The actions stay
        // disabled because KovaOn() asks for a connection.
        statusBar()->showMessage(error.Message());
    }
}

// Uses KovaCom() without a null test, so call it only with KOVA on. BuildKovaActions must have run
// before it, as mFrameTree is handed to the frame as its popup menu.
void TfrmPPMain::SetupKova()
{
    kova::TKovaCom* com = kova::KovaCom();
    kova::KovaSetSession(PrgIni().UserNumber, PrgIni().YearText, false);
    com->SetManagerForm(parentWidget() != nullptr ? parentWidget()->window() : nullptr);
    // Creating KOVA's main window makes it the form owner; whoever owned
    // KOVA's forms before keeps them.
    QWidget* formOwner = com->FormOwner();
    KovaMain = com->CreateKovaMain(this);
    FrameTree = com->CreateFrameKovaTree(tsEvents);
    if (FrameTree != nullptr) {
        FrameTree->setObjectName(QStringLiteral("FrameTree"));
        auto* box = new QVBoxLayout(tsEvents);
        box->addWidget(FrameTree);
    }
    // Without a connection the frame stays without its setup and PPCom().KovaDM is not set here.
    if (com->KovaDM().IsConnected()) {
        if (KovaMain != nullptr) {
            KovaMain->SetCloseOnEscape(true);
            KovaMain->RefreshMessages();
        }
        if (FrameTree != nullptr) {
            FrameTree->Setup(com->KovaDM(), 24, -1, QString());
            FrameTree->SetPopupMenu(mFrameTree);
            FrameTree->OnFocusChanged = [this] { UpdateKovaActions(); };
            // A starting value only: ShowKovaNode puts in the real task number when a task is
            // shown.
            FrameTree->SetTaskID(0);
            FrameTree->Reload(false);
        }
        // This pointer is the sign that the events side is ready. While it is null, ShowKovaNode,
        // ShowProjectEvents and LogicalBoxClicked return without touching the frame.
        PPCom().KovaDM = &com->KovaDM();
    }
    if (formOwner != nullptr)
        com->SetFormOwner(formOwner);
}

void TfrmPPMain::UpdateKovaActions()
{
    // BuildKovaActions makes all these actions together, so testing the first one is enough to
    // tell whether any exist yet.
    if (aNewReport == nullptr)
        return;
    const bool kova = KovaOn();
    QStandardItem* node = FocusedNode();
    // Project nodes are the roots of the tree; a node with a parent is a task.
    const bool task = node != nullptr && node->parent() != nullptr;
    // Includes the null test of FrameTree. The Can...Focused() calls below rely on it: they stand
    // after "focused &&" and are skipped when there is no frame.
    const bool focused = kova && FrameTree != nullptr && FrameTree->IsReportFocused();
    aNewReport->setVisible(kova);
    aNewReport->setEnabled(kova && task && !editMode_);
    aInsertReport->setEnabled(kova && task && !editMode_);
    aRemoveReport->setEnabled(kova && task && focused && !editMode_);
    aOpenReport->setEnabled(focused);
    aReportModify->setEnabled(focused);
    aActionEdit->setEnabled(focused && FrameTree->CanEditFocused());
    aActionAssign->setEnabled(focused && FrameTree->CanAssignFocused());
    aActionResolve->setEnabled(focused && FrameTree->CanResolveFocused());
    aActionReactivate->setEnabled(focused && FrameTree->CanReactivateFocused());
    aActionClose->setEnabled(focused && FrameTree->CanCloseFocused());
    aActionReopen->setEnabled(focused && FrameTree->CanReopenFocused());
    aProjectReports->setEnabled(kova && node != nullptr && ProjectKovaArea(node) > 0);
    aShowMyReports->setEnabled(kova);
    aKovaManager->setVisible(kova);
    aKovaManager->setEnabled(kova && KovaMain != nullptr);
    aShowClosedReports->setEnabled(kova);
    aShowClosedReports->setChecked(showClosedReports_);
    aModifyTaskArea->setVisible(kova);
    aModifyTaskArea->setEnabled(kova && FocusedTopTask() != nullptr && !editMode_);
}

// A top-level task has a parent but no grandparent. With project P, task A under it and B under A,
// A is returned, while P and B give nullptr. A node whose NodeID is not above 0 is refused too.
QStandardItem* TfrmPPMain::FocusedTopTask() const
{
    QStandardItem* node = FocusedNode();
    if (node == nullptr || node->parent() == nullptr || node->parent()->parent() != nullptr)
        return nullptr;
    return TPPCom::NodeData(node).NodeID > 0 ? node : nullptr;
}

int32_t TfrmPPMain::ProjectKovaArea(QStandardItem* node) const
{
    QStandardItem* root = ProjectNodeOf(node);
    if (!KovaOn() || root == nullptr)
        return -1;
    // Starts zeroed, and the lookup's result is not tested. Callers therefore take only a value
    // above 0 as an area.
    schema::PPTREE_Record tree{};
    PPCom().Tables().FindPptree(TPPCom::NodeData(root).TreeID, &tree);
    return tree.KovaArea;
}

int32_t TfrmPPMain::TaskKovaArea(QStandardItem* node) const
{
    if (!KovaOn() || node == nullptr || node->parent() == nullptr || TPPCom::NodeData(node).NodeID <= 0)
        return -1;
    QStandardItem* top = node;
    // Climbs until the parent is the project root. For P > A > B > C it goes from C to B to A and
    // stops there, as P has no parent. The test above guarantees the first parent() is not null.
    while (top->parent()->parent() != nullptr)
        top = top->parent();
    const int32_t area = PPCom().ReadTask(TPPCom::NodeData(top).NodeID).KovaArea;
    // Only the top-level task's own area counts; one stored on a task in between is not looked at.
    // If A has 0 and the project has 12, every task below A gets 12.
    return area > 0 ? area : ProjectKovaArea(node);
}

void TfrmPPMain::ShowKovaNode(QStandardItem* node)
{
    if (FrameTree == nullptr || PPCom().KovaDM == nullptr || node == nullptr)
        return;
    // A project node goes the other way, as its events are found through its KOVA area and not
    // through a task number.
    if (node->parent() == nullptr) {
        ShowProjectEvents(TPPCom::NodeData(node).TreeID);
        return;
    }
    // The frame is shared by tasks and projects, so the view code is set each time; the node shown
    // before may have left it at 0. Reload comes last, after the view and the task are in place.
    FrameTree->SetViewCode(24);
    FrameTree->SetTaskID(TPPCom::NodeData(node).NodeID);
    FrameTree->Reload(false);
}

void TfrmPPMain::ShowProjectEvents(int32_t treeId)
{
    if (FrameTree == nullptr || PPCom().KovaDM == nullptr)
        return;
    schema::PPTREE_Record tree{};
    PPCom().Tables().FindPptree(treeId, &tree);
    if (tree.KovaArea <= 0) {
        // Without this the events of the node shown before would stay on view under a project that
        // has no area.
        FrameTree->Clear();
        return;
    }
    FrameTree->SetViewCode(0);
    FrameTree->SetProject(Kova().GetAreaProjectID(tree.KovaArea));
    FrameTree->Reload(false);
}

// Reads the tick on the page, not the stored task, so it speaks for the task the pages show. It
// throws rather than returning a value, which ends NewReport and InsertReport before their KOVA
// dialogs open.
void TfrmPPMain::CheckTaskTakesEvents() const
{
    if (cbLogical->isChecked())
        throw EBorvikaException(Tr(QStringLiteral("rsLogicalTask=Logikai csoporthoz nem rendelhető esemény")));
}

void TfrmPPMain::LogicalBoxClicked()
{
    // Goes on only for a tick made by the user in edit mode on a stored task. filling_ keeps out
    // changes made while the pages are being filled, and a negative LastTaskReportID means there
    // is no event to detach, so no question is needed.
    if (filling_ || !editMode_ || data_.NodeID <= 0 || !cbLogical->isChecked() || !KovaOn()
        || PPCom().KovaDM == nullptr || PPCom().KovaDM->LastTaskReportID(data_.NodeID) < 0)
        return;
    if (!PrfStd().Confirm(QStringLiteral("rsSureToCreateLogicalTask=Logikai csoporthoz nem tartozhat esemény.\r\n"
                                         "Kívánja leválasztani a már meglevő eseményeket?"))) {
        // Should this change call the method again, the unticked box ends that call at the first
        // test.
        cbLogical->setChecked(false);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The events are detached as soon as the question is answered, not when the task is saved.
        PPCom().DetachTaskEvents(data_.NodeID);
    } catch (...) {
        // Override cursors stack, so each one set needs one restore. The error path does its own
        // before passing the error on, else the wait cursor would stay.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    // The page's own change: the save compares the rest.
    shown_.KovaEvent = -1;
    ShowKovaNode(FocusedNode());
}

void TfrmPPMain::NewReport()
{
    QStandardItem* node = FocusedNode();
    if (!KovaOn() || node == nullptr || node->parent() == nullptr)
        return;
    CheckTaskTakesEvents();
    const int32_t taskId = TPPCom::NodeData(node).NodeID;
    const int32_t area = TaskKovaArea(node);
    // The area decides the KOVA project; without an area, -1 goes to the dialog as the project.
    const int32_t project = area > 0 ? Kova().GetAreaProjectID(area) : -1;
    int32_t reportId = -1;
    // The new event is filled from the pages, not from the stored task: responsible, name and
    // description as they stand there. On false the method ends before any event is linked to the
    // task.
    if (!kova::KovaCom()->ExecuteNewTaskReport(project, area, edUser->property("UserID").toInt(), taskId,
                                               edName->Text().trimmed(), Memo->toPlainText(), reportId))
        return;
    PPCom().SetTaskKovaEvent(taskId, reportId);
    ShowKovaNode(node);
}

void TfrmPPMain::InsertReport()
{
    QStandardItem* node = FocusedNode();
    if (!KovaOn() || node == nullptr || node->parent() == nullptr)
        return;
    CheckTaskTakesEvents();
    const int32_t taskId = TPPCom::NodeData(node).NodeID;
    int32_t reportId = -1;
    QString subject;
    if (!kova::KovaCom()->SelectReport(reportId, subject))
        return;
    const int32_t former = Kova().GetReportTaskID(reportId);
    // Asks only when the event belongs to another task. For task 20, a former task of 15 brings
    // the question, while 20 or a negative number does not.
    if (former >= 0 && former != taskId
        && !PrfStd().Confirm(Tr(QStringLiteral(
            "rsLinkedReport=A kiválasztott esemény már hozzá van rendelve egy feladathoz. Folytatja?"))))
        return;
    PPCom().AttachTaskEvent(taskId, reportId);
    ShowKovaNode(node);
}

void TfrmPPMain::RemoveReport()
{
    QStandardItem* node = FocusedNode();
    if (!KovaOn() || node == nullptr || node->parent() == nullptr || FrameTree == nullptr
        || !FrameTree->IsReportFocused())
        return;
    // Taken before the question, so the event detached is the one that was focused when the
    // command started.
    const int32_t reportId = FrameTree->FocusedReportID();
    if (!PrfStd().Confirm(
            Tr(QStringLiteral("rsUnlinkReportFromTask=Kívánja a kiválasztott (%s) eseményt leválasztani a feladatról?"))
                .replace(QStringLiteral("%s"), FrameTree->GetFocusedReportSubject())))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        PPCom().DetachTaskEvent(TPPCom::NodeData(node).NodeID, reportId);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    ShowKovaNode(node);
}

void TfrmPPMain::ModifyTaskArea()
{
    QStandardItem* node = FocusedTopTask();
    if (!KovaOn() || node == nullptr)
        return;
    const int32_t id = TPPCom::NodeData(node).NodeID;
    // Read anew from the data, so the dialog starts from the stored area, responsible and state
    // and not from what the pages show.
    const schema::PPNODE_Record task = PPCom().ReadTask(id);
    QString name = TPPCom::NodeData(node).Caption;
    int32_t responsible = task.UserID;
    int32_t kovaProject = -1;
    int32_t area = task.KovaArea;
    if (!TfrmNewPPProject::ExecuteTaskArea(name, responsible, kovaProject, area, task.State, this))
        return;
    // Of the values given to the dialog only the area is stored here; name, responsible and
    // kovaProject are locals that end with the method. A cancelled dialog returns above and leaves
    // the task as it was.
    PPCom().SetTaskKovaArea(id, area);
}

} // namespace tasks
