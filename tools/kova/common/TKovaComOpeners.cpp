// The openers whose windows answer through a Windows member alone: projects
// and areas (what their OK gives is written here), the single list windows,
// custom views, search and go-to-ID, the pickers, message windows, the task
// manager and the document store, options, rights and printing.
#include "tools/kova/common/TKovaCom.h"

#include "base/core/Exceptions.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/KovaCustomView.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/helpers/TfrmWorking.h"

#include <QApplication>
#include <QDateTime>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace kova::common {

namespace {

constexpr char MessageWindowProperty[] = "kovaMessageID";
const QString NewProjectName = QStringLiteral("Új projekt");
const QString NewAreaName = QStringLiteral("Új terület");
const QString StartingTaskManagerText = QStringLiteral("Feladatkezelő indítása...");

QDateTime DueDateOf(const QDate& date)
{
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : data::NoDate();
}

QDate DateOfDue(const QDateTime& due)
{
    return due.isValid() && due != data::NoDate() ? due.date() : QDate();
}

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
    if (!Windows.RunProjectDialog || !Windows.RunProjectDialog(request))
        return false;
    if (request.Name.trimmed().isEmpty())
        request.Name = NewProjectName;
    {
        helpers::TKovaWorking working(helpers::WorkingSavingText);
        projectId = data::TKovaProjects(dm_).InsertProject(request.Name, request.ContactID, request.Notes,
                                                           request.PartnerCode);
    }
    name = request.Name;
    contactId = request.ContactID;
    partnerCode = request.PartnerCode;
    return true;
}

bool TKovaCom::EditProject(int projectId, QString& name, int& contactId, QString& partnerCode)
{
    if (!Windows.RunProjectDialog)
        return false;
    data::TKovaProjects projects(dm_);
    TKovaProjectRequest request;
    {
        helpers::TKovaWorking working(helpers::WorkingLoadingText);
        const data::TKovaProject project = projects.GetProject(projectId);
        request.ProjectID = projectId;
        request.Name = project.Name;
        request.ContactID = project.Contact;
        request.Status = project.Status;
        request.Notes = project.Notes;
        request.PartnerCode = project.Partner;
    }
    if (!Windows.RunProjectDialog(request))
        return false;
    {
        helpers::TKovaWorking working(helpers::WorkingSavingText);
        InOneTransaction([&] {
            projects.UpdateProject(projectId, request.Name, request.Status, request.Notes, request.ContactID);
            projects.SetProjectLastMod(projectId, QDateTime::currentDateTime());
            projects.SetProjectPartner(projectId, request.PartnerCode);
        });
    }
    name = request.Name;
    contactId = request.ContactID;
    partnerCode = request.PartnerCode;
    return true;
}

bool TKovaCom::ExecuteNewArea(int projectId, TKovaAreaRequest& area)
{
    if (!Windows.RunAreaDialog)
        return false;
    data::TKovaProjects projects(dm_);
    TKovaAreaRequest request;
    {
        helpers::TKovaWorking working(helpers::WorkingPreparingText);
        request.ProjectID = projectId;
        request.ContactID = projects.GetProjectContact(projectId);
    }
    if (!Windows.RunAreaDialog(request))
        return false;
    if (request.Name.trimmed().isEmpty())
        request.Name = NewAreaName;
    request.Status = data::AreaActive;  // a new area starts active whatever was shown
    {
        helpers::TKovaWorking working(helpers::WorkingSavingText);
        request.AreaID = projects.InsertArea(projectId, request.Name, request.Notes, DueDateOf(request.DueDate),
                                             request.AreaTypeID, request.ContactID);
    }
    area = request;
    return true;
}

bool TKovaCom::EditArea(int projectId, int areaId, TKovaAreaRequest& area)
{
    if (!Windows.RunAreaDialog)
        return false;
    data::TKovaProjects projects(dm_);
    TKovaAreaRequest request;
    {
        helpers::TKovaWorking working(helpers::WorkingLoadingText);
        const data::TKovaArea stored = projects.GetArea(areaId);
        request.ProjectID = projectId;
        request.AreaID = areaId;
        request.Name = stored.Name;
        request.Status = stored.Status;
        request.ContactID = stored.Contact;
        request.DueDate = DateOfDue(stored.DueDate);
        request.AreaTypeID = stored.ArTypeID;
        request.Notes = stored.Notes;
    }
    if (!Windows.RunAreaDialog(request))
        return false;
    {
        helpers::TKovaWorking working(helpers::WorkingSavingText);
        projects.UpdateArea(areaId, request.Name, request.Status, request.ContactID, request.AreaTypeID,
                            DueDateOf(request.DueDate), request.Notes);
    }
    area = request;
    return true;
}

// The single list windows

void TKovaCom::ShowMyReports()
{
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

// Custom views and go-to-ID

bool TKovaCom::NewCustomView(TCustomViewDef& def)
{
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
        const QVariant shown = window->property(MessageWindowProperty);
        if (shown.isValid() && shown.toInt() == messageId && window->isVisible())
            return window;
    }
    return nullptr;
}

void TKovaCom::OpenMessage(int messageId, const std::function<void()>& handled)
{
    if (QWidget* open = FindMessageWindow(messageId)) {
        BringToFront(open);
        return;
    }
    if (!Windows.NewMessageWindow)
        return;
    QWidget* window = nullptr;
    {
        helpers::TKovaWorking working(helpers::WorkingLoadingText);
        window = Windows.NewMessageWindow(formOwner_, messageId, handled);
    }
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
        throw data::EKovaException(QStringLiteral(
            "Hiba lépett fel a beállítások mentése közben. Ellenőrizze hozzáférését az ini állományhoz"));
    }
    return true;
}

void TKovaCom::ExecuteFuncRights()
{
    if (!Windows.RunFuncRightsDialog || !Windows.RunFuncRightsDialog())
        return;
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
    if (!printer_)
        printer_ = std::make_unique<QPrinter>();
    return *printer_;
}

void TKovaCom::PrinterSetup()
{
    QPageSetupDialog dialog(&Printer(), formOwner_);
    dialog.setObjectName(QStringLiteral("dlgPrintSetup"));
    ShowModalScripted(&dialog);
}

bool TKovaCom::ExecutePrintDialog()
{
    QPrintDialog dialog(&Printer(), formOwner_);
    dialog.setObjectName(QStringLiteral("dlgPrint"));
    return ShowModalScripted(&dialog) == QDialog::Accepted;
}

bool TKovaCom::ExecutePrintOptions(int viewCode, QByteArray& options)
{
    return Windows.RunPrintOptions && Windows.RunPrintOptions(viewCode, options);
}

}  // namespace kova::common
