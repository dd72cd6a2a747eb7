// The fourteen discount kinds of the price agreements: their texts, in the
// order every list and selector shows them, and which kinds have a single
// value or a ladder of value limits. The bit of kind k is 2^k in UGYFEN's
// engjel and ENGTIP's engtip.
#pragma once

#include <QStringList>

#include <cstdint>

namespace discounts {

constexpr int kKindCount = 14;
constexpr int kMaxLadderRows = 20;

// The translated texts of kinds 0 to 13.
QStringList KindTexts();
QString KindText(int kind);

constexpr uint16_t KindBit(int kind) { return uint16_t(1u << kind); }
// The kind of an engtip value with one bit set; -1 for any other value.
int KindOfBit(uint16_t bit);

// Kinds 0, 10 and 11 keep one row with the limit 0.
constexpr bool SingleValueKind(int kind) { return kind == 0 || kind == 10 || kind == 11; }
// Kinds 4, 5 and 9 limit a value, so their ladders have no price columns.
constexpr bool ValueLimitKind(int kind) { return kind == 4 || kind == 5 || kind == 9; }

} // namespace discounts
