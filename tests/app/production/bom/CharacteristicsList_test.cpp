// "Termelési jellemzők": the rows of the roots, their columns by the item
// grid's characteristic columns, and the sum row adding what is shown.
#include "app/production/bom/TfrmAnyagnormaList01.h"

#include "app/production/bom/TAnyagnormaTetelek.h"
#include "app/records/term/TTerm.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"
#include "schema/records/SPECAR.h"
#include "schema/records/STRFEJ.h"
#include "schema/records/STRTET.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Checks the list that shows one row for each root and a closing sum row, with columns built from
// characteristic settings. The fixture writes one price and three one-line bills, and keeps a
// matching node for each in roots_. Each test hands these nodes, the column settings and the
// shared TTerm to the form's constructor and reads the finished widget without showing the window.
void CharacteristicsListPut(char* field, int width, const char* text)
{
    const QByteArray stored = ToCp1250(QString::fromUtf8(text));
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, stored.constData(), size_t(stored.size()));
}

// Expected numbers are formatted here instead of written as literals, so the tests do not fix a
// decimal sign.
QString CharacteristicsListN(double value, int decimals) { return TPrfStdNumbers::FloatToFixed(value, decimals); }

class CharacteristicsListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("KONTENER.BDT"), QStringLiteral("STRFEJ.BDT"), QStringLiteral("STRTET.BDT"),
                             QStringLiteral("STRTER.BDT"), QStringLiteral("SPECAR.BDT"), QStringLiteral("CTORZS.BDT")});
        // Held by pointer so that it is constructed here, once the tables exist, and not together
        // with the fixture's members.
        term_ = std::make_unique<TTerm>();
        auto prices = Zero<schema::SPECAR_Record>();
        CharacteristicsListPut(prices.cikk, 8, "ORA");
        // The array counts from 0 while price kinds count from 1, hence index 3 for the kind 4
        // that the column setting asks for.
        prices.ar[3] = 30;  // price kind 4
        InsertRecord(man_.Specar(), prices);
        for (const char* code : {"A", "B", "C"}) {
            auto header = Zero<schema::STRFEJ_Record>();
            CharacteristicsListPut(header.kod, 8, code);
            header.varia = 1;
            CharacteristicsListPut(header.nev, 20, code);
            header.db = 1;
            InsertRecord(man_.Strfej(), header);
            auto line = Zero<schema::STRTET_Record>();
            CharacteristicsListPut(line.fkod, 8, code);
            line.fvaria = 1;
            line.sor = 1;
            CharacteristicsListPut(line.kod, 8, "ORA");
            // A third is chosen because it does not survive rounding to two decimals, which makes
            // the sum row tell shown values from stored ones.
            line.term1 = 1.0 / 3;
            InsertRecord(man_.Strtet(), line);
            TBomNodeRecord node{};
            // Copies the 8-byte code together with the variant byte behind it, so the node points
            // to exactly the header just written.
            std::memcpy(node.kod, header.kod, 9);
            // No article record is inserted for A, B or C, so the article name in the list has to
            // come from the node.
            CharacteristicsListPut(node.cnev, 40, code);
            CharacteristicsListPut(node.nev, 20, code);
            roots_.push_back(node);
        }
    }

    static QStringList Row(const QTreeWidget& list, int row)
    {
        QStringList texts;
        for (int k = 0; k < list.columnCount(); ++k)
            texts << list.topLevelItem(row)->text(k);
        return texts;
    }
    // Captions are trimmed, so padding in a heading does not matter; Row leaves its texts
    // untouched.
    static QStringList Captions(const QTreeWidget& list)
    {
        QStringList texts;
        for (int k = 0; k < list.columnCount(); ++k)
            texts << list.headerItem()->text(k).trimmed();
        return texts;
    }

    // The order of these members matters at the end: term_ and man_ are destroyed before the
    // installation that holds their tables.
    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TTopMan man_;
    std::unique_ptr<TTerm> term_;
    std::vector<TBomNodeRecord> roots_;
};

TEST_F(CharacteristicsListTest, ARowPerRootAndTheSumOfWhatTheRowsShow)
{
    // One setting yields two columns: the hours with two decimals, and, because a price kind is
    // given, their value under the caption with "/Ár/".
    TAnyagnormaTetelek columns(QStringList{"term1=Munkaóra;2;4"});
    TfrmAnyagnormaList01 list(man_, *term_, columns, roots_);
    EXPECT_EQ(Captions(*list.lvLista),
              (QStringList{"Cikk-kód", "Cikknév", "Változat", "Változatnév", "Munkaóra", "Munkaóra /Ár/"}));
    // Three roots and the sum row.
    ASSERT_EQ(list.lvLista->topLevelItemCount(), 4);
    // The value is worked out from the unrounded hours: 1/3 times 30 is 10, where the shown 0.33
    // would give 9.90.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(Row(*list.lvLista, row).mid(4), (QStringList{CharacteristicsListN(0.33, 2), CharacteristicsListN(10, 2)})) << row;
    EXPECT_EQ(Row(*list.lvLista, 0).mid(0, 4), (QStringList{"A", "A", "1", "A"}));
    // The sum adds the rounded figures, 3 times 0.33 = 0.99, so it agrees with what the reader
    // sees; the stored thirds would give 1.00.
    EXPECT_EQ(Row(*list.lvLista, 3), (QStringList{"", "", "", "", CharacteristicsListN(0.99, 2), CharacteristicsListN(30, 2)}));
    EXPECT_TRUE(list.lvLista->topLevelItem(3)->font(4).bold());
}

TEST_F(CharacteristicsListTest, WithoutCharacteristicColumnsOnlyTheFixedOnesAndAnEmptySumRow)
{
    TAnyagnormaTetelek columns(QStringList{});
    TfrmAnyagnormaList01 list(man_, *term_, columns, roots_);
    EXPECT_EQ(list.lvLista->columnCount(), 4);
    // The sum row is still added when there is nothing to sum, so code that takes the last row as
    // the total holds here too.
    ASSERT_EQ(list.lvLista->topLevelItemCount(), 4);
    EXPECT_EQ(Row(*list.lvLista, 3), (QStringList{"", "", "", ""}));
}

} // namespace
