// KESZ16 from the menu after a login: the free stock forecast day by day
// against the customer orders that count (fulfilment date, requisitions,
// tours) and the requirement of a product through its bill of materials.
#include "app/stocklists/TKeszDiag.h"

#include "app/frames/masterdataform/TRadioGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrgIni.h"
#include "base/settings/Tert.h"
#include "base/settings/Tkesz.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "schema/records/AKESZL.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZGYU.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/DISZPO.h"
#include "schema/records/RENFUJ.h"
#include "schema/records/RENTUJ.h"
#include "schema/records/STRFEJ.h"
#include "schema/records/STRTET.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TSysr.h"
#include "base/settings/SystemParameters.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestRecords.h"

#include <QFile>
#include <QPointer>

#include <gtest/gtest.h>

#include <cstring>

namespace {

void Put(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::min(std::strlen(text), size_t(width)));
}

void PutDate(uint8_t (&field)[4], const QDate& date)
{
    const uint8_t bytes[4] = {uint8_t(date.year() / 100), uint8_t(date.year() % 100), uint8_t(date.month()),
                              uint8_t(date.day())};
    std::memcpy(field, bytes, 4);
}

PackedDate Packed(const QDate& date)
{
    return PackedDate{uint8_t(date.year() / 100), uint8_t(date.year() % 100), uint8_t(date.month()),
                      uint8_t(date.day())};
}

class KeszDiagTest : public DemoLoginTest {
protected:
    KeszDiagTest() : savedTourKind_(Kesz().igenytip) {}
    ~KeszDiagTest() override
    {
        Kesz().igenytip = savedTourKind_;
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("stocklists::TKeszDiag"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }

    static void AddArticle(TTopMan& man, const char* code)
    {
        auto article = Zero<schema::CTORZS_Record>();
        Put(article.ckod, 8, code);
        Put(article.cnev, 40, code);
        Put(article.csop1, 8, "");
        Put(article.csop2, 8, "");
        Put(article.csop3, 8, "");
        article.isz = 5;
        article.kjel = 1;
        article.stat = 1;
        InsertRecord(man.Ctorzs(), article);
    }

    static void AddTour(TTopMan& man, int32_t code, uint8_t kind)
    {
        auto tour = Zero<schema::BIZGYU_Record>();
        tour.kod = code;
        tour.stat = 1;
        tour.tipus = kind;
        InsertRecord(man.Bizgyu(), tour);
    }

    static void AddOrder(TTopMan& man, const char* number, const QDate& due, const char* article, float quantity,
                         uint8_t etip = 0, int32_t tour = 0)
    {
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = 10;
        Put(header.bszam, 8, number);
        header.bdatum[0] = uint8_t(due.year() % 100);
        header.bdatum[1] = 1;
        header.bdatum[2] = 1;
        PutDate(header.tdatum, due);
        Put(header.ugyf, 6, "");
        header.stat = 1;
        header.etip = etip;
        header.tura = tour;
        header.tetdb = 1;
        InsertRecord(man.Bizfej(), header);
        auto item = Zero<schema::BIZTET_Record>();
        std::memcpy(&item, &header, 12);
        item.sor = 1;
        PutDate(item.tdatum, due);
        Put(item.ckod, 8, article);
        item.menny = quantity;
        item.stat = 1;
        InsertRecord(man.Biztet(), item);
    }

    // A1 holds 10; the orders of tomorrow and the day after count, an
    // earlier requisition, yesterday's order and a tour of another kind do
    // not; the product TERM needs 2 of A2 per 4.
    static void AddFixture(TTopMan& man, const QDate& today)
    {
        QFile ini(PrgIni().DataDir + QStringLiteral("ERT.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("termagkiad=0\r\n");
        ini.close();
        Ert().Load();
        Kesz().igenytip = 3;
        AddArticle(man, "A1");
        AddArticle(man, "A2");
        AddArticle(man, "TERM");
        auto stock = Zero<schema::AKESZL_Record>();
        Put(stock.raktar, 6, "R1");
        Put(stock.cikk, 8, "A1");
        stock.menny = 10;
        InsertRecord(man.Akeszl(), stock);
        auto structure = Zero<schema::STRFEJ_Record>();
        Put(structure.kod, 8, "TERM");
        structure.varia = 1;
        structure.stat = 1;
        structure.db = 1;
        InsertRecord(man.Strfej(), structure);
        auto line = Zero<schema::STRTET_Record>();
        Put(line.fkod, 8, "TERM");
        line.fvaria = 1;
        line.sor = 1;
        Put(line.kod, 8, "A2");
        line.norma = 2;
        line.oszto = 4;
        InsertRecord(man.Strtet(), line);
        AddTour(man, 5, 3);
        AddTour(man, 6, 4);
        AddOrder(man, "VR1", today.addDays(1), "A1", 3);
        AddOrder(man, "VR2", today.addDays(1), "A1", 2, 253);
        AddOrder(man, "VR3", today.addDays(2), "A1", 1, 0, 5);
        AddOrder(man, "VR4", today.addDays(2), "A1", 100, 0, 6);
        AddOrder(man, "VR5", today.addDays(-1), "A1", 50);
        AddOrder(man, "VR6", today.addDays(1), "TERM", 10);
    }

    static void SetErt(const QByteArray& lines)
    {
        QFile ini(PrgIni().DataDir + QStringLiteral("ERT.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(lines);
        ini.close();
        Ert().Load();
    }

    // The supplier order 00000001 of date 1 tomorrow: 5 of A1 confirmed
    // (event 1 done), scheduled tomorrow, and 4 more not confirmed,
    // scheduled the day after.
    static void AddSupplierOrder(TTopMan& man, const QDate& today)
    {
        auto order = Zero<schema::RENFUJ_Record>();
        Put(order.rszam, 8, "00000001");
        Put(order.ugyf, 6, "SZALL1");
        order.stat = 2;
        order.tetdb = 2;
        const QDate tomorrow = today.addDays(1);
        order.datum1[0] = uint8_t(tomorrow.year() % 100);
        order.datum1[1] = uint8_t(tomorrow.month());
        order.datum1[2] = uint8_t(tomorrow.day());
        order.datum2[0] = order.datum3[0] = 99;
        InsertRecord(man.Renfuj(), order);
        const struct {
            uint8_t line;
            float quantity;
            uint8_t confirmed;
            int day;
        } lines[] = {{1, 5, 2, 1}, {2, 4, 0, 2}};
        for (const auto& l : lines) {
            auto line = Zero<schema::RENTUJ_Record>();
            Put(line.rszam, 8, "00000001");
            line.sorsz = l.line;
            Put(line.ugyf, 6, "SZALL1");
            Put(line.vbszam, 8, "");
            Put(line.cikk, 8, "A1");
            line.menny = l.quantity;
            line.stat = 1;
            line.esemeny[0] = l.confirmed;
            InsertRecord(man.Rentuj(), line);
            auto schedule = Zero<schema::DISZPO_Record>();
            Put(schedule.rszam, 8, "00000001");
            schedule.sorsz = l.line;
            schedule.dszam = 1;
            schedule.ddatum = double(QDate(1899, 12, 30).daysTo(today.addDays(l.day)));
            schedule.dmenny = l.quantity;
            Put(schedule.cikk, 8, "A1");
            schedule.dallapot = 1;
            InsertRecord(man.Diszpo(), schedule);
        }
    }

    static int RowOf(TF1Book6& book, int sheet, const QString& code)
    {
        book.SetSheet(sheet);
        for (int row = 1; row <= book.LastRow(); ++row)
            if (book.Text(row, 1).trimmed() == code)
                return row;
        return 0;
    }

    TMessageBoxAnswerer boxes_;
    const uint8_t savedTourKind_;
};

TEST_F(KeszDiagTest, KESZ16ForecastsTheFreeStockAgainstTheOrdersThatCount)
{
    LoggedIn();
    const QDate today = QDate::currentDate();
    {
        TTopMan man;
        AddFixture(man, today);
    }
    QPointer<stocklists::TKeszDiag> window = Run<stocklists::TKeszDiag>("KESZ16");
    ASSERT_NE(window, nullptr) << "KESZ16 opens the stock diagnosis";
    window->Kezdetek->SetDate(Packed(today.addDays(-10)));
    window->DatIg->SetDate(Packed(today.addDays(3)));
    QPointer<TF1Form> sheets = window->Run();
    ASSERT_NE(sheets, nullptr);
    TF1Book6& book = sheets->F1Book();
    ASSERT_EQ(book.NumSheets(), 4) << "a sheet a day, today included";
    EXPECT_EQ(book.SheetName(2), today.addDays(1).toString(QStringLiteral("yyyy.MM.dd")));
    struct TDay {
        double opening, requirement, closing;
    };
    const TDay a1[] = {{10, 0, 10}, {10, 3, 7}, {7, 1, 6}, {6, 0, 6}};
    for (int sheet = 1; sheet <= 4; ++sheet) {
        const int row = RowOf(book, sheet, QStringLiteral("A1"));
        ASSERT_GT(row, 0) << sheet;
        EXPECT_DOUBLE_EQ(book.Number(row, 3), a1[sheet - 1].opening) << sheet;
        EXPECT_DOUBLE_EQ(book.Number(row, 4), a1[sheet - 1].requirement) << sheet;
        EXPECT_DOUBLE_EQ(book.Number(row, 7), a1[sheet - 1].closing) << sheet;
    }
    const int a2 = RowOf(book, 2, QStringLiteral("A2"));
    ASSERT_GT(a2, 0);
    EXPECT_DOUBLE_EQ(book.Number(a2, 4), 5) << "10 of TERM at 2 per 4";
    EXPECT_EQ(RowOf(book, 2, QStringLiteral("TERM")) > 0, true) << "the product itself is a stocked article";
}

// Receipts by the order's date 1 and by the schedule; "Visszaigazolt
// rendelés" takes only the confirmed line into the closing stock.
TEST_F(KeszDiagTest, ExpectedReceiptsEnterTheClosingStockByTheChosenReading)
{
    LoggedIn();
    const QDate today = QDate::currentDate();
    {
        TTopMan man;
        AddFixture(man, today);
        AddSupplierOrder(man, today);
    }
    QPointer<stocklists::TKeszDiag> window = Run<stocklists::TKeszDiag>("KESZ16");
    ASSERT_NE(window, nullptr);
    window->DatIg->SetDate(Packed(today.addDays(3)));
    struct TCase {
        const char* ert;
        int reading;  // 0 confirmed, 1 all
        double confirmed1, all1, all2, closing1, closing2;
    } const cases[] = {
        {"termagkiad=0\r\nrendeltdat=1\r\nrendelvisz=0\r\n", 0, 5, 9, 0, 12, 11},
        {"termagkiad=0\r\nrendeltdat=1\r\nrendelvisz=0\r\n", 1, 5, 9, 0, 16, 15},
        {"termagkiad=0\r\nrendeltdat=0\r\nrendelvisz=0\r\n", 0, 5, 5, 4, 12, 11},
        {"termagkiad=0\r\nrendeltdat=0\r\nrendelvisz=0\r\n", 1, 5, 5, 4, 12, 15},
    };
    for (const TCase& c : cases) {
        SetErt(QByteArray(c.ert));
        window->Rendeltip->SetItemIndex(c.reading);
        QPointer<TF1Form> sheets = window->Run();
        ASSERT_NE(sheets, nullptr);
        TF1Book6& book = sheets->F1Book();
        const int row = RowOf(book, 2, QStringLiteral("A1"));
        ASSERT_GT(row, 0);
        EXPECT_DOUBLE_EQ(book.Number(row, 5), c.confirmed1) << c.ert << c.reading;
        EXPECT_DOUBLE_EQ(book.Number(row, 6), c.all1) << c.ert << c.reading;
        EXPECT_DOUBLE_EQ(book.Number(row, 7), c.closing1) << c.ert << c.reading;
        book.SetSheet(3);
        EXPECT_DOUBLE_EQ(book.Number(row, 6), c.all2) << c.ert << c.reading;
        EXPECT_DOUBLE_EQ(book.Number(row, 7), c.closing2) << c.ert << c.reading;
    }
}

// More than 254 days: "Túl sok" and no rows; an article that is not
// stocked: the headers only.
TEST_F(KeszDiagTest, TooManyDaysOrNoArticleGiveTheHeadersOnly)
{
    LoggedIn();
    const QDate today = QDate::currentDate();
    {
        TTopMan man;
        AddFixture(man, today);
    }
    QPointer<stocklists::TKeszDiag> window = Run<stocklists::TKeszDiag>("KESZ16");
    ASSERT_NE(window, nullptr);
    window->DatIg->SetDate(Packed(today.addDays(254)));
    QPointer<TF1Form> sheets = window->Run();
    ASSERT_NE(sheets, nullptr);
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("Túl sok")));
    EXPECT_EQ(RowOf(sheets->F1Book(), 1, QStringLiteral("A1")), 0);

    window->DatIg->SetDate(Packed(today.addDays(2)));
    window->CikkTip->SetItemIndex(1);
    window->Cikk->SetText(QStringLiteral("NINCS"));
    sheets = window->Run();
    ASSERT_NE(sheets, nullptr);
    EXPECT_EQ(sheets->F1Book().NumSheets(), 3);
    EXPECT_EQ(RowOf(sheets->F1Book(), 1, QStringLiteral("A1")), 0);
    window->Cikk->SetText(QStringLiteral("A1"));
    sheets = window->Run();
    EXPECT_GT(RowOf(sheets->F1Book(), 1, QStringLiteral("A1")), 0);
    EXPECT_EQ(RowOf(sheets->F1Book(), 1, QStringLiteral("A2")), 0);
}

// The demo's customer order VR000901 wants 4 of the paper today: today's
// sheet takes them from its free stock.
TEST(DemoKeszDiagTest, TheDemosOrderLowersTodaysClosingStockOfThePaper)
{
    TestApplication();
    TTestInstallation installation;
    OpenDemoCompany(installation);
    LoadSystemParameters(Sysr());
    Ert().Load();
    Kesz().Load();
    TPrfStdDates::SetToday();
    TMessageBoxAnswerer boxes;
    QPointer<stocklists::TKeszDiag> window = new stocklists::TKeszDiag(nullptr);
    const QDate today = QDate::currentDate();
    window->DatIg->SetDate(Packed(today.addDays(1)));
    QPointer<TF1Form> sheets = window->Run();
    ASSERT_NE(sheets, nullptr);
    TF1Book6& book = sheets->F1Book();
    book.SetSheet(1);
    int row = 0;
    for (int r = 1; r <= book.LastRow() && !row; ++r)
        if (book.Text(r, 1).trimmed() == QStringLiteral("P0001"))
            row = r;
    ASSERT_GT(row, 0) << "the paper is a stocked article";
    EXPECT_GE(book.Number(row, 4), 4);
    EXPECT_DOUBLE_EQ(book.Number(row, 7), book.Number(row, 3) - book.Number(row, 4));
    const double closing = book.Number(row, 7);
    book.SetSheet(2);  // the same articles in the same rows
    EXPECT_EQ(book.Text(row, 1).trimmed(), QStringLiteral("P0001"));
    EXPECT_DOUBLE_EQ(book.Number(row, 3), closing) << "today's closing is tomorrow's opening";
    delete window.data();
    dict::ClearCache();
}

} // namespace
