// The compact order and offer entry: what leaving a value cell of a row
// computes, the checks before a save, and the customer-order voucher
// (type 10, qualified 7 for an order, 23 for an offer) its rows make.
#pragma once

#include "app/vouchers/VoucherImage.h"
#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace schema {
struct CTORZS_Record;
struct MOZGAS_Record;
}

namespace orders {

constexpr uint8_t kEntryOrder = 7;
constexpr uint8_t kEntryOffer = 23;
// A voucher of the entry holds at most this many rows; the grid refuses the next.
constexpr int kMaxEntryRows = 249;
constexpr int kEntryReferenceLength = 25;

// One row of the entry grid as numbers.
struct TEntryRow {
    QByteArray article;  // typed code, trimmed
    double quantity = 0;
    double price = 0;  // net unit price
    double value = 0;  // net value
    double gross = 0;
    double rate = 0;  // VAT percent
    QByteArray remark;
    bool Filled() const { return !article.trimmed().isEmpty(); }
};

enum class TEntryCell { Quantity, Price, Value, Gross };

// After the cell's text changed: the row's other figures follow it. A
// quantity of 0 counts as one piece (price and value are then the same).
void RecalcEntryRow(TEntryRow& row, TEntryCell changed);

// The first refusal of the grid before a save, in the system's words.
std::optional<QString> CheckItems(const std::vector<TEntryRow>& rows, const QByteArray& partner);

// The header fields the window holds.
struct TEntryFields {
    QByteArray partner;    // 6
    PackedDate fulfilment;
    QByteArray reference;  // the customer's own order number, 25
};

// The header of a saved entry: a stored one keeps everything but the three
// fields; a new one (already initialised and numbered) gets type 10, the
// qualification, today and status 1 too.
void FillEntryHeader(vouchers::THeader& header, const TEntryFields& fields, bool isNew, uint8_t mode,
                     const Date3& today, int count);

// The item of a filled row: the movement code with its name and accounts,
// the article's code, name, unit and kind, the row's quantity, net value,
// VAT rate and remark.
void FillEntryItem(vouchers::TItemImage& item, const TEntryRow& row, const schema::CTORZS_Record& article,
                   const schema::MOZGAS_Record& movement);

} // namespace orders
