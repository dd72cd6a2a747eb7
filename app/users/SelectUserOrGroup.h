// The modal user or group picker that many windows call.
#pragma once

#include <QString>

#include <cstdint>

// Lists users (mode 0), groups (mode 1) or both (any other mode), never the
// supervisor, one entry at a time. On "&Rendben" (or a double click): true,
// the selected id (-1 when none) and its trimmed names from the users table.
// On "&Pardon": false, empty names, the id unchanged.
bool SelectUserOrGroup(int32_t& id, QString* logonName = nullptr, QString* longName = nullptr, int mode = 2);
