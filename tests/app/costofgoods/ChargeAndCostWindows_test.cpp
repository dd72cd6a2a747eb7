// The cost of goods by serial number (CHARGE01) and the item cost prices
// (KLTG01) opened from their menu codes after a demo login: the demo's sold
// reader pieces paired with their receipt, the piece still in stock on the
// check sheet, a posting that a second one does not repeat, and the item
// cost run's sheet and its refusal of a reversed period.
#include "app/costofgoods/TChargeElabe.h"
#include "app/costofgoods/TfrmKoltseg.h"

#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStdDates.h"
#include "base/settings/Tkesz.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "app/frames/functions/Openers.h"
#include "app/startup/ProgramServices.h"
#include "base/core/TSysr.h"
#include "base/records/DataDictionary.h"
#include "base/settings/SystemParameters.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTableWidget>
#include <QTest>

#include <vector>

namespace {

using namespace costofgoods;

// Fixture for a company opened by the demo login. A test calls Login first: the destructor writes
// saved_ back to the global settings whether or not Login has filled it.
class ChargeAndCostWindowsTest : public DemoLoginTest {
protected:
    ~ChargeAndCostWindowsTest() override
    {
        Kesz() = saved_;
        // QPointers are collected first and deleted afterwards. If deleting one window destroys
        // another in the list, its pointer turns null and the delete does nothing.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("TF1Form") || window->inherits("costofgoods::TfrmKoltseg"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }
    void Login()
    {
        LoggedIn();
        // Copied after the login, so the settings put back at the end are those the login left.
        saved_ = Kesz();
    }
    Tkesz saved_;
};

// The list is built once the window is shown: its head comes first.
void WaitForList(TfrmChargeElabe& window)
{
    // Runs the event loop for up to 60 seconds until the sheet has a row. A timeout is recorded as
    // a failure, but the test goes on.
    EXPECT_TRUE(QTest::qWaitFor([&window] { return window.F1Book().LastRow() > 0; }, 60000));
}

// Trimmed texts of one column from row "first" to the last. A sheet that ends before "first" gives
// an empty list.
QStringList Column(const TF1Book6& book, int first, int col)
{
    QStringList texts;
    for (int row = first; row <= book.LastRow(); ++row)
        texts << book.Text(row, col).trimmed();
    return texts;
}

TEST_F(ChargeAndCostWindowsTest, BothWindowsOpenFromTheirMenuCodesOnACompanyWithoutSerialsOrCostCodes)
{
    Login();
    auto* charge = Run<TfrmChargeElabe>("CHARGE01");
    ASSERT_NE(charge, nullptr);
    EXPECT_EQ(charge->windowTitle(), QStringLiteral("Charge ELÁBÉ"));
    WaitForList(*charge);
    EXPECT_EQ(charge->F1Book().Text(kFirstChargeRow - 1, kChargeMargin), QStringLiteral("Árrés"));
    // The sheet ends above the first charge row, so it holds nothing but its head.
    EXPECT_LT(charge->F1Book().LastRow(), kFirstChargeRow) << "no serials";
    EXPECT_TRUE(charge->PostOn(TPrfStdDates::Today).isEmpty());
    // Escape is the sheet window's own "Kilépés", not taken twice.
    QPointer<TfrmChargeElabe> closing = charge;
    // Key presses act as shortcuts only in the active window, so the window is activated and
    // waited for before Escape is sent.
    charge->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(charge));
    QTest::keyClick(charge, Qt::Key_Escape);
    // A window closed with deferred deletion is destroyed only when that event is delivered, so it
    // is delivered here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Either outcome counts as closed: destroyed, or still there but hidden. The null check must
    // come first, as a destroyed window cannot be asked.
    EXPECT_TRUE(closing.isNull() || !closing->isVisible());

    auto* cost = Run<TfrmKoltseg>("KLTG01");
    ASSERT_NE(cost, nullptr);
    EXPECT_EQ(cost->Mozgaskodok->rowCount(), 0);
    // Created before the run, so that the message it raises is caught and can be read back.
    TMessageBoxAnswerer boxes;
    EXPECT_EQ(cost->aProcessExecute(), nullptr);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.Boxes()[0].Text.startsWith(QStringLiteral("Hiányoznak a mozgáskódok")));
}

// The demo company itself, with its sold serials and its cost code.
class DemoChargeAndCostTest : public ::testing::Test {
protected:
    // The order counts: the company must be open before its parameters and settings are loaded,
    // and the settings are copied after Load so that TearDown restores the loaded state. The
    // functions are registered so that Open can find windows by menu code.
    void SetUp() override
    {
        TestApplication();
        OpenDemoCompany(installation_);
        LoadSystemParameters(Sysr());
        TPrfStdDates::SetToday();
        Kesz().Load();
        saved_ = Kesz();
        RegisterProgramFunctions();
    }
    void TearDown() override
    {
        Kesz() = saved_;
        std::vector<QPointer<QWidget>> windows;
        // Only windows without a parent are collected, since a parent deletes its children. They
        // go before installation_ is destroyed, so the company's files are still there when they
        // close.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (!window->parentWidget())
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
        dict::ClearCache();
    }
    // Builds the window of a menu code and shows it. A window of another class gives null. The
    // caller does not own the result; TearDown deletes it.
    template <typename Window>
    Window* Open(const char* code)
    {
        auto* window = qobject_cast<Window*>(FunctionFactory(QString::fromLatin1(code))(nullptr));
        if (window)
            window->show();
        return window;
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    Tkesz saved_;
};

TEST_F(DemoChargeAndCostTest, ChargeListPairsTheSoldPiecesChecksTheRestAndPostsThemOnce)
{
    auto* window = Open<TfrmChargeElabe>("CHARGE01");
    ASSERT_NE(window, nullptr);
    WaitForList(*window);
    TF1Book6& book = window->F1Book();
    // Of the three pieces received, these two were sold, so only they can be paired.
    EXPECT_EQ(Column(book, kFirstChargeRow, kChargeSerial), (QStringList{QStringLiteral("GY0001"), QStringLiteral("GY0002")}));
    for (int row = kFirstChargeRow; row <= book.LastRow(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(book.Text(row, kChargeArticle), QStringLiteral("P0004"));
        EXPECT_EQ(book.Text(row, 2), QStringLiteral("Vonalkódolvasó"));
        // The sums of each row hang together: sold for 25000, bought for 45000 / 3 = 15000, which
        // leaves a margin of 10000.
        EXPECT_DOUBLE_EQ(book.Number(row, 6), 25000);
        EXPECT_DOUBLE_EQ(book.Number(row, kChargeValue), 15000) << "a third of the receipt of three";
        EXPECT_DOUBLE_EQ(book.Number(row, kChargeMargin), 10000);
        EXPECT_TRUE(book.Text(row, 5).startsWith(QStringLiteral("1-SZ000580-")));
        EXPECT_TRUE(book.Text(row, 9).startsWith(QStringLiteral("13-BE000801-")));
    }

    TF1Form* check = window->aCheckExecute();
    ASSERT_NE(check, nullptr);
    const TF1Book6& sheet = check->F1Book();
    // The row of the unsold piece is searched for, as its place is not fixed. Columns 4 and 5 hold
    // its issues and receipts, 0 and 1, and the counter shows that it is listed once.
    int found = 0;
    for (int row = 1; row <= sheet.LastRow(); ++row)
        if (sheet.Text(row, 1) == QStringLiteral("GY0003")) {
            ++found;
            EXPECT_EQ(sheet.Number(row, 4), 0);
            EXPECT_EQ(sheet.Number(row, 5), 1);
        }
    EXPECT_EQ(found, 1);

    EXPECT_EQ(window->ProcessAction->shortcut(), QKeySequence(Qt::Key_F10));
    // Both serials go on a single voucher, so one number comes back.
    const QStringList posted = window->PostOn(TPrfStdDates::Today);
    ASSERT_EQ(posted.size(), 1);
    EXPECT_TRUE(posted[0].startsWith(QStringLiteral("EL")));
    // The sheet still lists both rows at this point, so it is the posted state of the serials, not
    // an empty sheet, that stops the second posting.
    EXPECT_TRUE(window->PostOn(TPrfStdDates::Today).isEmpty()) << "the serials are posted";
    // Fills the same sheet again, so the reference "book" taken above shows the new list.
    ASSERT_TRUE(window->BuildChargeList());
    EXPECT_LT(book.LastRow(), kFirstChargeRow) << "a posted serial is not listed again";
}

TEST_F(DemoChargeAndCostTest, ItemCostWindowListsTheCostCodesRefusesAReversedPeriodAndRuns)
{
    auto* window = Open<TfrmKoltseg>("KLTG01");
    ASSERT_NE(window, nullptr);
    ASSERT_GE(window->Mozgaskodok->rowCount(), 1);
    EXPECT_EQ(window->Mozgaskodok->item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_FALSE(window->Mozgaskodok->item(0, 1)->text().startsWith(u'(')) << "a known movement code";

    PackedDate day = TPrfStdDates::Today;
    window->DatTol->SetDate(day);
    // PrevDay changes its argument, so it works on a copy and "day" stays today for the valid run.
    PackedDate before = day;
    TPrfStdDates::PrevDay(before);
    window->DatIg->SetDate(before);
    EXPECT_EQ(window->aProcessExecute(), nullptr);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_TRUE(boxes_.Boxes()[0].Text.startsWith(QStringLiteral("Érvénytelen dátumok")));
    // With both ends on the same day the period is valid: one day long.
    window->DatIg->SetDate(day);
    window->Cikk->SetText(QStringLiteral("P0004"));
    TF1Form* sheet = window->aProcessExecute();
    ASSERT_NE(sheet, nullptr);
    // The demo sale is expected under today's date, which SetUp has set.
    EXPECT_TRUE(Column(sheet->F1Book(), 1, 1).contains(QStringLiteral("1-SZ000580-") + TPrfStdDates::DatumToStr(day)))
        << Column(sheet->F1Book(), 1, 1).join(u'|').toStdString();
    // The run must leave this global setting as it found it.
    EXPECT_EQ(Kesz().elabemod, saved_.elabemod);
}

} // namespace
