// Cell references in formula texts that follow cells when rows, columns or
// cells are inserted or deleted: a reference into the moved area moves with
// it, a reference into a deleted area becomes #REF!, and a range whose corner
// was deleted shrinks to what is left.
#pragma once

#include "base/sheet/SheetData.h"

#include <QString>

struct TSheetMove {
    QString SheetName;      // the sheet whose cells move
    TSheetRange Moved;      // cells that move by RowShift, ColShift
    int RowShift = 0;
    int ColShift = 0;
    bool HasDeleted = false;
    TSheetRange Deleted;    // cells removed before the move
};

// formula: a formula text of a cell on the sheet named formulaSheet.
QString F1MoveReferences(const QString& formula, const QString& formulaSheet, const TSheetMove& move);
