// Over the demo made by the program: last year's posted stock-taking 5 and
// its valued workbook open this year by LNYITO (one opening voucher of both
// counted articles at their unit values), LERTEK values last year's
// closing voucher from the workbook's summary, and LCHARGE the charges'
// opening items from the article's price.
#include "app/stocktaking/TLeltarErtekForm.h"
#include "app/stocktaking/TLeltarNyitoChargeForm.h"
#include "app/stocktaking/TLeltarNyitoForm.h"

#include "base/controls/TXButton.h"
#include "base/core/TPrgIni.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "tests/app/startup/DemoMainWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPointer>
#include <QTreeWidget>

#include <cstring>

namespace {

using namespace stocktaking;

// Drives three stock-taking windows over the demo data in a single test and checks what they book
// by reading the vouchers back from the tables. Open starts a window by its menu code, the test
// feeds it a workbook and clicks its booking button, and Voucher turns the stored header and items
// into strings to compare. This year's vouchers are read through one TTopMan, last year's through
// a second one whose Year is set back.
class DemoOpeningStockTest : public DemoMainWindowTest {
protected:
    // Picks the window by type among the visible top-level widgets, so a hidden one of the same
    // type is passed over. The result is null when none is shown, which callers must check before
    // use.
    template <typename Window>
    QPointer<Window> Open(TProgramServices& services, const char* code)
    {
        TFunctionCall call;
        call.Code = QString::fromLatin1(code);
        services.Services().RunFunction(call);
        for (QWidget* shown : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<Window*>(shown); found && found->isVisible())
                return found;
        return nullptr;
    }
    // The header's value and its items' quantities and values.
    static QStringList Voucher(TTopMan& man, const char* number, const uint8_t (&date)[3])
    {
        // Bytes 1 to 8 hold the voucher number and bytes 9 to 11 the date; byte 0 stays zero.
        uint8_t key[255] = {};
        std::memcpy(key + 1, number, 8);
        std::memcpy(key + 9, date, 3);
        schema::BIZFEJ_Record header{};
        // A missing header gives an empty list, so the comparison in the test fails instead of
        // reading an unfilled record.
        if (!man.Bizfej()->btrv(engine::op::kGetEqual, &header, 0, key))
            return {};
        QStringList found{QString::number(header.ertek)};
        for (int line = 1; line <= header.tetdb; ++line) {
            // Items use the header's key with the line number, counted from 1, in byte 12. A line
            // that is not found is left out, which makes the list shorter than expected.
            key[12] = uint8_t(line);
            schema::BIZTET_Record item{};
            if (man.Biztet()->btrv(engine::op::kGetEqual, &item, 0, key))
                found << QStringLiteral("%1 %2 %3")
                             .arg(QString::fromLatin1(item.ckod, 8).trimmed())
                             .arg(double(item.menny))
                             .arg(item.ertek);
        }
        return found;
    }
};

TEST_F(DemoOpeningStockTest, LastYearsStockTakingOpensTheYearAndTheValuesFollow)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    // A fatal failure inside LoggedIn would end only that helper, so the test checks for it here
    // before going on.
    ASSERT_FALSE(HasFailure()) << Boxes();
    const QString workbook = QDir(PrgIni().DataDir).filePath(QStringLiteral("nyitoleltar.xlsx"));

    QPointer<TLeltarNyitoForm> opening = Open<TLeltarNyitoForm>(services, "LNYITO");
    ASSERT_NE(opening, nullptr) << Boxes();
    ASSERT_EQ(opening->XLVLeltar->topLevelItemCount(), 1);
    EXPECT_EQ(opening->XLVLeltar->topLevelItem(0)->text(1), QStringLiteral("5"));
    ASSERT_TRUE(opening->ReadWorkbook(workbook));
    opening->BtnKonyvel->click();
    opening->BtnPardon1->click();
    TTopMan man;
    // The date is stored as two-digit year, month and day: 2021 would give 21, 1, 1.
    const uint8_t yearStart[3] = {uint8_t(PrgIni().Year() % 100), 1, 1};
    // The header holds the sum of the items, 18000 + 600 = 18600. The unit values are 18000 / 12 =
    // 1500 and 600 / 5 = 120.
    EXPECT_EQ(Voucher(man, "N#000001", yearStart),
              (QStringList{QStringLiteral("18600"), QStringLiteral("P0001 12 18000"), QStringLiteral("P0002 5 600")}))
        << Boxes();

    QPointer<TLeltarErtekForm> values = Open<TLeltarErtekForm>(services, "LERTEK");
    ASSERT_NE(values, nullptr) << Boxes();
    ASSERT_TRUE(values->ReadWorkbook(workbook));
    values->BtnZaro->click();
    TTopMan lastYear;
    // Adding 99 instead of subtracting 1 keeps the two-digit year from going negative: 2000 gives
    // 2099 % 100 = 99.
    lastYear.Year = (PrgIni().Year() + 99) % 100;
    const uint8_t lastYearEnd[3] = {uint8_t(lastYear.Year), 12, 31};
    // The same unit values apply to the closing quantities: 2 * 1500 = 3000 and 1 * 120 = 120,
    // together 3120.
    EXPECT_EQ(Voucher(lastYear, "Z#000001", lastYearEnd),
              (QStringList{QStringLiteral("3120"), QStringLiteral("P0001 2 3000"), QStringLiteral("P0002 1 120")}))
        << Boxes();
    delete values.data();

    // The demo's charges opened on GYN00001 take P0008's stock price.
    QPointer<TLeltarNyitoChargeForm> charges = Open<TLeltarNyitoChargeForm>(services, "LCHARGE");
    ASSERT_NE(charges, nullptr) << Boxes();
    ASSERT_TRUE(charges->ReadWorkbook(QDir(PrgIni().DataDir).filePath(QStringLiteral("nyitocharge.xlsx"))));
    charges->Keszletar->setCurrentIndex(0);
    charges->BtnKonyvel->click();
    // Both items are valued at 2500 a piece, 8 * 2500 = 20000 and 4 * 2500 = 10000, while the
    // header's own value is expected to stay 0.
    EXPECT_EQ(Voucher(man, "GYN00001", yearStart),
              (QStringList{QStringLiteral("0"), QStringLiteral("P0008 8 20000"), QStringLiteral("P0008 4 10000")}))
        << Boxes();
    delete charges.data();
    main.close();
}

} // namespace
