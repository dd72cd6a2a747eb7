// Forward posting: amounts booked on certain accounts are posted on to
// other accounts. The rules are the lines of "[Továbbkönyvelés]" of the
// company's PARAM file; a saved voucher's matching items give the rows of
// its split-off voucher.
#pragma once

#include "app/vouchers/VoucherImage.h"

#include <QByteArray>
#include <QList>

#include <cstdint>

namespace vouchers {

struct TForwardRule {
    char side = 'T';            // 'T' the debit account fk1, 'K' the credit account fk2
    QByteArray prefix;          // account prefix, trimmed
    uint16_t kod = 0;           // movement code the rule is limited to; 0 = any
    QByteArray debit, credit;   // the new accounts, 8 each, blank-padded
};

// The rules of the section's lines ("T5=(0)581/491"), sorted by side and
// prefix; a line without "=" is skipped, anything from "[" on ignored.
QList<TForwardRule> ParseForwardRules(const QList<QByteArray>& sectionLines);
// The rules of the PARAM file; none without the file or the section.
QList<TForwardRule> LoadForwardRules(const QString& paramFile);

// The forward rows of the items: for each item the debit-side chain, then
// the credit-side chain, each row a copy of the item with movement code
// tfkv and the rule's accounts. A chain ends where no rule matches or where
// every matching rule leads to an account the chain met already. Returns
// the number of rows, which may exceed the array: rows past it are counted
// and not kept.
int ForwardRows(const QList<TForwardRule>& rules, uint16_t tfkv, const TItems& items, int count, TItems& split);

} // namespace vouchers
