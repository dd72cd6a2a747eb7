// The article card's user-defined fields (SYSTEM "cikkfield"): the pages of
// CTORZS's field definitions, their values in the article's CTKIEG record
// beside the technical description and the stock limits.
#include "app/masterdata/articlecard/TCikkForm.h"

#include "app/ledger/LedgerFields.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TSysr.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "base/userfields/TUserForm.h"
#include "schema/records/CTKIEG.h"

#include <QTabWidget>

#include <cstring>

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
}

void TCikkForm::ShowUserFields(const char (&code)[8])
{
    if (!extension_)
        return;
    extension_->LoadUserForm(code, UserForm);
    UserForm->ShowPagesForGroups(csop1->Text().trimmed(), csop2->Text().trimmed(), ctorzs_,
                                 csop3->Text().trimmed());
}

bool TCikkForm::WriteUserFields()
{
    extension_->ReadRecord(Record.ckod);
    schema::CTKIEG_Record fixed{};
    std::memcpy(&fixed, extension_->Buffer(), sizeof fixed);
    std::memcpy(fixed.ckod, Record.ckod, sizeof fixed.ckod);
    ledger::PutText(fixed.szoveg, 50, leiras->Text().trimmed());
    fixed.minimum = minimum->GetAsSingle();
    fixed.maximum = maximum->GetAsSingle();
    std::memcpy(extension_->Buffer(), &fixed, sizeof fixed);
    return extension_->SaveUserForm(Record.ckod, UserForm);
}
