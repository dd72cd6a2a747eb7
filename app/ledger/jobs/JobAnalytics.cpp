/*
 * Both listings run through TAnalyticsRun: the work classes at the end build one as a temporary
 * and differ by a single flag, which picks a range of accounts or one account with sheets per job.
 * For an account, WalkAccount reads the items in job and posting-date order, passes the fitting
 * ones to WriteItemRow, and finds the end of a month or job by comparing an item with the one read
 * after it. The page head is a callback of the writer and prints account_ and job_, so these must
 * be right before a page is begun.
 */
#include "app/ledger/jobs/JobAnalytics.h"

#include "app/ledger/LedgerSides.h"
#include "base/core/TPrfStdFields.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "base/tables/TTopMirrored.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/SZAMLA.h"

#include <cstring>
#include <memory>

namespace ledger::jobs {
namespace {

namespace op = engine::op;

constexpr int kJobAnalyticsJobLength = 12;
// This key orders items by job number and then by posting date. WalkAccount relies on that order
// for its starting point, its end and its grouping.
constexpr int kJobKey = 8;
constexpr int kJobAnalyticsTextKind = 6;
constexpr int kJobAnalyticsAmountKind = 5;

QString JobAnalyticsText(QByteArrayView bytes)
{
    return TPrfStdFields::FromDbText(bytes).trimmed();
}

// The posting date takes four bytes, with the month in the third and the day in the fourth, as the
// date cell of an item row also reads them.
int Month(const schema::BIZTET_Record& row)
{
    return row.kdatum[2];
}

// The walk of one account's items and the rows it writes; the two listings
// differ in how a job's rows are parted and in their page head.
class TAnalyticsRun {
public:
    // Only references are kept, so the parameters and the run must outlive this object.
    TAnalyticsRun(const TJobAnalyticsParams& params, listings::TListingRun& run, bool sheetPerJob)
        : p_(params), run_(run), sheetPerJob_(sheetPerJob)
    {
    }
    void Execute();

private:
    bool FirstAccount();
    bool NextAccount();
    // False when the run was stopped.
    bool WalkAccount();
    void WritePageHead();
    void WriteItemRow(const schema::BIZTET_Record& row);
    void WriteMonthRow();
    void WriteJobRow();
    QString AccountName(const QByteArray& code);
    QString JobName(const QByteArray& job);

    const TJobAnalyticsParams& p_;
    listings::TListingRun& run_;
    bool sheetPerJob_;
    TTopMan* man_ = nullptr;
    TTopFile* items_ = nullptr;
    std::unique_ptr<TF1Pri> pri_;
    QString heads_;
    QByteArray account_;
    // The job whose rows are being written. WalkAccount moves it on only after WriteJobRow has
    // printed the name and sums of the old one.
    QByteArray job_;
    int month_ = 0;
    // False until an item is written. WriteJobRow and the start of an account clear it, which
    // makes the next item begin a page.
    bool pageBegun_ = false;
    // Stays true after the first page, so with a sheet per job NewPage gets false for the first
    // job and true for the later ones.
    bool anySheet_ = false;
    // Amounts are added here as positive numbers, so a sum of 0 means nothing but zero amounts
    // came in, not that postings cancelled out.
    double monthDebit_ = 0, monthCredit_ = 0, jobDebit_ = 0, jobCredit_ = 0;
};

// Reads the account by its full code. A code without a record gives an empty name, and the page
// head then shows the bare code.
QString TAnalyticsRun::AccountName(const QByteArray& code)
{
    schema::SZAMLA_Record record{};
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), kAccountLength);
    if (!QuietOp(*man_->Szamla(), op::kGetEqual, &record, sizeof record, 0, key))
        return QString();
    return JobAnalyticsText(QByteArrayView(record.nev, sizeof record.nev));
}

// Serves the page head and the job row; the first cell of the job row is empty when the job number
// has no record.
QString TAnalyticsRun::JobName(const QByteArray& job)
{
    schema::MUSZAM_Record record{};
    uint8_t key[255] = {};
    std::memcpy(key, job.constData(), kJobAnalyticsJobLength);
    if (!QuietOp(*man_->Muszam(), op::kGetEqual, &record, sizeof record, 0, key))
        return QString();
    return JobAnalyticsText(QByteArrayView(record.nev, sizeof record.nev));
}

bool TAnalyticsRun::FirstAccount()
{
    if (!p_.fromAccount.trimmed().isEmpty()) {
        // The lower bound itself, whatever its kind.
        account_ = p_.fromAccount;
        // A lower bound above the upper one gives false, so Execute walks no account at all.
        return std::memcmp(account_.constData(), p_.toAccount.constData(), kAccountLength) <= 0;
    }
    // No lower bound: the first posting account of the chart.
    account_ = QByteArray(kAccountLength, ' ');
    return NextAccount();
}

// Moves account_ to the next account with a nonzero tipus, or returns false past the upper bound
// or at the end of the file. It starts again from the code in account_ because AccountName reads
// the same file in between and moves its position.
bool TAnalyticsRun::NextAccount()
{
    schema::SZAMLA_Record record{};
    uint8_t key[255] = {};
    std::memcpy(key, account_.constData(), kAccountLength);
    for (bool more = QuietOp(*man_->Szamla(), op::kGetGreater, &record, sizeof record, 0, key); more;
         more = QuietOp(*man_->Szamla(), op::kGetNext, &record, sizeof record, 0, key)) {
        if (std::memcmp(record.kod, p_.toAccount.constData(), kAccountLength) > 0)
            return false;
        if (record.tipus != 0) {
            account_ = QByteArray(record.kod, kAccountLength);
            return true;
        }
    }
    return false;
}

// Runs as the writer's page callback. It takes the title, the three captions and the column heads
// from fixed places in texts; a missing text comes out empty, since value() is used.
void TAnalyticsRun::WritePageHead()
{
    TF1Pri& pri = *pri_;
    pri.WritePageHeader(p_.texts.value(0), sheetPerJob_ ? QStringLiteral("FKV681") : QStringLiteral("FKV68"));
    pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 3);
    const auto named = [](const QByteArray& code, const QString& name) {
        const QString trimmed = JobAnalyticsText(code);
        return name.isEmpty() ? trimmed : trimmed + u' ' + name;
    };
    pri.WriteCell(1, p_.texts.value(1), kJobAnalyticsTextKind);
    pri.WriteCell(4, named(account_, AccountName(account_)), kJobAnalyticsTextKind);
    pri.NewLine();
    pri.WriteCell(1, p_.texts.value(2), kJobAnalyticsTextKind);
    pri.WriteCell(4, named(job_, JobName(job_)), kJobAnalyticsTextKind);
    pri.NewLine();
    pri.WriteCell(1, p_.texts.value(3), kJobAnalyticsTextKind);
    pri.WriteCell(4, p_.period, kJobAnalyticsTextKind);
    pri.NewLine();
    pri.NewLine();
    pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteRow(1, heads_, QString(8, u'c'));
    pri.NewLine();
}

void TAnalyticsRun::WriteItemRow(const schema::BIZTET_Record& row)
{
    // An item whose type is left out is dropped before a page is begun, so a job with no other
    // items leaves no page behind.
    if (!p_.includeType(row.btip))
        return;
    // job_ is set before NewPage because the head prints it, and month_ because the first month
    // row would otherwise carry the number of an earlier month.
    if (!pageBegun_) {
        month_ = Month(row);
        job_ = QByteArray(row.muszam, kJobAnalyticsJobLength);
        pri_->NewPage(sheetPerJob_ && anySheet_);
        anySheet_ = true;
        pageBegun_ = true;
    }
    // For example, an ertek of -500 with fk1 A and fk2 B, listed for account A, becomes 500 with B
    // as debit and A as credit: it goes to the credit column and B is shown as the other account.
    double amount = row.ertek;
    const char* debitAccount = row.fk1;
    const char* creditAccount = row.fk2;
    // A negative amount is shown positive with the accounts exchanged.
    if (amount < 0) {
        amount = -amount;
        std::swap(debitAccount, creditAccount);
    }
    // An item debiting and crediting the account counts once, as debit.
    const bool debitSide = std::memcmp(debitAccount, account_.constData(), kAccountLength) == 0;
    (debitSide ? monthDebit_ : monthCredit_) += amount;
    (debitSide ? jobDebit_ : jobCredit_) += amount;
    TF1Pri& pri = *pri_;
    pri.WriteInt(1, row.btip, 0);
    pri.WriteCell(2, JobAnalyticsText(QByteArrayView(row.bszam, sizeof row.bszam)), kJobAnalyticsTextKind);
    pri.WriteCell(3, QStringLiteral("%1.%2").arg(int(row.kdatum[2]), 2, 10, QChar(u'0')).arg(int(row.kdatum[3]), 2, 10, QChar(u'0')),
                  kJobAnalyticsTextKind);
    QString text = JobAnalyticsText(QByteArrayView(row.szoveg, sizeof row.szoveg));
    // Only the first byte of the text is tested. When it is a blank and the setting is on, the
    // movement's name stands in, or nothing if the code has no record.
    if (row.szoveg[0] == ' ' && p_.movementNames) {
        schema::MOZGAS_Record movement{};
        uint8_t key[255] = {};
        std::memcpy(key, &row.kod, sizeof row.kod);
        text = QuietOp(*man_->Mozgas(), op::kGetEqual, &movement, sizeof movement, 0, key)
                   ? JobAnalyticsText(QByteArrayView(movement.nev, sizeof movement.nev))
                   : QString();
    }
    pri.WriteCell(4, text, kJobAnalyticsTextKind);
    pri.WriteCell(5, JobAnalyticsText(QByteArrayView(debitSide ? creditAccount : debitAccount, kAccountLength)), kJobAnalyticsTextKind);
    if (debitSide)
        pri.WriteFloat(6, 2, amount, kJobAnalyticsAmountKind);
    else
        pri.WriteFloat(7, 2, amount, kJobAnalyticsAmountKind);
    // The running balance of the job up to this item; month rows do not reset it.
    pri.WriteFloat(8, 2, jobDebit_ - jobCredit_, kJobAnalyticsAmountKind);
    pri.NewLine();
}

// Writes and clears the month sums. With nothing summed it does nothing, which lets WalkAccount
// call it twice in a row at the end of a job.
void TAnalyticsRun::WriteMonthRow()
{
    if (monthDebit_ == 0 && monthCredit_ == 0)
        return;
    TF1Pri& pri = *pri_;
    pri.StyleTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteCell(1, QString::number(month_) + QStringLiteral(". ") + p_.texts.value(6), kJobAnalyticsTextKind);
    pri.WriteFloat(6, 2, monthDebit_, kJobAnalyticsAmountKind);
    pri.WriteFloat(7, 2, monthCredit_, kJobAnalyticsAmountKind);
    pri.WriteFloat(8, 2, monthDebit_ - monthCredit_, kJobAnalyticsAmountKind);
    pri.NewLine();
    monthDebit_ = monthCredit_ = 0;
}

void TAnalyticsRun::WriteJobRow()
{
    // A job whose amounts are all 0 writes none: its rows share the next job's page.
    if (!pageBegun_ || (jobDebit_ == 0 && jobCredit_ == 0))
        return;
    TF1Pri& pri = *pri_;
    pri.NewLine();
    pri.StyleGrandTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteCell(1, JobName(job_), kJobAnalyticsTextKind);
    pri.WriteFloat(6, 2, jobDebit_, kJobAnalyticsAmountKind);
    pri.WriteFloat(7, 2, jobCredit_, kJobAnalyticsAmountKind);
    pri.WriteFloat(8, 2, jobDebit_ - jobCredit_, kJobAnalyticsAmountKind);
    pri.NewLine();
    jobDebit_ = jobCredit_ = 0;
    pageBegun_ = false;
    if (sheetPerJob_) {
        // The writer keeps the name: the sheet is the job's.
        pri.SheetName = QStringLiteral("NOT");
        pri.SetSheetName(pri.Book->Sheet(), JobAnalyticsText(job_));
    }
}

// Reads the items of the job range once for the current account, so a range of accounts repeats
// the whole walk for each account in it.
bool TAnalyticsRun::WalkAccount()
{
    monthDebit_ = monthCredit_ = jobDebit_ = jobCredit_ = 0;
    // Every account's jobs begin on a page of their own.
    pageBegun_ = false;
    schema::BIZTET_Record row{};
    uint8_t key[255] = {};
    // The start key is the first job plus the from-date. That skips the earlier items of this one
    // job only; later jobs are entered at their first item, so the date test in the loop is still
    // needed.
    std::memcpy(key, p_.fromJob.constData(), kJobAnalyticsJobLength);
    key[kJobAnalyticsJobLength] = p_.from.Year;
    key[kJobAnalyticsJobLength + 1] = p_.from.Month;
    key[kJobAnalyticsJobLength + 2] = p_.from.Day;
    bool more = QuietOp(*items_, op::kGetGreaterOrEqual, &row, sizeof row, kJobKey, key);
    while (more) {
        // An upper bound of twelve 255 bytes is never exceeded, so the walk then runs to the end
        // of the file.
        if (std::memcmp(row.muszam, p_.toJob.constData(), kJobAnalyticsJobLength) > 0)
            break;
        const PackedDate posted = PostingDate(row);
        const bool onAccount = std::memcmp(row.fk1, account_.constData(), kAccountLength) == 0
                               || std::memcmp(row.fk2, account_.constData(), kAccountLength) == 0;
        if (onAccount && row.stat != 0 && CompareDates(posted, p_.from) >= 0 && CompareDates(posted, p_.to) <= 0)
            WriteItemRow(row);
        run_.Progress([this] { return JobAnalyticsText(job_); });
        // Month and job are copied first because the next read overwrites row.
        const int month = Month(row);
        const QByteArray job(row.muszam, kJobAnalyticsJobLength);
        more = QuietOp(*items_, op::kGetNext, &row, sizeof row, kJobKey, key);
        // The rows are closed after reading ahead: a different month, or no further item, ends the
        // month just written.
        if (!more || Month(row) != month) {
            WriteMonthRow();
            month_ = more ? Month(row) : month_;
        }
        // Two jobs can meet within the same month, where the test above sees no change, so the
        // month row is written here too, before the job row.
        if (!more || job != QByteArray(row.muszam, kJobAnalyticsJobLength)) {
            WriteMonthRow();
            WriteJobRow();
            if (more)
                job_ = QByteArray(row.muszam, kJobAnalyticsJobLength);
        }
        if (run_.Stopped())
            return false;
    }
    return true;
}

// Sets up the file, the column heads and the writer in that order, since the page callback needs
// them, then walks one account or the range. A stopped run ends without visiting further accounts.
void TAnalyticsRun::Execute()
{
    man_ = &run_.Man();
    items_ = man_->Biztet();
    heads_ = p_.texts.value(4);
    if (!sheetPerJob_)
        static_cast<TTopBiztet*>(items_)->HeadStr(heads_, 255);
    pri_ = std::make_unique<TF1Pri>(run_.Book(), [this] { WritePageHead(); }, p_.texts.value(5),
                                    run_.Options().pageFeed);
    if (sheetPerJob_) {
        account_ = p_.fromAccount;
        WalkAccount();
        return;
    }
    for (bool more = FirstAccount(); more; more = NextAccount()) {
        run_.Progress([this] { return JobAnalyticsText(account_); });
        if (!WalkAccount())
            return;
    }
}

} // namespace

// "ABC" is filled up with blanks to 12 bytes, so job "ABC" is still taken but "ABC1" is not, as
// "1" sorts after a blank.
QByteArray UpperJobBound(const QByteArray& typed)
{
    return typed.trimmed().isEmpty() ? QByteArray(kJobAnalyticsJobLength, char(0xFF)) : typed.leftJustified(kJobAnalyticsJobLength, ' ');
}

void TJobAnalytics::Execute(listings::TListingRun& run)
{
    TAnalyticsRun(params_, run, false).Execute();
}

void TJobAnalyticsOneAccount::Execute(listings::TListingRun& run)
{
    TAnalyticsRun(params_, run, true).Execute();
}

} // namespace ledger::jobs
