/*
 * Finds the unit price of a voucher item by trying price sources in a fixed order, where the first
 * that applies ends the search. CalcItemPrice handles the incoming types, the movement's price
 * kind, the partner's price and promotions itself, then leaves the rest to TItemPriceRules through
 * GetItemPrice and may take off an assortment step discount. The order decides the price, so
 * moving a step changes results. The caller's records serve as working state: header.ugyf and
 * article.ar are overwritten on the way.
 */
#include "app/vouchers/procedures/TWUgystd.h"

#include "app/vouchers/RecordOps.h"
#include "app/vouchers/SpecialPrices.h"
#include "app/vouchers/procedures/ItemPriceRules.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/FieldDefinitions.h"
#include "base/userfields/TCtkiegx.h"

#include <cstring>

namespace vouchers {
namespace {

// Header byte 71 'b': the partner's prices are not looked up.
constexpr int kNoPartnerPriceOffset = 71;
constexpr uint8_t kNoPartnerPrice = 'b';

bool IsIncomingType(int btip) { return btip == 2 || btip == 8 || btip == 13; }

// The setting nlofkv swaps type 14 for type 3; types 12 and 13 are priced only with szallertek.
bool IsPricedType(int btip, const TPriceSettings& settings)
{
    if ((btip == 12 || btip == 13) && settings.szallertek)
        return true;
    if (settings.nlofkv)
        return btip == 1 || btip == 3 || btip == 7 || btip == 10 || btip == 11;
    return btip == 1 || btip == 7 || btip == 10 || btip == 11 || btip == 14;
}

} // namespace

TPriceFiles TPriceFiles::Of(TTopMan& man)
{
    TPriceFiles files;
    files.szalit = man.Szalit();
    files.deviza = man.Deviza();
    files.bizfej = man.Bizfej();
    files.biztet = man.Biztet();
    files.ugyfel = man.Ugyfel();
    files.ugyfen = man.Ugyfen();
    files.ctorzs = man.Ctorzs();
    files.engtip = man.Engtip();
    files.vevokx = man.Vevokx();
    files.specar = man.Specar();
    files.akciok = man.Akciok();
    return files;
}

TWUgystd::TWUgystd(std::optional<TPriceSettings> settings) : settings_(std::move(settings)) {}

TWUgystd::~TWUgystd() = default;

// Settings given at construction stay fixed; otherwise the current ones are asked for at each
// call.
TPriceSettings TWUgystd::Settings() const { return settings_ ? *settings_ : TPriceSettings::Current(); }

float TWUgystd::CalcItemPrice(schema::CTORZS_Record& article, THeader& header, const schema::UGYFEL_Record& partner,
                              const schema::MOZGAS_Record& movement, float quantity, double amount,
                              const TPriceFiles& files, TCtkiegx* partnerExtension, TDiscountEntries& bonus)
{
    const TPriceSettings settings = Settings();
    std::memcpy(header.ugyf, partner.kod, sizeof header.ugyf);
    if (settings.arkat && IsIncomingType(header.btip))
        return GetArticlePriceByKind(article, files.szalit, files.deviza, movement.arfajta, partner.kod, files.specar,
                                     files.ugyfel, settings);
    if (!IsPricedType(header.btip, settings))
        return 0;
    // Kinds 1 to 3 fall back to the article's ar when SpecarColumn finds nothing; kinds 4 to 8
    // return price as it then stands, which began as 0. Other kinds go on to the partner's price.
    if (movement.arfajta >= 1 && movement.arfajta <= 8) {
        float price = 0;
        if (SpecarColumn(files.specar, article.ckod, movement.arfajta, price) || movement.arfajta > 3)
            return price;
        return article.ar;
    }
    // From here article.ar is the price so far; with the mark set it keeps the value the caller
    // passed.
    if (reinterpret_cast<const uint8_t*>(&header)[kNoPartnerPriceOffset] != kNoPartnerPrice)
        article.ar = float(GetPartnerArticlePrice(article, partner, header.kdatum, files.vevokx, files.deviza,
                                                  files.ugyfel, files.engtip, files.ctorzs, settings));
    // A partner's own price equal to the price so far is final: promotions, the base-price test
    // and the item rules are skipped.
    if (settings.vevarszint
        && GetPartnerOwnArticlePrice(article, partner, files.vevokx, files.deviza, settings) == article.ar)
        return article.ar;
    if (float promotion = 0; ApplyPromotionPrice(header, article, partner, files.akciok, article.ar, promotion)) {
        if (settings.akcioshow)
            PrfStd().Alert(QStringLiteral("rsAkcioShow=A cikknek akciós ára van"),
                           FromCp1250(QByteArray(article.cnev, sizeof article.cnev)).trimmed());
        return promotion;
    }
    // Tested after the promotion, so a base-price article can still get a promotion price but none
    // of the item rules.
    if (IsBasePriceArticle(article, settings))
        return article.ar;
    const float price = GetItemPrice({header, partner, article, quantity, amount, files, settings, bonus});
    if (partnerExtension && !IsBlank(settings.arlepcso.constData(), 3))
        return float(AssortmentStepPrice(price, partner, partnerExtension, settings));
    return price;
}

float TWUgystd::GetItemPrice(const TItemPriceQuery& query) { return TItemPriceRules(query, *this).Price(); }

TWUgystd& WUgystd()
{
    static TWUgystd instance;
    return instance;
}

double AssortmentStepPrice(double price, const schema::UGYFEL_Record& partner, TCtkiegx* extension,
                           const TPriceSettings& settings)
{
    if (!extension || IsBlank(settings.arlepcso.constData(), 3))
        return price;
    const QString name = extension->GetFieldTextByCode(partner.kod, settings.arlepcso.left(3)).trimmed();
    if (name.isEmpty())
        return price;
    const QStringList steps = ReadUserChoiceList(PrgIni().DataDir, settings.arlepcso);
    // A name not in the list gives -1 and the first entry 0, and neither brings a discount. If a
    // name occurs twice, its last place counts.
    const int step = int(steps.lastIndexOf(name));
    const double percent = step > 0 && settings.stepPercent ? settings.stepPercent(step) : 0;
    // With step 2 at 10 percent, a price of 200 becomes 200 - 200 * 10 / 100 = 180.
    return price - price * percent / 100;
}

} // namespace vouchers
