/*
 * Generates the vouchers that carry self-assessed VAT for a voucher just saved. A hook placed on
 * the saver waits for the save, rereads the stored rows and turns those that qualify into source
 * amounts; the advance case is called directly and does the same. The amounts are then summed by
 * movement code and rate, given VAT rows and saved through the same saver as a type 5 voucher and,
 * with a tax bank set, a type 6 one. Because the saver is shared, its handler and number prefix
 * have to be switched around these inner saves.
 */
#include "app/vouchers/SelfAssessedVat.h"

#include "app/vouchers/CurrencyRates.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VatRows.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <map>
#include <optional>
#include <vector>

namespace vouchers {
namespace {

constexpr uint8_t kGenerated = 252;
constexpr uint8_t kWastePurchase = 249;
constexpr uint8_t kEuGoods = 5;
constexpr uint8_t kEuServices = 6;

// One source amount: the row's VAT rate, the generated item's movement code
// of the type 5 and of the type 6 voucher (0: none), and its amount.
struct TSourceAmount {
    uint8_t afa;
    uint16_t kod5, kod6;
    double amount;
};

bool TaxBankSet(const TTetelSave& saver) { return !IsBlank(saver.Settings.taxBank.constData(), 8); }

// Collects the voucher's rows in key order from the file, so the voucher must already be stored.
// The engine changes search as it moves; key stays as it was and ends the walk at the first row of
// another voucher.
std::vector<TRow> StoredRows(TTetelSave& saver, const THeader& header)
{
    std::vector<TRow> rows;
    TTopFile* biztet = saver.Tables()->Biztet();
    uint8_t key[kVoucherKeyLength];
    VoucherKeyOf(header, key);
    uint8_t search[255] = {};
    std::memcpy(search, key, sizeof key);
    TRow row;
    for (bool more = biztet->btrv(ops::op::kGetGreaterOrEqual, &row, 0, search);
         more && std::memcmp(&row, key, sizeof key) == 0; more = biztet->btrv(ops::op::kGetNext, &row, 0, search))
        rows.push_back(row);
    return rows;
}

// Gives nothing for a blank code as well as for an unknown one, so callers simply pass over such
// rows.
std::optional<schema::CTORZS_Record> Article(TTetelSave& saver, const char (&code)[8])
{
    schema::CTORZS_Record article;
    if (IsBlank(code, 8) || !ops::ReadEqual(saver.Tables()->Ctorzs(), 0, code, 8, article))
        return std::nullopt;
    return article;
}

// The row's currency amount at the middle rate of the voucher's fulfilment
// date when it has a currency row, else its home amount.
double CurrencyRuleAmount(TTetelSave& saver, const THeader& header, const TRow& row)
{
    TTopMan* man = saver.Tables();
    schema::BIZDEV_Record currency;
    if (!ops::ReadEqual(man->Bizdev(), 0, &row, kRowKeyLength, currency) || IsBlank(currency.dev, 3))
        return row.ertek;
    bool found = false;
    const QByteArray code(currency.dev, 3);
    const double rate = GetCurrencyRate(man->Deviza(), 'k', header.tdatum, code, false, saver.Settings.defaultBank,
                                         found);
    // A missing rate aborts the save instead of falling back to the home amount, which would put a
    // wrong tax base on the voucher.
    if (!found)
        throw ETranException(saver.FormatSaveError(Tr(QStringLiteral("rsNoarfolyam=A valuta árfolyam hiányzik")),
                                                   FromCp1250(code), header));
    // An amount of 100 in the currency at a rate of 400 becomes 40000.
    return currency.devertek * rate;
}

// Restores a value of the saver however the generated save ends.
template <typename T>
class TKept {
public:
    TKept(T& value, T replacement) : value_(value), saved_(std::move(value)) { value_ = std::move(replacement); }
    // Runs on an early return and on an exception alike, so the saver does not keep the
    // replacement.
    ~TKept() { value_ = std::move(saved_); }
    TKept(const TKept&) = delete;
    TKept& operator=(const TKept&) = delete;

private:
    T& value_;
    T saved_;
};

// One type's voucher of the amounts: an item per movement code and listed
// rate, the VAT rows, saved with the type's number prefix blanked.
bool SaveVoucherOf(TTetelSave& saver, const THeader& source, const std::vector<TSourceAmount>& amounts, uint8_t btip,
                   const std::function<QByteArray(uint8_t afa)>& codeOfRate)
{
    // The map is ordered by movement code and then rate, which fixes the order of the items. Rows
    // of 1000 and 500 with the same code and rate become one item of 1500.
    std::map<std::pair<uint16_t, uint8_t>, double> sums;
    for (const TSourceAmount& amount : amounts) {
        const uint16_t kod = btip == 5 ? amount.kod5 : amount.kod6;
        // Amounts without a movement code for this type, or with a rate that has no item code, are
        // left out without an error.
        if (kod != 0 && !codeOfRate(amount.afa).isEmpty())
            sums[{kod, amount.afa}] += amount.amount;
    }
    // Nothing to generate counts as success, so the source voucher's save goes on.
    if (sums.empty())
        return true;
    TItems items;
    ClearItems(items);
    int count = 0;
    TTopMan* man = saver.Tables();
    for (const auto& [key, sum] : sums) {
        TItemImage& item = items[size_t(count++)];
        item.kod = key.first;
        if (!FillRowFromMovementCode(man->Mozgas(), item)) {
            saver.ReportItemError(Tr(QStringLiteral("rsNomozgas=A mozgáskód hiányzik a törzsből")),
                                  QString::number(key.first), source);
            return false;
        }
        std::memset(item.muszam, ' ', sizeof item.muszam);
        std::memset(item.deviza, ' ', sizeof item.deviza);
        std::memset(item.me, ' ', sizeof item.me);
        std::memset(item.szoveg, ' ', sizeof item.szoveg);
        // Padding and cutting to 8 guarantees that the copy has exactly the bytes it reads.
        std::memcpy(item.ckod, codeOfRate(key.second).leftJustified(8, ' ', true).constData(), 8);
        item.afa = key.second;
        item.ertek = sum;
        item.tettip = kTaxableRowKind;
    }
    // The generated voucher starts as a copy, so it keeps the source's partner and dates, and it
    // refers back to the source through htip, hszam and hdatum.
    THeader header = source;
    header.btip = btip;
    header.stat = 2;
    header.etip = kGenerated;
    header.htip = source.btip;
    std::memcpy(header.hszam, source.bszam, sizeof header.hszam);
    // The reference date has the century in front of the three bytes of bdatum.
    header.hdatum[0] = CenturyOf(source.bdatum[0]);
    std::memcpy(header.hdatum + 1, source.bdatum, 3);
    // The filing number and the note belong to the source voucher and must not be shared by the
    // copy.
    header.iktszam = 0;
    header.extazon = 0;
    const int decimals = saver.Settings.vatDecimals ? saver.Settings.vatDecimals(saver.Settings.homedev) : 0;
    if (!GenerateVatRows(items, man->Mozgas(), man->Ctorzs(), man->Vamtar(), man->Ugyfel(), header, count, decimals,
                         false, saver.Settings))
        return false;
    // The prefix has to stay blank until the save has returned, so this object must live to the
    // end of the function.
    TKept<QByteArray> prefix(saver.Settings.bizazon[btip], QByteArray(8, ' '));
    return saver.SaveGeneratedVoucher(header, items, count);
}

bool Generate(TTetelSave& saver, const THeader& header, const std::vector<TSourceAmount>& amounts,
              const std::function<QByteArray(uint8_t afa)>& codeOfRate)
{
    // Type 5 comes first, and its failure keeps type 6 from being tried. Without a tax bank type 5
    // alone is the full result.
    if (!SaveVoucherOf(saver, header, amounts, 5, codeOfRate))
        return false;
    return !TaxBankSet(saver) || SaveVoucherOf(saver, header, amounts, 6, codeOfRate);
}

// The kiegado code of a listed rate; empty for a rate not listed.
std::function<QByteArray(uint8_t)> KiegadoCodes(const TTetelSave& saver)
{
    // The saver is captured by reference, so the function must not outlive it. The first entry
    // with the rate wins.
    return [&saver](uint8_t afa) {
        for (const auto& [rate, code] : saver.Settings.kiegado)
            if (rate == afa)
                return code;
        return QByteArray();
    };
}

std::optional<schema::UGYFEL_Record> Partner(TTetelSave& saver, const THeader& header)
{
    schema::UGYFEL_Record partner;
    if (!ops::ReadEqual(saver.Tables()->Ugyfel(), 0, header.ugyf, 6, partner))
        return std::nullopt;
    return partner;
}

} // namespace

// The order of the tests matters: a type 2 voucher with etip 249 from a partner of kind 1 fits
// both purchase cases and is taken as waste.
TSelfVatKind SelfAssessedVatKindOf(const THeader& header, int partnerEuVatKind, bool taxBank)
{
    if (header.btip == 1 && taxBank && (partnerEuVatKind == 1 || partnerEuVatKind == 2))
        return TSelfVatKind::CustomerInvoice;
    if (header.btip == 2 && header.etip == kWastePurchase)
        return TSelfVatKind::Waste;
    if (header.btip == 2 && partnerEuVatKind == 1)
        return TSelfVatKind::EuPurchase;
    if (header.btip == 6 && partnerEuVatKind == 2)
        return TSelfVatKind::Import;
    return TSelfVatKind::None;
}

// Returns false and leaves the saver's handler alone when no case applies. The installed handler
// serves one save and removes itself, so it has to be installed again for the next voucher.
bool InstallSelfAssessedVatHook(TTetelSave& saver, const THeader& header, int partnerEuVatKind)
{
    bool (*generator)(TTetelSave&, const THeader&) = nullptr;
    switch (SelfAssessedVatKindOf(header, partnerEuVatKind, TaxBankSet(saver))) {
    case TSelfVatKind::CustomerInvoice: generator = HookCustomerInvoiceVat; break;
    case TSelfVatKind::EuPurchase: generator = HookEuPurchaseVat; break;
    case TSelfVatKind::Waste: generator = HookWasteVat; break;
    case TSelfVatKind::Import: generator = HookImportVat; break;
    case TSelfVatKind::None: return false;
    }
    auto previous = saver.OnSave;
    saver.OnSave = [&saver, previous, generator](THeader& saved, bool before) {
        // Before the save only the earlier handler has a say; the rows are not stored yet.
        if (before)
            return !previous || previous(saved, true);
        // The generated vouchers are saved with the handler in force before.
        // Putting it back ends this handler's life: what it needs is copied.
        TTetelSave& owner = saver;
        const auto handler = previous;
        const auto generate = generator;
        // The generated vouchers go through this same saver. With this handler still in place,
        // their saves would call it again and start another generation.
        owner.OnSave = handler;
        // The earlier handler comes first, and its refusal stops the generation.
        if (handler && !handler(saved, false))
            return false;
        return generate(owner, saved);
    };
    return true;
}

bool InstallSelfAssessedVatHook(TTetelSave& saver, const THeader& header)
{
    const auto partner = Partner(saver, header);
    // A partner that cannot be read is treated as kind 2, which makes a type 6 voucher an import
    // and, with a tax bank, a type 1 voucher a customer invoice.
    return InstallSelfAssessedVatHook(saver, header,
                                      partner ? GetPartnerEuVatKind(*partner, saver.Settings.ownCountryCode) : 2);
}

// Takes the home amount of rows whose article has isz 5. The type 6 code is 0, so no type 6
// voucher arises even with a tax bank.
bool HookWasteVat(TTetelSave& saver, const THeader& header)
{
    std::vector<TSourceAmount> amounts;
    for (const TRow& row : StoredRows(saver, header))
        if (const auto article = Article(saver, row.ckod); article && article->isz == kEuGoods)
            amounts.push_back({row.afa, saver.Settings.hullado, 0, row.ertek});
    return Generate(saver, header, amounts, KiegadoCodes(saver));
}

bool HookEuPurchaseVat(TTetelSave& saver, const THeader& header)
{
    const bool taxBank = TaxBankSet(saver);
    const TVoucherSettings& s = saver.Settings;
    std::vector<TSourceAmount> amounts;
    for (const TRow& row : StoredRows(saver, header)) {
        // Rows of kind 0 count only with a tax bank; other kinds besides the taxable one are
        // skipped.
        if (row.tettip != kTaxableRowKind && !(taxBank && row.tettip == 0))
            continue;
        const auto article = Article(saver, row.ckod);
        if (!article || (article->isz != kEuGoods && article->isz != kEuServices))
            continue;
        const bool goods = article->isz == kEuGoods;
        const double amount = taxBank ? CurrencyRuleAmount(saver, header, row) : row.ertek;
        // Goods and services carry different movement codes, so one purchase can yield separate
        // items for the same rate.
        amounts.push_back({row.afa, goods ? s.kozszado : s.kozszolado, goods ? s.kozdevado : s.kozszoldev, amount});
    }
    return Generate(saver, header, amounts, KiegadoCodes(saver));
}

// Looks at the row kind alone: the article is not read, and the amount stays the stored home
// value.
bool HookImportVat(TTetelSave& saver, const THeader& header)
{
    std::vector<TSourceAmount> amounts;
    for (const TRow& row : StoredRows(saver, header))
        if (row.tettip == kTaxableRowKind)
            amounts.push_back({row.afa, saver.Settings.impszado, 0, row.ertek});
    return Generate(saver, header, amounts, KiegadoCodes(saver));
}

// Takes every stored row whatever its kind, valued by the currency rule, and yields a type 5
// voucher only.
bool HookCustomerInvoiceVat(TTetelSave& saver, const THeader& header)
{
    std::vector<TSourceAmount> amounts;
    for (const TRow& row : StoredRows(saver, header))
        amounts.push_back({row.afa, saver.Settings.expmnbado, 0, CurrencyRuleAmount(saver, header, row)});
    return Generate(saver, header, amounts, KiegadoCodes(saver));
}

// Returns true without generating when the partner is unknown, has no EU tax number, or has one
// that begins with the own country code. An empty own country code switches that last test off.
bool SaveAdvanceVat(TTetelSave& saver, const THeader& header)
{
    const auto partner = Partner(saver, header);
    if (!partner || IsBlank(partner->euadoszam, sizeof partner->euadoszam))
        return true;
    const QByteArray country = QByteArray(partner->euadoszam, 2);
    if (!saver.Settings.ownCountryCode.isEmpty() && country == saver.Settings.ownCountryCode.left(2))
        return true;
    const bool taxBank = TaxBankSet(saver);
    const bool euPartner = GetPartnerEuVatKind(*partner, saver.Settings.ownCountryCode) == 1;
    const TVoucherSettings& s = saver.Settings;
    std::vector<TSourceAmount> amounts;
    for (const TRow& row : StoredRows(saver, header)) {
        if (row.tettip != kTaxableRowKind && !(taxBank && row.tettip == 0))
            continue;
        // With no isAdvanceItem function set, no row qualifies and nothing is generated.
        if (!s.isAdvanceItem || !s.isAdvanceItem(header.btip, QByteArray(row.ckod, 8), row.kod))
            continue;
        double amount = taxBank ? CurrencyRuleAmount(saver, header, row) : row.ertek;
        // For a partner that is not of kind 1 the row amount is taken as including VAT and reduced
        // to its base: 1270 at rate 27 gives 1000.
        if (!euPartner)
            amount = amount * 100 / (100 + row.afa);
        amounts.push_back({row.afa, s.kozelolado, s.kozeloldev, amount});
    }
    // The advance article of the rate gives the item's code.
    const auto advanceArticleOfRate = [&saver](uint8_t afa) {
        // The first listed article that exists and has the rate is used. An empty result makes the
        // summing drop that rate's amounts.
        for (const QByteArray& code : saver.Settings.advanceArticles) {
            char key[8];
            std::memcpy(key, code.leftJustified(8, ' ', true).constData(), 8);
            if (const auto article = Article(saver, key); article && article->afa == afa)
                return QByteArray(key, 8);
        }
        return QByteArray();
    };
    return Generate(saver, header, amounts, advanceArticleOfRate);
}

} // namespace vouchers
