/*
 * Shows one discount agreement at a time and lets the user browse, add, modify or invalidate it.
 * current_ is the record on screen, image_ the copy a rewrite is compared with, and position_ the
 * place of the stored record, 0 when there is none; when another record is shown, all three have
 * to change together. Display copies current_ into the controls and TakeFields copies them back
 * before a write. BtnUjClick and BtnModosClick work in two stages chosen by Mode(): the first
 * press opens the fields, the next one saves. Pick lists fill chosen_ and chosenPartner_, which
 * TakeListChoices then takes over.
 */
#include "app/masterdata/discounts/TArForm1.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/masterdata/cardcommon/CardStore.h"
#include "app/masterdata/discounts/DiscountKinds.h"
#include "app/masterdata/discounts/DiscountStore.h"
#include "app/masterdata/discounts/Tugyfenlis.h"
#include "app/picklists/partners/UgyfLis.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/grids/PickListProtocol.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

#include <cstring>

namespace op = engine::op;
using namespace ledger;

namespace {

using TKey = uint8_t[engine::kMaxKeyLength];

// The position in this array is stored as stat minus 1, so the order must not change. "2 -
// Beérkezés dátuma" is item 2 and is stored as stat 3; stat 0 is left free for an invalidated
// agreement.
const char* const kDateKinds[] = {"0 - Rögzítés dátuma", "1 - Bizonylat dátuma", "2 - Beérkezés dátuma",
                                  "3 - Fizetési határido", "4 - Teljesítés dátuma", "5 - Könyvelés dátuma"};

Date3 ToDate3(const uint8_t (&bytes)[3]) { return Date3{bytes[0], bytes[1], bytes[2]}; }

// Writes into the record's own bytes; the reference to an array of exactly three makes a field of
// another size a compile error.
void FromDate3(const Date3& date, uint8_t (&bytes)[3])
{
    bytes[0] = date.Year;
    bytes[1] = date.Month;
    bytes[2] = date.Day;
}

} // namespace

TArForm1::TArForm1(QWidget* owner)
    : TMasterDataForm(owner, QStringLiteral("ArForm1"), QStringLiteral("Partnernek adott engedmény"),
                      QStringLiteral("&Uj")),
      man_(std::make_unique<TTopMan>())
{
    MenuErvenyesit->setVisible(false);
    Szerzodes = new QGroupBox(QStringLiteral("Partner &szerződés adatai"), this);
    Szerzodes->setObjectName(QStringLiteral("Szerzodes"));
    auto* grid = new QGridLayout(Szerzodes);
    kod = MakeMasterDataField(Szerzodes, QStringLiteral("kod"), QStringLiteral("Kód:"), 6, 60);
    kod->SetPostScriptEnabled(true);
    kod->SetPostScriptWidth(280);
    engedm = MakeMasterDataField(Szerzodes, QStringLiteral("engedm"), QStringLiteral("Engedmény:"), 8, 70);
    engedm->SetValueType(u'n');
    engedm->SetValueDec(2);
    engedm->SetPostScriptEnabled(true);
    engedm->SetPostScript(QStringLiteral("%"));
    engedm->SetPostScriptWidth(20);
    dtol = MakeMasterDataField(Szerzodes, QStringLiteral("dtol"), QStringLiteral("Hatályos:"), 10, 90);
    dig = MakeMasterDataField(Szerzodes, QStringLiteral("dig"), QString(), 10, 90, 0);
    dtol->setMinimumWidth(190);
    dig->setMinimumWidth(100);
    for (TSuperIO* date : {dtol, dig}) {
        date->SetValueType(u'y');
        date->SetDateYearEnabled(true);
        date->SetDateCenturyEnabled(true);
    }
    auto* tol = new QLabel(QStringLiteral("-tól"), Szerzodes);
    auto* ig = new QLabel(QStringLiteral("-ig"), Szerzodes);
    tipus = new QComboBox(Szerzodes);
    tipus->setObjectName(QStringLiteral("tipus"));
    for (const char* item : kDateKinds)
        tipus->addItem(QString::fromUtf8(item));
    auto* tipusCaption = new QLabel(QStringLiteral("Típus:"), Szerzodes);
    tipusCaption->setBuddy(tipus);
    auto* dates = new QHBoxLayout;
    for (QWidget* part : {static_cast<QWidget*>(dtol), static_cast<QWidget*>(tol), static_cast<QWidget*>(dig),
                          static_cast<QWidget*>(ig)})
        dates->addWidget(part);
    dates->addStretch(1);
    auto* kindRow = new QHBoxLayout;
    tipusCaption->setFixedWidth(90);
    kindRow->addWidget(tipusCaption);
    kindRow->addWidget(tipus, 1);
    grid->addWidget(kod, 0, 0);
    grid->addWidget(engedm, 1, 0);
    grid->addLayout(dates, 2, 0);
    grid->addLayout(kindRow, 3, 0);
    Body->addWidget(Szerzodes);

    auto* kindsGroup = new QGroupBox(QStringLiteral("Adható &engedmények"), this);
    auto* kindsLayout = new QVBoxLayout(kindsGroup);
    Kinds = new QListWidget(kindsGroup);
    Kinds->setObjectName(QStringLiteral("Kinds"));
    Kinds->setSelectionMode(QAbstractItemView::MultiSelection);
    // The row number of a text is used as its kind number in KindBit, both in Display and in
    // TakeFields, so the rows must keep the order of KindTexts and must not be sorted.
    Kinds->addItems(discounts::KindTexts());
    kindsLayout->addWidget(Kinds);
    Body->addWidget(kindsGroup);

    kod->NextControl = engedm;
    engedm->NextControl = dtol;
    dtol->NextControl = dig;
    dig->NextControl = tipus;
    EnableOnEnter(BtnLista, true, {kod});
    EnableOnEnter(BtnLista, false, {engedm, dtol, dig});
    kod->OnExit = [this](TCustomSuperIO*) { return KodExit(); };
    // The two date handlers copy the date at once and accept whatever was typed; no check compares
    // the start with the end.
    dtol->OnExit = [this](TCustomSuperIO*) {
        FromDate3(dtol->GetDate3(), current_.dtol);
        return true;
    };
    dig->OnExit = [this](TCustomSuperIO*) {
        FromDate3(dig->GetDate3(), current_.dig);
        return true;
    };

    ugyfen_ = man_->Ugyfen();
    ugyfel_ = man_->Ugyfel();
    partnerList_ = new TUgyfLis(this);
    partnerList_->lista->AssignTopFile(ugyfel_);
    agreementList_ = new Tugyfenlis(this);
    agreementList_->Ugyfel = ugyfel_;
    agreementList_->lista->AssignTopFile(ugyfen_);

    // An all-zero key is enough here because the get-first operation does not search by key value.
    // If the table gives no record, position_ keeps its 0 and the form starts on a blank
    // agreement.
    TKey key = {};
    if (QuietOp(*ugyfen_, op::kGetFirst, &current_, sizeof current_, 0, key))
        ugyfen_->GetPosition(position_);
    else
        BlankRecord();
    image_ = current_;
    Display();
    // Runs last because DefStat asks ugyfen_ for its record count. The base constructor could not
    // have reached this override, since virtual calls made there stay in the base class.
    DefStat();
}

// Defined here and not in the header, where TTopMan is only declared: the unique_ptr needs the
// complete type to delete it.
TArForm1::~TArForm1() = default;

// Leaves position_ and image_ alone, so a cancelled new entry can still find its way back to the
// agreement shown before.
void TArForm1::BlankRecord()
{
    std::memset(&current_, 0, sizeof current_);
    // Text fields are padded with spaces, not zeros; a code of six spaces is the one that stands
    // for all partners.
    std::memset(current_.ugyf, ' ', sizeof current_.ugyf);
    current_.stat = 1;
    // StampChange needs somewhere to put the date, but a blank record has not been changed yet:
    // the local is dropped and moddat stays zero.
    uint8_t date[3];
    StampChange(current_.modosito, date);
}

// The base runs first so that the settings made here have the last word. With an empty table there
// is nothing to modify, hence the record count.
void TArForm1::DefStat()
{
    TMasterDataForm::DefStat();
    Szerzodes->setEnabled(false);
    Kinds->setEnabled(false);
    BtnModos->setEnabled(ugyfen_->RecordCount() > 0);
}

// Must run before kod->Activate(): a field inside a disabled group box cannot take the focus.
void TArForm1::ModStat()
{
    TMasterDataForm::ModStat();
    Szerzodes->setEnabled(true);
    Kinds->setEnabled(true);
    BtnLista->setEnabled(false);
    // "&Uj rekord felvitel" saves a changed agreement as a new one.
    MenuUj->setEnabled(true);
}

void TArForm1::Display()
{
    kod->SetText(GetText(current_.ugyf, 6));
    schema::UGYFEL_Record partner{};
    TKey key = {};
    // Only the partner code is copied; the rest of the key buffer keeps its zeros.
    std::memcpy(key, current_.ugyf, sizeof current_.ugyf);
    if (GetText(current_.ugyf, 6).isEmpty())
        kod->SetPostScript(Tr(QStringLiteral("rsAllpartner=Minden partner")));
    else if (QuietOp(*ugyfel_, op::kGetEqual, &partner, sizeof partner, 0, key))
        kod->SetPostScript(GetText(partner.nev, sizeof partner.nev));
    else
        kod->SetPostScript(QString());
    engedm->SetAsSingle(current_.engedm);
    dtol->SetDate3(ToDate3(current_.dtol));
    dig->SetDate3(ToDate3(current_.dig));
    // Stat 1 to 6 becomes item 0 to 5, so stat 4 selects "3 - Fizetési határido". An invalidated
    // agreement, stat 0, falls back to the first item, and only the status panels receive its real
    // stat.
    tipus->setCurrentIndex(current_.stat >= 1 && current_.stat <= 6 ? current_.stat - 1 : 0);
    for (int kind = 0; kind < Kinds->count(); ++kind)
        Kinds->item(kind)->setSelected(current_.engjel & discounts::KindBit(kind));
    SetStatusPanels(current_.stat, current_.modosito, current_.moddat);
}

// Overwrites current_ with what the controls hold, so KodExit has to accept the code first. Since
// stat is derived from the combo box, saving a modified agreement that had stat 0 gives it a date
// kind again.
void TArForm1::TakeFields()
{
    PutText(current_.ugyf, 6, kod->Text().trimmed());
    current_.engedm = engedm->GetAsSingle();
    FromDate3(dtol->GetDate3(), current_.dtol);
    FromDate3(dig->GetDate3(), current_.dig);
    // The mask is built from zero, so a kind that is no longer selected loses its bit.
    uint16_t kinds = 0;
    for (int kind = 0; kind < Kinds->count(); ++kind)
        if (Kinds->item(kind)->isSelected())
            kinds |= discounts::KindBit(kind);
    current_.engjel = kinds;
    current_.stat = uint8_t(tipus->currentIndex() + 1);
    StampChange(current_.modosito, current_.moddat);
}

// Runs when kod is left and again before each save. It returns true for an empty code, which means
// all partners, and for a code found in UGYFEL; a failed read counts as a missing partner.
bool TArForm1::KodExit()
{
    // On the way to the list or to "Pardon" a half-typed code must not hold the user back, so it
    // is not looked up.
    if (Mode() == Browsing || FocusTowardsListOrPardon())
        return true;
    const QString code = kod->Text().trimmed();
    if (code.isEmpty()) {
        kod->SetPostScript(Tr(QStringLiteral("rsAllpartner=Minden partner")));
        return true;
    }
    schema::UGYFEL_Record partner{};
    TKey key = {};
    const QByteArray bytes = FieldBytes(code, 6);
    std::memcpy(key, bytes.constData(), 6);
    if (!QuietOp(*ugyfel_, op::kGetEqual, &partner, sizeof partner, 0, key)) {
        kod->SetPostScript(Tr(QStringLiteral("rsAllpartner=Minden partner")));
        return Refuse(QStringLiteral("rsNopartner=A partner hiányzik a törzsből"), code);
    }
    kod->SetPostScript(GetText(partner.nev, sizeof partner.nev));
    std::memcpy(current_.ugyf, bytes.constData(), 6);
    return true;
}

// During a modification the second stage also applies: the changed values are inserted as a
// further agreement and the one they came from is not rewritten.
void TArForm1::BtnUjClick()
{
    if (Mode() == Browsing) {
        SetMode(NewRecord);
        BlankRecord();
        Display();
        ModStat();
        kod->Activate();
        return;
    }
    if (!KodExit())
        return;
    TakeFields();
    // The position goes to a local first, so a refused insert leaves position_ on the earlier
    // record and the typed values in the window. After a successful new entry the fields stay open
    // with their contents, ready to be changed for the next agreement.
    int32_t position = 0;
    if (!discounts::InsertAgreement(*ugyfen_, current_, position))
        return;
    position_ = position;
    image_ = current_;
    ++SavedCount;
    // A changed agreement saved as a new one ends the modification.
    if (Mode() == Modification) {
        Display();
        DefStat();
    }
}

void TArForm1::BtnModosClick()
{
    if (Mode() == Browsing) {
        if (position_ == 0 || ugyfen_->RecordCount() == 0)
            return;
        // The image is the agreement as it was shown, not a fresh read. That is what lets
        // RewriteAgreement notice that the stored record has changed since then.
        image_ = current_;
        SetMode(Modification);
        Display();
        ModStat();
        kod->Activate();
        return;
    }
    // "Rekord &módosítás" during a new entry has no stored record to rewrite.
    if (Mode() != Modification || !KodExit())
        return;
    TakeFields();
    switch (discounts::RewriteAgreement(*ugyfen_, position_, image_, current_)) {
    case discounts::TWrite::Written:
        image_ = current_;
        break;
    case discounts::TWrite::Changed:
        // Somebody else's version won: it replaces the typed values on screen and the modification
        // ends without being stored.
        ReadBack();
        break;
    case discounts::TWrite::Failed:
        return;  // the typed agreement stays in the window
    }
    Display();
    DefStat();
}

// Falls back in steps: the record at position_, then the first one in the table, then a blank one.
// position_ is cleared before the second step so that it stays 0 if the table is empty.
void TArForm1::ReadBack()
{
    if (position_ == 0 || !cards::ReadAt(*ugyfen_, position_, &current_, sizeof current_)) {
        position_ = 0;
        TKey key = {};
        if (QuietOp(*ugyfen_, op::kGetFirst, &current_, sizeof current_, 0, key))
            ugyfen_->GetPosition(position_);
        else
            BlankRecord();
    }
    image_ = current_;
}

void TArForm1::BtnPardonClick()
{
    if (Mode() == Browsing) {
        close();
        return;
    }
    ReadBack();
    Display();
    DefStat();
}

void TArForm1::BtnListaClick()
{
    if (Mode() == Browsing) {
        // The list works on a copy, so leaving it without a choice does not touch the agreement on
        // screen.
        chosen_ = current_;
        agreementList_->lista->Execute(&chosen_);
        return;
    }
    if (SIOLastName() == kod->objectName())
        partnerList_->lista->Execute(&chosenPartner_);
}

// TakePickListChoice is called before the mode is tested, so a choice that arrives in the wrong
// mode still passes through it and is then ignored.
void TArForm1::TakeListChoices()
{
    if (partnerList_ && ::TakePickListChoice(partnerList_->lista->ExitCode) && Mode() != Browsing) {
        std::memcpy(current_.ugyf, chosenPartner_.kod, 6);
        kod->SetText(GetText(current_.ugyf, 6));
        kod->SetPostScript(GetText(chosenPartner_.nev, sizeof chosenPartner_.nev));
        // A zero timer delays the focus change until control is back in the event loop; kod as
        // context object cancels it if the field is destroyed first.
        QTimer::singleShot(0, kod, [this] { kod->Activate(); });
    }
    if (agreementList_ && ::TakePickListChoice(agreementList_->lista->ExitCode) && Mode() == Browsing) {
        current_ = chosen_;
        // The position has to come along with the record, because later rewrites go to position_
        // and not to a key.
        position_ = agreementList_->lista->CurrentPos;
        image_ = current_;
        Display();
    }
}

void TArForm1::StepRecord(bool forward)
{
    schema::UGYFEN_Record next{};
    if (!StepInListOrder(*agreementList_->lista, forward, &next, position_))
        return;
    current_ = next;
    image_ = next;
    Display();
}

// Stat holds both the date kind and the validity, so writing 0 gives up the date kind: an
// agreement with stat 3 no longer shows that it was tested on the date of receipt.
void TArForm1::RekordErvtlenClick()
{
    if (Mode() != Browsing || position_ == 0 || current_.stat == 0)
        return;
    if (!PrfStd().Confirm(QStringLiteral("rsErvenytelenit=Érvénytelenítés")))
        return;
    image_ = current_;
    // The change is made on a copy that replaces current_ only once it is written. After a
    // conflict or a failure ReadBack shows what is stored instead.
    schema::UGYFEN_Record invalid = current_;
    invalid.stat = 0;
    StampChange(invalid.modosito, invalid.moddat);
    if (discounts::RewriteAgreement(*ugyfen_, position_, image_, invalid) == discounts::TWrite::Written)
        current_ = invalid;
    else
        ReadBack();
    image_ = current_;
    Display();
}

QWidget* CreateArForm1(QWidget* owner)
{
    // The parent is the owner's top-level window, not the widget passed in; a null owner is handed
    // on as null.
    return new TArForm1(owner ? owner->window() : nullptr);
}
