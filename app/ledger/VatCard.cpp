/*
 * Turns the items of one voucher into slots of tax base and VAT by rate, and adds such slots up
 * into a summary by rate code. ComputeVoucherSlots passes over the items twice: first to collect
 * the VAT codes on the card's account and decide whether the voucher is listed, then to fill the
 * slots, with VatItemOnCardAccount giving the same verdict in both passes. A base of exactly 0
 * marks a slot as unused, which the summary relies on. ReadParamCodes stands apart and reads two
 * movement codes from a text file.
 */
#include "app/ledger/VatCard.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace ledger {

// Finds the slot of a rate or appends it. The reference points into the vector, so it holds only
// until another rate is appended.
TVatSlot& TVatSlots::RateSlot(int rate)
{
    // Codes 0 and 1 belong to the fixed slots, so rate 0 becomes code 2 and rate 27 becomes code
    // 29.
    const int code = rate + 2;
    for (size_t i = 2; i < entries.size(); ++i)
        if (entries[i].code == code)
            return entries[i];
    entries.push_back({code});
    return entries.back();
}

void AddSlotsToSummary(const TVatSlots& voucher, TVatSummary& summary, int sign)
{
    for (const TVatSlot& slot : voucher.entries) {
        // A slot holding VAT alone carries a tiny base and so passes this test.
        if (slot.base == 0)
            continue;
        // A code met for the first time starts from a zeroed entry.
        TVatSlot& sum = summary[slot.code];
        sum.code = slot.code;
        sum.base += sign * slot.base;
        sum.vat += sign * slot.vat;
    }
}

namespace {

bool OwnSideType(int btip)
{
    return btip == 1 || btip == 3 || btip == 5 || btip == 7;
}

bool OtherSideType(int btip)
{
    return btip == 2 || btip == 4 || btip == 6 || btip == 8;
}

bool VatCardBlank(const char* field, int length)
{
    // The field has a fixed length and needs no terminator; spaces and NUL bytes both count as
    // blank.
    return std::all_of(field, field + length, [](char c) { return c == ' ' || c == '\0'; });
}

// The taxable item's base: counted when its VAT movement code is among the
// voucher's (a list of ten places, the empty ones holding 0), when its rate
// is 0, or when its code has a pair and it is the voucher's only item.
// A reversal's items pair as those of the voucher it reverses.
double TaxableBase(const TVatRules& rules, const schema::BIZTET_Record& item, int pairType,
                   const std::vector<uint16_t>& vatCodes, int itemCount, const TVoucherReads& reads)
{
    // The type indexes the eight pair lists, so a reversal must arrive here with the type it
    // reverses; anything else yields no base.
    if (pairType < 1 || pairType > 8)
        return 0;
    const TSysr::TKindPairs& pairs = rules.pairs[size_t(pairType - 1)];
    const auto pair = std::find_if(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first == item.kod; });
    const bool found = pair != pairs.end();
    // An item code without a pair falls back on the VAT code of the type's first pair.
    const uint16_t vatCode = found ? pair->second : pairs[0].second;
    constexpr size_t kPlaces = 10;
    const bool listed = std::find(vatCodes.begin(), vatCodes.end(), vatCode) != vatCodes.end()
                        || (vatCode == 0 && vatCodes.size() < kPlaces);
    // itemCount includes the VAT items, so the exception for a paired code applies only to a
    // voucher that has no VAT item at all.
    if (!listed && item.afa != 0 && !(found && itemCount == 1))
        return 0;
    // Takes the VAT out of a gross amount: 1270 at rate 27 gives 1270 / 127 * 100 = 1000.
    if (reads.grossPrice && reads.grossPrice(item))
        return item.ertek / (item.afa + 100) * 100;
    return item.ertek;
}

// A continuous supply's invoice (type 6) takes the base of the voucher it
// refers to: that voucher's continuous-supply items of the slot's rate.
// A slot takes it once, however many VAT items of its rate the voucher has.
void AddContinuousSupplyBase(const TVatRules& rules, const TVoucherReads& reads, TVatSlot& slot, int sign,
                             std::vector<int>& suppliedCodes)
{
    if (!reads.referencedItems
        || std::find(suppliedCodes.begin(), suppliedCodes.end(), slot.code) != suppliedCodes.end())
        return;
    // Noted before the items are added, so the next VAT item of the same rate returns early
    // instead of adding the base again.
    suppliedCodes.push_back(slot.code);
    for (const schema::BIZTET_Record& item : *reads.referencedItems)
        if (item.tettip == 2 && item.kod == rules.continuousSupplyCode && item.afa + 2 == slot.code)
            slot.base += sign * item.ertek;
}

} // namespace

bool VatItemOnCardAccount(const TVatRules& rules, const schema::BIZTET_Record& item, int btip, int referencedType,
                          bool& negate)
{
    // Only the first n bytes are compared, so a shorter prefix gathers a group of accounts, and 0
    // matches every account.
    const size_t n = size_t(std::clamp(rules.prefixLength, 0, 8));
    const auto matches = [&](const char* account) {
        return std::memcmp(account, rules.account.constData(), n) == 0;
    };
    negate = false;
    // The expected side is tried first: an item with the account on both sides counts as it
    // stands, not negated.
    const auto expected = [&](const char* side, const char* other) {
        if (matches(side))
            return true;
        negate = matches(other);
        return negate;
    };
    if (OwnSideType(btip))
        return expected(item.fk2, item.fk1);
    if (OtherSideType(btip))
        return expected(item.fk1, item.fk2);
    if (btip != 9)
        return false;
    // A reversal is looked up on the opposite side from its original: type 1 expects the account
    // in fk2, its reversal in fk1. Reversals of types 3 and 4 match on either side and are
    // negated.
    switch (referencedType) {
    case 1:
    case 5:
    case 7:
        return matches(item.fk1);
    case 2:
    case 6:
    case 8:
        return matches(item.fk2);
    case 3:
    case 4:
        negate = matches(item.fk1) || matches(item.fk2);
        return negate;
    default:
        return false;
    }
}

std::optional<TVatSlots> ComputeVoucherSlots(const TVatRules& rules, const schema::BIZFEJ_Record& header,
                                             const TVoucherReads& reads,
                                             const std::vector<schema::BIZTET_Record>& items, int sign)
{
    const int referencedType = reads.referencedType;
    int counted = 0;
    int vatItems = 0;
    bool onCard = false;
    std::vector<uint16_t> vatCodes;
    for (const schema::BIZTET_Record& item : items) {
        const int relation = item.tettip;
        // Counts the items that can give the voucher a base; continuous-supply items do not, and
        // items outside the base do so only when they are switched on.
        if ((relation == 0 && rules.outsideBase)
            || ((relation == 1 || relation == 2) && item.kod != rules.continuousSupplyCode))
            ++counted;
        if (relation != 3)
            continue;
        ++vatItems;
        bool negate = false;
        if (VatItemOnCardAccount(rules, item, header.btip, referencedType, negate)) {
            onCard = true;
            // Keeps each code once and at most ten, the number of places TaxableBase assumes.
            if (vatCodes.size() < 10 && std::find(vatCodes.begin(), vatCodes.end(), item.kod) == vatCodes.end())
                vatCodes.push_back(item.kod);
        }
    }
    // A reversal of type 1 or 7 belongs on the customer card alone, one of type 2 or 8 on the
    // supplier card alone.
    const bool wrongReversal = header.btip == 9
                               && ((counted == 0 && !onCard)
                                   || (!rules.customer && (referencedType == 1 || referencedType == 7))
                                   || (rules.customer && (referencedType == 2 || referencedType == 8)));
    // A voucher of the other side needs VAT on the account even when vouchers without VAT are
    // switched on. A voucher that has VAT items, none of them on the account, is refused for
    // either side.
    if ((sign < 0 && !onCard) || (vatItems == 0 && !rules.withoutVat) || (vatItems > 0 && !onCard) || wrongReversal
        || (counted == 0 && !onCard))
        return std::nullopt;

    TVatSlots result;
    bool lastNegated = false;
    std::vector<int> suppliedCodes;
    for (const schema::BIZTET_Record& item : items) {
        // An item needs both accounts filled in to count.
        if (VatCardBlank(item.fk1, 8) || VatCardBlank(item.fk2, 8))
            continue;
        switch (item.tettip) {
        case 0:
            if (rules.outsideBase)
                result.entries[0].base += sign * item.ertek;
            break;
        case 1:
            result.entries[1].base += sign * item.ertek;
            break;
        case 2:
            result.RateSlot(item.afa).base +=
                sign * TaxableBase(rules, item, header.btip == 9 ? referencedType : header.btip, vatCodes,
                                   int(items.size()), reads);
            break;
        case 3: {
            bool negate = false;
            if (!VatItemOnCardAccount(rules, item, header.btip, referencedType, negate))
                break;
            TVatSlot& slot = result.RateSlot(item.afa);
            slot.vat += sign * (negate ? -item.ertek : item.ertek);
            // A slot with VAT alone still counts as used.
            slot.base += 1E-19;
            if (negate)
                slot.base = -slot.base;
            lastNegated = negate;
            if (header.btip == 6)
                AddContinuousSupplyBase(rules, reads, slot, sign, suppliedCodes);
            break;
        }
        default:
            break;
        }
    }
    // The two fixed slots never receive VAT, so they take their sign from the last VAT item found
    // on the account. An unused one stays equal to 0 and is still skipped.
    if (lastNegated) {
        result.entries[0].base = -result.entries[0].base;
        result.entries[1].base = -result.entries[1].base;
    }
    return result;
}

TParamCodes ReadParamCodes(const QString& path)
{
    TParamCodes codes;
    QFile file(path);
    // A file that cannot be opened leaves both codes at 0.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return codes;
    while (!file.atEnd()) {
        const QString line = QString::fromLatin1(file.readLine(80)).trimmed();
        const qsizetype equals = line.indexOf(u'=');
        // Skips lines without an equals sign and lines with nothing before it.
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed().toLower();
        // The number ends at the first bar: "import=12|text" gives 12. Text that is not a number
        // gives 0.
        const uint16_t value = uint16_t(line.mid(equals + 1).section(u'|', 0, 0).trimmed().toUInt());
        if (key.startsWith(QLatin1String("folyamatos")))
            codes.continuousSupply = value;
        else if (key == QLatin1String("import"))
            codes.import = value;
    }
    return codes;
}

} // namespace ledger
