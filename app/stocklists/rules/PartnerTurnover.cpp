/*
 * Finds the partners of a turnover list, reads their items into receipt and issue lines, and
 * arranges the lines as sheet rows. TurnoverPartners resolves the typed code into partners, and
 * TPartnerTurnoverScan::Scan appends the admitted items of one partner to the two lists. The row
 * functions then group lines by article, which needs them sorted: SortTurnoverByArticle goes
 * before TurnoverDetailRows, while TurnoverMembers sorts by itself. Rows and member lists point
 * into the line vector, so it must stay alive and unchanged while they are used.
 */
#include "app/stocklists/rules/PartnerTurnover.h"

#include "app/costs/CostRecords.h"
#include "app/costs/TKltg.h"
#include "app/records/units/TMennyCalc.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <tuple>

namespace stocklists {

namespace {

namespace op = engine::op;

constexpr uint8_t kPartnerKey = 10;        // BIZTET (partner, debit account, date)
constexpr uint8_t kCollector1Key = 4;      // UGYFEL (gy1, code)
constexpr uint8_t kCollector2Key = 5;      // UGYFEL (gy2, code)
constexpr uint8_t kCollectorBit = 0x02;    // UGYFEL kapcs: "Partner gyüjtö"
constexpr uint8_t kValidatedBit = 1u << 3; // BIZFEJ res71
constexpr uint8_t kQualification2 = 2;     // BIZFEJ etip
constexpr uint8_t kReceiptNote = 13;
constexpr uint8_t kCustomerInvoice = 1;

bool Same(const void* a, const void* b, size_t length)
{
    return std::memcmp(a, b, length) == 0;
}

// Brings a code to the stored width: "AB" gets four spaces, and anything past six characters is
// cut. Without the padding the byte comparisons and key lookups would miss.
QByteArray Code6(const QByteArray& code)
{
    return code.leftJustified(6, ' ', true);
}

bool PartnerTurnoverReadPartner(TTopFile* partners, const QByteArray& code, schema::UGYFEL_Record& partner)
{
    uint8_t key[255] = {};
    std::memcpy(key, Code6(code).constData(), 6);
    return partners->btrv(op::kGetEqual, &partner, 0, key);
}

// The partners whose collector field (key 4: gy1, key 5: gy2) is code, in
// code order.
std::vector<schema::UGYFEL_Record> Members(TTopFile* partners, uint8_t keyNumber, const QByteArray& code)
{
    // The members are gathered in full before WalkTree goes deeper, because the deeper level reads
    // through the same file and would move the position of a walk still under way.
    std::vector<schema::UGYFEL_Record> members;
    uint8_t key[255] = {};
    std::memcpy(key, Code6(code).constData(), 6);
    schema::UGYFEL_Record partner{};
    // Read anew after every step, as it refers to the record just loaded. It has to be the field
    // that the key is sorted by, or the walk would end at the wrong place.
    const auto field = [&] { return keyNumber == kCollector1Key ? partner.gy1 : partner.gy2; };
    for (bool on = partners->btrv(op::kGetGreaterOrEqual, &partner, keyNumber, key)
                   && Same(field(), Code6(code).constData(), 6);
         on; on = partners->btrv(op::kGetNext, &partner, keyNumber, key) && Same(field(), Code6(code).constData(), 6))
        members.push_back(partner);
    return members;
}

// Below a collector by one field; the member of the first level is the one
// the whole branch carries.
void WalkTree(TTopFile* partners, uint8_t keyNumber, const QByteArray& collector, const QByteArray& chosen,
              QByteArray member, std::set<QByteArray>& met, std::vector<TTurnoverPartner>& out,
              std::vector<QByteArray>& repeated)
{
    for (const schema::UGYFEL_Record& partner : Members(partners, keyNumber, collector)) {
        const QByteArray code(partner.kod, 6);
        // A partner met before is reported and not entered again. This keeps a partner from being
        // listed twice and ends the recursion when collectors refer to each other in a circle.
        if (!met.insert(code).second) {
            repeated.push_back(code);
            continue;
        }
        // If collector B stands directly below the chosen code and C below B, C comes out with
        // member B. A plain partner directly below the chosen one is its own member. Deeper levels
        // hand the member on unchanged.
        if (collector == chosen)
            member = code;
        // A collector is only descended into and does not become an entry itself; one without
        // members adds nothing.
        if (partner.kapcs & kCollectorBit)
            WalkTree(partners, keyNumber, code, chosen, member, met, out, repeated);
        else
            out.push_back({code, member});
    }
}

} // namespace

// An unknown code gives an empty list. Outside the two tree scopes the member is six blanks, and
// repeated is left as it was.
std::vector<TTurnoverPartner> TurnoverPartners(TTopMan& man, const QByteArray& typed, TPartnerScope scope,
                                               std::vector<QByteArray>& repeated)
{
    std::vector<TTurnoverPartner> out;
    const QByteArray code = Code6(typed);
    const QByteArray blank(6, ' ');
    // Asks for a file of its own for this walk; both ways out close it again.
    man.ForceNew = true;
    TTopFile* partners = man.Ugyfel();
    schema::UGYFEL_Record chosen{};
    if (!PartnerTurnoverReadPartner(partners, code, chosen)) {
        man.CloseFile(partners);
        return out;
    }
    uint8_t key[255] = {};
    schema::UGYFEL_Record partner{};
    switch (scope) {
    case TPartnerScope::Partner:
        out.push_back({code, blank});
        break;
    case TPartnerScope::PayingCentre:
    case TPartnerScope::Collector:
        // No key holds the paying centre: one pass over the partners.
        for (bool on = partners->btrv(op::kGetFirst, &partner, 0, key); on;
             on = partners->btrv(op::kGetNext, &partner, 0, key)) {
            // Goes one level deep. A partner naming the code in both collector fields is still
            // added once, and the chosen partner is included only if its own record names it.
            const bool member = scope == TPartnerScope::PayingCentre
                                    ? Same(partner.fizkozp, code.constData(), 6)
                                    : Same(partner.gy1, code.constData(), 6) || Same(partner.gy2, code.constData(), 6);
            if (member)
                out.push_back({QByteArray(partner.kod, 6), blank});
        }
        break;
    case TPartnerScope::CollectorTree1:
    case TPartnerScope::CollectorTree2: {
        // The chosen code counts as met from the start, so a branch leading back to it ends in
        // repeated.
        std::set<QByteArray> met{code};
        WalkTree(partners, scope == TPartnerScope::CollectorTree1 ? kCollector1Key : kCollector2Key, code, code,
                 blank, met, out, repeated);
        break;
    }
    }
    man.CloseFile(partners);
    return out;
}

// Three separate files are opened because their positions must not disturb each other: items_
// holds the place of the walk in Scan while lookup_ and headers_ are searched for each item.
TPartnerTurnoverScan::TPartnerTurnoverScan(TTopMan& man, costs::TKltg& costs, TPartnerTurnoverScanParams params)
    : man_(man), costs_(costs), params_(params), units_(std::make_unique<TMennyCalc>())
{
    man.ForceNew = true;
    items_ = man.Biztet();
    man.ForceNew = true;
    lookup_ = man.Biztet();
    man.ForceNew = true;
    headers_ = man.Bizfej();
    units_->MennyiFile = man.Mennyi();
}

// Closes the three files asked for with ForceNew; the unit file was taken without it and is left
// open.
TPartnerTurnoverScan::~TPartnerTurnoverScan()
{
    for (TTopFile* cursor : {items_, lookup_, headers_})
        man_.CloseFile(cursor);
}

// Both ends belong to the period. The four bytes are compared as they are stored, which relies on
// the most significant part of the date standing first.
bool TPartnerTurnoverScan::InPeriod(const schema::BIZTET_Record& item) const
{
    const uint8_t* date = params_.byFulfilment ? item.tdatum : item.kdatum;
    return std::memcmp(date, &params_.from, 4) >= 0 && std::memcmp(date, &params_.to, 4) <= 0;
}

bool TPartnerTurnoverScan::ReadHeader(const schema::BIZTET_Record& item, schema::BIZFEJ_Record& header)
{
    uint8_t key[255] = {};
    // An item begins with the 12 bytes that form its header's key.
    std::memcpy(key, &item, 12);
    header = schema::BIZFEJ_Record{};
    return headers_->btrv(op::kGetEqual, &header, 0, key);
}

// The stock flag of the item or, for delivery notes alone, the header's
// validated flag; a receipt note of qualification 2 is tested on the row of
// the customer invoice of its number, which stands in its place.
bool TPartnerTurnoverScan::PassesVoucherTest(schema::BIZTET_Record& item)
{
    schema::BIZFEJ_Record header;
    bool hasHeader = ReadHeader(item, header);
    if (item.btip == kReceiptNote && hasHeader && header.etip == kQualification2) {
        uint8_t key[255] = {};
        // Takes one byte more than the header key, so the search is for the matching row and not
        // just the voucher. Only the type is changed, to that of the customer invoice.
        std::memcpy(key, &item, 13);
        key[0] = kCustomerInvoice;
        schema::BIZTET_Record invoiced{};
        if (!lookup_->btrv(op::kGetEqual, &invoiced, 0, key))
            return false;
        // The movement code stays the note's, so the direction in Scan still follows the note. The
        // header is read again because the tests below concern the invoice from now on.
        invoiced.kod = item.kod;
        item = invoiced;
        hasHeader = ReadHeader(item, header);
    }
    // In the other two modes Scan has already refused items without the stock flag, so nothing is
    // left to test.
    if (params_.vouchers != TTurnoverVouchers::NotesOnly || item.stat != 0)
        return true;
    return hasHeader && (header.res71 & kValidatedBit);
}

// A voucher counts as reversed when a header of type 9 refers to it.
bool TPartnerTurnoverScan::Reversed(const schema::BIZTET_Record& item)
{
    const auto referring = costs::records::ReferringHeaders(headers_, reinterpret_cast<const uint8_t*>(&item));
    return std::any_of(referring.begin(), referring.end(),
                       [](const schema::BIZFEJ_Record& header) { return header.btip == 9; });
}

// A code without a movement record gives 0, which makes Scan drop the item.
int TPartnerTurnoverScan::Direction(uint16_t code)
{
    uint8_t key[255] = {};
    std::memcpy(key, &code, sizeof code);
    schema::MOZGAS_Record movement{};
    return man_.Mozgas()->btrv(op::kGetEqual, &movement, 0, key) ? movement.keszlet : 0;
}

// Appends to both lists without clearing them, so calls for several partners add up. The step
// callback runs for every item read, including those then refused, which suits a progress display.
void TPartnerTurnoverScan::Scan(const TTurnoverPartner& partner, std::vector<TTurnoverLine>& receipts,
                                std::vector<TTurnoverLine>& issues, const std::function<void()>& step)
{
    const QByteArray code = Code6(partner.code);
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 6);
    schema::BIZTET_Record item{};
    for (bool on = items_->btrv(op::kGetGreaterOrEqual, &item, kPartnerKey, key) && Same(item.ugyf, code.constData(), 6);
         on; on = items_->btrv(op::kGetNext, &item, kPartnerKey, key) && Same(item.ugyf, code.constData(), 6)) {
        if (step)
            step();
        const bool note = item.btip == 12 || item.btip == 13;
        const bool invoice = item.btip == 1 || item.btip == 7 || item.btip == 2 || item.btip == 8;
        // Invoices need the stock flag in both modes that admit them. Notes without it are let
        // through only for NotesOnly, where PassesVoucherTest may still accept them by the
        // header's validated flag.
        const bool admitted = params_.vouchers == TTurnoverVouchers::NotesOnly ? note
                              : params_.vouchers == TTurnoverVouchers::InvoicesOnly
                                  ? invoice && item.stat != 0
                                  : (note || invoice) && item.stat != 0;
        // The key sorts a partner's items by account before date, so a date outside the period
        // does not mean that the rest is outside too.
        if (!admitted || !InPeriod(item))
            continue;
        // A copy, because PassesVoucherTest may put an invoice row in its place.
        schema::BIZTET_Record taken = item;
        uint8_t articleKey[255] = {};
        std::memcpy(articleKey, taken.ckod, 8);
        schema::CTORZS_Record article{};
        const bool hasArticle = man_.Ctorzs()->btrv(op::kGetEqual, &article, 0, articleKey);
        // With withoutStockFlag set, items without an article record stay in, and their lines keep
        // the quantity and unit of the voucher.
        if (!params_.withoutStockFlag && (taken.stat == 0 || !hasArticle))
            continue;
        // The order matters: the reversal is looked up for the row that the voucher test leaves in
        // taken, which may be the invoice.
        if (!PassesVoucherTest(taken) || Reversed(taken))
            continue;
        const int direction = Direction(taken.kod);
        if (direction == 0)
            continue;
        TTurnoverLine line;
        line.quantity = taken.menny;
        line.unit = QByteArray(taken.me, 2);
        if (hasArticle) {
            // Quantities are brought to the article's own unit so that the lines of an article can
            // be added up.
            if (!Same(taken.me, article.mee, 2))
                line.quantity = float(units_->ConvertQuantity(QByteArray(taken.me, 2), QByteArray(article.mee, 2),
                                                              QByteArray(article.ckod, 8), taken.menny));
            line.unit = QByteArray(article.mee, 2);
        }
        line.member = partner.member;
        line.article = QByteArray(taken.ckod, 8);
        line.voucher = QByteArray(taken.bszam, 8);
        line.partner = QByteArray(taken.ugyf, 6);
        line.date = Date3{taken.bdatum[0], taken.bdatum[1], taken.bdatum[2]};
        // Direction and sign decide together: direction -1 with quantity -3 gives 3, a receipt,
        // and direction 1 with -3 an issue. A quantity of 0 goes to the issues. The line keeps the
        // quantity's own sign.
        if (direction * line.quantity > 0) {
            // Receipts are valued at cost and issues at the invoiced value. Both work from the
            // voucher row, not from the converted quantity.
            line.value = costs_.GetCostFromItem(taken, nullptr, true, false, false);
            receipts.push_back(line);
        } else {
            line.value = costs_.GetInvoicedValue(taken, true);
            issues.push_back(line);
        }
    }
}

// Stable, so the lines of an article keep the order in which they were scanned.
void SortTurnoverByArticle(std::vector<TTurnoverLine>& lines)
{
    std::stable_sort(lines.begin(), lines.end(),
                     [](const TTurnoverLine& a, const TTurnoverLine& b) { return a.article < b.article; });
}

std::vector<std::vector<const TTurnoverLine*>> TurnoverMembers(const std::vector<TTurnoverLine>& lines)
{
    // Pointers are sorted instead of lines, which leaves the order of the caller's vector as it
    // is.
    std::vector<const TTurnoverLine*> ordered;
    for (const TTurnoverLine& line : lines)
        ordered.push_back(&line);
    std::stable_sort(ordered.begin(), ordered.end(), [](const TTurnoverLine* a, const TTurnoverLine* b) {
        return std::tie(a->member, a->article) < std::tie(b->member, b->article);
    });
    std::vector<std::vector<const TTurnoverLine*>> members;
    for (const TTurnoverLine* line : ordered) {
        // The sort has brought a member's lines together, so a change of code starts a new list.
        // No list is ever empty, which makes front() valid here.
        if (members.empty() || members.back().front()->member != line->member)
            members.emplace_back();
        members.back().push_back(line);
    }
    return members;
}

namespace {

// The article groups of a sheet: a detail row per line; when the article
// changes, the group's subtotal (when its value had summed to non-zero
// before its last line) and a blank row. A closed group's sums go to sums
// when given.
class TGroups {
public:
    TGroups(std::vector<TTurnoverRow>& rows, std::vector<TTurnoverSum>* sums) : rows_(rows), sums_(sums) {}
    void Add(const TTurnoverLine& line)
    {
        // A null article means that no line has come yet; a scanned line carries 8 characters and
        // is therefore never null.
        if (!article_.isNull() && line.article != article_) {
            if (flag_)
                rows_.push_back(Subtotal());
            rows_.push_back({TTurnoverRow::Blank});
            Close();
        }
        article_ = line.article;
        rows_.push_back({TTurnoverRow::Detail, &line});
        // Tested before this line's value is added. Values 5 and 7 set the flag at the second line
        // and earn a subtotal; a single line of 5, or 0 followed by 7, does not.
        if (value_ != 0)
            flag_ = true;
        quantity_ += line.quantity;
        value_ += line.value;
    }
    // Has to be taken before Close, which sets the sums to zero.
    TTurnoverRow Subtotal() const { return {TTurnoverRow::Subtotal, nullptr, article_, quantity_, value_}; }
    bool Any() const { return !article_.isNull(); }
    // The group that ends now: its sums are kept, the next starts at zero.
    void Close()
    {
        // The sums are kept even for a group that got no subtotal row, so the summary misses no
        // article.
        if (sums_)
            sums_->push_back({article_, quantity_, value_});
        quantity_ = value_ = 0;
        flag_ = false;
    }

private:
    std::vector<TTurnoverRow>& rows_;
    std::vector<TTurnoverSum>* sums_;
    QByteArray article_;
    double quantity_ = 0, value_ = 0;
    bool flag_ = false;
};

} // namespace

std::vector<TTurnoverRow> TurnoverDetailRows(const std::vector<TTurnoverLine>& lines, std::vector<TTurnoverSum>& sums)
{
    std::vector<TTurnoverRow> rows;
    TGroups groups(rows, &sums);
    for (const TTurnoverLine& line : lines)
        groups.Add(line);
    // The last group has no following article to close it. It gets its subtotal whatever its
    // values, and no blank row after it.
    if (groups.Any()) {
        rows.push_back(groups.Subtotal());
        groups.Close();
    }
    return rows;
}

// Takes the sums that TurnoverDetailRows collected. The total row comes even without any sums, and
// it adds up values only, its quantity staying 0.
std::vector<TTurnoverRow> TurnoverSummaryRows(const std::vector<TTurnoverSum>& sums)
{
    std::vector<TTurnoverRow> rows;
    double total = 0;
    for (const TTurnoverSum& sum : sums) {
        rows.push_back({TTurnoverRow::Subtotal, nullptr, sum.article, sum.quantity, sum.value});
        total += sum.value;
    }
    rows.push_back({TTurnoverRow::Total, nullptr, QByteArray(), 0, total});
    return rows;
}

std::vector<TTurnoverRow> TurnoverMemberRows(const std::vector<const TTurnoverLine*>& memberLines)
{
    std::vector<TTurnoverRow> rows;
    // No sums are collected for a member's sheet. Add closes a group when the next article begins,
    // so the last group is followed directly by the member total.
    TGroups groups(rows, nullptr);
    double quantity = 0, value = 0;
    for (const TTurnoverLine* line : memberLines) {
        groups.Add(*line);
        quantity += line->quantity;
        value += line->value;
    }
    // The total carries the member's code in the place of the article. It is taken from the first
    // line, as the lines passed in belong to one member.
    if (!memberLines.empty())
        rows.push_back({TTurnoverRow::MemberTotal, nullptr, memberLines.front()->member, quantity, value});
    return rows;
}

} // namespace stocklists
