// "&Munkaszám" without its widgets: the article's quantities and values per
// job number and pair of ledger accounts, grouped by a mask ("*" collapses a
// position, "?" keeps it, any other character must match) and signed by a
// ledger account: +1 where the row's first account begins with it (or no
// account is given), -1 where its second does, else nothing. The tables
// grow with the rows; nothing caps them.
#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <vector>

class TTopMan;

namespace itemmanager {

constexpr int JobNumberLength = 12;
constexpr int JobAccountLength = 8;

// "Munkaszám maszk:" filled up to 12 characters with "*"; an empty mask is
// twelve "*", every job number in one group.
QString FullJobMask(const QString& typed);

// One row of the sums: a job number with the first and the second account
// of its rows.
struct TJobNumberSum {
    QString JobNumber, Account1, Account2;
    double Quantity = 0;
    double Value = 0;
};
using TJobNumberSums = std::map<QByteArray, TJobNumberSum>;  // by the 28 stored bytes

// The article's rows with a job number; rows of status 0 make their record
// but add nothing.
TJobNumberSums CollectJobNumberSums(TTopMan& man, const QByteArray& article);

struct TJobGroup {
    QString Key;  // 12 characters
    double Quantity = 0;
    double Value = 0;
};
// The groups in key order. A group is kept when its quantity or its value is
// not 0.
std::vector<TJobGroup> GroupJobNumbers(const TJobNumberSums& sums, const QString& fullMask, const QString& account);

struct TJobGroupRow {
    TJobGroup Group;
    QString Name;  // of the job number equal to the group key; empty when none
};
std::vector<TJobGroupRow> JobNumberRows(TTopMan& man, const QByteArray& article, const QString& typedMask,
                                        const QString& typedAccount);

} // namespace itemmanager
