// "Bizonylatok keresése": the search window of the job-number manager. It
// owns the loading of the voucher keys, shows its progress while it works
// and hides itself at the end.
#pragma once

#include "app/ledger/jobs/JobManager.h"

#include <QDialog>

class QLabel;
class QProgressBar;

namespace ledger::jobs {

class TMMLoader : public QDialog {
    Q_OBJECT
public:
    TMMLoader(QWidget* owner, TTopMan& man, std::set<TVoucherKey>& bizMem);

    QLabel* Header = nullptr;
    QProgressBar* ProgressBar = nullptr;

    // The vouchers of one job number by key 8.
    void MuszamBizLoad1(const TJobChoice& choice);
    // The vouchers of a mask code, over the items in physical order.
    void MuszamBizLoad2(const TJobChoice& choice);

private:
    void Load(const TJobChoice& choice);

    TTopMan& man_;
    std::set<TVoucherKey>& bizMem_;
};

} // namespace ledger::jobs
