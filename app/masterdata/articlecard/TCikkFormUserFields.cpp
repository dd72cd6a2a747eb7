// The article card's user-defined fields (SYSTEM "cikkfield"): the pages of
// CTORZS's field definitions, their values in the article's CTKIEG record
// beside the technical description and the stock limits.
#include "app/masterdata/articlecard/TCikkForm.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/masterdata/fieldlists/TVarLis.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "base/userfields/TSIOData.h"
#include "base/userfields/TUserForm.h"
#include "schema/records/CTKIEG.h"

#include <QAction>
#include <QTabWidget>

#include <cstring>

// With "cikkfield" off, extension_ and UserForm are left unset; ShowUserFields tests extension_
// for this.
void TCikkForm::SetUpUserFields()
{
    if (!Sysr().cikkfield)
        return;
    extension_ = std::make_unique<TCtkiegx>(man_->Ctkieg(), nullptr);
    UserForm = new TUserForm(Pages);
    UserForm->setObjectName(QStringLiteral("UserForm"));
    UserForm->FormName = QStringLiteral("CTORZS");
    UserForm->Loaded();
    Pages->addTab(UserForm, QStringLiteral("&Felhasználói adatok"));
    MenuValtozok = new QAction(QStringLiteral("Váltzók listája"), UserForm);
    MenuCikkHivatkozas = new QAction(QStringLiteral("Cikk hivatkozás"), UserForm);
    MenuAdatokBemasolasa = new QAction(QStringLiteral("Felhasználói adatok bemásolása"), UserForm);
    connect(MenuValtozok, &QAction::triggered, this, &TCikkForm::ValtozokListajaClick);
    connect(MenuCikkHivatkozas, &QAction::triggered, this, &TCikkForm::CikkHivatkozasClick);
    connect(MenuAdatokBemasolasa, &QAction::triggered, this, &TCikkForm::AdatokBemasolasaClick);
    UserForm->addActions({MenuValtozok, MenuCikkHivatkozas, MenuAdatokBemasolasa});
    // The fields' own editing menus give way to the pages' popup.
    UserForm->setContextMenuPolicy(Qt::ActionsContextMenu);
    // In Qt, NoContextMenu passes the request on to the parent widget, so a right click on a field
    // reaches the actions of UserForm. The loop covers the widgets that exist now, so it has to
    // run after they are made.
    for (QWidget* child : UserForm->findChildren<QWidget*>())
        child->setContextMenuPolicy(Qt::NoContextMenu);
}

void TCikkForm::ValtozokListajaClick()
{
    TSuperIO* field = UserForm->CurrentField();
    const TSIOData* data = field ? SIODataOf(field) : nullptr;
    if (Mode() == Browsing || data == nullptr)
        return;
    // The caret is noted before the modal list takes the focus from the field.
    const int caret = field->GetSelStart();
    if (VariablesList == nullptr)
        VariablesList = new TVarLis(this, man_->Fieldef());
    // The list is made once and used again, so an earlier choice must be cleared; otherwise
    // closing it without choosing would insert the old code once more.
    VariablesList->Chosen = false;
    ShowModalScripted(VariablesList);
    if (!VariablesList->Chosen || data->Tip != 's')
        return;
    field->SetText(field->Text().insert(caret, VariablesList->ChosenCode()));
    field->Activate();
    // A caret at 4 ends at 7, three characters past the point of insertion. It is set after
    // Activate so that this position is the one that stays.
    field->SetSelStart(caret + 3);
}

void TCikkForm::CikkHivatkozasClick()
{
    if (Mode() != Browsing && UserForm->CurrentField() != nullptr)
        OpenArticleList(TArticleListUse::FieldReference);
}

void TCikkForm::AdatokBemasolasaClick()
{
    if (Mode() != Browsing)
        OpenArticleList(TArticleListUse::CopyUserFields);
}

// Replaces the field's whole text instead of inserting at the caret: the code "AB12" padded to 8
// characters becomes "[AB12]".
void TCikkForm::TakeFieldReference(const char (&code)[8])
{
    TSuperIO* field = UserForm->CurrentField();
    if (field == nullptr)
        return;
    field->SetText(u'[' + ledger::GetText(code, 8).trimmed() + u']');
    field->Activate();
}

// Loads the values first, then chooses the pages by the three groups as they now stand in the
// card's fields.
void TCikkForm::ShowUserFields(const char (&code)[8])
{
    if (!extension_)
        return;
    extension_->LoadUserForm(code, UserForm);
    UserForm->ShowPagesForGroups(csop1->Text().trimmed(), csop2->Text().trimmed(), ctorzs_,
                                 csop3->Text().trimmed());
}

// Needs extension_, so it belongs to a card set up with "cikkfield" on. The record is read first,
// so that the fixed fields are changed on top of what is stored.
bool TCikkForm::WriteUserFields()
{
    extension_->ReadRecord(Record.ckod);
    schema::CTKIEG_Record fixed{};
    // The fixed part is copied out, changed and copied back, which leaves the buffer's bytes
    // beyond sizeof fixed alone. The code is written too, so the buffer carries the key of this
    // article.
    std::memcpy(&fixed, extension_->Buffer(), sizeof fixed);
    std::memcpy(fixed.ckod, Record.ckod, sizeof fixed.ckod);
    ledger::PutText(fixed.szoveg, 50, leiras->Text().trimmed());
    fixed.minimum = minimum->GetAsSingle();
    fixed.maximum = maximum->GetAsSingle();
    std::memcpy(extension_->Buffer(), &fixed, sizeof fixed);
    return extension_->SaveUserForm(Record.ckod, UserForm);
}
