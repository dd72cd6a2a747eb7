// The special prices of the sellable articles (SPECAR, eight prices an
// article): which articles the special-price window lists, and the write
// of one article's prices. An article whose prices add up to 0 keeps no
// record.
#pragma once

#include "schema/records/SPECAR.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class TTopFile;

namespace specialprices {

constexpr int kPriceCount = 8;
using TPrices = std::array<float, kPriceCount>;

// One listed article: code, name, and its stored prices when it has a record.
struct TArticleRow {
    QByteArray Code;  // 8 bytes, blank-padded
    QString Name;
    bool Stored = false;
    TPrices Prices{};
};

// Products and services (isz 5, 6) that are valid (stat 1), in the order of
// CTORZS key keyNumber (0 code, 1 name); without allArticles only those
// with a SPECAR record. Each goes to add as it is read.
void ForEachListedArticle(TTopFile& ctorzs, TTopFile& specar, uint8_t keyNumber, bool allArticles,
                          const std::function<void(const TArticleRow&)>& add);

// The stored prices of the article; false when it has no record.
bool ReadPrices(TTopFile& specar, const QByteArray& code, TPrices& prices);

// Writes the article's prices: inserted or updated when they add up to
// something other than 0, the record deleted otherwise. stored tells
// whether a record is kept afterwards. False (shown) when the write failed.
bool WritePrices(TTopFile& specar, const QByteArray& code, const TPrices& prices, bool& stored);

} // namespace specialprices
