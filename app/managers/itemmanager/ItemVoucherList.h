// "&Bizonylatok" without its widgets: the vouchers that move the article,
// each once however many of its rows name it, and the item lines of one of
// them in the columns the user chose.
#pragma once

#include "app/managers/columnsheader/ItemColumnCells.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class TTopMan;

namespace itemmanager {

// The voucher list's columns.
enum TArticleVoucherColumn { avType, avNumber, avDate, avPartner, avPartnerName, avWarehouse, avStatus,
                             ArticleVoucherColumnCount };

struct TArticleVoucher {
    QByteArray Key;     // the 12-byte voucher key
    QStringList Cells;  // ArticleVoucherColumnCount texts
};

// Voucher types 0 to 14 are listed.
constexpr int LastArticleVoucherType = 14;

// The vouchers of the article's rows in the order of the article key, the
// first row of each voucher giving its partner and status.
std::vector<TArticleVoucher> ArticleVouchers(TTopMan& man, const QByteArray& article);

// The item lines of the voucher (1 to the header's item count), those of
// the article only unless allItems; one row of cells per line. None when the
// header is missing.
std::vector<QStringList> VoucherItemLines(TTopMan& man, const QByteArray& voucherKey, const QByteArray& article,
                                          bool allItems, const QList<int>& kinds,
                                          const columnsheader::TItemCellDecimals& decimals);

} // namespace itemmanager
