/*
 * Runs a modal dialog over a topic request: Execute copies the request into the controls, and back
 * out only after OK. The event, area and project are held as IDs, with -1 for none, and the three
 * read-only edits just show their names. SetReport, SetArea and SetProject keep the IDs in step: a
 * narrower pick sets the wider ones, a wider pick drops the narrower. A change of an ID ends in
 * ShowLinks, which looks the names up again. The pick and clear commands go through Run, so that
 * an error becomes an alert.
 */
#include "tools/kova/topics/TfrmNewTopic.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaCaches.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/helpers/KovaRegistry.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kova::topics {

TfrmNewTopic::TfrmNewTopic(common::TKovaCom& com, QWidget* owner) : QDialog(owner), com_(com)
{
    setObjectName(QStringLiteral("frmNewTopic"));
    setWindowTitle(QStringLiteral("Téma"));
    auto* form = new QFormLayout;
    edName = new QLineEdit(this);
    edName->setObjectName(QStringLiteral("edName"));
    QToolButton* reportPicker = nullptr;
    QToolButton* areaPicker = nullptr;
    QToolButton* projectPicker = nullptr;
    edReport = LinkEdit("edReport", reportPicker, &TfrmNewTopic::ChooseReport, &TfrmNewTopic::ClearReport);
    edArea = LinkEdit("edArea", areaPicker, &TfrmNewTopic::ChooseArea, &TfrmNewTopic::ClearArea);
    edProject = LinkEdit("edProject", projectPicker, &TfrmNewTopic::ChooseProject, &TfrmNewTopic::ClearProject);
    edNotes = new QPlainTextEdit(this);
    edNotes->setObjectName(QStringLiteral("edNotes"));
    // A null picker puts the edit alone in its row; otherwise the two share a line.
    const auto row = [&](const QString& caption, QWidget* edit, QToolButton* picker) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(edit);
        if (picker == nullptr) {
            form->addRow(label, edit);
            return;
        }
        auto* line = new QHBoxLayout;
        line->addWidget(edit);
        line->addWidget(picker);
        form->addRow(label, line);
    };
    row(QStringLiteral("&Név:"), edName, nullptr);
    row(QStringLiteral("&Esemény:"), edReport, reportPicker);
    row(QStringLiteral("&Terület:"), edArea, areaPicker);
    row(QStringLiteral("Proje&kt:"), edProject, projectPicker);
    row(QStringLiteral("&Leírás:"), edNotes, nullptr);

    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Pardon"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(edName, &QLineEdit::textChanged, this, [this] { btnOk->setEnabled(!edName->text().isEmpty()); });
    // The edit starts empty and has sent no textChanged yet, so the button is disabled by hand.
    btnOk->setEnabled(false);
    resize(420, 360);
    helpers::LoadKovaPlacement(this);
}

// Builds one read-only edit with its pick button and context menu; picker is an output. The text
// only displays what an ID stands for, so typing is barred and changes go through choose and
// clear.
QLineEdit* TfrmNewTopic::LinkEdit(const char* name, QToolButton*& picker, void (TfrmNewTopic::*choose)(),
                                  void (TfrmNewTopic::*clear)())
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    picker = new QToolButton(this);
    // Drops the leading "ed": edReport gives btnReport.
    picker->setObjectName(QStringLiteral("btn") + edit->objectName().mid(2));
    picker->setText(QStringLiteral("..."));
    connect(picker, &QToolButton::clicked, this, [this, choose] { Run(choose); });
    auto* menu = new QMenu(edit);
    QAction* copy = menu->addAction(QStringLiteral("Másol"), [edit] {
        common::TKovaCom::SetClipboardText(edit->text());
    });
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    menu->addAction(QStringLiteral("Kiválaszt..."), this, [this, choose] { Run(choose); });
    menu->addAction(QStringLiteral("Töröl"), this, [this, clear] { Run(clear); });
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(edit, &QWidget::customContextMenuRequested, menu,
            [edit, menu](const QPoint& point) { menu->popup(edit->mapToGlobal(point)); });
    return edit;
}

// Keeps an Exception from escaping into Qt's event loop, which does not support it; the user gets
// its message instead.
void TfrmNewTopic::Run(void (TfrmNewTopic::*step)())
{
    try {
        (this->*step)();
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
}

// Takes the three IDs as given, without deriving the wider ones from the narrower.
void TfrmNewTopic::SetValues(const common::TKovaTopicRequest& request)
{
    edName->setText(request.Name);
    edNotes->setPlainText(request.Notes);
    reportId_ = request.ReportID;
    areaId_ = request.AreaID;
    projectId_ = request.ProjectID;
    ShowLinks();
}

void TfrmNewTopic::GetValues(common::TKovaTopicRequest& request) const
{
    request.Name = edName->text();
    request.Notes = edNotes->toPlainText();
    request.ReportID = reportId_;
    request.AreaID = areaId_;
    request.ProjectID = projectId_;
}

void TfrmNewTopic::ShowLinks()
{
    data::TKovaReports reports(com_.DM(), com_.Caches());
    data::TKovaProjects projects(com_.DM());
    edReport->setText(reportId_ == -1 ? QString() : reports.GetReportSubject(reportId_));
    edArea->setText(areaId_ == -1 ? QString() : projects.GetAreaName(areaId_));
    edProject->setText(projectId_ == -1 ? QString() : projects.GetProjectName(projectId_));
}

// The event decides the other two. If event 7 lies in area 3 of project 2, the IDs become 7, 3 and
// 2; an event with no area sets both others to -1. With -1 for the event, area and project stay as
// they are.
void TfrmNewTopic::SetReport(int reportId)
{
    reportId_ = reportId;
    if (reportId != -1) {
        areaId_ = data::TKovaReports(com_.DM(), com_.Caches()).GetReportAreaID(reportId);
        projectId_ = areaId_ == -1 ? -1 : data::TKovaProjects(com_.DM()).GetAreaProjectID(areaId_);
    }
    ShowLinks();
}

// The event is dropped, as it may belong to another area. The project follows a real area, while
// -1 leaves the project unchanged.
void TfrmNewTopic::SetArea(int areaId)
{
    reportId_ = -1;
    areaId_ = areaId;
    if (areaId != -1)
        projectId_ = data::TKovaProjects(com_.DM()).GetAreaProjectID(areaId);
    ShowLinks();
}

// An event or area picked earlier may lie in another project, so both go.
void TfrmNewTopic::SetProject(int projectId)
{
    reportId_ = -1;
    areaId_ = -1;
    projectId_ = projectId;
    ShowLinks();
}

void TfrmNewTopic::ChooseReport()
{
    // The current ID goes in as the starting value; the name that comes back is not used, since
    // ShowLinks reads it itself.
    int id = reportId_;
    QString name;
    if (com_.SelectReport(id, name))
        SetReport(id);
}

void TfrmNewTopic::ChooseArea()
{
    int id = areaId_;
    QString name;
    if (com_.SelectArea(id, name))
        SetArea(id);
}

void TfrmNewTopic::ChooseProject()
{
    int id = projectId_;
    QString name;
    if (com_.SelectProject(id, name))
        SetProject(id);
}

void TfrmNewTopic::ClearReport()
{
    reportId_ = -1;
    ShowLinks();
}

void TfrmNewTopic::ClearArea()
{
    reportId_ = -1;
    areaId_ = -1;
    ShowLinks();
}

void TfrmNewTopic::ClearProject()
{
    SetProject(-1);
}

// The request changes only on OK, so a cancelled dialog leaves the caller's values intact. The
// dialog lives on the stack, and its placement is saved after either answer.
bool TfrmNewTopic::Execute(common::TKovaCom& com, common::TKovaTopicRequest& request)
{
    TfrmNewTopic dialog(com, com.FormOwner());
    dialog.SetValues(request);
    const bool ok = ShowModalScripted(&dialog) == QDialog::Accepted;
    if (ok)
        dialog.GetValues(request);
    helpers::SaveKovaPlacementOnDestroy(&dialog);
    return ok;
}

}  // namespace kova::topics
