/*
 * Prints one tick-off row on the report's current line, in one of two shapes chosen by its kind,
 * and moves on.
 */
#include "app/vouchers/tickoff/TickOffSheet.h"

#include "base/core/TPrfStdFields.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"

namespace vouchers::tickoff {
namespace {

constexpr int kAmountKind = 5;
constexpr int kTextKind = 6;

QString DbText(const char* field, int length)
{
    // The record fields are fixed in width and carry no terminator, so the length has to be passed
    // along.
    return TPrfStdFields::FromDbText(QByteArrayView(field, length));
}

} // namespace

void WriteTickOffRow(TF1Pri& pri, const TTickOffRow& row, const QString& balanceLabel)
{
    if (row.kind == BalanceRow) {
        pri.StyleTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
        pri.WriteCell(1, balanceLabel, kTextKind);
        pri.WriteFloat(5, 2, row.debit, kAmountKind);
        pri.WriteFloat(6, 2, row.credit, kAmountKind);
        // Positive is still open: 100 invoiced and 60 settled print 40. A settlement without an
        // invoice has debit 0 and prints as a negative amount.
        pri.WriteFloat(7, 2, row.debit - row.credit, kAmountKind);
        pri.NewLine();
        pri.NewLine();
        return;
    }
    pri.WriteInt(1, row.btip, 0);
    pri.WriteCell(2, DbText(row.bszam, 8).trimmed(), kTextKind);
    pri.WriteShortDate(3, 0, row.month, row.day, 2);
    pri.WriteCell(4, QString::number(row.htip) + u' ' + DbText(row.hszam, 8).trimmed(), kTextKind);
    // An invoice row thus leaves the credit column empty, and a settlement row the debit column.
    if (row.debit != 0)
        pri.WriteFloat(5, 2, row.debit, kAmountKind);
    if (row.credit != 0)
        pri.WriteFloat(6, 2, row.credit, kAmountKind);
    pri.WriteInt(8, row.process, 0);
    pri.WriteCell(9, DbText(row.text, 25).trimmed(), kTextKind);
    pri.NewLine();
}

} // namespace vouchers::tickoff
