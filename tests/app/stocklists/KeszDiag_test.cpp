// KESZ16 from the menu after a login: the free stock forecast day by day
// against the customer orders that count (fulfilment date, requisitions,
// tours) and the requirement of a product through its bill of materials.
#include "app/stocklists/TKeszDiag.h"

#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/picklists/articles/TCikkLista2.h"
#include "app/stocklists/TMyF1Form.h"
#include "app/stocklists/rules/Requisitions.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/controls/TXButton.h"
#include "base/lists/TBlstd.h"
#include "base/report/ListPalette.h"
#include "base/sheet/SheetStyle.h"
#include "base/sheetview/TSheetView.h"
#include "schema/records/CTKIEG.h"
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
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"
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
#include "base/userfields/TCtkiegx.h"
#include "tests/base/userfields/FieldDefKit.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestRecords.h"

#include <QFile>
#include <QPointer>
#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

// Opens the stock diagnosis by its menu code after a login, runs it over a small set of articles,
// orders and tours, and reads the figures back from the sheets it returns. Records are written
// before the window opens, because the fixture's dates are relative to today and the window offers
// the orders it finds. A derived fixture types quantities into the stock-change sheet and follows
// them into saved requisition vouchers. The last two tests use the demo company instead and set up
// by themselves. Settings such as Ert(), Kesz() and Sysr() are shared by the process, so the
// fixtures put back the values they save.
void KeszDiagPut(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::min(std::strlen(text), size_t(width)));
}

// Stores the year as century and year, so 2007 becomes 20 and 7. The parameter takes a field of
// exactly four bytes; three-byte dates such as bdatum have no century and are filled by hand.
void PutDate(uint8_t (&field)[4], const QDate& date)
{
    const uint8_t bytes[4] = {uint8_t(date.year() / 100), uint8_t(date.year() % 100), uint8_t(date.month()),
                              uint8_t(date.day())};
    std::memcpy(field, bytes, 4);
}

// The same split of the year as in PutDate(), in the form the date controls take.
PackedDate Packed(const QDate& date)
{
    return PackedDate{uint8_t(date.year() / 100), uint8_t(date.year() % 100), uint8_t(date.month()),
                      uint8_t(date.day())};
}

// Base of the tests that log in first. Its static helpers write one kind of record each through
// the TTopMan they are given, so a test can add its own records next to the common ones.
class KeszDiagTest : public DemoLoginTest {
protected:
    KeszDiagTest() : savedTourKind_(Kesz().igenytip) {}
    // Puts the tour kind back, which AddFixture() sets to 3, and removes the diagnosis windows a
    // test has left open.
    ~KeszDiagTest() override
    {
        Kesz().igenytip = savedTourKind_;
        // The windows are collected before the first is deleted. Should one deletion take another
        // window with it, its QPointer turns null and the delete does nothing.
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
        KeszDiagPut(article.ckod, 8, code);
        // The name repeats the code, which is why an order item of TERM later shows TERM in both
        // of its columns.
        KeszDiagPut(article.cnev, 40, code);
        KeszDiagPut(article.csop1, 8, "");
        KeszDiagPut(article.csop2, 8, "");
        KeszDiagPut(article.csop3, 8, "");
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

    // Writes a type 10 header and its single item. An etip of 253 makes it a requisition; tour 0
    // leaves it without a tour.
    static void AddOrder(TTopMan& man, const char* number, const QDate& due, const char* article, float quantity,
                         uint8_t etip = 0, int32_t tour = 0)
    {
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = 10;
        KeszDiagPut(header.bszam, 8, number);
        // The voucher date is set to January 1 of the due year, so an order that lands on the
        // right day can have got there only by its tdatum.
        header.bdatum[0] = uint8_t(due.year() % 100);
        header.bdatum[1] = 1;
        header.bdatum[2] = 1;
        PutDate(header.tdatum, due);
        KeszDiagPut(header.ugyf, 6, "");
        header.stat = 1;
        header.etip = etip;
        header.tura = tour;
        header.tetdb = 1;
        InsertRecord(man.Bizfej(), header);
        auto item = Zero<schema::BIZTET_Record>();
        // The first 12 bytes of an item are those of its header, which is how the two belong
        // together; the line number follows them.
        std::memcpy(&item, &header, 12);
        item.sor = 1;
        PutDate(item.tdatum, due);
        KeszDiagPut(item.ckod, 8, article);
        item.menny = quantity;
        item.stat = 1;
        InsertRecord(man.Biztet(), item);
    }

    // A1 holds 10; the orders of tomorrow and the day after count, an
    // earlier requisition, yesterday's order and a tour of another kind do
    // not; the product TERM needs 2 of A2 per 4.
    static void AddFixture(TTopMan& man, const QDate& today)
    {
        // The file is replaced as a whole and loaded again, since Ert() keeps its values in memory
        // and would go on with earlier ones.
        QFile ini(PrgIni().DataDir + QStringLiteral("ERT.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("termagkiad=0\r\n");
        ini.close();
        Ert().Load();
        // Only tours of this kind count: tour 5 below has kind 3 and tour 6 has kind 4, so VR3 is
        // counted and VR4 with its 100 is not.
        Kesz().igenytip = 3;
        AddArticle(man, "A1");
        AddArticle(man, "A2");
        AddArticle(man, "TERM");
        auto stock = Zero<schema::AKESZL_Record>();
        KeszDiagPut(stock.raktar, 6, "R1");
        KeszDiagPut(stock.cikk, 8, "A1");
        stock.menny = 10;
        InsertRecord(man.Akeszl(), stock);
        auto structure = Zero<schema::STRFEJ_Record>();
        KeszDiagPut(structure.kod, 8, "TERM");
        structure.varia = 1;
        structure.stat = 1;
        structure.db = 1;
        InsertRecord(man.Strfej(), structure);
        auto line = Zero<schema::STRTET_Record>();
        KeszDiagPut(line.fkod, 8, "TERM");
        line.fvaria = 1;
        line.sor = 1;
        KeszDiagPut(line.kod, 8, "A2");
        // 2 for every 4 of the product: the 10 of TERM in VR6 need 10 * 2 / 4 = 5 of A2.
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

    // After a login, the fixture with the test's own records after it, and
    // KESZ16 opened by its menu code.
    QPointer<stocklists::TKeszDiag> OpenOnFixture(const QDate& today,
                                                  const std::function<void(TTopMan&)>& more = {})
    {
        // The login comes first because the fixture writes to the data directory held in PrgIni().
        LoggedIn();
        {
            // This TTopMan lives in a block of its own and is gone before the window opens and
            // reads the records.
            TTopMan man;
            AddFixture(man, today);
            if (more)
                more(man);
        }
        return Run<stocklists::TKeszDiag>("KESZ16");
    }

    // Replaces the whole settings file and loads it at once, so the next Run() works with the new
    // lines. Keys left out of the text are no longer in the file.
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
        KeszDiagPut(order.rszam, 8, "00000001");
        KeszDiagPut(order.ugyf, 6, "SZALL1");
        order.stat = 2;
        order.tetdb = 2;
        const QDate tomorrow = today.addDays(1);
        // Three bytes without the century, unlike the four that PutDate() fills.
        order.datum1[0] = uint8_t(tomorrow.year() % 100);
        order.datum1[1] = uint8_t(tomorrow.month());
        order.datum1[2] = uint8_t(tomorrow.day());
        order.datum2[0] = order.datum3[0] = 99;
        InsertRecord(man.Renfuj(), order);
        // Line, quantity, state of the first event and days from today. A state of 2 marks the
        // line as confirmed, 0 as not confirmed.
        const struct {
            uint8_t line;
            float quantity;
            uint8_t confirmed;
            int day;
        } lines[] = {{1, 5, 2, 1}, {2, 4, 0, 2}};
        for (const auto& l : lines) {
            auto line = Zero<schema::RENTUJ_Record>();
            KeszDiagPut(line.rszam, 8, "00000001");
            line.sorsz = l.line;
            KeszDiagPut(line.ugyf, 6, "SZALL1");
            KeszDiagPut(line.vbszam, 8, "");
            KeszDiagPut(line.cikk, 8, "A1");
            line.menny = l.quantity;
            line.stat = 1;
            line.esemeny[0] = l.confirmed;
            InsertRecord(man.Rentuj(), line);
            // One schedule per order line, for its full quantity, joined to it by the order number
            // and the line number.
            auto schedule = Zero<schema::DISZPO_Record>();
            KeszDiagPut(schedule.rszam, 8, "00000001");
            schedule.sorsz = l.line;
            schedule.dszam = 1;
            // Day count from 1899.12.30, held as a double.
            schedule.ddatum = double(QDate(1899, 12, 30).daysTo(today.addDays(l.day)));
            schedule.dmenny = l.quantity;
            KeszDiagPut(schedule.cikk, 8, "A1");
            schedule.dallapot = 1;
            InsertRecord(man.Diszpo(), schedule);
        }
    }

    // Returns 0 when the code isn't listed, which no row can be, as rows start at 1. It also
    // leaves the book on the given sheet, and the Number() calls after it depend on that.
    static int RowOf(TF1Book6& book, int sheet, const QString& code)
    {
        book.SetSheet(sheet);
        for (int row = 1; row <= book.LastRow(); ++row)
            if (book.Text(row, 1).trimmed() == code)
                return row;
        return 0;
    }

    // Handles the message boxes that come up during a test and keeps them, so that their number
    // and text can be checked afterwards.
    TMessageBoxAnswerer boxes_;
    const uint8_t savedTourKind_;
};

TEST_F(KeszDiagTest, KESZ16ForecastsTheFreeStockAgainstTheOrdersThatCount)
{
    const QDate today = QDate::currentDate();
    QPointer<stocklists::TKeszDiag> window = OpenOnFixture(today);
    ASSERT_NE(window, nullptr) << "KESZ16 opens the stock diagnosis";
    // The past reaches ten days back and so includes VR5 of yesterday; its 50 must still not
    // appear as a requirement.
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
    // Tomorrow takes the 3 of VR1 but not the 2 of the requisition VR2. The day after takes the 1
    // of VR3 but not the 100 of VR4. So 10 falls to 7 and then to 6.
    const TDay a1[] = {{10, 0, 10}, {10, 3, 7}, {7, 1, 6}, {6, 0, 6}};
    for (int sheet = 1; sheet <= 4; ++sheet) {
        const int row = RowOf(book, sheet, QStringLiteral("A1"));
        ASSERT_GT(row, 0) << sheet;
        // In the daily layout column 3 is the opening stock, 4 the requirement and 7 the closing
        // stock.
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
    const QDate today = QDate::currentDate();
    QPointer<stocklists::TKeszDiag> window = OpenOnFixture(today, [&](TTopMan& man) {
        AddSupplierOrder(man, today);
    });
    ASSERT_NE(window, nullptr);
    window->DatIg->SetDate(Packed(today.addDays(3)));
    // With rendeltdat=1 both lines arrive on the order's date 1, tomorrow: 5 confirmed, 9 in all.
    // With 0 the schedule splits them, 5 tomorrow and 4 the day after. A1 closes tomorrow at 10 -
    // 3 + 5 = 12 or 10 - 3 + 9 = 16, and the day after loses 1 more. In the last case that day
    // also gains the 4: 12 - 1 + 4 = 15.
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
        // The settings are changed with the window open, so this also shows that a run reads them
        // afresh.
        SetErt(QByteArray(c.ert));
        window->Rendeltip->SetItemIndex(c.reading);
        QPointer<TF1Form> sheets = window->Run();
        ASSERT_NE(sheets, nullptr);
        TF1Book6& book = sheets->F1Book();
        const int row = RowOf(book, 2, QStringLiteral("A1"));
        ASSERT_GT(row, 0);
        // Columns 5 and 6 show confirmed and total receipts under both readings; the choice in
        // Rendeltip changes the closing stock in column 7.
        EXPECT_DOUBLE_EQ(book.Number(row, 5), c.confirmed1) << c.ert << c.reading;
        EXPECT_DOUBLE_EQ(book.Number(row, 6), c.all1) << c.ert << c.reading;
        EXPECT_DOUBLE_EQ(book.Number(row, 7), c.closing1) << c.ert << c.reading;
        // The row found on sheet 2 is used again, as an article stands in the same row on the
        // sheet of another day.
        book.SetSheet(3);
        EXPECT_DOUBLE_EQ(book.Number(row, 6), c.all2) << c.ert << c.reading;
        EXPECT_DOUBLE_EQ(book.Number(row, 7), c.closing2) << c.ert << c.reading;
    }
}

// More than 254 days: "Túl sok" and no rows; an article that is not
// stocked: the headers only.
TEST_F(KeszDiagTest, TooManyDaysOrNoArticleGiveTheHeadersOnly)
{
    const QDate today = QDate::currentDate();
    QPointer<stocklists::TKeszDiag> window = OpenOnFixture(today);
    ASSERT_NE(window, nullptr);
    // Today counts as a day, so an end 254 days ahead makes 255 days, one too many.
    window->DatIg->SetDate(Packed(today.addDays(254)));
    QPointer<TF1Form> sheets = window->Run();
    ASSERT_NE(sheets, nullptr);
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("Túl sok")));
    EXPECT_EQ(RowOf(sheets->F1Book(), 1, QStringLiteral("A1")), 0);

    window->DatIg->SetDate(Packed(today.addDays(2)));
    // Index 1 restricts the run to the single article named in Cikk. No article has the code
    // NINCS, yet the three sheets of the three days are still made.
    window->CikkTip->SetItemIndex(1);
    window->Cikk->SetText(QStringLiteral("NINCS"));
    sheets = window->Run();
    ASSERT_NE(sheets, nullptr);
    EXPECT_EQ(sheets->F1Book().NumSheets(), 3);
    EXPECT_EQ(RowOf(sheets->F1Book(), 1, QStringLiteral("A1")), 0);
    // With an existing code the same window lists that article and leaves out A2.
    window->Cikk->SetText(QStringLiteral("A1"));
    sheets = window->Run();
    EXPECT_GT(RowOf(sheets->F1Book(), 1, QStringLiteral("A1")), 0);
    EXPECT_EQ(RowOf(sheets->F1Book(), 1, QStringLiteral("A2")), 0);
}

// The stock-change layout: four sheets of a column a day; the opening of
// each day is the closing of the day before, and an opening at or below the
// article's threshold (its extension record's minimum) is shaded.
TEST_F(KeszDiagTest, TheStockChangeSheetsCarryEachClosingIntoTheNextDaysOpening)
{
    const QDate today = QDate::currentDate();
    QPointer<stocklists::TKeszDiag> window = OpenOnFixture(today, [&](TTopMan& man) {
        auto extension = Zero<schema::CTKIEG_Record>();
        KeszDiagPut(extension.ckod, 8, "A1");
        // With a threshold of 7 the opening of day 2, exactly 7, tests the boundary, and the 6 of
        // day 3 lies below it.
        extension.minimum = 7;
        InsertRecord(man.Ctkieg(), extension);
    });
    ASSERT_NE(window, nullptr);
    window->Kezdetek->SetDate(Packed(today.addDays(-10)));
    window->DatIg->SetDate(Packed(today.addDays(3)));
    // Index 1 chooses the stock-change layout: the sheets stand for opening, requirement, receipts
    // and closing, and the days run across from column 3.
    window->Elrendezes->SetItemIndex(1);
    QPointer<TF1Form> sheets = window->Run();
    ASSERT_NE(sheets, nullptr);
    TF1Book6& book = sheets->F1Book();
    ASSERT_EQ(book.NumSheets(), 4);
    EXPECT_EQ(book.SheetName(1), QStringLiteral("Nyitó készlet"));
    EXPECT_EQ(book.SheetName(3), QStringLiteral("Beérkezés"));
    EXPECT_EQ(book.SheetName(4), QStringLiteral("Záró készlet"));
    const int row = RowOf(book, 1, QStringLiteral("A1"));
    // Row 6 holds the dates, so an article can stand in row 7 at the earliest.
    ASSERT_GT(row, 6);
    for (int day = 0; day < 4; ++day)
        EXPECT_EQ(book.Text(6, 3 + day), today.addDays(day).toString(QStringLiteral("yyyy.MM.dd"))) << day;
    // The same course as in the daily layout: each opening repeats the closing before it, 10, 7,
    // 6.
    const double opening[] = {10, 10, 7, 6}, requirement[] = {0, 3, 1, 0}, closing[] = {10, 7, 6, 6};
    for (int day = 0; day < 4; ++day) {
        book.SetSheet(1);
        EXPECT_DOUBLE_EQ(book.Number(row, 3 + day), opening[day]) << day;
        // Solid shading is expected on days 2 and 3 and has to be absent on the first two, which
        // open at 10.
        EXPECT_EQ(book.CellStyle(row, 3 + day).Pattern == SheetPatternSolid, opening[day] <= 7) << day;
        book.SetSheet(2);
        EXPECT_DOUBLE_EQ(book.Number(row, 3 + day), requirement[day]) << day;
        book.SetSheet(4);
        EXPECT_DOUBLE_EQ(book.Number(row, 3 + day), closing[day]) << day;
    }
    book.SetSheet(2);
    const int a2 = RowOf(book, 2, QStringLiteral("A2"));
    ASSERT_GT(a2, 0);
    EXPECT_DOUBLE_EQ(book.Number(a2, 4), 5) << "10 of TERM at 2 per 4, tomorrow";

    // The choice of receipts also changes the name of the third sheet, not just its figures.
    window->Rendeltip->SetItemIndex(1);
    sheets = window->Run();
    EXPECT_EQ(sheets->F1Book().SheetName(3), QStringLiteral("Összes beérkezés"));
}

// The day limit of each layout: a day's sheet of 254 days, a stock-change
// sheet of a code, a name and 253 day columns (a sheet has 255).
TEST_F(KeszDiagTest, EachLayoutRefusesMoreDaysThanItsSheetsHold)
{
    const QDate today = QDate::currentDate();
    QPointer<stocklists::TKeszDiag> window = OpenOnFixture(today);
    ASSERT_NE(window, nullptr);
    window->CikkTip->SetItemIndex(1);
    window->Cikk->SetText(QStringLiteral("A1"));
    // The last allowed and the first refused number of days of each layout. For the stock-change
    // sheets, 253 days and the two leading columns make up the 255.
    const struct {
        int layout, days;
        bool tooMany;
    } cases[] = {{0, 254, false}, {0, 255, true}, {1, 253, false}, {1, 254, true}};
    for (const auto& c : cases) {
        // The number of boxes before the run, so that the message of an earlier case isn't taken
        // for one of this case.
        const size_t shown = boxes_.Boxes().size();
        window->Elrendezes->SetItemIndex(c.layout);
        // Today is the first day, so 254 days end 253 days from now.
        window->DatIg->SetDate(Packed(today.addDays(c.days - 1)));
        QPointer<TF1Form> sheets = window->Run();
        ASSERT_NE(sheets, nullptr);
        const bool told = boxes_.Boxes().size() > shown && boxes_.LastBox().Text.contains(QStringLiteral("Túl sok"));
        EXPECT_EQ(told, c.tooMany) << c.layout << ' ' << c.days;
        EXPECT_EQ(RowOf(sheets->F1Book(), 1, QStringLiteral("A1")) > 0, !c.tooMany) << c.layout << ' ' << c.days;
        // A run can leave a book of 254 sheets, so it is released before the next case.
        delete sheets.data();
    }
}

// The order list offers the valid orders of live tours of kind 3 due today
// or later; the chosen one shows its items, and a run over it takes the
// stocked components of its products only.
TEST_F(KeszDiagTest, AChosenTourOrderShowsItsItemsAndChoosesItsComponents)
{
    const QDate today = QDate::currentDate();
    // VR7 is the one addition that should be offered. VR8 is a requisition and VR9 was due
    // yesterday, although both belong to the live tour 5.
    QPointer<stocklists::TKeszDiag> window = OpenOnFixture(today, [&](TTopMan& man) {
        AddOrder(man, "VR7", today.addDays(1), "TERM", 10, 0, 5);
        AddOrder(man, "VR8", today.addDays(1), "A1", 1, 253, 5);
        AddOrder(man, "VR9", today.addDays(-1), "A1", 1, 0, 5);
    });
    ASSERT_NE(window, nullptr);
    QStringList entries;
    for (int n = 0; n < window->rendelesek->count(); ++n)
        entries << window->rendelesek->itemText(n);
    // The entry for all orders, VR3 of the fixture and VR7. VR1 and VR6 have no tour, and the tour
    // of VR4 is of kind 4.
    ASSERT_EQ(entries.size(), 3) << entries.join(u';').toStdString();
    EXPECT_EQ(entries[0], QStringLiteral("Minden rendelés"));
    EXPECT_TRUE(entries[1].startsWith(QStringLiteral("10-VR3"))) << entries[1].toStdString();
    EXPECT_TRUE(entries[2].startsWith(QStringLiteral("10-VR7"))) << entries[2].toStdString();
    // The brackets hold the partner code in its full width of six, blank in these orders.
    EXPECT_TRUE(entries[2].endsWith(QStringLiteral("[      ]"))) << entries[2].toStdString();
    EXPECT_EQ(window->XLVtetel->topLevelItemCount(), 0);

    window->rendelesek->setCurrentIndex(2);
    ASSERT_EQ(window->XLVtetel->topLevelItemCount(), 1);
    const QTreeWidgetItem* item = window->XLVtetel->topLevelItem(0);
    EXPECT_EQ(item->text(0), QStringLiteral("TERM"));
    EXPECT_EQ(item->text(1), QStringLiteral("TERM"));
    // The quantity is formatted in the current locale with the number of decimals in
    // Sysr().kpmenytiz, so the expected text is built in the same way.
    EXPECT_EQ(item->text(2), QLocale().toString(10.0, 'f', Sysr().kpmenytiz));

    window->DatIg->SetDate(Packed(today.addDays(2)));
    QPointer<TF1Form> sheets = window->Run();
    ASSERT_NE(sheets, nullptr);
    TF1Book6& book = sheets->F1Book();
    EXPECT_GT(RowOf(book, 1, QStringLiteral("A2")), 0);
    EXPECT_EQ(RowOf(book, 1, QStringLiteral("A1")), 0);
    EXPECT_EQ(RowOf(book, 1, QStringLiteral("TERM")), 0);
    const int a2 = RowOf(book, 2, QStringLiteral("A2"));
    // The chosen order selects which articles are listed, not whose requirements count: VR6 and
    // VR7 want 10 of TERM each, and 20 * 2 / 4 = 10.
    EXPECT_DOUBLE_EQ(book.Number(a2, 4), 10) << "the orders of tomorrow, 20 of TERM at 2 per 4";
    // RowOf() has left the book on sheet 2.
    book.SetSheet(1);
    bool named = false;
    for (int row = 1; row < 7; ++row)
        named = named || book.Text(row, 1).contains(entries[2]);
    EXPECT_TRUE(named) << "the information row names the order";
}

// A requirement goes through the article's "KER" formula; an article
// without one takes the quantity as it is.
TEST_F(KeszDiagTest, TheKerFormulaOfAnArticleTurnsItsRequirement)
{
    LoggedIn();
    const QDate today = QDate::currentDate();
    // The field definition has to be in place before TCtkiegx is constructed, as the code KER is
    // looked up there.
    InsertFieldDefs({{.Table = "CTORZS", .Index = 0, .Code = "KER", .Type = 's', .Max = 40, .Caption = "Képlet"}});
    {
        TTopMan man;
        AddFixture(man, today);
        TCtkiegx fields(man.Ctkieg(), nullptr);
        ASSERT_NE(fields.FieldIndexOfCode("KER"), TCtkiegx::NoField);
        const char key[8] = {'A', '2', ' ', ' ', ' ', ' ', ' ', ' '};
        fields.ReadRecord(key);
        // The fixture writes no extension record for A2, so the article code is put into the
        // buffer to give the posted record its key.
        std::memcpy(fields.Buffer(), key, 8);
        const QByteArray formula("XXX*2+1");
        // The value of a string field begins with its length: a byte of 7, then the seven
        // characters of the formula.
        fields.SetFieldValue(char(formula.size()) + formula, fields.FieldIndexOfCode("KER"));
        ASSERT_TRUE(fields.Post());
    }
    QPointer<stocklists::TKeszDiag> window = Run<stocklists::TKeszDiag>("KESZ16");
    ASSERT_NE(window, nullptr);
    window->DatIg->SetDate(Packed(today.addDays(2)));
    QPointer<TF1Form> sheets = window->Run();
    ASSERT_NE(sheets, nullptr);
    TF1Book6& book = sheets->F1Book();
    const int a2 = RowOf(book, 2, QStringLiteral("A2"));
    ASSERT_GT(a2, 0);
    // XXX stands for the requirement: 5 * 2 + 1 = 11. A1 has no formula and keeps its 3.
    EXPECT_DOUBLE_EQ(book.Number(a2, 4), 11) << "5 through XXX*2+1";
    const int a1 = RowOf(book, 2, QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(book.Number(a1, 4), 3);
}

// The orders of the years from that of "A múlt:" count and are offered; an
// earlier year's are not read.
TEST_F(KeszDiagTest, TheOrdersOfEarlierYearsCountFromTheYearOfTheirPast)
{
    LoggedIn();
    const QDate today = QDate::currentDate();
    const int current = PrgIni().Year();
    {
        TTopMan man;
        AddFixture(man, today);
    }
    // The file name carries the year in two digits: in 2007 the earlier year is 06, and the zero
    // is filled in.
    CreateRecordFile(PrgIni().DataDir, QStringLiteral("BIZFEJ%1.BDT").arg((current - 1) % 100, 2, 10, QChar(u'0')));
    CreateRecordFile(PrgIni().DataDir, QStringLiteral("BIZTET%1.BDT").arg((current - 1) % 100, 2, 10, QChar(u'0')));
    {
        TTopMan earlier;
        // The year is set ahead of ResetRequest() and of the first record access, so that the
        // order goes into the files of the earlier year.
        earlier.Year = (current - 1) % 100;
        earlier.ResetRequest();
        // Due tomorrow although stored in last year's file. It belongs to tour 5, so it has to
        // show in the order list as well as in the requirement.
        AddOrder(earlier, "VRTAVAL", today.addDays(1), "A1", 4, 0, 5);
    }
    QPointer<stocklists::TKeszDiag> window = Run<stocklists::TKeszDiag>("KESZ16");
    ASSERT_NE(window, nullptr);
    window->DatIg->SetDate(Packed(today.addDays(2)));
    window->CikkTip->SetItemIndex(1);
    window->Cikk->SetText(QStringLiteral("A1"));
    // From this year on, VR1 alone gives 3 and VR3 alone is offered. With last year included,
    // VRTAVAL adds its 4 to make 7 and becomes the second order in the list.
    const struct {
        QDate past;
        double requirement;  // of A1 tomorrow
        int offered;         // orders of the list
    } cases[] = {{QDate(current, 1, 1), 3, 1}, {QDate(current - 1, 6, 1), 7, 2}};
    for (const auto& c : cases) {
        window->Kezdetek->SetDate(Packed(c.past));
        // Setting the date in code moves no focus, so the exit handler is called by hand to have
        // the order list refreshed.
        window->Kezdetek->OnExit(window->Kezdetek);
        EXPECT_EQ(window->rendelesek->count(), 1 + c.offered) << c.past.year();
        QPointer<TF1Form> sheets = window->Run();
        ASSERT_NE(sheets, nullptr);
        const int row = RowOf(sheets->F1Book(), 2, QStringLiteral("A1"));
        ASSERT_GT(row, 0);
        EXPECT_DOUBLE_EQ(sheets->F1Book().Number(row, 4), c.requirement) << c.past.year();
    }
}

// "&Lista" serves "Cikk" once each time it is entered: in group mode the
// list shows the groups, and its choice fills "Cikk" when the window is
// active again.
TEST_F(KeszDiagTest, TheArticleListFillsCikkOnceEachTimeItIsEntered)
{
    LoggedIn();
    {
        TTopMan man;
        auto group = Zero<schema::CTORZS_Record>();
        KeszDiagPut(group.ckod, 8, "CSOP1");
        KeszDiagPut(group.cnev, 40, "Csoport");
        // An isz of 9 makes this a group, where AddArticle() uses 5 for its articles.
        group.isz = 9;
        group.stat = 1;
        InsertRecord(man.Ctorzs(), group);
    }
    QPointer<stocklists::TKeszDiag> window = Run<stocklists::TKeszDiag>("KESZ16");
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->BtnLista->isEnabled()) << "at start";
    // The handler is called directly, in place of the focus entering the field. It enables the
    // list button for a single use.
    window->Cikk->OnEnter(window->Cikk);
    ASSERT_TRUE(window->BtnLista->isEnabled());
    window->BtnLista->click();
    EXPECT_FALSE(window->BtnLista->isEnabled()) << "after one use";
    TCikkLista2* list = window->findChild<TCikkLista2*>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->GroupsOnly);
    QCoreApplication::processEvents();
    // Takes the entry the list stands on, as its own confirmation would.
    list->lista->Rendben(nullptr);
    // The chosen code reaches Cikk when the window is activated, so the activation is sent by hand
    // rather than left to the window system.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window, &activate);
    EXPECT_EQ(window->Cikk->Text().trimmed(), QStringLiteral("CSOP1"));
}

// Adds what a requisition needs to be saved: a movement code and the company's own partner. Both
// are settings shared by the process, saved here at construction and put back at the end.
class KeszDiagRequisitionTest : public KeszDiagTest {
protected:
    KeszDiagRequisitionTest() : savedMovement_(Ert().vevorend), savedPartner_(Sysr().ugyf) {}
    ~KeszDiagRequisitionTest() override
    {
        Ert().vevorend = savedMovement_;
        Sysr().ugyf = savedPartner_;
    }

    // KESZ16 in the stock-change layout over today and three days more.
    QPointer<stocklists::TMyF1Form> StockChangeSheets()
    {
        LoggedIn();
        today_ = QDate::currentDate();
        {
            TTopMan man;
            AddFixture(man, today_);
            AddMovement(man);
        }
        // Set after AddFixture(), which loads Ert() from its file and could replace the value. It
        // matches the movement record with code 10.
        Ert().vevorend = 10;
        window_ = Run<stocklists::TKeszDiag>("KESZ16");
        // A gtest ASSERT can't be used in a function that returns a value, hence the check
        // followed by a null return.
        EXPECT_NE(window_, nullptr);
        if (!window_)
            return nullptr;
        window_->DatIg->SetDate(Packed(today_.addDays(3)));
        window_->Elrendezes->SetItemIndex(1);
        // Gives null if the run returned another kind of form; the tests check for this before
        // they type.
        return qobject_cast<stocklists::TMyF1Form*>(window_->Run());
    }

    // Types the text into the opening-stock cell of the article and day as
    // the view takes a typed entry.
    static void Type(stocklists::TMyF1Form& sheets, const char* article, int day, const QString& text)
    {
        TF1Book6& book = sheets.F1Book();
        book.SetSheet(1);
        const int row = RowOf(book, 1, QString::fromLatin1(article));
        ASSERT_GT(row, 0) << article;
        // Day 0 is today, in column 3, so day 1 is typed into column 4.
        book.SetActiveCell(row, 3 + day);
        sheets.SheetView().StartEditing(text, false);
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(sheets.SheetView().IsEditing());
        sheets.SheetView().CommitEditing();
    }

    // A saved voucher as read back from the files. The lines are keyed by article, so a second
    // line of the same article would replace the first.
    struct TRequisition {
        QByteArray number;
        QDate date;
        std::map<QString, double> lines;
        uint16_t movement = 0;
    };
    static std::vector<TRequisition> Requisitions()
    {
        TTopMan man;
        std::vector<TRequisition> found;
        // Type 10 followed by zeros is the lowest key of that type; the walk ends at the first
        // header of another type.
        uint8_t key[255] = {10};
        schema::BIZFEJ_Record header{};
        for (bool on = man.Bizfej()->btrv(engine::op::kGetGreaterOrEqual, &header, 0, key); on && header.btip == 10;
             on = man.Bizfej()->btrv(engine::op::kGetNext, &header, 0, key)) {
            // VR2 of the fixture also has an etip of 253 but a blank partner, so the partner has
            // to be tested too.
            if (header.etip != 253 || std::memcmp(header.ugyf, "IGENY1", 6) != 0)
                continue;
            TRequisition requisition;
            requisition.number = QByteArray(header.bszam, 8);
            requisition.date = QDate(header.tdatum[0] * 100 + header.tdatum[1], header.tdatum[2], header.tdatum[3]);
            for (int line = 1; line <= header.tetdb; ++line) {
                uint8_t itemKey[255] = {};
                std::memcpy(itemKey, &header, 12);
                // An item's key is the 12 bytes of its header and the line number in one byte.
                // Lines that can't be found are left out of the result, so a test on the number of
                // lines would notice them.
                itemKey[12] = uint8_t(line);
                schema::BIZTET_Record item{};
                if (man.Biztet()->btrv(engine::op::kGetEqual, &item, 0, itemKey)) {
                    requisition.lines[QString::fromLatin1(item.ckod, 8).trimmed()] = item.menny;
                    requisition.movement = item.kod;
                }
            }
            found.push_back(requisition);
        }
        return found;
    }

    // The requisition lines' movement code and the vouchers' partner, by
    // which they are told from the fixture's earlier requisition.
    static void AddMovement(TTopMan& man)
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        KeszDiagPut(partner.kod, 6, "IGENY1");
        KeszDiagPut(partner.nev, 40, "Sajat igenyles");
        partner.ervenyes = 1;
        InsertRecord(man.Ugyfel(), partner);
        // Saved requisitions carry this partner, and Requisitions() looks for the same code.
        Sysr().ugyf = "IGENY1";
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = 10;
        KeszDiagPut(movement.nev, 40, "Vevoi rendeles");
        // Character fields are kept filled with blanks, not zeros.
        for (char* account : {movement.fk1, movement.fk2, movement.fk3, movement.fk4})
            KeszDiagPut(account, 8, "");
        movement.ervenyes = 1;
        InsertRecord(man.Mozgas(), movement);
    }

    QDate today_;
    QPointer<stocklists::TKeszDiag> window_;
    const uint16_t savedMovement_;
    const QByteArray savedPartner_;
};

// Typed quantities become requisitions: retyping a cell keeps its one entry
// with the last quantity, written bold; the button saves a voucher a date
// of type 10 qualified 253, which the next run does not count as an order.
TEST_F(KeszDiagRequisitionTest, TypedQuantitiesAreSavedAsAVoucherPerDate)
{
    QPointer<stocklists::TMyF1Form> sheets = StockChangeSheets();
    ASSERT_NE(sheets, nullptr);
    ASSERT_NE(sheets->BtnIgenyles, nullptr);
    EXPECT_EQ(sheets->BtnIgenyles->text(), QStringLiteral("Igénylés"));
    Type(*sheets, "A1", 1, QStringLiteral("5"));
    // Both a decimal comma and a decimal point are accepted, as 7,5 here and 2.25 below show.
    Type(*sheets, "A1", 1, QStringLiteral("7,5"));
    Type(*sheets, "A2", 1, QStringLiteral("2.25"));
    std::vector<stocklists::TRequisitionTable::TVoucher> typed = window_->Requisitions().Vouchers();
    // Both articles were typed for tomorrow, so they share one voucher with a line each.
    ASSERT_EQ(typed.size(), 1u);
    ASSERT_EQ(typed[0].Lines.size(), 2u) << "the retyped cell keeps one entry";
    EXPECT_DOUBLE_EQ(typed[0].Lines[0].Quantity, 7.5);
    EXPECT_DOUBLE_EQ(typed[0].Lines[1].Quantity, 2.25);
    // Whole quantities on: the company keeps no decimals of a quantity.
    Type(*sheets, "A1", 1, QStringLiteral("8"));
    Type(*sheets, "A2", 1, QStringLiteral("2"));
    Type(*sheets, "A1", 2, QStringLiteral("3"));
    Type(*sheets, "A2", 3, QStringLiteral("4"));
    // Three dates by now: tomorrow with two lines, and the two days after it with one line each.
    EXPECT_EQ(window_->Requisitions().Vouchers().size(), 3u);
    TF1Book6& book = sheets->F1Book();
    book.SetSheet(1);
    const int a1 = RowOf(book, 1, QStringLiteral("A1"));
    // Column 4 is tomorrow, which was typed into; column 3 is today and was left alone.
    EXPECT_TRUE(book.CellStyle(a1, 4).Bold);
    EXPECT_EQ(book.CellStyle(a1, 4).HAlign, SheetHAlignRight);
    EXPECT_FALSE(book.CellStyle(a1, 3).Bold) << "an untyped cell";

    sheets->BtnIgenyles->click();
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.LastBox().Text.toStdString(), "Az igénylés sikeresen elkészült");
    const std::vector<TRequisition> saved = Requisitions();
    ASSERT_EQ(saved.size(), 3u);
    // The vouchers are expected in date order, the first for tomorrow: 8 of A1 and 2 of A2.
    const std::map<QString, double> lines[] = {{{"A1", 8}, {"A2", 2}}, {{"A1", 3}}, {{"A2", 4}}};
    for (size_t n = 0; n < saved.size(); ++n) {
        EXPECT_EQ(saved[n].date, today_.addDays(int(n) + 1)) << n;
        EXPECT_EQ(saved[n].lines, lines[n]) << n;
        EXPECT_EQ(saved[n].movement, 10) << n;
    }
    EXPECT_NE(saved[0].number, saved[1].number);
    // A successful save empties the table, so another click doesn't save the same quantities
    // again.
    EXPECT_TRUE(window_->Requisitions().Empty());

    QPointer<TF1Form> again = window_->Run();
    const int row = RowOf(again->F1Book(), 2, QStringLiteral("A1"));
    again->F1Book().SetSheet(2);
    // Tomorrow's requirement of A1 remains the 3 of VR1, although a requisition for 8 of it now
    // stands in the files.
    EXPECT_DOUBLE_EQ(again->F1Book().Number(row, 4), 3) << "a requisition is no order";
}

// A voucher the save refuses (a row left under its key) refuses them all:
// every record file stays byte for byte, the typed quantities stay for
// another try and the date is told; once the row is gone they are saved.
TEST_F(KeszDiagRequisitionTest, ARefusedVoucherSavesNoneAndKeepsTheTypedQuantities)
{
    QPointer<stocklists::TMyF1Form> sheets = StockChangeSheets();
    ASSERT_NE(sheets, nullptr);
    Type(*sheets, "A1", 1, QStringLiteral("5"));
    Type(*sheets, "A1", 2, QStringLiteral("6"));
    Type(*sheets, "A2", 3, QStringLiteral("7"));
    // The number the second requisition takes, with a row already under it.
    vouchers::THeader header = vouchers::ZeroHeader();
    vouchers::TVoucherSettings settings = vouchers::TVoucherSettings::Current();
    // Numbering is switched on in this copy of the settings, so that the number asked for below is
    // the one the first requisition is due to get.
    settings.autoNumbering = true;
    vouchers::InitVoucherHeader(settings, header, true);
    header.btip = 10;
    {
        TTopMan man;
        vouchers::AssignNextVoucherNumber(settings, man.Bizfej(), header);
        QByteArray number(header.bszam, 8);
        // Splits the number at its trailing digits and raises them by one in the same width:
        // VR000123 would become VR000124.
        int digits = int(number.size());
        while (digits > 0 && std::isdigit(uchar(number[digits - 1])))
            --digits;
        const QByteArray tail = QByteArray::number(number.mid(digits).toLongLong() + 1)
                                    .rightJustified(number.size() - digits, '0');
        std::memcpy(header.bszam, (number.left(digits) + tail).constData(), 8);
        auto stray = Zero<schema::BIZTET_Record>();
        std::memcpy(&stray, &header, 12);
        stray.sor = 1;
        KeszDiagPut(stray.ckod, 8, "A1");
        InsertRecord(man.Biztet(), stray);
    }
    // Copied after the stray row is in, so the comparison shows just what the refused save leaves
    // behind.
    const TStoreCopy before = CopyOfEveryRecordFile({PrgIni().DataDir, PrgIni().ProgramDir});
    const size_t shown = boxes_.Boxes().size();
    sheets->BtnIgenyles->click();
    // An empty text means that no file differs, so the first voucher, whose number was free,
    // hasn't stayed either.
    EXPECT_EQ(ChangedFiles(before, CopyOfEveryRecordFile({PrgIni().DataDir, PrgIni().ProgramDir})), QString());
    ASSERT_GT(boxes_.Boxes().size(), shown);
    // The date told is the second one typed, that of the voucher which met the stray row.
    EXPECT_TRUE(boxes_.LastBox().Text.contains(today_.addDays(2).toString(QStringLiteral("yyyy.MM.dd"))))
        << boxes_.LastBox().Text.toStdString();
    // Looks through the boxes since the click, so that a success message ahead of the refusal
    // would be noticed too.
    for (size_t n = shown; n < boxes_.Boxes().size(); ++n)
        EXPECT_NE(boxes_.Boxes()[n].Text, QStringLiteral("Az igénylés sikeresen elkészült"));
    EXPECT_EQ(window_->Requisitions().Vouchers().size(), 3u);
    EXPECT_TRUE(Requisitions().empty());

    {
        TTopMan man;
        uint8_t key[255] = {};
        std::memcpy(key, &header, 12);
        key[12] = 1;
        schema::BIZTET_Record stray{};
        // The delete below applies to the record this read positions on.
        ASSERT_TRUE(man.Biztet()->btrv(engine::op::kGetEqual, &stray, 0, key));
        ASSERT_TRUE(man.Biztet()->btrv(engine::op::kDelete, &stray, 0, key));
    }
    // The same window saves the kept quantities without anything being typed again.
    sheets->BtnIgenyles->click();
    EXPECT_EQ(Requisitions().size(), 3u);
}

// An article deleted after its quantity was typed refuses the requisitions
// before anything is written, naming the article and its date.
TEST_F(KeszDiagRequisitionTest, AnArticleGoneBeforeTheSaveRefusesThemAll)
{
    QPointer<stocklists::TMyF1Form> sheets = StockChangeSheets();
    ASSERT_NE(sheets, nullptr);
    Type(*sheets, "A1", 1, QStringLiteral("5"));
    Type(*sheets, "A2", 2, QStringLiteral("6"));
    {
        TTopMan man;
        uint8_t key[255] = {};
        // The code is padded with blanks to its width of 8, as it is stored.
        std::memcpy(key, "A2      ", 8);
        schema::CTORZS_Record article{};
        ASSERT_TRUE(man.Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key));
        ASSERT_TRUE(man.Ctorzs()->btrv(engine::op::kDelete, &article, 0, key));
    }
    const size_t shown = boxes_.Boxes().size();
    sheets->BtnIgenyles->click();
    ASSERT_GT(boxes_.Boxes().size(), shown);
    const QString told = boxes_.LastBox().Text;
    EXPECT_TRUE(told.contains(QStringLiteral("A2"))) << told.toStdString();
    // A2 was typed for the day after tomorrow, and that date has to be in the message together
    // with the code.
    EXPECT_TRUE(told.contains(today_.addDays(2).toString(QStringLiteral("yyyy.MM.dd")))) << told.toStdString();
    EXPECT_TRUE(Requisitions().empty()) << "the first date's voucher is not kept either";
    EXPECT_EQ(window_->Requisitions().Vouchers().size(), 2u);
}

// More lines on a date than a voucher holds continue in a further voucher.
TEST_F(KeszDiagRequisitionTest, ADateOfMoreThan255LinesMakesAFurtherVoucher)
{
    LoggedIn();
    const QDate tomorrow = QDate::currentDate().addDays(1);
    // The table is filled and saved directly, without a window; the test needs just the login and
    // the records.
    stocklists::TRequisitionTable table;
    {
        TTopMan man;
        AddMovement(man);
        // 256 different articles for one date, one more than a voucher holds. Each quantity is one
        // above its number, so the last article, Q0255, has 256.
        for (int n = 0; n < 256; ++n) {
            const QByteArray code = "Q" + QByteArray::number(n).rightJustified(4, '0');
            AddArticle(man, code.constData());
            table.Set(tomorrow, code, n + 1);
        }
    }
    TTopMan man;
    // Movement 10 and the partner set by AddMovement() are passed in by hand, and Requisitions()
    // recognises the vouchers by that partner.
    const stocklists::TRequisitionRun run =
        stocklists::SaveRequisitions(man, table, vouchers::TVoucherSettings::Current(), 10, Sysr().ugyf);
    ASSERT_TRUE(run.Saved) << run.Failure.toStdString();
    const std::vector<TRequisition> saved = Requisitions();
    ASSERT_EQ(saved.size(), 2u);
    // The first voucher is filled to its limit and the remaining line goes into a second one of
    // the same date.
    EXPECT_EQ(saved[0].lines.size(), 255u);
    EXPECT_EQ(saved[1].lines.size(), 1u);
    EXPECT_DOUBLE_EQ(saved[1].lines.at(QStringLiteral("Q0255")), 256);
    EXPECT_EQ(saved[1].date, tomorrow);
}

// The demo's customer order VR000901 wants 4 of the paper today: today's
// sheet takes them from its free stock.
TEST(DemoKeszDiagTest, TheDemosOrderLowersTodaysClosingStockOfThePaper)
{
    TestApplication();
    TTestInstallation installation;
    OpenDemoCompany(installation);
    // There is no login here, so the settings and today's date are loaded by hand before the
    // window is constructed.
    LoadSystemParameters(Sysr());
    Ert().Load();
    Kesz().Load();
    TPrfStdDates::SetToday();
    TMessageBoxAnswerer boxes;
    QPointer<stocklists::TKeszDiag> window = new stocklists::TKeszDiag(nullptr);
    const QDate today = QDate::currentDate();
    // Two days give two sheets, enough to compare today's closing stock with tomorrow's opening.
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
    // At least 4 rather than exactly 4, which leaves room for other orders of the paper due today.
    EXPECT_GE(book.Number(row, 4), 4);
    // No receipt enters here: the closing stock is the opening stock less the requirement.
    EXPECT_DOUBLE_EQ(book.Number(row, 7), book.Number(row, 3) - book.Number(row, 4));
    const double closing = book.Number(row, 7);
    book.SetSheet(2);  // the same articles in the same rows
    EXPECT_EQ(book.Text(row, 1).trimmed(), QStringLiteral("P0001"));
    EXPECT_DOUBLE_EQ(book.Number(row, 3), closing) << "today's closing is tomorrow's opening";
    // The window is deleted while the installation it reads still exists; the local installation
    // goes at the end of the test.
    delete window.data();
    // Empties the shared dictionary cache, so that a later test with another installation doesn't
    // start from this one's entries.
    dict::ClearCache();
}

// The demo's planner tour holds the order VR006501 of two blue pens: the
// order list offers it and shows its item.
TEST(DemoKeszDiagTest, TheDemosTourOrderIsOfferedWithItsItem)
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
    window->show();
    // The entry for all orders and the single order of the tour.
    ASSERT_EQ(window->rendelesek->count(), 2);
    EXPECT_TRUE(window->rendelesek->itemText(1).startsWith(QStringLiteral("10-VR006501-")));
    // The brackets close the entry with the partner code, here filled in, where the orders of the
    // login fixture leave six blanks.
    EXPECT_TRUE(window->rendelesek->itemText(1).endsWith(QStringLiteral(" [V00001]")));
    window->rendelesek->setCurrentIndex(1);
    ASSERT_EQ(window->XLVtetel->topLevelItemCount(), 1);
    EXPECT_EQ(window->XLVtetel->topLevelItem(0)->text(0), QStringLiteral("P0002"));
    EXPECT_EQ(window->XLVtetel->topLevelItem(0)->text(1), QStringLiteral("Golyóstoll kék"));
    delete window.data();
    dict::ClearCache();
}

} // namespace
