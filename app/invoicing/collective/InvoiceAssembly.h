// The invoice assembly of the collective invoicing runs: rows are priced
// and collected for one partner's invoice, then the invoice is recalculated,
// given its VAT rows and saved with the run's note, and the saved invoices
// go to one print form in the run's order. A preview run saves nothing and
// keeps one list row per item instead.
//
//     TInvoiceAssembly assembly(data, options);
//     assembly.Begin(header);              // partner, type, dates
//     assembly.AddRow(source);             // priced, or skipped (void article)
//     assembly.Finish();                   // one or more saved invoices
//     ...
//     assembly.PrintCollected(szamla);
//
// An invoice holds at most 255 rows with its VAT rows: the rows beyond go on
// a further invoice of the same partner and type, numbered on.
#pragma once

#include "app/vouchers/ArticleDiscounts.h"
#include "app/vouchers/PriceSettings.h"
#include "app/vouchers/VoucherImage.h"
#include "schema/records/UGYFEL.h"

#include <QString>

#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TDMFkw32;
class TSzamla;

namespace vouchers {
class TTetelSave;
}

namespace invoicing {

// The order of the printed invoices.
enum class TPrintOrder { VoucherNumber, PartnerCode, PartnerForeignCode };

struct TAssemblyOptions {
    bool preview = false;
    // Stored as the note of every invoice saved, when not empty.
    QString note;
    TPrintOrder order = TPrintOrder::VoucherNumber;
    // The saves run inside the caller's transaction, and a failed save
    // raises EBorvikaException (minus stock: "Mínusz készlet", otherwise an
    // empty text after the save's own message), so that the caller rolls
    // back everything the invoice belongs with.
    bool callerTransaction = false;
};

// What one item row is made of.
struct TRowSource {
    uint16_t movementCode = 0;
    QByteArray article;     // article code
    double quantity = 0;
    double unitPrice = 0;   // the row's own price, for the price selection
    QByteArray currency;
    QByteArray jobNumber;
    QString text;           // the item text
    // Taken over as the net line value instead of pricing the row.
    std::optional<double> value;
    // The partner the row is priced for; the invoice's partner when null.
    const schema::UGYFEL_Record* pricingPartner = nullptr;
    // Written as the saved row's reference number (the delivery note it
    // came from) when not empty.
    QByteArray reference;
};

// One row of the preview list.
struct TPreviewRow {
    QString partner, partnerName, article, articleName;
    double quantity = 0;
    double value = 0;
};

class TInvoiceAssembly {
public:
    TInvoiceAssembly(TDMFkw32& data, const TAssemblyOptions& options);
    ~TInvoiceAssembly();
    TInvoiceAssembly(const TInvoiceAssembly&) = delete;
    TInvoiceAssembly& operator=(const TInvoiceAssembly&) = delete;

    // Starts the invoice of the header's partner and type; rows collected
    // and not finished are dropped. The header prices the rows and is the
    // invoice's header; its number is given when it is saved.
    void Begin(const vouchers::THeader& header);
    // Prices the row and collects it; false (nothing collected) when the
    // article is missing or void.
    bool AddRow(const TRowSource& source);
    int RowCount() const { return int(rows_.size()); }
    // The rows collected, for a run that merges them before Finish; a row
    // merged into another is dropped with DropLastRow.
    std::vector<vouchers::TItemImage>& Rows() { return rows_; }
    void DropLastRow();
    // Stored, each line as it stands, as the notes record and the search
    // keys of the invoices the next Finish saves (instead of the run's note).
    void SetNoteLines(const QStringList& lines) { noteLines_ = lines; }
    // Makes the invoices of the rows collected: none for a missing or void
    // partner or without rows. A save that fails has said why; the invoice
    // stays out of the print collection and the rows after it still go on.
    // Returns the number of invoices saved (listed in a preview).
    int Finish();
    // A save of the last Finish failed.
    bool Failed() const { return failed_; }

    // The invoices saved so far, in the order they were saved.
    const std::vector<vouchers::THeader>& Saved() const { return saved_; }
    // The caller's transaction was rolled back: the invoices saved in it
    // from the count on are gone.
    void ForgetSavedFrom(size_t count) { saved_.resize(std::min(count, saved_.size())); }
    const std::vector<TPreviewRow>& Preview() const { return preview_; }
    // Adds the saved invoices to the print form in the run's order and shows
    // it; false when nothing was collected.
    bool PrintCollected(TSzamla& szamla);

    vouchers::TTetelSave& Saver() { return *saver_; }
    // Each invoice just saved, with the rows of the collection it holds
    // ([first, first + count)); under callerTransaction what it writes
    // stands or falls with the invoice.
    std::function<void(const vouchers::THeader& invoice, size_t first, int count)> OnInvoiceSaved;

private:
    // The rows of one invoice from first: as many as fit beside their VAT
    // rows and a discount row.
    int RowsThatFit(size_t first) const;
    // Recalculates, adds the VAT rows and saves (or lists) rows
    // [first, first + count); true when saved or listed.
    bool MakeInvoice(size_t first, int count);
    QString OrderKey(const vouchers::THeader& header) const;
    // false, or raises when the save runs in the caller's transaction.
    bool Failure(bool minusStock) const;
    // The note lines as the saved invoice's notes record and search keys.
    void StoreNoteLines(vouchers::THeader& header);

    TDMFkw32& data_;
    TAssemblyOptions options_;
    // Read once a run, as the saver's voucher settings.
    vouchers::TPriceSettings priceSettings_;
    std::unique_ptr<vouchers::TTetelSave> saver_;
    vouchers::THeader header_{};
    // The header's partner, read at Begin; zero when it is missing.
    schema::UGYFEL_Record partner_{};
    std::vector<vouchers::TItemImage> rows_;
    // The reference number of each row, in the order of rows_.
    std::vector<QByteArray> references_;
    QStringList noteLines_;
    bool failed_ = false;
    vouchers::TDiscountEntries discounts_;
    std::vector<vouchers::THeader> saved_;
    std::vector<TPreviewRow> preview_;
};

} // namespace invoicing
