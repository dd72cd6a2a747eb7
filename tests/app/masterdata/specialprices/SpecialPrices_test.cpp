// The special-price window ERT01 through the main menu's services: which
// articles get a row, a row written when the selection leaves it and when
// the window closes, prices adding up to 0 removing the record, and the
// search by name.
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/masterdata/specialprices/TSpecarForm.h"
#include "app/masterdata/specialprices/TSpecarParamForm.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/grids/TCustomSuperGrid.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/RecordFiles.h"
#include "schema/records/CTORZS.h"
#include "schema/records/SPECAR.h"
#include "tests/app/masterdata/cards/CardsFixture.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/WhenModal.h"

#include <QLabel>

#include <algorithm>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <thread>

namespace {

using ledger::GetText;

// Another workstation in the middle of writing special prices: it holds its
// transaction until the test leaves a "release" file in the data folder.
const bool kHolderTask = otherworkstation::Register("specar-holder", [] {
    // This body runs as the other workstation, started by otherworkstation::Run under the name it
    // is registered with here.
    TTopFile table(QStringLiteral("adat"), QStringLiteral("SPECAR.BDT"), 0, nullptr);
    TRecordTransaction transaction(true);
    schema::SPECAR_Record record{};
    std::memcpy(record.cikk, "C004    ", 8);
    record.ar[0] = 1;
    uint8_t key[engine::kMaxKeyLength] = {};
    // 5 tells the test that the lock was never taken; the test expects 0 from a holder that did
    // its part.
    if (!transaction.Started() || !QuietOp(table, engine::op::kInsert, &record, sizeof record, 0, key))
        return 5;
    // Created only after the insert succeeded, so whoever sees the file knows that the transaction
    // is open and has written.
    QFile(PrgIni().DataDir + QStringLiteral("/holding")).open(QIODevice::WriteOnly);
    // An upper limit for the wait, so that a test that ends without leaving "release" does not
    // keep the holder here for good.
    const QDeadlineTimer deadline(30000);
    while (!QFile::exists(PrgIni().DataDir + QStringLiteral("/release")) && !deadline.hasExpired())
        QThread::msleep(20);
    // Nothing is committed before the return. The test compares the store afterwards and expects
    // no change, so the C004 row inserted above must not remain.
    return 0;
});

// Six articles, of which three should get a row: C001 and C004 of type 5 and C002 of type 6, each
// with stat 1. C003 fails on its stat, CSOP and STAT on their types. C002 alone starts with stored
// prices. The row numbers in the tests follow from this: 1, 2 and 3 are C001, C002 and C004.
class SpecialPricesTest : public CardsTest {
protected:
    SpecialPricesTest()
    {
        LoggedIn();
        AddArticle("C001", "Alma", 5, 1, 100);
        AddArticle("C002", "Barack", 6, 1, 200);
        AddArticle("C003", "Citrom", 5, 0, 300);   // void
        AddArticle("CSOP", "Gyümölcsök", 9, 1, 0);  // a group
        AddArticle("STAT", "Statisztikai", 2, 1, 0);
        AddArticle("C004", "Birs", 5, 1, 400);
        schema::SPECAR_Record prices{};
        std::memcpy(prices.cikk, "C002    ", 8);
        prices.ar[0] = 150;
        // The prices count from 0, so this is the fourth one. The six not set here stay 0 from the
        // empty braces above.
        prices.ar[3] = 120;
        InsertShared(prices);
    }

    void AddArticle(const char* code, const char* name, uint8_t type, uint8_t stat, float price)
    {
        schema::CTORZS_Record article{};
        std::memset(&article, ' ', sizeof article);
        ledger::PutText(article.ckod, 8, QString::fromLatin1(code));
        ledger::PutText(article.cnev, 40, QString::fromUtf8(name));
        article.isz = type;
        article.stat = stat;
        article.ar = price;
        Insert("CTORZS07.BDT", article);
    }

    // Takes the record by value, because QuietOp is given a writable pointer and the caller's
    // record should stay as it was.
    void InsertShared(schema::SPECAR_Record record)
    {
        TTopFile table(QStringLiteral("adat"), QStringLiteral("SPECAR.BDT"), 0, nullptr);
        uint8_t key[engine::kMaxKeyLength] = {};
        ASSERT_TRUE(QuietOp(table, engine::op::kInsert, &record, sizeof record, 0, key));
    }

    bool StoredPrices(const char* code, schema::SPECAR_Record& record)
    {
        TTopFile table(QStringLiteral("adat"), QStringLiteral("SPECAR.BDT"), 0, nullptr);
        uint8_t key[engine::kMaxKeyLength] = {};
        // The key is the code padded with blanks to 8 characters, the form in which the record
        // holds it. "C001" without the padding would not match.
        std::memcpy(key, QByteArray(code).leftJustified(8, ' ').constData(), 8);
        // False when no record has this code, which the tests use to see that a record was
        // removed. The read goes to the file through a table of its own, so it shows what was
        // stored and not what the grid displays.
        return QuietOp(table, engine::op::kGetEqual, &record, sizeof record, 0, key);
    }

    // ERT01 with the choices, the grid handed to act while it is shown.
    void Grid(int order, int property, std::function<void(TSpecarForm*)> act)
    {
        // Two windows follow each other: the menu code opens the parameter dialog, and its
        // "&Rendben" opens the grid modally. The handler for the grid is therefore set up before
        // that button is clicked.
        auto* params = Run<TSpecarParamForm>("ERT01");
        ASSERT_NE(params, nullptr) << "ERT01 opens the parameter dialog";
        params->Sorrend->SetItemIndex(order);
        params->Tulajdonsag->SetItemIndex(property);
        // The checks of a test sit inside act. If the grid never opened they would not run and the
        // test would pass without checking anything, so the call itself is checked at the end.
        bool acted = false;
        WhenModal<TSpecarForm>([&](TSpecarForm* form) {
            act(form);
            acted = true;
            // act may have closed the grid with "&Rendben" already. Otherwise it is closed here,
            // or the click below would not return.
            if (form->isVisible())
                form->reject();
        });
        params->BtnRendben->click();
        EXPECT_TRUE(acted);
        params->close();
    }

    static QStringList Codes(TSpecarForm* form)
    {
        QStringList codes;
        // Row 0 is the header, so the articles start at row 1.
        for (int row = 1; row < form->Grid->RowCount(); ++row)
            codes << form->Grid->GetCell(TSpecarForm::ColCode, row);
        return codes;
    }
};

TEST_F(SpecialPricesTest, OnlyValidProductsAndServicesGetARowAndTheStarMarksStoredPrices)
{
    // The first choice is the order, 0 by code and 1 by name. The second is 0 for the whole list
    // and 1 for the articles that have prices.
    Grid(0, 0, [](TSpecarForm* form) {
        EXPECT_EQ(Codes(form), QStringList({"C001", "C002", "C004"}));
        EXPECT_EQ(form->Grid->GetCell(TSpecarForm::ColStar, 2), QStringLiteral("*"));
        EXPECT_EQ(form->Grid->GetCell(TSpecarForm::ColFirstPrice, 2), TPrfStdNumbers::FloatToFixed(150, 2));
        // An article without a price record shows an empty cell, not a zero.
        EXPECT_TRUE(form->Grid->GetCell(TSpecarForm::ColFirstPrice, 1).isEmpty());
        EXPECT_EQ(form->Grid->Columns()[TSpecarForm::ColFirstPrice].Caption(), QStringLiteral("Ár 1"));
        // The first row is selected when the grid opens, so the panel shows the base price of
        // C001, 100.
        EXPECT_TRUE(form->StatusPanel->text().startsWith(QStringLiteral("Bázis ár: 100"))) << form->StatusPanel->text().toStdString();
    });
    Grid(1, 1, [](TSpecarForm* form) { EXPECT_EQ(Codes(form), QStringList({"C002"})) << "only with prices"; });
}

TEST_F(SpecialPricesTest, EveryListedRowShowsItsOwnPricesInBothOrders)
{
    // More articles than one block of the price reads, with prices for every
    // third, for void ones and for codes that are no article.
    QStringList expected = {"C001", "C002", "C004"};
    for (int i = 10; i < 90; ++i) {
        const QByteArray code = "D" + QByteArray::number(i);
        // Multiples of 7 are void and get no row. Of the 80 codes D10 to D89 that takes away 11,
        // which leaves 69 rows beside the three of the fixture.
        const bool listed = i % 7 != 0;
        // The names run against the codes: D10 is "Név 90" and D89 is "Név 11". In name order the
        // rows thus come in another sequence than the price records.
        AddArticle(code.constData(), QStringLiteral("Név %1").arg(100 - i).toUtf8().constData(), 5, listed ? 1 : 0, 1);
        if (listed)
            expected << QString::fromLatin1(code);
        // The code with an X has no article but gets prices each time, and it sorts right after
        // the real code. For 12 both D12 and D12X have prices; for 13 only D13X; for 21 both have,
        // and neither may appear since D21 is void.
        for (const QByteArray& priced : {code, "D" + QByteArray::number(i) + "X"})
            if (i % 3 == 0 || priced.endsWith('X')) {
                schema::SPECAR_Record prices{};
                std::memcpy(prices.cikk, priced.leftJustified(8, ' ').constData(), 8);
                // The fraction shows whose price a row took: D12 holds 12.25 and D12X 12.5. Both
                // fractions are exact in a float, so rounding cannot blur the difference.
                prices.ar[2] = float(i) + (priced.endsWith('X') ? 0.5f : 0.25f);
                InsertShared(prices);
            }
    }
    for (int order : {0, 1}) {
        SCOPED_TRACE(order);
        Grid(order, 0, [&](TSpecarForm* form) {
            QStringList codes = Codes(form);
            // In name order only the set of codes is compared, as the expected list is built by
            // code. That each row shows its own prices is checked below for both orders.
            if (order == 1)
                std::sort(codes.begin(), codes.end());
            EXPECT_EQ(codes, expected);
            for (int row = 1; row < form->Grid->RowCount(); ++row) {
                const QString code = form->Grid->GetCell(TSpecarForm::ColCode, row);
                const bool priced =
                    code == QStringLiteral("C002") || (code.startsWith(u'D') && code.mid(1).toInt() % 3 == 0);
                EXPECT_EQ(form->Grid->GetCell(TSpecarForm::ColStar, row), priced ? QStringLiteral("*") : QString())
                    << code.toStdString();
                if (code.startsWith(u'D')) {
                    EXPECT_EQ(form->Grid->GetCell(TSpecarForm::ColFirstPrice + 2, row),
                              priced ? TPrfStdNumbers::FloatToFixed(code.mid(1).toInt() + 0.25, 2) : QString())
                        << code.toStdString();
                }
            }
        });
    }
}

TEST_F(SpecialPricesTest, ARowIsWrittenWhenLeftAndPricesOfZeroRemoveTheRecord)
{
    Grid(0, 0, [](TSpecarForm* form) {
        TSuperGrid& grid = *form->Grid;
        // Only the cell is changed here. The write comes with the move to row 2, and the star in
        // row 1 shows that it took place.
        grid.SetCellText(TSpecarForm::ColFirstPrice + 1, 1, QStringLiteral("95"));
        ASSERT_TRUE(grid.MoveTo(TSpecarForm::ColFirstPrice, 2));
        EXPECT_EQ(grid.GetCell(TSpecarForm::ColStar, 1), QStringLiteral("*"));
        // C002's prices cleared: its record goes and its row is emptied.
        for (int p = 0; p < 8; ++p)
            grid.SetCellText(TSpecarForm::ColFirstPrice + p, 2, QStringLiteral("0"));
        // C002 had 150 and 120 stored. With eight zeros the sum is 0, so leaving the row deletes
        // its record.
        ASSERT_TRUE(grid.MoveTo(TSpecarForm::ColFirstPrice, 3));
        EXPECT_TRUE(grid.GetCell(TSpecarForm::ColStar, 2).isEmpty());
        EXPECT_TRUE(grid.GetCell(TSpecarForm::ColFirstPrice, 2).isEmpty());
        // The row still selected is written by "&Rendben".
        grid.SetCellText(TSpecarForm::ColFirstPrice + 7, 3, QStringLiteral("12.5"));
        // Row 3 is the last one and is never left by a move, so its 12.5 reaches the file only
        // through this call. It also closes the grid, which the helper Grid allows for.
        form->BtnRendbenClick();
    });
    schema::SPECAR_Record record{};
    ASSERT_TRUE(StoredPrices("C001", record));
    EXPECT_FLOAT_EQ(record.ar[1], 95);
    // No record at all is left for C002, rather than one with eight zeros.
    EXPECT_FALSE(StoredPrices("C002", record));
    ASSERT_TRUE(StoredPrices("C004", record));
    EXPECT_FLOAT_EQ(record.ar[7], 12.5f);
}

TEST_F(SpecialPricesTest, ASearchByNameSelectsTheFirstRowBeginningWithTheText)
{
    Grid(1, 0, [](TSpecarForm* form) {
        EXPECT_EQ(Codes(form), QStringList({"C001", "C002", "C004"})) << "Alma, Barack, Birs";
        // Barack and Birs both begin with B, and the first of them in name order is taken. "Bi"
        // then fits only Birs in row 3.
        EXPECT_TRUE(form->FindRow(QStringLiteral("B")));
        EXPECT_EQ(form->Grid->Row(), 2);
        EXPECT_TRUE(form->FindRow(QStringLiteral("Bi")));
        EXPECT_EQ(form->Grid->Row(), 3);
        EXPECT_FALSE(form->FindRow(QStringLiteral("alma"))) << "case-sensitive";
        // A search without a match leaves the selection where it was.
        EXPECT_EQ(form->Grid->Row(), 3);
    });
}

// Rows the cursor only passes keep their stored prices, which the grid shows
// rounded; "&Rendben" on such a row writes nothing either.
TEST_F(SpecialPricesTest, RowsOnlyPassedThroughAreNotRewritten)
{
    schema::SPECAR_Record fine{};
    std::memcpy(fine.cikk, "C004    ", 8);
    // With two decimals 12.345 shows as 12.35. If the row were written back from its cells, the
    // stored price would become 12.35, and the comparisons at the end would notice.
    fine.ar[0] = 12.345f;
    fine.ar[5] = 0.125f;
    InsertShared(fine);
    // Copied after the insert above, so that this record does not count as a change.
    const auto store = StoreCopy();
    Grid(0, 0, [](TSpecarForm* form) {
        TSuperGrid& grid = *form->Grid;
        EXPECT_EQ(grid.GetCell(TSpecarForm::ColFirstPrice, 3), TPrfStdNumbers::FloatToFixed(12.35, 2));
        // The cursor enters row 3, leaves it and comes back without an edit. "&Rendben" is then
        // pressed on the very row whose stored prices are finer than the shown ones.
        ASSERT_TRUE(grid.MoveTo(TSpecarForm::ColFirstPrice, 3));
        ASSERT_TRUE(grid.MoveTo(TSpecarForm::ColFirstPrice, 2));
        ASSERT_TRUE(grid.MoveTo(TSpecarForm::ColFirstPrice, 3));
        form->BtnRendbenClick();
    });
    EXPECT_EQ(ChangedSince(store), "");
    schema::SPECAR_Record record{};
    ASSERT_TRUE(StoredPrices("C004", record));
    // An exact comparison on purpose: the stored bits must be the same, not merely a close value.
    EXPECT_EQ(record.ar[0], 12.345f);
}

// A row write refused by the store (another workstation holds it) is told,
// and the store stays as it was, record by record.
TEST_F(SpecialPricesTest, ARowWriteTheStoreRefusesIsToldAndChangesNothing)
{
    const auto store = StoreCopy();
    const QString holding = PrgIni().DataDir + QStringLiteral("/holding");
    const QString release = PrgIni().DataDir + QStringLiteral("/release");
    int holderStatus = -1;
    // Run comes back only when the holder has ended, and the holder waits for "release", so it
    // needs a thread of its own beside the grid.
    std::thread holder([&holderStatus] { holderStatus = otherworkstation::Run("specar-holder"); });
    const QDeadlineTimer deadline(20000);
    while (!QFile::exists(holding) && !deadline.hasExpired())
        QThread::msleep(20);
    ASSERT_TRUE(QFile::exists(holding)) << "the other workstation holds its transaction";
    // A shorter wait for the lock, so that the refused write comes back soon. The longer value is
    // set again once the grid is closed.
    engine::SetBusyTimeout(300);
    const size_t shown = boxes_.Boxes().size();
    Grid(0, 0, [](TSpecarForm* form) {
        TSuperGrid& grid = *form->Grid;
        grid.SetCellText(TSpecarForm::ColFirstPrice + 1, 1, QStringLiteral("95"));
        ASSERT_TRUE(grid.MoveTo(TSpecarForm::ColFirstPrice, 2));
        // The move succeeds although the write was refused. The missing star is how the row shows
        // that its price is not in the file.
        EXPECT_TRUE(grid.GetCell(TSpecarForm::ColStar, 1).isEmpty()) << "not marked as stored";
    });
    engine::SetBusyTimeout(3000);
    EXPECT_GT(boxes_.Boxes().size(), shown) << "the refusal is told";
    // Must come after the grid is closed: an earlier release would free the lock, and the write
    // under test could succeed.
    QFile(release).open(QIODevice::WriteOnly);
    // The status is written by the thread, so it may be read only after the join.
    holder.join();
    EXPECT_EQ(holderStatus, 0);
    QFile::remove(holding);
    // A release file left behind would make the next holder in this folder let go at once.
    QFile::remove(release);
    EXPECT_EQ(ChangedSince(store), "");
}

} // namespace
