// The stock card as a sheet: for each stock article of a code range that has
// a current-stock record for the warehouse, a page with its head, the
// opening balance and the movements of the period with the running balance
// (stock::TStockCard). "Készlet karton" (KESZ2) writes it into its listing's
// book, the item manager's stock page once per warehouse into a sheet of its
// own book.
#pragma once

#include "app/stock/StockCard.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class TF1Book6;
class TTopMan;

namespace stock {

struct TStockCardSheetParams {
    QByteArray fromArticle, toArticle;  // 8 characters; toArticle blank: to the end
    TStockCardParams card;
    QStringList texts;                  // the lines of KESZ2
    int quantityDecimals = 0;           // SYSTEM "kpmenytiz"
    bool valueColumn = false;           // KESZLET "befkvszla" filled
    bool movementNames = false;         // SYSTEM "listamegj"
    bool converter = false;             // SYSTEM "mennyi" and "cikkfield"
    bool pageFeed = false;              // "Lapdobás"
};

// What the run asks its caller between articles; either may be empty.
struct TStockCardSheetHooks {
    std::function<void(const schema::CTORZS_Record& article)> progress;
    std::function<bool()> stopped;
};

enum class TStockCardSheetEnd { Finished, Stopped, Failed };

// Writes the cards into the book's current sheet from its first cell on.
// Failed: a component row names no product row; error holds the message and
// the cards written before it stay.
TStockCardSheetEnd WriteStockCardSheet(TTopMan& man, TF1Book6& book, const TStockCardSheetParams& params,
                                       const TStockCardSheetHooks& hooks, QString* error);

} // namespace stock
