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

// Every record file of the folders, each with its records in stored order,
// named by folder and file name: two copies taken around a refused save
// compare the whole store byte for byte.
TStoreCopy CopyOfEveryRecordFile(const QStringList& folders);
// The files whose records differ between the copies, joined for a message.
QString ChangedFiles(const TStoreCopy& before, const TStoreCopy& after);
