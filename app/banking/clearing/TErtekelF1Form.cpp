/*
 * Turns the marked rows of an edited revaluation sheet into vouchers. A click first checks the
 * exchange-difference account, then walks down the sheet, reading the identity, difference and day
 * from the cells and matching each invoice to the row the list had collected. Rows that cannot be
 * posted are gathered on the way and reported after the loop, before the viewer closes.
 */
#include "app/banking/clearing/TErtekelF1Form.h"

#include "app/banking/clearing/PostingSheet.h"
#include "app/banking/clearing/rules/Revaluation.h"
#include "app/vouchers/RecordOps.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TSysr.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"

#include <QApplication>
#include <QPushButton>

#include <algorithm>
#include <cstring>

namespace clearing {
namespace {

// The invoice a row names: type, number and the "yy.mm.dd" date of columns 1 to 3, partner column 4.
bool RowInvoice(const TF1Book6& book, int r, vouchers::THeader& invoice)
{
    // Fields that the sheet does not name keep the values of ZeroHeader, so only the key part of
    // this header has a meaning.
    invoice = vouchers::ZeroHeader();
    const QStringList day = book.Text(r, kErtDate).trimmed().split(TPrfStdDates::DateSeparator);
    bool typeOk = false;
    const int type = book.Text(r, kErtType).trimmed().toInt(&typeOk);
    // Just types 1 and 2 and a date of three parts are accepted, so "24.03.15" gives the bytes 24,
    // 3 and 15.
    if (!typeOk || (type != 1 && type != 2) || day.size() != 3)
        return false;
    invoice.btip = uint8_t(type);
    // Brought back to the fixed 8 bytes of the stored field, since the match against the list
    // compares bytes and not trimmed text.
    std::memcpy(invoice.bszam, vouchers::ops::FixedCode(ToCp1250(book.Text(r, kErtNumber).trimmed()), 8).constData(),
                8);
    for (int n = 0; n < 3; ++n)
        invoice.bdatum[n] = uint8_t(day[n].toInt());
    std::memcpy(invoice.ugyf, vouchers::ops::FixedCode(ToCp1250(book.Text(r, kErtPartner).trimmed()), 6).constData(),
                6);
    return true;
}

} // namespace

TErtekelF1Form::TErtekelF1Form(TF1Form& viewer, TTopMan& man, int firstDataRow, std::vector<TRevaluationRow> listed,
                               const QString& caption)
    : QObject(&viewer), viewer_(viewer), man_(man), firstRow_(firstDataRow), listed_(std::move(listed))
{
    setObjectName(QStringLiteral("ErtekelF1Form"));
    vouchers::LoadAccountList(customer_, 0);
    vouchers::LoadAccountList(supplier_, 1);
    Konyvel = AddViewerButton(viewer, "KonyvelBtn", caption.isEmpty() ? QStringLiteral("&Könyvelés") : caption);
    connect(Konyvel, &QPushButton::clicked, this, [this] { KonyvelClick(); });
}

int TErtekelF1Form::KonyvelClick()
{
    TF1Book6& book = viewer_.F1Book();
    int posted = 0;
    QStringList notNumbers;
    TPassedOver passedOver;
    // Qt stacks override cursors, so each way out of the loop has to restore this one exactly
    // once, before a message is shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        CheckRevaluationAccount(man_, Sysr().arfstar);
        // The first row with an empty type ends the loop, so the sum row is not reached and rows
        // below a gap are not seen.
        for (int r = firstRow_; !book.Text(r, kErtType).trimmed().isEmpty(); ++r) {
            if (book.Text(r, kErtMark).trimmed().isEmpty())
                continue;
            const std::optional<double> difference = CellAmount(book, r, kErtDifference);
            vouchers::THeader invoice{};
            if (!difference) {
                // Named as type-number-date, for example 1-123-24.03.15, and the loop goes on with
                // the next row.
                notNumbers << book.Text(r, kErtType).trimmed() + u'-' + book.Text(r, kErtNumber).trimmed() + u'-'
                                  + book.Text(r, kErtDate).trimmed();
                continue;
            }
            // A difference of exactly 0 needs no voucher; that row is left out without a message,
            // as is one that names no invoice.
            if (*difference == 0 || !RowInvoice(book, r, invoice))
                continue;
            // The row as the list found it; an invoice typed over is none of the list's.
            const auto row = std::find_if(listed_.begin(), listed_.end(), [&invoice](const TRevaluationRow& listed) {
                // Only the key bytes are compared, as the rest of the header built from the sheet
                // is not filled.
                return std::memcmp(&listed.invoice, &invoice, vouchers::kVoucherKeyLength) == 0;
            });
            if (row == listed_.end())
                continue;
            PackedDate day;
            // The day comes from the sheet and not from the form, whose date may have been changed
            // since the list was made.
            TPrfStdDates::StrToDatum(book.Text(r, kErtDay).trimmed(), day);
            const QDate date(day.Century * 100 + day.Year, day.Month, day.Day);
            // The amount is the one in the cell, so a difference the user has overwritten is
            // posted as overwritten.
            if (PostRevaluation(man_, *row, *difference, date, Sysr().arfstar, customer_, supplier_, passedOver))
                ++posted;
        }
    } catch (const Exception& error) {
        // An exception ends the whole posting. The count still includes the rows done before it,
        // but the lists of left-out rows are not shown.
        QApplication::restoreOverrideCursor();
        PrfStd().Alert(error.Message());
        viewer_.close();
        return posted;
    }
    QApplication::restoreOverrideCursor();
    TellNotNumbers(notNumbers);
    if (!passedOver.IsEmpty())
        PrfStd().Alert(passedOver.Text());
    viewer_.close();
    return posted;
}

} // namespace clearing
