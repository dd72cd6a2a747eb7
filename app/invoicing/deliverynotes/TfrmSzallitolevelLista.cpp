/*
 * Collects the choices for the listing of delivery notes with their invoices and turns them into
 * the work object that writes the sheet. The customer and the note number can be typed or picked
 * from a list; either way the label beside the field shows what was found. Typed values are
 * checked when the field is left and once more in PrepareRun, which refuses the run if a check
 * fails. The checks and the pick lists work on the window's own table manager.
 */
#include "app/invoicing/deliverynotes/TfrmSzallitolevelLista.h"

#include "app/frames/listings/ListingField.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/invoicing/deliverynotes/NoteInvoiceListing.h"
#include "app/picklists/codepick/TCodePick.h"
#include "app/picklists/partners/BizfejLis.h"
#include "base/containers/TProcessBar.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/helpers/VoucherTexts.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/UGYFEL.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>

#include <cstring>

namespace deliverynotes {
namespace {

// The widgets are given the new row as parent, so labels created without one are owned and deleted
// with it.
QWidget* Row(QWidget* parent, std::initializer_list<QWidget*> widgets)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets) {
        widget->setParent(row);
        layout->addWidget(widget);
    }
    layout->addStretch();
    return row;
}

} // namespace

TfrmSzallitolevelLista::TfrmSzallitolevelLista(QWidget* owner)
    : TListingForm(owner, QStringLiteral("frmSzallitolevelLista"), QStringLiteral("Szállítólevelek számlái"),
                   QString(),
                   {QStringLiteral("Rende&zett szállítólevelek"), QStringLiteral("Rendezettl&en szállítólevelek")},
                   true),
      man_(std::make_unique<TTopMan>())
{
    DateKind = new TRadioGroup(QString(), {QStringLiteral("&Bizonylat dátum"), QStringLiteral("&Teljesítés dátum")},
                               ParamGroup, false);
    DateKind->setObjectName(QStringLiteral("DateKind"));
    DateKind->SetItemIndex(0);
    ParamLayout->addWidget(DateKind);

    SuperIO_DateFrom = MakeListingField(ParamGroup, "SuperIO_DateFrom", QStringLiteral("&Dátum:"), 10, true, 110);
    SuperIO_DateTo = MakeListingField(ParamGroup, "SuperIO_DateTo", QString(), 10, true, 110);
    // The period offered at first is the whole business year, from its first day to its last.
    PackedDate date;
    TPrfStdBusinessYear::YearStartDatum(date);
    SuperIO_DateFrom->SetDate(date);
    TPrfStdBusinessYear::YearEndDatum(date);
    SuperIO_DateTo->SetDate(date);
    ParamLayout->addWidget(Row(ParamGroup, {SuperIO_DateFrom, new QLabel(QStringLiteral("-tól")), SuperIO_DateTo,
                                            new QLabel(QStringLiteral("-ig"))}));

    SuperIO_Customer = MakeListingField(ParamGroup, "SuperIO_Customer", QStringLiteral("&Ügyfél"), 6, false, 110);
    CustomerName = new QLabel;
    CustomerName->setObjectName(QStringLiteral("CustomerName"));
    ParamLayout->addWidget(Row(ParamGroup, {SuperIO_Customer, CustomerName}));
    SuperIO_Delivery =
        MakeListingField(ParamGroup, "SuperIO_Delivery", QStringLiteral("&Szállítólevél"), 8, false, 110);
    DeliveryId = new QLabel;
    DeliveryId->setObjectName(QStringLiteral("DeliveryId"));
    ParamLayout->addWidget(Row(ParamGroup, {SuperIO_Delivery, DeliveryId}));
    // The handlers answer whether the field may be left; false goes with a message about the
    // value.
    SuperIO_Customer->OnExit = [this](TCustomSuperIO*) { return CustomerExit(); };
    SuperIO_Delivery->OnExit = [this](TCustomSuperIO*) { return DeliveryExit(); };

    picklists::TCodePick* customerPick = picklists::TCodePick::Partners(this, *man_);
    // The choice fills both the code field and the name label, as the record already holds the
    // name and no further read is needed.
    customerPick->SetOnChosen([this](const QByteArray& record) {
        schema::UGYFEL_Record partner;
        std::memcpy(&partner, record.constData(), sizeof partner);
        SuperIO_Customer->SetText(FromCp1250(QByteArrayView(partner.kod, 6)).trimmed());
        CustomerName->setText(FromCp1250(QByteArrayView(partner.nev, 40)).trimmed());
    });
    // The voucher list over the delivery notes only, made at its first use.
    auto* deliveryPick = new picklists::TCodePick(this, 8, sizeof(schema::BIZFEJ_Record), [this](QWidget* window) {
        // ForceNew asks for a separate cursor, because the condition set on it narrows the file to
        // notes of kind 12. CheckDelivery seeks that kind only, so the condition hides nothing
        // from it.
        man_->ForceNew = true;
        TTopFile* notes = man_->Bizfej();
        notes->SetWhere(QStringLiteral("(btip=12)"));
        auto* list = new TBizfejLis(window);
        list->lista->AssignTopFile(notes);
        return picklists::TPickList(list->lista);
    });
    // The voucher key starts with the kind byte, so 12 has to precede the number for the list to
    // open at the typed note.
    deliveryPick->SetKeyPrefix(QByteArray(1, char(12)));
    deliveryPick->SetOnChosen([this](const QByteArray& record) {
        schema::BIZFEJ_Record note;
        std::memcpy(&note, record.constData(), sizeof note);
        SuperIO_Delivery->SetText(FromCp1250(QByteArrayView(note.bszam, 8)).trimmed());
        DeliveryId->setText(BizIdShortText(&note, u'b'));
    });
    picks_ = {{SuperIO_Customer, customerPick}, {SuperIO_Delivery, deliveryPick}};
    EnableOnEnter(BtnLista, true, {SuperIO_Customer, SuperIO_Delivery});
    // The date fields have no list behind them, so entering one turns the button off again.
    EnableOnEnter(BtnLista, false, {SuperIO_DateFrom, SuperIO_DateTo});
    BtnLista->setEnabled(false);
    connect(BtnLista, &QPushButton::clicked, this, [this] { BtnListaClick(); });

    CheckGroup->setTitle(QString());
    CheckGroup->SetChecked(Settled, true);
    CheckGroup->SetChecked(Unsettled, true);
    ProcessBar->SetInfoCaption(QStringLiteral("Szállítólevél:"));
    resize(540, 400);
    SuperIO_DateFrom->setFocus();
}

TfrmSzallitolevelLista::~TfrmSzallitolevelLista() = default;

// Tells whether the focus has gone to the cancel or the list button. The exit checks are skipped
// then: a wrong code must not keep the user from closing the window or from picking the right
// code.
bool TfrmSzallitolevelLista::TowardsPardon() const
{
    return QApplication::focusWidget() == BtnPardon || QApplication::focusWidget() == BtnLista;
}

void TfrmSzallitolevelLista::BtnListaClick()
{
    picks_.OpenForLastField();
}

bool TfrmSzallitolevelLista::CustomerExit()
{
    return TowardsPardon() || CheckCustomer();
}

bool TfrmSzallitolevelLista::DeliveryExit()
{
    return TowardsPardon() || CheckDelivery();
}

// An empty field is valid and means no restriction, so just the name is cleared. FindUgyfel
// reports a missing partner by an exception, which becomes a message and a refusal here.
bool TfrmSzallitolevelLista::CheckCustomer()
{
    const QString code = SuperIO_Customer->Text().trimmed();
    if (code.isEmpty()) {
        CustomerName->clear();
        return true;
    }
    schema::UGYFEL_Record partner{};
    try {
        man_->FindUgyfel(code, &partner);
    } catch (const EBorvikaException& e) {
        PrfStd().Alert(e.Message());
        return false;
    }
    CustomerName->setText(FromCp1250(QByteArrayView(partner.nev, 40)).trimmed());
    return true;
}

bool TfrmSzallitolevelLista::CheckDelivery()
{
    const QString number = SuperIO_Delivery->Text().trimmed();
    if (number.isEmpty()) {
        DeliveryId->clear();
        return true;
    }
    uint8_t key[engine::kMaxKeyLength] = {};
    key[0] = 12;
    // Padded with blanks to eight bytes, as numbers are compared in full: "123" is sought as "123"
    // and five blanks.
    const QByteArray stored = ToCp1250(number).left(8).leftJustified(8, ' ');
    std::memcpy(key + 1, stored.constData(), 8);
    schema::BIZFEJ_Record note{};
    TTopFile& headers = *man_->Bizfej();
    headers.DataLen = sizeof note;
    // The key bytes after the number are zero, so the read lands on the first voucher at or after
    // it. That may be another one: when "123" is sought and "124" comes next, the kind fits but
    // the number does not, and the note counts as not found. If several notes share the number,
    // the first is taken.
    const bool found = headers.btrv(engine::op::kGetGreaterOrEqual, &note, 0, key) && note.btip == 12
        && std::memcmp(note.bszam, stored.constData(), 8) == 0;
    if (!found) {
        // The number goes in by replacing %s, so the translated text has to keep that mark.
        PrfStd().Alert(Tr(QStringLiteral("rsSzallitoError=Szállítólevél nem létezik (%s)")).replace(QStringLiteral("%s"), number));
        return false;
    }
    DeliveryId->setText(BizIdShortText(&note, u'b'));
    return true;
}

std::unique_ptr<listings::TListingWork> TfrmSzallitolevelLista::PrepareRun()
{
    // A field still being typed in is checked as its leaving would.
    if (!CheckCustomer() || !CheckDelivery())
        return nullptr;
    TNoteInvoiceParams params;
    // Index 1, the second button, selects the fulfilment date; any other index falls back to the
    // voucher date.
    params.dateKind = DateKind->ItemIndex() == 1 ? TDateKind::Fulfilment : TDateKind::Voucher;
    params.from = SuperIO_DateFrom->GetDate();
    params.to = SuperIO_DateTo->GetDate();
    params.customer = SuperIO_Customer->Text().trimmed();
    params.note = SuperIO_Delivery->Text().trimmed();
    // Both boxes may be off; the listing then writes its head and no rows.
    params.settled = CheckGroup->GetChecked(Settled);
    params.unsettled = CheckGroup->GetChecked(Unsettled);
    // The settings are moved into the work object, so later changes in the window do not affect a
    // run already prepared.
    return std::make_unique<TNoteInvoiceListing>(std::move(params));
}

QWidget* CreateSzallitolevelLista(QWidget* owner)
{
    return new TfrmSzallitolevelLista(owner ? owner->window() : nullptr);
}

} // namespace deliverynotes
