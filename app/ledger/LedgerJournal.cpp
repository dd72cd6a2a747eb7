/*
 * Builds the sheet of one account's journal in a single pass over the voucher headers, read by
 * posting date. TLedgerJournal::Execute hands its parameters to a TJournalRun, which holds the
 * running sums of one run. ReadHeader fetches a header, SumVoucherOnAccount turns its items into
 * the voucher's debit and credit and moves the balance, and the Write methods put the current sums
 * on the sheet, so a voucher must be summed before its row is written. A stop request or a failed
 * header read ends the run before the total row.
 */
#include "app/ledger/LedgerJournal.h"

#include "app/ledger/LedgerSides.h"
#include "base/core/TPrfStdFields.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace ledger {
namespace {

namespace op = engine::op;

constexpr int kLedgerJournalAmountKind = 5;
constexpr int kJobLength = 12;
constexpr int kEndOfFile = 9;
constexpr int kByPostingDate = 6;

class EReadFailed {};

// Keeps references to the parameters and the run, so both must outlive it. The account must hold 8
// bytes, and counterAccount and job, when not blank, 8 and 12, because the comparisons read that
// many bytes whatever the length of the array.
class TJournalRun {
public:
    TJournalRun(const TJournalParams& params, listings::TListingRun& run)
        : p_(params), run_(run), anyCounter_(params.counterAccount.trimmed().isEmpty()),
          anyJob_(params.job.trimmed().isEmpty())
    {
    }
    void Execute();

private:
    // The next header by posting date; false at the end of the file. Any
    // other failure is shown and raises EReadFailed.
    bool ReadHeader(bool first);
    bool Matches(const char* code) const { return std::memcmp(code, p_.account.constData(), kAccountLength) == 0; }
    bool CounterMatches(const char* a, const char* b) const
    {
        return anyCounter_ || std::memcmp(a, p_.counterAccount.constData(), kAccountLength) == 0
               || std::memcmp(b, p_.counterAccount.constData(), kAccountLength) == 0;
    }
    void SumVoucherOnAccount();
    void WritePageHead();
    void WriteAmounts(double debit, double credit);
    void WriteCarriedForwardRow();
    void WriteVoucherRow();
    void WriteJournalTotalRow();

    const TJournalParams& p_;
    listings::TListingRun& run_;
    const bool anyCounter_;
    const bool anyJob_;
    TTopFile* headers_ = nullptr;
    TTopFile* items_ = nullptr;
    std::unique_ptr<TF1Pri> pri_;
    schema::BIZFEJ_Record header_{};
    uint8_t key_[255] = {};
    double debit_ = 0; // of the voucher
    double credit_ = 0;
    // Grows over the vouchers before the period too, so it is the carried-forward amount when the
    // period begins.
    double balance_ = 0;
    double totalDebit_ = 0;
    double totalCredit_ = 0;
};

bool TJournalRun::ReadHeader(bool first)
{
    const bool saved = headers_->ErrorMsg;
    headers_->ErrorMsg = false;
    // Btrieve takes the buffer's length here and writes the record's length back, so it is set
    // anew before each read.
    headers_->DataLen = sizeof header_;
    // Get Next goes on from the position and key of the previous call, so key_ must stay untouched
    // between calls.
    const bool read = headers_->btrv(first ? op::kGetFirst : op::kGetNext, &header_, kByPostingDate, key_)
                      && headers_->Status == 0;
    headers_->ErrorMsg = saved;
    if (read)
        return true;
    if (headers_->Status == kEndOfFile)
        return false;
    // A total over part of the year would pass for the whole.
    run_.Alert(TTopFile::StatusText(headers_->Status), headers_->FileName);
    run_.Discard();
    throw EReadFailed();
}

void TJournalRun::SumVoucherOnAccount()
{
    // Cleared before the check of stat, so a header with stat 0 leaves zeros and Execute writes no
    // row for it.
    debit_ = credit_ = 0;
    if (header_.stat == 0)
        return;
    for (int line = 1; line <= header_.tetdb; ++line) {
        schema::BIZTET_Record item{};
        uint8_t key[255] = {};
        std::memcpy(key, &header_, 12);
        key[12] = uint8_t(line);
        const bool saved = items_->ErrorMsg;
        items_->ErrorMsg = false;
        items_->DataLen = sizeof item;
        const bool read = items_->btrv(op::kGetEqual, &item, 0, key) && items_->Status == 0;
        items_->ErrorMsg = saved;
        // As on the account card: live items of the admitted voucher types.
        if (!read || item.stat == 0 || !p_.includeType(item.btip))
            continue;
        if (!anyJob_ && std::memcmp(item.muszam, p_.job.constData(), kJobLength) != 0)
            continue;
        // The sign chooses the column and the absolute value is added: 300 with the account in fk1
        // is a debit of 300, while -300 there is a credit of 300. With the account in fk2 or fk4
        // the columns change places.
        const double amount = item.ertek;
        // An item with the account on both sides counts on both.
        if ((Matches(item.fk1) || Matches(item.fk3)) && CounterMatches(item.fk2, item.fk4))
            (amount > 0 ? debit_ : credit_) += std::fabs(amount);
        if ((Matches(item.fk2) || Matches(item.fk4)) && CounterMatches(item.fk1, item.fk3))
            (amount > 0 ? credit_ : debit_) += std::fabs(amount);
    }
    balance_ += debit_ - credit_;
    totalDebit_ += debit_;
    totalCredit_ += credit_;
}

void TJournalRun::WritePageHead()
{
    TF1Pri& pri = *pri_;
    pri.WritePageHeader(p_.texts.value(0), QStringLiteral("FKV6G"));
    // The 4 rows styled here are the four infoRow calls below; a row added there needs this count
    // changed.
    pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 4);
    const auto infoRow = [&pri](const QString& caption, const QString& value) {
        pri.WriteCell(2, caption, 7);
        if (!value.isEmpty())
            pri.WriteCell(3, value, 6);
        pri.NewLine();
    };
    const auto codeAndName = [](const QByteArray& code, const QString& name) {
        return code.trimmed().isEmpty() ? QString() : QString::fromLatin1(code).trimmed() + u' ' + name;
    };
    infoRow(p_.texts.value(1), codeAndName(p_.account, p_.accountName));
    infoRow(p_.texts.value(2), codeAndName(p_.counterAccount, p_.counterName));
    infoRow(p_.texts.value(3), codeAndName(p_.job, p_.jobName));
    infoRow(p_.texts.value(4), TPrfStdDates::DatumToStr(p_.from) + u'-' + TPrfStdDates::DatumToStr(p_.to));
    pri.NewLine();
    pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteRow(1, p_.texts.value(5), QStringLiteral("ccccccc"));
    pri.NewLine();
}

void TJournalRun::WriteAmounts(double debit, double credit)
{
    pri_->WriteFloat(5, 2, debit, kLedgerJournalAmountKind);
    pri_->WriteFloat(6, 2, credit, kLedgerJournalAmountKind);
    pri_->WriteFloat(7, 2, balance_, kLedgerJournalAmountKind);
}

void TJournalRun::WriteCarriedForwardRow()
{
    pri_->NewPage(false);
    pri_->WriteCell(1, p_.texts.value(8), 6);
    pri_->WriteFloat(7, 2, balance_, kLedgerJournalAmountKind);
    pri_->NewLine();
}

void TJournalRun::WriteVoucherRow()
{
    TF1Pri& pri = *pri_;
    pri.WriteInt(1, header_.btip, 0);
    pri.WriteCell(2, TPrfStdFields::FromDbText(QByteArrayView(header_.bszam, sizeof header_.bszam)), 6);
    PackedDate posted;
    std::memcpy(&posted, header_.kdatum, sizeof posted);
    pri.WriteCell(3, TPrfStdDates::DatumToStr(posted), 6);
    pri.WriteCell(4, TPrfStdFields::FromDbText(QByteArrayView(header_.hszam, sizeof header_.hszam)), 6);
    WriteAmounts(debit_, credit_);
    pri.NewLine();
}

void TJournalRun::WriteJournalTotalRow()
{
    pri_->StyleGrandTotalRow(1, pri_->ColCount, pri_->Book->Row(), 1);
    pri_->WriteCell(1, p_.texts.value(9), 6);
    WriteAmounts(totalDebit_, totalCredit_);
    pri_->NewLine();
}

void TJournalRun::Execute()
{
    TTopMan& man = run_.Man();
    headers_ = man.Bizfej();
    items_ = man.Biztet();
    // WritePageHead works through pri_, which is empty until this assignment is done, so it is
    // passed as a callback and the first page is begun later, in WriteCarriedForwardRow.
    pri_ = std::make_unique<TF1Pri>(run_.Book(), [this] { WritePageHead(); }, p_.texts.value(6),
                                    run_.Options().pageFeed);
    const auto postedAgainst = [this](const PackedDate& date) {
        PackedDate posted;
        std::memcpy(&posted, header_.kdatum, sizeof posted);
        return CompareDates(posted, date);
    };
    const auto progressText = [this] {
        return TPrfStdDates::Datum3ToStr(Date3{header_.bdatum[0], header_.bdatum[1], header_.bdatum[2]});
    };
    try {
        bool read = ReadHeader(true);
        // Walks from the file's first voucher to build the opening balance. The header that ends
        // this loop is already read and belongs to the next one: with a period from 1 March, a
        // voucher of 3 March stops here and is the first candidate for a row there.
        for (; read && postedAgainst(p_.from) < 0; read = ReadHeader(false)) {
            if (run_.Stopped())
                return;
            SumVoucherOnAccount();
            run_.Progress(progressText);
        }
        WriteCarriedForwardRow();
        for (; read && postedAgainst(p_.to) <= 0; read = ReadHeader(false)) {
            if (run_.Stopped())
                return;
            SumVoucherOnAccount();
            // A voucher whose debit equals its credit on the account moves it too.
            if (debit_ + credit_ > 0)
                WriteVoucherRow();
            run_.Progress(progressText);
        }
        // The totals include the vouchers before the period, as does the balance beside them, so
        // in this row debit less credit equals the balance.
        WriteJournalTotalRow();
    } catch (const EReadFailed&) {
        // Shown; the run ends without a sheet.
    }
}

} // namespace

void TLedgerJournal::Execute(listings::TListingRun& run)
{
    TJournalRun(params_, run).Execute();
}

} // namespace ledger
