// The rate at which an account was last booked: the statement window and
// the item rows of an account kept at its historic rate take it.
#pragma once

#include <QByteArray>

#include <cstdint>

class TTopFile;

namespace vouchers {

// The rate (home value over currency value) of the latest row booked on
// the account (8 characters) before the date (date4), on its debit or its
// credit side, that has a currency value; 0 when there is none.
double FindRateBeforeDate(const QByteArray& account, TTopFile* biztet, TTopFile* bizdev, const uint8_t (&date4)[4]);

} // namespace vouchers
