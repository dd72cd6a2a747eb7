// The statement's currency: the rate field and the "Dev" boxes of the
// header, the currency an account brings, the rate each row takes from the
// default bank's series and the amounts of a row in both currencies.
#include "app/banking/statements/TBPKivonat.h"

#include "app/banking/statements/rules/StatementCurrency.h"
#include "app/vouchers/CurrencyRates.h"
#include "app/vouchers/RateBeforeDate.h"
#include "base/controls/TSuperIO.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/settings/ModuleFlags.h"

#include <QCheckBox>

#include <cstring>

namespace {

QString RateText(double rate)
{
    return QString::number(rate, 'f', 6);
}

} // namespace

// Both the bankdev setting and the currency module must be on. With either one off, rows get a
// rate of 1 and accounts or invoices in a currency are refused.
bool TBPKivonat::CurrencyOn() const
{
    return Sysr().bankdev && ModuleInUse(TModule::Deviza);
}

// Cut to three bytes after conversion, the same width as RowCurrency, so the two codes can be
// compared directly.
QByteArray TBPKivonat::HomeCurrency() const
{
    return ToCp1250(Sysr().homedev).left(3);
}

void TBPKivonat::SetDeviza()
{
    const bool on = CurrencyOn();
    DevizaIO->setVisible(on);
    for (int col : {int(ColCurrency), int(ColRate), int(ColCurrencyAmount)}) {
        tetelek->setColumnHidden(col, !on);
        // The currency cell takes no tab stop even when it is shown: the statement, an account or
        // the referred invoice fills it.
        tetelek->SetTabStop(col, on && col != ColCurrency);
    }
}

// An empty currency_ stands for the home currency. The caption then shows the home code, but
// currency_ itself stays empty, because AccountCurrencyOfRow reads the empty value as "no currency
// set yet".
void TBPKivonat::SetStatementCurrency(const QByteArray& currency)
{
    currency_ = currency.trimmed();
    DevizaIO->SetCaption(FromCp1250(currency_.isEmpty() ? HomeCurrency() : currency_));
    const bool foreign = banking::IsForeignCurrency(currency_, HomeCurrency());
    for (QCheckBox* box : {DCJovair, DCTerhel}) {
        // Both boxes follow the currency together. Konyveltolt reads DCJovair to decide whether it
        // sums the rows in the currency or in the home amount.
        box->setChecked(foreign);
        box->setEnabled(foreign);
    }
}

// A rate of 0 means that none is known: the field is left empty for typing, and
// AccountCurrencyExit looks the rate up again the next time it runs.
void TBPKivonat::SetRate(double rate)
{
    rate_ = rate;
    DevizaIO->SetText(rate == 0 ? QString() : RateText(rate));
}

// Takes over the currency of the statement's account. An account without a currency resets the
// statement to home currency at rate 1; false means the account cannot be used here.
bool TBPKivonat::AccountCurrencyExit(const QByteArray& account)
{
    const banking::TAccountCurrency found = banking::AccountCurrency(man_.Szamla(), man_.Deviza(), account);
    if (!found.carries) {
        SetStatementCurrency({});
        SetRate(1);
        return true;
    }
    // Refused before currency_ or rate_ changes, so the statement keeps the currency it had.
    if (!CurrencyOn()) {
        PrfStd().Alert(Tr(QStringLiteral("rsNodevbiz=Devizát tartalmazó bizonylat, nem rögzíthető/módosítható")),
                       FromCp1250(found.number));
        return false;
    }
    // The account is marked as carrying a currency but has no code. The account field is emptied
    // and the statement goes back to home currency, so no half-set currency remains.
    if (found.iso.trimmed().isEmpty()) {
        FkvSzla->SetText(QString());
        SetStatementCurrency({});
        SetRate(1);
        PrfStd().Alert(Tr(QStringLiteral("rsFkvDeviza=Hiányzik a főkönyvhöz rendelt deviza árfolyam")),
                       FromCp1250(account).trimmed() + u'-' + FromCp1250(found.number));
        return false;
    }
    // Kept before SetStatementCurrency overwrites currency_. With EUR before and after and a typed
    // rate of 391, the lookup below is skipped and 391 stays.
    const QByteArray previous = currency_;
    SetStatementCurrency(found.iso);
    // The middle rate of the statement date, once per currency: a rate the
    // user typed stays. Without a listed rate the rate is typed.
    if (currency_ != previous || rate_ == 0) {
        bool listed = false;
        const double rate = RateOn('k', currency_, &listed);
        // RateOn gives 1 for a missing rate, which would pass for a real one, so the listed flag
        // decides and 0 leaves the field empty.
        SetRate(listed ? rate : 0);
    }
    return true;
}

// Looks up the default bank's rate of the given kind on the statement date. A missing rate comes
// back as 1, neutral in a multiplication; a caller that must tell it from a listed 1 passes the
// listed pointer, others may pass null.
double TBPKivonat::RateOn(char kind, const QByteArray& currency, bool* listed)
{
    const PackedDate date = EvHoNap->GetDate();
    uint8_t date4[4];
    std::memcpy(date4, &date, 4);
    bool found = false;
    // The code is padded to three characters for the lookup, because the codes kept in this class
    // are trimmed.
    const double rate = vouchers::GetCurrencyRate(man_.Deviza(), kind, date4, currency.leftJustified(3, ' '), false,
                                                  Sysr().DefaultBankCode, found);
    if (listed != nullptr)
        *listed = found;
    return found ? rate : 1;
}

QByteArray TBPKivonat::RowCurrency(int row) const
{
    return ToCp1250(tetelek->Cell(ColCurrency, row).trimmed()).left(3);
}

// A new row continues with the rate of the row above; without one it takes the statement's rate,
// or 1 for a home statement. If row 1 was changed from 390.5 to 391, row 2 starts at 391.
void TBPKivonat::NewRowCurrency(int row)
{
    if (!CurrencyOn()) {
        tetelek->SetCellText(ColRate, row, QStringLiteral("1"));
        return;
    }
    const bool foreign = banking::IsForeignCurrency(currency_, HomeCurrency());
    tetelek->SetCellText(ColCurrency, row, foreign ? FromCp1250(currency_) : QString());
    const QString rate = row > 1 ? tetelek->Cell(ColRate, row - 1).trimmed() : QString();
    tetelek->SetCellText(ColRate, row, rate.isEmpty() ? RateText(foreign ? rate_ : 1) : rate);
    if (!rate.isEmpty())
        rate_ = rate.toDouble();
}

// Sets the rate of a foreign currency row by its voucher type and keeps it in rate_ for the
// amounts. Home rows and types without a rate kind are left as they are.
void TBPKivonat::RowRate(int row)
{
    const QByteArray currency = RowCurrency(row);
    if (!CurrencyOn() || !banking::IsForeignCurrency(currency, HomeCurrency()))
        return;
    const int btip = tetelek->Cell(ColType, row).trimmed().toInt();
    const char kind = banking::RowRateKind(btip);
    if (kind == 0)
        return;
    double rate = 0;
    // With historyRate_ on, kind 'e' takes its rate from the voucher files, looked up by the debit
    // account and the statement date, instead of the bank's series.
    if (kind == 'e' && historyRate_) {
        const PackedDate date = EvHoNap->GetDate();
        uint8_t date4[4];
        std::memcpy(date4, &date, 4);
        rate = vouchers::FindRateBeforeDate(ToCp1250(tetelek->Cell(ColDebit, row).trimmed()).leftJustified(8, ' '),
                                            man_.Biztet(), man_.Bizdev(), date4);
    } else {
        bool listed = false;
        rate = RateOn(kind, currency, &listed);
        if (!listed)
            rate = 1;
    }
    // A neutral rate keeps the one in use.
    if (rate > 0 && rate != 1)
        rate_ = rate;
    // Written even when the lookup brought nothing: with rate_ at 390.5 and no listed rate, the
    // cell shows 390.500000.
    tetelek->SetCellText(ColRate, row, RateText(rate_));
}

// Checks a row's account against the statement's currency. The first account with a currency sets
// it for the whole statement, a different one later gives false, and accounts without a currency
// pass.
bool TBPKivonat::AccountCurrencyOfRow(int row, const QByteArray& account)
{
    if (!CurrencyOn())
        return true;
    const banking::TAccountCurrency found = banking::AccountCurrency(man_.Szamla(), man_.Deviza(), account);
    if (found.carries && !found.iso.trimmed().isEmpty()) {
        if (currency_.isEmpty()) {
            SetStatementCurrency(found.iso);
            // Must precede RowRate, which reads the currency from this cell and would otherwise
            // take the row for a home one.
            tetelek->SetCellText(ColCurrency, row, FromCp1250(currency_));
        } else if (found.iso.trimmed() != currency_) {
            return false;
        }
    }
    RowRate(row);
    return true;
}

// Works out the home amount from the currency amount: 100 at a rate of 390.5 gives 39050. A zero
// or negative currency amount, or a home row, leaves the home amount alone.
bool TBPKivonat::CurrencyAmountExit(int row)
{
    const double amount = tetelek->Cell(ColCurrencyAmount, row).trimmed().toDouble();
    if (banking::IsForeignCurrency(RowCurrency(row), HomeCurrency()) && amount > 0)
        tetelek->SetCellText(ColAmount, row, QString::number(amount * rate_, 'f', RowDecimals(row)));
    return true;
}

// Takes the typed rate into rate_, which CurrencyAmountExit multiplies by and NewRowCurrency may
// hand on. The row's amounts are not recalculated here.
void TBPKivonat::RateExit(int row)
{
    rate_ = tetelek->Cell(ColRate, row).trimmed().toDouble();
}
