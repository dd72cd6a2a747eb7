// The formula engine of a workbook: a libixion model that mirrors the cells
// of the workbook once it holds a formula. Cell changes are passed on as they
// happen and the dependants recomputed before a result is read; changes of
// structure (sheets inserted or renamed, rows moved, files read) rebuild the
// mirror from the workbook.
//
// A range larger than the engine tracks quickly (a whole column, the whole
// sheet) reaches it cut to the cells its sheet uses, which are all it can
// count; a cell entered beyond them rebuilds the mirror. One still larger
// than about a million cells after that is #REF!.
#pragma once

#include "base/sheet/TF1Book6.h"

#include <memory>

enum class TSheetFormulaFault;
struct TSheetFormulaRange;

class TSheetCalc {
public:
    explicit TSheetCalc(const TF1Book6& book);
    ~TSheetCalc();

    void Invalidate();
    // Inline: every cell written passes here, and while the mirror is stale
    // (a workbook being filled before anything is computed) nothing is done.
    void CellChanged(int sheetIndex, int row, int col)
    {
        if (!stale_)
            Track(sheetIndex, row, col);
    }
    void Update();
    TSheetValue Result(int sheetIndex, int row, int col);
    // Raises EBorvikaException with a message naming the formula when the
    // text is no formula. One that names an unknown function or a missing
    // cell or sheet is taken; its value is #NAME? or #REF!.
    void CheckFormula(const QString& formula) const;

private:
    struct Impl;
    void Rebuild();
    void Track(int sheetIndex, int row, int col);
    void Mirror(int sheetIndex, int row, int col);
    TSheetFormulaFault Check(const QString& formula, QList<TSheetFormulaRange>* ranges = nullptr) const;
    bool BoundRanges(QString& formula, const QList<TSheetFormulaRange>& ranges, int sheetIndex);
    const TF1Book6& book_;
    std::unique_ptr<Impl> impl_;
    bool stale_ = true; // the mirror is made afresh from the workbook when next needed
};
