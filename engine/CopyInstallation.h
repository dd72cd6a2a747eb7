// Moving an installation between backends: every record file of every
// folder under one root copied to the same folder under another root
// (both are named installation roots, so each one's backend is the one its
// own setting chooses), then compared
// record for record. A copy that fails leaves the target without record
// files and says why.
#pragma once

#include <string>

namespace engine {

// 0 when every file was copied and compares equal; otherwise the engine's
// status, with the reason in `report` (the files and records copied on
// success).
int CopyInstallation(const std::string& fromRoot, const std::string& toRoot, std::string& report);

} // namespace engine
