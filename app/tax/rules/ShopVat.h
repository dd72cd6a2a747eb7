// The shop VAT split and the input-VAT apportionment: the group blocks of
// their parameter files, the sums of the items or account balances before
// the start date (half 1) and up to the end date (half 2), and the
// arithmetic of both results. Pure rules over collected amounts; the
// collection over the item file is the caller's.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

class TTopMan;

namespace tax {

// A group block file ("boltiafa.par" of movement codes, "aranyos.par" of
// accounts): four blocks, each of name lines, a line beginning with "=",
// entry lines, another "=" line. With the multiplier the number lines
// after a fifth name part give R (the last one). Reading stops at the end
// of the file; an entry that is not a code is named in errors.
struct TGroupBlocks {
    std::array<QStringList, 4> entries;  // groups 1-4
    double multiplier = 0;               // R of the shop VAT split
};
TGroupBlocks ReadGroupBlocks(const QStringList& lines, bool codes, bool withMultiplier, QStringList& errors);

// Item sums by half, movement code and rate, with the code's group.
struct TShopItemKey {
    int half;  // 1 before the start date, 2 from it
    int kod;
    int rate;
    bool operator<(const TShopItemKey& other) const
    {
        return std::tie(half, kod, rate) < std::tie(other.half, other.kod, other.rate);
    }
};
struct TShopItemSum {
    int group = 0;
    double amount = 0;
};
using TShopItems = std::map<TShopItemKey, TShopItemSum>;
// Adds an item; an item of half 2 makes sure its code and rate have a
// half-1 row too.
void AddShopItem(TShopItems& items, int half, int kod, int rate, double amount);
// Gives every row of a listed code its group (a later block wins).
void AssignGroups(TShopItems& items, const TGroupBlocks& blocks);

// The states by half (1-3), state (1-6) and rate (0 where not per rate).
using TShopStates = std::map<std::tuple<int, int, int>, double>;
TShopStates ShopVatStates(const TShopItems& items, double multiplier);

// Group sums A[half - 1][group - 1] of the absolute account balances.
struct TApportionment {
    double p1 = 0, p2 = 0, difference = 0;
};
TApportionment Apportion(const std::array<std::array<double, 4>, 2>& sums);

// The collections over the year's items, posting dates compared as year,
// month and day. Retail: items not void, not of the plain ledger code, up
// to the end date, of a VAT-liable article (item VAT switch 2) at the
// article's rate. Apportionment: the listed accounts' debits less credits
// (a credit against a group-2 debit account of the half left out).
TShopItems CollectShopItems(TTopMan& man, const uint8_t (&from)[3], const uint8_t (&until)[3], int plainLedgerCode);
// Half, account (8 characters) and group, with the balance.
struct TShopAccount {
    int group = 0;
    double amount = 0;
};
using TShopAccounts = std::map<std::pair<int, QByteArray>, TShopAccount>;
TShopAccounts CollectAccounts(TTopMan& man, const TGroupBlocks& blocks, const uint8_t (&from)[3],
                              const uint8_t (&until)[3]);
// The group sums of the absolute balances.
std::array<std::array<double, 4>, 2> GroupSums(const TShopAccounts& accounts);

} // namespace tax
