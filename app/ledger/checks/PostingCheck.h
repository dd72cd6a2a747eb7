// The posting check (list FKV62): every live item of the business year in
// physical order; a sheet of the items whose code is missing or whose
// accounts the code's check level tests are missing or collectors, and a
// sheet of the accounts whose postings contradict their balance character.
// Each run sums into an account table of its own, so a second run gives the
// first one's sheets.
#pragma once

#include "app/frames/listings/TListingForm.h"

#include <QStringList>

namespace ledger::checks {

struct TPostingCheckParams {
    QStringList texts; // the list text file's lines, from 0
};

class TPostingCheck : public listings::TListingWork {
public:
    explicit TPostingCheck(TPostingCheckParams params) : params_(std::move(params)) {}
    void Execute(listings::TListingRun& run) override;

private:
    TPostingCheckParams params_;
};

// Which of an item's account positions (0 to 3: fk1 to fk4) a code's check
// level tests: the pair the level names always, a blank account of the
// other pair never.
bool TestsAccount(int checkLevel, int position, bool blank);

} // namespace ledger::checks
