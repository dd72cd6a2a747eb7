// What leaving and entering the cells of the customer order's item grid
// computes: the exchange rate after the currency, the variant number the
// article's bills of materials propose, and the values after a price.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class TTopFile;

namespace orders {

// The rate after the currency cell: 1 for no currency or the home currency;
// a typed rate other than 0 and 1 stays (none given back); else the day's
// rate that dayRate looks up.
std::optional<double> RateAfterCurrency(const QByteArray& currency, const QByteArray& home, double rate,
                                        const std::function<double()>& dayRate);

// The bill-of-materials heads (STRFEJ) of the article, counted from its
// first variant.
int VariantHeadCount(TTopFile& strfej, const QByteArray& article);
// Whether variant number of the article has a head; numbers above 255 have
// none.
bool VariantExists(TTopFile& strfej, const QByteArray& article, int number);
// The variant cell on entering it: "0" or "1" by the heads; more than one
// opens the variant list (none given back).
std::optional<QString> VariantCellText(int heads);

// The values after the unit price: the value quantity × price; with the
// currency columns shown and a rate other than 0, the value in the currency
// value ÷ rate as well.
struct TPricedValues {
    double value = 0;
    std::optional<double> currencyValue;
};
TPricedValues ValuesOfPrice(double quantity, double price, double rate, bool currencyShown, int decimals,
                            int currencyDecimals);
// The value after the value in the currency: rate × that value.
double ValueOfCurrencyValue(double rate, double currencyValue, int decimals);

} // namespace orders
