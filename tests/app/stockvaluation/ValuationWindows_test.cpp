// The valuation windows opened by their menu codes as the menu opens them:
// after the login to the test installation, and over the demo installation
// the program makes from the seed of the source tree.
#include "app/frames/functions/FunctionTable.h"
#include "app/stockvaluation/StockValuationFunctions.h"
#include "app/stockvaluation/TReElabe.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/HotKeys.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TSysr.h"
#include "base/settings/SystemParameters.h"
#include "base/settings/Tkesz.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopUsersNam.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"

#include <QApplication>
#include <QDate>
#include <QPointer>
#include <QTest>

#include <sodium.h>

#include <vector>

namespace {

using stockvaluation::TReElabe;

void RunToEnd(listings::TListingForm& window)
{
    bool ended = false;
    window.OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
    window.KartonClick();
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

class ValuationMenuTest : public DemoLoginTest {
protected:
    ~ValuationMenuTest() override
    {
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("listings::TListingForm") || window->inherits("TF1Form"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }
};

// The window opens on the business year's last day; a day typed outside
// the year is moved into it when the field is left. An installation without
// receipt codes refuses F10 with its message and starts nothing.
TEST_F(ValuationMenuTest, RelabeOpensFromItsMenuCodeOnTheYearsLastDayAndNeedsReceiptCodes)
{
    InstallHotKeyHook();
    LoggedIn();
    auto* window = Run<TReElabe>("RELABE");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Készlet érték tényleges beszerzési áron"));
    EXPECT_EQ(window->Datum->Text(), QStringLiteral("2007.12.31"));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->BtnPardon->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->BtnPardon->hasFocus(); }));
    QTest::keyClick(window->BtnPardon, Qt::Key_F10);
    RemoveHotKeyHook();
    EXPECT_FALSE(window->Running());
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.LastBox().Text,
              QStringLiteral("Nincs megadva a beszerzés mozgáskódja (Lásd: keszlet.ini: relabe1)"));
    EXPECT_EQ(window->Viewer(), nullptr);
}

class DemoValuationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        SetPasswordHashCost(1, 8);
        OpenDemoCompany(installation_);
        LoadSystemParameters(Sysr());
        Kesz().Load();
        RegisterStockValuationFunctions();
    }
    void TearDown() override
    {
        delete window_.data();
        SetPasswordHashCost(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
        dict::ClearCache();
    }
    static int RowOf(const TF1Book6& book, const char* article, const char* serial = "")
    {
        for (int row = 1; row <= book.LastRow(); ++row)
            if (book.Text(row, 1).trimmed() == QString::fromUtf8(article)
                && book.Text(row, 3).trimmed() == QString::fromUtf8(serial))
                return row;
        return 0;
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    QPointer<TReElabe> window_;
};

// The demo's stock on the year's last day: the 30 pieces of K0001 from its
// purchase of 60 for 150 000, the serial numbers of P0004 from their
// incoming delivery note; the unit price is the sheet's own formula.
TEST_F(DemoValuationTest, TheDemoStockIsValuedAtItsPurchasePrices)
{
    const auto factory = FunctionFactory(QStringLiteral("RELABE"));
    ASSERT_TRUE(factory);
    window_ = qobject_cast<TReElabe*>(factory(nullptr));
    ASSERT_NE(window_, nullptr);
    RunToEnd(*window_);
    ASSERT_NE(window_->Viewer(), nullptr);
    const TF1Book6& book = window_->Viewer()->F1Book();
    const QString year = QString::number(QDate::currentDate().year());
    const QString dayRow = QStringLiteral("A leltározás dátuma:") + year + QStringLiteral(".12.31");
    EXPECT_EQ(book.Text(RowOf(book, dayRow.toUtf8().constData()), 1), dayRow);
    const int titles = RowOf(book, "Cikk", "Charge");
    ASSERT_GT(titles, 0);
    EXPECT_EQ(book.Text(titles, 6), QStringLiteral("Egységár"));
    const int row = RowOf(book, "K0001");
    ASSERT_GT(row, 0);
    EXPECT_DOUBLE_EQ(book.Number(row, 4), 30);
    EXPECT_DOUBLE_EQ(book.Number(row, 5), 75000);
    EXPECT_EQ(book.Formula(row, 6), QStringLiteral("E%1/D%1").arg(row));
    EXPECT_DOUBLE_EQ(book.Number(row, 6), 2500);
}

} // namespace
