/*
 * Walks the stock items of an article by date and adds each accepted one to the slots of the
 * warehouses it concerns. Takes decides on an item and, as it does so, leaves its direction,
 * voucher header and partner in members; Buyer, the routing and the valuation then use those, so
 * they are valid only after Takes has returned true and until the next item. The object passes
 * itself to AddStockItem as the valuer, and Value reads the current item's amount and the
 * article's prices from members too. One object therefore handles one article at a time.
 */
#include "app/stocklists/rules/StockListRun.h"

#include "app/costs/CostRecords.h"
#include "app/records/units/TMennyCalc.h"
#include "base/core/TSysr.h"
#include "base/settings/Tert.h"
#include "base/userfields/TCtkiegx.h"
#include "base/records/TTopFile.h"
#include "base/settings/WarehouseLetters.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SPECAR.h"

#include <algorithm>
#include <cstring>

namespace stocklists {

namespace {

namespace op = engine::op;

constexpr uint8_t kStockListRunArticleDateKey = 7;     // BIZTET (article, fulfilment date)
constexpr uint8_t kStornoType = 9;
constexpr uint8_t kWarehousePartner = 0x20;  // UGYFEL kapcs
constexpr uint8_t kForeignStock = 0x01;      // UGYFEL kapcs2

QByteArray Field(const char* field, int width)
{
    return QByteArray(field, width);
}

bool Blank(const QByteArray& code)
{
    return code.trimmed().isEmpty();
}

PackedDate Date(const uint8_t (&date)[4])
{
    return PackedDate{date[0], date[1], date[2], date[3]};
}

} // namespace

TStockListRun::TStockListRun(TTopMan& man, TStockListParams params)
    : man_(man), params_(std::move(params)), units_(std::make_unique<TMennyCalc>())
{
    // ForceNew is raised again before each of the three requests. The item walk goes on with
    // get-next on items_ while headers_ and partners_ are searched for every item, so its position
    // must not be disturbed by other reads.
    man.ForceNew = true;
    items_ = man.Biztet();
    man.ForceNew = true;
    headers_ = man.Bizfej();
    man.ForceNew = true;
    partners_ = man.Ugyfel();
    units_->MennyiFile = man.Mennyi();
    // Without the setting the pointer stays null, which Buyer takes as the sign that there are no
    // user fields.
    if (Sysr().ugyffield)
        partnerFields_ = std::make_unique<TCtkiegx>(man.Utkieg(), nullptr);
}

TStockListRun::~TStockListRun() = default;

bool TStockListRun::ReadPartner(const char* code, schema::UGYFEL_Record& partner)
{
    uint8_t key[255] = {};
    std::memcpy(key, code, 6);
    // Cleared first, so the previous partner's flags do not linger when the code is not found. The
    // code is a fixed field of 6 bytes without a terminator.
    partner = schema::UGYFEL_Record{};
    return partners_->btrv(op::kGetEqual, &partner, 0, key);
}

bool TStockListRun::InSet(const QByteArray& code) const
{
    // The comparison is exact after padding, so params_.Codes must hold codes filled with blanks
    // to 6.
    return std::find(params_.Codes.begin(), params_.Codes.end(), code.leftJustified(6, ' ', true))
           != params_.Codes.end();
}

// The article's warehouse, from the header's letter when it is blank and the
// letters are on; the article record itself stays as it is.
QByteArray TStockListRun::ArticleWarehouse(char letter) const
{
    schema::CTORZS_Record article = article_;
    if (Blank(Field(article.rkod, 6)) && Sysr().defrakt)
        FillWarehouseFromLetter(article, letter);
    return Field(article.rkod, 6);
}

bool TStockListRun::Takes(const schema::BIZTET_Record& item)
{
    uint8_t key[255] = {};
    schema::MOZGAS_Record movement{};
    std::memcpy(key, &item.kod, 2);
    if (!man_.Mozgas()->btrv(op::kGetEqual, &movement, 0, key) || movement.keszlet == 0)
        return false;
    // Kept for the caller: a movement with keszlet 0 does not move stock and has been refused
    // above.
    direction_ = movement.keszlet;
    schema::UGYFEL_Record itemPartner{};
    if (!ReadPartner(item.ugyf, itemPartner))
        return false;
    // An item is dropped when a storno voucher refers to it. This search uses headers_ as well, so
    // the item's own header is read only afterwards.
    const auto referring = costs::records::ReferringHeaders(headers_, reinterpret_cast<const uint8_t*>(&item));
    if (std::any_of(referring.begin(), referring.end(),
                    [](const schema::BIZFEJ_Record& header) { return header.btip == kStornoType; }))
        return false;
    std::memset(key, 0, sizeof key);
    // The first 12 bytes of an item are the key of its voucher header.
    std::memcpy(key, &item, 12);
    if (!headers_->btrv(op::kGetEqual, &header_, 0, key))
        return false;
    if (params_.Ownership != TStockOwnership::All) {
        schema::UGYFEL_Record warehouse{};
        // A voucher without an outside warehouse, or with one that is not found, counts as own
        // stock. The warehouse is read into a local record, as partner_ is meant for the voucher's
        // partner.
        const bool foreign = !Blank(Field(header_.kulso_rakt, 6)) && ReadPartner(header_.kulso_rakt, warehouse)
                             && (warehouse.kapcs2 & kForeignStock);
        if (foreign != (params_.Ownership == TStockOwnership::Foreign))
            return false;
    }
    if (!ReadPartner(header_.ugyf, partner_))
        return false;
    // The voucher's warehouse comes first and the article's only when that is blank. An item
    // outside the set still passes if its partner is itself a warehouse of the set, as the other
    // side of a transfer.
    QByteArray warehouse = Field(header_.kulso_rakt, 6);
    if (Blank(warehouse))
        warehouse = ArticleWarehouse(header_.TelepKod);
    return InSet(warehouse) || ((partner_.kapcs & kWarehousePartner) && InSet(Field(partner_.kod, 6)));
}

// The excise licence is the voucher partner's user field named by ERT
// "jovedeki".
TStockBuyer TStockListRun::Buyer(const schema::CTORZS_Record& article)
{
    QByteArray licence;
    if (partnerFields_) {
        // The lookup key is 8 wide, the partner code 6; the last two places stay blank.
        char key[8];
        std::memset(key, ' ', sizeof key);
        std::memcpy(key, partner_.kod, 6);
        licence = partnerFields_->GetFieldTextByCode(key, Ert().jovedeki).toUtf8();
    }
    return StockBuyer(article.bevall, Field(partner_.adoszam, 20), partnerFields_ != nullptr, licence);
}

double TStockListRun::Value(const TStockItem& item, int sign, bool opening) const
{
    // The choice depends on whether the item falls in the opening and on its voucher type, so one
    // item can be valued by a different setting in each case.
    const int choice = StockValuationChoice(opening, item.Type, params_.OpeningChoice, params_.ReceiptChoice,
                                            params_.IssueChoice);
    // The on-line cost engine keeps no unit costs here: choice 9 values at 0.
    return StockValue(choice, sign, amount_, item.Quantity, prices_, 0);
}

std::vector<TStockSlot> TStockListRun::Article(const schema::CTORZS_Record& article)
{
    article_ = article;
    std::vector<TStockSlot> sums(params_.Codes.size() + 1);
    // Reset for every article: one without a SPECAR record is valued at prices of 0, not at those
    // of the article before it. When all three choices are 0 the record is not read.
    prices_ = {};
    uint8_t key[255] = {};
    if (params_.OpeningChoice > 0 || params_.ReceiptChoice > 0 || params_.IssueChoice > 0) {
        std::memcpy(key, article.ckod, 8);
        schema::SPECAR_Record special{};
        if (man_.Specar()->btrv(op::kGetEqual, &special, 0, key))
            std::copy(std::begin(special.ar), std::end(special.ar), prices_.begin());
    }
    const QByteArray unit = Field(article.mee, 2);
    schema::BIZTET_Record item{};
    // The date part of the key is zero, so the walk begins at the article's earliest item; what
    // precedes the period is needed for the opening. Within an article the key runs by date, so
    // the first item after To ends the walk.
    std::memset(key, 0, sizeof key);
    std::memcpy(key, article.ckod, 8);
    for (bool on = items_->btrv(op::kGetGreaterOrEqual, &item, kStockListRunArticleDateKey, key);
         on && std::memcmp(item.ckod, article.ckod, 8) == 0
         && std::memcmp(item.tdatum, &params_.To, sizeof(PackedDate)) <= 0;
         on = items_->btrv(op::kGetNext, &item, kStockListRunArticleDateKey, key)) {
        // Takes must run before anything below, which reads the members it fills.
        if (item.stat == 0 || !Takes(item))
            continue;
        TStockItem entry;
        entry.Type = item.btip;
        entry.Direction = direction_;
        entry.Code = item.kod;
        entry.Date = Date(item.tdatum);
        entry.Quantity = item.menny;
        // Quantities are summed in the article's own unit, so an item booked in another is
        // converted first.
        if (Field(item.me, 2) != unit)
            entry.Quantity = units_->ConvertQuantity(Field(item.me, 2), unit, Field(article.ckod, 8), item.menny);
        entry.Buyer = Buyer(article);
        // Set before AddStockItem, which gets the value through Value and not from the entry.
        amount_ = item.ertek;
        const bool warehousePartner = partner_.kapcs & kWarehousePartner;
        QByteArray routing = Field(header_.kulso_rakt, 6);
        // With the warehouse letters on, a blank warehouse is resolved from the article as in
        // Takes; with them off the item is routed under the fixed code "DEF   ".
        if (Blank(routing))
            routing = Sysr().defrakt ? ArticleWarehouse(header_.TelepKod) : QByteArray("DEF   ");
        // One item may yield several targets, each with its own side; a slot number must lie
        // within 0 and the number of codes.
        for (const TSlotSide& target : StockItemSlots(params_.Codes, routing, warehousePartner, Field(partner_.kod, 6)))
            AddStockItem(sums[size_t(target.Slot)], entry, target.Side, params_.Rules, *this);
    }
    return sums;
}

} // namespace stocklists
