// What the serial and batch tracking window shows of an article: its codes
// with their stock per warehouse (the batch stock of app/vouchers), the sums
// per warehouse and per code and the stock held in the boxes of the physical
// warehouses. The vouchers that moved one code across the years are
// app/stock's SerialVouchers.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

class TTopMan;

namespace schema {
struct CTORZS_Record;
}

namespace stocklists {

// "Kapcsolók": which codes are listed and summed.
enum class TSerialStockFilter { All, InStock, NoStock };

struct TSerialCodeRow {
    QString Code;
    QString Warehouse;
    double Stock = 0;
    bool Tied = false;  // a row of it is reserved or on an open delivery note
};

struct TSerialSumRow {
    QString Code;       // empty on a warehouse's row
    QString Warehouse;  // empty on a code's row
    double Total = 0;
};

struct TSerialCodeLists {
    std::vector<TSerialCodeRow> Codes;      // by code, then warehouse
    std::vector<TSerialSumRow> Sums;        // warehouses first, then codes
    std::vector<TSerialSumRow> Locations;   // code and physical warehouse
};

// Whether the article has a batch or serial row in the current year.
bool HasSerialRows(TTopMan& man, const QByteArray& article);

// The current year's codes of the article (its tracking mode decides
// whether a row is a piece or a quantity).
TSerialCodeLists SerialCodeLists(TTopMan& man, const schema::CTORZS_Record& article, TSerialStockFilter filter);

} // namespace stocklists
