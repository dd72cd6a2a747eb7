// The partner card's "&Lista" (F6): the list of the field entered last, and
// taking its choice when the card is active again.
#include "app/masterdata/partnercard/TPartner.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/picklists/common/TCodeNameLista.h"
#include "app/picklists/common/TFormRaktar.h"
#include "app/picklists/common/TMuszamLis.h"
#include "app/picklists/common/TRecordPickForm.h"
#include "app/picklists/partners/UgyfLis.h"
#include "app/records/partners/PartnerRecord.h"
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

#include <array>
#include <cstring>
#include <utility>

using ledger::GetText;
using ledger::PutText;

void TPartner::SetUpLists()
{
    EnableOnEnter(BtnLista, true,
                  {pkod, iranyitoszam, varos, bankszla, fizkozp, bank, Gy1, Gy2, Stock, munkaszam, Lkod, bizomanyos});
    EnableOnEnter(BtnLista, false, {nev, utca, Orszag, adoszam, EUadoszam, KonszTip, tipus, deviza, fizmodnevek,
                                    FizHatTip, fizhat, hlimit, HlimitNap, EdiAzon, Paritas, Fuvar});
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

// The key of a list positioned at the typed text: the field's bytes, then
// the lowest ones.
static std::array<uint8_t, 255> TypedKey(TSuperIO* field, int width)
{
    std::array<uint8_t, 255> key{};
    const QByteArray bytes = ledger::FieldBytes(field->Text().trimmed(), width);
    std::memcpy(key.data(), bytes.constData(), size_t(width));
    return key;
}

void TPartner::ShowPartnerList()
{
    if (PartnerList == nullptr) {
        PartnerList = new TUgyfLis(this);
        PartnerList->lista->AssignTopFile(ugyfel_);
        PartnerList->Teleph = teleph_;
        PartnerList->SetCtkiegx(extension_.get());
    }
}

void TPartner::ShowJobList()
{
    if (JobList == nullptr) {
        JobList = new TMuszamLis(this);
        JobList->lista->AssignTopFile(man_->Muszam());
    }
    chosenJob_ = {};
    if (!munkaszam->Text().trimmed().isEmpty()) {
        auto key = TypedKey(munkaszam, 12);
        JobList->lista->b_First(&chosenJob_, key.data());
    }
    JobList->lista->Execute(&chosenJob_);
}

void TPartner::ShowWarehouseList()
{
    if (WarehouseList == nullptr) {
        WarehouseList = new TFormRaktar(this);
        WarehouseList->Ugyfel = ugyfel_;
    }
    WarehouseList->Chosen = false;
    WarehouseList->show();
    WarehouseList->raise();
    WarehouseList->activateWindow();
}

void TPartner::ShowPostalCodeList(const QString& code)
{
    if (PostalCodes() == nullptr)
        return;
    if (PostalCodeList == nullptr) {
        PostalCodeList = new TIrszamLista(this);
        PostalCodeList->lista->AssignTopFile(PostalCodes());
    }
    listField_ = iranyitoszam->objectName();
    chosenPostalCode_ = {};
    if (!code.trimmed().isEmpty()) {
        std::array<uint8_t, 255> key{};
        const QByteArray bytes = ledger::FieldBytes(code.trimmed(), 4);
        std::memcpy(key.data(), bytes.constData(), 4);
        PostalCodeList->lista->b_First(&chosenPostalCode_, key.data());
    }
    PostalCodeList->lista->Execute(&chosenPostalCode_);
}

void TPartner::BtnListaClick()
{
    listField_ = SIOLastName();
    if (Mode() == Browsing || listField_ == pkod->objectName()) {
        ShowPartnerList();
        if (position_ != 0)
            PartnerList->lista->CurrentPos = position_;
        chosenPartner_ = Record;
        PartnerList->lista->Execute(&chosenPartner_);
    } else if (listField_ == bizomanyos->objectName()) {
        ShowPartnerList();
        chosenPartner_ = {};
        if (!bizomanyos->Text().trimmed().isEmpty()) {
            auto key = TypedKey(bizomanyos, 6);
            PartnerList->lista->b_First(&chosenPartner_, key.data());
        }
        PartnerList->lista->Execute(&chosenPartner_);
    } else if (listField_ == munkaszam->objectName()) {
        ShowJobList();
    } else if (listField_ == Stock->objectName()) {
        ShowWarehouseList();
    } else if (listField_ == iranyitoszam->objectName() || listField_ == varos->objectName()) {
        ShowPostalCodeList(QString());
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
    const auto focus = [](TSuperIO* field) {
        // After the activation, which gives the focus back to where it was.
        QTimer::singleShot(0, field, [field] { field->Activate(); });
    };
    if (PartnerList != nullptr && ::TakePickListChoice(PartnerList->lista->ExitCode)) {
        if (listField_ == bizomanyos->objectName() && Mode() != Browsing) {
            bizomanyos->SetText(GetText(chosenPartner_.kod, 6));
            bizomanyos->SetPostScript(GetText(chosenPartner_.nev, 40));
            focus(bizomanyos);
        } else if (listField_ == pkod->objectName() || Mode() != NewRecord) {
            Record = chosenPartner_;
            if (Mode() != NewRecord) {
                SavedCopy = Record;
                position_ = PartnerList->lista->CurrentPos;
            }
            FormOut(Mode());
            focus(pkod);
        }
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
        focus(utca);
    }
    if (NationalBankList != nullptr && ::TakePickListChoice(NationalBankList->lista->ExitCode)
        && Mode() != Browsing) {
        PutText(Record.nev, 40, GetText(chosenBank_.nev, 40));
        nev->SetText(GetText(Record.nev, 40));
        bankszla->SetText(GetText(chosenBank_.kod, 8));
        Kinds[2]->setChecked(true);
        focus(bankszla);
    }
    if (JobList != nullptr && ::TakePickListChoice(JobList->lista->ExitCode) && Mode() != Browsing) {
        munkaszam->SetText(GetText(chosenJob_.kod, 12));
        munkaszam->SetPostScript(GetText(chosenJob_.nev, 40));
        focus(munkaszam);
    }
    if (WarehouseList != nullptr && std::exchange(WarehouseList->Chosen, false) && Mode() != Browsing
        && !WarehouseList->SelectedCode().trimmed().isEmpty()) {
        std::memcpy(Record.raktar, WarehouseList->SelectedCode().constData(), sizeof Record.raktar);
        Stock->SetText(GetText(Record.raktar, 6));
        Stock->SetPostScript(WarehouseList->SelectedName());
        focus(Stock);
    }
    if (PayingCentreList != nullptr)
        TakeLinkChoice(PayingCentreList->ExitCode, PayingCentreList->Result.data(), fizkozp);
    if (BankList != nullptr)
        TakeLinkChoice(BankList->ExitCode, BankList->Result.data(), bank);
    if (CollectorList != nullptr)
        TakeLinkChoice(CollectorList->ExitCode, CollectorList->Result.data(),
                       listField_ == Gy2->objectName() ? Gy2 : Gy1);
}
