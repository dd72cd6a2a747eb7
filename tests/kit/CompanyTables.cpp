#include "tests/kit/CompanyTables.h"

#include "schema/Tables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QStringList>

namespace {

// The tables that every company reads from the program folder.
const QStringList& SharedTables()
{
    static const QStringList tables = {
        QStringLiteral("BANKXX.BDT"), QStringLiteral("DEVIZA.BDT"),   QStringLiteral("VAMTAR.BDT"),
        QStringLiteral("WINPAR.DAT"), QStringLiteral("USERSNAM.DAT"), QStringLiteral("FIOKOK.BDT")};
    return tables;
}

} // namespace

void CreateCompanyTables(const TTestInstallation& installation, const QString& yearText)
{
    for (const schema::TableDef& table : schema::AllTables()) {
        QString name = QString::fromLatin1(table.name);
        if (SharedTables().contains(name)) {
            CreateRecordFile(installation.ProgramDir(), name);
            continue;
        }
        if (table.perYear)
            name.insert(name.indexOf(u'.'), yearText);
        CreateRecordFile(installation.CompanyDir(), name);
    }
}
