/*
 * Turns the marked rows of the supplier sheets into supplier orders, all within one transaction.
 * MakeSupplierOrders copies the marks, lets OrderSheet write headers, lines and dispositions sheet
 * by sheet, and puts the new marks into the caller's sheets only after the commit. TReferences is
 * built once per run and ties lines to the single requested customer order; in simplified mode
 * CloseCoveredItems and CloseServedOrders advance the customer orders instead. Reservations move
 * from the user to the group as lines are made, and CoveredQuantity later counts both owners plus
 * the ordered lines. CloseGroupWhenCovered uses that sum to decide whether the group can be
 * closed.
 */
#include "app/orders/supplier/rules/OrderRun.h"

#include "app/orders/supplier/rules/OrderRecords.h"
#include "app/orders/supplier/rules/Renv02File.h"
#include "app/vouchers/PartnerLinks.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/CodePage.h"
#include "base/core/TRst.h"
#include "base/helpers/DateHelpers.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/records/TopFileExceptions.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/DISZPO.h"
#include "schema/records/FOGLAL.h"
#include "schema/records/UGYFEL.h"

#include <cstring>

namespace supplierorders {

namespace {

namespace op = engine::op;
namespace ops = vouchers::ops;
using vouchers::THeader;
using vouchers::TRow;

// Fills a fixed-width record field: a longer value is cut, a shorter one padded with blanks, and
// no terminator is written. N comes from the field itself, so the width cannot disagree with the
// record. An empty value blanks the whole field, which differs from the zeros of a fresh record.
template <size_t N>
void PutBytes(char (&field)[N], const QByteArray& value)
{
    const QByteArray padded = value.left(int(N)).leftJustified(int(N), ' ');
    std::memcpy(field, padded.constData(), N);
}

bool ReadPartner(TTopMan& man, const QByteArray& code, schema::UGYFEL_Record& partner)
{
    return ops::ReadEqual(man.Ugyfel(), 0, ops::FixedCode(code, 6).constData(), 6, partner);
}

bool ArticleExists(TTopMan& man, const QByteArray& code)
{
    schema::CTORZS_Record article{};
    return ops::ReadEqual(man.Ctorzs(), 0, ops::FixedCode(code, 8).constData(), 8, article);
}

// The customer order the line serves and the disposition date it brings,
// when the set holds exactly one order carrying the article.
struct TOrderReference {
    QByteArray number = QByteArray(8, ' ');
    uint8_t line = 0;
    TDateTime dispositionDate = 0;
};

// Looks up the one customer order of the run and answers, per article, which of its lines a new
// supplier line serves. It keeps references to man and settings, so both must outlive it.
class TReferences {
public:
    TReferences(TTopMan& man, const TOrderRunSettings& settings) : man_(man), settings_(settings)
    {
        // With several requests, or none, there is no single order to point at, so read_ stays
        // false and For returns the blank reference for every article.
        if (settings.simplified || settings.requests.size() != 1)
            return;
        const QByteArray wanted = ops::FixedCode(settings.requests.first(), 8);
        uint8_t key[255] = {};
        key[0] = 10;
        std::memcpy(key + 1, wanted.constData(), 8);
        // The read is "greater or equal" because only the type and number are known of the key. It
        // may therefore land on a later voucher, and the type and number are compared before the
        // order counts as found.
        read_ = man.Bizfej()->btrv(op::kGetGreaterOrEqual, &order_, 0, key) && order_.btip == 10
                && std::memcmp(order_.bszam, wanted.constData(), 8) == 0;
    }
    bool Known() const { return read_; }
    const THeader& Order() const { return order_; }

    TOrderReference For(const QByteArray& article, const QByteArray& supplier) const
    {
        TOrderReference reference;
        if (!read_)
            return reference;
        for (int line = 1; line <= order_.tetdb; ++line) {
            uint8_t rowKey[vouchers::kRowKeyLength] = {};
            vouchers::RowKeyOf(order_, uint8_t(line), rowKey);
            TRow row{};
            if (!ops::ReadEqual(man_.Biztet(), 0, rowKey, sizeof rowKey, row)
                || std::memcmp(row.ckod, ops::FixedCode(article, 8).constData(), 8) != 0)
                continue;
            std::memcpy(reference.number.data(), order_.bszam, 8);
            reference.line = uint8_t(line);
            // The order's date goes to the disposition only with dateFromOrder 0; the values 1 to
            // 3 put a date in the supplier order's header instead, in OrderSheet.
            if (settings_.dateFromOrder == 0 && !NoDate(supplier))
                reference.dispositionDate =
                    CymdToDate(PackedDate{order_.tdatum[0], order_.tdatum[1], order_.tdatum[2], order_.tdatum[3]});
            break;
        }
        return reference;
    }

private:
    // Asks about the supplier's own code first, then about the partner it is linked to. Without a
    // callback, a stored partner or a link the answer is false, so the date is kept.
    bool NoDate(const QByteArray& supplier) const
    {
        if (!settings_.noDispositionDate)
            return false;
        if (settings_.noDispositionDate(supplier))
            return true;
        schema::UGYFEL_Record partner{};
        if (!ReadPartner(man_, supplier, partner) || !vouchers::ReadLinkedPartner(*man_.Ugyfel(), partner,
                                                                                   settings_.partnerLinkMode))
            return false;
        return settings_.noDispositionDate(QByteArray(partner.kod, 6));
    }

    TTopMan& man_;
    const TOrderRunSettings& settings_;
    THeader order_{};
    bool read_ = false;
};

constexpr int kTypeArticleKey = 5;  // BIZTET: voucher type, article, date

// Simplified mode: the open customer order items of the article that the
// quantity covers, oldest first, go to state 2 and their orders to stat 2.
void CloseCoveredItems(TTopMan& man, const QByteArray& article, double quantity)
{
    TTopFile* biztet = man.Biztet();
    const QByteArray code = ops::FixedCode(article, 8);
    // The open items are gathered before any is changed, because the reads and updates below use
    // the same file and would move the position that kGetNext continues from.
    std::vector<TRow> open;
    uint8_t key[255] = {};
    key[0] = 10;
    std::memcpy(key + 1, code.constData(), 8);
    TRow item{};
    for (bool found = biztet->btrv(op::kGetGreaterOrEqual, &item, kTypeArticleKey, key);
         found && item.btip == 10 && std::memcmp(item.ckod, code.constData(), 8) == 0;
         found = biztet->btrv(op::kGetNext, &item, kTypeArticleKey, key))
        if (item.stat == 1)
            open.push_back(item);
    for (TRow& served : open) {
        const double left = OpenItemQuantity(man, served);
        // An item is closed whole or not at all, and one that is too large does not end the loop.
        // With quantity 10 and items of 4, 7 and 5, the 4 is closed (6 left), the 7 is skipped,
        // and the 5 is closed (1 left).
        if (quantity < left)
            continue;
        uint8_t rowKey[vouchers::kRowKeyLength] = {};
        // A row begins with its own key, so its first bytes find it again; the shorter voucher key
        // is the front part of the same bytes and finds the header below.
        std::memcpy(rowKey, &served, sizeof rowKey);
        TRow stored{};
        if (!ops::ReadEqual(biztet, 0, rowKey, sizeof rowKey, stored))
            continue;
        stored.stat = 2;
        ops::Update(biztet, stored);
        THeader header{};
        // Only a header still at stat 1 moves to 2, so an order that is already further on is not
        // set back.
        if (ops::ReadEqual(man.Bizfej(), 0, rowKey, vouchers::kVoucherKeyLength, header) && header.stat == 1) {
            header.stat = 2;
            ops::Update(man.Bizfej(), header);
        }
        quantity -= left;
    }
}

// Simplified mode: a customer order at stat 2 without an open item is done.
void CloseServedOrders(TTopMan& man)
{
    // Collected first for the same reason as the open items: updating Bizfej inside the walk would
    // disturb its kGetNext.
    std::vector<THeader> served;
    uint8_t key[255] = {};
    key[0] = 10;
    THeader header{};
    for (bool found = man.Bizfej()->btrv(op::kGetGreaterOrEqual, &header, 0, key); found && header.btip == 10;
         found = man.Bizfej()->btrv(op::kGetNext, &header, 0, key))
        if (header.stat == 2)
            served.push_back(header);
    for (THeader& order : served) {
        bool open = false;
        for (int line = 1; line <= order.tetdb && !open; ++line) {
            uint8_t rowKey[vouchers::kRowKeyLength] = {};
            vouchers::RowKeyOf(order, uint8_t(line), rowKey);
            TRow item{};
            // A line whose row is missing counts as not open, so it does not hold the order back.
            open = ops::ReadEqual(man.Biztet(), 0, rowKey, sizeof rowKey, item) && item.stat == 1;
        }
        if (open)
            continue;
        uint8_t headerKey[vouchers::kVoucherKeyLength] = {};
        std::memcpy(headerKey, &order, sizeof headerKey);
        THeader stored{};
        if (!ops::ReadEqual(man.Bizfej(), 0, headerKey, sizeof headerKey, stored))
            continue;
        stored.stat = 3;
        ops::Update(man.Bizfej(), stored);
    }
}

// The single test for both the count and the loop in OrderSheet. A row marked for ordering with
// quantity 0 is left alone and keeps its mark.
bool ToOrder(const TBookRow& row, const TOrderRunSettings& settings)
{
    return row.quantity > 0 && row.mark == settings.toOrder;
}

// Prepares a header in memory only; tetdb starts at 0 and the caller inserts the record once the
// lines are counted. The number is taken from the stored orders, so the previous header must be
// inserted before this is called again.
schema::RENFUJ_Record NewHeader(TTopMan& man, const TOrderRunSettings& settings, const schema::UGYFEL_Record& supplier)
{
    schema::RENFUJ_Record header{};
    const QByteArray number = NewOrderNumber(*man.Renfuj());
    std::memcpy(header.rszam, number.constData(), 8);
    std::memcpy(header.ugyf, supplier.kod, 6);
    std::memcpy(header.rdatum, &settings.today, 3);
    header.stat = 1;
    header.user = uint8_t(settings.user);
    PutBytes(header.muszam, settings.jobNumber);
    header.csoport = settings.group;
    header.projekt = settings.project;
    PutBytes(header.szallcim, QByteArray());
    header.fizmo = supplier.fizmod;
    return header;
}

// The user's reservations of the article made by hand go to the group and
// point at the new line.
void HandOverReservations(TTopMan& man, const TOrderRunSettings& settings, const QByteArray& article,
                          const schema::RENTUJ_Record& line)
{
    TTopFile* foglal = man.Foglal();
    const QByteArray owner = UserReservationOwner(settings.user);
    const QByteArray group = GroupOwner(settings.group);
    // Each pass takes the first reservation still under the user's owner code. The update changes
    // bszam, the front of key 1, so the record leaves the searched range and the next pass finds
    // the following one. The loop ends because the group's owner code, made of digits, can never
    // equal the "#####" code; dropping the change of bszam would make it endless.
    for (;;) {
        uint8_t key[255] = {};
        std::memcpy(key, owner.constData(), 8);
        std::memcpy(key + 8, ops::FixedCode(article, 8).constData(), 8);
        schema::FOGLAL_Record reservation{};
        if (!ops::ReadEqual(foglal, 1, key, 16, reservation))
            return;
        std::memcpy(reservation.bszam, group.constData(), 8);
        std::memcpy(reservation.rszam, line.rszam, 8);
        reservation.rsor = line.sorsz;
        ops::Update(foglal, reservation);
    }
}

// One supplier's orders; the rows' new marks go into marks.
void OrderSheet(TTopMan& man, const TOrderRunSettings& settings, const TReferences& references,
                const TSupplierSheet& sheet, std::vector<QString>& marks, QList<QByteArray>& made)
{
    int counted = 0;
    for (const TBookRow& row : sheet.rows)
        counted += ToOrder(row, settings) ? 1 : 0;
    schema::UGYFEL_Record supplier{};
    if (counted == 0 || !ReadPartner(man, sheet.supplier, supplier))
        return;
    schema::RENFUJ_Record header{};
    bool open = false;
    // The header goes in after its lines, since only then is tetdb final. The surrounding
    // transaction keeps lines from remaining without their header.
    auto closeHeader = [&] {
        ops::Insert(man.Renfuj(), header);
        made.append(QByteArray(header.rszam, 8));
        open = false;
    };
    for (size_t i = 0; i < sheet.rows.size(); ++i) {
        const TBookRow& row = sheet.rows[i];
        if (!ToOrder(row, settings))
            continue;
        if (!open) {
            header = NewHeader(man, settings, supplier);
            open = true;
        }
        if (!ArticleExists(man, row.article)) {
            // The row gets its own mark but no line and no number, so the line numbers of the
            // order stay without gaps.
            marks[i] = settings.missingArticle;
            continue;
        }
        // Tested before the increment, so an order may hold exactly kMaxOrderLines lines and the
        // next article opens a new one. Closing comes first: NewHeader can only give a fresh
        // number once the full order is stored.
        if (header.tetdb == kMaxOrderLines) {
            closeHeader();
            header = NewHeader(man, settings, supplier);
            open = true;
        }
        ++header.tetdb;
        marks[i] = settings.ordered;
        schema::RENTUJ_Record line{};
        std::memcpy(line.rszam, header.rszam, 8);
        line.sorsz = header.tetdb;
        std::memcpy(line.ugyf, header.ugyf, 6);
        PutBytes(line.cikk, row.article);
        line.menny = float(row.quantity);
        line.stat = 1;
        // The setting counts events from 1 while the array counts from 0, so 1 sets esemeny[0]. A
        // value outside 1 to kMaxEvents marks no event.
        if (settings.eventOnNewLine >= 1 && settings.eventOnNewLine <= kMaxEvents)
            line.esemeny[settings.eventOnNewLine - 1] = 2;
        line.egysar = float(row.price);
        // Converted before it is cut, so that the field width is counted in code page bytes.
        PutBytes(line.nev, ToCp1250(row.text));
        const TOrderReference reference =
            settings.simplified ? TOrderReference{} : references.For(row.article, sheet.supplier);
        if (settings.simplified)
            CloseCoveredItems(man, row.article, row.quantity);
        std::memcpy(line.vbszam, reference.number.constData(), 8);
        line.vsorsz = reference.line;
        // The setting picks the target: 1 is datum1, 2 is datum2, 3 is datum3. The header fields
        // take three bytes, so the copy starts at the second byte of edatum. Every referenced line
        // writes the same date, because the run has just one customer order.
        if (reference.line != 0 && settings.dateFromOrder >= 1 && settings.dateFromOrder <= 3) {
            uint8_t* dates[] = {header.datum1, header.datum2, header.datum3};
            std::memcpy(dates[settings.dateFromOrder - 1], references.Order().edatum + 1, 3);
        }
        // Needs line.rszam and line.sorsz already filled in, as both are copied into the
        // reservations.
        HandOverReservations(man, settings, row.article, line);
        ops::Insert(man.Rentuj(), line);
        schema::DISZPO_Record disposition{};
        std::memcpy(disposition.rszam, line.rszam, 8);
        disposition.sorsz = line.sorsz;
        // A new line starts with a single disposition over its full quantity. OutstandingQuantity
        // sums the dispositions, so without this record the line would have nothing left to
        // deliver.
        disposition.dszam = 1;
        PutBytes(disposition.dazon, QByteArray());
        disposition.ddatum = reference.dispositionDate;
        disposition.dmenny = line.menny;
        std::memcpy(disposition.cikk, line.cikk, 8);
        PutBytes(disposition.megjegy, QByteArray());
        disposition.dallapot = 1;
        ops::Insert(man.Diszpo(), disposition);
    }
    // The loop closes a header only when it is full, so the last one is still waiting here.
    if (open)
        closeHeader();
}

} // namespace

// All or nothing for the caller: on failure the result carries the message, no order numbers, and
// done stays as it was created, while the marks in sheets are untouched.
TOrderRunResult MakeSupplierOrders(TTopMan& man, const TOrderRunSettings& settings, std::vector<TSupplierSheet>& sheets)
{
    TOrderRunResult result;
    // Marks are worked on in a copy with the same shape as sheets, so marks[s][i] belongs to
    // sheets[s].rows[i]. Rows that are not ordered pass through with the mark they came with.
    std::vector<std::vector<QString>> marks;
    for (const TSupplierSheet& sheet : sheets) {
        marks.emplace_back();
        for (const TBookRow& row : sheet.rows)
            marks.back().push_back(row.mark);
    }
    TRecordTransaction transaction(true);
    if (!transaction.Started()) {
        result.failure = Tr(QStringLiteral("rsTranzakcioHiba=A tranzakció nem indítható, a rendelés nem készült el"));
        return result;
    }
    try {
        const TReferences references(man, settings);
        for (size_t s = 0; s < sheets.size(); ++s)
            OrderSheet(man, settings, references, sheets[s], marks[s], result.orders);
        // Runs after the last sheet, because the items of one customer order may be covered by
        // rows from different suppliers.
        if (settings.simplified)
            CloseServedOrders(man);
        if (!transaction.Commit())
            throw ETranException(Tr(QStringLiteral("rsTranzakcioHiba=A tranzakció nem indítható, a rendelés nem készült el")));
    } catch (const Exception& error) {
        // The numbers gathered so far belong to orders that were not committed, so they must not
        // reach the caller.
        result.orders.clear();
        result.failure = error.Message();
        return result;
    }
    for (size_t s = 0; s < sheets.size(); ++s)
        for (size_t i = 0; i < sheets[s].rows.size(); ++i)
            sheets[s].rows[i].mark = marks[s][i];
    result.done = true;
    return result;
}

// Adds the article's reservations under the user and under the group to the quantities on the
// group's order lines. Reservations of 2 and 3 and one line of 5 give 10. A reservation handed
// over by OrderSheet changes owner and is still counted once.
double CoveredQuantity(TTopMan& man, int user, int32_t group, const QByteArray& article)
{
    const QByteArray code = ops::FixedCode(article, 8);
    double covered = 0;
    TTopFile* foglal = man.Foglal();
    for (const QByteArray& owner : {UserReservationOwner(user), GroupOwner(group)}) {
        uint8_t key[255] = {};
        std::memcpy(key, owner.constData(), 8);
        std::memcpy(key + 8, code.constData(), 8);
        schema::FOGLAL_Record reservation{};
        for (bool found = foglal->btrv(op::kGetGreaterOrEqual, &reservation, 1, key);
             found && std::memcmp(reservation.bszam, owner.constData(), 8) == 0
             && std::memcmp(reservation.cikk, code.constData(), 8) == 0;
             found = foglal->btrv(op::kGetNext, &reservation, 1, key))
            covered += reservation.menny;
    }
    // Group 0 means there is no group yet, as numbering starts at 1. Going on would add up every
    // order stored with csoport 0.
    if (group == 0)
        return covered;
    uint8_t key[255] = {};
    std::memcpy(key, &group, 4);
    schema::RENFUJ_Record order{};
    for (bool found = man.Renfuj()->btrv(op::kGetGreaterOrEqual, &order, 8, key); found && order.csoport == group;
         found = man.Renfuj()->btrv(op::kGetNext, &order, 8, key)) {
        // The lines are read from Rentuj, a different file, so the walk through Renfuj keeps its
        // position.
        for (int line = 1; line <= order.tetdb; ++line) {
            uint8_t lineKey[9] = {};
            std::memcpy(lineKey, order.rszam, 8);
            lineKey[8] = uint8_t(line);
            schema::RENTUJ_Record item{};
            if (ops::ReadEqual(man.Rentuj(), 0, lineKey, 9, item) && std::memcmp(item.cikk, code.constData(), 8) == 0)
                covered += item.menny;
        }
    }
    return covered;
}

// The return value tells whether an error occurred, not whether the group was closed: an uncovered
// demand or a missing group also gives true. False comes only from a failed write, with the reason
// in message.
bool CloseGroupWhenCovered(TTopMan& man, int user, int32_t group, const std::vector<TDemandRecord>& demand,
                           QString& message)
{
    message.clear();
    for (const TDemandRecord& line : demand) {
        const QByteArray article(line.article, 8);
        // Articles missing from the master file are skipped, since they cannot be ordered and
        // would keep the group open for good. The margin absorbs rounding of the float quantities:
        // a demand of 10 against 9.9999995 counts as covered.
        if (ArticleExists(man, article) && line.quantity > CoveredQuantity(man, user, group, article) + 1e-6)
            return true;
    }
    TOrderGroup stored;
    // The whole group is read, not just its head, because WriteGroup rebuilds the record from the
    // list and would otherwise store it without its customer orders.
    if (!ReadGroup(*man.Rendef(), group, stored))
        return true;
    stored.head.allapot = kGroupClosed;
    try {
        WriteGroup(*man.Rendef(), stored);
    } catch (const Exception& error) {
        message = error.Message();
        return false;
    }
    return true;
}

} // namespace supplierorders
