// The quantity limits of dangerous goods per UN number and packing group in
// unmenny.ini: [Hatar] holds each group's limit under the key
// "UN number;packing group", [Szorzo] its multiplier under the same key.
#pragma once

#include <QMap>
#include <QString>

#include <cstdint>
#include <vector>

namespace transport {

// The data folder's unmenny.ini when there is one, else the program
// folder's (which need not exist yet). Both read and write use it.
QString UnLimitsFileName();

// One group as the dialog edits it: the texts as they stand in the file.
struct TUnLimitRow {
    QString UnNumber, PackingGroup, Limit, Multiplier;
    bool operator==(const TUnLimitRow&) const = default;
};

// The keys of [Hatar] in file order: the text before the first ";" the UN
// number, the rest the packing group (a key without ";" is packing group
// only), the multiplier "0" when [Szorzo] lacks the key. No file: no rows.
std::vector<TUnLimitRow> LoadUnLimitRows(const QString& fileName);

// [Hatar] emptied, then each row with a UN number or packing group written
// to both sections; other sections, comments and stale [Szorzo] keys stay.
// The file is replaced only once the whole new text is written: a failure
// raises EBorvikaIOException and keeps the old file.
void SaveUnLimitRows(const QString& fileName, const std::vector<TUnLimitRow>& rows);

// What the dangerous-goods summary compares: multiplier x net total against
// the limit, by the key "UN number;packing group".
struct TUnLimit {
    double Limit = 0;
    int32_t Multiplier = 0;
};
using TUnLimits = QMap<QString, TUnLimit>;
TUnLimits LoadUnLimits(const QString& fileName);

// True when a group of this key is above its limit with this net total.
bool IsOverLimit(const TUnLimits& limits, const QString& unNumber, const QString& packingGroup, double net);

} // namespace transport
