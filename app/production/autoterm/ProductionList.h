// The production list: the lines an automatic production run moves, filled
// by its dialogs (boxes, batches, serials) and completed from the bill of
// materials, walked by article code to make the voucher rows.
#pragma once

#include "base/memory/TMemTable.h"

#include <QByteArray>

#include <cstdint>

#pragma pack(push, 1)
// One line; a line starts all zero and takes only the fields its maker sets.
struct TAutoTermLine {
    int32_t lineId;        // the dialog's line number; 0 for the engine's lines
    char store[6];
    double storeStock;     // of the article in the store when the dialog made the line
    char article[8];       // the list key
    uint8_t variant;       // bill-of-materials variant of a product line
    double need;
    int32_t box;           // LOKBOX id, 0 none
    double boxStock;
    double quantity;       // what the line moves
    char identifier[15];   // batch or serial, blank none
};
#pragma pack(pop)
static_assert(sizeof(TAutoTermLine) == 70);
static_assert(offsetof(TAutoTermLine, article) == 18);

// A blank-padded line of the article, the rest zero.
TAutoTermLine MakeLine(const QByteArray& article, double quantity);
// The identifier, blank-padded or cut to 15 characters.
void PutIdentifier(TAutoTermLine& line, const QByteArray& identifier);

// Sorted by article code (key at 19, length 8), so several lines of one
// article stand side by side.
class TProductionList {
public:
    TProductionList();

    void Clear() { table_.Clear(); }
    void Add(const TAutoTermLine& line);
    bool HasArticle(const QByteArray& article);
    // Removes the article's box lines; the box of the first, 0 when none.
    int32_t RemoveBoxLines(const QByteArray& article);
    int Count() const { return table_.GetRecordCount(); }

    // The walk in key order: First, then Next while they answer true.
    bool First(TAutoTermLine& line) { return table_.Execute(mtFirst, &line); }
    bool Next(TAutoTermLine& line) { return table_.Execute(mtNext, &line); }

private:
    TMemTable table_;
};
