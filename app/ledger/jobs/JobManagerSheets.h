// The sheets of the job-number manager's balance, article and production
// pages: the page head of the list "fkv685" with the job number, then one
// row per account, article, or article and movement group.
#pragma once

#include "app/ledger/jobs/JobManager.h"

#include <QByteArray>
#include <QStringList>

class TF1Book6;
class TTopMan;

namespace ledger::jobs {

struct TPaneTexts {
    QStringList lines; // the list text lines, from 0
    QByteArray job;    // the current job number or mask code
    bool pageFeed = false;
};

// Accounts that the chart does not hold give no row.
void WriteBalanceSheet(TF1Book6& book, TTopMan& man, const std::map<QByteArray, TDebitCredit>& accounts,
                       const TPaneTexts& texts);
// Sheet 1 the quantities, sheet 2 the values.
void WriteArticleSheets(TF1Book6& book, TTopMan& man, const std::map<QByteArray, TArticleMoves>& articles,
                        const TPaneTexts& texts);
// Group g's quantity in column 2g+1, its value in 2g+2.
void WriteProductionSheet(TF1Book6& book, TTopMan& man,
                          const std::map<std::pair<QByteArray, int>, TQuantityValue>& summary,
                          const TPaneTexts& texts);

} // namespace ledger::jobs
