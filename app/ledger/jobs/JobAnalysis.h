// The job-number analysis (list FKV63): for every selected job number,
// account by account, the plan of the account, the debit and credit the
// job's items posted to it over a posting-date range, the balance and what
// is left of the plan; a subtotal per job and a grand total, except for the
// list of every account.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace ledger::jobs {

// The list types of "Listázási kapcsolók", in their order.
enum class TJobAccounts { BalanceSheet = 0, ProfitAndLoss = 1, CostCentres = 2, All = 3 };

// A typed job-number mask: "?" takes any one character, every other character
// only itself, and the job number may go on after the mask. Matched in code,
// so a quote or "%" in it is an ordinary character.
bool JobMaskMatches(QByteArrayView mask, QByteArrayView jobNumber);

struct TJobAnalysisParams {
    QByteArray mask; // as typed, trailing blanks cut
    PackedDate from;
    PackedDate to;
    TJobAccounts accounts = TJobAccounts::BalanceSheet;
    bool jobsFromItems = false; // the system setting mszamtip
    std::function<bool(int)> includeType;
    QString period; // the two date texts joined by " - "
    QStringList texts;
};

class TJobAnalysis : public listings::TListingWork {
public:
    explicit TJobAnalysis(TJobAnalysisParams params) : params_(std::move(params)) {}
    void Execute(listings::TListingRun& run) override;

private:
    TJobAnalysisParams params_;
};

} // namespace ledger::jobs
