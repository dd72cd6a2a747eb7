/*
 * Sorts one item into the rows of the VAT return and keeps the sums per row and rate. ClassifyItem
 * walks the rule table, takes the rules whose parameter and generation bit match, and collects a
 * posting for the rows they lead to. It changes no totals: the caller passes the postings on to
 * TVatTotals::Add, which drops those without a cell. The EU list amounts come back beside the
 * postings, not among them.
 */
#include "app/tax/rules/VatRules.h"

#include "base/core/TPrfStdDates.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace tax {

namespace {

// One bit per generation, so a rule can name several: GLater is 2+4+8, all but 2004, and GFrom2006
// is 4+8. A new generation needs its own bit here, in the combined masks and in Bit().
enum TGenerations : int { G2004 = 1, G2005 = 2, G2006 = 4, G2012 = 8, GAll = 15, GLater = 14, GFrom2006 = 12 };

int Bit(TGeneration generation)
{
    switch (generation) {
    case TGeneration::Y2005:
        return G2005;
    case TGeneration::Y2006:
        return G2006;
    case TGeneration::Y2012:
        return G2012;
    default:
        return G2004;
    }
}

enum class TAction {
    Row,            // the named row
    ForeignEuRow,   // the named row, for a foreign EU partner only
    NormalFiz,      // output VAT by rate, T.A.M. apart
    NormallLev,     // deductible VAT by rate, T.A.M. apart, the EU supplier's share
    Eva,            // the EVA row for an EVA partner
    Eloleg,         // advances
    EuSale,         // EU supply or export; with Nato the NATO row too
    EuPurchaseList, // a base line into the EU purchase list
    EuCarSale,      // EU sale of a new vehicle
};

// How 20 % joins a rated row: never, from 2005, or only in 2006-07.
enum class TPlus20 { Never, From2005, In2006 };

struct TRule {
    int parameter;
    int generations;
    TAction action;
    // Read by Row and ForeignEuRow only; the other actions name their rows themselves. The text is
    // converted with fromUtf8, so accented names must stay UTF-8.
    const char* row = "";
    // The rates as they stood before 2012; Post() swaps them through RatesFrom2012() for Y2012.
    std::initializer_list<int> rates = {};  // empty: one cell
    TPlus20 plus20 = TPlus20::Never;
    bool nato = false;        // EuSale: also the NATO row
    bool creditCheck = false; // EuSale: the 2005 community credit check
};

// The rules by VAT parameter; one item follows every rule of its parameter
// and generation, in this order.
const TRule kRules[] = {
    {0, GAll, TAction::NormalFiz},
    {1, GAll, TAction::EuSale, "", {}, TPlus20::Never, true, true},
    {2, GAll, TAction::Row, "ImpSzolg", {12, 15, 25}, TPlus20::In2006},
    {2, GAll, TAction::ForeignEuRow, "KozosSzolgIgeny"},
    {3, GLater, TAction::Row, "KulonlegesFizetendo"},
    {4, GAll, TAction::Row, "AdoBeruhaz"},
    {5, GAll, TAction::Row, "EgyebErt"},
    {9, GAll, TAction::Row, "TargyErt"},
    {9, GAll, TAction::NormalFiz},
    {10, GAll, TAction::Row, "ApportErt"},
    {10, GAll, TAction::NormalFiz},
    {11, GAll, TAction::Row, "Tamogatas"},
    {11, GAll, TAction::NormalFiz},
    {12, GAll, TAction::Row, "ImportAfa"},
    {13, GAll, TAction::Row, "Megzogazd", {7, 12}},
    {13, GAll, TAction::Eva},
    {14, GAll, TAction::Row, "AdoAktival"},
    {14, GAll, TAction::Eva},
    {15, GAll, TAction::Row, "KulfoldiUtas"},
    {15, GAll, TAction::Eva},
    {16, GAll, TAction::Row, "EgyebSzall"},
    {18, GAll, TAction::Row, "TargyBesz"},
    {18, GAll, TAction::NormallLev},
    {19, GAll, TAction::Row, "AdoNemAktival"},
    {20, GAll, TAction::Row, "ApportBesz"},
    {24, GAll, TAction::NormallLev},
    {24, GAll, TAction::Eva},
    {26, GAll, TAction::Row, "KulonlegesLevonhato"},
    {26, GAll, TAction::Eva},
    {28, GAll, TAction::Eloleg},
    {28, GAll, TAction::NormalFiz},
    {29, GAll, TAction::EuSale},
    {30, GAll, TAction::Row, "KozossegFiz", {0, 5, 15, 25}, TPlus20::In2006},
    {30, GAll, TAction::EuPurchaseList},
    {31, GAll, TAction::Row, "K29/DFiz", {5, 15, 25}, TPlus20::In2006},
    {32, GAll, TAction::Row, "TermekImport", {0, 5, 15, 25}, TPlus20::In2006},
    {33, GAll, TAction::ForeignEuRow, "UjkozlEszkBesz"},
    {34, GAll, TAction::ForeignEuRow, "KozosSzolgTelj"},
    {34, GAll, TAction::NormalFiz},
    {36, GAll, TAction::Row, "AdoTavolsagi"},
    {36, GAll, TAction::NormalFiz},
    {37, GAll, TAction::Row, "AdoKozosVagyon"},
    {37, GAll, TAction::NormalFiz},
    {41, GLater, TAction::Row, "ImpSzolgLevonható"},
    {43, G2005, TAction::Row, "AdoRaktarErt"},
    {43, G2005, TAction::EuSale, "", {}, TPlus20::Never, false, true},
    {43, G2005, TAction::NormalFiz},
    {44, G2005, TAction::Row, "KozossegiAdoRaktarErt"},
    {44, G2005, TAction::Row, "KozossegFiz", {0, 5, 15, 25}},
    {44, G2005, TAction::EuPurchaseList},
    {45, GLater, TAction::Row, "ISPA"},
    {45, GLater, TAction::NormalFiz},
    {48, GLater, TAction::EuCarSale},
    {49, G2005, TAction::Row, "EUGkBesz"},
    {49, GFrom2006, TAction::Row, "EUGkBesz", {20, 25}},
    {50, G2005, TAction::Row, "EUJovedeki"},
    {50, GFrom2006, TAction::Row, "EUJovedeki", {20, 25}},
    {51, GFrom2006, TAction::Row, "HulladekFelv"},
};

bool IsBaseLine(int relation) { return relation == Tam || relation == Taxable; }

// The cells of a rated row from 2012 on: the rates then in force where the
// 2006-07 row had the rates of its time; a VAT line at 0 % has no cell in
// the domestic rows.
std::vector<int> RatesFrom2012(const QString& row, const std::vector<int>& earlier, bool vatLine)
{
    // This row keeps its own rates, 7 and 12, in every generation.
    if (row == QLatin1String("Megzogazd"))
        return earlier;
    if (row == QLatin1String("EUGkBesz") || row == QLatin1String("EUJovedeki"))
        return {27};
    // A base line of NormalFiz goes on to {0, 5, 18, 27}, its VAT line gets {5, 18, 27}. The names
    // compared here must match those posted, or a row silently falls through to the last list.
    const bool domestic = row == QLatin1String("NormalFiz") || row == QLatin1String("NormallLev");
    if (row == QLatin1String("K29/DFiz") || row == QLatin1String("ImpSzolg") || (domestic && vatLine))
        return {5, 18, 27};
    return {0, 5, 18, 27};
}

// Works on one item and gathers the result in result_, so an instance serves a single Run().
class TClassifier {
public:
    TClassifier(TGeneration generation, const TItemFacts& item, const TPartnerFacts& partner, bool creditOutside)
        : generation_(generation), item_(item), partner_(partner), creditOutside_(creditOutside)
    {
    }

    TClassification Run()
    {
        // An Ank item goes on only under parameter 1. There it gets its row, but EuSaleList()
        // still leaves it out of the EU sales list.
        if (item_.relation == Ank && item_.parameter != 1)
            return result_;
        // The walk doesn't stop at the first match. A taxable base line of parameter 18 is posted
        // to TargyBesz and again through NormallLev(), so the same amount can stand in several
        // rows.
        for (const TRule& rule : kRules)
            if (rule.parameter == item_.parameter && (rule.generations & Bit(generation_)))
                Apply(rule);
        // Parameter 28 is excluded because its table rule has already called Eloleg(); without the
        // test such an advance would be posted twice.
        if (generation_ == TGeneration::Y2004 && item_.advance && item_.parameter != 28)
            Eloleg();
        return result_;
    }

private:
    bool IsVatLine() const { return item_.relation == VatLine; }
    bool Later() const { return generation_ != TGeneration::Y2004; }

    // The amount into the row: the VAT half for a VAT line, else the base.
    void Post(const QString& row, std::vector<int> rates = {}, bool with20 = false)
    {
        TPosting posting;
        posting.row = row;
        posting.rate = item_.rate;
        (IsVatLine() ? posting.vat : posting.base) = item_.amount;
        // Tested before the 2012 rates are put in, so a row without rates stays a single-cell row
        // in every generation.
        if (rates.empty() && !with20) {
            posting.cellRate = kSingleCell;
        } else {
            if (generation_ == TGeneration::Y2012) {
                rates = RatesFrom2012(row, rates, IsVatLine());
                // NormalFiz() and NormallLev() ask for 20 % in every generation after 2004;
                // clearing the flag keeps a 20 % cell from being formed in Y2012.
                with20 = false;
            }
            bool found = with20 && item_.rate == 20;
            for (int rate : rates)
                found = found || rate == item_.rate;
            // A rate outside the list still yields a posting, marked as having no cell.
            // KozossegFiz at 20 % has a cell in Y2006 but is only listed in Y2005, where with20 is
            // false and 20 isn't among 0, 5, 15 and 25.
            posting.hasCell = found;
            posting.cellRate = item_.rate;
        }
        result_.postings.push_back(posting);
    }

    void Apply(const TRule& rule)
    {
        // In2006 means Y2006 alone; Y2012 doesn't count here although it shares the rows of 2006.
        const bool with20 = (rule.plus20 == TPlus20::From2005 && Later())
                            || (rule.plus20 == TPlus20::In2006 && generation_ == TGeneration::Y2006);
        switch (rule.action) {
        case TAction::Row:
            Post(QString::fromUtf8(rule.row), std::vector<int>(rule.rates), with20);
            break;
        case TAction::ForeignEuRow:
            if (partner_.ForeignEu())
                Post(QString::fromUtf8(rule.row));
            break;
        case TAction::NormalFiz:
            NormalFiz();
            break;
        case TAction::NormallLev:
            NormallLev();
            break;
        case TAction::Eva:
            if (partner_.eva)
                Post(QStringLiteral("EVA"));
            break;
        case TAction::Eloleg:
            Eloleg();
            break;
        case TAction::EuSale:
            EuSale(rule.nato, rule.creditCheck && generation_ == TGeneration::Y2005);
            break;
        case TAction::EuPurchaseList:
            // VAT lines stay out, so the purchase list carries base amounts only.
            if (!IsVatLine()) {
                result_.toEuPurchases = true;
                result_.euPurchase += item_.amount;
            }
            break;
        case TAction::EuCarSale:
            EuCarSale();
            break;
        }
    }

    void NormalFiz()
    {
        const bool with20 = Later();
        // The VAT line is tested before Tam, and its list lacks 0: a VAT line at 0 % is listed
        // without a cell, while a base line at 0 % has one.
        if (IsVatLine())
            Post(QStringLiteral("NormalFiz"), {5, 12, 15, 25}, with20);
        else if (item_.relation == Tam)
            Post(QStringLiteral("NormallFizTAM"));
        else
            Post(QStringLiteral("NormalFiz"), {0, 5, 12, 15, 25}, with20);
    }

    void NormallLev()
    {
        const bool euSupplier = partner_.EuByOwnPrefix();
        // From 2005 an EU supplier's amount goes to KozossegiLevonhato instead of the domestic
        // rows. In 2004 it goes to both, through the last test of this method.
        if (Later() && euSupplier) {
            Post(QStringLiteral("KozossegiLevonhato"));
            return;
        }
        const bool with20 = Later();
        if (IsVatLine())
            Post(QStringLiteral("NormallLev"), {5, 12, 15, 25}, with20);
        else if (item_.relation == Tam)
            Post(QStringLiteral("NormallLevTAM"));
        else
            Post(QStringLiteral("NormallLev"), {0, 5, 12, 15, 25}, with20);
        if (euSupplier)
            Post(QStringLiteral("KozossegiLevonhato"));
    }

    void Eloleg()
    {
        QString row = QStringLiteral("Eloleg");
        // After 2004 a foreign EU partner's advance has its own row, whatever the relation, and a
        // Tam line of any other partner is dropped. In 2004 all of them share Eloleg. Under
        // parameter 28 the NormalFiz rule still follows a dropped line.
        if (Later()) {
            if (partner_.ForeignEu())
                row = QStringLiteral("KözösségiEloleg");
            else if (item_.relation == Tam)
                return;
        }
        // A VAT line of an advance counts only when positive; it is not
        // listed otherwise either.
        if (IsVatLine() && !(item_.amount > 0))
            return;
        Post(row);
    }

    void EuSaleList()
    {
        // The partner is tested again because EuCarSale() also comes here for a private buyer
        // without a number, who can't be listed under one.
        if (partner_.ForeignEu() && IsBaseLine(item_.relation)) {
            result_.toEuSales = true;
            result_.euSale += item_.amount;
        }
    }

    void CreditCheck()
    {
        // An additional row: the amount has already been posted to the sale's own row. The callers
        // see to it that this is reached for Y2005 only.
        if (creditOutside_)
            Post(QStringLiteral("Kozossegi Jovairas"));
    }

    void EuSale(bool nato, bool creditCheck)
    {
        if (partner_.ForeignEu()) {
            Post(QStringLiteral("EUExport"));
            EuSaleList();
            if (creditCheck)
                CreditCheck();
        } else {
            Post(QStringLiteral("Exportx"));
        }
        // Added on top of either branch, so a NATO partner's amount stands in two rows.
        if (nato && partner_.nato)
            Post(QStringLiteral("Nato"));
    }

    void EuCarSale()
    {
        // Excludes ForeignEu(), which needs a number. Such a buyer's sale is posted to EUGkErt and
        // then to EUGkErtMagán as well.
        const bool privateWithoutNumber = partner_.euNumber.trimmed().isEmpty() && partner_.privatePerson;
        if (partner_.ForeignEu() || privateWithoutNumber) {
            Post(QStringLiteral("EUGkErt"));
            EuSaleList();
            if (generation_ == TGeneration::Y2005)
                CreditCheck();
        }
        if (privateWithoutNumber)
            Post(QStringLiteral("EUGkErtMagán"));
    }

    TGeneration generation_;
    // Held by reference: item and partner must outlive the classifier, which ClassifyItem()
    // ensures by using it within one expression.
    const TItemFacts& item_;
    const TPartnerFacts& partner_;
    bool creditOutside_;
    TClassification result_;
};

} // namespace

TGeneration GenerationOfYear(int twoDigitYear)
{
    if (twoDigitYear == 5)
        return TGeneration::Y2005;
    if (twoDigitYear == 6 || twoDigitYear == 7)
        return TGeneration::Y2006;
    // The century test keeps years of the 1900s out: 95 is above 12 but ends as Y2004, as do 8 to
    // 11.
    if (twoDigitYear >= 12 && TPrfStdDates::CenturyOf(twoDigitYear) == 20)
        return TGeneration::Y2012;
    return TGeneration::Y2004;
}

bool RowsOf2006(TGeneration generation)
{
    return generation == TGeneration::Y2006 || generation == TGeneration::Y2012;
}

bool TPartnerFacts::ForeignEu() const
{
    const QByteArray number = euNumber.trimmed();
    return !number.isEmpty() && !number.startsWith("HU");
}

bool TPartnerFacts::EuByOwnPrefix() const
{
    const QByteArray number = euNumber.trimmed();
    // Compares with the own company's letters where ForeignEu() compares with a fixed HU, so the
    // deductible side follows ownEuPrefix and the sales side doesn't.
    return !number.isEmpty() && euNumber.left(2) != ownEuPrefix.left(2);
}

TClassification ClassifyItem(TGeneration generation, const TItemFacts& item, const TPartnerFacts& partner,
                             bool creditOutsidePeriod)
{
    return TClassifier(generation, item, partner, creditOutsidePeriod).Run();
}

void TVatTotals::Add(const TPosting& posting)
{
    if (!posting.hasCell)
        return;
    // A new cell starts at zero. Base and VAT lines of one rate meet in the same cell: 1000 of
    // base and 250 of VAT at 25 % give {1000, 250}.
    TCell& cell = cells_[{posting.row, posting.cellRate}];
    cell.base += posting.base;
    cell.vat += posting.vat;
}

TVatTotals::TCell TVatTotals::Cell(const QString& row, int rate) const
{
    // Looks up without creating, so asking for a missing cell gives zeros and leaves Empty()
    // unchanged. The rate must match exactly; a rated row has nothing under kSingleCell.
    const auto found = cells_.find({row, rate});
    return found == cells_.end() ? TCell{} : found->second;
}

double RoundToThousand(double value, TGeneration generation)
{
    // The bias lifts exact halves: 2500 becomes just over 2.5 and gives 3000, where nearbyint
    // alone would go to the even 2000; -2500 gives -2000. Its size matters just below a half:
    // 2499.9995 gives 3000 with 0.001 but 2000 with 0.0001.
    const double bias = RowsOf2006(generation) ? 0.0001 : 0.001;
    return std::nearbyint((value + bias) / 1000.0) * 1000.0;
}

} // namespace tax
