// What the asset listings read, without widgets: the value list (ESZK09),
// the inventory sheet of a location (ESZK07), the movement schedule for the
// tax return (ESZK11), the card rows (ESZK06) and the posting check
// (ESZKELL). Each reads through the manager it is given and writes nothing.
#pragma once

#include "app/assets/rules/AssetRecords.h"

#include <QString>

#include <functional>
#include <map>
#include <vector>

class TTopFile;
class TTopMan;

namespace assets {

using TProgress = std::function<bool()>;  // false stops the walk

// The asset's first activation document of the journal, when it lies on or
// before the business year's end.
bool ActivatedByYearEnd(const schema::ESZKOZ_Record& asset, TTopFile* journal);
// The debit account of the asset's activation movement code; empty when the
// code is not in MOZGAS.
QString ActivationAccount(TTopMan& man, const schema::ESZKOZ_Record& asset);
QString LocationName(TTopMan& man, const uint8_t (&location)[kLocationLength]);
// The path text of a 27-byte location path: the codes from the top down,
// trimmed, "." between ("A.M.L"; a top-level location its code alone).
QString LocationPathText(const QByteArray& path);

// --- value list ---
struct TValueRow {
    QString inventory, name;
    double gross = 0, before = 0, year = 0, total = 0, net = 0;
    QString account, location;
};
// from may be empty (no century byte): the whole history.
std::vector<TValueRow> ValueList(TTopMan& man, TTopFile* journal, const PackedDate& from, const PackedDate& to,
                                 const TProgress& progress = {});

// --- inventory sheet ---
struct TInventoryRow {
    QString inventory, name, location, article;  // article empty when missing
};
// True when the location's path text is the chosen one or continues it
// after a ".".
bool LocationSelected(const QString& chosen, const QString& path);
std::vector<TInventoryRow> InventorySheet(TTopMan& man, const QString& chosenPath, const TProgress& progress = {});

// --- movement schedule ---
struct TScheduleRecord {
    QString account, inventory;
    double opening = 0, additions = 0, disposals = 0, depreciationToYearEnd = 0, yearDepreciation = 0,
           removedInYear = 0;
};
constexpr char kUnknownAccount[] = "????????";
// By account, then asset; every asset with a movement in it, however many.
std::vector<TScheduleRecord> MovementSchedule(TTopMan& man, TTopFile* journal, const TProgress& progress = {});

// --- card ---
struct TCardRow {
    QString first, second, number, voucher, debit, credit, event;
    double grossMove = 0, depreciationMove = 0;
    bool hasGross = false, hasDepreciation = false;
    double gross = 0, depreciation = 0;  // running totals after the row
    QString location;                     // the location row, empty when none
};
struct TCard {
    schema::ESZKOZ_Record asset{};
    std::vector<TCardRow> rows;
};
constexpr char kUnreadableItem[] = "********";
// The voucher item of a posted document (BIZTET key 0), from its own
// business year's files; false when they or it cannot be read.
bool ReadPostingItem(TTopMan& man, const TAssetDocument& document, QString& debit, QString& credit);
// One card per asset of the range with at least one document; documents up
// to `until`. to empty: to the end.
void AssetCards(TTopMan& man, TTopFile* journal, const QByteArray& from, const QByteArray& to, const PackedDate& until,
                const std::function<void(const TCard&)>& card, const TProgress& progress = {});

// --- posting check ---
struct TPostingPair {
    QByteArray inventory, voucher;  // 16, 8
    uint8_t line = 0;
    uint16_t itemCode = 0;
    double itemAmount = 0;
    int32_t document = 0;
    uint8_t event = 0;
    uint16_t documentCode = 0;
    double documentAmount = 0;
};
constexpr char kMissingVoucher[] = "????????";
// The pairs to list: a missing voucher, or a code or amount that differs
// (a disposal document's item is expected on SYSTEM "tfkv").
std::vector<TPostingPair> PostingCheck(TTopMan& man, const TProgress& progress = {});

} // namespace assets
