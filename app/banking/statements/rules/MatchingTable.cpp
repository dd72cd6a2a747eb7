/*
 * Builds the rows of open customer invoices for one partner and recalculates them when an amount
 * is edited. LoadOpenInvoices walks the voucher headers, works out what is still open in home and
 * invoice currency, and converts it to the statement currency. CurrencyAmountChanged keeps a row's
 * amounts in proportion afterwards, and MatchingTableComplete compares their sum with the amount
 * received. The accounts, currencies and rate all come from the caller's TMatchSetup.
 */
#include "app/banking/statements/rules/MatchingTable.h"

#include "app/vouchers/Settlements.h"
#include "base/core/CodePage.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/BIZTET.h"

#include <cmath>
#include <cstring>

namespace banking {

namespace op = engine::op;
using vouchers::THeader;

namespace {

constexpr int kCustomerSide = 1;

// Only the voucher key is filled and the rest of the key is zero, so the search lands on the
// voucher's lowest item or, if it has none, on a later voucher. The comparison tells these apart;
// on false the item must not be used.
bool FirstItem(TTopFile* biztet, const THeader& invoice, schema::BIZTET_Record& item)
{
    uint8_t key[255] = {};
    std::memcpy(key, &invoice, vouchers::kVoucherKeyLength);
    biztet->DataLen = sizeof item;
    return biztet->btrv(op::kGetGreaterOrEqual, &item, 0, key)
        && std::memcmp(&item, &invoice, vouchers::kVoucherKeyLength) == 0;
}

// The currency of the first item with a currency record; empty when none.
QByteArray InvoiceCurrency(TTopFile* bizdev, const THeader& invoice)
{
    schema::BIZDEV_Record currency{};
    uint8_t key[255] = {};
    std::memcpy(key, &invoice, vouchers::kVoucherKeyLength);
    bizdev->DataLen = sizeof currency;
    if (!bizdev->btrv(op::kGetGreaterOrEqual, &currency, 0, key)
        || std::memcmp(&currency, &invoice, vouchers::kVoucherKeyLength) != 0)
        return {};
    return QByteArray(currency.dev, 3);
}

// Type 1, number 123 and date bytes 24, 3, 5 give "1-123-24.03.05".
QString InvoiceId(const THeader& invoice)
{
    return QStringLiteral("%1-%2-%3.%4.%5")
        .arg(invoice.btip)
        .arg(FromCp1250(QByteArrayView(invoice.bszam, 8)).trimmed())
        .arg(invoice.bdatum[0], 2, 10, QLatin1Char('0'))
        .arg(invoice.bdatum[1], 2, 10, QLatin1Char('0'))
        .arg(invoice.bdatum[2], 2, 10, QLatin1Char('0'));
}

// The statement-currency value of a home amount.
double StatementValue(const TMatchRow& row, double home, double currencyAmount, const TMatchSetup& setup)
{
    // An invoice in the statement currency needs no conversion. Otherwise the home amount is
    // divided by the buying rate, so 40000 at 400 gives 100; the test for 0 prevents a division by
    // zero.
    if (row.invoiceCurrency == setup.statementCurrency || setup.buyingRate == 0)
        return currencyAmount;
    return home / setup.buyingRate;
}

double Round2(double value)
{
    return std::round(value * 100) / 100;
}

} // namespace

std::vector<TMatchRow> LoadOpenInvoices(TTopMan& man, const QByteArray& partner, const TMatchSetup& setup)
{
    std::vector<TMatchRow> rows;
    TTopFile* bizfej = man.Bizfej();
    const QByteArray code = partner.leftJustified(6, ' ', true);
    THeader invoice{};
    uint8_t key[255] = {};
    // Type 1 leads the key, so the walk starts at the first voucher of that type and ends at the
    // first of another. It passes the invoices of every partner and picks out the wanted ones by
    // code.
    key[0] = 1;
    bizfej->DataLen = sizeof invoice;
    for (bool more = bizfej->btrv(op::kGetGreaterOrEqual, &invoice, 0, key); more && invoice.btip == 1;
         bizfej->DataLen = sizeof invoice, more = bizfej->btrv(op::kGetNext, &invoice, 0, key)) {
        if (invoice.stat == 0 || QByteArrayView(invoice.ugyf, 6) != code)
            continue;
        // The walk's position is kept while the invoice's records are read.
        int32_t position = 0;
        bizfej->GetPosition(position);
        const THeader stored = invoice;
        // The calls below get the same table object and can move its position. Each way on to the
        // next invoice therefore has to run this first, or the following step would continue from
        // the wrong record.
        const auto restore = [&] {
            uint8_t probe[255] = {};
            bizfej->DataLen = sizeof invoice;
            bizfej->GetDirect(position, &invoice, 0, probe);
            std::memcpy(key, probe, sizeof key);
        };
        if (vouchers::SumVoucherAccountAmount(setup.customerAccounts, stored, man.Biztet(), 0) <= 0) {
            restore();
            continue;
        }
        schema::BIZTET_Record first{};
        QByteArray account(8, ' ');
        // The account the open amount is calculated on comes from the first item: fk2 if it is a
        // customer account, otherwise fk1, and blanks if neither is.
        if (FirstItem(man.Biztet(), stored, first)) {
            if (vouchers::AccountInList(setup.customerAccounts, QByteArray(first.fk2, 8).trimmed()))
                account = QByteArray(first.fk2, 8);
            else if (vouchers::AccountInList(setup.customerAccounts, QByteArray(first.fk1, 8).trimmed()))
                account = QByteArray(first.fk1, 8);
        }
        TMatchRow row;
        row.invoice = stored;
        row.homeOpen = vouchers::GetVoucherOpenAmount(bizfej, man.Biztet(), man.Bizdev(), false, account, stored,
                                                      kCustomerSide);
        row.invoiceCurrency = InvoiceCurrency(man.Bizdev(), stored);
        // Less than half a cent counts as settled. Invoices without a currency record are left out
        // too.
        if (std::fabs(row.homeOpen) < 0.005 || row.invoiceCurrency.isEmpty()) {
            restore();
            continue;
        }
        double currencySum = 0;
        vouchers::SumVoucherAccountCurrency(setup.customerAccounts, stored, man.Biztet(), currencySum,
                                            row.invoiceCurrency, man.Bizdev(), 0);
        THeader inCurrency = stored;
        // The open amount in currency is calculated from a header copy whose total is the currency
        // sum; the stored header keeps its home total.
        inCurrency.ertek = currencySum;
        row.currencyOpen = vouchers::GetVoucherOpenAmount(bizfej, man.Biztet(), man.Bizdev(), true, account,
                                                          inCurrency, kCustomerSide);
        restore();
        row.id = InvoiceId(stored);
        row.statementCurrency = setup.statementCurrency;
        row.value = Round2(StatementValue(row, row.homeOpen, row.currencyOpen, setup));
        row.type = row.invoiceCurrency == setup.statementCurrency ? '3' : '5';
        row.debit = setup.statementAccount;
        // Kept for the time when the currency amount has been set to 0 and the ratio can no longer
        // be taken from the row.
        row.listedRate = row.currencyOpen != 0 ? row.homeOpen / row.currencyOpen : 0;
        rows.push_back(row);
    }
    return rows;
}

void CurrencyAmountChanged(TMatchRow& row, double before, double after, const TMatchSetup& setup)
{
    // From 0 there is no ratio to keep: the rate the row was listed at holds.
    const double rate = before != 0 ? row.homeOpen / before : row.listedRate;
    row.currencyOpen = after;
    row.homeOpen = Round2(after * rate);
    row.value = Round2(StatementValue(row, row.homeOpen, after, setup));
}

bool MatchingTableComplete(const std::vector<TMatchRow>& rows, bool currencyMode, double amount)
{
    // In currency mode the values in statement currency are compared with the amount, otherwise
    // the home amounts are.
    double values = 0, homes = 0;
    bool complete = true;
    for (const TMatchRow& row : rows) {
        values += row.value;
        homes += row.homeOpen;
        complete = (row.currencyOpen == 0 && row.value == 0)
            || (!row.code.trimmed().isEmpty() && !row.debit.trimmed().isEmpty() && !row.credit.trimmed().isEmpty());
    }
    // Sums of amounts of two decimals: equal to the cent, not to the last bit.
    return complete && std::fabs((currencyMode ? values : homes) - amount) < 0.005;
}

} // namespace banking
