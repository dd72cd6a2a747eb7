// Tables of the schema as empty record files of the test installation: the
// shared tables in the program folder, the others in the company folder,
// per-year ones with the year's two digits in their names.
#pragma once

#include <QString>
#include <QStringList>

class TTestInstallation;

// Every table of the schema.
void CreateCompanyTables(const TTestInstallation& installation, const QString& yearText);
// Only these tables, named without year digits ("BIZFEJ.BDT").
void CreateCompanyTables(const TTestInstallation& installation, const QString& yearText,
                         const QStringList& tables);
