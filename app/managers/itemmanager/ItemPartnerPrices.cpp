/*
 * Prices an article for one partner by running the voucher pricing on an invoice header that
 * exists only in memory. PartnerUnitPrice fills the header, reads the movement record for the
 * customer code and hands both to CalcItemPrice; ShownOnPriceList is a separate test on the
 * partner record alone.
 */
#include "app/managers/itemmanager/ItemPartnerPrices.h"

#include "app/costs/CostRecords.h"
#include "app/records/partners/PartnerRecord.h"
#include "app/vouchers/VoucherNumbering.h"
#include "app/vouchers/VoucherSettings.h"
#include "app/vouchers/procedures/TWUgystd.h"
#include "base/core/TPrfStdDates.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "schema/records/MOZGAS.h"

#include <cstring>

namespace itemmanager {
namespace {

constexpr uint8_t kHiddenPartnerMark = 0xFE;
constexpr uint8_t kCustomerInvoice = 1;

} // namespace

bool ShownOnPriceList(const schema::UGYFEL_Record& partner)
{
    // The cast matters: where char is signed, the byte 0xFE would read as -2 and never equal the
    // mark.
    return uint8_t(partner.kod[0]) != kHiddenPartnerMark && partner.kapcs != 0
           && (partner.kapcs & partner_kind::kCollector) == 0;
}

double PartnerUnitPrice(TTopMan& man, const schema::CTORZS_Record& article, const schema::UGYFEL_Record& partner,
                        double quantity)
{
    vouchers::THeader header{};
    vouchers::InitVoucherHeader(vouchers::TVoucherSettings::Current(), header, true);
    // Type and dates are set after InitVoucherHeader, so that its defaults cannot overwrite them.
    header.btip = kCustomerInvoice;
    const PackedDate today = TPrfStdDates::Today;
    std::memcpy(header.kdatum, &today, sizeof today);
    std::memcpy(header.tdatum, &today, sizeof today);
    const Date3 today3 = TPrfStdDates::Today3;
    std::memcpy(header.bdatum, &today3, sizeof today3);
    schema::MOZGAS_Record movement{};
    const uint16_t code = Ert().vevo;
    costs::records::ReadEqual(man.Mozgas(), 0, &code, sizeof code, movement);
    // Pricing works on a copy, which keeps the caller's article unchanged.
    schema::CTORZS_Record priced = article;
    vouchers::TDiscountEntries bonus;
    // The value passed is for the whole quantity: a price of 200 at quantity 3 gives 600.
    return vouchers::WUgystd().CalcItemPrice(priced, header, partner, movement, float(quantity),
                                             double(article.ar) * quantity, vouchers::TPriceFiles::Of(man), nullptr,
                                             bonus);
}

} // namespace itemmanager
