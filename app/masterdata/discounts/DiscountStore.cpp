/*
 * Reads and writes agreements and discount rules, and converts between discount percents and
 * prices. A rule is stored as several rows sharing their first 16 bytes, so it is found by that
 * prefix and rewritten by deleting all its rows and inserting the new ladder. The row helpers open
 * no transaction of their own: the public function calling them starts one and commits it after
 * the last row. The price functions touch no file and work on a single ladder row.
 */
#include "app/masterdata/discounts/DiscountStore.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/masterdata/cardcommon/CardStore.h"
#include "app/masterdata/discounts/DiscountKinds.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <cmath>
#include <cstring>

namespace op = engine::op;

namespace discounts {

namespace {

using TKey = uint8_t[engine::kMaxKeyLength];
// 6 bytes of partner, 8 of article and 2 of kind bits. These must stay the leading bytes of both
// the record and key 0, because they are copied and compared as one block.
constexpr size_t kRulePrefix = 16;  // partner, article, kind
const QString kChanged = QStringLiteral("rsModified=Másik felhasználó által módosítva lett");
const QString kSaved = QStringLiteral("rsSaved=Már rögzítve lett");

bool Commit(TRecordTransaction& transaction)
{
    try {
        return transaction.Commit();
    } catch (const Exception& error) {
        return ledger::Refuse(error.Message());
    }
}

QString RuleCode(const schema::ENGTIP_Record& rule)
{
    return ledger::GetText(rule.cikk, 8) + QStringLiteral(" - ") + ledger::GetText(rule.ugyf, 6);
}

// The first row of the rule at or after head's row number 0.
bool FirstRowOf(TTopFile& engtip, const schema::ENGTIP_Record& head, schema::ENGTIP_Record& row)
{
    TKey key = {};
    // Only the prefix is copied; the zeros after it make the search start before row 1 of the
    // rule.
    std::memcpy(key, &head, kRulePrefix);
    if (!QuietOp(engtip, op::kGetGreaterOrEqual, &row, sizeof row, 0, key))
        return false;
    // The search may land on the next rule in the file when this one has no rows, hence the
    // comparison.
    return std::memcmp(&row, &head, kRulePrefix) == 0;
}

bool DeleteRows(TTopFile& engtip, const schema::ENGTIP_Record& head)
{
    schema::ENGTIP_Record row{};
    // Each lookup makes the rule's first remaining row current and the delete removes it, so the
    // loop runs until the prefix is no longer found. A rule without rows counts as deleted.
    while (FirstRowOf(engtip, head, row)) {
        TKey key = {};
        if (!QuietOp(engtip, op::kDelete, &row, sizeof row, 0, key))
            return ledger::Failed(engtip);
    }
    // The loop also ends when a lookup fails. Status 0 means another rule's row was found, and the
    // two named statuses mean nothing lies beyond; anything else is a real read error.
    const int status = engtip.Status;
    return status == 0 || status == ledger::kKeyNotFound || status == ledger::kEndOfFile || ledger::Failed(engtip);
}

bool InsertRows(TTopFile& engtip, const schema::ENGTIP_Record& head, const std::vector<TLadderRow>& rows)
{
    // Checked before the first insert. The upper limit matches ReadRule, which stops at the same
    // number of rows.
    if (rows.empty() || int(rows.size()) > kMaxLadderRows)
        return ledger::Refuse(QStringLiteral("rsLadderRows=Egy engedményhez 1-20 tételsor adható meg"),
                              QString::number(rows.size()));
    for (size_t j = 0; j < rows.size(); ++j) {
        schema::ENGTIP_Record row = head;
        // Row numbers follow the order of the vector, starting at 1: rows[0] becomes row 1. Only
        // the limit and the percent are taken from the ladder; its prices are not stored.
        row.sor = uint8_t(j + 1);
        row.hatar = rows[j].hatar;
        row.engedm = rows[j].engedm;
        row.stat = 1;
        TKey key = {};
        if (!QuietOp(engtip, op::kInsert, &row, sizeof row, 0, key)) {
            if (engtip.Status == ledger::kDuplicateKey)
                return ledger::Refuse(kSaved, RuleCode(head));
            return ledger::Failed(engtip);
        }
    }
    return true;
}

} // namespace

bool InsertAgreement(TTopFile& ugyfen, schema::UGYFEN_Record& record, int32_t& position)
{
    return cards::InsertRecord(ugyfen, &record, sizeof record, 6, position);
}

TWrite RewriteAgreement(TTopFile& ugyfen, int32_t position, const schema::UGYFEN_Record& image,
                        schema::UGYFEN_Record& record)
{
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return ledger::Failed(ugyfen), TWrite::Failed;
    schema::UGYFEN_Record stored{};
    // A position of 0 or a failed read counts as changed here. Unlike cards::RewriteUnchanged, the
    // stored record is not copied back, so the window must read it again itself.
    if (position == 0 || !cards::ReadAt(ugyfen, position, &stored, sizeof stored)
        || std::memcmp(&stored, &image, sizeof stored) != 0)
        return ledger::Refuse(kChanged), TWrite::Changed;
    TKey key = {};
    // The update acts on the record that ReadAt has just made current; another read of this file
    // in between would redirect it.
    if (!QuietOp(ugyfen, op::kUpdate, &record, sizeof record, 0, key)) {
        if (ugyfen.Status == ledger::kDuplicateKey)
            return ledger::Refuse(kSaved, ledger::GetText(record.ugyf, 6)), TWrite::Failed;
        return ledger::Failed(ugyfen), TWrite::Failed;
    }
    return Commit(transaction) ? TWrite::Written : TWrite::Failed;
}

std::vector<schema::ENGTIP_Record> ReadRule(TTopFile& engtip, const schema::ENGTIP_Record& head,
                                            int32_t* firstPosition)
{
    std::vector<schema::ENGTIP_Record> rows;
    schema::ENGTIP_Record row{};
    if (firstPosition != nullptr)
        *firstPosition = 0;
    if (!FirstRowOf(engtip, head, row))
        return rows;
    // Asked for while the first row is still the current one; after the first kGetNext it would be
    // a later row's position.
    if (firstPosition != nullptr && !engtip.GetPosition(*firstPosition))
        *firstPosition = 0;
    TKey key = {};
    do {
        rows.push_back(row);
    } while (int(rows.size()) < kMaxLadderRows
             && QuietOp(engtip, op::kGetNext, &row, sizeof row, 0, key)
             && std::memcmp(&row, &head, kRulePrefix) == 0);
    return rows;
}

bool InsertRule(TTopFile& engtip, const schema::ENGTIP_Record& head, const std::vector<TLadderRow>& rows)
{
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return ledger::Failed(engtip);
    // The commit is reached only when all rows went in; a failure at row 3 leaves rows 1 and 2
    // uncommitted.
    return InsertRows(engtip, head, rows) && Commit(transaction);
}

TWrite RewriteRule(TTopFile& engtip, int32_t position, const schema::ENGTIP_Record& image,
                   const schema::ENGTIP_Record& head, const std::vector<TLadderRow>& rows)
{
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return ledger::Failed(engtip), TWrite::Failed;
    schema::ENGTIP_Record stored{};
    if (position == 0 || !cards::ReadAt(engtip, position, &stored, sizeof stored)
        || std::memcmp(&stored, &image, sizeof stored) != 0)
        return ledger::Refuse(kChanged), TWrite::Changed;
    // The old rows are found by image and the new ones written from head, so partner, article or
    // kind may differ between the two. Deleting first keeps a rule with an unchanged prefix from
    // colliding with its own rows.
    if (!DeleteRows(engtip, image) || !InsertRows(engtip, head, rows))
        return TWrite::Failed;
    return Commit(transaction) ? TWrite::Written : TWrite::Failed;
}

bool DeleteRule(TTopFile& engtip, const schema::ENGTIP_Record& head)
{
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return ledger::Failed(engtip);
    return DeleteRows(engtip, head) && Commit(transaction);
}

void PricesFromPercent(TLadderRow& row, double listPrice, double vatRate, int decimals)
{
    const double net = (100.0 - row.engedm) * listPrice / 100.0;
    // With a list price of 99, 10 percent off, a VAT rate of 25 and 0 decimals: net 89.1, gross
    // 111.375 rounded to 111, and net again 111 * 100 / 125 = 88.8. The net shown therefore always
    // fits the rounded gross.
    const double gross = TPrfStdNumbers::RoundTo(net / 100.0 * (100.0 + vatRate), decimals);
    row.brutto = float(gross);
    row.netto = float(gross * 100.0 / (100.0 + vatRate));
}

bool PercentFromNet(TLadderRow& row, double net, double listPrice, double vatRate, int decimals)
{
    // Written as negated comparisons so that NaN is refused too. The test comes before any
    // assignment, which is what leaves the row as it was.
    if (!(net > 0.1) || !(listPrice > 0) || !std::isfinite(net))
        return false;
    // A net of 150 on a list price of 200 gives 25; a net of 220 gives -10, a surcharge. The
    // percent follows the net passed in, while row.netto is worked back from the rounded gross and
    // may differ slightly from it.
    row.engedm = float(TPrfStdNumbers::RoundTo(100.0 - net / listPrice * 100.0, 4));
    const double gross = TPrfStdNumbers::RoundTo(net / 100.0 * (100.0 + vatRate), decimals);
    row.brutto = float(gross);
    row.netto = float(gross * 100.0 / (100.0 + vatRate));
    return true;
}

} // namespace discounts
