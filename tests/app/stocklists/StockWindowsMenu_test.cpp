// The stock windows opened by their menu codes after a login into the demo,
// run over the demo's own vouchers.
#include "app/stocklists/TKeszKarton.h"

#include "base/controls/TSuperIO.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TSysr.h"
#include "base/settings/SystemParameters.h"
#include "base/tables/TTopMan.h"
#include "schema/records/AKESZL.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

const TF1Book6* RunToEnd(listings::TListingForm& window)
{
    bool ended = false;
    window.OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
    window.KartonClick();
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return window.Viewer() ? &window.Viewer()->F1Book() : nullptr;
}

class StockWindowsMenuTest : public DemoLoginTest {
protected:
    ~StockWindowsMenuTest() override
    {
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("listings::TListingForm"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }
    TMessageBoxAnswerer boxes_;
};

void Put(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::min(std::strlen(text), size_t(width)));
}

// A receipt of the article into its warehouse, saved as the voucher save
// stores it.
void AddReceipt(TTopMan& man, const char* number, uint8_t month, float quantity, uint16_t code)
{
    auto header = Zero<schema::BIZFEJ_Record>();
    header.btip = 2;
    Put(header.bszam, 8, number);
    const uint8_t date[4] = {20, 7, month, 1};
    std::memcpy(header.bdatum, date + 1, 3);
    std::memcpy(header.tdatum, date, 4);
    Put(header.ugyf, 6, "");
    Put(header.hszam, 8, "");
    Put(header.kulso_rakt, 6, "");
    header.TelepKod = ' ';
    header.stat = 1;
    header.tetdb = 1;
    InsertRecord(man.Bizfej(), header);
    auto row = Zero<schema::BIZTET_Record>();
    std::memcpy(&row, &header, 12);
    row.sor = 1;
    std::memcpy(row.tdatum, date, 4);
    row.kod = code;
    Put(row.ckod, 8, "KARTON1");
    Put(row.me, 2, "db");
    row.menny = quantity;
    row.stat = 1;
    InsertRecord(man.Biztet(), row);
}

// A listing from the menu: KESZ2 in the company the demo user logged into.
TEST_F(StockWindowsMenuTest, KESZ2FromTheMenuListsTheCardOfAnArticle)
{
    LoggedIn();
    {
        TTopMan man;
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = 777;
        movement.keszlet = 1;
        movement.ervenyes = 1;
        Put(movement.nev, 40, "Bevét");
        InsertRecord(man.Mozgas(), movement);
        auto article = Zero<schema::CTORZS_Record>();
        Put(article.ckod, 8, "KARTON1");
        Put(article.cnev, 40, "Kartoncikk");
        Put(article.mee, 2, "db");
        Put(article.rkod, 6, "RKT1");
        article.isz = 5;
        article.kjel = 1;
        article.stat = 1;
        InsertRecord(man.Ctorzs(), article);
        auto stock = Zero<schema::AKESZL_Record>();
        Put(stock.raktar, 6, "RKT1");
        Put(stock.cikk, 8, "KARTON1");
        stock.menny = 10;
        InsertRecord(man.Akeszl(), stock);
        AddReceipt(man, "KB1", 3, 4, 777);
        AddReceipt(man, "KB2", 5, 6, 777);
    }
    auto* window = Run<stocklists::TKeszKarton>("KESZ2");
    ASSERT_NE(window, nullptr) << "KESZ2 opens the stock card";
    window->cikktol->SetText(QStringLiteral("KARTON1"));
    window->TolDat->SetDate(PackedDate{20, 7, 4, 1});
    const TF1Book6* book = RunToEnd(*window);
    ASSERT_NE(book, nullptr);
    int opening = 0;
    for (int row = 1; row <= book->LastRow() && !opening; ++row)
        if (book->Text(row, 1).trimmed() == QStringLiteral("Nyitó készlet:"))
            opening = row;
    ASSERT_GT(opening, 0) << "the texts of KESZ2 are installed";
    EXPECT_DOUBLE_EQ(book->Number(opening, 5), 4);
    EXPECT_EQ(book->Text(opening + 1, 2).trimmed(), QStringLiteral("KB2"));
    EXPECT_DOUBLE_EQ(book->Number(opening + 1, 5), 10);
}

class DemoStockCardTest : public ::testing::Test {
protected:
    DemoStockCardTest()
    {
        TestApplication();
        OpenDemoCompany(installation_);
        LoadSystemParameters(Sysr());
        TPrfStdDates::SetToday();
    }
    ~DemoStockCardTest() override { dict::ClearCache(); }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
};

TEST_F(DemoStockCardTest, TheStockCardOfTheDemosPaperListsItsVouchers)
{
    QPointer<stocklists::TKeszKarton> window = new stocklists::TKeszKarton(nullptr);
    window->cikktol->SetText(QStringLiteral("P0001"));
    window->cikkig->SetText(QStringLiteral("P0001"));
    const TF1Book6* book = RunToEnd(*window);
    ASSERT_NE(book, nullptr);
    int opening = 0, movements = 0;
    bool headed = false;
    for (int row = 1; row <= book->LastRow(); ++row) {
        headed = headed || book->Text(row, 4).contains(QStringLiteral("[P0001]"));
        if (book->Text(row, 1).trimmed() == QStringLiteral("Nyitó készlet:"))
            opening = row;
        else if (opening && !book->Text(row, 2).trimmed().isEmpty())
            ++movements;
    }
    EXPECT_TRUE(headed);
    ASSERT_GT(opening, 0);
    EXPECT_GT(movements, 0);
    delete window.data();
}

} // namespace
