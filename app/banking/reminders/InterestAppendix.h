// The appendix ("MELLÉKLET") of a partner's interest note: a sheet of the
// periods of each invoice's paid part with their days, rates and interest,
// and the total.
#pragma once

#include "app/banking/reminders/rules/InterestNotes.h"

#include <memory>

class TF1Form;

namespace reminders {

std::unique_ptr<TF1Form> InterestAppendix(const TInterestNote& note, const QString& partnerName);

} // namespace reminders
