// The price step of the header window: the unit price of an article on the
// window's voucher, by the price service.
#include "app/voucherentry/TBizfejForm.h"

#include "app/vouchers/procedures/TWUgystd.h"
#include "base/tables/TTopMan.h"

float TBizfejForm::ArticleUnitPrice(schema::CTORZS_Record& article, double listAmount, double baseQuantity,
                                    const schema::MOZGAS_Record& movement, TCtkiegx* partnerFields,
                                    vouchers::TDiscountEntries& bonus)
{
    return vouchers::WUgystd().CalcItemPrice(article, Header, Partner, movement, float(baseQuantity), listAmount,
                                             vouchers::TPriceFiles::Of(Tables()), partnerFields, bonus);
}
