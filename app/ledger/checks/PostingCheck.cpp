/*
 * Steps through the item file once and writes two sheets through one TF1Pri writer. As the items
 * go by, CheckItem puts a row on the first sheet for a fault and, for an account in order, adds
 * the item's value to totals_. WriteAccounts then judges those sums for the second sheet, so it
 * has to follow a complete pass. Account and CheckLevel keep what they read in maps, and
 * WritePageHead, the writer's callback, picks its texts by accountPhase_.
 */
#include "app/ledger/checks/PostingCheck.h"

#include "app/ledger/LedgerSides.h"
#include "base/core/TPrfStdFields.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZAMLA.h"

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

namespace ledger::checks {

// Levels 1 and 2 name the first and the second pair, 3 names both and 0 neither; another level
// tests nothing. With level 1, position 2 has ownLevel 2 and otherLevel 1, so fk3 is tested if it
// is filled, while fk1 is tested even when blank and is then looked up as a blank number.
bool TestsAccount(int checkLevel, int position, bool blank)
{
    const bool firstPair = position < 2;
    const int ownLevel = firstPair ? 1 : 2;
    const int otherLevel = firstPair ? 2 : 1;
    if (checkLevel == ownLevel || checkLevel == 3)
        return true;
    return (checkLevel == 0 || checkLevel == otherLevel) && !blank;
}

namespace {

namespace op = engine::op;

constexpr int kTextKind = 6;
constexpr int kIntKind = 0;
constexpr int kAmountKind = 5;
constexpr int kWholeKind = 10;
constexpr int kColumns = 10;
// The totals are sums of doubles, so a zero account may keep a small remainder: 100.05 against
// 100.00 gives no row, 100.20 does.
constexpr double kZeroTolerance = 0.1;

// The values are indexes into texts, so they follow the order of the lines in the list text file;
// a line inserted there shifts those after it.
enum TLine : int {
    ItemTitle = 0,
    ItemHeads = 1,
    Widths = 2,
    MissingAccount = 3,
    CollectorAccount = 4,
    DebitWithCredit = 5,
    CreditWithDebit = 6,
    ZeroNotBalanced = 7,
    AccountTitle = 8,
    AccountHeads = 9,
    ItemSheetName = 10,
    AccountSheetName = 11,
    MissingCode = 12,
};

QString PostingCheckText(QByteArrayView bytes)
{
    return TPrfStdFields::FromDbText(bytes).trimmed();
}

struct TAccountTotals {
    char character = ' ';
    double debit = 0;
    double credit = 0;
};

// An account as the check needs it: found or the engine's status, its kind,
// balance character and name.
struct TAccountInfo {
    int status = 0;
    uint8_t kind = 0;
    char character = ' ';
    QString name;
};

// Serves one Execute call. It holds the params and the listing run by reference, so both must
// outlive it.
class TPostingCheckRun {
public:
    TPostingCheckRun(const TPostingCheckParams& params, listings::TListingRun& run) : p_(params), run_(run) {}
    void Execute();

private:
    // QStringList::value gives an empty string for an index past the end, so a short text file
    // leaves texts blank.
    QString Line(int line) const { return p_.texts.value(line); }
    // False when the run was stopped.
    bool CheckItems();
    void CheckItem(const schema::BIZTET_Record& row);
    void WriteAccounts();
    const TAccountInfo& Account(const char* code);
    std::optional<uint8_t> CheckLevel(uint16_t code);
    void Add(const char* code, const TAccountInfo& info, bool debit, double value);
    void WritePageHead();
    void WriteItemRow(const schema::BIZTET_Record& row, const QString& message);
    void WriteAccountRow(const QByteArray& account, const TAccountTotals& totals, const QString& message);

    const TPostingCheckParams& p_;
    listings::TListingRun& run_;
    TTopMan* man_ = nullptr;
    std::unique_ptr<TF1Pri> pri_;
    bool accountPhase_ = false;
    std::map<QByteArray, TAccountTotals> totals_;
    // What was read once: the check runs over every item of the year.
    std::map<QByteArray, TAccountInfo> accounts_;
    // An empty optional records a code that could not be read, so a missing code costs one lookup
    // however many items carry it.
    std::map<uint16_t, std::optional<uint8_t>> levels_;
};

// The code is kAccountLength characters without a terminator, hence the explicit lengths. The
// reference returned stays valid while more accounts are added, as std::map does not move its
// elements. A failed lookup is kept too, with its status.
const TAccountInfo& TPostingCheckRun::Account(const char* code)
{
    const QByteArray number(code, kAccountLength);
    auto known = accounts_.find(number);
    if (known != accounts_.end())
        return known->second;
    TTopFile& file = *man_->Szamla();
    schema::SZAMLA_Record record{};
    uint8_t key[255] = {};
    std::memcpy(key, code, kAccountLength);
    TAccountInfo info;
    if (QuietOp(file, op::kGetEqual, &record, sizeof record, 0, key)) {
        info.kind = record.tipus;
        info.character = record.egyjel;
        info.name = PostingCheckText(QByteArrayView(record.nev, sizeof record.nev));
    } else {
        // CheckItem takes status 0 as found, so a failed read that left Status at 0 is given 4
        // instead.
        info.status = file.Status ? file.Status : 4;
    }
    return accounts_.emplace(number, info).first->second;
}

std::optional<uint8_t> TPostingCheckRun::CheckLevel(uint16_t code)
{
    auto known = levels_.find(code);
    if (known != levels_.end())
        return known->second;
    schema::MOZGAS_Record record{};
    uint8_t key[255] = {};
    std::memcpy(key, &code, sizeof code);
    std::optional<uint8_t> level;
    if (QuietOp(*man_->Mozgas(), op::kGetEqual, &record, sizeof record, 0, key))
        level = record.ellenor;
    return levels_.emplace(code, level).first->second;
}


// A positive value on its own side; a negative one (a reversal) with its
// absolute value on the other.
void TPostingCheckRun::Add(const char* code, const TAccountInfo& info, bool debit, double value)
{
    // The balance character is set with the account's first posting; try_emplace leaves an
    // existing entry as it is. A value of -250 on the debit side adds 250 to credit.
    TAccountTotals& totals = totals_.try_emplace(QByteArray(code, kAccountLength), TAccountTotals{info.character})
                                 .first->second;
    if (value < 0) {
        debit = !debit;
        value = -value;
    }
    (debit ? totals.debit : totals.credit) += value;
}

void TPostingCheckRun::CheckItem(const schema::BIZTET_Record& row)
{
    // Without the level there is no telling which positions to test, so the item gets a single row
    // and none of its accounts is summed.
    const std::optional<uint8_t> level = CheckLevel(row.kod);
    if (!level) {
        WriteItemRow(row, Line(MissingCode));
        return;
    }
    const char* positions[4] = {row.fk1, row.fk2, row.fk3, row.fk4};
    // The positions are judged independently: one item can give up to four rows, and an account
    // that passes is summed even if another one fails. Even positions (fk1, fk3) are debit, odd
    // ones credit.
    for (int position = 0; position < 4; ++position) {
        const char* code = positions[position];
        const bool blank = QByteArrayView(code, kAccountLength).trimmed().isEmpty();
        if (!TestsAccount(*level, position, blank))
            continue;
        const TAccountInfo& info = Account(code);
        const QString quoted = u'"' + PostingCheckText(QByteArrayView(code, kAccountLength)) + u'"';
        if (info.status != 0)
            WriteItemRow(row, Line(MissingAccount) + QStringLiteral(": ") + quoted + QStringLiteral(" (")
                                  + TTopFile::StatusText(info.status) + u')');
        else if (info.kind == 0)
            WriteItemRow(row, Line(CollectorAccount) + QStringLiteral(": ") + quoted);
        else
            Add(code, info, position % 2 == 0, row.ertek);
    }
}

bool TPostingCheckRun::CheckItems()
{
    TTopFile& items = *man_->Biztet();
    schema::BIZTET_Record row{};
    uint8_t key[255] = {};
    // The lookups made by CheckItem go to other files, so they do not move the step position in
    // this one.
    for (bool more = QuietOp(items, op::kStepFirst, &row, sizeof row, 0, key); more;
         more = QuietOp(items, op::kStepNext, &row, sizeof row, 0, key)) {
        run_.Progress([] { return QString(); });
        if (row.stat != 0)
            CheckItem(row);
        if (run_.Stopped())
            return false;
    }
    return true;
}

void TPostingCheckRun::WriteAccounts()
{
    // The map is ordered by the bytes of the account number, and so is the sheet.
    for (const auto& [account, totals] : totals_) {
        const double difference = totals.debit - totals.credit;
        // A 'T' account with 300 debit and 500 credit gets a row with the difference -200; a 'K'
        // account with the same sums gets none. An account with another character is summed but
        // not judged.
        switch (totals.character) {
        case '0':
            if (std::fabs(difference) > kZeroTolerance)
                WriteAccountRow(account, totals, Line(ZeroNotBalanced));
            break;
        case 'K':
            if (totals.debit > totals.credit)
                WriteAccountRow(account, totals, Line(CreditWithDebit));
            break;
        case 'T':
            if (totals.debit < totals.credit)
                WriteAccountRow(account, totals, Line(DebitWithCredit));
            break;
        default:
            break;
        }
    }
}

void TPostingCheckRun::WritePageHead()
{
    TF1Pri& pri = *pri_;
    pri.WritePageHeader(Line(accountPhase_ ? AccountTitle : ItemTitle), QStringLiteral("FKV62"));
    pri.StyleColumnHeader(1, kColumns, pri.Book->Row(), 1);
    pri.WriteRow(1, Line(accountPhase_ ? AccountHeads : ItemHeads), QString(kColumns, u'c'));
    pri.NewLine();
}

void TPostingCheckRun::WriteItemRow(const schema::BIZTET_Record& row, const QString& message)
{
    TF1Pri& pri = *pri_;
    pri.WriteInt(1, row.btip, kIntKind);
    pri.WriteCell(2, PostingCheckText(QByteArrayView(row.bszam, sizeof row.bszam)), kTextKind);
    pri.WriteShortDate(3, row.bdatum[0], row.bdatum[1], row.bdatum[2], kTextKind);
    pri.WriteInt(4, row.sor, kIntKind);
    const char* positions[4] = {row.fk1, row.fk2, row.fk3, row.fk4};
    for (int position = 0; position < 4; ++position)
        pri.WriteCell(5 + position, PostingCheckText(QByteArrayView(positions[position], kAccountLength)), kTextKind);
    pri.WriteFloat(9, 2, row.ertek, kAmountKind);
    pri.WriteCell(10, message, kTextKind);
    pri.NewLine();
}

void TPostingCheckRun::WriteAccountRow(const QByteArray& account, const TAccountTotals& totals,
                                       const QString& message)
{
    TF1Pri& pri = *pri_;
    pri.WriteCell(1, PostingCheckText(account), kTextKind);
    // Accounts in totals_ went through Account first, so the name comes from the cache without a
    // read.
    pri.WriteCell(2, Account(account.constData()).name, kTextKind);
    pri.WriteFloat(6, 0, totals.debit, kWholeKind);
    pri.WriteFloat(7, 0, totals.credit, kWholeKind);
    pri.WriteFloat(9, 0, totals.debit - totals.credit, kWholeKind);
    pri.WriteCell(10, message, kTextKind);
    pri.NewLine();
}

void TPostingCheckRun::Execute()
{
    man_ = &run_.Man();
    // The callback dereferences pri_, so the first NewPage has to wait until the pointer is
    // assigned.
    pri_ = std::make_unique<TF1Pri>(run_.Book(), [this] { WritePageHead(); }, Line(Widths), run_.Options().pageFeed);
    pri_->NewPage(false);
    // After a stop the totals cover just part of the items, so no account is judged by them.
    if (!CheckItems())
        return;
    // Set before NewPage, or the second sheet's page head would carry the item titles.
    accountPhase_ = true;
    pri_->AddSheet(Line(AccountSheetName));
    pri_->NewPage(false);
    WriteAccounts();
    pri_->SetSheetName(1, Line(ItemSheetName));
    // The writer names the sheet it ends on by this.
    pri_->SheetName = Line(AccountSheetName);
}

} // namespace

void TPostingCheck::Execute(listings::TListingRun& run)
{
    TPostingCheckRun(params_, run).Execute();
}

} // namespace ledger::checks
