/*
 * Edits one project and supplies the contact combo helpers that the area editor uses as well. Load
 * copies a request into the widgets and Request reads them back; RunProjectDialog puts the two
 * around a modal run of a reused dialog. projectId_ separates new from stored: while it is
 * negative, a link first goes through EnsureSaved, which inserts the project and sets the ID.
 * Edits to a stored project leave the dialog only through the request. The partner's name is
 * looked up for display and is not part of the answer.
 */
#include "tools/kova/projects/TfrmNewProject.h"

#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaPartners.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/TfrmWorking.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kova::projects {

// Also the first row of the area editor's type combo, so a new wording shows there too.
const QString NoContactText = QStringLiteral("(Nincs)");

namespace {

const QString UnknownPartnerText = QStringLiteral("(Ismeretlen ügyfél)");
const QString NewProjectName = QStringLiteral("Új projekt");

}  // namespace

// Disabled users are left out. A project whose contact has since been disabled therefore loads
// with "(Nincs)", and Ok waits until another contact is chosen.
void FillContacts(common::TKovaCom& com, QComboBox* combo)
{
    combo->clear();
    combo->addItem(NoContactText, -1);
    for (const data::TKovaUser& user : com.Caches().Users.Users())
        if (user.Enabled && user.ObjType == 0)
            combo->addItem(user.DisplayName, user.ID);
}

// Row 0, "(Nincs)", takes a user who is not listed; for -1 findData reaches the same row by its
// data.
void SelectContact(QComboBox* combo, int userId)
{
    const int index = combo->findData(userId);
    combo->setCurrentIndex(index >= 0 ? index : 0);
}

// Without a current row currentData() would convert to 0, which passes the >= 0 test in both
// editors' UpdateOk. Hence the explicit -1, which matters while FillContacts has the combo
// cleared.
int SelectedContact(const QComboBox* combo)
{
    return combo->currentIndex() >= 0 ? combo->currentData().toInt() : -1;
}

TfrmNewProject::TfrmNewProject(common::TKovaCom& com, QWidget* owner) : QDialog(owner), com_(com)
{
    setObjectName(QStringLiteral("frmNewProject"));
    edName_ = new QLineEdit(this);
    edName_->setObjectName(QStringLiteral("edName"));
    cbStatus_ = new QComboBox(this);
    cbStatus_->setObjectName(QStringLiteral("cbStatus"));
    // The row number is the status in Load and Request, so the order is fixed: 2 is "Lezárt" and 3
    // is "Törölt".
    cbStatus_->addItems({QStringLiteral("Aktív"), QStringLiteral("Felfüggesztett"), QStringLiteral("Lezárt"),
                         QStringLiteral("Törölt")});
    cbContact_ = new QComboBox(this);
    cbContact_->setObjectName(QStringLiteral("cbContact"));
    edPartner_ = new QLineEdit(this);
    edPartner_->setObjectName(QStringLiteral("edPartner"));
    auto* btnPartner = new QPushButton(QStringLiteral("..."), this);
    btnPartner->setObjectName(QStringLiteral("btnPartner"));
    lbPartnerName_ = new QLabel(this);
    lbPartnerName_->setObjectName(QStringLiteral("lbPartnerName"));
    meNotes_ = new QPlainTextEdit(this);
    meNotes_->setObjectName(QStringLiteral("meNotes"));
    btnOk_ = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    btnOk_->setShortcut(QKeySequence(Qt::Key_F10));
    auto* btnCancel = new QPushButton(QStringLiteral("&Pardon"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* partner = new QHBoxLayout;
    partner->addWidget(edPartner_);
    partner->addWidget(btnPartner);
    partner->addWidget(lbPartnerName_, 1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Név:"), edName_);
    form->addRow(QStringLiteral("&Státusz:"), cbStatus_);
    form->addRow(QStringLiteral("&Kontakt:"), cbContact_);
    auto* partnerLabel = new QLabel(QStringLiteral("Ü&gyfél:"), this);
    partnerLabel->setBuddy(edPartner_);
    form->addRow(partnerLabel, partner);
    // "e" is the areas link's.
    form->addRow(QStringLiteral("Megjegy&zés:"), meNotes_);

    auto* links = new QHBoxLayout;
    const struct {
        const char* name;
        QString text;
        std::function<void(int, const QString&)> open;
    } linkList[] = {
        {"lnkRights", QStringLiteral("&Jogosultságok"), [this](int id, const QString&) { com_.EditProjectRights(id); }},
        {"lnkFiles", QStringLiteral("Állo&mányok"),
         [this](int id, const QString& name) {
             if (com_.Windows.ShowProjectFiles)
                 com_.Windows.ShowProjectFiles(id, name);
         }},
        {"lnkTopics", QStringLiteral("&Témák"),
         [this](int id, const QString&) {
             if (com_.Windows.ShowProjectTopics)
                 com_.Windows.ShowProjectTopics(id);
         }},
        {"lnkAreas", QStringLiteral("T&erületek"),
         [this](int id, const QString& name) {
             if (com_.Windows.ShowProjectAreas)
                 com_.Windows.ShowProjectAreas(id, name);
         }},
    };
    for (const auto& link : linkList) {
        auto* button = new QPushButton(link.text, this);
        button->setObjectName(QString::fromLatin1(link.name));
        button->setFlat(true);
        // link refers into the local array, so the click handler takes a copy that outlives the
        // constructor.
        const auto open = link.open;
        connect(button, &QPushButton::clicked, this, [this, open] { OpenLink(open); });
        links->addWidget(button);
    }
    links->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk_);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addLayout(links);
    layout->addLayout(buttons);

    connect(edName_, &QLineEdit::textChanged, this, &TfrmNewProject::UpdateOk);
    connect(cbContact_, &QComboBox::currentIndexChanged, this, &TfrmNewProject::UpdateOk);
    // editingFinished comes on Enter or when the field loses focus, so the partner is not looked
    // up at each keystroke.
    connect(edPartner_, &QLineEdit::editingFinished, this, &TfrmNewProject::ShowPartnerName);
    connect(btnPartner, &QPushButton::clicked, this, &TfrmNewProject::PickPartner);
    connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    helpers::LoadKovaPlacement(this);
}

TfrmNewProject::~TfrmNewProject()
{
    // The destructor must not let an exception out, as that would terminate the program.
    try {
        helpers::SaveKovaPlacement(this);
    } catch (...) {
        // Only the place is lost.
    }
}

void TfrmNewProject::Load(const common::TKovaProjectRequest& request)
{
    // The contacts are refilled at each load, so the reused dialog follows the user cache;
    // SelectContact further down needs the finished list.
    FillContacts(com_, cbContact_);
    projectId_ = request.ProjectID;
    edName_->setText(request.Name);
    // Status 4 or -1 has no row and is shown as 0, which Ok would then answer.
    cbStatus_->setCurrentIndex(request.Status >= 0 && request.Status < cbStatus_->count() ? request.Status : 0);
    SelectContact(cbContact_, request.ContactID);
    edPartner_->setText(request.PartnerCode);
    // setText does not emit editingFinished, so the name label has to be refreshed here.
    ShowPartnerName();
    meNotes_->setPlainText(request.Notes);
    SetNewMode(projectId_ < 0);
    UpdateOk();
    edName_->setFocus();
}

common::TKovaProjectRequest TfrmNewProject::Request() const
{
    common::TKovaProjectRequest request;
    request.ProjectID = projectId_;
    request.Name = edName_->text();
    request.Status = cbStatus_->currentIndex();
    request.ContactID = SelectedContact(cbContact_);
    // Trimmed again, because F10 can accept the dialog while the cursor is still in the field and
    // ShowPartnerName has not run.
    request.PartnerCode = edPartner_->text().trimmed();
    request.Notes = meNotes_->toPlainText();
    return request;
}

// The status can be changed only on a stored project; InsertProject takes none.
void TfrmNewProject::SetNewMode(bool isNew)
{
    setWindowTitle(isNew ? QStringLiteral("Új projekt") : QStringLiteral("Projekt módosítása"));
    cbStatus_->setEnabled(!isNew);
}

// Writes the trimmed code back, so " 123 " becomes "123" in the field as well. An empty code
// clears the label without a lookup.
void TfrmNewProject::ShowPartnerName()
{
    const QString code = edPartner_->text().trimmed();
    edPartner_->setText(code);
    if (code.isEmpty()) {
        lbPartnerName_->clear();
        return;
    }
    try {
        lbPartnerName_->setText(data::TKovaPartners(com_.DM(), com_.Caches()).GetPartnerName(code));
    } catch (const data::EKovaException&) {
        // An unknown code is only reported in the label: UpdateOk does not look at the partner, so
        // Ok stays available.
        lbPartnerName_->setText(UnknownPartnerText);
    }
}

// Works on local copies, so a cancelled choice leaves both the field and the label alone. The
// picker supplies the name itself, which spares a second lookup.
void TfrmNewProject::PickPartner()
{
    QString code = edPartner_->text().trimmed();
    QString name;
    if (!com_.SelectPartner(code, name))
        return;
    edPartner_->setText(code.trimmed());
    lbPartnerName_->setText(name);
}

// "(Nincs)" carries -1, so a contact is required along with the name.
void TfrmNewProject::UpdateOk()
{
    btnOk_->setEnabled(!edName_->text().isEmpty() && SelectedContact(cbContact_) >= 0);
}

// Gives the links a stored project to work on. With an ID already there it returns at once and
// saves none of the pending edits; those still wait for Ok.
bool TfrmNewProject::EnsureSaved()
{
    if (projectId_ >= 0)
        return true;
    if (!helpers::ConfirmYesNo(QStringLiteral(
            "Ehhez a funkcióhoz először el kell menteni a projektet.\n\nKívánja folytatni?")))
        return false;
    // The link buttons do not depend on Ok being enabled, so the name may still be blank and is
    // then replaced by "Új projekt".
    common::TKovaProjectRequest request = Request();
    if (request.Name.trimmed().isEmpty())
        request.Name = NewProjectName;
    {
        helpers::TKovaWorking working(helpers::WorkingSavingText);
        // The ID is assigned only after a successful insert; an exception leaves projectId_
        // negative and the title and fields in new mode.
        projectId_ = data::TKovaProjects(com_.DM()).InsertProject(request.Name, request.ContactID, request.Notes,
                                                                  request.PartnerCode);
    }
    // Puts the stored name into the field, from where OpenLink passes it to the opened window.
    edName_->setText(request.Name);
    SetNewMode(false);
    return true;
}

void TfrmNewProject::OpenLink(const std::function<void(int id, const QString& name)>& open)
{
    if (EnsureSaved())
        open(projectId_, edName_->text());
}

bool RunProjectDialog(common::TKovaCom& com, common::TKovaProjectRequest& request)
{
    auto* dialog = static_cast<TfrmNewProject*>(com.CachedDialog(
        QStringLiteral("frmNewProject"), [&com](QWidget* owner) { return new TfrmNewProject(com, owner); }));
    // Replaces what the previous run left in the reused dialog, including its projectId_.
    dialog->Load(request);
    const bool ok = ShowModalScripted(dialog) == QDialog::Accepted;
    // A save through a link stands whatever the end: the ID goes back.
    const common::TKovaProjectRequest answered = dialog->Request();
    // With ProjectID -1 coming in and a link saving the project as 17, a cancel returns false but
    // leaves 17 in the request, with its other fields untouched.
    if (ok)
        request = answered;
    else
        request.ProjectID = answered.ProjectID;
    return ok;
}

}  // namespace kova::projects
