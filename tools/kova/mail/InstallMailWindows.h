// Fills the service object's mail member: each sending gets a "Levelek
// küldése" window of its own, ended at the latest with the service object.
#pragma once

namespace kova::common {
class TKovaCom;
}

namespace kova::mail {

void InstallMailWindows(common::TKovaCom& com);

} // namespace kova::mail
