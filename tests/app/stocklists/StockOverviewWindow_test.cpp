// "Készlet áttekintés" opened by its menu code after a login into the demo:
// the ordering sheet with its open order column and the value sheet.
#include "app/stocklists/TKeszletShow.h"

#include "base/controls/TSuperIO.h"
#include "base/core/TPrgIni.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "schema/records/AKESZL.h"
#include "schema/records/CTKIEG.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LKESZL.h"
#include "schema/records/SPECAR.h"
#include "schema/records/SZALIT.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "engine/btrcall.h"
#include "tests/kit/TestRecords.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QListWidget>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// Pads with blanks and adds no terminating zero. An empty text is useful too: it turns a zeroed
// field into an all-blank one.
void StockOverviewWindowPut(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::min(std::strlen(text), size_t(width)));
}

// The name is appended directly to DataDir, which has to end in a separator. The file is closed
// when the function returns, so its content is there for the window to read. A failed open ends
// only this function, not the calling test.
void WriteFile(const QString& name, const QByteArray& text)
{
    QFile file(PrgIni().DataDir + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A test fills the company with SetUpCompany, opens the window into window_, sets its controls and
// calls RunToEnd for each sheet it wants to look at.
class StockOverviewWindowTest : public DemoLoginTest {
protected:
    // The window goes before boxes_ and the base fixture are destroyed. If it has already been
    // deleted elsewhere, the QPointer is null and the delete does nothing.
    ~StockOverviewWindowTest() override { delete window_.data(); }
    // OV1 gets stock, limits and a supplier, while OV2 gets none of them and so stands for the
    // article with quantity 0 and no limits. The window is to be opened after this, when records
    // and parameter files are in place.
    void SetUpCompany()
    {
        LoggedIn();
        TTopMan man;
        for (const char* code : {"OV1", "OV2"}) {
            auto article = Zero<schema::CTORZS_Record>();
            StockOverviewWindowPut(article.ckod, 8, code);
            StockOverviewWindowPut(article.cnev, 40, "Áttekintett cikk");
            StockOverviewWindowPut(article.mee, 2, "db");
            StockOverviewWindowPut(article.rkod, 6, "RKT1");
            StockOverviewWindowPut(article.vonalkod, 20, "5990001");
            StockOverviewWindowPut(article.csop1, 8, "");
            StockOverviewWindowPut(article.csop2, 8, "");
            StockOverviewWindowPut(article.csop3, 8, "");
            article.isz = 5;
            article.kjel = 1;
            article.stat = 1;
            article.ar = 150;
            InsertRecord(man.Ctorzs(), article);
        }
        auto stock = Zero<schema::AKESZL_Record>();
        StockOverviewWindowPut(stock.raktar, 6, "RKT1");
        StockOverviewWindowPut(stock.cikk, 8, "OV1");
        // 7 lies above both limits set below, 5 and 6, so each figure can be told from the others
        // on the sheet.
        stock.menny = 7;
        InsertRecord(man.Akeszl(), stock);
        auto limits = Zero<schema::CTKIEG_Record>();
        StockOverviewWindowPut(limits.ckod, 8, "OV1");
        limits.minimum = 5;
        limits.maximum = 6;
        InsertRecord(man.Ctkieg(), limits);
        auto supplier = Zero<schema::UGYFEL_Record>();
        StockOverviewWindowPut(supplier.kod, 6, "SZOV1");
        StockOverviewWindowPut(supplier.nev, 40, "Szállító");
        StockOverviewWindowPut(supplier.deviza, 3, "");
        supplier.ervenyes = 1;
        InsertRecord(man.Ugyfel(), supplier);
        auto link = Zero<schema::SZALIT_Record>();
        StockOverviewWindowPut(link.cikk, 8, "OV1");
        StockOverviewWindowPut(link.szallito, 6, "SZOV1");
        // The supplier's price, expected in column 11 of the ordering sheet and column 6 of the
        // value sheet.
        link.katalog = 100;
        InsertRecord(man.Szalit(), link);
        WriteFile(QStringLiteral("ELIS0201.PAR"), "Raktarak\r\nRKT1\r\n");
        // The first line is the variant's title, the rest are movement codes. Code 0 stands for
        // the stock row, and the last line needs no line break.
        WriteFile(QStringLiteral("ELIS0301.PAR"), "Keszlet\r\n0");
    }
    // Starts a run and keeps the event loop going until the window reports its end. The handler
    // refers to a local variable, so each run should start here, where a fresh handler is set
    // first. Returns null when the run leaves no viewer.
    const TF1Book6* RunToEnd()
    {
        bool ended = false;
        // Set before the click, so that a run ending within KartonClick is noticed as well; the
        // loop below is then not entered.
        window_->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
        window_->KartonClick();
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        return window_->Viewer() ? &window_->Viewer()->F1Book() : nullptr;
    }
    // Finds the first row whose column 1 holds the text, padding aside. Rows count from 1, which
    // leaves 0 free to mean that there is none.
    static int RowOf(const TF1Book6& book, const QString& first)
    {
        for (int row = 1; row <= book.LastRow(); ++row)
            if (book.Text(row, 1).trimmed() == first)
                return row;
        return 0;
    }
    TMessageBoxAnswerer boxes_;
    QPointer<stocklists::TKeszletShow> window_;
};

TEST_F(StockOverviewWindowTest, FKV221FromTheMenuOrdersAgainstTheLimitsAndValuesTheStock)
{
    SetUpCompany();
    window_ = Run<stocklists::TKeszletShow>("FKV221");
    ASSERT_NE(window_, nullptr) << "FKV221 opens the stock overview";
    ASSERT_EQ(window_->Mkodok->count(), 1);
    // The entry of code 0 takes its text from the title line of the variant file.
    EXPECT_EQ(window_->Mkodok->item(0)->text(), QStringLiteral("[0000] Keszlet"));
    window_->Cikktol->SetText(QStringLiteral("OV1"));
    window_->Cikkig->SetText(QStringLiteral("OV2"));

    const TF1Book6* book = RunToEnd();
    ASSERT_NE(book, nullptr);
    const int row = RowOf(*book, QStringLiteral("OV1"));
    ASSERT_GT(row, 0);
    EXPECT_DOUBLE_EQ(book->Number(row, 3), 7);
    // The stock of 7 less the minimum of 5.
    EXPECT_DOUBLE_EQ(book->Number(row, 4), 2);
    EXPECT_DOUBLE_EQ(book->Number(row, 7), 1);
    EXPECT_DOUBLE_EQ(book->Number(row, 8), 5);
    EXPECT_DOUBLE_EQ(book->Number(row, 9), 6);
    EXPECT_EQ(book->Text(row, 10).trimmed(), QStringLiteral("5990001"));
    EXPECT_DOUBLE_EQ(book->Number(row, 11), 100);
    // Column 5 is the order quantity and column 11 the price, so the value is a live formula that
    // follows what is typed. In row 4 it would read E4*K4.
    EXPECT_EQ(book->Formula(row, 6), QStringLiteral("E%1*K%1").arg(row));
    const int second = RowOf(*book, QStringLiteral("OV2"));
    ASSERT_EQ(second, row + 1) << "\"Minden cikk\" lists a quantity of 0 too";
    EXPECT_EQ(book->Text(second, 4).trimmed(), QStringLiteral("-")) << "no limits";
    EXPECT_EQ(book->Formula(second, 6), QStringLiteral("E%1*K%1").arg(second));
    // The total stands directly below the last article and spans both article rows.
    EXPECT_EQ(book->Formula(second + 1, 6), QStringLiteral("SUM(F%1:F%2)").arg(row).arg(second));
    EXPECT_FALSE(book->CellLocked(row, 5)) << "order quantities are typed";
    EXPECT_TRUE(book->CellLocked(row, 6));

    // From here only quantities beyond the limit are listed, which drops OV2 with its 0.
    window_->ListBase->setCurrentIndex(1);  // "Raktárkészlet", limit 0
    window_->ListTip->setCurrentIndex(1);   // "Készlet érték"
    // The book is fetched again after each run; the pointer of the ordering sheet is not used
    // further.
    book = RunToEnd();
    ASSERT_NE(book, nullptr);
    const int valued = RowOf(*book, QStringLiteral("OV1"));
    ASSERT_EQ(valued, row + 1) << "the value sheet has two heading rows";
    EXPECT_EQ(RowOf(*book, QStringLiteral("OV2")), 0) << "a quantity of 0 is hidden";
    EXPECT_DOUBLE_EQ(book->Number(valued, 5), 7);
    EXPECT_DOUBLE_EQ(book->Number(valued, 6), 100);
    EXPECT_DOUBLE_EQ(book->Number(valued, 7), 150);
    EXPECT_EQ(book->Formula(valued, 8), QStringLiteral("E%1*F%1").arg(valued));
    // OV1 is the only article left, so the sum begins and ends in the same row.
    EXPECT_EQ(book->Formula(valued + 1, 8), QStringLiteral("SUM(H%1:H%1)").arg(valued));
    EXPECT_EQ(book->Formula(valued + 1, 11), QStringLiteral("SUM(K%1:K%1)").arg(valued));
}

TEST_F(StockOverviewWindowTest, TheValueSheetsPriceTypesAndTheSupplierPriceInItsCurrency)
{
    SetUpCompany();
    {
        TTopMan man;
        auto prices = Zero<schema::SPECAR_Record>();
        StockOverviewWindowPut(prices.cikk, 8, "OV1");
        // Each slot has a price of its own, so the price on the sheet tells which slot was read:
        // 40 can only be slot 3.
        for (int slot = 0; slot < 8; ++slot)
            prices.ar[slot] = float(10 * (slot + 1));  // 10, 20, ... 80
        InsertRecord(man.Specar(), prices);
        auto count = Zero<schema::LKESZL_Record>();
        count.stat = 2;  // posted: taken when no recorded one is there
        count.ho = 13;
        StockOverviewWindowPut(count.cikk, 8, "OV1");
        StockOverviewWindowPut(count.raktar, 6, "RKT1");
        StockOverviewWindowPut(count.lbszam, 8, "L1");
        StockOverviewWindowPut(count.kbszam, 8, "");
        count.ar = 99;
        InsertRecord(man.Lkeszl(), count);
        auto supplier = Zero<schema::UGYFEL_Record>();
        StockOverviewWindowPut(supplier.kod, 6, "SZOV1");
        uint8_t key[255] = {};
        std::memcpy(key, supplier.kod, 6);
        // Get Equal fills the whole record and sets the file position that the Update below needs.
        // Only the currency changes, and the name and the other fields are written back as read.
        ASSERT_TRUE(man.Ugyfel()->btrv(engine::op::kGetEqual, &supplier, 0, key));
        StockOverviewWindowPut(supplier.deviza, 3, "EUR");
        ASSERT_TRUE(man.Ugyfel()->btrv(engine::op::kUpdate, &supplier, 0, key));
    }
    window_ = Run<stocklists::TKeszletShow>("FKV221");
    ASSERT_NE(window_, nullptr);
    window_->Cikktol->SetText(QStringLiteral("OV1"));
    window_->Cikkig->SetText(QStringLiteral("OV1"));
    window_->ListTip->setCurrentIndex(1);   // "Készlet érték"
    window_->Arfolyam->setCurrentIndex(0);  // "Devizában"
    // price type, then the price of column 10
    const struct {
        int type;
        double price;
    } cases[] = {{0, 150}, {1, 100}, {2, 40}, {3, 10}, {5, 30}, {6, 99}, {7, 70}, {8, 50}, {9, 60}, {10, 80}};
    for (const auto& c : cases) {
        // One window serves all the runs; only the price type changes between them.
        window_->Keszletar->setCurrentIndex(c.type);
        const TF1Book6* book = RunToEnd();
        ASSERT_NE(book, nullptr);
        const int row = RowOf(*book, QStringLiteral("OV1"));
        ASSERT_GT(row, 0);
        EXPECT_DOUBLE_EQ(book->Number(row, 6), 100) << "the supplier's price stays in euro";
        EXPECT_DOUBLE_EQ(book->Number(row, 10), c.price) << window_->Keszletar->currentText().toStdString();
        EXPECT_EQ(book->Formula(row, 11), QStringLiteral("E%1*J%1").arg(row));
    }
}

} // namespace
