// The work-time report of a project: a sheet of its tasks with their planned
// days, the days to their completion and the minutes booked on their KOVA
// events, with the totals of the tasks that are no logical groups. The rows
// are gathered by a worker under the task manager's progress form; every
// cell is written on the window thread.
#pragma once

#include "app/kova/KovaServices.h"
#include "base/containers/TXThread.h"
#include "base/memory/TMemTable.h"

#include <cstdint>

class TF1Pri;
class TTopMan;

namespace tasks {

class TPPCom;

#pragma pack(push, 1)
// A row of the project's task table.
struct TProjectTaskRow {
    int32_t NodeID;
    int32_t ParentID;
    int32_t Position;
    uint8_t Caption[41];  // length-prefixed, at most 40 characters, trimmed
    double Duration;
    double StartDate;
    double ClosedDate;
    uint8_t LogicalGroup;
    uint8_t LogicalGroupAgain;  // the one the report reads
};
#pragma pack(pop)
static_assert(sizeof(TProjectTaskRow) == 79);

// The caller's task table: rows of TProjectTaskRow ordered by ParentID, then
// Position.
void DefineProjectTaskTable(TMemTable& table);
// The table emptied and filled with the project's tasks that are not
// deleted, in its order.
void LoadProjectTasks(TTopMan& tables, int32_t treeId, TMemTable& table);
QString ProjectTaskCaption(const TProjectTaskRow& row);

class TPPWorkTimeThread : public TXThread {
public:
    // kova may be nullptr: no task has minutes then.
    TPPWorkTimeThread(TPPCom& com, kova::TKovaDM* kova, int32_t treeId, TMemTable& tasks, TF1Pri& writer);

    double CompletionDays = 0;
    double PlannedDays = 0;
    int64_t TotalMinutes = 0;

protected:
    void DoWork() override;

private:
    void LoadKovaMinutes();
    int64_t KovaMinutes(int32_t nodeId);
    int64_t GroupKovaMinutes(int32_t parentId);
    // The rows below the parent, written; the minutes of its non-group rows.
    int64_t WriteRows(int32_t parentId, int level);
    void WriteRow(const TProjectTaskRow& row, int level, int64_t minutes, double planned, double completion);
    void WriteTotalRow();
    // Places the table on the parent's first child; false when it has none.
    bool FirstChild(int32_t parentId, TProjectTaskRow& row);

    TPPCom& com_;
    kova::TKovaDM* kova_;
    int32_t treeId_;
    TMemTable& tasks_;
    TF1Pri& writer_;
    TMemTable minutes_;
};

// The standard page header of the sheet with the report's column headers.
void WriteWorkTimeHeader(TF1Pri& writer);

} // namespace tasks
