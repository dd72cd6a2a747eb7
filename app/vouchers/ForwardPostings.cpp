/*
 * Derives further postings from voucher items by means of rules read from a parameter file.
 * Parsing turns each line into a side, a prefix, a code and a new pair of accounts, and sorts
 * them. ForwardRows then follows two chains for each item, one by its debit and one by its credit
 * account, where each new row is the starting point of the next step. Both chains append to the
 * same output and counter.
 */
#include "app/vouchers/ForwardPostings.h"

#include "base/core/CodePage.h"
#include "base/settings/SectionText.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cstring>

namespace vouchers {
namespace {

QByteArray Account(const char (&field)[8]) { return QByteArray(field, 8); }

QByteArray Fixed8(const QByteArray& text) { return text.trimmed().left(8).leftJustified(8, ' '); }

// The first rule of the side whose prefix begins the account, whose code
// is 0 or the item's, and whose new account the chain has not met.
const TForwardRule* Match(const QList<TForwardRule>& rules, char side, const QByteArray& account, uint16_t kod,
                          const QSet<QByteArray>& met)
{
    for (const TForwardRule& rule : rules) {
        if (rule.side != side || rule.prefix.isEmpty() || !account.startsWith(rule.prefix))
            continue;
        if (rule.kod != 0 && rule.kod != kod)
            continue;
        // A rule leading back to a met account is passed over, but a later one may still fit. Each
        // step adds a new account from the rules, so a chain must end.
        if (!met.contains(side == 'T' ? rule.debit : rule.credit))
            return &rule;
    }
    return nullptr;
}

void Chain(const QList<TForwardRule>& rules, char side, uint16_t tfkv, const TItemImage& item, int& count,
           TItems& split)
{
    TItemImage current = item;
    // The item's own account counts as met from the start, so no chain returns to it.
    QSet<QByteArray> met{Account(side == 'T' ? item.fk1 : item.fk2)};
    for (;;) {
        const QByteArray account = Account(side == 'T' ? current.fk1 : current.fk2).trimmed();
        // After the first step the current code is tfkv, so rules limited to a code are then
        // compared with that and not with the item's code.
        const TForwardRule* rule = Match(rules, side, account, current.kod, met);
        if (!rule)
            return;
        // Everything but the code and the two accounts is carried over from the row before.
        TItemImage row = current;
        row.kod = tfkv;
        std::memcpy(row.fk1, rule->debit.constData(), 8);
        std::memcpy(row.fk2, rule->credit.constData(), 8);
        met.insert(side == 'T' ? rule->debit : rule->credit);
        // Rows beyond the limit are not stored but still counted, so a result above kMaxItems
        // tells the caller that some did not fit.
        if (count < kMaxItems)
            split[size_t(count)] = row;
        ++count;
        current = row;
    }
}

} // namespace

QList<TForwardRule> ParseForwardRules(const QList<QByteArray>& sectionLines)
{
    QList<TForwardRule> rules;
    for (QByteArray line : sectionLines) {
        // Text from an opening bracket on is dropped, so a line beginning with one has no equals
        // sign left and is skipped.
        if (const qsizetype bracket = line.indexOf('['); bracket >= 0)
            line.truncate(bracket);
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArray left = line.left(equals).trimmed();
        if (left.isEmpty())
            continue;
        QByteArray right = line.mid(equals + 1).trimmed();
        TForwardRule rule;
        // The line "t51=(12)261/591" gives side T, prefix 51, code 12, debit 261 and credit 591,
        // both accounts padded to 8 characters.
        rule.side = char(std::toupper(uchar(left.at(0))));
        rule.prefix = left.mid(1).trimmed().left(8);
        if (right.startsWith('(')) {
            const qsizetype close = right.indexOf(')');
            bool number = false;
            const int code = right.mid(1, close < 0 ? -1 : close - 1).trimmed().toInt(&number);
            // Text that is not a number, or a number outside 1 to 65535, becomes 0, which fits
            // every item code.
            rule.kod = number && code > 0 && code <= 0xFFFF ? uint16_t(code) : 0;
            right = close < 0 ? QByteArray() : right.mid(close + 1);
        }
        const qsizetype slash = right.indexOf('/');
        rule.debit = Fixed8(right.left(slash < 0 ? right.size() : slash));
        // Without a slash the whole text is the debit account and the credit account is blank.
        rule.credit = Fixed8(slash < 0 ? QByteArray() : right.mid(slash + 1));
        rules << rule;
    }
    // Prefixes are compared padded with blanks, so 38 comes before 381 and is tried first for
    // account 3811. The sort is stable, so rules with equal prefixes keep the order of the file.
    std::stable_sort(rules.begin(), rules.end(), [](const TForwardRule& a, const TForwardRule& b) {
        return std::make_pair(a.side, a.prefix.leftJustified(8, ' ')) < std::make_pair(b.side, b.prefix.leftJustified(8, ' '));
    });
    return rules;
}

QList<TForwardRule> LoadForwardRules(const QString& paramFile)
{
    if (!QFileInfo::exists(paramFile))
        return {};
    return ParseForwardRules(SectionLines(ParamFileLines(paramFile), ToCp1250(QStringLiteral("[Továbbkönyvelés]"))));
}

int ForwardRows(const QList<TForwardRule>& rules, uint16_t tfkv, const TItems& items, int count, TItems& split)
{
    // Cleared before the rules are checked, so no rows of an earlier call remain when there is
    // nothing to forward.
    ClearItems(split);
    int made = 0;
    if (rules.isEmpty())
        return 0;
    for (int n = 0; n < std::min(count, kMaxItems); ++n) {
        Chain(rules, 'T', tfkv, items[size_t(n)], made, split);
        // Starts again from the original item, not from the end of the debit chain, and its rows
        // follow the debit rows.
        Chain(rules, 'K', tfkv, items[size_t(n)], made, split);
    }
    return made;
}

} // namespace vouchers
