/*
 * Spreads stock items over the slots of a warehouse set and turns each slot's six sums into the
 * columns of the list. StockListCodes fixes the code order, and with it the slot and sheet
 * numbers. StockItemSlots names an item's slots and sides; AddStockItem takes one such pair,
 * chooses the sum by movement code, date, type and buyer, and asks the valuer with the same sign
 * as the quantity.
 */
#include "app/stocklists/rules/StockQuantityValue.h"

#include <algorithm>
#include <cstring>

namespace stocklists {

namespace {

const QByteArray kBlankCode(6, ' ');

QByteArray SheetName(const QByteArray& code)
{
    const QByteArray trimmed = code.trimmed();
    return trimmed.isEmpty() ? QByteArray("DEF") : trimmed;
}

bool Before(const PackedDate& a, const PackedDate& b)
{
    // The byte comparison gives date order only while PackedDate holds century, year, month and
    // day in this order as single bytes.
    return std::memcmp(&a, &b, sizeof(PackedDate)) < 0;
}

enum class TKind { None, Increase, Decrease };

// Whether an item of the period adds to the stock or takes from it, and the
// factor its direction is taken with; a transfer's warehouse side (-1)
// turns the voucher's sense.
TKind PeriodKind(uint8_t type, int direction, int side, int& factor)
{
    factor = 1;
    switch (type) {
    case 0:
        // A transfer into a warehouse of the set is a receipt there.
        factor = side;
        if (direction == 0)
            return TKind::None;
        // Direction 1 with side -1 is a decrease: what enters the receiving warehouse leaves the
        // partner's. The factor is the side, so 5 units add -1 * 5 * -1 = 5 to the issues.
        return direction * side > 0 ? TKind::Increase : TKind::Decrease;
    case 2: case 4: case 8: case 13:
        factor = side;
        return side > 0 ? TKind::Increase : TKind::Decrease;
    case 1: case 3: case 7: case 12:
        factor = side;
        return side > 0 ? TKind::Decrease : TKind::Increase;
    default:
        return TKind::None;
    }
}

bool CountsBeforePeriod(uint8_t type)
{
    // The same types as in PeriodKind; a type in one list only would count in the period but not
    // in the opening stock, or the reverse.
    switch (type) {
    case 0: case 1: case 2: case 3: case 4: case 7: case 8: case 12: case 13:
        return true;
    default:
        return false;
    }
}

} // namespace

std::vector<QByteArray> StockListCodes(const stock::TWarehouseSet& set)
{
    std::vector<QByteArray> codes = set.Codes;
    if (!set.BlankListed)
        codes.push_back(kBlankCode);
    // Sorting makes slot k the k-th code and puts equal codes side by side, as std::unique needs.
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    return codes;
}

std::vector<QByteArray> StockListSheets(const std::vector<QByteArray>& codes)
{
    if (codes.size() < 2)
        return {SheetName(codes.empty() ? kBlankCode : codes.front())};
    std::vector<QByteArray> sheets{"SUM"};
    for (const QByteArray& code : codes)
        sheets.push_back(SheetName(code));
    return sheets;
}

std::vector<TSlotSide> StockItemSlots(const std::vector<QByteArray>& codes, const QByteArray& routing,
                                      bool partnerIsWarehouse, const QByteArray& partnerCode)
{
    std::vector<TSlotSide> targets;
    if (!partnerIsWarehouse)
        targets.push_back({0, 1});
    if (codes.size() < 2)
        return targets;
    const auto slotOf = [&codes](const QByteArray& code) {
        // Comparing sheet names makes a code match with or without its padding, and an empty code
        // finds the blank one. 0 means no sheet, so warehouse slots start at 1.
        const QByteArray name = SheetName(code);
        for (size_t i = 0; i < codes.size(); ++i)
            if (SheetName(codes[i]) == name)
                return int(i) + 1;
        return 0;
    };
    if (const int slot = slotOf(routing))
        targets.push_back({slot, 1});
    // With the codes blank, A and B, a transfer routed to A with partner B gives {2, 1} and {3,
    // -1}, and nothing for slot 0.
    if (partnerIsWarehouse)
        if (const int slot = slotOf(partnerCode))
            targets.push_back({slot, -1});
    return targets;
}

void AddStockItem(TStockSlot& slot, const TStockItem& item, int side, const TStockRules& rules,
                  const TStockValuer& valuer)
{
    const int d = item.Direction;
    const double q = item.Quantity;
    // Tested before the date, so this code enters the opening stock even inside the period,
    // without direction or side.
    if (item.Code == rules.OpeningCode) {
        slot.Q[kOpening] += q;
        slot.V[kOpening] += valuer.Value(item, 1, true);
        return;
    }
    if (Before(item.Date, rules.From)) {
        if (!CountsBeforePeriod(item.Type))
            return;
        slot.Q[kOpening] += d * q * side;
        slot.V[kOpening] += valuer.Value(item, d * side, true);
        return;
    }
    int r = 1;
    const TKind kind = PeriodKind(item.Type, d, side, r);
    if (kind == TKind::None)
        return;
    const bool otherIn = rules.OtherIncreases.count(item.Code) > 0;
    const bool otherOut = rules.OtherDecreases.count(item.Code) > 0;
    // A code of either list never reaches the receipts or issues below; when its list does not fit
    // the kind, the item adds nothing.
    if (otherIn || otherOut) {
        if (kind == TKind::Increase && otherIn) {
            slot.Q[kOtherIncreases] += d * q * r;
            slot.V[kOtherIncreases] += valuer.Value(item, d * r, false);
        } else if (kind == TKind::Decrease && otherOut) {
            slot.Q[kOtherDecreases] += -d * q * r;
            slot.V[kOtherDecreases] += valuer.Value(item, -d * r, false);
        }
        return;
    }
    if (kind == TKind::Increase) {
        slot.Q[kReceipts] += d * q * r;
        slot.V[kReceipts] += valuer.Value(item, d * r, false);
        return;
    }
    if (item.Buyer == TStockBuyer::Uncounted)
        return;
    const int sum = item.Buyer == TStockBuyer::Taxed ? kIssuesTaxNumber : kIssuesNoTaxNumber;
    // Issues are positive sums that the columns subtract later: direction -1, quantity 5 and
    // factor 1 add 5, while direction 1 adds -5.
    slot.Q[sum] += -d * q * r;
    slot.V[sum] += valuer.Value(item, -d * r, false);
}

TStockBuyer StockBuyer(int articleType, const QByteArray& taxNumber, bool partnerFields,
                       const QByteArray& exciseField)
{
    // A field never written holds zero bytes.
    const auto filled = [](const QByteArray& text) {
        return std::any_of(text.begin(), text.end(), [](char c) { return c != ' ' && c != 0; });
    };
    if (articleType == 0)
        return filled(taxNumber) ? TStockBuyer::Taxed : TStockBuyer::Untaxed;
    if (!partnerFields)
        return TStockBuyer::Uncounted;
    return filled(exciseField) ? TStockBuyer::Taxed : TStockBuyer::Untaxed;
}

int StockValuationChoice(bool opening, uint8_t type, int openingChoice, int receiptChoice, int issueChoice)
{
    if (opening)
        return openingChoice;
    switch (type) {
    case 1: case 3: case 5: case 12:
        return issueChoice;
    case 2: case 4: case 7: case 9: case 13:
        return receiptChoice;
    default:
        return 0;
    }
}

double StockValue(int choice, int sign, double amount, double quantity, const std::array<float, 8>& prices,
                  double onlineUnitCost)
{
    if (choice <= 0)
        return sign * amount;
    // Prices are numbered from 1: choice 3, sign -1, quantity 10 and prices[2] = 2.5 give -25.
    if (choice <= 8)
        return sign * quantity * prices[size_t(choice - 1)];
    return sign * quantity * onlineUnitCost;
}

std::array<double, 9> StockListColumns(const std::array<double, kStockSums>& x)
{
    // Opening 100, receipts 30, other increases 5, issues 20 and 10 and other decreases 2 give in
    // 35, out 32 and closing 103.
    const double in = x[kReceipts] + x[kOtherIncreases];
    const double out = x[kIssuesTaxNumber] + x[kIssuesNoTaxNumber] + x[kOtherDecreases];
    return {x[kOpening], x[kReceipts], x[kOtherIncreases], in, x[kIssuesTaxNumber], x[kIssuesNoTaxNumber],
            x[kOtherDecreases], out, x[kOpening] + in - out};
}

std::array<double, 10> StockCombinedColumns(const std::array<double, kStockSums>& x)
{
    const auto c = StockListColumns(x);
    return {c[0], c[1], c[2], c[3], c[4], c[5], c[4] + c[5], c[6], c[7], c[8]};
}

bool StockListShowsQuantityRow(const TStockSlot& slot)
{
    return slot.Q[kOpening] != 0 || slot.Q[kReceipts] != 0 || slot.Q[kIssuesNoTaxNumber] != 0
           || slot.Q[kIssuesTaxNumber] != 0;
}

bool StockListShowsValueRow(const TStockSlot& slot)
{
    return slot.Q[kOpening] + slot.Q[kReceipts] + slot.Q[kIssuesNoTaxNumber] + slot.Q[kIssuesTaxNumber] != 0;
}

} // namespace stocklists
