/*
 * Sums the items of the chosen voucher types by account and job number, then prints a row per
 * account and a total. Execute first lets AddItems read each ticked type and collect into pairs_,
 * and writes rows only when all types are done, so a stopped run prints no sums. The page head
 * comes from a callback of the writer, which is why the column heads are prepared before the
 * writer is made.
 */
#include "app/ledger/jobs/JobCheck.h"

#include "app/ledger/LedgerSides.h"
#include "base/core/TPrfStdFields.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "base/tables/TTopMirrored.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "schema/records/SZAMLA.h"

#include <cstring>
#include <map>
#include <memory>
#include <utility>

namespace ledger::jobs {
namespace {

namespace op = engine::op;

constexpr int kJobCheckJobLength = 12;
constexpr int kJobCheckTextKind = 6;
constexpr int kJobCheckAmountKind = 5;

QString JobCheckText(QByteArrayView bytes)
{
    return TPrfStdFields::FromDbText(bytes).trimmed();
}

struct TSums {
    double debit = 0;
    double credit = 0;
};

class TJobCheckRun {
public:
    TJobCheckRun(const TJobCheckParams& params, listings::TListingRun& run) : p_(params), run_(run)
    {
        // A bound shorter than the field compares as the field holds it.
        PutCode(fromAccount_, kAccountLength, params.fromAccount);
        PutCode(toAccount_, kAccountLength, params.toAccount);
    }
    void Execute();

private:
    // Compares raw bytes over the full field width, with both bounds included.
    bool InRange(const char* account) const
    {
        return std::memcmp(account, fromAccount_, kAccountLength) >= 0
               && std::memcmp(account, toAccount_, kAccountLength) <= 0;
    }
    // False when the run was stopped.
    bool AddItems(int type);
    void WritePageHead();
    void WriteRow(const QString& first, const QString& name, const TSums& sums);

    const TJobCheckParams& p_;
    listings::TListingRun& run_;
    // Field images without a terminating zero: compare them with memcmp over the full width, never
    // as C strings.
    char fromAccount_[kAccountLength];
    char toAccount_[kAccountLength];
    TTopMan* man_ = nullptr;
    std::unique_ptr<TF1Pri> pri_;
    QString heads_;
    // Account and job number: the sums of the pair.
    std::map<std::pair<QByteArray, QByteArray>, TSums> pairs_;
};

// Walks key 0, which begins with the voucher type, from the first item of this type until another
// type turns up. The rest of the start key is zero, so it sorts before the items of the type.
bool TJobCheckRun::AddItems(int type)
{
    TTopFile& items = *man_->Biztet();
    schema::BIZTET_Record row{};
    uint8_t key[255] = {};
    key[0] = uint8_t(type);
    for (bool more = QuietOp(items, op::kGetGreaterOrEqual, &row, sizeof row, 0, key); more && row.btip == type;
         more = QuietOp(items, op::kGetNext, &row, sizeof row, 0, key)) {
        if (run_.Stopped())
            return false;
        run_.Progress([this, type] { return p_.typeNames.value(type, QString::number(type)); });
        const QString job = TPrfStdFields::FromDbText(QByteArrayView(row.muszam, kJobCheckJobLength));
        const PackedDate posted = PostingDate(row);
        // Items with stat 0, outside the period or not matching the mask are passed over. The job
        // number goes to the mask with its trailing blanks still on.
        if (row.stat == 0 || CompareDates(posted, p_.from) < 0 || CompareDates(posted, p_.to) > 0
            || !MuszamMatches(p_.mask, job))
            continue;
        const QByteArray jobBytes(row.muszam, kJobCheckJobLength);
        // The amount with its sign; an item with both accounts in range counts on both rows.
        if (InRange(row.fk1))
            pairs_[{QByteArray(row.fk1, kAccountLength), jobBytes}].debit += row.ertek;
        // Tested apart from the debit side and not as an alternative to it. An ertek of -500
        // lowers the debit of fk1 and the credit of fk2 by 500; the sides are not exchanged.
        if (InRange(row.fk2))
            pairs_[{QByteArray(row.fk2, kAccountLength), jobBytes}].credit += row.ertek;
    }
    return true;
}

void TJobCheckRun::WritePageHead()
{
    TF1Pri& pri = *pri_;
    pri.WritePageHeader(p_.texts.value(0), QStringLiteral("FKV682"));
    pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 2);
    pri.WriteCell(1, p_.texts.value(2), kJobCheckTextKind);
    pri.WriteCell(2, p_.mask, kJobCheckTextKind);
    pri.NewLine();
    pri.WriteCell(1, p_.texts.value(3), kJobCheckTextKind);
    pri.WriteCell(2, p_.period, kJobCheckTextKind);
    pri.NewLine();
    pri.NewLine();
    pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteRow(1, heads_, QString(5, u'c'));
    pri.NewLine();
}

// An empty name leaves the second cell unwritten, as in the total row or for an account without a
// record.
void TJobCheckRun::WriteRow(const QString& first, const QString& name, const TSums& sums)
{
    TF1Pri& pri = *pri_;
    pri.WriteCell(1, first, kJobCheckTextKind);
    if (!name.isEmpty())
        pri.WriteCell(2, name, kJobCheckTextKind);
    pri.WriteFloat(3, 2, sums.debit, kJobCheckAmountKind);
    pri.WriteFloat(4, 2, sums.credit, kJobCheckAmountKind);
    pri.WriteFloat(5, 2, sums.debit - sums.credit, kJobCheckAmountKind);
    pri.NewLine();
}

void TJobCheckRun::Execute()
{
    man_ = &run_.Man();
    heads_ = p_.texts.value(4);
    static_cast<TTopBiztet*>(man_->Biztet())->HeadStr(heads_, 255);
    pri_ = std::make_unique<TF1Pri>(run_.Book(), [this] { WritePageHead(); }, p_.texts.value(5),
                                    run_.Options().pageFeed);
    // The page is begun before the items are read, so a run that finds nothing still has its page.
    pri_->NewPage(false);
    for (int type = 0; type < kVoucherTypes; ++type)
        if (p_.types[size_t(type)] && !AddItems(type))
            return;
    if (pairs_.empty())
        return;
    TSums grand;
    // The map sorts by account first, so the pairs of an account lie side by side and the inner
    // loop can add them up. With 100 debit under one job and 30 credit under another, the account
    // gets one row: 100, 30 and balance 70.
    for (auto pair = pairs_.begin(); pair != pairs_.end();) {
        const QByteArray account = pair->first.first;
        TSums sums;
        for (; pair != pairs_.end() && pair->first.first == account; ++pair) {
            sums.debit += pair->second.debit;
            sums.credit += pair->second.credit;
        }
        schema::SZAMLA_Record record{};
        uint8_t key[255] = {};
        std::memcpy(key, account.constData(), kAccountLength);
        const QString name = QuietOp(*man_->Szamla(), op::kGetEqual, &record, sizeof record, 0, key)
                                 ? JobCheckText(QByteArrayView(record.nev, sizeof record.nev))
                                 : QString();
        WriteRow(JobCheckText(account), name, sums);
        // An item with both accounts in range has been counted on two rows, so it enters the total
        // once as debit and once as credit.
        grand.debit += sums.debit;
        grand.credit += sums.credit;
    }
    WriteRow(QStringLiteral("Összesen"), QString(), grand);
}

} // namespace

void TJobCheck::Execute(listings::TListingRun& run)
{
    TJobCheckRun(params_, run).Execute();
}

} // namespace ledger::jobs
