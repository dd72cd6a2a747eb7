/*
 * Keeps a job record and its numbered plan lines in step by writing both inside one transaction.
 * LoadPlan fills the in-memory plan and remembers how many lines it found; a rewrite deletes that
 * many and inserts the current ones. Changes to a stored record pass GuardStored first, whose read
 * also selects the record that UpdateJob then overwrites. Commit is the last step of each write,
 * so an early return leaves the transaction uncommitted.
 */
#include "app/ledger/JobNumbers.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/SZAMLA.h"

#include <algorithm>
#include <cstring>

namespace ledger {

namespace op = engine::op;

namespace {

using TKey = uint8_t[engine::kMaxKeyLength];

// The key is 13 bytes long: the blank-padded job number and then the line number as one binary
// byte, counted from 1. The caller supplies the rest of the buffer zeroed.
void LineKey(TKey& key, const char (&job)[12], uint8_t line)
{
    std::memcpy(key, job, 12);
    key[12] = line;
}

// Deletes the lines 1 to loaded and inserts the current lines; inside the
// caller's transaction.
bool WritePlan(TTopFile& plans, const char (&job)[12], const TPlan& plan)
{
    // Checked before anything is deleted. The limit also keeps the line number within its single
    // byte.
    if (plan.Lines.size() > size_t(kMaxPlanLines))
        return Refuse(QStringLiteral("rsTervTobb=Egy munkaszám terve legfeljebb 100 sorból állhat"),
                      QString::number(plan.Lines.size()));
    for (int line = 1; line <= plan.LoadedCount; ++line) {
        schema::MUNTET_Record stored{};
        TKey key = {};
        LineKey(key, job, uint8_t(line));
        // The read makes the line the current record, which is the one the delete removes.
        if (!QuietOp(plans, op::kGetEqual, &stored, sizeof stored, 0, key))
            return Failed(plans);
        plans.DataLen = sizeof stored;
        if (!plans.btrv(op::kDelete, &stored, 0, key))
            return Failed(plans);
    }
    for (size_t j = 0; j < plan.Lines.size(); ++j) {
        schema::MUNTET_Record record{};
        std::memcpy(record.muszam, job, sizeof record.muszam);
        record.sor = uint8_t(j + 1);
        std::memcpy(record.fkv, plan.Lines[j].Account, sizeof record.fkv);
        record.osszeg = plan.Lines[j].Amount;
        record.jel = plan.Lines[j].Mark;
        TKey key = {};
        if (!QuietOp(plans, op::kInsert, &record, sizeof record, 0, key)) {
            // A line already stored under this job and number gets its own message; other failures
            // go out with the engine's status.
            if (plans.Status == kDuplicateKey)
                return Refuse(QStringLiteral("rsSaved=Már rögzítve lett"), GetText(job, 12));
            return Failed(plans);
        }
    }
    return true;
}

// The stored record at position, compared whole with the copy; inside the
// caller's transaction.
bool GuardStored(TTopFile& jobs, int32_t position, const TJob& comparison)
{
    TJob stored{};
    TKey key = {};
    jobs.DataLen = sizeof stored;
    // Besides fetching the bytes for the comparison, this direct read makes the record current for
    // the update that follows.
    if (!jobs.GetDirect(position, &stored, 0, key))
        return Failed(jobs);
    // Covers the change stamp and the reserved bytes too, so comparison must be the record exactly
    // as it was read, before any edit.
    if (std::memcmp(&stored, &comparison, sizeof stored) != 0)
        return Refuse(QStringLiteral("rsModified=Másik felhasználó által módosítva lett"));
    return true;
}

// Takes no position: it overwrites the record last read through jobs, so GuardStored must come
// just before it on that handle. WritePlan may run in between because it works on the plans
// handle.
bool UpdateJob(TTopFile& jobs, TJob& job)
{
    TKey key = {};
    jobs.DataLen = sizeof job;
    return jobs.btrv(op::kUpdate, &job, 0, key) || Failed(jobs);
}

} // namespace

// Text fields get blanks, not zero bytes; a zero at the start of cikk is what RepairOldArticle
// takes for an old record. The date stays zero until a save stamps it.
void InitMuszamRecord(TJob& job)
{
    std::memset(job.kod, ' ', sizeof job.kod);
    std::memset(job.nev, ' ', sizeof job.nev);
    job.tetdb = 0;
    job.stat = 1;
    job.modosito = uint8_t(PrgIni().UserNumber);
    std::memset(job.moddat, 0, sizeof job.moddat);
    job.mozgas = 0;
    job.arres = 0;
    std::memset(job.cikk, ' ', sizeof job.cikk);
    std::memset(job.res81, 0, sizeof job.res81);
}

void LoadPlan(TTopFile& plans, TTopFile& accounts, const TJob& job, TPlan& plan)
{
    plan.Lines.clear();
    plan.LoadedCount = 0;
    for (int line = 1; line <= job.tetdb && line <= kMaxPlanLines; ++line) {
        schema::MUNTET_Record record{};
        TKey key = {};
        LineKey(key, job.kod, uint8_t(line));
        if (!QuietOp(plans, op::kGetEqual, &record, sizeof record, 0, key))
            continue;
        TPlanLine planLine{};
        std::memcpy(planLine.Account, record.fkv, sizeof planLine.Account);
        schema::SZAMLA_Record account{};
        TKey accountKey = {};
        std::memcpy(accountKey, record.fkv, sizeof record.fkv);
        // The name is for display; WritePlan stores the account code, amount and mark but not the
        // name.
        if (QuietOp(accounts, op::kGetEqual, &account, sizeof account, 0, accountKey))
            std::memcpy(planLine.AccountName, account.nev, sizeof planLine.AccountName);
        else
            std::memset(planLine.AccountName, '?', sizeof planLine.AccountName);
        planLine.Amount = record.osszeg;
        planLine.Mark = record.jel;
        plan.Lines.push_back(planLine);
        // Stays as it is while Lines is edited, since WritePlan needs the number of lines in the
        // store, not in the grid.
        ++plan.LoadedCount;
    }
}

bool HasStoredPlan(TTopFile& plans, const char (&job)[12])
{
    schema::MUNTET_Record record{};
    TKey key = {};
    LineKey(key, job, 1);
    return QuietOp(plans, op::kGetEqualKeyOnly, &record, sizeof record, 0, key);
}

bool JobExists(TTopFile& jobs, const char (&number)[12])
{
    TJob found{};
    TKey key = {};
    std::memcpy(key, number, sizeof number);
    return QuietOp(jobs, op::kGetEqualKeyOnly, &found, sizeof found, 0, key);
}

bool InsertJob(TTopFile& jobs, TTopFile& plans, TJob& job, const TPlan& plan, int32_t* position)
{
    StampChange(job.modosito, job.moddat);
    job.stat = 1;
    // Capped before the cast, as a byte would turn 300 lines into 44. A plan over the limit is
    // then refused by WritePlan.
    job.tetdb = uint8_t(std::min<size_t>(plan.Lines.size(), kMaxPlanLines));
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return Failed(jobs);
    // A new job number has no stored lines to delete.
    TPlan fresh = plan;
    fresh.LoadedCount = 0;
    if (!WritePlan(plans, job.kod, fresh))
        return false;
    TKey key = {};
    // The plan lines are already written at this point; a duplicate job number returns before the
    // commit that would make them lasting.
    if (!QuietOp(jobs, op::kInsert, &job, sizeof job, 0, key)) {
        if (jobs.Status == kDuplicateKey)
            return Refuse(QStringLiteral("rsSaved=Már rögzítve lett"), GetText(job.kod, sizeof job.kod));
        return Failed(jobs);
    }
    // Must follow the insert directly, while the new record is still the current one.
    if (position != nullptr && !jobs.GetPosition(*position))
        return Failed(jobs);
    return transaction.Commit() || Failed(jobs);
}

bool RewriteJob(TTopFile& jobs, TTopFile& plans, int32_t position, const TJob& comparison, TJob& job,
                const TPlan& plan)
{
    StampChange(job.modosito, job.moddat);
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return Failed(jobs);
    // Comes before any write, so a job changed by another user is refused with its plan untouched.
    // The fresh stamp does not disturb the check, which looks at comparison and not at job.
    if (!GuardStored(jobs, position, comparison))
        return false;
    job.tetdb = uint8_t(std::min<size_t>(plan.Lines.size(), kMaxPlanLines));
    if (!WritePlan(plans, job.kod, plan) || !UpdateJob(jobs, job))
        return false;
    return transaction.Commit() || Failed(jobs);
}

// The line count is not worked out here, so job must still carry the stored tetdb or LoadPlan
// would read a different number of lines.
bool RewriteJobRecord(TTopFile& jobs, int32_t position, const TJob& comparison, TJob& job)
{
    StampChange(job.modosito, job.moddat);
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return Failed(jobs);
    if (!GuardStored(jobs, position, comparison) || !UpdateJob(jobs, job))
        return false;
    return transaction.Commit() || Failed(jobs);
}

// False means either that nothing needed repair or that the repair failed. The change stamp is
// left alone, and the caller's job is altered only after the commit.
bool RepairOldArticle(TTopFile& jobs, int32_t position, TJob& job)
{
    if (job.cikk[0] != '\0')
        return false;
    const TJob comparison = job;
    TJob repaired = job;
    std::memset(repaired.cikk, ' ', sizeof repaired.cikk);
    TRecordTransaction transaction(true);
    if (!transaction.Started() || !GuardStored(jobs, position, comparison) || !UpdateJob(jobs, repaired)
        || !transaction.Commit())
        return false;
    job = repaired;
    return true;
}

} // namespace ledger
