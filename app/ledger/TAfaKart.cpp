/*
 * Builds the parameter window of the VAT card and turns its fields into a TVatCardParams for the
 * run. The constructor lays out the fields, then makes the table manager and the account picker
 * that the handlers rely on. Choosing a card kind, picking from the list or leaving the account
 * field refreshes the account name shown after the field. PrepareRun reads the fields once and
 * hands TVatCard its own set of settings.
 */
#include "app/ledger/TAfaKart.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/ledger/LedgerSides.h"
#include "app/ledger/ListingFields.h"
#include "app/ledger/VatCard.h"
#include "app/picklists/codepick/TCodePick.h"
#include "app/vouchers/procedures/Lookups.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/containers/TProcessBar.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/helpers/ControlHelpers.h"
#include "base/params/ParamTable.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/SZAMLA.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cstring>

namespace ledger {
namespace {

namespace op = engine::op;

// "Halmozás dátum:": the business year by default; unlike the card's period
// its year may be any.
QWidget* MakeAccumulationFields(QWidget* parent, TSuperIO*& from, TSuperIO*& to)
{
    // Both fields end up as children of this row, so the from and to pointers given back stay
    // valid only as long as the row lives.
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    from = MakeListingField(row, "HalmozasTol", QStringLiteral("Halmozás dátum:"), 10, true);
    to = MakeListingField(row, "HalmozasIg", QString(), 10, true);
    from->setMinimumWidth(220);
    to->setMinimumWidth(90);
    layout->addWidget(from);
    layout->addWidget(new QLabel(QStringLiteral("-tól"), row));
    layout->addWidget(to);
    layout->addWidget(new QLabel(QStringLiteral("-ig"), row));
    layout->addStretch();
    vouchers::SetYearStartDate(*from);
    vouchers::SetYearEndDate(*to);
    return row;
}

} // namespace

// The switch captions stand in index order: kapcsolokClick and PrepareRun address them by the Vat
// constants, so a caption added or moved here must be matched there.
TAfaKart::TAfaKart(QWidget* owner)
    : TListingForm(owner, QStringLiteral("AfaKart"), QStringLiteral("ÁFA karton"), QStringLiteral("FKV16"),
                   {QStringLiteral("Ellenőrzéssel"), QStringLiteral("Kiegyenlítések figyelése"),
                    QStringLiteral("Adóalapot nem képző tételek"), QStringLiteral("Adót nem tartalmazó tételek"),
                    QStringLiteral("Sorszám"), QStringLiteral("Iktatószám"), QStringLiteral("Idegen azonosító")},
                   true)
{
    CardKind = new TRadioGroup(QString(), {QStringLiteral("S&zállító"), QStringLiteral("&Vevő")}, ParamGroup, false);
    CardKind->SetItemIndex(0);
    fszamla = MakeListingField(ParamGroup, "fszamla", QStringLiteral("Főkönyvi szám:"), 8, false);
    // The account's name after the field.
    fszamla->SetPostScriptEnabled(true);
    fszamla->SetPostScriptWidth(260);
    ParamLayout->addWidget(CardKind);
    ParamLayout->addWidget(fszamla);
    ParamLayout->addWidget(MakePeriodFields(ParamGroup, "SioTol", "SioIg", SioTol, SioIg));
    // The from field names the date the card goes by.
    SioTol->SetCaption(ListTexts.value(Sysr().afatelj ? 2 : 3));
    ParamLayout->addWidget(MakeAccumulationFields(ParamGroup, HalmozasTol, HalmozasIg));
    CheckGroup->SetColumns(2);
    CheckGroup->setTitle(QStringLiteral("&Kapcsolók"));
    NameObjects({{CardKind, "CardKind"},
                 {CheckGroup, "kapcsolok"},
                 {ParamGroup, "GroupBox2"},
                 {ProcessBar, "ProcBar"},
                 {Header, "BorvikaHeader1"}});
    ProcessBar->SetInfoCaption(QStringLiteral("Biz.tip. / Dátum:"));

    EnableOnEnter(BtnLista, true, {fszamla});
    EnableOnEnter(BtnLista, false, {SioTol, SioIg});
    fszamla->OnExit = [this](TCustomSuperIO*) { return fszamlaXExit(); };
    connect(CardKind, &TRadioGroup::Clicked, this, [this](int) { CardKindClick(); });
    connect(CheckGroup, &TXCheckGroup::OnClick, this, [this] { kapcsolokClick(); });
    connect(BtnLista, &QPushButton::clicked, this, [this] { BtnListaClick(); });

    man_ = new TTopMan(this);
    accountPick_ = picklists::TCodePick::Accounts(this, *man_);
    // The name is looked up by the text the field holds after SetText, so field and name agree.
    accountPick_->SetOnChosen([this](const QByteArray& account) {
        fszamla->SetText(accountPick_->Code(account));
        fszamla->SetPostScript(man_->SzamlaName(fszamla->Text().trimmed()));
    });
    // Stands after fszamla and man_ are made, as it uses both. The kind was set before its click
    // was connected, so without this call the account would not get its starting value.
    CardKindClick();
    resize(600, 460);
    fszamla->setFocus();
}

void TAfaKart::CardKindClick()
{
    // Whatever the account field held is replaced. With no VAT account set for the kind, the field
    // and the name are emptied and no lookup is made.
    const QByteArray account = CardKind->ItemIndex() == 1 ? Sysr().vevoafa : Sysr().szallafa;
    const QString code = QString::fromLatin1(account).trimmed();
    fszamla->SetText(code);
    fszamla->SetPostScript(code.isEmpty() ? QString() : man_->SzamlaName(code));
}

bool TAfaKart::fszamlaXExit()
{
    // Leaving for either of these buttons skips the check, so a half-typed account does not hold
    // the user in the field.
    if (QApplication::focusWidget() == BtnPardon || QApplication::focusWidget() == BtnLista)
        return true;
    const QByteArray code = FieldBytes(fszamla, kAccountLength);
    schema::SZAMLA_Record account{};
    uint8_t key[255] = {};
    // Exactly kAccountLength bytes are copied, so FieldBytes must give at least that many; the
    // rest of the key stays zero.
    std::memcpy(key, code.constData(), kAccountLength);
    // An equal match on the full code: the mere beginning of an account number is refused unless
    // it is an account itself. The old name is cleared before the message, so it never stands
    // beside an unknown code.
    if (!QuietOp(*man_->Szamla(), op::kGetEqual, &account, sizeof account, 0, key)) {
        fszamla->SetPostScript(QString());
        return Refuse(QStringLiteral("A főkönyvi számla hiányzik a törzsből"), QString::fromLatin1(code).trimmed());
    }
    fszamla->SetPostScript(GetText(account.nev, sizeof account.nev));
    return true;
}

void TAfaKart::kapcsolokClick()
{
    bool kept = false;
    // With "Sorszám" on, ticking "Iktatószám" clears it again at once; the user has to clear
    // "Sorszám" first. Ticking "Sorszám" while "Iktatószám" is on clears "Iktatószám".
    for (int index : {VatSerialNumber, VatFilingNumber, VatForeignCode}) {
        if (kept)
            CheckGroup->SetChecked(index, false);
        kept = kept || CheckGroup->GetChecked(index);
    }
}

void TAfaKart::BtnListaClick()
{
    accountPick_->Open(fszamla);
}

std::unique_ptr<listings::TListingWork> TAfaKart::PrepareRun()
{
    TVatCardParams params;
    params.rules.account = FieldBytes(fszamla, kAccountLength);
    // The account counts up to its first blank: "467" followed by blanks gives 3. A code filling
    // every place has no blank, so indexOf gives -1 and the full length is used.
    params.rules.prefixLength = int(params.rules.account.indexOf(' '));
    if (params.rules.prefixLength < 0)
        params.rules.prefixLength = kAccountLength;
    params.rules.customer = CardKind->ItemIndex() == 1;
    params.rules.outsideBase = CheckGroup->GetChecked(VatOutsideBase);
    params.rules.withoutVat = CheckGroup->GetChecked(VatWithoutVat);
    const TParamCodes paramCodes = ReadParamCodes(ParamFileName(PrgIni().DataDir, QStringLiteral("PARAM")));
    params.rules.continuousSupplyCode = paramCodes.continuousSupply;
    params.importCode = paramCodes.import;
    params.rules.pairs = Sysr().KindLists;
    params.from = SioTol->GetDate();
    params.to = SioIg->GetDate();
    params.settleFrom = HalmozasTol->GetDate();
    params.settleTo = HalmozasIg->GetDate();
    // Every switch goes over by index, including the two already copied into the rules above.
    for (int i = 0; i < VatSwitchCount; ++i)
        params.switches[size_t(i)] = CheckGroup->GetChecked(i);
    // The same setting chose the caption of SioTol in the constructor, so the date named on the
    // window is the one the card goes by.
    params.byFulfilmentDate = Sysr().afatelj;
    params.year = PrgIni().YearText.toInt();
    params.accountText = fszamla->Text().trimmed();
    params.texts = ListTexts;
    return std::make_unique<TVatCard>(std::move(params));
}

QWidget* CreateAfaKart(QWidget* owner)
{
    // The form belongs to the owner's top-level window, not to the widget that opened it; a null
    // owner is allowed.
    return new TAfaKart(owner ? owner->window() : nullptr);
}

} // namespace ledger
