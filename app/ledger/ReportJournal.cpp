/*
 * Builds the journal in one pass over the voucher headers in posting-date order. Write fetches
 * each header's items by key and hands both accounts of each item to Add, which finds the columns
 * and keeps the current row's numbers in row_ while showing them on the sheet. FinishJournalRow
 * must run before NewRow: it still needs row_ and the sheet's current row to fill the line
 * references and the column totals. The total rows come last, from sums_ and the first row as read
 * back from the sheet.
 */
#include "app/ledger/ReportJournal.h"

#include "app/ledger/LedgerSides.h"
#include "base/core/TPrfStdFields.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"

#include <cstring>

namespace ledger {
namespace {

namespace op = engine::op;

constexpr int kReportJournalAmountKind = 5;
constexpr int kPostingDateKey = 6;

// Copies the raw bytes, so kdatum must have the layout of PackedDate; nextHeader takes year, month
// and day from bytes 1 to 3 of the same field.
PackedDate ReportJournalHeaderPostingDate(const schema::BIZFEJ_Record& header)
{
    PackedDate date;
    std::memcpy(&date, header.kdatum, sizeof date);
    return date;
}

// Serves for one journal: the parameters, the run and the writer are held by reference and must
// outlive it.
class TJournal {
public:
    TJournal(const TReportParams& p, listings::TListingRun& run, TF1Pri& writer)
        : p_(p), run_(run), writer_(writer), texts_(p.texts)
    {
    }

    // False when the run was stopped.
    bool Write();

private:
    // The first account element of the kind whose operand is a prefix of the
    // account; null when none.
    const TFormulaElement* FindJournalColumn(QByteArrayView account, char kind) const;
    // Adds sign times amount to the element's column of the current row and
    // labels the row when it has no label yet; false when no column matched.
    bool Add(QByteArrayView account, char kind, double amount, const schema::BIZFEJ_Record& header,
             const schema::BIZTET_Record& item);
    void AddToCell(int col, double amount);
    // The line references of the row, then the row into the column totals.
    void FinishJournalRow();
    void NewRow();
    void WriteTotalRow(const QString& label, bool withBroughtForward);
    bool BeforePeriod(const PackedDate& date) const { return CompareDates(date, p_.journalFrom) < 0; }

    const TReportParams& p_;
    listings::TListingRun& run_;
    TF1Pri& writer_;
    const QStringList& texts_;
    bool broughtForward_ = false;
    // The sheet row where writing began. While the writer still stands on it, a brought-forward
    // row may be open.
    int firstRow_ = 0;
    int lastCol_ = 0;
    std::vector<double> row_;  // the current row's numbers by sheet column
    // Set by the first match in a row, so it also tells Write whether the open row holds anything.
    bool labelled_ = false;
    std::vector<double> sums_; // the column totals by sheet column
};

// Operands are padded to eight characters, hence the trimming: "38" matches account "38100000".
// The table's order decides between several matches, so "38" on an earlier line takes the items
// that "381" on a later line of the same kind would match.
const TFormulaElement* TJournal::FindJournalColumn(QByteArrayView account, char kind) const
{
    for (const TFormulaElement& e : p_.table.elements) {
        if (e.operandKind != TFormulaElement::Account || e.kind != kind)
            continue;
        if (account.startsWith(e.operand.trimmed()))
            return &e;
    }
    return nullptr;
}

// Writes the running sum over the cell: amounts 100 and 50 show 100, then 150.
void TJournal::AddToCell(int col, double amount)
{
    row_[col] += amount;
    writer_.WriteFloat(col, 2, row_[col], kReportJournalAmountKind);
}

bool TJournal::Add(QByteArrayView account, char kind, double amount, const schema::BIZFEJ_Record& header,
                   const schema::BIZTET_Record& item)
{
    const TFormulaElement* e = FindJournalColumn(account, kind);
    if (e == nullptr)
        return false;
    // Labelling waits for a match, so a voucher without any matching item leaves the row
    // unlabelled.
    if (!labelled_) {
        labelled_ = true;
        if (broughtForward_ && BeforePeriod(PostingDate(item))) {
            writer_.WriteCell(1, texts_.value(11), 6);
        } else {
            const QString number = TPrfStdFields::FromDbText(QByteArrayView(header.bszam, 8)).leftJustified(8);
            const Date3 date{header.bdatum[0], header.bdatum[1], header.bdatum[2]};
            writer_.WriteCell(1,
                              QString::number(header.btip) + u'-' + number + u'-' + TPrfStdDates::Datum3ToStr(date),
                              6);
        }
    }
    // Sheet column 1 holds the label, so journal column 1 is sheet column 2.
    AddToCell(e->journalColumn + 1, e->sign * amount);
    return true;
}

// With A1 = 300 and A2 = 100, a line "A1-A2" gets 300 and then -100, that is 200. Elements are
// taken in table order and a reference reads the column as it stands at that moment, so a column
// that itself consists of references must come earlier to be complete.
void TJournal::FinishJournalRow()
{
    for (const TFormulaElement& e : p_.table.elements) {
        if (e.operandKind != TFormulaElement::Reference)
            continue;
        const TFormulaElement* referenced = nullptr;
        // The first element found is enough, because all elements of a line share its column. A
        // line without elements is not found and adds nothing.
        for (const TFormulaElement& other : p_.table.elements)
            if (other.group == e.refGroup && other.number == e.refNumber) {
                referenced = &other;
                break;
            }
        // Multiplication and division are added too: a journal row sums.
        if (referenced != nullptr)
            AddToCell(e.journalColumn + 1, e.sign * row_[referenced->journalColumn + 1]);
    }
    // The brought-forward row is not part of the period's totals.
    if (broughtForward_ && writer_.Book->Row() <= firstRow_)
        return;
    for (int col = 2; col <= lastCol_; ++col)
        sums_[col] += row_[col];
}

void TJournal::NewRow()
{
    writer_.NewLine();
    std::fill(row_.begin(), row_.end(), 0.0);
    labelled_ = false;
}

// The first row is missing from sums_ when brought-forward is on, so it is read back from the
// sheet: 1000 there and 250 in the period give 250 without it and 1250 with it.
void TJournal::WriteTotalRow(const QString& label, bool withBroughtForward)
{
    writer_.WriteCell(1, label, 6);
    for (int col = 2; col <= lastCol_; ++col) {
        const double first = withBroughtForward ? writer_.Book->Number(firstRow_, col) : 0.0;
        writer_.WriteFloat(col, 2, sums_[col] + first, kReportJournalAmountKind);
    }
    NewRow();
}

bool TJournal::Write()
{
    broughtForward_ = p_.options[BroughtForward];
    // Taken after the page head is written; later tests compare the current row with it.
    firstRow_ = writer_.Book->Row();
    lastCol_ = writer_.ColCount;
    row_.assign(lastCol_ + 1, 0.0);
    sums_.assign(lastCol_ + 1, 0.0);

    TTopMan& man = run_.Man();
    // Set before the files are asked for, so that the manager gives those of the range's business
    // year.
    man.Year = TPrfStdBusinessYear::BusinessYearOf(p_.ranges.front().from);
    TTopFile& headers = *man.Bizfej();
    TTopFile& items = *man.Biztet();
    // With "Áthozat" from the very beginning, else from the period's first day.
    const PackedDate from = broughtForward_ ? PackedDate{} : p_.journalFrom;
    const PackedDate& to = p_.journalTo;
    uint8_t key[255] = {from.Year, from.Month, from.Day};
    schema::BIZFEJ_Record header{};
    // Starts with the given operation and goes on with "get next", passing over headers whose stat
    // is 0. False means the end of the file or a posting date after the last day, which itself
    // still belongs to the period.
    auto nextHeader = [&](uint16_t operation) {
        while (QuietOp(headers, operation, &header, sizeof header, kPostingDateKey, key)) {
            operation = op::kGetNext;
            // Year, month and day stand in this order, so comparing bytes compares dates: 24,3,31
            // comes before 24,4,1.
            const Date3 keyDate{header.kdatum[1], header.kdatum[2], header.kdatum[3]};
            const Date3 last{to.Year, to.Month, to.Day};
            if (std::memcmp(&keyDate, &last, sizeof keyDate) > 0)
                return false;
            if (header.stat != 0)
                return true;
        }
        return false;
    };
    bool found = nextHeader(op::kGetGreaterOrEqual);
    while (found) {
        if (run_.Stopped())
            return false;
        run_.Progress([&header] {
            return QString::number(header.btip) + u' ' + TPrfStdFields::FromDbText(QByteArrayView(header.bszam, 8))
                   + u' ' + TPrfStdDates::Datum3ToStr(Date3{header.bdatum[0], header.bdatum[1], header.bdatum[2]});
        });
        bool written = false;
        for (int line = 1; line <= header.tetdb; ++line) {
            uint8_t itemKey[255] = {};
            // The item key is the header's first 12 bytes and the line number, counted from 1. A
            // line number without an item is passed over.
            std::memcpy(itemKey, &header, 12);
            itemKey[12] = uint8_t(line);
            schema::BIZTET_Record item{};
            if (!QuietOp(items, op::kGetEqual, &item, sizeof item, 0, itemKey))
                continue;
            const QByteArrayView debit(item.fk1, 8);
            const QByteArrayView credit(item.fk2, 8);
            // Each search on its own: an item may land in up to four columns.
            const bool t = Add(debit, 'T', item.ertek, header, item);
            const bool k = Add(credit, 'K', item.ertek, header, item);
            // Kind 'E' takes the debit as plus and the credit as minus: an item of 500 whose two
            // accounts fall in the same column adds 500 - 500 = 0.
            const bool ed = Add(debit, 'E', item.ertek, header, item);
            const bool ec = Add(credit, 'E', -item.ertek, header, item);
            // The four results are stored first, since || would skip the later calls after the
            // first match.
            written = written || t || k || ed || ec;
        }
        const bool inPeriod = !BeforePeriod(ReportJournalHeaderPostingDate(header));
        // With brought-forward on, vouchers before the period do not end the row, so their amounts
        // pile up in it.
        if (written && (!broughtForward_ || inPeriod)) {
            FinishJournalRow();
            NewRow();
        }
        found = nextHeader(op::kGetNext);
        // The first voucher of the period ends the brought-forward row.
        if (found && broughtForward_ && writer_.Book->Row() == firstRow_
            && !BeforePeriod(ReportJournalHeaderPostingDate(header))) {
            FinishJournalRow();
            NewRow();
        }
    }
    // A period without vouchers leaves the brought-forward row open: it is
    // ended here, else the total rows would be written over it.
    if (broughtForward_ && labelled_ && writer_.Book->Row() == firstRow_) {
        FinishJournalRow();
        NewRow();
    }
    // The label tells whether the first row really is a brought-forward row; only then does the
    // period get a total of its own.
    if (broughtForward_ && writer_.Book->Text(firstRow_, 1) == texts_.value(11))
        WriteTotalRow(texts_.value(12), false);
    // Also right when the first row is an ordinary voucher: FinishJournalRow kept it out of sums_,
    // so 300 there and 200 below give 500.
    WriteTotalRow(texts_.value(13), broughtForward_);
    return true;
}

} // namespace

// Needs at least one range, as the first one gives the business year.
void WriteReportJournal(const TReportParams& params, listings::TListingRun& run)
{
    const int year = TPrfStdBusinessYear::BusinessYearOf(params.ranges.front().from);
    const QString title = TitleForYear(params.table.title, TPrfStdDates::CenturyOf(year) * 100 + year);
    const TJournalHeads& heads = params.table.journal;
    // The page head callback is passed to the writer's constructor but uses the writer itself, so
    // it goes through this pointer, which must be set before the first page starts.
    TF1Pri* pri = nullptr;
    auto pageHead = [&] {
        pri->WritePageHeader(title, QStringLiteral("FKV26"));
        pri->StyleColumnHeader(1, pri->ColCount, pri->Book->Row(), 2);
        pri->WriteRow(1, heads.headings, heads.letters);
        pri->NewLine();
        pri->WriteRow(1, heads.labels, heads.letters);
        pri->NewLine();
    };
    TF1Pri writer(run.Book(), pageHead, heads.widths, run.Options().pageFeed);
    pri = &writer;
    writer.NewPage(false);
    TJournal journal(params, run, writer);
    // A stopped run ends with the rows written so far and no total rows.
    journal.Write();
}

} // namespace ledger
