// "Leltár előkészítő ív" opened by its menu code after a login: the first
// run shows the workbook and keeps it locked as lelt<n>.vts, a later run
// never writes it again, a count whose warehouse gets no sheet ends the run
// naming it with nothing saved, and "&Pardon" saves nothing.
#include "app/stocktaking/TLeltivForm.h"

#include "app/stocktaking/rules/CountSheets.h"
#include "app/stocktaking/rules/PreparationWorkbook.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrgIni.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "schema/records/AKESZL.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTreeWidget>

#include <cstring>

namespace {

using namespace stocktaking;

// Pads with blanks and cuts at N bytes, so "LIVART" in an eight-byte field is followed by two
// spaces and "" gives a field of blanks.
template <size_t N>
void LeltivWindowPut(char (&field)[N], const char* text)
{
    std::memset(field, ' ', N);
    std::memcpy(field, text, std::min(N, std::strlen(text)));
}

constexpr int kLeltivWindowStockTaking = 9;

// AddData stores one article with 8 on stock and 5 counted, Open chooses the stock-taking in the
// window, and Saved reads what the run left on disk. The tests compare the window with that file.
class LeltivWindowTest : public DemoLoginTest {
protected:
    ~LeltivWindowTest() override
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("TF1Form") || window->inherits("stocktaking::TLeltivForm"))
                window->deleteLater();
        QApplication::processEvents();
        // Two tests check that no workbook exists and one that the first run makes it, so none may
        // be left over from an earlier test.
        QFile::remove(Path());
    }
    static QString Path() { return SavedWorkbookPath(PrgIni().DataDir, kLeltivWindowStockTaking); }
    // The empty default puts the count on the base sheet. A code that no partner record has, such
    // as "NINCS", leaves the count without a sheet.
    void AddData(const char* countedWarehouse = "")
    {
        man_ = std::make_unique<TTopMan>();
        auto article = Zero<schema::CTORZS_Record>();
        // Blanks over the whole record spare filling each text field, but they also overwrite the
        // zeros in the numbers. Numeric fields that matter have to be set after this line.
        std::memset(&article, ' ', sizeof article);
        LeltivWindowPut(article.ckod, "LIVART");
        LeltivWindowPut(article.cnev, "Leltári cikk");
        LeltivWindowPut(article.mee, "db");
        article.isz = 5;
        article.kjel = 1;
        InsertRecord(man_->Ctorzs(), article);
        auto stock = Zero<schema::AKESZL_Record>();
        LeltivWindowPut(stock.raktar, "");
        LeltivWindowPut(stock.cikk, "LIVART");
        stock.menny = 8;
        InsertRecord(man_->Akeszl(), stock);
        TCount count = EmptyCount(kLeltivWindowStockTaking, Date3{7, 6, 30}, 1, ' ');
        count.stat = kCountRecorded;
        LeltivWindowPut(count.lbszam, "#0900001");
        LeltivWindowPut(count.cikk, "LIVART");
        LeltivWindowPut(count.raktar, countedWarehouse);
        count.menny = 5;
        InsertRecord(man_->Lkeszl(), count);
    }
    TLeltivForm* Open()
    {
        auto* window = Run<TLeltivForm>("LIV");
        if (window) {
            for (int i = 0; i < window->XLVLeltar->topLevelItemCount(); ++i)
                if (window->XLVLeltar->topLevelItem(i)->text(1) == QString::number(kLeltivWindowStockTaking))
                    window->XLVLeltar->setCurrentItem(window->XLVLeltar->topLevelItem(i));
        }
        return window;
    }
    // Empty both when the file is missing and when it cannot be opened, so a test has to check
    // that the first reading is not empty before comparing two of them.
    static QByteArray Saved()
    {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::unique_ptr<TTopMan> man_;
};

TEST_F(LeltivWindowTest, TheFirstRunKeepsTheWorkbookAndALaterRunNeverRewritesIt)
{
    LoggedIn();
    AddData();
    TLeltivForm* window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->XLVLeltar->currentItem()->text(0), QStringLiteral("2007.06.30"));
    window->Feldolgoz->click();
    EXPECT_FALSE(window->Feldolgoz->isEnabled());
    ASSERT_NE(window->Viewer(), nullptr);
    TF1Book6& shown = window->Viewer()->F1Book();
    // With the one count in no outside warehouse there is just the base sheet and the summary.
    ASSERT_EQ(shown.NumSheets(), 2);
    EXPECT_EQ(shown.SheetName(1), kBaseSheet);
    EXPECT_EQ(shown.SheetName(2), kSummarySheet);
    shown.SetSheet(1);
    EXPECT_EQ(shown.Text(kFirstDataRow, kColNumber), QStringLiteral("#0900001"));
    // Counted 5 less 8 on stock.
    EXPECT_EQ(shown.Number(kFirstDataRow, kColDifference), -3);
    EXPECT_EQ(shown.Text(kFirstDataRow - 1, kColCounted), QStringLiteral("Leltár menny."));
    const QByteArray first = Saved();
    ASSERT_FALSE(first.isEmpty());
    // Read from disk into a separate book, so the lock is checked in the file itself and not in
    // the sheet on show. Even the counted column is locked in it, though the evaluation window
    // opens that column for typing.
    TF1Book6 stored;
    stored.Read(Path());
    EXPECT_TRUE(stored.EnableProtection());
    EXPECT_TRUE(stored.CellStyle(kFirstDataRow, kColCounted).Locked);
    // The first window is closed and its events are run before the second opens, so the second run
    // starts from the saved file alone.
    window->close();
    QApplication::processEvents();

    TLeltivForm* again = Open();
    ASSERT_NE(again, nullptr);
    again->Feldolgoz->click();
    ASSERT_NE(again->Viewer(), nullptr);
    // Compared byte by byte, so even rewriting the same figures would show if a single byte came
    // out differently.
    EXPECT_EQ(Saved(), first);
}

TEST_F(LeltivWindowTest, ACountWithoutASheetEndsTheRunNamingItAndSavesNothing)
{
    LoggedIn();
    AddData("NINCS");
    TMessageBoxAnswerer answerer;
    TLeltivForm* window = Open();
    ASSERT_NE(window, nullptr);
    window->Feldolgoz->click();
    EXPECT_EQ(window->Viewer(), nullptr);
    ASSERT_FALSE(answerer.Boxes().empty());
    EXPECT_EQ(answerer.LastBox().Text, QStringLiteral("A raktár hiányzik, vagy nem külső raktár: NINCS"));
    EXPECT_FALSE(QFile::exists(Path()));
}

TEST_F(LeltivWindowTest, PardonSavesNothing)
{
    LoggedIn();
    AddData();
    // The window may delete itself when it closes. The QPointer then turns null, and the check
    // below accepts either a deleted or a hidden window.
    QPointer<TLeltivForm> window = Open();
    ASSERT_NE(window, nullptr);
    window->BtnPardon->click();
    QApplication::processEvents();
    EXPECT_TRUE(!window || !window->isVisible());
    EXPECT_FALSE(QFile::exists(Path()));
}

} // namespace
