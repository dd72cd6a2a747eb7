// The data of the job-number manager: its tables and the keys of the loaded
// vouchers (BizMem), with the movement groups of the chosen production
// variant (IMozgas).
#pragma once

#include "app/ledger/jobs/JobManager.h"

#include <QObject>

#include <memory>

namespace costs {
class TKltg;
}
class TTopMan;

namespace ledger::jobs {

class TDMMM : public QObject {
    Q_OBJECT
public:
    explicit TDMMM(QObject* owner);
    ~TDMMM() override;

    TTopMan* Man = nullptr;
    std::set<TVoucherKey> BizMem;
    TMovementGroups IMozgas;
    // The cost calculator; none when the goods-value rules cannot be read,
    // and the items then count with their amounts.
    std::unique_ptr<costs::TKltg> Kltg;
};

} // namespace ledger::jobs
