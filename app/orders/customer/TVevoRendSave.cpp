// Saving the customer order through the voucher saver, and the later
// change of its fulfilment date.
#include "app/orders/customer/TVevoRend.h"

#include "app/frames/listings/ListingField.h"
#include "app/orders/customer/rules/JobNumberPlugin.h"
#include "app/print/TSzamla.h"
#include "app/vouchers/OrderFulfilment.h"
#include "app/vouchers/OrderFulfilmentDate.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/grids/TXGrid.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cstring>

namespace orders {

using vouchers::THeader;

// Needs saver_ to exist. The hooks share jobNumber_ with SaveRows: OnSave fills it, OnItemWrite
// copies it into the rows, and SaveRows puts it into the window's own items after a successful
// save.
void TVevoRend::InstallSaveHooks()
{
    // The job number of the order's final number goes into every row as it
    // is written; without the plug-in the typed ones stay.
    const auto previous = saver_->OnSave;
    // The hook that was installed earlier is kept and still decides whether the save goes on;
    // without one the answer is true. A missing job number becomes an empty array and doesn't stop
    // the save.
    saver_->OnSave = [this, previous](THeader& header, bool before) {
        if (before)
            jobNumber_ = OrderJobNumber(header, *man_->Muszam()).value_or(QByteArray());
        return !previous || previous(header, before);
    };
    saver_->OnItemWrite = [this](vouchers::TRow& row) {
        // JobNumberOfAnswer pads to 12 characters, so a number that isn't empty has the full width
        // for this copy.
        if (!jobNumber_.isEmpty())
            std::memcpy(row.muszam, jobNumber_.constData(), sizeof row.muszam);
    };
    // An empty setting is read as a blank, since at(0) on an empty string is not allowed.
    const char mode = Ert().rendeluj.isEmpty() ? ' ' : Ert().rendeluj.at(0);
    fulfilment_ = std::make_unique<vouchers::TOrderFulfilment>(*man_, mode);
    fulfilment_->InstallFor(*saver_, kCustomerOrder);
}

// New orders can be saved, and stored ones only while their status is kOrderOpen. Later statuses
// can still get a new fulfilment date through ChangeFulfilmentDate.
bool TVevoRend::BtnRendbenClick()
{
    if (readOnly_ || (!insert_ && header_.stat != kOrderOpen))
        return false;
    // Comes before the count, because RowsToSave judges the last row by items_ and not by the
    // grid's text.
    XGrid->FillVar();
    const int count = RowsToSave(*items_, XGrid->DataRowCount());
    return SaveRows(count);
}

bool TVevoRend::SaveRows(int count)
{
    // The changes are made on a copy, so that header_ is still the old one if the save is refused.
    THeader header = header_;
    const vouchers::TVoucherSettings& settings = saver_->Settings;
    // 0 tells FillOrderHeader to leave the first character of the number alone. That is the case
    // for a stored order, whose number must not change, and for a new one with bizazonmod set.
    const char series = insert_ && !settings.bizazonmod ? vouchers::VoucherSeries(settings, kCustomerOrder) : 0;
    FillOrderHeader(header, HeaderFields(), count, insert_, TPrfStdDates::Today3,
                    vouchers::UserByte(PrgIni().UserNumber), series);
    PrepareOrderItems(*items_, count, movement_);
    // Cleared so that a number from an earlier save can't reach these rows.
    jobNumber_.clear();
    bool stopped = false;
    bool saved = false;
    if (insert_) {
        THeader copy = header;
        int32_t position = 0;
        saved = saver_->SaveNew(position, copy, 1, true, false, 0, stopped, *items_, count, header);
        if (saved)
            position_ = position;
    } else {
        // A changed header alone is a change of the order too.
        saved = saver_->SaveModified(position_, before_, 0, true, false, 0, stopped, *items_, count, header);
    }
    // A refused save keeps everything as typed: the user may mend and save again.
    if (!saved)
        return false;
    // OnItemWrite changed the rows as they were written; the window's items get the same number
    // here, before ShowRows shows them.
    if (!jobNumber_.isEmpty())
        for (int i = 0; i < count; ++i)
            std::memcpy((*items_)[size_t(i)].muszam, jobNumber_.constData(), kJobNumberLength);
    header_ = header;
    count_ = count;
    // From here on the order counts as stored, so the next save goes through SaveModified and
    // doesn't create a second order.
    insert_ = false;
    uint8_t key[255] = {};
    std::memcpy(key, &header_, vouchers::kVoucherKeyLength);
    // The next SaveModified needs the stored header and its position, so both are fetched afresh.
    // GetPosition must directly follow the read, as it gives the position of the current record.
    if (man_->Bizfej()->btrv(engine::op::kGetEqual, &before_, 0, key))
        man_->Bizfej()->GetPosition(position_);
    ShowOrderNumber();
    ShowRows(true);
    SetHeaderEnabled(true);
    BtnUj->setEnabled(true);
    SioPartner->setFocus(Qt::OtherFocusReason);
    return true;
}

// Prints what is stored in header_, so an order that is still new or has no number gives false. An
// Exception raised on the way is shown to the user and also ends in false.
bool TVevoRend::PrintOrder()
{
    if (insert_ || vouchers::IsBlank(header_.bszam, 8))
        return false;
    try {
        TSzamla szamla(this);
        szamla.SetHeader(header_);
        return szamla.AddToPrintForm(FromCp1250(QByteArrayView(header_.bszam, 8)).trimmed(), true);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
        return false;
    }
}

void TVevoRend::AskFulfilmentDate()
{
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("TeljDatumDlg"));
    dialog.setWindowTitle(QStringLiteral("Teljesítés dátum"));
    auto* layout = new QVBoxLayout(&dialog);
    TSuperIO* field = MakeListingField(&dialog, "SioDatum", QStringLiteral("Teljesítés dátum:"), 10, true);
    field->SetDate(TPrfStdDates::Today);
    layout->addWidget(field);
    auto* buttons = new QHBoxLayout;
    auto* ok = new TBtnRendben(&dialog);
    auto* cancel = new TBtnPardon(&dialog);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QAbstractButton::clicked, &dialog, &QDialog::accept);
    connect(cancel, &QAbstractButton::clicked, &dialog, &QDialog::reject);
    // The dialog is a local object that owns its field, so the date can still be read after it
    // closes. Cancelling changes nothing.
    if (ShowModalScripted(&dialog) == QDialog::Accepted)
        ChangeFulfilmentDate(field->GetDate());
}

bool TVevoRend::ChangeFulfilmentDate(const PackedDate& date)
{
    // An open order has status 1 and gets its date through the normal save; this path takes status
    // 2 and above.
    if (header_.stat < 2)
        return false;
    uint8_t date4[4];
    std::memcpy(date4, &date, sizeof date4);
    vouchers::SetCentury(date4);
    QString error;
    if (!vouchers::ChangeOrderFulfilmentDate(*man_, before_, date4, error)) {
        PrfStd().Alert(error);
        return false;
    }
    // The whole header is replaced, not just the date, so header_ and before_ agree again for the
    // next change.
    header_ = before_;
    SioTeljesites->SetDate(*reinterpret_cast<const PackedDate*>(header_.tdatum));
    return true;
}

} // namespace orders
