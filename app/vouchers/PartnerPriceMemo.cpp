/*
 * Keeps price facts by article for one combination of partner and dates at a time, calling read
 * only for an article not yet kept.
 */
#include "app/vouchers/PartnerPriceMemo.h"

namespace vouchers {

const TArticlePriceFacts& TPartnerPriceMemo::Of(const THeader& header, const char (&article)[8],
                                                const std::function<TArticlePriceFacts()>& read)
{
    std::string headerKey(header.ugyf, sizeof header.ugyf);
    headerKey.append(reinterpret_cast<const char*>(header.tdatum), sizeof header.tdatum);
    headerKey.append(reinterpret_cast<const char*>(header.bdatum), sizeof header.bdatum);
    if (headerKey != headerKey_) {
        // Facts of another partner or date must not survive; references handed out earlier end
        // here too.
        facts_.clear();
        headerKey_ = std::move(headerKey);
    }
    std::string code(article, sizeof article);
    auto found = facts_.find(code);
    if (found == facts_.end())
        found = facts_.emplace(std::move(code), read()).first;
    return found->second;
}

} // namespace vouchers
