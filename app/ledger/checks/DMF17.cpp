/*
 * Moves posted items to other accounts in two stages. Planning checks the target accounts, scans
 * all items and records each row that would change, with its old image, new image and position,
 * without writing anything. Applying groups the plan by voucher and rewrites each voucher in a
 * transaction of its own, together with account balances and change log. Between the stages other
 * users may alter rows, so each is compared with its old image before it is written.
 */
#include "app/ledger/checks/DMF17.h"

#include "app/ledger/LedgerSides.h"
#include "app/vouchers/ChangeLog.h"
#include "app/vouchers/TTetelSave.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TRst.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZAMLA.h"

#include <cstring>
#include <map>

namespace ledger::checks {
namespace {

namespace op = engine::op;

// Account type that only sums up others and cannot be posted to.
constexpr uint8_t kCollector = 0;
constexpr int kSetLength = 4 * kAccountLength;

// Gives access to the four account fields by index, 0 to 3. The pointer leads into the row itself,
// so writing through it changes the row.
char* Position(schema::BIZTET_Record& row, int k)
{
    char* positions[4] = {row.fk1, row.fk2, row.fk3, row.fk4};
    return positions[k];
}

// All four positions must match byte for byte, so the codes of the set have to be padded to full
// length.
bool SetEquals(const schema::BIZTET_Record& row, const TAccountSet& set)
{
    return std::memcmp(row.fk1, set[0].constData(), kAccountLength) == 0
           && std::memcmp(row.fk2, set[1].constData(), kAccountLength) == 0
           && std::memcmp(row.fk3, set[2].constData(), kAccountLength) == 0
           && std::memcmp(row.fk4, set[3].constData(), kAccountLength) == 0;
}

void PutSet(schema::BIZTET_Record& row, const TAccountSet& set)
{
    for (int k = 0; k < 4; ++k)
        std::memcpy(Position(row, k), set[size_t(k)].constData(), kAccountLength);
}

// Leaves ApplyVoucher by an exception, so the open transaction is not committed and the caller
// gets the file's status text.
[[noreturn]] void Abort(TTopFile& file)
{
    throw ETranException(file.StatusText());
}

} // namespace

TDMF17::TDMF17(TTopMan& man, const vouchers::TVoucherSettings& settings) : man_(man), settings_(settings) {}

// An empty result means that the account can be used. A blank account passes, since a position of
// a set may be left empty; any other must exist and must not be a collector.
QString TDMF17::AccountFault(const QByteArray& account)
{
    if (account.trimmed().isEmpty())
        return {};
    schema::SZAMLA_Record record{};
    uint8_t key[255] = {};
    std::memcpy(key, AccountCode(account).constData(), kAccountLength);
    const QString shown = QStringLiteral(" (") + TPrfStdFields::FromDbText(account).trimmed() + u')';
    if (!QuietOp(*man_.Szamla(), op::kGetEqual, &record, sizeof record, 0, key))
        return Tr(QStringLiteral("rsNofkv=A főkönyvi számla hiányzik a törzsből")) + shown;
    if (record.tipus == kCollector)
        return Tr(QStringLiteral("rsGyujtofkv=Gyűjtő számlát nem lehet kiválasztani")) + shown;
    return {};
}

std::optional<QString> TDMF17::SetFault(const TAccountSet& set)
{
    for (const QByteArray& account : set) {
        const QString fault = AccountFault(account);
        if (!fault.isEmpty())
            return fault;
    }
    return std::nullopt;
}

// Reads all items in physical order and lets the callback alter a copy. A row enters the plan only
// if the callback accepts it and the copy really differs, so callbacks need not detect changes
// that have no effect.
TRepostPlan TDMF17::Scan(const std::function<bool(schema::BIZTET_Record&)>& change)
{
    TRepostPlan plan;
    TTopFile& items = *man_.Biztet();
    const int count = int(items.RecordCount());
    int done = 0;
    TPlannedItem item;
    uint8_t key[255] = {};
    for (bool more = QuietOp(items, op::kStepFirst, &item.scanned, sizeof item.scanned, 0, key); more;
         more = QuietOp(items, op::kStepNext, &item.scanned, sizeof item.scanned, 0, key)) {
        if (OnProgress)
            OnProgress(++done, count);
        item.changed = item.scanned;
        if (!change(item.changed) || std::memcmp(&item.changed, &item.scanned, sizeof item.changed) == 0)
            continue;
        // Must be asked before the next step, while the row is still the current record; Apply
        // finds the row again by this position.
        if (!items.GetPosition(item.position))
            continue;
        plan.items.push_back(item);
    }
    return plan;
}

std::optional<TRepostPlan> TDMF17::PlanPostingSet(const TAccountSet& oldSet, const TAccountSet& newSet,
                                                  QString& fault)
{
    if (const auto setFault = SetFault(newSet)) {
        fault = *setFault;
        return std::nullopt;
    }
    // The rows get the code from the settings unless a posting code with exactly the new four
    // accounts exists; key 1 is those accounts in sequence.
    uint16_t code = settings_.tfkv;
    schema::MOZGAS_Record posting{};
    uint8_t key[255] = {};
    for (int k = 0; k < 4; ++k)
        std::memcpy(key + k * kAccountLength, newSet[size_t(k)].constData(), kAccountLength);
    if (QuietOp(*man_.Mozgas(), op::kGetEqual, &posting, sizeof posting, 1, key))
        code = posting.kod;
    return Scan([&](schema::BIZTET_Record& row) {
        if (!SetEquals(row, oldSet))
            return false;
        PutSet(row, newSet);
        row.kod = code;
        return true;
    });
}

std::optional<TRepostPlan> TDMF17::PlanOneSided(const TAccountSet& oldSet, const TAccountSet& newSet,
                                                const std::array<bool, 4>& ticked, QString& fault)
{
    if (const auto setFault = SetFault(newSet)) {
        fault = *setFault;
        return std::nullopt;
    }
    // Each ticked position is compared and replaced by itself, so one row may change in one to
    // four places. The posting code of the row stays. Returning true for untouched rows is
    // harmless, as Scan drops them.
    return Scan([&](schema::BIZTET_Record& row) {
        for (int k = 0; k < 4; ++k)
            if (ticked[size_t(k)] && std::memcmp(Position(row, k), oldSet[size_t(k)].constData(), kAccountLength) == 0)
                std::memcpy(Position(row, k), newSet[size_t(k)].constData(), kAccountLength);
        return true;
    });
}

std::optional<TAccountSet> TDMF17::CodeAccounts(uint16_t code)
{
    schema::MOZGAS_Record record{};
    uint8_t key[255] = {};
    std::memcpy(key, &code, sizeof code);
    // Code 0, an unknown code and one marked as not valid all count as having no accounts.
    if (code == 0 || !QuietOp(*man_.Mozgas(), op::kGetEqual, &record, sizeof record, 0, key) || record.ervenyes == 0)
        return std::nullopt;
    return TAccountSet{QByteArray(record.fk1, kAccountLength), QByteArray(record.fk2, kAccountLength),
                       QByteArray(record.fk3, kAccountLength), QByteArray(record.fk4, kAccountLength)};
}

std::optional<TRepostPlan> TDMF17::PlanCode(uint16_t code, QString& fault)
{
    const std::optional<TAccountSet> accounts = CodeAccounts(code);
    // Here the fault text is left untouched, which tells an unusable code apart from a faulty
    // account.
    if (!accounts)
        return std::nullopt;
    if (const auto setFault = SetFault(*accounts)) {
        fault = *setFault;
        return std::nullopt;
    }
    return Scan([&](schema::BIZTET_Record& row) {
        if (row.kod != code)
            return false;
        PutSet(row, *accounts);
        return true;
    });
}

// Rewrites the planned items of one voucher, all or none. False means that the transaction did not
// start; later errors leave by exception. The list must not be empty.
bool TDMF17::ApplyVoucher(vouchers::TTetelSave& saver, const std::vector<const TPlannedItem*>& items,
                          TRepostOutcome& outcome)
{
    TTopFile& headers = *man_.Bizfej();
    TTopFile& rows = *man_.Biztet();
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return false;
    schema::BIZFEJ_Record header{};
    uint8_t key[255] = {};
    // All items in the list share the voucher key, so the first one is enough to find the header.
    std::memcpy(key, &items.front()->scanned, vouchers::kVoucherKeyLength);
    const bool hasHeader = QuietOp(headers, op::kGetEqual, &header, sizeof header, 0, key);
    // The items as stored now: one another workstation changed since the scan keeps its change.
    std::vector<const TPlannedItem*> unchanged;
    for (const TPlannedItem* item : items) {
        schema::BIZTET_Record stored{};
        rows.DataLen = sizeof stored;
        if (rows.GetDirectRecord(item->position, &stored) && rows.Status == 0
            && std::memcmp(&stored, &item->scanned, sizeof stored) == 0)
            unchanged.push_back(item);
        else
            ++outcome.skipped;
    }
    // Nothing is left to write. The voucher counts as done, not as failed, and its items are
    // already counted as skipped.
    if (unchanged.empty())
        return true;
    const bool live = hasHeader && header.stat != 0;
    schema::FEJNLO_Record log{};
    // Image 0 is logged before the rows change and image 1 after. Both calls share the same log
    // record, which links the two.
    if (hasHeader && settings_.biznaplo)
        vouchers::WriteVoucherChangeLog(man_.Fejnlo(), man_.Tetnlo(), &rows, log, header, 0);
    // The balances are taken back while the rows still carry the old accounts and posted again
    // after the update. For an item of 100 moved from one account to another, the first loses 100
    // and the second gains it. Dead vouchers are left out.
    if (live)
        saver.PostAccountBalances(header, -1);
    for (const TPlannedItem* item : unchanged) {
        schema::BIZTET_Record stored{};
        rows.DataLen = sizeof stored;
        // The update works on the current record, so each row is read again by position just
        // before it is written.
        if (!rows.GetDirectRecord(item->position, &stored))
            Abort(rows);
        schema::BIZTET_Record changed = item->changed;
        uint8_t rowKey[255] = {};
        if (!QuietOp(rows, op::kUpdate, &changed, sizeof changed, 0, rowKey))
            Abort(rows);
    }
    if (live)
        saver.PostAccountBalances(header, +1);
    if (hasHeader && settings_.biznaplo)
        vouchers::WriteVoucherChangeLog(man_.Fejnlo(), man_.Tetnlo(), &rows, log, header, 1);
    if (!transaction.Commit())
        Abort(rows);
    // Counted only after the commit, so rows of a voucher that was rolled back are not included.
    outcome.changed += int(unchanged.size());
    return true;
}

TRepostOutcome TDMF17::Apply(const TRepostPlan& plan)
{
    TRepostOutcome outcome;
    // The map holds pointers into the plan, which must therefore stay unchanged until the end of
    // the run.
    std::map<QByteArray, std::vector<const TPlannedItem*>> byVoucher;
    for (const TPlannedItem& item : plan.items)
        byVoucher[QByteArray(reinterpret_cast<const char*>(&item.scanned), vouchers::kVoucherKeyLength)].push_back(
            &item);
    vouchers::TTetelSave saver(settings_);
    saver.BindTables(&man_);
    int done = 0;
    for (const auto& [key, items] : byVoucher) {
        if (OnProgress)
            OnProgress(++done, int(byVoucher.size()));
        bool written = false;
        // An error ends only its own voucher. If one of ten fails, the other nine are still
        // written, and the message of the first failure is kept.
        try {
            written = ApplyVoucher(saver, items, outcome);
        } catch (const Exception& e) {
            // Rolled back; a file that cannot be opened is reported the same way.
            if (outcome.failure.isEmpty())
                outcome.failure = e.Message();
        }
        if (!written)
            ++outcome.failedVouchers;
    }
    return outcome;
}

} // namespace ledger::checks
