// What the partner price of a voucher's rows reads that does not depend on
// the row: the article, the promotion in force for the partner and the
// partner's own price of the article. A save prices every row under one
// header and writes none of the files these come from while it writes the
// rows, so it keeps them per article over its rows (WriteItemRows starts
// afresh) and reads each article once, however many rows repeat it.
#pragma once

#include "app/vouchers/VoucherImage.h"
#include "schema/records/AKCIOK.h"
#include "schema/records/CTORZS.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace vouchers {

struct TArticlePriceFacts {
    bool articleFound = false;
    schema::CTORZS_Record article{};
    bool promoted = false;
    schema::AKCIOK_Record promotion{};
    // The partner's price when no promotion applies.
    double partnerPrice = 0;
};

class TPartnerPriceMemo {
public:
    // Forgets what it kept (a new save).
    void Clear() { facts_.clear(); }
    // The facts of the article under the header's partner and dates; read
    // makes them when they are not kept for that partner and those dates.
    const TArticlePriceFacts& Of(const THeader& header, const char (&article)[8],
                                 const std::function<TArticlePriceFacts()>& read);

private:
    // The header fields the facts depend on: partner, fulfilment and voucher date.
    std::string headerKey_;
    std::map<std::string, TArticlePriceFacts> facts_;
};

} // namespace vouchers
