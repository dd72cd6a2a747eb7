// bdtcheck's menu refresh: the items an old menu file marks as new (the last
// byte of a menu item or help text record set to 1) go into the current menu
// file, all in one transaction, so that a kill leaves the menu as it was.
#pragma once

#include "tools/maintenance/TMaintenanceForm.h"

#include <QString>

namespace maintenance {

// False when anything failed (its red rows logged); an item the target holds
// already is named and the others still go in. The target is held
// exclusively; one another program has open is left alone and told `held`.
bool MergeMenu(const QString& source, const QString& target, const TLogLine& log,
               const std::function<void(const QString& path)>& held);

} // namespace maintenance
