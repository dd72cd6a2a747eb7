#include "tools/kova/module/KovaModule.h"

#include "tools/kova/common/KovaFrames.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/dialogs/InstallDialogWindows.h"
#include "tools/kova/editor/InstallEditorWindows.h"
#include "tools/kova/event/InstallEventWindows.h"
#include "tools/kova/eventlist/InstallEventListWindows.h"
#include "tools/kova/forms/InstallFormWindows.h"
#include "tools/kova/mail/InstallMailWindows.h"
#include "tools/kova/messages/InstallMessageWindows.h"
#include "tools/kova/notify/InstallNotifyWindows.h"
#include "tools/kova/projects/InstallAdminWindows.h"
#include "tools/kova/reminders/InstallReminderWindows.h"
#include "tools/kova/setup/InstallSetupWindows.h"
#include "tools/kova/sheet/InstallSheetWindows.h"
#include "tools/kova/text/InstallTextWindows.h"
#include "tools/kova/lists/InstallListWindows.h"
#include "tools/kova/topics/InstallTopicWindows.h"
#include "tools/kova/transfer/InstallTransferWindows.h"
#include "tools/kova/worksheet/InstallWorksheetWindows.h"
#include "tools/kova/tree/InstallTreeWindows.h"
#include "tools/kova/mainwindow/InstallMainWindows.h"
#include "tools/kova/mainwindow/TfrmKovaMain.h"

namespace kova::module {

namespace {

// What a window shows in place of the event tree while no tree unit is
// installed: nothing, and no event is ever focused.
class TEmptyTreeFrame : public kova::TFrameKovaTree {
public:
    using kova::TFrameKovaTree::TFrameKovaTree;
    // The arguments are dropped: there is nothing to load, so Reload and Cleanup have no work
    // either.
    void Setup(kova::TKovaDM&, int, int32_t, const QString&) override {}
    void SetDocID(int32_t) override {}
    void Reload(bool) override {}
    void Cleanup() override {}
    void SetPopupMenu(QMenu*) override {}
    // The setting is remembered although it changes nothing on display, so that a caller reads
    // back the value it set.
    bool ShowClosed() const override { return showClosed_; }
    void SetShowClosed(bool show) override { showClosed_ = show; }
    bool IsReportFocused() const override { return false; }
    // The -1 agrees with IsReportFocused being false; the two answers have to stay consistent.
    int32_t FocusedReportID() const override { return -1; }
    QString GetFocusedReportSubject() const override { return {}; }
    void OpenFocusedReport() override {}
    void RefreshFocusedNode() override {}
    // No event is focused, so each action on the focused one is refused, here and in the answers
    // below.
    bool CanEditFocused() const override { return false; }
    bool CanAssignFocused() const override { return false; }
    bool CanResolveFocused() const override { return false; }
    bool CanReactivateFocused() const override { return false; }
    bool CanCloseFocused() const override { return false; }
    bool CanReopenFocused() const override { return false; }

private:
    bool showClosed_ = false;
};

} // namespace

// Const because FormOwner is const and needs it too, which is why installed_ is mutable.
common::TKovaCom& TKovaModule::Com() const
{
    common::TKovaCom& com = common::KovaCom();
    if (!installed_) {
        // Set before the installation, so an install function that comes back through Com() gets
        // the object instead of starting a second installation.
        installed_ = true;
        InstallKovaWindows(com);
    }
    return com;
}

kova::TKovaDM& TKovaModule::KovaDM()
{
    return Com().ProgramDM();
}

void TKovaModule::SetSession(int user, const QString& yearText, bool connect)
{
    Com().SetSession(user, yearText, connect);
}

void TKovaModule::SetManagerForm(QWidget* form)
{
    Com().ManagerForm = form;
}

QWidget* TKovaModule::FormOwner() const
{
    return Com().FormOwner();
}

void TKovaModule::SetFormOwner(QWidget* owner)
{
    Com().SetFormOwner(owner);
}

bool TKovaModule::ExecuteNewDocReport(int32_t projectId, int32_t areaId, int32_t& reportId, int32_t docId)
{
    // An empty std::function would throw when called, so the hook is tested first and its absence
    // is answered like a cancelled dialog.
    if (!Com().Windows.RunNewDocReport)
        return false;
    // Only project and area are given; the other fields keep the defaults of the structure.
    common::TKovaNewReport values;
    values.ProjectID = projectId;
    values.AreaID = areaId;
    return Com().Windows.RunNewDocReport(values, docId, reportId);
}

// The second argument belongs to the interface and has no effect here.
void TKovaModule::EditReport(int32_t reportId, unsigned)
{
    if (Com().Windows.EditReport)
        Com().Windows.EditReport(reportId);
}

void TKovaModule::ExecuteReportAction(int32_t reportId, TReportAction action)
{
    // The action travels as its plain number, so renumbering TReportAction would change which
    // action the service object carries out.
    Com().ExecuteReportAction(reportId, int(action));
}

bool TKovaModule::SelectReport(int32_t& reportId, QString& subject)
{
    // The caller's ID goes in as the starting value through a local copy, and is overwritten only
    // when a report was chosen.
    int id = reportId;
    const bool chosen = Com().SelectReport(id, subject);
    if (chosen)
        reportId = id;
    return chosen;
}

bool TKovaModule::ExecuteProjectWizard(const QString& partnerName, const QString& partnerCode, int32_t contactId)
{
    return Com().ExecuteProjectWizard(partnerName, partnerCode, contactId);
}

bool TKovaModule::ExecuteNewTaskReport(int32_t projectId, int32_t areaId, int32_t assignId, int32_t taskId,
                                       const QString& subject, const QString& notes, int32_t& reportId)
{
    if (!Com().Windows.RunNewTaskReport)
        return false;
    common::TKovaNewReport values;
    values.ProjectID = projectId;
    values.AreaID = areaId;
    values.AssignID = assignId;
    values.Subject = subject;
    // A separate ID keeps the caller's reportId untouched when the window is cancelled.
    int id = -1;
    if (!Com().Windows.RunNewTaskReport(values, taskId, notes, id))
        return false;
    reportId = id;
    return true;
}

bool TKovaModule::SelectArea(int32_t& areaId, QString& name)
{
    // Same pattern as in SelectReport: the area ID is copied in, and copied back only on success.
    int id = areaId;
    if (!Com().SelectArea(id, name))
        return false;
    areaId = id;
    return true;
}

bool TKovaModule::ExecuteNewProject(int32_t& projectId)
{
    // The service object also hands back name, contact and partner; the interface asks for the
    // project ID alone, so the rest is dropped.
    int id = -1;
    int contact = -1;
    QString name;
    QString partner;
    if (!Com().ExecuteNewProject(id, name, contact, partner))
        return false;
    projectId = id;
    return true;
}

bool TKovaModule::ExecuteNewArea(int32_t projectId, int32_t& areaId, int32_t& contactId)
{
    // Both results come from one request object and are written together, so on false the caller
    // keeps its former area and contact.
    common::TKovaAreaRequest area;
    if (!Com().ExecuteNewArea(projectId, area))
        return false;
    areaId = area.AreaID;
    contactId = area.ContactID;
    return true;
}

void TKovaModule::ShowProjectReports(int32_t projectId) { Com().ShowProjectReports(projectId); }

void TKovaModule::ShowMyReports() { Com().ShowMyReports(); }

kova::TfrmKovaMain* TKovaModule::CreateKovaMain(QWidget* owner)
{
    // Built directly and not through a hook; each call makes a new main window.
    return new mainwindow::TfrmKovaMain(Com(), owner);
}

kova::TFrameKovaTree* TKovaModule::CreateFrameKovaTree(QWidget* parent)
{
    // The hook is read on each call, and the empty frame lets a caller use the result without
    // testing for a missing tree.
    if (Com().Windows.NewTreeFrame)
        return Com().Windows.NewTreeFrame(parent);
    return new TEmptyTreeFrame(parent);
}

// Each unit gets the same service object to register on. A unit left out of this list leaves its
// hooks empty, and the requests that depend on them are then refused or ignored. If two units set
// the same hook, the later line would win.
void InstallKovaWindows(common::TKovaCom& com)
{
    mainwindow::InstallMainWindows(com);
    dialogs::InstallDialogWindows(com);
    editor::InstallEditorWindows(com);
    event::InstallEventWindows(com);
    mail::InstallMailWindows(com);
    tree::InstallTreeWindows(com);
    messages::InstallMessageWindows(com);
    reminders::InstallReminderWindows(com);
    notify::InstallNotifyWindows(com);
    sheet::InstallSheetWindows(com);
    text::InstallTextWindows(com);
    eventlist::InstallEventListWindows(com);
    projects::InstallAdminWindows(com);
    transfer::InstallTransferWindows(com);
    setup::InstallSetupWindows(com);
    forms::InstallFormWindows(com);
    topics::InstallTopicWindows(com);
    lists::InstallListWindows(com);
    worksheet::InstallWorksheetWindows(com);
}

void InstallKovaModule()
{
    // A static object, because its address is registered and has to stay valid after this function
    // returns. Registering does not go through Com(), so no window unit is installed yet.
    static TKovaModule module;
    kova::RegisterKovaCom(&module);
}

}  // namespace kova::module
