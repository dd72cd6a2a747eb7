/*
 * Edits one area: Load fills the widgets from a request, and Request builds an answer from them. A
 * negative areaId_ means the area is not stored yet; SetNewMode turns that into the title and the
 * usable fields. The link buttons go through OpenLink and EnsureSaved, which can insert the area
 * while the dialog is still open and switch it to modify mode. RunAreaDialog reuses a cached
 * dialog, so Load must come before each showing. What Ok confirms is only handed back to the
 * caller, not written here.
 */
#include "tools/kova/projects/TfrmNewArea.h"

#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaTimeTexts.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/TfrmWorking.h"
#include "tools/kova/projects/TfrmNewProject.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kova::projects {

namespace {

const QString NewAreaName = QStringLiteral("Új terület");
constexpr int AreaTypesRight = 2;  // "Területtípusok kezelése", word 0

}  // namespace

// "(Nincs)" must stay in row 0, because NameForType and FillTypes count on that position.
// Refilling also fires currentIndexChanged, so UpdateOk can run while the combo is only partly
// filled.
void FillAreaTypeCombo(common::TKovaCom& com, QComboBox* combo)
{
    combo->clear();
    combo->addItem(NoContactText, -1);
    for (const data::TAreaType& type : com.Caches().Types.AreaTypes())
        combo->addItem(type.Caption, type.ID);
}

// With the types "Ház" and "Kert" and "Ház" chosen, an empty name or "Kert" becomes "Ház", while
// "Saját" stays. With "(Nincs)" chosen, "Kert" becomes empty.
QString NameForType(const QComboBox* types, const QString& name)
{
    bool isCaption = name.isEmpty();
    // Starts at 1, so a name typed as "(Nincs)" is not taken for a type's caption.
    for (int item = 1; item < types->count() && !isCaption; ++item)
        isCaption = types->itemText(item) == name;
    if (!isCaption)
        return name;
    return types->currentIndex() > 0 ? types->currentText() : QString();
}

TfrmNewArea::TfrmNewArea(common::TKovaCom& com, QWidget* owner) : QDialog(owner), com_(com)
{
    setObjectName(QStringLiteral("frmNewArea"));
    lbProject_ = new QLabel(this);
    lbProject_->setObjectName(QStringLiteral("lbProject"));
    cbType_ = new QComboBox(this);
    cbType_->setObjectName(QStringLiteral("cbType"));
    btnTypeList_ = new QPushButton(QStringLiteral("Lista"), this);
    btnTypeList_->setObjectName(QStringLiteral("lnkTypeList"));
    btnTypeList_->setFlat(true);
    btnTypeMaintain_ = new QPushButton(QStringLiteral("Típuskarbantartó"), this);
    btnTypeMaintain_->setObjectName(QStringLiteral("lnkTypeMaintain"));
    btnTypeMaintain_->setFlat(true);
    edName_ = new QLineEdit(this);
    edName_->setObjectName(QStringLiteral("edName"));
    cbStatus_ = new QComboBox(this);
    cbStatus_->setObjectName(QStringLiteral("cbStatus"));
    // Load and Request use the row number as the status, so these captions must keep their order:
    // "Törölt" is 1 here, whereas the project editor has it at 3.
    cbStatus_->addItems({QStringLiteral("Aktív"), QStringLiteral("Törölt"), QStringLiteral("Lezárt")});
    cbContact_ = new QComboBox(this);
    cbContact_->setObjectName(QStringLiteral("cbContact"));
    edDueDate_ = new QLineEdit(this);
    edDueDate_->setObjectName(QStringLiteral("edDueDate"));
    // The mask's dots belong to the text, so an empty field reads as ".." and not as an empty
    // string; Request therefore goes by whether the parsed date is valid.
    edDueDate_->setInputMask(QStringLiteral("0000.00.00;_"));
    meNotes_ = new QPlainTextEdit(this);
    meNotes_->setObjectName(QStringLiteral("meNotes"));
    btnOk_ = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    btnOk_->setShortcut(QKeySequence(Qt::Key_F10));
    auto* btnCancel = new QPushButton(QStringLiteral("&Pardon"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* type = new QHBoxLayout;
    type->addWidget(cbType_, 1);
    type->addWidget(btnTypeList_);
    type->addWidget(btnTypeMaintain_);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Projekt:"), lbProject_);
    // The type row is a layout: its label needs the drop-down as its buddy
    // to show "T" as the access key rather than the "&".
    auto* typeLabel = new QLabel(QStringLiteral("&Típus:"), this);
    typeLabel->setBuddy(cbType_);
    form->addRow(typeLabel, type);
    form->addRow(QStringLiteral("&Név:"), edName_);
    form->addRow(QStringLiteral("&Státusz:"), cbStatus_);
    form->addRow(QStringLiteral("&Kontakt:"), cbContact_);
    form->addRow(QStringLiteral("&Határidő:"), edDueDate_);
    form->addRow(QStringLiteral("M&egjegyzés:"), meNotes_);

    auto* links = new QHBoxLayout;
    // Turns a member of com_.Windows into a click handler. The member is read at the click, so one
    // that is set later still works, and an unset one does nothing.
    auto show = [this](auto member) {
        return [this, member](int id, const QString& name) {
            if (com_.Windows.*member)
                (com_.Windows.*member)(id, name);
        };
    };
    const struct {
        const char* name;
        QString text;
        std::function<void(int, const QString&)> open;
    } linkList[] = {
        {"lnkRights", QStringLiteral("&Jogosultságok"), [this](int id, const QString&) { com_.EditAreaRights(id); }},
        {"lnkNotifies", QStringLiteral("Ért&esítések"), show(&common::TKovaWindows::ShowAreaNotifies)},
        {"lnkFiles", QStringLiteral("Állo&mányok"), show(&common::TKovaWindows::ShowAreaFiles)},
        {"lnkTopics", QStringLiteral("T&émák"),
         [this](int id, const QString&) {
             if (com_.Windows.ShowAreaTopics)
                 com_.Windows.ShowAreaTopics(id);
         }},
    };
    for (const auto& link : linkList) {
        auto* button = new QPushButton(link.text, this);
        button->setObjectName(QString::fromLatin1(link.name));
        button->setFlat(true);
        // The button needs its own copy: linkList is gone once the constructor returns.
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

    // activated reports only the user's own choice, so filling the combo or setting its index from
    // code does not rewrite the name. UpdateOk hangs on currentIndexChanged because it must follow
    // those changes too.
    connect(cbType_, &QComboBox::activated, this, &TfrmNewArea::TypeChosen);
    connect(cbType_, &QComboBox::currentIndexChanged, this, &TfrmNewArea::UpdateOk);
    connect(edName_, &QLineEdit::textChanged, this, &TfrmNewArea::UpdateOk);
    connect(cbContact_, &QComboBox::currentIndexChanged, this, &TfrmNewArea::UpdateOk);
    connect(btnTypeList_, &QPushButton::clicked, this, &TfrmNewArea::PickType);
    connect(btnTypeMaintain_, &QPushButton::clicked, this, &TfrmNewArea::MaintainTypes);
    connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    helpers::LoadKovaPlacement(this);
}

TfrmNewArea::~TfrmNewArea()
{
    // An exception leaving a destructor would end the program.
    try {
        helpers::SaveKovaPlacement(this);
    } catch (...) {
        // Only the place is lost.
    }
}

// Sets each field anew, since the reused dialog still holds the last area's values. The combos
// have to be filled before a row can be selected in them.
void TfrmNewArea::Load(const common::TKovaAreaRequest& request)
{
    FillContacts(com_, cbContact_);
    FillTypes(request.AreaTypeID);
    projectId_ = request.ProjectID;
    areaId_ = request.AreaID;
    lbProject_->setText(data::TKovaProjects(com_.DM()).GetProjectName(projectId_));
    edName_->setText(request.Name);
    // A status outside 0 to 2, for example 3, falls back to row 0.
    cbStatus_->setCurrentIndex(request.Status >= 0 && request.Status < cbStatus_->count() ? request.Status : 0);
    SelectContact(cbContact_, request.ContactID);
    edDueDate_->setText(request.DueDate.isValid() ? data::DateToEditText(QDateTime(request.DueDate, QTime(0, 0)))
                                                  : QString());
    meNotes_->setPlainText(request.Notes);
    // Must run before the focus is set, as it decides whether cbType_ is enabled.
    SetNewMode(areaId_ < 0);
    // Setters that change nothing emit no signal, so the state of Ok is worked out once more at
    // the end.
    UpdateOk();
    if (cbType_->isEnabled())
        cbType_->setFocus();
    else
        edName_->setFocus();
}

// The ID may differ from the one Load was given: after EnsureSaved has inserted the area, it is
// the new one.
common::TKovaAreaRequest TfrmNewArea::Request() const
{
    common::TKovaAreaRequest request;
    request.ProjectID = projectId_;
    request.AreaID = areaId_;
    request.Name = edName_->text();
    request.Status = cbStatus_->currentIndex();
    request.ContactID = SelectedContact(cbContact_);
    const QDateTime due = data::EditTextToDate(edDueDate_->text());
    request.DueDate = due.isValid() ? due.date() : QDate();
    request.AreaTypeID = cbType_->currentData().toInt();
    request.Notes = meNotes_->toPlainText();
    return request;
}

// A type that is not listed falls back to "(Nincs)", and UpdateOk then keeps Ok disabled.
void TfrmNewArea::FillTypes(int selectedType)
{
    FillAreaTypeCombo(com_, cbType_);
    const int index = cbType_->findData(selectedType);
    cbType_->setCurrentIndex(index >= 0 ? index : 0);
}

void TfrmNewArea::TypeChosen()
{
    edName_->setText(NameForType(cbType_, edName_->text()));
}

// typeId goes in as the current type and is read back as the picked one. A picked type that the
// combo does not hold changes nothing.
void TfrmNewArea::PickType()
{
    int typeId = cbType_->currentData().toInt();
    if (!com_.SelectAreaType(typeId))
        return;
    const int index = cbType_->findData(typeId);
    if (index < 0)
        return;
    cbType_->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, so the name has to be adjusted by hand.
    TypeChosen();
}

// The ID is remembered because the refill clears the selection. The name is left alone, whatever
// happened to the type's caption.
void TfrmNewArea::MaintainTypes()
{
    const int typeId = cbType_->currentData().toInt();
    com_.ManageAreaTypes();
    FillTypes(typeId);
}

// A new area lets its type be chosen but not its status; a stored one has it the other way round.
// The maintenance link also depends on the function right.
void TfrmNewArea::SetNewMode(bool isNew)
{
    setWindowTitle(isNew ? QStringLiteral("Új terület") : QStringLiteral("Terület módosítása"));
    cbStatus_->setEnabled(!isNew);
    cbType_->setEnabled(isNew);
    btnTypeList_->setVisible(isNew);
    btnTypeMaintain_->setVisible(isNew && com_.HasFuncRight(AreaTypesRight, 0));
}

// Needs a name, a contact and a real type. A combo without rows yields 0 from toInt, so the test
// for > 0 also holds Ok back while the types are being refilled.
void TfrmNewArea::UpdateOk()
{
    btnOk_->setEnabled(!edName_->text().isEmpty() && SelectedContact(cbContact_) >= 0 &&
                       cbType_->currentData().toInt() > 0);
}

// Returns true once the area has an ID, whether it had one before or the user agreed to the
// insert. Refusing leaves the dialog as it was.
bool TfrmNewArea::EnsureSaved()
{
    if (areaId_ >= 0)
        return true;
    if (!helpers::ConfirmYesNo(QStringLiteral(
            "Ehhez a funkcióhoz először el kell menteni a területet.\n\nKívánja folytatni?")))
        return false;
    common::TKovaAreaRequest request = Request();
    // A link can be clicked while Ok is disabled, so the name may be empty or blank here; "  " is
    // stored as "Új terület".
    if (request.Name.trimmed().isEmpty())
        request.Name = NewAreaName;
    {
        helpers::TKovaWorking working(helpers::WorkingSavingText);
        // areaId_ changes only when InsertArea returns; if it throws, the dialog stays in new mode
        // and a later click asks again.
        areaId_ = data::TKovaProjects(com_.DM()).InsertArea(
            projectId_, request.Name, request.Notes,
            request.DueDate.isValid() ? QDateTime(request.DueDate, QTime(0, 0)) : data::NoDate(),
            request.AreaTypeID, request.ContactID);
    }
    edName_->setText(request.Name);
    SetNewMode(false);
    return true;
}

void TfrmNewArea::OpenLink(const std::function<void(int id, const QString& name)>& open)
{
    if (EnsureSaved())
        open(areaId_, edName_->text());
}

bool RunAreaDialog(common::TKovaCom& com, common::TKovaAreaRequest& request)
{
    auto* dialog = static_cast<TfrmNewArea*>(com.CachedDialog(
        QStringLiteral("frmNewArea"), [&com](QWidget* owner) { return new TfrmNewArea(com, owner); }));
    dialog->Load(request);
    const bool ok = ShowModalScripted(dialog) == QDialog::Accepted;
    // Read after a cancel too. If AreaID came in as -1 and a link saved the area as 42, Pardon
    // returns false with AreaID 42 and the other fields of the request unchanged.
    const common::TKovaAreaRequest answered = dialog->Request();
    if (ok)
        request = answered;
    else
        request.AreaID = answered.AreaID;
    return ok;
}

}  // namespace kova::projects
