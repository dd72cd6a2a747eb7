// "Nyomtatvány": the printed transfer orders over the mask "utal.wms", one
// image per transfer in the print form; printing an order marks the voucher
// it pays in full.
#include "app/banking/transfers/TUtal.h"

#include "app/banking/transfers/rules/TransferFileRun.h"
#include "app/print/TBiz.h"
#include "app/print/TGSzamlaForm.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/tables/TTopMan.h"

#include <map>

namespace transfers {
namespace {

// The two parts with a blank between, and one more before the 18th character.
QString AccountText(const QByteArray& first, const QByteArray& second)
{
    // An 8-character first part and a 16-character second one make 25 characters, and the blank
    // put in at index 17 leaves three groups of eight. A text of 17 characters or fewer keeps its
    // single blank.
    QString text = FromCp1250(first.trimmed()) + u' ' + FromCp1250(second.trimmed());
    if (text.size() > 17)
        text.insert(17, u' ');
    return text;
}

// The first own account part as the run has it: 15 characters trimmed and the 16th.
QByteArray FirstOwnPart(const TransferRun& run)
{
    // Padding to 16 makes at(15) valid for a short field too. The 16th character is kept even when
    // it is a blank, so an 8-character part comes back as nine characters, and PrintOrders skips
    // that many at the start of ownAccount to reach the rest.
    const QByteArray field = run.ownFirstPart.leftJustified(16, ' ');
    return field.left(15).trimmed() + field.at(15);
}

} // namespace

void TUtal::PrintOrders(const TransferRun& run, const std::vector<PrintedOrder>& orders)
{
    if (orders.empty())
        return;
    const QByteArray firstOwn = FirstOwnPart(run);
    const QString ownAccount = AccountText(firstOwn, run.ownAccount.mid(firstOwn.size()));
    const QString ownBank = FromCp1250(run.ownBankName);
    const QString century = PrgIni().CenturyText();
    TGSzamlaForm form(this);
    // Keyed by the address of the image, which does not change when its unique_ptr is moved into
    // the form. Orders without a voucher to mark get no entry.
    std::map<const TBiz*, vouchers::THeader> marks;
    for (const PrintedOrder& printed : orders) {
        const TransferOrder& order = printed.order;
        auto biz = std::make_unique<TBiz>();
        biz->MaskName = QStringLiteral("utal.wms");
        biz->PrintKind = TBiz::FullSheetPrint;
        biz->CopyNumber = 1;
        const QString payee = FromCp1250(order.payeeName).trimmed();
        biz->SetText(QStringLiteral("*Szállító neve"), FromCp1250(run.orderingName).trimmed().left(27));
        biz->SetText(QStringLiteral("*Szállító bankneve"), ownBank.trimmed());
        biz->SetText(QStringLiteral("*Szállító bankszla.szám1"), ownAccount);
        biz->SetText(QStringLiteral("*Vevő neve"), payee.left(26));
        biz->SetText(QStringLiteral("*Vevő címe (város)"), QString());
        biz->SetText(QStringLiteral("*Vevő bankszla.szám1"), AccountText(order.bankPart, order.payeePart));
        if (run.valueDateOn)
            biz->SetText(QStringLiteral("*Teljesítés dátuma"), printed.due.toString(QStringLiteral("yyyyMMdd")));
        biz->SetText(QStringLiteral("*Számla kelt"), century + run.today.toString(QStringLiteral("yy.MM.dd")));
        biz->SetText(QStringLiteral("*Számlaszám"), QString::number(order.serial));
        // No decimals and at least 12 characters: 15000 is written as seven blanks and its five
        // digits.
        biz->SetText(QStringLiteral("*Számlaérték Brutto"),
                     QString::number(order.amount, 'f', 0).rightJustified(12, u' '));
        biz->SetText(QStringLiteral("*Számlaérték Netto"),
                     TPrfStdNumbers::FloatToFixed(printed.gross, Sysr().kpkerekit));
        const QString note = FromCp1250(order.note);
        // The note is cut by position: characters 0 to 24 go to the first line and 25 to 51 to the
        // second. With noteEmpty set the second line stays blank and the third gets an "X"
        // instead.
        biz->SetText(QStringLiteral("*Megjegyzés1"), note.left(25).trimmed());
        biz->SetText(QStringLiteral("*Megjegyzés2"), printed.noteEmpty ? QString() : note.mid(25, 27).trimmed());
        biz->SetText(QStringLiteral("*Megjegyzés3"), printed.noteEmpty ? QStringLiteral("X") : QString());
        if (printed.marks) {
            vouchers::VoucherKeyOf(*printed.marks, biz->VoucherKey);
            marks[biz.get()] = *printed.marks;
        }
        form.BizAdd(std::move(biz), payee);
    }
    // Vouchers are marked from here, image by image, and not while the forms are built, so an
    // order that is never printed leaves its voucher as it was. The handler holds marks by
    // reference, which works because Execute runs before marks goes out of scope.
    form.OnBeforePrint = [this, &marks, today = run.today](TGSzamlaForm&, TBiz& printed) {
        const auto found = marks.find(&printed);
        if (found == marks.end())
            return;
        if (!MarkStoredTransferred({found->second}, today, *man_->Bizfej()))
            PrfStd().Alert(QStringLiteral("Az utalás jelölése nem sikerült"),
                           FromCp1250(QByteArrayView(found->second.bszam, 8)).trimmed(), true);
        // The entry goes whether or not the marking succeeded, so a second print of the same image
        // from this form does not mark the voucher again.
        marks.erase(found);
    };
    form.Execute();
}

} // namespace transfers
