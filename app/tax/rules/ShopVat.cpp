/*
 * Computes two VAT results from group lists and the year's items. The retail split runs
 * ReadGroupBlocks, CollectShopItems, AssignGroups and ShopVatStates in that order; items still in
 * group 0 when the states are computed add nothing to them. The apportionment runs
 * ReadGroupBlocks, CollectAccounts, GroupSums and Apportion. Both collections read the item file
 * through WalkItems and put an item into half 1 or 2 by its posting date.
 */
#include "app/tax/rules/ShopVat.h"

#include "app/vouchers/ArticleServices.h"
#include "base/core/TPrfStd.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"

#include <cmath>
#include <cstring>

#include <functional>

namespace tax {

namespace {

bool Separator(const QString& line) { return line.startsWith(QLatin1Char('=')); }

} // namespace

// The two lambdas share the cursor at: skipNames moves it behind the next separator, entries hands
// over the lines up to the one after. Lines are cut to 20 characters first, and errors receives
// the cut text. Codes are trimmed, while accounts keep their first 8 characters with any leading
// blanks.
TGroupBlocks ReadGroupBlocks(const QStringList& lines, bool codes, bool withMultiplier, QStringList& errors)
{
    TGroupBlocks blocks;
    qsizetype at = 0;
    const auto skipNames = [&] {
        while (at < lines.size() && !Separator(lines[at].left(20)))
            ++at;
        // At the end of the lines this moves the cursor past the size, which the loop conditions
        // allow for.
        ++at;  // the separator
    };
    const auto entries = [&](const std::function<void(const QString&)>& take) {
        for (; at < lines.size() && !Separator(lines[at].left(20)); ++at)
            take(lines[at].left(20));
        ++at;
    };
    for (int group = 0; group < 4 && at < lines.size(); ++group) {
        skipNames();
        entries([&](const QString& line) {
            const QString entry = codes ? line.trimmed() : line.left(8);
            if (entry.trimmed().isEmpty())
                return;
            if (codes) {
                bool ok = false;
                entry.toInt(&ok);
                if (!ok) {
                    errors << line;
                    return;
                }
            }
            blocks.entries[size_t(group)] << entry;
        });
    }
    if (withMultiplier && at < lines.size()) {
        skipNames();
        entries([&](const QString& line) {
            if (line.trimmed().isEmpty())
                return;
            bool ok = false;
            // A decimal comma is accepted, so "0,85" gives 0.85. An unreadable line leaves the
            // value read before it.
            const double value = QString(line.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
            if (ok)
                blocks.multiplier = value;
            else
                errors << line;
        });
    }
    return blocks;
}

void AddShopItem(TShopItems& items, int half, int kod, int rate, double amount)
{
    items[{half, kod, rate}].amount += amount;
    // Gives half 1 a zero row for the same code and rate, so that once grouped the rate can appear
    // in both halves; an amount already there is kept.
    if (half == 2)
        items.try_emplace({1, kod, rate});
}

void AssignGroups(TShopItems& items, const TGroupBlocks& blocks)
{
    for (int group = 1; group <= 4; ++group)
        for (const QString& entry : blocks.entries[size_t(group - 1)]) {
            const int kod = entry.toInt();
            if (kod == 0)
                continue;
            // The map is ordered by half first, so the rows of one code are scattered over halves
            // and rates and the whole map is searched.
            for (auto& [key, sum] : items)
                if (key.kod == kod)
                    sum.group = group;
        }
}

// State 1 is the gross per rate, state 2 their total, state 3 the group 3 sum, state 4 the VAT per
// rate and state 5 its total. For example, with 750 at 25 % and 250 at 5 % in state 1, 800 in
// state 3 and multiplier 1, the VAT is 750/1000 * 25/125 * 800 = 120 and 250/1000 * 5/105 * 800 =
// 9.52, together 129.52.
TShopStates ShopVatStates(const TShopItems& items, double multiplier)
{
    // Sums by half, group and rate.
    std::map<std::tuple<int, int, int>, double> byGroup;
    for (const auto& [key, sum] : items)
        byGroup[{key.half, sum.group, key.rate}] += sum.amount;
    TShopStates states;
    const auto apply = [&](int half) {
        for (const auto& [key, amount] : byGroup) {
            const auto [h, group, rate] = key;
            if (h != half)
                continue;
            switch (group) {
            case 1:
                states[{half, 1, rate}] += amount;
                states[{half, 2, 0}] += amount;
                break;
            case 2: {
                // Group 2 amounts are net and are raised to gross before they join group 1: 1000
                // at 25 % counts as 1250.
                const double gross = amount * (rate / 100.0 + 1);
                states[{half, 1, rate}] += gross;
                states[{half, 2, 0}] += gross;
                break;
            }
            case 3:
                states[{half, 3, 0}] += amount;
                break;
            case 4:
                states[{half, 1, rate}] -= amount;
                states[{half, 2, 0}] -= amount;
                break;
            default:
                break;
            }
        }
        const auto value = [&](int state) {
            const auto found = states.find({half, state, 0});
            return found == states.end() ? 0.0 : found->second;
        };
        const double s2 = value(2), s3 = value(3);
        double total = 0;
        std::vector<std::pair<int, double>> firsts;
        for (const auto& [key, amount] : states)
            if (std::get<0>(key) == half && std::get<1>(key) == 1)
                firsts.emplace_back(std::get<2>(key), amount);
        for (const auto& [rate, a1] : firsts) {
            // The share of the rate in the total is applied to state 3, and the VAT content is
            // taken out of that gross. A total of zero or less gives no VAT and avoids the
            // division.
            const double vat = s2 > 0 ? a1 / s2 * rate / (100.0 + rate) * s3 * multiplier : 0;
            states[{half, 4, rate}] = vat;
            total += vat;
        }
        states[{half, 5, 0}] = total;
    };
    // Half 1 must be finished before its states 1 to 3 are copied as the opening amounts of half
    // 2. States 4 and 5 are not copied, because apply(2) computes them anew from the cumulated
    // sums.
    apply(1);
    // Half 2 is cumulative from the beginning of the year.
    for (const auto& [key, amount] : TShopStates(states))
        if (std::get<0>(key) == 1 && std::get<1>(key) <= 3)
            states[{2, std::get<1>(key), std::get<2>(key)}] = amount;
    apply(2);
    // The VAT from the start date on is the cumulated VAT less the VAT before that date.
    states[{3, 5, 0}] = states[{2, 5, 0}] - states[{1, 5, 0}];
    states[{3, 6, 0}] = multiplier;
    return states;
}

// Group 4's share of groups 3 and 4 is applied to group 1, for half 1 alone (p1) and for both
// halves together (p2). With half 1 = {100, 0, 300, 100} and half 2 = {200, 0, 300, 300}, p1 =
// 100/400 * 100 = 25, p2 = 400/1000 * 300 = 120 and the difference is 95. A zero divisor leaves
// its part at 0.
TApportionment Apportion(const std::array<std::array<double, 4>, 2>& a)
{
    TApportionment result;
    if (a[0][2] + a[0][3] > 0)
        result.p1 = a[0][3] / (a[0][2] + a[0][3]) * a[0][0];
    const double divisor = a[0][2] + a[1][2] + a[0][3] + a[1][3];
    if (divisor > 0)
        result.p2 = (a[0][3] + a[1][3]) / divisor * (a[0][0] + a[1][0]);
    result.difference = result.p2 - result.p1;
    return result;
}

namespace {

// Every item of the year in key order.
template <typename Visit>
void WalkItems(TTopMan& man, Visit visit)
{
    TTopFile* biztet = man.Biztet();
    schema::BIZTET_Record row;
    uint8_t key[engine::kMaxKeyLength] = {};
    biztet->DataLen = sizeof row;
    for (bool ok = biztet->btrv(engine::op::kGetFirst, &row, 0, key); ok;
         ok = biztet->btrv(engine::op::kGetNext, &row, 0, key)) {
        // The visitor runs between two reads of the same handle, so it must not move the position
        // of that handle.
        visit(row);
        biztet->DataLen = sizeof row;
    }
}

} // namespace

TShopItems CollectShopItems(TTopMan& man, const uint8_t (&from)[3], const uint8_t (&until)[3], int plainLedgerCode)
{
    TShopItems items;
    TTopFile* ctorzs = man.Ctorzs();
    TTopFile* vamtar = man.Vamtar();
    man.ForceNew = true;
    TTopFile* articles = man.Ctorzs();
    man.ForceNew = false;
    WalkItems(man, [&](const schema::BIZTET_Record& row) {
        const uint8_t* posted = row.kdatum + 1;
        if (row.stat == 0 || row.kod == plainLedgerCode || std::memcmp(posted, until, 3) > 0 || row.tettip != 2)
            return;
        schema::CTORZS_Record article;
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, row.ckod, 8);
        ctorzs->DataLen = sizeof article;
        // An item whose article is not found is skipped without a message.
        ctorzs->ErrorMsg = false;
        const bool found = ctorzs->btrv(engine::op::kGetEqual, &article, 0, key);
        ctorzs->ErrorMsg = true;
        if (!found)
            return;
        const int rate = GetArticleVatCode(article, *vamtar, *articles);
        // An item posted on the start date itself belongs to half 2.
        AddShopItem(items, std::memcmp(posted, from, 3) < 0 ? 1 : 2, row.kod, rate, row.ertek);
    });
    return items;
}

TShopAccounts CollectAccounts(TTopMan& man, const TGroupBlocks& blocks, const uint8_t (&from)[3],
                              const uint8_t (&until)[3])
{
    TShopAccounts accounts;
    for (int group = 1; group <= 4; ++group)
        for (const QString& entry : blocks.entries[size_t(group - 1)]) {
            // Padded or cut to 8 bytes to match the raw account fields of the item. An account
            // listed in two groups keeps the first, unlike in AssignGroups, where the later block
            // wins.
            const QByteArray account = entry.toLatin1().leftJustified(8, ' ', true);
            for (int half = 1; half <= 2; ++half)
                accounts.try_emplace({half, account}, TShopAccount{group, 0});
        }
    WalkItems(man, [&](const schema::BIZTET_Record& row) {
        const uint8_t* posted = row.kdatum + 1;
        if (row.stat == 0 || std::memcmp(posted, until, 3) > 0)
            return;
        const int half = std::memcmp(posted, from, 3) < 0 ? 1 : 2;
        const auto debit = accounts.find({half, QByteArray(row.fk1, 8)});
        if (debit != accounts.end())
            debit->second.amount += row.ertek;
        const auto credit = accounts.find({half, QByteArray(row.fk2, 8)});
        // An item of 500 with a group 2 account on the debit side and a listed account on the
        // credit side raises the first by 500 and leaves the second unchanged.
        if (credit != accounts.end() && !(debit != accounts.end() && debit->second.group == 2))
            credit->second.amount -= row.ertek;
    });
    return accounts;
}

std::array<std::array<double, 4>, 2> GroupSums(const TShopAccounts& accounts)
{
    std::array<std::array<double, 4>, 2> sums{};
    for (const auto& [key, account] : accounts)
        sums[size_t(key.first - 1)][size_t(account.group - 1)] += std::fabs(account.amount);
    return sums;
}

} // namespace tax
