// For tests of the program's windows: the demo installation made by the
// program's own code from the source tree's seed (a copy of the test
// program's, DemoCopy.h), opened as the program opens a company (folders,
// business year, user 1).
#pragma once

#include "base/core/TPrgIni.h"
#include "base/records/DataDictionary.h"
#include "base/tables/OwnCompany.h"
#include "tests/app/startup/DemoCopy.h"
#include "tests/kit/TestInstallation.h"

#include <QDate>

#include <gtest/gtest.h>

inline void OpenDemoCompany(const TTestInstallation& installation)
{
    EXPECT_TRUE(CopyDemoInstallation(installation.RootDir() + QStringLiteral("Demo/")));
    TPrgIni& settings = PrgIni();
    settings.RootDir = installation.RootDir() + QStringLiteral("Demo/");
    settings.ProgramDir = settings.RootDir + QStringLiteral("Program/");
    settings.DataDir = settings.RootDir + QStringLiteral("DEMO/");
    settings.YearText = QStringLiteral("%1").arg(QDate::currentDate().year() % 100, 2, 10, QLatin1Char('0'));
    settings.UserNumber = 1;
    dict::ClearCache();
    // The business year of the company, as opening the company gives it.
    TOwnCompanyRecord& own = OwnCompanyRecord();
    own.kezdho = own.kezdnap = 1;
    own.vegho = 12;
    own.vegnap = 31;
}
