// The cost of goods sold by serial number: for every serial whose issues
// and receipts balance, its latest issue paired with its latest receipt
// (the issue's sales value beside the purchase value of the issued
// quantity), the serials that do not balance for the check sheet, the sorts
// of the list, and its posting as "EL" vouchers of one item of quantity 1
// per serial, the serial rows marked posted with their voucher. No widgets:
// the window (CHARGE01) drives these.
#pragma once

#include "app/costofgoods/rules/ElabeBook.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class TF1Book6;
class TTopMan;

namespace costs {
class TKltg;
}

namespace costofgoods {

// One side (the latest issue or the latest receipt) of a serial.
struct TSerialSide {
    std::array<std::uint8_t, 12> voucher{};
    std::uint8_t item = 0;
    std::array<std::uint8_t, 4> date{};  // century, year, month, day
    QByteArray warehouse;                // 6 bytes
    double amount = 0;
    double quantity = 0;
    std::uint16_t code = 0;
    QByteArray job;  // 12 bytes
};

struct TSerialRecord {
    QByteArray serial;   // 15 bytes
    QByteArray article;  // 8 bytes, of the serial row
    int issues = 0;
    int receipts = 0;
    TSerialSide issue;
    TSerialSide receipt;
    QByteArray itemArticle;  // of the first item row met
};
// Keyed by serial and article.
using TSerials = std::map<std::pair<QByteArray, QByteArray>, TSerialRecord>;

// The serial rows not posted yet, each with its item row; items left out of
// cost calculations (etip 1) and issues without a post-calculation unit for
// their movement code and job number are passed over. stop is asked once a
// row with its serial and ends the walk when it answers true. A row whose
// item is missing raises "Nem található bizonylat tétel (...)".
TSerials CollectSerials(TTopMan& man, const std::function<bool(const QByteArray& serial)>& stop);

struct TChargeRow {
    QString article;
    QString name;
    QString serial;
    QString warehouse;
    QString issueVoucher;
    double issueAmount = 0;
    std::uint16_t code = 0;
    QString job;
    QString receiptVoucher;
    double purchaseValue = 0;
};
// The balanced serials in key order; a serial whose latest issue and
// receipt lie in different warehouses gets a message instead of a row.
std::vector<TChargeRow> ChargeRows(const TSerials& serials, TTopMan& man, costs::TKltg& engine,
                                   QStringList& messages);
// The serials whose counts differ.
std::vector<const TSerialRecord*> UnbalancedSerials(const TSerials& serials);

// The list's columns and first data row.
enum TChargeColumn : int {
    kChargeArticle = 1,
    kChargeSerial = 3,
    kChargeCode = 7,
    kChargeJob = 8,
    kChargeValue = 10,
    kChargeMargin = 11,
};
constexpr int kFirstChargeRow = 7;

// "A bekapcsolt lapdobás miatt a művelet nem hajtható végre": sorting and
// posting a list built with page feed would mix page heads into the rows.
void CheckNotPaginated(bool paginated);
// Sorts the data rows by one column, descending when it is negative; a
// sheet without data rows or without the column is left as it is.
void SortChargeSheet(TF1Book6& book, int keyColumn);

struct TChargeItem {
    TElabeItem item;
    QByteArray serial;  // 15 bytes
};
struct TChargeItems {
    std::vector<TChargeItem> items;
    // A movement code outside 0 to 65535: the rows before it are taken.
    QString failure;
};
// One item of quantity 1 per listed row with a cost-posting movement code
// and a value; a row whose serial is posted already is passed over.
TChargeItems ChargeItems(const TF1Book6& book, TTopMan& man);

// Each voucher of at most 251 items in a transaction of its own, with its
// serials' rows marked posted: a refused voucher leaves the store as it was
// before it, and the vouchers saved before it stay. A serial another
// workstation posted since the sheet was read is passed over and named.
TElabePosting PostChargeItems(TTopMan& man, const vouchers::TVoucherSettings& settings,
                              const std::vector<TChargeItem>& items, const PackedDate& day);

} // namespace costofgoods
