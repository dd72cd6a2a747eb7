// The batch page's figures over one company of two business years: batch
// counts, customer and supplier orders, free stock and what to order, a
// batch's movements across the years; the notes sheet shared by users.
#include "app/managers/itemmanager/ItemBatches.h"
#include "app/managers/itemmanager/ItemBatchesPage.h"
#include "app/managers/itemmanager/ItemBatchesPrint.h"
#include "app/managers/itemmanager/ItemNotes.h"

#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/settings/Tert.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetview/TSheetView.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/RENFUJ.h"
#include "schema/records/RENTUJ.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <cstring>

namespace {

// Seven characters for 8-byte code fields, so the stored form ends in one blank, "CHARGE1 ". A
// test that compares raw record bytes has to include that blank.
constexpr const char* kArticle = "CHARGE1";

// Fills a fixed-width record field the way the tables hold it: blanks over the whole width first,
// then the text, with no terminating zero. Text longer than the width is cut. "B1" in a field of 8
// becomes B1 and six blanks.
void Put(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::min(std::strlen(text), size_t(width)));
}

// Builds a fresh company for each test. The Add helpers write rows through their own TTopMan and
// close it again, so the code under test opens the tables afresh and sees the finished rows.
class ItemBatchesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        // These are the two years that AddBatchRow can write to, given there as the numbers 6 and
        // 7. A row for another year would need its tables created here first.
        for (const char* year : {"06", "07"})
            CreateCompanyTables(installation_, QString::fromLatin1(year));
        // The article lives only in memory. The figures are computed from this record as passed
        // in, so a test may change charge without touching a table; the print test inserts it
        // because it reads the article table.
        article_ = Zero<schema::CTORZS_Record>();
        Put(article_.ckod, 8, kArticle);
        // Not zero, so the article counts as kept by batch. Tests for the other case set it to 0.
        article_.charge = 2;
    }

    // A batch row with its item row in its year; the voucher is a type-13
    // receipt or a type-14 issue by direction.
    void AddBatchRow(uint8_t year, uint8_t day, const char* number, const char* batch, uint8_t direction,
                     double quantity)
    {
        TTopMan man;
        // Set before the first table is asked for, so that both rows land in the tables of that
        // year.
        man.Year = year;
        auto row = Zero<schema::BIZMIN_Record>();
        // Direction 2 is a receipt, voucher type 13; the other direction used, 1, is an issue,
        // type 14.
        row.btip = direction == 2 ? 13 : 14;
        Put(row.bszam, 8, number);
        // The voucher date is three bytes with a two-digit year. The item's tdatum below has a
        // century byte in front, so 7 January 2007 is 7, 1, 7 here and 20, 7, 1, 7 there.
        row.bdatum[0] = year;
        row.bdatum[1] = 1;
        row.bdatum[2] = day;
        row.sor = 1;
        Put(row.charge, 15, batch);
        row.irany = direction;
        Put(row.ckod, 8, kArticle);
        Put(row.raktar, 6, "R1");
        row.sarzstip = 2;
        row.menny = quantity;
        InsertRecord(man.Bizmin(), row);
        auto item = Zero<schema::BIZTET_Record>();
        // Both records begin with the same key: type (1 byte), number (8), date (3) and line
        // number (1), 13 bytes in all. The copy ties the item row to its batch row and depends on
        // the two layouts staying equal there.
        std::memcpy(&item, &row, 13);
        const uint8_t date[4] = {20, year, 1, day};
        std::memcpy(item.tdatum, date, 4);
        Put(item.ckod, 8, kArticle);
        Put(item.ugyf, 6, "P1");
        Put(item.szoveg, 40, number);
        // The batch row holds a positive quantity and tells the direction in irany, while the item
        // row carries the sign. An issue of 4 is 4 in the batch row and -4 here.
        item.menny = float(direction == 2 ? quantity : -quantity);
        item.stat = 1;
        InsertRecord(man.Biztet(), item);
        man.CloseAll();
    }

    // Writes a type-10 voucher with a header and one line that share the status: 1 for a live
    // order, 0 for a void one that must not be counted.
    void AddCustomerOrder(const char* number, float quantity, uint8_t status)
    {
        TTopMan man;
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = 10;
        Put(header.bszam, 8, number);
        header.bdatum[0] = 7;
        header.bdatum[1] = 2;
        header.bdatum[2] = 1;
        header.stat = status;
        Put(header.ugyf, 6, "NINCS");
        InsertRecord(man.Bizfej(), header);
        auto item = Zero<schema::BIZTET_Record>();
        // Only type, number and date, 12 bytes, are taken over from the header. The thirteenth key
        // byte is the line number, which the next step fills in.
        std::memcpy(&item, &header, 12);
        item.sor = 1;
        Put(item.ckod, 8, kArticle);
        item.menny = quantity;
        item.stat = status;
        InsertRecord(man.Biztet(), item);
        man.CloseAll();
    }

    // An open supplier-order line whose status byte 1 (the first event) is given.
    void AddSupplierLine(const char* number, float quantity, uint8_t event1)
    {
        TTopMan man;
        auto header = Zero<schema::RENFUJ_Record>();
        Put(header.rszam, 8, number);
        header.stat = 1;
        // The only date the header gets, 07.05.09 as year, month, day. The tests read it through
        // OrderDateSource 2 and rely on source 4 finding nothing.
        header.datum2[0] = 7;
        header.datum2[1] = 5;
        header.datum2[2] = 9;
        InsertRecord(man.Renfuj(), header);
        auto line = Zero<schema::RENTUJ_Record>();
        Put(line.rszam, 8, number);
        line.sorsz = 1;
        Put(line.cikk, 8, kArticle);
        line.menny = quantity;
        line.stat = 1;
        // Status bytes are counted from 1 in the options, so OnTheWayStatusByte 1 reads this
        // element. The value 2 means on the way; the tests use 0 and 1 as values that do not.
        line.esemeny[0] = event1;
        InsertRecord(man.Rentuj(), line);
        man.CloseAll();
    }

    // Batches of 10 in; 10 in and 4 out; 6 in and 6 out.
    void AddThreeBatches()
    {
        // The stocks left are 10, 6 and 0: one batch untouched, one partly issued, one used up.
        // Most expected figures below derive from these three, so changing a quantity here shifts
        // them.
        AddBatchRow(7, 1, "B1", "TELE", 2, 10);
        AddBatchRow(7, 2, "B2", "BONTOTT", 2, 10);
        AddBatchRow(7, 3, "K1", "BONTOTT", 1, 4);
        AddBatchRow(7, 4, "B3", "ELFOGYOTT", 2, 6);
        AddBatchRow(7, 5, "K2", "ELFOGYOTT", 1, 6);
    }

    // Opens its own TTopMan at every call, so rows added since the last call are read as well.
    itemmanager::TBatchSummary Summary(const itemmanager::TBatchOptions& options, bool withLists = true)
    {
        TTopMan man;
        return itemmanager::ComputeBatchSummary(man, article_, options, withLists);
    }

    // Declared first and therefore destroyed last, after the members of the derived fixture too,
    // so the installation outlives the tables opened in it.
    TTestInstallation installation_;
    // Answers message boxes in place of a user, so that a test does not stop at one, and keeps
    // them for counting and reading.
    TMessageBoxAnswerer boxes_;
    schema::CTORZS_Record article_{};
};

TEST_F(ItemBatchesTest, FullOpenedAndUsedUpBatchesAreCountedApart)
{
    AddThreeBatches();
    const itemmanager::TBatchSummary summary = Summary({});
    // The used-up batch is in neither count: 10 in and none out is untouched, 10 - 4 = 6 is partly
    // issued, 6 - 6 = 0 is left out. It still appears in the batch list checked below.
    EXPECT_EQ(summary.Counts.untouched, 1);
    EXPECT_DOUBLE_EQ(summary.Counts.untouchedTotal, 10);
    EXPECT_EQ(summary.Counts.partlyIssued, 1);
    EXPECT_DOUBLE_EQ(summary.Counts.partlyIssuedRemainder, 6);
    ASSERT_EQ(summary.Batches.size(), 3u);
    for (const auto& [batch, stock] : {std::pair{"TELE", 10.0}, {"BONTOTT", 6.0}, {"ELFOGYOTT", 0.0}}) {
        // Looked up by name, so the test does not depend on the order of the list.
        const auto found = std::find_if(summary.Batches.begin(), summary.Batches.end(),
                                        [&](const auto& row) { return row.Batch == QLatin1String(batch); });
        ASSERT_NE(found, summary.Batches.end()) << batch;
        EXPECT_DOUBLE_EQ(found->Stock, stock) << batch;
        EXPECT_EQ(found->Warehouse, QStringLiteral("R1"));
    }
}

// r = full batches - customer orders (+ opened) (+ on the way).
TEST_F(ItemBatchesTest, FreeStockAndWhatToOrderFollowTheOptions)
{
    AddThreeBatches();
    AddCustomerOrder("R1", 3, 1);
    // Void, so its 50 must not reach the customer orders; they stay at 3.
    AddCustomerOrder("RVOID", 50, 0);
    AddSupplierLine("S1", 5, 2);
    // Its first event is 0, so its 7 are not on the way. Counting them would give 12 in place of
    // 5.
    AddSupplierLine("S2", 7, 0);
    // The sum works in numbers of batches, not in quantities: one full batch, three ordered, one
    // opened, five on the way. The cases give 1 - 3 = -2, 1 + 1 - 3 = -1, 1 + 5 - 3 = 3 and 1 + 1
    // + 5 - 3 = 4. A negative result is what to order, a positive one is free, and the other
    // figure is 0.
    const struct {
        bool openedAsFull, onTheWay;
        double toOrder, free;
    } cases[] = {
        {false, false, 2, 0},
        {true, false, 1, 0},
        {false, true, 0, 3},
        {true, true, 0, 4},
    };
    for (const auto& c : cases) {
        itemmanager::TBatchOptions options;
        options.OpenedAsFull = c.openedAsFull;
        options.CountOnTheWay = c.onTheWay;
        options.OnTheWayStatusByte = 1;
        const itemmanager::TBatchSummary summary = Summary(options);
        SCOPED_TRACE(testing::Message() << c.openedAsFull << c.onTheWay);
        EXPECT_DOUBLE_EQ(summary.CustomerOrdered, 3);
        // Reported in all four cases, even where the option keeps it out of the sum.
        EXPECT_DOUBLE_EQ(summary.OnTheWay, 5);
        EXPECT_DOUBLE_EQ(summary.ToOrder, c.toOrder);
        EXPECT_DOUBLE_EQ(summary.Free, c.free);
    }
}

TEST_F(ItemBatchesTest, SupplierLinesShowTheirDateAndWhetherOnTheWay)
{
    AddThreeBatches();
    AddSupplierLine("S1", 5, 2);
    // An event of 1 is set but is not the on-the-way value, so the line is listed without the
    // mark.
    AddSupplierLine("S2", 7, 1);
    itemmanager::TBatchOptions options;
    options.OnTheWayStatusByte = 1;
    options.OrderDateSource = 2;
    itemmanager::TBatchSummary summary = Summary(options);
    ASSERT_EQ(summary.SupplierOrders.size(), 2u);
    EXPECT_TRUE(summary.SupplierOrders[0].OnTheWay);
    EXPECT_FALSE(summary.SupplierOrders[1].OnTheWay);
    EXPECT_EQ(summary.SupplierOrders[0].Date, QStringLiteral("07.05.09"));
    EXPECT_TRUE(summary.Warning.isEmpty());

    options.OrderDateSource = 4;
    // The header has no date for this source, so a fixed text stands in the column instead of an
    // empty date.
    EXPECT_EQ(Summary(options).SupplierOrders[0].Date, QStringLiteral("Nincs adat"));

    // A status byte past the line's status bytes: nothing on the way, said.
    options.OnTheWayStatusByte = 21;
    summary = Summary(options);
    EXPECT_DOUBLE_EQ(summary.OnTheWay, 0);
    EXPECT_FALSE(summary.SupplierOrders[0].OnTheWay);
    EXPECT_FALSE(summary.Warning.isEmpty());
}

TEST_F(ItemBatchesTest, ABatchsMovementsComeFromEveryYearOldestFirst)
{
    // The later year is written first, so the expected order can't come from the order of
    // insertion. The third row belongs to another batch and must be filtered out.
    AddBatchRow(7, 9, "K7", "VANDOR", 1, 3);
    AddBatchRow(6, 20, "B6", "VANDOR", 2, 8);
    AddBatchRow(7, 10, "MAS", "MASIK", 2, 1);
    TTopMan man;
    // The two kind names are given with the issue first and the receipt second: direction 1 yields
    // "Ki", direction 2 yields "Be". The voucher text is the type, a dash and the number without
    // its padding.
    const std::vector<itemmanager::TMovementRow> rows =
        itemmanager::BatchMovements(man, kArticle, QStringLiteral("VANDOR"), QStringLiteral("R1"), {"Ki", "Be"});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Voucher, QStringLiteral("13-B6"));
    EXPECT_EQ(rows[0].Kind, QStringLiteral("Be"));
    EXPECT_DOUBLE_EQ(rows[0].Quantity, 8);
    EXPECT_EQ(rows[1].Voucher, QStringLiteral("14-K7"));
    EXPECT_EQ(rows[1].Kind, QStringLiteral("Ki"));
}

TEST_F(ItemBatchesTest, AnArticleNotKeptByBatchListsEveryItemRow)
{
    article_.charge = 0;
    AddBatchRow(7, 1, "B1", "X", 2, 10);
    AddCustomerOrder("R1", 3, 1);
    const itemmanager::TBatchSummary summary = Summary({});
    EXPECT_FALSE(summary.BatchKept);
    // One row is the receipt and the other the customer order line, as both are item rows of the
    // article. The batch row written with the receipt does not produce a batch, and the order for
    // 3 does not produce anything to order.
    EXPECT_EQ(summary.Movements.size(), 2u);
    EXPECT_TRUE(summary.Batches.empty());
    EXPECT_DOUBLE_EQ(summary.ToOrder, 0);
}

// Two users: the second save of a file loaded before the first save is
// refused and the first user's notes stay.
TEST_F(ItemBatchesTest, NotesSavedMeanwhileByAnotherAreNotOverwritten)
{
    const QString path = QDir(TTopMan().DefaultFolder).filePath(QStringLiteral("Note504.xls"));
    // Two objects on one path play the two users. Both load while no file exists yet, so the first
    // save makes the second user's state out of date.
    itemmanager::TItemNotesFile first(path), second(path);
    TF1Book6 firstBook, secondBook;
    // With no file to read, the sheet starts from the headings, split at the bars into row 1. Rows
    // and columns count from 1.
    first.Load(firstBook, QStringLiteral("Cikkszám|Megnevezés|Charge|Megjegyzés"), QStringLiteral("10,30,15,40"));
    second.Load(secondBook, QStringLiteral("Cikkszám|Megnevezés|Charge|Megjegyzés"), QStringLiteral("10,30,15,40"));
    EXPECT_EQ(firstBook.Text(1, 3), QStringLiteral("Charge"));
    // The widths are a comma-separated list, one per heading.
    EXPECT_EQ(firstBook.ColWidth(2), 30 * 256) << "characters";
    EXPECT_EQ(firstBook.ColWidth(4), 40 * 256);
    // The paste goes into the row of the active cell, whatever its column: article, name and batch
    // land in columns 1 to 3.
    firstBook.SetActiveCell(2, 4);
    ASSERT_TRUE(itemmanager::PasteArticle(firstBook, "CHARGE1", "Első", "TELE"));
    QString message;
    ASSERT_TRUE(first.Save(firstBook, message)) << message.toStdString();
    secondBook.SetText(2, 1, QStringLiteral("MASIK"));
    EXPECT_FALSE(second.Save(secondBook, message));
    EXPECT_EQ(message, QStringLiteral("A jegyzetlapot közben más mentette"));

    TF1Book6 reread;
    // Loading again picks up the first user's rows, and with them the right to save, which is
    // checked below.
    second.Load(reread, {}, {});
    EXPECT_EQ(reread.Text(2, 1), QStringLiteral("CHARGE1"));
    EXPECT_EQ(reread.Text(2, 3), QStringLiteral("TELE"));
    // No ".new" file may remain beside the notes, neither from the accepted save nor from the
    // refused one.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".new")));
    EXPECT_TRUE(second.Save(reread, message));

    // Row 1 holds the headings, so a paste there is refused. Clearing likewise empties the rows
    // below and keeps the headings.
    reread.SetActiveCell(1, 1);
    EXPECT_FALSE(itemmanager::PasteArticle(reread, "X", "Y", ""));
    itemmanager::ClearNotes(reread);
    EXPECT_TRUE(reread.Text(2, 1).isEmpty());
    EXPECT_EQ(reread.Text(1, 1), QStringLiteral("Cikkszám"));
}

// The page over the same company, driven through its controls.
class ItemBatchesPageTest : public ItemBatchesTest {
protected:
    void SetUp() override
    {
        // Qt needs the application object before the first widget is created.
        TestApplication();
        ItemBatchesTest::SetUp();
        // Indexes 0 to 25; the entries not set below stay empty.
        texts_ = QStringList(26);
        texts_[20] = QStringLiteral("Charge szerinti készlet");
        // The three texts describe the same twelve print columns: upper heading, lower heading and
        // width. An empty part keeps its column, as with the second column under "Bontott", so all
        // three must keep twelve parts.
        texts_[21] = QStringLiteral("Cikk|Név|Rendelt|Bontott||Teljes||Összes||Rendelendő|Úton|Szabad");
        texts_[22] = QStringLiteral("|||db|menny|db|menny|db|menny|||");
        texts_[23] = QStringLiteral("8,20,8,5,8,5,8,5,8,8,8,8");
        // Entry 0 names the issue and entry 1 the receipt, the same order in which BatchMovements
        // takes them.
        texts_[0] = QStringLiteral("Ki");
        texts_[1] = QStringLiteral("Be");
        texts_[24] = QStringLiteral("Cikkszám|Megnevezés|Charge|Megjegyzés");
        texts_[25] = QStringLiteral("10,30,15,40");
        // The context holds pointers to these members. The pages are locals of the test bodies, so
        // they are gone before the members are.
        context_.Tables = &tables_;
        context_.Texts = &texts_;
        // The settings are shared by the whole process. The value is put back in TearDown so that
        // a test which changes it does not affect the next one.
        savedOnTheWayByte_ = Ert().rendelvisz;
        Ert().rendelvisz = 1;
        Put(article_.cnev, 40, "Charge cikk");
    }

    void TearDown() override
    {
        Ert().rendelvisz = savedOnTheWayByte_;
        tables_.CloseAll();
    }

    // The code is what links a partner to a movement: AddBatchRow writes "P1" into each item row.
    void AddPartner(const char* code, const char* name, uint16_t postCode, const char* city, const char* street)
    {
        TTopMan man;
        auto partner = Zero<schema::UGYFEL_Record>();
        Put(partner.kod, 6, code);
        Put(partner.nev, 40, name);
        partner.irsz = postCode;
        Put(partner.varos, 30, city);
        Put(partner.utca, 30, street);
        InsertRecord(man.Ugyfel(), partner);
        man.CloseAll();
    }

    // Formats with the configured number of quantity decimals, so the expected texts follow that
    // setting.
    static QString Quantity(double value) { return TPrfStdNumbers::FloatToFixed(value, Sysr().kpmenytiz); }

    static QStringList Column(const QTreeWidget* list, int column)
    {
        QStringList texts;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            texts << list->topLevelItem(row)->text(column);
        return texts;
    }

    QString NotesPath() const { return QDir(tables_.DefaultFolder).filePath(QStringLiteral("Note504.xls")); }

    TTopMan tables_;
    QStringList texts_;
    TItemManagerContext context_;
    uint8_t savedOnTheWayByte_ = 0;
};

TEST_F(ItemBatchesPageTest, FiguresFollowEveryLoadAndBothOptions)
{
    AddThreeBatches();
    AddCustomerOrder("R1", 3, 1);
    AddSupplierLine("S1", 5, 2);
    AddSupplierLine("S2", 7, 0);
    TItemBatchesPage page(context_, nullptr);
    page.LoadArticle(article_);
    EXPECT_EQ(page.VevoRendeles->text(), Quantity(3));
    EXPECT_EQ(page.TeljesCharge->text(), QStringLiteral("1"));
    EXPECT_EQ(page.TeljesMenny->text(), Quantity(10));
    EXPECT_EQ(page.BontottCharge->text(), QStringLiteral("1"));
    EXPECT_EQ(page.BontottMenny->text(), Quantity(6));
    EXPECT_EQ(page.Osszesen->text(), QStringLiteral("2"));
    // The total adds the full and the opened batches: 1 + 1 = 2 batches holding 10 + 6 = 16.
    EXPECT_EQ(page.OsszesenMenny->text(), Quantity(16));
    EXPECT_EQ(page.UtonLevo->text(), Quantity(5));
    EXPECT_EQ(page.Rendelendo->text(), Quantity(2));
    EXPECT_EQ(page.SzabadKeszlet->text(), Quantity(0));
    EXPECT_EQ(Column(page.LvVevoRendeles, 0), QStringList{QStringLiteral("R1")});
    // S1 is on the way and marked with X; S2 is not and shows a single blank, not an empty text.
    EXPECT_EQ(Column(page.LvSzallitoRendeles, 2), (QStringList{QStringLiteral("X"), QStringLiteral(" ")}));

    // Each tick computes again; so does a load of the same article.
    page.BontottTeljeskent->setChecked(true);
    EXPECT_EQ(page.Rendelendo->text(), Quantity(1));
    page.UtonKeszletben->setChecked(true);
    EXPECT_EQ(page.Rendelendo->text(), Quantity(0));
    EXPECT_EQ(page.SzabadKeszlet->text(), Quantity(4));
    page.UtonKeszletben->setChecked(false);
    page.BontottTeljeskent->setChecked(false);
    // Orders rise to 4 against one full batch, so 3 are to be ordered. The page must not reuse
    // figures because the article is the same.
    AddCustomerOrder("R2", 1, 1);
    page.LoadArticle(article_);
    EXPECT_EQ(page.VevoRendeles->text(), Quantity(4));
    EXPECT_EQ(page.Rendelendo->text(), Quantity(3));
}

TEST_F(ItemBatchesPageTest, TheFirstBatchIsSelectedAndAMovementShowsItsPartner)
{
    AddThreeBatches();
    AddPartner("P1", "Elso Kft", 1111, "Budapest", "Fo utca 1");
    TItemBatchesPage page(context_, nullptr);
    page.LoadArticle(article_);
    ASSERT_EQ(page.LvCharge->topLevelItemCount(), 3);
    ASSERT_EQ(page.LvCharge->currentItem(), page.LvCharge->topLevelItem(0));

    const struct {
        const char* batch;
        QStringList vouchers, kinds;
    } batches[] = {
        {"TELE", {"13-B1"}, {"Be"}},
        {"BONTOTT", {"13-B2", "14-K1"}, {"Be", "Ki"}},
        {"ELFOGYOTT", {"13-B3", "14-K2"}, {"Be", "Ki"}},
    };
    for (int row = 0; row < page.LvCharge->topLevelItemCount(); ++row) {
        // Changing the current item refills the movement list before the call returns. Row 0 is
        // already current after the load, so its movements must have been filled by the load
        // itself.
        page.LvCharge->setCurrentItem(page.LvCharge->topLevelItem(row));
        const QString batch = page.LvCharge->currentItem()->text(0);
        SCOPED_TRACE(batch.toStdString());
        const auto expected = std::find_if(std::begin(batches), std::end(batches),
                                           [&](const auto& c) { return batch == QLatin1String(c.batch); });
        ASSERT_NE(expected, std::end(batches));
        EXPECT_EQ(Column(page.LvMozgas, 0), expected->vouchers);
        EXPECT_EQ(Column(page.LvMozgas, 5), expected->kinds);
    }

    // Changing the batch leaves no movement selected, so no partner is shown until one is picked.
    EXPECT_TRUE(page.MozgasPartner->text().isEmpty());
    page.LvMozgas->setCurrentItem(page.LvMozgas->topLevelItem(0));
    EXPECT_EQ(page.MozgasPartner->text(), QStringLiteral("Elso Kft"));
    EXPECT_EQ(page.MozgasCim->text(), QStringLiteral("1111 Budapest Fo utca 1"));
}

TEST_F(ItemBatchesPageTest, AnArticleNotKeptByBatchShowsNoBatchFiguresAndMarksOwnValueNotes)
{
    article_.charge = 0;
    AddBatchRow(7, 1, "B1", "X", 2, 10);
    {
        TTopMan man;
        // Written by hand because AddBatchRow makes only types 13 and 14. Type 12 with etip 1 is
        // the row that must get the mark.
        auto item = Zero<schema::BIZTET_Record>();
        item.btip = 12;
        Put(item.bszam, 8, "SZL1");
        item.bdatum[0] = 7;
        item.bdatum[1] = 3;
        item.bdatum[2] = 1;
        item.sor = 1;
        Put(item.ckod, 8, kArticle);
        item.menny = 2;
        item.etip = 1;
        item.stat = 1;
        InsertRecord(man.Biztet(), item);
        man.CloseAll();
    }
    TItemBatchesPage page(context_, nullptr);
    page.LoadArticle(article_);
    // The labels must be empty, not zero. The customer order figure is not in the list, since it
    // does not depend on batches.
    for (const QLabel* figure : {page.TeljesCharge, page.TeljesMenny, page.BontottCharge, page.BontottMenny,
                                 page.Osszesen, page.OsszesenMenny, page.Rendelendo, page.UtonLevo,
                                 page.SzabadKeszlet})
        EXPECT_TRUE(figure->text().isEmpty()) << figure->objectName().toStdString();
    EXPECT_EQ(page.LvCharge->topLevelItemCount(), 0);
    ASSERT_EQ(page.LvMozgas->topLevelItemCount(), 2);
    for (int row = 0; row < 2; ++row) {
        const QTreeWidgetItem* movement = page.LvMozgas->topLevelItem(row);
        // The two sides agree only if the icon is present on 12-SZL1 and absent on the other row.
        EXPECT_EQ(movement->icon(0).isNull(), movement->text(0) != QStringLiteral("12-SZL1"))
            << movement->text(0).toStdString();
    }
}

TEST_F(ItemBatchesPageTest, AWrongOnTheWayParameterIsSaidOnce)
{
    AddThreeBatches();
    // Lies past the line's status bytes, so each computation returns a warning. Two loads and a
    // tick compute three times, yet one box may appear.
    Ert().rendelvisz = 21;
    TItemBatchesPage page(context_, nullptr);
    page.LoadArticle(article_);
    page.LoadArticle(article_);
    page.BontottTeljeskent->setChecked(true);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("rendelvisz")));
}

TEST_F(ItemBatchesPageTest, NotesPastedSavedOnLeavingAndClearedThroughTheButtons)
{
    AddThreeBatches();
    TItemBatchesPage page(context_, nullptr);
    // Created before anything is saved, so its sheet dates from before the first save below.
    TItemBatchesPage otherUser(context_, nullptr);
    page.LoadArticle(article_);
    const QString batch = page.LvCharge->currentItem()->text(0);
    // Refers to the page's own book, so it shows pastes and clearing directly and is valid as long
    // as the page is.
    TF1Book6& book = *page.F1Note->Book();
    EXPECT_EQ(book.Text(1, 3), QStringLiteral("Charge"));

    page.Lapok->setCurrentIndex(TItemBatchesPage::tabNotes);
    book.SetActiveCell(1, 1);
    // The active cell is in the heading row, so the button must change nothing. The box count
    // further down also shows that no message came up.
    page.Beilleszt->click();
    EXPECT_TRUE(book.Text(2, 1).isEmpty());
    book.SetActiveCell(2, 4);
    page.Beilleszt->click();
    EXPECT_EQ(book.Text(2, 1), QString::fromLatin1(kArticle));
    EXPECT_EQ(book.Text(2, 2), QStringLiteral("Charge cikk"));
    EXPECT_EQ(book.Text(2, 3), batch);
    // Pasting changes only the sheet; the file appears when the notes tab is left.
    EXPECT_FALSE(QFile::exists(NotesPath()));
    page.Lapok->setCurrentIndex(TItemBatchesPage::tabBatches);
    ASSERT_TRUE(QFile::exists(NotesPath()));
    {
        TF1Book6 reread;
        itemmanager::TItemNotesFile(NotesPath()).Load(reread, {}, {});
        EXPECT_EQ(reread.Text(2, 3), batch);
    }

    // The other user loaded before that save: his save is refused, said.
    otherUser.F1Note->Book()->SetText(2, 1, QStringLiteral("MASIK"));
    otherUser.Mentes->click();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A jegyzetlapot közben más mentette"));

    page.Torles->click();
    EXPECT_TRUE(book.Text(2, 1).isEmpty());
    EXPECT_EQ(book.Text(1, 1), QStringLiteral("Cikkszám"));
    // Clearing too reaches the file only with a save. This one is accepted because the page itself
    // made the last save, so the box count stays at 1.
    page.Mentes->click();
    TF1Book6 reread;
    itemmanager::TItemNotesFile(NotesPath()).Load(reread, {}, {});
    EXPECT_TRUE(reread.Text(2, 1).isEmpty());
    EXPECT_EQ(boxes_.Boxes().size(), 1u);
}

// Both prints read the records, one row of 12 columns per article; "Minden
// cikk" takes the valid batch-kept articles of kind 5 only.
TEST_F(ItemBatchesPageTest, TheBatchPrintWritesTwelveColumnsPerArticle)
{
    AddThreeBatches();
    AddCustomerOrder("R1", 3, 1);
    AddSupplierLine("S1", 5, 2);
    {
        TTopMan man;
        article_.isz = 5;
        article_.stat = 1;
        InsertRecord(man.Ctorzs(), article_);
        // Each extra article fails one condition only: NEMCHG is valid but has charge 0, TOROLT
        // has charge 2 but status 0. Both copy kind 5 from the article above.
        for (const auto& [code, stat, charge] : {std::tuple{"NEMCHG", 1, 0}, {"TOROLT", 0, 2}}) {
            auto other = article_;
            Put(other.ckod, 8, code);
            other.stat = uint8_t(stat);
            other.charge = uint8_t(charge);
            InsertRecord(man.Ctorzs(), other);
        }
        man.CloseAll();
    }
    const std::vector<schema::CTORZS_Record> articles = itemmanager::BatchKeptArticles(tables_);
    ASSERT_EQ(articles.size(), 1u);
    EXPECT_EQ(QByteArray(articles[0].ckod, 8), QByteArray("CHARGE1 "));

    TItemBatchesPage page(context_, nullptr);
    // Set without loading an article, so the print has to compute its own figures while still
    // following the page's options.
    page.UtonKeszletben->setChecked(true);
    TF1Book6 book;
    page.WritePrint(book, articles);
    int row = 1;
    // Searches for the article's row rather than fixing its number, since title lines may stand
    // above. The two heading rows must come directly before it.
    while (row < 40 && book.Text(row, 1) != QString::fromLatin1(kArticle))
        ++row;
    ASSERT_LT(row, 40) << "no article row";
    EXPECT_EQ(book.Text(row - 2, 4), QStringLiteral("Bontott"));
    EXPECT_EQ(book.Text(row - 1, 5), QStringLiteral("menny"));
    // With the 5 on the way counted, 1 + 5 - 3 = 3 are free and nothing is to be ordered. The
    // opened batch is left out of that sum because its option is not ticked.
    const QStringList expected = {QString::fromLatin1(kArticle), QStringLiteral("Charge cikk"), "3", "1", Quantity(6),
                                  "1", Quantity(10), "2", Quantity(16), Quantity(0), Quantity(5), Quantity(3)};
    for (int col = 1; col <= 12; ++col)
        EXPECT_EQ(book.DisplayText(0, row, col).trimmed(), expected[col - 1]) << "column " << col;
    EXPECT_TRUE(book.Text(row + 1, 1).isEmpty());
}

} // namespace
