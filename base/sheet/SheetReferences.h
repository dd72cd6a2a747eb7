// Cell references in formula texts that follow cells when they are copied,
// sorted, inserted or deleted. On insertion and deletion a reference into the
// moved area moves with it, a reference into a deleted area becomes #REF!, and
// a range whose corner was deleted shrinks to what is left.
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
QString SheetMoveReferences(const QString& formula, const QString& formulaSheet, const TSheetMove& move);

// The formula of a cell copied by rowOffset rows and colOffset columns: its
// relative references move along, those with "$" stay; one that leaves the
// sheet becomes #REF!.
QString SheetOffsetReferences(const QString& formula, int rowOffset, int colOffset);
