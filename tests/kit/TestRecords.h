// Record files of a test installation: the generated data dictionary in the
// program folder and empty record files made from the Null templates.
#pragma once

#include <QString>

class TTestInstallation;

// Copies the generated dictionary into the installation's program folder and
// empties the process's dictionary cache, so the next open reads it.
void InstallDictionary(const TTestInstallation& installation);

// Makes an empty record file in folder from the template of its table
// (a per-year name such as "BIZFEJ07.BDT" uses the "BIZFEJ.BDT" template);
// fails the test when the engine refuses.
void CreateRecordFile(const QString& folder, const QString& fileName);
