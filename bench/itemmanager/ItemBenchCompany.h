// The company the item manager's benchmarks fill: business year 2007, its
// last day today, the tables empty; each benchmark adds its own files.
#pragma once

#include "base/core/TPrfStdDates.h"
#include "base/tables/OwnCompany.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"

namespace benchkit {

struct TItemBenchCompany {
    TTestInstallation installation;
    TMessageBoxAnswerer boxes;

    // The company of 2007, with the company-folder file name holding text.
    void SetUpYear(const QString& fileName, const QByteArray& text)
    {
        TestApplication();
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"));
        installation.WriteFile(installation.CompanyDir() + QStringLiteral("ERT.INI"), "");
        installation.WriteFile(installation.CompanyDir() + QStringLiteral("PARAM.INI"), "x=1\r\n");
        installation.WriteFile(installation.CompanyDir() + fileName, text);
        TPrfStdDates::Today3 = Date3{7, 12, 31};
        TPrfStdDates::Today = PackedDate{20, 7, 12, 31};
        TOwnCompanyRecord& own = OwnCompanyRecord();
        own.kezdho = own.kezdnap = 1;
        own.vegho = 12;
        own.vegnap = 31;
    }
};

} // namespace benchkit
