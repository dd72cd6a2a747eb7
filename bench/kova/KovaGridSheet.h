// A grid of cells as the list sheet keeps them (one item a cell), standing
// in for the list sheet's own window in the sheet benchmarks; the cells are
// also kept in order for the bare writes.
#pragma once

#include "bench/ProcessCpu.h"
#include "tools/kova/common/KovaListSheet.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/times/WorkTimeThreads.h"

#include <QString>
#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <vector>

namespace kovabench {

struct TCell {
    int Row;
    int Column;
    QString Text;
};

class TGridSheet : public kova::common::TKovaListSheet {
public:
    TGridSheet() { grid_.setColumnCount(4); }
    void BeginList(const QString&, const QString&, int) override {}
    void WriteCell(int column, const QString& text, int alignment) override
    {
        if (grid_.rowCount() <= row_)
            grid_.setRowCount(row_ + 64);
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::Alignment(alignment));
        grid_.setItem(row_, column, item);
        Cells.push_back({row_, column, text});
    }
    void WriteSpanned(int, int, const QString&) override {}
    int NextRow(int count) override { return row_ += count; }
    void SetColumnWidth(int column, int pixels) override { grid_.setColumnWidth(column, pixels); }
    void FormatRows(int, int, int, int, int) override {}
    void SetActiveCell(int, int) override {}
    QWidget* Window() override { return &grid_; }
    void Clear()
    {
        grid_.clearContents();
        grid_.setRowCount(0);
        Cells.clear();
        row_ = 0;
    }
    std::vector<TCell> Cells;

private:
    QTableWidget grid_;
    int row_ = 0;
};

// The by-date sheet of the period written through the sheet thread's own
// routine, timed as "DateSheet"; it must hold at least the minimum cells.
inline void RunDateSheet(benchmark::State& state, kova::common::TKovaCom& com, const QDate& from, const QDate& to,
                         size_t minimumCells)
{
    TGridSheet sheet;
    {
        TProcessCpu cpu(state, "DateSheet");
        for (auto _ : state) {
            sheet.Clear();
            kova::times::WriteWorkTimeSheet(com, sheet, from, to, true, [](const QString&) { return true; });
        }
    }
    if (sheet.Cells.size() < minimumCells)
        state.SkipWithError("the sheet holds fewer cells than the period's days and users");
}

// The same cells, their texts made beforehand, written into the same grid,
// timed as "BareCellWrites".
inline void RunBareCellWrites(benchmark::State& state, kova::common::TKovaCom& com, const QDate& from, const QDate& to)
{
    TGridSheet made;
    kova::times::WriteWorkTimeSheet(com, made, from, to, true, [](const QString&) { return true; });
    const std::vector<TCell> cells = made.Cells;
    TGridSheet sheet;
    {
        TProcessCpu cpu(state, "BareCellWrites");
        for (auto _ : state) {
            sheet.Clear();
            int row = 0;
            for (const TCell& cell : cells) {
                while (row < cell.Row)
                    row = sheet.NextRow(1);
                sheet.WriteCell(cell.Column, cell.Text, Qt::AlignLeft);
            }
        }
    }
    if (sheet.Cells.size() != cells.size())
        state.SkipWithError("the bare writes wrote another number of cells");
}

}  // namespace kovabench
