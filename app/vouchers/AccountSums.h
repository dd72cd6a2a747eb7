// Account lists of the PARAM file (receivable, payable, advance and other
// accounts kept open per item) and the sums of what one voucher booked on
// the listed accounts, in the home currency or with the currency amounts.
// Missing files, sections, rows and currency records contribute nothing.
#pragma once

#include "app/vouchers/VoucherImage.h"

#include <QByteArray>

#include <array>

class TTopFile;

namespace vouchers {

// Up to 100 accounts or account prefixes; the first empty entry ends it.
using TAccountList = std::array<QByteArray, 100>;

// Appends the accounts of the kind's section (0 "[Vevő folyószámla]" to 9
// "[Folyószámla rendezés veszteség]"): the first 8 characters after the
// "=" of each line, trimmed.
void LoadAccountList(TAccountList& list, int kind);
// A listed entry begins the account.
bool AccountInList(const TAccountList& list, const QByteArray& account);

// Side 0: rows debiting a listed account add their amount, rows crediting
// one subtract it; side 1 the other way round.
double SumVoucherAccountAmount(const TAccountList& list, const THeader& header, TTopFile* biztet, int side);
// The settling vouchers of a kind (1 customer: types 3 and 7; 2 supplier:
// types 4 and 8) and stornos, with the sides exchanged: side 0 adds credits
// and subtracts debits. Side 0 also counts types 4 and 8, side 1 types 3
// and 7, each row once.
double SumVoucherAccountAmountByKind(const TAccountList& list, const THeader& header, TTopFile* biztet,
                                     int side, int kind);
// As the two above over the rows with a BIZDEV record of the currency; the
// home sum is returned and the currency sum set. By kind, a row without a
// currency record counts with a currency amount of 0 and a blank currency
// takes every row; without a BIZDEV file both sums are 0.
double SumVoucherAccountCurrency(const TAccountList& list, const THeader& header, TTopFile* biztet,
                                 double& foreign, const QByteArray& currency, TTopFile* bizdev, int side);
double SumVoucherAccountCurrencyByKind(const TAccountList& list, const THeader& header, TTopFile* biztet,
                                       double& foreign, const QByteArray& currency, TTopFile* bizdev,
                                       int side, int kind);

// The account is kept in a foreign currency: its SZAMLA record names a
// currency of DEVIZA.
bool IsCurrencyAccount(TTopFile* szamla, TTopFile* deviza, const QByteArray& account);
// The code is one of the tax currency codes of the sales parameters.
bool IsListedTertAccount(const QByteArray& code);

} // namespace vouchers
