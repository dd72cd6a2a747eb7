// A statement row on a VAT movement code: the VAT of the row above it,
// booked on the VAT article with the row above's partner and reference.
#include "app/banking/statements/TBPKivonat.h"

#include "app/vouchers/VatRows.h"
#include "base/core/CodePage.h"
#include "base/core/TSysr.h"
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

void TBPKivonat::FillVatRow(int row, uint16_t code)
{
    const QByteArray article = Sysr().afakod.left(8);
    tetelek->SetCellText(ColArticle, row, FromCp1250(article).trimmed());
    tetelek->SetCellText(ColVatMarker, row, QStringLiteral("3"));
    const int previous = row - 1;
    const double rate = previous >= 1 ? tetelek->Cell(ColVatRate, previous).trimmed().toDouble() : 0;
    if (rate == 0)
        return;
    tetelek->SetCellText(ColVatRate, row, tetelek->Cell(ColVatRate, previous));
    // A receipt's VAT comes in on the account the row above booked the
    // payment from; a payment's goes out on the one it booked it to.
    if (InList(kCustomerBank, code) || InList(kCredit, code) || InList(kCashIn, code))
        tetelek->SetCellText(ColDebit, row, tetelek->Cell(ColDebit, previous));
    else
        tetelek->SetCellText(ColCredit, row, tetelek->Cell(ColCredit, previous));
    for (int col : {ColRefType, ColRefNumber, ColRefDate, ColPartner})
        tetelek->SetCellText(col, row, tetelek->Cell(col, previous));
    const double vat = tetelek->Cell(ColAmount, previous).trimmed().toDouble() * rate / 100 + 0.001;
    tetelek->SetCellText(ColAmount, row, QString::number(vat, 'f', RowDecimals(row)));
    schema::CTORZS_Record record{};
    uint8_t key[255] = {};
    std::memcpy(key, article.leftJustified(8, ' ').constData(), 8);
    man_.Ctorzs()->DataLen = sizeof record;
    if (man_.Ctorzs()->btrv(engine::op::kGetEqual, &record, 0, key))
        tetelek->SetCellText(ColText, row, FromCp1250(QByteArrayView(record.cnev, 40)).trimmed());
}
