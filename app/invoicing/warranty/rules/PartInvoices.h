// The part invoices of a closing invoice's partner that still have open
// retention invoices, over every business year down to the earliest one:
// their items and the items of their retention invoices in one work table,
// from which a part invoice is drawn into the closing invoice (its items
// appended with negated amounts). Once the closing invoice is saved the
// drawn part invoices are recoded as deducted and the due dates of their
// retention invoices moved to the closing invoice's; then the retention
// invoices are reported with what is still owed on them.
//
// A part invoice is listed only while one of its retention invoices is
// still open on the partner accounts (followed into the later years it was
// carried to). Each business year is read through a table manager of its
// own, so the caller's manager never changes year. The settling writes in
// one transaction.
#pragma once

#include "app/vouchers/VoucherImage.h"
#include "base/core/TPrfStdDates.h"
#include "base/memory/TMemTable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class TTopMan;

namespace warranty {

#pragma pack(push, 1)
// One row of the work table (220 bytes).
struct TPartItem {
    vouchers::TRow row;    // its voucher key and line number lead
    uint8_t partKey[12];   // a retention item's part invoice: type, number, year byte, two zeros
    uint8_t open;          // 1 listed, 0 drawn into the closing invoice
    char currency[3];      // from BIZDEV, blank without
    double foreign;        // from BIZDEV
};
#pragma pack(pop)
static_assert(sizeof(TPartItem) == 220);

// One line of "Részszámlák": a part invoice over its open items.
struct TPartInvoiceLine {
    uint8_t key[vouchers::kVoucherKeyLength];
    QString id;            // type-number-date
    PackedDate date{};
    double gross = 0;
    QByteArray currency;
    double foreignGross = 0;
};

// One line of the retention report.
struct TRetentionReportLine {
    QString invoice;       // short id
    double value = 0;
    PackedDate due{};
    double owed = 0;       // still open on the partner accounts
    bool Settled() const { return owed == 0; }
};

class TPartInvoices {
public:
    // partner (6) and currency (3, blank for the home currency) of the closing invoice.
    TPartInvoices(TTopMan& man, const QByteArray& partner, const QByteArray& currency);
    ~TPartInvoices();

    // Whether the table is the one of this partner (6) and currency (3).
    bool IsFor(const QByteArray& partner, const QByteArray& currency) const
    {
        return partner.leftJustified(6, ' ', true) == partner_ && currency.trimmed() == currency_;
    }

    // Fills the table once; later calls keep it.
    void Load();
    bool Loaded() const { return loaded_; }

    // The open part invoices in key order.
    std::vector<TPartInvoiceLine> Lines();
    // The open items of the part invoice, its retention items (matched by type and number).
    std::vector<TPartItem> ItemsOf(const uint8_t* key);
    std::vector<TPartItem> RetentionsOf(const uint8_t* key);

    // Marks the part invoice and its retention items drawn when its header
    // is still stored; false otherwise.
    bool Draw(const uint8_t* key);
    // The items of the part invoice drawn last, appended to items as rows of
    // the closing invoice; an article missing from the article file raises
    // EBorvikaException "A cikk hiányzik a törzsből".
    void AppendItems(vouchers::TItems& items, int& count);
    bool HasDrawn() const { return drawnAny_; }

    // Inside the closing invoice's save (its transaction, or one of its
    // own): the drawn part invoices deducted (status 1, 3, 11, 13 to 2, 6,
    // 3, 7, header and items), their retention invoices due on the closing
    // invoice's due date (4 bytes). A part invoice whose status moved since
    // it was drawn (another closing invoice deducted it) raises
    // ETranException naming it, and nothing is written.
    void SettleDrawn(const uint8_t (&due)[4]);
    // The retention invoices of the drawn part invoices.
    std::vector<TRetentionReportLine> RetentionReport();

    // The lines of a part invoice's notes.
    QStringList NotesOf(const uint8_t* key);

private:
    class TYears;
    void LoadYear(int year);
    bool Insert(const TPartItem& item);
    template <typename Each>
    void ForEach(Each each);

    TTopMan& man_;
    QByteArray partner_;
    QByteArray currency_;
    TMemTable table_;
    std::unique_ptr<TYears> years_;
    bool loaded_ = false;
    bool drawnAny_ = false;
    std::vector<uint8_t> lastDrawn_;
    std::map<std::vector<uint8_t>, uint8_t> drawnStatus_;  // the part invoices' status when drawn
};

// Deducted: (old mod 10) × 2 + old div 10 for 1, 3, 11 and 13; any other status stays.
uint8_t DeductedStatus(uint8_t status);

// The report's lines for the list viewer, "Tartozás" the amount still owed
// and "Teljesítve" "Igen" when nothing is.
QStringList RetentionReportLines(const std::vector<TRetentionReportLine>& lines, int decimals);

} // namespace warranty
