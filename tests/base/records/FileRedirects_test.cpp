#include "base/records/FileRedirects.h"

#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "tests/kit/TestInstallation.h"

#include <gtest/gtest.h>

namespace {

TEST(FileRedirects, LinesBecomeFolderAndYearedFileName)
{
    TTestInstallation installation;  // business year 07
    TTopFileMap().push_back({QStringLiteral("OLD.BDT"), QStringLiteral("/old/")});
    FillTopFileMap({QStringLiteral("  /srv/Közös Adat/bizfej??.bdt "), QString(),
                    QStringLiteral("C:\\Adat\\Ceg 2\\ügyfél07.BDT"), QStringLiteral("/srv/menuw.dat")});
    const auto& table = TTopFileMap();
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].Folder, QStringLiteral("/srv/Közös Adat/"));
    EXPECT_EQ(table[0].FileName, QStringLiteral("BIZFEJ07.BDT"));
    EXPECT_EQ(table[1].Folder, QStringLiteral("C:/Adat/Ceg 2/"));
    EXPECT_EQ(table[1].FileName, QStringLiteral("ÜGYFÉL07.BDT"));
    EXPECT_EQ(table[2].FileName, QStringLiteral("MENUW.DAT"));
}

TEST(FileRedirects, SectionOfTheParamFileUpToAnEmptyLine)
{
    TTestInstallation installation;
    // "Adatállományok" with the DOS code page's á (160).
    installation.WriteFile(installation.CompanyDir() + QStringLiteral("param.ini"),
                           "[Egyeb]\r\n/x/elotte??.bdt\r\n[Adat\xa0llom\xa0nyok]\r\n"
                           "/kozos/ugyfel??.bdt\r\n/kozos/ctorzs??.bdt\r\n\r\n/x/utana.bdt\r\n");
    LoadTopFileMap();
    const auto& table = TTopFileMap();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].FileName, QStringLiteral("UGYFEL07.BDT"));
    EXPECT_EQ(table[1].FileName, QStringLiteral("CTORZS07.BDT"));
    EXPECT_EQ(table[1].Folder, QStringLiteral("/kozos/"));

    installation.WriteFile(installation.CompanyDir() + QStringLiteral("param.ini"), "[Egyeb]\r\n");
    LoadTopFileMap();
    EXPECT_TRUE(TTopFileMap().empty());
}

} // namespace
