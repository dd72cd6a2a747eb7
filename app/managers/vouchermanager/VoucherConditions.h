// The conditions of the voucher manager's list and the test its row filter
// applies to every candidate header. Header conditions are tested on the
// header; item conditions (article, movement code, accounts, job number,
// posting note) hold when one of the voucher's item rows meets them, an
// article also through a component row (BIZVAR) of an item.
#pragma once

#include "app/vouchers/VoucherImage.h"

#include <QByteArray>

#include <array>
#include <cstdint>

class TTopFile;

namespace vouchermanager {

// Texts are in the database code page, cut to their widths; an empty text,
// a movement code 0, a bound 0 and an all-zero date are not given.
struct TVoucherConditions {
    static constexpr uint8_t AnyType = 255;

    uint8_t VoucherType = AnyType;
    QByteArray Number;  // 8
    bool NumberExact = false;
    QByteArray Partner;  // 6
    bool PartnerExact = false;
    QByteArray Article;  // 8
    bool ArticleExact = false;
    uint16_t Movement = 0;
    QByteArray Debit;  // 8, the item's ledger account 1
    bool DebitExact = false;
    QByteArray Credit;  // 8, the item's ledger account 2
    bool CreditExact = false;
    QByteArray JobNumber;  // 12
    bool JobNumberExact = false;
    QByteArray Reference;  // 8, the reference voucher's number
    bool ReferenceExact = false;
    double ValueFrom = 0;
    double ValueTo = 0;
    // Century, year, month, day.
    std::array<uint8_t, 4> DateFrom{};
    std::array<uint8_t, 4> DateTo{};
    QByteArray Note;  // 40, the posting note: always contained

    bool operator==(const TVoucherConditions&) const = default;
};

// Widths of the texts as the dialog cuts them.
constexpr int NumberWidth = 8, PartnerWidth = 6, ArticleWidth = 8, AccountWidth = 8, JobNumberWidth = 12,
              NoteWidth = 40;

// Exact: the trimmed field equals the text; otherwise the text occurs in
// the field. An empty text matches every field.
bool TextMatches(QByteArrayView field, const QByteArray& text, bool exact);

// Whether the list shows the voucher: never a header of type 97, 98 or 99;
// else every given condition holds. The item rows are read (BIZTET by the
// voucher key and line 1 to tetdb, BIZVAR of an item with component rows)
// only when an item condition is given.
bool VoucherMatches(const TVoucherConditions& conditions, const vouchers::THeader& header, TTopFile& biztet,
                    TTopFile& bizvar);

} // namespace vouchermanager
