#include "tools/kova/projects/TfrmAllArea.h"

#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/controls/TfrmKovaThread.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/projects/TfrmNewArea.h"
#include "tools/kova/projects/TfrmNewProject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <set>
#include <utility>
#include <vector>

namespace kova::projects {

namespace {

const QString AllAreaText = QStringLiteral(
    "Adja meg az új terület típusát, nevét, valamint az elsődleges felhasználót, majd a Feldolgozás gomb "
    "lenyomása minden projekthez létrehozza a beállított tulajdonságokkal rendelkező területet.");

// Whether the project takes the area: still live, and without one of that
// name when those are skipped; read again inside the insert's transaction.
bool ProjectTakesArea(data::TKovaDM& dm, int projectId, const QString& name, bool skipNamed)
{
    data::KovaQueryPtr status = dm.GetQuery(QStringLiteral("select Status from kova.PROJECTS where ID=?"));
    status->BindInt(1, projectId);
    status->Open();
    const bool live = !status->Eof() && status->Int(0) != data::ProjectDeleted;
    status->Close();
    if (!live || !skipNamed)
        return live;
    data::KovaQueryPtr named =
        dm.GetQuery(QStringLiteral("select count(*) from kova.AREAS where PrId=? and Name=?"));
    named->BindInt(1, projectId);
    named->BindText(2, name);
    named->Open();
    const bool holds = named->Int(0) > 0;
    named->Close();
    return !holds;
}

}  // namespace

TInsertThread::TInsertThread(TfrmKovaThread* progress, data::TKovaDM& dm, int typeId, const QString& name,
                             int contactId, bool skipNamed, std::atomic<int>& made)
    : kova::TXThread(progress), dm_(dm), typeId_(typeId), name_(name), contactId_(contactId),
      skipNamed_(skipNamed), made_(made)
{
}

void TInsertThread::Work()
{
    data::TKovaProjects projects(dm_);
    SetActionText(QStringLiteral("Betöltés..."));
    std::set<int> named;
    if (skipNamed_) {
        data::KovaQueryPtr query = projects.OpenProjectsOfAreaName(name_);
        query->Open();
        for (; !query->Eof(); query->Next())
            named.insert(query->Int(0));
        query->Close();
    }
    std::vector<std::pair<int, QString>> live;
    data::KovaQueryPtr query = projects.OpenLiveProjects();
    query->Open();
    for (; !query->Eof(); query->Next())
        live.emplace_back(query->Int(0), query->Text(1));
    query->Close();
    for (const auto& [projectId, projectName] : live) {
        if (Terminated())
            return;
        SetActionText(QStringLiteral("Projekt: ") + projectName);
        if (named.count(projectId) > 0)
            continue;
        // Claimed again in the insert's own transaction: a project deleted,
        // or given the area, by another workstation since the list was read
        // gets none.
        dm_.RunVerb([&, project = projectId] {
            if (!ProjectTakesArea(dm_, project, name_, skipNamed_))
                return;
            projects.InsertArea(project, name_, QString(), data::NoDate(), typeId_, contactId_);
            ++made_;
        });
    }
}

TfrmAllArea::TfrmAllArea(common::TKovaCom& com, QWidget* owner) : QDialog(owner), com_(com)
{
    setObjectName(QStringLiteral("frmAllArea"));
    setWindowTitle(QStringLiteral("Terület felvétele"));
    auto* text = new QLabel(AllAreaText, this);
    text->setObjectName(QStringLiteral("lbText"));
    text->setWordWrap(true);
    cbType_ = new QComboBox(this);
    cbType_->setObjectName(QStringLiteral("cbType"));
    FillAreaTypeCombo(com_, cbType_);
    auto* btnTypeList = new QPushButton(QStringLiteral("Lista"), this);
    btnTypeList->setObjectName(QStringLiteral("lnkTypeList"));
    btnTypeList->setFlat(true);
    edName_ = new QLineEdit(this);
    edName_->setObjectName(QStringLiteral("edName"));
    cbContact_ = new QComboBox(this);
    cbContact_->setObjectName(QStringLiteral("cbContact"));
    FillContacts(com_, cbContact_);
    chkSkipNamed_ = new QCheckBox(QStringLiteral("&Azonos nevű területek ne jöjjenek létre egy projekten belül"), this);
    chkSkipNamed_->setObjectName(QStringLiteral("chkSkipNamed"));
    chkSkipNamed_->setChecked(true);
    btnProcess_ = new QPushButton(QStringLiteral("&Feldolgozás"), this);
    btnProcess_->setObjectName(QStringLiteral("btnProcess"));
    btnProcess_->setShortcut(QKeySequence(Qt::Key_F10));
    auto* btnCancel = new QPushButton(QStringLiteral("&Pardon"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* type = new QHBoxLayout;
    type->addWidget(cbType_, 1);
    type->addWidget(btnTypeList);
    auto* form = new QFormLayout;
    // The type row is a layout: its label needs the drop-down as its buddy
    // to show "T" as the access key rather than the "&".
    auto* typeLabel = new QLabel(QStringLiteral("&Típus:"), this);
    typeLabel->setBuddy(cbType_);
    form->addRow(typeLabel, type);
    form->addRow(QStringLiteral("&Név:"), edName_);
    form->addRow(QStringLiteral("&Kontakt:"), cbContact_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnProcess_);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(form);
    layout->addWidget(chkSkipNamed_);
    layout->addLayout(buttons);

    connect(cbType_, &QComboBox::activated, this, &TfrmAllArea::TypeChosen);
    connect(edName_, &QLineEdit::textChanged, this, &TfrmAllArea::UpdateProcess);
    connect(cbContact_, &QComboBox::currentIndexChanged, this, &TfrmAllArea::UpdateProcess);
    connect(btnTypeList, &QPushButton::clicked, this, &TfrmAllArea::PickType);
    connect(btnProcess_, &QPushButton::clicked, this, &TfrmAllArea::Process);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    UpdateProcess();
}

void TfrmAllArea::TypeChosen()
{
    edName_->setText(NameForType(cbType_, edName_->text()));
}

void TfrmAllArea::PickType()
{
    int typeId = cbType_->currentData().toInt();
    if (!com_.SelectAreaType(typeId))
        return;
    const int index = cbType_->findData(typeId);
    if (index < 0)
        return;
    cbType_->setCurrentIndex(index);
    TypeChosen();
}

void TfrmAllArea::UpdateProcess()
{
    btnProcess_->setEnabled(!edName_->text().isEmpty() && SelectedContact(cbContact_) >= 0 &&
                            cbType_->currentIndex() >= 0);
}

void TfrmAllArea::Process()
{
    if (!btnProcess_->isEnabled())
        return;
    std::atomic<int> made{0};
    bool stopped = false;
    {
        TfrmKovaThread progress(this);
        progress.SetStepMode(true);
        // "(Nincs)" is the module's none, -1, as everywhere else.
        auto* thread = new TInsertThread(&progress, com_.DM(), cbType_->currentData().toInt(), edName_->text(),
                                         SelectedContact(cbContact_), chkSkipNamed_->isChecked(), made);
        const bool ended = progress.Execute(thread);
        stopped = !ended;
    }
    QString outcome = QStringLiteral("%1 terület jött létre.").arg(made.load());
    if (stopped)
        outcome = QStringLiteral("A feldolgozás megszakadt. ") + outcome;
    helpers::InfoBox(outcome);
    accept();
}

void ShowAllAreaDialog(common::TKovaCom& com)
{
    TfrmAllArea dialog(com, com.FormOwner());
    ShowModalScripted(&dialog);
}

}  // namespace kova::projects
