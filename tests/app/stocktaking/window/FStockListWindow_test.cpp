// "Fizikai raktárak aktuális készlete" opened by its menu code after a
// login: the physical warehouses listed unticked, nothing listed without a
// tick, and the ticked warehouse's box stock on its sheet.
#include "app/stocktaking/TFStockList.h"

#include "base/controls/TXButton.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QPointer>
#include <QTreeWidget>

#include <cstring>

namespace {

// Checks the warehouse stock list from login to finished sheet, on records the test inserts
// itself. Put writes text into the fixed-width record fields, filled up with spaces, cut at the
// field's size and without a closing zero. AddData uses it to build one warehouse with one box,
// one article and one voucher row, which must be in the tables before the window opens. The test
// then runs the window without a tick and with ticks, and reads the resulting sheet through the
// viewer.
template <size_t N>
void Put(char (&field)[N], const char* text)
{
    std::memset(field, ' ', N);
    std::memcpy(field, text, std::min(N, std::strlen(text)));
}

class FStockListWindowTest : public DemoLoginTest {
protected:
    ~FStockListWindowTest() override
    {
        // The windows are collected before the first delete, because deleting changes the list of
        // top-level widgets. QPointer turns null if a window goes away together with another one,
        // and deleting null does nothing.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("TF1Form") || window->inherits("stocktaking::TFStockList"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }
    // The records hang together by their codes: the voucher row names movement 771, article FSCIKK
    // and box 901, and the box names warehouse FSTK1. Changing one of these values means changing
    // it at both ends.
    void AddData()
    {
        TTopMan man;
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = 771;
        movement.keszlet = 1;
        movement.ervenyes = 1;
        InsertRecord(man.Mozgas(), movement);
        auto partner = Zero<schema::UGYFEL_Record>();
        Put(partner.kod, "FSTK1");
        Put(partner.nev, "Polcraktar");
        partner.kapcs = 1 << 5;
        partner.ervenyes = 1;
        InsertRecord(man.Ugyfel(), partner);
        auto box = Zero<schema::LOKBOX_Record>();
        box.kod = 901;
        Put(box.azon, "P1");
        Put(box.raktar, "FSTK1");
        InsertRecord(man.Lokbox(), box);
        auto article = Zero<schema::CTORZS_Record>();
        Put(article.ckod, "FSCIKK");
        Put(article.cnev, "Polcos cikk");
        Put(article.mee, "db");
        article.isz = 5;
        article.kjel = 1;
        InsertRecord(man.Ctorzs(), article);
        auto header = Zero<schema::BIZFEJ_Record>();
        Put(header.bszam, "FSB1");
        // The century comes first: tdatum takes the four bytes 20, 7, 3, 1, while bdatum takes
        // only the last three, 7, 3, 1.
        const uint8_t date[4] = {20, 7, 3, 1};
        std::memcpy(header.bdatum, date + 1, 3);
        std::memcpy(header.tdatum, date, 4);
        Put(header.kulso_rakt, "");
        header.stat = 1;
        header.tetdb = 1;
        InsertRecord(man.Bizfej(), header);
        auto row = Zero<schema::BIZTET_Record>();
        // The row takes its first 12 bytes from the header, so the two records must begin with the
        // same layout, and the header's number and date must be filled in before this copy.
        std::memcpy(&row, &header, 12);
        row.sor = 1;
        std::memcpy(row.tdatum, date, 4);
        row.kod = 771;
        Put(row.ckod, "FSCIKK");
        Put(row.me, "db");
        row.menny = 6;
        row.stat = 1;
        row.lokazon = 901;
        InsertRecord(man.Biztet(), row);
    }
};

TEST_F(FStockListWindowTest, OnlyATickedWarehouseGetsItsSheet)
{
    LoggedIn();
    AddData();
    auto* window = Run<stocktaking::TFStockList>("STOCKLIS");
    ASSERT_NE(window, nullptr);
    // The row is looked up by its code, so the test does not depend on where the list places it or
    // on other warehouses beside it.
    QTreeWidgetItem* row = nullptr;
    for (int i = 0; i < window->RaktList->topLevelItemCount(); ++i)
        if (window->RaktList->topLevelItem(i)->text(0) == QStringLiteral("FSTK1"))
            row = window->RaktList->topLevelItem(i);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(1), QStringLiteral("Polcraktar"));
    EXPECT_EQ(row->checkState(0), Qt::Unchecked);
    window->BtnFeldolg->click();
    EXPECT_EQ(window->Viewer(), nullptr);

    // The same button that made no viewer without a tick must now make one.
    window->SelectAll(true);
    window->BtnFeldolg->click();
    ASSERT_NE(window->Viewer(), nullptr);
    TF1Book6& book = window->Viewer()->F1Book();
    EXPECT_EQ(book.SheetName(1), QStringLiteral("Polcraktar"));
    // Row 8 is the article's line, and the 6 in column 5 is the quantity of the single voucher row
    // inserted above.
    EXPECT_EQ(book.Text(8, 1), QStringLiteral("FSCIKK"));
    EXPECT_EQ(book.Text(8, 3), QStringLiteral("DEF"));
    EXPECT_EQ(book.Number(8, 5), 6);
}

} // namespace
