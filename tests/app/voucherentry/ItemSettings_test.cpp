// The item window under a parameter set the demo user chooses from
// "&Karbantartó" after the login: its column levels and its computation
// option.
#include "tests/app/voucherentry/LoggedInFixture.h"

#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/grids/TXGrid.h"
#include "base/records/TTopFile.h"
#include "tests/kit/TestRecords.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTest>

#include <functional>

namespace entrytest {
namespace {

// Sorts after the demo's own set, which stays the first one.
const QString kSetName = QStringLiteral("Összes bizonylat");

class ItemSettingsTest : public LoggedInTest {
protected:
    // The demo user logged in with a second set, changed by change, chosen
    // in the window's "&Karbantartó"; a customer invoice begun under it.
    TFkv32Tet* InvoiceUnderSet(const std::function<void(schema::WINPAR_Record&)>& change)
    {
        // The set is stored before the login, so it is already in the table when the window's menu
        // is searched for it.
        tables_ = std::make_unique<TTopMan>();
        auto set = Zero<schema::WINPAR_Record>();
        set.tulaj = 1;  // the demo user
        Put(set.nev, ToCp1250(kSetName).constData());
        set.alap = 2;
        set.bszamir = 2;
        set.kulsrakt = 2;
        set.kontir = 2;
        // Every column starts out editable, one byte per column, and change runs afterwards, so a
        // test names only the columns or options it is about.
        std::memset(set.oszlop, clEditable, sizeof set.oszlop);
        change(set);
        InsertRecord(tables_->Winpar(), set);
        if (!LoggedIn())
            return nullptr;
        TBizfejForm* form = RunFkv32(1);
        if (!form)
            return nullptr;
        // The menu item is found by its data, not its text. If none carries the name, nothing is
        // triggered and the alap check below returns null.
        for (QAction* item : form->KarbanMenuItem->actions())
            if (item->data().toString() == kSetName)
                item->trigger();
        // alap was set to 2 above, so this value in ParamSet shows that the choice took effect
        // before a voucher is begun.
        if (form->ParamSet.alap != 2)
            return nullptr;
        return StartVoucher(form, QStringLiteral("SZ000401"), QString::fromLatin1(kCustomer)) ? form->ItemWindow()
                                                                                                : nullptr;
    }
};

TEST_F(ItemSettingsTest, EachColumnLevelOfTheSetHidesShowsOrOpensItsColumn)
{
    struct TCase {
        int col;
        uint8_t level;
        bool visible, tabStop;
    };
    // A read-only column stays visible but the Tab key skips it; a hidden one is neither visible
    // nor a tab stop.
    const TCase cases[] = {
        {TFkv32Tet::cMuszam, clHidden, false, false},
        {TFkv32Tet::cEngedmeny, clReadOnly, true, false},
        {TFkv32Tet::cEgysegar, clReadOnly, true, false},
        {TFkv32Tet::cSzoveg, clEditable, true, true},
    };
    TFkv32Tet* items = InvoiceUnderSet([&](schema::WINPAR_Record& set) {
        // Levels are stored from index 0 but grid columns are counted from 1 here: the level of
        // column 1 is oszlop[0]. Column 0 has no level and must not appear in the cases.
        for (const TCase& c : cases)
            set.oszlop[c.col - 1] = c.level;
    });
    ASSERT_NE(items, nullptr) << Boxes();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.col);
        EXPECT_EQ(!items->tetelek->isColumnHidden(c.col), c.visible);
        EXPECT_EQ(items->tetelek->TabStop(c.col), c.tabStop);
    }
}

// 2 x 2490 at 27 %: the computed VAT is 1344.60 over the net 4980.
TEST_F(ItemSettingsTest, UnderTheComputedOptionTheTotalsGetTheVatOfTheRows)
{
    TFkv32Tet* items = InvoiceUnderSet([](schema::WINPAR_Record& set) { set.szamitas = 0; });
    ASSERT_NE(items, nullptr) << Boxes();
    // No price is passed, so a value of 4980 can only come from the proposed 2490 times the
    // quantity 2.
    TypeRow(items, {QStringLiteral("P0001"), QStringLiteral("2"), QString()});
    EXPECT_DOUBLE_EQ(items->tetelek->Cell(TFkv32Tet::cErtek, 1).toDouble(), 4980);
    // 4980 x 1.27 = 6324.60, compared to within half a hundredth.
    EXPECT_NEAR(items->GrossTotal, 6324.6, 0.005);
}

TEST_F(ItemSettingsTest, UnderTheSummedOptionTheTotalsAreTheRowsAsTheyStand)
{
    TFkv32Tet* items = InvoiceUnderSet([](schema::WINPAR_Record& set) { set.szamitas = 1; });
    ASSERT_NE(items, nullptr) << Boxes();
    TypeRow(items, {QStringLiteral("P0001"), QStringLiteral("2"), QString()});
    EXPECT_DOUBLE_EQ(items->tetelek->Cell(TFkv32Tet::cErtek, 1).toDouble(), 4980) << "the value still computed";
    // With no VAT row among the rows, the gross total equals the net 4980; the computed option
    // gives 6324.60 for the same row.
    EXPECT_NEAR(items->GrossTotal, 4980, 0.005) << "no VAT row yet";
}

TEST_F(ItemSettingsTest, UnderTheTypedValuesOptionNoPriceIsProposed)
{
    TFkv32Tet* items = InvoiceUnderSet([](schema::WINPAR_Record& set) { set.szamitas = 2; });
    ASSERT_NE(items, nullptr) << Boxes();
    // The fourth entry is the typed value. 5000 differs from 2 x 2490 = 4980, so a recomputed
    // value would be noticed.
    TypeRow(items, {QStringLiteral("P0001"), QStringLiteral("2"), QString(), QStringLiteral("5000")});
    EXPECT_EQ(items->tetelek->Cell(TFkv32Tet::cEgysegar, 1), QString());
    EXPECT_DOUBLE_EQ(items->tetelek->Cell(TFkv32Tet::cErtek, 1).toDouble(), 5000);
}

} // namespace
} // namespace entrytest
