/*
 * Reads the stock articles one by one and sums the item rows that pass the filters into opening
 * stock, purchases and sales. NextArticle drives the run: for each item it fetches the voucher
 * header, lets ItemQualifies filter it and set its side through ClassifyTurnoverItem, takes its
 * value from ItemValue and adds both with the side's sign. The supplier's and special prices are
 * looked up last. Between calls the run keeps the position of its article cursor and the partner
 * and warehouse records read last, so one run goes through the range once.
 */
#include "app/stocklists/rules/TurnoverAnalysis.h"

#include "app/costs/TKltg.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "app/vouchers/CurrencyRates.h"
#include "base/core/CodePage.h"
#include "engine/btrcall.h"
#include "schema/records/SPECAR.h"
#include "schema/records/SZALIT.h"

#include <cstring>
#include <utility>

namespace stocklists {

namespace {

namespace op = engine::op;

constexpr uint8_t kTurnoverAnalysisArticleDateKey = 7;  // BIZTET (article, fulfilment date)
constexpr uint8_t kTurnoverAnalysisWarehousePartner = 0x20;  // UGYFEL kapcs
constexpr uint8_t kTurnoverAnalysisForeignStock = 0x01;      // UGYFEL kapcs2: the stock held there is someone else's
constexpr uint8_t kProduct = 5;              // CTORZS isz

bool TurnoverAnalysisBlank(const char* field, size_t length)
{
    // Blanks and zero bytes both count as empty, since a field never written can hold zeros.
    for (size_t i = 0; i < length; ++i)
        if (field[i] != ' ' && field[i] != 0)
            return false;
    return true;
}

bool Filled(const QByteArray& text)
{
    return !TurnoverAnalysisBlank(text.constData(), size_t(text.size()));
}

// The text padded with blanks to the field's width.
QByteArray Padded(const QByteArray& text, int width)
{
    // The last argument also cuts longer text, so the result has exactly width bytes and the
    // memcmp calls on it stay within both buffers.
    return text.leftJustified(width, ' ', true);
}

bool Equals(const QByteArray& code, const char* field, int width)
{
    return std::memcmp(Padded(code, width).constData(), field, size_t(width)) == 0;
}

// Within from..to, bounds inclusive; an empty to-code has no upper bound.
bool Within(const char* field, int width, const QByteArray& from, const QByteArray& to)
{
    // An empty from-code becomes all blanks here and is still compared, unlike an empty to-code.
    if (std::memcmp(field, Padded(from, width).constData(), size_t(width)) < 0)
        return false;
    return !Filled(to) || std::memcmp(field, Padded(to, width).constData(), size_t(width)) <= 0;
}

int CompareDates(const uint8_t (&date)[4], const PackedDate& bound)
{
    // With the century first and the day last, the order of the bytes is the order of the dates.
    const uint8_t other[4] = {bound.Century, bound.Year, bound.Month, bound.Day};
    return std::memcmp(date, other, 4);
}

} // namespace

TTurnoverSide ClassifyTurnoverItem(uint8_t type, int stockSign, const TVoucherTypeSet& selected)
{
    TTurnoverSide side;
    // The range is tested first because std::bitset::test throws for a position outside the set.
    if (type >= kTurnoverVoucherTypes || !selected.test(type))
        return side;
    const auto against = [&side](int factor, bool reversed) {
        side.Factor = factor;
        side.Reversed = reversed;
    };
    switch (type) {
    // These types have no side of their own: the stock sign decides, and with sign 0 the item is
    // neither and drops out.
    case 0:
    case 14:
        side.Purchase = stockSign > 0;
        side.Sale = stockSign < 0;
        break;
    case 2:
    case 6:
    case 8:
    case 13:
        // Incoming stock is the normal case. A stock sign of -1 keeps the item a purchase but
        // turns its factor, so 5 units lower the purchases by 5 and the row gets its mark.
        side.Purchase = true;
        if (stockSign < 0)
            against(-1, true);
        break;
    case 4:
        // The other way round than above: lowering the purchases is normal for this type and
        // carries no mark, also with stock sign 0. Only an incoming item raises them and is
        // marked.
        side.Purchase = true;
        if (stockSign <= 0)
            against(-1, false);
        else
            against(1, true);
        break;
    case 1:
    case 5:
    case 7:
    case 12:
        side.Sale = true;
        if (stockSign > 0)
            against(-1, true);
        break;
    case 3:
        // The mirror image of type 4 on the sales side: incoming or sign 0 lowers the sales
        // unmarked, outgoing raises them marked.
        side.Sale = true;
        if (stockSign >= 0)
            against(-1, false);
        else
            against(1, true);
        break;
    default:  // 9, 10, 11
        break;
    }
    return side;
}

bool JobNumberMatches(const QByteArray& pattern, const char* jobNumber)
{
    const QByteArray padded = Padded(pattern, 12);
    // A "*" stands for exactly one character. "AB*" is padded with 9 blanks, so it matches "ABC"
    // followed by blanks but not "ABC1".
    for (int i = 0; i < 12; ++i)
        if (padded[i] != '*' && padded[i] != jobNumber[i])
            return false;
    return true;
}

bool FilterRuleAdmits(int rule, const TTurnoverSide& side, bool match)
{
    switch (rule) {
    case 0:
        return side.Purchase && match;
    case 1:
        return side.Sale && match;
    case 2:
        // Rules 2 and 3 test one side and let the other through: under rule 2 a sale passes
        // without a match, while rule 0 would drop it.
        return !side.Purchase || match;
    case 3:
        return !side.Sale || match;
    default:
        return match;
    }
}

PackedDate TurnoverRateDate(int rule, const PackedDate& from, const PackedDate& to)
{
    const PackedDate& day = rule == 0 ? from : to;
    if (rule == 0 || rule == 1)
        return PackedDate{to.Century, to.Year, day.Month, day.Day};
    return PackedDate{to.Century, to.Year, 12, 31};
}

int PrepareSpecialPriceColumn(QStringList& texts)
{
    // The lines up to index 18 must exist before they are indexed below.
    while (texts.size() < 19)
        texts << QString();
    QString& line = texts[18];
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return 0;
    // Only the one character after "=" counts and it has to be read before the cut. "Price=2"
    // leaves "Price" and returns 2; "Price=12" returns 1; "Price=" returns 0 and adds no column.
    const QChar digit = equals + 1 < line.size() ? line.at(equals + 1) : QChar();
    const int number = digit.isDigit() ? digit.digitValue() : 0;
    line.truncate(equals);
    if (number != 0) {
        texts[2] += QLatin1Char('|') + line;
        texts[5] += QLatin1Char('|') + line;
        texts[3] += QStringLiteral(",12");
        texts[6] += QStringLiteral(",12");
    }
    return number;
}

TTurnoverTotals TurnoverTotals(const TTurnoverSums& sums)
{
    TTurnoverTotals totals;
    // Sold is positive for ordinary sales, so this is not the closing stock: opening 10, purchased
    // 5 and sold 15 make 30 and the article has a row.
    totals.HasRow = sums.Opening + sums.Purchased + sums.Sold != 0;
    if (sums.Purchased != 0)
        totals.AveragePurchase = sums.PurchaseValue / sums.Purchased;
    if (sums.Sold != 0)
        totals.AverageSale = sums.SalesValue / sums.Sold;
    totals.Difference = totals.AverageSale.value_or(0) - totals.AveragePurchase.value_or(0);
    return totals;
}

TTurnoverRun::TTurnoverRun(TTopMan& man, costs::TKltg& costs, TTurnoverParams params)
    : man_(man), costs_(costs), params_(std::move(params))
{
    // Set again before each accessor, so that each of the four tables is asked for as a new
    // cursor. NextArticle depends on this: other reading on a shared cursor would move its place
    // in the articles or items.
    man.ForceNew = true;
    articles_ = man.Ctorzs();
    man.ForceNew = true;
    items_ = man.Biztet();
    man.ForceNew = true;
    headers_ = man.Bizfej();
    man.ForceNew = true;
    partners_ = man.Ugyfel();
}

bool TTurnoverRun::NextArticle(TTurnoverArticle& result)
{
    uint8_t key[255] = {};
    for (;;) {
        bool on;
        if (!started_) {
            started_ = true;
            std::memcpy(key, Padded(params_.ArticleFrom, 8).constData(), 8);
            on = Filled(params_.ArticleFrom) ? articles_->btrv(op::kGetGreaterOrEqual, &article_, 0, key)
                                             : articles_->btrv(op::kGetFirst, &article_, 0, key);
        } else {
            // Goes on from the cursor's position, not from the key, which is all zeros again in
            // each call.
            on = articles_->btrv(op::kGetNext, &article_, 0, key);
        }
        if (!on || !Within(article_.ckod, 8, QByteArray(), params_.ArticleTo))
            return false;
        // Other articles are passed over without ending the run; only a failed read or a code
        // above the upper bound ends it.
        if (article_.isz == kProduct && article_.kjel == 1)
            break;
    }
    result = TTurnoverArticle{};
    result.Article = article_;
    // Key 7 orders by the fulfilment date and the period is the posting
    // date's, so every row of the article is read.
    schema::BIZTET_Record item;
    // Zero bytes after the article code sort before any date, so the first read lands on the
    // article's earliest row.
    std::memset(key, 0, sizeof key);
    std::memcpy(key, article_.ckod, 8);
    for (bool on = items_->btrv(op::kGetGreaterOrEqual, &item, kTurnoverAnalysisArticleDateKey, key);
         on && std::memcmp(item.ckod, article_.ckod, 8) == 0;
         on = items_->btrv(op::kGetNext, &item, kTurnoverAnalysisArticleDateKey, key)) {
        if (CompareDates(item.kdatum, params_.To) > 0)
            continue;
        schema::BIZFEJ_Record header{};
        uint8_t headerKey[255] = {};
        // The first 12 bytes of an item row serve as the key of its voucher header, so this
        // depends on the layout of both records. An item without a header is left out.
        std::memcpy(headerKey, &item, 12);
        if (!headers_->btrv(op::kGetEqual, &header, 0, headerKey))
            continue;
        TTurnoverSide side;
        if (!ItemQualifies(header, item, article_, side))
            continue;
        const double value = ItemValue(item);
        const double quantity = side.Factor * double(item.menny);
        const double signedValue = side.Factor * value;
        const bool before = CompareDates(item.kdatum, params_.From) < 0;
        TTurnoverSums& sums = result.Sums;
        if (before) {
            // Opening stock is purchases less sales: 10 bought and 4 sold before the period give
            // 6. No value is kept for it.
            sums.Opening += side.Purchase ? quantity : -quantity;
        } else if (side.Purchase) {
            sums.Purchased += quantity;
            sums.PurchaseValue += signedValue;
        } else {
            sums.Sold += quantity;
            sums.SalesValue += signedValue;
        }
        TTurnoverItemRow row;
        row.Voucher = (side.Reversed ? QStringLiteral("*") : QString()) + QString::number(item.btip)
                      + QLatin1Char(' ') + QString::fromLatin1(item.bszam, 8).trimmed();
        row.Purchase = side.Purchase;
        row.BeforePeriod = before;
        row.Quantity = quantity;
        // Both figures are taken without the side's factor, so a reversed item shows the same unit
        // price as an ordinary one.
        if (item.menny != 0)
            row.UnitPrice = value / double(item.menny);
        result.Items.push_back(std::move(row));
    }
    // Without a total row the prices are not needed, which spares the lookups.
    if (TurnoverTotals(result.Sums).HasRow) {
        result.SupplierPrice = SupplierPrice(article_);
        result.SpecialPrice = SpecialPrice(article_);
    }
    return true;
}

std::optional<double> TTurnoverRun::SupplierPrice(const schema::CTORZS_Record& article)
{
    uint8_t key[255] = {};
    std::memcpy(key, article.ckod, 8);  // then 0: the main supplier
    schema::SZALIT_Record link{};
    if (!man_.Szalit()->btrv(op::kGetEqual, &link, 0, key))
        return std::nullopt;
    double price = link.katalog;
    schema::UGYFEL_Record supplier{};
    uint8_t partnerKey[255] = {};
    std::memcpy(partnerKey, link.szallito, 6);
    // Without the supplier's record the currency is unknown, and the price is returned
    // unconverted.
    if (!partners_->btrv(op::kGetEqual, &supplier, 0, partnerKey))
        return price;
    const QByteArray currency(supplier.deviza, 3);
    // A blank currency counts as the home currency. The home code is padded to 3 characters
    // because the field has a fixed width.
    if (Filled(currency) && currency != ToCp1250(Sysr().homedev).leftJustified(3, ' ')) {
        const uint8_t date[4] = {params_.RateDate.Century, params_.RateDate.Year, params_.RateDate.Month,
                                 params_.RateDate.Day};
        price *= vouchers::GetCurrencyRate(man_.Deviza(), 'k', date, currency, false);
    }
    return price;
}

std::optional<double> TTurnoverRun::SpecialPrice(const schema::CTORZS_Record& article)
{
    // The check keeps the index below inside 0..2; PrepareSpecialPriceColumn can return numbers up
    // to 9.
    if (params_.SpecialPriceNumber < 1 || params_.SpecialPriceNumber > 3)
        return std::nullopt;
    uint8_t key[255] = {};
    std::memcpy(key, article.ckod, 8);
    schema::SPECAR_Record prices{};
    if (!man_.Specar()->btrv(op::kGetEqual, &prices, 0, key))
        return std::nullopt;
    return prices.ar[params_.SpecialPriceNumber - 1];
}

double TTurnoverRun::ItemValue(schema::BIZTET_Record& item)
{
    double value = item.ertek;
    switch (item.btip) {
    case 0:
    case 2:
    case 8:
    case 13:
        value = costs_.GetCostFromItem(item, nullptr, false, false, false);
        break;
    default:
        break;
    }
    // Only a zero amount is replaced; an amount already on the item stays.
    if (item.btip == 12 && item.ertek == 0)
        value = costs_.GetInvoicedValue(item, true);
    return value;
}

bool TTurnoverRun::LoadPartner(const char* code, schema::UGYFEL_Record& partner, QByteArray& loaded)
{
    const QByteArray wanted(code, 6);
    if (loaded == wanted)
        return true;
    uint8_t key[255] = {};
    std::memcpy(key, code, 6);
    // Emptied before the read, so that a code without a record does not keep the flags and
    // collectors of the partner before it. The code is remembered even then, and the read is not
    // repeated for the next item.
    partner = schema::UGYFEL_Record{};
    loaded = wanted;
    return partners_->btrv(op::kGetEqual, &partner, 0, key);
}

bool TTurnoverRun::ItemQualifies(const schema::BIZFEJ_Record& header, const schema::BIZTET_Record& item,
                                 const schema::CTORZS_Record& article, TTurnoverSide& side)
{
    if (Sysr().defrakt && params_.Site != 0 && header.TelepKod != params_.Site)
        return false;
    LoadPartner(item.ugyf, partner_, partnerCode_);
    // Items whose partner is a warehouse are transfers, neither bought nor sold.
    if (partner_.kapcs & kTurnoverAnalysisWarehousePartner)
        return false;
    const bool hasWarehouse = !TurnoverAnalysisBlank(header.kulso_rakt, 6);
    if (params_.Ownership == TOwnership::Foreign && !hasWarehouse)
        return false;
    // An item without an outside warehouse passes for Own and All. With one, the flag in the
    // warehouse's partner record decides between Own and Foreign.
    if (params_.Ownership != TOwnership::All && hasWarehouse) {
        LoadPartner(header.kulso_rakt, warehouse_, warehouseCode_);
        const bool foreign = warehouse_.kapcs2 & kTurnoverAnalysisForeignStock;
        if (foreign != (params_.Ownership == TOwnership::Foreign))
            return false;
    }
    if (costs_.IsReversedVoucher(item))
        return false;
    // The map is both filter and lookup: a code not in it was not selected, and its stock sign is
    // needed for the side.
    const auto movement = params_.MovementSigns.find(item.kod);
    if (movement == params_.MovementSigns.end())
        return false;
    side = ClassifyTurnoverItem(item.btip, movement->second, params_.VoucherTypes);
    if (!side.Purchase && !side.Sale)
        return false;
    if (Filled(params_.JobNumber)
        && !FilterRuleAdmits(params_.JobRule, side, JobNumberMatches(params_.JobNumber, item.muszam)))
        return false;
    if (Filled(params_.ArticleCollector)) {
        const bool match = Equals(params_.ArticleCollector, article.csop1, 8)
                           || Equals(params_.ArticleCollector, article.csop2, 8)
                           || Equals(params_.ArticleCollector, article.csop3, 8);
        if (!FilterRuleAdmits(params_.ArticleRule, side, match))
            return false;
    }
    // From here on the side decides which partner filters apply, so it has to be settled before.
    const QByteArray& collector = side.Sale ? params_.CustomerCollector : params_.SupplierCollector;
    if (Filled(collector) && !Equals(collector, partner_.gy1, 6) && !Equals(collector, partner_.gy2, 6))
        return false;
    const QByteArray& from = side.Sale ? params_.CustomerFrom : params_.SupplierFrom;
    const QByteArray& to = side.Sale ? params_.CustomerTo : params_.SupplierTo;
    // The range works only with a from-code; a to-code alone filters nothing.
    if (Filled(from) && !Within(item.ugyf, 6, from, to))
        return false;
    // NextArticle has already kept the articles within these bounds, so the match holds for its
    // items. The rule still matters: 0 leaves only purchases and 1 only sales.
    return !Filled(params_.ArticleFrom)
           || FilterRuleAdmits(params_.ArticleRule, side, Within(item.ckod, 8, params_.ArticleFrom, params_.ArticleTo));
}

} // namespace stocklists
