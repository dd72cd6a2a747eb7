// The cost of goods sold of a period: the articles of a code range walked in
// key order, each valued by the cost engine (FIFO layers, or the weighted
// average over the year or over the listed period alone), the engine's rows
// by article, movement code and job number collected, and each row's
// cost-posting movement code found among the post-calculation units. With
// unit prices on, price 5 and 6 of the article's special-price record take
// the issue and stock unit prices. No widgets: the listing window writes
// the result.
#pragma once

#include "app/costs/TKltg.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class TTopMan;

namespace costofgoods {

struct TCostOfGoodsParams {
    QByteArray fromArticle;  // the walk starts at the article of exactly this code
    QByteArray toArticle;    // empty: the last article
    QString fromDate;        // "yyyy.mm.dd"
    QString toDate;
    QByteArray site;         // one character, empty for every site
    QString jobPattern;      // "*" marks the positions that group
    bool unitPrices = false;       // "Egységár képzéssel:"
    bool periodOnly = false;       // "Elhatárolt időszak szerint"
    bool onlyWithMovement = false; // "Csak ha van forgalom"
    std::uint8_t method = 0;       // KESZLET elabemod at the start of the run
    double minQuantity = 0;        // KESZLET keszmin
};

struct TCostRow {
    costs::TIssueDetailRecord detail{};
    QString articleName;
    std::uint16_t postingCode = 0;
};

using TVoucherKey = std::array<std::uint8_t, costs::kVoucherKeyLength>;

struct TCostOfGoodsResult {
    std::vector<TCostRow> rows;
    std::vector<TVoucherKey> vouchers;
    bool stopped = false;
    // A record-file error of the article walk: the run has no result.
    QString failure;
};

// One pattern per group of job numbers that differ only where the pattern
// holds "*" (those positions become "_"), in the order first met.
QStringList JobPatternGroups(const QString& pattern, const QStringList& jobNumbers);

// The unit prices of price 5 and 6 after the article's last valuation.
struct TUnitPrices {
    float issued = 0;
    float stock = 0;
};
TUnitPrices FifoUnitPrices(double issuedValue, double issuedQuantity, double stockValue, double stockQuantity,
                           double minQuantity);

// Walks the articles; stop is asked once per valued article with its code
// and ends the walk when it answers true.
TCostOfGoodsResult CalcCostOfGoods(TTopMan& man, costs::TKltg& engine, const TCostOfGoodsParams& params,
                                   const std::function<bool(const QByteArray& article)>& stop);

} // namespace costofgoods
