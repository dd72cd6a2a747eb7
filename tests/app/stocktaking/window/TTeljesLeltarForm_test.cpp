// "Teljes leltár" opened by its menu code after a login: the stock-takings of
// the year listed once each, and the zero mode writing a 0 count for each
// uncounted article of the chosen warehouse set, once.
#include "app/stocktaking/TTeljesLeltarForm.h"

#include "base/controls/TXButton.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LKESZL.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/TestRecords.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTreeWidget>

#include <cstring>

namespace {

// Fills a fixed-width record field with spaces and copies the text over the front, without a
// terminating zero. Longer text is cut at the width, so "LT1" in a field of 6 is stored with three
// trailing blanks, and an empty text leaves the field blank.
void TeljesLeltarFormPut(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::min(std::strlen(text), size_t(width)));
}

// Each test calls LoggedIn, then AddData, then Run. The list is read as soon as Run returns, so
// the records and the variant file have to be there before the window opens.
class TeljesLeltarWindowTest : public DemoLoginTest {
protected:
    // The variant file is written into the data directory, not into the tables, so it is removed
    // here; otherwise later tests using that directory would find it.
    ~TeljesLeltarWindowTest() override
    {
        QFile::remove(QDir(PrgIni().DataDir).filePath(QStringLiteral("ELIS02LT.PAR")));
    }
    void AddData()
    {
        man_ = std::make_unique<TTopMan>();
        auto partner = Zero<schema::UGYFEL_Record>();
        // Blanks every byte of the record, the numeric fields too, so the flags below must be set
        // after this line.
        std::memset(&partner, ' ', sizeof partner);
        TeljesLeltarFormPut(partner.kod, 6, "LT1");
        TeljesLeltarFormPut(partner.nev, 40, "Leltár raktár");
        partner.kapcs = 32;
        partner.ervenyes = 1;
        partner.kapcs2 = 0;
        InsertRecord(man_->Ugyfel(), partner);
        // LTART1 stays uncounted and has 5 in stock; LTART2 has 2 and is counted below. The
        // difference between the two modes shows on LTART1 alone.
        for (const auto& [code, quantity] : {std::pair{"LTART1", 5.0f}, std::pair{"LTART2", 2.0f}}) {
            auto article = Zero<schema::CTORZS_Record>();
            TeljesLeltarFormPut(article.ckod, 8, code);
            TeljesLeltarFormPut(article.cnev, 40, code);
            TeljesLeltarFormPut(article.mee, 2, "db");
            TeljesLeltarFormPut(article.rkod, 6, "");
            article.kjel = 1;
            InsertRecord(man_->Ctorzs(), article);
            auto stock = Zero<schema::AKESZL_Record>();
            TeljesLeltarFormPut(stock.raktar, 6, "LT1");
            TeljesLeltarFormPut(stock.cikk, 8, code);
            stock.menny = quantity;
            InsertRecord(man_->Akeszl(), stock);
        }
        // Stock-taking 7 counted LTART2 already; 8 is another one.
        for (const auto& [sequence, ticket] : {std::pair{7, "#0700001"}, std::pair{7, "#0700002"}, std::pair{8, "#0800001"}}) {
            // The quantity is left at 0, which is why the LTART2 tickets read 0 in the expected
            // counts of both modes.
            auto count = Zero<schema::LKESZL_Record>();
            count.stat = 1;
            count.ho = uint8_t(sequence);
            TeljesLeltarFormPut(count.cikk, 8, "LTART2");
            TeljesLeltarFormPut(count.raktar, 6, "LT1");
            count.datum[0] = 7;
            count.datum[1] = 6;
            count.datum[2] = uint8_t(sequence);
            TeljesLeltarFormPut(count.lbszam, 8, ticket);
            TeljesLeltarFormPut(count.kbszam, 8, "");
            count.telep = ' ';
            InsertRecord(man_->Lkeszl(), count);
        }
        QFile variant(QDir(PrgIni().DataDir).filePath(QStringLiteral("ELIS02LT.PAR")));
        // A failed ASSERT leaves AddData only; the test that called it runs on.
        ASSERT_TRUE(variant.open(QIODevice::WriteOnly));
        // A set is a name line followed by its warehouse code; the tests look the name up in
        // RaktarPar. The escape \xe1 ends at the r because r is no hex digit; a letter from a to f
        // there would be read as part of it.
        variant.write("Lelt\xe1r rakt\xe1r\r\nLT1\r\n");
    }
    // The counts of stock-taking 7 by ticket: article, warehouse, quantity.
    std::vector<std::tuple<QByteArray, QByteArray, QByteArray, float>> Counts()
    {
        std::vector<std::tuple<QByteArray, QByteArray, QByteArray, float>> all;
        schema::LKESZL_Record record{};
        uint8_t key[255] = {};
        // Walks the whole table by key 1, and the result keeps that order, which the tests compare
        // as well. The key buffer is carried from call to call, and the first call that returns
        // false ends the loop.
        for (bool more = man_->Lkeszl()->btrv(engine::op::kGetFirst, &record, 1, key); more;
             more = man_->Lkeszl()->btrv(engine::op::kGetNext, &record, 1, key))
            if (record.ho == 7)
                all.emplace_back(QByteArray(record.lbszam, 8), QByteArray(record.cikk, 8).trimmed(),
                                 QByteArray(record.raktar, 6).trimmed(), record.menny);
        return all;
    }

    std::unique_ptr<TTopMan> man_;
};

// Each stock-taking is listed by its date with the century, the stored three
// bytes unchanged.
TEST_F(TeljesLeltarWindowTest, TheListShowsEachDateWithItsCentury)
{
    // The years 26, 27 and 99 cover both centuries. The sequences 1 to 3 keep clear of 7 and 8,
    // which AddData uses.
    struct Case {
        uint8_t sequence;
        uint8_t date[3];
        const char* shown;
    };
    const Case cases[] = {{1, {26, 12, 29}, "2026.12.29"}, {2, {27, 1, 6}, "2027.01.06"}, {3, {99, 3, 1}, "1999.03.01"}};
    LoggedIn();
    AddData();
    for (const Case& c : cases) {
        auto count = Zero<schema::LKESZL_Record>();
        count.stat = 1;
        count.ho = c.sequence;
        TeljesLeltarFormPut(count.cikk, 8, "LTART1");
        TeljesLeltarFormPut(count.raktar, 6, "LT1");
        std::memcpy(count.datum, c.date, 3);
        // Sequence 2 gives "#0200001", exactly the 8 characters of the field; this holds for
        // one-digit sequences only.
        TeljesLeltarFormPut(count.lbszam, 8, QByteArray("#0").append(char('0' + c.sequence)).append("00001").constData());
        TeljesLeltarFormPut(count.kbszam, 8, "");
        count.telep = ' ';
        InsertRecord(man_->Lkeszl(), count);
    }
    auto* window = Run<stocktaking::TTeljesLeltarForm>("LTOTAL");
    ASSERT_NE(window, nullptr);
    for (const Case& c : cases) {
        const QTreeWidgetItem* item = nullptr;
        // The row is found by its sequence in column 1, since the list also holds stock-takings 7
        // and 8 and its order is not what is tested here.
        for (int i = 0; i < window->XLVLeltar->topLevelItemCount(); ++i)
            if (window->XLVLeltar->topLevelItem(i)->text(1) == QString::number(c.sequence))
                item = window->XLVLeltar->topLevelItem(i);
        ASSERT_NE(item, nullptr) << c.shown;
        EXPECT_EQ(item->text(0), QString::fromLatin1(c.shown));
    }
    window->close();
}

TEST_F(TeljesLeltarWindowTest, ZeroModeCountsTheUncountedArticlesOfTheSetOnce)
{
    LoggedIn();
    AddData();
    auto* window = Run<stocktaking::TTeljesLeltarForm>("LTOTAL");
    ASSERT_NE(window, nullptr);
    // Three count records were inserted, but the two tickets of stock-taking 7 share one row.
    ASSERT_EQ(window->XLVLeltar->topLevelItemCount(), 2);
    EXPECT_EQ(window->XLVLeltar->topLevelItem(0)->text(0), QStringLiteral("2007.06.07"));
    EXPECT_EQ(window->XLVLeltar->topLevelItem(0)->text(1), QStringLiteral("7"));
    EXPECT_EQ(window->XLVLeltar->topLevelItem(1)->text(1), QStringLiteral("8"));
    // Zero mode is already chosen when the window opens, so the test never sets it.
    EXPECT_TRUE(window->Zerus->isChecked());
    const int set = window->RaktarPar->findText(QStringLiteral("Leltár raktár"));
    // findText gives -1 for a missing name, and passing that on would clear the selection instead
    // of choosing the set.
    ASSERT_GE(set, 0);
    window->RaktarPar->setCurrentIndex(set);
    window->XLVLeltar->setCurrentItem(window->XLVLeltar->topLevelItem(0));
    using TCount = std::tuple<QByteArray, QByteArray, QByteArray, float>;
    // LTART1 gets the next free ticket, 3 after 2, with the quantity 0 although 5 are in stock;
    // the two LTART2 tickets stay as they were.
    const std::vector<TCount> want{{"#0700001", "LTART2", "LT1", 0},
                                   {"#0700002", "LTART2", "LT1", 0},
                                   {"#0700003", "LTART1", "LT1", 0}};
    // After the first run LTART1 is counted too, so the second click must add nothing.
    for (int run = 0; run < 2; ++run) {
        window->BtnFeldolg1->click();
        EXPECT_EQ(Counts(), want) << "run " << run;
    }
    window->close();
    // Handles what the close left in the event queue while the fixture and its tables still exist.
    QApplication::processEvents();
}

// The stock mode runs the allocation worker under its progress form, then
// counts the book quantity at the day of each uncounted article.
TEST_F(TeljesLeltarWindowTest, StockModeCountsTheBookQuantities)
{
    LoggedIn();
    AddData();
    auto* window = Run<stocktaking::TTeljesLeltarForm>("LTOTAL");
    ASSERT_NE(window, nullptr);
    window->RaktarPar->setCurrentIndex(window->RaktarPar->findText(QStringLiteral("Leltár raktár")));
    window->XLVLeltar->setCurrentItem(window->XLVLeltar->topLevelItem(0));
    // The window opens in zero mode, so the stock mode has to be set before the click.
    window->keszlet->setChecked(true);
    window->BtnFeldolg1->click();
    using TCount = std::tuple<QByteArray, QByteArray, QByteArray, float>;
    // Same tickets as in zero mode, but LTART1 now carries the 5 of its stock record.
    const std::vector<TCount> want{{"#0700001", "LTART2", "LT1", 0},
                                   {"#0700002", "LTART2", "LT1", 0},
                                   {"#0700003", "LTART1", "LT1", 5}};
    EXPECT_EQ(Counts(), want);
    // No difference sheet is expected, even though LTART2 is counted as 0 against a stock of 2.
    EXPECT_EQ(window->DifferenceSheet(), nullptr);
    window->close();
    QApplication::processEvents();
}

} // namespace
