// TLocation: the room left in boxes per capacity unit, and the line boxes.
#include "app/stock/TLocation.h"

#include "app/stock/LocationSupport.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/LOKCIK.h"

#include <cstring>

namespace stock {

namespace op = engine::op;

// Returns the kept room if a reservation or release has stored one, else computes it from the
// box's limits and contents. The computed value is not stored here; only ChangeBoxRoom does that.
TBoxRoom TLocation::GetFreeRoom(int32_t box)
{
    schema::LOKBOX_Record record{};
    uint8_t boxKey[255] = {};
    std::memcpy(boxKey, &box, 4);
    // Read before the kept room is looked up, so a missing box raises even when the table has an
    // entry for it.
    if (!Boxes()->btrv(op::kGetEqual, &record, 0, boxKey))
        throw EBorvikaException(
            FillText(QStringLiteral("rsBoxNotFound=Nem található box (Kód: %d)"), {QString::number(box)}));
    if (const auto kept = room_.find(box); kept != room_.end())
        return kept->second;
    TBoxRoom room;
    for (int n = 0; n < 4; ++n) {
        room.free[n] = record.korlat[n];
        // A limit of zero means no limit. Its free figure has no meaning then, so callers must
        // test the flag first.
        room.unlimited[n] = record.korlat[n] == 0;
    }
    uint8_t key[255] = {};
    std::memcpy(key, &box, 4);
    schema::LOKCIK_Record content{};
    for (bool more = man_.Lokcik()->btrv(op::kGetGreaterOrEqual, &content, 0, key); more && content.box == box;
         more = man_.Lokcik()->btrv(op::kGetNext, &content, 0, key)) {
        // Each content row is converted to the capacity units and subtracted: a limit of 100 with
        // rows of 30 and 25 leaves 45. An overfilled box ends below zero.
        const std::array<double, 4> used = ToRoomUnits(QByteArray(content.ckod, 8), content.menny);
        for (int n = 0; n < units_.count; ++n)
            room.free[n] -= used[n];
    }
    return room;
}

std::array<double, 4> TLocation::ToRoomUnits(const QByteArray& article, double quantity)
{
    std::array<double, 4> converted{};
    // Without capacity units the article is not even looked up, so an unknown code raises only
    // when units are set.
    if (units_.count == 0)
        return converted;
    schema::CTORZS_Record record{};
    FindArticle(article, record);
    const QByteArray own(record.mee, 2), code(record.ckod, 8);
    calc_.MennyiFile = man_.Mennyi();
    // A quantity already in the capacity unit is taken as it is; only other units go through the
    // converter, which needs its file set beforehand.
    for (int n = 0; n < units_.count; ++n)
        converted[n] = own == units_.unit[n] ? quantity : calc_.ConvertQuantity(own, units_.unit[n], code, quantity);
    return converted;
}

bool TLocation::FitsInRoom(const QByteArray& article, const TBoxRoom& room, double quantity)
{
    const std::array<double, 4> needed = ToRoomUnits(article, quantity);
    for (int n = 0; n < units_.count; ++n)
        if (!room.unlimited[n] && needed[n] > room.free[n])
            return false;
    return true;
}

bool TLocation::QuantityFits(int32_t box, const QByteArray& article, double quantity)
{
    return FitsInRoom(article, GetFreeRoom(box), quantity);
}

// Works on a copy and stores it only on success. With 10 free, reserving 4 keeps 6, while
// reserving 12 gives -2, returns false and changes nothing. A release also fails if a limited unit
// is still below zero afterwards.
bool TLocation::ChangeBoxRoom(int32_t box, const QByteArray& article, int sign, double quantity)
{
    const std::array<double, 4> converted = ToRoomUnits(article, quantity);
    const auto kept = room_.find(box);
    TBoxRoom room = kept != room_.end() ? kept->second : GetFreeRoom(box);
    bool result = true;
    for (int n = 0; n < 4; ++n) {
        if (room.unlimited[n]) {
            room.free[n] = 0;
            continue;
        }
        room.free[n] -= sign * converted[n];
        result = result && room.free[n] >= 0;
    }
    // A reservation must also fit the room as it stood before.
    if (result && sign > 0)
        result = QuantityFits(box, article, quantity);
    // Stored only after the fit check, because QuantityFits reads the same table and would
    // otherwise count the reservation twice.
    if (result)
        room_[box] = room;
    return result;
}

bool TLocation::ReserveBoxRoom(int32_t box, const QByteArray& article, double quantity)
{
    return ChangeBoxRoom(box, article, +1, quantity);
}

bool TLocation::ReleaseBoxRoom(int32_t box, const QByteArray& article, double quantity)
{
    return ChangeBoxRoom(box, article, -1, quantity);
}

bool TLocation::MoveBoxRoom(int32_t from, int32_t to, double quantity, const QByteArray& article)
{
    // A move that does not fit leaves the room as it was, the source's too.
    const std::map<int32_t, TBoxRoom> before = room_;
    // Releasing first lets a move within one box succeed: with 2 free, moving 5 goes to 7 and back
    // to 2. The release is already stored when the reservation fails, hence the restore.
    if (ReleaseBoxRoom(from, article, quantity) && ReserveBoxRoom(to, article, quantity))
        return true;
    room_ = before;
    return false;
}

void TLocation::ClearBoxRoom()
{
    // The line boxes go together with the reservations, so callers lose both at once.
    room_.clear();
    lineBoxes_.clear();
}

TLineBox TLocation::GetLineBox(const QString& key) const
{
    const auto found = lineBoxes_.find(key);
    // An unknown key yields box 0, a blank article and quantity 0, not an error.
    return found != lineBoxes_.end() ? found->second : TLineBox{};
}

} // namespace stock
