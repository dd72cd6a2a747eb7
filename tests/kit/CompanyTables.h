// Every table of the schema as an empty record file of the test
// installation: the shared tables in the program folder, the others in the
// company folder, per-year ones with the year's two digits in their names.
#pragma once

#include <QString>

class TTestInstallation;

void CreateCompanyTables(const TTestInstallation& installation, const QString& yearText);
