/*
 * Collects the vouchers of one batch or serial code by reading each year's BIZMIN rows and joining
 * every matching row with its BIZTET item row. Both public searches pad the article, code and
 * warehouse to their field widths and gather year by year through AddYearVouchers. They differ
 * only in where the years come from: the file names found in the folder, or a count from the
 * earliest year to the manager's own. The combined list is sorted by item date at the end, since
 * each year adds its rows in code key order. The text functions build the display form of a found
 * voucher.
 */
#include "app/stock/SerialVouchers.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStdFields.h"
#include "base/helpers/DateHelpers.h"
#include "base/tables/TTopMan.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/BIZTET.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace stock {
namespace {

namespace op = engine::op;

constexpr uint8_t kSerialVouchersCodeKey = 1;     // BIZMIN: code, direction
constexpr int kSerialVouchersItemKeyLength = 13;  // type, number, date, line

QString SerialVouchersText(const char* bytes, int size)
{
    return TPrfStdFields::FromDbText(QByteArrayView(bytes, size)).trimmed();
}

// Cuts or blank-pads to exactly width bytes. AddYearVouchers compares and copies 6, 8 and 15 bytes
// without looking at the length, so its arguments have to come through here.
QByteArray SerialVouchersFixed(QByteArrayView code, int width)
{
    return QByteArray(code.data(), std::min<qsizetype>(code.size(), width)).leftJustified(width, ' ');
}

} // namespace

bool ReadBatchRowItem(TTopFile& items, const schema::BIZMIN_Record& row, schema::BIZTET_Record& item)
{
    uint8_t key[255] = {};
    // The batch row begins with the same 13 bytes, in the same layout, as key 0 of the item file,
    // so one copy builds the whole key.
    std::memcpy(key, &row, kSerialVouchersItemKeyLength);
    return items.btrv(op::kGetEqual, &item, 0, key);
}

bool ItemTiesBatchRow(const schema::BIZTET_Record& item)
{
    return item.stat != 0 && item.etip == 1;
}

namespace {

// The year's vouchers of the code in the warehouse; a year whose files
// cannot be opened adds none.
void AddYearVouchers(const QString& dataFolder, int year, const QByteArray& articleCode, const QByteArray& batch,
                     const QByteArray& store, std::vector<TSerialVoucher>& vouchers)
{
    // A manager of its own for each year keeps the caller's manager, its year and its open files
    // out of this search.
    TTopMan man;
    man.Year = year;
    man.DefaultFolder = dataFolder;
    man.ResetRequest();
    TTopFile* bizmin = nullptr;
    TTopFile* biztet = nullptr;
    try {
        man.OpenMode = engine::openmode::kReadOnly;
        bizmin = man.Bizmin();
        man.OpenMode = engine::openmode::kReadOnly;
        biztet = man.Biztet();
    } catch (const Exception&) {
        // Both files are requested before any row is read, so a failing year leaves the vouchers
        // gathered so far unchanged.
        return;
    }
    uint8_t key[255] = {};
    std::memcpy(key, batch.constData(), 15);
    schema::BIZMIN_Record row{};
    // The bytes behind the code are zero, so the walk begins at the code's lowest direction and
    // covers issues and receipts alike. It ends at the first row with another code.
    for (bool found = bizmin->btrv(op::kGetGreaterOrEqual, &row, kSerialVouchersCodeKey, key);
         found && std::memcmp(row.charge, batch.constData(), 15) == 0;
         found = bizmin->btrv(op::kGetNext, &row, kSerialVouchersCodeKey, key)) {
        schema::BIZTET_Record item{};
        // The key holds neither warehouse nor article, and different articles may share a code, so
        // both are compared here. The item row is read last, only for rows that match; a row
        // without one is skipped.
        if (std::memcmp(row.raktar, store.constData(), 6) != 0
            || std::memcmp(row.ckod, articleCode.constData(), 8) != 0 || !ReadBatchRowItem(*biztet, row, item))
            continue;
        TSerialVoucher voucher;
        std::memcpy(&voucher.ItemDate, item.tdatum, sizeof voucher.ItemDate);
        voucher.Type = row.btip;
        voucher.Number = QByteArray(row.bszam, sizeof row.bszam);
        std::memcpy(&voucher.Date, row.bdatum, sizeof voucher.Date);
        voucher.Line = row.sor;
        voucher.Partner = SerialVouchersText(item.ugyf, sizeof item.ugyf);
        voucher.Quantity = item.menny;
        voucher.RowQuantity = row.menny;
        voucher.Text = SerialVouchersText(item.szoveg, sizeof item.szoveg);
        voucher.Warehouse = SerialVouchersText(row.raktar, sizeof row.raktar);
        voucher.Tied = ItemTiesBatchRow(item);
        voucher.Kind = row.irany;
        // The file year has two digits: 7 becomes 2007 where CenturyOf gives 20.
        voucher.Year = TPrfStdDates::CenturyOf(year) * 100 + year;
        vouchers.push_back(std::move(voucher));
    }
}

void SortByItemDate(std::vector<TSerialVoucher>& vouchers)
{
    // Comparing bytes gives date order because the packed form begins with its most significant
    // part. The stable sort keeps vouchers of the same date in the order they were gathered, by
    // year and then by code key.
    std::stable_sort(vouchers.begin(), vouchers.end(), [](const TSerialVoucher& a, const TSerialVoucher& b) {
        return std::memcmp(&a.ItemDate, &b.ItemDate, sizeof a.ItemDate) < 0;
    });
}

} // namespace

std::vector<TSerialVoucher> SerialVouchers(const QString& dataFolder, const QByteArray& article,
                                           const QByteArray& code, const QByteArray& warehouse)
{
    std::vector<std::string> names;
    engine::ListRecordFiles(QFile::encodeName(dataFolder).toStdString(), "BIZMIN??.BDT", names);
    std::vector<TSerialVoucher> vouchers;
    for (const std::string& name : names) {
        bool isYear = false;
        // BIZMIN07.BDT gives the characters 07 and so year 7. A name whose two characters are not
        // a number is passed over.
        const int year = QString::fromStdString(name).mid(6, 2).toInt(&isYear);
        if (isYear)
            AddYearVouchers(dataFolder, year, SerialVouchersFixed(article, 8), SerialVouchersFixed(code, 15),
                            SerialVouchersFixed(warehouse, 6), vouchers);
    }
    SortByItemDate(vouchers);
    return vouchers;
}

std::vector<TSerialVoucher> SerialVouchersOverYears(TTopMan& man, const QByteArray& article, const QByteArray& code,
                                                    const QByteArray& warehouse)
{
    const int current = TPrfStdDates::CenturyOf(man.Year) * 100 + man.Year;
    std::vector<TSerialVoucher> vouchers;
    // Counting in four digits carries the loop over a century change: 1999 is passed on as 99 and
    // 2000 as 0.
    for (int year = man.EarliestYear(); year <= current; ++year)
        AddYearVouchers(man.DefaultFolder, year % 100, SerialVouchersFixed(article, 8), SerialVouchersFixed(code, 15),
                        SerialVouchersFixed(warehouse, 6), vouchers);
    SortByItemDate(vouchers);
    return vouchers;
}

QString SerialVoucherText(const TSerialVoucher& voucher)
{
    // With an empty partner the text still ends in the separating blank.
    return SerialVoucherId(voucher) + QStringLiteral(" %1").arg(voucher.Partner);
}

QString SerialVoucherId(const TSerialVoucher& voucher)
{
    return QStringLiteral("%1-%2-%3(%4)")
        .arg(voucher.Type)
        .arg(TPrfStdFields::FromDbText(voucher.Number).trimmed(), YmdToText(voucher.Date))
        .arg(voucher.Line);
}

} // namespace stock
