/*
 * Sums what one voucher posts to a set of listed accounts, in home currency and optionally in a
 * foreign one. LoadAccountList fills the set from parameter sections, and the sum functions then
 * read the voucher's stored rows one by one. RowSign turns each row into plus, minus or nothing,
 * depending on which of its two accounts is listed. The variants by kind first check the voucher
 * type and use the opposite sign convention. Two separate lookups at the end classify a single
 * account.
 */
#include "app/vouchers/AccountSums.h"

#include "app/vouchers/ParamLists.h"
#include "app/vouchers/RecordOps.h"
#include "base/settings/Tert.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/BIZTET.h"
#include "schema/records/DEVIZA.h"
#include "schema/records/SZAMLA.h"

#include <cstring>
#include <functional>

namespace vouchers {
namespace {

constexpr int kAccountLength = 8;

// The position is the kind passed to LoadAccountList: kind 2, for instance, reads "[Vevő előleg]".
// Reordering the entries changes what callers load.
const char* const kSections[] = {
    "[Vevő folyószámla]",          "[Szállító folyószámla]",
    "[Vevő előleg]",               "[Szállító előleg]",
    "[Vevő előleg folyószámla]",   "[Szállító előleg folyószámla]",
    "[Egyéb analitikusan nyitott számla]", "[Partner szerint analitikus számla]",
    "[Folyószámla rendezés nyereség]",     "[Folyószámla rendezés veszteség]"};

bool Listed(const TAccountList& list, const char (&account)[8])
{
    return AccountInList(list, QByteArray(account, kAccountLength));
}

// The amount a row adds on the side: +1 when the side's own account is
// listed, -1 when the other one is, 0 otherwise. ownIsDebit picks which
// account is the side's own.
int RowSign(const TAccountList& list, const schema::BIZTET_Record& row, bool ownIsDebit)
{
    // The side's own account is tested first, so a row with both accounts listed counts as +1 and
    // does not cancel out.
    if (Listed(list, ownIsDebit ? row.fk1 : row.fk2))
        return 1;
    if (Listed(list, ownIsDebit ? row.fk2 : row.fk1))
        return -1;
    return 0;
}

// Calls visit for each stored row 1 .. tetdb of the voucher.
void ForEachRow(const THeader& header, TTopFile* biztet,
                const std::function<void(const schema::BIZTET_Record&)>& visit)
{
    for (int line = 1; line <= header.tetdb; ++line) {
        uint8_t key[kRowKeyLength];
        RowKeyOf(header, uint8_t(line), key);
        schema::BIZTET_Record row{};
        biztet->DataLen = sizeof row;
        // A line number without a stored row is passed over, and the remaining rows are still
        // read.
        if (ops::ReadEqual(biztet, 0, key, kRowKeyLength, row))
            visit(row);
    }
}

// Whether a voucher of the type counts in the sums by kind: a storno or a
// settling voucher of the kind, or one of the side's own settling types.
// A row counts once even where both tests take its type.
bool CountsByKind(int btip, int side, int kind)
{
    const bool customer = btip == 3 || btip == 7;
    const bool supplier = btip == 4 || btip == 8;
    // Type 9 counts for either side and any kind. Type 4 with side 0 counts even for kind 1,
    // through the side test; type 3 with side 0 counts for kind 1 but not for kind 2.
    const bool ofKind = btip == 9 || (kind == 1 && customer) || (kind == 2 && supplier);
    const bool ofSide = (side == 0 && supplier) || (side == 1 && customer);
    return ofKind || ofSide;
}

// The row's currency record; false when it has none.
bool CurrencyOf(TTopFile* bizdev, const schema::BIZTET_Record& row, schema::BIZDEV_Record& currency)
{
    bizdev->DataLen = sizeof currency;
    // The row itself serves as the key: its first kRowKeyLength bytes identify the currency
    // record, so this depends on the key fields standing at the front of BIZTET_Record.
    return ops::ReadEqual(bizdev, 0, &row, kRowKeyLength, currency);
}

} // namespace

void LoadAccountList(TAccountList& list, int kind)
{
    if (kind < 0 || kind >= int(std::size(kSections)))
        return;
    // New accounts go after those already present, so calls with different kinds can gather
    // several sections in one list. A kind out of range leaves the list as it is.
    size_t at = 0;
    while (at < list.size() && !list[at].isEmpty())
        ++at;
    for (const QByteArray& line : ParamSectionLines(QString::fromUtf8(kSections[kind]))) {
        if (at == list.size())
            break;
        const qsizetype equals = line.indexOf('=');
        // Only the text after "=" matters, at most 8 characters of it. Lines without "=" or with a
        // blank value are skipped, so no gap arises in the list, whose first empty entry marks its
        // end.
        const QByteArray value = equals < 0 ? QByteArray() : line.mid(equals + 1, kAccountLength).trimmed();
        if (!value.isEmpty())
            list[at++] = value;
    }
}

bool AccountInList(const TAccountList& list, const QByteArray& account)
{
    const QByteArray code = ops::FixedCode(account, kAccountLength);
    for (const QByteArray& entry : list) {
        if (entry.isEmpty())
            return false;
        // Entries work as prefixes: "311" covers account "3111" as well as "311" itself.
        if (code.startsWith(entry))
            return true;
    }
    return false;
}

double SumVoucherAccountAmount(const TAccountList& list, const THeader& header, TTopFile* biztet, int side)
{
    double sum = 0;
    ForEachRow(header, biztet, [&](const schema::BIZTET_Record& row) { sum += RowSign(list, row, side == 0) * row.ertek; });
    return sum;
}

double SumVoucherAccountAmountByKind(const TAccountList& list, const THeader& header, TTopFile* biztet,
                                     int side, int kind)
{
    if (!CountsByKind(header.btip, side, kind))
        return 0;
    double sum = 0;
    // The own account is the opposite one from SumVoucherAccountAmount. With side 0, a row of 1000
    // where only fk2 is listed adds 1000 here but -1000 there.
    ForEachRow(header, biztet, [&](const schema::BIZTET_Record& row) { sum += RowSign(list, row, side != 0) * row.ertek; });
    return sum;
}

double SumVoucherAccountCurrency(const TAccountList& list, const THeader& header, TTopFile* biztet,
                                 double& foreign, const QByteArray& currency, TTopFile* bizdev, int side)
{
    // Cleared before the early return, so the caller gets 0 and not an old value when there is no
    // currency file.
    foreign = 0;
    if (bizdev == nullptr)
        return 0;
    const QByteArray code = ops::FixedCode(currency, 3);
    double home = 0;
    ForEachRow(header, biztet, [&](const schema::BIZTET_Record& row) {
        schema::BIZDEV_Record amount{};
        // A row without a currency record, or in another currency, enters neither the home nor the
        // foreign sum.
        if (!CurrencyOf(bizdev, row, amount) || std::memcmp(amount.dev, code.constData(), 3) != 0)
            return;
        const int sign = RowSign(list, row, side == 0);
        home += sign * row.ertek;
        foreign += sign * amount.devertek;
    });
    return home;
}

double SumVoucherAccountCurrencyByKind(const TAccountList& list, const THeader& header, TTopFile* biztet,
                                       double& foreign, const QByteArray& currency, TTopFile* bizdev,
                                       int side, int kind)
{
    foreign = 0;
    if (bizdev == nullptr || !CountsByKind(header.btip, side, kind))
        return 0;
    const QByteArray code = ops::FixedCode(currency, 3);
    const bool anyCurrency = code.trimmed().isEmpty();
    double home = 0;
    ForEachRow(header, biztet, [&](const schema::BIZTET_Record& row) {
        schema::BIZDEV_Record amount{};
        // Unlike in SumVoucherAccountCurrency, a row without a currency record still adds its home
        // value, with 0 foreign. A blank currency code accepts rows of every currency.
        if (!CurrencyOf(bizdev, row, amount))
            amount.devertek = 0;
        else if (!anyCurrency && std::memcmp(amount.dev, code.constData(), 3) != 0)
            return;
        const int sign = RowSign(list, row, side != 0);
        home += sign * row.ertek;
        foreign += sign * amount.devertek;
    });
    return home;
}

bool IsCurrencyAccount(TTopFile* szamla, TTopFile* deviza, const QByteArray& account)
{
    const QByteArray code = ops::FixedCode(account, kAccountLength);
    schema::SZAMLA_Record record{};
    szamla->DataLen = sizeof record;
    if (!ops::ReadEqual(szamla, 0, code.constData(), kAccountLength, record))
        return false;
    schema::DEVIZA_Record rate{};
    deviza->DataLen = sizeof rate;
    // The account counts as a currency account only if the code in its own record is also found in
    // the currency file, through key 1.
    return ops::ReadEqual(deviza, 1, record.deviza, 3, rate);
}

bool IsListedTertAccount(const QByteArray& code)
{
    const QByteArray fixed = ops::FixedCode(code, kAccountLength);
    for (const QByteArray& entry : Ert().TaxCurrencies) {
        if (entry.trimmed().isEmpty())
            return false;
        // The whole entry has to equal the fixed-length code; there is no prefix match as in
        // AccountInList. The first blank entry ends the search.
        if (entry == fixed)
            return true;
    }
    return false;
}

} // namespace vouchers
