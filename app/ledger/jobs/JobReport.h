// The job report (list FKV691): the items of a posting-date range that fall
// into the groups of one report of the job-report tree, collected into a
// table of this run alone, then listed per group as a summary (debit,
// credit, balance) or as a card (every item with a running balance).
#pragma once

#include "app/ledger/jobs/JobTree.h"
#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class TF1Book6;
class TTopFile;
class TTopMan;

namespace schema {
struct BIZTET_Record;
}

namespace ledger::jobs {

// "Érték típus:", in the order of the box.
enum TJobValueType { VoucherValue = 0, NetPurchasePrice, SpecialPrice1, SpecialPrice2, SpecialPrice3 };

constexpr int kGroupNameLength = 30;

#pragma pack(push, 1)
// One item in one group it falls into.
struct TJobReportRecord {
    char group[kGroupNameLength]; // blank-padded
    uint8_t date[3];              // posting date: year in century, month, day
    uint8_t side;                 // 1 the debit account is in the group, 2 the credit account
    uint8_t itemKey[13];          // btip, bszam, voucher date, item number
    double value;
};
#pragma pack(pop)
static_assert(sizeof(TJobReportRecord) == 55);

// Whether one of the account node's masks matches the job number (12
// bytes) at all 12 positions, "*" matching any character.
bool MatchJob(const TJobTreeNode& account, QByteArrayView muszam);
// 'T' the debit account, 'K' the credit account of the item is one of the
// group's accounts whose masks take the item's job number; 0 neither.
char MatchSide(const TJobTreeNode& group, const schema::BIZTET_Record& item);
// The amount, or the quantity priced by the article's special price.
double ItemValue(TJobValueType type, const schema::BIZTET_Record& item, TTopFile& specar);

struct TJobReportParams {
    TJobTreeNode report;
    Date3 from;
    Date3 to;
    TJobValueType valueType = VoucherValue;
    std::function<bool(int)> includeType;
    // The day being read, now and then; may be empty.
    std::function<void(const Date3&)> progress;
};

// The run's table in key order: group, posting date, item key.
std::vector<TJobReportRecord> CollectJobReport(TTopMan& man, const TJobReportParams& params);

struct TJobReportSheet {
    bool card = false;
    QString reportName;
    QStringList texts; // the "FKV691" lines, from the first
    QString heads;     // column heads with "(DEV)" replaced
    int year = 0;      // four-digit business year
    QString period;
    bool pageFeed = false;
};

void WriteJobReport(TF1Book6& book, TTopMan& man, const TJobReportSheet& sheet,
                    const std::vector<TJobReportRecord>& records);

} // namespace ledger::jobs
