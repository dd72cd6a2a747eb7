// Tables of the schema as empty record files of the test installation: the
// shared tables in the program folder, the others in the company folder,
// per-year ones with the year's two digits in their names.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

class TTestInstallation;

// Every table of the schema.
void CreateCompanyTables(const TTestInstallation& installation, const QString& yearText);
// Only these tables, named without year digits ("BIZFEJ.BDT").
void CreateCompanyTables(const TTestInstallation& installation, const QString& yearText,
                         const QStringList& tables);

// What one table holds, record by record in key-0 order, and a set of them
// by table name: taken before and after an operation, two copies compare
// the store byte for byte.
using TTableCopy = std::vector<QByteArray>;
using TStoreCopy = std::map<QString, TTableCopy>;

// The records of these tables, named as for CreateCompanyTables.
TStoreCopy CopyOfCompanyTables(const TTestInstallation& installation, const QString& yearText,
                               const QStringList& tables);
