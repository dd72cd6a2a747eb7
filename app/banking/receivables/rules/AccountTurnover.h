// A partner's opening balance, debit and credit turnover of a period on
// chosen accounts, from the item rows by partner and debit account (key
// 10) and by partner and credit account (key 11), with the rows counted.
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class TTopFile;

namespace receivables {

struct TTurnover {
    double opening = 0, debit = 0, credit = 0;
    double Closing() const { return opening + debit - credit; }
};

// One counted row: its voucher's key fields and its amount in the one
// column it went to. The voucher's text is made only when it is shown.
struct TTurnoverDetail {
    uint8_t type = 0;
    std::array<char, 8> number{};
    Date3 date{};
    double openingDebit = 0, openingCredit = 0, debit = 0, credit = 0;

    // "type-number-yyyy.mm.dd".
    QString VoucherText() const;
};

// In the order of their voucher texts, rows of one voucher as they came,
// compared by the key fields (a text a row cost a third of the run).
void SortByVoucherText(std::vector<TTurnoverDetail>& details);

// A listed account matches every account it begins. Rows dated before
// from make the opening balance, rows up to to the turnover; a negative
// amount goes to the other side's turnover. Rows that are not live count
// nothing; one before the period still gets its detail.
TTurnover PartnerTurnover(TTopFile& byDebit, TTopFile& byCredit, const QByteArray& partner,
                          const std::vector<QByteArray>& accounts, const PackedDate& from, const PackedDate& to,
                          std::vector<TTurnoverDetail>* details);

// The partner's row is written: a zero closing balance only with "N&ulla
// egyenleg", all zero only with "&Nulla forgalom".
bool TurnoverListed(const TTurnover& turnover, bool zeroTurnover, bool zeroBalance);

} // namespace receivables
