/*
 * Works out the unit price of one article for one partner by collecting candidate prices in slots
 * and choosing among them. Price drives the run: it settles the retail flag and the discount heads
 * first, because rule lookup and row validity read head_ and linkedHead_, then evaluates the set
 * rule bits from low to high and picks the lowest candidate, or the highest for a retail group
 * partner. The order of the bits matters, since some kinds clear or overwrite the slots filled
 * before them. Where no head or candidate applies, the list price is returned.
 */
#include "app/vouchers/procedures/ItemPriceRules.h"

#include "app/vouchers/PartnerLinks.h"
#include "app/vouchers/PriceDates.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/SpecialPrices.h"
#include "base/core/TPrfStdNumbers.h"
#include "schema/records/BIZTET.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

namespace vouchers {
namespace {

// Rules by bit number: 1 << kind.
enum TKind {
    kDiscount = 0,
    kQuantityBreak = 1,
    kQuantityBreak2 = 2,
    kCumulativeQuantity = 3,
    kValueBreak = 4,
    kRevenueBreak = 5,
    kSpecar1 = 6,
    kSpecar2 = 7,
    // From here on the bits lie in the high byte of engjel: kind 9 is bit 1 of that byte.
    kSpecar3 = 8,
    kBonusGoods = 9,
    kSmallQuantity = 10,
    kSpecar4 = 11,
    kNoCharge = 12,
    kPaymentTerm = 13,
};

// These kinds go on without an ENGTIP row: the four special prices read SPECAR, and kNoCharge
// yields no candidate. KindCandidatePrice gets a zeroed row for them.
bool NeedsNoRow(int kind)
{
    return kind == kSpecar1 || kind == kSpecar2 || kind == kSpecar3 || kind == kSpecar4 || kind == kNoCharge;
}

int SpecarColumnOfKind(int kind)
{
    switch (kind) {
    case kSpecar1: return 1;
    case kSpecar2: return 2;
    case kSpecar3: return 3;
    case kSpecar4: return 4;
    default: return 0;
    }
}

bool Same(const char* a, const char* b, int width) { return std::memcmp(a, b, size_t(width)) == 0; }

} // namespace

// The query and the owner are held by reference and must outlive the object.
TItemPriceRules::TItemPriceRules(const TItemPriceQuery& query, const TWUgystd& owner)
    : q_(query), owner_(owner), listPrice_(query.article.ar)
{
}

bool TItemPriceRules::IsValidOnVoucherDate(const THeader& header, const uint8_t (&from)[3], const uint8_t (&to)[3],
                                           int dateKind)
{
    int date = 0;
    switch (dateKind) {
    case 1:
    case 2: date = DateNumber3(header.mdatum); break;
    case 3: date = DateNumber4(header.edatum); break;
    case 4: date = DateNumber4(header.fdatum); break;
    case 5: date = DateNumber4(header.tdatum); break;
    case 6: date = DateNumber4(header.kdatum); break;
    default: return false;
    }
    return CoversDate(from, to, date);
}

const char* TItemPriceRules::GroupCode() const
{
    // Any setting other than 1 means the second group field; the mode values in the partner walks
    // below follow the same rule.
    return q_.settings.ugyfcsop == 1 ? q_.partner.gy1 : q_.partner.gy2;
}

bool TItemPriceRules::ReadHead(const char* code, schema::UGYFEN_Record& head)
{
    // Reads exactly 6 bytes from code. Without an UGYFEN file no head is found, and Price ends up
    // at the list price.
    return q_.files.ugyfen && ops::ReadEqual(q_.files.ugyfen, 0, code, 6, head);
}

bool TItemPriceRules::IsRetailGroupPartner()
{
    const QByteArray retail = ops::FixedCode(q_.settings.kiskercsop, 6);
    if (IsBlank(retail.constData(), 6))
        return false;
    const char* group = GroupCode();
    if (Same(group, retail.constData(), 6))
        return true;
    schema::UGYFEL_Record groupPartner = q_.partner;
    const int mode = q_.settings.ugyfcsop == 1 ? 1 : 2;
    // A partner that is its own group has no further link to read. Otherwise one step is taken:
    // the linked partner's group field is compared as well, but no deeper level.
    if (Same(group, q_.partner.kod, 6) || !q_.files.ugyfel
        || !ReadLinkedPartner(*q_.files.ugyfel, groupPartner, mode))
        return false;
    return Same(mode == 1 ? groupPartner.gy1 : groupPartner.gy2, retail.constData(), 6);
}

bool TItemPriceRules::FindLinkedDiscountAgreement(schema::UGYFEN_Record& head)
{
    const int mode = q_.settings.ugyfcsop == 1 ? 1 : 2;
    schema::UGYFEL_Record partner = q_.partner;
    // Starting with the partner's own code ends circular links. If A points to B and B back to A,
    // and B has no head, the walk reads B, sees A among the met codes and returns false.
    std::set<std::string> met{std::string(partner.kod, 6)};
    for (;;) {
        const char* group = mode == 1 ? partner.gy1 : partner.gy2;
        if (IsBlank(group, 6) || met.count(std::string(group, 6)))
            return false;
        // The group code is tried as a head before the link is followed, so the nearest head wins.
        // Its dates are not looked at here.
        if (ReadHead(group, head))
            return true;
        if (!q_.files.ugyfel || !ReadLinkedPartner(*q_.files.ugyfel, partner, mode))
            return false;
        met.insert(std::string(partner.kod, 6));
    }
}

float TItemPriceRules::Price()
{
    retail_ = IsRetailGroupPartner();
    slots_.fill(std::nullopt);

    schema::UGYFEN_Record linked;
    // Searched even when the partner's own head turns out valid, because FindRuleRow falls back on
    // the linked head's rows.
    if (FindLinkedDiscountAgreement(linked))
        linkedHead_ = linked;
    const bool ownValid = ReadHead(q_.partner.kod, head_) && head_.stat != 0
        && IsValidOnVoucherDate(q_.header, head_.dtol, head_.dig, head_.stat);
    // A missing, inactive or out-of-date own head is replaced by the linked one, else by the head
    // stored under six blanks, which is for every partner.
    if (!ownValid) {
        if (linkedHead_) {
            head_ = *linkedHead_;
        } else if (!ReadHead("      ", head_)) {
            return float(listPrice_);
        }
    }
    // A head discount of 10 on a list price of 200 puts 180 in the general slot. Outside the
    // head's dates the slot stays empty, but the rule bits are still evaluated.
    if (IsValidOnVoucherDate(q_.header, head_.dtol, head_.dig, head_.stat))
        slots_[kGeneralSlot] = (100 - double(head_.engedm)) * listPrice_ / 100;
    EvaluateDiscountKinds(uint8_t(head_.engjel & 0xFF), 0);
    EvaluateDiscountKinds(uint8_t(head_.engjel >> 8), 1);

    TSlot chosen;
    // Candidates 180 and 170 give 170, or 180 for a retail group partner. Empty slots are skipped.
    for (const TSlot& slot : slots_)
        if (slot && (!chosen || (retail_ ? *slot > *chosen : *slot < *chosen)))
            chosen = slot;
    if (!chosen || (retail_ && !(*chosen > 0)))
        return float(listPrice_);
    return float(*chosen);
}

void TItemPriceRules::EvaluateDiscountKinds(uint8_t kinds, int highHalf)
{
    for (int bit = 0; bit < 8; ++bit) {
        if (!(kinds & (1 << bit)))
            continue;
        const int kind = bit + 8 * highHalf;
        schema::ENGTIP_Record row{};
        if (!NeedsNoRow(kind) && !FindRuleRow(uint16_t(1u << kind), row))
            continue;
        KindCandidatePrice(kind, row);
        // A negative percentage makes small quantities dearer: -20 on a list price of 100 gives
        // 120. The surcharge is written to every slot, as otherwise a lower candidate would win.
        // Kinds evaluated later can still change the slots.
        if (kind == kSmallQuantity && slots_[size_t(kind)] && *slots_[size_t(kind)] > listPrice_)
            slots_.fill(slots_[size_t(kind)]);
    }
}

bool TItemPriceRules::FindRuleRow(uint16_t rule, schema::ENGTIP_Record& row)
{
    char blankPartner[6], blankCode[8];
    std::memset(blankPartner, ' ', sizeof blankPartner);
    std::memset(blankCode, ' ', sizeof blankCode);
    const char* group = ArticleGroup(q_.article, q_.settings.cikkcsop);
    const char(&article)[8] = q_.article.ckod;
    // An article without a group repeats its own code here, so the group lookups then find nothing
    // new.
    const char(&groupCode)[8] = group ? *reinterpret_cast<const char(*)[8]>(group) : article;
    const auto found = [&](const char(&partner)[6], const char(&code)[8]) {
        return ReadLadderFirstRow(q_.files.engtip, partner, code, rule, row) && row.stat == 1;
    };
    if (!q_.files.engtip)
        return false;
    // The first active row wins, from the most specific to the most general: the head's partner
    // with article, group and blank code, then the linked head, then the blank partner. The blank
    // code, meaning any article, is tried for the head's partner alone.
    if (found(head_.ugyf, article) || found(head_.ugyf, groupCode) || found(head_.ugyf, blankCode))
        return true;
    if (linkedHead_ && !IsBlank(linkedHead_->ugyf, 6)
        && (found(linkedHead_->ugyf, article) || found(linkedHead_->ugyf, groupCode)))
        return true;
    return found(blankPartner, article) || found(blankPartner, groupCode);
}

bool TItemPriceRules::RowValid(const schema::ENGTIP_Record& row) const
{
    // The dates are the row's, but which voucher date they are compared with is decided by the
    // head.
    return IsValidOnVoucherDate(q_.header, row.dtol, row.dig, head_.stat);
}

double TItemPriceRules::Discounted(double percent) const
{
    // 12.5 percent off a list price of 80 gives 70. A negative percentage raises the price.
    return TPrfStdNumbers::RoundTo((100 - percent) * listPrice_ / 100, q_.settings.kpartiz);
}

TItemPriceRules::TSlot TItemPriceRules::LadderCandidate(schema::ENGTIP_Record& row, double measure,
                                                        bool useHook)
{
    // Below the first step the list price itself is the candidate: with hatar 10, a measure of 8
    // gives no discount, but the slot is filled.
    if (measure < row.hatar)
        return listPrice_;
    PickLadderRow(q_.files.engtip, row, measure);
    // Tested after the step is picked, since the row may now be a different one with its own
    // dates.
    if (!RowValid(row))
        return std::nullopt;
    if (useHook && owner_.OnItemPrice)
        return TPrfStdNumbers::RoundTo(owner_.OnItemPrice(q_.article, row.engedm, float(listPrice_)),
                                       q_.settings.kpartiz);
    return Discounted(row.engedm);
}

double TItemPriceRules::CumulativeQuantity()
{
    TTopFile* biztet = q_.files.biztet;
    if (!biztet)
        return 0;
    const int invoiceType = q_.settings.nlofkv ? 3 : 1;
    double sum = 0;
    schema::BIZTET_Record row;
    uint8_t key[255] = {};
    // The zero bytes after the article code place the search before that article's first row; the
    // walk ends when the code changes. Inactive rows, other partners and other voucher types are
    // passed over, and the quantity being priced is not added.
    std::memcpy(key, q_.article.ckod, 8);
    for (bool ok = biztet->btrv(engine::op::kGetGreaterOrEqual, &row, 7, key); ok && Same(row.ckod, q_.article.ckod, 8);
         ok = biztet->btrv(engine::op::kGetNext, &row, 7, key))
        if (row.stat != 0 && Same(row.ugyf, q_.partner.kod, 6) && (row.btip == invoiceType || row.btip == 7))
            sum += row.menny;
    return sum;
}

void TItemPriceRules::KindCandidatePrice(int kind, schema::ENGTIP_Record& row)
{
    TSlot& slot = slots_[size_t(kind)];
    switch (kind) {
    case kDiscount:
        if (RowValid(row))
            slot = Discounted(row.engedm);
        break;
    case kQuantityBreak:
    case kQuantityBreak2: slot = LadderCandidate(row, q_.quantity); break;
    case kCumulativeQuantity: slot = LadderCandidate(row, CumulativeQuantity()); break;
    case kValueBreak: slot = LadderCandidate(row, q_.amount); break;
    case kRevenueBreak:
        if (q_.files.biztet && q_.files.ctorzs && q_.files.ugyfel) {
            double revenue = 0;
            try {
                revenue = GetPartnerArticleNetRevenue(*q_.files.biztet, *q_.files.ctorzs, *q_.files.ugyfel,
                                                      QByteArrayView(q_.partner.kod, 6),
                                                      QByteArrayView(q_.article.ckod, 8));
            } catch (const EBorvikaException&) {
                break;  // a code the filter refuses has no revenue figure: no candidate
            }
            slot = LadderCandidate(row, revenue);
        }
        break;
    case kSpecar1:
    case kSpecar2:
    case kSpecar3:
    case kSpecar4: {
        float price = 0;
        if (SpecarColumn(q_.files.specar, q_.article.ckod, SpecarColumnOfKind(kind), price)) {
            // A special price displaces the candidates gathered so far, the general discount
            // included. slot refers into slots_, so the clearing has to come before the
            // assignment. If SPECAR gives no price, the slots stay as they are.
            slots_.fill(std::nullopt);
            slot = price;
        }
        break;
    }
    case kBonusGoods:
        if (RowValid(row)) {
            TDiscountEntry entry;
            std::memcpy(entry.ugyf, row.ugyf, 6);
            std::memcpy(entry.cikk, row.cikk, 8);
            // Besides its candidate, this kind records the rule's partner and article in the
            // query's bonus list, which the caller receives.
            AddDiscountEntry(q_.bonus, entry);
            slot = listPrice_;
        }
        break;
    case kSmallQuantity: slot = q_.quantity >= q_.article.alap ? listPrice_ : Discounted(row.engedm); break;
    // The one kind that passes useHook, so a handler set on the owner can replace the percentage
    // calculation.
    case kPaymentTerm: slot = LadderCandidate(row, q_.partner.fizhat, true); break;
    default:
        // Kind 12 ("Direkt képlet alapján") has no formula, and kinds 14
        // and 15 none either: no candidate.
        break;
    }
}

} // namespace vouchers
