// Cash in the voucher header window: settling a stored invoice in cash
// ("Számla kiegyenlítés"), printing a cash voucher and closing it after the
// print, and the payment-mode choice at the start of a new invoice.
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TBizfejFormInt.h"
#include "app/voucherentry/TFrmFizmoElo.h"

#include "app/invoicing/TDMFkw32.h"
#include "app/print/TGSzamlaForm.h"
#include "app/voucherentry/TFkv32Tet.h"
#include "app/vouchers/CashSettlement.h"
#include "app/vouchers/cashprint/CashVoucherPrint.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/records/TopFileExceptions.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QComboBox>
#include <QLineEdit>

#include <cstring>

using namespace vouchers;

namespace {

QString PostingDateText(const THeader& header)
{
    return TPrfStdDates::DatumToStr(*reinterpret_cast<const PackedDate*>(header.kdatum));
}

} // namespace

bool TBizfejForm::CheckSettlementDate()
{
    const QByteArray prefix = Sysr().bizazon[Header.btip == 1 ? 7 : 8];
    const bool numbered = Sysr().bizazonmod ? !prefix.trimmed().isEmpty() : Sysr().bizfill;
    if (!numbered)
        return false;
    if (Header.kdatum[1] != TPrfStdDates::Today3.Year) {
        PrfStd().Alert(Tr(QStringLiteral("rsCashDateError=A kiegyenlítés nem hajtható végre")),
                       PostingDateText(Header));
        return false;
    }
    // Days passed since the posting date (DaysBetween counts both ends).
    const int passed = TPrfStdDates::DaysBetween(*reinterpret_cast<const PackedDate*>(Header.kdatum),
                                                 TPrfStdDates::Today) - 1;
    if (passed > Sysr().pbizdatum
        && !PrfStd().Confirm(QStringLiteral("rsCashDateOut=A kiegyenlítésre adott határidő lejárt. Ennek ellenére "
                                            "elkészíti a pénztárbizonylatot?"),
                             PostingDateText(Header)))
        return false;
    return true;
}

void TBizfejForm::MnuSzamlaKiegyenlitClick()
{
    if (EditMode != 0 || CurrentPosition == 0 || (Header.btip != 1 && Header.btip != 2) || Header.stat == 0)
        return;
    if (!CheckSettlementDate())
        return;
    if (!PrfStd().Confirm(QStringLiteral("rsPenztarjovairasterheles=Számla kiegyenlítése pénztárba?"),
                          FieldText(Header.bszam)))
        return;
    try {
        CreateCashSettlementVoucher(*man_, Header, &Saver(), CashVoucherPrinter(*man_));
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
    Visszaolvas();
    form_out(0);
}

void TBizfejForm::PBnyomtat1Click()
{
    std::unique_ptr<TBiz> image = PrintCashVoucher(*man_, Header);
    if (!image)
        return;
    TGSzamlaForm form(this);
    form.setWindowTitle(QStringLiteral("Számla"));
    form.BizAdd(std::move(image), FieldText(Header.bszam));
    // Closed after it was printed, not when the form was only looked at.
    form.OnPrinted = [this, printed = Header](TGSzamlaForm&) { BizonylatLezar(printed); };
    form.Execute();
}

void TBizfejForm::BizonylatLezar(const THeader& printed)
{
    if (printed.btip > 14 || !Sysr().priclose[printed.btip])
        return;
    try {
        TRecordTransaction transaction(true);
        uint8_t key[255] = {};
        std::memcpy(key, &printed, kVoucherKeyLength);
        THeader stored{};
        TTopFile& headers = *man_->Bizfej();
        if (!headers.btrv(engine::op::kGetEqual, &stored, 0, key) || stored.stat >= 3)
            return;
        stored.stat = uint8_t(stored.stat * 3);
        if (!headers.btrv(engine::op::kUpdate, &stored, 0, key))
            throw ETranException(headers.StatusText());
        transaction.Commit();
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
}

void TBizfejForm::AskPaymentMode()
{
    if (ChosenType == 7) {
        SetCashPayment();
        return;
    }
    if (ChosenType != 1)
        return;
    itemWindow_->hide();
    TFrmFizmoElo choice(this);
    choice.exec();
    if (!choice.TransferOnly)
        SetCashPayment();
}

void TBizfejForm::SetCashPayment()
{
    PaymentWindowAsked = true;
    if (!Ert().pgbizazon.trimmed().isEmpty())
        cashPrefix_ = Ert().pgbizazon.left(8).leftJustified(8, ' ');
    Header.fizmo = 3;
    fizmo->setCurrentIndex(3);
    fizmo->setEnabled(false);
    fdatEvHoNap->setEnabled(false);
    std::memcpy(Header.fdatum, &TPrfStdDates::Today, 4);
    fdatEvHoNap->setText(TPrfStdDates::DatumToStr(TPrfStdDates::Today));
    // The voucher group: its number comes from the cash-register series.
    for (QWidget* field : std::initializer_list<QWidget*>{btip, bszam, bdatEvHoNap})
        field->setEnabled(false);
    ugyf->setFocus();
}
