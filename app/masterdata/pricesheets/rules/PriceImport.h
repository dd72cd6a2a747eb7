// The prices of a supplier's or customer's price list read into a sheet,
// written into the price tables: rows carrying the flag in the sheet's last
// column give a code and a price, and the target says where the price goes.
// Nothing is created but special-price records; a run is one transaction.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class TF1Book6;
class TTopFile;

namespace priceimport {

// The targets by their place in "Cél:".
enum TTarget : int { kBasePrice = 0, kPrice1 = 1, kPrice2 = 2, kPrice3 = 3, kCustomers = 4, kSuppliers = 5 };

struct TImportRow {
    QByteArray Code;  // cut or blank-padded to 15
    double Price = 0;
};

struct TImportFiles {
    TTopFile* Ctorzs = nullptr;
    TTopFile* Specar = nullptr;
    TTopFile* Vevokx = nullptr;
    TTopFile* Szalit = nullptr;
};

// The first column (1-based) whose heading in row 1 is heading; 0 when none.
int ColumnOfHeading(const TF1Book6& book, const QString& heading);
// Rows 2 to the last whose cell in the last column is the flag text.
QList<TImportRow> FlaggedRows(const TF1Book6& book, int codeCol, int priceCol, const QString& flag);

// Writes the rows into the target in one transaction; partner is the
// supplier or customer (6 bytes) of kBasePrice, kCustomers and kSuppliers.
// The number of prices written. A failed write raises EBorvikaException
// and leaves the tables as they were; a partner holding a quote writes
// nothing and raises too.
int ImportPrices(const TImportFiles& files, TTarget target, const QByteArray& partner,
                 const QList<TImportRow>& rows);

} // namespace priceimport
