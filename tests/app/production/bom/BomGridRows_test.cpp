// The item grid's cells: a stored bill of materials with its total rows, the
// checks of edited cells and the rows handed to the save.
#include "app/production/bom/BomGridRows.h"

#include "app/production/bom/BomStore.h"
#include "app/production/bom/TAnyagnormaTetelek.h"
#include "app/records/term/BomWalk.h"
#include "app/records/term/TTerm.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/SPECAR.h"
#include "schema/records/STRFEJ.h"
#include "schema/records/STRTER.h"
#include "schema/records/STRTET.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// The field is a fixed-width record field without a terminator, so blanks are laid over the full
// width first and the text is copied over them. Converting before measuring matters: "é" is two
// bytes in UTF-8 but one in the code page. The converted text must fit in width, since the copy
// takes its whole length.
void BomGridRowsPut(char* field, int width, const char* text)
{
    const QByteArray stored = ToCp1250(QString::fromUtf8(text));
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, stored.constData(), size_t(stored.size()));
}

// Expected cells are formatted rather than typed out, so the tests hold no decimal separator of
// their own.
QString N(double value, int decimals) { return TPrfStdNumbers::FloatToFixed(value, decimals); }

class BomGridRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("KONTENER.BDT"), QStringLiteral("STRFEJ.BDT"), QStringLiteral("STRTET.BDT"),
                             QStringLiteral("STRTER.BDT"), QStringLiteral("SPECAR.BDT"), QStringLiteral("CTORZS.BDT")});
        // Held by pointer so that its constructor runs here, after the tables exist, and not
        // together with the fixture's members.
        term_ = std::make_unique<TTerm>();
        AddArticle("ANYAG", "Lemez", 200);
        // With a price of 0 the part can only get its value from its own bill of materials.
        AddArticle("RESZ", "Alkatrész", 0);
        auto prices = Zero<schema::SPECAR_Record>();
        BomGridRowsPut(prices.cikk, 8, "ANYAG");
        // The first element is the price of kind 1; kind 0 stands for the items' own prices, here
        // 200 for ANYAG.
        prices.ar[0] = 30;
        InsertRecord(man_.Specar(), prices);
    }

    void AddArticle(const char* code, const char* name, float price)
    {
        auto article = Zero<schema::CTORZS_Record>();
        BomGridRowsPut(article.ckod, 8, code);
        BomGridRowsPut(article.cnev, 40, name);
        BomGridRowsPut(article.mee, 2, "kg");
        article.ar = price;
        article.stat = 1;
        InsertRecord(man_.Ctorzs(), article);
    }
    void AddHeader(const char* code, uint8_t variant, const char* name, uint8_t lines)
    {
        auto header = Zero<schema::STRFEJ_Record>();
        BomGridRowsPut(header.kod, 8, code);
        header.varia = variant;
        BomGridRowsPut(header.nev, 20, name);
        header.db = lines;
        InsertRecord(man_.Strfej(), header);
    }
    // fkod and fvaria name the owning bill of materials, kod and varia the item on the line. The
    // owner's variant is fixed at 1, so the header must be added with variant 1 as well.
    void AddLine(const char* owner, uint8_t line, const char* code, uint8_t variant, float norma, float price,
                 uint16_t divisor, double term1)
    {
        auto row = Zero<schema::STRTET_Record>();
        BomGridRowsPut(row.fkod, 8, owner);
        row.fvaria = 1;
        row.sor = line;
        BomGridRowsPut(row.kod, 8, code);
        row.varia = variant;
        row.norma = norma;
        row.ar = price;
        row.oszto = divisor;
        row.term1 = term1;
        InsertRecord(man_.Strtet(), row);
    }
    // BomKey gets a bare pointer, so the code is padded to its 8 bytes first, which also matches
    // the blank-padded codes in the records. The temporary array lives until the call is over.
    static QByteArray Key(const char* code) { return BomKey(QByteArray(code).leftJustified(8).constData(), 1); }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TTopMan man_;
    std::unique_ptr<TTerm> term_;
};

// TERMEK holds ANYAG directly and RESZ as a sub-assembly, which itself holds ANYAG. The configured
// columns come first in their given order and the remaining ones follow, which decides each index
// below.
TEST_F(BomGridRowsTest, StoredItemsShowTheirValuesAndTheTotalRowsFollow)
{
    // norma;3 first, then characteristic 2 with two decimals and price kind 1
    TAnyagnormaTetelek columns(QStringList{"NORMA=Mennyiség;3", "term2=Munkaóra;2;1"});
    AddHeader("RESZ", 1, "Hegesztett", 1);
    AddLine("RESZ", 1, "ANYAG", 0, 1, 10, 1, 0);  // value 10 at its own price
    AddHeader("TERMEK", 1, "Alap", 2);
    AddLine("TERMEK", 1, "ANYAG", 0, 0.5f, 200, 1, 0);
    AddLine("TERMEK", 2, "RESZ", 1, 2, 0, 4, 0);
    for (uint8_t line : {1, 2}) {
        auto value = Zero<schema::STRTER_Record>();
        BomGridRowsPut(value.fkod, 8, line == 1 ? "TERMEK" : "RESZ");
        value.fvaria = 1;
        value.sor = 1;
        value.jellemzo = 2;
        value.jertek = line == 1 ? 3 : 2;
        InsertRecord(man_.Strter(), value);
    }
    bom::TBomGridRows grid(man_, *term_, columns, 0);
    // Set by Rows to the number of item rows, without the total rows that follow them.
    int items = 0;
    const auto rows = grid.Rows(Key("TERMEK"), items);
    ASSERT_EQ(items, 2);
    ASSERT_EQ(rows.size(), 4u) << "two item rows and two total rows";
    // positions: norma, term2, kod, varia, nev, oszto, mee, ertek
    EXPECT_EQ(rows[0], (QStringList{N(0.5, 3), N(3, 2), "ANYAG", "0", "Lemez", "1", "kg", N(100, 0)}));
    // The name cell joins the article's name with the header's name in brackets. The value is 10 x
    // 2 / 4 = 5.
    EXPECT_EQ(rows[1], (QStringList{N(2, 3), N(0, 2), "RESZ", "1", "Alkatrész [Hegesztett]", "4", "kg", N(5, 0)}))
        << "a sub-assembly of value 10 counts 2 / 4 of it";
    // ANYAG gives 0.5 x 200 = 100 and RESZ gives 5, so the total is 105.
    EXPECT_EQ(rows[2][7], N(0.5 * 200 + 5, 0)) << "the value total at the items' own prices";
    EXPECT_EQ(rows[2][1], N(3, 2));
    // The characteristic's 3 is multiplied by ANYAG's price of kind 1, giving 90; the norm of 0.5
    // plays no part.
    EXPECT_EQ(rows[3][1], N(3 * 30, 2)) << "the second total row at price kind 1";
    EXPECT_EQ(rows[3][7], QString());

    // Price kind 1 takes 30 from the price record in place of the 200 stored on the line, so the
    // row is worth 15.
    bom::TBomGridRows atKind1(man_, *term_, columns, 1);
    EXPECT_EQ(atKind1.Rows(Key("TERMEK"), items)[0][7], N(0.5 * 30, 0)) << "the row price of kind 1";
    // A key without a bill of materials still yields one blank row to type into, and items goes
    // from 2 to 1.
    const auto none = atKind1.Rows(Key("NINCS"), items);
    EXPECT_EQ(items, 1);
    EXPECT_EQ(none[0], atKind1.NewRow());
}

// The caller writes the typed text into the row first and then passes the column's index;
// CellEdited corrects that cell and refills the cells that depend on it, all in the same row.
TEST_F(BomGridRowsTest, EditedCellsAreCheckedAndTheValueIsTheNormOverTheDivisor)
{
    TAnyagnormaTetelek columns(QStringList{"ar=Ár;0"});
    // positions: ar, kod, varia, nev, norma, oszto, mee, ertek
    bom::TBomGridRows grid(man_, *term_, columns, 0);
    QStringList row = grid.NewRow();
    EXPECT_EQ(row, (QStringList{N(0, 0), "", "0", "", N(1, 0), "1", "", N(0, 0)}));
    row[1] = QStringLiteral("ANYAG");
    // A known code fills in price, name, unit and value, while the variant, norm and divisor keep
    // their defaults.
    grid.CellEdited(row, 1);
    EXPECT_EQ(row, (QStringList{N(200, 0), "ANYAG", "0", "Lemez", N(1, 0), "1", "kg", N(200, 0)}));
    row[4] = QStringLiteral("0.5");
    grid.CellEdited(row, 4);
    EXPECT_EQ(row[7], N(100, 0)) << "200 x 0.5 while editing, as after the save";
    const struct {
        const char* typed;
        const char* shown;
    } divisors[] = {{"0", "1"}, {"-3", "1"}, {"x", "1"}, {"4", "4"}};
    // The same row is used throughout, so the divisor left after the loop is 4.
    for (const auto& d : divisors) {
        row[5] = QString::fromLatin1(d.typed);
        grid.CellEdited(row, 5);
        EXPECT_EQ(row[5], QString::fromLatin1(d.shown)) << d.typed;
    }
    row[2] = QStringLiteral("7");
    grid.CellEdited(row, 2);
    EXPECT_EQ(row[2], QStringLiteral("0")) << "a variant without header";
    EXPECT_EQ(row[3], QStringLiteral("Lemez"));
    row[1] = QStringLiteral("NINCS");
    // The norm of 0.5 and the divisor of 4 from the earlier edits must go too, not only the code.
    grid.CellEdited(row, 1);
    EXPECT_EQ(row, grid.NewRow()) << "an unknown code resets the row";

    // The unknown code is set without reporting an edit of its column, so the edit of the variant
    // is the first to meet it, and there it throws instead of resetting the row.
    row[1] = QStringLiteral("NINCS");
    EXPECT_THROW(grid.CellEdited(row, 2), EBorvikaException);
}

TEST_F(BomGridRowsTest, TheRowsTheSaveTakesGiveTheStoredItems)
{
    // positions: ar, term1, kod, varia, nev, norma, oszto, mee, ertek
    TAnyagnormaTetelek columns(QStringList{"ar=Ár;0", "term1=Óra;1"});
    bom::TBomGridRows grid(man_, *term_, columns, 0);
    QStringList first = grid.NewRow();
    first[2] = QStringLiteral("ANYAG");
    grid.CellEdited(first, 2);
    // These cells are changed without CellEdited, so SaveRows gets the raw text: a decimal comma
    // and the divisors 0 and -3.
    first[5] = QStringLiteral("0,5");
    first[6] = QStringLiteral("0");
    first[1] = QStringLiteral("1,5");
    QStringList third = first;
    third[6] = QStringLiteral("-3");
    bom::SaveBom({man_.Strfej(), man_.Strtet(), man_.Strter()}, Key("TERMEK"), {QStringLiteral("Új"), 0},
                 grid.SaveRows({first, grid.NewRow(), third}));
    TBomWalk walk(man_.Strfej(), man_.Strtet());
    schema::STRFEJ_Record header;
    ASSERT_TRUE(walk.ReadHeader(Key("TERMEK"), header));
    const auto lines = walk.Lines(header);
    ASSERT_EQ(lines.size(), 2u);
    // Both lines must come out alike, as 0 and -3 are both stored as a divisor of 1.
    for (const auto& line : lines) {
        EXPECT_EQ(line.oszto, 1);
        EXPECT_FLOAT_EQ(line.norma, 0.5f);
        EXPECT_DOUBLE_EQ(line.term1, 1.5);
    }
    EXPECT_EQ(lines[1].sor, 2);
    int items = 0;
    // 200 x 0.5 / 1 = 100, with the price that the edit of the code had put into the row.
    EXPECT_EQ(grid.Rows(Key("TERMEK"), items)[0][8], N(100, 0)) << "the same value after the save";
}

} // namespace
