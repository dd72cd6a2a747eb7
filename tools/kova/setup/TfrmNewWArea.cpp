/*
 * Lets the user edit one area record in a modal dialog and hands the result back on OK. Both entry
 * functions go through RunWorkArea, which takes the dialog from CachedDialog, calls Load, runs it
 * and reads Area(). Load has to come before each showing, since a kept dialog still holds the
 * lists and fields of its last run. The combos carry the ids as item data, with -1 standing for
 * nothing chosen, and UpdateOk derives the Ok button from the name and contact.
 */
#include "tools/kova/setup/TfrmNewWArea.h"

#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaTypeCaches.h"
#include "tools/kova/data/KovaUsers.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/helpers/KovaRegistry.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kova::setup {

namespace {

int ComboUserID(const QComboBox* combo)
{
    // The item data is a whole TKovaUser. With no current item the QVariant is invalid and value()
    // yields a default-constructed user, so the ID is that type's default.
    return combo->currentData().value<data::TKovaUser>().ID;
}

}  // namespace

TfrmNewWArea::TfrmNewWArea(common::TKovaCom& com, QWidget* parent) : QDialog(parent), com_(com)
{
    setObjectName(QStringLiteral("frmNewWArea"));
    setWindowTitle(QStringLiteral("Új terület"));
    edName_ = new QLineEdit(this);
    edName_->setObjectName(QStringLiteral("edName"));
    cbType_ = new QComboBox(this);
    cbType_->setObjectName(QStringLiteral("cbType"));
    cbContact_ = new QComboBox(this);
    cbContact_->setObjectName(QStringLiteral("cbContact"));
    mmNotes_ = new QPlainTextEdit(this);
    mmNotes_->setObjectName(QStringLiteral("mmNotes"));
    btnOk_ = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    helpers::SetButtonKey(btnOk_, QKeySequence(Qt::Key_F10));
    btnOk_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Pardon"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setAutoDefault(false);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Név:"), edName_);
    form->addRow(QStringLiteral("&Típus:"), cbType_);
    form->addRow(QStringLiteral("&Kontakt:"), cbContact_);
    form->addRow(QStringLiteral("&Leírás:"), mmNotes_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // textChanged and currentIndexChanged also fire when code sets the values, so Ok follows the
    // fields during Load and TypeChosen too.
    connect(edName_, &QLineEdit::textChanged, this, &TfrmNewWArea::UpdateOk);
    connect(cbContact_, &QComboBox::currentIndexChanged, this, &TfrmNewWArea::UpdateOk);
    // activated fires for a user's choice, not for setCurrentIndex. With currentIndexChanged
    // instead, Load would run TypeChosen and could replace the loaded name.
    connect(cbType_, &QComboBox::activated, this, &TfrmNewWArea::TypeChosen);
    connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    helpers::LoadKovaPlacement(this);
}

TfrmNewWArea::~TfrmNewWArea()
{
    helpers::SaveKovaPlacementOnDestroy(this);
}

// Puts the focus on the type at every showing, wherever the last run left it; choosing a type
// first can fill in the name.
void TfrmNewWArea::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    cbType_->setFocus();
}

void TfrmNewWArea::Load(const TDefaultAreaRecord& area)
{
    TStringObjects types;
    com_.Caches().Types.FillAreaTypes(types);
    cbType_->clear();
    for (const auto& [caption, id] : types)
        cbType_->addItem(caption, id);
    TStringObjects users;
    com_.Caches().Users.FillActiveUsers(users, true);
    cbContact_->clear();
    for (const auto& [name, user] : users)
        cbContact_->addItem(name, user);
    edName_->setText(area.Name);
    // findData gives -1 for a type that is no longer listed, and max turns that into 0, the first
    // entry.
    cbType_->setCurrentIndex(std::max(cbType_->findData(area.TypeID), 0));
    // Entry 0 stays chosen when the area has no responsible (-1) or that user is not among the
    // ones listed.
    int contact = 0;
    for (int i = 0; i < cbContact_->count(); ++i)
        if (area.ResponsibleID != -1 && cbContact_->itemData(i).value<data::TKovaUser>().ID == area.ResponsibleID)
            contact = i;
    cbContact_->setCurrentIndex(contact);
    mmNotes_->setPlainText(area.Notes);
    // Setting a text or index equal to the present one emits no signal, so the button is brought
    // up to date here in any case.
    UpdateOk();
}

// For an id of -1 the name is left empty, so the caption of the "none" entry does not get into the
// record.
TDefaultAreaRecord TfrmNewWArea::Area() const
{
    TDefaultAreaRecord area;
    area.Name = edName_->text();
    area.TypeID = cbType_->currentData().toInt();
    area.TypeName = area.TypeID == -1 ? QString() : cbType_->currentText();
    area.ResponsibleID = ComboUserID(cbContact_);
    area.ResponsibleName = area.ResponsibleID == -1 ? QString() : cbContact_->currentText();
    area.Notes = mmNotes_->toPlainText();
    return area;
}

// Example with types "Kert" and "Ház" after the first entry: an empty name becomes "Kert" on
// choosing it, then "Ház" on choosing that; a typed "Udvar" stays through both.
void TfrmNewWArea::TypeChosen()
{
    const QString name = edName_->text();
    bool typeName = false;
    // Starts at 1, so a name equal to the first entry's caption counts as typed.
    for (int i = 1; i < cbType_->count(); ++i)
        typeName = typeName || cbType_->itemText(i) == name;
    if (!name.isEmpty() && !typeName)
        return;  // a name the user typed stays
    edName_->setText(cbType_->currentData().toInt() == -1 ? QString() : cbType_->currentText());
}

void TfrmNewWArea::UpdateOk()
{
    btnOk_->setEnabled(!edName_->text().isEmpty() && ComboUserID(cbContact_) != -1);
}

namespace {

bool RunWorkArea(common::TKovaCom& com, TDefaultAreaRecord& area)
{
    // The static_cast is unchecked: the key "frmNewWArea" must stand for this class wherever it is
    // used with CachedDialog.
    auto* dialog = static_cast<TfrmNewWArea*>(com.CachedDialog(
        QStringLiteral("frmNewWArea"), [&com](QWidget* owner) { return new TfrmNewWArea(com, owner); }));
    dialog->Load(area);
    if (ShowModalScripted(dialog) != QDialog::Accepted)
        return false;
    area = dialog->Area();
    return true;
}

}  // namespace

bool ExecuteNewWorkArea(common::TKovaCom& com, TDefaultAreaRecord& area)
{
    // The dialog works on a fresh record with just the responsible taken over, so the caller's
    // other values neither show nor change unless Ok replaces the whole record.
    TDefaultAreaRecord fresh;
    fresh.ResponsibleID = area.ResponsibleID;
    if (!RunWorkArea(com, fresh))
        return false;
    area = fresh;
    return true;
}

bool EditWorkArea(common::TKovaCom& com, TDefaultAreaRecord& area)
{
    return RunWorkArea(com, area);
}

}  // namespace kova::setup
