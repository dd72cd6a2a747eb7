// The advance vouchers of a partner that an invoice can still deduct, and
// the deduction item images made from a chosen one. No widgets: the list
// window (TIbizlis) and the split (Teloleglis) call these, and so do the
// tests.
#pragma once

#include "app/vouchers/VoucherImage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

class TTopFile;

namespace advances {

using vouchers::THeader;
using vouchers::TItemImage;
using vouchers::TRow;
using TVoucherKey = std::array<uint8_t, vouchers::kVoucherKeyLength>;

TVoucherKey KeyOf(const THeader& header);

// The files the list reads; currencyRows (BIZDEV), movements (MOZGAS) and
// extensions (EXTEND) may be null where they are not needed.
struct TAdvanceFiles {
    TTopFile* headers = nullptr;
    TTopFile* items = nullptr;
    TTopFile* articles = nullptr;
    TTopFile* currencyRows = nullptr;
    TTopFile* movements = nullptr;
    TTopFile* extensions = nullptr;
};

// What the list asks of the sales parameters.
struct TAdvanceParameters {
    // The advance item test (voucher type, article, movement code).
    std::function<bool(int btip, const QByteArray& article, int kod)> isAdvanceItem;
    // The advance deduction code of an invoice kind and a currency.
    std::function<int(int kind, const QByteArray& currency)> deductionCode;
    // The deduction codes of other items, for customers (kinds 1, 7) and
    // for suppliers.
    uint16_t customerDeduction = 0;
    uint16_t supplierDeduction = 0;
    // The default advance article, whose items make no deduction row.
    QByteArray defaultAdvanceArticle;

    // The values of the running program.
    static TAdvanceParameters Current();
};

// One row of the list.
struct TAdvanceVoucher {
    THeader header;
    QByteArray currency = QByteArray(3, ' ');
    double foreignValue = 0;
};

// The partner's advance vouchers for an invoice of kind: those of type 3
// (kind 1 or 7) or 4, then those of type 7 or 8, each in number order.
// A voucher is offered when it holds an advance item, is valid, has a
// positive total and no reference date, and is not in chosen.
std::vector<TAdvanceVoucher> ListAdvanceVouchers(const TAdvanceFiles& files, const TAdvanceParameters& parameters,
                                                 int kind, const QByteArray& partnerCode,
                                                 const std::vector<TVoucherKey>& chosen);

// The text of a header-list column (the ids of the design columns, 0..15).
QString AdvanceColumnText(const TAdvanceVoucher& voucher, int column);
constexpr int kAdvanceColumnCount = 16;

// The item-list rows of a voucher (VAT rows left out): article code,
// article name, value, foreign value, job number.
std::vector<QStringList> AdvanceItemTexts(const TAdvanceFiles& files, const THeader& header);
constexpr int kItemColumnCount = 5;

// The voucher a notes-less voucher's first item refers to: its text begins
// with the type digit and the number ("3-00000012" or "300000012"). False
// when the text names none or it does not exist.
bool ReferredVoucher(TTopFile& headers, const TRow& firstItem, THeader& referred);

// The notes of a voucher: the lines of its extension record, or, without
// one, those of the voucher its first item refers to.
QStringList AdvanceNotes(const TAdvanceFiles& files, const THeader& header);

// Appends one zero-filled image per item of the voucher; the advance items
// (other than the default advance article) and the VAT rows become
// deduction rows with the negated amounts. A missing or unreadable
// deduction code shows its message, takes back what this call appended and
// returns false.
bool AppendDeductionItems(const TAdvanceFiles& files, const TAdvanceParameters& parameters, int kind,
                          const TVoucherKey& voucher, std::vector<TItemImage>& list);

} // namespace advances
