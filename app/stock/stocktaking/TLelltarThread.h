// The worker that spreads the book stock of the location warehouses over
// their boxes before a full stock-taking records book quantities as counted
// ones. It reads the company's files through the location module's table
// manager and writes only the caller's allocation rows; a failed check ends
// it with all the check lines as its message.
#pragma once

#include "app/stock/stocktaking/rules/BoxAllocation.h"
#include "base/containers/TXThread.h"
#include "base/core/TPrfStdDates.h"

#include <vector>

namespace stock {

class TKltgSzamol;
class TLokDM;

class TLelltarThread : public TXThread {
    Q_OBJECT
public:
    using TXThread::TXThread;

    // rows receive the allocation (also what was made before a failure or a
    // cancel); day is the stock-taking day, the later movements taken back.
    void SetParams(std::vector<TAllocationRow>& rows, TLokDM& module, const Date3& day, TKltgSzamol& costs);

protected:
    void DoWork() override;

private:
    std::vector<TBookStock> LoadBookStock();

    std::vector<TAllocationRow>* rows_ = nullptr;
    TLokDM* module_ = nullptr;
    Date3 day_{};
    TKltgSzamol* costs_ = nullptr;
};

} // namespace stock
