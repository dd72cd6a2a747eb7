#include "tests/kit/CompanyTables.h"

#include "schema/Tables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The tables that every company reads from the program folder.
const QStringList& SharedTables()
{
    static const QStringList tables = {
        QStringLiteral("BANKXX.BDT"), QStringLiteral("DEVIZA.BDT"),   QStringLiteral("VAMTAR.BDT"),
        QStringLiteral("WINPAR.DAT"), QStringLiteral("USERSNAM.DAT"), QStringLiteral("USERSSTR.DAT"),
        QStringLiteral("USERSPER.DAT"), QStringLiteral("FIOKOK.BDT"), QStringLiteral("USERS.DAT"),
        QStringLiteral("IRSZAM.BDT")};
    return tables;
}

} // namespace

void CreateCompanyTables(const TTestInstallation& installation, const QString& yearText)
{
    QStringList all;
    for (const schema::TableDef& table : schema::AllTables())
        all.append(QString::fromLatin1(table.name));
    CreateCompanyTables(installation, yearText, all);
}

void CreateCompanyTables(const TTestInstallation& installation, const QString& yearText,
                         const QStringList& tables)
{
    for (const QString& tableName : tables) {
        const schema::TableDef* table = schema::FindTable(tableName.toStdString());
        ASSERT_NE(table, nullptr) << qPrintable(tableName);
        QString name = QString::fromLatin1(table->name);
        if (SharedTables().contains(name)) {
            CreateRecordFile(installation.ProgramDir(), name);
            continue;
        }
        if (table->perYear)
            name.insert(name.indexOf(u'.'), yearText);
        CreateRecordFile(installation.CompanyDir(), name);
    }
}
