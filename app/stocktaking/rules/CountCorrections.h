// The corrections of the evaluation workbook written back into the count
// sheets: a changed count spread over the chain of sheets of the same
// article, warehouse and box, and the rows the user added saved as new
// sheets. The whole run is one transaction: a refused row leaves every
// sheet as it was. No widgets: the evaluation window reads its rows.
#pragma once

#include "app/stocktaking/rules/CountSheets.h"

#include <QByteArray>
#include <QString>

#include <vector>

class TTopFile;

namespace stocktaking {

// The counts of a chain after its total is set: an increase goes to the
// first sheet; a decrease is taken from the last backwards, none below
// zero, and the first takes what is left, even below zero.
std::vector<double> SpreadChainTotal(std::vector<double> chain, double total);

struct TCorrectionRow {
    QString Sheet;         // the sheet's name, for the message
    int Row = 0;           // its row on the sheet
    QByteArray Number;     // count-sheet number; blank for a row the user added
    QByteArray Article;    // 8, blank-padded
    QByteArray Warehouse;  // 6, blank-padded; blank for the base warehouse
    std::int32_t Box = 0;
    double Counted = 0;
    bool LocationSheet = false;  // the sheet's warehouse keeps its stock by box
};

struct TCorrectionRun {
    QString Failure;                 // the message of the refused row; empty when written
    std::vector<QByteArray> Numbers;  // per row: the number of a new sheet, else empty
};

// Writes the rows in order: sheet template for the new sheets (stock-taking,
// date, user, site), prefix for their numbers.
TCorrectionRun WriteCorrections(TTopFile& counts, const std::vector<TCorrectionRow>& rows, const TCount& sheet,
                                char prefix);

} // namespace stocktaking
