// TLocation: look-ups, warehouse lists, boxes and box contents.
#include "app/stock/TLocation.h"

#include "app/stock/LocationSupport.h"
#include "app/stock/Locations.h"
#include "base/core/CodePage.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/LOKCIK.h"
#include "schema/records/MENNYI.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace stock {
namespace {

namespace op = engine::op;

constexpr uint8_t kBoxCodeKey = 1;       // LOKBOX: box code
constexpr uint8_t kLocationBoxWarehouseKey = 2;  // LOKBOX: warehouse, box code
constexpr uint8_t kPhysicalKey = 8;      // UGYFEL: physical warehouse
// Bits of the partner's kapcs field. GetPhysicalWarehouses treats a record with both set as a
// group, and a member needs bit 5 to be listed.
constexpr uint8_t kLocationBit1 = 1 << 1, kLocationBit5 = 1 << 5;

QString Code(const QByteArray& code) { return FromCp1250(code).trimmed(); }

} // namespace

// Splits the setting at semicolons and takes at most four units; further parts are ignored. With
// "KG;L" the first two entries become "KG" and "L " and the others keep their default. The count
// is limited to 0..4 independently of how many units were given.
TRoomUnits TRoomUnits::FromSettings(int count, const QString& units)
{
    TRoomUnits room;
    room.count = std::clamp(count, 0, 4);
    const QStringList parts = units.split(u';');
    for (int n = 0; n < 4 && n < parts.size(); ++n)
        room.unit[n] = Padded(ToCp1250(parts[n].trimmed()), 2);
    return room;
}

TLocation::TLocation(TTopMan& man, int decimals, TRoomUnits room) : man_(man), decimals_(decimals), units_(room)
{
    // Brings units that did not come through FromSettings to the same 2-character width.
    for (QByteArray& unit : units_.unit)
        unit = Padded(unit, 2);
}

TTopFile* TLocation::Partners() { return man_.Ugyfel(); }
// The file comes from man_, so methods of this class that read boxes can move each other's
// position. A walk or an update must therefore not rely on its position after calling one of them.
TTopFile* TLocation::Boxes() { return man_.Lokbox(); }

// Throws when there is no such article, so a caller may use the record without a check.
// FindPartner, FindBox and FindMovement follow the same rule.
void TLocation::FindArticle(const QByteArray& article, schema::CTORZS_Record& record)
{
    uint8_t key[255] = {};
    std::memcpy(key, Padded(article, 8).constData(), 8);
    if (!man_.Ctorzs()->btrv(op::kGetEqual, &record, 0, key))
        throw EBorvikaException(FillText(QStringLiteral("rsCikkNotFound=Nem található cikk (Kód: %s)"), {Code(article)}));
}

void TLocation::FindPartner(const QByteArray& partner, schema::UGYFEL_Record& record)
{
    uint8_t key[255] = {};
    std::memcpy(key, Padded(partner, 6).constData(), 6);
    if (!Partners()->btrv(op::kGetEqual, &record, 0, key))
        throw EBorvikaException(
            FillText(QStringLiteral("rsUgyfelNotFound=Nem található ügyfél (Kód: %s)"), {Code(partner)}));
}

void TLocation::FindBox(int32_t box, schema::LOKBOX_Record& record)
{
    uint8_t key[255] = {};
    // Box ids are binary 4-byte keys, unlike the blank-padded text keys of articles and partners.
    std::memcpy(key, &box, 4);
    if (!Boxes()->btrv(op::kGetEqual, &record, 0, key))
        throw EBorvikaException(
            FillText(QStringLiteral("rsNotFoundBox=Nem található box-rekord (%d)"), {QString::number(box)}));
}

void TLocation::FindMovement(uint16_t code, schema::MOZGAS_Record& record)
{
    uint8_t key[255] = {};
    std::memcpy(key, &code, 2);
    if (!man_.Mozgas()->btrv(op::kGetEqual, &record, 0, key))
        throw EBorvikaException(FillText(QStringLiteral("rsNotFoundMozgas=Nem található mozgás-rekord (Kód: %d)"),
                                         {QString::number(code)}));
}

// The content file's key 0 is the box id followed by the 8-character article code. The exact pair
// must exist, even if its quantity is 0, or the call throws.
double TLocation::GetBoxArticleDate(int32_t box, const QByteArray& article)
{
    uint8_t key[255] = {};
    std::memcpy(key, &box, 4);
    std::memcpy(key + 4, Padded(article, 8).constData(), 8);
    schema::LOKCIK_Record record{};
    if (!man_.Lokcik()->btrv(op::kGetEqual, &record, 0, key))
        throw EBorvikaException(FillText(QStringLiteral("rsBoxCikkNotFound=A %s cikk nem található a %d kódú boxban"),
                                         {Code(article), QString::number(box)}));
    return record.datum;
}

// A box code may occur in several warehouses, so all boxes with the code are walked and the
// warehouse is compared on each. The result is 0 when none matches, and the last one in key order
// if several do.
int32_t TLocation::FindBoxByCode(const QByteArray& warehouse, const QByteArray& boxCode)
{
    const QByteArray code = Padded(boxCode, 12), store = Padded(warehouse, 6);
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 12);
    schema::LOKBOX_Record box{};
    int32_t found = 0;
    for (bool more = Boxes()->btrv(op::kGetEqual, &box, kBoxCodeKey, key);
         more && std::memcmp(box.azon, code.constData(), 12) == 0;
         more = Boxes()->btrv(op::kGetNext, &box, kBoxCodeKey, key))
        if (std::memcmp(box.raktar, store.constData(), 6) == 0)
            found = box.kod;
    return found;
}

bool TLocation::IsLocationWarehouseCode(const QByteArray& warehouse)
{
    return IsLocationWarehouse(Partners(), Boxes(), Padded(warehouse, 6));
}

bool TLocation::WarehouseHasBoxes(const QByteArray& warehouse)
{
    const QByteArray store = Padded(warehouse, 6);
    uint8_t key[255] = {};
    std::memcpy(key, store.constData(), 6);
    schema::LOKBOX_Record box{};
    // One read is enough: the key sorts by warehouse first, so the first entry at or after the
    // bare warehouse code belongs to it if it has a box at all.
    return Boxes()->btrv(op::kGetGreaterOrEqual, &box, kLocationBoxWarehouseKey, key)
           && std::memcmp(box.raktar, store.constData(), 6) == 0;
}

QString TLocation::UnitText(const QByteArray& unit)
{
    uint8_t key[255] = {};
    std::memcpy(key, Padded(unit, 2).constData(), 2);
    schema::MENNYI_Record record{};
    // GreaterOrEqual may land on the following unit, so the code is compared before the name is
    // used. A unit KG named kilogramm gives "KG-kilogramm"; an unknown unit gives its bare code.
    if (man_.Mennyi()->btrv(op::kGetGreaterOrEqual, &record, 0, key)
        && Trimmed(record.kod1, 2) == Code(unit))
        return (Trimmed(record.kod1, 2) + u'-' + FromCp1250(QByteArrayView(record.nev, 20))).trimmed();
    return Code(unit);
}

// Built once for the life of the object; later changes to partners or boxes do not show. The
// separate flag keeps an empty result from being built again at every call.
const std::vector<TWarehouseEntry>& TLocation::GetLocationWarehouses()
{
    if (warehousesBuilt_)
        return warehouses_;
    warehousesBuilt_ = true;
    TTopFile* partners = Partners();
    uint8_t key[255] = {};
    schema::UGYFEL_Record partner{};
    for (bool more = partners->btrv(op::kGetFirst, &partner, 0, key); more;
         more = partners->btrv(op::kGetNext, &partner, 0, key)) {
        const schema::UGYFEL_Record current = partner;
        if (IsLocationWarehouseRec(partners, Boxes(), current))
            warehouses_.push_back({Trimmed(current.nev, 40), QByteArray(current.kod, 6)});
        std::memcpy(key, current.kod, 6);  // the check moved the file
        // Puts the position back on the current partner by its code, since the Next of the loop
        // continues from there.
        partners->btrv(op::kGetEqual, &partner, 0, key);
    }
    return warehouses_;
}

const std::vector<TWarehouseEntry>& TLocation::GetWarehouseRoots()
{
    if (rootsBuilt_)
        return roots_;
    // The flag is set before the walk and, as with the list above, the result is kept for the life
    // of the object.
    rootsBuilt_ = true;
    TTopFile* partners = Partners();
    QStringList codes;
    uint8_t key[255] = {};
    schema::UGYFEL_Record partner{};
    // Each physical-warehouse code once, through its first partner.
    for (bool more = partners->btrv(op::kGetGreater, &partner, kPhysicalKey, key); more;
         more = partners->btrv(op::kGetGreater, &partner, kPhysicalKey, key)) {
        const schema::UGYFEL_Record current = partner;
        // One partner stands for its whole physical code. If that code is a group its members are
        // collected, otherwise the code itself.
        if (IsLocationWarehouseRec(nullptr, nullptr, current)) {
            const QByteArray physical(current.raktar, 6);
            if (!ListGroupMembers(partners, nullptr, physical, &codes))
                codes.append(Code(physical));
        }
        // Seeking past the code skips its remaining partners: with codes A, A, B only two records
        // are read. As every step seeks by key, it does not matter where the group look-up left
        // the file.
        std::memcpy(key, current.raktar, 6);  // the next greater code
    }
    for (const QString& code : codes) {
        schema::UGYFEL_Record root{};
        uint8_t rootKey[255] = {};
        std::memcpy(rootKey, Padded(ToCp1250(code), 6).constData(), 6);
        // A code without a partner record of its own has no name to show and is dropped.
        if (partners->btrv(op::kGetEqual, &root, 0, rootKey))
            roots_.push_back({Trimmed(root.nev, 40), QByteArray(root.kod, 6)});
    }
    // Partners were met in order of physical code, so the list is put in name order here; equal
    // names keep the order in which they were found.
    std::stable_sort(roots_.begin(), roots_.end(),
                     [](const TWarehouseEntry& a, const TWarehouseEntry& b) { return a.text < b.text; });
    return roots_;
}

QStringList TLocation::GetWarehouseMembers(const QByteArray& warehouse)
{
    schema::UGYFEL_Record partner{};
    man_.FindUgyfel(Code(warehouse), &partner);
    QStringList members;
    // A warehouse that does not use locations gives an empty list, which makes FillArrangeList
    // return nothing for it.
    if (!IsLocationWarehouseCode(warehouse))
        return members;
    const QByteArray physical(partner.raktar, 6);
    if (IsLocationGroup(Partners(), nullptr, physical))
        ListGroupMembers(Partners(), nullptr, physical, &members);
    else
        members.append(FromCp1250(physical));
    return members;
}

// Follows the warehouse to its physical warehouse, then to the members if that is a group. Only
// the last answer is kept, so alternating between two warehouses reads the files each time. The
// returned reference is to that one list and changes with the next call for another warehouse.
const QStringList& TLocation::GetPhysicalWarehouses(const QByteArray& warehouse)
{
    const QByteArray code = Padded(warehouse, 6);
    if (physicalBuilt_ && code == physicalFor_)
        return physical_;
    physical_.clear();
    schema::UGYFEL_Record logical{}, physical{};
    FindPartner(code, logical);
    FindPartner(QByteArray(logical.raktar, 6), physical);
    if ((physical.kapcs & (kLocationBit1 | kLocationBit5)) == (kLocationBit1 | kLocationBit5)) {
        // A member can name its group in gy1 or gy2, which keys 4 and 5 index, so both are walked.
        for (uint8_t keyNum : {uint8_t(4), uint8_t(5)}) {
            uint8_t key[255] = {};
            std::memcpy(key, physical.kod, 6);
            schema::UGYFEL_Record member{};
            for (bool more = Partners()->btrv(op::kGetGreaterOrEqual, &member, keyNum, key);
                 more && std::memcmp(keyNum == 4 ? member.gy1 : member.gy2, physical.kod, 6) == 0;
                 more = Partners()->btrv(op::kGetNext, &member, keyNum, key)) {
                const QString memberCode = Trimmed(member.kod, 6);
                // A member that names the group in both fields is listed once. The box check comes
                // last because it costs a read, and it reads the box file only, so the partner
                // walk keeps its position.
                if (member.ervenyes != 0 && (member.kapcs & kLocationBit5) && !physical_.contains(memberCode)
                    && WarehouseHasBoxes(QByteArray(member.kod, 6)))
                    physical_.append(memberCode);
            }
        }
    } else {
        physical_.append(Trimmed(physical.kod, 6));
    }
    physicalFor_ = code;
    physicalBuilt_ = true;
    return physical_;
}

// Refuses a blank code and one already used by another box of the same warehouse; other warehouses
// may use it. ownBox lets a box keep its own code when it is updated, and AddBox passes 0 as it
// has no id yet. The check moves the box file.
void TLocation::CheckBoxCode(const QByteArray& warehouse, const QByteArray& code, int32_t ownBox)
{
    if (Code(code).isEmpty())
        throw EBorvikaException(Tr(QStringLiteral("rsNoBoxCode=Hiányzó box azonosító")));
    const QByteArray padded = Padded(code, 12), store = Padded(warehouse, 6);
    uint8_t key[255] = {};
    std::memcpy(key, padded.constData(), 12);
    schema::LOKBOX_Record box{};
    for (bool more = Boxes()->btrv(op::kGetEqual, &box, kBoxCodeKey, key);
         more && std::memcmp(box.azon, padded.constData(), 12) == 0;
         more = Boxes()->btrv(op::kGetNext, &box, kBoxCodeKey, key))
        if (box.kod != ownBox && std::memcmp(box.raktar, store.constData(), 6) == 0)
            throw EBorvikaException(
                Tr(QStringLiteral("rsBoxCodeExists=A box azonosító ebben a raktárban már létezik")));
}

schema::LOKBOX_Record TLocation::AddBox(const QByteArray& code, const QByteArray& name, const QByteArray& warehouse,
                                        const std::array<double, 4>& limits)
{
    schema::LOKBOX_Record record{};
    InOwnTransaction([&] {
        CheckBoxCode(warehouse, code, 0);
        TTopFile* boxes = Boxes();
        uint8_t key[255] = {};
        schema::LOKBOX_Record last{};
        // The next id follows the highest one in the file; an empty file starts at 1.
        int32_t id = boxes->btrv(op::kGetLast, &last, 0, key) ? last.kod + 1 : 1;
        record = schema::LOKBOX_Record{};
        std::memcpy(record.azon, Padded(code, 12).constData(), 12);
        std::memcpy(record.nev, Padded(name, 40).constData(), 40);
        std::memcpy(record.raktar, Padded(warehouse, 6).constData(), 6);
        record.csoport = -1;
        std::copy(limits.begin(), limits.end(), record.korlat);
        // Another workstation may have taken the id since the read.
        for (;; ++id) {
            // If the last id read was 41, 42 is tried first, and 43 if that one is taken. Only a
            // duplicate key leads to another try; any other status ends the call with an
            // exception.
            record.kod = id;
            if (boxes->btrv(op::kInsert, &record, 0, key))
                return;
            if (boxes->Status != engine::status::kDuplicateKey)
                throw SaveFailed(*boxes);
        }
    });
    return record;
}

void TLocation::UpdateBox(int32_t box, const QByteArray& code, const QByteArray& name,
                          const std::array<double, 4>& limits)
{
    InOwnTransaction([&] {
        TTopFile* boxes = Boxes();
        uint8_t key[255] = {};
        std::memcpy(key, &box, 4);
        schema::LOKBOX_Record record{};
        // The first read only finds the box's warehouse, which the caller does not pass and the
        // code check needs.
        if (!boxes->btrv(op::kGetEqual, &record, 0, key))
            throw UpdateFailed(*boxes);
        CheckBoxCode(QByteArray(record.raktar, 6), code, box);
        std::memcpy(key, &box, 4);
        // CheckBoxCode has moved the file, and an update writes to the current record, so the box
        // must be read again right before it.
        if (!boxes->btrv(op::kGetEqual, &record, 0, key))
            throw UpdateFailed(*boxes);
        std::memcpy(record.azon, Padded(code, 12).constData(), 12);
        std::memcpy(record.nev, Padded(name, 40).constData(), 40);
        std::copy(limits.begin(), limits.end(), record.korlat);
        if (!boxes->btrv(op::kUpdate, &record, 0, key))
            throw UpdateFailed(*boxes);
    });
}

void TLocation::SetBoxLimits(const std::vector<int32_t>& boxes, const std::array<double, 4>& limits)
{
    InOwnTransaction([&] {
        for (int32_t id : boxes) {
            uint8_t key[255] = {};
            std::memcpy(key, &id, 4);
            schema::LOKBOX_Record record{};
            const bool read = Boxes()->btrv(op::kGetEqual, &record, 0, key);
            if (read)
                std::copy(limits.begin(), limits.end(), record.korlat);
            // The first box that cannot be read or written stops the run. The message ends with
            // the box code if the record was read, otherwise with the bare id, as in " - 17".
            if (!read || !Boxes()->btrv(op::kUpdate, &record, 0, key))
                throw EBorvikaException(UpdateFailed(*Boxes()).Message() + QStringLiteral(" - ")
                                        + (read ? Trimmed(record.azon, 12) : QString::number(id)));
        }
    });
}

// Content rows with quantity 0 do not count, but a negative quantity makes the box not empty. A
// box without any rows is empty, and so is an id that does not exist.
bool TLocation::BoxIsEmpty(int32_t box)
{
    uint8_t key[255] = {};
    std::memcpy(key, &box, 4);
    schema::LOKCIK_Record content{};
    // With the article part of the key left at zero bytes, the search starts at the first content
    // row of the box.
    for (bool more = man_.Lokcik()->btrv(op::kGetGreaterOrEqual, &content, 0, key); more && content.box == box;
         more = man_.Lokcik()->btrv(op::kGetNext, &content, 0, key))
        if (content.menny != 0)
            return false;
    return true;
}

void TLocation::MoveEmptyBox(int32_t box, const QByteArray& warehouse)
{
    InOwnTransaction([&] {
        // Checked inside the same transaction block as the update. Only the box record changes:
        // content rows refer to the box by id, not by warehouse.
        if (!BoxIsEmpty(box))
            throw EBorvikaException(Tr(QStringLiteral("rsBoxNotEmpty=A box nem üres, nem helyezhető át")));
        uint8_t key[255] = {};
        std::memcpy(key, &box, 4);
        schema::LOKBOX_Record record{};
        if (!Boxes()->btrv(op::kGetEqual, &record, 0, key))
            throw UpdateFailed(*Boxes());
        std::memcpy(record.raktar, Padded(warehouse, 6).constData(), 6);
        if (!Boxes()->btrv(op::kUpdate, &record, 0, key))
            throw UpdateFailed(*Boxes());
    });
}

// Adds a signed change to the article's quantity in the box and creates the row if needed, unless
// mustExist is set. A row that reaches 0 is kept, not deleted. AllowNegative turns off both the
// refusal and the rounding up to 0.
void TLocation::AddArticleToBox(int32_t box, const char (&article)[8], double change, double date, bool mustExist)
{
    const QString code = Trimmed(article, 8);
    auto negative = [&](double quantity) {
        return EBorvikaException(
            FillText(QStringLiteral("rsNegativMennyiseg=A %s cikkből a mennyiség negatív értékre csökkent (%d)"),
                     {code, QString::number(static_cast<qint64>(std::trunc(quantity)))}));
    };
    TTopFile* file = man_.Lokcik();
    uint8_t key[255] = {};
    std::memcpy(key, &box, 4);
    std::memcpy(key + 4, article, 8);
    schema::LOKCIK_Record record{};
    if (file->btrv(op::kGetEqual, &record, 0, key)) {
        // The date starts anew only when the box held none of the article; adding to existing
        // stock keeps the earlier date.
        if (record.menny == 0)
            record.datum = date;
        double quantity = record.menny + change;
        const double scale = std::pow(10.0, decimals_);
        // The sign is judged at the configured precision. With 2 decimals, -0.004 rounds to 0 and
        // is accepted, while -0.006 rounds to -0.01 and is refused.
        if (std::round(quantity * scale) / scale < 0 && !AllowNegative)
            throw negative(quantity);
        const double eps = decimals_ > 0 ? 1 / scale : 0;
        // With decimals in use, a tiny negative remainder that passed the check is stored as
        // exactly 0. BoxIsEmpty and the date rule above compare with 0 exactly and would otherwise
        // take it for stock.
        if (!AllowNegative && quantity < 0 && std::fabs(quantity - std::round(quantity)) <= eps)
            quantity = 0;
        record.menny = quantity;
        if (!file->btrv(op::kUpdate, &record, 0, key))
            throw UpdateFailed(*file);
        return;
    }
    if (mustExist)
        throw EBorvikaException(FillText(QStringLiteral("rsBoxCikkNotFound=A %s cikk nem található a %d kódú boxban"),
                                         {code, QString::number(box)}));
    if (change < 0 && !AllowNegative)
        throw negative(change);
    record = schema::LOKCIK_Record{};
    record.box = box;
    std::memcpy(record.ckod, article, 8);
    record.menny = change;
    record.datum = date;
    if (!file->btrv(op::kInsert, &record, 0, key))
        throw SaveFailed(*file);
}

std::vector<TRaktarCikkItem> TLocation::FillArrangeList(const QByteArray& warehouse)
{
    std::vector<TRaktarCikkItem> items;
    // Filled on the first box row of an article and shared by all members, so the stock file is
    // read once for each article.
    std::map<QByteArray, double> stockOf;  // the relocatable stock, per article
    const QByteArray logical = Padded(warehouse, 6);
    for (const QString& member : GetWarehouseMembers(warehouse)) {
        const QByteArray store = Padded(ToCp1250(member), 6);
        // Marks where this member's items begin, so that the pass after the walk completes only
        // the new ones.
        const size_t first = items.size();
        uint8_t boxKey[255] = {};
        std::memcpy(boxKey, store.constData(), 6);
        schema::LOKBOX_Record box{};
        for (bool more = Boxes()->btrv(op::kGetGreaterOrEqual, &box, kLocationBoxWarehouseKey, boxKey);
             more && std::memcmp(box.raktar, store.constData(), 6) == 0;
             more = Boxes()->btrv(op::kGetNext, &box, kLocationBoxWarehouseKey, boxKey)) {
            uint8_t key[255] = {};
            std::memcpy(key, &box.kod, 4);
            schema::LOKCIK_Record content{};
            for (bool in = man_.Lokcik()->btrv(op::kGetGreaterOrEqual, &content, 0, key); in && content.box == box.kod;
                 in = man_.Lokcik()->btrv(op::kGetNext, &content, 0, key)) {
                if (content.menny <= 0)
                    continue;
                const QByteArray article(content.ckod, 8);
                auto stock = stockOf.find(article);
                if (stock == stockOf.end()) {
                    uint8_t stockKey[255] = {};
                    // The stock is looked up for the warehouse asked for, not for the member that
                    // holds the box. An article without a stock record counts as 0 and is left
                    // out.
                    std::memcpy(stockKey, logical.constData(), 6);
                    std::memcpy(stockKey + 6, content.ckod, 8);
                    schema::AKESZL_Record total{};
                    const double value =
                        man_.Akeszl()->btrv(op::kGetEqual, &total, 0, stockKey) ? double(total.menny) : 0.0;
                    stock = stockOf.emplace(article, value).first;
                }
                if (stock->second == 0)
                    continue;
                schema::CTORZS_Record record{};
                FindArticle(article, record);
                // Every box row of an article carries the same total: with 20 in stock and boxes
                // of 5 and 8, both items show 20. The box code stays empty until the walk is over.
                items.push_back({Trimmed(content.ckod, 8), Trimmed(record.cnev, 40), content.menny, content.box, {},
                                 stock->second, content.datum});
            }
        }
        // Done after the walk because FindBox reads the box file by another key and would lose the
        // position that the Next above depends on.
        for (size_t i = first; i < items.size(); ++i) {
            schema::LOKBOX_Record itemBox{};
            FindBox(items[i].box, itemBox);
            items[i].boxCode = Trimmed(itemBox.azon, 12);
        }
    }
    return items;
}

} // namespace stock
