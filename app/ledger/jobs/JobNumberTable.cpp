/*
 * Writes a table with one row per job number and, for each chosen account, three columns: debit,
 * credit and their difference. The job file is walked in the order of its key 0, and for each job
 * and account the turnover is summed afresh from the voucher items. The items of a job are
 * therefore read once per account, so the running time grows with the number of accounts. The
 * column widths, both head rows and the cell positions all follow from the same account list and
 * must change together.
 */
#include "app/ledger/jobs/JobNumberTable.h"

#include "app/ledger/LedgerSides.h"
#include "base/core/TPrfStdFields.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "schema/records/MUSZAM.h"

#include <cstring>
#include <utility>

namespace ledger::jobs {
namespace {

namespace op = engine::op;

constexpr int kJobNumberTableJobLength = 12;
constexpr int kAccountLength = 8;
constexpr int kJobNumberTableJobKey = 8;
constexpr int kJobNumberTableTextKind = 6;
constexpr int kJobNumberTableAmountKind = 5;

QString JobNumberTableTrimmed(QByteArrayView bytes)
{
    return TPrfStdFields::FromDbText(bytes).trimmed();
}

} // namespace

// Sums one account's turnover on one job number by reading the items along key 8 from the job's
// code until another code appears. The job must be exactly 12 bytes and the account exactly 8,
// padded as in the records: the copy reads 12 bytes unchecked, and a view of another length never
// compares equal.
TJobTurnover JobTurnover(TTopFile& items, QByteArrayView job, QByteArrayView account, const TJobTableParams& params)
{
    TJobTurnover turnover;
    schema::BIZTET_Record item{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, job.data(), kJobNumberTableJobLength);
    for (bool more = QuietOp(items, op::kGetGreaterOrEqual, &item, sizeof item, kJobNumberTableJobKey, key);
         more && QByteArrayView(item.muszam, kJobNumberTableJobLength) == job;
         more = QuietOp(items, op::kGetNext, &item, sizeof item, kJobNumberTableJobKey, key)) {
        QByteArrayView debit(item.fk1, kAccountLength);
        QByteArrayView credit(item.fk2, kAccountLength);
        if (debit != account && credit != account)
            continue;
        const PackedDate posted = PostingDate(item);
        // Both ends of the period count. Items with status 0 are left out, and without an
        // includeType filter every voucher type is admitted.
        if (CompareDates(posted, params.from) < 0 || CompareDates(posted, params.to) > 0 || item.stat == 0
            || (params.includeType && !params.includeType(item.btip)))
            continue;
        double amount = item.ertek;
        // A negative amount is turned positive and its sides are exchanged. An item of -500 with
        // the account on its debit side thus adds 500 to the credit sum, and neither sum ever
        // falls.
        if (amount < 0) {
            amount = -amount;
            std::swap(debit, credit);
        }
        (debit == account ? turnover.debit : turnover.credit) += amount;
    }
    return turnover;
}

void WriteJobNumberTable(TF1Book6& book, TTopMan& man, const TJobTableParams& params)
{
    if (book.LastRow() > 0 && book.LastCol() > 0)
        book.ClearRange(1, 1, book.LastRow(), book.LastCol(), SheetClearAll);
    const int accounts = int(params.accounts.size());
    QString widths = QStringLiteral("12,30");
    // Two accounts give "12,30" followed by six widths of 10, eight columns in all. The head
    // strings below grow in the same step: the account's name takes the first of its three
    // columns, while text 2 is added once per account and so has to bring all three subheads
    // itself.
    for (int k = 0; k < accounts; ++k)
        widths += QStringLiteral(",10,10,10");
    QString heads = params.texts.value(1) + QStringLiteral("||");
    QString subHeads = QStringLiteral(" | ");
    QString align = QStringLiteral("cc");
    for (const QByteArray& account : params.accounts) {
        heads += JobNumberTableTrimmed(account) + QStringLiteral("|||");
        subHeads += params.texts.value(2);
        align += QStringLiteral("ccc");
    }
    // The head callback is handed to the constructor before the writer exists, so it reaches it
    // through this pointer. The pointer must be set before NewPage, or the callback would follow a
    // null pointer.
    TF1Pri* writer = nullptr;
    TF1Pri pri(
        book,
        [&] {
            writer->WritePageHeader(params.texts.value(0) + u'(' + params.fromText + u'-' + params.toText + u')',
                                    QStringLiteral("Fkw687"));
            writer->StyleColumnHeader(1, writer->ColCount, writer->Book->Row(), 2);
            writer->WriteRow(1, heads, align);
            writer->NewLine();
            writer->WriteRow(1, subHeads, align);
            writer->NewLine();
        },
        widths, params.pageFeed);
    writer = &pri;
    pri.SheetName = QStringLiteral("NOT");
    pri.NewPage(false);
    TTopFile& jobs = *man.Muszam();
    TTopFile& items = *man.Biztet();
    schema::MUSZAM_Record job{};
    uint8_t key[engine::kMaxKeyLength] = {};
    // The key buffer is carried from one read to the next and must not be altered inside the loop.
    // JobTurnover uses a buffer of its own and reads a different file, so it does not disturb this
    // walk.
    for (bool more = QuietOp(jobs, op::kGetFirst, &job, sizeof job, 0, key); more;
         more = QuietOp(jobs, op::kGetNext, &job, sizeof job, 0, key)) {
        if (job.stat == 0)
            continue;
        pri.WriteCell(1, JobNumberTableTrimmed(QByteArrayView(job.kod, kJobNumberTableJobLength)), kJobNumberTableTextKind);
        pri.WriteCell(2, JobNumberTableTrimmed(QByteArrayView(job.nev, sizeof job.nev)), kJobNumberTableTextKind);
        // A job without any matching item still gets its row, with zero sums.
        for (int k = 0; k < accounts; ++k) {
            const TJobTurnover turnover =
                JobTurnover(items, QByteArrayView(job.kod, kJobNumberTableJobLength), params.accounts[size_t(k)], params);
            // The first account (k = 0) fills columns 3 to 5, the second columns 6 to 8.
            pri.WriteFloat(3 * k + 3, 2, turnover.debit, kJobNumberTableAmountKind);
            pri.WriteFloat(3 * k + 4, 2, turnover.credit, kJobNumberTableAmountKind);
            pri.WriteFloat(3 * k + 5, 2, turnover.debit - turnover.credit, kJobNumberTableAmountKind);
        }
        pri.NewLine();
    }
}

} // namespace ledger::jobs
