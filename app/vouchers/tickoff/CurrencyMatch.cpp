/*
 * Walks the partners of a range and builds one block of rows for each, from the vouchers that book
 * on the account. Invoices are walked before the settling types; each invoice examined looks up
 * its settlements and marks their positions, so that the later walks pass them over. The finished
 * block is then judged by its home sums, and only a listed one gets its conversions and currency
 * totals, is added to the run and goes to the block hook. Item amounts are signed by the side of
 * the account they book on, so that invoices and settlements both normally come out positive.
 */
#include "app/vouchers/tickoff/CurrencyMatch.h"

#include "app/vouchers/tickoff/TickOffWalk.h"

#include "app/vouchers/CurrencyRates.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/TPrfStdFields.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/UGYFEL.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

namespace vouchers::tickoff {
namespace {

namespace op = engine::op;

// A settlement keeps at most this many currencies apart; items in a further one still count in its
// home value.
constexpr size_t kMaxSlots = 10;

// One object serves one run. It keeps references to the parameters and hooks, which must therefore
// outlive it. The block and the handled positions start afresh with each partner, while the run's
// sums and the currencies already reported last for the whole run.
class TCurrencyWalk {
public:
    TCurrencyWalk(TTopMan& man, const TCurrencyMatchParams& params, const TCurrencyMatchHooks& hooks)
        : p_(params), hooks_(hooks), man_(man)
    {
    }
    TCurrencyMatchRun Run();

private:
    bool InPeriod(const schema::BIZFEJ_Record& header) const;
    bool ItemCounts(const schema::BIZTET_Record& item, const char*& debit, const char*& credit) const;
    bool ReadCurrency(const schema::BIZTET_Record& item, schema::BIZDEV_Record& currency);
    void Vouchers(int type);
    void AccountValue(const schema::BIZFEJ_Record& header, int side, double& home, double& foreign,
                      QByteArray& currency);
    double Settlements(const schema::BIZFEJ_Record& invoice, bool withRows);
    double SettledValue(const schema::BIZFEJ_Record& voucher, int invoiceType, std::vector<TCurrencySlot>& amounts);
    void SettlementRow(const schema::BIZFEJ_Record& voucher, int32_t position, double value,
                       const std::vector<TCurrencySlot>& amounts, bool withRow);
    static TMatchRow BaseRow(const schema::BIZFEJ_Record& header);
    QString PartnerName() const;
    bool Listed() const;
    void Complete();
    double BankRate(const QByteArray& currency, int type);

    const TCurrencyMatchParams& p_;
    const TCurrencyMatchHooks& hooks_;
    TTopMan& man_;
    TTopFile* headers_ = nullptr;
    TTopFile* references_ = nullptr;
    TTopFile* items_ = nullptr;
    TTopFile* currencies_ = nullptr;
    schema::UGYFEL_Record partner_{};
    TMatchBlock block_;
    // Header record positions already dealt with for the present partner, which Vouchers skips.
    std::set<int32_t> handled_;
    TCurrencyMatchRun run_;
    std::set<QByteArray> toldMissing_;
};

// Both ends are included. The bytes run from century to day, so a byte comparison is a date
// comparison: January 31 comes before February 1 of the same year because the month bytes 1 and 2
// decide before the days are looked at.
bool TCurrencyWalk::InPeriod(const schema::BIZFEJ_Record& header) const
{
    const uint8_t from[4] = {p_.from.Century, p_.from.Year, p_.from.Month, p_.from.Day};
    const uint8_t to[4] = {p_.to.Century, p_.to.Year, p_.to.Month, p_.to.Day};
    return std::memcmp(header.kdatum, from, 4) >= 0 && std::memcmp(header.kdatum, to, 4) <= 0;
}

// The item passes the job number and books on the account; debit and
// credit are the accounts it is judged by.
bool TCurrencyWalk::ItemCounts(const schema::BIZTET_Record& item, const char*& debit, const char*& credit) const
{
    // A job number that is not blank must hold all 12 bytes, as the account must hold 8; the
    // comparisons do not look at the length. When the job differs, debit and credit are left
    // unset, so callers may use them only after a true result.
    if (!p_.job.trimmed().isEmpty() && std::memcmp(item.muszam, p_.job.constData(), 12) != 0)
        return false;
    ItemAccounts(item, p_.nlofkv, debit, credit);
    return std::memcmp(debit, p_.account.constData(), 8) == 0 || std::memcmp(credit, p_.account.constData(), 8) == 0;
}

bool TCurrencyWalk::ReadCurrency(const schema::BIZTET_Record& item, schema::BIZDEV_Record& currency)
{
    uint8_t key[255] = {};
    // The currency record is found by the item's own leading bytes, the voucher key and the one
    // byte after it, so the item must have been read before.
    std::memcpy(key, &item, kVoucherKeyLength + 1);
    return ReadOrEnd(*currencies_, op::kGetEqual, &currency, sizeof currency, 0, key);
}

// Sums the voucher's items on the account, with side 1 for debit and 0 for credit as the positive
// side. With side 1, a debit item of 100 and a credit item of 30 give 70. Items without a currency
// record, or in another currency than the voucher's, are left out of both sums. The currency is
// taken before the account is checked, so an item that does not book on the account can set it.
void TCurrencyWalk::AccountValue(const schema::BIZFEJ_Record& header, int side, double& home, double& foreign,
                                 QByteArray& currency)
{
    home = foreign = 0;
    currency.clear();
    for (int line = 1; line <= header.tetdb; ++line) {
        schema::BIZTET_Record item{};
        schema::BIZDEV_Record amount{};
        if (!ReadVoucherItem(*items_, header, line, item) || !ReadCurrency(item, amount))
            continue;
        // The voucher's currency is its first item's.
        if (currency.isEmpty())
            currency = QByteArray(amount.dev, 3);
        const char* debit = nullptr;
        const char* credit = nullptr;
        if (!ItemCounts(item, debit, credit) || std::memcmp(amount.dev, currency.constData(), 3) != 0)
            continue;
        const bool own = std::memcmp(side == 1 ? debit : credit, p_.account.constData(), 8) == 0;
        const double sign = own ? 1 : -1;
        home += sign * item.ertek;
        foreign += sign * amount.devertek;
    }
}

// Returns the home value of the voucher on the account and splits it by currency into amounts.
// Unlike in AccountValue, an item without a currency record still counts in the value and is only
// missing from the slots, so the slots' home amounts can add up to less than the result.
double TCurrencyWalk::SettledValue(const schema::BIZFEJ_Record& voucher, int invoiceType,
                                   std::vector<TCurrencySlot>& amounts)
{
    amounts.clear();
    double value = 0;
    for (int line = 1; line <= voucher.tetdb; ++line) {
        schema::BIZTET_Record item{};
        if (!ReadVoucherItem(*items_, voucher, line, item))
            continue;
        const char* debit = nullptr;
        const char* credit = nullptr;
        if (!ItemCounts(item, debit, credit))
            continue;
        const bool onDebit = std::memcmp(debit, p_.account.constData(), 8) == 0;
        int sign = 0;
        if (p_.nlofkv) {
            sign = onDebit ? 1 : -1;
        } else {
            // Type 9 has no direction of its own and takes that of the invoice it settles: 3 for
            // invoice type 1, else 4. For types 3 and 7 a credit item of 100 counts as 100 and a
            // debit item as -100; for 4 and 8 it is the reverse. Other types keep sign 0 and add
            // nothing.
            const int type = voucher.btip == 9 ? (invoiceType == 1 ? 3 : 4) : voucher.btip;
            if (type == 3 || type == 7)
                sign = onDebit ? -1 : 1;
            else if (type == 4 || type == 8)
                sign = onDebit ? 1 : -1;
        }
        if (sign == 0)
            continue;
        // Added before the currency is read, so that neither a missing currency record nor a full
        // slot list takes the item out of the value.
        value += sign * item.ertek;
        schema::BIZDEV_Record amount{};
        if (!ReadCurrency(item, amount))
            continue;
        const QByteArray code(amount.dev, 3);
        auto slot = std::find_if(amounts.begin(), amounts.end(),
                                 [&code](const TCurrencySlot& s) { return s.currency == code; });
        if (slot == amounts.end()) {
            if (amounts.size() == kMaxSlots)
                continue;
            amounts.push_back({code, 0, 0, std::nullopt});
            // The iterator is taken anew because push_back may have moved the vector's storage.
            slot = amounts.end() - 1;
        }
        slot->foreign += sign * amount.devertek;
        slot->home += sign * item.ertek;
    }
    return value;
}

TMatchRow TCurrencyWalk::BaseRow(const schema::BIZFEJ_Record& header)
{
    TMatchRow row;
    row.type = header.btip;
    row.number = QByteArray(header.bszam, 8);
    row.month = header.kdatum[2];
    row.day = header.kdatum[3];
    row.referencedType = header.htip;
    row.referencedNumber = QByteArray(header.hszam, 8);
    std::memcpy(&row.due, header.fdatum, 4);
    return row;
}

void TCurrencyWalk::SettlementRow(const schema::BIZFEJ_Record& voucher, int32_t position, double value,
                                  const std::vector<TCurrencySlot>& amounts, bool withRow)
{
    // The position is marked even when no row is wanted. The settlements of an invoice that is
    // dropped as settled therefore do not turn up later as vouchers without an invoice.
    handled_.insert(position);
    if (!withRow)
        return;
    block_.settled += value;
    TMatchRow row = BaseRow(voucher);
    row.settledHome = value;
    row.amounts = amounts;
    block_.rows.push_back(std::move(row));
}

// Called twice for a listed invoice: first without rows, to measure what is settled, then with
// rows, to write the settlements below the invoice. Only the second call adds to the block's
// settled sum, so nothing is counted double.
double TCurrencyWalk::Settlements(const schema::BIZFEJ_Record& invoice, bool withRows)
{
    const int first = p_.kind == 1 ? 3 : 4;
    const int second = p_.kind == 1 ? 7 : 8;
    double total = 0;
    ForEachSettlement(*references_, invoice, {9, first, second}, {first, second},
                      [&](const schema::BIZFEJ_Record& voucher, int32_t position) {
                          std::vector<TCurrencySlot> amounts;
                          const double value = SettledValue(voucher, invoice.btip, amounts);
                          total += value;
                          SettlementRow(voucher, position, value, amounts, withRows);
                      });
    return total;
}

void TCurrencyWalk::Vouchers(int type)
{
    const int invoiceType = p_.kind;
    ForEachPartnerVoucher(*headers_, uint8_t(type), partner_.kod, [&](const schema::BIZFEJ_Record& header,
                                                                      int32_t position) {
        // Reported before the checks, so vouchers that are then skipped show progress too.
        hooks_.progress(block_.partner);
        if (header.stat == 0 || !InPeriod(header) || handled_.count(position))
            return;
        const bool invoice = type == invoiceType;
        // Customer invoices are measured on the debit side and their settlements on the credit
        // side, supplier ones the other way round. An invoice of 1000 and its payment of 1000 thus
        // both give 1000, and the difference of the sums is what is open.
        const int side = invoice ? (p_.kind == 1 ? 1 : 0) : (p_.kind == 1 ? 0 : 1);
        double home = 0;
        double foreign = 0;
        QByteArray currency;
        AccountValue(header, side, home, foreign, currency);
        // A voucher that does not book on the account, or whose items cancel out there, gets no
        // row. An invoice ends here before its settlements are looked up, so they stay unmarked.
        if (home == 0)
            return;
        if (invoice) {
            const double settled = Settlements(header, false);
            // With a tolerance of 0.9, an invoice of 1000 settled with 999.5 is dropped, and one
            // settled with 999 is listed. A dropped invoice has added nothing to the block, so it
            // does not count in the partner's difference either.
            if (!p_.allInvoices && std::fabs(home - settled) <= p_.invoiceTolerance)
                return;
            block_.invoiced += home;
            TMatchRow row = BaseRow(header);
            row.kind = TMatchRowKind::Invoice;
            row.invoicedHome = home;
            row.invoicedForeign = foreign;
            row.currency = currency;
            // Home units for one foreign unit: 40000 for 100 gives 400. Complete divides by it and
            // takes 0 as no rate.
            row.rate = foreign != 0 ? home / foreign : 0;
            block_.rows.push_back(std::move(row));
            handled_.insert(position);
            // This pass must come after the invoice row is in place and before the total row,
            // because the order of the rows is all that ties a settlement to its invoice.
            const double again = Settlements(header, true);
            TMatchRow total;
            total.kind = TMatchRowKind::Total;
            total.invoicedHome = home;
            total.settledHome = again;
            block_.rows.push_back(std::move(total));
            return;
        }
        // A settling voucher of no listed invoice: its first item's currency with its whole value.
        std::vector<TCurrencySlot> amounts;
        schema::BIZTET_Record item{};
        schema::BIZDEV_Record amount{};
        // Without a currency record the row still shows its home value, but with no slot it adds
        // nothing to the currency totals.
        if (ReadVoucherItem(*items_, header, 1, item) && ReadCurrency(item, amount))
            amounts.push_back({QByteArray(amount.dev, 3), amount.devertek, home, std::nullopt});
        SettlementRow(header, position, home, amounts, true);
        TMatchRow total;
        total.kind = TMatchRowKind::Total;
        total.settledHome = home;
        block_.rows.push_back(std::move(total));
    });
}

// Gives today's rate of the default bank, or 0 when there is none, on which the caller leaves the
// slot unconverted. The even types 2 to 8 ask for the 'e' rate, other types for 'v'.
double TCurrencyWalk::BankRate(const QByteArray& currency, int type)
{
    const bool supplier = type == 2 || type == 4 || type == 6 || type == 8;
    const uint8_t today[4] = {p_.today.Century, p_.today.Year, p_.today.Month, p_.today.Day};
    char series[3];
    bool found = false;
    const double rate = FindCurrencyRate(man_.Deviza(), p_.defaultBank, currency, supplier ? 'e' : 'v', today, false,
                                         series, &found);
    // A rate of 1 would convert nothing: no rate, no converted amount.
    if (!found || rate <= 0) {
        // The insertion succeeds only the first time, and the set is not cleared between partners,
        // so a currency is reported once in the run.
        if (toldMissing_.insert(currency).second)
            hooks_.missingRate(currency);
        return 0;
    }
    return rate;
}

QString TCurrencyWalk::PartnerName() const
{
    return TPrfStdFields::FromDbText(QByteArrayView(partner_.nev, sizeof partner_.nev)).trimmed();
}

bool TCurrencyWalk::Listed() const
{
    // The absolute values are added so that sums of opposite sign, such as 5 and -5, do not pass
    // for an empty block. This check comes first and drops an empty partner even with allPartners.
    if (std::fabs(block_.invoiced) + std::fabs(block_.settled) < 0.01)
        return false;
    return p_.allPartners || std::fabs(block_.invoiced - block_.settled) > p_.partnerTolerance;
}

// The conversions and the totals of a listed block, in its rows' order: a
// settlement goes by the last invoice above it.
void TCurrencyWalk::Complete()
{
    QByteArray invoiceCurrency;
    double invoiceRate = 0;
    for (TMatchRow& row : block_.rows) {
        // A total row does not end the hold of the invoice above it: settlements of no invoice,
        // which come after all invoices of the block, still go by the last one.
        if (row.kind == TMatchRowKind::Total)
            continue;
        if (row.kind == TMatchRowKind::Invoice) {
            invoiceCurrency = row.currency;
            invoiceRate = row.rate;
            block_.totals[row.currency].invoiced += row.invoicedForeign;
            continue;
        }
        // A currency without a foreign amount ends the settlement's currencies.
        row.amounts.erase(std::find_if(row.amounts.begin(), row.amounts.end(),
                                       [](const TCurrencySlot& slot) { return slot.foreign == 0; }),
                          row.amounts.end());
        for (TCurrencySlot& slot : row.amounts) {
            // A listed invoice has a currency, so an empty one means that the block has no invoice
            // above this row; then nothing is converted and the slot counts in its own currency.
            if (!invoiceCurrency.isEmpty() && slot.currency != invoiceCurrency) {
                // With an invoice rate of 400, a slot of 40000 home units becomes 100 in the
                // invoice's currency. A rate of 0 leaves converted empty and avoids the division.
                const double rate = p_.bankRate ? BankRate(invoiceCurrency, row.type) : invoiceRate;
                if (rate > 0)
                    slot.converted = slot.home / rate;
            }
            block_.totals[invoiceCurrency.isEmpty() ? slot.currency : invoiceCurrency].settled += slot.foreign;
        }
    }
    // Only listed blocks get here, so the run's sums agree with the blocks handed over and leave
    // out partners within the tolerance.
    for (const auto& [code, sums] : block_.totals) {
        run_.totals[code].invoiced += sums.invoiced;
        run_.totals[code].settled += sums.settled;
    }
    run_.invoiced += block_.invoiced;
    run_.settled += block_.settled;
}

TCurrencyMatchRun TCurrencyWalk::Run()
{
    headers_ = man_.Bizfej();
    // Set before the second Bizfej call to get a header file of its own for the settlements. They
    // are looked up while the walk over the partner's vouchers is still under way on headers_, and
    // a shared file would lose its place there.
    man_.ForceNew = true;
    references_ = man_.Bizfej();
    items_ = man_.Biztet();
    currencies_ = man_.Bizdev();
    const int first = p_.kind == 1 ? 3 : 4;
    const int second = p_.kind == 1 ? 7 : 8;
    run_.stopped = !ForEachPartner(*man_.Ugyfel(), p_.fromPartner, p_.toPartner, partner_, [&] {
        if (hooks_.stopped())
            return false;
        block_ = TMatchBlock{};
        block_.partner = QByteArray(partner_.kod, 6);
        handled_.clear();
        // The invoice type has to come first: its walk marks the settlements it finds, and the two
        // settling types then list only those left over.
        for (int type : {p_.kind, first, second})
            Vouchers(type);
        if (Listed()) {
            block_.partnerName = PartnerName();
            Complete();
            // The hook gets a reference to a block that is emptied for the next partner, so a
            // receiver that needs it longer must copy it.
            hooks_.block(block_);
        }
        return true;
    });
    // A stopped run keeps the sums of the blocks already handed over, but its last partner stays
    // empty.
    if (run_.stopped)
        return run_;
    run_.lastPartner = QByteArray(partner_.kod, 6);
    run_.lastPartnerName = PartnerName();
    return run_;
}

} // namespace

// The walk object lives only for this call, and the hooks are called from within it, before the
// result is returned.
TCurrencyMatchRun MatchCurrencies(TTopMan& man, const TCurrencyMatchParams& params, const TCurrencyMatchHooks& hooks)
{
    return TCurrencyWalk(man, params, hooks).Run();
}

} // namespace vouchers::tickoff
