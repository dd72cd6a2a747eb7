/*
 * Finds the price of an article for a partner from several sources: dated special prices, the
 * partner's own prices, promotions, price columns and supplier lines. Special prices and
 * promotions share one search pattern: the partner and then its linked partners, each tried with
 * the article and then its groups, where the first hit wins. Prices kept in a partner's or
 * supplier's currency are multiplied by a rate from CurrencyRateOf. Most sources are optional: a
 * null file skips its source, and a price of 0 generally means that nothing was found. The files
 * are only read, but PromotionPrice also changes the caller's article record.
 */
#include "app/vouchers/SpecialPrices.h"

#include "app/vouchers/ArticleDiscounts.h"
#include "app/vouchers/CurrencyRates.h"
#include "app/vouchers/PartnerLinks.h"
#include "app/vouchers/PriceDates.h"
#include "app/vouchers/RecordOps.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TRst.h"
#include "schema/records/AKCIOK.h"
#include "schema/records/ENGTIP.h"
#include "schema/records/SPECAR.h"
#include "schema/records/SZALIT.h"
#include "schema/records/VEVOKX.h"

#include <QDate>

#include <cstring>
#include <limits>
#include <set>
#include <string>

namespace vouchers {
namespace {

constexpr int kSpecialPricePrefix = 19;  // ugyf, cikk, engtip, deviza

bool SpecialPricesSame(const char* a, const char* b, int width) { return std::memcmp(a, b, size_t(width)) == 0; }

// Splits a number of the form yyyymmdd: 20240315 gives 15 March 2024. 0 stands for an open date
// and gives an invalid QDate, which SpanDays tests for.
QDate DateOf(int number) { return number == 0 ? QDate() : QDate(number / 10000, number / 100 % 100, number % 100); }

// Days of a validity; an open end counts as endless.
qint64 SpanDays(const schema::ENGTIP_Record& row)
{
    const QDate from = DateOf(DateNumber3(row.dtol));
    const QDate to = DateOf(DateNumber3(row.dig));
    if (!to.isValid())
        return std::numeric_limits<qint64>::max();
    // An open start is counted from 1 January 2000, so such a row normally loses to one with a
    // recent start and the same end. 1 to 31 March gives 30 days.
    return (from.isValid() ? from : QDate(2000, 1, 1)).daysTo(to);
}

// Whether the row beats the best so far: a later entry date, or the same
// entry date and a shorter validity.
bool Beats(const schema::ENGTIP_Record& row, const schema::ENGTIP_Record& best)
{
    const int entered = DateNumber3(row.moddat);
    const int bestEntered = DateNumber3(best.moddat);
    // Both comparisons are strict, so on a full tie the row met first in key order stays the best.
    // With equal entry dates a one-month price beats a one-year price, and either beats one
    // without an end.
    return entered > bestEntered || (entered == bestEntered && SpanDays(row) < SpanDays(best));
}

bool BestSpecialPrice(TTopFile* engtip, const char* partner, const char* article, const QByteArray& currency,
                      int date, TSpecialPrice& found)
{
    schema::ENGTIP_Record wanted{};
    std::memcpy(wanted.ugyf, partner, 6);
    std::memcpy(wanted.cikk, article, 8);
    wanted.engtip = kSpecialPriceKind;
    const QByteArray code = ops::FixedCode(currency, 3);
    std::memcpy(wanted.deviza, code.constData(), 3);
    // Key 1 is (ugyf, cikk, engtip, deviza, dtol, dig): the record's own
    // bytes at 0, 14 and 36, then its dates.
    uint8_t key[255] = {};
    // The date parts of the key stay zero, so the search starts at the lowest dates stored for
    // this partner, article, kind and currency.
    std::memcpy(key, wanted.ugyf, 6);
    std::memcpy(key + 6, wanted.cikk, 8);
    std::memcpy(key + 14, &wanted.engtip, 2);
    std::memcpy(key + 16, wanted.deviza, 3);
    bool any = false;
    schema::ENGTIP_Record best{};
    schema::ENGTIP_Record row;
    // The walk has to read every row with this prefix: key order follows the validity dates, while
    // Beats decides by entry date, so the best row may come last.
    for (bool ok = engtip->btrv(engine::op::kGetGreaterOrEqual, &row, 1, key);
         ok && SpecialPricesSame(row.ugyf, wanted.ugyf, 6) && SpecialPricesSame(row.cikk, wanted.cikk, 8) && row.engtip == kSpecialPriceKind
         && SpecialPricesSame(row.deviza, wanted.deviza, 3);
         ok = engtip->btrv(engine::op::kGetNext, &row, 1, key)) {
        if (!CoversDate(row.dtol, row.dig, date))
            continue;
        if (!any || Beats(row, best)) {
            best = row;
            any = true;
        }
    }
    // Without a covering row, found is left as it was, which lets the caller go on to the next
    // pair with the same variable.
    if (any) {
        found.price = best.engedm;
        std::memcpy(found.dtol, best.dtol, 3);
        std::memcpy(found.dig, best.dig, 3);
    }
    return any;
}

bool IsForeign(const char* currency, const TPriceSettings& settings)
{
    // A blank currency counts as the home currency, so its prices are not converted.
    return !IsBlank(currency, 3) && !SpecialPricesSame(currency, ops::FixedCode(settings.homedev, 3).constData(), 3);
}

// The rate of kind 'v' (buying) or 'e' (selling) of a foreign currency; 1
// for the home currency.
float CurrencyRateOf(TTopFile* deviza, const char (&currency)[3], const uint8_t (&date4)[4],
                     const TPriceSettings& settings, char kind)
{
    // Also 1 when there is no rate file; the price then passes through unconverted.
    if (!deviza || !IsForeign(currency, settings))
        return 1;
    bool found = false;
    return GetCurrencyRate(deviza, kind, date4, QByteArray(currency, 3), true, settings.defaultBank, found);
}

float VevokxPrice(TTopFile* vevokx, const char* article, const char* partner)
{
    // Key 4 is the article code (8 bytes) followed by the partner code (6). A missing row and a
    // stored price of 0 both return 0, and the callers treat them alike.
    uint8_t key[14];
    std::memcpy(key, article, 8);
    std::memcpy(key + 8, partner, 6);
    schema::VEVOKX_Record row;
    return ops::ReadEqual(vevokx, 4, key, sizeof key, row) ? row.direct : 0;
}

// The partner's own price of the article, else that of the partners its
// links lead to (each met once); 0 when none.
float LinkedVevokxPrice(const schema::CTORZS_Record& article, schema::UGYFEL_Record partner, TTopFile* vevokx,
                        TTopFile* ugyfel, const TPriceSettings& settings)
{
    // The mode picks which link is followed all along the chain: 1 takes gy1, any other setting
    // gy2. The partner record is a copy, so moving along the links leaves the caller's record
    // alone.
    const int mode = settings.ugyfcsop == 1 ? 1 : 2;
    std::set<std::string> met;
    for (;;) {
        if (const float price = VevokxPrice(vevokx, article.ckod, partner.kod); price != 0)
            return price;
        // Ends a chain that leads back to itself: with A linked to B and B to A, the second visit
        // to A returns 0 instead of looping for ever.
        if (!met.insert(std::string(partner.kod, 6)).second)
            return 0;
        const char* link = mode == 1 ? partner.gy1 : partner.gy2;
        if (IsBlank(link, 6))
            return 0;
        // The linked code is tried before its partner record is read, so a price stored for it is
        // found even when that partner is not stored or ugyfel is null.
        if (const float price = VevokxPrice(vevokx, article.ckod, link); price != 0)
            return price;
        if (!ugyfel || !ReadLinkedPartner(*ugyfel, partner, mode))
            return 0;
    }
}

} // namespace

// The look-up over the partner's and the article's records; partnerRecord
// is null when the partner is not stored.
bool FindSpecialPriceOf(TTopFile* engtip, TSpecialPrice& found, const uint8_t (&date4)[4],
                        const QByteArray& currency, const char (&partner)[6],
                        const schema::UGYFEL_Record* partnerRecord, const schema::CTORZS_Record& articleRecord)
{
    // Null entries stand for the links of a partner that is not stored; the loop below skips them
    // along with blank codes.
    const char* partners[] = {partner, partnerRecord ? partnerRecord->gy1 : nullptr,
                              partnerRecord ? partnerRecord->gy2 : nullptr};
    const char* articles[] = {articleRecord.ckod, articleRecord.csop1, articleRecord.csop2, articleRecord.csop3};
    const int date = DateNumber4(date4);
    // The partner is the outer loop, so a price of the partner itself for an article group wins
    // over a price of its linked partner for the very article. At most 3 x 4 = 12 pairs are
    // searched.
    for (const char* p : partners)
        for (const char* a : articles)
            if (p && !IsBlank(p, 6) && !IsBlank(a, 8) && BestSpecialPrice(engtip, p, a, currency, date, found))
                return true;
    return false;
}

bool FindSpecialPrice(TTopFile* engtip, TTopFile* ctorzs, TTopFile* ugyfel, TSpecialPrice& found,
                      const uint8_t (&date4)[4], const QByteArray& currency, const char (&partner)[6],
                      const char (&article)[8])
{
    // Reset before the file check, so the caller never keeps a price from an earlier search,
    // whichever way the function ends.
    found = TSpecialPrice{};
    if (!engtip || !ctorzs || !ugyfel)
        return false;
    schema::UGYFEL_Record partnerRecord;
    // A missing partner is tolerated, and the search then uses its code alone. A missing article
    // throws, because its group codes are needed for the search.
    const bool partnerFound = ops::ReadEqual(ugyfel, 0, partner, 6, partnerRecord);
    schema::CTORZS_Record articleRecord;
    if (!ops::ReadEqual(ctorzs, 0, article, 8, articleRecord))
        throw EBorvikaException(Tr(QStringLiteral("rsNocikk=A cikk hiányzik a törzsből")) + QStringLiteral(" (")
                                + FromCp1250(QByteArray(article, 8)).trimmed() + u')');
    return FindSpecialPriceOf(engtip, found, date4, currency, partner, partnerFound ? &partnerRecord : nullptr,
                              articleRecord);
}

bool GetSpecialPrice(TTopFile* engtip, TTopFile* ctorzs, TTopFile* ugyfel, float& price,
                     const uint8_t (&date4)[4], const QByteArray& currency, const char (&partner)[6],
                     const char (&article)[8])
{
    TSpecialPrice found;
    const bool any = FindSpecialPrice(engtip, ctorzs, ugyfel, found, date4, currency, partner, article);
    // Written even when nothing was found, so a caller that wants to keep its former price must
    // hold it elsewhere.
    price = found.price;
    return any;
}

float GetPartnerOwnArticlePrice(const schema::CTORZS_Record& article, const schema::UGYFEL_Record& partner,
                                TTopFile* vevokx, TTopFile* deviza, const TPriceSettings& settings)
{
    if (!settings.vevokx || !vevokx)
        return 0;
    // Looks only at the partner itself and follows no links, unlike GetPartnerArticlePrice. The
    // rate is today's, not that of a voucher: 2.5 at a rate of 400 gives 1000.
    const float price = VevokxPrice(vevokx, article.ckod, partner.kod);
    if (price == 0)
        return 0;
    uint8_t today[4];
    std::memcpy(today, &TPrfStdDates::Today, 4);
    return price * CurrencyRateOf(deviza, partner.deviza, today, settings, 'v');
}

double GetPartnerArticlePrice(const schema::CTORZS_Record& article, const schema::UGYFEL_Record& partner,
                              const uint8_t (&date4)[4], TTopFile* vevokx, TTopFile* deviza, TTopFile* ugyfel,
                              TTopFile* engtip, TTopFile* ctorzs, const TPriceSettings& settings)
{
    TSpecialPrice special;
    // The order of the sources is the rule here: special price, then own or linked price, then the
    // article's list price. The first two are converted from this partner's currency at date4,
    // even if a linked partner supplied them; the list price is returned as it is.
    if (engtip && ctorzs && ugyfel
        && FindSpecialPriceOf(engtip, special, date4, QByteArray(partner.deviza, 3), partner.kod, &partner, article))
        return double(special.price) * CurrencyRateOf(deviza, partner.deviza, date4, settings, 'v');
    if (settings.vevokx && vevokx)
        if (const float own = LinkedVevokxPrice(article, partner, vevokx, ugyfel, settings); own != 0)
            return double(own) * CurrencyRateOf(deviza, partner.deviza, date4, settings, 'v');
    return article.ar;
}

bool SpecarColumn(TTopFile* specar, const char (&article)[8], int n, float& price)
{
    // Cleared first, so price is 0 on each failing path and callers may ignore the result. Column
    // n is counted from 1: n = 3 reads ar[2].
    price = 0;
    schema::SPECAR_Record row;
    if (!specar || n < 1 || n > 8 || !ops::ReadEqual(specar, 0, article, 8, row))
        return false;
    price = row.ar[n - 1];
    return true;
}

float GetArticlePriceByKind(const schema::CTORZS_Record& article, TTopFile* szalit, TTopFile* deviza, int kind,
                            const char (&partner)[6], TTopFile* specar, TTopFile* ugyfel,
                            const TPriceSettings& settings)
{
    float price = 0;
    // Kinds 1 to 8 are columns of SPECAR; any other kind takes the catalogue price from the SZALIT
    // row of this article and partner.
    if (kind >= 1 && kind <= 8) {
        SpecarColumn(specar, article.ckod, kind, price);
        return price;
    }
    uint8_t key[14];
    std::memcpy(key, article.ckod, 8);
    std::memcpy(key + 8, partner, 6);
    schema::SZALIT_Record line;
    if (!szalit || !ops::ReadEqual(szalit, 4, key, sizeof key, line))
        return 0;
    price = line.katalog;
    schema::UGYFEL_Record supplier;
    // The currency is that of the supplier named in the row, not of the partner passed in. If that
    // supplier cannot be read, the price stays unconverted.
    if (ugyfel && ops::ReadEqual(ugyfel, 0, line.szallito, 6, supplier)) {
        // Higher than any real date, so the look-up is not held to a particular day.
        const uint8_t latest[4] = {0xFF, 0xFF, 0xFF, 0xFF};
        price *= CurrencyRateOf(deviza, supplier.deviza, latest, settings, 'e');
    }
    return price;
}

bool FindPromotion(const THeader& header, const schema::CTORZS_Record& article,
                   const schema::UGYFEL_Record& partner, TTopFile* akciok, schema::AKCIOK_Record& promotion)
{
    if (!akciok)
        return false;
    // bdatum has a two-digit year; the century goes in front so that the date can be compared with
    // the four-byte dates of the promotion.
    uint8_t date4[4] = {CenturyOf(header.bdatum[0]), header.bdatum[0], header.bdatum[1], header.bdatum[2]};
    const int date = DateNumber4(date4);
    const char* partners[] = {partner.kod, partner.gy1, partner.gy2, partner.fizkozp};
    const char* articles[] = {article.ckod, article.csop1, article.csop2, article.csop3};
    // As with special prices, the partner's own code is tried with the article and all its groups
    // before the next partner code. Here fizkozp comes last, after both links.
    for (const char* p : partners)
        for (const char* a : articles) {
            if (IsBlank(p, 6) || IsBlank(a, 8))
                continue;
            uint8_t key[255] = {};
            std::memcpy(key, p, 6);
            std::memcpy(key + 6, a, 8);
            std::memcpy(key + 14, date4, 4);
            // One record is read per pair; if it fails a test, the next pair is tried. The read
            // fills promotion even then, so its content counts only when the function returns
            // true.
            if (!akciok->btrv(engine::op::kGetGreaterOrEqual, &promotion, 0, key) || !SpecialPricesSame(promotion.ugyf, p, 6)
                || !SpecialPricesSame(promotion.cikk, a, 8) || DateNumber4(promotion.dtol) > date
                || (DateNumber4(promotion.dig) != 0 && DateNumber4(promotion.dig) < date))
                continue;
            return true;
        }
    return false;
}

bool PromotionPrice(const schema::AKCIOK_Record& promotion, schema::CTORZS_Record& article, float rowPrice,
                    float& price)
{
    switch (promotion.tipus) {
    case 0:
    case 1: {
        // Type 0 takes the percentage off the row price, type 1 off the article's list price: 10
        // off 200 gives 180.
        const float base = promotion.tipus == 0 ? rowPrice : article.ar;
        price = base - base * promotion.ertek / 100;
        // The list price is only ever lowered here: with a price of 180, a list price of 250
        // becomes 180, while one of 150 stays.
        if (article.ar > price)
            article.ar = price;
        return true;
    }
    case 2:
        // Type 2 sets a fixed price in both places, even where it is higher than the list price.
        article.ar = promotion.ertek;
        price = promotion.ertek;
        return true;
    default:
        // For an unknown type neither price nor the article is touched.
        return false;
    }
}

bool ApplyPromotionPrice(const THeader& header, schema::CTORZS_Record& article,
                         const schema::UGYFEL_Record& partner, TTopFile* akciok, float rowPrice, float& price)
{
    schema::AKCIOK_Record promotion;
    // The && keeps PromotionPrice from reading a promotion that was not found; price and article
    // change only when both steps succeed.
    return FindPromotion(header, article, partner, akciok, promotion)
        && PromotionPrice(promotion, article, rowPrice, price);
}

double SelectArticlePrice(double rowPrice, const schema::CTORZS_Record& article, TTopFile* specar,
                          const TPriceSettings& settings)
{
    float price = 0;
    switch (settings.kotar) {
    case 0: return article.ar;
    case 1:
    case 2:
    // SpecarColumn sets price to 0 when the article has no SPECAR row or the file is null, so
    // these settings then give 0 and do not fall back to the list price.
    case 3: SpecarColumn(specar, article.ckod, settings.kotar, price); return price;
    case -1: return rowPrice;
    default: return 0;
    }
}

} // namespace vouchers
