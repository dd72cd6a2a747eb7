// The minimum-stock windows opened from MINKESZL after a demo login: the
// filter window's code checks, and the grid it opens with a single
// warehouse filter, saved by "&Rendben".
#include "app/orders/minstock/TfrmMinKeszlet02.h"
#include "app/orders/minstock/TfrmMinKeszlet03.h"

#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/grids/TCustomSuperGrid.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <cstring>

namespace {

using namespace minstock;

// Fills a fixed-width record field: padded with spaces, cut at N and without a closing zero. The
// conversion comes first because the field counts bytes: "Központi raktár" is 17 bytes in UTF-8
// but 15 in code page 1250.
template <size_t N>
void Put(char (&field)[N], const char* text)
{
    const QByteArray bytes = ToCp1250(QString::fromUtf8(text));
    std::memset(field, ' ', N);
    std::memcpy(field, bytes.constData(), std::min<size_t>(N, size_t(bytes.size())));
}

class MinKeszletMenuTest : public DemoLoginTest {
protected:
    // The tests leave the filter window open, so it is deleted here before the base fixture is
    // torn down.
    ~MinKeszletMenuTest() override
    {
        // The windows are gathered before the first one is deleted, because deleting changes the
        // set of top-level widgets. A QPointer turns null if its window goes together with
        // another, and deleting null does nothing.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("minstock::TfrmMinKeszlet03"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }

    // Logs in, stores one warehouse R1 and one article A1, then opens the window. The cases depend
    // on these two codes being known and "NINCS" not.
    TfrmMinKeszlet03* Open()
    {
        LoggedIn();
        TTopMan man;
        auto partner = Zero<schema::UGYFEL_Record>();
        Put(partner.kod, "R1");
        Put(partner.nev, "Központi raktár");
        partner.kapcs = 32;
        partner.ervenyes = 1;
        InsertRecord(man.Ugyfel(), partner);
        auto article = Zero<schema::CTORZS_Record>();
        Put(article.ckod, "A1");
        Put(article.cnev, "Csavar");
        Put(article.mee, "db");
        article.isz = 5;
        article.stat = 1;
        InsertRecord(man.Ctorzs(), article);
        auto* window = Run<TfrmMinKeszlet03>("MINKESZL");
        // An ASSERT cannot be used in a function that returns a value, so the callers check the
        // pointer again.
        EXPECT_NE(window, nullptr);
        return window;
    }

    // Null when no grid is visible, which is how the tests tell that none was opened.
    static TfrmMinKeszlet02* Grid()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* grid = qobject_cast<TfrmMinKeszlet02*>(window); grid && grid->isVisible())
                return grid;
        return nullptr;
    }

    // Answers the message boxes, so a modal one does not hold up the test, and keeps their texts
    // for checking.
    TMessageBoxAnswerer boxes_;
};

TEST_F(MinKeszletMenuTest, AnUnknownCodeIsToldAndOpensNoGrid)
{
    TfrmMinKeszlet03* window = Open();
    ASSERT_NE(window, nullptr);
    // One code is wrong in each case and the other valid, so the message shows which check failed.
    const struct {
        const char* Partner;
        const char* Article;
        const char* Message;
    } cases[] = {{"NINCS", "A1", "A partner hiányzik a törzsből"}, {"R1", "NINCS", "A cikk hiányzik a törzsből"}};
    for (const auto& c : cases) {
        window->ioPartnerKod->SetText(QString::fromLatin1(c.Partner));
        window->ioCikkKod->SetText(QString::fromLatin1(c.Article));
        bool gridOpened = false;
        // Queued before the click because a grid opened modally would keep the click from
        // returning; rejecting it lets the test go on and fail properly.
        QTimer::singleShot(0, [&] {
            if (TfrmMinKeszlet02* grid = Grid()) {
                gridOpened = true;
                grid->reject();
            }
        });
        window->BtnRendben->click();
        // If no grid opened, the queued check may still be waiting. It has to run now, while the
        // gridOpened it refers to exists.
        QApplication::processEvents();
        EXPECT_FALSE(gridOpened) << c.Partner;
        ASSERT_FALSE(boxes_.Boxes().empty());
        EXPECT_EQ(boxes_.LastBox().Text, QString::fromUtf8(c.Message));
    }
}

TEST_F(MinKeszletMenuTest, ASingleWarehouseFilterLocksItsColumnAndFillsNewRows)
{
    TfrmMinKeszlet03* window = Open();
    ASSERT_NE(window, nullptr);
    window->ioPartnerKod->SetText(QStringLiteral("R1"));
    bool checked = false;
    // The grid is worked from inside this callback while the click below waits for it to close. A
    // failed ASSERT leaves only the callback, so checked records that it ran to its end.
    QTimer::singleShot(0, [&] {
        TfrmMinKeszlet02* grid = Grid();
        ASSERT_NE(grid, nullptr);
        TCustomSuperGrid* cells = grid->sgTetelek;
        EXPECT_FALSE(cells->Columns()[ColWarehouse].EditEnabled);
        // The first row below the fixed heading rows; the data rows are counted from it.
        const int first = cells->FixedRows();
        EXPECT_EQ(cells->GetCell(ColWarehouse, first), QStringLiteral("R1"));
        cells->SetCell(ColArticle, first, QStringLiteral("A1"));
        cells->SetCell(ColMin, first, QStringLiteral("5"));
        grid->BtnUj->click();
        // Two data rows now: the one the grid started with and the new one, which already carries
        // the warehouse and its name from the filter.
        ASSERT_EQ(cells->RowCount(), first + 2) << "the complete row let a new one in";
        EXPECT_EQ(cells->GetCell(ColWarehouse, first + 1), QStringLiteral("R1"));
        EXPECT_EQ(cells->GetCell(ColWarehouseName, first + 1), QStringLiteral("Központi raktár"));
        cells->SetCell(ColArticle, first + 1, QStringLiteral("A1"));
        cells->SetCell(ColMax, first + 1, QStringLiteral("9"));
        // Both rows have the same warehouse, article and start date, which is refused although one
        // sets a minimum and the other a maximum. The grid stays open for correction.
        grid->BtnRendben->click();  // the same start twice
        EXPECT_TRUE(grid->isVisible());
        EXPECT_EQ(boxes_.LastBox().Text,
                  QStringLiteral("A cikkhez a megadott dátumtól már rendeltek minimumkészletett!"));
        // A different start date is enough to make the two rows distinct, so the same button now
        // saves and closes.
        cells->SetCell(ColFrom, first + 1, QStringLiteral("2007.06.01"));
        grid->BtnRendben->click();
        EXPECT_FALSE(grid->isVisible());
        checked = true;
    });
    window->BtnRendben->click();
    EXPECT_TRUE(checked);
    // Counts through a fresh table manager, so the two rows are seen as stored records and not as
    // grid contents.
    TTopMan man;
    EXPECT_EQ(man.Minkeszl()->RecordCount(), 2);
}

} // namespace
