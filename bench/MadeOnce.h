// The company of a benchmark, set up and filled once per run: every case of
// the run measures the same tables, and a second test installation in the
// same process would wait on the first one's stores.
#pragma once

#include "base/records/TTopFile.h"

namespace benchkit {

// Company::SetUp() then Company::Fill(), at the first call.
template <typename Company>
Company& MadeOnce()
{
    static Company* company = [] {
        auto* made = new Company;
        made->SetUp();
        made->Fill();
        return made;
    }();
    return *company;
}

// The same with Fill() inside one transaction: a commit per record would sync
// the store for every record filled.
template <typename Company>
Company& MadeOnceInOneTransaction()
{
    static Company* company = [] {
        auto* made = new Company;
        made->SetUp();
        BeginTransaction();
        made->Fill();
        EndTransaction();
        return made;
    }();
    return *company;
}

} // namespace benchkit
