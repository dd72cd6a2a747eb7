// The main window's offers, contracts, work times, calendar and documents:
// the commands of "L&isták", the project export of "&Fájl", and the
// calendar, certificate and contract closing of "Eszk&özök".
#include "app/tasks/window/TfrmPPMain.h"

#include "app/tasks/calendar/TfrmNaptar.h"
#include "app/tasks/data/PPWorkTime.h"
#include "app/tasks/dialogs/TaskTreeDialogs.h"
#include "app/tasks/export/ExportDialogs.h"
#include "app/tasks/export/PPExport.h"
#include "app/tasks/offers/OfferDialogs.h"
#include "app/tasks/offers/PPOffers.h"
#include "app/tasks/window/TaskDialogs.h"
#include "app/tasks/window/TfrmProjects.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/helpers/FileHelpers.h"
#include "base/memory/TMemTable.h"

#include <QAction>
#include <QDate>
#include <QMenu>
#include <QMenuBar>

namespace tasks {

namespace {

// The action belongs to owner, which deletes it. With no key given the default empty sequence
// leaves it without a shortcut.
QAction* OfferAction(QObject* owner, const char* name, const QString& caption, const QKeySequence& key = {})
{
    auto* action = new QAction(caption, owner);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    return action;
}

} // namespace

// The menus mTools and mFile and their actions aViewMails, aProjectModifyClose and aNewTemplate
// have to exist before this call, because the new items are placed relative to them.
void TfrmPPMain::BuildOfferActions()
{
    aProjectOverview = OfferAction(this, "aProjectOverview", QStringLiteral("Projekt árajánlat..."));
    aMilestoneOverview = OfferAction(this, "aMilestoneOverview", QStringLiteral("Mérföldkő árajánlat..."));
    aContracts = OfferAction(this, "aContracts", QStringLiteral("Szerződéskötések..."));
    aWorkTimes = OfferAction(this, "aWorkTimes", QStringLiteral("Munkaidők..."));
    aCloseContract = OfferAction(this, "aCloseContract", QStringLiteral("Szerződéskötés..."));
    aExportProject = OfferAction(this, "aExportProject", QStringLiteral("Projekt export..."));
    aDoneAck = OfferAction(this, "aDoneAck", QStringLiteral("Teljesítésigazolás..."));
    aCalendar = OfferAction(this, "aCalendar", QStringLiteral("Naptár..."), QKeySequence(Qt::CTRL | Qt::Key_P));
    mLists = new QMenu(QStringLiteral("L&isták"), this);
    mLists->setObjectName(QStringLiteral("mLists"));
    mLists->addActions({aProjectOverview, aMilestoneOverview, aContracts});
    mLists->addSeparator();
    mLists->addAction(aWorkTimes);
    menuBar()->insertMenu(mTools->menuAction(), mLists);
    // "Naptár..." under the mail items, the contract beside "Projekt lezárása".
    const QList<QAction*> tools = mTools->actions();
    // If aViewMails is the last item, say index 4 of 5, afterMails is 5 and equals the size, so
    // the null anchor makes insertAction append. If it is not in the menu, indexOf gives -1 and
    // the calendar goes to the top.
    const qsizetype afterMails = tools.indexOf(aViewMails) + 1;
    mTools->insertAction(afterMails < tools.size() ? tools[afterMails] : nullptr, aCalendar);
    // Both items go before the same anchor, so the later one lands nearer to it: aDoneAck,
    // aCloseContract, aProjectModifyClose.
    mTools->insertAction(aProjectModifyClose, aDoneAck);
    mTools->insertAction(aProjectModifyClose, aCloseContract);
    mFile->insertAction(aNewTemplate, aExportProject);
    mFile->insertSeparator(aNewTemplate);
    connect(aProjectOverview, &QAction::triggered, this, &TfrmPPMain::ProjectOverview);
    connect(aMilestoneOverview, &QAction::triggered, this, &TfrmPPMain::MilestoneOverview);
    connect(aContracts, &QAction::triggered, this, &TfrmPPMain::ShowContracts);
    connect(aWorkTimes, &QAction::triggered, this, &TfrmPPMain::WorkTimes);
    connect(aCloseContract, &QAction::triggered, this, &TfrmPPMain::CloseContract);
    connect(aCalendar, &QAction::triggered, this, &TfrmPPMain::ShowCalendar);
    connect(aExportProject, &QAction::triggered, this, &TfrmPPMain::ExportProject);
    connect(aDoneAck, &QAction::triggered, this, &TfrmPPMain::DoneAck);
}

// The handlers below read the focused node without asking about it again, so these states are what
// keeps them from running without a project or a task. The calendar is left out because it opens
// without a focused node too.
void TfrmPPMain::UpdateOfferActions(bool project, bool task, int32_t taskId)
{
    for (QAction* action : {aProjectOverview, aContracts, aCloseContract, aExportProject})
        action->setEnabled(project && !editMode_);
    // A milestone offer needs both a project and a stored task; a taskId of 0 or less does not
    // count as one.
    aMilestoneOverview->setEnabled(project && task && taskId > 0 && !editMode_);
    aWorkTimes->setEnabled(project && KovaOn() && !editMode_);
    aDoneAck->setEnabled(task && taskId > 0 && !editMode_);
}

// Gives the TreeID of the project node belonging to the focused node, or -1 when there is none.
int32_t TfrmPPMain::CurrentProject() const
{
    QStandardItem* project = ProjectNodeOf(FocusedNode());
    return project == nullptr ? -1 : TPPCom::NodeData(project).TreeID;
}

// The table is made on first use and then kept by the window, so the project offer, the milestone
// offer and the work time report share one. The reference stays valid between calls, but each call
// runs the table definition again.
TMemTable& TfrmPPMain::TenderTable()
{
    if (!tenderTable_)
        tenderTable_ = std::make_unique<TMemTable>();
    DefineProjectTaskTable(*tenderTable_);
    return *tenderTable_;
}

// The -1 in the place of the milestone asks for the whole project, where MilestoneOverview passes
// a task.
void TfrmPPMain::ProjectOverview()
{
    int mode = 0;
    int level = 0;
    double fee = 0;
    double discount = 0;
    if (!TfrmOverview::ExecuteOffer(mode, level, fee, discount, this))
        return;
    ProjectTender(PPCom(), CurrentProject(), -1, mode, level, fee, discount, TenderTable(), this);
}

void TfrmPPMain::MilestoneOverview()
{
    // The focused task may lie deep in the tree; RootTask turns its id into that of the milestone
    // above it, which is what the offer is made for.
    const int32_t milestone = PPCom().RootTask(TPPCom::NodeData(FocusedNode()).NodeID);
    double fee = 0;
    double discount = 0;
    if (!TfrmOverview::ExecuteMilestones(fee, discount, this))
        return;
    // This dialog asks just for fee and discount, so mode 1 and level 0 are fixed here.
    ProjectTender(PPCom(), CurrentProject(), milestone, 1, 0, fee, discount, TenderTable(), this);
}

void TfrmPPMain::ShowContracts() { ContractsSheet(PPCom(), CurrentProject(), this); }

void TfrmPPMain::WorkTimes() { PPCom().WorkTimeReport(CurrentProject(), TenderTable()); }

// The project is read once before the dialog, so the tasks chosen in it and the contract closed
// afterwards belong to the same project. TfrmPPTree::Execute is handed in as the task picker.
void TfrmPPMain::CloseContract()
{
    const int32_t project = CurrentProject();
    QString subject;
    QString description;
    std::vector<int32_t> taskIds;
    if (ExecuteContractClose(subject, description, taskIds, project, TfrmPPTree::Execute, this))
        PPCom().CloseContract(project, subject, taskIds, description);
}

// The file name goes in by plain text replacement, so a percent sign in the path is not taken for
// another placeholder.
void TfrmPPMain::OfferToOpen(const QString& fileName)
{
    if (AskYesNo(Tr(QStringLiteral("rsSureToOpenFile=Kívánja betölteni az elkészült %s állományt?"))
                     .replace(QStringLiteral("%s"), fileName)))
        PrfStd().OpenDocument(fileName);
}

void TfrmPPMain::ExportProject()
{
    // ProjectID is set before the dialog because the dialog receives it as well, together with the
    // task picker.
    TKXRTExport exporter;
    exporter.ProjectID = CurrentProject();
    std::vector<int32_t> taskIds;
    // A reference into the exporter: what the dialog writes here is already in place when
    // ExportProject runs, with nothing to copy back.
    TExportSettings& settings = exporter.Settings;
    if (!TfrmPPExpt::Execute(settings.FileName, settings.HeadingBase, settings.NormalStyle, settings.ShowDescription,
                             settings.ShowNotes, exporter.ProjectID, taskIds, TfrmPPTree::Execute, this))
        return;
    // Paints the window at once, before the export occupies this thread. update() would merely
    // queue the painting until control returned to the event loop.
    repaint();
    if (exporter.ExportProject(taskIds))
        OfferToOpen(settings.FileName);
}

// The dialog fills in the template and the target file, and the focused node supplies the task.
// The offer to open the document follows a successful export alone.
void TfrmPPMain::DoneAck()
{
    TKXRTExport exporter;
    if (!TfrmAck::Execute(exporter.TemplateName, exporter.Settings.FileName, this))
        return;
    exporter.TaskID = TPPCom::NodeData(FocusedNode()).NodeID;
    if (exporter.ExportAcceptance())
        OfferToOpen(exporter.Settings.FileName);
}

// Reached from the calendar's OnOpenTask. The calendar is a window of its own, so the main window
// has to be brought forward for the task to be seen.
void TfrmPPMain::OnCalendarTask(int32_t id)
{
    GoToTask(id);
    raise();
    activateWindow();
}

// The calendar is shown without blocking, so the main window stays usable beside it. It is a child
// of this window and its callbacks are stored in it, so the pointers they capture live as long as
// they can be called from it.
void TfrmPPMain::ShowCalendar()
{
    auto* calendar = new TfrmNaptar(this);
    calendar->OnOpenTask = [this](int32_t id) { OnCalendarTask(id); };
    calendar->PickPeriod = [calendar](TDateTime& from, TDateTime& to) {
        return TppfrmIdoszak::Execute(from, to, calendar);
    };
    calendar->PickProject = [calendar](int32_t& id) { return PickProject(id, calendar); };
    // With a focused node the calendar starts narrowed to that node's project and user; without
    // one it keeps its own initial filter.
    if (QStandardItem* node = FocusedNode()) {
        TPPListFilter filter = calendar->Filter();
        filter.Projects = {CurrentProject()};
        filter.Users = {TPPCom::NodeData(node).UserID};
        calendar->SetFilter(filter);
    }
    calendar->show();
    // TDateTime counts days from 1899-12-30, so 2000-01-01 is 36526. The value is a whole number,
    // meaning midnight, and adding 7 moves the end a week on.
    const TDateTime today = double(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
    calendar->SetUser(PrgIni().UserNumber, today, today + 7);
}

} // namespace tasks
