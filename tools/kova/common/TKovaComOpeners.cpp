// The openers whose windows answer through a Windows member alone: projects
// and areas (what their OK gives is written here), the single list windows,
// custom views, search and go-to-ID, the pickers, message windows, the task
// manager and the document store, options, rights and printing.
#include "tools/kova/common/TKovaCom.h"

#include "base/core/Exceptions.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/KovaCustomView.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/helpers/TfrmWorking.h"

#include <QApplication>
#include <QDateTime>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace kova::common {

namespace {

// FindMessageWindow recognises a message's window by this dynamic property, which OpenMessage sets
// on each window it makes. Both must use the same key, or an open window would not be found and a
// second one would be made for the same message.
constexpr char MessageWindowProperty[] = "kovaMessageID";
const QString NewProjectName = QStringLiteral("Új projekt");
const QString NewAreaName = QStringLiteral("Új terület");
const QString StartingTaskManagerText = QStringLiteral("Feladatkezelő indítása...");
// Appended to the text of the exception that refused a save, so one box carries both the reason
// and the question.
const QString StoredReloadQuestion = QStringLiteral("\n\nKívánja betölteni a tárolt adatokat?");

// An unset date is stored as NoDate(), and a set one as midnight of that day. DateOfDue is the way
// back.
QDateTime DueDateOf(const QDate& date)
{
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : data::NoDate();
}

// Both an invalid time and the NoDate() marker read as an empty date. The time of day is dropped:
// 14:30 on a day reads as that day, and DueDateOf would write it back as 00:00.
QDate DateOfDue(const QDateTime& due)
{
    return due.isValid() && due != data::NoDate() ? due.date() : QDate();
}

// showNormal comes first because raising or activating alone does not bring back a minimised
// window.
void BringToFront(QWidget* window)
{
    window->showNormal();
    window->raise();
    window->activateWindow();
}

}  // namespace

// Projects and areas

bool TKovaCom::ExecuteNewProject(int& projectId, QString& name, int& contactId, QString& partnerCode)
{
    TKovaProjectRequest request;
    // On a missing dialog or a cancel the caller's four variables keep their values; they are
    // filled at the end, after the save has gone through, so a failing save leaves them alone too.
    if (!Windows.RunProjectDialog || !Windows.RunProjectDialog(request))
        return false;
    // Trimming serves the test alone. A name of three blanks becomes the default, while " Abc " is
    // stored with its blanks.
    if (request.Name.trimmed().isEmpty())
        request.Name = NewProjectName;
    {
        // The block ends the saving notice before the answers are handed back.
        helpers::TKovaWorking working(helpers::WorkingSavingText);
        data::TKovaProjects projects(dm_);
        // A link may have stored it already: what OK gives goes onto that row.
        if (request.ProjectID >= 0)
            InOneTransaction([&] { WriteProject(request); });
        else
            request.ProjectID = projects.InsertProject(request.Name, request.ContactID, request.Notes,
                                                       request.PartnerCode);
    }
    // The ID is either the one the dialog's request already carried or the one InsertProject has
    // just returned.
    projectId = request.ProjectID;
    name = request.Name;
    contactId = request.ContactID;
    partnerCode = request.PartnerCode;
    return true;
}

// Three separate writes with no transaction of their own, so a caller has to wrap the call in
// InOneTransaction, as ExecuteNewProject and EditProject do. Otherwise a failure at the second or
// third write could leave the project half changed.
void TKovaCom::WriteProject(const TKovaProjectRequest& request)
{
    data::TKovaProjects projects(dm_);
    projects.UpdateProject(request.ProjectID, request.Name, request.Status, request.Notes, request.ContactID);
    // The time comes from this workstation's clock, not from the store.
    projects.SetProjectLastMod(request.ProjectID, QDateTime::currentDateTime());
    projects.SetProjectPartner(request.ProjectID, request.PartnerCode);
}

// Two copies drive the edit: loaded is the project as last read, request is what the user works
// on. Before writing, the stored row is read again and compared with loaded. The loop runs until a
// save succeeds or the dialog is cancelled; a failure other than EKovaStoredMeanwhile leaves the
// method as an exception.
bool TKovaCom::EditProject(int projectId, QString& name, int& contactId, QString& partnerCode)
{
    if (!Windows.RunProjectDialog)
        return false;
    data::TKovaProjects projects(dm_);
    // Serves the first read, the check before the write and the reload after a conflict. Because
    // the same code builds both sides of the comparison, a field left unset here cannot make them
    // differ. A field newly added to the dialog must be read here too, or changes to it elsewhere
    // go unnoticed.
    auto load = [&] {
        helpers::TKovaWorking working(helpers::WorkingLoadingText);
        const data::TKovaProject project = projects.GetProject(projectId);
        TKovaProjectRequest read;
        read.ProjectID = projectId;
        read.Name = project.Name;
        read.ContactID = project.Contact;
        read.Status = project.Status;
        read.Notes = project.Notes;
        read.PartnerCode = project.Partner;
        return read;
    };
    TKovaProjectRequest loaded = load();
    TKovaProjectRequest request = loaded;
    while (Windows.RunProjectDialog(request)) {
        try {
            helpers::TKovaWorking working(helpers::WorkingSavingText);
            InOneTransaction([&] {
                // Under the write lock: a change another workstation stored
                // after the load is never overwritten unseen.
                dm_.RunVerb([&] {
                    // Compared with loaded, not with request, which differs as soon as the user
                    // has edited anything. Throwing here skips WriteProject, so a refused save
                    // writes no field.
                    if (!(load() == loaded))
                        throw data::EKovaStoredMeanwhile(
                            QStringLiteral("A(z) %1 projektet a betöltés óta egy másik munkaállomáson "
                                           "módosították, ezért a változtatások nem kerültek mentésre.")
                                .arg(loaded.Name));
                });
                // Must stay in the same transaction as the check above; between two transactions
                // another workstation could store a change that the check has not seen.
                WriteProject(request);
            });
        } catch (const data::EKovaStoredMeanwhile& changed) {
            // The input stays for another try, unless the stored one is wanted.
            if (helpers::ConfirmYesNo(changed.Message() + StoredReloadQuestion))
                request = loaded = load();
            // Suppose "A" was loaded, another workstation stored "B" and the user typed "C". After
            // a yes, both copies hold "B" and the next OK can save. After a no, the dialog shows
            // "C" again while loaded is still "A", so another OK meets the same conflict as long
            // as "B" is stored.
            continue;
        }
        // Reached once the transaction has ended without an exception. Status and notes are saved
        // as well but not handed back.
        name = request.Name;
        contactId = request.ContactID;
        partnerCode = request.PartnerCode;
        return true;
    }
    return false;
}

// The caller's area is purely an answer: its contents on entry are not read, and it is replaced
// whole after a successful save.
bool TKovaCom::ExecuteNewArea(int projectId, TKovaAreaRequest& area)
{
    if (!Windows.RunAreaDialog)
        return false;
    data::TKovaProjects projects(dm_);
    TKovaAreaRequest request;
    {
        helpers::TKovaWorking working(helpers::WorkingPreparingText);
        request.ProjectID = projectId;
        // The project's contact is offered as the new area's contact, and the user can change it
        // in the dialog.
        request.ContactID = projects.GetProjectContact(projectId);
    }
    if (!Windows.RunAreaDialog(request))
        return false;
    if (request.Name.trimmed().isEmpty())
        request.Name = NewAreaName;
    // InsertArea takes no status, so this value matters for the update of an already stored row
    // and for the answer the caller gets.
    request.Status = data::AreaActive;  // a new area starts active whatever was shown
    {
        // Either branch is a single call, so unlike the project's three writes it is not wrapped
        // in InOneTransaction.
        helpers::TKovaWorking working(helpers::WorkingSavingText);
        // A link may have stored it already: what OK gives goes onto that row.
        if (request.AreaID >= 0)
            projects.UpdateArea(request.AreaID, request.Name, request.Status, request.ContactID, request.AreaTypeID,
                                DueDateOf(request.DueDate), request.Notes);
        else
            request.AreaID = projects.InsertArea(projectId, request.Name, request.Notes, DueDateOf(request.DueDate),
                                                 request.AreaTypeID, request.ContactID);
    }
    area = request;
    return true;
}

// Works like EditProject: loaded is the snapshot to check against, request the user's input, and a
// conflict leads back to the dialog.
bool TKovaCom::EditArea(int projectId, int areaId, TKovaAreaRequest& area)
{
    if (!Windows.RunAreaDialog)
        return false;
    data::TKovaProjects projects(dm_);
    auto load = [&] {
        helpers::TKovaWorking working(helpers::WorkingLoadingText);
        const data::TKovaArea stored = projects.GetArea(areaId);
        TKovaAreaRequest read;
        // Taken from the parameter, not from the stored area, so it is equal on both sides of the
        // check and cannot signal a conflict.
        read.ProjectID = projectId;
        read.AreaID = areaId;
        read.Name = stored.Name;
        read.Status = stored.Status;
        read.ContactID = stored.Contact;
        // Compared by day: a stored due time that moved from 00:00 to 14:30 on the same day does
        // not count as a change.
        read.DueDate = DateOfDue(stored.DueDate);
        read.AreaTypeID = stored.ArTypeID;
        read.Notes = stored.Notes;
        return read;
    };
    TKovaAreaRequest loaded = load();
    TKovaAreaRequest request = loaded;
    while (Windows.RunAreaDialog(request)) {
        try {
            helpers::TKovaWorking working(helpers::WorkingSavingText);
            // There is just one write here; the transaction is needed to hold the check and the
            // update together.
            InOneTransaction([&] {
                dm_.RunVerb([&] {
                    if (!(load() == loaded))
                        throw data::EKovaStoredMeanwhile(
                            QStringLiteral("A(z) %1 területet a betöltés óta egy másik munkaállomáson "
                                           "módosították, ezért a változtatások nem kerültek mentésre.")
                                .arg(loaded.Name));
                });
                projects.UpdateArea(areaId, request.Name, request.Status, request.ContactID, request.AreaTypeID,
                                    DueDateOf(request.DueDate), request.Notes);
            });
        } catch (const data::EKovaStoredMeanwhile& changed) {
            // The saving notice is already gone when the question appears, since leaving the try
            // block destroyed it. A yes renews both copies; renewing request alone would make the
            // next check fail again.
            if (helpers::ConfirmYesNo(changed.Message() + StoredReloadQuestion))
                request = loaded = load();
            continue;
        }
        area = request;
        return true;
    }
    return false;
}

// The single list windows

void TKovaCom::ShowMyReports()
{
    // Calling an empty std::function throws std::bad_function_call, so the test before the call is
    // what turns a missing window into no action. The other openers of this group follow the same
    // pattern.
    if (Windows.ShowMyReports)
        Windows.ShowMyReports();
}

void TKovaCom::ShowTodayReports(int userId)
{
    if (Windows.ShowTodayReports)
        Windows.ShowTodayReports(userId);
}

void TKovaCom::ShowActiveReports(int userId)
{
    if (Windows.ShowActiveReports)
        Windows.ShowActiveReports(userId);
}

void TKovaCom::ShowProjectReports(int projectId)
{
    if (Windows.ShowProjectReports)
        Windows.ShowProjectReports(projectId);
}

void TKovaCom::ShowMyMessages()
{
    if (Windows.ShowMyMessages)
        Windows.ShowMyMessages();
}

void TKovaCom::ShowFind()
{
    if (Windows.ShowFindWindow)
        Windows.ShowFindWindow();
}

void TKovaCom::ShowKeywords()
{
    if (Windows.ShowKeywords)
        Windows.ShowKeywords();
}

void TKovaCom::ShowListGenerator()
{
    if (Windows.ShowListGenerator)
        Windows.ShowListGenerator();
}

void TKovaCom::ShowWorkTimes()
{
    if (Windows.ShowWorkTimes)
        Windows.ShowWorkTimes();
}

void TKovaCom::ShowTemplates()
{
    if (Windows.ShowTemplates)
        Windows.ShowTemplates();
}

void TKovaCom::ShowAllArea()
{
    if (Windows.ShowAllAreaDialog)
        Windows.ShowAllAreaDialog();
}

void TKovaCom::ShowProjectTimes(int projectId)
{
    if (Windows.ShowProjectTimes)
        Windows.ShowProjectTimes(projectId);
}

void TKovaCom::ShowModifyTimes(int reportId)
{
    if (Windows.RunModifyTimesDialog)
        Windows.RunModifyTimesDialog(reportId);
}

// Custom views and go-to-ID

bool TKovaCom::NewCustomView(TCustomViewDef& def)
{
    // The last argument tells the shared dialog its mode: false for a new definition, true for an
    // existing one.
    return Windows.RunCustomViewDialog && Windows.RunCustomViewDialog(def, false);
}

bool TKovaCom::EditCustomView(TCustomViewDef& def)
{
    return Windows.RunCustomViewDialog && Windows.RunCustomViewDialog(def, true);
}

bool TKovaCom::InputReportID(int& reportId)
{
    return Windows.RunGoToIdDialog && Windows.RunGoToIdDialog(reportId);
}

// Messages, tasks, documents

QWidget* TKovaCom::FindMessageWindow(int messageId) const
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // A window without the property gives an invalid QVariant, whose toInt() is 0. Without the
        // isValid() test, any such window would pass for message 0.
        const QVariant shown = window->property(MessageWindowProperty);
        // A window that was closed but not yet destroyed is still among the top-level widgets, and
        // the visibility test passes over it. A minimised window counts as visible in Qt, so it is
        // found.
        if (shown.isValid() && shown.toInt() == messageId && window->isVisible())
            return window;
    }
    return nullptr;
}

void TKovaCom::OpenMessage(int messageId, const std::function<void()>& handled)
{
    // The handled callback goes to a newly made window alone; when the message is already open,
    // the one passed in this call is not used.
    if (QWidget* open = FindMessageWindow(messageId)) {
        BringToFront(open);
        return;
    }
    if (!Windows.NewMessageWindow)
        return;
    QWidget* window = nullptr;
    {
        helpers::TKovaWorking working(helpers::WorkingLoadingText);
        // The result is used without a null test, so NewMessageWindow has to return a window. The
        // enclosing block ends the loading notice before the window is shown.
        window = Windows.NewMessageWindow(formOwner_, messageId, handled);
    }
    // From here on FindMessageWindow can match the window, once it is visible.
    window->setProperty(MessageWindowProperty, messageId);
    window->show();
}

void TKovaCom::ShowTask(int taskId)
{
    if (!Windows.ShowTask)
        return;
    helpers::TKovaWorking working(StartingTaskManagerText);
    Windows.ShowTask(taskId);
}

void TKovaCom::ShowDocument(int documentId)
{
    if (!Windows.ShowDocument)
        return;
    helpers::TKovaWorking working(helpers::WorkingPreparingText);
    Windows.ShowDocument(documentId);
}

// Pickers

bool TKovaCom::SelectUser(int kinds, int& userId, QString& name)
{
    return Windows.RunSelectUserDialog && Windows.RunSelectUserDialog(kinds, userId, name);
}

bool TKovaCom::SelectPartner(QString& code, QString& name)
{
    return Windows.RunPartnerPicker && Windows.RunPartnerPicker(code, name);
}

bool TKovaCom::SelectIcon(int& imageId, int& imageIndex)
{
    if (!Windows.PickIcon || !Windows.PickIcon(imageId))
        return false;
    // Looked up after the picker because it depends on the ID just chosen. On a cancel imageIndex
    // is left as it was.
    imageIndex = caches_.Images.ImageIndexOf(imageId);
    return true;
}

bool TKovaCom::SelectForm(int& formId)
{
    return Windows.PickForm && Windows.PickForm(formId);
}

void TKovaCom::ShowFormDesigner(int formId)
{
    if (Windows.RunFormDesigner)
        Windows.RunFormDesigner(formId);
}

// Options and rights

bool TKovaCom::ExecuteOptions()
{
    if (!Windows.RunOptionsDialog || !Windows.RunOptionsDialog())
        return false;
    try {
        SaveSettings();
    } catch (const Exception&) {
        // Replaces the original error with a message the user can act on. Exceptions not derived
        // from Exception pass through unchanged.
        throw data::EKovaException(QStringLiteral(
            "Hiba lépett fel a beállítások mentése közben. Ellenőrizze hozzáférését az ini állományhoz"));
    }
    return true;
}

bool TKovaCom::ExecuteProjectWizard(const QString& partnerName, const QString& partnerCode, int contactId)
{
    return Windows.RunProjectWizard && Windows.RunProjectWizard(partnerName, partnerCode, contactId);
}

void TKovaCom::ExecuteFuncRights()
{
    if (!Windows.RunFuncRightsDialog || !Windows.RunFuncRightsDialog())
        return;
    // Started after the dialog has closed, so the notice covers the reading alone.
    helpers::TKovaWorking working(helpers::WorkingLoadingText);
    LoadFuncRights();
}

void TKovaCom::ExecuteLevelRights()
{
    if (Windows.RunLevelGroupsDialog && Windows.RunLevelGroupsDialog())
        LoadVisibilityLevel();
}

// Printing

QPrinter& TKovaCom::Printer()
{
    // Made on first use and then kept, so that what PrinterSetup changes is still there when
    // ExecutePrintDialog opens on the same printer.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>();
    return *printer_;
}

void TKovaCom::PrinterSetup()
{
    QPageSetupDialog dialog(&Printer(), formOwner_);
    dialog.setObjectName(QStringLiteral("dlgPrintSetup"));
    // The result is not needed: on OK the page setup dialog itself writes the settings into the
    // printer.
    ShowModalScripted(&dialog);
}

bool TKovaCom::ExecutePrintDialog()
{
    QPrintDialog dialog(&Printer(), formOwner_);
    dialog.setObjectName(QStringLiteral("dlgPrint"));
    // Accepting prints nothing here. It leaves the choices in Printer(), and the caller does the
    // printing when the answer is true.
    return ShowModalScripted(&dialog) == QDialog::Accepted;
}

bool TKovaCom::ExecutePrintOptions(int viewCode, QByteArray& options)
{
    return Windows.RunPrintOptions && Windows.RunPrintOptions(viewCode, options);
}

}  // namespace kova::common
