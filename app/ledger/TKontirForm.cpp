/*
 * Shows one assignment code at a time and lets the user add, change, validate or invalidate it.
 * current_ is the record being shown or edited, comparison_ the copy handed to RewriteCode beside
 * it, and position_ the place in the table that rereading and rewriting go by. Form_Out copies
 * current_ to the controls, while TakeChoices and TakeControls bring input back, so input must be
 * collected before Form_Out runs again. The mode decides what a button does: the first click on
 * new or modify opens the fields, the second checks and saves. List choices come back later,
 * through TakeListChoices.
 */
#include "app/ledger/TKontirForm.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/picklists/partners/AccountLists.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "base/grids/PickListProtocol.h"
#include "base/helpers/ControlHelpers.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/SZAMLA.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include <cstring>

namespace op = engine::op;
using namespace ledger;

namespace {

using TKey = uint8_t[engine::kMaxKeyLength];

// Gives the place of account field 0 to 3 inside the record itself, so writing through the pointer
// changes the record. The index is not checked. Callers treat the field as 8 bytes with an
// explicit length, not as a terminated string.
char* AccountField(TCode& code, int field)
{
    char* const fields[] = {code.fk1, code.fk2, code.fk3, code.fk4};
    return fields[field];
}

// The position in this list is the value stored in arfajta, so "Bázis áras" is 0 and
// "Nyilvántartás" is 8; another order would change the meaning of saved codes.
const QStringList kPriceKinds = {
    QStringLiteral("Bázis áras"), QStringLiteral("Egyedi ár1"), QStringLiteral("Egyedi ár2"),
    QStringLiteral("Egyedi ár3"), QStringLiteral("Átlagár"), QStringLiteral("Elábé"),
    QStringLiteral("Készlet ár"), QStringLiteral("Utolsó beszerzés"), QStringLiteral("Nyilvántartás")};
const QStringList kCheckLevels = {QStringLiteral("Nincs ellenőrzés"), QStringLiteral("Mérleg, eredmény számlák"),
                                  QStringLiteral("UK számlák"), QStringLiteral("Minden számla")};

} // namespace

TKontirForm::TKontirForm(QWidget* owner)
    : TMasterDataForm(owner, QStringLiteral("KontirForm"), QStringLiteral("Kontírkód karbantartás"),
                      QStringLiteral("&Uj kód")),
      man_(std::make_unique<TTopMan>())
{
    auto* basic = new QGroupBox(this);
    auto* form = new QFormLayout(basic);
    kod = MakeMasterDataField(basic, QStringLiteral("kod"), QStringLiteral("Kontírkód:"), 4, 50);
    kod->SetValueType(u'i');
    kod->SetValueMax(9999);
    nev = MakeMasterDataField(basic, QStringLiteral("nev"), QStringLiteral("Név:"), 40, 300);
    artip = new QComboBox(basic);
    artip->setObjectName(QStringLiteral("artip"));
    artip->addItems(kPriceKinds);
    ado = new QComboBox(basic);
    ado->setObjectName(QStringLiteral("ado"));
    form->addRow(kod);
    form->addRow(nev);
    form->addRow(QStringLiteral("Ártípus:"), artip);
    form->addRow(QStringLiteral("Adó paraméter:"), ado);
    Body->addWidget(basic);

    auto* accounts = new QGroupBox(QStringLiteral("Kap&csolódó számlaosztályok"), this);
    auto* grid = new QGridLayout(accounts);
    Teszt = new QComboBox(accounts);
    Teszt->setObjectName(QStringLiteral("Teszt"));
    Teszt->addItems(kCheckLevels);
    grid->addWidget(new QLabel(QStringLiteral("Ellenőrzés"), accounts), 0, 0);
    grid->addWidget(Teszt, 0, 1);
    const QString captions[] = {QStringLiteral("Tartozik 1"), QStringLiteral("Követel  1"),
                                QStringLiteral("Tartozik 2"), QStringLiteral("Követel  2")};
    for (int i = 0; i < 4; ++i) {
        fk[i] = MakeMasterDataField(accounts, QStringLiteral("fk%1").arg(i + 1), captions[i], 8, 80);
        fkName[i] = new QLabel(accounts);
        grid->addWidget(fk[i], i + 1, 0);
        grid->addWidget(fkName[i], i + 1, 1);
        // Remembers the account field entered last; BtnListaClick and TakeListChoices use this
        // index to know which field the list serves.
        fk[i]->OnEnter = [this, i](TCustomSuperIO*) {
            accountField_ = i;
            BtnLista->setEnabled(true);
            return true;
        };
        fk[i]->OnExit = [this, i](TCustomSuperIO*) { return AccountExit(i); };
    }
    Body->addWidget(accounts);

    auto* switches = new QHBoxLayout;
    keszletjel = new TRadioGroup(QStringLiteral("Ké&szlet jel"),
                                 {QStringLiteral("Nem érint"), QStringLiteral("Növekedés"), QStringLiteral("Csökkenés")},
                                 this);
    auto* konyvJel = new QGroupBox(QStringLiteral("Nem könyvelhető"), this);
    auto* konyvLayout = new QVBoxLayout(konyvJel);
    const QString signs[] = {QStringLiteral("Negatív érték"), QStringLiteral("Nulla"), QStringLiteral("Pozitív érték")};
    for (int i = 0; i < 3; ++i) {
        KonyvJel[i] = new QCheckBox(signs[i], konyvJel);
        konyvLayout->addWidget(KonyvJel[i]);
    }
    switches->addWidget(keszletjel);
    switches->addWidget(konyvJel);
    NameObjects({{keszletjel, "keszletjel"}, {konyvJel, "KonyvJel"}});
    Body->addLayout(switches);

    kod->NextControl = nev;
    kod->OnEnter = [this](TCustomSuperIO*) {
        BtnLista->setEnabled(true);
        return true;
    };
    nev->OnEnter = [this](TCustomSuperIO*) {
        BtnLista->setEnabled(false);
        return true;
    };
    kod->OnExit = [this](TCustomSuperIO*) { return KodExit(); };
    nev->OnExit = [this](TCustomSuperIO*) {
        if (Mode() != Browsing)
            PutText(current_.nev, 40, nev->Text().trimmed());
        return true;
    };
    // activated comes only from the user, so the setCurrentIndex in Form_Out does not start
    // TesztChange again.
    connect(Teszt, &QComboBox::activated, this, &TKontirForm::TesztChange);

    mozgas_ = man_->Mozgas();
    szamla_ = man_->Szamla();
    codeList_ = new TKontirLis(this);
    codeList_->lista->AssignTopFile(mozgas_);
    codeList_->lista->OnLsFilter = [this](TLstd* sender, uint8_t phase) {
        if (sender->Buffer == nullptr)
            return true;
        return MozgasFilter(phase, *static_cast<const TCode*>(sender->Buffer));
    };
    accountList_ = new TFokszamok(this);
    accountList_->lista->AssignTopFile(szamla_);
    taxParams_ = LoadTaxParams();
    // The tax number travels as item data; TakeControls and Form_Out go by it and not by the row.
    for (const TTaxParam& param : taxParams_)
        ado->addItem(param.Text, param.Number);

    TKey key = {};
    if (QuietOp(*mozgas_, op::kGetFirst, &current_, sizeof current_, 0, key)) {
        mozgas_->GetPosition(position_);
        comparison_ = current_;
    } else {
        NewCode(current_);
    }
    Form_Out();
    DefStat();
}

TKontirForm::~TKontirForm() = default;

void TKontirForm::DefStat()
{
    TMasterDataForm::DefStat();
    for (QWidget* control : {static_cast<QWidget*>(kod), static_cast<QWidget*>(nev),
                             static_cast<QWidget*>(artip), static_cast<QWidget*>(ado),
                             static_cast<QWidget*>(Teszt), static_cast<QWidget*>(keszletjel)})
        control->setEnabled(false);
    for (int i = 0; i < 4; ++i)
        fk[i]->setEnabled(false);
    for (QCheckBox* box : KonyvJel)
        box->setEnabled(false);
}

void TKontirForm::ModStat()
{
    TMasterDataForm::ModStat();
    for (QWidget* control : {static_cast<QWidget*>(nev), static_cast<QWidget*>(artip), static_cast<QWidget*>(ado),
                             static_cast<QWidget*>(Teszt), static_cast<QWidget*>(keszletjel)})
        control->setEnabled(true);
    for (QCheckBox* box : KonyvJel)
        box->setEnabled(true);
    // The code number is the key and can be typed only for a new record. Callers set the mode
    // before ModStat, since this line and Form_Out depend on it.
    kod->setEnabled(Mode() == NewRecord);
    Form_Out();
}

bool TKontirForm::MozgasFilter(uint8_t phase, const TCode& code)
{
    if (phase == TLstd::lsData)
        return ShowCodeRow(code, Sysr().statusz);
    if (phase == TLstd::lsSelected)
        return MarkCodeRow(*szamla_, code);
    return true;
}

// Checks current_, not the controls, so TakeChoices must have run before. The first missing field
// is activated, and code 0 counts as not filled in.
bool TKontirForm::ChkAll()
{
    if (current_.kod == 0) {
        PrfStd().Alert(QStringLiteral("rsNokodfill=Nincs kitöltve a kód"));
        kod->Activate();
        return false;
    }
    if (GetText(current_.nev, 40).isEmpty()) {
        PrfStd().Alert(QStringLiteral("rsNonamefill=A megnevezés mező nincs kitöltve"));
        nev->Activate();
        return false;
    }
    return true;
}

bool TKontirForm::TakeControls()
{
    current_.ellenor = uint8_t(std::max(0, Teszt->currentIndex()));
    StoreSwitches(current_, std::max(0, keszletjel->ItemIndex()), KonyvJel[0]->isChecked(), KonyvJel[1]->isChecked(),
                  KonyvJel[2]->isChecked());
    current_.arfajta = uint8_t(std::max(0, artip->currentIndex()));
    if (ado->currentIndex() < 0) {
        // Without a tax-parameter list no code can be saved.
        PrfStd().Alert(QStringLiteral("rsNoAdo=Nincs kiválasztva adó paraméter"), QString(), true);
        return false;
    }
    current_.ado = uint8_t(ado->currentData().toInt());
    return true;
}

// Inserts current_ as a new record. The position is read straight after the insert, so that later
// rereads and rewrites find the new record, and comparison_ is copied again so that it equals the
// record as InsertCode left it.
bool TKontirForm::Rek_Kiir()
{
    if (!TakeControls())
        return false;
    comparison_ = current_;
    if (!InsertCode(*mozgas_, current_))
        return false;
    mozgas_->GetPosition(position_);
    comparison_ = current_;
    ++SavedCount;
    return true;
}

// comparison_ is the copy from the last read or save, and RewriteCode gets it beside the new
// contents. It moves on only after success; on false the callers fall back on Reread.
bool TKontirForm::Rek_Rair()
{
    if (!TakeControls())
        return false;
    if (!RewriteCode(*mozgas_, position_, comparison_, current_))
        return false;
    comparison_ = current_;
    return true;
}

void TKontirForm::Form_Out()
{
    kod->SetText(current_.kod == 0 ? QString() : QString::number(current_.kod));
    nev->SetText(GetText(current_.nev, 40));
    for (int i = 0; i < 4; ++i) {
        const char* account = AccountField(current_, i);
        fk[i]->SetText(GetText(account, 8));
        schema::SZAMLA_Record found{};
        TKey key = {};
        // The name is looked up by the 8 account bytes followed by zeros; a code that is not found
        // gives an empty label.
        std::memcpy(key, account, 8);
        fkName[i]->setText(QuietOp(*szamla_, op::kGetEqual, &found, sizeof found, 0, key) ? GetText(found.nev, 40)
                                                                                          : QString());
    }
    const int level = current_.ellenor;
    if (level <= 3) {
        // Each pair is hidden only when the level is that of the other pair; any other level up to
        // 3 shows all four fields.
        const bool first = level != kCheckSecondPair;
        const bool second = level != kCheckFirstPair;
        for (int i = 0; i < 4; ++i) {
            const bool shown = i < 2 ? first : second;
            fk[i]->setVisible(shown);
            fkName[i]->setVisible(shown);
            fk[i]->setEnabled(shown && Mode() != Browsing);
        }
        Teszt->setCurrentIndex(level);
    }
    // tiltott holds a single value, 1 for negative and 2 for positive, so these two boxes never
    // come back ticked together; zero has its own field.
    KonyvJel[0]->setChecked(current_.tiltott == 1);
    KonyvJel[2]->setChecked(current_.tiltott == 2);
    KonyvJel[1]->setChecked(current_.nullatil == 1);
    keszletjel->SetItemIndex(StockIndex(current_));
    // The list has nine entries: values 0 to 8 pick their own, 9 and 10 pick the last, and 11 or
    // more the first.
    artip->setCurrentIndex(current_.arfajta > 10 ? 0 : std::min<int>(current_.arfajta, artip->count() - 1));
    if (Mode() != NewRecord) {
        // The digit character '0' is read as number 0. A number missing from the list gives index
        // -1, and TakeControls then refuses to save.
        const int tax = current_.ado == '0' ? 0 : current_.ado;
        ado->setCurrentIndex(ado->findData(tax));
    }
    SetStatusPanels(current_.ervenyes, current_.modosito, current_.moddat);
}

// The typed fields are collected while the old pairs are still visible; only then is the level
// applied and the display redrawn.
void TKontirForm::TesztChange(int level)
{
    TakeChoices();
    ApplyCheckLevel(current_, level);
    Form_Out();
}

bool TKontirForm::AccountExit(int field)
{
    if (Mode() == Browsing)
        return true;
    const QString typed = fk[field]->Text().trimmed();
    const QString refusal = AccountClassRefusal(field + 1, Teszt->currentIndex(), typed);
    // A refused account is replaced by the one in the record before TakeChoices runs, otherwise
    // the refused text would be taken in. The result is true here as well.
    if (!refusal.isEmpty()) {
        PrfStd().Alert(refusal, typed, true);
        fk[field]->SetText(GetText(AccountField(current_, field), 8));
        TakeChoices();
        return true;
    }
    // The display shows the record again: what is typed elsewhere goes in first.
    TakeChoices();
    PutText(AccountField(current_, field), 8, typed);
    Form_Out();
    return true;
}

bool TKontirForm::KodExit()
{
    if (Mode() != NewRecord)
        return true;
    current_.kod = uint16_t(kod->GetAsWord());
    // A number already in the table returns false. Code 0 passes here; ChkAll stops it at saving.
    if (current_.kod != 0 && CodeExists(*mozgas_, current_.kod)) {
        PrfStd().Alert(QStringLiteral("rsSaved=Már rögzítve lett"), QString::number(current_.kod));
        return false;
    }
    return true;
}

void TKontirForm::TakeChoices()
{
    current_.kod = uint16_t(kod->GetAsWord());
    PutText(current_.nev, 40, nev->Text().trimmed());
    // Hidden account fields are passed over, so the record keeps what it has there. isHidden tells
    // of the field's own state, not whether the window is on screen.
    for (int i = 0; i < 4; ++i)
        if (!fk[i]->isHidden())
            PutText(AccountField(current_, i), 8, fk[i]->Text());
}

void TKontirForm::BtnUjClick()
{
    if (Mode() == Browsing) {
        SetMode(NewRecord);
        NewCode(current_);
        ado->setCurrentIndex(-1);
        // The order matters: ModStat shows the emptied record first, because TesztChange reads the
        // controls back and would otherwise bring in the previous code's values.
        ModStat();
        TesztChange(kCheckFirstPair);
        kod->Activate();
        return;
    }
    if (Mode() != NewRecord)
        return;
    TakeChoices();
    if (!ChkAll() || !Rek_Kiir())
        return;
    // After a successful save the window goes straight to the next new code: the mode is reset so
    // that the call below takes the first branch.
    SetMode(Browsing);
    BtnUjClick();
}

void TKontirForm::BtnModosClick()
{
    if (Mode() == Browsing) {
        if (current_.ervenyes == 0) {
            PrfStd().Alert(QStringLiteral("rsNomodos=Nem módosítható"));
            return;
        }
        SetMode(Modification);
        ModStat();
        nev->Activate();
        return;
    }
    if (Mode() != Modification)
        return;
    TakeChoices();
    if (!ChkAll())
        return;
    if (!Rek_Rair())
        Reread();
    DefStat();
    Form_Out();
}

void TKontirForm::Reread()
{
    TKey key = {};
    // DataLen must hold the buffer size when the read starts. An empty table has no position to
    // read, and on failure comparison_ stays unchanged.
    mozgas_->DataLen = sizeof current_;
    if (mozgas_->RecordCount() > 0 && mozgas_->GetDirect(position_, &current_, 0, key))
        comparison_ = current_;
}

void TKontirForm::BtnPardonClick()
{
    if (Mode() == Browsing) {
        close();
        return;
    }
    // Dropping a new record returns to the last shown code, because starting a new one does not
    // change position_.
    Reread();
    DefStat();
    Form_Out();
}

void TKontirForm::BtnListaClick()
{
    const QString last = SIOLastName();
    if (Mode() != Browsing && last.startsWith(QStringLiteral("fk")) && accountField_ >= 0) {
        // The list gets a buffer of the form, prefilled with the typed account; the choice is read
        // from the same buffer in TakeListChoices.
        std::memset(chosenAccount_, 0, sizeof chosenAccount_);
        PutText(reinterpret_cast<char*>(chosenAccount_), 8, fk[accountField_]->Text());
        accountList_->lista->Execute(chosenAccount_);
        return;
    }
    if (Mode() == Browsing || last == kod->objectName()) {
        chosenCode_ = current_;
        codeList_->lista->Execute(&chosenCode_);
    }
}

void TKontirForm::TakeListChoices()
{
    // Choosing a code while entering a new one loads that code's contents into the form; its
    // number is then already taken, so KodExit refuses it until it is changed.
    if (codeList_ && ::TakePickListChoice(codeList_->lista->ExitCode)
        && (Mode() == Browsing || (Mode() == NewRecord && SIOLastName() == kod->objectName()))) {
        TKey key = {};
        std::memcpy(key, &chosenCode_.kod, sizeof chosenCode_.kod);
        if (QuietOp(*mozgas_, op::kGetEqual, &current_, sizeof current_, 0, key)) {
            mozgas_->GetPosition(position_);
            comparison_ = current_;
        }
        Form_Out();
    }
    if (accountList_ && ::TakePickListChoice(accountList_->lista->ExitCode) && Mode() != Browsing
        && accountField_ >= 0) {
        fk[accountField_]->SetText(GetText(reinterpret_cast<const char*>(chosenAccount_), 8));
        // The chosen account goes through the same check as a typed one.
        AccountExit(accountField_);
        fk[accountField_]->Activate();
    }
}

void TKontirForm::StepRecord(bool forward)
{
    // Read into a local record, so current_ stays as it is when there is no further record to step
    // to.
    TCode next{};
    if (!StepInListOrder(*codeList_->lista, forward, &next, position_))
        return;
    current_ = next;
    comparison_ = next;
    Form_Out();
}

void TKontirForm::RekordErvClick()
{
    if (current_.ervenyes != 0) {
        PrfStd().Alert(QStringLiteral("rsErvenyes=Érvényes"));
        return;
    }
    if (!PrfStd().Confirm(QStringLiteral("rsErvenyesit=Érvényesítés")))
        return;
    current_.ervenyes = 1;
    if (!Rek_Rair())
        Reread();
    Form_Out();
}

void TKontirForm::RekordErvtlenClick()
{
    if (current_.ervenyes == 0) {
        PrfStd().Alert(QStringLiteral("rsErvenytelen=Érvénytelen"));
        return;
    }
    if (!PrfStd().Confirm(QStringLiteral("rsErvenytelenit=Érvénytelenítés")))
        return;
    // Invalidating keeps the record in the table with ervenyes 0, which BtnModosClick refuses to
    // change. If the rewrite fails, Reread takes the flag back.
    current_.ervenyes = 0;
    if (!Rek_Rair())
        Reread();
    Form_Out();
}

QWidget* CreateKontirForm(QWidget* owner)
{
    return new TKontirForm(owner ? owner->window() : nullptr);
}
