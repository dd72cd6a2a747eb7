// Warranty retentions of an invoice: the rows the retention dialog keeps
// (each a retained amount with its due date and warranty article), the
// arithmetic that keeps their sum within the invoice total, and the
// vouchers a saved invoice gets for them: per row a retention invoice
// (type 1, qualification 19, or 20 on a closing invoice) holding the
// retained receivable until the row's due date, and a credit note (type 3)
// taking it off the invoice.
//
// The retention invoices are numbered from a copy of the voucher settings
// with the retention mask "garbiz" as the type-1 prefix (the credit notes as
// the company numbers them): the program's
// settings are never changed, so no other window numbers with the mask and
// nothing is left to put back when a save fails. All vouchers of one
// invoice are saved in one transaction: all of them or none.
#pragma once

#include "app/vouchers/VoucherImage.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

class TTopMan;

namespace warranty {

constexpr uint8_t kRetentionQualification = 19;
constexpr uint8_t kClosingRetentionQualification = 20;

// The SYSTEM parameters of retentions.
struct TRetentionParameters {
    QList<QByteArray> articles;  // garcikk1, garcikk2, ...: 8 each
    QByteArray mask;             // garbiz: the type-1 prefix of retention invoices, blank: the company's
    uint16_t movement = 0;       // tfkv
    QByteArray debitAccount;     // garmkod, 8
    QByteArray creditAccount;    // kompenzal, 8
    int homeDecimals = 0;        // kpartiz
    int foreignDecimals = 2;     // kpdevartiz
    static TRetentionParameters Current();
};

// The invoice the retentions are taken from, as the item window gives it.
struct TRetentionInvoice {
    PackedDate date{};
    int term = 0;          // days from the voucher date to the due date, 0 when it lies before
    QByteArray currency;   // 3, blank: the home currency
    double rate = 1;
    double total = 0;      // of its item rows
    bool HasCurrency() const { return !currency.trimmed().isEmpty(); }
};

struct TRetentionRow {
    PackedDate due{};
    int days = 0;
    QByteArray article;  // 8
    QString name;
    double foreign = 0;  // in the invoice's currency
    double home = 0;
    // Only these make vouchers.
    bool Qualifies() const { return home > 0 && !article.trimmed().isEmpty(); }
};

class TRetentionRows {
public:
    TRetentionRows(const TRetentionParameters& parameters, const TRetentionInvoice& invoice)
        : parameters_(parameters), invoice_(invoice) {}

    void SetInvoice(const TRetentionInvoice& invoice) { invoice_ = invoice; }
    const TRetentionInvoice& Invoice() const { return invoice_; }

    // The total less every row's home amount.
    double Deductible() const;
    // A row due after the invoice's term with the article and name given
    // (the first warranty article), both amounts 0.
    TRetentionRow NewRow(const QByteArray& article, const QString& name) const;
    // The due date typed: the days follow; the days typed: the due date follows.
    void SetDue(TRetentionRow& row, const PackedDate& due) const;
    void SetDays(TRetentionRow& row, int days) const;
    // An amount typed into the row at index: the other amount follows by the
    // rate, and a retention above what is left is cut so that the deductible
    // amount is exactly 0.
    void SetForeign(int index, double foreign);
    void SetHome(int index, double home);
    // A row may follow the last only when that one qualifies and something
    // is left to deduct.
    bool CanAddRow() const;

    std::vector<TRetentionRow> rows;

private:
    double RoundHome(double value) const;
    double RoundForeign(double value) const;

    const TRetentionParameters& parameters_;
    TRetentionInvoice invoice_;
};

// The retention vouchers of the saved invoice (re-read by its key; missing:
// EBorvikaException "Bizonylat fej olvasás hiba"). Nothing is made when the
// invoice has no VAT row or no row qualifies. creditAccount (8) is the
// credit account of the credit notes; fromClosing marks retentions of a
// closing invoice. False when a save was refused: then none is kept.
bool PostRetentions(TTopMan& man, const vouchers::TVoucherSettings& settings, const TRetentionParameters& parameters,
                    const vouchers::THeader& saved, const std::vector<TRetentionRow>& rows,
                    const TRetentionInvoice& invoice, bool fromClosing, const QByteArray& creditAccount);

// The numbering of retention invoices: the settings with prefix numbering
// and the mask as the type-1 prefix when the mask is not blank.
vouchers::TVoucherSettings RetentionNumbering(const vouchers::TVoucherSettings& settings, const QByteArray& mask);

} // namespace warranty
