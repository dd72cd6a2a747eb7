// The preparation workbook of a numbered stock-taking: the count sheets laid
// out per warehouse against the book stock at the stock-taking date, with
// the difference and the movement code that will post it, and a summary by
// article. The evaluation window reads this layout back:
//   rows 1-5 the head, data from row 6; columns 1 count-sheet number,
//   2 box text, 3 article, 4 name, 5 counted, 6 book, 7 difference,
//   8 price, 9 movement code, 10 "*" (to be posted), 11 box id;
//   sheets "Alap" (the base warehouse), one per warehouse code, and the
//   summary "Összes" last (columns 3-8).
// No widgets: the window runs it and shows the book.
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TF1Book6;
class TTopMan;

namespace stock {
class TKltgSzamol;
class TLocation;
}

namespace stocktaking {

inline constexpr int kFirstDataRow = 6;
enum TWorkbookColumn : int {
    kColNumber = 1,
    kColBox,
    kColArticle,
    kColName,
    kColCounted,
    kColBook,
    kColDifference,
    kColPrice,
    kColMovement,
    kColPost,
    kColBoxId,
};
inline const QString kBaseSheet = QStringLiteral("Alap");
inline const QString kSummarySheet = QStringLiteral("Összes");

// "lelt" + the number without leading zeros + ".vts" in the folder.
QString SavedWorkbookPath(const QString& dataDir, int stockTaking);

// The warehouses that get a sheet: the blank base warehouse first, then by
// code every warehouse partner with counts in the stock-taking (with
// SYSTEM "defrakt" an external warehouse, else one flagged both ways;
// foreign-stock ones only with KESZLET "keszidegen"). A warehouse with a
// site letter has its counts under the blank warehouse.
std::vector<QByteArray> CountedWarehouses(TTopMan& man, int stockTaking);

// The book quantity of the saved workbook's row of that count sheet on the
// warehouse's sheet; 0 without the row. A missing sheet raises
// "%s munkalap nem található!".
double ReadSavedBookQuantity(const TF1Book6& saved, const QByteArray& warehouse, const QByteArray& number);

struct TPreparationInput {
    int StockTaking = 0;
    Date3 Date;
    // Lines of KESZ01: 1 the title, 5 the column headings ("|"-separated).
    QStringList Texts;
    // The workbook of the first run; null on the first run.
    const TF1Book6* Saved = nullptr;
    // Told each article's code; false stops the run.
    std::function<bool(const QByteArray& article)> OnArticle;
};

struct TPreparationResult {
    bool Stopped = false;
    // The warehouses of count rows that got no sheet, trimmed, once each.
    QStringList MissingWarehouses;
};

// Fills book (emptied first) from the count sheets. The location's box
// stock and pending items must be loaded. Raises for a missing saved sheet.
TPreparationResult BuildPreparationWorkbook(TF1Book6& book, TTopMan& man, stock::TLocation& location,
                                            stock::TKltgSzamol& costs, const TPreparationInput& input);

// Locks every cell of every sheet (the first run's saved workbook).
void LockWorkbook(TF1Book6& book);

} // namespace stocktaking
