// The rows of the VAT return and the rule table that sorts an item into
// them by the VAT parameter of its movement code (MOZGAS "ado", 0-51), per
// layout generation. Pure rules: the run reads the records and hands the
// facts of each item here.
#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <utility>
#include <vector>

namespace tax {

// The layout generation of a two-digit business year: 5 is 2005, 6 and 7
// are 2006-07, 12 to 79 (2012 on) the rates of 5, 18 and 27 %, every other
// year 2004.
enum class TGeneration { Y2004, Y2005, Y2006, Y2012 };
TGeneration GenerationOfYear(int twoDigitYear);
// The 2006-07 generation, or the later one that keeps its rows and ways
// with the rates of its own.
bool RowsOf2006(TGeneration generation);

// An item's relation to VAT (BIZTET "tettip").
enum TVatRelation : int { Ank = 0, Tam = 1, Taxable = 2, VatLine = 3 };

// A single-cell row takes every rate into its one cell.
constexpr int kSingleCell = -1;

// What the run knows of one item when it classifies it.
struct TItemFacts {
    int parameter = 0;   // MOZGAS "ado"
    int relation = Ank;
    int rate = 0;        // percent
    double amount = 0;   // already net of VAT and signed for reversal
    bool advance = false;  // 2004: the advance line of a type 3 or 7 voucher
};

struct TPartnerFacts {
    QByteArray euNumber;       // community tax number, trimmed
    QByteArray ownEuPrefix = "HU";  // the own company's country letters
    bool privatePerson = false;
    bool nato = false;
    bool eva = false;
    // Not empty and not a "HU" number.
    bool ForeignEu() const;
    // Not empty and another country than the own company's.
    bool EuByOwnPrefix() const;
};

// One amount the classification gives: the row (the check listing's sheet)
// and the cell of the return totals it adds to. cellRate is the rate of
// the cell, kSingleCell for a one-cell row; hasCell false when the row has
// no cell at this rate (listed only).
struct TPosting {
    QString row;
    int rate = 0;
    double base = 0;
    double vat = 0;
    bool hasCell = true;
    int cellRate = kSingleCell;
};

struct TClassification {
    std::vector<TPosting> postings;
    double euSale = 0;      // into the EU sales list under the partner's number
    double euPurchase = 0;  // into the EU purchase list
    bool toEuSales = false, toEuPurchases = false;
};

// Classifies one item. creditOutsidePeriod (2005): the voucher is a credit
// note whose referenced voucher lies outside the return's period.
TClassification ClassifyItem(TGeneration generation, const TItemFacts& item, const TPartnerFacts& partner,
                             bool creditOutsidePeriod);

// The return totals: base and VAT per row and cell rate.
class TVatTotals {
public:
    struct TCell {
        double base = 0;
        double vat = 0;
    };
    void Add(const TPosting& posting);
    TCell Cell(const QString& row, int rate = kSingleCell) const;
    void Set(const QString& row, int rate, const TCell& cell) { cells_[{row, rate}] = cell; }
    void Clear() { cells_.clear(); }
    bool Empty() const { return cells_.empty(); }

private:
    std::map<std::pair<QString, int>, TCell> cells_;
};

// To whole thousands, halves to even, after adding the generation's bias
// (0.001; 0.0001 from 2006 on).
double RoundToThousand(double value, TGeneration generation);

} // namespace tax
