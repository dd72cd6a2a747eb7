/*
 * Works out discounts on voucher rows held in memory; the files are only read here, so saving the
 * changed rows is up to the caller. LoadArticleForRow checks an entered article and finds its
 * dated percent through GetArticleDiscountPercent. The tier discounts take another path: entries
 * gathered with AddDiscountEntry go to RecalcVoucherRows, which matches them to rows, adds up
 * their worth and asks the ENGTIP ladder for the percent. ReadLadderFirstRow must come directly
 * before PickLadderRow, which reads on from the file position the first one left.
 * ApplyVoucherDiscount is separate and takes one given percent off the rows.
 */
#include "app/vouchers/ArticleDiscounts.h"

#include "app/vouchers/ArticleServices.h"
#include "app/vouchers/PriceDates.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/VatRows.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/records/TTopFile.h"
#include "schema/records/ENGEDM.h"
#include "schema/records/MOZGAS.h"

#include <QString>

#include <algorithm>
#include <cstring>

namespace vouchers {
namespace {

// 6 + 8 + 2 bytes, the same at the start of the record and of key 0, so a record's first bytes can
// serve as its key.
constexpr int kLadderPrefix = 16;  // ugyf, cikk, engtip

QString CodeText(const char* code, int width) { return FromCp1250(QByteArray(code, width)).trimmed(); }

void Refuse(const char* text, const QString& detail) { PrfStd().Alert(QString::fromUtf8(text), detail, true); }

bool Same(const char* a, const char* b, int width) { return std::memcmp(a, b, size_t(width)) == 0; }

// The percent of the first record of the code valid on the date; 0 and
// false without one.
bool ValidPercent(TTopFile* engedm, const char (&code)[8], int date, float& percent)
{
    // The zero bytes after the code make the lowest key of that code, so the walk starts at its
    // first record and ends when the code changes.
    schema::ENGEDM_Record record;
    uint8_t key[255] = {};
    std::memcpy(key, code, sizeof code);
    for (bool found = engedm->btrv(engine::op::kGetGreaterOrEqual, &record, 0, key);
         found && Same(record.cikk, code, 8); found = engedm->btrv(engine::op::kGetNext, &record, 0, key))
        if (CoversDate(record.dtol, record.dig, date)) {
            percent = record.engedm;
            return true;
        }
    percent = 0;
    return false;
}

// Whether the row belongs to the entry, and whether only through its group.
struct TRowMatch {
    bool matches = false;
    bool byGroup = false;
    float listPrice = 0;
};

// A row without an article code, or whose article is not on file, matches no entry, not even one
// with a blank code, so it adds no worth and gets no discount. With cikkcsop outside 1 to 3 there
// is no group to compare and only article codes match.
TRowMatch MatchRow(TTopFile* ctorzs, const TItemImage& item, const TDiscountEntry& entry, int cikkcsop)
{
    TRowMatch match;
    schema::CTORZS_Record article;
    if (IsBlank(item.ckod, 8) || !ops::ReadEqual(ctorzs, 0, item.ckod, 8, article))
        return match;
    match.listPrice = article.ar;
    if (IsBlank(entry.cikk, 8) || Same(item.ckod, entry.cikk, 8)) {
        match.matches = true;
    } else if (const char* group = ArticleGroup(article, cikkcsop); group && Same(group, entry.cikk, 8)) {
        match.matches = true;
        match.byGroup = true;
    }
    return match;
}

} // namespace

const char* ArticleGroup(const schema::CTORZS_Record& article, int n)
{
    switch (n) {
    case 1: return article.csop1;
    case 2: return article.csop2;
    case 3: return article.csop3;
    default: return nullptr;
    }
}

bool IsEmptyEntry(const TDiscountEntry& entry)
{
    const auto empty = [](char c) { return c == ' ' || c == '\0'; };
    return empty(entry.ugyf[0]) && empty(entry.cikk[0]);
}

// The comparison covers all 14 bytes, so the same code padded once with blanks and once with zeros
// makes two entries. When the list is full the entry is dropped without a message.
void AddDiscountEntry(TDiscountEntries& entries, const TDiscountEntry& entry)
{
    for (const TDiscountEntry& held : entries)
        if (std::memcmp(&held, &entry, sizeof entry) == 0)
            return;
    if (int(entries.size()) < kMaxDiscountEntries)
        entries.push_back(entry);
}

bool ReadLadderFirstRow(TTopFile* engtip, const char (&ugyf)[6], const char (&cikk)[8], uint16_t kind,
                        schema::ENGTIP_Record& row)
{
    schema::ENGTIP_Record wanted{};
    std::memcpy(wanted.ugyf, ugyf, sizeof ugyf);
    std::memcpy(wanted.cikk, cikk, sizeof cikk);
    wanted.engtip = kind;
    wanted.sor = 1;
    uint8_t key[255] = {};
    std::memcpy(key, &wanted, kLadderPrefix + 1);  // the currency part stays zero: the lowest
    // The read lands on the next greater key when the ladder is missing, so the prefix and the row
    // number are compared again before the row is accepted.
    return engtip->btrv(engine::op::kGetGreaterOrEqual, &row, 0, key)
        && std::memcmp(&row, &wanted, kLadderPrefix + 1) == 0;
}

// Needs the file still positioned on row 1, with no other read of engtip in between, and
// thresholds that rise with the row number, as the first one above the amount ends the walk. With
// thresholds 100, 500 and 900 and an amount of 600, row 500 is taken and 900 stops it.
void PickLadderRow(TTopFile* engtip, schema::ENGTIP_Record& row, double amount)
{
    const schema::ENGTIP_Record first = row;
    uint8_t key[255] = {};
    schema::ENGTIP_Record next;
    while (engtip->btrv(engine::op::kGetNext, &next, 0, key)
           && std::memcmp(&next, &first, kLadderPrefix) == 0 && next.hatar <= amount)
        row = next;
}

float GetArticleDiscountPercent(TTopFile* engedm, const schema::CTORZS_Record& article,
                                const uint8_t (&date4)[4])
{
    const int date = DateNumber4(date4);
    float percent = 0;
    // A valid record of the article decides even when its percent is 0 or lower than that of a
    // group: article 0 and group 10 give 0.
    if (ValidPercent(engedm, article.ckod, date, percent))
        return percent;
    float largest = 0;
    for (const char (*group)[8] : {&article.csop1, &article.csop2, &article.csop3})
        if (ValidPercent(engedm, *group, date, percent))
            largest = std::max(largest, percent);
    return largest;
}

bool LoadArticleForRow(TTopFile* ctorzs, TTopFile* szalit, TTopFile* vamtar, TTopFile* engedm,
                       const THeader& header, schema::CTORZS_Record& article, schema::SZALIT_Record& supplier,
                       float& percent)
{
    percent = 0;
    char code[8];
    // The read goes into the same record that holds the code, so the code is kept aside for the
    // key, the messages and for putting it back after a miss.
    std::memcpy(code, article.ckod, sizeof code);
    if (!ops::ReadEqual(ctorzs, 0, code, 8, article)) {
        std::memcpy(article.ckod, code, sizeof code);
        Refuse("rsNocikk=A cikk hiányzik a törzsből", CodeText(code, 8));
        return false;
    }
    if (article.stat == 0) {
        Refuse("rsErvenytelen=Érvénytelen", CodeText(code, 8));
        return false;
    }
    // This check also does work: on success it sets the article's VAT rate. An article with a
    // blank itj passes with its own rate.
    if (!IsBlank(article.itj, 8) && ResolveArticleTariff(article, *vamtar, *ctorzs).isEmpty()) {
        Refuse("rsNoitj=Az ITJ/SZTJ/VTSZ hiányzik a törzsből", TariffFieldText(article));
        return false;
    }
    // The main supplier line (key 0: article, main-supplier mark 0).
    uint8_t key[9] = {};
    std::memcpy(key, code, sizeof code);
    if (!ops::ReadEqual(szalit, 0, key, sizeof key, supplier)) {
        std::memset(&supplier, ' ', sizeof supplier);
        // Blank bytes suit the text fields, but in a number they are not zero, so the price is
        // cleared separately.
        supplier.katalog = 0;
    }
    percent = GetArticleDiscountPercent(engedm, article, header.kdatum);
    return true;
}

// Prices are always worked out from the list price, so the percents of several entries do not
// build on each other: a list price of 1000 under entries of 10 and then 20 percent on the article
// itself ends at 800, not 720.
bool RecalcVoucherRows(TTopFile* engtip, TTopFile* ctorzs, TTopFile* vamtar, TTopFile* mozgas,
                       const THeader& header, const TDiscountEntries& entries, int& count, TItems& items,
                       const TPriceSettings& settings)
{
    double discountTotal = 0;
    for (const TDiscountEntry& entry : entries) {
        if (IsEmptyEntry(entry))
            break;
        // The worth of all matching rows must be known before the tier is, so the matches are kept
        // for the second pass, which then needs no article reads.
        std::vector<TRowMatch> matches(static_cast<size_t>(count));
        double worth = 0;
        for (int n = 0; n < count; ++n) {
            matches[size_t(n)] = MatchRow(ctorzs, items[size_t(n)], entry, settings.cikkcsop);
            if (matches[size_t(n)].matches)
                worth += double(items[size_t(n)].menny) * matches[size_t(n)].listPrice;
        }
        schema::ENGTIP_Record tier;
        // A worth equal to the first threshold gets nothing, while an equal worth does reach a
        // later tier: with thresholds 1000 and 5000, 1000 gives no discount and 5000 gives the
        // second percent.
        if (!ReadLadderFirstRow(engtip, entry.ugyf, entry.cikk, kTierKind, tier) || !(worth > tier.hatar))
            continue;
        PickLadderRow(engtip, tier, worth);
        const double percent = tier.engedm;
        for (int n = 0; n < count; ++n) {
            const TRowMatch& match = matches[size_t(n)];
            TItemImage& item = items[size_t(n)];
            if (!match.matches)
                continue;
            const double discounted =
                TPrfStdNumbers::RoundTo((100 - percent) * double(match.listPrice) / 100, settings.kpartiz);
            // A row matched through its group keeps a unit price already at or below the
            // discounted one; a direct match is overwritten without this test.
            if (match.byGroup && !(double(item.egysegar) > discounted))
                continue;
            if (settings.bruttoeng) {
                // The row's value stays as it is, so entries that hit the same row add up on the
                // full value: 1000 with 10 and 5 percent gives 150.
                discountTotal += TPrfStdNumbers::RoundTo(item.ertek * percent / 100, settings.kpkerekit);
            } else {
                item.egysegar = float(discounted);
                item.ertek = TPrfStdNumbers::RoundTo(discounted * double(item.menny), settings.kpkerekit);
            }
        }
    }
    if (!settings.bruttoeng || discountTotal == 0)
        return true;
    schema::CTORZS_Record discountArticle;
    schema::MOZGAS_Record movement;
    const uint16_t kod = settings.DiscountMovementCode(header.btip);
    // Without the discount article or the movement code no row is added and the result is still
    // true; a changed count is what shows that a row was added.
    if (!ops::ReadEqual(ctorzs, 0, settings.engkod.constData(), 8, discountArticle)
        || !ops::ReadEqual(mozgas, 0, &kod, sizeof kod, movement))
        return true;
    // Tested before the new slot is touched. With bruttoeng the loop above changed no row, so a
    // refusal has nothing to undo.
    if (count >= kMaxItems) {
        Refuse("rsEngsorTele=Az engedmény sora nem fér el a bizonylaton, a tételek száma", QString::number(count));
        return false;
    }
    TItemImage& row = items[size_t(count)];
    // Quantity and unit price stay 0; the row carries its value alone.
    std::memset(&row, 0, sizeof row);
    row.kod = kod;
    std::memcpy(row.mozgasNev, movement.nev, sizeof row.mozgasNev);
    std::memcpy(row.fk1, movement.fk1, sizeof row.fk1);
    std::memcpy(row.fk2, movement.fk2, sizeof row.fk2);
    std::memcpy(row.fk3, movement.fk3, sizeof row.fk3);
    std::memcpy(row.fk4, movement.fk4, sizeof row.fk4);
    std::memcpy(row.ckod, discountArticle.ckod, sizeof row.ckod);
    row.afa = uint8_t(GetArticleVatCode(discountArticle, *vamtar, *ctorzs));
    row.ertek = -discountTotal;
    std::memset(row.szoveg, ' ', sizeof row.szoveg);
    std::memset(row.me, ' ', sizeof row.me);
    row.tettip = discountArticle.afakapcs;
    ++count;
    return true;
}

bool IsBasePriceArticle(const schema::CTORZS_Record& article, const TPriceSettings& settings)
{
    // Must come first: a blank setting would otherwise equal each blank group and make such
    // articles base-price ones.
    if (IsBlank(settings.alaparas.constData(), 8))
        return false;
    for (const char* group : {article.csop1, article.csop2, article.csop3})
        if (Same(group, settings.alaparas.constData(), 8))
            return true;
    return false;
}

bool ApplyVoucherDiscount(TTopFile* ctorzs, float percent, int count, TItems& items, const TPriceSettings& settings)
{
    // Checked over all rows before the first change, so a refusal leaves none half discounted.
    for (int n = 0; n < count; ++n)
        if (items[size_t(n)].tettip == kVatRowKind) {
            Refuse("rsAfasortorol=Az ÁFA sorok képzéséhez törölni kell a tételekből", QString());
            return false;
        }
    for (int n = 0; n < count; ++n) {
        TItemImage& item = items[size_t(n)];
        schema::CTORZS_Record article;
        // Each row's own article decides.
        if (ops::ReadEqual(ctorzs, 0, item.ckod, 8, article) && IsBasePriceArticle(article, settings))
            continue;
        // Starts from the current value, so a second call discounts again: 1000 at 10 percent
        // becomes 900, then 810. With a quantity of 4 the first call gives a unit price of 225.
        // Rows whose article cannot be read are discounted too.
        item.ertek -= item.ertek / 100 * percent;
        if (item.menny != 0)
            item.egysegar = float(item.ertek / item.menny);
    }
    return true;
}

} // namespace vouchers
