// The item-grid columns from the TERM section: positions, captions,
// decimals, price kinds, the defaults appended and the kept widths.
#include "app/production/bom/TAnyagnormaTetelek.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Compares the columns of a list built from TERM lines, and of one that reads the installation's
// TERM.INI, with the expected layout. Columns flattens a list into strings, so one comparison
// covers order, captions, decimals and price kinds. The first test hands the lines to the
// constructor and needs no file. The second writes the file, points PrgIni().DataDir at its folder
// and then builds the list without arguments, so that order has to stay.
class TAnyagnormaTetelekTest : public ::testing::Test {
protected:
    void SetUp() override { TestApplication(); }

    static QStringList Columns(const TAnyagnormaTetelek& list)
    {
        QStringList result;
        for (int n = 0; n < list.Count(); ++n) {
            const auto& column = list.GetItem(n);
            // Field and number are joined without a separator, so "term2=Munkaóra;2;1" reads
            // "term2:Munkaóra:2:1".
            result << QStringLiteral("%1%2:%3:%4:%5")
                          .arg(column.Field)
                          .arg(column.Number)
                          .arg(column.Caption)
                          .arg(column.Decimals)
                          .arg(column.PriceKind);
        }
        return result;
    }

    TTestInstallation installation_;
};

TEST_F(TAnyagnormaTetelekTest, TheSectionsColumnsComeFirstThenTheDefaultsItLacks)
{
    // A key without a digit gets number 1 and its case does not matter: NORMA becomes norma1.
    // Omitted decimals read 0 and an omitted price kind -1. For kod the given 4 decimals come out
    // as 0, while its price kind 3 is kept.
    const struct {
        const char* what;
        QStringList lines;
        QStringList columns;
        int totalRows;
    } cases[] = {
        {"the norm and characteristic 2 with a price kind",
         {"NORMA=Mennyiség;3", "term2=Munkaóra;2;1"},
         {"norma1:Mennyiség:3:-1", "term2:Munkaóra:2:1", "kod1:Cikk-kód:0:-1", "varia1:V:0:-1",
          "nev1:Megnevezés:0:-1", "oszto1:Osztószám:0:-1", "mee1:ME:0:-1", "ertek1:Érték:0:-1"},
         2},
        {"a repeated and an unknown key take no position",
         {"term1=Óra;1", "TERM1=Másik;2", "valami=Semmi", "=Üres", "kod=Kód;4;3"},
         {"term1:Óra:1:-1", "kod1:Kód:0:3", "varia1:V:0:-1", "nev1:Megnevezés:0:-1", "norma1:Norma:0:-1",
          "oszto1:Osztószám:0:-1", "mee1:ME:0:-1", "ertek1:Érték:0:-1"},
         1},
        {"no section",
         {},
         {"kod1:Cikk-kód:0:-1", "varia1:V:0:-1", "nev1:Megnevezés:0:-1", "norma1:Norma:0:-1",
          "oszto1:Osztószám:0:-1", "mee1:ME:0:-1", "ertek1:Érték:0:-1"},
         1},
        {"an empty caption shows the field",
         {"indexa=", "term3=;2;-1"},
         {"indexa1:indexa:0:-1", "term3:term:2:-1", "kod1:Cikk-kód:0:-1", "varia1:V:0:-1", "nev1:Megnevezés:0:-1",
          "norma1:Norma:0:-1", "oszto1:Osztószám:0:-1", "mee1:ME:0:-1", "ertek1:Érték:0:-1"},
         1},
    };
    for (const auto& c : cases) {
        TAnyagnormaTetelek list(c.lines);
        EXPECT_EQ(Columns(list), c.columns) << c.what;
        EXPECT_EQ(list.TotalRows(), c.totalRows) << c.what;
    }
    TAnyagnormaTetelek list(QStringList{"term2=Munkaóra;2;1", "term5=Energia;1"});
    // IndexOf needs field and number to match and counts from 0, so term5 on the second line is 1;
    // no match gives -1.
    EXPECT_EQ(list.IndexOf(QStringLiteral("term"), 5), 1);
    EXPECT_EQ(list.IndexOf(QStringLiteral("term"), 3), -1);
    EXPECT_EQ(list.HighestNumber(QStringLiteral("term")), 5);
    EXPECT_EQ(list.HighestNumber(QStringLiteral("ar")), -1);
    EXPECT_THROW(list.GetItem(list.Count()), EBorvikaException);
}

TEST_F(TAnyagnormaTetelekTest, TheWorkstationsTermFileIsReadAndTheWidthsAreKept)
{
    PrgIni().DataDir = installation_.CompanyDir();
    QFile file(QDir(installation_.CompanyDir()).filePath(QStringLiteral("TERM.INI")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The escape ends at the "r", which is no hex digit. The kod of the other section must not
    // replace the default caption checked below.
    file.write("[ANYAGNORMATETELEK]\r\nterm1=Munka\xa2ra;2;1\r\n[MASIK]\r\nkod=Nem ez\r\n");  // DOS code page
    file.close();
    {
        // This list is gone before the next one is built, so the width 95 can reach the second
        // list only through storage.
        TAnyagnormaTetelek list;
        ASSERT_EQ(list.GetItem(0).Caption, QStringLiteral("Munkaóra"));
        EXPECT_EQ(list.GetItem(1).Caption, QStringLiteral("Cikk-kód"));
        EXPECT_EQ(list.GetItem(1).Width, 70);
        list.SetWidth(1, 95);
    }
    TAnyagnormaTetelek again;
    EXPECT_EQ(again.GetItem(1).Width, 95) << "kept under Norma.kod1";
    EXPECT_EQ(again.GetItem(0).Width, 70);
}

} // namespace
