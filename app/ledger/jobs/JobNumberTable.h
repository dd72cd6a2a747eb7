// The job-number table (list FKV687): one row per valid job number and, for
// each chosen account, its debit and credit turnover within a posting-date
// range and their balance, three columns per account.
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TF1Book6;
class TTopFile;
class TTopMan;

namespace ledger::jobs {

// The chosen list takes this many accounts; all of them build.
constexpr int kJobTableAccounts = 80;

struct TJobTurnover {
    double debit = 0;
    double credit = 0;
};

struct TJobTableParams {
    std::vector<QByteArray> accounts; // 8 bytes each, in the chosen order
    PackedDate from;
    PackedDate to;
    std::function<bool(int)> includeType;
    QStringList texts; // the "FKV687" lines, from the first
    QString fromText;
    QString toText;
    bool pageFeed = false;
};

// The items of the job number (12 bytes) on the account (8 bytes): a
// negative amount counts with its absolute value on the other side.
TJobTurnover JobTurnover(TTopFile& items, QByteArrayView job, QByteArrayView account, const TJobTableParams& params);

// Clears the sheet and writes the table into it.
void WriteJobNumberTable(TF1Book6& book, TTopMan& man, const TJobTableParams& params);

} // namespace ledger::jobs
