/*
 * Builds the parameter form of the interest listing and turns its fields into a
 * TInterestListParams for TInterestListListing. A partner gets into the form in two ways: typed,
 * and looked up by CheckPartner when the field is left, or chosen from the pick list, which fills
 * code and name together. Both work on the tables of man_, so it is created before the pick list.
 * PrepareRun copies the fields as they stand and makes no checks of its own.
 */
#include "app/banking/reminders/TfrmKamatList.h"

#include "app/banking/reminders/InterestListListing.h"
#include "app/frames/listings/ListingField.h"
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
#include <QLabel>
#include <QVBoxLayout>

#include <cstring>

namespace reminders {

TfrmKamatList::TfrmKamatList(QWidget* owner)
    : TListingForm(owner, QStringLiteral("frmKamatList"), QStringLiteral("Késedelmi kamat kimutatás"),
                   QStringLiteral("FKV751"), {QStringLiteral("&Gyűjtő")}, true),
      man_(std::make_unique<TTopMan>())
{
    ParamGroup->setTitle(QStringLiteral("L&ista paraméterek"));
    DatTol = MakeListingField(ParamGroup, "DatTol", QStringLiteral("&Dátum:"), 10, true, 110);
    DatIg = MakeListingField(ParamGroup, "DatIg", QStringLiteral("-"), 10, true, 110);
    PackedDate start;
    TPrfStdBusinessYear::YearStartDatum(start);
    DatTol->SetDate(start);
    DatIg->SetDate(TPrfStdDates::Today);
    Partner = MakeListingField(ParamGroup, "Partner", QStringLiteral("P&artner:"), 6, false, 110);
    PartnerName = new QLabel(ParamGroup);
    PartnerName->setObjectName(QStringLiteral("PartnerName"));
    Kamat = MakeListingField(ParamGroup, "Kamat", QStringLiteral("Kamat:"), 8, false, 110);
    for (QWidget* field : std::initializer_list<QWidget*>{DatTol, DatIg, Partner, PartnerName, Kamat})
        ParamLayout->addWidget(field);
    // Going to the pick list or to BtnPardon skips the lookup; otherwise a half-typed code would
    // raise the alert just when the user wants to choose another one or leave.
    Partner->OnExit = [this](TCustomSuperIO*) {
        const QWidget* next = QApplication::focusWidget();
        if (next != BtnLista && next != BtnPardon)
            CheckPartner();
        return true;
    };
    partnerPick_ = picklists::TCodePick::Partners(this, *man_);
    // The record must hold at least a whole UGYFEL_Record, as that many bytes are copied out of
    // it. The name comes from the same record, so no lookup follows.
    partnerPick_->SetOnChosen([this](const QByteArray& record) {
        schema::UGYFEL_Record partner;
        std::memcpy(&partner, record.constData(), sizeof partner);
        Partner->SetText(FromCp1250(QByteArrayView(partner.kod, 6)).trimmed());
        PartnerName->setText(FromCp1250(QByteArrayView(partner.nev, 40)).trimmed());
    });
    EnableOnEnter(BtnLista, true, {Partner});
    EnableOnEnter(BtnLista, false, {DatTol, DatIg, Kamat});
    BtnLista->setEnabled(false);
    connect(BtnLista, &QPushButton::clicked, this, [this] { partnerPick_->Open(Partner); });
    CheckGroup->setTitle(QString());
    ProcessBar->SetInfoCaption(QStringLiteral("Partner:"));
    resize(520, 380);
    DatTol->setFocus();
}

// Defaulted here because unique_ptr needs the complete TTopMan to delete it.
TfrmKamatList::~TfrmKamatList() = default;

void TfrmKamatList::CheckPartner()
{
    // The name is cleared before the lookup, so an empty or unknown code never keeps the previous
    // partner's name beside it.
    const QString code = Partner->Text().trimmed();
    PartnerName->clear();
    if (code.isEmpty())
        return;
    schema::UGYFEL_Record partner{};
    uint8_t key[engine::kMaxKeyLength] = {};
    // The key is six bytes padded with blanks: "12" is looked up as "12" and four blanks, and a
    // longer code is cut to six.
    const QByteArray stored = ToCp1250(code).left(6).leftJustified(6, ' ');
    std::memcpy(key, stored.constData(), 6);
    TTopFile& partners = *man_->Ugyfel();
    partners.DataLen = sizeof partner;
    if (!partners.btrv(engine::op::kGetEqual, &partner, 0, key)) {
        PrfStd().Alert(Tr(QStringLiteral("rsNopartner=A partner hiányzik a törzsből")) + QStringLiteral(" (%1)").arg(code));
        return;
    }
    PartnerName->setText(FromCp1250(QByteArrayView(partner.nev, 40)).trimmed());
}

std::unique_ptr<listings::TListingWork> TfrmKamatList::PrepareRun()
{
    TInterestListParams params;
    params.partner = Partner->Text().trimmed();
    // A group head needs both the tick and a partner; with the partner left empty the tick has no
    // effect.
    params.groupHead = CheckGroup->GetChecked(PartnerTip) && !params.partner.isEmpty();
    params.from = DatTol->GetDate();
    params.to = DatIg->GetDate();
    params.rate = Kamat->Text().trimmed();
    return std::make_unique<TInterestListListing>(std::move(params), ListTexts);
}

QWidget* CreateKamatList(QWidget* owner)
{
    return new TfrmKamatList(owner ? owner->window() : nullptr);
}

} // namespace reminders
