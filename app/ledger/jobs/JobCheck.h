// The job-number check (list FKV682): which accounts the items of the job
// numbers a mask takes were posted to, over the ticked voucher types, an
// account range and a posting-date range: one row per account with its
// debit and credit, and a grand total. Every account and job pair is
// counted, however many there are.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

namespace ledger::jobs {

constexpr int kVoucherTypes = 15;

struct TJobCheckParams {
    QString mask; // as typed; "*" and "_" take any character
    std::array<bool, kVoucherTypes> types{};
    QStringList typeNames; // "0 - Egyéb bizonylat"..., shown beside the progress bar
    QByteArray fromAccount; // 8 bytes, blanks for no lower bound
    QByteArray toAccount;   // 8 bytes
    PackedDate from;
    PackedDate to;
    QString period; // the two date texts joined by " - "
    QStringList texts;
};

class TJobCheck : public listings::TListingWork {
public:
    explicit TJobCheck(TJobCheckParams params) : params_(std::move(params)) {}
    void Execute(listings::TListingRun& run) override;

private:
    TJobCheckParams params_;
};

} // namespace ledger::jobs
