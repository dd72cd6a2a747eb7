// "Készlet mennyiség és érték" opened by its menu code after a login into the
// demo: the sheets of a warehouse set, a receipt, an issue and a transfer
// between two listed warehouses, and the value sheet's totals.
#include "app/stocklists/TKMLista.h"

#include "base/controls/TSuperIO.h"
#include "base/core/TPrgIni.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestRecords.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// Blanks go over the whole field, then at most width bytes of the text with no closing zero. The
// width is given by hand and must be the field's own, or the blanks run on into the next field.
void StockQuantityWindowPut(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::min(std::strlen(text), size_t(width)));
}

class StockQuantityWindowTest : public DemoLoginTest {
protected:
    // The window goes before the members and the base fixture are torn down. If it has been
    // deleted already, window_ is null and the delete does nothing.
    ~StockQuantityWindowTest() override { delete window_.data(); }
    void SetUpCompany()
    {
        LoggedIn();
        TTopMan man;
        // 881 raises the stock and 882 lowers it; the vouchers below refer to the movements by
        // these codes.
        for (const auto& [code, direction] : {std::pair<uint16_t, int8_t>{881, 1}, {882, -1}}) {
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = code;
            movement.keszlet = direction;
            movement.ervenyes = 1;
            StockQuantityWindowPut(movement.nev, 40, "Mozgás");
            InsertRecord(man.Mozgas(), movement);
        }
        for (const auto& [code, kinds] : {std::pair<const char*, uint8_t>{"KMR1", 0x20}, {"KMR2", 0x20}, {"KMV1", 0}}) {
            auto partner = Zero<schema::UGYFEL_Record>();
            StockQuantityWindowPut(partner.kod, 6, code);
            StockQuantityWindowPut(partner.nev, 40, code);
            partner.kapcs = kinds;
            partner.ervenyes = 1;
            InsertRecord(man.Ugyfel(), partner);
        }
        auto article = Zero<schema::CTORZS_Record>();
        StockQuantityWindowPut(article.ckod, 8, "KM1");
        StockQuantityWindowPut(article.cnev, 40, "Mennyiségi cikk");
        StockQuantityWindowPut(article.mee, 2, "db");
        StockQuantityWindowPut(article.rkod, 6, "KMR1");
        StockQuantityWindowPut(article.csop1, 8, "");
        StockQuantityWindowPut(article.csop2, 8, "");
        StockQuantityWindowPut(article.csop3, 8, "");
        article.isz = 5;
        article.kjel = 1;
        article.stat = 1;
        InsertRecord(man.Ctorzs(), article);
        // A receipt of 10 worth 1000, an issue of 4 worth 600 and a transfer of 2 from KMR1 to
        // KMR2 worth 0. In quantity KMR1 ends on 10 - 4 - 2 = 4, KMR2 on 2 and the set on 6; in
        // value the transfer changes nothing.
        AddVoucher(man, 2, "KMB1", 3, "KMV1", "KMR1", 881, 10, 1000);
        AddVoucher(man, 1, "KMK1", 4, "KMV1", "KMR1", 882, 4, 600);
        AddVoucher(man, 0, "KMA1", 5, "KMR2", "KMR1", 882, 2, 0);
        // The first line is the name that RaktarPar offers, the others are warehouse codes. With
        // no "SPACE" line the blank warehouse joins by itself, which is why the list has four
        // sheets: "SUM", "DEF", "KMR1" and "KMR2".
        QFile file(PrgIni().DataDir + QStringLiteral("ELIS0299.PAR"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("AAA ket raktar\r\nKMR1\r\nKMR2");  // the last line without a break
    }
    static void AddVoucher(TTopMan& man, uint8_t type, const char* number, uint8_t month, const char* partner,
                           const char* warehouse, uint16_t code, float quantity, double amount)
    {
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = type;
        StockQuantityWindowPut(header.bszam, 8, number);
        // Century, year, month and day, a byte each. bdatum takes three bytes from the year on,
        // tdatum all four.
        const uint8_t date[4] = {20, 26, month, 1};
        std::memcpy(header.bdatum, date + 1, 3);
        std::memcpy(header.tdatum, date, 4);
        StockQuantityWindowPut(header.ugyf, 6, partner);
        StockQuantityWindowPut(header.hszam, 8, "");
        StockQuantityWindowPut(header.kulso_rakt, 6, warehouse);
        header.TelepKod = ' ';
        header.stat = 1;
        header.tetdb = 1;
        InsertRecord(man.Bizfej(), header);
        auto row = Zero<schema::BIZTET_Record>();
        // The row takes its voucher's type, number and date from the start of the header, so these
        // have to be filled in before the copy; nothing below sets them on the row again.
        std::memcpy(&row, &header, 12);
        row.sor = 1;
        std::memcpy(row.tdatum, date, 4);
        std::memcpy(row.ugyf, header.ugyf, 6);
        row.kod = code;
        StockQuantityWindowPut(row.ckod, 8, "KM1");
        StockQuantityWindowPut(row.me, 2, "db");
        row.menny = quantity;
        row.ertek = amount;
        row.stat = 1;
        InsertRecord(man.Biztet(), row);
    }
    // OnRunEnded is set before the click, so a run that ends inside KartonClick is noticed too.
    // The loop then handles events until the flag is up and has no time limit. Without a viewer
    // the result is null.
    const TF1Book6* RunToEnd()
    {
        bool ended = false;
        window_->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
        window_->KartonClick();
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        return window_->Viewer() ? &window_->Viewer()->F1Book() : nullptr;
    }
    // Reads the sheet the book stands on, so SetSheet has to come first. Rows count from 1, which
    // leaves 0 free for "not found".
    static int RowOf(const TF1Book6& book, const QString& first)
    {
        for (int row = 1; row <= book.LastRow(); ++row)
            if (book.Text(row, 1).trimmed() == first)
                return row;
        return 0;
    }
    TMessageBoxAnswerer boxes_;
    QPointer<stocklists::TKMLista> window_;
};

TEST_F(StockQuantityWindowTest, KESZ08FromTheMenuListsTheSetAndEachWarehouse)
{
    SetUpCompany();
    window_ = Run<stocklists::TKMLista>("KESZ08");
    ASSERT_NE(window_, nullptr) << "KESZ08 opens the stock quantity and value list";
    window_->CikkTol->SetText(QStringLiteral("KM1"));
    window_->CikkIg->SetText(QStringLiteral("KM1"));
    window_->TolDat->SetDate(PackedDate{20, 26, 1, 1});
    window_->IgDat->SetDate(PackedDate{20, 26, 12, 31});
    const int set = window_->RaktarPar->findText(QStringLiteral("AAA ket raktar"));
    ASSERT_GE(set, 0);
    window_->RaktarPar->setCurrentIndex(set);
    window_->ListaTip->setCurrentIndex(1);  // "Érték"
    const TF1Book6* book = RunToEnd();
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->NumSheets(), 4);
    // The closing value is 0 + 1000 - 600 = 400. KMR1 shows the same figures as "SUM" because the
    // transfer has the amount 0, and KMR2, which only received the transfer, has a row of zeros.
    const struct {
        int sheet;
        QString name;
        std::array<double, 9> values;  // columns 3..11
    } cases[] = {
        {1, QStringLiteral("SUM"), {0, 1000, 0, 1000, 0, 600, 0, 600, 400}},
        {3, QStringLiteral("KMR1"), {0, 1000, 0, 1000, 0, 600, 0, 600, 400}},
        {4, QStringLiteral("KMR2"), {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    // SetSheet changes the book, which RunToEnd hands out as const; without the switch each case
    // would read the same sheet.
    auto& sheets = const_cast<TF1Book6&>(*book);
    for (const auto& c : cases) {
        EXPECT_EQ(book->SheetName(c.sheet), c.name);
        sheets.SetSheet(c.sheet);
        const int row = RowOf(*book, QStringLiteral("KM1"));
        ASSERT_GT(row, 0) << c.name.toStdString();
        for (int col = 3; col <= 11; ++col)
            EXPECT_DOUBLE_EQ(book->Number(row, col), c.values[size_t(col - 3)]) << c.name.toStdString() << col;
        for (int col = 3; col <= 11; ++col)  // the totals row below equals the one article's row
            EXPECT_DOUBLE_EQ(book->Number(row + 1, col), c.values[size_t(col - 3)]) << c.name.toStdString() << col;
    }
    EXPECT_EQ(book->SheetName(2), QStringLiteral("DEF"));
}

} // namespace

namespace {

TEST_F(StockQuantityWindowTest, KESZ08BothKindsSideBySideWithTheValueTotals)
{
    SetUpCompany();
    window_ = Run<stocklists::TKMLista>("KESZ08");
    ASSERT_NE(window_, nullptr);
    window_->CikkTol->SetText(QStringLiteral("KM1"));
    window_->CikkIg->SetText(QString());  // no upper bound
    window_->TolDat->SetDate(PackedDate{20, 26, 1, 1});
    window_->IgDat->SetDate(PackedDate{20, 26, 12, 31});
    window_->RaktarPar->setCurrentIndex(window_->RaktarPar->findText(QStringLiteral("AAA ket raktar")));
    window_->ListaTip->setCurrentIndex(2);  // "Mindkettô"
    const TF1Book6* book = RunToEnd();
    ASSERT_NE(book, nullptr);
    const_cast<TF1Book6&>(*book).SetSheet(1);
    const int row = RowOf(*book, QStringLiteral("KM1"));
    ASSERT_GT(row, 0);
    // opening, receipts, other in, all in, taxed issues, issues, both issues, other out, all out, closing
    const double pairs[10][2] = {{0, 0}, {10, 1000}, {0, 0}, {10, 1000}, {0, 0},
                                 {4, 600}, {4, 600}, {0, 0}, {4, 600}, {6, 400}};
    // The totals row has no article code in column 1, so the first blank cell there ends the
    // articles.
    int totalsRow = row + 1;
    while (totalsRow <= book->LastRow() && !book->Text(totalsRow, 1).trimmed().isEmpty())
        ++totalsRow;  // other articles of the demo from KM1 on
    // Each pair takes two columns, the quantity in 3 + 2 * i and the value right after it, so the
    // closing pair at i = 9 stands in 21 and 22. The transfer stays out of "SUM", hence 10 - 4 =
    // 6.
    for (int i = 0; i < 10; ++i) {
        EXPECT_DOUBLE_EQ(book->Number(row, 3 + 2 * i), pairs[i][0]) << "quantity " << i;
        EXPECT_DOUBLE_EQ(book->Number(row, 4 + 2 * i), pairs[i][1]) << "value " << i;
        EXPECT_TRUE(book->Text(totalsRow, 3 + 2 * i).trimmed().isEmpty()) << "no quantity total " << i;
    }
    // The expected total is added up from the printed rows, as the demo's own articles after KM1
    // may have closing values too.
    double closingValues = 0;
    for (int r = row; r < totalsRow; ++r)
        closingValues += book->Number(r, 22);
    EXPECT_DOUBLE_EQ(book->Number(totalsRow, 22), closingValues);
}

} // namespace
