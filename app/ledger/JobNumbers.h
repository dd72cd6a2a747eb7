// The rules of job numbers (MUSZAM) and their plans (MUNTET): the empty
// record, the in-memory plan of at most 100 lines, its load, and the insert
// and rewrite that write the record and its plan lines in one transaction
// (the rewrite guarded by a comparison of the whole 110-byte record).
#pragma once

#include "schema/records/MUNTET.h"
#include "schema/records/MUSZAM.h"

#include <QString>

#include <cstdint>
#include <vector>

class TTopFile;

namespace ledger {

using TJob = schema::MUSZAM_Record;

constexpr int kMaxPlanLines = 100;

#pragma pack(push, 1)
// One line of the in-memory plan, as the plan grid edits it.
struct TPlanLine {
    char Account[8];
    char AccountName[40];
    double Amount;
    char Mark;
    char Unused[3];
};
#pragma pack(pop)
static_assert(sizeof(TPlanLine) == 60);

struct TPlan {
    std::vector<TPlanLine> Lines;  // the current lines
    int LoadedCount = 0;           // lines stored when the plan was loaded
};

// An empty job number: blank number, name and article, valid, the user.
void InitMuszamRecord(TJob& job);

// The plan lines 1 to the job's line count, each with its account's name
// (40 question marks for a missing account).
void LoadPlan(TTopFile& plans, TTopFile& accounts, const TJob& job, TPlan& plan);
// Whether line 1 of the job's plan is stored.
bool HasStoredPlan(TTopFile& plans, const char (&job)[12]);

// Inserts the job number with its plan. False with the message shown;
// nothing is written then.
bool InsertJob(TTopFile& jobs, TTopFile& plans, TJob& job, const TPlan& plan, int32_t* position = nullptr);
// Rewrites the job stored at position with its plan, replacing the lines
// stored when the plan was loaded. False with the message shown.
bool RewriteJob(TTopFile& jobs, TTopFile& plans, int32_t position, const TJob& comparison, TJob& job,
                const TPlan& plan);
// Rewrites only the record, plan untouched (validation, old-record repair).
bool RewriteJobRecord(TTopFile& jobs, int32_t position, const TJob& comparison, TJob& job);

// An older record's article field beginning with a zero byte: eight blanks
// there, rewritten under the comparison guard. True when it was rewritten.
bool RepairOldArticle(TTopFile& jobs, int32_t position, TJob& job);

// Whether the job is stored (a key-only read).
bool JobExists(TTopFile& jobs, const char (&number)[12]);

} // namespace ledger
