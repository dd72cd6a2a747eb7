/*
 * Prints the turnover of selected job numbers by account, beside the planned amounts, starting a
 * page for each job. The job numbers are collected first, because the single pass over the voucher
 * items keeps only items of selected jobs. That pass adds debits and credits into a table sorted
 * by job and account, with hash lookups in front of it for speed. Accounts that have only a plan
 * are then added for the jobs in the table, and printing walks the table in order. A stop during
 * the pass ends the run before anything is printed.
 */
#include "app/ledger/jobs/JobAnalysis.h"

#include "app/ledger/LedgerSides.h"
#include "base/core/TPrfStdFields.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "schema/records/MUNTET.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/SZAMLA.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ledger::jobs {
namespace {

namespace op = engine::op;

constexpr int kJobAnalysisJobLength = 12;
constexpr int kJobAnalysisTextKind = 6;
constexpr int kAmountKind = 5;

// Copies the full field width, blanks included, so the field needs no terminator and codes compare
// equal byte for byte.
QByteArray Bytes(const char* field, int width)
{
    return QByteArray(field, width);
}

QString Text(QByteArrayView bytes)
{
    return TPrfStdFields::FromDbText(bytes).trimmed();
}

struct TTurnover {
    double debit = 0;
    double credit = 0;
};

// The working table: a row per job number and account, in that order.
using TJobAccount = std::pair<QByteArray, QByteArray>;

// Holds the state of one run; the parameters and the listing run are kept by reference and must
// outlive it.
class TJobAnalysisRun {
public:
    TJobAnalysisRun(const TJobAnalysisParams& params, listings::TListingRun& run) : p_(params), run_(run) {}
    void Execute();

private:
    void CollectJobs();
    // The plan lines of a job number in line order; each calls add(account, amount).
    template <typename Add>
    void ForPlanLines(const QByteArray& job, Add add);
    // The account when it is a posting account of the chart.
    bool PostingAccount(const QByteArray& account);
    void AddPosting(const QByteArray& job, const QByteArray& account, bool debitSide, double amount, int btip);
    bool ScanItems();
    void AddPlanAccountsOfJobsMet();
    void Print();
    void WritePageHead();
    void DetailRow(const TJobAccount& key, const TTurnover& sums);
    void SumRow(const QString& label, const TTurnover& sums, bool grand);

    const TJobAnalysisParams& p_;
    listings::TListingRun& run_;
    TTopMan* man_ = nullptr;
    std::unique_ptr<TF1Pri> pri_;
    std::vector<QByteArray> jobs_;
    std::set<QByteArray> selected_;
    std::map<TJobAccount, TTurnover> table_;
    // The scan's lookups by the raw job and account bytes: the ordered table
    // is for the printing, a hash finds an item's sums without comparisons.
    using TRawPair = std::array<char, kJobAnalysisJobLength + kAccountLength>;
    struct TRawHash {
        size_t operator()(const TRawPair& key) const
        {
            return std::hash<std::string_view>{}(std::string_view(key.data(), key.size()));
        }
    };
    // Points into table_, whose nodes stay in place when others are inserted. Erasing a row of
    // table_ would leave a dangling pointer here.
    std::unordered_map<TRawPair, TTurnover*, TRawHash> sumsOf_;
    using TRawAccount = std::array<char, kAccountLength>;
    struct TRawAccountHash {
        size_t operator()(const TRawAccount& key) const
        {
            return std::hash<std::string_view>{}(std::string_view(key.data(), key.size()));
        }
    };
    // Answers repeated lookups by the raw bytes; the names themselves stay in postingAccounts_ for
    // printing.
    std::unordered_map<TRawAccount, bool, TRawAccountHash> postingAccountKnown_;
    std::map<TJobAccount, double> plans_;
    // Name per account code, empty for one the chart does not hold or a collector.
    std::map<QByteArray, std::optional<QString>> postingAccounts_;
    // Read by the page head, so it has to be set before a page is started.
    QByteArray currentJob_;
};

void TJobAnalysisRun::CollectJobs()
{
    // The set answers whether a job is selected, here and for every item of the scan; the list
    // keeps the order in which jobs were found. Blank job numbers never get in.
    const auto take = [this](const QByteArray& job) {
        if (job.trimmed().isEmpty() || !JobMaskMatches(p_.mask, job) || selected_.count(job))
            return;
        selected_.insert(job);
        jobs_.push_back(job);
    };
    uint8_t key[255] = {};
    if (p_.jobsFromItems) {
        // Key 8 gives the job numbers in order, each once.
        TTopFile& items = *man_->Biztet();
        schema::BIZTET_Record row{};
        for (bool more = QuietOp(items, op::kGetFirst, &row, sizeof row, 8, key); more;
             more = QuietOp(items, op::kGetNext, &row, sizeof row, 8, key))
            if (row.stat > 0)
                take(Bytes(row.muszam, kJobAnalysisJobLength));
        return;
    }
    TTopFile& master = *man_->Muszam();
    schema::MUSZAM_Record job{};
    for (bool more = QuietOp(master, op::kGetFirst, &job, sizeof job, 0, key); more;
         more = QuietOp(master, op::kGetNext, &job, sizeof job, 0, key))
        if (job.stat > 0)
            take(Bytes(job.kod, kJobAnalysisJobLength));
}

// Starts at the first key not below the job number followed by zero bytes, and walks on until the
// job number changes. The job must hold 12 bytes, since that many are copied and compared. Plans
// are assigned rather than added, so going through a job a second time does not double them.
template <typename Add>
void TJobAnalysisRun::ForPlanLines(const QByteArray& job, Add add)
{
    TTopFile& plans = *man_->Muntet();
    schema::MUNTET_Record line{};
    uint8_t key[255] = {};
    std::memcpy(key, job.constData(), kJobAnalysisJobLength);
    for (bool more = QuietOp(plans, op::kGetGreaterOrEqual, &line, sizeof line, 0, key);
         more && std::memcmp(line.muszam, job.constData(), kJobAnalysisJobLength) == 0;
         more = QuietOp(plans, op::kGetNext, &line, sizeof line, 0, key)) {
        const QByteArray account = Bytes(line.fkv, kAccountLength);
        // The last line of an account in line order holds its plan.
        plans_[{job, account}] = line.osszeg;
        add(account);
    }
}

// Two caches stand before the chart: the hash on raw bytes, then the ordered map that also keeps
// the name. Unknown accounts and collectors are remembered too, so the chart is read at most once
// per account.
bool TJobAnalysisRun::PostingAccount(const QByteArray& account)
{
    TRawAccount raw{};
    std::memcpy(raw.data(), account.constData(), raw.size());
    if (const auto known = postingAccountKnown_.find(raw); known != postingAccountKnown_.end())
        return known->second;
    auto found = postingAccounts_.find(account);
    if (found == postingAccounts_.end()) {
        schema::SZAMLA_Record record{};
        uint8_t key[255] = {};
        std::memcpy(key, account.constData(), kAccountLength);
        std::optional<QString> name;
        // Without a name the entry stays empty, which stands for "not a posting account" in both
        // caches.
        if (QuietOp(*man_->Szamla(), op::kGetEqual, &record, sizeof record, 0, key) && record.tipus != 0)
            name = Text(QByteArrayView(record.nev, sizeof record.nev));
        // A deep copy: the scan looks accounts up by views of its row.
        found = postingAccounts_.emplace(QByteArray(account.constData(), account.size()), name).first;
    }
    postingAccountKnown_.emplace(raw, found->second.has_value());
    return found->second.has_value();
}

// Adds an amount to the row of a job and account, creating the row when needed. The type filter
// comes first, so an item of an excluded type leaves no empty row either. An amount of zero
// changes no sum but still creates the row, which Execute uses for planned accounts.
void TJobAnalysisRun::AddPosting(const QByteArray& job, const QByteArray& account, bool debitSide, double amount,
                                 int btip)
{
    if (!p_.includeType(btip))
        return;
    TRawPair raw{};
    std::memcpy(raw.data(), job.constData(), kJobAnalysisJobLength);
    std::memcpy(raw.data() + kJobAnalysisJobLength, account.constData(), kAccountLength);
    // A new pair starts as a null pointer and is bound to its table row once. The row's key is a
    // deep copy, because the scan passes views of a buffer that the next read overwrites.
    TTurnover*& known = sumsOf_[raw];
    if (!known)
        known = &table_.try_emplace({QByteArray(job.constData(), job.size()), QByteArray(account.constData(), account.size())})
                     .first->second;
    TTurnover& sums = *known;
    // A negative amount turns to the other side.
    if (debitSide == (amount > 0))
        sums.debit += std::fabs(amount);
    else
        sums.credit += std::fabs(amount);
}

// Steps through the file without a key, as table_ does the sorting. Returns false when the run was
// stopped, with table_ then only partly filled.
bool TJobAnalysisRun::ScanItems()
{
    TTopFile& items = *man_->Biztet();
    schema::BIZTET_Record row{};
    uint8_t key[255] = {};
    // The test for a zero byte is needed because strchr also finds the terminator of the class
    // list, which would let such an account pass.
    const auto inClasses = [](const char* account, const char* classes) {
        return account[0] != ' ' && account[0] != 0 && std::strchr(classes, account[0]) != nullptr;
    };
    const auto blank = [](const char* field, int width) {
        return std::all_of(field, field + width, [](char c) { return c == ' ' || c == 0; });
    };
    // Indexed by the value of p_.accounts, so the order has to follow TJobAccounts.
    static const char* const classes[] = {"1234", "589", "67", "0123456789"};
    for (bool more = QuietOp(items, op::kStepFirst, &row, sizeof row, 0, key); more;
         more = QuietOp(items, op::kStepNext, &row, sizeof row, 0, key)) {
        // Views of the row: a million items make no copies of their codes.
        const QByteArray job = QByteArray::fromRawData(row.muszam, kJobAnalysisJobLength);
        const PackedDate posted = PostingDate(row);
        // Both ends of the period count. Items failing these tests are passed over before the stop
        // check and the progress text, which are reached only for items of selected jobs.
        if (row.stat == 0 || blank(row.muszam, kJobAnalysisJobLength) || !selected_.count(job) || CompareDates(posted, p_.from) < 0
            || CompareDates(posted, p_.to) > 0)
            continue;
        if (run_.Stopped())
            return false;
        run_.Progress([&job] { return Text(job); });
        std::array<std::pair<const char*, bool>, 4> sides{};
        size_t count = 0;
        switch (p_.accounts) {
        case TJobAccounts::BalanceSheet:
        case TJobAccounts::ProfitAndLoss:
            sides = {{{row.fk1, true}, {row.fk2, false}}};
            count = 2;
            break;
        case TJobAccounts::CostCentres:
            sides = {{{row.fk3, true}, {row.fk4, false}}};
            count = 2;
            break;
        case TJobAccounts::All:
            // An item with both fk1 and fk3 adds its amount to two debit accounts here, so a job's
            // sum would count it twice. Print writes total rows only for the other choices.
            sides = {{{row.fk1, true}, {row.fk3, true}, {row.fk2, false}, {row.fk4, false}}};
            count = 4;
            break;
        }
        for (size_t i = 0; i < count; ++i) {
            const auto [field, debitSide] = sides[i];
            if (blank(field, kAccountLength))
                continue;
            if (p_.accounts != TJobAccounts::All && !inClasses(field, classes[int(p_.accounts)]))
                continue;
            // Valid only while row holds this item; whatever keeps the code has to copy it.
            const QByteArray account = QByteArray::fromRawData(field, kAccountLength);
            if (PostingAccount(account))
                AddPosting(job, account, debitSide, row.ertek, row.btip);
        }
    }
    return true;
}

// Brings in planned accounts without turnover, for jobs that already have a row. With job numbers
// taken from the items, this is also where the plans are first loaded.
void TJobAnalysisRun::AddPlanAccountsOfJobsMet()
{
    std::vector<QByteArray> met;
    // The table is sorted by job, so comparing with the last one found is enough to list each
    // once. The list is finished before the loop below inserts into the same table.
    for (const auto& [key, sums] : table_)
        if (met.empty() || met.back() != key.first)
            met.push_back(key.first);
    // An existing row keeps its sums; only a missing one is created, with zeros.
    for (const QByteArray& job : met)
        ForPlanLines(job, [this, &job](const QByteArray& account) { table_.try_emplace({job, account}); });
}

void TJobAnalysisRun::WritePageHead()
{
    TF1Pri& pri = *pri_;
    pri.WritePageHeader(p_.texts.value(0), QStringLiteral("FKV63"));
    pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 2);
    pri.WriteCell(2, p_.texts.value(1), 7);
    QString job;
    // Job numbers taken from items are shown by code alone; otherwise the name is read from the
    // master, and the cell stays empty when the job is not found there.
    if (p_.jobsFromItems) {
        job = Text(currentJob_);
    } else {
        schema::MUSZAM_Record record{};
        uint8_t key[255] = {};
        // The job is empty when the table has no rows, hence the bounded copy.
        std::memcpy(key, currentJob_.constData(), std::min<qsizetype>(currentJob_.size(), kJobAnalysisJobLength));
        if (!currentJob_.isEmpty() && QuietOp(*man_->Muszam(), op::kGetEqual, &record, sizeof record, 0, key))
            job = Text(currentJob_) + u' ' + Text(QByteArrayView(record.nev, sizeof record.nev));
    }
    pri.WriteCell(3, job, kJobAnalysisTextKind);
    pri.NewLine();
    pri.WriteCell(2, p_.texts.value(2), 7);
    pri.WriteCell(3, p_.period, kJobAnalysisTextKind);
    pri.NewLine();
    pri.NewLine();
    pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteRow(1, p_.texts.value(3), QString(7, u'c'));
    pri.NewLine();
}

// Writes the plan, debit, credit, balance and what is left of the plan. The plan column stays
// empty for an account without a plan line.
void TJobAnalysisRun::DetailRow(const TJobAccount& key, const TTurnover& sums)
{
    TF1Pri& pri = *pri_;
    pri.WriteCell(1, Text(key.second), kJobAnalysisTextKind);
    const auto name = postingAccounts_.find(key.second);
    if (name != postingAccounts_.end() && name->second) {
        pri.WriteCell(2, *name->second, kJobAnalysisTextKind);
    } else {
        // Accounts that came in through plan lines were not checked as posting accounts, so their
        // name may not be cached, or be cached as empty for a collector. The chart is read
        // directly for them, whatever their type.
        schema::SZAMLA_Record record{};
        uint8_t accountKey[255] = {};
        std::memcpy(accountKey, key.second.constData(), kAccountLength);
        if (QuietOp(*man_->Szamla(), op::kGetEqual, &record, sizeof record, 0, accountKey))
            pri.WriteCell(2, Text(QByteArrayView(record.nev, sizeof record.nev)), kJobAnalysisTextKind);
    }
    const auto plan = plans_.find(key);
    const double balance = sums.debit - sums.credit;
    if (plan != plans_.end())
        pri.WriteFloat(3, 2, plan->second, kAmountKind);
    pri.WriteFloat(4, 2, sums.debit, kAmountKind);
    pri.WriteFloat(5, 2, sums.credit, kAmountKind);
    pri.WriteFloat(6, 2, balance, kAmountKind);
    // A plan of 1000 with debit 300 and credit 50 leaves 750. The balance counts by its size, so
    // -250 leaves 750 too, and an overrun shows as a negative figure. A plan of zero or less gets
    // no remainder.
    if (plan != plans_.end() && plan->second > 0)
        pri.WriteFloat(7, 2, plan->second - std::fabs(balance), kAmountKind);
    pri.NewLine();
}

// Plan and remainder are not summed, so columns 3 and 7 stay empty in total rows.
void TJobAnalysisRun::SumRow(const QString& label, const TTurnover& sums, bool grand)
{
    TF1Pri& pri = *pri_;
    if (grand) {
        pri.NewLine();
        pri.StyleGrandTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
    } else {
        pri.StyleTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
    }
    pri.WriteCell(1, label, kJobAnalysisTextKind);
    pri.WriteFloat(4, 2, sums.debit, kAmountKind);
    pri.WriteFloat(5, 2, sums.credit, kAmountKind);
    pri.WriteFloat(6, 2, sums.debit - sums.credit, kAmountKind);
    pri.NewLine();
}

void TJobAnalysisRun::Print()
{
    const bool totals = p_.accounts != TJobAccounts::All;
    pri_ = std::make_unique<TF1Pri>(run_.Book(), [this] { WritePageHead(); }, p_.texts.value(4),
                                    run_.Options().pageFeed);
    // Set before the first page because the head prints it. An empty table still gives a page,
    // with a blank job and, where totals are printed, zero sums.
    currentJob_ = table_.empty() ? QByteArray() : table_.begin()->first.first;
    pri_->NewPage(false);
    TTurnover job;
    TTurnover grand;
    // Moves the job's sums into the grand total and resets them, even when no total rows are
    // printed.
    const auto closeJob = [&] {
        if (totals)
            SumRow(p_.texts.value(5), job, false);
        grand.debit += job.debit;
        grand.credit += job.credit;
        job = TTurnover{};
    };
    for (const auto& [key, sums] : table_) {
        if (key.first != currentJob_) {
            // The finished job is closed while its own page is current; only then does the job
            // change and the new head get printed.
            closeJob();
            currentJob_ = key.first;
            pri_->NewPage(false);
        }
        DetailRow(key, sums);
        job.debit += sums.debit;
        job.credit += sums.credit;
    }
    // The loop closes a job only when the next one begins, so the last is closed here.
    closeJob();
    if (totals)
        SumRow(p_.texts.value(6), grand, true);
}

void TJobAnalysisRun::Execute()
{
    man_ = &run_.Man();
    CollectJobs();
    // Loads the plans and gives each planned account a row before the scan, so that jobs without
    // turnover are listed too. The rows are created with type 0 and depend on includeType
    // accepting it; the plans are kept either way.
    if (!p_.jobsFromItems)
        for (const QByteArray& job : jobs_)
            ForPlanLines(job, [this, &job](const QByteArray& account) { AddPosting(job, account, true, 0, 0); });
    if (!ScanItems())
        return;
    AddPlanAccountsOfJobsMet();
    Print();
}

} // namespace

// Compares from the start and ignores what follows the mask: "AB?1" takes "ABX1-77". An empty mask
// takes every job number, while one longer than the job number takes none, even if the excess is
// all "?".
bool JobMaskMatches(QByteArrayView mask, QByteArrayView jobNumber)
{
    if (mask.size() > jobNumber.size())
        return false;
    for (qsizetype i = 0; i < mask.size(); ++i)
        if (mask[i] != '?' && mask[i] != jobNumber[i])
            return false;
    return true;
}

// Each call builds a new run object, so no sums or cached names carry over from an earlier
// listing.
void TJobAnalysis::Execute(listings::TListingRun& run)
{
    TJobAnalysisRun(params_, run).Execute();
}

} // namespace ledger::jobs
