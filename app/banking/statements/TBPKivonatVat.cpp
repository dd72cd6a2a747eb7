// A statement row on a VAT movement code: the VAT of the row above it,
// booked on the VAT article with the row above's partner and reference.
// A row paying an advance invoice books the advance's own code, article
// and VAT rate, and the VAT row after it the advance's VAT.
#include "app/banking/statements/TBPKivonat.h"

#include "app/vouchers/AccountSums.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VatRows.h"
#include "base/core/CodePage.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"
#include "base/settings/Tert.h"
#include "schema/records/UGYFEL.h"
#include "base/grids/TXGrid.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"

#include <cstring>

namespace {

// Positions of the movement lists in TSysr::KindLists.
enum TKindList { kCustomerBank = 2, kSupplierBank, kCredit, kDebit, kCashIn, kCashOut };

bool InList(TKindList list, uint16_t code)
{
    return vouchers::IsVatMovementCode(Sysr().KindLists[size_t(list)], code);
}

} // namespace

bool TBPKivonat::IsVatCode(uint16_t code) const
{
    if (mode_.IsBank())
        return InList(kCustomerBank, code) || InList(kSupplierBank, code) || InList(kCredit, code)
            || InList(kDebit, code);
    return InList(kCashIn, code) || InList(kCashOut, code);
}

bool TBPKivonat::IsAdvanceRow(int row)
{
    if (row < 1)
        return false;
    return Ert().IsAdvanceItem(tetelek->Cell(ColType, row).trimmed().toInt(),
                               ToCp1250(tetelek->Cell(ColArticle, row).trimmed()).leftJustified(8, ' '),
                               tetelek->Cell(ColCode, row).trimmed().toInt());
}

bool TBPKivonat::FollowsAdvanceRow(int row)
{
    // Before the first row stands a blank article on code 255.
    if (row <= 1)
        return Ert().IsAdvanceItem(tetelek->Cell(ColType, row).trimmed().toInt(), QByteArray(8, ' '), 255);
    return IsAdvanceRow(row - 1);
}

void TBPKivonat::TakeAdvanceInvoice(int row, const vouchers::THeader& invoice)
{
    uint8_t itemKey[vouchers::kRowKeyLength];
    vouchers::RowKeyOf(invoice, 1, itemKey);
    uint8_t key[255] = {};
    std::memcpy(key, itemKey, sizeof itemKey);
    vouchers::TRow item{};
    man_.Biztet()->DataLen = sizeof item;
    if (!man_.Biztet()->btrv(engine::op::kGetEqual, &item, 0, key)
        || !Ert().IsAdvanceItem(invoice.btip, QByteArray(item.ckod, 8), item.kod))
        return;
    const int btip = tetelek->Cell(ColType, row).trimmed().toInt();
    const int code = Ert().AdvanceAccount(btip, FromCp1250(RowCurrency(row)));
    if (code != 0 && code != tetelek->Cell(ColCode, row).trimmed().toInt()) {
        const QString previous = tetelek->Cell(ColCode, row);
        tetelek->SetCellText(ColCode, row, QString::number(code));
        QByteArray debit, credit;
        if (ReadMovement(row, debit, credit)) {
            tetelek->SetCellText(ColDebit, row, FromCp1250(debit).trimmed());
            tetelek->SetCellText(ColCredit, row, FromCp1250(credit).trimmed());
        } else {
            tetelek->SetCellText(ColCode, row, previous);  // a code not stored changes nothing
        }
    }
    tetelek->SetCellText(ColArticle, row, FromCp1250(QByteArrayView(item.ckod, 8)).trimmed());
    tetelek->SetCellText(ColVatRate, row, QString::number(item.afa));
    // The posting settles the advance invoice named here.
    tetelek->SetCellText(ColText, row, BizIdText(&invoice, u'b'));
}

double TBPKivonat::AdvanceVat(int previous, double rate)
{
    schema::UGYFEL_Record partner{};
    uint8_t key[255] = {};
    std::memcpy(key, ToCp1250(tetelek->Cell(ColPartner, previous).trimmed()).leftJustified(6, ' ').constData(), 6);
    man_.Ugyfel()->DataLen = sizeof partner;
    if (!man_.Ugyfel()->btrv(engine::op::kGetEqual, &partner, 0, key))
        return 0;
    const double amount = tetelek->Cell(ColAmount, previous).trimmed().toDouble();
    switch (vouchers::GetPartnerEuVatKind(partner, saver_->Settings.ownCountryCode)) {
    case 0:  // the payment holds its VAT
        return amount * 100 / (rate + 100) * rate / 100 + 0.001;
    case 1:
        return amount * rate / 100 + 0.001;
    default:
        return 0;
    }
}

void TBPKivonat::FillVatRow(int row, uint16_t code)
{
    const QByteArray article = Sysr().afakod.left(8);
    tetelek->SetCellText(ColArticle, row, FromCp1250(article).trimmed());
    tetelek->SetCellText(ColVatMarker, row, QStringLiteral("3"));
    const int previous = row - 1;
    const double rate = previous >= 1 ? tetelek->Cell(ColVatRate, previous).trimmed().toDouble() : 0;
    // The VAT of an advance paid in the row above.
    const bool advance = previous >= 1
        && Ert().IsAdvanceItem(tetelek->Cell(ColType, row).trimmed().toInt(),
                               ToCp1250(tetelek->Cell(ColArticle, previous).trimmed()).leftJustified(8, ' '), code);
    if (rate == 0 && !advance)
        return;
    tetelek->SetCellText(ColVatRate, row, tetelek->Cell(ColVatRate, previous));
    // A receipt's VAT comes in on the account the row above booked the
    // payment from; a payment's goes out on the one it booked it to. An
    // advance's VAT keeps the VAT code's own accounts.
    if (!advance) {
        if (InList(kCustomerBank, code) || InList(kCredit, code) || InList(kCashIn, code))
            tetelek->SetCellText(ColDebit, row, tetelek->Cell(ColDebit, previous));
        else
            tetelek->SetCellText(ColCredit, row, tetelek->Cell(ColCredit, previous));
    }
    for (int col : {ColRefType, ColRefNumber, ColRefDate, ColPartner})
        tetelek->SetCellText(col, row, tetelek->Cell(col, previous));
    const double vat = advance ? AdvanceVat(previous, rate)
                               : tetelek->Cell(ColAmount, previous).trimmed().toDouble() * rate / 100 + 0.001;
    tetelek->SetCellText(ColAmount, row, QString::number(vat, 'f', RowDecimals(row)));
    const double previousRate = tetelek->Cell(ColRate, previous).trimmed().toDouble();
    if ((advance || vouchers::IsListedTertAccount(article)) && previousRate != 0)
        tetelek->SetCellText(ColCurrencyAmount, row, QString::number(vat / previousRate, 'f', RowDecimals(row)));
    schema::CTORZS_Record record{};
    uint8_t key[255] = {};
    std::memcpy(key, article.leftJustified(8, ' ').constData(), 8);
    man_.Ctorzs()->DataLen = sizeof record;
    if (man_.Ctorzs()->btrv(engine::op::kGetEqual, &record, 0, key))
        tetelek->SetCellText(ColText, row, FromCp1250(QByteArrayView(record.cnev, 40)).trimmed());
}
