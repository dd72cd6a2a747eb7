/*
 * Builds an article's stock card by merging two date-ordered streams: its own BIZTET item rows and
 * the BIZVAR rows in which it was used as material. THead holds the current row of each stream and
 * picks the earlier one. Count decides whether that row belongs on the card and with what signed
 * quantity. WalkRows first sums everything before the period into the opening balance and then
 * prints the period's lines with a running balance. The streams rely on the positions of private
 * cursors between calls, so lookups go through other cursors.
 */
#include "app/stock/StockCard.h"

#include "app/records/units/TMennyCalc.h"
#include "base/core/CodePage.h"
#include "base/core/TRst.h"
#include "base/records/TTopFile.h"
#include "base/settings/WarehouseLetters.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UTKALK.h"

#include <algorithm>
#include <cstring>

namespace stock {

namespace {

namespace op = engine::op;

constexpr uint8_t kArticleDateKey = 7;  // BIZTET (article, fulfilment date)
constexpr uint8_t kMaterialKey = 1;     // BIZVAR (material article, date)
constexpr uint8_t kStornoType = 9;
constexpr uint8_t kPlanningType = 14;
// Stands for the date of an exhausted stream; its bytes compare higher than those of any real
// date.
constexpr PackedDate kNoDate{0xFF, 0xFF, 0xFF, 0xFF};

bool Same(const void* a, const void* b, size_t length)
{
    return std::memcmp(a, b, length) == 0;
}

// Both blanks and zero bytes count as empty, so an unset field is recognised whether it was padded
// or just cleared.
bool Blank(const char* field, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        if (field[i] != ' ' && field[i] != 0)
            return false;
    return true;
}

// Byte order serves as date order, which holds because the packed date begins with its most
// significant byte.
int Compare(const PackedDate& a, const PackedDate& b)
{
    return std::memcmp(&a, &b, sizeof a);
}

PackedDate DateOf(const uint8_t (&packed)[4])
{
    PackedDate date;
    std::memcpy(&date, packed, sizeof date);
    return date;
}

} // namespace

// The merge state of one article: the current row of each stream with a flag telling whether it is
// still on the article. productRow and the two component flags belong to the current component row
// and are refreshed by ReadProduct whenever that stream moves.
struct TStockCard::THead {
    schema::CTORZS_Record article;
    schema::BIZTET_Record item;
    bool itemOn = false;
    schema::BIZVAR_Record component;
    bool componentOn = false;
    schema::BIZTET_Record productRow;
    bool componentsCountByKind = false;
    bool componentsShown = false;

    PackedDate ItemDate() const { return itemOn ? DateOf(item.tdatum) : kNoDate; }
    PackedDate ComponentDate() const
    {
        // Component rows store a three-byte date, which has to be widened to the four-byte form
        // before it can be compared with item dates.
        return componentOn ? TPrfStdDates::ToPacked(Date3{component.tdatum[0], component.tdatum[1],
                                                          component.tdatum[2]})
                           : kNoDate;
    }
    enum TPick { None, Item, Component };
    // The next row before the bound (on it too when inclusive): the
    // component row only when it is earlier than the item row.
    TPick Next(const PackedDate& bound, bool inclusive) const
    {
        const auto within = [&](const PackedDate& date) {
            const int c = Compare(date, bound);
            return c < 0 || (inclusive && c == 0);
        };
        const bool itemWithin = itemOn && within(ItemDate());
        const bool componentWithin = componentOn && within(ComponentDate());
        // On equal dates the item row goes first. With an item on the 10th and a component on the
        // 9th the component is picked; with both on the 10th, the item. An item beyond the bound
        // does not hold back an earlier component.
        if (componentWithin && (!itemOn || Compare(ComponentDate(), ItemDate()) < 0))
            return Component;
        return itemWithin ? Item : None;
    }
};

TStockCard::TStockCard(TTopMan& man, TStockCardParams params) : man_(man), params_(std::move(params))
{
    // The manager's plain cursors are opened first: a plain request made
    // before any would be given the first cursor of the table, one of these
    // private ones, and the caller's article loop would jump with the card's
    // product reads.
    man.Biztet();
    man.Bizvar();
    man.Bizfej();
    man.Ctorzs();
    // ForceNew is set again before each request, so that each of the five fields gets a cursor of
    // its own. items_ and components_ hold the stream positions; lookup_, headers_ and products_
    // are free to jump.
    man.ForceNew = true;
    items_ = man.Biztet();
    man.ForceNew = true;
    lookup_ = man.Biztet();
    man.ForceNew = true;
    components_ = man.Bizvar();
    man.ForceNew = true;
    headers_ = man.Bizfej();
    man.ForceNew = true;
    products_ = man.Ctorzs();
    // Collects the distinct nonzero movement codes of the UTKALK records, by which LoadPurchases
    // recognises purchase rows. Without values the list stays empty and no purchase is loaded.
    if (params_.withValue) {
        uint8_t key[255] = {};
        schema::UTKALK_Record unit;
        for (bool on = man.Utkalk()->btrv(op::kGetFirst, &unit, 0, key); on;
             on = man.Utkalk()->btrv(op::kGetNext, &unit, 0, key))
            if (unit.kiad != 0 && std::find(purchaseCodes_.begin(), purchaseCodes_.end(), unit.kiad)
                                      == purchaseCodes_.end())
                purchaseCodes_.push_back(unit.kiad);
    }
}

// Gives the five private cursors back to the manager, which therefore has to outlive the card. The
// plain cursors stay open for their other users.
TStockCard::~TStockCard()
{
    for (TTopFile* cursor : {items_, lookup_, components_, headers_, products_})
        man_.CloseFile(cursor);
}

// A blank warehouse parameter means the article's own warehouse. The read may land on the next
// higher key, so warehouse and article are both compared afterwards.
bool TStockCard::HasStockRecord(const schema::CTORZS_Record& article)
{
    const char* warehouse = Blank(params_.warehouse.constData(), 6) ? article.rkod : params_.warehouse.constData();
    uint8_t key[255] = {};
    std::memcpy(key, warehouse, 6);
    std::memcpy(key + 6, article.ckod, 8);
    schema::AKESZL_Record stock;
    return man_.Akeszl()->btrv(op::kGetGreaterOrEqual, &stock, 0, key) && Same(stock.raktar, warehouse, 6)
           && Same(stock.cikk, article.ckod, 8);
}

// Moves on from the position the previous read left on items_; the stream ends at the first row of
// another article.
bool TStockCard::NextItem(THead& head)
{
    uint8_t key[255] = {};
    head.itemOn = items_->btrv(op::kGetNext, &head.item, kArticleDateKey, key)
                  && Same(head.item.ckod, head.article.ckod, 8);
    return head.itemOn;
}

// Finds the item row of the product that used the material, then that product's article. A missing
// item row is an error with a message; a missing article only switches the display of the
// component off.
bool TStockCard::ReadProduct(THead& head, QString* error)
{
    uint8_t key[255] = {};
    // The component row begins with the type, number, date and line of its product's item row, the
    // 13 bytes of that file's key 0.
    std::memcpy(key, &head.component, 13);
    if (!lookup_->btrv(op::kGetEqual, &head.productRow, 0, key)) {
        if (error)
            *error = Tr(QStringLiteral("rsNormaBizonylat=Az anyagnormában található cikkhez nincs bizonylat"))
                     + QStringLiteral(": ") + FromCp1250(QByteArrayView(head.article.ckod, 8)).trimmed()
                     + QStringLiteral(" (") + FromCp1250(QByteArrayView(head.component.bszam, 8)).trimmed()
                     + u')';
        return false;
    }
    std::memset(key, 0, sizeof key);
    std::memcpy(key, head.productRow.ckod, 8);
    schema::CTORZS_Record product;
    const bool found = products_->btrv(op::kGetEqual, &product, 0, key);
    // The product's production picture: set, its use shows on the material's
    // card; 2 or more, it moves the material's balance too.
    head.componentsShown = found && product.termkep != 0;
    head.componentsCountByKind = found && product.termkep >= 2;
    return true;
}

// False means only that a component's product row is missing. The end of the stream is a success
// with componentOn cleared.
bool TStockCard::NextComponent(THead& head, QString* error)
{
    uint8_t key[255] = {};
    head.componentOn = components_->btrv(op::kGetNext, &head.component, kMaterialKey, key)
                       && Same(head.component.kckod, head.article.ckod, 8);
    return !head.componentOn || ReadProduct(head, error);
}

// Returns the signed stock effect of the row's movement code, or 0 when the code is unknown or has
// no effect. A storno takes the code of the row it reverses and turns the sign: if that code has
// 1, the result is -1. If the reversed row cannot be found the result is 0, and Count leaves the
// row out. A storno without a header is judged by its own code.
int TStockCard::Direction(const schema::BIZTET_Record& row, const schema::BIZFEJ_Record& header, bool hasHeader)
{
    uint16_t code = row.kod;
    int sign = 1;
    if (row.btip == kStornoType && hasHeader) {
        uint8_t key[255] = {};
        // The key of the reversed item row: type in byte 0, number in bytes 1 to 8, date in 9 to
        // 11, line in 12. The header's date has four bytes, so its first one is left out. The
        // storno row carries the same line number as the row it reverses.
        key[0] = header.htip;
        std::memcpy(key + 1, header.hszam, 8);
        std::memcpy(key + 9, header.hdatum + 1, 3);
        key[12] = row.sor;
        schema::BIZTET_Record reversed;
        if (!lookup_->btrv(op::kGetEqual, &reversed, 0, key))
            return 0;
        code = reversed.kod;
        sign = -1;
    }
    uint8_t key[255] = {};
    std::memcpy(key, &code, sizeof code);
    schema::MOZGAS_Record movement;
    return man_.Mozgas()->btrv(op::kGetEqual, &movement, 0, key) ? sign * movement.keszlet : 0;
}

// Fills line from the current row of the chosen stream; false means the row does not belong on
// this card. moves tells whether the quantity changes the balance or is only shown. Line is
// cleared first, so the caller can use the same one for each row.
bool TStockCard::Count(const THead& head, bool component, const schema::CTORZS_Record& article,
                       TStockCardLine& line, bool& moves)
{
    line = TStockCardLine{};
    line.component = component;
    line.row = component ? head.productRow : head.item;
    schema::BIZTET_Record& row = line.row;
    if (component) {
        if (!head.componentsShown)
            return false;
        line.product = QByteArray(head.productRow.ckod, 8);
        line.componentValue = double(head.component.menny) * head.component.ar * head.productRow.menny;
        // From here on the product's row stands in for the material: it gets the material's code,
        // unit and total use. With 0.5 per piece and 10 pieces made, the quantity is 5. Type,
        // number, date and movement code stay the product's, so the checks below work alike for
        // both streams.
        std::memcpy(row.ckod, article.ckod, 8);
        row.menny = head.component.menny * head.productRow.menny;
        std::memcpy(row.me, article.mee, 2);
    } else if (row.stat == 0 || !Same(row.ckod, article.ckod, 8)) {
        return false;
    }
    if (row.btip == kPlanningType)
        return false;
    uint8_t key[255] = {};
    // The first 12 bytes, type, number and date, are the key of the voucher header.
    std::memcpy(key, &row, 12);
    schema::BIZFEJ_Record header;
    const bool hasHeader = headers_->btrv(op::kGetEqual, &header, 0, key);
    const bool headerWarehouse = hasHeader && !Blank(header.kulso_rakt, 6);
    // With the same warehouse on both sides nothing changes hands, so the row is left out.
    if (headerWarehouse && Same(header.kulso_rakt, row.ugyf, 6))
        return false;
    const int direction = Direction(row, header, hasHeader);
    if (direction == 0)
        return false;
    std::memset(key, 0, sizeof key);
    std::memcpy(key, &row.kod, sizeof row.kod);
    schema::MOZGAS_Record movement;
    if (man_.Mozgas()->btrv(op::kGetEqual, &movement, 0, key))
        line.movementName = FromCp1250(QByteArrayView(movement.nev, sizeof movement.nev)).trimmed();
    double quantity = row.menny;
    // Without a converter the quantity stays in the row's own unit.
    if (Converter && !Same(row.me, article.mee, 2))
        quantity = Converter->ConvertQuantity(QByteArray(row.me, 2), QByteArray(article.mee, 2),
                                              QByteArray(article.ckod, 8), quantity);
    // Read as a 6-byte field here and in HasStockRecord, so the parameter has to be padded to that
    // width.
    const char* wanted = params_.warehouse.constData();
    const bool chosen = !Blank(wanted, 6);
    double moved = 0;
    // An example with direction -1 and quantity 10: if the row's partner is the wanted warehouse,
    // it receives and moved is 10. If the header names the wanted warehouse, the goods left it and
    // moved is -10. A row that names it in neither place is not on its card.
    if (chosen && !Same(wanted, article.rkod, 6)) {
        // Another warehouse than the article's own: its side of a transfer
        // moves against the code, the vouchers of its own with it.
        if (Same(row.ugyf, wanted, 6))
            moved = -direction * quantity;
        else if (headerWarehouse && Same(header.kulso_rakt, wanted, 6))
            moved = direction * quantity;
        else
            return false;
    } else {
        // The own warehouse: what moved through another warehouse is that
        // one's; with site letters and no warehouse, only the run's site.
        if (headerWarehouse && !Same(header.kulso_rakt, article.rkod, 6))
            return false;
        // The site is checked only when no warehouse was chosen, and a row without a header then
        // cannot be assigned to a site and drops out.
        if (params_.siteLetters && !chosen && !(hasHeader && header.TelepKod == params_.siteLetter))
            return false;
        moved = direction * quantity;
    }
    moves = !component || params_.componentsCount || head.componentsCountByKind;
    // A component that is only shown carries its plain quantity without a sign, and the callers
    // leave it out of the balance.
    line.quantity = float(moves ? moved : quantity);
    return true;
}

// Lists the article's purchases with their unit values: a value of 1200 for 10 pieces gives 120.
// Rows without quantity are skipped, as they would divide by zero. The key delivers them by date,
// and LineValue's binary search depends on that order. The walk uses lookup_, so it has to be
// finished before ReadProduct and Direction start using that cursor.
void TStockCard::LoadPurchases(const schema::CTORZS_Record& article)
{
    purchases_.clear();
    if (!params_.withValue || purchaseCodes_.empty())
        return;
    uint8_t key[255] = {};
    std::memcpy(key, article.ckod, 8);
    schema::BIZTET_Record row;
    for (bool on = lookup_->btrv(op::kGetGreaterOrEqual, &row, kArticleDateKey, key) && Same(row.ckod, article.ckod, 8);
         on; on = lookup_->btrv(op::kGetNext, &row, kArticleDateKey, key) && Same(row.ckod, article.ckod, 8))
        if (row.menny != 0 && std::find(purchaseCodes_.begin(), purchaseCodes_.end(), row.kod) != purchaseCodes_.end())
            purchases_.push_back({DateOf(row.tdatum), row.ertek / row.menny});
}

// Values a line at the unit value of the latest purchase known on its date; voucher types other
// than 1, 7 and 12, and lines before the first purchase, get 0.
double TStockCard::LineValue(const TStockCardLine& line) const
{
    if (line.row.btip != 1 && line.row.btip != 7 && line.row.btip != 12)
        return 0;
    // The last purchase dated on or before the line.
    const PackedDate date = DateOf(line.row.tdatum);
    // Finds the first purchase later than the line, so the one before it applies. With purchases
    // on the 10th and the 20th, a line of the 15th takes the 10th's value, and a line of the 20th
    // takes the 20th's.
    const auto after = std::upper_bound(purchases_.begin(), purchases_.end(), date,
                                        [](const PackedDate& d, const TPurchase& p) { return Compare(d, p.date) < 0; });
    return after == purchases_.begin() ? 0 : line.quantity * std::prev(after)->unitValue;
}

// The same walk for callers that do not need the closing balance.
bool TStockCard::Walk(const schema::CTORZS_Record& given, const TOpening& opening, const TLine& print, QString* error)
{
    double closing = 0;
    return WalkRows(given, opening, print, error, closing);
}

// False has two meanings: the article has no row in the period, or a component's product row is
// missing. Only the second sets the error text. Both callbacks may be empty, and balance then
// still ends as the closing balance.
bool TStockCard::WalkRows(const schema::CTORZS_Record& given, const TOpening& opening, const TLine& print,
                          QString* error, double& balance)
{
    THead head;
    head.article = given;
    // Changes the warehouse in the head's copy of the article; the caller's record stays as given.
    if (params_.siteLetters)
        FillWarehouseFromLetter(head.article, params_.siteLetter);
    const schema::CTORZS_Record& article = head.article;
    LoadPurchases(article);
    uint8_t key[255] = {};
    std::memcpy(key, article.ckod, 8);
    // The zero bytes behind the article code place the cursor on its earliest row, however long
    // before the period that lies, because the opening balance needs the whole history.
    head.itemOn = items_->btrv(op::kGetGreaterOrEqual, &head.item, kArticleDateKey, key)
                  && Same(head.item.ckod, article.ckod, 8);
    std::memset(key, 0, sizeof key);
    std::memcpy(key, article.ckod, 8);
    head.componentOn = components_->btrv(op::kGetGreaterOrEqual, &head.component, kMaterialKey, key)
                       && Same(head.component.kckod, article.ckod, 8);
    if (head.componentOn && !ReadProduct(head, error))
        return false;
    // Only the stream that supplied the row moves on; the other keeps its current row for the next
    // comparison. Moving the item stream cannot fail.
    const auto advance = [&](THead::TPick pick) {
        return pick == THead::Component ? NextComponent(head, error) : (NextItem(head), true);
    };
    balance = 0;
    TStockCardLine line;
    // The bound is exclusive, so a row dated on the first day of the period belongs to the printed
    // lines and not to the opening balance.
    for (THead::TPick pick = head.Next(params_.from, false); pick != THead::None;
         pick = head.Next(params_.from, false)) {
        bool moves = false;
        if (Count(head, pick == THead::Component, article, line, moves) && moves)
            balance += line.quantity;
        if (!advance(pick))
            return false;
    }
    // A card needs a row of the period: whatever moved only before it
    // leaves the article without one, its opening balance untold.
    if (head.Next(params_.to, true) == THead::None)
        return false;
    if (opening)
        opening(balance);
    for (THead::TPick pick = head.Next(params_.to, true); pick != THead::None; pick = head.Next(params_.to, true)) {
        bool moves = false;
        if (Count(head, pick == THead::Component, article, line, moves)) {
            // A row that is only shown is printed with the balance as it stood before it.
            if (moves)
                balance += line.quantity;
            line.balance = balance;
            // Lines with a zero quantity are not printed, and the value is worked out only for
            // those that are.
            if (line.quantity != 0 && print) {
                if (params_.withValue)
                    line.value = LineValue(line);
                print(line);
            }
        }
        // An error at this point comes after some lines have been printed, so a caller has to
        // expect false even then.
        if (!advance(pick))
            return false;
    }
    return true;
}

// Success is judged by the error text and not by the result of the walk, because an article
// without a row in the period is no failure here: its balance is what the earlier rows left. The
// local text makes this work when the caller passes no error pointer. A given error is
// overwritten, with an empty text on success. Use balance only when the result is true.
bool TStockCard::ClosingBalance(const schema::CTORZS_Record& article, double& balance, QString* error)
{
    QString failure;
    WalkRows(article, {}, {}, &failure, balance);
    if (error)
        *error = failure;
    return failure.isEmpty();
}

} // namespace stock
