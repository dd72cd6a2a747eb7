/*
 * Writes the trial balance by walking the chart of accounts in code order and adding up the
 * turnover of each posting account in the period. Open collectors lie on a stack: an account adds
 * to the top one, and a closing collector prints its total and passes it to the one below. Class
 * totals are summed beside the stack and feed the part totals and the closing summary. The run
 * goes through three code ranges, and the order of closing levels, class total and part total
 * gives the order of the rows.
 */
#include "app/ledger/TrialBalance.h"

#include "app/vouchers/PartnerBalances.h"
#include "base/core/TPrfStdFields.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/SZAMLA.h"

#include <cstring>
#include <memory>
#include <vector>

namespace ledger {

namespace {

namespace op = engine::op;

constexpr int kTrialBalanceAmountKind = 5;

// The characters before the first blank, at most seven.
int SignificantLength(QByteArrayView code)
{
    // A code of 381 padded with blanks gives 3. A code filling all eight characters gives 7, so
    // its last character does not count.
    const qsizetype blank = code.indexOf(' ');
    return int(blank < 0 ? std::min<qsizetype>(code.size(), 7) : std::min<qsizetype>(blank, 7));
}

struct TPair {
    double debit = 0;
    double credit = 0;
    void Add(const TPair& other)
    {
        debit += other.debit;
        credit += other.credit;
    }
};

// A collector still open, with the sums of the accounts and closed collectors under it so far.
struct TLevel {
    QByteArray code;
    TPair sums;
};

// Carries no data, because the message has been shown before it is thrown.
class EStopRun {};

// Holds the state of a single run. It keeps references to the parameters and the run, which must
// outlive it, and its sums are not reset at the start.
class TTrialRun {
public:
    TTrialRun(const TTrialParams& params, listings::TListingRun& run) : p_(params), run_(run), man_(run.Man()) {}
    void Execute();

private:
    bool ReadAccount(bool first, const QByteArray& from);
    void WritePageHead();
    void WriteSums(const TPair& sums);
    void AccountRow(const TPair& turnover);
    void OpenLevel();
    void CloseLevel();
    void ClassTotal(char digit);
    void PartTotal();
    void Summary();

    const TTrialParams& p_;
    listings::TListingRun& run_;
    TTopMan& man_;
    TTopFile* accounts_ = nullptr;
    TTopFile* names_ = nullptr;
    TTopFile* debitItems_ = nullptr;
    TTopFile* creditItems_ = nullptr;
    std::unique_ptr<TF1Pri> pri_;
    schema::SZAMLA_Record account_{};
    std::vector<TLevel> levels_;
    TPair classSums_;
    TPair partSums_;
    TPair balanceSheet_;
    std::array<TPair, 10> classes_{};
};

bool TTrialRun::ReadAccount(bool first, const QByteArray& from)
{
    uint8_t key[255] = {};
    // The first read starts at the lower bound, which must be eight bytes long. Later reads go on
    // from the current place in accounts_ and ignore the argument, so nothing else may move that
    // file.
    std::memcpy(key, first ? from.constData() : account_.kod, 8);
    const bool saved = accounts_->ErrorMsg;
    // Reaching the end of the file is expected here, so the message is held back and the old
    // setting put back afterwards.
    accounts_->ErrorMsg = false;
    accounts_->DataLen = sizeof account_;
    const bool read = accounts_->btrv(first ? op::kGetGreaterOrEqual : op::kGetNext, &account_, 0, key)
                      && accounts_->Status == 0;
    accounts_->ErrorMsg = saved;
    return read;
}

void TTrialRun::WriteSums(const TPair& sums)
{
    pri_->WriteFloat(10, 2, sums.debit, kTrialBalanceAmountKind);
    pri_->WriteFloat(11, 2, sums.credit, kTrialBalanceAmountKind);
    // A credit surplus comes out negative: 300 debit and 500 credit give -200.
    pri_->WriteFloat(12, 2, sums.debit - sums.credit, kTrialBalanceAmountKind);
}

void TTrialRun::WritePageHead()
{
    TF1Pri& pri = *pri_;
    pri.WritePageHeader(p_.texts.value(0), QStringLiteral("FKV18"));
    pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 2);
    pri.WriteCell(2, p_.texts.value(1), 7);
    pri.WriteCell(3, TPrfStdDates::DatumToStr(p_.from) + QStringLiteral(" - ") + TPrfStdDates::DatumToStr(p_.to), 6);
    pri.NewLine();
    pri.NewLine();
    pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteRow(1, p_.texts.value(2), QStringLiteral("cccccccccccc"));
    pri.NewLine();
}

void TTrialRun::AccountRow(const TPair& turnover)
{
    // The two sides are tested separately, so an account with 500 on both keeps its row though its
    // balance is zero. A skipped account changes no total.
    if (!p_.switches[ZeroTurnover] && turnover.debit == 0 && turnover.credit == 0)
        return;
    if (!levels_.empty())
        levels_.back().sums.Add(turnover);
    pri_->WriteCell(8, TPrfStdFields::FromDbText(QByteArrayView(account_.kod, 8)), 6);
    pri_->WriteCell(9, TPrfStdFields::FromDbText(QByteArrayView(account_.nev, 40)), 6);
    WriteSums(turnover);
    pri_->NewLine();
    classSums_.Add(turnover);
}

void TTrialRun::OpenLevel()
{
    const QByteArray code(account_.kod, 8);
    if (int(levels_.size()) >= TTrialBalance::kMaxLevels) {
        // A collector without posting accounts under it never closes.
        run_.Alert(QStringLiteral("Gyüjtőszámla van a rendszerben analitika nélkül"), QString::fromLatin1(code));
        throw EStopRun();
    }
    levels_.push_back({code, {}});
    // The depth is also the column, so the second open collector is written in column 2. The limit
    // above keeps these titles within their columns.
    pri_->WriteCell(int(levels_.size()),
                    TPrfStdFields::FromDbText(QByteArrayView(account_.kod, 8)) + u' '
                        + TPrfStdFields::FromDbText(QByteArrayView(account_.nev, 40)),
                    6);
    pri_->NewLine();
}

void TTrialRun::CloseLevel()
{
    // Copied before pop_back destroys it.
    const TLevel level = levels_.back();
    levels_.pop_back();
    // A one-character collector is a class: the class total stands for it.
    if (level.code.size() > 1 && level.code[1] != ' ') {
        schema::SZAMLA_Record collector{};
        uint8_t key[255] = {};
        std::memcpy(key, level.code.constData(), 8);
        const bool saved = names_->ErrorMsg;
        names_->ErrorMsg = false;
        names_->DataLen = sizeof collector;
        // Read through names_, because a read on accounts_ would move the place from which the
        // walk continues.
        const bool read = names_->btrv(op::kGetEqual, &collector, 0, key) && names_->Status == 0;
        names_->ErrorMsg = saved;
        pri_->StyleTotalRow(1, pri_->ColCount, pri_->Book->Row(), 1);
        pri_->WriteCell(8, QString::fromLatin1(level.code).trimmed(), 6);
        // If the collector cannot be read, its total is still written, only without a name.
        if (read)
            pri_->WriteCell(9, TPrfStdFields::FromDbText(QByteArrayView(collector.nev, 40)), 6);
        WriteSums(level.sums);
        pri_->NewLine();
    }
    // Passed up even when no row was printed above.
    if (!levels_.empty())
        levels_.back().sums.Add(level.sums);
}

void TTrialRun::ClassTotal(char digit)
{
    TF1Pri& pri = *pri_;
    pri.StyleGrandTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteInt(1, digit - '0', 0);
    pri.WriteCell(2, p_.texts.value(4), 6);
    WriteSums(classSums_);
    pri.NewLine();
    pri.NewLine();
    partSums_.Add(classSums_);
    // A code that does not begin with a digit counts in the part total but has no place in the
    // ten-element array.
    if (digit >= '0' && digit <= '9')
        classes_[digit - '0'].Add(classSums_);
    classSums_ = TPair{};
    levels_.clear();
}

// Prints the part sums without clearing them; Execute decides when they start again.
void TTrialRun::PartTotal()
{
    TF1Pri& pri = *pri_;
    pri.NewLine();
    pri.StyleGrandTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteCell(1, p_.texts.value(5), 6);
    WriteSums(partSums_);
    pri.NewLine();
    pri.NewLine();
}

void TTrialRun::Summary()
{
    TF1Pri& pri = *pri_;
    auto classRow = [&](int digit) {
        pri.WriteInt(1, digit, 0);
        pri.WriteCell(2, p_.texts.value(4), 6);
        WriteSums(classes_[digit]);
        pri.NewLine();
        pri.NewLine();
    };
    auto totalRow = [&](int line, const TPair& sums) {
        pri.StyleGrandTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
        pri.WriteCell(1, p_.texts.value(line), 6);
        WriteSums(sums);
        pri.NewLine();
        pri.NewLine();
    };
    // Classes without accounts print zeros here, though they had no total row in the walk.
    for (int digit : {1, 2, 3, 4})
        classRow(digit);
    totalRow(6, balanceSheet_);
    for (int digit : {5, 8, 9})
        classRow(digit);
    totalRow(7, partSums_);
}

void TTrialRun::Execute()
{
    accounts_ = man_.Szamla();
    // Set before each second request, so that the name lookup and the credit items get file
    // objects apart from the walk and the debit items.
    man_.ForceNew = true;
    names_ = man_.Szamla();
    debitItems_ = man_.Biztet();
    man_.ForceNew = true;
    creditItems_ = man_.Biztet();
    pri_ = std::make_unique<TF1Pri>(run_.Book(), [this] { WritePageHead(); }, p_.texts.value(3),
                                    run_.Options().pageFeed);
    // The page head callback writes through pri_, so the first page can be started only after the
    // pointer has been set.
    pri_->NewPage(false);
    const std::function<bool(int)> includeType = p_.includeType ? p_.includeType : [](int) { return true; };

    // Codes are compared as eight bytes, and a blank sorts before the digits, so a lone 1 padded
    // with blanks is the lowest code of its class. Classes 6 and 7 fall between the ranges and are
    // not read.
    const std::pair<const char*, const char*> parts[] = {
        {"1       ", "49999999"}, {"5       ", "59999999"}, {"8       ", "99999999"}};
    try {
        for (int part = 0; part < 3; ++part) {
            const QByteArray lower(parts[part].first, 8);
            const QByteArray upper(parts[part].second, 8);
            bool more = ReadAccount(true, lower) && QByteArray(account_.kod, 8) <= upper;
            while (more) {
                run_.Progress([this] { return TPrfStdFields::FromDbText(QByteArrayView(account_.kod, 8)); });
                // Leaves the whole run, so a stopped listing gets no further totals.
                if (run_.Stopped())
                    return;
                // Saved now, because the next read overwrites account_ and the class total still
                // needs the digit.
                const char digit = account_.kod[0];
                // Status 0 accounts get neither a row nor a level, but the walk still goes on to
                // the closing steps below.
                if (account_.stat != 0) {
                    if (account_.tipus != 0) {
                        vouchers::TTurnoverOptions options;
                        options.withoutResultClosing = p_.switches[WithoutResultClosing];
                        options.withoutBalanceClosing = p_.switches[WithoutBalanceClosing];
                        TPair turnover;
                        vouchers::AccountTurnover(p_.from, p_.to, *debitItems_, *creditItems_,
                                                  QByteArrayView(account_.kod, 8), options, includeType,
                                                  turnover.debit, turnover.credit);
                        AccountRow(turnover);
                    } else {
                        OpenLevel();
                    }
                }
                const bool read = ReadAccount(false, QByteArray());
                // Kept apart from read: an account beyond the range ends the loop, yet its code
                // still tells which collectors close.
                more = read && QByteArray(account_.kod, 8) <= upper;
                if (read) {
                    // Several levels can close at once. With 3, 38 and 381 open, a next account of
                    // 39 closes 381 and then 38, while 3 stays open.
                    while (!levels_.empty() && CollectorEnds(levels_.back().code, QByteArrayView(account_.kod, 8)))
                        CloseLevel();
                } else {
                    while (!levels_.empty())
                        CloseLevel();
                }
                // Comes after the levels have closed, so the collector totals stand above the
                // total of their class.
                if (!more || account_.kod[0] != digit)
                    ClassTotal(digit);
            }
            if (part == 0) {
                balanceSheet_ = partSums_;
                PartTotal();
                // Cleared only after the first part. The second part prints no total, so the one
                // after the third covers classes 5, 8 and 9 together.
                partSums_ = TPair{};
            } else if (part == 2) {
                PartTotal();
                Summary();
            }
        }
    } catch (const EStopRun&) {
        // The sheet written so far is shown.
    }
}

} // namespace

// Tells whether the account lies outside the collector. Under 38 the account 3811 agrees in both
// characters and is longer, so the level stays open; 39 differs in the second and ends it. Both
// codes must have at least as many bytes as the collector's significant length.
bool CollectorEnds(QByteArrayView level, QByteArrayView account)
{
    const int n = SignificantLength(level);
    const int m = SignificantLength(account);
    if (std::memcmp(level.data(), account.data(), n) != 0)
        return true;
    if (n <= m)
        return false;
    return std::memcmp(level.data(), account.data(), m) < 0;
}

void TTrialBalance::Execute(listings::TListingRun& run)
{
    // A new object for each run, so sums and open levels start empty.
    TTrialRun(params_, run).Execute();
}

} // namespace ledger
