// For tests of the program's windows: the demo installation made by the
// program's own code from the source tree's seed, opened as the program opens
// a company (folders, business year, user 1). The test target defines
// UGYV_DICTIONARY_FILE, UGYV_NULL_FOLDER and UGYV_DEMO_SEED.
#pragma once

#include "app/startup/DemoInstallation.h"
#include "base/core/TPrgIni.h"
#include "base/records/DataDictionary.h"
#include "base/tables/OwnCompany.h"
#include "tests/kit/TestInstallation.h"

#include <QDate>
#include <QFile>

#include <gtest/gtest.h>

inline void OpenDemoCompany(const TTestInstallation& installation)
{
    const QByteArray root = QFile::encodeName(installation.RootDir() + QStringLiteral("Demo/"));
    char* arguments[] = {const_cast<char*>(root.constData()), const_cast<char*>(UGYV_DICTIONARY_FILE),
                         const_cast<char*>(UGYV_NULL_FOLDER), const_cast<char*>(UGYV_DEMO_SEED)};
    EXPECT_EQ(MakeDemoInstallation(4, arguments), 0);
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
