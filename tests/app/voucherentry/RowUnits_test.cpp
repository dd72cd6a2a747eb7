// Units of measure on item rows: the units menu of the article, a quantity
// typed in another unit, converted for the price and shown in
// "Mennyiségek", and nothing of it without "mennyi".
#include "tests/app/voucherentry/EntryFixture.h"

#include "app/voucherentry/TMeShow.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/records/TTopFile.h"
#include "schema/records/MENNYI.h"
#include "tests/kit/TestRecords.h"

#include <QAction>
#include <QMenu>

#include <cstring>

namespace entrytest {
namespace {

class RowUnitsTest : public EntryTest {
protected:
    RowUnitsTest()
    {
        // P0001 is kept in "cs"; a carton ("kt") holds 10 of them, and it
        // is sold by the piece ("db") as well. The demo has the units "cs"
        // and "db" of its articles.
        AddUnit("kt", "", "", "Karton");
        AddUnit("kt", "", "P0001", "Karton");
        AddUnit("db", "", "P0001", "Darab");
        AddUnit("kt", "cs", "P0001", "Karton-csomag", "XXX*10");
        AddUnit("cs", "kt", "P0001", "Csomag-karton", "XXX/10");
        AddUnit("db", "cs", "P0001", "Darab-csomag", "XXX/500");
    }
    ~RowUnitsTest() override { Sysr().mennyi = false; }
    void AddUnit(const char* from, const char* to, const char* article, const char* name, const char* formula = "")
    {
        auto record = Zero<schema::MENNYI_Record>();
        std::memcpy(record.kod1, QByteArray(from).leftJustified(2).constData(), 2);
        std::memcpy(record.kod2, QByteArray(to).leftJustified(2).constData(), 2);
        std::memcpy(record.cikk, QByteArray(article).leftJustified(8).constData(), 8);
        std::memcpy(record.nev, QByteArray(name).leftJustified(20).constData(), 20);
        record.algoritm[0] = uint8_t(std::strlen(formula));
        std::memcpy(record.algoritm + 1, formula, std::strlen(formula));
        InsertRecord(man().Mennyi(), record);
    }
    QStringList UnitCodes(TFkv32Tet* items) const
    {
        QStringList codes;
        for (QAction* item : items->MePopupMenu->actions())
            codes << item->text().mid(1, 2);
        return codes;
    }
};

TEST_F(RowUnitsTest, AQuantityInAnotherUnitIsConvertedForThePriceAndShownBesideIt)
{
    Sysr().mennyi = true;
    TFkv32Tet* items = NewItems(1, QStringLiteral("ME000001"));
    items->MnuMeShow->trigger();
    auto* window = items->findChild<TMeShow*>();
    ASSERT_TRUE(window && window->isVisible());
    TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
    TypeInto(items, TFkv32Tet::cCkod, QStringLiteral("P0001"));
    Tab(items);
    const QStringList codes = UnitCodes(items);
    EXPECT_EQ(codes, (QStringList{QStringLiteral("cs"), QStringLiteral("db"), QStringLiteral("kt")}))
        << "the article's own unit first";
    ASSERT_EQ(codes.size(), 3);
    items->MePopupMenu->actions()[2]->trigger();
    EXPECT_EQ(items->tetelek->Cell(TFkv32Tet::cMe, 1).trimmed(), QStringLiteral("kt"));
    TypeInto(items, TFkv32Tet::cMenny, QStringLiteral("2"));
    Tab(items);
    EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(window->Def->Text()), 20);
    EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(window->Alt->Text()), 2);
    EXPECT_FALSE(window->Alt->PostScript().isEmpty()) << "the carton's name";
    EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(items->tetelek->Cell(TFkv32Tet::cEgysegar, 1)), 24900)
        << "the price of 10 packs a carton";
}

TEST_F(RowUnitsTest, WithoutUnitsThereIsNoMenuAndNoWindow)
{
    // The demo company keeps units of measure on.
    Sysr().mennyi = false;
    TFkv32Tet* items = NewItems(1, QStringLiteral("ME000002"));
    items->MnuMeShow->trigger();
    EXPECT_EQ(items->findChild<TMeShow*>(), nullptr);
    TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
    TypeInto(items, TFkv32Tet::cCkod, QStringLiteral("P0001"));
    Tab(items);
    EXPECT_TRUE(items->MePopupMenu->actions().isEmpty());
    TypeInto(items, TFkv32Tet::cMenny, QStringLiteral("2"));
    Tab(items);
    EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(items->tetelek->Cell(TFkv32Tet::cEgysegar, 1)), 2490);
}

} // namespace
} // namespace entrytest
