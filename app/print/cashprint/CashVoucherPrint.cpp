/*
 * Builds the printable document of a cash voucher. PrintCashVoucher loads the voucher, settles
 * whether it prints as a receipt or a payment, adds up its rows on the cash account and fills the
 * TBiz texts, which are addressed by their "*" names. That one decision selects the account side
 * and the mask, so the two cannot disagree. CashVoucherPrinter wraps this into a callback that
 * hands the document to a window.
 */
#include "app/print/cashprint/CashVoucherPrint.h"

#include "app/records/users/TUsersNames.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/VoucherLoad.h"

#include "base/core/CodePage.h"
#include "base/core/NumberToWords.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"

#include <cmath>
#include <cstring>

namespace vouchers {
namespace {

constexpr uint8_t kReceipt = 7;
constexpr uint8_t kPayment = 8;
constexpr uint8_t kStorno = 9;

// Joins type, number and date with hyphens, so number 123 of type 7 begins "7-123-".
QString Identity(const THeader& header)
{
    return QString::number(header.btip) + u'-' + FromCp1250(QByteArrayView(header.bszam, 8)).trimmed() + u'-'
        + TPrfStdDates::Datum3ToStr(Date3{header.bdatum[0], header.bdatum[1], header.bdatum[2]});
}

// The configured signatory wins; if it is blank, the long name of the current user is taken.
QString Signatory()
{
    const QString name = Sysr().alairo.trimmed();
    return name.isEmpty() ? UsersNames().GetLongName(PrgIni().UserNumber) : name;
}

// The remark: the referenced voucher of a receipt, the reference number of
// a payment, else the first item's text (or its movement's name).
QString Remark(TTopMan& man, const THeader& header, const TItems& items, int count)
{
    const QString basis = Tr(QStringLiteral("rsPbmegj=számú bizonylat alapján"));
    if (header.btip == kReceipt) {
        THeader referenced{};
        uint8_t key[kVoucherKeyLength];
        // The key is the type in byte 0, the number in bytes 1 to 8 and the date in bytes 9 to 11;
        // the first byte of hdatum is left out.
        key[0] = header.htip;
        std::memcpy(key + 1, header.hszam, 8);
        std::memcpy(key + 9, header.hdatum + 1, 3);
        // If the referenced voucher is not found, the receipt goes on to the item text rules
        // below.
        if (ops::ReadEqual(man.Bizfej(), 0, key, kVoucherKeyLength, referenced))
            return QString::number(referenced.btip) + u' '
                + FromCp1250(QByteArrayView(referenced.bszam, 8)).trimmed() + u' ' + basis;
    }
    if (header.btip == kPayment && !IsBlank(header.hszam, 8))
        return FromCp1250(QByteArrayView(header.hszam, 8)) + u' ' + basis;
    // Unless pbmegj is 1, only a voucher with exactly one item takes its remark from the item.
    if (Sysr().pbmegj != 1 && count != 1)
        return QString();
    const TItemImage& first = items[0];
    // A text starting with a blank counts as empty here: with listamegj set, the movement's name
    // is looked up by the two-byte code. If that fails, the item's own text is used after all.
    if (first.szoveg[0] == ' ' && Sysr().listamegj) {
        schema::MOZGAS_Record movement{};
        if (ops::ReadEqual(man.Mozgas(), 0, &first.kod, 2, movement))
            return FromCp1250(QByteArrayView(movement.nev, sizeof movement.nev)).trimmed();
    }
    return FromCp1250(QByteArrayView(first.szoveg, sizeof first.szoveg)).trimmed();
}

} // namespace

// Gives null both when loading fails and when the type is refused, but only the refusal shows a
// message. The caller's header is left alone; the work is done on a copy.
std::unique_ptr<TBiz> PrintCashVoucher(TTopMan& man, const THeader& header)
{
    THeader loaded = header;
    TItems items;
    ClearItems(items);
    bool splitRows = false, currency = false;
    QByteArray firstJob;
    int count = 0;
    if (!LoadVoucherImage(man.Bizfej(), man.Biztet(), man.Bizdev(), splitRows, firstJob, items, currency, count,
                          loaded, man.Ctorzs(), man.Mozgas()))
        return nullptr;
    bool payment = false;
    // A storno (9) of a receipt (7) pays money out and so prints as a payment; a storno of a
    // payment (8) leaves payment false and prints as a receipt. Every other type is refused.
    if (loaded.btip == kPayment || (loaded.btip == kStorno && loaded.htip == kReceipt))
        payment = true;
    else if (loaded.btip != kReceipt && !(loaded.btip == kStorno && loaded.htip == kPayment)) {
        PrfStd().Alert(Tr(QStringLiteral("rsNopenztarbiz=Nem pénztárbizonylat")), Identity(loaded), true);
        return nullptr;
    }

    const TItemImage& first = items[0];
    // The cash account is on the fk2 side for a payment and on the fk1 side for a receipt; the
    // rows below are compared on the same side.
    const QByteArray cashAccount = QByteArray(payment ? first.fk2 : first.fk1, 8).trimmed();
    double amount = 0;
    QByteArray currencyCode = QByteArray(3, ' ');
    // The rows are read again by number, starting at 1; a number without a row is skipped.
    for (int line = 1; line <= loaded.tetdb; ++line) {
        uint8_t key[kRowKeyLength];
        RowKeyOf(loaded, uint8_t(line), key);
        TRow row{};
        if (!ops::ReadEqual(man.Biztet(), 0, key, kRowKeyLength, row))
            continue;
        // The account was trimmed, so this compares a prefix: 381 also takes in a row on 3811.
        if (!QByteArrayView(payment ? row.fk2 : row.fk1, 8).startsWith(cashAccount))
            continue;
        schema::BIZDEV_Record foreign{};
        // The currency record shares the row's key. A row that has one counts with its currency
        // value, a row without one with ertek. The code stays blank until such a record turns up,
        // and a blank code later selects forint.
        if (currency && ops::ReadEqual(man.Bizdev(), 0, key, kRowKeyLength, foreign)) {
            amount += foreign.devertek;
            currencyCode = QByteArray(foreign.dev, 3);
        } else {
            amount += row.ertek;
        }
    }

    auto biz = std::make_unique<TBiz>();
    biz->Header = loaded;
    biz->Items = items;
    biz->ItemCount = count;
    biz->PrintKind = TBiz::CashVoucherPrint;
    biz->CopyNumber = 1;
    biz->MaskName = payment ? Sysr().wkiadbiz : Sysr().wbevetbiz;
    biz->SetText(QStringLiteral("*Aláíró"), Signatory());
    schema::UGYFEL_Record partner{};
    // A partner that is not found prints as an empty name.
    biz->SetText(QStringLiteral("*Vevő neve"),
                 ops::ReadEqual(man.Ugyfel(), 0, loaded.ugyf, 6, partner)
                     ? FromCp1250(QByteArrayView(partner.nev, sizeof partner.nev)).trimmed()
                     : QString());
    biz->SetText(QStringLiteral("*Tulajdonos"),
                 FromCp1250(QByteArrayView(OwnCompanyRecord().cegnev, sizeof OwnCompanyRecord().cegnev)).trimmed());
    biz->SetText(QStringLiteral("*Számla kelt"),
                 PrgIni().CenturyText()
                     + TPrfStdDates::Datum3ToStr(Date3{loaded.bdatum[0], loaded.bdatum[1], loaded.bdatum[2]}));
    biz->SetText(QStringLiteral("*Számlaszám"), QString::number(loaded.btip) + u'-'
                                                   + FromCp1250(QByteArrayView(loaded.bszam, 8)).trimmed());
    biz->SetText(QStringLiteral("*Idegen bizonylat-azonosító"),
                 FromCp1250(QByteArrayView(loaded.LBszam, sizeof loaded.LBszam)).trimmed());
    biz->SetText(QStringLiteral("*Főkönyvi szám"), FromCp1250(cashAccount));
    const bool foreignAmount = !IsBlank(currencyCode.constData(), 3);
    biz->SetText(QStringLiteral("*Számlaérték Brutto"),
                 foreignAmount ? TPrfStdNumbers::FloatToFixed(amount, Sysr().kpdevker) + u' ' + FromCp1250(currencyCode)
                               : TPrfStdNumbers::MoneyToStr(amount, Sysr().kpkerekit));
    // The words give whole units only, halves rounded away from zero: 1234.50 is spelled out as
    // 1235, while the figures are formatted from the unrounded amount.
    const double whole = std::round(amount);
    biz->SetText(QStringLiteral("*Azaz 0,00 Ft"),
                 Tr(QStringLiteral("rsAzaz=azaz")) + u' ' + NumberToWords(&whole, 'd') + u' '
                     + (foreignAmount ? FromCp1250(currencyCode) : Tr(QStringLiteral("rsStDev=forint"))));
    biz->SetText(QStringLiteral("*Megjegyzés1"), Remark(man, loaded, items, count));
    return biz;
}

// The callback keeps a reference to man, which must outlive it, but its own copy of window. The
// document is built even without a window, so a refused voucher still brings its message. The
// window takes over ownership of the document.
std::function<void(const THeader&)> CashVoucherPrinter(TTopMan& man, TGraphicPrintWindow window)
{
    return [&man, window](const THeader& cashVoucher) {
        std::unique_ptr<TBiz> document = PrintCashVoucher(man, cashVoucher);
        if (document && window)
            window(std::move(document), FromCp1250(QByteArrayView(cashVoucher.bszam, 8)).trimmed());
    };
}

} // namespace vouchers
