/*
 * Turns the taxable rows of a voucher into VAT rows in five steps that share one working copy of
 * the items: split, check, reverse charge, sum, append. The order matters, since splitting lowers
 * the amounts that are summed later, and the check finds out whether amounts include VAT, which
 * the append step needs for its formula. The caller's rows and count change only after the last
 * step has succeeded. The import variant runs the same steps and then fills currency and job
 * number into whatever was appended. The movement-code lookups are shared by these steps and by
 * callers outside.
 */
#include "app/vouchers/VatRows.h"

#include "app/vouchers/ArticleServices.h"
#include "app/vouchers/RecordOps.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/records/TTopFile.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"

#include <cstring>
#include <memory>
#include <optional>

namespace vouchers {
namespace {

constexpr int kGroupCount = 3;
constexpr int kRatesPerGroup = 11;

// The sums of one VAT movement code, per VAT rate (rate 0: a free slot).
struct TVatGroup {
    // Code 0 marks a free group, so a VAT movement code of 0 must be filtered out before it gets
    // here.
    uint16_t code = 0;
    std::array<uint8_t, kRatesPerGroup> rates{};
    std::array<double, kRatesPerGroup> sums{};
};

QByteArray Code8(const char (&field)[8]) { return QByteArray(field, 8); }

// The entry of an article whose VAT is only partly deductible on the
// voucher type (percentage and movement code of the split row); null when
// the article has none or its percentage is 0.
const TSysr::TReszado* PartialDeduction(const TVoucherSettings& settings, const QByteArray& article,
                                        int btip)
{
    // The first entry for the article and type decides: with a percentage of 0 the search ends
    // there, even if a later entry would match too.
    for (const TSysr::TReszado& entry : settings.reszado)
        if (entry.Code == article && entry.Kind == btip)
            return entry.Rate != 0 ? &entry : nullptr;
    return nullptr;
}

std::optional<int> KomparOf(const TVoucherSettings& settings, const QString& code)
{
    for (const auto& [name, number] : settings.kompar)
        if (name == code)
            return number;
    return std::nullopt;
}

bool ReadArticle(TTopFile* ctorzs, const char (&code)[8], schema::CTORZS_Record& article)
{
    return ops::ReadEqual(ctorzs, 0, code, 8, article);
}

// Step 1: the split rows of partly deductible articles, appended after the
// rows; refused when they would not fit.
bool SplitPartlyDeductibleRows(TItems& items, int& count, TTopFile* mozgas, TTopFile* ctorzs,
                               TTopFile* vamtar, const THeader& header, const TVoucherSettings& settings)
{
    // The row count is fixed before anything is appended, so the split rows, which carry the same
    // article code, are not split again.
    const int rows = count;
    int splits = 0;
    for (int n = 0; n < rows; ++n)
        if (PartialDeduction(settings, Code8(items[size_t(n)].ckod), header.btip))
            ++splits;
    // Counted in a pass of its own, so that the array cannot overflow halfway through the
    // splitting: 250 rows with 6 partly deductible ones would make 256 and are refused.
    if (rows + splits > kMaxItems) {
        PrfStd().Alert(QStringLiteral("rsTooManyItems=Egy bizonylaton legfeljebb 255 tétel lehet"),
              QString::number(rows + splits));
        return false;
    }
    for (int n = 0; n < rows; ++n) {
        TItemImage& source = items[size_t(n)];
        const TSysr::TReszado* entry = PartialDeduction(settings, Code8(source.ckod), header.btip);
        if (!entry)
            continue;
        TItemImage split{};
        split.kod = entry->Word;
        // Tested before the source amount is touched: when the split code is missing, the user is
        // told, the row keeps its full amount and the remaining rows are still processed.
        if (!FillRowFromMovementCode(mozgas, split)) {
            PrfStd().Alert(QStringLiteral("rsNoafakontir=Hiányzó ÁFA kontírozási kód"));
            continue;
        }
        split.afa = source.afa;
        // Rate is the deductible percentage. With Rate 30 and a row of 10 000, amount is 7 000 and
        // the source row keeps 3 000, the only part that still gets a VAT row.
        const double amount =
            TPrfStdNumbers::RoundTo((100 - entry->Rate) * source.ertek / 100, settings.kerekites);
        source.ertek -= amount;
        std::memcpy(split.muszam, source.muszam, sizeof split.muszam);
        std::memcpy(split.szoveg, source.szoveg, sizeof split.szoveg);
        std::memcpy(split.ckod, source.ckod, sizeof split.ckod);
        schema::CTORZS_Record article{};
        if (ReadArticle(ctorzs, source.ckod, article))
            std::memcpy(split.cikkNev, article.cnev, sizeof split.cikkNev);
        else
            std::memset(split.cikkNev, ' ', sizeof split.cikkNev);
        // The part that is not deducted is a cost with its VAT, at the
        // article's rate through its customs tariff.
        const int rate = GetArticleVatCode(article, *vamtar, *ctorzs);
        // Continuing with 7 000 at 27 percent, the split row becomes 8 890. Together with the 3
        // 000 left and its VAT of 810 that is 12 700, the gross value of the original 10 000.
        split.ertek = amount + rate * amount / 100;
        std::memset(split.me, ' ', sizeof split.me);
        // Kind 0 keeps the split row out of SumTaxableRows; its VAT is already inside the amount
        // and would otherwise be charged twice.
        split.tettip = 0;
        std::memcpy(split.tdatum, source.tdatum, sizeof split.tdatum);
        items[size_t(count++)] = split;
    }
    return true;
}

// Step 2: a voucher with VAT rows already, or with other rows after a
// gross-priced (advance) row, is refused. gross: such a row was seen.
bool CheckRows(const TItems& items, int count, TTopFile* ctorzs, TTopFile* ugyfel, const THeader& header,
               const TVoucherSettings& settings, bool& gross)
{
    gross = false;
    // Types outside 1 to 8 pass unchecked and with gross false, so their VAT is calculated on top
    // of the amounts.
    if (header.btip < 1 || header.btip > 8)
        return true;
    for (int n = 0; n < count; ++n) {
        const TItemImage& item = items[size_t(n)];
        if (item.tettip == kVatRowKind) {
            PrfStd().Alert(QStringLiteral("rsAfaexist=MÁR VAN ÁFASOR,ELÖBB TÖRÖLJE,UTÁNA ÚJRA KÉPEZHETI"));
            return false;
        }
        const bool itemGross = IsGrossPriceArticle(Code8(item.ckod), ctorzs, header.ugyf, ugyfel, header.btip,
                                                   item.tettip, item.kod, settings);
        if (gross && !itemGross) {
            PrfStd().Alert(QStringLiteral("rsAfaonly=AZ ELÖLEGSZÁMLÁN NEM LEHET EGYÉB TÉTEL"));
            return false;
        }
        gross = gross || itemGross;
    }
    return true;
}

// Step 3: reverse-charge articles of supplier invoices take the
// reverse-charge movement codes; the taxable rows of types 2 and 8 take
// the accounts of their movement codes.
void ApplyReverseCharge(TItems& items, int count, TTopFile* mozgas, TTopFile* ctorzs, const THeader& header,
                        const TVoucherSettings& settings)
{
    if (header.btip != 2 && header.btip != 8)
        return;
    for (int n = 0; n < count; ++n) {
        TItemImage& item = items[size_t(n)];
        uint8_t code = item.afa;
        if (item.tettip == kTaxableRowKind && GetArticleKomparCode(ctorzs, Code8(item.ckod), code, settings))
            item.kod = header.btip == 2 ? settings.kompkont2 : settings.kompkont8;
    }
    // A second loop, because the accounts have to be read with the movement codes the first loop
    // may have replaced. A code that is not found is reported and the row keeps its accounts.
    for (int n = 0; n < count; ++n) {
        TItemImage& item = items[size_t(n)];
        if (item.tettip != kTaxableRowKind)
            continue;
        schema::MOZGAS_Record movement;
        if (!ops::ReadEqual(mozgas, 0, &item.kod, sizeof item.kod, movement)) {
            PrfStd().Alert(QStringLiteral("rsNomozgas=A mozgáskód hiányzik a törzsből"), QString::number(item.kod));
            continue;
        }
        std::memcpy(item.fk1, movement.fk1, 4 * 8);
    }
}

// Step 4: the sums per VAT movement code and rate. Refused when a fourth
// VAT movement code or a twelfth rate within one code would not fit.
bool SumTaxableRows(const TItems& items, int count, const THeader& header, const TVoucherSettings& settings,
                    std::array<TVatGroup, kGroupCount>& groups)
{
    for (int n = 0; n < count; ++n) {
        const TItemImage& item = items[size_t(n)];
        // Rate 0 gives no VAT, and it must not reach the sums, where a rate of 0 means a free
        // slot.
        if (item.tettip != kTaxableRowKind || item.afa == 0)
            continue;
        const uint16_t vatCode = VatMovementCodeOf(settings, header.btip, item.kod);
        // A row without a VAT movement code gets no VAT row.
        if (vatCode == 0)
            continue;
        // Groups fill from the left without gaps, so the first one that has this code or is free
        // is the right one: a code already present is met before the first free group. No hit
        // means that all three hold other codes.
        TVatGroup* group = nullptr;
        for (TVatGroup& candidate : groups)
            if (candidate.code == vatCode || candidate.code == 0) {
                group = &candidate;
                break;
            }
        if (!group) {
            PrfStd().Alert(QStringLiteral("rsTooManyVatCodes=Egy bizonylaton legfeljebb 3 különböző ÁFA mozgáskód lehet"),
                  QString::number(vatCode));
            return false;
        }
        group->code = vatCode;
        int slot = 0;
        // The same left-to-right rule for the rates: rows at 27, 5 and 27 percent go to slots 0, 1
        // and 0. The loop's end leaves slot at 11 when no slot fits.
        while (slot < kRatesPerGroup && group->rates[size_t(slot)] != 0 && group->rates[size_t(slot)] != item.afa)
            ++slot;
        if (slot == kRatesPerGroup) {
            PrfStd().Alert(QStringLiteral("rsTooManyVatRates=Egy ÁFA mozgáskódon legfeljebb 11 különböző ÁFA kulcs lehet"),
                  QString::number(vatCode));
            return false;
        }
        group->rates[size_t(slot)] = item.afa;
        // Amounts are added with their sign, so a negative row lowers the base of its rate.
        group->sums[size_t(slot)] += item.ertek;
    }
    return true;
}

// Step 5: one VAT row per code and rate.
bool AppendVatRows(TItems& items, int& count, TTopFile* mozgas, const schema::CTORZS_Record& vatArticle,
                   const std::array<TVatGroup, kGroupCount>& groups, bool gross, int euVatKind,
                   int decimals, const TVoucherSettings& settings)
{
    // Rows come out in the order in which codes and rates first appeared. Rows of 1 000 and 2 000
    // at 27 percent and 400 at 5 percent under one code give two VAT rows, 810 and 20.
    for (const TVatGroup& group : groups) {
        if (group.code == 0)
            continue;
        for (int slot = 0; slot < kRatesPerGroup; ++slot) {
            const int rate = group.rates[size_t(slot)];
            if (rate == 0)
                continue;
            // Tested before each row, since the number of VAT rows is not known beforehand. The
            // rows already appended are only in the working copy and vanish with it.
            if (count >= kMaxItems) {
                PrfStd().Alert(QStringLiteral("rsAfasortorol=Az ÁFA sorok képzéséhez törölni kell a tételekből"));
                return false;
            }
            TItemImage row{};
            row.kod = group.code;
            if (!FillRowFromMovementCode(mozgas, row)) {
                PrfStd().Alert(QStringLiteral("rsNoafakontir=Hiányzó ÁFA kontírozási kód"));
                return false;
            }
            std::memcpy(row.ckod, vatArticle.ckod, sizeof row.ckod);
            row.afa = uint8_t(rate);
            const double sum = group.sums[size_t(slot)];
            double amount = 0;
            // Gross amounts have the VAT taken out: 12 700 at 27 percent leaves 12 700 - 12 700 /
            // 127 * 100 = 2 700. For a partner with another country's EU tax number the VAT is put
            // on top even if a gross row was seen.
            if (gross && euVatKind != 1)
                amount = sum - sum / (100 + rate) * 100;
            else
                amount = rate * sum / 100 + (sum > 0 ? settings.zerotol : -settings.zerotol);
            row.ertek = TPrfStdNumbers::RoundTo(amount, decimals);
            std::memcpy(row.szoveg, vatArticle.cnev, sizeof row.szoveg);
            std::memcpy(row.cikkNev, vatArticle.cnev, sizeof row.cikkNev);
            std::memset(row.me, ' ', sizeof row.me);
            row.tettip = kVatRowKind;
            items[size_t(count++)] = row;
        }
    }
    return true;
}

} // namespace

int GetPartnerEuVatKind(const schema::UGYFEL_Record& partner, const QByteArray& ownCountryCode)
{
    if (IsBlank(partner.euadoszam, sizeof partner.euadoszam))
        return 2;
    const QByteArray number = QByteArray(partner.euadoszam, sizeof partner.euadoszam).trimmed();
    // With own code "HU", a number starting with "HU" gives 0 and one starting with "DE" gives 1.
    // The test for an empty own code is needed because every number starts with an empty string,
    // which would make each partner a domestic one.
    return !ownCountryCode.isEmpty() && number.startsWith(ownCountryCode) ? 0 : 1;
}

bool GetArticleKomparCode(TTopFile* ctorzs, const QByteArray& article, uint8_t& code,
                          const TVoucherSettings& settings)
{
    // An entry for the article itself is final, even one of 0 or less: the groups are searched
    // only when the article is not listed at all. That way a single article can be taken out of
    // its group's reverse charge.
    std::optional<int> number = KomparOf(settings, TPrfStdFields::FromDbText(article));
    if (!number) {
        schema::CTORZS_Record record;
        char key[8];
        // Padded with blanks or cut to exactly 8 characters, because the key is compared as a
        // fixed field without a terminator.
        std::memcpy(key, article.leftJustified(8, ' ', true).constData(), 8);
        if (ReadArticle(ctorzs, key, record))
            for (const char* group : {record.csop1, record.csop2, record.csop3}) {
                number = KomparOf(settings, TPrfStdFields::FromDbText(QByteArrayView(group, 8)));
                if (number)
                    break;
            }
    }
    if (!number || *number <= 0)
        return false;
    code = uint8_t(*number);
    return true;
}

// The caller sets item.kod first; it is the key of the read and is left as it is, also when the
// code is missing.
bool FillRowFromMovementCode(TTopFile* mozgas, TItemImage& item)
{
    schema::MOZGAS_Record movement;
    if (ops::ReadEqual(mozgas, 0, &item.kod, sizeof item.kod, movement)) {
        std::memcpy(item.mozgasNev, movement.nev, sizeof item.mozgasNev);
        // The four accounts of 8 characters follow each other from fk1 on, in the record as in the
        // image, so one copy of 32 bytes takes them all. A change to either layout has to keep
        // them together.
        std::memcpy(item.fk1, movement.fk1, 4 * 8);
        return true;
    }
    std::memset(item.mozgasNev, ' ', sizeof item.mozgasNev);
    std::memset(item.fk1, ' ', 4 * 8);
    std::memset(item.szoveg, ' ', sizeof item.szoveg);
    return false;
}

uint16_t VatMovementCodeOf(const TSysr::TKindPairs& pairs, uint16_t kod)
{
    for (const auto& [code, vatCode] : pairs)
        if (code == kod)
            return vatCode;
    // With pairs 1/91 and 2/92, code 2 gives 92 and an unlisted code 7 gives 91. The list must
    // therefore hold at least one pair; if the first pair's VAT code is 0, unlisted codes get no
    // VAT row.
    return pairs[0].second;
}

uint16_t VatMovementCodeOf(const TVoucherSettings& settings, int btip, uint16_t kod)
{
    if (btip < 1 || btip > int(settings.kindPairs.size()))
        return 0;
    return VatMovementCodeOf(settings.kindPairs[size_t(btip - 1)], kod);
}

bool IsVatMovementCode(const TSysr::TKindPairs& pairs, uint16_t kod)
{
    if (kod == 0)
        return false;
    for (const auto& pair : pairs)
        if (pair.second == kod)
            return true;
    return false;
}

bool IsGrossPriceArticle(const QByteArray& article, TTopFile* ctorzs, const char* partnerCode,
                         TTopFile* ugyfel, int btip, int rowKind, uint16_t kod,
                         const TVoucherSettings& settings)
{
    // isAdvanceItem is a callback that may be unset, hence the test before the call. If the
    // partner is missing or has another country's EU tax number, the row is not gross on this
    // ground, but the two tests below still apply.
    if (rowKind != kVatRowKind && settings.isAdvanceItem && settings.isAdvanceItem(btip, article, kod)) {
        schema::UGYFEL_Record partner;
        if (ops::ReadEqual(ugyfel, 0, partnerCode, 6, partner)
            && GetPartnerEuVatKind(partner, settings.ownCountryCode) != 1)
            return true;
    }
    if (settings.grossArticles.contains(article) && article != settings.tckod)
        return true;
    if (!settings.nlofkv || btip != 2)
        return false;
    schema::CTORZS_Record record;
    char key[8];
    std::memcpy(key, article.leftJustified(8, ' ', true).constData(), 8);
    return ReadArticle(ctorzs, key, record) && (record.isz == 5 || record.isz == 6);
}

bool GenerateVatRows(TItems& items, TTopFile* mozgas, TTopFile* ctorzs, TTopFile* vamtar, TTopFile* ugyfel,
                     const THeader& header, int& count, int decimals, bool reverseCharge,
                     const TVoucherSettings& settings)
{
    if (header.btip >= 10 && header.btip <= 13)
        return false;
    schema::UGYFEL_Record partner{};
    if (!ops::ReadEqual(ugyfel, 0, header.ugyf, 6, partner))
        std::memset(&partner, 0, sizeof partner);
    schema::CTORZS_Record vatArticle;
    char vatArticleCode[8];
    std::memcpy(vatArticleCode, settings.afakod.leftJustified(8, ' ', true).constData(), 8);
    // Each VAT row takes its article code and name from this record, so without it the work stops
    // before any row is built.
    if (!ReadArticle(ctorzs, vatArticleCode, vatArticle)) {
        PrfStd().Alert(QStringLiteral("rsNoafakod=ÁFA-kód nincs a törzsben"));
        return false;
    }
    // Built on a copy: a refused voucher keeps its rows as they were.
    auto work = std::make_unique<TItems>(items);
    int rows = count;
    bool gross = false;
    std::array<TVatGroup, kGroupCount> groups{};
    if (!SplitPartlyDeductibleRows(*work, rows, mozgas, ctorzs, vamtar, header, settings)
        || !CheckRows(*work, rows, ctorzs, ugyfel, header, settings, gross))
        return false;
    if (reverseCharge)
        ApplyReverseCharge(*work, rows, mozgas, ctorzs, header, settings);
    if (!SumTaxableRows(*work, rows, header, settings, groups)
        || !AppendVatRows(*work, rows, mozgas, vatArticle, groups, gross,
                          GetPartnerEuVatKind(partner, settings.ownCountryCode), decimals, settings))
        return false;
    // Items and count are handed over together, as the count includes the split and VAT rows that
    // exist only in the new items.
    items = *work;
    count = rows;
    return true;
}

bool GenerateImportVatRows(TItems& items, TTopFile* mozgas, TTopFile* ctorzs, TTopFile* vamtar, int decimals,
                           int& count, const THeader& header, TTopFile* ugyfel,
                           const TVoucherSettings& settings)
{
    const int before = count;
    if (!GenerateVatRows(items, mozgas, ctorzs, vamtar, ugyfel, header, count, decimals, false, settings))
        return false;
    const TItemImage& first = items[0];
    const QByteArray currency(first.deviza, 3);
    const bool foreign = !IsBlank(first.deviza, 3) && currency != settings.homedev;
    const int currencyDecimals = foreign && settings.vatDecimals ? settings.vatDecimals(currency) : 0;
    // The range from the old count on holds the split rows as well as the VAT rows, so both get
    // the currency and job number.
    for (int n = before; n < count; ++n) {
        TItemImage& row = items[size_t(n)];
        std::memset(row.deviza, ' ', sizeof row.deviza);
        // An empty voucher has no row before the appended ones; the test of before keeps the index
        // from going below 0.
        if (settings.wafamuszam && before > 0)
            std::memcpy(row.muszam, items[size_t(before - 1)].muszam, sizeof row.muszam);
        else
            std::memset(row.muszam, ' ', sizeof row.muszam);
        if (!foreign)
            continue;
        std::memcpy(row.deviza, first.deviza, sizeof row.deviza);
        // The first row's two amounts give the exchange rate: 1 000 EUR for 400 000 Ft turns a VAT
        // of 108 000 Ft into 270 EUR. A first amount of 0 gives no rate, and the foreign amount is
        // then left unset.
        if (first.ertek != 0)
            row.devertek = TPrfStdNumbers::RoundTo(first.devertek / first.ertek * row.ertek, currencyDecimals);
    }
    return true;
}

} // namespace vouchers
