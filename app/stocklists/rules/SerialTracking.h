// What the serial and batch tracking window shows of an article: its codes
// with their stock per warehouse (the batch stock of app/vouchers), the sums
// per warehouse and per code, the stock held in the boxes of the physical
// warehouses, and the vouchers that moved one code across every business
// year present in the company folder.
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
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

struct TSerialVoucher {
    PackedDate ItemDate;
    uint8_t Type = 0;
    QByteArray Number;  // 8 characters
    Date3 Date;
    uint8_t Line = 0;
    QString Partner;    // the item row's partner code
    double Quantity = 0;
    QString Text;
    QString Warehouse;
    bool Tied = false;
    uint8_t Kind = 0;   // 1 issue, 2 receipt
    int Year = 0;       // the four-digit business year of the file
};

// The vouchers of the article's code in the warehouse, from every year's
// batch rows whose item row exists, in item date order. A year file that
// cannot be opened is passed over.
std::vector<TSerialVoucher> SerialVouchers(const QString& dataFolder, const QByteArray& article,
                                           const QByteArray& code, const QByteArray& warehouse);

// The voucher id with the item number: "13-BE0001-2007.01.20(1)".
QString SerialVoucherId(const TSerialVoucher& voucher);
// "Bizonylat" of a voucher row: the id and the item row's partner.
QString SerialVoucherText(const TSerialVoucher& voucher);

} // namespace stocklists
