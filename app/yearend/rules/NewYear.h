// The next business year's file set: the empty per-year files laid down
// from the installation's Null templates (step A), then the current year's
// master data carried into them (step B: chart of accounts, movement codes,
// partners with their side records, articles with theirs, discount types,
// locations, bills of materials, job numbers and their names in other
// languages); the voucher tables stay empty. The new year's files are
// opened through a table manager whose Year is the new year; the program's
// year never changes.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <set>

class TTopMan;

namespace yearend {

// Lays every per-year template of nullFolder into dataFolder under the
// year's two digits, replacing what is there. A new-year file another
// workstation holds open refuses the whole laying before anything is
// replaced: EBorvikaException "Valaki használja a rendszert".
void LayNewYearTemplates(const QString& nullFolder, const QString& dataFolder, int newYear);

// The installation root's Null folder (the program folder's parent).
QString NullFolderOfInstallation();

struct TNewYearChoice {
    // "Előző év szerint": the checked accounts and the movement codes
    // still leading to them; otherwise the template's chart and codes stay.
    bool previousChart = true;
    std::set<QByteArray> accounts;  // 8 characters, blank-padded
};

// Step titles by their line of "fkv201" and the record count of the table
// walked; then one step call per record.
struct TNewYearProgress {
    std::function<void(int titleLine, int records)> title;
    std::function<void()> step;
};

// Step B, in one record-file transaction: a refused write rolls it all
// back and raises EBorvikaException naming the table and the record.
// Afterwards SYSTEM<yy>.INI starts as a copy of the current year's.
void CarryMasterData(TTopMan& current, TTopMan& next, const TNewYearChoice& choice,
                     const TNewYearProgress& progress = {});

} // namespace yearend
