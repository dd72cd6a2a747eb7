// bdtcheck's parameter files: the company's text parameter files brought in
// line with the template folder's. A merge writes the target in the
// template's order, each known key with the target's own line, new keys from
// the template, unknown ones under "[Ismeretlen paraméterek]" and the user
// part unchanged at the end. Lines are handled as the file's bytes (DOS code
// page), kept whole; the old file is copied to its backup first and the new
// one written in one step, so a failure or a kill leaves a whole file.
#pragma once

#include "tools/maintenance/TMaintenanceForm.h"

#include <QString>

namespace maintenance {

// Every "*.ini" of the template folder the company folder lacks is copied in.
// False when a copy failed (a red row).
bool CopyMissingIniFiles(const QString& templateFolder, const QString& companyFolder, const TLogLine& log);

// The family of a parameter file (its base name followed by at most two
// characters, such as the year files), each merged with the template its name
// gives without digits; at most 50 files, the others named in a yellow row.
// Nothing when the company has no base file. False when a merge failed.
bool MergeIniFamily(const QString& templateFolder, const QString& companyFolder, const QString& name,
                    const TLogLine& log);

// False when the merge failed (its red rows logged).
bool MergeIniFile(const QString& templatePath, const QString& targetPath, const TLogLine& log);

} // namespace maintenance
