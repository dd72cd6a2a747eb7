// The partner card's "&Lista" (F6): the list of the field entered last, and
// taking its choice when the card is active again.
#include "app/masterdata/partnercard/TPartner.h"

#include "app/ledger/LedgerFields.h"
#include "app/masterdata/partners/PartnerRecord.h"
#include "app/picklists/common/TCodeNameLista.h"
#include "app/picklists/common/TRecordPickForm.h"
#include "app/picklists/partners/UgyfLis.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/grids/PickListProtocol.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QTimer>

#include <cstring>

using ledger::GetText;
using ledger::PutText;

void TPartner::SetUpLists()
{
    EnableOnEnter(BtnLista, true, {pkod, iranyitoszam, varos, bankszla, fizkozp, bank, Gy1, Gy2});
    EnableOnEnter(BtnLista, false, {nev, utca, Orszag, adoszam, EUadoszam, KonszTip, tipus, deviza, fizmodnevek,
                                    FizHatTip, fizhat, hlimit, HlimitNap, Stock, munkaszam, Lkod, bizomanyos, EdiAzon, Paritas, Fuvar});
}

TTopFile* TPartner::PostalCodes()
{
    if (irszam_ == nullptr) {
        try {
            irszam_ = man_->OpenNew(PrgIni().ProgramDir, QStringLiteral("IRSZAM"), 0, false);
        } catch (const Exception&) {
            // Without the postal-code file the address is typed in full.
        }
    }
    return irszam_;
}

void TPartner::BtnListaClick()
{
    listField_ = SIOLastName();
    if (Mode() == Browsing || listField_ == pkod->objectName()) {
        if (PartnerList == nullptr) {
            PartnerList = new TUgyfLis(this);
            PartnerList->lista->AssignTopFile(ugyfel_);
            PartnerList->Teleph = teleph_;
            PartnerList->SetCtkiegx(extension_.get());
        }
        if (position_ != 0)
            PartnerList->lista->CurrentPos = position_;
        chosenPartner_ = Record;
        PartnerList->lista->Execute(&chosenPartner_);
    } else if (listField_ == iranyitoszam->objectName() || listField_ == varos->objectName()) {
        if (PostalCodes() == nullptr)
            return;
        if (PostalCodeList == nullptr) {
            PostalCodeList = new TIrszamLista(this);
            PostalCodeList->lista->AssignTopFile(PostalCodes());
        }
        chosenPostalCode_ = {};
        PostalCodeList->lista->Execute(&chosenPostalCode_);
    } else if (listField_ == bankszla->objectName()) {
        if (NationalBankList == nullptr) {
            NationalBankList = new TRealBankLista(this);
            NationalBankList->lista->AssignTopFile(man_->Bankxx());
        }
        chosenBank_ = {};
        NationalBankList->lista->Execute(&chosenBank_);
    } else if (listField_ == fizkozp->objectName() || listField_ == bank->objectName()
               || listField_ == Gy1->objectName() || listField_ == Gy2->objectName()) {
        OpenLinkList(listField_);
    }
}

void AddPayingCentreRow(TFizkpLista& list, const schema::UGYFEL_Record& partner)
{
    list.AddUnlisted(GetText(partner.kod, 6),
                     {GetText(partner.nev, 40), GetText(partner.varos, 30), GetText(partner.utca, 30)});
}

void AddBankRow(TBankLista& list, const schema::UGYFEL_Record& partner)
{
    // The giro code: the first seven characters of the account and its last one.
    list.AddUnlisted(GetText(partner.kod, 6),
                     {GetText(partner.nev, 40), GetText(partner.bankszla, 7) + GetText(&partner.bszlau, 1)});
}

void AddCollectorRow(TGyujtoLista& list, const schema::UGYFEL_Record& partner)
{
    list.AddUnlisted(GetText(partner.kod, 6), {GetText(partner.nev, 40)});
}

void TPartner::BankInsert(const schema::UGYFEL_Record& partner) { AddBankRow(*BankList, partner); }

void TPartner::GyInsert(const schema::UGYFEL_Record& partner) { AddCollectorRow(*CollectorList, partner); }

void TPartner::OpenLinkList(const QString& field)
{
    TCodeNameLista* list = nullptr;
    uint8_t kind = 0;
    std::function<void(const schema::UGYFEL_Record&)> add;
    if (field == fizkozp->objectName()) {
        if (PayingCentreList == nullptr) {
            PayingCentreList = new TFizkpLista(this);
            list = PayingCentreList;
            kind = partner_kind::kPayingCentre;
            add = [this](const schema::UGYFEL_Record& partner) { AddPayingCentreRow(*PayingCentreList, partner); };
        }
        PayingCentreList->show();
    } else if (field == bank->objectName()) {
        if (BankList == nullptr) {
            BankList = new TBankLista(this);
            list = BankList;
            kind = partner_kind::kBank;
            add = [this](const schema::UGYFEL_Record& partner) { BankInsert(partner); };
        }
        BankList->show();
    } else {
        if (CollectorList == nullptr) {
            CollectorList = new TGyujtoLista(this);
            list = CollectorList;
            kind = partner_kind::kCollector;
            add = [this](const schema::UGYFEL_Record& partner) { GyInsert(partner); };
        }
        CollectorList->show();
    }
    if (list == nullptr)
        return;
    // Built once per card: every valid partner of the kind.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ForEachValidPartnerOfKind(*ugyfel_, kind, add);
    QApplication::restoreOverrideCursor();
}

void TPartner::TakeLinkChoice(uint8_t& exitCode, const char* result, TSuperIO* field)
{
    if (!::TakePickListChoice(exitCode) || Mode() == Browsing)
        return;
    field->SetText(GetText(result, TCodeNameLista::CodeLength));
    field->SetPostScript(GetText(result + TCodeNameLista::CodeLength, TCodeNameLista::NameLength));
    QTimer::singleShot(0, field, [field] { field->Activate(); });
}

void TPartner::TakeListChoices()
{
    if (PartnerList != nullptr && ::TakePickListChoice(PartnerList->lista->ExitCode)
        && (listField_ == pkod->objectName() || Mode() != NewRecord)) {
        Record = chosenPartner_;
        if (Mode() != NewRecord) {
            SavedCopy = Record;
            position_ = PartnerList->lista->CurrentPos;
        }
        FormOut(Mode());
        QTimer::singleShot(0, pkod, [this] { pkod->Activate(); });
    }
    // While the payment mode was the field entered last only the partner
    // list's choice is taken; the others wait for a later activation.
    if (SIOLastName() == fizmodnevek->objectName())
        return;
    TakeLinkCards();
    if (PostalCodeList != nullptr && ::TakePickListChoice(PostalCodeList->lista->ExitCode) && Mode() != Browsing) {
        Record.irsz = uint16_t(GetText(chosenPostalCode_.irsz, 4).toUInt());
        std::memset(Record.varos, ' ', sizeof Record.varos);
        std::memcpy(Record.varos, chosenPostalCode_.varos, sizeof chosenPostalCode_.varos);
        iranyitoszam->SetAsDouble(Record.irsz);
        varos->SetText(GetText(Record.varos, 30));
        QTimer::singleShot(0, utca, [this] { utca->Activate(); });
    }
    if (NationalBankList != nullptr && ::TakePickListChoice(NationalBankList->lista->ExitCode)
        && Mode() != Browsing) {
        PutText(Record.nev, 40, GetText(chosenBank_.nev, 40));
        nev->SetText(GetText(Record.nev, 40));
        bankszla->SetText(GetText(chosenBank_.kod, 8));
        Kinds[2]->setChecked(true);
        QTimer::singleShot(0, bankszla, [this] { bankszla->Activate(); });
    }
    if (PayingCentreList != nullptr)
        TakeLinkChoice(PayingCentreList->ExitCode, PayingCentreList->Result.data(), fizkozp);
    if (BankList != nullptr)
        TakeLinkChoice(BankList->ExitCode, BankList->Result.data(), bank);
    if (CollectorList != nullptr)
        TakeLinkChoice(CollectorList->ExitCode, CollectorList->Result.data(),
                       listField_ == Gy2->objectName() ? Gy2 : Gy1);
}
