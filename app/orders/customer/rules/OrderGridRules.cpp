/*
 * Computes the values that the order grid puts into its cells, with no knowledge of the grid
 * itself. An empty optional tells the caller that there is no value to set. The variant functions
 * read the STRFEJ file by a key of article code and variant number.
 */
#include "app/orders/customer/rules/OrderGridRules.h"

#include "base/core/TPrfStdNumbers.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/STRFEJ.h"

#include <cstring>

namespace orders {

namespace {

QByteArray Code8(const QByteArray& article)
{
    return article.left(8).leftJustified(8, ' ');
}

} // namespace

std::optional<double> RateAfterCurrency(const QByteArray& currency, const QByteArray& home, double rate,
                                        const std::function<double()>& dayRate)
{
    const QByteArray code = currency.trimmed();
    // Tested before the rate, so the home currency gives 1 even over a typed 385.5. For a foreign
    // currency 385.5 stays, and only 0 or 1 leads to a call of dayRate.
    if (code.isEmpty() || code == home.trimmed())
        return 1.0;
    if (rate != 0 && rate != 1)
        return std::nullopt;
    return dayRate();
}

int VariantHeadCount(TTopFile& strfej, const QByteArray& article)
{
    const QByteArray code = Code8(article);
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 8);
    schema::STRFEJ_Record head{};
    int count = 0;
    // The zero after the code in the key sorts before variant 1, so counting starts at the
    // article's first head and ends at another code.
    for (bool found = strfej.btrv(engine::op::kGetGreaterOrEqual, &head, 0, key);
         found && QByteArray(head.kod, 8).trimmed() == code.trimmed();
         found = strfej.btrv(engine::op::kGetNext, &head, 0, key))
        ++count;
    return count;
}

bool VariantExists(TTopFile& strfej, const QByteArray& article, int number)
{
    // The number takes one byte of the key. Without this test 257 would be cut to 1 and find the
    // wrong variant.
    if (number < 1 || number > 255)
        return false;
    uint8_t key[255] = {};
    std::memcpy(key, Code8(article).constData(), 8);
    key[8] = uint8_t(number);
    schema::STRFEJ_Record head{};
    return strfej.btrv(engine::op::kGetEqual, &head, 0, key);
}

std::optional<QString> VariantCellText(int heads)
{
    if (heads > 1)
        return std::nullopt;
    return QString::number(heads);
}

TPricedValues ValuesOfPrice(double quantity, double price, double rate, bool currencyShown, int decimals,
                            int currencyDecimals)
{
    TPricedValues values;
    values.value = TPrfStdNumbers::RoundTo(quantity * price, decimals);
    // Divides the rounded value: 3 × 33.4 with 0 decimals gives 100, and at rate 4 the currency
    // value is 25, not 25.05. Rate 0 would divide by zero, so the currency value stays empty.
    if (currencyShown && rate != 0)
        values.currencyValue = TPrfStdNumbers::RoundTo(values.value / rate, currencyDecimals);
    return values;
}

double ValueOfCurrencyValue(double rate, double currencyValue, int decimals)
{
    // Rounding can keep this from restoring the earlier value: 100 at rate 3 gives 33.33, which
    // comes back as 99.99.
    return TPrfStdNumbers::RoundTo(rate * currencyValue, decimals);
}

} // namespace orders
