/*
 * Collects the parameters of the payment performance listing and hands them to a
 * TPaymentPerformanceListing. The partner can be typed or picked; either way its name is shown
 * beside the code, by CheckPartner when the field is left or by the picker's callback. That check
 * only informs: PrepareRun passes the code on without looking it up again.
 */
#include "app/banking/receivables/TVevoTelj.h"

#include "app/banking/receivables/PaymentPerformanceListing.h"
#include "app/frames/listings/ListingField.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/picklists/codepick/TCodePick.h"
#include "base/containers/TProcessBar.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QLabel>

#include <cstring>

namespace receivables {

TVevoTelj::TVevoTelj(QWidget* owner)
    : TListingForm(owner, QStringLiteral("VevoTelj"), QStringLiteral("VevoTelj"), QStringLiteral("FKV75"),
                   {QStringLiteral("&Gyűjtő")}, true),
      man_(std::make_unique<TTopMan>())
{
    Partner = MakeListingField(ParamGroup, "Partner", QStringLiteral("P&artner:"), 6, false, 110);
    PartnerName = new QLabel(ParamGroup);
    PartnerName->setObjectName(QStringLiteral("PartnerName"));
    ParamLayout->addWidget(Partner);
    ParamLayout->addWidget(PartnerName);
    FeldolgozMod = new TRadioGroup(QStringLiteral("Feldolgozás &módja"),
                                   {QStringLiteral("Analitikus"), QStringLiteral("Szintetikus")}, ParamGroup, false);
    FeldolgozMod->setObjectName(QStringLiteral("FeldolgozMod"));
    // The synthetic listing is the default; PrepareRun treats index 0 as analytic, so the order of
    // the two captions matters.
    FeldolgozMod->SetItemIndex(1);
    ParamLayout->addWidget(FeldolgozMod);
    DatTol = MakeListingField(ParamGroup, "DatTol", QStringLiteral("&Dátum:"), 10, true, 110);
    DatIg = MakeListingField(ParamGroup, "DatIg", QStringLiteral("-ig:"), 10, true, 110);
    PackedDate start;
    TPrfStdBusinessYear::YearStartDatum(start);
    DatTol->SetDate(start);
    // Today is copied first because MoveIntoBusinessYear changes its argument. The default period
    // runs from the start of the business year to today, or to the date today is moved to when it
    // lies outside that year.
    PackedDate today = TPrfStdDates::Today;
    TPrfStdBusinessYear::MoveIntoBusinessYear(today);
    DatIg->SetDate(today);
    ParamLayout->addWidget(DatTol);
    ParamLayout->addWidget(DatIg);
    // Typed dates are moved into the business year as the field is left, so PrepareRun reads them
    // without a further check.
    for (TSuperIO* field : {DatTol, DatIg})
        field->OnExit = [field](TCustomSuperIO*) {
            PackedDate day = field->GetDate();
            TPrfStdBusinessYear::MoveIntoBusinessYear(day);
            field->SetDate(day);
            return true;
        };
    // No lookup when the focus goes to the picker button or to BtnPardon: a half-typed code would
    // otherwise raise an alert just as the user is about to pick another or leave.
    Partner->OnExit = [this](TCustomSuperIO*) {
        const QWidget* next = QApplication::focusWidget();
        return next == BtnLista || next == BtnPardon || CheckPartner();
    };
    partnerPick_ = picklists::TCodePick::Partners(this, *man_);
    // The picker delivers the raw record, which must hold at least a full UGYFEL_Record for the
    // copy. Code and name are fixed-width fields of 6 and 40 bytes without a terminator, hence the
    // explicit lengths and the trimming.
    partnerPick_->SetOnChosen([this](const QByteArray& record) {
        schema::UGYFEL_Record partner;
        std::memcpy(&partner, record.constData(), sizeof partner);
        Partner->SetText(FromCp1250(QByteArrayView(partner.kod, 6)).trimmed());
        PartnerName->setText(FromCp1250(QByteArrayView(partner.nev, 40)).trimmed());
    });
    // The picker button belongs to Partner alone, so entering a date field disables it. The
    // constructor ends by focusing Partner, after this is in place.
    EnableOnEnter(BtnLista, true, {Partner});
    EnableOnEnter(BtnLista, false, {DatTol, DatIg});
    BtnLista->setEnabled(false);
    connect(BtnLista, &QPushButton::clicked, this, [this] { partnerPick_->Open(Partner); });
    CheckGroup->setTitle(QString());
    ProcessBar->SetInfoCaption(QStringLiteral("Ügyfél:"));
    resize(520, 360);
    Partner->setFocus();
}

// Placed where TTopMan.h is included, since destroying man_ needs the complete type.
TVevoTelj::~TVevoTelj() = default;

// Each path returns true, so the user is never held in the field, not even by an unknown code.
bool TVevoTelj::CheckPartner()
{
    const QString code = Partner->Text().trimmed();
    // Cleared before anything is decided, so an emptied or unknown code doesn't keep the name of
    // the partner before it.
    PartnerName->clear();
    if (code.isEmpty())
        return true;
    schema::UGYFEL_Record partner{};
    uint8_t key[engine::kMaxKeyLength] = {};
    // The key holds 6 bytes padded with spaces: "42" is sought as "42" and four spaces, and
    // anything past the sixth byte is cut off.
    const QByteArray stored = ToCp1250(code).left(6).leftJustified(6, ' ');
    std::memcpy(key, stored.constData(), 6);
    TTopFile& partners = *man_->Ugyfel();
    partners.DataLen = sizeof partner;
    if (!partners.btrv(engine::op::kGetEqual, &partner, 0, key)) {
        PrfStd().Alert(Tr(QStringLiteral("rsNopartner=A partner hiányzik a törzsből")) + QStringLiteral(" (%1)").arg(code));
        return true; // a run for it finds nothing
    }
    PartnerName->setText(FromCp1250(QByteArrayView(partner.nev, 40)).trimmed());
    return true;
}

std::unique_ptr<listings::TListingWork> TVevoTelj::PrepareRun()
{
    TPaymentPerformanceParams params;
    params.partner = Partner->Text().trimmed();
    // The group switch counts only together with a partner; ticked over an empty field it is
    // ignored and the run covers all partners.
    params.groupHead = CheckGroup->GetChecked(PartnerTip) && !params.partner.isEmpty();
    params.analytic = FeldolgozMod->ItemIndex() == 0;
    params.from = DatTol->GetDate();
    params.to = DatIg->GetDate();
    return std::make_unique<TPaymentPerformanceListing>(std::move(params), ListTexts);
}

// A null owner gives a form without a parent; otherwise the owner's top-level window becomes the
// parent.
QWidget* CreateVevoTelj(QWidget* owner)
{
    return new TVevoTelj(owner ? owner->window() : nullptr);
}

} // namespace receivables
