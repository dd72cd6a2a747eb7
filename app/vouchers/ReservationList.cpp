/*
 * Walks the reservation file once by holder and gathers it into one line per order, partner and
 * article. A reservation leads to its customer order's header, which is kept once found, and the
 * first one of a line also fetches the partner, the article and the order's matching rows. Later
 * ones add only their quantity. The walk depends on the reservation file's position, so the reads
 * inside the loop go to other files.
 */
#include "app/vouchers/ReservationList.h"

#include "app/vouchers/RecordOps.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/CodePage.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"
#include "schema/records/FOGLAL.h"
#include "schema/records/UGYFEL.h"

#include <cstring>
#include <map>
#include <tuple>

namespace vouchers {

namespace {

constexpr uint8_t kReservationListCustomerOrder = 10;
constexpr uint8_t kReservationsByHolder = 1;

QString Text(const char* field, int length) { return FromCp1250(QByteArrayView(field, length)).trimmed(); }

// The customer order of the number: the first header at or after type 10
// and the number, when it has that number.
bool ReservationListReadOrder(TTopFile& headers, const char* number, THeader& order)
{
    // The zero bytes after the number make the search start at the first header of that number.
    // When there is none the read lands on a later header, hence the comparison of type and number
    // afterwards.
    uint8_t key[255] = {};
    key[0] = kReservationListCustomerOrder;
    std::memcpy(key + 1, number, 8);
    return headers.btrv(ops::op::kGetGreaterOrEqual, &order, 0, key) && order.btip == kReservationListCustomerOrder
           && std::memcmp(order.bszam, number, 8) == 0;
}

} // namespace

std::vector<TReservationLine> FillReservationList(TTopMan& man, bool anyStatus)
{
    // Order, partner and article, in that order.
    std::map<std::tuple<QByteArray, QByteArray, QByteArray>, TReservationLine> lines;
    std::map<QByteArray, THeader> orders;
    TTopFile& reservations = *man.Foglal();
    schema::FOGLAL_Record reservation{};
    uint8_t key[255] = {};
    for (bool more = reservations.btrv(ops::op::kGetFirst, &reservation, kReservationsByHolder, key); more;
         more = reservations.btrv(ops::op::kGetNext, &reservation, kReservationsByHolder, key)) {
        const QByteArray number(reservation.bszam, 8);
        auto order = orders.find(number);
        if (order == orders.end()) {
            THeader header{};
            // Only headers that were found are kept; a holder that is no customer order is looked
            // up again for each of its reservations.
            if (!ReservationListReadOrder(*man.Bizfej(), reservation.bszam, header))
                continue;
            order = orders.emplace(number, header).first;
        }
        const THeader& header = order->second;
        if (!anyStatus && header.stat <= 1)
            continue;
        TReservationLine& line = lines[{number, QByteArray(reservation.ugyf, 6), QByteArray(reservation.cikk, 8)}];
        line.reserved += reservation.menny;
        // A filled order number marks a line already completed. Reservations of 3 and 4 against
        // one row of 10 give reserved 7 and ordered 10; without this exit the row would count
        // twice and ordered would be 20.
        if (!line.order.isEmpty())
            continue;
        line.order = number;
        line.partner = QByteArray(reservation.ugyf, 6);
        line.article = QByteArray(reservation.cikk, 8);
        line.site = header.telep;
        schema::UGYFEL_Record partner{};
        if (ops::ReadEqual(man.Ugyfel(), 0, reservation.ugyf, 6, partner)) {
            line.partnerName = Text(partner.nev, sizeof partner.nev);
            line.foreignCode = Text(partner.lkod, sizeof partner.lkod);
        }
        schema::CTORZS_Record article{};
        if (ops::ReadEqual(man.Ctorzs(), 0, reservation.cikk, 8, article))
            line.articleName = Text(article.cnev, sizeof article.cnev);
        // Rows are numbered from 1. A row that cannot be read is passed over, and several rows of
        // the same article add up.
        for (int n = 1; n <= header.tetdb; ++n) {
            uint8_t rowKey[kRowKeyLength];
            RowKeyOf(header, uint8_t(n), rowKey);
            TRow row{};
            if (ops::ReadEqual(man.Biztet(), 0, rowKey, kRowKeyLength, row)
                && std::memcmp(row.ckod, reservation.cikk, 8) == 0) {
                line.ordered += row.menny;
                line.value += row.ertek;
            }
        }
    }
    std::vector<TReservationLine> result;
    result.reserve(lines.size());
    for (auto& [key, line] : lines)
        result.push_back(std::move(line));
    return result;
}

} // namespace vouchers
