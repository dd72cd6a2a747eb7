/*
 * Collects the choices for a partner turnover listing and packs them into the parameters of a
 * TPartnerTurnoverSheet. The label ugyfNev doubles as the validity flag of the typed partner code:
 * ShowPartner clears it and fills it again only when the code is found, and both the field's exit
 * check and PrepareRun test it for empty text. The lookup is repeated on leaving the field, on
 * activation of the window and before a run, so the label follows the code whichever way it was
 * entered.
 */
#include "app/stocklists/TKeszForg1.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/ledger/ListingFields.h"
#include "app/stocklists/PartnerTurnoverSheet.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstring>

namespace stocklists {

namespace {

namespace op = engine::op;

QString KeszForg1Text(const char* field, int width)
{
    // Record fields are fixed-width CP1250 bytes, so the width is passed in rather than relying on
    // a closing zero; trimming removes the padding.
    return FromCp1250(QByteArrayView(field, width)).trimmed();
}

} // namespace

TKeszForg1::TKeszForg1(QWidget* owner)
    : TListingForm(owner, QStringLiteral("KeszForg1"), QStringLiteral("Készlet forgalom partnerenként"),
                   QStringLiteral("keszv14"), {}, true)
{
    man_ = new TTopMan(this);
    ParamLayout->addWidget(ledger::MakePeriodFields(ParamGroup, "DatTol", "DatIg", DatTol, DatIg));
    DatTol->SetCaption(QStringLiteral("Időszak:"));
    DatIg->SetDate(TPrfStdDates::Today);
    Ki = new QRadioButton(QStringLiteral("&Kiszállítás"), ParamGroup);
    Ki->setObjectName(QStringLiteral("Ki"));
    Ki->setChecked(true);
    Be = new QRadioButton(QStringLiteral("&Beszállítás"), ParamGroup);
    Be->setObjectName(QStringLiteral("Be"));
    ParamLayout->addWidget(ledger::ListingRow(ParamGroup, {Ki, Be}));
    ugyf = MakeListingField(ParamGroup, "ugyf", QStringLiteral("Partner, vagy gyűjtő:"), 6, false);
    ugyfNev = new QLabel(ParamGroup);
    ugyfNev->setObjectName(QStringLiteral("ugyfNev"));
    ParamLayout->addWidget(ledger::ListingRow(ParamGroup, {ugyf, ugyfNev}));
    DatTip = Choice("DatTip", QStringLiteral("Dátum:"),
                    {QStringLiteral("Könyvelés dátuma"), QStringLiteral("Teljesítés dátuma")});
    FeldTip = Choice("FeldTip", QStringLiteral("Bizonylatok:"),
                     {QStringLiteral("Csak szállítólevelek alapján"), QStringLiteral("Szállítólevelek és számlák"),
                      QStringLiteral("Csak számlák alapján")});
    PartnerStat = Choice("PartnerStat", QStringLiteral("Partner állapot:"),
                         {QStringLiteral("Partner, egy ügyfél forgalma"),
                          QStringLiteral("Fizetôközpont, a tagszervezetek forgalma"),
                          QStringLiteral("Gyüjtô, egyszintü gyüjtôszerkezetben"),
                          QStringLiteral("Gyüjtô1, az egyes gyüjtô alá tartozó partnerek"),
                          QStringLiteral("Gyüjtô2, a kettes gyüjtô alá tartozó partnerek")});
    ProcessBar->SetInfoCaption(QStringLiteral("Állapot:"));

    partnerPick_ = picklists::TCodePick::Partners(this, *man_);
    EnableOnEnter(BtnLista, true, {ugyf});
    EnableOnEnter(BtnLista, false, {DatTol, DatIg});
    ugyf->OnExit = [this](TCustomSuperIO*) { return ugyfExit(); };
    connect(BtnLista, &QPushButton::clicked, this, [this] {
        man_->Ugyfel()->SetWhere(QString());
        partnerPick_->Open(ugyf);
    });
    resize(600, 420);
    DatTol->setFocus();
}

TKeszForg1::~TKeszForg1() = default;

// Rows appear on the form in the order of the calls, and the first item is preselected. PrepareRun
// reads the choice by position, so the order of the items is part of their meaning.
QComboBox* TKeszForg1::Choice(const char* name, const QString& caption, const QStringList& items)
{
    auto* box = new QComboBox(ParamGroup);
    box->setObjectName(QLatin1String(name));
    box->addItems(items);
    box->setCurrentIndex(0);
    auto* label = new QLabel(caption, ParamGroup);
    label->setBuddy(box);
    ParamLayout->addWidget(ledger::ListingRow(ParamGroup, {label, box}));
    return box;
}

// The partner's name, city and street behind the code.
void TKeszForg1::ShowPartner()
{
    ugyfNev->clear();
    const QByteArray code = ledger::FieldBytes(ugyf, 6);
    uint8_t key[255] = {};
    // Six bytes are copied whatever was typed, so this counts on FieldBytes giving at least the
    // six asked for. The rest of the key stays zero.
    std::memcpy(key, code.constData(), 6);
    schema::UGYFEL_Record partner;
    // A blank code is not looked up. After a hit the text holds at least the comma between name
    // and city, so it can't be empty even for a record with blank fields, and an empty label means
    // no partner was found.
    if (!code.trimmed().isEmpty()
        && QuietOp(*man_->Ugyfel(), op::kGetEqual, &partner, sizeof partner, 0, key))
        ugyfNev->setText(KeszForg1Text(partner.nev, 40) + QStringLiteral(", ") + KeszForg1Text(partner.varos, 30) + u' '
                         + KeszForg1Text(partner.utca, 30));
}

bool TKeszForg1::ugyfExit()
{
    ShowPartner();
    const QWidget* focus = QApplication::focusWidget();
    // Going to the cancel or list button, or leaving the field blank, is let through so that the
    // user isn't held on a wrong code. Any other code must have put a name on the label.
    if (focus == BtnPardon || focus == BtnLista || ledger::FieldBytes(ugyf, 6).trimmed().isEmpty())
        return true;
    if (!ugyfNev->text().isEmpty())
        return true;
    return ledger::Refuse(QStringLiteral("rsNopartner=A partner hiányzik a törzsből"), ugyf->Text().trimmed());
}

bool TKeszForg1::event(QEvent* event)
{
    // After the partner pick, which takes its choice first.
    if (event->type() == QEvent::WindowActivate)
        ShowPartner();
    return TListingForm::event(event);
}

std::unique_ptr<listings::TListingWork> TKeszForg1::PrepareRun()
{
    ShowPartner();
    // A blank or unknown code ends here, and no work is made.
    if (ugyfNev->text().isEmpty())
        return nullptr;
    TPartnerTurnoverParams params;
    params.partner = ledger::FieldBytes(ugyf, 6);
    // The position is cast straight to the enum: the third item, position 2, becomes
    // TPartnerScope(2). Moving items in the constructor changes what a run does unless the enum
    // follows. FeldTip and TTurnoverVouchers are tied in the same way.
    params.scope = TPartnerScope(PartnerStat->currentIndex());
    params.receipts = Be->isChecked();
    params.scan.from = DatTol->GetDate();
    params.scan.to = DatIg->GetDate();
    params.scan.byFulfilment = DatTip->currentIndex() == 1;
    params.scan.vouchers = TTurnoverVouchers(FeldTip->currentIndex());
    params.scan.withoutStockFlag = Ert().szallkeszl;
    params.fromText = DatTol->Text();
    params.toText = DatIg->Text();
    params.texts = ListTexts;
    params.quantityDecimals = Sysr().kpmenytiz;
    return std::make_unique<TPartnerTurnoverSheet>(std::move(params));
}

QWidget* CreateKeszForg1(QWidget* owner)
{
    // The parent is the top-level window of the given widget, not the widget itself, and Qt
    // deletes the form with that window.
    return new TKeszForg1(owner ? owner->window() : nullptr);
}

} // namespace stocklists
