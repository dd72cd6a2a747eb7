/*
 * Rebuilds the currency copies by walking the header and item files side by side, both in key
 * order, and handling one voucher key per turn of the loop. An item's amounts are computed into
 * ten slots, written as its copy and added to the voucher's totals, which then become the header's
 * copy. Writes collect in a transaction that is only committed between vouchers. The walk relies
 * on the read positions of the two plain files, so nothing inside the loop may move them except
 * its own get-next calls.
 */
#include "app/ledger/currency/CurrencyCopy.h"

#include "app/ledger/partnercards/PartnerSide.h"
#include "app/vouchers/CurrencyRates.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/ALTFEJ.h"
#include "schema/records/ALTTET.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"

#include <cstring>
#include <optional>

namespace ledger {
namespace {

namespace op = engine::op;

// An item record starts with this key, and it begins with the voucher key. The same 13 bytes find
// the item's currency record and its copy.
constexpr int kItemKeyLength = 13;
// Whole vouchers committed together: one transaction a voucher made a large
// year wait on the journal once per voucher.
constexpr int kVouchersPerTransaction = 500;

bool CurrencyCopyBlank(const QByteArray& code)
{
    return code.trimmed().isEmpty();
}

// Four bytes, two digits each: 20, 24, 3, 7 gives 2024.03.07.
QString DateText(const uint8_t* date4)
{
    return QStringLiteral("%1%2.%3.%4")
        .arg(date4[0], 2, 10, QLatin1Char('0'))
        .arg(date4[1], 2, 10, QLatin1Char('0'))
        .arg(date4[2], 2, 10, QLatin1Char('0'))
        .arg(date4[3], 2, 10, QLatin1Char('0'));
}

// Reads the copy under the key, sets its amounts and writes it back, or
// inserts a new one; false when the engine refuses.
template <typename Copy>
bool WriteCopy(TTopFile& file, const void* key, int keyLength, const std::array<double, 10>& amounts)
{
    Copy copy{};
    uint8_t buffer[255] = {};
    std::memcpy(buffer, key, keyLength);
    // The whole record is read first, so an update keeps whatever the copy holds besides the
    // amounts.
    const bool exists = QuietOp(file, op::kGetEqual, &copy, sizeof copy, 0, buffer);
    if (!exists) {
        // A new record is zero apart from its key, which stands at the start of the record.
        std::memset(&copy, 0, sizeof copy);
        std::memcpy(&copy, key, keyLength);
    }
    std::memcpy(copy.ertek, amounts.data(), sizeof copy.ertek);
    // The read may have changed the key buffer, so it is filled again before the write.
    std::memcpy(buffer, key, keyLength);
    return QuietOp(file, exists ? op::kUpdate : op::kInsert, &copy, sizeof copy, 0, buffer);
}

} // namespace

// The mode is tested before the rate file, so a conversion at 1 works without one. A rate that is
// found can still be 0, which the caller has to handle before dividing.
double TCurrencyCopy::Rate(const QByteArray& code, char kind, const uint8_t* date4, bool& found)
{
    // Any other mode converts at 1: the amounts then hold the home amounts.
    if (s_.altdevmod < 0 || s_.altdevmod > 3) {
        found = true;
        return 1.0;
    }
    found = false;
    if (f_.deviza == nullptr)
        return 0;
    uint8_t date[4];
    std::memcpy(date, date4, 4);
    return vouchers::GetCurrencyRate(f_.deviza, kind, date, code, false, s_.defaultBank, found);
}

std::array<double, 10> TCurrencyCopy::ItemSlots(const uint8_t* itemBytes)
{
    schema::BIZTET_Record item;
    std::memcpy(&item, itemBytes, sizeof item);
    schema::BIZDEV_Record currency{};
    uint8_t key[255] = {};
    std::memcpy(key, &item, kItemKeyLength);
    const bool hasCurrency = QuietOp(f_.bizdev, op::kGetEqual, &currency, sizeof currency, 0, key);
    const char kind = vouchers::MirrorRateKind(s_.altdevmod, item.btip);
    std::array<double, 10> amounts{};
    for (size_t j = 0; j < s_.altdev.size(); ++j) {
        const QByteArray& code = s_.altdev[j];
        if (CurrencyCopyBlank(code))
            continue;
        // An amount the item already carries in this currency is taken as it stands, without a
        // rate lookup or rounding.
        if (hasCurrency && vouchers::MirrorTakesOwnAmount(code, currency.dev, currency.devertek)) {
            amounts[j] = currency.devertek;
            continue;
        }
        bool found = false;
        const double rate = Rate(code, kind, item.kdatum, found);
        // A home amount standing as a foreign one would be wrong: no rate, no amount.
        if (!found) {
            // The flag belongs to the slot and is not reset by a run, so one object tells of a
            // slot's missing rate once, for the first item that needs it.
            if (!std::exchange(toldMissing_[j], true) && Tell)
                Tell(Tr(QStringLiteral("rsNoarfolyam=A valuta árfolyam hiányzik")),
                     TPrfStdFields::FromDbText(code) + u' ' + DateText(item.kdatum));
            continue;
        }
        // Dividing by 0 must be avoided. Unlike a missing rate, this is told for each item and
        // slot concerned.
        if (rate == 0) {
            if (Tell)
                Tell(QStringLiteral("Biztet:") + TPrfStdFields::FromDbText(QByteArrayView(item.bszam, 8)),
                     QString());
            continue;
        }
        double value = item.ertek / rate;
        // The decimals come from the item's own currency, not the slot's: 1000 at rate 3 becomes
        // 333.33 with 2 decimals, and 333 when no decimals function is set.
        if (item.tettip == 3 && hasCurrency)
            value = TPrfStdNumbers::RoundTo(
                value, s_.vatDecimals ? s_.vatDecimals(QByteArray(currency.dev, 3)) : 0);
        amounts[j] = value;
    }
    return amounts;
}

bool TCurrencyCopy::Run()
{
    schema::BIZFEJ_Record header{};
    schema::BIZTET_Record item{};
    uint8_t key[255] = {};
    bool hasHeader = QuietOp(f_.bizfej, op::kGetFirst, &header, sizeof header, 0, key);
    std::memset(key, 0, sizeof key);
    bool hasItem = QuietOp(f_.biztet, op::kGetFirst, &item, sizeof item, 0, key);
    std::optional<TRecordTransaction> transaction;
    int vouchersInTransaction = 0;
    while (hasHeader || hasItem) {
        // What is committed at a stop holds whole vouchers only.
        if (Stopped && Stopped()) {
            if (transaction)
                transaction->Commit();
            return false;
        }
        // The vouchers in key order; items without a header get their copies too.
        uint8_t voucher[kVoucherKeyLength];
        // The smaller key goes first and a tie counts as the header's: headers A and C with items
        // B and C give the vouchers A, B, C.
        const bool headerFirst =
            hasHeader && (!hasItem || std::memcmp(&header, &item, kVoucherKeyLength) <= 0);
        std::memcpy(voucher, headerFirst ? static_cast<const void*>(&header) : &item, kVoucherKeyLength);

        if (!transaction)
            transaction.emplace(!InTransaction());
        std::array<double, 10> totals{};
        TTopFile* refused = nullptr; // the copy file that refused a write
        // After a refusal the loop still reads to the end of the voucher but writes no more, so
        // the refused file's status text remains that of the failed write.
        while (hasItem && std::memcmp(&item, voucher, kVoucherKeyLength) == 0) {
            const std::array<double, 10> amounts = ItemSlots(reinterpret_cast<const uint8_t*>(&item));
            if (!refused && !WriteCopy<schema::ALTTET_Record>(f_.alttet, &item, kItemKeyLength, amounts))
                refused = &f_.alttet;
            // The header sums the slots exactly as the items store them, rounded ones included.
            for (size_t j = 0; j < amounts.size(); ++j)
                totals[j] += amounts[j];
            if (Step)
                Step();
            hasItem = QuietOp(f_.biztet, op::kGetNext, &item, sizeof item, 0, key);
        }
        // Items without a header skip this step, and their totals are dropped.
        if (hasHeader && std::memcmp(&header, voucher, kVoucherKeyLength) == 0) {
            if (!refused && !WriteCopy<schema::ALTFEJ_Record>(f_.altfej, &header, kVoucherKeyLength, totals))
                refused = &f_.altfej;
            hasHeader = QuietOp(f_.bizfej, op::kGetNext, &header, sizeof header, 0, key);
        }
        // A refused write rolls back the open transaction: its vouchers keep
        // their old copies, and the run ends there.
        if (refused) {
            if (Tell)
                Tell(refused->StatusText(), TPrfStdFields::FromDbText(QByteArrayView(
                                                reinterpret_cast<const char*>(voucher) + 1, 8)));
            return false;
        }
        // Vouchers are counted, not items: 1200 vouchers commit after 500, after 1000, and the
        // last 200 at the end.
        if (++vouchersInTransaction == kVouchersPerTransaction) {
            const bool committed = transaction->Commit();
            transaction.reset();
            vouchersInTransaction = 0;
            if (!committed)
                return false;
        }
    }
    // No transaction is open here when the files were empty or the count was an exact multiple of
    // 500; that is a success too.
    return !transaction || transaction->Commit();
}

} // namespace ledger
