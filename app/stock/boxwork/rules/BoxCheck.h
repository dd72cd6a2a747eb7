// The box check: for every stock-kept article the book stock held in
// location warehouses against the quantities booked on boxes, and the box
// records gone below zero. No widgets: the check list's sheets are written
// from these blocks.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace stock {

class TLocation;

struct TCheckWarehouseLine {
    QString warehouse;  // trimmed code
    double quantity = 0;
};

struct TCheckBoxLine {
    QString code;  // box code, trimmed
    int32_t box = 0;
    QString name;  // trimmed
    double quantity = 0;
};

// An article whose two sums differ.
struct TCheckBlock {
    QString article, name;  // trimmed
    std::vector<TCheckWarehouseLine> warehouses;
    std::vector<TCheckBoxLine> boxes;
    double book = 0, boxed = 0;
    // The rows of the block before its total row.
    size_t RowCount() const { return std::max(warehouses.size(), boxes.size()); }
};

struct TNegativeBoxLine {
    QString article, name, boxCode, boxName;
    int32_t box = 0;
    double quantity = 0;
    double date = 0;  // placement day count
};

struct TBoxCheckResult {
    std::vector<TCheckBlock> blocks;
    bool hasBoxRecords = false;  // LOKCIK holds records: the second sheet is made
    std::vector<TNegativeBoxLine> negatives;
    bool stopped = false;
};

// Progress: the text and the position 0-100; returns false to stop.
using TCheckProgress = std::function<bool(const QString& text, int position)>;

// Sums are compared rounded to decimals (SYSTEM kpmenytiz): the 4-byte
// book quantities and the double box quantities never differ by rounding.
TBoxCheckResult RunBoxCheck(TLocation& location, int decimals, const TCheckProgress& progress = {});

// The recently used location warehouses: a code not yet listed is appended
// and the oldest go while there are more than ten.
void AddRecentCode(QStringList& codes, const QString& code);

// The first refusal of opening the re-arrangement, empty when it may open.
QString ArrangementRefusal(const QString& warehouse, const QString& virtualWarehouse, bool isLocationWarehouse);

} // namespace stock
