// Cash in the voucher header window: settling a stored invoice in cash
// ("Számla kiegyenlítés"), printing a cash voucher and closing it after the
// print, and the payment-mode choice at the start of a new invoice.
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TBizfejFormInt.h"
#include "app/voucherentry/TFrmFizmoElo.h"

#include "app/print/TGSzamlaForm.h"
#include "app/print/TSzamla.h"
#include "app/print/cashprint/CashVoucherPrint.h"
#include "app/voucherentry/TFkv32Tet.h"
#include "app/vouchers/CashSettlement.h"
#include "app/vouchers/TDMFkw32.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherLoad.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QComboBox>
#include <QLineEdit>

#include <cstring>
#include <memory>

using namespace vouchers;

namespace {

// The cast reads kdatum in place, so the header field must keep the four-byte layout of
// PackedDate. Both the alert and the question of CheckSettlementDate show the date through this
// function.
QString PostingDateText(const THeader& header)
{
    return TPrfStdDates::DatumToStr(*reinterpret_cast<const PackedDate*>(header.kdatum));
}

} // namespace

// Decides whether the invoice on show may be settled in cash. Missing numbering refuses silently,
// a posting year other than the current one refuses with an alert, and an expired term leaves the
// decision to the user.
bool TBizfejForm::CheckSettlementDate()
{
    // An invoice of type 1 is settled by a voucher of type 7, one of type 2 by type 8. The caller
    // lets only these two types through, so the second branch stands for type 2.
    const QByteArray prefix = Sysr().bizazon[Header.btip == 1 ? 7 : 8];
    // With bizazonmod on, a type counts as numbered when its own prefix is not blank. With it off
    // the prefix is ignored and bizfill answers for both types.
    const bool numbered = Sysr().bizazonmod ? !prefix.trimmed().isEmpty() : Sysr().bizfill;
    if (!numbered)
        return false;
    // Byte 0 of the date is the century, so index 1 is the year. The test is on the calendar year
    // and not on elapsed days: an invoice posted on 31 December is refused on 1 January.
    if (Header.kdatum[1] != TPrfStdDates::Today3.Year) {
        PrfStd().Alert(Tr(QStringLiteral("rsCashDateError=A kiegyenlítés nem hajtható végre")),
                       PostingDateText(Header));
        return false;
    }
    // Days passed since the posting date (DaysBetween counts both ends).
    const int passed = TPrfStdDates::DaysBetween(*reinterpret_cast<const PackedDate*>(Header.kdatum),
                                                 TPrfStdDates::Today) - 1;
    // Posted on the 1st and settled on the 11th, DaysBetween gives 11 and passed is 10. With
    // pbizdatum at 10 nothing is asked; on the 12th passed is 11 and the question appears.
    // Answering no refuses the settlement.
    if (passed > Sysr().pbizdatum
        && !PrfStd().Confirm(QStringLiteral("rsCashDateOut=A kiegyenlítésre adott határidő lejárt. Ennek ellenére "
                                            "elkészíti a pénztárbizonylatot?"),
                             PostingDateText(Header)))
        return false;
    return true;
}

// Settles the invoice on show with a new cash voucher. The checks run from silent to interactive,
// so the user is asked only when the settlement can really go ahead.
void TBizfejForm::MnuSzamlaKiegyenlitClick()
{
    // Works only while browsing, on a positioned record of type 1 or 2 whose stat is not zero.
    if (EditMode != 0 || CurrentPosition == 0 || (Header.btip != 1 && Header.btip != 2) || Header.stat == 0)
        return;
    if (!CheckSettlementDate())
        return;
    if (!PrfStd().Confirm(QStringLiteral("rsPenztarjovairasterheles=Számla kiegyenlítése pénztárba?"),
                          FieldText(Header.bszam)))
        return;
    try {
        // Handed to the printer of the cash voucher, which calls it with a finished image. The
        // form takes ownership of that image, hence the move.
        const auto printWindow = [this](std::unique_ptr<TBiz> document, const QString& caption) {
            TGSzamlaForm form(this);
            form.BizAdd(std::move(document), caption);
            form.Execute();
        };
        CreateCashSettlementVoucher(*man_, Header, &Saver(), CashVoucherPrinter(*man_, printWindow));
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
    // Runs after a failure as well as after a success, so that the window shows what is stored and
    // not what Header held before the attempt.
    Visszaolvas();
    form_out(0);
}

// Prints the cash voucher for the header on show and closes that voucher once the form reports a
// print. Without an image nothing is opened and nothing is closed.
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
    // The callback set above holds its own copy of Header, taken before the form opens. The
    // closing therefore goes to the voucher that was printed, whatever Header contains by then.
    form.Execute();
}

// Works from the header it is given and not from the window's Header, because it is called from
// the print form's callback.
void TBizfejForm::BizonylatLezar(const THeader& printed)
{
    ClosePrintedVoucher(*man_->Bizfej(), printed);
}

// Type 7 is cash by nature and is set without a question. Type 1 asks the user, and the other
// types keep the payment mode they have.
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
    ShowModalScripted(&choice);
    // TransferOnly leaves the payment fields untouched and editable; otherwise the invoice becomes
    // a cash one.
    if (!choice.TransferOnly)
        SetCashPayment();
}

// Turns the new voucher into a cash one: payment mode 3, due today, with the fields that could
// contradict this locked.
void TBizfejForm::SetCashPayment()
{
    // PaymentWindowConfirms reads this flag at saving; without it the payment window is skipped.
    PaymentWindowAsked = true;
    // The prefix is cut or padded to eight characters: "KP" becomes "KP" and six spaces. A blank
    // setting leaves cashPrefix_ as it was.
    if (!Ert().pgbizazon.trimmed().isEmpty())
        cashPrefix_ = Ert().pgbizazon.left(8).leftJustified(8, ' ');
    // The header value and the combo index are the same number and must be set together.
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

// Links the invoice on show to a cash voucher that already exists: it looks for one with the same
// LBszam and no reference yet, and saves it again with the invoice as its reference.
void TBizfejForm::MnuPenztarKipontozClick()
{
    if (Header.btip != 1 && Header.btip != 2)
        return;
    const uint8_t cashType = Header.btip == 1 ? 7 : 8;
    constexpr int kForeignIdKey = 10;
    TTopFile& bizfej = data_->Bizfej();
    // The engine writes the key of each record it finds back into this buffer. The loop therefore
    // compares with Header.LBszam and not with the buffer.
    uint8_t key[255] = {};
    std::memcpy(key, Header.LBszam, sizeof Header.LBszam);
    THeader cash{};
    bool found = false;
    // Starts at the first record with this LBszam and stops at the first one with another. A
    // voucher of the wrong type, or one whose hszam is already filled, is passed over; of several
    // candidates the first in key order is taken.
    for (bool more = bizfej.btrv(engine::op::kGetGreaterOrEqual, &cash, kForeignIdKey, key);
         more && std::memcmp(cash.LBszam, Header.LBszam, sizeof Header.LBszam) == 0;
         more = bizfej.btrv(engine::op::kGetNext, &cash, kForeignIdKey, key))
        if (cash.btip == cashType && FieldBytes(cash.hszam).trimmed().isEmpty()) {
            found = true;
            break;
        }
    if (!found) {
        PrfStd().Alert(QStringLiteral("Ne található alkalmas pénztárbizonylat"));
        return;
    }
    // The link goes through the saver, so that the partner's balances and
    // the change log follow the changed partner in one transaction.
    auto items = std::make_unique<TItems>();
    bool split = false, currency = false;
    QByteArray job;
    int count = 0;
    THeader stored = cash;
    if (!LoadVoucherImage(&bizfej, &data_->Biztet(), &data_->Bizdev(), split, job, *items, currency, count, stored,
                          &data_->Ctorzs(), &data_->Mozgas())) {
        PrfStd().Alert(Tr(QStringLiteral("rsUndefbiz=Ismeretlen bizonylat a munkatáblán")));
        return;
    }
    int32_t position = 0;
    bizfej.GetPosition(position);
    // The saver gets the old image and the new one side by side, so stored must stay unchanged and
    // the reference goes into this copy.
    THeader linked = stored;
    linked.htip = Header.btip;
    std::memcpy(linked.hszam, Header.bszam, sizeof linked.hszam);
    // hdatum has a century byte in front of the three bytes of bdatum: 24, 5, 6 is stored as
    // century, 24, 5, 6.
    linked.hdatum[0] = CenturyOf(Header.bdatum[0]);
    std::memcpy(linked.hdatum + 1, Header.bdatum, 3);
    std::memcpy(linked.ugyf, Header.ugyf, sizeof linked.ugyf);
    TTetelSave saver(TVoucherSettings::Current());
    saver.BindTables(man_.get());
    const TSideLists noSideLists;
    // The saver keeps only the address, so the empty lists must live until SaveModified has
    // returned.
    saver.SideLists = &noSideLists;
    bool stopped = false;
    if (!saver.SaveModified(position, stored, 0, true, false, 0, stopped, *items, count, linked))
        return;
    // Only a notice: the link is already saved at this point, and differing amounts do not undo
    // it.
    if (linked.ertek != Header.ertek)
        PrfStd().Alert(QStringLiteral("A pénztárbizonylaton eltér az összeg a számlától"),
                       TPrfStdNumbers::MoneyToStr(Header.ertek, 2) + QStringLiteral(" - ")
                           + TPrfStdNumbers::MoneyToStr(linked.ertek, 2));
}
