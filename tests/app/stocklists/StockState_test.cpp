// "Készlet állapot" run through its window and the listing frame: the
// stock of a warehouse set at the end of a day, a sheet per warehouse and
// the sum sheet.
#include "app/stocklists/TKeszAllapot.h"

#include "base/controls/TSuperIO.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "schema/records/SPECAR.h"
#include "tests/app/stock/StockFixture.h"
#include "tests/kit/TestApplication.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QPointer>

#include <map>

using namespace stocktest;
using stocklists::TKeszAllapot;

namespace {

class StockStateTest : public StockTest {
protected:
    void SetUp() override
    {
        TestApplication();
        StockTest::SetUp();
        QFile shipped(QStringLiteral(UGYV_INSTALLATION_DATA "Kesz15.HUN"));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("Kesz15.") + Sysr().nyelv,
                                shipped.readAll());
        for (const char* users : {"USERSSTR.DAT", "USERSPER.DAT", "USERS.DAT"})  // no closed warehouse
            CreateRecordFile(installation_.ProgramDir(), QLatin1String(users));
        installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("ELIS0201.PAR"),
                                "Minden raktár\r\nSPACE\r\nA\r\nB\r\n");
    }
    void TearDown() override
    {
        delete window_.data();
        StockTest::TearDown();
    }

    // The sheets by name: article code -> (quantity, price, value formula).
    struct TRow {
        double quantity, price;
        QString formula;
    };
    using TSheets = std::map<QString, std::map<QString, TRow>>;
    TSheets State(PackedDate day)
    {
        delete window_.data();
        window_ = new TKeszAllapot(nullptr);
        window_->Datum->SetDate(day);
        bool ended = false;
        window_->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
        window_->KartonClick();
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        TSheets sheets;
        if (!window_->Viewer())
            return sheets;
        TF1Book6& book = window_->Viewer()->F1Book();
        for (int sheet = 1; sheet <= book.NumSheets(); ++sheet) {
            book.SetSheet(sheet);
            auto& rows = sheets[book.SheetName(sheet)];
            int row = 9;
            for (; !book.Text(row, 1).trimmed().isEmpty(); ++row)
                rows[book.Text(row, 1).trimmed()] = {book.Number(row, 3), book.Number(row, 4), book.Formula(row, 5)};
            rows[QStringLiteral("=")] = {0, 0, book.Formula(row, 5)};
        }
        return sheets;
    }

    QPointer<TKeszAllapot> window_;
};

TEST_F(StockStateTest, OneSheetPerWarehouseAndTheirSumOnSUM)
{
    AddArticle("K1");
    AddStock("A", "K1", 5);
    AddStock("B", "K1", 3);
    auto prices = Zero<schema::SPECAR_Record>();
    stocktest::Put(prices.cikk, 8, "K1");
    prices.ar[3] = 100;  // the net purchase price
    InsertRecord(man_.Specar(), prices);
    AddArticle("K2");  // all of it came after the day: nothing at the day
    AddStock("A", "K2", 4);
    Receipt("K2", "R1", {6, 1}, 4);
    AddArticle("K3", "");  // held in the default warehouse
    AddStock("", "K3", 2);
    auto other = Zero<schema::AKESZL_Record>();  // a row of a movement code is no stock
    stocktest::Put(other.raktar, 6, "A");
    stocktest::Put(other.cikk, 8, "K3");
    other.kod = 7;
    other.menny = 50;
    InsertRecord(man_.Akeszl(), other);
    AddArticle("K4");  // a warehouse outside the set
    AddStock("C", "K4", 9);

    const TStoreCopy before = CopyOfEveryRecordFile({installation_.CompanyDir(), installation_.ProgramDir()});
    const TSheets sheets = State(PackedDate{20, 7, 5, 31});
    ASSERT_EQ(sheets.size(), 4u) << "SUM, ALAP, A and B";
    const auto& sum = sheets.at(QStringLiteral("SUM"));
    EXPECT_DOUBLE_EQ(sum.at(QStringLiteral("K1")).quantity, 8);
    EXPECT_DOUBLE_EQ(sum.at(QStringLiteral("K1")).price, 100);
    EXPECT_EQ(sum.at(QStringLiteral("K1")).formula, QStringLiteral("C10*D10"));  // the default warehouse comes first
    EXPECT_DOUBLE_EQ(sum.at(QStringLiteral("K3")).quantity, 2);
    EXPECT_FALSE(sum.count(QStringLiteral("K2")));
    EXPECT_FALSE(sum.count(QStringLiteral("K4")));
    EXPECT_EQ(sum.at(QStringLiteral("=")).formula, QStringLiteral("SUM(E9:E10)"));
    EXPECT_DOUBLE_EQ(sheets.at(QStringLiteral("A")).at(QStringLiteral("K1")).quantity, 5);
    EXPECT_FALSE(sheets.at(QStringLiteral("A")).count(QStringLiteral("K3")));
    EXPECT_DOUBLE_EQ(sheets.at(QStringLiteral("B")).at(QStringLiteral("K1")).quantity, 3);
    EXPECT_DOUBLE_EQ(sheets.at(QStringLiteral("ALAP")).at(QStringLiteral("K3")).quantity, 2);
    man_.CloseAll();
    EXPECT_EQ(CopyOfEveryRecordFile({installation_.CompanyDir(), installation_.ProgramDir()}), before);

    // At the end of the year the stock rows are listed as they are.
    const TSheets now = State(PackedDate{20, 7, 12, 31});
    EXPECT_DOUBLE_EQ(now.at(QStringLiteral("A")).at(QStringLiteral("K2")).quantity, 4);
}

} // namespace
