// The price offer of a project or of one milestone and the list of a
// project's contract closings, each written into a sheet window. The offer's
// rows are written by a worker under the task manager's progress form; every
// cell is written on the window thread.
#pragma once

#include "base/containers/TXThread.h"

#include <cstdint>

class QWidget;
class TF1Form;
class TF1Pri;
class TMemTable;
class TTopMan;

namespace tasks {

class TPPCom;
struct TProjectTaskRow;

// Modes of an offer: 0 only the top-level tasks, 1 all levels, 2 down to
// the level limit (0 = the top level).
class TTenderThread : public TXThread {
public:
    // startTask -1: the whole project, else one top-level task.
    TTenderThread(TTopMan& tables, int32_t treeId, int32_t startTask, TMemTable& table);

    void SetMode(int mode) { mode_ = mode; }
    void SetLevelLimit(int level) { levelLimit_ = level; }
    void SetDailyFee(double fee) { dailyFee_ = fee; }
    void SetDiscount(double percent) { discount_ = percent; }
    void SetWriter(TF1Pri* writer) { writer_ = writer; }

    // The days of the top-level rows written.
    double TotalDays = 0;

protected:
    void DoWork() override;

private:
    bool Stopped() const { return Terminated() || Cancelled(); }
    bool WithChildren(int level) const { return mode_ == 1 || (mode_ == 2 && level < levelLimit_); }
    bool FirstChild(int32_t parentId, TProjectTaskRow& row);
    void WriteTaskChildren(int32_t parentId, int level);
    void WriteTaskRow(const TProjectTaskRow& row, int level);
    void WriteSummary();

    TTopMan& tables_;
    int32_t treeId_;
    int32_t startTask_;
    TMemTable& table_;
    int mode_ = 0;
    int levelLimit_ = 0;
    double dailyFee_ = 0;
    double discount_ = 0;
    TF1Pri* writer_ = nullptr;
};

// The column headers of the offer under the standard page header.
void WriteTenderHeader(TF1Pri& writer);

// The offer's sheet window, shown; nullptr when the run was stopped or
// failed (no sheet window is left then). The table is the caller's, defined
// by DefineProjectTaskTable.
TF1Form* ProjectTender(TPPCom& com, int32_t treeId, int32_t startTask, int mode, int level, double dailyFee,
                       double discount, TMemTable& table, QWidget* owner);
// The sheet of the project's contract closings in number order, shown.
TF1Form* ContractsSheet(TPPCom& com, int32_t treeId, QWidget* owner);

} // namespace tasks
