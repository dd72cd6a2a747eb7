/*
 * Shows one account record at a time and takes it through browsing, entering and modifying.
 * current_ is the record being edited, comparison_ the record as last read or written, and
 * position_ its place in the file; a rewrite hands over all three. The first press of the new or
 * modify button starts the mode, the second checks and writes. Display moves the record into the
 * controls, while TakeFields and Choices collect the controls again just before a write. After a
 * cancel or a failed rewrite visszaolv brings back the stored record.
 */
#include "app/ledger/TSzamlaForm.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/ledger/CurrencyTable.h"
#include "app/picklists/partners/AccountLists.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/grids/PickListProtocol.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/DEVIZA.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>

#include <cstring>

namespace op = engine::op;
using namespace ledger;

namespace {

using TKey = uint8_t[engine::kMaxKeyLength];

// The order is that of the items in tkGroup. The click handler turns an index into a character and
// Display turns it back, so item 2 is stored as V; the two lists must change together.
const char kBalanceCharacters[] = {'T', 'K', 'V', '0'};

} // namespace

TSzamlaForm::TSzamlaForm(QWidget* owner)
    : TMasterDataForm(owner, QStringLiteral("SzamlaForm"), QStringLiteral("Főkönyviszámok karabantartása"),
                      QStringLiteral("&Uj")),
      man_(std::make_unique<TTopMan>())
{
    auto* basic = new QGroupBox(this);
    basic->setObjectName(QStringLiteral("BasicGroup"));
    auto* grid = new QGridLayout(basic);
    kod = MakeMasterDataField(basic, QStringLiteral("kod"), QStringLiteral("Számlaosztály:"), 8, 80, 110);
    nev = MakeMasterDataField(basic, QStringLiteral("nev"), QStringLiteral("Megnevezés:"), 40, 300, 110);
    Dev = MakeMasterDataField(basic, QStringLiteral("Dev"), QStringLiteral("Deviza:"), 3, 40, 110);
    DevText = new QLabel(basic);
    DevCheck = new QCheckBox(QStringLiteral("Deviza készlet:"), basic);
    KeszCheck = new QCheckBox(QStringLiteral("Készlet számla:"), basic);
    grid->addWidget(kod, 0, 0, 1, 2);
    grid->addWidget(nev, 1, 0, 1, 2);
    grid->addWidget(Dev, 2, 0);
    grid->addWidget(DevText, 2, 1);
    grid->addWidget(DevCheck, 3, 0);
    grid->addWidget(KeszCheck, 3, 1);
    Body->addWidget(basic);

    auto* groups = new QHBoxLayout;
    tkGroup = new TRadioGroup(QStringLiteral("S&zámla egyenleg jellege"),
                              {QStringLiteral("Tartozik"), QStringLiteral("Követel"), QStringLiteral("Vegyes"),
                               QStringLiteral("Nulla")},
                              this);
    MszamGroup = new TRadioGroup(QStringLiteral("Mu&nkaszám"),
                                 {QStringLiteral("Nem kötelező"), QStringLiteral("Kötelező")}, this);
    auto* balance = new QGroupBox(QStringLiteral("Egyenleg"), this);
    auto* balanceLayout = new QVBoxLayout(balance);
    OnLine = new QCheckBox(QStringLiteral("OnLine"), balance);
    egyenleg = new QLabel(balance);
    egyenleg->setObjectName(QStringLiteral("egyenleg"));
    balanceLayout->addWidget(OnLine);
    balanceLayout->addWidget(egyenleg);
    delGroup = new TRadioGroup(QStringLiteral("S&tátusz"),
                               {QStringLiteral("Törlésre kijelölt"), QStringLiteral("Aktív")}, this);
    for (QWidget* group : {static_cast<QWidget*>(tkGroup), static_cast<QWidget*>(MszamGroup),
                           static_cast<QWidget*>(balance), static_cast<QWidget*>(delGroup)})
        groups->addWidget(group);
    Body->addLayout(groups);
    NameObjects({{DevCheck, "DevCheck"}, {KeszCheck, "KeszCheck"}, {tkGroup, "tkGroup"}, {MszamGroup, "MszamGroup"},
                 {OnLine, "OnLine"}, {delGroup, "delGroup"}});

    kod->NextControl = nev;
    nev->NextControl = Dev;
    EnableOnEnter(BtnLista, true, {kod, Dev});
    EnableOnEnter(BtnLista, false, {nev});
    kod->OnExit = [this](TCustomSuperIO*) { return KodExit(); };
    nev->OnExit = [this](TCustomSuperIO*) { return NevExit(); };
    // Emptying the field drops the currency together with its name. A currency number comes from
    // the currency list or from the record shown.
    Dev->OnExit = [this](TCustomSuperIO*) {
        if (Dev->Text().trimmed().isEmpty())
            SetCurrency(TDevData{}, QString(), QString());
        return true;
    };
    connect(tkGroup, &TRadioGroup::Clicked, this, [this](int index) {
        // Display sets the index to -1 for an unknown character; the bounds keep such a value out
        // of the table.
        if (index >= 0 && index < 4)
            current_.egyjel = kBalanceCharacters[index];
    });
    // The item index is the stored value: 0 is marked for deletion, 1 is active.
    connect(delGroup, &TRadioGroup::Clicked, this, [this](int index) { current_.stat = uint8_t(index); });

    szamla_ = man_->Szamla();
    accountList_ = new TFokszamok(this);
    accountList_->AllAccounts = true;
    accountList_->lista->AssignTopFile(szamla_);
    currencyList_ = new TDevListaForm(this);
    currencyList_->Deviza = man_->Deviza();
    currencyList_->Bankxx = man_->Bankxx();

    TKey key = {};
    // The window opens on the first account in code order. When none can be read it starts from an
    // empty record instead.
    if (QuietOp(*szamla_, op::kGetFirst, &current_, sizeof current_, 0, key)) {
        szamla_->GetPosition(position_);
        comparison_ = current_;
    } else {
        EmptyAccount(current_);
    }
    Display();
    DefStat();
}

TSzamlaForm::~TSzamlaForm() = default;

void TSzamlaForm::DefStat()
{
    TMasterDataForm::DefStat();
    for (QWidget* control : {static_cast<QWidget*>(kod), static_cast<QWidget*>(nev), static_cast<QWidget*>(Dev),
                             static_cast<QWidget*>(DevCheck), static_cast<QWidget*>(KeszCheck),
                             static_cast<QWidget*>(tkGroup), static_cast<QWidget*>(MszamGroup),
                             static_cast<QWidget*>(OnLine), static_cast<QWidget*>(delGroup)})
        control->setEnabled(false);
}

void TSzamlaForm::ModStat()
{
    TMasterDataForm::ModStat();
    for (QWidget* control : {static_cast<QWidget*>(nev), static_cast<QWidget*>(Dev),
                             static_cast<QWidget*>(DevCheck), static_cast<QWidget*>(KeszCheck),
                             static_cast<QWidget*>(tkGroup), static_cast<QWidget*>(MszamGroup),
                             static_cast<QWidget*>(OnLine), static_cast<QWidget*>(delGroup)})
        control->setEnabled(true);
    // The code is the key by which a modification finds its record, so it is open only for a new
    // account. SetMode has to come before ModStat, because the mode is read here.
    kod->setEnabled(Mode() == NewRecord);
}

// The currency is kept outside the record until the write, so it is cleared separately. Otherwise
// Choices could hand over the number of the former account.
void TSzamlaForm::szamlanull()
{
    EmptyAccount(current_);
    currency_ = TDevData{};
}

// Tests the code in current_, not the text in the field, so callers copy the typed code there
// first. With checkOnly no file is read; without it an existing account replaces current_.
bool TSzamlaForm::szamlakod(bool checkOnly)
{
    if (!AccountNumberContinuous(current_.kod)) {
        PrfStd().Alert(QStringLiteral("rsKodflow=Nem folyamatos a kód"), GetText(current_.kod, 8), true);
        kod->Activate();
        return false;
    }
    if (checkOnly)
        return true;
    // A buffer of its own keeps the typed code in current_ when the read finds nothing.
    ledger::TAccount found{};
    TKey key = {};
    std::memcpy(key, current_.kod, sizeof current_.kod);
    if (QuietOp(*szamla_, op::kGetEqual, &found, sizeof found, 0, key)) {
        current_ = found;
        szamla_->GetPosition(position_);
        return true;
    }
    // A code not in the file is free, which is the normal case for a new account. Any other status
    // is a real failure and is reported.
    if (szamla_->Status == kKeyNotFound)
        return true;
    ReportFailure(*szamla_);
    return false;
}

bool TSzamlaForm::chkall()
{
    if (GetText(current_.kod, 8).isEmpty()) {
        PrfStd().Alert(QStringLiteral("rsNokodfill=Nincs kitöltve a kód"));
        kod->Activate();
        return false;
    }
    // The check-only form is needed here: a full call would load an existing account over the
    // edited values just before they are written.
    return szamlakod(true);
}

// Reads the account afresh by the code in current_ and renews comparison_ and position_, the base
// of the next rewrite. current_ itself is left alone, so a caller that wants the stored values
// copies them from comparison_.
bool TSzamlaForm::rek_keres()
{
    ledger::TAccount found{};
    TKey key = {};
    std::memcpy(key, current_.kod, sizeof current_.kod);
    if (QuietOp(*szamla_, op::kGetEqual, &found, sizeof found, 0, key)) {
        comparison_ = found;
        szamla_->GetPosition(position_);
        return true;
    }
    if (szamla_->Status == kKeyNotFound) {
        if (Mode() == Modification)
            PrfStd().Alert(QStringLiteral("rsNoexist=Nem létezik"), GetText(current_.kod, 8));
        return false;
    }
    ReportFailure(*szamla_);
    return false;
}

// Gathers the switches and the currency for the write. They come from the controls and currency_,
// not from current_, so code that reloads current_ without Display must set currency_ itself. Job
// numbers are mandatory only with item 1; no selection counts as not mandatory.
ledger::TAccountChoices TSzamlaForm::Choices() const
{
    TAccountChoices choices;
    choices.OnLine = OnLine->isChecked();
    choices.JobNumberMandatory = MszamGroup->ItemIndex() == 1;
    choices.CurrencyStock = DevCheck->isChecked();
    choices.StockAccount = KeszCheck->isChecked();
    std::memcpy(choices.Currency, currency_.Number, sizeof choices.Currency);
    return choices;
}

void TSzamlaForm::TakeFields()
{
    // A code of blanks only counts as empty. Any other goes in untrimmed, unlike the name, so
    // blanks in front are not lost after the check.
    PutText(current_.kod, 8, kod->Text().trimmed().isEmpty() ? QString() : kod->Text());
    PutText(current_.nev, 40, nev->Text().trimmed());
}

bool TSzamlaForm::rek_kiir()
{
    TakeFields();
    comparison_ = current_;
    if (!InsertAccount(*szamla_, current_, Choices()))
        return false;
    TKey key = {};
    std::memcpy(key, current_.kod, sizeof current_.kod);
    // Read back by code, because the insert gives no position here and a later rewrite or cancel
    // needs one. current_ then holds the record as it is stored.
    if (QuietOp(*szamla_, op::kGetEqual, &current_, sizeof current_, 0, key))
        szamla_->GetPosition(position_);
    comparison_ = current_;
    ++SavedCount;
    return true;
}

bool TSzamlaForm::rek_rair()
{
    TakeFields();
    // comparison_ moves on only after a successful rewrite, so the next one is compared with what
    // was really written. On false the callers run visszaolv.
    if (!RewriteAccount(*szamla_, position_, comparison_, current_, Choices()))
        return false;
    comparison_ = current_;
    return true;
}

// Rereads by position_ and not by code, so it also works after the code in current_ has been
// cleared or overtyped for a new account. An empty file has no position to go to, hence the
// separate branch.
void TSzamlaForm::visszaolv()
{
    if (szamla_->RecordCount() == 0) {
        EmptyAccount(current_);
        return;
    }
    TKey key = {};
    szamla_->DataLen = sizeof current_;
    if (szamla_->GetDirect(position_, &current_, 0, key))
        comparison_ = current_;
    else
        ReportFailure(*szamla_);
}

// Fills the controls from current_ and renews currency_ on the way. The currency part comes last,
// because it may switch DevCheck off again after the flags have set it.
void TSzamlaForm::Display()
{
    kod->SetText(GetText(current_.kod, 8));
    nev->SetText(GetText(current_.nev, 40));
    SetStatusPanels(current_.tipus, current_.modosito, current_.moddat);
    const char* found = static_cast<const char*>(std::memchr(kBalanceCharacters, current_.egyjel, 4));
    // An unknown character selects no item.
    tkGroup->SetItemIndex(found ? int(found - kBalanceCharacters) : -1);
    // The character '0' has the value 48, which is no item of the group. It is taken as active,
    // and since current_ itself is changed, the next write stores 1.
    if (current_.stat == '0')
        current_.stat = 1;
    delGroup->SetItemIndex(current_.stat);
    egyenleg->setText(QLocale().toString(current_.egyenleg, 'f', 2).trimmed());
    OnLine->setChecked(current_.tipus == 2);
    // Three bits share the byte: 1 for a mandatory job number, 2 for currency stock, 4 for a stock
    // account. A value of 5 sets the first and the last and leaves DevCheck off.
    const uint8_t flags = current_.jelzo == '0' ? 0 : current_.jelzo;
    MszamGroup->SetItemIndex(flags & 1);
    DevCheck->setChecked(flags & 2);
    KeszCheck->setChecked(flags & 4);

    std::memcpy(currency_.Number, current_.deviza, sizeof currency_.Number);
    schema::DEVIZA_Record record{};
    TKey key = {};
    std::memcpy(key, current_.deviza, sizeof current_.deviza);
    TTopFile* deviza = man_->Deviza();
    // Three zero bytes stand for no currency, and the file is then not read at all.
    const bool hasCurrency = current_.deviza[0] || current_.deviza[1] || current_.deviza[2];
    if (hasCurrency && QuietOp(*deviza, op::kGetEqual, &record, sizeof record, 1, key)) {
        Dev->SetText(GetText(record.iso, 3));
        DevText->setText(BankName(*man_->Bankxx(), record.bank));
    } else {
        Dev->SetText(QString());
        DevText->clear();
        // Without a currency record the number is dropped too, so Choices does not pass on one
        // that the window does not show.
        currency_ = TDevData{};
        DevCheck->setChecked(false);
    }
}

void TSzamlaForm::SetCurrency(const TDevData& data, const QString& iso, const QString& bankName)
{
    currency_ = data;
    // Tested on the bytes of the number, as in Display. A number 840 with the bank name X is shown
    // as [840] X.
    const bool none = !(data.Number[0] || data.Number[1] || data.Number[2]);
    Dev->SetText(iso);
    DevText->setText(none ? QString()
                          : u'[' + QString::fromLatin1(data.Number, 3) + QStringLiteral("] ") + bankName);
}

bool TSzamlaForm::KodExit()
{
    if (Mode() != NewRecord)
        return true;
    // The raw typed text: a blank in front must be seen by the check.
    const QByteArray typed = PrfStd().ToDbText(kod->Text()).leftJustified(8, ' ', true);
    // leftJustified both pads and cuts, so exactly eight bytes are there to copy: 38 is followed
    // by six blanks and a longer text loses its end.
    std::memcpy(current_.kod, typed.constData(), 8);
    // The result is not needed: szamlakod has given its message and, for a broken code, has
    // already called the user back to the field.
    szamlakod(false);
    return true;
}

// Serves as exit handler and as the last check before a write. While browsing there is nothing to
// check, so an empty name does not hold the user.
bool TSzamlaForm::NevExit()
{
    if (Mode() == Browsing)
        return true;
    if (nev->Text().trimmed().isEmpty()) {
        PrfStd().Alert(QStringLiteral("rsNonamefill=A megnevezés mező nincs kitöltve"));
        return false;
    }
    PutText(current_.nev, 40, nev->Text().trimmed());
    return true;
}

void TSzamlaForm::BtnUjClick()
{
    if (Mode() == Browsing) {
        SetMode(NewRecord);
        szamlanull();
        Display();
        ModStat();
        kod->Activate();
        return;
    }
    if (Mode() != NewRecord)
        return;
    // Taken from the field once more, so that chkall tests the text now in the window.
    const QByteArray typed = PrfStd().ToDbText(kod->Text()).leftJustified(8, ' ', true);
    std::memcpy(current_.kod, typed.constData(), 8);
    if (!chkall() || !NevExit())
        return;
    // A refused insert keeps the typed account in the window.
    if (!rek_kiir())
        return;
    // Back to browsing first, so that the call below takes the opening branch and offers the next
    // empty account. In the new-record mode it would try to save again. Accounts can thus be
    // entered in a row until the cancel button ends it.
    SetMode(Browsing);
    BtnUjClick();
}

void TSzamlaForm::BtnModosClick()
{
    if (Mode() == Browsing) {
        SetMode(Modification);
        // Editing starts only if the account is still in the file; the read also gives the rewrite
        // a fresh record to compare with.
        if (!rek_keres()) {
            DefStat();
            return;
        }
        ModStat();
        nev->Activate();
        return;
    }
    if (Mode() != Modification || !chkall() || !NevExit())
        return;
    // Unlike a refused insert, a failed rewrite drops the edits and shows the stored record.
    if (!rek_rair())
        visszaolv();
    Display();
    DefStat();
}

void TSzamlaForm::BtnPardonClick()
{
    if (Mode() == Browsing) {
        close();
        return;
    }
    // position_ still belongs to the account last read, so a cancelled new entry returns to it.
    visszaolv();
    Display();
    DefStat();
}

void TSzamlaForm::BtnListaClick()
{
    const QString last = SIOLastName();
    if (Mode() == Browsing || last == kod->objectName()) {
        // The list works on a copy. current_ stays as it is until TakeListChoices accepts the
        // choice.
        chosen_ = current_;
        accountList_->lista->Execute(&chosen_);
        return;
    }
    if (last == Dev->objectName()) {
        ShowModalScripted(currencyList_);
        if (currencyList_->Chosen)
            SetCurrency(currencyList_->ChosenData(), currencyList_->ChosenIso(), currencyList_->ChosenBankName());
        Dev->Activate();
    }
}

void TSzamlaForm::TakeListChoices()
{
    // The pointer is null until the constructor has made the list, so an earlier call does
    // nothing.
    if (accountList_ == nullptr || !::TakePickListChoice(accountList_->lista->ExitCode))
        return;
    // A choice made during a modification is not taken, as it would replace the account being
    // edited.
    if (Mode() == Browsing || (Mode() == NewRecord && SIOLastName() == kod->objectName())) {
        current_ = chosen_;
        TKey key = {};
        std::memcpy(key, current_.kod, sizeof current_.kod);
        // The chosen account is read again by code to get its position and its present contents
        // for comparison_.
        if (QuietOp(*szamla_, op::kGetEqual, &current_, sizeof current_, 0, key)) {
            szamla_->GetPosition(position_);
            comparison_ = current_;
        }
        Display();
    }
}

void TSzamlaForm::StepRecord(bool forward)
{
    // A separate buffer keeps the shown account intact when the step fails.
    ledger::TAccount next{};
    if (!StepInListOrder(*accountList_->lista, forward, &next, position_))
        return;
    current_ = next;
    comparison_ = next;
    Display();
}

void TSzamlaForm::RekordErvClick()
{
    if (!rek_keres())
        return;
    // The decision rests on the record just read, not on what the window has been showing.
    current_ = comparison_;
    if (current_.tipus == 1) {
        PrfStd().ShowMsg(QStringLiteral("Már érvényes"));
        return;
    }
    if (current_.stat == 0) {
        PrfStd().ShowMsg(QStringLiteral("Törlésre kijelölt"));
        return;
    }
    // Kind 0 is also the collector: an account with sub-accounts stays one.
    if (HasSubAccounts(*szamla_, current_.kod)) {
        PrfStd().ShowMsg(QStringLiteral("Gyűjtő számla: alszámlái vannak, nem érvényesíthető"));
        return;
    }
    if (!PrfStd().ConfirmText(QStringLiteral("Érvényesítés?")))
        return;
    current_.tipus = 1;
    // current_ was reloaded without Display, so currency_ is set by hand; Choices would otherwise
    // pass on an older number.
    std::memcpy(currency_.Number, current_.deviza, 3);
    if (!rek_rair())
        visszaolv();
    Display();
}

// Kind 0 is open to any account, so neither the status nor sub-accounts are tested, as they are
// when validating.
void TSzamlaForm::RekordErvtlenClick()
{
    if (!rek_keres())
        return;
    current_ = comparison_;
    if (current_.tipus == 0) {
        PrfStd().ShowMsg(QStringLiteral("Már érvénytelen"));
        return;
    }
    if (!PrfStd().ConfirmText(QStringLiteral("Érvénytelenítés?")))
        return;
    current_.tipus = 0;
    std::memcpy(currency_.Number, current_.deviza, 3);
    if (!rek_rair())
        visszaolv();
    Display();
}

QWidget* CreateSzamlaForm(QWidget* owner)
{
    return new TSzamlaForm(owner ? owner->window() : nullptr);
}
