// The article card's menu commands over its name and user fields: the name
// made from the firm's template, the order of the user fields, and the copy
// of another article into a new one.
#include "app/masterdata/articlecard/TCikkForm.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/masterdata/articlelines/TArticleLinesForm.h"
#include "app/masterdata/cardcommon/CardStore.h"
#include "app/masterdata/fieldlists/Tfkw4Sort.h"
#include "app/records/articlenames/ArticleNames.h"
#include "app/users/UserPicking.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/params/ParamTable.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TUserForm.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

// Commands are placed relative to MenuUj's menu, so its parent must be a QMenu and MenuTorlendo
// should already be in it. When MenuTorlendo is the last action, value() past the end gives null
// and insertAction appends. MenuTulajdonos looks up MenuMasolas, so the copy command has to be
// inserted first.
void TCikkForm::SetUpCommands()
{
    auto* menu = qobject_cast<QMenu*>(MenuUj->parent());
    MenuMasolas = new QAction(QStringLiteral("Másolás"), this);
    menu->insertAction(menu->actions().value(menu->actions().indexOf(MenuTorlendo) + 1), MenuMasolas);
    connect(MenuMasolas, &QAction::triggered, this, &TCikkForm::MasolasClick);
    auto* lines = new QHBoxLayout;
    BtnVevok = new QPushButton(QStringLiteral("&Vevők"), this);
    BtnSzallitok = new QPushButton(QStringLiteral("S&zállítók"), this);
    for (QPushButton* button : {BtnVevok, BtnSzallitok}) {
        // In a dialog, Enter pressed in a field would otherwise click an auto-default button.
        button->setAutoDefault(false);
        lines->addWidget(button);
    }
    lines->addStretch();
    Body->addLayout(lines);
    connect(BtnVevok, &QPushButton::clicked, this, &TCikkForm::VevokClick);
    connect(BtnSzallitok, &QPushButton::clicked, this, &TCikkForm::SzallitokClick);
    MenuNevGeneralas = menu->addAction(QStringLiteral("Megnevezés generálás"), this, &TCikkForm::NevGeneralasClick);
    MenuMezoSorrend = menu->addAction(QStringLiteral("Mezô sorrend"), this, &TCikkForm::MezoSorrendClick);
    MenuTulajdonos = new QAction(QStringLiteral("Tulajdonos"), this);
    menu->insertAction(menu->actions().value(menu->actions().indexOf(MenuMasolas) + 1), MenuTulajdonos);
    connect(MenuTulajdonos, &QAction::triggered, this, &TCikkForm::TulajdonosClick);
}

// Has to run again after each change of mode, since the enabled states follow Mode(): naming needs
// an open edit, copying a new record, and the field order a card that is only browsed.
void TCikkForm::EnableCommands()
{
    MenuNevGeneralas->setEnabled(Mode() != Browsing);
    MenuMasolas->setEnabled(Mode() == NewRecord);
    BtnVevok->setEnabled(Sysr().vevokx);
    MenuMezoSorrend->setEnabled(Sysr().cikkfield && Mode() == Browsing);
}

void TCikkForm::NevGeneralasClick()
{
    if (Mode() == Browsing)
        return;
    QString group;
    // The first group that is not blank decides: with csop1 empty, csop2 "A12" and csop3 "B7", the
    // group is "A12".
    for (TSuperIO* field : {csop1, csop2, csop3})
        if (group.isEmpty())
            group = field->Text().trimmed();
    // The user fields as the pages show them, typed values included.
    const QString name = articlenames::GenerateArticleName(
        ParamFileName(PrgIni().DataDir, QStringLiteral("PARAM")), group,
        [this](const QString& code) -> std::optional<QString> {
            // A missing user form or an unknown code gives nullopt, which the generator can tell
            // from a field that exists but is empty and gives an empty text.
            const int tag = UserForm ? UserForm->IndexOfFieldCode(ledger::FieldBytes(code, 3)) : -1;
            if (tag < 0)
                return std::nullopt;
            return UserForm->GetField(tag)->Text().trimmed();
        });
    cnev->SetText(name);
    cnev->Activate();
}

void TCikkForm::MasolasClick()
{
    if (Mode() == NewRecord)
        OpenArticleList(TArticleListUse::Copy);
}

void TCikkForm::TulajdonosClick()
{
    // A new article has no stored record yet.
    if (Mode() == NewRecord || position_ == 0) {
        MessageBeep();
        return;
    }
    const int user = PickUser();
    // The owner is kept in one byte, so only 1 to 255 can be stored; 256 would wrap to 0 in the
    // cast below.
    if (user <= 0 || user > 255)
        return;
    schema::CTORZS_Record stored{};
    // Only the owner is changed in the stored record, which is written at once and apart from any
    // edit on the card. If the patch fails, Record and start_ stay as they were.
    if (!cards::PatchStored(*ctorzs_, position_, &stored, sizeof stored, [user](void* record) {
            static_cast<schema::CTORZS_Record*>(record)->modosito = uint8_t(user);
            return true;
        }))
        return;
    // A change under way keeps its entries; its compare knows the new owner.
    Record.modosito = stored.modosito;
    start_.modosito = stored.modosito;
    SetStatusPanels(Record.stat, Record.modosito, Record.moddat);
}

void TCikkForm::MezoSorrendClick()
{
    if (!Sysr().cikkfield)
        return;
    Tfkw4Sort dialog(this, *man_->Fieldef());
    ShowModalScripted(&dialog);
}

// SupplierWindow must exist by now; SzallitokClick creates it before calling this.
void TCikkForm::SzalFormOut()
{
    SupplierWindow->Article = Record;
    SupplierWindow->FormOut(true);
}

void TCikkForm::VevFormOut()
{
    CustomerWindow->Article = Record;
    CustomerWindow->FormOut(true);
}

void TCikkForm::SzallitokClick()
{
    // The window is built at the first click and kept, so its files and title are set once, while
    // SzalFormOut gives it the card's present article every time.
    if (SupplierWindow == nullptr) {
        SupplierWindow = new TSzalForm(this);
        SupplierWindow->Title = QStringLiteral("Szállítók");
        SupplierWindow->Lines = man_->Szalit();
        SupplierWindow->Partners = man_->Ugyfel();
    }
    SzalFormOut();
    ShowModalScripted(SupplierWindow);
}

void TCikkForm::VevokClick()
{
    if (!Sysr().vevokx)
        return;
    if (CustomerWindow == nullptr) {
        CustomerWindow = new TVevForm(this);
        CustomerWindow->Title = QStringLiteral("Vevők");
        CustomerWindow->Lines = man_->Vevokx();
        CustomerWindow->Partners = man_->Ugyfel();
    }
    VevFormOut();
    // Unlike the supplier window, this one is not modal: it may already be open behind the card,
    // hence the raise.
    CustomerWindow->show();
    CustomerWindow->raise();
}

// Clearing the pointers makes the next click build a new window and lets this be called twice, as
// deleting null does nothing.
void TCikkForm::FreeLineWindows()
{
    delete SupplierWindow;
    SupplierWindow = nullptr;
    delete CustomerWindow;
    CustomerWindow = nullptr;
}
