// The vouchers that moved one batch or serial code of an article in a
// warehouse, across every business year present in the company folder: the
// year files' batch and serial rows (BIZMIN) with their item rows. The
// serial tracking window lists them; whatever follows one code through the
// years reads them here.
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

class TTopFile;
class TTopMan;

namespace schema {
struct BIZMIN_Record;
struct BIZTET_Record;
}

namespace stock {

struct TSerialVoucher {
    PackedDate ItemDate;
    uint8_t Type = 0;
    QByteArray Number;  // 8 characters
    Date3 Date;
    uint8_t Line = 0;
    QString Partner;    // the item row's partner code
    double Quantity = 0;     // the item row's
    double RowQuantity = 0;  // the batch row's
    QString Text;
    QString Warehouse;
    bool Tied = false;  // ItemTiesBatchRow of its item row
    uint8_t Kind = 0;   // 1 issue, 2 receipt
    int Year = 0;       // the four-digit business year of the file
};

// The vouchers of the article's code in the warehouse, from every year's
// batch rows whose item row exists, in item date order. A year file that
// cannot be opened is passed over.
std::vector<TSerialVoucher> SerialVouchers(const QString& dataFolder, const QByteArray& article,
                                           const QByteArray& code, const QByteArray& warehouse);

// The same over the business years of the manager's folder from the
// earliest (TTopMan::EarliestYear) to the manager's own, by year number,
// not by the files the folder happens to list.
std::vector<TSerialVoucher> SerialVouchersOverYears(TTopMan& man, const QByteArray& article, const QByteArray& code,
                                                    const QByteArray& warehouse);

// The voucher id with the item number: "13-BE0001-2007.01.20(1)".
QString SerialVoucherId(const TSerialVoucher& voucher);
// "Bizonylat" of a voucher row: the id and the item row's partner.
QString SerialVoucherText(const TSerialVoucher& voucher);

// The item row ties its batch or serial row up: it is valid with
// qualification 1, a delivery note not yet invoiced. The batch stock of
// app/vouchers asks the row's reservation first.
bool ItemTiesBatchRow(const schema::BIZTET_Record& item);
// The item row a batch or serial row belongs to (the row's first 13 bytes:
// type, number, date, line); false when items holds none.
bool ReadBatchRowItem(TTopFile& items, const schema::BIZMIN_Record& row, schema::BIZTET_Record& item);

} // namespace stock
