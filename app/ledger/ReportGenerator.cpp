/*
 * Computes a table of formula lines for one or more date ranges and writes it as a sheet with one
 * amount column per range. For each range TReportGenerator::Execute builds a TRangeRun, whose
 * Compute sums the voucher items into the account elements, adds these up to line values and then
 * resolves the references between lines. The element list is shared by the ranges, while the lines
 * are copied afresh for each. After the last range the results are written line by line, followed
 * by the analytic sheets when chosen. Journal mode is passed on to WriteReportJournal instead.
 */
#include "app/ledger/ReportGenerator.h"

#include "app/ledger/LedgerSides.h"
#include "app/ledger/ReportJournal.h"
#include "app/vouchers/PartnerBalances.h"
#include "base/core/TPrfStdFields.h"
#include "base/helpers/SheetOps.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <cmath>
#include <cstring>
#include <map>
#include <memory>

namespace ledger {
namespace {

namespace op = engine::op;

constexpr int kReportGeneratorAmountKind = 5;
constexpr int kMaxDepth = 500;

// Reads by key 0 without the file showing an error, and gives false for a missing record as for a
// failed read. keyLength may be at most 255, the size of the key buffer.
template <typename Record>
bool ReportGeneratorReadEqual(TTopFile& file, const void* key, int keyLength, Record& record)
{
    uint8_t buffer[255] = {};
    std::memcpy(buffer, key, keyLength);
    const bool saved = file.ErrorMsg;
    file.ErrorMsg = false;
    file.DataLen = sizeof record;
    const bool read = file.btrv(op::kGetEqual, &record, 0, buffer) && file.Status == 0;
    file.ErrorMsg = saved;
    return read;
}

bool ReportGeneratorBlank(QByteArrayView code)
{
    return code.trimmed().isEmpty();
}

// The blanks that pad an operand are not part of the pattern: 38 padded to 8 characters gives 2,
// so 381 and 384 both match. A length of 0 matches every account.
int PatternLength(QByteArrayView operand)
{
    return int(operand.trimmed().size());
}

// One analytic row of an element.
struct TAnalyticRow {
    schema::BIZTET_Record item;
    bool debit;
    // The absolute value; the side is in debit. NaN marks the end of a range's rows and is tested
    // with isnan, as NaN equals nothing.
    double amount;
};

// The computation of one range. It works on references to the caller's elements, lines and
// analytic rows and leaves its results there, so the elements must not move in memory while it
// runs.
class TRangeRun {
public:
    TRangeRun(const TReportParams& p, listings::TListingRun& run, std::vector<TFormulaElement>& elements,
              std::vector<TReportLine>& lines, std::map<const TFormulaElement*, std::vector<TAnalyticRow>>& analytic,
              int& walks, QString& circular)
        : p_(p), run_(run), elements_(elements), lines_(lines), analytic_(analytic), walks_(walks), circular_(circular)
    {
    }

    bool Compute(const TReportRange& range);

private:
    bool Passes(const schema::BIZTET_Record& item, const TFormulaElement& element, const QByteArray& operand);
    bool CodeMatches(QByteArrayView own, const char* const* groups, int groupCount, int width,
                     const QByteArray& value) const;
    void Walk(const QByteArray& operand, const PackedDate& from, const PackedDate& to,
              const std::vector<TFormulaElement*>& walkList);
    bool Evaluate(TReportLine& line, int& depth);
    TReportLine* Find(char group, int number);

    const TReportParams& p_;
    listings::TListingRun& run_;
    std::vector<TFormulaElement>& elements_;
    std::vector<TReportLine>& lines_;
    std::map<const TFormulaElement*, std::vector<TAnalyticRow>>& analytic_;
    int& walks_;
    QString& circular_;
    TTopFile* debitItems_ = nullptr;
    TTopFile* creditItems_ = nullptr;
    TTopFile* settlementItems_ = nullptr; // a handle of its own: the walks keep their positions
    TTopFile* headers_ = nullptr;
    TTopFile* articles_ = nullptr;
    TTopFile* partners_ = nullptr;
    PackedDate yearEnd_{};
};

// A filter value matches the item's own code or one of the groups its master record names. As a
// prefix, AB accepts ABC; with exactFilters it accepts AB alone. The value must not be blank,
// since an empty prefix would accept everything, and Passes checks that first.
bool TRangeRun::CodeMatches(QByteArrayView own, const char* const* groups, int groupCount, int width,
                            const QByteArray& value) const
{
    const QByteArray wanted = value.trimmed();
    auto matches = [&](QByteArrayView code) {
        return p_.exactFilters ? code.trimmed() == wanted : code.startsWith(wanted);
    };
    if (matches(own))
        return true;
    for (int i = 0; i < groupCount; ++i)
        if (matches(QByteArrayView(groups[i], width)))
            return true;
    return false;
}

// An item must meet the filters the element sets; a blank or zero filter is not tested. The
// voucher header is looked up last, and just for the filters that need it.
bool TRangeRun::Passes(const schema::BIZTET_Record& item, const TFormulaElement& e, const QByteArray& operand)
{
    if (p_.includeType && !p_.includeType(item.btip))
        return false;
    // Closing vouchers are known by their number and by the last day of the
    // range's business year as their date.
    const QByteArrayView number(item.bszam, 8);
    // Both the date and the number must fit: a voucher numbered zaras on another day stays in the
    // sums.
    const bool closingDay = item.bdatum[0] == yearEnd_.Year && item.bdatum[1] == yearEnd_.Month
                            && item.bdatum[2] == yearEnd_.Day;
    if (closingDay && p_.options[WithoutResultClosingOption] && number.startsWith("ezaro"))
        return false;
    if (closingDay && p_.options[WithoutBalanceClosingOption] && number.startsWith("zaras"))
        return false;
    if (!ReportGeneratorBlank(e.article)) {
        schema::CTORZS_Record article{};
        const bool found = ReportGeneratorReadEqual(*articles_, item.ckod, 8, article);
        const char* groups[] = {article.csop1, article.csop2, article.csop3};
        if (!CodeMatches(QByteArrayView(item.ckod, 8), groups, found ? 3 : 0, 8, e.article))
            return false;
    }
    if (!ReportGeneratorBlank(e.jobMask)
        && !MuszamMatches(QString::fromLatin1(e.jobMask), QString::fromLatin1(item.muszam, sizeof item.muszam)))
        return false;
    if (!ReportGeneratorBlank(e.partner)) {
        schema::UGYFEL_Record partner{};
        const bool found = ReportGeneratorReadEqual(*partners_, item.ugyf, 6, partner);
        const char* groups[] = {partner.gy1, partner.gy2};
        if (!CodeMatches(QByteArrayView(item.ugyf, 6), groups, found ? 2 : 0, 6, e.partner))
            return false;
    }
    if (!ReportGeneratorBlank(e.counter)) {
        const bool costKeys = ReadsCostKeys(operand, p_.costPostingApart);
        const char* first = costKeys ? item.fk3 : item.fk1;
        const char* second = costKeys ? item.fk4 : item.fk2;
        const int n = PatternLength(operand);
        // The filter looks at the account on the other side. For operand 38 with fk1 381 and fk2
        // 911, first begins with 38, so fk2 is tested and a counter of 91 passes. When both begin
        // with the operand, second is the one tested.
        const char* other = std::memcmp(first, operand.constData(), n) == 0 ? second : first;
        if (!QByteArrayView(other, 8).startsWith(e.counter.trimmed()))
            return false;
    }
    if (e.movement != 0 && item.kod != e.movement)
        return false;
    if (e.noStorno && item.btip == 9)
        return false;
    // Settlement is a question for voucher types 1 and 2 alone, so items of other types pass both
    // settlement filters untested. A site of one blank means no site filter.
    const bool needsHeader = ((e.unsettled || e.settled) && (item.btip == 1 || item.btip == 2))
                             || e.site != ' ' || !ReportGeneratorBlank(e.warehouse);
    if (!needsHeader)
        return true;
    schema::BIZFEJ_Record header{};
    const bool found = ReportGeneratorReadEqual(*headers_, &item, 12, header);
    if ((e.unsettled || e.settled) && (item.btip == 1 || item.btip == 2)) {
        if (!found)
            return e.settled; // "/A" needs the header; "/B" lets a missing one pass
        bool reversed = false;
        schema::BIZFEJ_Record latest{};
        // The lookup gets settlementItems_, so that the position of the side being walked is not
        // lost. A settled amount of 0 or less counts as unsettled.
        const double settled = vouchers::InvoiceSettledAmount(*headers_, *settlementItems_, header, reversed, latest);
        if (e.unsettled && settled > 0)
            return false;
        if (e.settled && !(settled > 0))
            return false;
    }
    if (e.site != ' ' && (!found || header.TelepKod != e.site))
        return false;
    if (!ReportGeneratorBlank(e.warehouse) && found && std::memcmp(header.kulso_rakt, e.warehouse.constData(), 6) != 0)
        return false;
    return true;
}

// Reads the two sides of the operand once and offers each item to all elements of walkList, which
// therefore must share operand and start date. Their own filters decide in Passes, so one item can
// count in several elements.
void TRangeRun::Walk(const QByteArray& operand, const PackedDate& from, const PackedDate& to,
                     const std::vector<TFormulaElement*>& walkList)
{
    ++walks_;
    const bool costKeys = ReadsCostKeys(operand, p_.costPostingApart);
    const int n = PatternLength(operand);
    TAccountSide debit(*debitItems_, costKeys ? 3 : 1, operand, from, to, n);
    TAccountSide credit(*creditItems_, costKeys ? 4 : 2, operand, from, to, n);
    schema::BIZTET_Record item{};
    std::vector<TAnalyticRow> rows;
    for (bool debitSide : {true, false}) {
        TAccountSide& side = debitSide ? debit : credit;
        while (side.Next(item)) {
            for (TFormulaElement* element : walkList) {
                if (!Passes(item, *element, operand))
                    continue;
                // A negative amount changes sides: -500 found on the debit side adds 500 to
                // credit, and -500 on the credit side adds 500 to debit.
                const bool toDebit = debitSide ? item.ertek > 0 : item.ertek <= 0;
                (toDebit ? element->debit : element->credit) += std::fabs(item.ertek);
                if (p_.options[AnalyticSheets])
                    rows.push_back({item, toDebit, std::fabs(item.ertek)});
            }
        }
    }
    if (p_.options[AnalyticSheets] && !walkList.empty()) {
        // In posting-date order, a day's credit items first.
        std::stable_sort(rows.begin(), rows.end(), [](const TAnalyticRow& a, const TAnalyticRow& b) {
            const int order = CompareDates(PostingDate(a.item), PostingDate(b.item));
            return order < 0 || (order == 0 && !a.debit && b.debit);
        });
        // With analytic sheets chosen, Compute walks one element at a time, so the front element
        // is the sole owner of the rows. The map's key is the element's address, and the rows of a
        // later range are appended behind the marker of the earlier one.
        std::vector<TAnalyticRow>& sheet = analytic_[walkList.front()];
        sheet.insert(sheet.end(), rows.begin(), rows.end());
        // A range restarts the running balance: marked by an empty row.
        sheet.push_back({schema::BIZTET_Record{}, false, std::nan("")});
    }
}

TReportLine* TRangeRun::Find(char group, int number)
{
    for (TReportLine& line : lines_)
        if (line.group == group && line.number == number)
            return &line;
    return nullptr;
}

// Applies the line's references to a value that already holds its account sums, evaluating a
// referenced line first if it is not yet computed. Operators work strictly in element order,
// without precedence: a base of 100, then +50, then *2 gives 300.
bool TRangeRun::Evaluate(TReportLine& line, int& depth)
{
    // computed is set at the very end, so lines that refer to each other in a circle would recurse
    // without end; the count of calls breaks this off and leaves the text in circular_.
    if (++depth > kMaxDepth) {
        circular_ = (p_.texts.value(15) + u'[' + line.Code() + QStringLiteral("] ") + line.caption).trimmed();
        return false;
    }
    for (const TFormulaElement& e : elements_) {
        if (e.group != line.group || e.number != line.number || e.operandKind != TFormulaElement::Reference)
            continue;
        TReportLine* referenced = Find(e.refGroup, e.refNumber);
        if (referenced == nullptr)
            continue;
        if (!referenced->computed && !Evaluate(*referenced, depth))
            return false;
        const double value = referenced->value;
        if (e.op == '*') {
            line.value *= value;
        } else if (e.op == ':') {
            // A divisor this close to 0 is reported and the division left out, so the line's value
            // stays as it was.
            if (std::fabs(value) < 0.000001)
                run_.Alert(p_.texts.value(3), line.Code());
            else
                line.value /= value;
        } else {
            line.value += e.sign * value;
        }
    }
    line.computed = true;
    return true;
}

// Returns false when the run was stopped and true otherwise. A circle of references also returns
// true and is told by circular_, which the caller must check.
bool TRangeRun::Compute(const TReportRange& range)
{
    TTopMan& man = run_.Man();
    const int year = TPrfStdBusinessYear::BusinessYearOf(range.from);
    const int fullYear = TPrfStdDates::CenturyOf(year) * 100 + year;
    man.Year = year;
    debitItems_ = man.Biztet();
    man.ForceNew = true;
    creditItems_ = man.Biztet();
    man.ForceNew = true;
    settlementItems_ = man.Biztet();
    headers_ = man.Bizfej();
    articles_ = man.Ctorzs();
    partners_ = man.Ugyfel();
    PackedDate yearStart;
    TPrfStdBusinessYear::YearStartDatumOf(yearStart, fullYear);
    TPrfStdBusinessYear::YearEndDatumOf(yearEnd_, fullYear);

    std::vector<bool> gathered(elements_.size(), false);
    // The elements are shared by the ranges and still hold the sums of the one before.
    for (TFormulaElement& e : elements_)
        e.debit = e.credit = 0;
    // Pass 1: the account totals, one walk per operand and "/D".
    for (size_t i = 0; i < elements_.size(); ++i) {
        TFormulaElement& e = elements_[i];
        if (e.operandKind != TFormulaElement::Account || gathered[i])
            continue;
        if (run_.Stopped())
            return false;
        run_.Progress([&e] { return e.Code() + QStringLiteral(" / ") + QString::fromLatin1(e.operand).trimmed(); });
        std::vector<TFormulaElement*> walkList;
        // Elements with equal operand and start share one walk, so three filters on 381 cost one
        // reading. With analytic sheets each element walks alone, because its rows must be kept
        // apart.
        for (size_t j = i; j < elements_.size(); ++j) {
            TFormulaElement& other = elements_[j];
            const bool same = j == i
                              || (!p_.options[AnalyticSheets] && other.operandKind == TFormulaElement::Account
                                  && !gathered[j] && other.operand == e.operand
                                  && other.fromYearStart == e.fromYearStart);
            if (same) {
                gathered[j] = true;
                walkList.push_back(&other);
            }
        }
        // An element with fromYearStart sums from the year's first day: for a March range in a
        // calendar year, January to March.
        Walk(e.operand, e.fromYearStart ? yearStart : range.from, range.to, walkList);
    }
    // Pass 2: the line bases.
    for (TReportLine& line : lines_) {
        if (line.number == 0)
            continue;
        // With 700 debit and 200 credit, kind T gives 700, K gives 200 and any other kind the
        // balance of 500, in each case multiplied by sign.
        for (const TFormulaElement& e : elements_)
            if (e.group == line.group && e.number == line.number && e.operandKind == TFormulaElement::Account)
                line.value += e.sign * (e.kind == 'K' ? e.credit : e.kind == 'T' ? e.debit : e.debit - e.credit);
    }
    // Pass 3: the references.
    for (TReportLine& line : lines_) {
        // Pass 2 must be finished for the whole table by now, since a reference may point to a
        // line further down. A line computed on the way is skipped, or its references would be
        // applied twice.
        if (line.number == 0 || line.computed)
            continue;
        int depth = 0;
        if (!Evaluate(line, depth))
            return true; // the circular text is shown instead of the sheet
    }
    return true;
}

QString RangeHead(const TReportRange& range)
{
    return QStringLiteral("%1/%2/%3-%4/%5/%6")
        .arg(range.from.Year)
        .arg(range.from.Month, 2, 10, QLatin1Char('0'))
        .arg(range.from.Day, 2, 10, QLatin1Char('0'))
        .arg(range.to.Year)
        .arg(range.to.Month, 2, 10, QLatin1Char('0'))
        .arg(range.to.Day, 2, 10, QLatin1Char('0'));
}

} // namespace

void TReportGenerator::Execute(listings::TListingRun& run)
{
    walks_ = 0;
    results_.clear();
    if (params_.options[JournalMode]) {
        WriteReportJournal(params_, run);
        return;
    }
    // A working copy, so the table in the parameters takes no sums. It must not grow after this,
    // because analytic is keyed by the addresses of its elements.
    std::vector<TFormulaElement> elements = params_.table.elements;
    std::map<const TFormulaElement*, std::vector<TAnalyticRow>> analytic;
    QString circular;
    for (const TReportRange& range : params_.ranges) {
        // With a fresh copy per range the values begin at those of the table, and index i stands
        // for the same line in all results.
        std::vector<TReportLine> lines = params_.table.lines;
        TRangeRun computation(params_, run, elements, lines, analytic, walks_, circular);
        if (!computation.Compute(range))
            return;
        results_.push_back(std::move(lines));
        if (!circular.isEmpty())
            break;
    }
    if (!circular.isEmpty()) {
        run.Alert(circular);
        run.Discard();
        return;
    }
    if (results_.empty())
        return;

    const int count = int(params_.ranges.size());
    // One width per column: two ranges with formula texts give 4,50,12,12,40.
    QString widths = QStringLiteral("4,50");
    for (int k = 0; k < count; ++k)
        widths += QStringLiteral(",12");
    if (params_.options[FormulaTexts])
        widths += QStringLiteral(",40");
    const int lastYear = TPrfStdBusinessYear::BusinessYearOf(params_.ranges.back().from);
    const QString title = TitleForYear(params_.table.title, TPrfStdDates::CenturyOf(lastYear) * 100 + lastYear);
    // The page head needs the writer, and the writer needs the page head at construction. The
    // lambda captures this pointer by reference, and it is set before NewPage begins the first
    // page.
    TF1Pri* pri = nullptr;
    auto pageHead = [&] {
        pri->WritePageHeader(title, QStringLiteral("FKV26"));
        pri->StyleColumnHeader(1, pri->ColCount, pri->Book->Row(), 1);
        QString heads = QStringLiteral(" |") + params_.texts.value(4);
        QString letters = QStringLiteral("cc");
        for (const TReportRange& range : params_.ranges) {
            heads += u'|' + RangeHead(range);
            letters += u'c';
        }
        pri->WriteRow(1, heads, letters);
        pri->NewLine();
    };
    TF1Pri writer(run.Book(), pageHead, widths, run.Options().pageFeed);
    pri = &writer;
    writer.NewPage(false);
    // The first range's lines guide the layout; the other ranges supply their values by the same
    // index.
    for (size_t i = 0; i < results_.front().size(); ++i) {
        const TReportLine& line = results_.front()[i];
        if (line.number == 0) {
            if (!line.caption.startsWith(u' '))
                writer.NewLine();
            writer.WriteCell(1, line.caption, 6);
            writer.NewLine();
            continue;
        }
        if (line.Hidden())
            continue;
        if (line.Total())
            writer.StyleTotalRow(1, writer.ColCount, writer.Book->Row(), 1);
        writer.WriteCell(2, line.Total() ? line.caption.mid(1).trimmed() : line.caption, 6);
        for (int k = 0; k < count; ++k)
            writer.WriteFloat(3 + k, 2, results_[k][i].value, kReportGeneratorAmountKind);
        if (params_.options[FormulaTexts])
            writer.WriteCell(3 + count, line.formula, 6);
        writer.NewLine();
    }
    if (!params_.options[AnalyticSheets])
        return;
    // One sheet per account element, named by its line code and operand.
    for (const TFormulaElement& e : params_.table.elements) {
        if (e.operandKind == TFormulaElement::Reference)
            continue;
        // The analytic rows are keyed by the working copy's elements, so the element of the same
        // index is looked up there.
        const TFormulaElement* computed = &elements[&e - params_.table.elements.data()];
        const QString operand = QString::fromLatin1(e.operand).trimmed();
        writer.AddSheet(UniqueSheetName(run.Book(), e.Code() + u'-' + operand));
        writer.SetColumnWidths(params_.texts.value(9));
        writer.WritePageHeader(params_.table.title.left(80) + QStringLiteral("(") + e.Code() + QStringLiteral(" - ")
                                   + operand + QStringLiteral(")"),
                               QStringLiteral("FKV26"));
        writer.StyleColumnHeader(1, writer.ColCount, writer.Book->Row(), 1);
        writer.WriteRow(1, params_.texts.value(8), QStringLiteral("ccccccccccc"));
        writer.NewLine();
        double balance = 0;
        const auto found = analytic.find(computed);
        if (found == analytic.end())
            continue;
        for (const TAnalyticRow& row : found->second) {
            // The marker itself is not written; the next range's balance starts at 0.
            if (std::isnan(row.amount)) {
                balance = 0;
                continue;
            }
            const schema::BIZTET_Record& item = row.item;
            writer.WriteInt(1, item.btip, 0);
            writer.WriteCell(2, TPrfStdFields::FromDbText(QByteArrayView(item.bszam, 8)), 6);
            writer.WriteCell(3, TPrfStdDates::Datum3ToStr(Date3{item.bdatum[0], item.bdatum[1], item.bdatum[2]}), 6);
            writer.WriteCell(4, TPrfStdDates::DatumToStr(PostingDate(item)), 6);
            writer.WriteInt(5, item.sor, 0);
            writer.WriteCell(6, TPrfStdFields::FromDbText(QByteArrayView(item.fk1, 8)), 6);
            schema::UGYFEL_Record partner{};
            if (ReportGeneratorReadEqual(*run.Man().Ugyfel(), item.ugyf, 6, partner)) {
                writer.WriteCell(7, TPrfStdFields::FromDbText(QByteArrayView(item.ugyf, 6)), 6);
                writer.WriteCell(8, TPrfStdFields::FromDbText(QByteArrayView(partner.nev, 40)).trimmed(), 6);
            }
            writer.WriteFloat(row.debit ? 9 : 10, 2, row.amount, kReportGeneratorAmountKind);
            balance += row.debit ? row.amount : -row.amount;
            writer.WriteFloat(11, 2, balance, kReportGeneratorAmountKind);
            writer.NewLine();
        }
    }
    run.Book().SetSheet(1);
}

} // namespace ledger
