/*
 * Prints the VAT return from the gathered totals. A layout per generation says which text line
 * goes with which row and rate, in two sections, and TReturnWriter walks it: heading, summed
 * lines, total, information lines, and at the end the VAT of the first section less that of the
 * second. Line numbers are zero-based positions in the text lines the caller passes in, so that
 * list must suit the layout of the same year. ReturnPageHead and WriteReturnPageHeader make the
 * page head from the first four of those lines.
 */
#include "app/tax/rules/VatReturnSheet.h"

#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdFields.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/OwnCompany.h"

#include <initializer_list>
#include <vector>

namespace tax {

namespace {

// The combined 20+25 % cell of the 2005 layout.
constexpr int k20Plus25 = 2025;

// Amount prints one cell as it stands and Caption a text without figures. Sum2025 first adds up
// the cells of rates 20 and 25, and Lev0WithTam first adds NormallLevTAM to the row's rate 0 cell.
enum class TLineKind { Amount, Caption, Sum2025, Lev0WithTam };

struct TLine {
    // Position of the printed text in the caller's lines, where 0 to 3 belong to the page head and
    // 4 holds the column captions.
    int line;
    QString row;  // empty: the empty cell, which prints 0
    int rate = kSingleCell;
    TLineKind kind = TLineKind::Amount;
};

// title and total are text line numbers too. The info lines are printed below the total and change
// no sum.
struct TSection {
    int title;
    std::vector<TLine> rows;  // summed
    int total;
    std::vector<TLine> info;  // not summed
};

struct TLayout {
    TSection first, second;
    int balance;
};

// Builds a section's lines as a chain of calls; the conversion at the end copies them into the
// vector TSection expects, so the temporary builder can go.
class TLines {
public:
    // One line of a one-cell row.
    TLines& Row(int line, const char* row)
    {
        lines_.push_back({line, QString::fromUtf8(row)});
        return *this;
    }
    // Consecutive lines of a rated row, one per rate.
    TLines& Rates(int first, const char* row, std::initializer_list<int> rates)
    {
        for (int rate : rates)
            lines_.push_back({first++, QString::fromUtf8(row), rate});
        return *this;
    }
    // Differs from Caption: an empty row name still prints its figures, all of them 0, and no
    // totals cell is read.
    TLines& Empty(int line) { return Row(line, ""); }
    TLines& Caption(int line)
    {
        lines_.push_back({line, QString(), kSingleCell, TLineKind::Caption});
        return *this;
    }
    TLines& Kind(int line, const char* row, int rate, TLineKind kind)
    {
        lines_.push_back({line, QString::fromUtf8(row), rate, kind});
        return *this;
    }
    operator std::vector<TLine>() const { return lines_; }

private:
    std::vector<TLine> lines_;
};

// From title 6 to balance 65 each number is used once and in order. Adding or removing a line
// therefore shifts all the numbers after it, and the texts have to change in step.
TLayout Layout2004()
{
    return {{6,
             TLines()
                 .Row(7, "Exportx")
                 .Row(8, "EUExport")
                 .Rates(9, "NormalFiz", {0, 5, 12, 15, 25})
                 .Row(14, "NormallFizTAM")
                 .Empty(15)
                 .Empty(16)
                 .Rates(17, "KozossegFiz", {0, 5, 15, 25})
                 .Caption(21)
                 .Caption(22)
                 .Rates(23, "K29/DFiz", {5, 15, 25})
                 .Rates(26, "TermekImport", {0, 5, 15, 25})
                 .Rates(30, "ImpSzolg", {12, 15, 25})
                 .Row(33, "EgyebErt"),
             34,
             TLines()
                 .Row(35, "UjkozlEszkBesz")
                 .Row(36, "KozosSzolgTelj")
                 .Row(37, "AdoTavolsagi")
                 .Row(38, "AdoKozosVagyon")
                 .Row(39, "KozosSzolgIgeny")
                 .Row(40, "Nato")
                 .Empty(41)
                 .Row(42, "TargyErt")
                 .Row(43, "ApportErt")
                 .Row(44, "Eloleg")
                 .Row(45, "Tamogatas")},
            {46,
             TLines()
                 .Rates(47, "NormallLev", {0, 5, 12, 15, 25})
                 .Row(52, "KulonlegesLevonhato")
                 .Row(53, "ImportAfa")
                 .Rates(54, "Megzogazd", {7, 12})
                 .Row(56, "AdoAktival")
                 .Row(57, "KulfoldiUtas")
                 .Row(58, "EgyebSzall"),
             59,
             TLines()
                 .Row(60, "TargyBesz")
                 .Row(61, "ApportBesz")
                 .Row(62, "AdoNemAktival")
                 .Row(63, "EVA")
                 .Row(64, "KozossegiLevonhato")},
            65};
}

TLayout Layout2005()
{
    return {{6,
             TLines()
                 .Row(7, "Exportx")
                 .Row(8, "EUExport")
                 .Row(9, "EUGkErt")
                 .Rates(10, "NormalFiz", {0, 5, 12, 15})
                 .Kind(14, "NormalFiz", k20Plus25, TLineKind::Sum2025)
                 .Row(15, "NormallFizTAM")
                 .Row(16, "KulonlegesFizetendo")
                 .Row(17, "AdoBeruhaz")
                 .Rates(18, "KozossegFiz", {0, 5, 15, 25})
                 .Row(22, "EUGkBesz")
                 .Row(23, "EUJovedeki")
                 .Rates(24, "K29/DFiz", {5, 15, 25})
                 .Rates(27, "TermekImport", {0, 5, 15, 25})
                 .Rates(31, "ImpSzolg", {12, 15, 25})
                 .Row(34, "EgyebErt"),
             35,
             TLines()
                 .Row(36, "AdoRaktarErt")
                 .Row(37, "KozossegiAdoRaktarErt")
                 .Row(38, "KozosSzolgTelj")
                 .Row(39, "AdoTavolsagi")
                 .Empty(40)
                 .Row(41, "KozosSzolgIgeny")
                 .Row(42, "Nato")
                 .Row(43, "ISPA")
                 .Row(44, "TargyErt")
                 .Row(45, "ApportErt")
                 .Row(46, "Eloleg")
                 .Row(47, "KözösségiEloleg")
                 .Row(48, "EUGkErtMagán")
                 .Row(49, "Kozossegi Jovairas")
                 .Empty(50)
                 .Empty(51)
                 .Row(52, "Tamogatas")},
            {53,
             TLines()
                 .Kind(54, "NormallLev", 0, TLineKind::Lev0WithTam)
                 .Rates(55, "NormallLev", {5, 12, 15})
                 .Kind(58, "NormallLev", k20Plus25, TLineKind::Sum2025)
                 .Row(59, "ImpSzolgLevonható")
                 .Row(60, "KulonlegesLevonhato")
                 .Row(61, "KozossegiLevonhato")
                 .Row(62, "ImportAfa")
                 .Rates(63, "Megzogazd", {7, 12})
                 .Row(65, "AdoAktival")
                 .Row(66, "KulfoldiUtas")
                 .Row(67, "EgyebSzall"),
             68,
             TLines().Row(69, "TargyBesz").Row(70, "ApportBesz").Row(71, "AdoNemAktival").Row(72, "EVA")},
            73};
}

// Rates 20 and 25 have lines of their own, so no line needs the combined cell. EUGkBesz and
// EUJovedeki are read by rate here, where the 2005 layout reads their single cell.
TLayout Layout2006()
{
    return {{6,
             TLines()
                 .Row(7, "Exportx")
                 .Row(8, "EUExport")
                 .Row(9, "EUGkErt")
                 .Rates(10, "NormalFiz", {0, 5, 12, 15, 20, 25})
                 .Row(16, "NormallFizTAM")
                 .Row(17, "KulonlegesFizetendo")
                 .Row(18, "AdoBeruhaz")
                 .Rates(19, "KozossegFiz", {0, 5, 15, 20, 25})
                 .Rates(24, "EUGkBesz", {20, 25})
                 .Rates(26, "EUJovedeki", {20, 25})
                 .Rates(28, "K29/DFiz", {5, 15, 20, 25})
                 .Rates(32, "TermekImport", {0, 5, 15, 20, 25})
                 .Rates(37, "ImpSzolg", {12, 15, 20, 25})
                 .Row(41, "HulladekFelv")
                 .Row(42, "EgyebErt"),
             43,
             TLines()
                 .Caption(44)
                 .Caption(45)
                 .Row(46, "KozosSzolgTelj")
                 .Row(47, "AdoTavolsagi")
                 .Caption(48)
                 .Row(49, "KozosSzolgIgeny")
                 .Row(50, "Nato")
                 .Row(51, "ISPA")
                 .Row(52, "TargyErt")
                 .Row(53, "ApportErt")
                 .Row(54, "Eloleg")
                 .Row(55, "KözösségiEloleg")
                 .Row(56, "EUGkErtMagán")
                 .Caption(57)
                 .Caption(58)
                 .Caption(59)
                 .Row(60, "Tamogatas")
                 .Caption(61)},
            {62,
             TLines()
                 .Kind(63, "NormallLev", 0, TLineKind::Lev0WithTam)
                 .Rates(64, "NormallLev", {5, 12, 15, 20, 25})
                 .Row(69, "ImpSzolgLevonható")
                 .Row(70, "KulonlegesLevonhato")
                 .Row(71, "KozossegiLevonhato")
                 .Row(72, "ImportAfa")
                 .Rates(73, "Megzogazd", {7, 12})
                 .Row(75, "AdoAktival")
                 .Row(76, "KulfoldiUtas")
                 .Row(77, "EgyebSzall"),
             78,
             TLines()
                 .Row(79, "TargyBesz")
                 .Row(80, "ApportBesz")
                 .Row(81, "AdoNemAktival")
                 .Row(82, "EVA")
                 .Caption(83)},
            84};
}

// The 2006-07 rows with the rates in force from 2012 on.
TLayout Layout2012()
{
    // EUGkBesz and EUJovedeki have one line each but still go through Rates, because Row would ask
    // for the single cell instead of the one of rate 27.
    return {{6,
             TLines()
                 .Row(7, "Exportx")
                 .Row(8, "EUExport")
                 .Row(9, "EUGkErt")
                 .Rates(10, "NormalFiz", {0, 5, 18, 27})
                 .Row(14, "NormallFizTAM")
                 .Row(15, "KulonlegesFizetendo")
                 .Row(16, "AdoBeruhaz")
                 .Rates(17, "KozossegFiz", {0, 5, 18, 27})
                 .Rates(21, "EUGkBesz", {27})
                 .Rates(22, "EUJovedeki", {27})
                 .Rates(23, "K29/DFiz", {5, 18, 27})
                 .Rates(26, "TermekImport", {0, 5, 18, 27})
                 .Rates(30, "ImpSzolg", {5, 18, 27})
                 .Row(33, "HulladekFelv")
                 .Row(34, "EgyebErt"),
             35,
             TLines()
                 .Caption(36)
                 .Caption(37)
                 .Row(38, "KozosSzolgTelj")
                 .Row(39, "AdoTavolsagi")
                 .Caption(40)
                 .Row(41, "KozosSzolgIgeny")
                 .Row(42, "Nato")
                 .Row(43, "ISPA")
                 .Row(44, "TargyErt")
                 .Row(45, "ApportErt")
                 .Row(46, "Eloleg")
                 .Row(47, "KözösségiEloleg")
                 .Row(48, "EUGkErtMagán")
                 .Caption(49)
                 .Caption(50)
                 .Caption(51)
                 .Row(52, "Tamogatas")
                 .Caption(53)},
            {54,
             TLines()
                 .Kind(55, "NormallLev", 0, TLineKind::Lev0WithTam)
                 .Rates(56, "NormallLev", {5, 18, 27})
                 .Row(59, "ImpSzolgLevonható")
                 .Row(60, "KulonlegesLevonhato")
                 .Row(61, "KozossegiLevonhato")
                 .Row(62, "ImportAfa")
                 .Rates(63, "Megzogazd", {7, 12})
                 .Row(65, "AdoAktival")
                 .Row(66, "KulfoldiUtas")
                 .Row(67, "EgyebSzall"),
             68,
             TLines()
                 .Row(69, "TargyBesz")
                 .Row(70, "ApportBesz")
                 .Row(71, "AdoNemAktival")
                 .Row(72, "EVA")
                 .Caption(73)},
            74};
}

// Any generation without a case of its own gets the 2004 layout.
TLayout LayoutOf(TGeneration generation)
{
    switch (generation) {
    case TGeneration::Y2005:
        return Layout2005();
    case TGeneration::Y2006:
        return Layout2006();
    case TGeneration::Y2012:
        return Layout2012();
    default:
        return Layout2004();
    }
}

class TReturnWriter {
public:
    TReturnWriter(TGeneration generation, TF1Pri& pri, TVatTotals& totals, const QStringList& lines)
        : generation_(generation), pri_(pri), totals_(totals), lines_(lines)
    {
    }

    void Write()
    {
        const TLayout layout = LayoutOf(generation_);
        SectionHead(layout.first.title);
        // Section reuses base_ and vat_, so its result is stored before the second section runs.
        // The balance comes from these sums of rounded lines and so agrees with the two printed
        // totals.
        const double firstVat = Section(layout.first);
        pri_.NewLine();
        pri_.NewLine();
        SectionHead(layout.second.title);
        const double secondVat = Section(layout.second);
        pri_.NewLine();
        pri_.NewLine();
        pri_.StyleTotalRow(1, 4, pri_.Book->Row(), 1);
        pri_.WriteCell(1, Text(layout.balance), 6);
        pri_.WriteFloat(3, 2, firstVat - secondVat, 5);
        pri_.NewLine();
    }

private:
    // QStringList::value gives an empty string for a number past the end, so a short text list
    // leaves blank captions instead of failing.
    QString Text(int line) const { return lines_.value(line); }

    void SectionHead(int titleLine)
    {
        pri_.StyleInfoRows(1, 4, pri_.Book->Row(), 1);
        pri_.WriteCell(1, Text(titleLine), 6);
        pri_.NewLine();
        pri_.StyleColumnHeader(1, 4, pri_.Book->Row(), 1);
        pri_.WriteRow(1, Text(4), QStringLiteral("cccc"));
        pri_.NewLine();
        pri_.NewLine();
    }

    // The rows, the total and the information rows; the section's VAT sum.
    double Section(const TSection& section)
    {
        // Starts the sums anew, or the second section would carry on from the first.
        base_ = vat_ = 0;
        for (const TLine& line : section.rows)
            Line(line, true);
        pri_.WriteCell(1, Text(section.total), 6);
        pri_.WriteFloat(2, 2, base_, 5);
        pri_.WriteFloat(3, 2, vat_, 5);
        pri_.WriteFloat(4, 2, base_ + vat_, 5);
        pri_.NewLine();
        const double sectionVat = vat_;
        for (const TLine& line : section.info)
            Line(line, false);
        return sectionVat;
    }

    void Line(const TLine& line, bool summed)
    {
        if (line.kind == TLineKind::Caption) {
            pri_.WriteCell(1, Text(line.line), 6);
            pri_.NewLine();
            return;
        }
        if (line.kind == TLineKind::Sum2025) {
            // The sum goes into a cell of its own under rate 2025, so repeating it gives the same
            // result. Adding before the rounding below means one rounding instead of two.
            const auto a = totals_.Cell(line.row, 20), b = totals_.Cell(line.row, 25);
            totals_.Set(line.row, k20Plus25, {a.base + b.base, a.vat + b.vat});
        } else if (line.kind == TLineKind::Lev0WithTam) {
            // Here the sum overwrites the rate 0 cell itself: 1000 with a TAM amount of 500
            // becomes 1500, and printing the same totals again would make it 2000. One totals
            // object therefore serves one printing.
            const auto zero = totals_.Cell(line.row, 0), tam = totals_.Cell(QStringLiteral("NormallLevTAM"));
            totals_.Set(line.row, 0, {zero.base + tam.base, zero.vat + tam.vat});
        }
        const TVatTotals::TCell cell = line.row.isEmpty() ? TVatTotals::TCell{} : totals_.Cell(line.row, line.rate);
        // Each figure is rounded before it is added, so the section total is the sum of the
        // printed lines and may differ from the exact sum rounded once. Column four adds the two
        // rounded figures for the same reason.
        const double base = RoundToThousand(cell.base, generation_);
        const double vat = RoundToThousand(cell.vat, generation_);
        pri_.WriteCell(1, Text(line.line), 6);
        pri_.WriteFloat(2, 2, base, 5);
        pri_.WriteFloat(3, 2, vat, 5);
        pri_.WriteFloat(4, 2, base + vat, 5);
        if (summed) {
            base_ += base;
            vat_ += vat;
        }
        pri_.NewLine();
    }

    TGeneration generation_;
    TF1Pri& pri_;
    TVatTotals& totals_;
    const QStringList& lines_;
    double base_ = 0, vat_ = 0;
};

// The field is read by its given width and not up to an ending zero, so length must not exceed the
// field.
QString Trimmed(const char* field, int length) { return TPrfStdFields::FromDbText(QByteArrayView(field, length)).trimmed(); }

} // namespace

// The 2012 generation is tested first. Years 5, 6 and 7 have a file each, so 6 gives FKV192006,
// and the years left over share FKV192004. The file's lines must match the numbers in the layout
// that LayoutOf picks.
QString LayoutFileName(int twoDigitYear)
{
    if (GenerationOfYear(twoDigitYear) == TGeneration::Y2012)
        return QStringLiteral("FKV192012");
    if (twoDigitYear >= 5 && twoDigitYear <= 7)
        return QStringLiteral("FKV19200%1").arg(twoDigitYear);
    return QStringLiteral("FKV192004");
}

TReturnPageHead ReturnPageHead(const QStringList& lines, const QString& periodCaption)
{
    const TOwnCompanyRecord& company = OwnCompanyRecord();
    TReturnPageHead head;
    head.title = lines.value(0);
    // Trimming before the street is added drops the blank left behind by an empty varos.
    head.company = (lines.value(1) + Trimmed(company.irszam, 8) + QLatin1Char(' ') + Trimmed(company.varos, 60)).trimmed()
                   + QLatin1Char(' ') + Trimmed(company.utca, 60);
    // Each bank-account part: its first 15 characters trimmed, then the sixteenth.
    auto part = [](const char* field) {
        return TPrfStdFields::FromDbText(QByteArrayView(field, 15)).trimmed()
               + TPrfStdFields::FromDbText(QByteArrayView(field + 15, 1)).trimmed();
    };
    head.bank = lines.value(2) + part(company.bankszl1) + QLatin1Char('-') + part(company.bankszl2) + QLatin1Char(' ')
                + Trimmed(company.banknev, 60);
    PackedDate first, last;
    TPrfStdBusinessYear::YearStartDatum(first);
    TPrfStdBusinessYear::YearEndDatum(last);
    // Century 20 and year 6 give 2006. A business year across two calendar years prints both, as
    // in 2006 - 2007.
    const int firstYear = first.Century * 100 + first.Year, lastYear = last.Century * 100 + last.Year;
    QString caption = periodCaption;
    // Takes out the first &, which marks the shortcut letter in Qt captions. Without one, indexOf
    // gives -1, but the length is then 0 and nothing is removed.
    caption.remove(caption.indexOf(QLatin1Char('&')), caption.contains(QLatin1Char('&')) ? 1 : 0);
    head.period = lines.value(3) + QString::number(firstYear)
                  + (lastYear != firstYear ? QStringLiteral(" - %1").arg(lastYear) : QString()) + QLatin1Char(' ')
                  + caption;
    return head;
}

void WriteReturnPageHeader(TF1Pri& pri, const TReturnPageHead& head)
{
    pri.WritePageHeader(head.title, QStringLiteral("FKV19"));
    // The four styled rows are the company, the bank, a blank one and the period, so the count
    // must follow when a row is added.
    pri.StyleInfoRows(1, 4, pri.Book->Row(), 4);
    pri.WriteCell(1, head.company, 6);
    pri.NewLine();
    pri.WriteCell(1, head.bank, 6);
    pri.NewLine();
    pri.NewLine();
    pri.WriteCell(1, head.period, 6);
    pri.NewLine();
    pri.NewLine();
}

// The combined lines write into totals, hence no const; generation must be the one the totals were
// gathered with.
void WriteReturn(TGeneration generation, TF1Pri& pri, TVatTotals& totals, const QStringList& lines)
{
    TReturnWriter(generation, pri, totals, lines).Write();
}

} // namespace tax
