/*
 * Edits one linked partner record, a paying centre, a bank or a collector, in a single dialog
 * whose fields depend on the role. SetRecord loads the record and ShowRecord puts it on the
 * screen; TakeFields goes the other way before a save. Record holds the working copy, image_ the
 * record as read and position_ its place in the file, which together decide between inserting and
 * rewriting. The pick lists do not return their choice from the call that opens them: it is
 * collected when this window becomes active again.
 */
#include "app/masterdata/partnercard/TLinkedPartnerForm.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/frames/masterdataform/TMasterDataForm.h"
#include "app/masterdata/cardcommon/CardFields.h"
#include "app/masterdata/partnercard/BankAccountField.h"
#include "app/picklists/common/TBorvikaSIO.h"
#include "app/picklists/common/TRecordPickForm.h"
#include "app/records/partners/PartnerRecord.h"
#include "app/search/TPartnerIndex.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TRst.h"
#include "base/grids/PickListProtocol.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <vector>

namespace op = engine::op;
using ledger::GetText;
using ledger::PutText;

namespace {

using TKey = uint8_t[engine::kMaxKeyLength];

struct TKindBox {
    const char* Caption;
    uint8_t Bit;
};
// The order is that of the screen and not of the bits, so a box is tied to its bit through this
// table alone. The eight bits together fill the whole byte.
const TKindBox kKindBoxes[8] = {{"&Magánszemély", 1},   {"Partner &gyűjtő", 2}, {"&Bank", 4},
                                {"&Szállító/Vevő", 16}, {"&Fizető központ", 8}, {"&Raktár", 32},
                                {"Ü&zem", 64},          {"&OnLine gyűjtés", 128}};

TSuperIO* Field(QWidget* parent, const QString& name, const QString& caption, int length, int width)
{
    return MakeMasterDataField(parent, name, caption, length, width, 110);
}

TSuperIO* NumberField(QWidget* parent, const QString& name, const QString& caption, int length, int width)
{
    TSuperIO* field = Field(parent, name, caption, length, width);
    field->SetValueType(u'n');
    field->SetValueDec(0);
    return field;
}

QString RoleText(TLinkedPartnerForm::TRole role)
{
    switch (role) {
    case TLinkedPartnerForm::TRole::PayingCentre: return Tr(QStringLiteral("rsPfizkp=Fizető központ"));
    case TLinkedPartnerForm::TRole::Bank: return Tr(QStringLiteral("rsPbank=Bank"));
    // The collector leaves the switch and takes the return below, which also gives the function a
    // result on every path.
    case TLinkedPartnerForm::TRole::Collector: break;
    }
    return Tr(QStringLiteral("rsPgyujto=Partner gyűjtő"));
}

} // namespace

TLinkedPartnerForm::TLinkedPartnerForm(QWidget* owner, TRole role, TTopFile& partners, TPartnerIndex* index)
    : QDialog(owner), role_(role), partners_(partners), index_(index)
{
    // Both arrays are indexed by the role, so their order must match that of TRole.
    static const char* const names[] = {"Fkozpont", "Bank", "Pgyujto"};
    static const char* const captions[] = {"Fizetőközpont", "Bank", "Partner gyűjtő adatai"};
    setObjectName(QString::fromLatin1(names[int(role)]));
    setWindowTitle(QString::fromUtf8(captions[int(role)]));
    auto* layout = new QVBoxLayout(this);
    auto* basic = new QGroupBox(QStringLiteral("&Partner alapadatok"), this);
    auto* basicLayout = new QVBoxLayout(basic);
    kod = Field(basic, QStringLiteral("kod"), QStringLiteral("Partner kód:"), 6, 70);
    kod->setEnabled(false);
    tipus = NumberField(basic, QStringLiteral("tipus"), QStringLiteral("Lista vezérlő:"), 3, 40);
    nev = Field(basic, QStringLiteral("nev"), QStringLiteral("Partner neve:"), 40, 300);
    // The controls are gathered in the order in which they are to be chained; kod is left out
    // because it is disabled.
    std::vector<QWidget*> chain{tipus, nev};
    for (TSuperIO* field : {kod, tipus, nev})
        basicLayout->addWidget(field);
    // A collector has no address or account. The other methods test irsz for this whole group of
    // four fields, so they must be created together.
    if (role != TRole::Collector) {
        irsz = NumberField(basic, QStringLiteral("irsz"), QStringLiteral("Ir.szám, Város:"), 4, 50);
        varos = Field(basic, QStringLiteral("varos"), QStringLiteral("Város:"), 30, 220);
        utca = Field(basic, QStringLiteral("utca"), QStringLiteral("Utca, Házsz.:"), 30, 220);
        bankszla = Field(basic, QStringLiteral("bankszla"), QStringLiteral("Bankszámla:"),
                         role == TRole::Bank ? 8 : 16, role == TRole::Bank ? 80 : 160);
        for (TSuperIO* field : {irsz, varos, utca, bankszla}) {
            basicLayout->addWidget(field);
            chain.push_back(field);
        }
        bankszla->OnExit = [this](TCustomSuperIO*) {
            // Leaving towards BtnPardon is let through, or a wrong account would keep the user
            // from cancelling. The button is created further down, but the handler first runs when
            // the field is left.
            return BtnPardon->hasFocus() || CheckBankAccount(bankszla->Text());
        };
    }
    if (role == TRole::Bank) {
        OwnAccount = new QLabel(basic);
        OwnAccount->setObjectName(QStringLiteral("OwnAccount"));
        basicLayout->addWidget(OwnAccount);
    }
    layout->addWidget(basic);
    if (role == TRole::PayingCentre) {
        deviza = Field(basic, QStringLiteral("deviza"), QStringLiteral("Deviza:"), 3, 40);
        basicLayout->addWidget(deviza);
        auto* terms = new QGroupBox(QStringLiteral("F&izetési feltételek"), this);
        auto* termsLayout = new QVBoxLayout(terms);
        fizmod = MakeMasterDataChoice(terms, QStringLiteral("fizmod"), QStringLiteral("Módja:"),
                                      BorvikaCodeItems(szFizetes), 110);
        fizmod->SetEditWidth(220);
        fizhat = NumberField(terms, QStringLiteral("fizhat"), QStringLiteral("Határidő:"), 3, 40);
        termsLayout->addWidget(fizmod);
        termsLayout->addWidget(fizhat);
        layout->addWidget(terms);
        for (TSuperIO* field : {deviza, fizmod, fizhat})
            chain.push_back(field);
    }
    auto* kinds = new QGroupBox(QStringLiteral("&Tulajdonságok"), this);
    auto* kindGrid = new QGridLayout(kinds);
    for (int i = 0; i < 8; ++i) {
        Kinds[i] = new QCheckBox(QString::fromUtf8(kKindBoxes[i].Caption), kinds);
        // Filled column by column, four to each: box 5 goes to row 5 % 4 = 1, column 5 / 4 = 1.
        kindGrid->addWidget(Kinds[i], i % 4, i / 4);
    }
    layout->addWidget(kinds);
    chain.insert(chain.end(), std::begin(Kinds), std::end(Kinds));
    ChainCardControls(chain);

    auto* buttons = new QHBoxLayout;
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    for (TXButton* button : {BtnRendben, BtnPardon}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    // A collector has no field with a list behind it, so BtnLista is tested before use elsewhere.
    if (role != TRole::Collector) {
        BtnLista = new TBtnLista(this);
        BtnLista->setAutoDefault(false);
        buttons->addWidget(BtnLista);
        connect(BtnLista, &QAbstractButton::clicked, this, &TLinkedPartnerForm::BtnListaClick);
    }
    layout->addLayout(buttons);
    FitCardFields(this);
    connect(BtnRendben, &QAbstractButton::clicked, this, [this] { BtnRendbenClick(); });
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::reject);
}

void TLinkedPartnerForm::SetEditable(bool editable)
{
    // Only remembered here; the controls follow at the next ShowRecord, so this belongs before
    // SetRecord.
    editable_ = editable;
}

void TLinkedPartnerForm::reject()
{
    // Esc, "&Pardon" and the window's close alike.
    Result = cards::crCancelled;
    QDialog::reject();
}

void TLinkedPartnerForm::SetRecord(const schema::UGYFEL_Record& record, const QString& partnerName)
{
    Record = record;
    setWindowTitle(RoleText(role_) + QStringLiteral(" [") + partnerName.trimmed() + QStringLiteral("]"));
    TKey key = {};
    std::memcpy(key, Record.kod, 6);
    schema::UGYFEL_Record stored{};
    // 0 stands for a record not yet in the file and makes the save insert it. It is set before the
    // read so that nothing of an earlier record remains.
    position_ = 0;
    if (QuietOp(partners_, op::kGetEqual, &stored, sizeof stored, 0, key)) {
        // A stored link is shown and changed as it is stored now.
        partners_.GetPosition(position_);
        Record = stored;
        // The untouched copy is what the later rewrite is checked against; Record changes with the
        // fields.
        image_ = stored;
    }
    ShowRecord();
}

void TLinkedPartnerForm::SetOwnAccount(const QString& account)
{
    // Only the bank role has this label; for the others the call does nothing.
    if (OwnAccount)
        OwnAccount->setText(QStringLiteral("- ") + account);
}

void TLinkedPartnerForm::ShowRecord()
{
    kod->SetText(GetText(Record.kod, 6));
    tipus->SetText(QString::number(Record.tipus));
    nev->SetText(GetText(Record.nev, 40));
    if (irsz) {
        // A postal code of 0 means none and is shown as an empty field, which TakeFields reads
        // back as 0.
        irsz->SetText(Record.irsz == 0 ? QString() : QString::number(Record.irsz));
        varos->SetText(GetText(Record.varos, 30));
        utca->SetText(GetText(Record.utca, 30));
        bankszla->SetText(BankAccountText(Record));
    }
    if (fizmod) {
        deviza->SetText(GetText(Record.deviza, 3));
        // Values above 10 are shown as the first item.
        fizmod->SetItemIndex(Record.fizmod <= 10 ? Record.fizmod : 0);
        fizhat->SetText(QString::number(Record.fizhat));
    }
    for (int i = 0; i < 8; ++i)
        Kinds[i]->setChecked((Record.kapcs & kKindBoxes[i].Bit) != 0);
    // Without a partner code there is no link to edit, so the card stays closed even when editing
    // is allowed.
    const bool enabled = editable_ && !GetText(Record.kod, 6).isEmpty();
    // Disabling a group box disables everything in it, so the fields need no calls of their own.
    for (QWidget* part : findChildren<QGroupBox*>())
        part->setEnabled(enabled);
    BtnRendben->setEnabled(enabled);
    if (BtnLista)
        BtnLista->setEnabled(enabled);
    kod->setEnabled(false);
    if (enabled)
        nev->Activate();
}

// Copies the screen into Record. Fields the role does not show are not touched, so a collector's
// stored address survives a save.
void TLinkedPartnerForm::TakeFields()
{
    // The clamp comes before the narrowing to one byte: 300 becomes 255 instead of wrapping to 44.
    // Text that is no number gives 0.
    Record.tipus = uint8_t(std::clamp(tipus->Text().trimmed().toInt(), 0, 255));
    PutText(Record.nev, 40, nev->Text().trimmed());
    if (irsz) {
        Record.irsz = uint16_t(std::clamp(irsz->Text().trimmed().toInt(), 0, 9999));
        PutText(Record.varos, 30, varos->Text().trimmed());
        PutText(Record.utca, 30, utca->Text().trimmed());
        SplitBankAccount(bankszla->Text(), Record);
    }
    if (fizmod) {
        PutText(Record.deviza, 3, deviza->Text().trimmed());
        // No selected item is reported as a negative index and stored as 0.
        Record.fizmod = uint8_t(std::max(0, fizmod->GetItemIndex()));
        Record.fizhat = uint8_t(std::clamp(fizhat->Text().trimmed().toInt(), 0, 255));
    }
    // Built from zero, so a cleared box also clears its bit: Bank and Szállító/Vevő alone give 4 +
    // 16 = 20.
    uint8_t kapcs = 0;
    for (int i = 0; i < 8; ++i)
        if (Kinds[i]->isChecked())
            kapcs |= kKindBoxes[i].Bit;
    Record.kapcs = kapcs;
    // "Idegen készlet" is no kind of a linked partner.
    Record.kapcs2 &= uint8_t(~1U);
}

void TLinkedPartnerForm::BtnRendbenClick()
{
    // Tested before TakeFields, so a refused account does not reach Record.
    if (bankszla != nullptr && !BankAccountAccepted(bankszla))
        return;
    TakeFields();
    // Handed to both ways of writing, so that the search index follows an insert and a rewrite
    // alike. Without an index it reports success.
    const auto reindex = [this] {
        if (index_)
            index_->ReindexCode(GetText(Record.kod, 6));
        return true;
    };
    if (position_ == 0) {
        if (!cards::InsertRecord(partners_, &Record, sizeof Record, 6, position_, reindex))
            return;
    } else {
        // image_ tells the rewrite what the stored record should still look like; a difference
        // means that someone else has changed it meanwhile.
        const cards::TWriteResult result =
            cards::RewriteUnchanged(partners_, position_, &image_, &Record, sizeof Record, reindex);
        if (result == cards::TWriteResult::Changed) {
            // The stored record is shown; a new "&Rendben" writes over it.
            image_ = Record;
            ShowRecord();
        }
        // Changed and failed writes both keep the dialog open, and Result is left alone.
        if (result != cards::TWriteResult::Written)
            return;
    }
    Result = cards::crSaved;
    accept();
}

// Either file may be null; BtnListaClick then opens no list for it.
void TLinkedPartnerForm::SetListFiles(TTopFile* postalCodes, TTopFile* banks)
{
    postalCodes_ = postalCodes;
    banks_ = banks;
}

void TLinkedPartnerForm::BtnListaClick()
{
    // Remembered because the choice arrives later, when the focus no longer tells which field
    // asked for the list.
    listField_ = SIOLastName();
    // The role is tested first: irsz and varos are dereferenced here, and they do not exist for
    // every role.
    if (role_ == TRole::PayingCentre && postalCodes_
        && (listField_ == irsz->objectName() || listField_ == varos->objectName())) {
        // Created at the first use and kept for later ones.
        if (PostalCodeList == nullptr) {
            PostalCodeList = new TIrszamLista(this);
            PostalCodeList->lista->AssignTopFile(postalCodes_);
        }
        // Cleared first, so that an earlier choice cannot be taken for a new one. The list is
        // given the address of this member, which has to outlive the call.
        chosenPostalCode_ = {};
        PostalCodeList->lista->Execute(&chosenPostalCode_);
    } else if (role_ == TRole::Bank && banks_ && listField_ == bankszla->objectName()) {
        if (NationalBankList == nullptr) {
            NationalBankList = new TRealBankLista(this);
            NationalBankList->lista->AssignTopFile(banks_);
        }
        chosenBank_ = {};
        NationalBankList->lista->Execute(&chosenBank_);
    }
}

bool TLinkedPartnerForm::event(QEvent* event)
{
    // Closing a list brings this window to the front again, which is the moment to look for a
    // choice.
    if (event->type() == QEvent::WindowActivate)
        TakeListChoices();
    return QDialog::event(event);
}

void TLinkedPartnerForm::TakeListChoices()
{
    if (PostalCodeList && TakePickListChoice(PostalCodeList->lista->ExitCode)) {
        // What has been typed goes into Record first, or ShowRecord would put the old values back
        // over it.
        TakeFields();
        Record.irsz = uint16_t(GetText(chosenPostalCode_.irsz, 4).toUInt());
        PutText(Record.varos, 30, GetText(chosenPostalCode_.varos, sizeof chosenPostalCode_.varos));
        ShowRecord();
        TSuperIO* active = listField_ == varos->objectName() ? varos : irsz;
        // ShowRecord has just activated nev. The delayed call runs after the current event and
        // puts the focus back on the field the list was opened from.
        QTimer::singleShot(0, active, [active] { active->Activate(); });
    }
    if (NationalBankList && TakePickListChoice(NationalBankList->lista->ExitCode)) {
        TakeFields();
        PutText(Record.nev, 40, GetText(chosenBank_.nev, 40));
        // This writes bankszla from Record, so the code of the chosen bank can be set only after
        // it.
        ShowRecord();
        // The giro code of the bank; its rest is typed after it.
        bankszla->SetText(GetText(chosenBank_.kod, 8));
        QTimer::singleShot(0, bankszla, [this] { bankszla->Activate(); });
    }
}
