// Exchange rates from the rate file DEVIZA.BDT (program folder): per bank
// and currency a series of buying and selling rates by date. Rate kinds are
// one letter: 'e' selling, 'v' buying, 'k' the middle of the two.
//
// A missing series or rate gives 1.0, the neutral rate; with showMessage on
// the user is told "A valuta árfolyam hiányzik". Where 1.0 would be booked
// as a real rate, the caller asks for found and refuses the work instead.
#pragma once

#include <QByteArray>

#include <cstdint>

class TTopFile;

namespace vouchers {

// The rate kind ('k', 'v' or 'e') at which a voucher's items are mirrored
// into the further currencies, by altdevmod and the voucher type.
char MirrorRateKind(int altdevmod, int btip);
// Whether the mirror's slot of the further currency (3 characters) takes the
// item's own currency amount unchanged: the item is in that currency with an
// amount other than 0. Otherwise the slot is the home amount at the rate.
bool MirrorTakesOwnAmount(const QByteArray& slotCurrency, const char* itemCurrency, double itemAmount);

// The rate of the series (3 characters) on the date (4-byte packed): its
// last rate at or before the date, divided by 10^n for rates quoted per
// 10^n units (n = 1 to 3). found, when given, tells whether the series has
// a rate at or before the date.
float PickCurrencyRate(TTopFile* deviza, const QByteArray& series, char kind, bool showMessage,
                       const uint8_t (&date4)[4], bool* found = nullptr);

// The rate of the bank's (8 characters) first series of the currency; the
// series code into series, three zero bytes when the bank has none.
float FindCurrencyRate(TTopFile* deviza, const QByteArray& bank, const QByteArray& currency, char kind,
                       const uint8_t (&date4)[4], bool showMessage, char (&series)[3],
                       bool* found = nullptr);

// FindCurrencyRate with the system parameters' default bank.
float GetCurrencyRate(TTopFile* deviza, char kind, const uint8_t (&date4)[4], const QByteArray& currency,
                      bool showMessage);
// The same with the default bank given by the caller's own settings, and
// whether a rate was found.
float GetCurrencyRate(TTopFile* deviza, char kind, const uint8_t (&date4)[4], const QByteArray& currency,
                      bool showMessage, const QByteArray& defaultBank, bool& found);

// GetCurrencyRate on DEVIZA.BDT of the program folder, opened read-only for
// this one call; a file that cannot be opened counts as no rate.
float GetCurrencyRateFromDeviza(char kind, const uint8_t (&date4)[4], bool showMessage,
                                const QByteArray& currency);

// The average rate at which the account (8 characters) was booked up to the
// date: home amounts over currency amounts (BIZDEV) of its live rows, debits
// added and credits subtracted; 1.0 when the currency sum is 0. BIZTET's
// filter is as before on return.
float AverageBookedRate(const QByteArray& account, TTopFile* bizdev, TTopFile* biztet,
                        const uint8_t (&date4)[4]);

} // namespace vouchers
