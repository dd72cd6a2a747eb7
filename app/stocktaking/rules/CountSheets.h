// The count sheets of a numbered stock-taking (LKESZL): the empty sheet of
// the chosen stock-taking, the generated sheet numbers, the stock-takings
// the file holds, and the saves, each in a transaction of its own. The
// entry window and the reader input drive these; no widgets.
#pragma once

#include "base/core/TPrfStdDates.h"
#include "schema/records/LKESZL.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class TTopFile;

namespace stocktaking {

constexpr std::uint8_t kCountRecorded = 1;
constexpr std::uint8_t kCountPosted = 2;
constexpr int kHighestStockTaking = 99;

using TCount = schema::LKESZL_Record;

// The user byte holds only the low byte of the user number: bytes 16-17
// keep all 16 bits. Older sheets without them read the byte.
void SetCountUser(TCount& count, int user);
int CountUser(const TCount& count);

// An empty sheet of the stock-taking: codes and numbers blank, the user
// and the site letter of the recording.
TCount EmptyCount(int stockTaking, const Date3& date, int user, char site);

// The next count-sheet number of the stock-taking: the prefix character,
// the number in two digits and a five-digit serial after the highest one
// of that prefix.
QByteArray NextCountSheetNumber(TTopFile& counts, char prefix, int stockTaking);

struct TStockTaking {
    int Number = 0;
    Date3 Date;
};
// One entry per stock-taking number the file holds, by number, with the
// date of its first sheet.
std::vector<TStockTaking> StockTakings(TTopFile& counts);
bool StockTakingExists(TTopFile& counts, int stockTaking);
// The highest number below 100 plus one; 1 for an empty file.
int NextStockTakingNumber(TTopFile& counts);

// The message of a refused save; empty when saved.
using TSaveFailure = QString;

// Saves a new sheet (status recorded) in a transaction, its own unless
// ownTransaction is false (the caller's): with prefix not 0 the number is
// generated inside it. The sheet keeps the number it was saved under; a
// refused save leaves file and sheet as they were.
TSaveFailure SaveNewCount(TTopFile& counts, TCount& count, char prefix, bool ownTransaction = true);

// Saves the change of a stored sheet, found by its number: article,
// warehouse and quantity from the sheet; the box only with keepBox false
// (a location-managed warehouse without a chosen box keeps its box).
TSaveFailure SaveChangedCount(TTopFile& counts, const TCount& count, bool keepBox);

struct TReaderPair {
    QString BarCode;
    double Quantity = 0;
};
// The pairs of a multi-code reading (TAB-separated code, quantity, ...):
// a quantity that is no number (decimal comma or point) or that no count
// holds (barcodes::ReaderQuantityFits) drops its pair.
std::vector<TReaderPair> ReaderPairs(const QString& fields);

struct TReaderBatch {
    int Saved = 0;
    QStringList Failures;  // the refused saves' messages
};
// Saves a new sheet for each pair whose code finds an article (its own bar
// code, else a supplier's), with a generated number, the pair's quantity
// and the sheet's warehouse and box; pairs without an article are skipped.
TReaderBatch SaveReaderCounts(TTopFile& counts, TTopFile& articles, TTopFile* supplierLines, const QString& fields,
                              const TCount& sheet, char prefix);

} // namespace stocktaking
