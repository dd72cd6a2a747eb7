/*
 * Prints one row for each account with a nonzero tipus between two codes, a total for each leading
 * character of the code and a grand total. Execute drives the loop: ReadAccount puts the next
 * account into account_, AccountRow works out and writes its figures and adds them to class_, and
 * ClassTotal passes class_ on to grand_. The row, the turnover query and the progress text all
 * read account_, so a new read replaces what they see. With the opening switched on, the widths,
 * the headings and WriteSums must all grow by the same two columns.
 */
#include "app/ledger/FullTrialBalance.h"

#include "app/ledger/LedgerSides.h"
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

namespace ledger {
namespace {

namespace op = engine::op;

constexpr int kFullTrialBalanceAmountKind = 5;
// Derived from the amount kind (here 105), so the computed closing column follows when the kind of
// the plain amounts changes.
constexpr int kFormulaOfAmounts = 100 + kFullTrialBalanceAmountKind;

// Debit and credit are kept apart for the period, while opening is already a net figure, debit
// minus credit, and may be negative.
struct TTurnover {
    double debit = 0;
    double credit = 0;
    double opening = 0;
    void Add(const TTurnover& other)
    {
        debit += other.debit;
        credit += other.credit;
        opening += other.opening;
    }
};

// Does one listing per object: the totals start at zero and grand_ is never reset. The parameters
// and the run are held by reference and must outlive it.
class TFullTrialRun {
public:
    TFullTrialRun(const TFullTrialParams& params, listings::TListingRun& run) : p_(params), run_(run) {}
    void Execute();

private:
    bool ReadAccount(bool first);
    void Turnover(const PackedDate& from, const PackedDate& to, double& debit, double& credit);
    void WritePageHead();
    // Columns 3 to 5, and 6 and the closing formula with the opening.
    void WriteSums(const TTurnover& sums);
    void AccountRow();
    void ClassTotal(char digit);
    void GrandTotal();

    const TFullTrialParams& p_;
    listings::TListingRun& run_;
    TTopFile* accounts_ = nullptr;
    TTopFile* debitItems_ = nullptr;
    // A second handle on the item file, so the debit and credit sides are each read through their
    // own.
    TTopFile* creditItems_ = nullptr;
    std::unique_ptr<TF1Pri> pri_;
    // The current account, and also the place from which ReadAccount continues.
    schema::SZAMLA_Record account_{};
    TTurnover class_;
    TTurnover grand_;
};

// The first call takes the first code at or after fromAccount, later calls the next code after
// account_.kod. The upper limit is compared byte by byte: with toAccount "319     " the account
// "3191    " is already past it and ends the list. On false, account_ may hold that outside
// record.
bool TFullTrialRun::ReadAccount(bool first)
{
    uint8_t key[255] = {};
    std::memcpy(key, first ? p_.fromAccount.constData() : account_.kod, kAccountLength);
    const bool saved = accounts_->ErrorMsg;
    // Running off the end of the file is the normal way out of the loop, so the engine's message
    // is held back for this read and the caller's setting put back afterwards.
    accounts_->ErrorMsg = false;
    accounts_->DataLen = sizeof account_;
    const bool read = accounts_->btrv(first ? op::kGetGreaterOrEqual : op::kGetGreater, &account_, 0, key)
                      && accounts_->Status == 0;
    accounts_->ErrorMsg = saved;
    return read && std::memcmp(account_.kod, p_.toAccount.constData(), kAccountLength) <= 0;
}

void TFullTrialRun::Turnover(const PackedDate& from, const PackedDate& to, double& debit, double& credit)
{
    vouchers::AccountTurnover(from, to, *debitItems_, *creditItems_, QByteArrayView(account_.kod, kAccountLength),
                              vouchers::TTurnoverOptions{}, p_.includeType, debit, credit);
}

void TFullTrialRun::WritePageHead()
{
    TF1Pri& pri = *pri_;
    pri.WritePageHeader(p_.texts.value(0), QStringLiteral("FKV8"));
    pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 3);
    const auto accountText = [](const QByteArray& code, const QString& name) {
        return QString::fromLatin1(code).trimmed() + u' ' + name;
    };
    pri.WriteCell(1, p_.texts.value(1), 7);
    pri.WriteCell(2, accountText(p_.fromAccount, p_.fromName), 6);
    pri.NewLine();
    pri.WriteCell(2, accountText(p_.toAccount, p_.toName), 6);
    pri.NewLine();
    pri.WriteCell(1, p_.texts.value(2), 7);
    pri.WriteCell(2, TPrfStdDates::DatumToStr(p_.from) + QStringLiteral(" - ") + TPrfStdDates::DatumToStr(p_.to), 6);
    pri.NewLine();
    pri.NewLine();
    QString heads = p_.texts.value(3);
    if (p_.opening)
        heads += u'|' + p_.texts.value(7) + u'|' + p_.texts.value(8);
    pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
    // One alignment letter per heading, that is one more than the bars: four bars give five
    // letters, and the two opening headings make it seven.
    pri.WriteRow(1, heads, QString(heads.count(u'|') + 1, u'c'));
    pri.NewLine();
}

void TFullTrialRun::WriteSums(const TTurnover& sums)
{
    TF1Pri& pri = *pri_;
    pri.WriteFloat(3, 2, sums.debit, kFullTrialBalanceAmountKind);
    pri.WriteFloat(4, 2, sums.credit, kFullTrialBalanceAmountKind);
    // Positive for a debit balance. Debit 500, credit 200 and opening 100 give 300 here, 100 in
    // column 6 and 400 from the formula in column 7.
    pri.WriteFloat(5, 2, sums.debit - sums.credit, kFullTrialBalanceAmountKind);
    if (!p_.opening)
        return;
    pri.WriteFloat(6, 2, sums.opening, kFullTrialBalanceAmountKind);
    // The formula names its own row, so WriteSums has to run before NewLine moves on.
    const QString row = QString::number(pri.Book->Row());
    pri.WriteCell(7, u'E' + row + QStringLiteral("+F") + row, kFormulaOfAmounts);
}

void TFullTrialRun::AccountRow()
{
    TTurnover turnover;
    Turnover(p_.from, p_.to, turnover.debit, turnover.credit);
    if (p_.opening) {
        // PrevDay changes its argument, hence the copy. For a year from 1 January and a period
        // from 1 March, the opening covers 1 January to the last day of February.
        PackedDate before = p_.from;
        TPrfStdDates::PrevDay(before);
        double debit = 0;
        double credit = 0;
        Turnover(p_.yearStart, before, debit, credit);
        turnover.opening = debit - credit;
    }
    TF1Pri& pri = *pri_;
    pri.WriteCell(1, TPrfStdFields::FromDbText(QByteArrayView(account_.kod, kAccountLength)), 6);
    pri.WriteCell(2, TPrfStdFields::FromDbText(QByteArrayView(account_.nev, sizeof account_.nev)).trimmed(), 6);
    WriteSums(turnover);
    pri.NewLine();
    class_.Add(turnover);
}

// The digit comes from the caller because account_ may already hold the first account of the next
// class.
void TFullTrialRun::ClassTotal(char digit)
{
    TF1Pri& pri = *pri_;
    pri.StyleTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteCell(1, QString(QLatin1Char(digit)), 6);
    pri.WriteCell(2, p_.texts.value(5), 6);
    WriteSums(class_);
    pri.NewLine();
    pri.NewLine();
    // The class must reach the grand total before it is cleared for the next class.
    grand_.Add(class_);
    class_ = TTurnover{};
}

void TFullTrialRun::GrandTotal()
{
    TF1Pri& pri = *pri_;
    pri.StyleGrandTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteCell(2, p_.texts.value(6), 6);
    WriteSums(grand_);
    pri.NewLine();
    pri.NewLine();
}

void TFullTrialRun::Execute()
{
    TTopMan& man = run_.Man();
    accounts_ = man.Szamla();
    debitItems_ = man.Biztet();
    // Set before the second request, so that the credit side does not share the debit side's
    // handle.
    man.ForceNew = true;
    creditItems_ = man.Biztet();
    QString widths = p_.texts.value(4);
    if (p_.opening)
        widths += QStringLiteral(",12,12");
    pri_ = std::make_unique<TF1Pri>(run_.Book(), [this] { WritePageHead(); }, widths, run_.Options().pageFeed);
    // The page head writes through pri_, so the first page may start only after the pointer is
    // assigned.
    pri_->NewPage(false);
    for (bool more = ReadAccount(true); more;) {
        run_.Progress([this] { return TPrfStdFields::FromDbText(QByteArrayView(account_.kod, kAccountLength)); });
        // A stopped run ends here without class or grand total.
        if (run_.Stopped())
            return;
        // The status is not looked at: an account marked for deletion is listed.
        if (account_.tipus != 0)
            AccountRow();
        // Saved before the next read overwrites account_. A class that holds nothing but
        // collectors still gets its total row, with zeros.
        const char digit = account_.kod[0];
        more = ReadAccount(false);
        if (!more || account_.kod[0] != digit)
            ClassTotal(digit);
    }
    GrandTotal();
}

} // namespace

bool OpeningApplies(const PackedDate& yearStart, const PackedDate& from)
{
    return TPrfStdDates::DatumToStr(yearStart) != TPrfStdDates::DatumToStr(from);
}

void TFullTrialBalance::Execute(listings::TListingRun& run)
{
    TFullTrialRun(params_, run).Execute();
}

} // namespace ledger
