// The partners a receivables listing examines: the members of a collector
// (through either of its two links), one partner, or every partner.
#pragma once

#include <QString>

#include <functional>

class TTopFile;
namespace schema {
struct UGYFEL_Record;
}

namespace receivables {

// examine gets each partner in turn; the walk ends early when stopped
// answers true.
void ForEachListedPartner(TTopFile& partners, const QString& partnerCode, bool groupHead,
                          const std::function<bool()>& stopped,
                          const std::function<void(const schema::UGYFEL_Record&)>& examine);

} // namespace receivables
