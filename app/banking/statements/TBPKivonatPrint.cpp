// "Kivonat nyomtatás": the statement shown as a sheet, one line per row:
// the invoice it pays with its value, the statement voucher the row was
// posted in with its value on the bank's side, what the invoice keeps
// open beyond it, and the row's text. The labels come from fkv321b.
#include "app/banking/statements/TBPKivonat.h"

#include "app/banking/statements/rules/Statement.h"
#include "base/controls/TSuperIO.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/grids/TXGrid.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/VoucherTexts.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "engine/btrcall.h"

#include <cstring>
#include <memory>

namespace {

constexpr int kText = 6, kAmount = 12;

} // namespace

// Finds one of the two vouchers of a row: with reference set, the invoice it pays, by type, number
// and date; otherwise the voucher it was posted in, by its record position. False means there is
// none or it cannot be read.
bool TBPKivonat::ReadRowVoucher(const banking::TStatementRow& row, bool reference, vouchers::THeader& header)
{
    TTopFile* bizfej = man_.Bizfej();
    // Tells the engine how large the buffer is; it must be set before either kind of read.
    bizfej->DataLen = sizeof header;
    if (!reference)
        return row.position != 0 && bizfej->GetDirectRecord(row.position, &header);
    if (row.htip == 0 || vouchers::IsBlank(row.hszam, 8))
        return false;
    // The key is 12 bytes long: one for the type, eight for the number and three for the date. The
    // date is needed because an equal match is asked for.
    uint8_t key[255] = {};
    key[0] = row.htip;
    std::memcpy(key + 1, row.hszam, 8);
    std::memcpy(key + 9, row.hdatum, 3);
    return bizfej->btrv(engine::op::kGetEqual, &header, 0, key);
}

void TBPKivonat::PrintClick()
{
    QStringList labels;
    PrfStd().ReadTextLines(QStringLiteral("fkv321b"), labels, 19);
    // Labels 0 to 6 are used below, so a short or missing text file gives blank labels instead of
    // an index out of range.
    while (labels.size() < 7)
        labels << QString();
    const std::vector<banking::TStatementRow> rows = GridRows();
    auto* viewer = new TF1Form(this);
    // The viewer deletes itself when it is closed, so it is created on the heap and not touched
    // after ShowModalScripted.
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setWindowTitle(labels[0]);
    // The number is filled with leading zeros to the width of the statement number: "7" with a
    // width of 4 prints as "0007".
    const QString number = Kivonat->PostScript().trimmed()
        + Kivonat->Text().trimmed().rightJustified(accounts_.idLength, u'0');
    // Declared before it is filled because the page header function uses pri itself. That function
    // may run only once the assignment is done, which holds for the NewPage call below.
    std::unique_ptr<TF1Pri> pri;
    pri = std::make_unique<TF1Pri>(
        viewer->F1Book(),
        [&] {
            pri->WritePageHeader(labels[0], QStringLiteral("FKV321B"));
            pri->StyleInfoRows(1, pri->ColCount, pri->Book->Row(), 4);
            const std::pair<QString, QString> info[] = {
                {labels[1], number},
                {labels[2], FkvSzla->Text().trimmed()},
                {labels[3], QString::number(Jovair->GetAsDouble(), 'f', 2)},
                {labels[4], QString::number(Terhel->GetAsDouble(), 'f', 2)},
            };
            for (const auto& [label, value] : info) {
                pri->WriteCell(1, label, kText);
                pri->WriteCell(2, value, kText);
                pri->NewLine();
            }
            pri->StyleColumnHeader(1, pri->ColCount, pri->Book->Row(), 1);
            pri->WriteRow(1, labels[5], QStringLiteral("ccccccc"));
            pri->NewLine();
        },
        labels[6], false);
    pri->NewPage(false);
    for (const banking::TStatementRow& row : rows) {
        // Fresh empty headers for each row, so nothing of the previous row's vouchers can show in
        // this line.
        vouchers::THeader invoice{}, voucher{};
        double invoiceValue = 0;
        if (ReadRowVoucher(row, true, invoice)) {
            invoiceValue = invoice.ertek;
            pri->WriteCell(1, BizIdShortText(&invoice, u'b'), kText);
            pri->WriteFloat(2, 2, invoiceValue, kAmount);
        }
        if (ReadRowVoucher(row, false, voucher)) {
            pri->WriteCell(3, BizIdShortText(&voucher, u'b'), kText);
            // A bank account on the first side puts the value in column 4, on the second side in
            // column 5. A row with no bank account on either side gets neither.
            if (accounts_.IsBankAccount(QByteArrayView(row.fk1, 8)))
                pri->WriteFloat(4, 2, voucher.ertek, kAmount);
            else if (accounts_.IsBankAccount(QByteArrayView(row.fk2, 8)))
                pri->WriteFloat(5, 2, voucher.ertek, kAmount);
            // An invoice of 1000 with a row voucher of 400 shows 600. Other payments of the
            // invoice are not counted here.
            if (invoiceValue != 0)
                pri->WriteFloat(6, 2, invoiceValue - voucher.ertek, kAmount);
        }
        pri->WriteCell(7, FromCp1250(QByteArrayView(row.szoveg, 40)).trimmed(), kText);
        pri->NewLine();
    }
    // The printer works on the viewer's book, which disappears when the viewer closes, so it has
    // to be released first.
    pri.reset();
    ShowModalScripted(static_cast<QWidget*>(viewer));
}
