/*
 * Rebuilds the stock history of an article on a box from the voucher items. The items are read
 * through an index by box and article, and each is completed from its voucher header, its movement
 * code and the partner records. Only after all lines are gathered and sorted is the running stock
 * added up, since each value depends on the lines before it.
 */
#include "app/stock/boxwork/rules/LocationHistory.h"

#include "app/stock/LocationSupport.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"

#include <algorithm>
#include <cstring>

namespace stock {

namespace op = engine::op;

namespace {

constexpr int kBoxCodeKey = 1;
constexpr int kItemsByBoxArticle = 9;  // BIZTET (box, article, fulfilment date)

QByteArray PhysicalOf(TTopMan& man, const QByteArray& partner)
{
    schema::UGYFEL_Record record{};
    man.FindUgyfel(QString::fromLatin1(partner), &record);
    return QByteArray(record.raktar, 6);
}

bool BlankCode(const QByteArray& code)
{
    // Codes may be filled with spaces or with zero bytes; trimming removes only the spaces, so the
    // zero bytes are counted separately.
    return code.trimmed().isEmpty() || code.count('\0') == code.size();
}

// A put-away's line from an ordinary warehouse books into the box with the
// movement's decreasing sign: the sign counts for the box only through a
// warehouse that is physical itself.
double SignedQuantity(const THistoryLine& line)
{
    // With a physical header warehouse, sign 1 and quantity 5 give +5. With a blank one the same
    // line gives -5, and a line of any other sign gives +5.
    const bool physicalHeader = !BlankCode(line.warehousePhysical);
    const bool raises = physicalHeader ? line.sign == 1 : line.sign != 1;
    return raises ? line.quantity : -line.quantity;
}

} // namespace

int32_t BoxIdOfCode(TTopMan& man, const QString& code)
{
    // The key compares all 12 bytes, so a short code has to be padded first.
    const QByteArray padded = Padded(code.toLatin1(), 12);
    uint8_t key[255] = {};
    std::memcpy(key, padded.constData(), 12);
    schema::LOKBOX_Record box{};
    if (!man.Lokbox()->btrv(op::kGetEqual, &box, kBoxCodeKey, key))
        throw EBorvikaException(FillText(QStringLiteral("rsNotFoundLokboxCode=Nem található box (%s)"), {code}));
    return box.kod;
}

std::vector<THistoryLine> CollectLocationHistory(TTopMan& man, int32_t box, const QString& article,
                                                 const THistoryProgress& goOn)
{
    schema::LOKBOX_Record boxRecord{};
    man.FindLokbox(box, &boxRecord);
    const QByteArray code = Padded(article.toLatin1(), 8);

    TTopFile* items = man.Biztet();
    std::vector<THistoryLine> lines;
    uint8_t key[255] = {};
    // The key is the box id, then the 8-byte article; the date part stays zero, so reading starts
    // at the earliest item.
    std::memcpy(key, &box, sizeof box);
    std::memcpy(key + sizeof box, code.constData(), 8);
    schema::BIZTET_Record item{};
    // The stop callback is asked only for matching items. A stop does not discard anything: the
    // lines gathered so far are still sorted and returned.
    for (bool more = items->btrv(op::kGetGreaterOrEqual, &item, kItemsByBoxArticle, key);
         more && item.lokazon == box && std::memcmp(item.ckod, code.constData(), 8) == 0 && (!goOn || goOn());
         more = items->btrv(op::kGetNext, &item, kItemsByBoxArticle, key)) {
        THistoryLine line;
        line.type = item.btip;
        line.number = QByteArray(item.bszam, 8);
        std::copy(std::begin(item.bdatum), std::end(item.bdatum), line.date.begin());
        line.line = item.sor;
        line.article = code;
        line.quantity = item.menny;
        line.boxCode = QByteArray(boxRecord.azon, 12);
        line.partner = QByteArray(item.ugyf, 6);
        line.partnerPhysical = PhysicalOf(man, line.partner);
        line.movement = item.kod;
        line.unit = QByteArray(item.me, 2);

        uint8_t headerKey[255] = {};
        // The first 12 bytes of the item record serve as the header's key, so this relies on both
        // record layouts.
        std::memcpy(headerKey, &item, 12);
        schema::BIZFEJ_Record header{};
        // The loop's own step still runs on continue, so a skipped item does not end the walk.
        if (!man.Bizfej()->btrv(op::kGetEqual, &header, 0, headerKey))
            continue;
        line.warehouse = QByteArray(header.kulso_rakt, 6);
        line.warehousePhysical = PhysicalOf(man, line.warehouse);
        line.voucherId = header.iktszam;
        uint8_t movementKey[255] = {};
        std::memcpy(movementKey, &item.kod, 2);
        schema::MOZGAS_Record movement{};
        if (!man.Mozgas()->btrv(op::kGetEqual, &movement, 0, movementKey))
            continue;
        line.sign = movement.keszlet;
        lines.push_back(std::move(line));
    }

    // Index order alone is not enough, as the voucher id is known only from the header. Lines
    // equal in all three keep the order they were read in.
    std::stable_sort(lines.begin(), lines.end(), [](const THistoryLine& a, const THistoryLine& b) {
        if (a.date != b.date)
            return a.date < b.date;
        if (a.voucherId != b.voucherId)
            return a.voucherId < b.voucherId;
        return a.line < b.line;
    });
    double running = 0;
    for (THistoryLine& line : lines) {
        // Changes of +10 and -4 give running values 10 and 6.
        running += SignedQuantity(line);
        line.running = running;
    }
    return lines;
}

} // namespace stock
