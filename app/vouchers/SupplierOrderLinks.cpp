/*
 * Builds and walks the BIZKAP links between supplier order lines and voucher rows, and closes
 * order lines by what the links add up to. The 14 bytes made by LineKeyOf serve both sides:
 * SupplierOrderLink writes them as the start of a link, ForEachLinkedRow compares them with the
 * start of each link it reads. CloseFulfilledOrder gets a line's received quantity from
 * LinkedQuantity, which sums over that walk. Links and linked rows are read through a table
 * manager local to the walk, orders and their lines through the caller's.
 */
#include "app/vouchers/SupplierOrderLinks.h"

#include "app/vouchers/RecordOps.h"
#include "base/core/TPrgIni.h"
#include "base/core/TPrfStdDates.h"
#include "base/records/TTopFile.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/RENTUJ.h"

#include <algorithm>
#include <cstring>

namespace vouchers {

namespace {

constexpr int kLineKeyLength = 14;  // kind, 0, order number, 3 zero bytes, line

// Bytes 1 and 10 to 12 are set by the memset alone. They must be zero, because the walk compares
// all 14 bytes.
void LineKeyOf(const char (&order)[8], uint8_t line, uint8_t (&key)[kLineKeyLength])
{
    std::memset(key, 0, sizeof key);
    key[0] = kSupplierOrderLink;
    std::memcpy(key + 2, order, 8);
    key[13] = line;
}

int BusinessYearOfDate3(const uint8_t (&date)[3])
{
    const PackedDate packed{uint8_t(TPrfStdDates::CenturyOf(date[0])), date[0], date[1], date[2]};
    return TPrfStdBusinessYear::BusinessYearOf(packed);
}

} // namespace

schema::BIZKAP_Record SupplierOrderLink(const char (&order)[8], uint8_t line, const THeader& voucher, uint8_t row)
{
    schema::BIZKAP_Record link{};
    uint8_t key[kLineKeyLength];
    LineKeyOf(order, line, key);
    std::memcpy(&link, key, sizeof key);
    uint8_t target[kVoucherKeyLength];
    VoucherKeyOf(voucher, target);
    std::memcpy(link.cel, target, sizeof target);
    link.celsor = row;
    return link;
}

void ForEachLinkedRow(TTopMan& man, const schema::RENFUJ_Record& order, uint8_t line,
                      const std::function<void(const schema::BIZKAP_Record& link, const TRow* row)>& each)
{
    const int current = PrgIni().Year();
    const int earliest = man.EarliestYear();
    // The full business year of a date3 at most a century back; 0 for none.
    const auto yearOf = [current](const uint8_t (&date)[3]) {
        if (date[1] == 0 || date[2] == 0)
            return 0;
        // With 2024 as the current year, a date in business year 23 gives (24 - 23 + 100) % 100 =
        // 1, so 2023; one in year 25 gives 99, so 1925.
        return current - ((current % 100) - BusinessYearOfDate3(date) + 100) % 100;
    };
    // An order without a usable date yields 0 here, so its walk starts at the earliest year.
    const int first = std::max(yearOf(order.rdatum), earliest);
    // Other years' files are opened for the walk and dropped after it.
    TTopMan years;
    years.DefaultFolder = man.DefaultFolder;
    years.ResetRequest();
    uint8_t prefix[kLineKeyLength];
    LineKeyOf(order.rszam, line, prefix);
    for (int year = first; year <= current; ++year) {
        years.Year = year % 100;
        TTopFile* bizkap = years.Bizkap();
        uint8_t key[255] = {};
        std::memcpy(key, prefix, sizeof prefix);
        schema::BIZKAP_Record link{};
        // The bytes after the prefix are zero, so the first read lands on the line's first link;
        // the first link with another prefix ends the walk.
        for (bool found = bizkap->btrv(ops::op::kGetGreaterOrEqual, &link, 0, key);
             found && std::memcmp(&link, prefix, sizeof prefix) == 0;
             found = bizkap->btrv(ops::op::kGetNext, &link, 0, key)) {
            uint8_t rowKey[kRowKeyLength];
            std::memcpy(rowKey, link.cel, kVoucherKeyLength);
            rowKey[kVoucherKeyLength] = link.celsor;
            const uint8_t date[3] = {link.cel[9], link.cel[10], link.cel[11]};
            const int rowYear = yearOf(date);
            TRow row{};
            bool stored = false;
            // A date outside the known years opens no file; the link is still handed on, with a
            // null row.
            if (rowYear >= earliest && rowYear <= current) {
                years.Year = rowYear % 100;
                stored = ops::ReadEqual(years.Biztet(), 0, rowKey, sizeof rowKey, row);
                years.Year = year % 100;
            }
            each(link, stored ? &row : nullptr);
        }
    }
}

double LinkedQuantity(TTopMan& man, const schema::RENFUJ_Record& order, uint8_t line)
{
    double sum = 0;
    ForEachLinkedRow(man, order, line, [&sum](const schema::BIZKAP_Record&, const TRow* row) {
        if (row != nullptr)
            sum += row->menny;
    });
    return sum;
}

void CloseFulfilledOrder(TTopMan& man, const QByteArray& orderNumber)
{
    TTopFile* renfuj = man.Renfuj();
    TTopFile* rentuj = man.Rentuj();
    schema::RENFUJ_Record order{};
    if (!ops::ReadEqual(renfuj, 0, orderNumber.constData(), 8, order))
        return;
    bool allDone = true;
    for (int number = 1; number <= order.tetdb; ++number) {
        uint8_t key[9];
        std::memcpy(key, order.rszam, 8);
        key[8] = uint8_t(number);
        schema::RENTUJ_Record line{};
        if (!ops::ReadEqual(rentuj, 0, key, sizeof key, line)) {
            // A missing line keeps the order open, but the lines after it are still checked and
            // closed.
            allDone = false;
            continue;
        }
        if (line.stat == kFulfilledOrder)
            continue;
        // With 10 ordered, linked rows of 6 and 4 close the line; 6 and 3 leave it open.
        if (LinkedQuantity(man, order, line.sorsz) < line.menny) {
            allDone = false;
            continue;
        }
        line.stat = kFulfilledOrder;
        ops::Update(rentuj, line);
    }
    if (!allDone)
        return;
    // The header is read again just before its update. At the start an unknown order simply ends
    // the call; here a failed read aborts.
    if (!ops::ReadEqual(renfuj, 0, orderNumber.constData(), 8, order))
        ops::AbortWithStatus(renfuj);
    order.stat = kFulfilledOrder;
    ops::Update(renfuj, order);
}

} // namespace vouchers
