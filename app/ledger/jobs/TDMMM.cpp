/*
 * Creates the tables and the cost calculator, which stays null when setting it up throws, so test
 * Kltg before use.
 */
#include "app/ledger/jobs/TDMMM.h"

#include "app/costs/TKltg.h"
#include "base/core/Exceptions.h"
#include "base/tables/TTopMan.h"

namespace ledger::jobs {

TDMMM::TDMMM(QObject* owner) : QObject(owner), Man(new TTopMan(this))
{
    try {
        Kltg = std::make_unique<costs::TKltg>();
        Kltg->SetTopMan(Man);
    } catch (const Exception&) {
        Kltg.reset();
    }
}

// Defined here because the header only declares TKltg, and deleting it needs the full type.
TDMMM::~TDMMM() = default;

} // namespace ledger::jobs
